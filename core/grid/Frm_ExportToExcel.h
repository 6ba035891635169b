#pragma once

#include <array>
#include <QDialog>
#include <QPointer>

class FlexGrid;
class QPushButton;
class QRadioButton;

// The export dialog: four formats to choose from and one button that runs the chosen one.
class Frm_ExportToExcel : public QDialog {
    Q_OBJECT
public:
    explicit Frm_ExportToExcel(QWidget* parent = nullptr);

    // What the export works on; the owner is not kept.
    void inti(QWidget* Owner_, FlexGrid* TheFlexgrid_, int TheRows_, int TheCols_, int GridStyle_,
              const QString& WorkSheetName_);
    // The index of the format button clicked last; 0 before any click.
    int chosenFormat() const { return m_format; }

    std::array<QRadioButton*, 4> Opt_export{};
    QPushButton* cmdReportToExcel = nullptr;

private:
    void exportGrid();

    QPointer<FlexGrid> m_grid;
    int m_rows = 0;
    int m_cols = 0;
    // Kept as handed over; the sheet is written without a table style.
    int m_gridStyle = 1;
    QString m_sheetName;
    int m_format = 0;
};

// Hands the grid to the export dialog and shows it modally.
void ShowExportToExcel(QWidget* owner, FlexGrid* grid, int rows, int cols, int gridStyle,
                       const QString& sheetName);
