/*
 * Lets the user pick one of four formats and export a grid from a modal dialog. ShowExportToExcel
 * fills the dialog through inti and then runs it; a click on an option stores its index in
 * m_format, and the button passes that index with the stored grid, bounds and sheet name to
 * ExportGrid. inti must come before the dialog runs, since without a grid ExportGrid returns at
 * once.
 */
#include "core/grid/Frm_ExportToExcel.h"

#include "core/grid/GridExport.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kTwipsPerPixel = 15;

// The low byte is red and the third one blue, so 0x00CFEBE0 gives red E0, green EB and blue CF.
QColor fromOle(quint32 c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

Frm_ExportToExcel::Frm_ExportToExcel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm_ExportToExcel"));
    setWindowTitle(QStringLiteral("ارسال به اكسل"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, fromOle(0x00CFEBE0));
    setPalette(p);
    setAutoFillBackground(true);

    QFont optionFont;
    optionFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    optionFont.setPointSizeF(8.25);
    const char* captions[] = {"فرمت I", "فرمت II", "فرمت III", "فرمت V"};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = new QRadioButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("Opt_export%1").arg(i));
        b->setFont(optionFont);
        b->setLayoutDirection(Qt::RightToLeft);
        // The index goes to ExportGrid as a GridExportFormat value, so the captions must stay in
        // the order of that enum.
        connect(b, &QRadioButton::clicked, this, [this, i] { m_format = i; });
        Opt_export[i] = b;
    }
    // setChecked does not emit clicked, so m_format keeps its initial 0, which matches this
    // button; another default needs both changed.
    Opt_export[0]->setChecked(true);

    cmdReportToExcel = new QPushButton(QStringLiteral("Export"), this);
    cmdReportToExcel->setObjectName(QStringLiteral("cmdReportToExcel"));
    cmdReportToExcel->setFixedWidth(2400 / kTwipsPerPixel);
    QPalette bp = cmdReportToExcel->palette();
    bp.setColor(QPalette::Button, fromOle(0x00B6F1AB));
    cmdReportToExcel->setPalette(bp);
    connect(cmdReportToExcel, &QPushButton::clicked, this, &Frm_ExportToExcel::exportGrid);

    // Right to left: the first column stands at the right.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(Opt_export[0], 0, 0);
    layout->addWidget(Opt_export[1], 1, 0);
    layout->addWidget(Opt_export[2], 0, 1);
    layout->addWidget(Opt_export[3], 1, 1);
    layout->addWidget(cmdReportToExcel, 2, 0, 1, 2, Qt::AlignHCenter);
    // 3405 by 1365 twips give 227 by 91 pixels.
    setFixedSize(3405 / kTwipsPerPixel, 1365 / kTwipsPerPixel);
}

void Frm_ExportToExcel::inti(QWidget*, FlexGrid* TheFlexgrid_, int TheRows_, int TheCols_, int GridStyle_,
                             const QString& WorkSheetName_) {
    // Held in a QPointer, which turns null if the grid is destroyed while the dialog is open.
    m_grid = TheFlexgrid_;
    m_rows = TheRows_;
    m_cols = TheCols_;
    m_gridStyle = GridStyle_;
    m_sheetName = WorkSheetName_;
}

void Frm_ExportToExcel::exportGrid() {
    // The hourglass is shown while the file is written, not over the boxes that follow.
    ExportGrid(m_format, m_grid, m_rows, m_cols, m_sheetName);
    // The dialog closes whatever the outcome, a cancelled file name or a failed write included, as
    // ExportGrid returns no result.
    accept();
}

void ShowExportToExcel(QWidget* owner, FlexGrid* grid, int rows, int cols, int gridStyle,
                       const QString& sheetName) {
    Frm_ExportToExcel dialog(owner);
    dialog.inti(owner, grid, rows, cols, gridStyle, sheetName);
    CenterAndStyleForm(&dialog);
    RunModal(dialog);
}
