#pragma once

#include <QObject>

// Told after a change of vouchers has been committed (a save, a deletion, a review, a note that
// became a voucher, rows copied), so that the windows that show vouchers read them again. The
// windows that write do not know who listens.
class VoucherChanges : public QObject {
    Q_OBJECT
public:
    static VoucherChanges& instance();
    // `voucherId` the changed voucher, 0 for several.
    static void notify(qint64 voucherId = 0);

Q_SIGNALS:
    void changed(qint64 voucherId);
};
