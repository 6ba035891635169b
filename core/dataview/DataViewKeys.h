#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CDataView;
class FlexGrid;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The keys a list-and-edit window built on a data view shares with the other list windows. While
// the focus is inside the window they win over the main menu's shortcuts: Ctrl+N new, Ctrl+E edit,
// Ctrl+D delete, Ctrl+S save, Ctrl+Z cancel and Ctrl+P print, each as a click on its command button
// when the view offers it and it is enabled; Ctrl+F find and F3 find next in the grid's current
// column; Ctrl+G go to a row by its number; Ctrl+Q close. Enter in a box of the window moves to the
// next box (the grid keeps its own Enter). F1 stays with the window's own key handler.
class DataViewKeys : public QObject {
    Q_OBJECT
public:
    // Lives as long as the window.
    DataViewKeys(QWidget& window, CDataView& view);
    ~DataViewKeys() override;

    static QList<QKeySequence> keys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QWidget* target, QKeyEvent* key);
    CDataView* viewOf(QWidget* target) const;
    void command(CDataView& view, const char* name);
    void goToRow(FlexGrid* grid);

    QWidget& m_window;
    QPointer<CDataView> m_view;
};

// Code boxes take digits alone from the keys: a digit typed in Persian or Arabic-Indic form is
// written in ASCII, any other character is dropped. A pasted text is the save's to judge.
void AcceptDigitsOnly(QLineEdit* box);
// The same for the cell editors of a grid's column, by its key.
void AcceptDigitsOnly(FlexGrid* grid, const QString& columnKey);
