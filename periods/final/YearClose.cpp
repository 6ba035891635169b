/*
 * Closes the fiscal year with one server call after the user's yes, and sets the session's closed
 * flag only when that call returns 0.
 */
#include "periods/final/YearClose.h"

#include "core/LoginState.h"
#include "platform/MessageBox.h"
#include "server/api/FiscalYears.h"

#include <QApplication>
#include <QScopeGuard>

void closeFiscalYear(QWidget* parent) {
    if (!gMainConn) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on each return below, the error and refusal paths included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (TemplateMsgBox(QStringLiteral("سال جاري بسته شود ؟"), mb::YesNo | mb::Question,
                       QStringLiteral("پرسش"), parent) != mb::Yes)
        return;
    gMainConn->ClearErrors();
    QVariantList counts{QVariant(), QVariant()};
    const int r = gMainConn->ExecSP(QStringLiteral("Close_FiscalYear"), counts);
    if (r == CConnection::kCallFailed) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Exclamation, QString(), parent);
        return;
    }
    // A non-zero result other than kCallFailed is a refusal; the message is built from the two
    // counts, read back from the slots passed in as null.
    if (r != 0) {
        TemplateMsgBox(server::yearCloseRefusal(counts.value(0).toLongLong(), counts.value(1).toLongLong()),
                       mb::Information, QString(), parent);
        return;
    }
    // The windows stop offering what the server now refuses in a closed year.
    gYearClosed = true;
    TemplateMsgBox(QStringLiteral("سال مالي") + QString::number(gFiscalYear) + QStringLiteral("بسته شد"),
                   mb::Information, QString(), parent);
}
