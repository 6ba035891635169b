#pragma once

#include <array>
#include <memory>
#include <QString>
#include <QStringList>

class CDataView;
class QColor;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// What the procedure report windows share to say what goes into a run: the fiscal years and
// months, the special voucher types left out, and the selection lists of accounts whose marks
// reach the procedures in selection tables (TEMP tables of the main connection, one column `Ctr`).
// A table that is absent leaves its level unrestricted.
namespace reports {

// The account levels of the selection lists: groups, general accounts, subsidiaries,
// second-level subsidiaries, detail accounts, detail accounts of the second detail level.
enum SelectionLevel {
    LevelGroup = 0,
    LevelMain = 1,
    LevelAgent = 2,
    LevelAgentSub = 3,
    LevelDetail = 4,
    LevelDetailSub = 5
};

// The four special voucher types: opening, closing, closing the accounts, cost of goods.
using SpecialTypeBoxes = std::array<QCheckBox*, 4>;

// "فروردين" ... "اسفند".
const QStringList& MonthNames();
// "01" for list position 0 ... "12" for 11.
QString MonthCode(int listIndex);

// The years of FinantialYear as "yy", ascending. False when they cannot be read.
bool FillFiscalYearCombo(QComboBox* combo);
// The combo shows the two digits of the logged-in fiscal year.
void ShowFiscalYear(QComboBox* combo);

// The fiscal year's two digits as its dates begin ("03" for 1403).
QString FiscalYearDigits();
// The default date range of a fiscal-year report: its first day (yy0101), and today while the
// fiscal year has not passed (years compared whole, by the century rule), else its day yy1229.
QString FiscalYearFirstDay();
QString FiscalYearLastDayOrToday();
// The range the date-range windows open with: the fiscal year's first day to today while the
// fiscal year has not passed (years compared whole, by the century rule), else its days 1201 to
// 1229.
struct DayRange {
    QString from, to;
};
DayRange OpeningRange();
// A date whose year is none of the user's fiscal years (gUserYearsRecordset) moved to the logged-in
// fiscal year, its month and day kept; any other text as it is.
QString InUserYears(const QString& date);

// The four boxes with their captions, checked, named chkDocType(0..3), in a row under "با احتساب :".
QWidget* CreateSpecialTypeRow(QWidget* parent, SpecialTypeBoxes& boxes);
// The balance sides "هردو" (chosen), "بدهكار", "بستانكار" as OptRem(0..2) in `PicRem`, under
// "گزارش براساس مانده :", disabled until a balances-only report is chosen.
QWidget* CreateBalanceSideBox(QWidget* parent, std::array<QRadioButton*, 3>& options);
// The position of the chosen option.
int ChosenOption(const std::array<QRadioButton*, 3>& options);
// The opening steps every window takes: the years with the logged-in one shown, the first month,
// the special types' tags; a failure is told in its box.
void LoadPeriodAndTypes(QComboBox* year, QComboBox* month, const SpecialTypeBoxes& boxes, QWidget* window);
// A combo box named `name` (the windows' controls are found by their names).
QComboBox* CreateNamedCombo(QWidget* parent, const char* name);
// `SSTab1` with one tab per caption, each holding a picture host `picGridCode1`, ... for a list.
QTabWidget* CreateSelectionTabs(QWidget* parent, const QStringList& captions, QWidget** pictures);
// The lists' data views told `Done` and released, as a window closes.
void ReleaseSelectionGrids(std::unique_ptr<CDataView>* views, int count);
// The "اجراي گزارش" button `cmdRun`.
QPushButton* CreateRunButton(QWidget* parent);
// The line above the selection lists.
QWidget* CreateSelectionCaption(QWidget* parent);
// A failed database step told in its box (the connection's first error); true when it failed.
bool ReportFailed(bool ok, QWidget* window);
// Each box's `Tag` property: the voucher type id of its Preferences key, empty text without a row.
bool LoadSpecialTypeTags(const SpecialTypeBoxes& boxes);
// The tags of the unchecked boxes in box order joined by commas, "-1" when all are checked.
QString BuildExcludedTypeList(const SpecialTypeBoxes& boxes);

// A read-only list drawn in `picture`; its grid's clicks toggle the marks. `wideCode` gives the
// code and description of the detail-account lists their widths (1100 and 2900 twips).
std::unique_ptr<CDataView> CreateSelectionGrid(QWidget* picture, bool wideCode = false);
// The active accounts of the level, ordered by code, every mark "0". False on a database error.
bool FillSelectionGrid(CDataView& view, int level);
// A click on the mark column of a row with a code turns "0" into "1" and anything else into "0".
void ToggleSelectionMark(FlexGrid* grid);
// Every data row of a list whose marks stand in column 0 gets `mark`, and its code and name cells
// (columns 1 and 2) the background `back`; the grid is drawn once, at the end.
void SetEveryMark(FlexGrid* grid, const QString& mark, const QColor& back);
// The codes marked "1", top to bottom.
QStringList MarkedCodes(FlexGrid* grid);
// Writes the marked codes into `table` on the main connection: dropped, created, filled with
// bound inserts, dropped again when nothing is marked. False on a database error.
bool SaveSelectionTable(FlexGrid* grid, const QString& table);
bool SaveSelectionTable(const QStringList& codes, const QString& table);
// The same, but the table stays, empty, when nothing is marked.
bool WriteSelectionTable(const QStringList& codes, const QString& table);
bool DropSelectionTable(const QString& table);

} // namespace reports
