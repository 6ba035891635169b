/*
 * Builds a filter from lines of column, operator and value, and applies it to a data view. The
 * manager reaches the panel through the saved-filter window, which it creates on first need unless
 * one was given. Choosing a view loads the panel with that view's columns and current conditions;
 * from there the conditions reach the view only when the filter is applied. Lines are added as
 * needed and blanked rather than removed.
 */
#include "platform/dataview/CFilterManager.h"

#include "platform/dataview/CDataView.h"
#include "platform/dataview/frmFilter.h"
#include "platform/dataview/Template.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The panel starts with no line; setColumns brings the first one through setConditions.
CFilterPanel::CFilterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterPanel"));
    auto* outer = new QVBoxLayout(this);
    m_linesLayout = new QVBoxLayout;
    outer->addLayout(m_linesLayout);
    auto* more = new QPushButton(QStringLiteral("+"), this);
    more->setObjectName(QStringLiteral("cmdAddCondition"));
    connect(more, &QPushButton::clicked, this, &CFilterPanel::addLine);
    outer->addWidget(more);
    outer->addStretch();
}

void CFilterPanel::setColumns(const QList<QPair<QString, QString>>& columns) {
    m_columns = columns;
    for (const Line& l : m_lines) {
        l.column->clear();
        for (const auto& [name, caption] : m_columns)
            l.column->addItem(caption, name);
    }
    // Refilling the column boxes loses their selection, so what the lines held no longer applies:
    // they are blanked, and one line is added if there was none.
    setConditions({});
}

// The column box shows the caption but carries the field name as its data, and that name is what a
// condition stores. The object names take the line count before the new line is appended, so
// numbering starts at 0.
void CFilterPanel::addLine() {
    auto* row = new QHBoxLayout;
    Line l{new QComboBox(this), new QComboBox(this), new QLineEdit(this)};
    for (const auto& [name, caption] : m_columns)
        l.column->addItem(caption, name);
    for (const QString& op : dataview::filterOperators())
        l.op->addItem(op, op);
    l.column->setObjectName(QStringLiteral("cboColumn%1").arg(m_lines.size()));
    l.op->setObjectName(QStringLiteral("cboOperator%1").arg(m_lines.size()));
    l.value->setObjectName(QStringLiteral("txtValue%1").arg(m_lines.size()));
    row->addWidget(l.column);
    row->addWidget(l.op);
    row->addWidget(l.value, 1);
    m_linesLayout->addLayout(row);
    m_lines << l;
}

// A line without a value counts as unused and is skipped, which is how blanked lines drop out of
// the filter. The text is not trimmed, so a value of spaces still makes a condition.
QList<dataview::FilterCondition> CFilterPanel::conditions() const {
    QList<dataview::FilterCondition> out;
    for (const Line& l : m_lines)
        if (!l.value->text().isEmpty() && l.column->currentIndex() >= 0)
            out << dataview::FilterCondition{l.column->currentData().toString(),
                                             l.op->currentData().toString(), l.value->text()};
    return out;
}

// Shows the conditions from the top and blanks the lines left over: one condition on a panel of
// three lines fills the first and clears the other two. At least one line is kept so that there is
// somewhere to type.
void CFilterPanel::setConditions(const QList<dataview::FilterCondition>& conditions) {
    while (m_lines.size() < std::max<qsizetype>(conditions.size(), 1))
        addLine();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (i < conditions.size()) {
            // A saved condition on a column or with an operator no longer offered stays as it is,
            // so that applying it names it instead of leaving it out.
            auto choose = [](QComboBox* box, const QString& value) {
                if (box->findData(value) < 0) box->addItem(value, value);
                box->setCurrentIndex(box->findData(value));
            };
            choose(l.column, conditions[i].column);
            choose(l.op, conditions[i].op);
            l.value->setText(conditions[i].value);
        } else {
            // With no columns to offer the index is -1, and conditions() skips such a line even if
            // a value is typed.
            l.column->setCurrentIndex(l.column->count() > 0 ? 0 : -1);
            l.op->setCurrentIndex(0);
            l.value->clear();
        }
    }
}

CFilterManager::CFilterManager() = default;

CFilterManager::~CFilterManager() = default;

CFilterPanel* CFilterManager::FilterPanel() {
    return FilterForm()->filterPanel();
}

// The form pointer turns null when the window is destroyed, and the next call then makes a new
// one. Only a window made here is owned by the manager; one handed to setFilterForm stays with its
// caller.
frmFilter* CFilterManager::FilterForm() {
    if (!m_form) {
        m_ownForm = std::make_unique<frmFilter>(*this);
        m_form = m_ownForm.get();
    }
    return m_form;
}

void CFilterManager::setFilterForm(frmFilter* form) {
    m_form = form;
}

void CFilterManager::setDataView(CDataView* view) {
    m_dataView = view;
    QList<QPair<QString, QString>> columns;
    if (view)
        for (int i = 0; i < view->Fields().Count(); ++i) {
            const CField* f = view->Fields().Item(i);
            if (!f->isHidden()) columns.append({f->Name(), f->Caption()});
        }
    // Columns go in before conditions, because setColumns blanks the lines. Hidden fields are not
    // offered, and a null view leaves the panel without columns.
    FilterPanel()->setColumns(columns);
    if (view) FilterPanel()->setConditions(view->filterConditions());
}

QString CFilterManager::FilterClip() {
    const auto conditions = FilterPanel()->conditions();
    return conditions.isEmpty() ? QString() : dataview::serializeFilter(conditions);
}

// Changes only the panel; the view keeps its present filter until ApplyFilter is called.
void CFilterManager::setFilterClip(const QString& clip) {
    QList<dataview::FilterCondition> conditions;
    dataview::parseFilter(clip, conditions);
    FilterPanel()->setConditions(conditions);
}

void CFilterManager::ApplyFilter() {
    if (!m_dataView) return;
    QString why;
    // A refused filter leaves the view as it was, so all that remains is to tell the reason, with
    // the filter's name when it has one.
    if (m_dataView->ApplyFilter(FilterPanel()->conditions(), &why)) return;
    const QString name = FilterForm()->filterName();
    Template::instance().ShowError((name.isEmpty()
                                        ? QStringLiteral("فيلتر قابل اعمال نيست: ")
                                        : QStringLiteral("فيلتر «%1» قابل اعمال نيست: ").arg(name)) +
                                   why);
}

void CFilterManager::RemoveFilter() {
    if (!m_dataView) return;
    // Setting the conditions only stores them in the view; the refresh below is what reads the
    // rows without the filter.
    m_dataView->setFilterConditions({});
    FilterPanel()->setConditions({});
    m_dataView->Refresh();
}

void CFilterManager::ShowFilter(CDataView* view) {
    // The view is set before the window loads, so that the panel and DataView() already belong to
    // it. Raising and activating bring forward a window that was already open behind others.
    setDataView(view);
    frmFilter* form = FilterForm();
    form->load();
    form->show();
    form->raise();
    form->activateWindow();
}
