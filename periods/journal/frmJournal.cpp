/*
 * Runs the journal cycle of a closed year: propose a period, show which vouchers it covers, issue
 * the journal voucher, then propose the next period. load() must come first, because it creates
 * the view that the other methods use and reads the special types that issue() passes on. Issuing
 * and deleting are done by stored procedures; after either succeeds the list is refreshed and
 * nextPeriod() works out the dates again from the database. The two date controls hold the period,
 * and preview() and issue() both read it from there.
 */
#include "periods/journal/frmJournal.h"

#include "base/JalaliCalendar.h"
#include "core/dataview/FieldSetup.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "periods/journal/JournalQuery.h"
#include "periods/journal/rptKMDocIns.h"
#include "periods/PeriodControls.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmJournal::frmJournal(QWidget* parent)
    : PeriodWindow("frmJournal", QStringLiteral("صدور سند كل"), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    const ListPanes panes = addListPanes(this, layout);
    picGrid = panes.grid;
    picNav = panes.navigation;
    auto* period = new QGridLayout;
    FromDate = new JalaliDateControl(this);
    FromDate->setObjectName(QStringLiteral("FromDate"));
    ToDate = new JalaliDateControl(this);
    ToDate->setObjectName(QStringLiteral("ToDate"));
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // These boxes are disabled because they show results; preview() fills them.
        e->setEnabled(false);
        return e;
    };
    FromDoc = box("FromDoc");
    ToDoc = box("ToDoc");
    DocNum = box("DocNum");
    const std::pair<const char*, QWidget*> cells[] = {{"از تاريخ :", FromDate},
                                                      {"تا تاريخ :", ToDate},
                                                      {"از سند :", FromDoc},
                                                      {"تا سند :", ToDoc},
                                                      {"تعداد اسناد :", DocNum}};
    int at = 0;
    for (const auto& [label, w] : cells) {
        // Two label and field pairs go on each row. The fourth pair has at = 3, so it lands in row
        // 1, with its label in column 2 and its field in column 3.
        period->addWidget(new QLabel(QString::fromUtf8(label), this), at / 2, (at % 2) * 2);
        period->addWidget(w, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    layout->addLayout(period);
    auto* commands = new QHBoxLayout;
    cmdRefresh = namedButton(this, "cmdRefresh", QStringLiteral("↻"));
    cmdRefresh->setToolTip(QStringLiteral("بازخواني"));
    cmdIssue = namedButton(this, "cmdIssue", QStringLiteral("صدور سند كل"));
    cmdDelete = namedButton(this, "cmdDelete", QStringLiteral("حذف آخرين سند"));
    cmdPrint = namedButton(this, "cmdPrint", QStringLiteral("چاپ سند"));
    for (QPushButton* b : {cmdRefresh, cmdIssue, cmdDelete, cmdPrint})
        commands->addWidget(b);
    commands->addStretch(1);
    layout->addLayout(commands);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmJournal::preview);
    connect(cmdIssue, &QPushButton::clicked, this, &frmJournal::issue);
    connect(cmdDelete, &QPushButton::clicked, this, &frmJournal::deleteLast);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    cmdIssue->installEventFilter(this);
    resize(700, 520);
}

// The view is null when load() never ran. Done() is called here, while the grid and navigation
// panes it was given still exist.
frmJournal::~frmJournal() {
    if (m_view) m_view->Done();
}

QString frmJournal::yearPrefix() const {
    return ShortYearText(gFiscalYear);
}

// The order matters: the fields are defined before the first Refresh(), and the list is filled
// before nextPeriod() looks for the last voucher in it.
void frmJournal::load() {
    m_special = JournalQuery(*gMainConn).specialTypes();
    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(QStringLiteral("DataViewJournal"));
    m_view->Init(picGrid, nullptr, nullptr, picNav, 0);
    m_view->setTableName(QStringLiteral("JournalMaster"));
    m_view->setAccessRight(8);
    m_view->setEditInGrid(false);
    m_view->setSQLWhere(QStringLiteral("substr(JournalMaster.JournalDate, 1, 2) = ?"), {yearPrefix()});
    m_view->setSQLOrderBy(QStringLiteral("JournalMaster.JournalNO"));
    CFields& f = m_view->Fields();
    auto add = [&](const char* spec, const char* editor, int flag, const char* caption) {
        addField(f, QString::fromLatin1(spec), QString::fromLatin1(editor), flag, QString::fromUtf8(caption));
    };
    // The id stays the first field, since nextPeriod() compares grid column 1 with the journal's
    // id.
    add("JournalMID", "", gIdColumnHidden, "");
    add("JournalNO", "TextBox", 0, "شماره سند");
    add("JournalDate", "TextBox", 2, "تاريخ سند");
    add("FDate", "TextBox", 2, "از تاريخ");
    add("LDate", "TextBox", 2, "تا تاريخ");
    add("FDocNo", "TextBox", 0, "از سند");
    add("LDocNo", "TextBox", 0, "تا سند");
    add("Typeid", "", 1, "");
    m_view->Refresh(false, false);
    nextPeriod();
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    // The Enter handling needs the filter on the child widgets. cmdIssue already has it from the
    // constructor; Qt moves a filter that is installed twice, so its events still arrive once.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Starts the day after the last journal voucher, or at the year's first final voucher when there
// is none, and ends with that month. A last date of 020631 gives 020701 to 020730; a first final
// voucher on 020115 gives 020115 to 020131.
void frmJournal::nextPeriod() {
    const QString year = yearPrefix();
    JournalQuery q(*gMainConn);
    const std::optional<JournalQuery::Journal> last = q.lastJournal(year);
    QString first;
    if (last) {
        // The last journal voucher is the list's current one.
        FlexGrid* g = m_view->Grid();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == last->id.toString()) g->setRow(r);
        // The day after 021229 in a common year is 030101, which no longer starts with 02, so the
        // year is finished.
        first = ShamsiAddDays(last->date, 1);
        // After a journal voucher on the year's last day nothing is left to issue.
        if (!first.startsWith(year)) {
            FromDate->setText(JalaliDateControl::kNoDate);
            ToDate->setText(JalaliDateControl::kNoDate);
            cmdIssue->setEnabled(false);
            return;
        }
    } else {
        first = q.firstFinalDate(year);
        // With no final voucher either, the period starts on the first day of the year, such as
        // 020101.
        if (first.isEmpty()) first = year + QStringLiteral("0101");
    }
    // The month of the first day, to its real last day (Esfand of a leap year has 30 days).
    const int month = first.mid(2, 2).toInt();
    const int days = ShamsiMonthDays(month, IsShamsiLeapYear(gFiscalYear));
    FromDate->setText(first);
    ToDate->setText(first.left(4) + QString::number(days).rightJustified(2, QLatin1Char('0')));
    // Needed after deleteLast(): removing the voucher that ended the year opens a period again,
    // and the button was disabled until then.
    cmdIssue->setEnabled(true);
}

// Reads the dates as they stand in the controls, so a changed period is counted too. If the read
// fails, the boxes keep their earlier numbers.
void frmJournal::preview() {
    m_view->Refresh(false, false);
    JournalQuery q(*gMainConn);
    const std::optional<JournalQuery::Range> range = q.finalVouchers(FromDate->text(), ToDate->text());
    if (!range) {
        if (!q.error().isEmpty()) showFailure(q.error());
        return;
    }
    // A period without final vouchers has null numbers, which leave both number boxes empty, while
    // the count shows 0.
    auto shown = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    ToDoc->setText(shown(range->last));
    FromDoc->setText(shown(range->first));
    DocNum->setText(shown(range->count));
}

// Checks that the year is closed, asks about special vouchers, then calls the procedure. On
// failure the dates stay put, so the same period can be tried again.
void frmJournal::issue() {
    JournalQuery q(*gMainConn);
    if (!q.yearClosed(gFiscalYear)) {
        TemplateMsgBox(QStringLiteral("اين عمل بعد از بستن حسابها و سال مالي ميسر مي باشد"), mb::Critical,
                       QStringLiteral("هشدار"), this);
        return;
    }
    // Stays 0 when no special types are set, when the period holds none, or when the user answers
    // no. The query comes first in the condition, so the question appears only if it found
    // something.
    int apart = 0;
    if (!m_special.isEmpty()) {
        if (q.hasSpecialVouchers(FromDate->text(), ToDate->text(), m_special) &&
            TemplateMsgBox(
                QStringLiteral("در اين محدوده تاريخي اسنادي از نوع افتتاحيه، اختتاميه،بستن سال و يا بهاي "
                               "تمام شده وجود دارد. اين اسناد مجزا صادر گردد؟ بلي/ خير"),
                mb::YesNo | mb::Information, QStringLiteral("پيغام"), this) == mb::Yes)
            apart = 1;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gMainConn->ClearErrors();
    QVariantList args{FromDate->text(), ToDate->text(), apart, m_special};
    const bool ok = gMainConn->ExecSP(QStringLiteral("sp_InsertJournal"), args) != CConnection::kCallFailed;
    // The cursor is restored before the result is looked at, so a failure message is not shown
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        showFailure(gMainConn->FirstErrorText());
        return;
    }
    m_view->Refresh(false, false);
    nextPeriod();
}

// The procedure gets no arguments and picks the voucher itself, so the row selected in the list
// has no influence on what is deleted.
void frmJournal::deleteLast() {
    if (m_view->DataRows() == 0) return;
    if (!JournalQuery(*gMainConn).lastJournal(yearPrefix())) return;
    if (TemplateMsgBox(QStringLiteral("آيا آخرين سند كل حذف گردد؟ بلي / خير"), mb::YesNo | mb::Information,
                       QStringLiteral("هشدار"), this) != mb::Yes)
        return;
    // On a connection of its own, which the server logs in as the main one.
    std::unique_ptr<CConnection> second = gMainConn->OpenSecondConnection();
    if (!second || !second->isOpen() || !second->BeginTrans()) {
        showFailure(second ? second->FirstErrorText() : QString());
        return;
    }
    QVariantList none;
    // A failed call and a failed commit end the same way; the commit is not tried after a failed
    // call.
    if (second->ExecSP(QStringLiteral("Delete_LastJournal"), none) == CConnection::kCallFailed ||
        !second->CommitTrans()) {
        // The error text is taken before the rollback, which could replace it. The depth is
        // checked because a failed commit may have left no transaction to roll back.
        const QString error = second->FirstErrorText();
        if (second->TransactionDepth() > 0) second->RollbackTrans();
        showFailure(error);
        return;
    }
    // This runs after the commit, so the main connection reads the list without the deleted
    // voucher.
    m_view->Refresh(false, false);
    nextPeriod();
}

// Prints the view's current voucher and returns the viewer, or null when there is no journal
// number or the lines can't be read.
report::ReportViewer* frmJournal::print() {
    CField* number = m_view->Fields().Item(QStringLiteral("JournalNO"));
    CField* date = m_view->Fields().Item(QStringLiteral("JournalDate"));
    if (!number || number->Value().toString().trimmed().isEmpty()) return nullptr;
    JournalQuery q(*gMainConn);
    auto setting = [&q](const char* key) { return q.setting(QString::fromLatin1(key)); };
    auto r = std::make_unique<layouts::rptKMDocIns>();
    // A missing or empty setting falls back to the general company title.
    const QString title = setting("RepCompTitle").toString();
    r->setCompanyTitle(title.isEmpty() ? gCompanyTitle : title);
    r->setSignatures(
        {setting("SanadSign1"), setting("SanadSign2"), setting("SanadSign3"), setting("SanadSign4")});
    report::DataControl* dc = r->DataControl1();
    dc->Connection = gMainConn.get();
    // printLines() fills the control's Source and Binds along with the recordset. The report finds
    // valid rows at its start and doesn't query again.
    dc->Recordset = q.printLines(number->Value(), date ? date->Value() : QVariant(), dc->Source, dc->Binds);
    if (!dc->Recordset.isValid()) {
        showFailure(q.error());
        return nullptr;
    }
    return ShowReport(std::move(r));
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event) {
    // Reaching the issue button refreshes the numbers, so the user sees what the period covers
    // before pressing it. The event is not consumed, and the button still gets its focus.
    if (watched == cmdIssue && event->type() == QEvent::FocusIn) preview();
    // Buttons are left out, so Enter on a button is not turned into a move to the next field.
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter moves on as Tab does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            !qobject_cast<QPushButton*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return PeriodWindow::eventFilter(watched, event);
}
