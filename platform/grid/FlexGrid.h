#pragma once

#include <climits>
#include <memory>
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <utility>
#include <vector>

class FlexGrid;

// One choice of a combo column: the key the cell stores and the text it shows.
struct ComboItem {
    QString key;
    QString text;
};

// The rows of a long list that reach a grid a page at a time (FlexGrid::setDataRows with a feed).
class GridRowFeed {
public:
    virtual ~GridRowFeed() = default;
    // Appends the rows that follow those read before as cell texts: at least `atLeast` and at
    // most `atMost`, fewer only where the list ends. False when the read failed.
    virtual bool read(int atLeast, int atMost, QList<QStringList>& rows) = 0;
};

// The cells of a FlexGrid: every grid row (fixed ones included) as a list of texts. Row 0 is the
// header when the grid has fixed rows; the view sees the rows below it.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(FlexGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class FlexGrid;
    int headerRows() const;
    QString display(int row, int col) const;

    FlexGrid* m_grid;
    std::vector<QStringList> m_cells;
    std::vector<QVariant> m_rowData;
    std::vector<QHash<int, QColor>> m_rowBack; // cell back colours, by row then column
    int m_cols = 2;
};

// The grid of the windows: rows and columns addressed as the grid's own coordinates (fixed rows
// and columns included), texts in cells, formats and editors per column, editing with a
// validation that may refuse the typed text. Widths are in twips (15 to a pixel).
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    enum ColKind { TextColumn, CheckColumn, ComboColumn };

    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return static_cast<int>(m_model->m_cells.size()); }
    void setRows(int rows);
    int Cols() const { return m_model->m_cols; }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    // Rows below the fixed ones.
    int DataRows() const { return std::max(0, Rows() - m_fixedRows); }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // A whole row's cells at once (missing cells become empty).
    void setRowTexts(int row, const QStringList& cells);
    QStringList RowTexts(int row) const;
    // Appends (row < 0) or inserts a row; `item` holds the cells separated by tabs.
    void AddItem(const QString& item, int row = -1);
    void addRow(const QStringList& cells, int row = -1);
    void RemoveItem(int row);
    // Keeps the fixed rows, removes the others.
    void clearDataRows();
    // Replaces the rows below the fixed ones by these, in one step (missing cells become empty;
    // row data and cell colours start empty). Long lists load this way without a cost per cell.
    void setDataRows(QList<QStringList> rows);
    // A list of `dataRows` rows of which `first` are at hand: the others are read from `rest`
    // when they are painted or reached (cells read or written, rows sorted, inserted, removed).
    // Where the list ends early or a read fails, the rows not read are taken away; RowsFailed
    // tells of a failed read.
    void setDataRows(QList<QStringList> first, int dataRows, std::unique_ptr<GridRowFeed> rest);
    // Reads the rows still to come up to `row` (all of them for -1); false once a read failed.
    bool loadRows(int row = -1);
    // The rows read so far, fixed ones included; Rows() once none is still to come.
    int LoadedRows() const { return std::min(m_firstPending, Rows()); }
    // A value carried by a row (moves with it when the grid sorts).
    QVariant RowData(int row) const;
    void setRowData(int row, const QVariant& value);
    // A cell's own back colour (it moves with its row); an invalid colour puts back the default.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);

    // While false, cell changes do not repaint; setting it true again shows them all.
    void setRedraw(bool on);
    bool Redraw() const { return m_redraw; }

    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // The far corner of the selection (Row/Col is the near one).
    int RowSel() const;
    int ColSel() const;
    void select(int row1, int col1, int row2, int col2);
    void setSelectionByRow(bool byRow);
    bool selectionByRow() const { return m_byRow; }

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    QString ColKey(int col) const { return m_colKey.value(col); }
    void setColKey(int col, const QString& key);
    // The column whose key this is (any case), or -1.
    int ColIndex(const QString& key) const;
    // "#,##0" shows numbers with thousands separators; the cell keeps the text as written.
    QString ColFormat(int col) const { return m_colFormat.value(col); }
    void setColFormat(int col, const QString& format);
    void setColAlignment(int col, Qt::Alignment alignment);
    // The alignment of one fixed-row cell, over its column's (the header's cells are centred).
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    void setColForeColor(int col, const QColor& color);
    void setBackColorAlternate(const QColor& color);

    ColKind colKind(int col) const { return m_colKind.value(col, TextColumn); }
    // A check column: a ticked cell holds `on`, a cleared one `off`.
    void setColCheck(int col, const QString& on = QStringLiteral("1"),
                     const QString& off = QStringLiteral("0"));
    bool cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool checked);
    // A combo column: cells hold keys and show the chosen item's text.
    void setColComboList(int col, const QList<ComboItem>& items);
    QList<ComboItem> ColComboList(int col) const { return m_combo.value(col); }
    // A text shown for a key that is not among the choices.
    void addColComboDisplay(int col, const QString& key, const QString& text);
    void setColText(int col);

    bool Editable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    void setColEditable(int col, bool editable);
    bool cellEditable(int row, int col) const;

    // Equal neighbouring cells of the merged columns are shown as one.
    void setMergeCells(bool on);
    void setMergeCol(int col, bool on);
    // Equal neighbours of a fixed row merge across (with merging on).
    void setMergeRow(int row, bool on);
    // The first and last column of the merged run of `col` in `row`; the column alone when unmerged.
    std::pair<int, int> MergedRange(int row, int col) const;
    void refreshMerges();

    // The selection as text: tabs between cells, carriage returns between rows.
    QString Clip() const;
    // Fills the selection from such a text (CR, LF or CRLF between rows).
    void setClip(const QString& text);
    void copyToClipboard() const;
    // Pastes at the selection; a single selected cell takes as much of the text as the grid holds.
    void pasteFromClipboard();

    // Sorts the data rows by a column (numbers by value, texts as text); stable.
    void Sort(int col, bool ascending = true);
    void setSortOnHeaderClick(bool on) { m_sortOnHeader = on; }

    // Opens the cell editor on the current cell; true when it opened.
    bool EditCell();
    bool isEditing() const;
    // The editor's text while it is open (what the validation tests).
    QString EditText() const;
    void setEditText(const QString& text);
    QWidget* editorWidget() const { return m_editor; }
    // "..." gives the cell editor that opens next a button in the cell, which raises
    // CellButtonClick; the editor takes the list and the grid forgets it.
    QString ComboList() const { return m_cellComboList; }
    void setComboList(const QString& list) { m_cellComboList = list; }

    void setRightToLeft(bool rtl) { setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight); }

    FlexGridModel* gridModel() const { return m_model; }
    QModelIndex indexOf(int row, int col) const;
    int gridRow(const QModelIndex& index) const;

Q_SIGNALS:
    void BeforeEdit(int row, int col, bool& cancel);
    // Raised with the editor's text when the editor is about to close; cancel keeps it open.
    void ValidateEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    // Keys in the grid and in its cell editor; setting key to 0 drops the key.
    void KeyDown(int& key, Qt::KeyboardModifiers shift);
    void KeyDownEdit(int row, int col, int& key, Qt::KeyboardModifiers shift);
    void RowColChange();
    void DblClick();
    void CellChanged(int row, int col);
    // The button of the cell being edited was pressed.
    void CellButtonClick(int row, int col);
    // A read of the rows still to come failed (raised after the read, from the event loop).
    void RowsFailed();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    int sizeHintForColumn(int column) const override;

private:
    friend class FlexGridModel;
    friend class FlexGridDelegate;
    void applyColumnSizes();
    void ensureCols(QStringList& row) const;
    void emitRowChanged(int row);
    void scheduleMerges();
    bool pending(int row) const { return row >= m_firstPending && row < Rows(); }
    // A row about to be read or written by the view or a caller: read with those before it.
    void need(int row) const;
    // Every row read, none left to come (before rows move).
    void settleRows();
    void dropPendingRows();

    FlexGridModel* m_model;
    std::unique_ptr<GridRowFeed> m_feed;
    int m_firstPending = INT_MAX; // rows from this one on are still to come
    bool m_reading = false;
    bool m_readFailed = false;
    mutable bool m_sizing = false;
    mutable int m_viewReads = 0; // reads on behalf of the view (painting) under way
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_redraw = true;
    bool m_editable = false;
    bool m_byRow = false;
    bool m_sortOnHeader = false;
    bool m_sortAscending = true;
    int m_sortCol = -1;
    bool m_merge = false;
    bool m_mergePending = false;
    QHash<int, QString> m_colKey;
    QHash<int, QString> m_colFormat;
    QHash<int, Qt::Alignment> m_colAlign;
    QHash<int, QColor> m_colFore;
    QHash<int, int> m_colWidth;
    QHash<int, ColKind> m_colKind;
    QHash<int, QPair<QString, QString>> m_check;
    QHash<int, QList<ComboItem>> m_combo;
    QHash<int, QHash<QString, QString>> m_comboText;
    QHash<int, bool> m_colEditable;
    QHash<int, bool> m_mergeCol;
    QHash<int, bool> m_mergeRow;
    QHash<std::pair<int, int>, Qt::Alignment> m_cellAlign;

    QWidget* m_editor = nullptr;
    QString m_cellComboList;
    QPersistentModelIndex m_editIndex;
    QString m_validatingText;
    bool m_validating = false;
    bool m_refuseClose = false;
    bool m_afterEditPending = false;
};

// The number shown for a cell text in a format such as "#,##0" or "#,##0.00"; other texts as they are.
QString formatGridNumber(const QString& text, const QString& format);
