/*
 * Lets the user pick a past year, tick the balances to carry over and issue the vouchers for them.
 * Choosing a year, or clicking the follow-up box, runs loadList, which fills the grid, the totals
 * and the proposed dates and descriptions. issue then checks the input, asks its questions,
 * gathers the ticked rows and gives them to carry::issue in one request. All database work goes
 * through the shared gMainConn, whose error list is cleared before a query and read after it. The
 * window closes after a successful run and stays open, with its ticks, after a refusal.
 */
#include "periods/carry/frmTrans.h"

#include "base/JalaliCalendar.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "core/windows/NamedControl.h"
#include "periods/carry/CarryForward.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace carry;

namespace {

const QString kMessageTitle = QStringLiteral("پيام");

QString balanceMessage(const QString& first, const Issued& v) {
    // The single amounts are put into sums because the grouped whole-rial text is taken from
    // MoneySum, as it is for the totals under the grid.
    MoneySum d, c;
    d.add(v.debit);
    c.add(v.credit);
    return first + QStringLiteral("\r\n") + QStringLiteral("    بدهكار: ") + d.toWholeRialsGrouped() +
           QStringLiteral("\r\n") + QStringLiteral("    بستانكار: ") + c.toWholeRialsGrouped() +
           QStringLiteral("\r\n") + QStringLiteral("پس از ثبت در يادداشت آنرا اصلاح كنيد.");
}

} // namespace

// Builds the widgets, sets up the empty grid and connects the signals last, so no list is read
// during construction; the first one is read from load().
frmTrans::frmTrans(QWidget* parent)
    : PeriodWindow("frmTrans", QStringLiteral("انتقال حسابها"), QStringLiteral("Html\\Transfer Hesab.htm"),
                   parent) {
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* yearFrame = named<QGroupBox>(this, "Frame1", QStringLiteral(" سال مالي مورد نظر:"));
    DataCombo1 = named<DataCombo>(yearFrame, "DataCombo1");
    (new QHBoxLayout(yearFrame))->addWidget(DataCombo1);
    chkPeygiri = named<QCheckBox>(this, "chkPeygiri", QStringLiteral("باكد پيگيري"));
    top->addWidget(yearFrame);
    top->addWidget(chkPeygiri);
    top->addStretch(1);
    layout->addLayout(top);

    VSFlexGrid1 = named<FlexGrid>(this, "VSFlexGrid1");
    layout->addWidget(VSFlexGrid1, 1);

    auto* totals = new QHBoxLayout;
    Label7 = named<QLabel>(this, "Label7");
    Label7->setStyleSheet(QStringLiteral("color: blue"));
    Label8 = named<QLabel>(this, "Label8");
    Label8->setStyleSheet(QStringLiteral("color: red"));
    Label9 = named<QLabel>(this, "Label9");
    for (QLabel* l : {Label9, Label7, Label8})
        totals->addWidget(l);
    totals->addStretch(1);
    layout->addLayout(totals);

    // Builds the frame of one voucher. The description and number pointers come by reference, so
    // the members are set here, while the date control is made beforehand and moved into the
    // frame. The number box and its label stay hidden: the box carries a voucher number from one
    // run to the next.
    auto voucherFrame = [this](const char* name, const QString& title, QWidget* date, QPlainTextEdit*& desc,
                               const char* descName, QLineEdit*& number, const char* numberName) {
        auto* frame = named<QGroupBox>(this, name, title);
        auto* grid = new QGridLayout(frame);
        desc = named<QPlainTextEdit>(frame, descName);
        desc->setFixedHeight(50);
        number = named<QLineEdit>(frame, numberName);
        auto* numberLabel = new QLabel(QStringLiteral("شماره:"), frame);
        number->setVisible(false);
        numberLabel->setVisible(false);
        date->setParent(frame);
        grid->addWidget(date, 0, 0);
        grid->addWidget(numberLabel, 0, 1);
        grid->addWidget(number, 0, 2);
        grid->addWidget(desc, 1, 0, 1, 3);
        return frame;
    };
    DocDateEnd = new JalaliDateControl(this);
    DocDateEnd->setObjectName(QStringLiteral("DocDateEnd"));
    DocDateStart = new ShamsiD(this);
    DocDateStart->setObjectName(QStringLiteral("DocDateStart"));
    auto* vouchers = new QHBoxLayout;
    vouchers->addWidget(voucherFrame("Frame2", QStringLiteral(" سند اختتاميه يادداشت:"), DocDateEnd,
                                     DocDescEnd, "DocDescEnd", DocNoEnd, "DocNoEnd"));
    vouchers->addWidget(voucherFrame("Frame3", QStringLiteral(" سند افتتاحيه يادداشت:"), DocDateStart,
                                     DocDescStart, "DocDescStart", DocNoStart, "DocNoStart"));
    layout->addLayout(vouchers);

    auto* commands = new QHBoxLayout;
    Command1 = named<QPushButton>(this, "Command1", QStringLiteral("صدور اسناد"));
    Command1->setDefault(true);
    Command5 = named<QPushButton>(this, "Command5", QStringLiteral("انتخاب همه"));
    Command4 = named<QPushButton>(this, "Command4", QStringLiteral("انتخاب هيچكدام"));
    Command6 = named<QPushButton>(this, "Command6", QStringLiteral("لغو"));
    Command2 = named<QPushButton>(this, "Command2", QStringLiteral("خروج"));
    for (QPushButton* b : {Command1, Command5, Command4, Command6, Command2})
        commands->addWidget(b);
    commands->addStretch(1);
    layout->addLayout(commands);

    // The column count has to be set before setUpColumns, which addresses columns up to 25.
    VSFlexGrid1->setCols(Columns);
    VSFlexGrid1->setFixedRows(1);
    VSFlexGrid1->setFixedCols(1);
    setUpColumns();

    connect(DataCombo1, &DataCombo::boundTextChanged, this, [this] { loadList(); });
    connect(chkPeygiri, &QCheckBox::clicked, this, [this] { loadList(); });
    // Editing is switched on while the current cell is in the tick column and off elsewhere, so
    // the balances cannot be typed over.
    connect(VSFlexGrid1, &FlexGrid::RowColChange, this,
            [this] { VSFlexGrid1->setEditable(VSFlexGrid1->Col() == Tick); });
    connect(DocDateEnd->dateEntry(), &ShamsiD::Changed, this, &frmTrans::closingDateLeft);
    connect(Command1, &QPushButton::clicked, this, &frmTrans::issue);
    connect(Command5, &QPushButton::clicked, this, &frmTrans::selectAll);
    connect(Command4, &QPushButton::clicked, this, &frmTrans::selectNone);
    // Only raises a flag. selectAll looks at it after each row, and it has no effect on a running
    // issue.
    connect(Command6, &QPushButton::clicked, this, [this] { m_cancel = true; });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(1000, 640);
}

void frmTrans::load() {
    {
        WaitCursor wait;
        gMainConn->ClearErrors();
        // Keeps the filling of the combo from raising boundTextChanged and reading a list. The
        // block must end before the latest year is chosen below, or that choice would load
        // nothing.
        const QSignalBlocker quiet(DataCombo1);
        if (!fillYears(*gMainConn, DataCombo1, currentCalendarYear()))
            showFailure(gMainConn->FirstErrorText());
    }
    // Choosing the latest year loads its list.
    if (DataCombo1->count() > 0) DataCombo1->setCurrentIndex(DataCombo1->count() - 1);
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
}

// Gives 0 when the combo holds no text or no number, which loadList takes as no year chosen.
int frmTrans::chosenYear() const {
    return DataCombo1->BoundText().toInt();
}

// Called for the empty grid and again after each successful load, so it sets the headers, widths,
// formats and colours outright instead of relying on an earlier call.
void frmTrans::setUpColumns() {
    FlexGrid* g = VSFlexGrid1;
    const std::pair<int, const char*> headers[] = {{Tick, "*"},
                                                   {MainName, "كل"},
                                                   {AgentName, "معين"},
                                                   {DetailName, "تفصيلي"},
                                                   {CostName, "مركز ارزش"},
                                                   {DebitBalance, "بدهكار"},
                                                   {CreditBalance, "بستانكار"}};
    for (const auto& [col, text] : headers)
        g->setTextMatrix(0, col, QString::fromUtf8(text));
    g->setColCheck(Tick);
    // Hide first, then show the six columns meant for reading; the other order would hide them
    // again. The hidden columns still hold the ids and codes that issue collects through RowTexts.
    for (int col = 2; col <= 23; ++col)
        g->setColHidden(col, true);
    for (int col : {MainName, AgentName, DetailName, CostName, DebitBalance, CreditBalance})
        g->setColHidden(col, false);
    g->setColWidth(0, 100);
    g->setColWidth(Tick, 400);
    for (int col : {3, 5, 7, 9, 11, 13, 15})
        g->setColWidth(col, 2500);
    g->setColWidth(DebitBalance, 1500);
    g->setColWidth(CreditBalance, 1500);
    g->setColFormat(DebitBalance, QStringLiteral("#,##0"));
    g->setColFormat(CreditBalance, QStringLiteral("#,##0"));
    g->setColForeColor(DebitBalance, Qt::blue);
    g->setColForeColor(CreditBalance, Qt::red);
    for (int col = 0; col < Columns; ++col)
        g->setColEditable(col, col == Tick);
}

void frmTrans::loadList() {
    const int year = chosenYear();
    if (year <= 0) return;
    WaitCursor wait;
    const BalanceList list = loadBalances(*gMainConn, year, chkPeygiri->isChecked());
    if (!list.ok) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
        return;
    }
    if (list.rows.isEmpty()) {
        TemplateMsgBox(QStringLiteral("اطلاعاتي براي انتقال وجود ندارد"), mb::Information, kMessageTitle,
                       this);
        // The grid still holds the rows of the list loaded before, so issuing is turned off;
        // otherwise those rows could go out under the newly chosen year. The next list with rows
        // turns it on again.
        Command1->setEnabled(false);
        return;
    }
    VSFlexGrid1->setDataRows(list.rows);
    Command1->setEnabled(true);
    setUpColumns();
    // Puts the current cell in the tick column, where RowColChange allows editing.
    VSFlexGrid1->setCol(Tick);
    // The proposals replace whatever was typed in the dates and descriptions, also when the list
    // is read again because of the follow-up box. For 1403 the opening date becomes 040101 and the
    // closing date 031230.
    const Proposal p = proposalFor(year);
    DocDateStart->setDateString(p.openingDate);
    DocDateEnd->setText(p.closingDate);
    DocDescStart->setPlainText(p.openingDescription);
    DocDescEnd->setPlainText(p.closingDescription);
    // Counts all loaded rows, not the ticked ones, so these labels do not move as ticks change.
    const Totals t = totalsOf(list.rows);
    Label7->setText(t.debit.toWholeRialsGrouped());
    Label8->setText(t.credit.toWholeRialsGrouped());
    Label9->setText(QStringLiteral("تعداد رديف  : ") + Money::grouped(QString::number(list.rows.size())));
}

// A closing date of another year than the chosen one is cleared.
void frmTrans::closingDateLeft() {
    const QString date = DocDateEnd->text();
    // An empty date has no year to compare. This return also stops the handler if clearing the box
    // below raises Changed again.
    if (date == JalaliDateControl::kNoDate) return;
    // With 1403 chosen, 040105 belongs to 1404 and is cleared, while 031230 stays.
    if (FullYearOfShortDate(date) != chosenYear()) DocDateEnd->setText(JalaliDateControl::kNoDate);
}

// Ticks the rows one by one and can be stopped by Command6. Rows ticked before the stop stay
// ticked.
void frmTrans::selectAll() {
    m_cancel = false;
    for (int r = VSFlexGrid1->FixedRows(); r < VSFlexGrid1->Rows(); ++r) {
        VSFlexGrid1->setTextMatrix(r, Tick, QStringLiteral("1"));
        // Without this call the click on Command6 would wait until the loop had ended, and
        // m_cancel would never be seen in time.
        QApplication::processEvents();
        if (m_cancel) break;
    }
}

void frmTrans::selectNone() {
    // Runs without handling events, so Command6 cannot interrupt it. The text 0 reads as unticked
    // in issue.
    for (int r = VSFlexGrid1->FixedRows(); r < VSFlexGrid1->Rows(); ++r)
        VSFlexGrid1->setTextMatrix(r, Tick, QStringLiteral("0"));
}

// Asks and checks everything before carry::issue opens its transaction, so no question waits
// inside it. The order is the opening date, a voucher already present in that year, the wish for a
// closing note and then the closing date. Each refusal returns before anything is written.
void frmTrans::issue() {
    const int year = chosenYear();
    const QString openingDate = DocDateStart->DateString().trimmed();
    if (const QString why = checkOpeningDate(openingDate); !why.isEmpty()) {
        TemplateMsgBox(why, mb::Exclamation, QStringLiteral("اخطار"), this);
        return;
    }
    gMainConn->ClearErrors();
    const QString existing = existingOpening(*gMainConn, openingDate);
    // existingOpening returns empty text for no voucher and for a failed query alike; the error
    // list tells the two apart, which is why it was cleared just before.
    if (!gMainConn->Errors().isEmpty()) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
        return;
    }
    if (!existing.isEmpty()) {
        const QString text = QStringLiteral("در سال ") + QString::number(FullYearOfShortDate(openingDate)) +
                             QStringLiteral(" سند افتتاحيه موقت ") + existing +
                             QStringLiteral(" وجود دارد. سند افتتاحيه ديگري صادر شود ؟");
        if (TemplateMsgBox(text, mb::YesNo | mb::Question, QStringLiteral("پرسش"), this) != mb::Yes) return;
    }
    IssueRequest request;
    // Answering no does not end the run: the opening note is then issued alone.
    request.closing = TemplateMsgBox(QStringLiteral("سند اختتاميه صادر شود ؟"), mb::YesNo | mb::Question,
                                     QStringLiteral("پرسش"), this) == mb::Yes;
    if (request.closing) {
        // Checked only when the note is wanted, so an empty closing date does not hinder an
        // opening note issued alone.
        if (const QString why = checkClosingDate(DocDateEnd->text(), year); !why.isEmpty()) {
            TemplateMsgBox(why, mb::Exclamation, QStringLiteral("اخطار"), this);
            return;
        }
    }
    // The closing fields are filled whatever the answer was; request.closing decides whether a
    // closing head is made.
    request.year = year;
    request.followUp = chkPeygiri->isChecked();
    request.closingDate = DocDateEnd->text();
    request.openingDate = openingDate;
    request.closingDescription = DocDescEnd->toPlainText();
    request.openingDescription = DocDescStart->toPlainText();
    request.closingNumber = DocNoEnd->text();
    request.openingNumber = DocNoStart->text();
    for (int r = VSFlexGrid1->FixedRows(); r < VSFlexGrid1->Rows(); ++r)
        if (VSFlexGrid1->TextMatrix(r, Tick).toDouble() != 0)
            request.rows.append({r, VSFlexGrid1->RowTexts(r)});
    IssueResult result;
    {
        WaitCursor wait;
        // The qualifier is needed: inside this class the plain name issue means the member
        // function.
        result = carry::issue(*gMainConn, request);
    }
    // Done before the result is tested, so after a refusal the next try sends the numbers the
    // server gave in this one.
    DocNoEnd->setText(result.closingNumber);
    DocNoStart->setText(result.openingNumber);
    if (!result.ok) {
        // The message is already copied into result.error, so the list can be emptied before the
        // box opens.
        gMainConn->ClearErrors();
        TemplateMsgBox(result.error, mb::Information, QStringLiteral("اخطار"), this);
        return;
    }
    // Told after the commit: no box waits while the transaction holds the vouchers.
    auto tell = [this](const Issued& v, const QString& unbalanced, const QString& issued) {
        // A difference between debit and credit is a warning, not a refusal: the voucher is
        // already stored, and the message with its number follows either way.
        if (v.debit != v.credit)
            TemplateMsgBox(balanceMessage(unbalanced, v), mb::Information, kMessageTitle, this);
        TemplateMsgBox(issued + v.number + QStringLiteral(" صادر شد."), mb::Information, kMessageTitle, this);
    };
    if (request.closing)
        tell(result.closing, QStringLiteral("سند اختتاميه بالانس نيست."),
             QStringLiteral(" سند اختتاميه موقت  "));
    tell(result.opening, QStringLiteral("سند افتتاحيه بالانس نيست."), QStringLiteral(" سند افتتاحيه موقت  "));
    // Reached after success alone; the earlier returns keep the window open so the input can be
    // corrected.
    close();
}

void frmTrans::keyPressEvent(QKeyEvent* event) {
    // Escape is handled here and not passed on; other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    PeriodWindow::keyPressEvent(event);
}
