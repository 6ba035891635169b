/*
 * Shows the year's vouchers that have no final number in two lists with the same rows, and hands
 * the chosen pair to the stored procedure updowndoc. load() fills both lists from one query.
 * move() reads the ids from hidden columns of the selected rows, calls the procedure and runs
 * load() again, so the lists show the order the database now holds. Both lists stay empty until
 * load() is called.
 */
#include "periods/final/frmUpDowndoc.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTimestampCol = 0, kIdCol = 1;

} // namespace

frmUpDowndoc::frmUpDowndoc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUpDowndoc"));
    setWindowTitle(QStringLiteral("جابجايي اسناد براي قطعي كردن"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    maingrid = new FlexGrid(this);
    maingrid->setObjectName(QStringLiteral("maingrid"));
    maingrid2 = new FlexGrid(this);
    maingrid2->setObjectName(QStringLiteral("maingrid2"));
    Command1 = new QPushButton(QStringLiteral("◀"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("بازگشت"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    auto* lists = new QHBoxLayout;
    // The voucher to move on the left, its place on the right.
    lists->addWidget(maingrid2, 1);
    lists->addWidget(Command1);
    lists->addWidget(maingrid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(Command2, 0, Qt::AlignLeft);
    connect(Command1, &QPushButton::clicked, this, &frmUpDowndoc::move);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
}

void frmUpDowndoc::load() {
    CenterAndStyleForm(this);
    if (!gMainConn) return;
    // A voucher still open to moving has Note = 0 and no ACC_DOC_NO. Within one day the rowid
    // decides the order, so the row below a voucher in the list is its successor, which move()
    // relies on.
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral("SELECT v.tmpstp, v.Uniqueid, v.ACC_DOC_TEMP_NO, v.ISSUE_DATE, v.TypeName FROM "
                       "vw_ExportFinalDoc v JOIN AccountMaster m ON m.Uniqueid = v.Uniqueid WHERE "
                       "substr(m.ISSUE_DATE, 1, 2) = ? AND m.Note = 0 AND m.ACC_DOC_NO IS NULL ORDER BY "
                       "m.ISSUE_DATE, m.rowid, m.ACC_DOC_TEMP_NO"),
        {ShortYearText(gFiscalYear)});
    // Both lists get the same rows, so a row number means the same voucher in either. Cutting back
    // to the header row first lets move() call this again without doubling the rows.
    for (FlexGrid* g : {maingrid, maingrid2}) {
        g->setCols(5);
        g->setRows(1);
        const char* headers[] = {"timestamp", "شماره واحد", "شماره موقت", "تاريخ سند", "نوع سند"};
        for (int c = 0; c < 5; ++c)
            g->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        for (const QVariantList& r : rs.rows().rows) {
            QString date = r.value(3).toString();
            // Six characters are split for display, so 020115 becomes 02/01/15; a date of another
            // length is shown as stored.
            if (date.size() == 6)
                date = date.left(2) + QLatin1Char('/') + date.mid(2, 2) + QLatin1Char('/') + date.mid(4);
            g->addRow({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), date,
                       r.value(4).toString()});
        }
        g->setColHidden(kTimestampCol, true);
        g->setColHidden(kIdCol, true);
        for (int c = 2; c < 4; ++c)
            g->setColAlignment(c, Qt::AlignCenter);
        g->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmUpDowndoc::move() {
    const int left = maingrid->Row(), right = maingrid2->Row();
    if (!gMainConn || left < maingrid->FixedRows() || right < maingrid2->FixedRows()) return;
    // The procedure gets the ids on both sides of the new place. With five vouchers in rows 1 to 5
    // and row 5 chosen, 6 >= 6 holds and the following id is passed as null.
    const bool last = right + 1 >= maingrid2->Rows();
    QVariantList args{
        TimestampTextToBytes(maingrid->TextMatrix(left, kTimestampCol)),
        maingrid->TextMatrix(left, kIdCol).toDouble(), maingrid2->TextMatrix(right, kIdCol).toDouble(),
        last ? QVariant() : QVariant(maingrid2->TextMatrix(right + 1, kIdCol).toDouble()), QVariant()};
    gMainConn->ClearErrors();
    gMainConn->ExecSP(QStringLiteral("updowndoc"), args);
    // The fifth argument goes in empty and is read back after the call; text in it is a refusal,
    // and the lists are then left as they were.
    const QString refusal = args.value(4).toString();
    if (!refusal.isEmpty()) {
        TemplateMsgBox(refusal, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("اخطار"), this);
        return;
    }
    // The new order, with the same places selected.
    load();
    // The row numbers are kept, not the vouchers, so the selected row may now hold another one.
    // The check covers a reload that returned fewer rows.
    if (left < maingrid->Rows()) maingrid->setRow(left);
    if (right < maingrid2->Rows()) maingrid2->setRow(right);
}
