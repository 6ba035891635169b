#include "platform/dataview/CReportCtrl.h"

#include "platform/dataview/CDataView.h"
#include "platform/dataview/CXInterface.h"
#include "platform/dataview/Template.h"
#include "platform/grid/FlexGrid.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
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
    m_next = -1;
}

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
    m_design->setReportCtrl(this);
    m_design->show();
}

QString CReportCtrl::TableName() const {
    return m_view ? m_view->TableName() : QString();
}

void CReportCtrl::FetchData(report::Report&, report::FieldSet& fields, bool& eof) {
    const DataRecord row = FetchData(eof);
    if (eof) return;
    for (const QString& name : row.names())
        fields.set(name, row.Fields(name));
}

frmDesign::frmDesign(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmDesign"));
    setWindowTitle(QStringLiteral("طراحي"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(tahoma(8.25, false));
    setFixedSize(11115 / kTwips, 5880 / kTwips);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("picHeader"));
    header->setGeometry(0, 0, 10995 / kTwips, 2265 / kTwips);
    auto* detail = new QWidget(this);
    detail->setObjectName(QStringLiteral("picDetail"));
    detail->setGeometry(0, 2265 / kTwips, 10995 / kTwips, 2985 / kTwips);
    auto* redesign = new QPushButton(QStringLiteral("طراحي مجدد"), this);
    redesign->setObjectName(QStringLiteral("cmdReDesign"));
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
