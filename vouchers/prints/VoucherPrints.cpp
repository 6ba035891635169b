/*
 * Opens the previews of vouchers, notes, their lists and import errors. A database print checks
 * the connection, makes its own query object, reads settings where the layout depends on them, and
 * may ask for the sort order. It then reads the rows and passes the filled layout to `ShowReport`;
 * only the print by conditions leaves its rows to be read from the preview. A null result means no
 * preview was opened: there was nothing to print or no connection, or a read failed and the user
 * was told. The last refused sort setting is shared between prints so that its warning isn't
 * repeated.
 */
#include "vouchers/prints/VoucherPrints.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/Rights.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "vouchers/filters/VoucherCondition.h"
#include "vouchers/prints/docreport.h"
#include "vouchers/prints/importerror.h"
#include "vouchers/prints/rptAccList.h"
#include "vouchers/prints/rptMDocIns.h"
#include "vouchers/prints/VoucherPrintQuery.h"
#include "vouchers/prints/VoucherPrintRules.h"

#include <functional>

namespace vouchers::prints {

namespace {

// Handed to the batched source as its batch size. A larger value means fewer reads but more rows
// held for each.
constexpr int kVouchersARead = 50;

// The refused sort setting the user was last told about. Empty means none, which can't clash with
// a real one because a blank setting is never refused.
QString& toldOrder() {
    static QString value;
    return value;
}

// Returns null so that a print can report the error and leave in one statement. The text must be
// fetched before another read clears it.
report::ReportViewer* failed(const QString& error, QWidget* parent) {
    TemplateMsgBox(error, mb::OKOnly, QString(), parent);
    return nullptr;
}

VoucherListRequest listRequest(const QString& from, const QString& to, bool notes = false) {
    VoucherListRequest r;
    r.fromDate = from;
    r.toDate = to;
    // The row conditions come from the global filter as it stands at the time of the print, not
    // from the caller.
    r.rows = gDocFilterSql;
    r.notes = notes;
    return r;
}

const QString kNoteSubtitle = QStringLiteral("سند يادداشت");

QList<qint64> idsOf(const QList<ListedVoucher>& marked) {
    QList<qint64> ids;
    for (const ListedVoucher& v : marked)
        ids << v.id;
    return ids;
}

// Warns once for each change of the refused value: a second print with the same bad setting is
// silent, while a different bad one warns again. Only the latest is remembered, so going back to
// the first warns once more. The print itself goes on without an ORDER BY.
QString mDocInsOrderFor(const QVariant& setting, QWidget* parent) {
    const OrderChoice c = mDocInsOrder(setting);
    const QString value = setting.toString().trimmed();
    if (c.refused && toldOrder() != value) {
        toldOrder() = value;
        TemplateMsgBox(kOrderRefused, mb::Exclamation, QStringLiteral("توجه"), parent);
    }
    return c.orderBy;
}

// docreport with its issuers' names, its sort tag, caption and subtitle; null when the names cannot
// be read (told in a box).
std::unique_ptr<layouts::docreport> newDocReport(VoucherPrintQuery& q, const QString& caption, bool byRow,
                                                 QWidget* parent, const QString& subtitle = QString()) {
    const auto names = q.userNames();
    if (!names) {
        failed(q.error(), parent);
        return nullptr;
    }
    auto r = std::make_unique<layouts::docreport>();
    // The layout keeps its own copy of the names, since it lives on in the preview after this
    // function has returned. A NULL or unknown user id prints as an empty name.
    r->issuerName = [names = *names](const QVariant& id) {
        return id.isNull() ? QString() : names.value(id.toLongLong());
    };
    // Tells the layout which sort was chosen. It has to agree with the order of the rows, so
    // callers pass the same `byRow` here and to the query.
    r->Tag = byRow ? QStringLiteral("1") : QStringLiteral("0");
    r->control(QStringLiteral("cap"))->setText(caption);
    if (!subtitle.isEmpty()) r->control(QStringLiteral("Label2"))->setText(subtitle);
    return r;
}

// docreport over the rows `read` gives its data control, read before the preview opens so that an
// error opens no window.
report::ReportViewer* showDocReport(VoucherPrintQuery& q,
                                    const std::function<Recordset(report::DataControl&)>& read,
                                    const QString& caption, bool byRow, QWidget* parent,
                                    const QString& subtitle = QString()) {
    auto r = newDocReport(q, caption, byRow, parent, subtitle);
    if (!r) return nullptr;
    // `read` gets the data control because one of its users needs the layout's stored statement as
    // a starting point; the others ignore it and call a procedure.
    report::DataControl* dc = r->DataControl1();
    dc->Recordset = read(*dc);
    if (!dc->Recordset.isValid()) return failed(q.error(), parent);
    return ShowReport(std::move(r));
}

// docreport over its own statement narrowed by `s`.
report::ReportViewer* showDocReport(VoucherPrintQuery& q, const Selection& s, const QString& caption,
                                    bool byRow, QWidget* parent, const QString& subtitle = QString()) {
    // Wraps the selection in a reader for the overload above. Capturing by reference is fine here
    // because the reader is called before this function returns.
    return showDocReport(
        q,
        [&](report::DataControl& dc) {
            // Adds the condition and order to the statement stored in the layout, then keeps the
            // result and its values on the control so that they describe the rows being shown.
            dc.Source = report::DataControl::composeSource(dc.Source, s.condition, s.orderBy);
            dc.Binds = s.binds;
            return q.open(dc.Source, dc.Binds);
        },
        caption, byRow, parent, subtitle);
}

// Callers must have checked `gMainConn`. The rows are read before `ShowReport`, so a failed read
// drops the layout and opens no window.
report::ReportViewer* showMDocIns(VoucherPrintQuery& q, const PrintSettings& settings, const Statement& s,
                                  QWidget* parent) {
    auto r = std::make_unique<layouts::rptMDocIns>();
    r->setCompanyTitle(mDocInsCompanyTitle(settings.repCompTitle, gCompanyTitle));
    r->setSignatures(signaturePlaces(settings.signs));
    report::DataControl* dc = r->DataControl1();
    dc->Connection = gMainConn.get();
    dc->Source = s.sql;
    dc->Binds = s.binds;
    dc->Recordset = q.open(dc->Source, dc->Binds);
    if (!dc->Recordset.isValid()) return failed(q.error(), parent);
    return ShowReport(std::move(r));
}

// Takes rows already read through `q`, so that an invalid set can still be explained by the error
// `q` holds.
report::ReportViewer* showAccList(VoucherPrintQuery& q, Recordset rows, QWidget* parent) {
    if (!rows.isValid()) return failed(q.error(), parent);
    auto r = std::make_unique<layouts::rptAccList>();
    // The user's rights on Col4 and Col1011 decide which optional columns appear; a right of 0
    // hides one.
    r->showColumns(GetAccessRight(QStringLiteral("Col4")) != 0,
                   GetAccessRight(QStringLiteral("Col1011")) != 0);
    r->DataControl1()->Recordset = std::move(rows);
    return ShowReport(std::move(r));
}

} // namespace

bool askSortByRow(QWidget* parent) {
    // Any answer other than Yes counts as No, so the question can't be used to cancel the print.
    return TemplateMsgBox(kSortQuestion, mb::Question + mb::YesNo, QStringLiteral("پرسش"), parent) == mb::Yes;
}

// Makes the next print with a refused sort setting warn again, even if the value is unchanged.
void forgetOrderWarning() {
    toldOrder().clear();
}

// The settings are read first because they choose the path: docreport asks the sort question and
// searches by number within the fiscal year, while rptMDocIns takes its order from the settings
// and searches by number and date.
report::ReportViewer* printVoucher(const QString& tempNo, const QString& issueDate, QWidget* parent) {
    if (tempNo.trimmed().isEmpty() || !gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const auto settings = q.settings();
    if (!settings) return failed(q.error(), parent);
    if (layoutFor(settings->sanadRepType) == VoucherLayout::DocReport) {
        const bool byRow = askSortByRow(parent);
        return showDocReport(q, VoucherPrintQuery::docReportForVoucher(tempNo, gFiscalYear, byRow),
                             QStringLiteral(" تا سند ") + tempNo.trimmed(), byRow, parent);
    }
    const QString order = mDocInsOrderFor(settings->mDocInsOrder, parent);
    return showMDocIns(q, *settings, VoucherPrintQuery::mDocInsForVoucher(tempNo, issueDate, order), parent);
}

report::ReportViewer* printVouchers(const QList<ListedVoucher>& marked, const QString& fromDate,
                                    const QString& toDate, QWidget* parent) {
    if (!gMainConn) return nullptr;
    // Marked vouchers take the route by id, where either layout can print them; the date range
    // then plays no part.
    if (!marked.isEmpty()) return printMarkedHeads(idsOf(marked), parent);
    VoucherPrintQuery q(*gMainConn);
    const auto settings = q.settings();
    if (!settings) return failed(q.error(), parent);
    // Without a mark docreport prints the list's range; rptMDocIns prints nothing.
    if (layoutFor(settings->sanadRepType) != VoucherLayout::DocReport) return nullptr;
    const bool byRow = askSortByRow(parent);
    return showDocReport(
        q, [&](report::DataControl&) { return q.listDocReport(listRequest(fromDate, toDate), byRow); },
        QString(), byRow, parent);
}

// Needs neither the settings nor the sort question, as the list has a single layout. With nothing
// marked the id list is empty, which keeps the whole range.
report::ReportViewer* printVoucherList(const QList<ListedVoucher>& marked, const QString& fromDate,
                                       const QString& toDate, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    return showAccList(q, q.voucherList(listRequest(fromDate, toDate), idsOf(marked)), parent);
}

report::ReportViewer* printBrowsedList(const QList<qint64>& selected, const QString& fromDate,
                                       const QString& toDate, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    return showAccList(q, q.browsedList(fromDate, toDate, selected), parent);
}

// Uses docreport whatever the layout setting says. An empty id list still opens a preview, but one
// without rows.
report::ReportViewer* printVouchersAsDocreport(const QList<qint64>& ids, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const bool byRow = askSortByRow(parent);
    return showDocReport(q, VoucherPrintQuery::docReportForIds(ids, gFiscalYear, byRow), QString(), byRow,
                         parent);
}

// Reads only the ids up front, so an error there opens no window. The caller has already settled
// `byRow`, hence no question here.
report::ReportViewer* printVouchersByConditions(const server::ReportConditions& conditions, bool byRow,
                                                bool fiscalYearOnly, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const auto ids = q.conditionsVouchers(conditions, fiscalYearOnly);
    if (!ids) return failed(q.error(), parent);
    auto r = newDocReport(q, QString(), byRow, parent);
    if (!r) return nullptr;
    // A year of vouchers is read some vouchers at a time as the preview reaches them.
    r->onReportStart = [conn = gMainConn.get(), ids = *ids, byRow](report::Report& layout) {
        layout.setRowSource(std::make_unique<report::BatchedSource>(
            ids, kVouchersARead, [conn, byRow](const QList<qint64>& part) {
                VoucherPrintQuery read(*conn);
                Recordset rows = read.vouchersDocReport(part, byRow);
                // The parent window isn't captured, as it may be gone by the time a batch is read,
                // so the box has no parent. The invalid rows are still returned to the source.
                if (!rows.isValid()) failed(read.error(), nullptr);
                return rows;
            }));
    };
    return ShowReport(std::move(r));
}

// Also serves `printVouchers` once it has marked vouchers. The docreport branch limits the ids to
// the fiscal year; the rptMDocIns branch prints them whatever their year.
report::ReportViewer* printMarkedHeads(const QList<qint64>& ids, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const auto settings = q.settings();
    if (!settings) return failed(q.error(), parent);
    if (layoutFor(settings->sanadRepType) == VoucherLayout::DocReport) {
        const bool byRow = askSortByRow(parent);
        return showDocReport(q, VoucherPrintQuery::docReportForIds(ids, gFiscalYear, byRow), QString(), byRow,
                             parent);
    }
    const QString order = mDocInsOrderFor(settings->mDocInsOrder, parent);
    return showMDocIns(q, *settings, VoucherPrintQuery::mDocInsForIds(ids, order), parent);
}

// Prints with rptMDocIns whatever the layout setting says; the settings are read only for the
// title and signatures. The configured sort is passed over in favour of the caller's order, or the
// viewer's when that is empty.
report::ReportViewer* printViewedVoucher(const QString& tempNo, const QString& issueDate, QWidget* parent,
                                         const QString& orderBy) {
    if (tempNo.trimmed().isEmpty() || !gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const auto settings = q.settings();
    if (!settings) return failed(q.error(), parent);
    return showMDocIns(q, *settings,
                       VoucherPrintQuery::mDocInsForVoucher(
                           tempNo, issueDate, orderBy.isEmpty() ? VoucherPrintQuery::viewerOrder() : orderBy),
                       parent);
}

} // namespace vouchers::prints

namespace vouchers::prints {

// Notes go to docreport without a look at the layout setting. Marked ones are picked by id;
// otherwise the list's range is read with the notes flag set, which selects the note procedure.
report::ReportViewer* printNotes(const QList<ListedVoucher>& marked, const QString& fromDate,
                                 const QString& toDate, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const bool byRow = askSortByRow(parent);
    if (!marked.isEmpty())
        return showDocReport(q, VoucherPrintQuery::docReportForIds(idsOf(marked), gFiscalYear, byRow),
                             QString(), byRow, parent, kNoteSubtitle);
    return showDocReport(
        q, [&](report::DataControl&) { return q.listDocReport(listRequest(fromDate, toDate, true), byRow); },
        QString(), byRow, parent, kNoteSubtitle);
}

report::ReportViewer* printNoteList(const QList<ListedVoucher>& marked, const QString& fromDate,
                                    const QString& toDate, QWidget* parent) {
    if (!gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    return showAccList(q, q.voucherList(listRequest(fromDate, toDate, true), idsOf(marked)), parent);
}

// Finds the note just as `printVoucher` finds a voucher for docreport, by number and fiscal year;
// only the subtitle differs.
report::ReportViewer* printNote(const QString& tempNo, QWidget* parent) {
    if (tempNo.trimmed().isEmpty() || !gMainConn) return nullptr;
    VoucherPrintQuery q(*gMainConn);
    const bool byRow = askSortByRow(parent);
    return showDocReport(q, VoucherPrintQuery::docReportForVoucher(tempNo, gFiscalYear, byRow),
                         QStringLiteral(" تا سند ") + tempNo.trimmed(), byRow, parent, kNoteSubtitle);
}

// Needs no connection: the messages become a one-column row set in memory, in the order given. An
// empty list still opens the preview, without rows.
report::ReportViewer* printImportErrors(const QStringList& messages, QWidget*) {
    server::RowSet rows;
    rows.columns = {QStringLiteral("message")};
    for (const QString& m : messages)
        rows.rows.append({m});
    auto r = std::make_unique<layouts::importerror>();
    r->DataControl1()->Recordset = Recordset(std::move(rows));
    return ShowReport(std::move(r));
}

} // namespace vouchers::prints
