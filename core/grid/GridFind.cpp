/*
 * Searches the current column of a grid for a text or a number and moves the current row to the
 * hit. AskGridFind obtains the text, GridFind stores it on the window and searches from the first
 * data row, and GridFindNext reads it back and goes on below the last hit stored on the grid. Both
 * use GridSearchColumn, which tests one cell after another with GridCellMatches, and showHit,
 * which alone records a found row. The search runs downwards and does not wrap around.
 */
#include "core/grid/GridFind.h"

#include "base/Digits.h"
#include "base/Money.h"
#include "base/TextFold.h"
#include "core/grid/WaitCursor.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"

#include <algorithm>
#include <QInputDialog>
#include <QVariant>

namespace {

const char kTag[] = "Tag";

void showHit(FlexGrid* grid, int row, int startRow) {
    // GridSearchColumn reports a miss as startRow - 1, so this test leaves the current row and the
    // stored hit as they were.
    if (row < startRow) return;
    grid->setRow(row);
    grid->setProperty(kTag, QString::number(row));
    grid->scrollTo(grid->indexOf(row, grid->Col()));
}

// The last row found, as the grid keeps it; 0 when it keeps none.
int lastFoundRow(const FlexGrid* grid) {
    bool ok = false;
    const int row = grid->property(kTag).toString().trimmed().toInt(&ok);
    return ok ? row : 0;
}

} // namespace

bool GridCellMatches(const QString& cell, const QString& find, bool textMode) {
    const QString plain = QString(cell).remove(QLatin1Char(',')).trimmed();
    Money cellValue;
    const bool cellIsNumber = Money::parse(plain, cellValue);
    // A numeric search still looks inside cells that hold text: 12 is found in \"A-12\" by
    // containment, but not in 1200, which is compared by value.
    if (textMode || (!plain.isEmpty() && !cellIsNumber)) {
        QString stripped = cell;
        stripped.remove(QChar(0x0640)); // tatweel
        stripped.remove(QLatin1Char(' '));
        return FoldPersian(stripped).contains(FoldPersian(find));
    }
    // An empty cell is no amount, not even 0.
    Money findValue;
    return cellIsNumber && Money::parse(find, findValue) && cellValue == findValue;
}

int GridSearchColumn(const QString& find, const FlexGrid& grid, int startRow, int column, bool textMode) {
    WaitCursor wait;
    // A negative start is raised to 0 for reading only; a miss is still reported relative to the
    // start the caller gave.
    for (int r = std::max(startRow, 0); r < grid.Rows(); ++r)
        if (GridCellMatches(grid.TextMatrix(r, column), find, textMode)) return r;
    return startRow - 1;
}

void GridFind(QWidget* form, FlexGrid* grid, const QString& text) {
    if (!grid || text.isEmpty()) return;
    if (form) form->setProperty(kTag, text);
    const int start = grid->FixedRows();
    Money value;
    const int row = Money::parse(text, value)
                        ? GridSearchColumn(value.toString(), *grid, start, grid->Col(), false)
                        : GridSearchColumn(text, *grid, start, grid->Col(), true);
    showHit(grid, row, start);
}

void GridFindNext(QWidget* form, FlexGrid* grid) {
    if (!form || !grid) return;
    const QString text = form->property(kTag).toString().remove(QLatin1Char(','));
    // Nothing has been searched for in this window yet.
    if (text.isEmpty()) return;
    // Find next never searches the fixed rows, even before a first find.
    const int start = std::max(lastFoundRow(grid) + 1, grid->FixedRows());
    Money value;
    const int row = GridSearchColumn(text, *grid, start, grid->Col(), !Money::parse(text, value));
    showHit(grid, row, start);
}

void AskGridFind(QWidget* form, FlexGrid* grid) {
    if (!grid) return;
    QInputDialog box(form ? form : grid);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QStringLiteral("عبارت جستجو را وارد كنيد"));
    const QString header = grid->FixedRows() > 0 ? grid->TextMatrix(0, grid->Col()) : QString();
    box.setWindowTitle(QStringLiteral(" جستجوي: ") + header);
    box.setTextValue(form ? form->property(kTag).toString() : QString());
    if (RunModal(box) == QDialog::Accepted) GridFind(form, grid, box.textValue());
    // Runs after a cancel too, so the keyboard returns to the grid either way.
    grid->setFocus();
}

void AskGridRow(QWidget* form, FlexGrid* grid) {
    if (!grid || grid->DataRows() == 0) return;
    QInputDialog box(form ? form : grid);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setLayoutDirection(Qt::RightToLeft);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QStringLiteral("شماره رديف را واردكنيد"));
    box.setWindowTitle(QStringLiteral("حركت به خط"));
    if (RunModal(box) != QDialog::Accepted) return;
    bool ok = false;
    // toInt reads ASCII digits only, so digits typed in another script are converted first.
    const int number = withAsciiDigits(box.textValue().trimmed()).toInt(&ok);
    if (!ok || number < 1 || number > grid->DataRows()) return;
    // Row numbers count data rows from 1: with two fixed rows, answer 3 becomes grid row 2 + 3 - 1
    // = 4.
    grid->setRow(grid->FixedRows() + number - 1);
    grid->scrollTo(grid->indexOf(grid->Row(), grid->Col()));
    grid->setFocus();
}

bool HandleGridFindKey(QWidget* form, FlexGrid* grid, int key, Qt::KeyboardModifiers shift) {
    // Shift is not examined, so F3 with Shift also searches downwards.
    const bool ctrl = shift & Qt::ControlModifier, alt = shift & Qt::AltModifier;
    if (key == Qt::Key_F && ctrl && !alt) {
        AskGridFind(form, grid);
        return true;
    }
    if (key == Qt::Key_F3 && !ctrl && !alt) {
        GridFindNext(form, grid);
        return true;
    }
    return false;
}

void installGridFindKeys(QWidget* form, FlexGrid* grid) {
    if (!grid) return;
    // The context object ends the connection when it is destroyed, so the lambda does not run with
    // a window that is gone. The key arrives by reference, which is how setting it to 0 reaches
    // the grid.
    QObject::connect(grid, &FlexGrid::KeyDown, form ? static_cast<QObject*>(form) : grid,
                     [form, grid](int& key, Qt::KeyboardModifiers shift) {
                         if (HandleGridFindKey(form, grid, key, shift)) key = 0;
                     });
}
