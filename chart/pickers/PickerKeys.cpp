#include "chart/pickers/PickerKeys.h"

SubsidiaryCode ledgerKey(const QString& ledger1Tag, const QString& ledger2Tag) {
    // A level-1 account that has level-2 accounts is never returned alone.
    return {ledger2Tag.isEmpty() ? ledger1Tag : ledger2Tag};
}

CostCode costKey(const QString& cost1Tag, const QString& cost2Tag) {
    if (cost1Tag.isEmpty()) return {};
    return {cost1Tag + cost2Tag};
}

DetailId detailKey(const QString& detailTag) {
    bool ok = false;
    const qint64 id = detailTag.trimmed().toLongLong(&ok);
    return {ok && id > 0 ? id : 0};
}
