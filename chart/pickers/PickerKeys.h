#pragma once

#include <QMetaType>
#include <QString>

// What the account pickers hand back. Codes and ids are kept apart by type, so a caller cannot
// take a detail account's id for its code or the other way round; an empty value means nothing
// was chosen.

// A full subsidiary code: the general code followed by the subsidiary's own part, and by the
// level-2 part when a level-2 account was chosen.
struct SubsidiaryCode {
    QString code;
    bool isEmpty() const { return code.isEmpty(); }
    bool operator==(const SubsidiaryCode&) const = default;
};

// A cost-centre code: the level-1 code, followed by the level-2 code when one was chosen.
struct CostCode {
    QString code;
    bool isEmpty() const { return code.isEmpty(); }
    bool operator==(const CostCode&) const = default;
};

// The key (Uniqueid) of a detail account.
struct DetailId {
    qint64 id = 0;
    bool isEmpty() const { return id == 0; }
    // The key as the events of the note windows carry it: decimal text, "" for none.
    QString text() const { return id == 0 ? QString() : QString::number(id); }
    bool operator==(const DetailId&) const = default;
};

// The key of each picker from the tags of its labels (a label's tag is empty when its grid has
// no current row).
SubsidiaryCode ledgerKey(const QString& ledger1Tag, const QString& ledger2Tag);
CostCode costKey(const QString& cost1Tag, const QString& cost2Tag);
DetailId detailKey(const QString& detailTag);

Q_DECLARE_METATYPE(SubsidiaryCode)
Q_DECLARE_METATYPE(CostCode)
Q_DECLARE_METATYPE(DetailId)
