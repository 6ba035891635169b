/*
 * Shows the balance of an account as a single grid row in a small window of fixed size. Fillgrid
 * runs a stored procedure and gives the rows to the viewer, applyGridProperties formats the
 * columns when the viewer asks for it, and fitToGrid sizes the window around the result.
 */
#include "chart/windows/frmAccRemainDlg.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "platform/dataview/CViewer.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

frmAccRemainDlg::frmAccRemainDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAccRemainDlg"));
    setWindowTitle(baseCaption());
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    picGrid = new QWidget(this);
    picGrid->setObjectName(QStringLiteral("picGrid"));
    picNav = new QWidget(this);
    picNav->setObjectName(QStringLiteral("picNav"));
    cmdOk = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    Viewer = std::make_unique<CViewer>(*gMainConn);
    Viewer->Init(picGrid, picNav);
    connect(Viewer.get(), &CViewer::GetGridProperties, this, &frmAccRemainDlg::applyGridProperties);
    CenterAndStyleForm(this);
    // Comes last because it places picGrid, picNav and cmdOk and measures the viewer's grid.
    fitToGrid();
}

void frmAccRemainDlg::fitToGrid() {
    // Only the grid is meant to be seen, its heading and its one row: the navigation bar and the
    // button lie below the edge.
    FlexGrid* g = grid();
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = g->horizontalHeader();
    // Heading, one row, the frame at top and bottom and 2 pixels to spare: 24 + 30 + 2 * 1 + 2
    // gives 58.
    const int height =
        header->sizeHint().height() + g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth() + 2;
    // As wide as the columns are (a larger font widens them), the last one stretched to the edge.
    const bool stretch = header->stretchLastSection();
    // A stretched last column would count with its stretched width, so length() would report the
    // present window and not what the columns need. The setting is put back after measuring.
    header->setStretchLastSection(false);
    const int width = std::max(kWidth, header->length() + 2 * g->frameWidth() + 2);
    header->setStretchLastSection(stretch);
    picGrid->setGeometry(0, 0, width, height);
    picNav->setGeometry(0, height + 10, width, 30);
    cmdOk->setGeometry(0, height + 50, 100, 25);
    setFixedSize(width, height);
}

// Defaulted here, where CViewer is a complete type, as unique_ptr needs to delete it.
frmAccRemainDlg::~frmAccRemainDlg() = default;

FlexGrid* frmAccRemainDlg::grid() const {
    return Viewer->Grid();
}

void frmAccRemainDlg::Fillgrid(const ProcedureCall& call) {
    // Clears older errors first, so that the message below belongs to this call. On failure the
    // grid keeps its earlier content.
    gMainConn->ClearErrors();
    const Recordset rows = gMainConn->ExecSPRecordset(call.name, call.args);
    if (!rows.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        gMainConn->ClearErrors();
        return;
    }
    Viewer->setDataSource(rows);
    fitToGrid();
}

void frmAccRemainDlg::applyGridProperties() {
    FlexGrid* g = Viewer->Grid();
    // Columns 1 to 3 are written below, so at least four must exist; column 0 is left alone.
    if (!g || g->Cols() < 4) return;
    const QColor red(0xFF, 0, 0), blue(0, 0, 0xFF);
    const struct {
        const char* header;
        const char* format;
        QColor color;
        int width;
    } cols[] = {{"بدهكار", "#,##0", red, 1800},
                {"بستانكار", "#,##0", blue, 1800},
                {"مانده", "(#,##0)", QColor(), 1400}};
    for (int i = 0; i < 3; ++i) {
        const int c = i + 1;
        g->setTextMatrix(0, c, QString::fromUtf8(cols[i].header));
        g->setColFormat(c, QString::fromLatin1(cols[i].format));
        // The balance column has an invalid colour on purpose of this test and keeps the grid's
        // own.
        if (cols[i].color.isValid()) g->setColForeColor(c, cols[i].color);
        g->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->setColWidth(c, cols[i].width);
    }
    g->horizontalHeader()->setStretchLastSection(true);
}

void frmAccRemainDlg::closeEvent(QCloseEvent* e) {
    Viewer->Done();
    QWidget::closeEvent(e);
}
