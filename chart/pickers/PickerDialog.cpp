/*
 * Provides the common frame of the pickers: data views side by side, a row of red labels below
 * them, and buttons to choose or return. The first showModal calls loadViews and then refreshes
 * the first view. Through follow, a label shows one field of a view's current row and keeps a
 * second one as its tag, which tagOf reads back. A choice is raised while the views are still
 * alive, and done then shuts them down.
 */
#include "chart/pickers/PickerDialog.h"

#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/FlexGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kPickerOptions = 127;
constexpr char kTag[] = "Tag";
} // namespace

PickerDialog::PickerDialog(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // A fixed single border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    // Both grids start empty; addView and addLabel fill them from the left of the layout's column
    // order, above the buttons.
    m_grids = new QGridLayout;
    m_labels = new QGridLayout;
    main->addLayout(m_grids);
    main->addLayout(m_labels);
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("انتخاب"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Otherwise QDialog could press a button on Enter, which enterMovesTo uses to move between the
    // grids.
    cmdOk->setAutoDefault(false);
    cmdReturn = new QPushButton(QStringLiteral("بازگشت"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdReturn);
    main->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &PickerDialog::choose);
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::reject);
}

int PickerDialog::showModal() {
    if (!m_loaded) {
        // Set before loading, so a call arriving during loadViews does not load a second time.
        m_loaded = true;
        loadViews();
        // The refresh waits for loadViews to return, so connections made there already receive the
        // first row.
        if (!m_views.isEmpty() && m_views.first()) m_views.first()->Refresh(false, false);
        CenterAndStyleForm(this);
    }
    return RunModal(*this);
}

QString PickerDialog::tagOf(const QLabel* label) {
    // A null label and one that never received a row both give an empty text.
    return label ? label->property(kTag).toString() : QString();
}

CDataView* PickerDialog::addView(const QString& viewName, const QString& paneName, const QString& title,
                                 CDataView* master) {
    // Taken before the view is appended, so the first view gets column 0 and the third column 2.
    const int column = static_cast<int>(m_views.size());
    auto* heading = new QLabel(title, this);
    heading->setAlignment(Qt::AlignCenter);
    auto* pane = new QWidget(this);
    pane->setObjectName(paneName);
    pane->setMinimumSize(280, 300);
    m_grids->addWidget(heading, 0, column);
    m_grids->addWidget(pane, 1, column);
    auto* view = new CDataView(*gMainConn, this);
    view->setObjectName(viewName);
    view->Init(pane, nullptr, nullptr, nullptr, kPickerOptions);
    // The pickers change no data.
    view->setAccessRight(CDataView::AccessEnabled);
    if (master) view->setParentView(master);
    m_views << view;
    return view;
}

QLabel* PickerDialog::addLabel(const QString& name) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    label->setMinimumWidth(280);
    // The count is read before the label is added, which makes it the next free column.
    m_labels->addWidget(label, 0, m_labels->count());
    return label;
}

void PickerDialog::follow(CDataView* view, QLabel* label, const QString& captionField,
                          const QString& tagField) {
    // The label is the connection's context, so the connection ends with it. The field names are
    // captured by value because the lambda outlives this call.
    connect(view, &CDataView::FillDetailsWithData, label,
            [label, captionField, tagField](const DataRecord& row, bool) {
                // An empty row clears the text and the tag alike, so no key of an earlier row is
                // left behind.
                label->setText(row.isEmpty() ? QString() : row.Fields(captionField).toString().trimmed());
                label->setProperty(kTag,
                                   row.isEmpty() ? QString() : row.Fields(tagField).toString().trimmed());
            });
}

void PickerDialog::enterMovesTo(CDataView* view, QWidget* next) {
    if (!view->Grid()) return;
    // The grid keeps next as a plain pointer, so that widget must live as long as the connection.
    // With a null next, Enter is consumed and the focus stays.
    connect(view->Grid(), &FlexGrid::KeyDown, this, [next](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        if (next) next->setFocus();
    });
}

void PickerDialog::choose() {
    // This must come before accept, which leads to done, where the views are shut down and
    // dropped.
    raiseChoice();
    accept();
}

void PickerDialog::done(int result) {
    // The base call comes first, so the dialog is hidden and has its result before the views are
    // finished.
    QDialog::done(result);
    for (const auto& v : m_views)
        if (v) v->Done();
    m_views.clear();
}
