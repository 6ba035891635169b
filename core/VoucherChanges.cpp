/*
 * Broadcasts voucher changes through one shared object, created on first use.
 */
#include "core/VoucherChanges.h"

VoucherChanges& VoucherChanges::instance() {
    static VoucherChanges changes;
    return changes;
}

void VoucherChanges::notify(qint64 voucherId) {
    Q_EMIT instance().changed(voucherId);
}
