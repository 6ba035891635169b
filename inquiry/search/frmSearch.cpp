/*
 * Shows the voucher search window: boxes for the conditions, a result grid and the commands on its
 * current row. A search collects the boxes as text, lets VoucherSearchQuery check them, and
 * replaces the grid only once they are readable. Opening a voucher and correcting a description
 * both take their key from cells of the current row, so the grid's column order must match
 * SearchColumn. The server calls use the shared connection gMainConn.
 */
#include "inquiry/search/frmSearch.h"

#include "core/MainWindow.h"

#include "core/grid/GridExport.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/viewer/frmAccountdetailv.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace inquiry {

namespace {

// The captions stand in the order of SearchColumn. A column added to the enum needs its caption at
// the same index, because an entry left out would be a null pointer.
const char* const kCaptions[SearchColumns] = {
    "شماره سند", "تاريخ سند",    "يادداشت؟", "شرح سند",  "نوع سند",      "كل",    "معين",  "تفصيلي",
    "مركز ارزش", "شرح رديف سند", "بدهكار",   "بستانكار", "شماره پيگيري", "ارجاع", "ارجاع",
};

// The items are handed to the query as text, so each has to be one that filterOpFromText can read;
// otherwise a filled amount box is refused with the operator message. The choice starts at "=".
QComboBox* operatorBox(QWidget* parent, const char* name) {
    auto* box = named<QComboBox>(parent, name);
    box->addItems({QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("="), QStringLiteral(">="),
                   QStringLiteral("<=")});
    box->setCurrentText(QStringLiteral("="));
    box->setToolTip(QStringLiteral("شرط "));
    return box;
}

// A cancel returns nullopt, which keeps it apart from an empty text that was confirmed.
std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                const QString& value) {
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setWindowTitle(title);
    box.setTextValue(value);
    if (RunModal(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

// Text that isn't a whole number gives 0. The callers take no key of 0 or below, so a blank or
// unreadable cell ends the command quietly.
qint64 keyOf(const QString& cell) {
    bool ok = false;
    const qint64 key = cell.trimmed().toLongLong(&ok);
    return ok ? key : 0;
}

} // namespace

frmSearch::frmSearch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("جستجوس اسناد مالي"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));

    JdcFrom = named<JalaliDateControl>(this, "JdcFrom");
    JdcTo = named<JalaliDateControl>(this, "JdcTo");
    TxtFrom = named<QLineEdit>(this, "TxtFrom");
    TxtTo = named<QLineEdit>(this, "TxtTo");
    TxtBed = named<QLineEdit>(this, "TxtBed");
    CmbBed = operatorBox(this, "CmbBed");
    TxtBes = named<QLineEdit>(this, "TxtBes");
    CmbBes = operatorBox(this, "CmbBes");
    TxtsDesc = named<QLineEdit>(this, "TxtsDesc");
    TxtrDesc = named<QLineEdit>(this, "TxtrDesc");
    TxtPay = named<QLineEdit>(this, "TxtPay");
    TxtsBed = named<QLineEdit>(this, "TxtsBed");
    CmbsBed = operatorBox(this, "CmbsBed");
    TxtSBes = named<QLineEdit>(this, "TxtSBes");
    CmbSBes = operatorBox(this, "CmbSBes");
    VSFlexGrid1 = named<FlexGrid>(this, "VSFlexGrid1");
    Label12 = named<QLabel>(this, "Label12");
    cmdSearch = named<QPushButton>(this, "cmdSearch", QStringLiteral("جستجو"));
    CmdDoc = named<QPushButton>(this, "CmdDoc", QStringLiteral("سند"));
    DocDsc = named<QPushButton>(this, "DocDsc", QStringLiteral("اصلاح شرح"));
    CmsExport = named<QPushButton>(this, "CmsExport", QStringLiteral("excel"));
    CmdReturn = named<QPushButton>(this, "CmdReturn", QStringLiteral("بازگشت"));

    auto* boxes = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    int row = 0;
    // Adds one line of two labelled boxes and moves row on, which it holds by reference. A null
    // operator box leaves its column (2 or 5) empty, so the value boxes stay aligned from line to
    // line.
    auto pair = [&](const char* a, QWidget* wa, QWidget* oa, const char* b, QWidget* wb, QWidget* ob) {
        boxes->addWidget(label(a), row, 0);
        boxes->addWidget(wa, row, 1);
        if (oa) boxes->addWidget(oa, row, 2);
        boxes->addWidget(label(b), row, 3);
        boxes->addWidget(wb, row, 4);
        if (ob) boxes->addWidget(ob, row, 5);
        ++row;
    };
    pair("ازتاريخ", JdcFrom, nullptr, "تاتاريخ", JdcTo, nullptr);
    pair("از سند", TxtFrom, nullptr, "تاسند", TxtTo, nullptr);
    pair("بدهكار", TxtBed, CmbBed, "بستانكار", TxtBes, CmbBes);
    pair("بدهكارسند", TxtsBed, CmbsBed, "بستانكارسند", TxtSBes, CmbSBes);
    pair("شرح سند", TxtsDesc, nullptr, "شرح  رديف سند", TxtrDesc, nullptr);
    boxes->addWidget(label("شماره پيگيري"), row, 0);
    boxes->addWidget(TxtPay, row, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    // The casts give the braced list a single element type; with the buttons and the label mixed,
    // it couldn't be deduced.
    for (QWidget* w :
         {static_cast<QWidget*>(cmdSearch), static_cast<QWidget*>(CmdDoc), static_cast<QWidget*>(DocDsc),
          static_cast<QWidget*>(CmsExport), static_cast<QWidget*>(CmdReturn), static_cast<QWidget*>(Label12)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(VSFlexGrid1, 1);

    // The right decides more than the button: correctDescription tests this visibility too, so the
    // shortcut is barred along with it.
    DocDsc->setVisible(GetAccessRight(QStringLiteral("docdsc")) != 0);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::search);
    connect(CmdDoc, &QPushButton::clicked, this, &frmSearch::openVoucher);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, &frmSearch::openVoucher);
    connect(DocDsc, &QPushButton::clicked, this, &frmSearch::correctDescription);
    connect(CmsExport, &QPushButton::clicked, this, &frmSearch::exportGrid);
    connect(CmdReturn, &QPushButton::clicked, this, &QWidget::close);
    auto* ctrlE = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), VSFlexGrid1);
    // With WidgetShortcut, Ctrl+E works only while the grid itself has the focus, not while a
    // search box is being typed in.
    ctrlE->setContext(Qt::WidgetShortcut);
    connect(ctrlE, &QShortcut::activated, this, &frmSearch::correctDescription);
    // Sets up the columns and captions, so it has to come after the grid is created.
    blankGrid();
    resize(900, 560);
    CenterAndStyleForm(this);
}

frmSearch::~frmSearch() = default;

// Takes the boxes as typed, without checks; reading the numbers and amounts is left to
// VoucherSearchQuery::conditions.
SearchFields frmSearch::fields() const {
    SearchFields f;
    f.fromDate = JdcFrom->text();
    f.toDate = JdcTo->text();
    f.fromNo = TxtFrom->text();
    f.toNo = TxtTo->text();
    f.debit = TxtBed->text();
    f.debitOp = CmbBed->currentText();
    f.credit = TxtBes->text();
    f.creditOp = CmbBes->currentText();
    f.headDescription = TxtsDesc->text();
    f.rowDescription = TxtrDesc->text();
    f.tracking = TxtPay->text();
    f.docDebit = TxtsBed->text();
    f.docDebitOp = CmbsBed->currentText();
    f.docCredit = TxtSBes->text();
    f.docCreditOp = CmbSBes->currentText();
    return f;
}

// Brings the grid back to its caption row with no data rows. It serves both the first display and
// the start of each search.
void frmSearch::blankGrid() {
    FlexGrid& g = *VSFlexGrid1;
    g.setCols(SearchColumns);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.clearDataRows();
    for (int c = 0; c < SearchColumns; ++c) {
        g.setTextMatrix(0, c, QString::fromUtf8(kCaptions[c]));
        g.setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The key column is hidden but still filled, since correctDescription reads the row's key from
    // it.
    g.setColHidden(SearchRowKey, true);
}

void frmSearch::search() {
    // The boxes are checked before anything is cleared, so a mistyped amount doesn't cost the user
    // the results on screen.
    const SearchAsk ask = VoucherSearchQuery::conditions(fields());
    if (!ask.ok()) {
        // The list stays as it was.
        TemplateMsgBox(ask.error, mb::OKOnly, QString(), this);
        return;
    }
    SearchResult found;
    {
        WaitCursor wait;
        // The old rows and their count go before the call, so a failed or empty search can't leave
        // earlier results looking like its own.
        blankGrid();
        Label12->clear();
        found = VoucherSearchQuery(*gMainConn).find(ask);
    }
    if (!found.ok) {
        TemplateMsgBox(found.error, mb::OKOnly, QString(), this);
        return;
    }
    // With no match the grid stays blank and the count label empty, and no message is shown.
    if (found.rows.isEmpty()) return;
    // The count is taken before the rows are moved into the grid, after which found.rows can't be
    // relied on.
    const int count = static_cast<int>(found.rows.size());
    VSFlexGrid1->setDataRows(std::move(found.rows));
    // The hidden key column is skipped; the others are fitted to the new contents.
    for (int c = 0; c < SearchColumns; ++c)
        if (!VSFlexGrid1->ColHidden(c)) VSFlexGrid1->resizeColumnToContents(c);
    Label12->setText(QString::number(count));
}

// Serves both the button and a double click on the grid. It does nothing when the grid has no data
// rows or the voucher cell holds no positive number.
void frmSearch::openVoucher() {
    if (VSFlexGrid1->DataRows() == 0) return;
    const qint64 voucher = keyOf(VSFlexGrid1->TextMatrix(VSFlexGrid1->Row(), SearchVoucher));
    if (voucher <= 0) return;
    frmAccountdetailv* viewer = nullptr;
    {
        WaitCursor wait;
        viewer = frmAccountdetailv::obtain(this);
        viewer->setListWindow(nullptr, nullptr);
        // Listid is set ahead of SetList, which takes no argument and so has only the viewer's own
        // state to go by.
        viewer->Listid = voucher;
        viewer->SetList();
        viewer->lblStatus->setText(QStringLiteral("سند ") + QString::number(voucher));
    }
    // The viewer is shown after the inner block, when the wait cursor has ended.
    viewer->showViewer();
}

void frmSearch::correctDescription() {
    // The shortcut calls this method without going through the button, so the button's visibility
    // is tested here as well.
    if (!DocDsc->isVisible() || VSFlexGrid1->DataRows() == 0) return;
    // The row is kept from the start, so the key that is sent and the cell rewritten at the end
    // belong to the same row even though a dialog runs in between.
    const int row = VSFlexGrid1->Row();
    const qint64 key = keyOf(VSFlexGrid1->TextMatrix(row, SearchRowKey));
    if (key <= 0) return;
    const std::optional<QString> answer =
        inputBox(this, QStringLiteral("شرح رديف را وارد كنيد "), QStringLiteral("اصلاح "),
                 VSFlexGrid1->TextMatrix(row, SearchDescription));
    // A cancel and a blank answer both end here without a message, so a description can't be
    // emptied through this window.
    if (!answer || answer->trimmed().isEmpty()) return;
    const CorrectionResult r = VoucherSearchQuery(*gMainConn).correct(key, *answer);
    if (!r.ok) {
        TemplateMsgBox(r.error, mb::OKOnly, QString(), this);
        return;
    }
    // Only this cell is rewritten and the search isn't run again, so the row stays listed even if
    // its new text no longer meets the conditions.
    VSFlexGrid1->setTextMatrix(row, SearchDescription, *answer);
}

void frmSearch::exportGrid() {
    // The main window's file dialog, as an open dialog; a cancel writes nothing.
    auto* main = qobject_cast<MainWindow*>(window());
    const QString path =
        main ? main->ChooseFileName(QStringLiteral("Excel Format (*.xlsx)"), QStringLiteral("xlsx"), true)
             : QString();
    if (path.isEmpty()) return;
    QString error;
    if (!writeGridXlsx(*VSFlexGrid1, path, &error, GridRows::DataOnly))
        TemplateMsgBox(error, mb::OKOnly, QString(), this);
}

// Enter moves to the next control, so the boxes can be filled from the keyboard one after another;
// it doesn't start the search. F1 opens this window's help topic, and both keys stop here, while
// the rest go on to QWidget.
void frmSearch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(QStringLiteral("Html\\Re Search Asnad.htm"));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace inquiry
