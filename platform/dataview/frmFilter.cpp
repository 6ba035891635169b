/*
 * Runs the window in which a user picks, names and applies saved filters. The list of saved
 * filters is itself a data view, built by load() over the connection of the filtered view and torn
 * down whenever the window closes, so load() has to run before each showing. A filter travels as
 * one text, the clip: pickRow() takes it from the list to the manager, and addFilter() and
 * updateFilter() take it from the manager back into the table. The window closes itself when it
 * loses activation.
 */
#include "platform/dataview/frmFilter.h"

#include "platform/dataview/CDataView.h"
#include "platform/dataview/CFilterManager.h"
#include "platform/dataview/Template.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Sizes below are in twips, 15 to a pixel: 8775 by 4530 makes a window of 585 by 302 pixels.
constexpr int kTwips = 15;
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog push buttons are auto-default, so Enter in the name box would press one of them
    // without this.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Lays out the widgets only; m_view stays null, and the add, update and pick methods do nothing,
// until load() has run.
frmFilter::frmFilter(CFilterManager& manager, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_manager(manager) {
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("فيلتر"));
    setLayoutDirection(Qt::RightToLeft);
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic")});
    f.setPointSizeF(8.25);
    setFont(f);
    setFixedSize(8775 / kTwips, 4530 / kTwips);

    m_picFilter = new QWidget(this);
    m_picFilter->setObjectName(QStringLiteral("picFilter"));
    m_picFilter->setGeometry(60 / kTwips, 0, 5775 / kTwips, 3915 / kTwips);
    auto* panelLayout = new QVBoxLayout(m_picFilter);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panel = new CFilterPanel(m_picFilter);
    panelLayout->addWidget(m_panel);

    m_fraFilter = new QGroupBox(QStringLiteral(" نام فيلتر "), this);
    m_fraFilter->setObjectName(QStringLiteral("fraFilter"));
    m_fraFilter->setGeometry(5880 / kTwips, 0, 2835 / kTwips, 4455 / kTwips);
    auto* frame = new QVBoxLayout(m_fraFilter);
    // An empty host: load() hands it to the data view as the place of the list.
    m_picGrid = new QWidget(m_fraFilter);
    m_picGrid->setObjectName(QStringLiteral("picGrid"));
    frame->addWidget(m_picGrid, 1);
    m_txtFilterName = new QLineEdit(m_fraFilter);
    m_txtFilterName->setObjectName(QStringLiteral("txtFilterName"));
    frame->addWidget(m_txtFilterName);
    QPushButton* add = button(m_fraFilter, "cmdAddFilter", QStringLiteral("فيلتر جديد"));
    QPushButton* update = button(m_fraFilter, "cmdUpdateFilter", QStringLiteral("تصحيح فيلتر"));
    frame->addWidget(add);
    frame->addWidget(update);
    // These edits are bound to the record's fields by load() but stay hidden; the user types the
    // name into m_txtFilterName instead.
    m_picDetails = new QWidget(m_fraFilter);
    m_picDetails->setObjectName(QStringLiteral("picDetails"));
    m_txtName = new QLineEdit(m_picDetails);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtFilterClip = new QLineEdit(m_picDetails);
    m_txtFilterClip->setObjectName(QStringLiteral("txtFilterClip"));
    m_picDetails->hide();
    frame->addWidget(m_picDetails);

    auto* buttons = new QWidget(this);
    buttons->setGeometry(60 / kTwips, 3960 / kTwips, 5775 / kTwips, 500 / kTwips);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* apply = button(buttons, "cmdFilter", QStringLiteral("فيلتر"));
    QPushButton* unfilter = button(buttons, "cmdUnfilter", QStringLiteral("لغو فيلتر"));
    QPushButton* cancel = button(buttons, "cmdCancel", QStringLiteral("بازگشت"));
    row->addWidget(apply);
    row->addWidget(unfilter);
    row->addWidget(cancel);

    connect(add, &QPushButton::clicked, this, &frmFilter::addFilter);
    connect(update, &QPushButton::clicked, this, &frmFilter::updateFilter);
    connect(apply, &QPushButton::clicked, this, [this] {
        m_manager.ApplyFilter();
        // Events already waiting, such as repaints, are handled while the window is still open.
        QApplication::processEvents();
        close();
    });
    connect(unfilter, &QPushButton::clicked, this, [this] {
        m_manager.RemoveFilter();
        QApplication::processEvents();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString frmFilter::filterName() const {
    return m_txtFilterName->text().trimmed();
}

// The view works on child widgets of this dialog, which the base class destroys later, so it is
// finished here while they still exist.
frmFilter::~frmFilter() {
    release();
}

// Done() comes before the view is destroyed. A second call finds no view and does nothing, so
// closing and then destroying the window is fine.
void frmFilter::release() {
    if (!m_view) return;
    m_view->Done();
    m_view.reset();
}

// Without a filtered view it returns before release(), leaving an earlier list as it was.
// Otherwise the old list goes first, since both would use the same host widgets.
void frmFilter::load() {
    CDataView* filtered = m_manager.DataView();
    if (!filtered) return;
    release();
    m_picDetails->hide();
    m_view = std::make_unique<CDataView>(filtered->connection());
    m_view->Init(m_picGrid, m_picDetails, nullptr, nullptr, 15);
    m_view->setTableName(QStringLiteral("tFilterName"));
    m_view->setAccessRight(15);
    // Both values are the program's own: the library's user and the filtered view's identity.
    m_view->setSQLWhere(QStringLiteral("tFilterName.UserID = ? AND tFilterName.DataViewID = ?"),
                        {Template::instance().UserID(), filtered->id()});
    // The hidden fields are listed because addFilter() writes them and pickRow() reads the clip
    // through them, although the user sees only the name.
    m_view->Fields().Add(QStringLiteral("FilterNameSN"), nullptr, CField::Hidden);
    m_view->Fields().Add(QStringLiteral("Name"), m_txtName, CField::Shown);
    m_view->Fields().Add(QStringLiteral("UserID"), nullptr, CField::Hidden);
    m_view->Fields().Add(QStringLiteral("DataViewID"), nullptr, CField::Hidden);
    m_view->Fields().Add(QStringLiteral("FilterClip"), m_txtFilterClip, CField::Hidden);
    // Connected before Refresh(), so a fill made during it already reaches the name box. A fill
    // without a fetched record leaves the typed name alone.
    connect(m_view.get(), &CDataView::FillDetailsWithData, this,
            [this](const DataRecord& clip, bool fetched) {
                if (fetched) m_txtFilterName->setText(clip.Fields(QStringLiteral("Name")).toString());
            });
    m_view->Refresh(false, false);
    // DblClick carries no row, so the grid's current row is taken.
    connect(m_view->Grid(), &FlexGrid::DblClick, this, [this] { pickRow(m_view->Grid()->Row()); });
}

// Header rows and rows outside the grid are ignored: with one fixed row, row 0 does nothing.
void frmFilter::pickRow(int row) {
    if (!m_view || row < m_view->Grid()->FixedRows() || row >= m_view->Grid()->Rows()) return;
    // The clip is asked of the view's field, not of a row, so the row has to be current first.
    m_view->Grid()->setRow(row);
    m_manager.setFilterClip(m_view->Fields().Item(QStringLiteral("FilterClip"))->Value().toString());
}

// Saves the manager's clip under the typed name as a new record. Nothing happens without a list, a
// name or a clip, or when the view refuses a new record.
void frmFilter::addFilter() {
    // Name and clip are read before AddNew(), because a fill of the details can overwrite the name
    // box.
    const QString name = m_txtFilterName->text().trimmed();
    const QString clip = m_manager.FilterClip();
    if (!m_view || name.isEmpty() || clip.isEmpty()) return;
    if (!m_view->AddNew()) return;
    CFields& f = m_view->Fields();
    f.Item(QStringLiteral("Name"))->setValue(name);
    // User and view id must match the condition set in load(), or the new record would not appear
    // in this list.
    f.Item(QStringLiteral("UserID"))->setValue(Template::instance().UserID());
    f.Item(QStringLiteral("DataViewID"))->setValue(m_manager.DataView()->id());
    f.Item(QStringLiteral("FilterClip"))->setValue(clip);
    m_view->Save();
}

// Overwrites the list's current record, so another name in the box renames that filter. Its user
// and view id are left as they are.
void frmFilter::updateFilter() {
    const QString name = m_txtFilterName->text().trimmed();
    const QString clip = m_manager.FilterClip();
    if (!m_view || name.isEmpty() || clip.isEmpty()) return;
    if (!m_view->Edit()) return;
    m_view->Fields().Item(QStringLiteral("Name"))->setValue(name);
    m_view->Fields().Item(QStringLiteral("FilterClip"))->setValue(clip);
    m_view->Save();
}

// Closes the window when the user turns to another one. The mark m_wasActive keeps activation
// changes that come before the window was first active from closing it.
void frmFilter::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive && isVisible()) {
        // Cleared before close(), so that a further activation change during closing does not
        // close a second time.
        m_wasActive = false;
        close();
    }
}

// The list is given up with every close; savedFilters() is null afterwards.
void frmFilter::closeEvent(QCloseEvent* event) {
    m_wasActive = false;
    release();
    QDialog::closeEvent(event);
}
