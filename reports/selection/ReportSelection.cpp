/*
 * Supplies the shared pieces of the report selection windows: fiscal-year dates, option rows, and
 * account lists whose marked codes end up in TEMP tables. A list is created by
 * CreateSelectionGrid, filled by FillSelectionGrid, marked by clicks, and read by MarkedCodes when
 * SaveSelectionTable writes its table. The code works on the global main connection and fiscal
 * year, so both must be set up beforehand. Database steps return false on failure and leave the
 * error on the connection, where ReportFailed picks it up.
 */
#include "reports/selection/ReportSelection.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/Settings.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace reports {

namespace {

// The two arrays and the boxes share one index: box 0 shows the first caption and carries the
// value of the first key. Reordering one array alone would attach ids to the wrong captions.
const char* const kTypeKeys[] = {"EftetahCode", "EkhtetamCode", "BastanCode", "BahaCode"};
const char* const kTypeCaptions[] = {"سند افتتاحيه", "سند اختتاميه", "سند بستن حسابها", "سند قيمت تمام شده"};

// Each level's active accounts with their full codes; the mark column starts at "0".
QString listSql(int level) {
    switch (level) {
    case LevelGroup:
        return QStringLiteral("SELECT '0' AS Sel, MainGroupCode AS Code, MainGroupName AS Dsc FROM AccGroups "
                              "WHERE Status = 1 ORDER BY MainGroupCode");
    case LevelMain:
        return QStringLiteral("SELECT '0' AS Sel, ACC_MAIN_CODE AS Code, ACC_MAIN_DESC AS Dsc FROM AccMain "
                              "WHERE Status = 1 ORDER BY ACC_MAIN_CODE");
    case LevelAgent:
        // The full code is joined from the parent's code and the account's own, so main "11" with
        // agent "002" lists as "11002". ORDER BY 2 sorts by that joined text, and an inactive
        // parent hides its children.
        return QStringLiteral(
            "SELECT '0' AS Sel, m.ACC_MAIN_CODE || a.ACC_AGENT_CODE AS Code, a.ACC_AGENT_DESC AS Dsc FROM "
            "AccAgents a JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE WHERE a.Status = 1 AND m.Status = 1 "
            "ORDER BY 2");
    case LevelAgentSub:
        return QStringLiteral(
            "SELECT '0' AS Sel, m.ACC_MAIN_CODE || a.ACC_AGENT_CODE || b.ACC_AGENT_SUB_CODE AS Code, "
            "b.ACC_AGENT_SUB_DESC AS Dsc FROM AccAgentsSub b JOIN AccAgents a ON a.Uniqueid = "
            "b.ACC_AGENT_CODE JOIN AccMain m ON m.Uniqueid = a.ACC_MAIN_CODE WHERE b.Status = 1 AND "
            "a.Status = 1 AND m.Status = 1 ORDER BY 2");
    case LevelDetail:
        return QStringLiteral("SELECT '0' AS Sel, ACC_DET_CODE AS Code, ACC_DET_DESC AS Dsc FROM AccDetails "
                              "WHERE Status = 1 ORDER BY ACC_DET_CODE");
    case LevelDetailSub:
        return QStringLiteral("SELECT '0' AS Sel, ACC_DET_CODE AS Code, ACC_DET_DESC AS Dsc FROM AccDetails "
                              "WHERE SubStatus = 1 AND AccDetailSub = 1 ORDER BY ACC_DET_CODE");
    }
    return QString();
}

// Column 0 is not used by these lists, so the three columns of listSql stand at 1 to 3.
constexpr int kSelCol = 1, kCodeCol = 2, kDscCol = 3;

void applyListLook(FlexGrid* g, bool wideCode) {
    // Without a grid, or before it has the three data columns, there is nothing to label, and the
    // column calls below would address columns that do not exist.
    if (!g || g->Cols() <= kDscCol) return;
    g->setTextMatrix(0, kSelCol, QString());
    g->setTextMatrix(0, kCodeCol, QStringLiteral("كدحساب"));
    g->setTextMatrix(0, kDscCol, QStringLiteral("عنوان"));
    // At 15 twips to a pixel, 360 twips make 24 pixels.
    g->verticalHeader()->setDefaultSectionSize(24); // 360 twips
    const int widths[] = {500, wideCode ? 1100 : 1000, wideCode ? 2900 : 3000};
    for (int c = kSelCol; c <= kDscCol; ++c) {
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // widths starts at the mark column, hence the offset: the code column 2 takes widths[1].
        g->setColWidth(c, widths[c - kSelCol]);
    }
}

} // namespace

const QStringList& MonthNames() {
    static const QStringList names{
        QStringLiteral("فروردين"), QStringLiteral("ارديبهشت"), QStringLiteral("خرداد"),
        QStringLiteral("تير"),     QStringLiteral("مرداد"),    QStringLiteral("شهريور"),
        QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
        QStringLiteral("دي"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};
    return names;
}

QString MonthCode(int listIndex) {
    // Pads to two digits with a zero: position 0 gives "01", position 9 gives "10".
    return QStringLiteral("%1").arg(listIndex + 1, 2, 10, QLatin1Char('0'));
}

QComboBox* CreateNamedCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QTabWidget* CreateSelectionTabs(QWidget* parent, const QStringList& captions, QWidget** pictures) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int i = 0; i < captions.size(); ++i) {
        // pictures must have room for one pointer per caption. The tab widget owns the pages, so
        // the caller must not delete them.
        pictures[i] = new QWidget(tabs);
        pictures[i]->setObjectName(QStringLiteral("picGridCode%1").arg(i + 1));
        tabs->addTab(pictures[i], captions[i]);
    }
    return tabs;
}

void ReleaseSelectionGrids(std::unique_ptr<CDataView>* views, int count) {
    for (int i = 0; i < count; ++i) {
        // Done comes before the release because it needs the live view. Empty slots are skipped,
        // so a second call does no harm.
        if (views[i]) views[i]->Done();
        views[i].reset();
    }
}

QString FiscalYearDigits() {
    return ShortYearText(gFiscalYear);
}

QString FiscalYearFirstDay() {
    return FiscalYearDigits() + QStringLiteral("0101");
}

QString FiscalYearLastDayOrToday() {
    const QString today = GetTodayShamsi();
    // Full years are compared because two-digit text would misorder the centuries: "99" sorts
    // after "03", yet 1399 is before 1403.
    return gFiscalYear >= FullYearOfShortDate(today) ? today : FiscalYearDigits() + QStringLiteral("1229");
}

DayRange OpeningRange() {
    const QString today = GetTodayShamsi();
    const QString yy = FiscalYearDigits();
    // With fiscal year 1403 and today "030615" the range is "030101" to "030615"; once today is
    // "040215" it becomes "031201" to "031229".
    if (gFiscalYear >= FullYearOfShortDate(today)) return {yy + QStringLiteral("0101"), today};
    return {yy + QStringLiteral("1201"), yy + QStringLiteral("1229")};
}

QString InUserYears(const QString& date) {
    if (!IsShamsiShortDate(date)) return date;
    const server::RowSet& years = gUserYearsRecordset.rows();
    const int col = years.columnIndex(QStringLiteral("yearvalue"));
    // Taking the last two digits lets a year stored as "1403" or as "03" match a date beginning
    // with "03".
    for (const QVariantList& row : years.rows)
        if (row.value(col).toString().trimmed().right(2) == date.left(2)) return date;
    // Only the first two characters change: with fiscal year 1403, "010615" becomes "030615" when
    // 1401 is not among the user's years.
    return FiscalYearDigits() + date.mid(2);
}

bool FillFiscalYearCombo(QComboBox* combo) {
    // Old errors are cleared first so that the first error shown after a failure belongs to this
    // query.
    gMainConn->ClearErrors();
    const Recordset rs =
        gMainConn->OpenRecordset(QStringLiteral("SELECT YearValue FROM FinantialYear ORDER BY YearValue"));
    if (!rs.isValid()) return false;
    for (const QVariantList& row : rs.rows().rows)
        combo->addItem(ShortYearText(row.value(0).toInt()));
    return true;
}

void ShowFiscalYear(QComboBox* combo) {
    // The combo must be filled already. A year that is not listed gives -1, which leaves the combo
    // with no choice.
    combo->setCurrentIndex(combo->findText(ShortYearText(gFiscalYear)));
}

QWidget* CreateSpecialTypeRow(QWidget* parent, SpecialTypeBoxes& boxes) {
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->addWidget(new QLabel(QStringLiteral("با احتساب :"), row));
    for (int i = 0; i < 4; ++i) {
        boxes[i] = new QCheckBox(QString::fromUtf8(kTypeCaptions[i]), row);
        boxes[i]->setObjectName(QStringLiteral("chkDocType(%1)").arg(i));
        boxes[i]->setChecked(true);
        // The tag stays empty until LoadSpecialTypeTags puts the voucher type id there for
        // BuildExcludedTypeList.
        boxes[i]->setProperty("Tag", QString());
        l->addWidget(boxes[i]);
    }
    return row;
}

QWidget* CreateBalanceSideBox(QWidget* parent, std::array<QRadioButton*, 3>& options) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PicRem"));
    auto* l = new QHBoxLayout(box);
    l->addWidget(new QLabel(QStringLiteral("گزارش براساس مانده :"), box));
    const char* const captions[] = {"هردو", "بدهكار", "بستانكار"};
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(QString::fromUtf8(captions[i]), box);
        options[i]->setObjectName(QStringLiteral("OptRem(%1)").arg(i));
        l->addWidget(options[i]);
    }
    // One option is chosen from the start, so ChosenOption has an answer even while the box is
    // disabled.
    options[0]->setChecked(true);
    box->setEnabled(false);
    return box;
}

int ChosenOption(const std::array<QRadioButton*, 3>& options) {
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked()) return i;
    // With no option checked the answer is the same as for the first one.
    return 0;
}

void LoadPeriodAndTypes(QComboBox* year, QComboBox* month, const SpecialTypeBoxes& boxes, QWidget* window) {
    // The years are loaded before ShowFiscalYear searches them. A failure here is shown but does
    // not stop the remaining steps, so two boxes can appear in a row.
    ReportFailed(FillFiscalYearCombo(year), window);
    ShowFiscalYear(year);
    // The caller fills the month combo beforehand; on an empty one this has no effect.
    month->setCurrentIndex(0);
    ReportFailed(LoadSpecialTypeTags(boxes), window);
}

QPushButton* CreateRunButton(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("اجراي گزارش"), parent);
    b->setObjectName(QStringLiteral("cmdRun"));
    return b;
}

QWidget* CreateSelectionCaption(QWidget* parent) {
    return new QLabel(QStringLiteral("انتخاب حساب :     (درصورت انتخاب فقط آن حساب فيلتر مي شود) "), parent);
}

bool ReportFailed(bool ok, QWidget* window) {
    if (ok) return false;
    // Must be called before another database step, since those steps clear the connection's errors
    // when they begin.
    TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), window);
    // Cleared once shown, so that a later check does not find the same error again.
    gMainConn->ClearErrors();
    return true;
}

bool LoadSpecialTypeTags(const SpecialTypeBoxes& boxes) {
    QVariantList keys;
    // Lower case on both sides makes the match ignore case, and the same lowered text later looks
    // up the tags. The four keys fill the four placeholders of the query.
    for (const char* k : kTypeKeys)
        keys << QString::fromLatin1(k).toLower();
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral("SELECT lower(PreferenceKey), PrefVarCharValue FROM Preferences WHERE "
                       "lower(PreferenceKey) IN (?, ?, ?, ?)"),
        keys);
    QHash<QString, QString> tags;
    if (rs.isValid())
        for (const QVariantList& row : rs.rows().rows)
            tags.insert(row.value(0).toString(), row.value(1).isNull() ? QString() : row.value(1).toString());
    // Runs after a failed query too: the hash is then empty and every tag is reset to empty text.
    for (int i = 0; i < 4; ++i)
        boxes[i]->setProperty("Tag", tags.value(keys[i].toString()));
    return rs.isValid();
}

QString BuildExcludedTypeList(const SpecialTypeBoxes& boxes) {
    QStringList out;
    for (QCheckBox* b : boxes)
        if (!b->isChecked()) out << b->property("Tag").toString();
    // An unchecked box is a type to leave out. If the first and third are unchecked with tags "2"
    // and "4", the result is "2,4".
    return out.isEmpty() ? QStringLiteral("-1") : out.join(QLatin1Char(','));
}

std::unique_ptr<CDataView> CreateSelectionGrid(QWidget* picture, bool wideCode) {
    auto view = std::make_unique<CDataView>(*gMainConn);
    view->Init(picture, nullptr, nullptr, nullptr, 127);
    view->setAccessRight(-1);
    view->setEditInGrid(false);
    CDataView* v = view.get();
    // The view is both sender and context, so the connection ends with it and the captured pointer
    // cannot outlive its object.
    QObject::connect(v, &CDataView::GetGridProperties, v,
                     [v, wideCode] { applyListLook(v->Grid(), wideCode); });
    // The grid is tested because Grid() may be null; clicks are then simply not connected.
    if (FlexGrid* g = v->Grid()) QObject::connect(g, &FlexGrid::clicked, g, [g] { ToggleSelectionMark(g); });
    return view;
}

bool FillSelectionGrid(CDataView& view, int level) {
    gMainConn->ClearErrors();
    const Recordset rs = gMainConn->OpenRecordset(listSql(level));
    // Returns before the view is touched, so a failed query leaves the rows it had.
    if (!rs.isValid()) return false;
    view.setDataSource(rs);
    view.Refresh();
    return true;
}

void ToggleSelectionMark(FlexGrid* grid) {
    const int row = grid->Row();
    // Clicks on header rows, outside the rows or in another column change nothing.
    if (row < grid->FixedRows() || row >= grid->Rows() || grid->Col() != kSelCol) return;
    // A row without a code could only add an empty entry to the selection table.
    if (grid->TextMatrix(row, kCodeCol).isEmpty()) return;
    grid->setTextMatrix(row, kSelCol,
                        grid->TextMatrix(row, kSelCol) == QLatin1String("0") ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
}

void SetEveryMark(FlexGrid* grid, const QString& mark, const QColor& back) {
    // Redrawing stays off during the loop, so a long list is not painted again for each cell, and
    // must be switched on again afterwards.
    grid->setRedraw(false);
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        grid->setTextMatrix(r, 0, mark);
        grid->setCellBackColor(r, 1, back);
        grid->setCellBackColor(r, 2, back);
    }
    grid->setRedraw(true);
}

QStringList MarkedCodes(FlexGrid* grid) {
    QStringList codes;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, kSelCol) == QLatin1String("1")) codes << grid->TextMatrix(r, kCodeCol);
    return codes;
}

bool SaveSelectionTable(FlexGrid* grid, const QString& table) {
    // A null grid counts as a list with no marks, which removes the table.
    return SaveSelectionTable(grid ? MarkedCodes(grid) : QStringList(), table);
}

bool SaveSelectionTable(const QStringList& codes, const QString& table) {
    // Dropping the table instead of leaving it empty matters: an absent table means no
    // restriction, while an empty one lists no account.
    if (codes.isEmpty()) return DropSelectionTable(table);
    return WriteSelectionTable(codes, table);
}

bool WriteSelectionTable(const QStringList& codes, const QString& table) {
    // A table left by an earlier run would make the CREATE fail, so it goes first.
    if (!DropSelectionTable(table)) return false;
    if (!gMainConn->Execute(QStringLiteral("CREATE TEMP TABLE %1 (Ctr VARCHAR(80))").arg(table)))
        return false;
    // The table name is put into the statement text, as names cannot be bound, and must be a valid
    // identifier; the codes are bound. After a false return the table may be missing or partly
    // filled.
    for (const QString& code : codes)
        if (!gMainConn->Execute(QStringLiteral("INSERT INTO %1 (Ctr) VALUES (?)").arg(table), {code}))
            return false;
    return true;
}

bool DropSelectionTable(const QString& table) {
    gMainConn->ClearErrors();
    // No table is a success as well: the drop is attempted only when the table exists.
    return !gMainConn->TempTableExists(table) || gMainConn->DropTempTable(table);
}

} // namespace reports
