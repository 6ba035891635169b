/*
 * Shows rows of texts in a Qt table while callers count rows from the fixed ones on top. The first
 * fixed row is drawn by the header, so a grid row and a model row differ by headerRows(), and
 * indexOf() and gridRow() convert between them. Long lists come in pieces: rows from
 * m_firstPending on hold no cells until need() has loadRows() fetch them from the feed. An edit
 * runs from edit() through the delegate's editor to commitData(), which asks ValidateEdit, and
 * ends in closeEditor(), which reports AfterEdit.
 */
#include "platform/grid/FlexGrid.h"

#include "base/Digits.h"
#include "base/Money.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Column widths are given in twips: 1500 make 100 pixels.
constexpr int kTwipsPerPixel = 15;

// Commas are dropped wherever they stand, so "1,234.5" reads as 1234.5. An empty text is not a
// number.
bool toNumber(const QString& text, double& value) {
    bool ok = false;
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    value = t.toDouble(&ok);
    return ok && !t.isEmpty();
}

} // namespace

// Formats a cell for display; a text that is not a number comes back unchanged. With
// "#,##0;(#,##0)" the amount -1234 takes the second section: its digit part "#,##0" formats 1234,
// and the brackets around it are kept, giving "(1,234)".
QString formatGridNumber(const QString& text, const QString& format) {
    if (format.isEmpty()) return text;
    // "positive;negative": a negative amount is shown by its size in the second section's frame,
    // such as "(" and ")".
    if (const qsizetype semi = format.indexOf(QLatin1Char(';')); semi >= 0) {
        const QString positive = format.left(semi), negative = format.mid(semi + 1);
        const std::optional<Money> m = Money::read(text);
        // Zero, positive amounts and texts that are no amount use the first section. It holds no
        // semicolon, so the call does not recurse further.
        if (!m || *m >= Money()) return formatGridNumber(text, positive);
        const QRegularExpression digits(QStringLiteral("[#0][#0,.]*"));
        const QRegularExpressionMatch at = digits.match(negative);
        // A negative section without a digit place has nowhere to put the amount, so the first
        // section is used and the sign stays.
        if (!at.hasMatch()) return formatGridNumber(text, positive);
        return negative.left(at.capturedStart()) + formatGridNumber((-*m).toString(), at.captured()) +
               negative.mid(at.capturedEnd());
    }
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    // Counts what follows the point: "#,##0.00" has its point at 5 and a length of 8, which makes
    // 2 decimals.
    const int decimals = dot < 0 ? 0 : static_cast<int>(format.size() - dot - 1);
    // An amount keeps every digit it has; only other numbers go through a double.
    if (decimals <= 4) {
        if (const std::optional<Money> m = Money::read(text))
            return m->toFixed(decimals, format.contains(QLatin1Char(',')));
    }
    double v = 0;
    if (!toNumber(text, v)) return text;
    if (!format.contains(QLatin1Char(','))) return QString::number(v, 'f', decimals);
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v, 'f', decimals);
}

// The cell editors: a line edit, or a list for combo columns. Keys typed in an editor reach the
// grid's KeyDownEdit first, and may be dropped there.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Picks the editor for one cell and notes it with its index in the grid, where commitData(),
    // closeEditor() and EditText() look for them. The "..." mark of the grid goes before the
    // column's own kind.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const int col = index.column();
        QWidget* w = nullptr;
        if (m_grid->m_cellComboList == QLatin1String("...")) {
            // A text editor with a button in place of any list.
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            QAction* button = line->addAction(line->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                              QLineEdit::TrailingPosition);
            button->setObjectName(QStringLiteral("cellButton"));
            button->setText(QStringLiteral("..."));
            // The cell is fixed when the editor opens, so the signal names this cell even if the
            // current one has moved.
            const int row = m_grid->gridRow(index);
            QObject::connect(button, &QAction::triggered, m_grid,
                             [grid = m_grid, row, col] { Q_EMIT grid->CellButtonClick(row, col); });
            w = line;
        } else if (m_grid->colKind(col) == FlexGrid::ComboColumn) {
            auto* combo = new QComboBox(parent);
            for (const ComboItem& item : m_grid->ColComboList(col))
                combo->addItem(item.text, item.key);
            w = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            w = line;
        }
        // The mark holds for one editor; left in place, the next cell would open with a button
        // too.
        m_grid->m_cellComboList.clear();
        m_grid->m_editor = w;
        m_grid->m_editIndex = index;
        return w;
    }

    // The edit role gives the stored key, not the shown text, so a combo is set by key. A key
    // outside the list leaves no choice, which editorText() reads as an empty text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString raw = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findData(raw));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(raw);
    }

    // Goes through the model into setTextMatrix(), so an edit sends the same change signals as a
    // write by the program.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, editorText(editor), Qt::EditRole);
    }

    static QString editorText(QWidget* editor) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentData().toString();
        if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
        return QString();
    }

    static void setEditorText(QWidget* editor, const QString& text) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findData(text));
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
    }

protected:
    // Offers each key to the KeyDownEdit handler, which gets it by reference: 0 drops the key,
    // another character replaces it, and an unchanged value goes on as usual. For the Persian
    // digit five the handler sees 1781; if it puts 53 there, "5" is inserted.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_grid->m_editIndex.isValid()) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // A digit of another script arrives as its text (its key code varies by layout).
            const QString text = ke->text();
            // Digits up to 127 are left out because their key code already equals the character.
            const bool otherDigit = text.size() == 1 && isAnyDigit(text[0]) && text[0].unicode() > 127;
            int key = otherDigit ? text[0].unicode() : ke->key();
            const int typed = key;
            const int row = m_grid->gridRow(m_grid->m_editIndex);
            const int col = m_grid->m_editIndex.column();
            Q_EMIT m_grid->KeyDownEdit(row, col, key, ke->modifiers());
            if (key == 0) return true;
            // The handler may put another character in place of the typed one.
            if (key != typed && key > 0x20 && key <= 0xFFFF) {
                if (auto* line = qobject_cast<QLineEdit*>(object)) {
                    line->insert(QString(QChar(char16_t(key))));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    FlexGrid* m_grid;
};

// ---- model -------------------------------------------------------------------------------------

FlexGridModel::FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// The distance between grid rows and model rows: 1 when a fixed row is drawn as the header, else
// 0. The test for cells keeps rowCount() from becoming -1 in an empty grid.
int FlexGridModel::headerRows() const {
    return m_grid->m_fixedRows > 0 && !m_cells.empty() ? 1 : 0;
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a cell has no rows beneath it.
    if (parent.isValid()) return 0;
    return static_cast<int>(m_cells.size()) - headerRows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

// The text a cell shows. A check column shows none, since its box is drawn from the check state; a
// combo column shows the text of its key, or the key itself when unknown. Number formats leave the
// fixed rows alone, so captions stay as written.
QString FlexGridModel::display(int row, int col) const {
    const QString raw = m_cells[row].value(col);
    switch (m_grid->colKind(col)) {
    case FlexGrid::CheckColumn:
        return QString();
    case FlexGrid::ComboColumn: {
        const auto it = m_grid->m_comboText.constFind(col);
        if (it != m_grid->m_comboText.constEnd()) {
            const auto t = it->constFind(raw);
            if (t != it->constEnd()) return *t;
        }
        return raw;
    }
    case FlexGrid::TextColumn:
        break;
    }
    const auto f = m_grid->m_colFormat.constFind(col);
    if (f != m_grid->m_colFormat.constEnd() && row >= m_grid->m_fixedRows) return formatGridNumber(raw, *f);
    return raw;
}

// Asking for the content of a pending row reads it from the feed on the spot, so scrolling fetches
// what it shows. Colours and alignment do not cause a read.
QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + headerRows();
    const int col = index.column();
    if (row >= static_cast<int>(m_cells.size()) || col >= m_cols) return {};
    const bool fixed = row < m_grid->m_fixedRows || col < m_grid->m_fixedCols;
    if ((role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole) &&
        m_grid->pending(row)) {
        // Sizing fits the rows at hand; painting reads the rows it shows.
        if (m_grid->m_sizing) return {};
        // While this counter is up, loadRows() sends no change signal and puts off removing rows,
        // as the view is in the middle of using the model.
        ++m_grid->m_viewReads;
        m_grid->need(row);
        --m_grid->m_viewReads;
    }
    switch (role) {
    case Qt::DisplayRole:
        return display(row, col);
    case Qt::EditRole:
        // value() gives an empty text for a row that could not be read and so has no cells.
        return m_cells[row].value(col);
    case Qt::CheckStateRole:
        if (m_grid->colKind(col) == FlexGrid::CheckColumn && !fixed)
            return m_grid->cellChecked(row, col) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: {
        // An alignment set for one cell goes before the column's, and that before the centring of
        // check columns.
        if (const auto c = m_grid->m_cellAlign.constFind({row, col}); c != m_grid->m_cellAlign.constEnd())
            return QVariant::fromValue(*c | Qt::AlignVCenter);
        const auto a = m_grid->m_colAlign.constFind(col);
        if (a != m_grid->m_colAlign.constEnd()) return QVariant::fromValue(*a | Qt::AlignVCenter);
        if (m_grid->colKind(col) == FlexGrid::CheckColumn) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    case Qt::ForegroundRole: {
        const auto c = m_grid->m_colFore.constFind(col);
        if (c != m_grid->m_colFore.constEnd() && !fixed) return *c;
        return {};
    }
    case Qt::BackgroundRole: {
        // A colour set for the cell wins even in fixed rows and columns, which otherwise take the
        // button colour.
        const QColor back = m_rowBack[row].value(col);
        if (back.isValid()) return back;
        if (fixed) return m_grid->palette().button();
        return {};
    }
    default:
        return {};
    }
}

// A click on a check box opens no editor, so AfterEdit is sent here at once. For text it is left
// to closeEditor(), after the editor is gone.
bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int row = index.row() + headerRows();
    if (role == Qt::CheckStateRole) {
        m_grid->setCellChecked(row, index.column(), value.toInt() == Qt::Checked);
        Q_EMIT m_grid->AfterEdit(row, index.column());
        return true;
    }
    if (role != Qt::EditRole) return false;
    m_grid->setTextMatrix(row, index.column(), value.toString());
    return true;
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && headerRows() > 0 && section < m_cols) {
        // at() relies on row 0 having been padded to the column count by ensureCols().
        if (role == Qt::DisplayRole) return m_cells[0].at(section);
        if (role == Qt::TextAlignmentRole) {
            const auto c = m_grid->m_cellAlign.constFind({0, section});
            return QVariant::fromValue(c != m_grid->m_cellAlign.constEnd() ? *c | Qt::AlignVCenter
                                                                           : Qt::AlignCenter);
        }
    }
    // Rows are numbered as callers count them: below a header the first one is 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + headerRows();
    return {};
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int row = index.row() + headerRows();
    const int col = index.column();
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    // Fixed cells are enabled but can be neither selected nor edited.
    if (row < m_grid->m_fixedRows || col < m_grid->m_fixedCols) return f;
    f |= Qt::ItemIsSelectable;
    if (m_grid->cellEditable(row, col)) {
        // A check cell is not marked editable, so edit() opens no editor on it and the box itself
        // takes the click.
        if (m_grid->colKind(col) == FlexGrid::CheckColumn)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

// ---- grid --------------------------------------------------------------------------------------

// The header (fixed row 0) draws a run of merged equal neighbours as one section.
class FlexGridHeader : public QHeaderView {
public:
    explicit FlexGridHeader(FlexGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
        // As the table view's own header is.
        setSectionsClickable(true);
    }

protected:
    // Each section of a merged run paints the whole run with the first section's text, so a
    // repaint of one section alone still leaves the run complete.
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        const auto [first, last] = m_grid->MergedRange(0, logical);
        if (first == last) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QRect whole = rect;
        for (int s = first; s <= last; ++s)
            if (!isSectionHidden(s))
                whole = whole.united(
                    QRect(sectionViewportPosition(s), rect.top(), sectionSize(s), rect.height()));
        QHeaderView::paintSection(painter, whole, first);
    }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setHorizontalHeader(new FlexGridHeader(this));
    setModel(m_model);
    setItemDelegate(new FlexGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Cells, row data and row colours are parallel lists with one entry per grid row; a change of
    // the row count has to change the three together.
    m_model->m_cells.assign(2, QStringList());
    for (QStringList& r : m_model->m_cells)
        ensureCols(r);
    m_model->m_rowData.assign(2, QVariant());
    m_model->m_rowBack.assign(2, QHash<int, QColor>());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (!m_sortOnHeader) return;
        // A new column starts ascending and a repeated click turns the order: three clicks on one
        // column give ascending, descending, ascending.
        m_sortAscending = m_sortCol == col ? !m_sortAscending : true;
        m_sortCol = col;
        Sort(col, m_sortAscending);
    });
}

// Pads or cuts a row to the column count. The header and Sort() read cells by at() and depend on
// this length.
void FlexGrid::ensureCols(QStringList& row) const {
    while (row.size() < m_model->m_cols)
        row.append(QString());
    while (row.size() > m_model->m_cols)
        row.removeLast();
}

// Keeps the rows already read and drops the feed. If 30 rows of 100 hold cells and 50 are asked
// for, rows 30 to 49 become blank ones.
void FlexGrid::setRows(int rows) {
    rows = std::max(rows, 0);
    // The reset forgets the current cell: one that is still there stays current.
    const QModelIndex current = currentIndex();
    const int currentRow = current.isValid() ? gridRow(current) : -1, currentCol = current.column();
    m_model->beginResetModel();
    // Rows still to come stay blank.
    m_feed.reset();
    const int old = std::min(Rows(), m_firstPending);
    m_firstPending = INT_MAX;
    m_model->m_cells.resize(rows);
    m_model->m_rowData.resize(rows);
    m_model->m_rowBack.resize(rows);
    // New rows share one blank row until a cell is written.
    QStringList blank;
    ensureCols(blank);
    for (int r = old; r < rows; ++r)
        m_model->m_cells[r] = blank;
    m_model->endResetModel();
    // Only a data row that still exists becomes current again.
    if (currentRow >= m_fixedRows && currentRow < rows) setCurrentIndex(indexOf(currentRow, currentCol));
    applyColumnSizes();
    scheduleMerges();
}

void FlexGrid::setCols(int cols) {
    cols = std::max(cols, 0);
    m_model->beginResetModel();
    m_model->m_cols = cols;
    // Rows still to come take the columns when they are read.
    const int loaded = LoadedRows();
    for (int r = 0; r < loaded; ++r)
        ensureCols(m_model->m_cells[r]);
    m_model->endResetModel();
    applyColumnSizes();
}

void FlexGrid::setFixedRows(int rows) {
    // A reset is needed because headerRows() may change, which shifts the model row of each grid
    // row. The texts stay: without fixed rows the former header becomes the first table row.
    m_model->beginResetModel();
    m_fixedRows = std::max(rows, 0);
    m_model->endResetModel();
    horizontalHeader()->setVisible(m_fixedRows > 0);
    applyColumnSizes();
}

void FlexGrid::setFixedCols(int cols) {
    m_model->beginResetModel();
    m_fixedCols = std::max(cols, 0);
    m_model->endResetModel();
    applyColumnSizes();
}

// Called after each reset, when header sections may be back at the default size. Widths set for
// columns that do not exist yet wait here until there are enough columns.
void FlexGrid::applyColumnSizes() {
    for (auto it = m_colWidth.constBegin(); it != m_colWidth.constEnd(); ++it)
        if (it.key() < Cols()) setColumnWidth(it.key(), it.value() / kTwipsPerPixel);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return QString();
    need(row);
    // need() can shorten the grid when the list ends early, so the row is checked a second time.
    return row < Rows() ? m_model->m_cells[row].value(col) : QString();
}

// Writes one cell; the same text again sends no signal. With redraw off the view is not told, but
// CellChanged still is, so handlers must not take it as a sign that the screen is current.
void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    need(row);
    // A row that could not be read has no cells to index, so the write is dropped.
    if (row >= Rows() || pending(row)) return;
    QString& cell = m_model->m_cells[row][col];
    if (cell == text) return;
    cell = text;
    if (m_redraw) {
        // Row 0 belongs to the header and has no model index, so it needs the header's own signal.
        if (row == 0 && m_model->headerRows() > 0)
            Q_EMIT m_model->headerDataChanged(Qt::Horizontal, col, col);
        else if (row >= m_model->headerRows()) {
            const QModelIndex i = m_model->index(row - m_model->headerRows(), col);
            Q_EMIT m_model->dataChanged(i, i);
        }
        scheduleMerges();
    }
    Q_EMIT CellChanged(row, col);
}

// Replaces the whole row, padded or cut to the columns. It sends no CellChanged, unlike writing
// cell by cell.
void FlexGrid::setRowTexts(int row, const QStringList& cells) {
    if (row < 0 || row >= Rows()) return;
    need(row);
    if (row >= Rows() || pending(row)) return;
    QStringList r = cells;
    ensureCols(r);
    m_model->m_cells[row] = r;
    emitRowChanged(row);
}

QStringList FlexGrid::RowTexts(int row) const {
    if (row < 0 || row >= Rows()) return {};
    need(row);
    return row < Rows() ? m_model->m_cells[row] : QStringList();
}

void FlexGrid::emitRowChanged(int row) {
    if (!m_redraw) return;
    if (row == 0 && m_model->headerRows() > 0) {
        Q_EMIT m_model->headerDataChanged(Qt::Horizontal, 0, Cols() - 1);
        return;
    }
    const int r = row - m_model->headerRows();
    Q_EMIT m_model->dataChanged(m_model->index(r, 0), m_model->index(r, Cols() - 1));
    scheduleMerges();
}

void FlexGrid::AddItem(const QString& item, int row) {
    addRow(item.split(QLatin1Char('\t')), row);
}

// Inserts before the given row, or at the end for a row outside the grid. Pending rows are settled
// first, because an insertion would shift m_firstPending and the feed's position.
void FlexGrid::addRow(const QStringList& cells, int row) {
    settleRows();
    if (row < 0 || row > Rows()) row = Rows();
    QStringList r = cells;
    ensureCols(r);
    const int viewRow = row - m_model->headerRows();
    // A row placed at the header has model row -1, which Qt cannot announce as an insertion, so
    // the model is reset. With redraw off nothing is announced; setRedraw(true) makes up for it
    // with one reset.
    const bool visible = m_redraw && viewRow >= 0;
    if (visible)
        m_model->beginInsertRows(QModelIndex(), viewRow, viewRow);
    else if (m_redraw)
        m_model->beginResetModel();
    m_model->m_cells.insert(m_model->m_cells.begin() + row, r);
    m_model->m_rowData.insert(m_model->m_rowData.begin() + row, QVariant());
    m_model->m_rowBack.insert(m_model->m_rowBack.begin() + row, QHash<int, QColor>());
    if (visible)
        m_model->endInsertRows();
    else if (m_redraw)
        m_model->endResetModel();
    scheduleMerges();
}

void FlexGrid::RemoveItem(int row) {
    // Settled before the range check, since rows that could not be read go away here and the count
    // may shrink.
    settleRows();
    if (row < 0 || row >= Rows()) return;
    const int viewRow = row - m_model->headerRows();
    const bool visible = m_redraw && viewRow >= 0;
    if (visible)
        m_model->beginRemoveRows(QModelIndex(), viewRow, viewRow);
    else if (m_redraw)
        m_model->beginResetModel();
    m_model->m_cells.erase(m_model->m_cells.begin() + row);
    m_model->m_rowData.erase(m_model->m_rowData.begin() + row);
    m_model->m_rowBack.erase(m_model->m_rowBack.begin() + row);
    if (visible)
        m_model->endRemoveRows();
    else if (m_redraw)
        m_model->endResetModel();
    scheduleMerges();
}

void FlexGrid::clearDataRows() {
    // Also drops a feed that still had rows to give.
    setRows(m_fixedRows);
}

void FlexGrid::setDataRows(QList<QStringList> rows) {
    // Counted before the list is moved away in the next call.
    const int n = static_cast<int>(rows.size());
    setDataRows(std::move(rows), n, nullptr);
}

// Replaces the data rows; those beyond the given ones are read later. With one fixed row, 50 rows
// given and 1000 announced, the grid holds 1001 rows, rows 51 to 1000 are empty and m_firstPending
// is 51. Without a feed, or with a smaller count, just the given rows are shown.
void FlexGrid::setDataRows(QList<QStringList> first, int dataRows, std::unique_ptr<GridRowFeed> rest) {
    const size_t fixed = static_cast<size_t>(m_fixedRows);
    const size_t kept = std::min(m_model->m_cells.size(), fixed);
    const int given = static_cast<int>(first.size());
    if (!rest || dataRows < given) dataRows = given;
    m_model->beginResetModel();
    m_feed.reset();
    m_readFailed = false;
    m_firstPending = INT_MAX;
    m_model->m_cells.resize(fixed);
    // Fixed rows that did not exist before start blank; the existing ones keep their captions.
    for (size_t r = kept; r < fixed; ++r)
        ensureCols(m_model->m_cells[r]);
    m_model->m_cells.reserve(fixed + static_cast<size_t>(dataRows));
    for (QStringList& r : first) {
        ensureCols(r);
        m_model->m_cells.push_back(std::move(r));
    }
    first.clear();
    if (dataRows > given) {
        // The rows to come hold no cells until they are read.
        m_firstPending = static_cast<int>(m_model->m_cells.size());
        m_model->m_cells.resize(fixed + static_cast<size_t>(dataRows));
        m_feed = std::move(rest);
    }
    // The fixed rows keep their row data and colours.
    m_model->m_rowData.resize(fixed);
    // Shrinking to the fixed rows first gives the new rows fresh data; growing alone would leave
    // the old rows' data on them.
    m_model->m_rowData.resize(m_model->m_cells.size());
    m_model->m_rowBack.resize(fixed);
    m_model->m_rowBack.resize(m_model->m_cells.size());
    m_model->endResetModel();
    applyColumnSizes();
    scheduleMerges();
}

// Lets const readers fetch rows: the grid's content does not change for the caller, it only
// arrives late.
void FlexGrid::need(int row) const {
    if (pending(row)) const_cast<FlexGrid*>(this)->loadRows(row);
}

// Reads on up to and including the given row, or to the end for a negative one. With
// m_firstPending 51, 1001 rows and row 80 wanted, end is 81, so it asks for 30 rows and tells the
// feed that 950 are outstanding. The return value is false after a failed read.
bool FlexGrid::loadRows(int row) {
    const int end = row < 0 ? Rows() : std::min(row + 1, Rows());
    if (end <= m_firstPending || !m_feed || m_reading) return !m_readFailed;
    const int before = m_firstPending;
    QList<QStringList> rows;
    // The feed's read may lead back here, for example through a repaint; the mark keeps a second
    // read from starting within the first.
    m_reading = true;
    const bool ok = m_feed->read(end - before, Rows() - before, rows);
    m_reading = false;
    for (QStringList& r : rows) {
        // A feed may give more rows than were asked for, but not more than the announced count is
        // taken.
        if (m_firstPending >= Rows()) break;
        ensureCols(r);
        m_model->m_cells[m_firstPending++] = std::move(r);
    }
    if (m_firstPending >= Rows()) {
        // INT_MAX says that no row is pending, so each later test of a row number fails quickly.
        m_firstPending = INT_MAX;
        m_feed.reset();
    } else if (!ok || m_firstPending < end) {
        // The list ended before its count (rows gone meanwhile) or could not be read on: the rows
        // not read go, though not while the view is painting them.
        m_feed.reset();
        if (!ok) {
            m_readFailed = true;
            // Sent from the event loop, so that a handler showing a message does not run inside a
            // read or a paint.
            QTimer::singleShot(0, this, [this] { Q_EMIT RowsFailed(); });
        }
        if (m_viewReads > 0)
            QTimer::singleShot(0, this, [this] { dropPendingRows(); });
        else
            dropPendingRows();
    }
    // Taken after rows may have been dropped, so the signal below does not name rows that are
    // gone.
    const int last = std::min(LoadedRows(), Rows()) - 1;
    if (m_redraw && m_viewReads == 0 && last >= before && before >= m_model->headerRows())
        Q_EMIT m_model->dataChanged(m_model->index(before - m_model->headerRows(), 0),
                                    m_model->index(last - m_model->headerRows(), Cols() - 1));
    return ok;
}

void FlexGrid::dropPendingRows() {
    // The call may come late from a timer. By then a new list with its own feed may be in place,
    // or nothing may be pending any more.
    if (m_feed || m_firstPending >= Rows()) return;
    const int from = m_firstPending, to = Rows() - 1;
    const int viewFrom = from - m_model->headerRows();
    m_model->beginRemoveRows(QModelIndex(), viewFrom, to - m_model->headerRows());
    m_model->m_cells.resize(from);
    m_model->m_rowData.resize(from);
    m_model->m_rowBack.resize(from);
    m_firstPending = INT_MAX;
    m_model->endRemoveRows();
}

// Afterwards each remaining row holds its cells, which inserting, removing and sorting need
// because they index the rows directly.
void FlexGrid::settleRows() {
    loadRows();
    dropPendingRows();
}

// Row data is held apart from the cells, so asking for it does not fetch a pending row.
QVariant FlexGrid::RowData(int row) const {
    if (row < 0 || row >= Rows()) return {};
    return m_model->m_rowData[row];
}

void FlexGrid::setRowData(int row, const QVariant& value) {
    if (row >= 0 && row < Rows()) m_model->m_rowData[row] = value;
}

QColor FlexGrid::CellBackColor(int row, int col) const {
    if (row < 0 || row >= Rows()) return {};
    return m_model->m_rowBack[row].value(col);
}

// An invalid colour takes the cell's own colour off, and data() falls back to the usual
// background.
void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    QHash<int, QColor>& back = m_model->m_rowBack[row];
    if (back.value(col) == color) return;
    if (color.isValid())
        back.insert(col, color);
    else
        back.remove(col);
    const int viewRow = row - m_model->headerRows();
    if (m_redraw && viewRow >= 0) {
        const QModelIndex i = m_model->index(viewRow, col);
        Q_EMIT m_model->dataChanged(i, i, {Qt::BackgroundRole});
    }
}

// With redraw off, changes do not reach the view; turning it on shows them with one reset. That
// reset also forgets the current cell, so a caller who needs it sets it again.
void FlexGrid::setRedraw(bool on) {
    if (on == m_redraw) return;
    m_redraw = on;
    if (on) {
        m_model->beginResetModel();
        m_model->endResetModel();
        applyColumnSizes();
        scheduleMerges();
    }
}

// The header row gives model row -1 and so an invalid index, which setRow(), setCol() and select()
// turn down.
QModelIndex FlexGrid::indexOf(int row, int col) const {
    return m_model->index(row - m_model->headerRows(), col);
}

int FlexGrid::gridRow(const QModelIndex& index) const {
    return index.isValid() ? index.row() + m_model->headerRows() : -1;
}

// With no current cell this is the first data row, or -1 when there is none.
int FlexGrid::Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? gridRow(i) : (Rows() > m_fixedRows ? m_fixedRows : -1);
}

void FlexGrid::setRow(int row) {
    // The column stays where it is; with no current cell the first column after the fixed ones is
    // used.
    const int col = std::max(currentIndex().isValid() ? currentIndex().column() : m_fixedCols, 0);
    const QModelIndex i = indexOf(row, std::min(col, Cols() - 1));
    if (!i.isValid()) return;
    setCurrentIndex(i);
}

int FlexGrid::Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : m_fixedCols;
}

void FlexGrid::setCol(int col) {
    const int row = Row();
    const QModelIndex i = indexOf(row, col);
    if (i.isValid()) setCurrentIndex(i);
}

// The largest row among the current and the selected cells, so it equals Row() when one cell is
// selected.
int FlexGrid::RowSel() const {
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    int r = Row();
    for (const QModelIndex& i : sel)
        r = std::max(r, gridRow(i));
    return r;
}

int FlexGrid::ColSel() const {
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    int c = Col();
    for (const QModelIndex& i : sel)
        c = std::max(c, i.column());
    return c;
}

// Makes the first corner current without touching the selection, then selects the block. After
// select(2, 1, 5, 3) Row() and Col() give 2 and 1, RowSel() and ColSel() give 5 and 3.
void FlexGrid::select(int row1, int col1, int row2, int col2) {
    const QModelIndex a = indexOf(row1, col1), b = indexOf(row2, col2);
    if (!a.isValid() || !b.isValid()) return;
    selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::setSelectionByRow(bool byRow) {
    m_byRow = byRow;
    setSelectionBehavior(byRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// Gives back the width as it was set: 1000 twips make 66 pixels, which would read back as 990.
int FlexGrid::ColWidth(int col) const {
    if (m_colWidth.contains(col)) return m_colWidth.value(col);
    return columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips) {
    m_colWidth.insert(col, twips);
    if (col < Cols()) setColumnWidth(col, twips / kTwipsPerPixel);
}

bool FlexGrid::ColHidden(int col) const {
    return isColumnHidden(col);
}
void FlexGrid::setColHidden(int col, bool hidden) {
    setColumnHidden(col, hidden);
}

// The header row counts as never hidden, and setRowHidden() ignores it.
bool FlexGrid::RowHidden(int row) const {
    const int r = row - m_model->headerRows();
    return r >= 0 && isRowHidden(r);
}

void FlexGrid::setRowHidden(int row, bool hidden) {
    const int r = row - m_model->headerRows();
    if (r >= 0) QTableView::setRowHidden(r, hidden);
}

void FlexGrid::setColKey(int col, const QString& key) {
    m_colKey.insert(col, key);
}

// Case does not matter and the first match wins. A column without a key has an empty one, so an
// empty text finds the first such column.
int FlexGrid::ColIndex(const QString& key) const {
    for (int c = 0; c < Cols(); ++c)
        if (m_colKey.value(c).compare(key, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void FlexGrid::setColFormat(int col, const QString& format) {
    m_colFormat.insert(col, format);
}
void FlexGrid::setColAlignment(int col, Qt::Alignment alignment) {
    m_colAlign.insert(col, alignment);
}
// Kept by position: inserting, removing or sorting rows does not carry the alignment along.
void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment) {
    m_cellAlign.insert({row, col}, alignment);
}
void FlexGrid::setColForeColor(int col, const QColor& color) {
    m_colFore.insert(col, color);
}

void FlexGrid::setBackColorAlternate(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, color);
    setPalette(p);
    // An invalid colour turns the striping off.
    setAlternatingRowColors(color.isValid());
}

void FlexGrid::setColCheck(int col, const QString& on, const QString& off) {
    m_colKind.insert(col, CheckColumn);
    m_check.insert(col, {on, off});
}

// Besides the column's own text for "on", the usual forms "true", "1" and "-1" count as checked;
// other texts, the empty one included, count as unchecked.
bool FlexGrid::cellChecked(int row, int col) const {
    const QString t = TextMatrix(row, col).trimmed();
    const auto values = m_check.value(col, {QStringLiteral("1"), QStringLiteral("0")});
    if (t.compare(values.first, Qt::CaseInsensitive) == 0) return true;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
           t == QLatin1String("-1");
}

// Stores the column's own text for the state, "1" and "0" when none was set.
void FlexGrid::setCellChecked(int row, int col, bool checked) {
    const auto values = m_check.value(col, {QStringLiteral("1"), QStringLiteral("0")});
    setTextMatrix(row, col, checked ? values.first : values.second);
}

void FlexGrid::setColComboList(int col, const QList<ComboItem>& items) {
    m_colKind.insert(col, ComboColumn);
    m_combo.insert(col, items);
    QHash<QString, QString>& texts = m_comboText[col];
    // This also drops the texts added by addColComboDisplay(), which therefore has to be called
    // after this method.
    texts.clear();
    for (const ComboItem& i : items)
        texts.insert(i.key, i.text);
    if (m_redraw && Cols() > col && m_model->rowCount() > 0)
        Q_EMIT m_model->dataChanged(m_model->index(0, col), m_model->index(m_model->rowCount() - 1, col));
}

// Adds a text for showing a key that the editor's list does not offer; a text the key already has
// is kept.
void FlexGrid::addColComboDisplay(int col, const QString& key, const QString& text) {
    QHash<QString, QString>& texts = m_comboText[col];
    if (!texts.contains(key)) texts.insert(key, text);
}

void FlexGrid::setColText(int col) {
    m_colKind.remove(col);
    m_combo.remove(col);
    m_comboText.remove(col);
}

void FlexGrid::setColEditable(int col, bool editable) {
    m_colEditable.insert(col, editable);
}

bool FlexGrid::cellEditable(int row, int col) const {
    if (!m_editable || row < m_fixedRows || col < m_fixedCols) return false;
    // A column is editable unless it was switched off, provided the grid as a whole is.
    return m_colEditable.value(col, true);
}

void FlexGrid::setMergeCells(bool on) {
    m_merge = on;
    refreshMerges();
}

void FlexGrid::setMergeCol(int col, bool on) {
    m_mergeCol.insert(col, on);
    refreshMerges();
}

void FlexGrid::setMergeRow(int row, bool on) {
    m_mergeRow.insert(row, on);
    refreshMerges();
}

// The run of equal neighbours around a cell of a fixed row; without merging it is the column
// alone. For captions A, B, B, C column 2 gives 1 to 2. Empty neighbours are equal too, so they
// form a run.
std::pair<int, int> FlexGrid::MergedRange(int row, int col) const {
    if (!m_merge || !m_mergeRow.value(row) || row < 0 || row >= std::min(m_fixedRows, LoadedRows()) ||
        col < 0 || col >= Cols())
        return {col, col};
    const QString text = TextMatrix(row, col);
    int first = col, last = col;
    while (first > 0 && TextMatrix(row, first - 1) == text)
        --first;
    while (last + 1 < Cols() && TextMatrix(row, last + 1) == text)
        ++last;
    return {first, last};
}

// Many changes in a row lead to one refresh: the first starts a zero timer and the others find the
// mark set.
void FlexGrid::scheduleMerges() {
    if (!m_merge || m_mergePending) return;
    m_mergePending = true;
    QTimer::singleShot(0, this, [this] { refreshMerges(); });
}

// Builds the spans anew from the texts, since a changed cell can split or join a run.
void FlexGrid::refreshMerges() {
    m_mergePending = false;
    clearSpans();
    if (!m_merge) return;
    const int first = m_model->headerRows();
    // Fixed rows below the header merge across; the header draws its own runs.
    for (int row = first; row < std::min(m_fixedRows, LoadedRows()); ++row)
        for (int col = 0; col < Cols();) {
            const int last = MergedRange(row, col).second;
            if (last > col) setSpan(row - first, col, 1, last - col + 1);
            // Jumps past the run, so each one is set once and from its first column.
            col = last + 1;
        }
    horizontalHeader()->viewport()->update();
    for (auto it = m_mergeCol.constBegin(); it != m_mergeCol.constEnd(); ++it) {
        if (!it.value() || it.key() >= Cols()) continue;
        const int col = it.key();
        int start = m_fixedRows;
        // Goes one past the last row to close the final run. With one fixed row and A, A, A, B in
        // rows 1 to 4, row 4 differs and a span of 3 is set at model row 0. Comparing the whole
        // column also fetches its pending rows.
        for (int r = m_fixedRows + 1; r <= Rows(); ++r) {
            if (r < Rows() && TextMatrix(r, col) == TextMatrix(start, col)) continue;
            if (r - start > 1) setSpan(start - first, col, r - start, 1);
            start = r;
        }
    }
}

// Cells are parted by tabs and rows by carriage returns. In a grid without data rows Row() is -1
// and the text is empty.
QString FlexGrid::Clip() const {
    const int r1 = std::min(Row(), RowSel()), r2 = std::max(Row(), RowSel());
    const int c1 = std::min(Col(), ColSel()), c2 = std::max(Col(), ColSel());
    QStringList lines;
    for (int r = r1; r <= r2 && r >= 0; ++r) {
        QStringList cells;
        for (int c = c1; c <= c2; ++c)
            cells << TextMatrix(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\r'));
}

namespace {
QList<QStringList> parseClip(const QString& text) {
    QString t = text;
    // Pairs are replaced before single returns; otherwise each pair would count as two line ends.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A final line end adds no row, and an empty text gives no rows at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QStringList> out;
    for (const QString& l : lines)
        out << l.split(QLatin1Char('\t'));
    return out;
}
} // namespace

// Writes the text into the selected block and ignores what lies beyond it: three rows of three
// cells on a selection of two by two fill four cells. Selected cells without a counterpart keep
// their text.
void FlexGrid::setClip(const QString& text) {
    const int r1 = std::min(Row(), RowSel()), r2 = std::max(Row(), RowSel());
    const int c1 = std::min(Col(), ColSel()), c2 = std::max(Col(), ColSel());
    const QList<QStringList> cells = parseClip(text);
    for (int i = 0; i < cells.size() && r1 + i <= r2; ++i)
        for (int j = 0; j < cells[i].size() && c1 + j <= c2; ++j)
            setTextMatrix(r1 + i, c1 + j, cells[i][j]);
}

void FlexGrid::copyToClipboard() const {
    QApplication::clipboard()->setText(Clip());
}

void FlexGrid::pasteFromClipboard() {
    const QString text = QApplication::clipboard()->text();
    // A single cell is taken as the top left corner and the selection grows to the size of the
    // text, as far as the grid reaches. At row 3, column 1, two lines of three cells select rows 3
    // to 4 and columns 1 to 3.
    if (Row() == RowSel() && Col() == ColSel()) {
        const QList<QStringList> cells = parseClip(text);
        int width = 0;
        for (const QStringList& l : cells)
            width = std::max(width, static_cast<int>(l.size()));
        const int r2 = std::min(Rows() - 1, Row() + static_cast<int>(cells.size()) - 1);
        const int c2 = std::min(Cols() - 1, Col() + width - 1);
        // An empty clipboard makes r2 smaller than the current row, so the selection stays.
        if (r2 >= Row() && c2 >= Col()) select(Row(), Col(), r2, c2);
    }
    setClip(text);
}

// Sorts the data rows by one column, with numbers before texts when ascending: 10, abc, 9 and an
// empty cell become 9, 10, empty, abc. Rows with equal keys keep their order, and fewer than two
// data rows are left alone.
void FlexGrid::Sort(int col, bool ascending) {
    settleRows();
    if (col < 0 || col >= Cols() || Rows() <= m_fixedRows + 1) return;
    const int first = m_fixedRows;
    std::vector<int> order(Rows() - first);
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = first + static_cast<int>(i);
    // Numbers are read once, not per comparison.
    std::vector<double> num(Rows());
    std::vector<char> isNum(Rows());
    for (int r = first; r < Rows(); ++r)
        isNum[r] = toNumber(m_model->m_cells[r].at(col), num[r]);
    const auto less = [&](int a, int b) {
        if (isNum[a] && isNum[b]) return num[a] < num[b];
        if (isNum[a] != isNum[b]) return static_cast<bool>(isNum[a]);
        return m_model->m_cells[a].at(col).compare(m_model->m_cells[b].at(col)) < 0;
    };
    // Descending swaps the arguments instead of negating the result; a negation would put equal
    // rows before each other, which the algorithm does not allow.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ascending ? less(a, b) : less(b, a); });
    m_model->beginResetModel();
    // The fixed rows stay in front. The rows move only now, because the comparison above still
    // read their texts in place.
    std::vector<QStringList> cells(m_model->m_cells.begin(), m_model->m_cells.begin() + first);
    std::vector<QVariant> data(m_model->m_rowData.begin(), m_model->m_rowData.begin() + first);
    std::vector<QHash<int, QColor>> back(m_model->m_rowBack.begin(), m_model->m_rowBack.begin() + first);
    cells.reserve(Rows());
    data.reserve(Rows());
    back.reserve(Rows());
    for (int r : order) {
        // Texts, data and colours move together, so a row keeps what belongs to it.
        cells.push_back(std::move(m_model->m_cells[r]));
        data.push_back(std::move(m_model->m_rowData[r]));
        back.push_back(std::move(m_model->m_rowBack[r]));
    }
    m_model->m_cells = std::move(cells);
    m_model->m_rowData = std::move(data);
    m_model->m_rowBack = std::move(back);
    m_model->endResetModel();
    applyColumnSizes();
    scheduleMerges();
}

bool FlexGrid::EditCell() {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return false;
    // This trigger opens the editor whatever edit triggers the view has set, but edit() still asks
    // BeforeEdit.
    return edit(i, QAbstractItemView::AllEditTriggers, nullptr);
}

bool FlexGrid::isEditing() const {
    return state() == QAbstractItemView::EditingState && m_editor;
}

// During a check this is the text taken when the check began, so a handler reads the value it has
// to judge.
QString FlexGrid::EditText() const {
    if (m_validating) return m_validatingText;
    return m_editor ? FlexGridDelegate::editorText(m_editor) : QString();
}

void FlexGrid::setEditText(const QString& text) {
    if (m_editor) FlexGridDelegate::setEditorText(m_editor, text);
}

// Asks BeforeEdit only when an editor would really open: the cell is editable, none is open and
// the trigger is enabled. Without these tests handlers would be asked about clicks and keys that
// start no edit.
bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool wouldOpen = index.isValid() && (m_model->flags(index) & Qt::ItemIsEditable) &&
                           state() != QAbstractItemView::EditingState &&
                           (trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger));
    if (wouldOpen) {
        bool cancel = false;
        Q_EMIT BeforeEdit(gridRow(index), index.column(), cancel);
        if (cancel) return false;
    }
    return QTableView::edit(index, trigger, event);
}

// Lets ValidateEdit judge the text before it reaches the cell. If it is accepted, the base class
// writes it through the delegate; if refused, the cell keeps its old text and the editor stays
// open.
void FlexGrid::commitData(QWidget* editor) {
    // A box the check shows takes the focus from the editor, which then asks to commit again: the
    // check under way answers for it.
    if (m_validating) return;
    if (!m_editIndex.isValid()) {
        QTableView::commitData(editor);
        return;
    }
    const int row = gridRow(m_editIndex), col = m_editIndex.column();
    m_validatingText = FlexGridDelegate::editorText(editor);
    m_validating = true;
    bool cancel = false;
    Q_EMIT ValidateEdit(row, col, cancel);
    m_validating = false;
    if (cancel) {
        // Ending an edit asks to commit and then to close; this mark tells closeEditor() to turn
        // the second request down.
        m_refuseClose = true;
        return;
    }
    QTableView::commitData(editor);
    // AfterEdit waits for closeEditor(), so that its handlers find the new text in the cell and no
    // editor open.
    m_afterEditPending = true;
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Nor does that loss of focus close the editor while its text is being checked.
    if (m_validating) return;
    if (m_refuseClose) {
        m_refuseClose = false;
        // The refused cell stays current with its editor open.
        const QPersistentModelIndex keep = m_editIndex;
        // Done once more from the event loop, since the key or click that ended the edit may still
        // move the current cell or the focus after this method returns.
        QTimer::singleShot(0, this, [this, keep] {
            if (!keep.isValid()) return;
            if (currentIndex() != keep)
                selectionModel()->setCurrentIndex(keep, QItemSelectionModel::ClearAndSelect);
            if (m_editor) m_editor->setFocus();
        });
        if (currentIndex() != keep) {
            // The current cell is put back at once without signals, so listeners do not take the
            // return for a move by the user.
            QSignalBlocker block(selectionModel());
            selectionModel()->setCurrentIndex(keep, QItemSelectionModel::ClearAndSelect);
        }
        return;
    }
    // Copied before the members are cleared, because AfterEdit needs the cell. Clearing them
    // before the base call makes isEditing() and EditText() report no edit while the editor
    // closes.
    const QPersistentModelIndex edited = m_editIndex;
    m_editIndex = QPersistentModelIndex();
    m_editor = nullptr;
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (m_afterEditPending) {
        m_afterEditPending = false;
        // The index turns invalid if its row was removed in the meantime, and then nothing is
        // reported.
        if (edited.isValid()) Q_EMIT AfterEdit(gridRow(edited), edited.column());
    }
}

// The handler swallows a key by setting it to 0. Another value put there has no effect, as the
// original event is passed on.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    Q_EMIT KeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first, so an edit started by the double-click is under way when DblClick
    // is sent.
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

int FlexGrid::sizeHintForColumn(int column) const {
    if (m_firstPending >= Rows()) return QTableView::sizeHintForColumn(column);
    // While rows are still to come the columns fit the rows at hand, not the blanks after them.
    QHeaderView* h = horizontalHeader();
    const int precision = h->resizeContentsPrecision();
    // At least 1, because Qt takes a precision of 0 as the visible rows only. With m_firstPending
    // 51 below a header, 50 rows are measured.
    const int atHand = std::max(1, m_firstPending - m_model->headerRows());
    if (precision <= 0 || precision > atHand) h->setResizeContentsPrecision(atHand);
    // While set, data() answers blank for pending rows instead of fetching them, so measuring a
    // column does not read the list.
    m_sizing = true;
    const int hint = QTableView::sizeHintForColumn(column);
    m_sizing = false;
    h->setResizeContentsPrecision(precision);
    return hint;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Sent after the base class has handled the move. Going from no cell to a first one counts as
    // a change, as the row was -1 before.
    if (current.row() != previous.row() || current.column() != previous.column()) Q_EMIT RowColChange();
}
