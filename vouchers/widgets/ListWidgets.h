#pragma once

// What the voucher list and the browsing list build alike: their buttons, grid, date row and keys.

#include "vouchers/widgets/VoucherListNavigation.h"

#include <functional>
#include <initializer_list>
#include <QList>
#include <QString>
#include <utility>

class FlexGrid;
class JalaliDateControl;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vouchers::listparts {

struct ColumnLayout {
    const char* title;
    Qt::Alignment align;
};

// Titles and alignment of the voucher list's 18 columns, in the order of its selection; the older
// note list shows the first 16.
const ColumnLayout* voucherListColumns();

QPushButton* button(QWidget* parent, const char* name, const char* caption);
void clickIfActive(QPushButton* b);

// The list grid "mastergrid": one heading row, whole rows marked, several at once.
FlexGrid* listGrid(QWidget* parent, int columns);
// The two range boxes JalaliDateControl1 and JalaliDateControl2.
std::pair<JalaliDateControl*, JalaliDateControl*> rangeBoxes(QWidget* parent);
// "از تاريخ" from "تا تاريخ" to, then the given controls.
QHBoxLayout* rangeRow(QWidget* parent, JalaliDateControl* from, JalaliDateControl* to,
                      std::initializer_list<QWidget*> after);
// The headings and alignments, the amounts formatted and coloured, the check columns.
void layOutColumns(FlexGrid& grid, const ColumnLayout* columns, int count, int debit, int credit,
                   std::initializer_list<int> checks);

// A list window's current data row (1 for the first; 0 for an empty list) and its moves over the
// grid's data rows, as VoucherListNavigation gives them.
int currentListRow(const FlexGrid& grid);
bool moveListRow(FlexGrid& grid, VoucherListNavigation::Move move);
// The data row of this temporary number in `column` becomes current; the rows still to come are
// read up to it when `mayReadOn` says the list holds it.
bool makeListRowCurrent(FlexGrid& grid, int column, const QString& tempNo,
                        const std::function<bool()>& mayReadOn);

// The keys of a list window: Enter to the next control, Escape closes, F1 its help, Ctrl+R fits
// the columns and each Ctrl key its button when that is shown and enabled.
class ListKeys {
public:
    ListKeys(QWidget& window, FlexGrid& grid, QPushButton& close, QString helpTopic,
             QList<std::pair<Qt::Key, QPushButton*>> ctrl);
    // The window sees its keys before its controls, and they beat the menu's shortcuts.
    void install();

    enum class Outcome { NotMine, Done, NextControl };
    Outcome handle(QKeyEvent* k) const;
    // The key handled; true when it was the window's, `nextControl` moving the focus on.
    bool take(QKeyEvent* k, const std::function<void()>& nextControl) const;

private:
    QWidget& m_window;
    FlexGrid& m_grid;
    QPushButton& m_close;
    QString m_help;
    QList<std::pair<Qt::Key, QPushButton*>> m_ctrl;
};

} // namespace vouchers::listparts
