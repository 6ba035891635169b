/*
 * Feeds a report with the rows of a data view's grid and lays out the report's columns to match
 * it. One row counter is the shared state: -1 means that nothing has been fetched, and both forms
 * of FetchData advance it. The first fetch for a report therefore also builds the column captions
 * and fields, and later ones only fill in values under the same column keys. The design window at
 * the end restarts the report through the control it is given.
 */
#include "platform/dataview/CReportCtrl.h"

#include "platform/dataview/CDataView.h"
#include "platform/dataview/CXInterface.h"
#include "platform/dataview/Template.h"
#include "platform/grid/FlexGrid.h"
#include "platform/report/LayoutBuilder.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Twips per pixel at 96 dots per inch: 1440 / 96 = 15.
constexpr int kTwips = 15;

QFont tahoma(double size, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}
} // namespace

void CReportCtrl::setDataView(CDataView* view) {
    m_view = view;
    // Rewinds the counter, so the next fetch starts at the first data row and a report is laid out
    // afresh.
    m_next = -1;
}

// Steps to the next row and returns its cells by column key, hidden columns included. With one
// fixed row and Rows() at 4, the calls give rows 1, 2 and 3, and the fourth sets end with an empty
// record. Without a grid it ends at once and the counter does not move.
DataRecord CReportCtrl::FetchData(bool& end) {
    FlexGrid* grid = m_view ? m_view->Grid() : nullptr;
    if (!grid) {
        end = true;
        return {};
    }
    m_next = m_next < 0 ? grid->FixedRows() : m_next + 1;
    end = m_next >= grid->Rows();
    DataRecord r;
    if (end) return r;
    for (int c = grid->FixedCols(); c < grid->Cols(); ++c)
        r.set(grid->ColKey(c), grid->TextMatrix(m_next, c));
    return r;
}

void CReportCtrl::Design() {
    QString detail, header;
    CXInterface* callbacks = Template::instance().Interface();
    m_design = callbacks ? callbacks->GetDesignForm(this, detail, header) : std::make_unique<frmDesign>();
    // The form needs its control before it is shown, since its redesign button does nothing
    // without one.
    m_design->setReportCtrl(this);
    m_design->show();
}

QString CReportCtrl::TableName() const {
    return m_view ? m_view->TableName() : QString();
}

namespace {
// The controls the layout adds, told apart from the form's own.
const char kColumnTag[] = "dataview column";
constexpr int kColumnGap = 60;
constexpr int kCaptionTop = 360;

// The grid's shown columns in the order they stand, the first at the right.
QList<int> shownColumns(const FlexGrid& grid) {
    QList<int> cols;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < grid.Cols(); ++visual) {
        // The position on screen can differ from the column number, and the other grid calls take
        // the number.
        const int c = header->logicalIndex(visual);
        if (c >= grid.FixedCols() && !grid.ColHidden(c)) cols << c;
    }
    return cols;
}
} // namespace

// Can run repeatedly on one report: the controls of an earlier layout are recognised by their tag
// and dropped first, while the form's own controls stay. The dropping comes before the check for a
// grid, so a report without one keeps no old columns.
void CReportCtrl::layOut(report::Report& report) const {
    FlexGrid* grid = m_view ? m_view->Grid() : nullptr;
    auto dropOwn = [](report::Section* s) {
        if (!s) return;
        std::erase_if(s->controls,
                      [](const auto& c) { return c->tag.toString() == QLatin1String(kColumnTag); });
    };
    dropOwn(report.pageHeader.get());
    dropOwn(report.detail.get());
    if (!grid || !report.detail || !report.pageHeader) return;
    const QList<int> cols = shownColumns(*grid);
    int width = 0;
    for (int c : cols)
        width += grid->ColWidth(c) + kColumnGap;
    report::SectionBuilder header(*report.pageHeader);
    report::SectionBuilder detail(*report.detail);
    // Columns are placed from the right edge leftwards. For widths 1000 and 500 the total is 1620:
    // the first column runs from 620 to 1620, the second from 60 to 560, and the last gap remains
    // at the left edge.
    int right = width;
    for (int c : cols) {
        const int w = grid->ColWidth(c);
        const int left = right - w;
        const QString key = grid->ColKey(c);
        header.label(QStringLiteral("cap") + key, left, kCaptionTop, w, 300, grid->TextMatrix(0, c))
            .control()
            .tag = QString::fromLatin1(kColumnTag);
        // The column key is the name the field is bound to, so it must equal the key under which
        // FetchData sets the value.
        auto field = grid->colKind(c) == FlexGrid::CheckColumn
                         ? detail.checkBox(QStringLiteral("fld") + key, left, 0, w, 300, key)
                         : detail.field(QStringLiteral("fld") + key, left, 0, w, 300, key);
        field.control().tag = QString::fromLatin1(kColumnTag);
        right = left - kColumnGap;
    }
    // Grows the header if needed but never shrinks it: captions start at 360 and are 300 high,
    // ending at 660 within the 720 ensured here.
    report.pageHeader->height = std::max(report.pageHeader->height, kCaptionTop + 360);
    report.PrintWidth = width;
    if (report::Control* title = report.control(QStringLiteral("Label1"))) {
        title->left = 0;
        title->width = std::max(width, 1000);
    }
}

void CReportCtrl::FetchData(report::Report& report, report::FieldSet& fields, bool& eof) {
    // Must come before the fetch below, which moves the counter off -1.
    if (m_next < 0) layOut(report);
    FlexGrid* grid = m_view ? m_view->Grid() : nullptr;
    // Called for its step and its end flag; the record it returns is not used, because the report
    // takes the displayed values instead.
    FetchData(eof);
    if (eof || !grid) return;
    // The row as the grid shows it: formatted texts, a combo's chosen text, a check box's state.
    for (int c : shownColumns(*grid)) {
        const QString key = grid->ColKey(c);
        if (grid->colKind(c) == FlexGrid::CheckColumn)
            fields.set(key, grid->cellChecked(m_next, c));
        else
            fields.set(key, grid->gridModel()->data(grid->indexOf(m_next, c), Qt::DisplayRole).toString());
    }
}

frmDesign::frmDesign(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmDesign"));
    setWindowTitle(QStringLiteral("طراحي"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(tahoma(8.25, false));
    // The form's measures are in twips and divided down to whole pixels: 11115 / 15 = 741 by 5880
    // / 15 = 392.
    setFixedSize(11115 / kTwips, 5880 / kTwips);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("picHeader"));
    header->setGeometry(0, 0, 10995 / kTwips, 2265 / kTwips);
    auto* detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("picDetail"));
    detail->setGeometry(0, 2265 / kTwips, 10995 / kTwips, 2985 / kTwips);
    auto* redesign = new QPushButton(QStringLiteral("طراحي مجدد"), this);
    redesign->setObjectName(QStringLiteral("cmdReDesign"));
    // Buttons are set back from the right edge, 10995 / 15 = 733: this one spans 623 to 723, and
    // the next, 220 back, spans 513 to 613.
    redesign->setGeometry(10995 / kTwips - 110, 5300 / kTwips, 100, 26);
    auto* cancel = new QPushButton(QStringLiteral("بازگشت"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(10995 / kTwips - 220, 5300 / kTwips, 100, 26);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(redesign, &QPushButton::clicked, this, [this] {
        if (m_ctrl) m_ctrl->Restart();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}
