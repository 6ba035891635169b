/*
 * Makes the ticked temporary vouchers final. load() lists the year's vouchers that have no final
 * number yet; the buttons and clicks on the grid write "1" or "0" into the Sel column, and
 * finalise() walks the rows and sends the ticked ones to ExportFinalDoc, within a single
 * transaction. The Sel column is the only link between choosing and finalising. load() must run
 * before the tick and finalise commands are used, because it sets the grid pointer they work on.
 */
#include "periods/final/frmExportFinaldoc.h"

#include "base/JalaliCalendar.h"
#include "core/Audit.h"
#include "core/dataview/FieldSetup.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "core/windows/Modal.h"
#include "periods/final/frmUpDowndoc.h"
#include "periods/PeriodControls.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Results of ExportFinalDoc that finalise() treats apart: -3 and -4 lead to a second call that
// accepts the condition, while -1 ends the run.
constexpr int kRefused = -1, kNotReviewed = -3, kWithoutRows = -4;

} // namespace

frmExportFinaldoc::frmExportFinaldoc(QWidget* parent)
    : PeriodWindow("frmExportFinaldoc", QStringLiteral("صدور سند قطعي "),
                   QStringLiteral("Html\\Confirmation Asnad.htm"), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* dateLabel = new QLabel(QStringLiteral("تاريخ قطعي"), this);
    jdate = new JalaliDateControl(this);
    jdate->setObjectName(QStringLiteral("jdate"));
    Jselect = new ShamsiD(this);
    Jselect->setObjectName(QStringLiteral("Jselect"));
    Jselect->setMinimumSize(Jselect->sizeHint());
    done_c = namedButton(this, "done_c", QStringLiteral("صدورسند قطعي"));
    cmdAll = namedButton(this, "cmdAll", QStringLiteral("انتخاب همه"));
    cmdNon = namedButton(this, "cmdNon", QStringLiteral("لغو انتخاب همه"));
    cmdTa = namedButton(this, "cmdTa", QStringLiteral("انتخاب تا تاريخ"));
    exchange = namedButton(this, "exchange", QStringLiteral("جابجايي اسناد"));
    return_c = namedButton(this, "return_c", QStringLiteral("بازگشت"));
    for (QWidget* w : std::initializer_list<QWidget*>{dateLabel, jdate, done_c, cmdAll, cmdNon, Jselect,
                                                      cmdTa, exchange, return_c})
        top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);
    const ListPanes panes = addListPanes(this, layout);
    picGrid = panes.grid;
    picNav = panes.navigation;
    connect(done_c, &QPushButton::clicked, this, &frmExportFinaldoc::finalise);
    connect(cmdAll, &QPushButton::clicked, this, [this] { setTicks(QStringLiteral("1")); });
    connect(cmdNon, &QPushButton::clicked, this, [this] { setTicks(QStringLiteral("0")); });
    connect(cmdTa, &QPushButton::clicked, this, &frmExportFinaldoc::tickUpTo);
    connect(exchange, &QPushButton::clicked, this, [this] {
        // The dialog lives on the stack, so it exists only until this handler returns; RunModal()
        // has to hold the handler until the dialog is closed.
        frmUpDowndoc reorder(this);
        reorder.load();
        RunModal(reorder);
    });
    connect(return_c, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 600);
}

frmExportFinaldoc::~frmExportFinaldoc() {
    // The window may be destroyed without load() having run, and then there is no view to finish.
    if (m_view) m_view->Done();
}

void frmExportFinaldoc::load() {
    jdate->setText(GetTodayShamsi(QString()));
    Jselect->setDateString(JalaliDateControl::kNoDate);
    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(QStringLiteral("DataViewFinal"));
    m_view->Init(picGrid, nullptr, nullptr, picNav, 127);
    m_view->setTableName(QStringLiteral("vw_ExportFinalDoc"));
    m_view->setAccessRight(8);
    // ISSUE_DATE begins with the two-digit year, so its first two characters are compared with the
    // short form of the fiscal year. Notes, and vouchers that already have a final number, are
    // left out.
    m_view->setSQLWhere(
        QStringLiteral("substr(vw_ExportFinalDoc.ISSUE_DATE, 1, 2) = ? AND vw_ExportFinalDoc.Note = 0 "
                       "AND vw_ExportFinalDoc.acc_doc_no IS NULL"),
        {ShortYearText(gFiscalYear)});
    m_view->setSQLOrderBy(QStringLiteral("vw_ExportFinalDoc.FISSUE_DATE"));
    CFields& f = m_view->Fields();
    auto add = [&](const char* spec, const char* editor, int flag, const char* caption) {
        addField(f, QString::fromLatin1(spec), QString::fromLatin1(editor), flag, QString::fromUtf8(caption));
    };
    add("Sel", "CheckBox", 0, " ");
    add("ACC_DOC_TEMP_NO", "TextBox", 0, "شماره موقت");
    add("FISSUE_DATE", "TextBox", 0, "تاريخ سند");
    add("TypeName", "TextBox", 0, "نوع سند");
    // The columns from here on serve the code: finalise() sends Uniqueid and tmpstp to the server
    // and tickUpTo() compares ISSUE_DATE, so dropping one of these three breaks the method that
    // looks it up.
    add("Uniqueid", "", 1, "شماره واحد");
    add("tmpstp", "", 1, "");
    add("ISSUE_DATE", "", 1, "");
    add("Note", "", 1, "");
    add("acc_doc_no", "", 1, "");
    FGrid = m_view->Grid();
    connect(FGrid, &QAbstractItemView::clicked, this, &frmExportFinaldoc::toggleTick);
    connect(m_view, &CDataView::AfterCommandClick, this,
            [this](int) { gManiFest().ChangeCtlContainer_DataView(this); });
    m_view->Refresh(false, false);
    CenterAndStyleForm(this);
}

// Columns are looked up by key at each use, so the methods do not depend on the order in which
// load() adds the fields.
int frmExportFinaldoc::col(const char* key) const {
    return FGrid->ColIndex(QString::fromLatin1(key));
}

void frmExportFinaldoc::setTicks(const QString& tick) {
    const int sel = col("Sel");
    // Starting at FixedRows() leaves the header alone.
    for (int r = FGrid->FixedRows(); r < FGrid->Rows(); ++r)
        FGrid->setTextMatrix(r, sel, tick);
}

void frmExportFinaldoc::toggleTick() {
    const int r = FGrid->Row();
    // A click can arrive while no data row is current, for instance on an empty list; nothing is
    // changed then.
    if (FGrid->DataRows() == 0 || r < FGrid->FixedRows()) return;
    const int sel = col("Sel");
    // The cell is read as a number, so an empty one counts as 0 and the first click ticks it.
    FGrid->setTextMatrix(
        r, sel, FGrid->TextMatrix(r, sel).toDouble() == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmExportFinaldoc::tickUpTo() {
    const QString upTo = Jselect->DateString();
    const int sel = col("Sel"), date = col("ISSUE_DATE");
    // Dates are compared as text, which follows date order for the fixed-width yymmdd form. The
    // comparison is strict: with 030115 chosen, a row of 030114 is ticked and one of 030115 is
    // not. Ticks already set stay, since this loop only adds.
    for (int r = FGrid->FixedRows(); r < FGrid->Rows(); ++r)
        if (FGrid->TextMatrix(r, date) < upTo) FGrid->setTextMatrix(r, sel, QStringLiteral("1"));
}

void frmExportFinaldoc::finalise() {
    if (TemplateMsgBox(
            QStringLiteral("تمام اسناد انتخابي قطعي مي شوند.") + QStringLiteral("\r\n") +
                QStringLiteral("آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را قطعي نماييد؟"),
            mb::YesNo | mb::Question, QStringLiteral("پرسش"), this) != mb::Yes)
        return;
    // The common way out of a failed run. The depth is tested because this is also called when
    // BeginTrans() itself failed and there may be nothing to roll back.
    auto failed = [this] {
        if (gMainConn->TransactionDepth() > 0) gMainConn->RollbackTrans();
        QApplication::beep();
        TemplateMsgBox(QStringLiteral("عمليات لغو گرديد.") + QStringLiteral("\r\n") +
                           QStringLiteral("خطا در درج اطلاعات."),
                       mb::Exclamation, QStringLiteral("خطا."), this);
    };
    gMainConn->ClearErrors();
    if (!gMainConn->BeginTrans()) return failed();
    const QString finalDate = jdate->text();
    const int sel = col("Sel"), stamp = col("tmpstp"), id = col("Uniqueid"), number = col("ACC_DOC_TEMP_NO");
    for (int r = FGrid->FixedRows(); r < FGrid->Rows(); ++r) {
        if (FGrid->TextMatrix(r, sel).toDouble() != 1) continue;
        const QString head = FGrid->TextMatrix(r, id);
        // Slot 5 works both ways: the accept flag goes in and the refusal text is read from it
        // afterwards. The argument list is built anew for each call, so the second call cannot
        // send back what the first one wrote there.
        auto call = [&](bool accept, QString& refusal) {
            QVariantList v{TimestampTextToBytes(FGrid->TextMatrix(r, stamp)),
                           head.toDouble(),
                           finalDate,
                           qint32(gUserID),
                           gFiscalYear,
                           accept};
            const int result = gMainConn->ExecSP(QStringLiteral("ExportFinalDoc"), v);
            refusal = v.value(5).toString();
            return result;
        };
        QString refusal;
        int result = call(false, refusal);
        if (result == CConnection::kCallFailed) return failed();
        bool warned = false;
        // If the first call gives -3, warned is set and the voucher is sent again with accept
        // true; should that return 0, the voucher ends with two log entries, Finalize and
        // FinalizeWithWarning.
        if (result == kNotReviewed || result == kWithoutRows) {
            warned = true;
            result = call(true, refusal);
            if (result == CConnection::kCallFailed) return failed();
        }
        // With three rows ticked and the second refused, the first is committed, the message names
        // the second by its temporary number, and the third is not sent.
        if (result == kRefused) {
            // What was made final before it stays final.
            if (!gMainConn->CommitTrans()) return failed();
            TemplateMsgBox(refusal + QStringLiteral(" سند موقت  ") +
                               QString::number(FGrid->TextMatrix(r, number).toLongLong()),
                           mb::Critical, QStringLiteral("اخطار"), this);
            if (!warned) m_view->Refresh(false, false);
            return;
        }
        // A log entry that cannot be written fails the whole run: the rows handled before are
        // rolled back with this one, so no voucher becomes final without its entry.
        if (!LogUserAction(QStringLiteral("Finalize"), QStringLiteral("سندحسابداري"), head, *gMainConn) ||
            (warned && !LogUserAction(QStringLiteral("FinalizeWithWarning"), QStringLiteral("سندحسابداري"),
                                      head, *gMainConn)))
            return failed();
    }
    if (!gMainConn->CommitTrans()) return failed();
    TemplateMsgBox(QStringLiteral("تمام اسناد انتخابي قطعي شدند.") + QStringLiteral("\r\n") +
                       QStringLiteral("ثبت موفقيت آميز انجام گرفت."),
                   mb::Information, QStringLiteral("تأييد."), this);
    // Reads the list again; vouchers that now carry a final number no longer meet the condition
    // set in load() and drop out.
    m_view->Refresh(false, false);
}

void frmExportFinaldoc::keyPressEvent(QKeyEvent* event) {
    // Escape is handled before the base class, so PeriodWindow receives only the other keys.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PeriodWindow::keyPressEvent(event);
}
