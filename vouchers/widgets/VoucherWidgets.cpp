/*
 * Supplies the voucher editor windows with their shared behaviour: moving the head between boxes
 * and data, building the layout, marking and colouring rows, steering Enter through the cells, and
 * checking edits and pastes. The functions keep no state of their own; grid, boxes and checkers
 * come from the caller, and only CellHighlight remembers something, the cell it last lit. Edits
 * run from filterEditKey, per key, to checkEditedCell, per finished text, which asks a RowChecker
 * through a GridRow. The change mark set by markRow is what later puts a row among those a save
 * sends.
 */
#include "vouchers/widgets/VoucherWidgets.h"

#include "base/Digits.h"
#include "core/LoginState.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "core/windows/NamedControl.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/voucher/RowPaste.h"
#include "vouchers/widgets/Frmerrn.h"
#include "vouchers/widgets/VoucherGrid.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vouchers::windows {

using namespace rows;

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    return named<QPushButton>(parent, name, QString::fromUtf8(text));
}

void clickIfActive(QPushButton* b) {
    if (b->isVisible() && b->isEnabled()) b->click();
}

// The issuer and the final number are shown here but not read back by readHead, so a change to
// those boxes does not reach a save through it.
void showHead(const HeadBoxes& b, const LoadedHead& h) {
    b.tempNo->setText(h.tempNo);
    b.date->setText(h.date);
    b.editNo->setText(QString::number(h.editNo));
    b.note->setChecked(h.note);
    b.issuer->setBoundText(h.issuer);
    b.type->setBoundText(h.type);
    b.subsystem->setBoundText(h.subsystem);
    b.finalNo->setText(h.finalNo);
}

// Fills only what the boxes hold. The add flag, master id, description, issuer, row version and
// updating user are left as they are, so the caller has to set them itself. An edit number that is
// no number becomes 0.
void readHead(const HeadBoxes& b, SaveHead& h) {
    h.tempNo = b.tempNo->text().trimmed();
    h.date = b.date->text();
    h.subsystem = b.subsystem->BoundText();
    h.type = b.type->BoundText();
    h.note = b.note->isChecked();
    h.editNo = b.editNo->text().toDouble();
}

// Unlike readHead, this takes the type as its displayed text, not its bound code, and leaves the
// temporary number untrimmed.
void readDraft(const HeadBoxes& b, VoucherDraft& d) {
    d.date = b.date->text();
    d.type = b.type->currentText();
    d.tempNo = b.tempNo->text();
    d.note = b.note->isChecked();
}

// Each caption and box take two neighbouring grid columns, so the next pair in the same row must
// start at col + 2.
QLabel* addLabelled(QWidget* parent, QGridLayout* head, int row, int col, const QString& caption,
                    QWidget* box) {
    auto* l = new QLabel(caption, parent);
    // Each caption stands against its own box, not against the box before it.
    l->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    head->addWidget(l, row, col);
    head->addWidget(box, row, col + 1);
    return l;
}

void layRowInfo(QGroupBox* frame, QLabel* main, QLabel* agent, QLabel* detail, QLabel* cost) {
    auto* grid = new QGridLayout(frame);
    grid->addWidget(main, 0, 0);
    grid->addWidget(agent, 0, 1);
    grid->addWidget(detail, 1, 0);
    grid->addWidget(cost, 1, 1);
}

QHBoxLayout* totalsRow(QWidget* parent, const QString& countCaption, QLineEdit* count,
                       std::initializer_list<QWidget*> beside, QLabel* debit, QLabel* credit) {
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(countCaption, parent));
    totals->addWidget(count);
    for (QWidget* w : beside)
        totals->addWidget(w);
    // The stretch keeps the count and its neighbours at one end of the row and pushes both sums to
    // the other.
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("جمع بد"), parent));
    totals->addWidget(debit);
    totals->addWidget(new QLabel(QStringLiteral("جمع بس"), parent));
    totals->addWidget(credit);
    return totals;
}

QHBoxLayout* commandsRow(std::initializer_list<QPushButton*> commands, QProgressBar* progress,
                         std::initializer_list<QPushButton*> moves) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : commands)
        row->addWidget(b);
    row->addStretch();
    row->addWidget(progress);
    for (QPushButton* b : moves)
        row->addWidget(b);
    return row;
}

void stackParts(QWidget* window, QLayout* head, FlexGrid* grid, QLayout* totals, QWidget* info,
                QLayout* commands) {
    auto* box = new QVBoxLayout(window);
    box->addLayout(head);
    // The grid alone has a stretch factor, so it takes the extra height when the window grows
    // while the other parts keep their own.
    box->addWidget(grid, 1);
    box->addLayout(totals);
    box->addWidget(info);
    box->addLayout(commands);
    window->resize(1100, 620);
}

QString GridRow::cell(int col) const {
    return m_g.TextMatrix(m_row, col);
}

void GridRow::setCell(int col, const QString& text) {
    m_g.setTextMatrix(m_row, col, text);
}

// Without the "1" in Changed, grid::rowsToSave skips the row and the edit is not sent. The
// counter's colour tells the two kinds apart: an empty RowId means the row has not been stored
// yet.
void markRow(FlexGrid& g, int row) {
    if (g.TextMatrix(row, Changed) != QLatin1String("1")) g.setTextMatrix(row, Changed, QStringLiteral("1"));
    g.setCellBackColor(row, Counter, g.TextMatrix(row, RowId).isEmpty() ? kChangedNew : kChangedStored);
}

void CellHighlight::set(FlexGrid& g, bool on) {
    // Rows may have been removed since the cell was lit, so the remembered row is checked against
    // the grid before its colour is cleared.
    if (m_lit.first >= g.FixedRows() && m_lit.first < g.Rows())
        g.setCellBackColor(m_lit.first, m_lit.second, {});
    // Forgetting the old cell before the early return matters: otherwise a later call would clear
    // the colour of a cell this object no longer lights.
    m_lit = {-1, -1};
    if (!on || g.Row() < g.FixedRows() || g.Col() < g.FixedCols()) return;
    m_lit = {g.Row(), g.Col()};
    g.setCellBackColor(m_lit.first, m_lit.second, kCurrentCell);
}

void showRowLabels(const FlexGrid& g, QLabel* main, QLabel* agent, QLabel* detail, QLabel* cost) {
    const int r = g.Row();
    // On a heading row the labels keep the texts of the row shown before.
    if (r < g.FixedRows()) return;
    const RowLabels l = rowLabels(g.TextMatrix(r, MainDesc), g.TextMatrix(r, AgentDesc),
                                  g.TextMatrix(r, DetailDesc), g.TextMatrix(r, CostDesc));
    main->setText(l.main);
    agent->setText(l.agent);
    detail->setText(l.detail);
    cost->setText(l.cost);
}

// Meant to be called from an event filter with whatever object it watches: anything that is not
// one of the given labels is ignored. The tip is copied from the label at this moment, so it has
// to be refreshed on each entry to follow the text.
void tipOnEnter(QObject* watched, std::initializer_list<QLabel*> labels) {
    auto* l = qobject_cast<QLabel*>(watched);
    if (l && std::find(labels.begin(), labels.end(), l) != labels.end()) l->setToolTip(l->text());
}

// Adds up the whole grid anew on each call, so it must be called again after amounts change; the
// labels do not follow by themselves.
void showTotals(const FlexGrid& g, QLabel* debit, QLabel* credit) {
    const Totals t = grid::sumColumns(g);
    debit->setText(t.debit.toWholeRialsGrouped());
    credit->setText(t.credit.toWholeRialsGrouped());
}

QList<ComboItem> currencyItems(const server::RowSet& rows) {
    QList<ComboItem> out;
    // value() gives an empty variant for a missing column, so a short row yields empty texts
    // instead of an out-of-range access.
    for (const QVariantList& r : rows.rows)
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

void fillHeadLists(DataCombo* issuer, DataCombo* type, DataCombo* subsystem, const server::RowSet& users,
                   const server::RowSet& types, const server::RowSet& subsystems) {
    issuer->BoundColumn = QStringLiteral("UserId");
    issuer->ListField = QStringLiteral("UserName");
    issuer->fill(users);
    for (DataCombo* d : {type, subsystem}) {
        d->BoundColumn = QStringLiteral("Typeid");
        d->ListField = QStringLiteral("Typename");
    }
    type->fill(types);
    subsystem->fill(subsystems);
}

// The rows are taken by value because the counter is written into them before they are shown; the
// caller's list stays unchanged. Each row must already have a cell at counterCol, as the index is
// not checked.
void showListRows(FlexGrid& g, QList<QStringList> rows, int counterCol) {
    g.clearDataRows();
    g.setRows(g.FixedRows() + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        rows[i][counterCol] = QString::number(i + 1);
        g.setRowTexts(g.FixedRows() + i, rows[i]);
    }
}

// Unlike showListRows, this neither clears the grid nor sets its row count, so the caller sizes it
// first. The second loop runs over all data rows, also those beyond the list, and removes the
// colours markRow left on the counters.
void showStoredRows(FlexGrid& g, const QList<VoucherRow>& rows) {
    for (int i = 0; i < rows.size(); ++i)
        g.setRowTexts(g.FixedRows() + i, rows.at(i).cells());
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        g.setCellBackColor(r, Counter, {});
}

void fitColumns(FlexGrid& g) {
    for (int col = RowId; col <= Desc; ++col)
        if (!g.ColHidden(col)) g.resizeColumnToContents(col);
}

EnterCells enterCells(const FlexGrid& g, int r) {
    return {g.TextMatrix(r, Agent),       g.TextMatrix(r, Debit),      g.TextMatrix(r, Credit),
            g.TextMatrix(r, HasDetail),   g.TextMatrix(r, HasCost),    g.TextMatrix(r, HasFollowUp),
            g.TextMatrix(r, HasCurrency), g.TextMatrix(r, HasQuantity)};
}

// Returns false only when the cursor stood on the last column, where the order is not asked; in
// every other case it returns true. toNextRow is the caller's way of going on to another row and
// must be set.
bool carryOutEnter(FlexGrid& g, EnterOrder order, const std::function<void()>& toNextRow) {
    const int col = g.Col();
    if (col >= kLastColumn) {
        // On the grid's last row the caller decides what comes next; on an earlier row the cursor
        // simply goes to the subsidiary cell of the row below.
        if (g.Row() == g.Rows() - 1) {
            toNextRow();
        } else {
            g.setRow(g.Row() + 1);
            g.setCol(Agent);
        }
        return false;
    }
    const EnterMove move = order(enterCells(g, g.Row()), col);
    switch (move.kind) {
    case EnterMove::ToColumn:
        g.setCol(move.col);
        break;
    case EnterMove::NextVisible:
        if (const std::optional<int> n = nextShownColumn(g, col)) {
            g.setCol(*n);
        } else {
            // With no shown column left the cursor leaves the row, and the column is set after
            // toNextRow so that it applies to the row reached. NextRow below sets no column and
            // leaves that to toNextRow.
            toNextRow();
            g.setCol(Agent);
        }
        break;
    case EnterMove::NextRow:
        toNextRow();
        break;
    }
    return true;
}

// `col` must lie below kLastColumn, which carryOutEnter ensures by handling that column earlier.
// The limit is tested only after a hidden column has been skipped, so kLastColumn itself is
// returned only when it is shown and directly follows `col`.
std::optional<int> nextShownColumn(const FlexGrid& g, int col) {
    int n = col + 1;
    while (g.ColHidden(n)) {
        ++n;
        if (n >= kLastColumn) return std::nullopt;
    }
    return n;
}

bool repeatRow(FlexGrid& g, int row, int from) {
    if (from >= g.Rows()) return false;
    // The target's own RowId is emptied before the copying; markRow reads an empty RowId as a row
    // that is new.
    g.setTextMatrix(row, RowId, QString());
    for (int c = g.FixedRows() + 1; c <= g.Cols() - 2; ++c)
        g.setTextMatrix(row, c, g.TextMatrix(from, c));
    return true;
}

// Sets no change mark, so the caller has to mark the row if the exchange is to be saved.
void swapAmounts(FlexGrid& g, int row) {
    const QString debit = g.TextMatrix(row, Debit);
    g.setTextMatrix(row, Debit, g.TextMatrix(row, Credit));
    g.setTextMatrix(row, Credit, debit);
}

// A cancelled box gives nothing, while an accepted empty box gives an empty text. The text is
// returned as typed; grid::rowOfNumber can turn it into a row.
std::optional<QString> askRowNumber(QWidget* parent) {
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QStringLiteral("شماره رديف را واردكنيد"));
    box.setWindowTitle(QStringLiteral("حركت به خط"));
    if (RunModal(box) != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

void copySelection(FlexGrid& g) {
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(paste::copyText(paste::FlexRowGrid(g), paste::selection(g)));
}

// Shows no message box: the findings go to the error window as one line, under the row's 1-based
// number. `parent` only serves to find the main window when that window has to be made.
void checkPastedRow(SilentCheck& check, FlexGrid& g, int row, bool amounts, const QStringList& refusedAmounts,
                    QWidget* parent) {
    GridRow cells(g, row);
    ErrorLine line = check.checkRow(cells, row - g.FixedRows() + 1, amounts);
    // Amounts the paste refused come first, then what the check said of the amount: {"12x"} and
    // "0" become "12x ، 0". An empty check text adds no separator. This stands before the isEmpty
    // test, so refused amounts alone are enough to report the row.
    if (!refusedAmounts.isEmpty())
        line.amount = (refusedAmounts + (line.amount.isEmpty() ? QStringList() : QStringList{line.amount}))
                          .join(QStringLiteral(" ، "));
    if (!line.isEmpty()) Frmerrn::addLine(line, parent);
}

QStringList queuedDeletions(const QComboBox& deleted) {
    QStringList out;
    for (int i = 0; i < deleted.count(); ++i)
        out << deleted.itemText(i);
    return out;
}

// No refusal means accepted and nothing is shown. An error is shown as a plain OK box without a
// title, any other refusal with the information style and the warning title.
bool acceptOrShow(const std::optional<Refusal>& refusal, QWidget* parent) {
    if (!refusal) return true;
    if (refusal->error)
        TemplateMsgBox(refusal->message, mb::OKOnly, QString(), parent);
    else
        TemplateMsgBox(refusal->message, kInfo, kWarning, parent);
    return false;
}

// `key` is both input and answer: it may come back as another character, or as 0 when the column
// does not take it. `fresh` selects the whole text, so the accepted character replaces it instead
// of being added.
void filterEditKey(FlexGrid& g, int col, int& key, Qt::KeyboardModifiers mods, bool fresh) {
    auto* line = qobject_cast<QLineEdit*>(g.editorWidget());
    if (line) {
        // The length depends on the column and on the code lengths of the login state, so it is
        // set on the open editor here; a limit of 0 leaves the editor's length alone.
        const int limit = maxLength(col, codes::CodeLengths{gGroupCodeLen, gMainCodeLen, gLedger1CodeLen,
                                                            gLedger2CodeLen, gDetail1CodeLen, gDetail2CodeLen,
                                                            gCost1CodeLen, gCost2CodeLen});
        if (limit > 0 && line->maxLength() != limit) line->setMaxLength(limit);
    }
    // Control and movement keys are no typed characters.
    if (key >= Qt::Key_Escape || (mods & (Qt::ControlModifier | Qt::AltModifier))) return;
    if (key < 0x20) return;
    // A digit typed in Persian or Arabic-Indic form goes into a number cell as its ASCII digit.
    if (!keyAllowed(col, 'a') && key <= 0xFFFF) key = asciiDigit(QChar(char16_t(key))).unicode();
    if (!keyAllowed(col, key)) {
        key = 0;
        return;
    }
    if (fresh && line) line->selectAll();
}

bool checkEditedCell(RowChecker& checker, FlexGrid& g, int row, int col, QString& text, QWidget* parent) {
    GridRow cells(g, row);
    const CellVerdict v = checker.validateEdit(cells, col, text);
    // A cancelled edit may carry neither an error nor a message; it is then refused without a box.
    if (!v.cancel) return true;
    if (!v.error.isEmpty())
        TemplateMsgBox(v.error, mb::OKOnly, QString(), parent);
    else if (!v.message.isEmpty())
        TemplateMsgBox(v.message, kInfo, kWarning, parent);
    return false;
}

bool describeGridRow(VoucherEditorQuery& query, FlexGrid& g, int row, QWidget* parent) {
    // A heading row has nothing to describe and counts as success, so callers need not test the
    // row first.
    if (row < g.FixedRows()) return true;
    const std::optional<AccountDescs> d =
        query.descriptions(g.TextMatrix(row, Agent).trimmed(), g.TextMatrix(row, Detail).trimmed(),
                           g.TextMatrix(row, Cost).trimmed());
    if (!d) {
        // Passing a null parent makes a failed query silent; the false result is then the only
        // sign. The four description cells keep their old texts in that case, since they are
        // written only after the query has succeeded.
        if (parent) TemplateMsgBox(query.error(), mb::OKOnly, QString(), parent);
        return false;
    }
    g.setTextMatrix(row, MainDesc, d->main);
    g.setTextMatrix(row, AgentDesc, d->agent);
    g.setTextMatrix(row, DetailDesc, d->detail);
    g.setTextMatrix(row, CostDesc, d->cost);
    return true;
}

// `check` may rewrite the text as well as judge it. A rewritten text goes back into the editor
// only when it passed and really differs; a refused one leaves the editor as the user typed it.
bool settleEditText(FlexGrid& g, const std::function<bool(QString& text)>& check) {
    QString text = g.EditText();
    const QString typed = text;
    if (!check(text)) return false;
    if (text != typed) g.setEditText(text);
    return true;
}

// Writes the codes in the order subsidiary, detail, cost. A refused code leaves its cell as it was
// but does not stop the ones after it, and `after` is called for all three with the result of
// each, so it must cope with false.
void writeChainCodes(FlexGrid& g, int row, const QString& agent, const QString& detail, const QString& cost,
                     const std::function<bool(int col, QString& text)>& check,
                     const std::function<void(bool written)>& after) {
    const std::pair<int, QString> writes[] = {{Agent, agent}, {Detail, detail}, {Cost, cost}};
    for (const auto& [col, code] : writes) {
        // The check gets a copy it may change, and the changed text is what is written to the
        // cell.
        QString text = code;
        const bool passed = check(col, text);
        if (passed) g.setTextMatrix(row, col, text);
        after(passed);
    }
    // Only the column is set here, so `row` should already be the current row for the cursor to
    // land on the description that is scrolled into view.
    g.setCol(Desc);
    g.scrollTo(g.indexOf(row, Desc));
}

} // namespace vouchers::windows
