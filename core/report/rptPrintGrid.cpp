/*
 * Prints a grid by turning its columns into report fields at run time and pulling the rows from
 * its model. The constructor sets up the fixed page header and the callbacks, setGrid then creates
 * the detail fields and fits the header to their total width, and each fetch call fills those
 * fields for one printed line. setGrid has to come before the first fetch: without a grid, fetch
 * reports the end of data at once. m_columns and the detail controls are filled in step, and fetch
 * relies on entry i of one belonging to entry i of the other.
 */
#include "core/report/rptPrintGrid.h"

#include "base/JalaliCalendar.h"
#include "core/report/ReportSetup.h"
#include "platform/report/LayoutBuilder.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace report;

namespace layouts {

rptPrintGrid::rptPrintGrid() {
    name = QStringLiteral("rptPrintGrid");
    MDIChild = true;
    LayoutBuilder b(*this);
    auto ph = b.pageHeader(1800);
    ph.label(QStringLiteral("lblTitle"), 1417, 170, 8504, 567, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblSubject"), 2835, 794, 7767, 538, QString())
        .fontSize(10)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label6"), 964, 737, 1417, 340, QStringLiteral(" : تاريـخ گزارش"));
    ph.label(QStringLiteral("lblDate"), 113, 737, 1191, 340, QString());
    ph.label(QStringLiteral("Label7"), 1304, 1077, 680, 340, QStringLiteral(": ساعت "));
    ph.label(QStringLiteral("lblTime"), 113, 1077, 1191, 340, QString());
    ph.label(QStringLiteral("lblTitle2"), 4384, 1209, 3175, 454, QString()).align(HAlign::Center);
    ph.line(QStringLiteral("linHead"), 0, 1701, 11707, 1701);
    // Tag and the clock are read when the header is formatted, not at construction, so the subject
    // may be set after the report object exists.
    ph.onFormat([this](SectionEvent& e) {
        const QDateTime now = reportNow();
        e.control(QStringLiteral("lblDate"))
            ->setText(AddDateSlashes(GregorianToShamsi(now.date().toString(QStringLiteral("yyyyMMdd")))));
        e.control(QStringLiteral("lblTime"))->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
        e.control(QStringLiteral("lblSubject"))->setText(Tag);
    });
    b.detail(300);
    b.pageFooter(360);
    PageSettings.LeftMargin = 244;
    SetupReportToolbar(*this);
    onFetchData = [this](FetchEvent& e) { fetch(e); };
    onToolbarClick = [](Report& r, const Tool& tool) { HandleReportToolClick(r, tool); };
}

void rptPrintGrid::setGrid(QAbstractItemView* grid) {
    m_grid = grid;
    // Both lists are emptied together to keep their indexes matched; a null grid or a grid without
    // a model leaves the detail without fields.
    detail->controls.clear();
    m_columns.clear();
    QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model) return;
    auto* table = qobject_cast<QTableView*>(grid);
    QHeaderView* header = table ? table->horizontalHeader() : nullptr;
    m_headerRows = header && !header->isHidden() ? 1 : 0;
    // Screen pixels become twips through the grid's own resolution: at 96 dpi one pixel is 1440 /
    // 96 = 15 twips.
    const double twipsPerPixel = kTwipsPerInchF / grid->logicalDpiX();
    if (table)
        detail->height = std::max(240, qRound(table->verticalHeader()->defaultSectionSize() * twipsPerPixel));
    SectionBuilder d(*detail);
    int x = 0;
    const int count = model->columnCount();
    // From the last column shown to the first: the first grid column ends up at the right.
    for (int visual = count - 1; visual >= 0; --visual) {
        // The header translates the position on screen into the model column, so columns the user
        // has moved print where they are seen. Views without a header use the model order and hide
        // nothing.
        const int column = header ? header->logicalIndex(visual) : visual;
        if (header ? header->isSectionHidden(column) : false) continue;
        const int pixels = header ? header->sectionSize(column) : grid->sizeHintForColumn(column);
        // At 96 dpi a 100-pixel column gets 100 * 15 + 50 = 1550 twips, and the next field starts
        // 144 further on, at 1694.
        const int width = qRound(pixels * twipsPerPixel) + 50;
        const QString fieldName = QStringLiteral("Col%1").arg(column);
        d.field(fieldName, x, 0, width, detail->height, fieldName).control().tag = column;
        m_columns.push_back(column);
        x += width + 144;
    }
    PrintWidth = x;
    for (const char* n : {"lblTitle", "lblTitle2", "lblSubject"}) {
        Control* c = control(QString::fromLatin1(n));
        c->left = (PrintWidth - c->width) / 2;
    }
    Control* line = control(QStringLiteral("linHead"));
    line->width = PrintWidth - line->left;
}

void rptPrintGrid::fetch(FetchEvent& e) {
    QAbstractItemModel* model = m_grid ? m_grid->model() : nullptr;
    // With one header row and three model rows, m_row 0 to 3 produce lines and 4 ends the data.
    if (!model || m_row >= m_headerRows + model->rowCount()) {
        e.eof = true;
        return;
    }
    // The model is read directly: the grid's current cell stays where the user left it.
    const bool headerLine = m_row < m_headerRows;
    const Qt::LayoutDirection dir = m_grid->layoutDirection();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int column = m_columns[i];
        Control& field = *detail->controls[i];
        QString text;
        Qt::Alignment align = Qt::AlignLeading;
        if (headerLine) {
            text = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            align = Qt::AlignHCenter;
        } else {
            const QModelIndex index = model->index(m_row - m_headerRows, column);
            const QVariant value = index.data(Qt::DisplayRole);
            // The delegate's own formatting is used so that the text matches the screen; other
            // delegate kinds fall back to the plain value, and an invalid value prints as empty
            // text.
            auto* delegate = qobject_cast<QStyledItemDelegate*>(m_grid->itemDelegateForIndex(index));
            text = delegate && value.isValid() ? delegate->displayText(value, m_grid->locale())
                                               : value.toString();
            const QVariant a = index.data(Qt::TextAlignmentRole);
            if (a.isValid()) align = Qt::Alignment(a.toInt());
        }
        // Leading and trailing are resolved against the grid's direction: in a right-to-left grid
        // the default AlignLeading comes out as right.
        const Qt::Alignment visual = QStyle::visualAlignment(dir, align);
        field.align = visual & Qt::AlignHCenter ? HAlign::Center
                      : visual & Qt::AlignLeft  ? HAlign::Left
                                                : HAlign::Right;
        // The same controls serve each line, so bold must also be switched off again after the
        // header line.
        field.font.bold = headerLine;
        e.fields.set(field.dataField, text);
    }
    ++m_row;
}

} // namespace layouts
