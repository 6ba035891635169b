#pragma once

#include <QDialog>
#include <QPointer>

class FlexGrid;
class QPushButton;

// The column chooser: lists the columns of a grid that take part, lets the user tick the ones to
// show, and keeps the choice per user and per window in the user's settings.
class frmShowHideCols : public QDialog {
    Q_OBJECT
public:
    explicit frmShowHideCols(QWidget* parent = nullptr);

    // A column takes part when its header is not blank and does not begin with "HIDDEN" or
    // "_H_I_D_D_E_N_" (any case), and its key is not "TimeStamp".
    static bool takesPart(const FlexGrid& grid, int col);
    // The settings group of a user and an option name ("ViewerSettings/<user>/<option>").
    static QString settingsGroup(const QString& optionName);

    void ShowCols(FlexGrid* grid);
    static void SaveColsSetting(FlexGrid* grid, const QString& optionName);
    static void LoadColsSetting(FlexGrid* grid, const QString& optionName);

    FlexGrid* FGrid() const { return m_list; }
    void selectAll(bool on);
    // "تاييد": shows and hides the target grid's columns as ticked, then closes.
    void confirm();

private:
    FlexGrid* m_list;
    QPointer<FlexGrid> m_target;
};
