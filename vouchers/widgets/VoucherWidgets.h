#pragma once

#include "platform/MessageBox.h"
#include "server/api/RowSet.h"
#include "vouchers/voucher/RowChecks.h"
#include "vouchers/voucher/SilentCheck.h"
#include "vouchers/voucher/VoucherEditorQuery.h"
#include "vouchers/voucher/VoucherRows.h"
#include "vouchers/voucher/VoucherRules.h"
#include "vouchers/voucher/VoucherSave.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class DataCombo;
class FlexGrid;
class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QObject;
class QProgressBar;
class QPushButton;
class QWidget;
struct ComboItem;

// What the voucher windows (the editor and the viewer) share around their rows grid: box texts,
// the grid's colours and the small pieces of wiring that both run the same way.
namespace vouchers::windows {

inline const QString kWarning = QStringLiteral("هشدار");
inline const QString kSaveQuestion = QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟");
inline const QString kCopiedRowGone = QStringLiteral("رديف كپي شده حذف شده است");
constexpr int kInfo = mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading;
// The counter cell of a changed row: stored rows and new rows apart.
inline const QColor kChangedStored(192, 192, 255);
inline const QColor kChangedNew(255, 192, 255);
inline const QColor kCurrentCell(255, 224, 192);

// A push button under its control name, with its caption.
QPushButton* button(QWidget* parent, const char* name, const char* text);
// The click of a key that stands for a button: only a button the user could click.
void clickIfActive(QPushButton* b);

// The head boxes both windows show a voucher's head in (the description apart: a line in the
// editor, a text box in the viewer).
struct HeadBoxes {
    QLineEdit* tempNo;
    JalaliDateControl* date;
    QLineEdit* editNo;
    QCheckBox* note;
    DataCombo* issuer;
    DataCombo* type;
    DataCombo* subsystem;
    QLineEdit* finalNo;
};
// The loaded head into its boxes.
void showHead(const HeadBoxes& b, const LoadedHead& h);
// What the boxes hold of the head a save writes.
void readHead(const HeadBoxes& b, SaveHead& h);
// What the boxes hold of the draft the save's check judges.
void readDraft(const HeadBoxes& b, VoucherDraft& d);

// A caption and its box side by side in the head's grid; the caption is returned.
QLabel* addLabelled(QWidget* parent, QGridLayout* head, int row, int col, const QString& caption,
                    QWidget* box);
// The four account labels two by two in their frame.
void layRowInfo(QGroupBox* frame, QLabel* main, QLabel* agent, QLabel* detail, QLabel* cost);
// The row count with its caption, what stands beside it, and the two totals.
QHBoxLayout* totalsRow(QWidget* parent, const QString& countCaption, QLineEdit* count,
                       std::initializer_list<QWidget*> beside, QLabel* debit, QLabel* credit);
// The commands, the progress of a save and the moves over the list.
QHBoxLayout* commandsRow(std::initializer_list<QPushButton*> commands, QProgressBar* progress,
                         std::initializer_list<QPushButton*> moves);
// The window's parts top down, the grid taking the height left.
void stackParts(QWidget* window, QLayout* head, FlexGrid* grid, QLayout* totals, QWidget* info,
                QLayout* commands);

// One grid row as the row checks see it.
class GridRow : public RowCells {
public:
    GridRow(FlexGrid& g, int row) : m_g(g), m_row(row) {}
    QString cell(int col) const override;
    void setCell(int col, const QString& text) override;

private:
    FlexGrid& m_g;
    int m_row;
};

// The row's change flag set and its counter coloured.
void markRow(FlexGrid& g, int row);

// The current cell's colour while the grid has the focus; the cell lit before loses it.
class CellHighlight {
public:
    void set(FlexGrid& g, bool on);

private:
    QPair<int, int> m_lit{-1, -1};
};

// The current row's account names in the four labels below the grid.
void showRowLabels(const FlexGrid& g, QLabel* main, QLabel* agent, QLabel* detail, QLabel* cost);
// A label of the four shows its whole text as its tip when the mouse enters it.
void tipOnEnter(QObject* watched, std::initializer_list<QLabel*> labels);
// The debit and credit totals, whole rials grouped.
void showTotals(const FlexGrid& g, QLabel* debit, QLabel* credit);

// The currency column's list from the query's (code, name) rows.
QList<ComboItem> currencyItems(const server::RowSet& rows);
// The issuer, type and subsystem boxes bound and filled.
void fillHeadLists(DataCombo* issuer, DataCombo* type, DataCombo* subsystem, const server::RowSet& users,
                   const server::RowSet& types, const server::RowSet& subsystems);

// Fetched vouchers into a list grid below its header row, numbered from 1 in `counterCol`.
void showListRows(FlexGrid& g, QList<QStringList> rows, int counterCol);
// A voucher's stored rows into the grid below its header row, numbered from 1, none marked.
void showStoredRows(FlexGrid& g, const QList<VoucherRow>& rows);
// The shown columns from the row id to the description fitted to their contents.
void fitColumns(FlexGrid& g);
// The cells the Enter order reads of row `r`.
rows::EnterCells enterCells(const FlexGrid& g, int r);
// The Enter from the current cell: past the last column the next row's subsidiary, otherwise the
// move the window's Enter order `order` chooses. `toNextRow` enters the row below, adding it on the
// last row. False past the last column.
using EnterOrder = std::function<rows::EnterMove(const rows::EnterCells& row, int col)>;
bool carryOutEnter(FlexGrid& g, EnterOrder order, const std::function<void()>& toNextRow);
// A key typed into a cell's editor: the editor's length limit by column (code lengths of the
// login), Persian and Arabic-Indic digits as ASCII, and keys the column refuses dropped (key 0).
// `fresh`: the key opened the editor and replaces what the cell held.
void filterEditKey(FlexGrid& g, int col, int& key, Qt::KeyboardModifiers mods, bool fresh);
// The chart check of a value entering a cell, typed or chosen; false when refused, after its box.
// `text` may come back padded or emptied.
bool checkEditedCell(RowChecker& checker, FlexGrid& g, int row, int col, QString& text, QWidget* parent);
// The row's account descriptions (columns 17 to 20) read again; false when the read failed, after
// the error's box (none without a parent: the row keeps what it had).
bool describeGridRow(VoucherEditorQuery& query, FlexGrid& g, int row, QWidget* parent);
// The cell editor's text as the cell is left, through `check`; the editor shows the text as the
// check left it. False when refused.
bool settleEditText(FlexGrid& g, const std::function<bool(QString& text)>& check);
// The account chain's codes into row `row`, subsidiary first, so that the detail and the centre are
// judged by the subsidiary now in the row: each through `check`, written when it passes, then
// `after(written)`. An empty code empties its column; a refused one leaves the cell as the checks
// before left it. The description becomes the current column.
void writeChainCodes(FlexGrid& g, int row, const QString& agent, const QString& detail, const QString& cost,
                     const std::function<bool(int col, QString& text)>& check,
                     const std::function<void(bool written)>& after);

// The first shown column after `col`, or nothing where the row ends before one.
std::optional<int> nextShownColumn(const FlexGrid& g, int col);
// Ctrl+R: the row copied with Ctrl+D (its counter `from`) written over row `row`, as a new row;
// false, changing nothing, when that row is gone.
bool repeatRow(FlexGrid& g, int row, int from);
// F4: the row's debit and credit exchanged.
void swapAmounts(FlexGrid& g, int row);

// Ctrl+G's box; the text typed, or nothing when it was cancelled.
std::optional<QString> askRowNumber(QWidget* parent);
// The grid's selected block on the clipboard, in the rows grids' one form.
void copySelection(FlexGrid& g);
// A pasted row checked without boxes; what was wrong goes to the paste's error window.
void checkPastedRow(SilentCheck& check, FlexGrid& g, int row, bool amounts, const QStringList& refusedAmounts,
                    QWidget* parent);

// The ids of the stored rows removed since the load.
QStringList queuedDeletions(const QComboBox& deleted);
// The box of a refused save, as the save's check decided it; true when nothing was refused.
bool acceptOrShow(const std::optional<Refusal>& refusal, QWidget* parent);

} // namespace vouchers::windows
