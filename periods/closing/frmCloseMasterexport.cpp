/*
 * Lists the final closing rule sets and issues the voucher of the one on the current row. load()
 * sets up the grid, fills it from ClosingVoucher::finalSets() and moves to the first data row;
 * each row change then decides again, through currentRowChanged(), whether the issue button is
 * enabled. issue() takes the set's id and description from the row, adds the two dates and leaves
 * the transaction to ClosingVoucher. Both work on the shared connection gMainConn.
 */
#include "periods/closing/frmCloseMasterexport.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "periods/closing/ClosingVoucher.h"
#include "platform/CConnection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kView = QStringLiteral("VIEW");
constexpr int kMessageStyle = mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading;

// A date control can hold kNoDate instead of blank text, so both forms count as no date.
bool noDate(const QString& date) {
    return date.trimmed().isEmpty() || date == JalaliDateControl::kNoDate;
}

} // namespace

frmCloseMasterexport::frmCloseMasterexport(QWidget* parent)
    : PeriodWindow("frmCloseMasterexport", QStringLiteral("اطلاعات اوليه بستن حسابها"),
                   QStringLiteral("Html\\Asnad Closing Year.htm"), parent) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    FormDataGrid = new FlexGrid(this);
    FormDataGrid->setObjectName(QStringLiteral("FormDataGrid"));
    layout->addWidget(FormDataGrid, 1);
    auto* dates = new QGridLayout;
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new ShamsiD(this);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    dates->addWidget(new QLabel(QStringLiteral("از تاريخ"), this), 0, 0);
    dates->addWidget(JalaliDateControl1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this), 1, 0);
    dates->addWidget(JalaliDateControl2, 1, 1);
    layout->addLayout(dates);
    auto* buttons = new QHBoxLayout;
    Final_c = new QPushButton(QStringLiteral("ارسال اسناد"), this);
    Final_c->setObjectName(QStringLiteral("Final_c"));
    // Stays disabled until currentRowChanged() finds a row whose year is open.
    Final_c->setEnabled(false);
    Return_C = new QPushButton(QStringLiteral("بازگشت"), this);
    Return_C->setObjectName(QStringLiteral("Return_C"));
    buttons->addWidget(Final_c);
    buttons->addWidget(Return_C);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(Final_c, &QPushButton::clicked, this, &frmCloseMasterexport::issue);
    connect(Return_C, &QPushButton::clicked, this, &QWidget::close);
    connect(FormDataGrid, &FlexGrid::RowColChange, this, &frmCloseMasterexport::currentRowChanged);
    resize(640, 420);
}

void frmCloseMasterexport::load() {
    CenterAndStyleForm(this);
    m_mode = kView;
    FlexGrid& g = *FormDataGrid;
    g.setCols(Cols);
    g.setFixedCols(0);
    g.setFixedRows(1);
    const QString headers[] = {QStringLiteral("انتخاب"),    QStringLiteral("كدواحد"),
                               QStringLiteral("شرح "),      QStringLiteral("كد سال"),
                               QStringLiteral(" سال مالي"), QStringLiteral("سال بسته ؟"),
                               QStringLiteral("نهايي؟")};
    for (int c = 0; c < Cols; ++c)
        g.setTextMatrix(0, c, headers[c]);
    for (int c : {int(Pick), int(YearOff), int(Status)})
        g.setColCheck(c);
    // Hidden but still filled: issue() reads the set's id from the Tid column of the current row.
    g.setColHidden(Tid, true);
    g.setColHidden(YearId, true);
    g.setColAlignment(Tid, Qt::AlignCenter);
    g.setColAlignment(Descrip, Qt::AlignRight | Qt::AlignVCenter);
    g.setColAlignment(YearId, Qt::AlignRight | Qt::AlignVCenter);
    g.setColAlignment(YearValue, Qt::AlignCenter);
    g.setEditable(true);
    // The tick column alone takes edits. What is issued depends on the current row, not on the
    // ticks.
    for (int c = 0; c < Cols; ++c)
        g.setColEditable(c, c == Pick);
    const Recordset sets = ClosingVoucher(*gMainConn, gUserID).finalSets();
    // A failed read leaves its error on the connection, so it is shown and then cleared here,
    // before a later call could report it as its own.
    if (!sets.isValid()) {
        showFailure(gMainConn->FirstErrorText());
        gMainConn->ClearErrors();
    }
    QList<QStringList> rows;
    for (const QVariantList& r : sets.rows().rows) {
        // The query's six columns follow the Col order from Tid to Status, and the leading "0" for
        // Pick lines them up: the second value read, the description, lands in column 2, which is
        // Descrip. A change of order on either side would shift what issue() and
        // currentRowChanged() read.
        QStringList cells{QStringLiteral("0")};
        for (const QVariant& v : r)
            cells << v.toString();
        rows << cells;
    }
    g.setDataRows(rows);
    fitColumns();
    Final_c->setEnabled(false);
    if (g.DataRows() > 0) g.setRow(g.FixedRows());
    // Called directly as well, because with an empty list no row is set and no row change would
    // bring the button to its right state.
    currentRowChanged();
}

void frmCloseMasterexport::currentRowChanged() {
    FlexGrid& g = *FormDataGrid;
    g.setProperty("Tag", QStringLiteral("0"));
    if (g.DataRows() == 0 || g.Row() < g.FixedRows()) {
        Final_c->setEnabled(false);
        return;
    }
    // The flag is compared as text: "0" is an open year, and anything else, a blank cell included,
    // keeps the button disabled.
    Final_c->setEnabled(g.TextMatrix(g.Row(), YearOff).trimmed() == QLatin1String("0"));
}

void frmCloseMasterexport::fitColumns() {
    for (int c = 0; c < Cols; ++c)
        if (!FormDataGrid->ColHidden(c)) FormDataGrid->resizeColumnToContents(c);
}

// The head and its rows in one transaction; the server reads again whether the set's year is open.
void frmCloseMasterexport::issue() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString from = JalaliDateControl1->text(), to = JalaliDateControl2->DateString();
    FlexGrid& g = *FormDataGrid;
    const int row = g.Row();
    // Without both dates and a current data row nothing is sent. The cursor must be restored on
    // this path too, since each override stays in force until it is taken back.
    if (noDate(from) || noDate(to) || g.DataRows() == 0 || row < g.FixedRows()) {
        QApplication::restoreOverrideCursor();
        return;
    }
    const ClosingVoucher::Result r =
        ClosingVoucher(*gMainConn, gUserID)
            .issue(g.TextMatrix(row, Tid).toLongLong(), g.TextMatrix(row, Descrip), from, to);
    // Restored before the message, so that the wait cursor does not stay up while the user reads
    // it.
    QApplication::restoreOverrideCursor();
    TemplateMsgBox(r.ok ? QStringLiteral("سند با موفقيت صادر شد") : r.error, kMessageStyle,
                   QStringLiteral("پيام"), this);
}

void frmCloseMasterexport::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() == Qt::ControlModifier;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    // Ctrl+Q goes through the button's own click, so it does nothing while the button is hidden or
    // disabled.
    if (ctrl && m_mode == kView && e->key() == Qt::Key_Q) {
        if (Return_C->isVisible() && Return_C->isEnabled()) Return_C->click();
        return;
    }
    if (ctrl && m_mode == kView && e->key() == Qt::Key_R) {
        fitColumns();
        return;
    }
    PeriodWindow::keyPressEvent(e);
}

bool frmCloseMasterexport::event(QEvent* e) {
    // Activation puts the mode back to VIEW, the one mode in which the Ctrl shortcuts of
    // keyPressEvent() act.
    if (e->type() == QEvent::WindowActivate) m_mode = kView;
    return PeriodWindow::event(e);
}
