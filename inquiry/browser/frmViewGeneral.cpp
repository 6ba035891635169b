/*
 * Lets the user walk through the account levels, listing one level at a time with its amounts,
 * filtered by period, voucher types and the accounts already chosen. build() wires the controls
 * and load() sets their starting values. Listings go through list(), which sends the filters and
 * m_path to the server and refills m_lines and the grid together; listAgain() and back() wrap it
 * to restore the path when it fails. Grid row r stands for m_lines[r - 1], and the current row
 * feeds its code back into m_path. The dialogs, chart and matching run then work from that shared
 * state.
 */
#include "inquiry/browser/frmViewGeneral.h"

#include "inquiry/browser/ReviewQuery.h"

#include "base/JalaliCalendar.h"
#include "chart/windows/frmAccRemainDlg.h"
#include "core/grid/Frm_ExportToExcel.h"
#include "core/grid/GridFind.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/Settings.h"
#include "core/VoucherChanges.h"
#include "core/widgets/JalaliDateControl.h"
#include "inquiry/browser/DocReview.h"
#include "inquiry/browser/frmShowChart.h"
#include "inquiry/browser/InquiryControls.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace inquiry {

namespace {

// Indexed by level, 0 to 6, like the buttons, the labels and the codes in m_path.
const char* const kLevelCaptions[] = {"كل",      "معين1",      "معين2",     "تفصيلي1",
                                      "تفصيلي2", "مركز ارزش1", "مركز ارزش2"};

// "#,###": a zero is an empty cell.
QString amountText(Money m) {
    return m.isZero() ? QString() : m.toFixed(0, true);
}

QString twoDigitYear(int year) {
    return BrowserCalls::twoDigits(year);
}

} // namespace

frmViewGeneral::frmViewGeneral(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmViewGeneral"));
    setWindowTitle(QStringLiteral("مرور حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    build();
}

// Creates and connects the controls without reading data; load() supplies the grid's columns,
// dates, year and types.
void frmViewGeneral::build() {
    auto* top = new QVBoxLayout(this);
    auto* levels = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        Command1[i] = new QPushButton(QString::fromUtf8(kLevelCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Label5[i] = new QLabel(this);
        Label5[i]->setObjectName(QStringLiteral("Label5_%1").arg(i));
        Label6[i] = new QLabel(this);
        Label6[i]->setObjectName(QStringLiteral("Label6_%1").arg(i));
        txtDescCode[i] = new QLabel(this);
        txtDescCode[i]->setObjectName(QStringLiteral("txtDescCode_%1").arg(i));
        levels->addWidget(Command1[i], i, 0);
        levels->addWidget(Label6[i], i, 1);
        levels->addWidget(Label5[i], i, 2);
        levels->addWidget(txtDescCode[i], i, 3);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    auto* filters = new QGridLayout;
    YearText = new QLineEdit(this);
    YearText->setObjectName(QStringLiteral("YearText"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new JalaliDateControl(this);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Command6 = new QPushButton(QStringLiteral("+"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setToolTip(QStringLiteral("انتخاب همه"));
    Command5 = new QPushButton(QStringLiteral("-"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setToolTip(QStringLiteral("حذف همه انتخابها"));
    Check2 = new QCheckBox(QStringLiteral("4ستوني"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    ChkPrintType = new QCheckBox(QStringLiteral("چاپ 4 ستوني"), this);
    ChkPrintType->setObjectName(QStringLiteral("ChkPrintType"));
    OptAutoAnalayse = matchOptions(this);
    for (int i = 0; i < 3; ++i)
        filters->addWidget(OptAutoAnalayse[i], 6 + i, 0, 1, 3);
    filters->addWidget(YearText, 0, 0);
    filters->addWidget(Combo1, 0, 1);
    filters->addWidget(JalaliDateControl1, 1, 0);
    filters->addWidget(JalaliDateControl2, 1, 1);
    filters->addWidget(List1, 2, 0, 2, 2);
    filters->addWidget(Command6, 2, 2);
    filters->addWidget(Command5, 3, 2);
    filters->addWidget(Check2, 4, 0);
    filters->addWidget(ChkPrintType, 4, 1);
    auto* head = new QHBoxLayout;
    head->addLayout(levels);
    head->addLayout(filters);
    top->addLayout(head);

    auto* boxes = new QHBoxLayout;
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    boxes->addWidget(Check1);
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // The filter boxes stay disabled until Check1 is ticked.
        Text1[i]->setEnabled(false);
        // Box 1 takes free text; the other three accept digits and commas, and may be left empty.
        if (i != 1)
            Text1[i]->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), Text1[i]));
        Text1[i]->installEventFilter(this);
        // textEdited comes from typing, not from clear() or setText(), so boxes emptied by code do
        // not count as a change. editingFinished can come without an edit, and the flag keeps that
        // from listing again.
        connect(Text1[i], &QLineEdit::textEdited, this, [this] { m_thechange = true; });
        connect(Text1[i], &QLineEdit::editingFinished, this, [this] {
            if (!m_thechange) return;
            m_thechange = false;
            relist(true);
        });
        boxes->addWidget(Text1[i]);
    }
    top->addLayout(boxes);

    VSFlexGrid1 = new FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setSelectionByRow(true);
    VSFlexGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without tracking, mouse moves arrive just while a button is held, and the cell tooltip in
    // eventFilter() would not follow the pointer.
    VSFlexGrid1->setMouseTracking(true);
    VSFlexGrid1->installEventFilter(this);
    top->addWidget(VSFlexGrid1, 1);

    auto* totals = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("0"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    totals->addStretch();
    totals->addWidget(Label1);
    totals->addWidget(Label2);
    top->addLayout(totals);

    auto* commands = new QHBoxLayout;
    const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        commands->addWidget(b);
    };
    button(Command3, "Command3", "بازگشت");
    button(Command4, "Command4", "بازخواني");
    button(Command2, "Command2", "تنظيم اوليه");
    button(Taraz_c, "Taraz_c", "تراز");
    button(Gardesh_c, "Gardesh_c", "گردش");
    button(cmdAutoAnalyse, "cmdAutoAnalyse", "آناليز اتوماتيك");
    button(Chart_c, "Chart_c", "نمودار");
    button(CmdPrint, "CmdPrint", "چاپ ");
    button(cmdExcel, "cmdExcel", "Excel");
    button(return_c, "return_c", "خروج");
    top->addLayout(commands);

    connect(Command3, &QPushButton::clicked, this, &frmViewGeneral::back);
    connect(Command2, &QPushButton::clicked, this, &frmViewGeneral::reset);
    // The boxes are emptied here, so the new listing runs without their texts but with the other
    // filters as they stand.
    connect(Command4, &QPushButton::clicked, this, [this] {
        for (QLineEdit* t : Text1)
            t->clear();
        relist(true);
    });
    connect(Command6, &QPushButton::clicked, this, [this] { selectAllTypes(true); });
    connect(Command5, &QPushButton::clicked, this, [this] { selectAllTypes(false); });
    connect(Taraz_c, &QPushButton::clicked, this, &frmViewGeneral::turnoverDialog);
    connect(Gardesh_c, &QPushButton::clicked, this, &frmViewGeneral::turnoverWindow);
    connect(Chart_c, &QPushButton::clicked, this, &frmViewGeneral::chart);
    connect(CmdPrint, &QPushButton::clicked, this, &frmViewGeneral::print);
    connect(cmdExcel, &QPushButton::clicked, this, [this] {
        Hourglass h;
        ShowExportToExcel(this, VSFlexGrid1, VSFlexGrid1->Rows(), VSFlexGrid1->Cols(), 1, QString());
    });
    connect(return_c, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    connect(YearText, &QLineEdit::editingFinished, this, &frmViewGeneral::yearLeft);
    // activated comes from the user's choice, so refilling the months in fillMonths() does not
    // start a listing.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { relist(false); });
    // The base colour is set along with the enabled state, so that disabled boxes look like the
    // form. Either way the level is then listed anew, and the texts are cleared if m_myflag is
    // off.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        for (QLineEdit* t : Text1) {
            t->setEnabled(on);
            QPalette p = t->palette();
            p.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
            t->setPalette(p);
        }
        relist(false);
    });
    connect(Check2, &QCheckBox::toggled, this, [this] { applyLayout(); });
    connect(VSFlexGrid1, &FlexGrid::RowColChange, this, &frmViewGeneral::rowChanged);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &frmViewGeneral::turnoverDialog);
    // A date box is left when the focus goes from one of its parts to anything outside it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        for (JalaliDateControl* d : {JalaliDateControl1, JalaliDateControl2})
            if (from && d->isAncestorOf(from) && !(to && d->isAncestorOf(to))) dateLeft(d);
    });
    // Keys reach the grid itself but mouse moves go to its viewport, so the filter is installed on
    // both.
    VSFlexGrid1->viewport()->installEventFilter(this);
    connect(cmdAutoAnalyse, &QPushButton::clicked, this, &frmViewGeneral::autoAnalyse);
    installGridFindKeys(this, VSFlexGrid1);
    connect(&VoucherChanges::instance(), &VoucherChanges::changed, this, &frmViewGeneral::refreshAfterSave);
}

// Sets the starting state after build(). The columns must exist before applyLayout() writes their
// headers, and the year must be in YearText before fillMonths() reads it.
void frmViewGeneral::load() {
    VSFlexGrid1->setFixedRows(1);
    VSFlexGrid1->setCols(6);
    VSFlexGrid1->setRows(1);
    applyLayout();
    const QString today = GetTodayShamsi(QString());
    // Without a fiscal year today's year part is used: 98 becomes 1398.
    const int year = gFiscalYear != 0 ? gFiscalYear : DateYearPart(today) + 1300;
    const QString yy = twoDigitYear(year);
    // Dates are yymmdd, so 1398 gives 980101 here and 981229 as the end.
    JalaliDateControl1->setText(yy + QStringLiteral("0101"));
    // The year's last day, Esfand 29 or 30 as the year has it.
    JalaliDateControl2->setText(yy + QStringLiteral("12") +
                                QString::number(ShamsiMonthDays(12, IsShamsiLeapYear(year))));
    YearText->setText(QString::number(year));
    // A failed read leaves the list empty and does not stop the form from loading.
    for (const ReviewQuery::Type& t :
         ReviewQuery(*gMainConn).activeTypes().value_or(QList<ReviewQuery::Type>())) {
        auto* item = new QListWidgetItem(t.name, List1);
        item->setData(Qt::UserRole, t.id);
        item->setSelected(true);
    }
    // NoUpdate moves the current row without touching the selection; selectAllTypes() relies on
    // the same when it has deselected all.
    List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    m_path.reset();
    m_thechange = false;
    fillMonths();
    // Texts typed before the first listing are kept and used by it.
    m_myflag = true;
    CenterAndStyleForm(this);
}

// Runs at loading, after each successful listing and when Check2 changes. Columns 2 and 3 are the
// turnover, shown just with Check2 ticked; the balances in 4 and 5 stay visible. Even columns, the
// debits, are red and odd ones blue.
void frmViewGeneral::applyLayout() {
    FlexGrid* g = VSFlexGrid1;
    const char* const headers[] = {"حساب",          "شرح حساب",     "گردش بدهكار",
                                   "گردش بستانكار", "مانده بدهكار", "مانده بستانكار"};
    const int widths[] = {1200, 3600, 2000, 2000, 2000, 2000};
    const QColor red(0xFF, 0, 0), blue(0, 0, 0xFF);
    for (int c = 0; c < 6; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (c >= 2) g->setColForeColor(c, c % 2 == 0 ? red : blue);
    }
    g->setColHidden(2, !Check2->isChecked());
    g->setColHidden(3, !Check2->isChecked());
}

// Takes a fresh snapshot of the controls at each call, so a changed date or type counts from the
// next request on. A year that is no number becomes 0. Each voucher type is passed with its
// selected flag, not just the selected ones.
BrowserFilters frmViewGeneral::filters() const {
    BrowserFilters f;
    f.year = YearText->text().trimmed().toInt();
    f.month = Combo1->currentData().toInt();
    f.fromDate = JalaliDateControl1->text();
    f.toDate = JalaliDateControl2->text();
    for (int i = 0; i < List1->count(); ++i)
        f.types << VoucherTypeItem{List1->item(i)->data(Qt::UserRole).toInt(), List1->item(i)->isSelected()};
    f.columnFilters = Check1->isChecked();
    for (int i = 0; i < 4; ++i)
        f.filter[i] = Text1[i]->text();
    return f;
}

void frmViewGeneral::Command1_Click(int index) {
    if (index == m_path.listed()) return;
    list(index);
}

// The listing of a level; on a failure the box is shown and the grid, totals and path stay.
bool frmViewGeneral::list(int index) {
    // m_myflag set means that the texts belong to this listing. Otherwise they were meant for the
    // level listed before and are emptied, which must happen before filters() reads them.
    if (!m_myflag)
        for (QLineEdit* t : Text1)
            t->clear();
    Hourglass h;
    const BrowserFilters f = filters();
    // Older errors are dropped so that the box below tells the error of this call.
    gMainConn->ClearErrors();
    const Recordset rs =
        gMainConn->ExecSPRecordset(QStringLiteral("spTop3"), BrowserCalls::listing(f, m_path, index));
    if (!rs.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        gMainConn->ClearErrors();
        return false;
    }
    // The path and lines are touched just from here on, after the call succeeded; this is what
    // lets a failure leave the screen as it was.
    m_path.setListed(index);
    m_lines.clear();
    QList<QStringList> cells;
    // m_lines and the grid cells are built in the same loop to keep their order equal. The grid
    // gets formatted text, while the exact amounts stay in m_lines for the totals and the chart.
    for (const QVariantList& row : rs.rows().rows) {
        BrowserLine l{row.value(0).toString(),          row.value(1).toString(),
                      Money::fromVariant(row.value(2)), Money::fromVariant(row.value(3)),
                      Money::fromVariant(row.value(4)), Money::fromVariant(row.value(5))};
        cells << QStringList{l.code,
                             l.description,
                             amountText(l.debit),
                             amountText(l.credit),
                             amountText(l.remainDebit),
                             amountText(l.remainCredit)};
        m_lines << l;
    }
    VSFlexGrid1->clearDataRows();
    VSFlexGrid1->setDataRows(cells);
    m_path.joined(index);
    if (VSFlexGrid1->DataRows() > 0) {
        VSFlexGrid1->setRow(1);
        // Called directly so that the first account is chosen even if row 1 was current already
        // and no change is signalled. With no rows, no account is chosen here.
        rowChanged();
    }
    setWindowTitle(QStringLiteral("مرور حسابهاي ") + Command1[index]->text() + QStringLiteral("  تا ") +
                   Combo1->currentText() + QStringLiteral("  ماه سال ") + YearText->text());
    showTotals();
    // From now on the texts count as used, and the next listing clears them unless its caller sets
    // the flag again.
    m_myflag = false;
    applyLayout();
    showPath();
    return true;
}

// Adds up the two balance columns, not the turnover, over all listed lines; an empty listing gives
// zero sums.
void frmViewGeneral::showTotals() {
    MoneySum debit, credit;
    for (const BrowserLine& l : m_lines) {
        debit.add(l.remainDebit);
        credit.add(l.remainCredit);
    }
    Label1->setText(debit.toWholeRialsGrouped());
    Label2->setText(credit.toWholeRialsGrouped());
}

void frmViewGeneral::showPath() {
    for (int i = 0; i < 7; ++i) {
        Label5[i]->setText(m_path.code(i));
        Label6[i]->setText(m_path.order(i));
        txtDescCode[i]->setText(m_path.description(i));
    }
}

// Makes the current line the chosen account of the listed level. Row 0 is the header, and rows
// beyond m_lines are ignored; row 3 takes m_lines[2].
void frmViewGeneral::rowChanged() {
    const int row = VSFlexGrid1->Row();
    if (row < 1 || row > m_lines.size()) return;
    m_path.choose(m_lines[row - 1].code, m_lines[row - 1].description);
    showPath();
}

void frmViewGeneral::findRow(const QString& code) {
    if (m_lines.isEmpty()) return;
    int row = 1;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].code == code) {
            row = i + 1;
            break;
        }
    VSFlexGrid1->setRow(row);
    rowChanged();
}

// Filter changes made while the form is not visible start no listing; they are read by the next
// one.
void frmViewGeneral::relist(bool keepBoxes) {
    if (isVisible()) listAgain(keepBoxes, false);
}

// After a voucher was saved: the same level again, the path, the current row and the top row kept.
void frmViewGeneral::refreshAfterSave() {
    // Unlike relist(), this does not ask for visibility, so a listed level is refreshed in a
    // hidden browser too.
    listAgain(true, true);
}

// The listed level anew. A re-list takes it out of the path to join it again and finds its code;
// the refresh after a save keeps the path and the current row. A failed listing changes nothing.
void frmViewGeneral::listAgain(bool keepBoxes, bool afterSave) {
    if (m_path.listed() == BrowsePath::kNone) return;
    // list() restores nothing by itself, and the path is altered before it runs, so a copy is
    // needed to undo that on failure.
    const BrowsePath before = m_path;
    const int level = m_path.listed(), row = VSFlexGrid1->Row();
    const int topRow = VSFlexGrid1->verticalScrollBar()->value();
    QString code;
    if (afterSave) {
        code = m_path.code(level);
        // The level's own choice follows the current row; it is no filter of its listing.
        m_path.choose(QString(), QString());
        m_path.setListed(BrowsePath::kNone);
    } else {
        code = m_path.relist();
    }
    // Keeping the boxes works through the flag that list() checks. It is put off again below
    // because a failed list() returns before doing so.
    m_myflag = keepBoxes || m_myflag;
    const bool listed = list(level);
    m_myflag = false;
    if (!listed) {
        m_path = before;
        showPath();
        return;
    }
    // After a save the row number goes before the code. If row 8 was current and just 6 lines
    // remain, the code is looked up instead, and failing that the first row is taken.
    if (afterSave && row >= 1 && row <= m_lines.size()) {
        VSFlexGrid1->setRow(row);
        rowChanged();
    } else {
        findRow(code);
    }
    // Set last, because choosing a row can scroll the grid.
    VSFlexGrid1->verticalScrollBar()->setValue(topRow);
}

// Takes one step back along the path. m_path.back() has already changed the path when the listing
// starts, so a failed listing puts the copy back. When the path is emptied there is nothing to
// list, and the grid, totals and boxes are cleared without a server call.
void frmViewGeneral::back() {
    const BrowsePath before = m_path;
    const BrowsePath::Back b = m_path.back();
    if (b.kind == BrowsePath::Back::Nothing) return;
    if (b.kind == BrowsePath::Back::Emptied) {
        m_lines.clear();
        VSFlexGrid1->clearDataRows();
        showTotals();
        for (QLineEdit* t : Text1)
            t->clear();
        m_myflag = true;
        showPath();
        return;
    }
    if (list(b.level))
        findRow(b.code);
    else
        m_path = before;
    showPath();
}

// Returns to the state before the first listing without asking the server. The year, month, dates,
// voucher types and check boxes keep their values.
void frmViewGeneral::reset() {
    m_path.reset();
    m_lines.clear();
    VSFlexGrid1->clearDataRows();
    showTotals();
    setWindowTitle(QStringLiteral("مرور حسابها"));
    for (QLineEdit* t : Text1)
        t->clear();
    m_myflag = true;
    showPath();
}

void frmViewGeneral::yearLeft() {
    bool ok = false;
    const int year = YearText->text().trimmed().toInt(&ok);
    // 1379 is the earliest year accepted: 1378 or a text that is no number is replaced by the
    // fiscal year. The months are refilled after this, since they depend on the year shown.
    if (!ok || year < 1379) YearText->setText(QString::number(gFiscalYear));
    fillMonths();
    relist(false);
}

void frmViewGeneral::fillMonths() {
    fillTurnoverMonths(Combo1, YearText->text());
}

// Keeps a date within the years in gUserYearsRecordset. A two-digit year not found there is
// replaced by the fiscal year, with month and day kept: 970631 becomes 980631 for fiscal year
// 1398. Incomplete or empty dates are left alone, and no listing is started.
void frmViewGeneral::dateLeft(JalaliDateControl* box) {
    const QString date = box->text();
    if (date.size() != 6 || date == JalaliDateControl::kNoDate) return;
    const server::RowSet& years = gUserYearsRecordset.rows();
    const int year = years.columnIndex(QStringLiteral("yearvalue"));
    for (const QVariantList& row : years.rows)
        if (twoDigitYear(row.value(year).toInt()) == date.left(2)) return;
    box->setText(twoDigitYear(gFiscalYear) + date.mid(2));
}

void frmViewGeneral::selectAllTypes(bool on) {
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setSelected(on);
    List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// The grid counts its header as row 0, while the selection model wants a model row; indexOf()
// translates between them.
QList<int> frmViewGeneral::selectedLines() const {
    QList<int> out;
    for (int i = 0; i < m_lines.size(); ++i)
        if (VSFlexGrid1->selectionModel()->isRowSelected(VSFlexGrid1->indexOf(i + 1, 0).row(), QModelIndex()))
            out << i;
    return out;
}

void frmViewGeneral::turnoverDialog() {
    if (m_path.listed() == BrowsePath::kNone) return;
    Hourglass h;
    // An open dialog is refilled. Once closed it is deleted, the QPointer turns null and a new one
    // is built.
    if (!m_turnover) {
        m_turnover = new frmAccRemainDlg;
        m_turnover->setAttribute(Qt::WA_DeleteOnClose);
        // Outside an MDI area the dialog stays a window of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
            sub->mdiArea()->addSubWindow(m_turnover, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    }
    m_turnover->Fillgrid(BrowserCalls::balance(filters(), m_path));
    m_turnover->show();
}

// Passes the current line's description, or an empty one when no data row is current. When
// BrowserCalls::turnover() returns false, nothing is opened.
void frmViewGeneral::turnoverWindow() {
    const int row = VSFlexGrid1->Row();
    TurnoverRequest r;
    if (!BrowserCalls::turnover(filters(), m_path,
                                row >= 1 && row <= m_lines.size() ? m_lines[row - 1].description : QString(),
                                r))
        return;
    Hourglass h;
    openTurnover(r);
}

QVariantList frmViewGeneral::autoAnalysisArgs() const {
    if (m_path.code(0).isEmpty() || m_path.code(1).isEmpty()) return {};
    return {JalaliDateControl1->text(),
            JalaliDateControl2->text(),
            m_path.code(0),
            m_path.code(2).isEmpty() ? m_path.code(1) : m_path.code(2),
            m_path.code(3),
            m_path.code(4),
            OptAutoAnalayse[0]->isChecked() ? 1 : 0,
            OptAutoAnalayse[1]->isChecked() ? 1 : 0};
}

void frmViewGeneral::autoAnalyse() {
    QVariantList args = autoAnalysisArgs();
    // An empty list is the sign that the required accounts are not chosen, so no run is started.
    if (args.isEmpty()) {
        TemplateMsgBox(QStringLiteral("حساب كل يا حساب معين بايد انتخاب شود"), mb::Critical,
                       QStringLiteral("هشدار"), this);
        return;
    }
    runAutoAnalysis(this, args);
}

void frmViewGeneral::print() {
    showDocReview(*this, ChkPrintType->isChecked());
}

void frmViewGeneral::chart() {
    Hourglass h;
    // The chart takes all listed lines, whatever rows are selected; this form is passed so that
    // its MDI area can be found.
    showAccountChart(m_lines, this);
}

void frmViewGeneral::goToRow() {
    AskGridRow(this, VSFlexGrid1);
}

void frmViewGeneral::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        ShowHelpTopic(QStringLiteral("Html\\Review Hesab.htm"));
        return;
    }
    QWidget::keyPressEvent(e);
}

// Serves the grid, its viewport and the filter boxes. Returning true for the handled keys keeps
// the grid from acting on them as well; mouse moves and focus changes are passed on.
bool frmViewGeneral::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && watched == VSFlexGrid1) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            turnoverDialog();
            return true;
        }
        if (k->key() == Qt::Key_G && k->modifiers() == Qt::ControlModifier) {
            goToRow();
            return true;
        }
    }
    // Shows the full text of the cell under the pointer, and clears the tooltip where there is no
    // cell.
    if (e->type() == QEvent::MouseMove && watched == VSFlexGrid1->viewport()) {
        const QModelIndex at = VSFlexGrid1->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        VSFlexGrid1->setToolTip(at.isValid() ? at.data(Qt::DisplayRole).toString() : QString());
    }
    if (e->type() == QEvent::FocusIn)
        if (auto* t = qobject_cast<QLineEdit*>(watched)) t->selectAll();
    return QWidget::eventFilter(watched, e);
}

} // namespace inquiry
