#pragma once

#include "vouchers/viewer/frmAccountdetailv.h"
#include "vouchers/viewer/NoteImport.h"

#include <memory>

class QCloseEvent;
class QPushButton;

// The older note editor ("يادداشت"): the voucher viewer with save and delete, its head and cells
// editable as in the voucher editor. It shows the note the older note list opens, a new note, or
// a note read from a text file.
class frmAccountdetailn : public frmAccountdetailv {
    Q_OBJECT
public:
    explicit frmAccountdetailn(QWidget* parent = nullptr);
    ~frmAccountdetailn() override;

    // The one older editor, while it is open.
    static frmAccountdetailn* instance();
    // The open editor, or a new one placed in the main window that `opener` belongs to.
    static frmAccountdetailn* obtain(QWidget* opener);

    // Loads the note Listid.
    void SetList();
    // Empties the grid; with AddFlag set the head becomes a new note's: issuing subsystem 5, the
    // current user as issuer.
    void BlankGrid();
    void SumColumns();

    bool HasUnsavedChanges() const override;
    // save_c: true when the note was written (or nothing had changed).
    bool SaveVoucher() override;
    // Delete_c.
    void deleteNote();
    bool hasChainRow() const override;
    // Columns 6, 5 and 4, each through the check of a typed cell; column 7 becomes current.
    void applyChain(const ChainCodes& codes) override;

    // The grid as comma-separated text, one line a row, into the file chosen (or `path`).
    void SaveRowsAsText(const QString& path = QString());
    static QString rowsAsText(const FlexGrid& grid);
    // Makes the data row whose column 0 holds `number` current.
    void GoToRowNumber(int number);

    // retrieve_c of the older note list: the file chosen (from the home folder), its code page
    // asked, its lines read into the editor as a new note, and the import's errors listed.
    static void ImportNoteFile(QWidget* list, vouchers::VoucherListNavigation* navigation);
    // The file's lines into the grid as a new note; each row's codes are checked against the chart,
    // and what is wrong goes into `errors` and the error window. False when a line of another year
    // stopped the reading: the rows read before it stay.
    bool importNote(const QByteArray& content, bool windowsText, vouchers::import::ImportErrors& errors);

    QPushButton* save_c;
    QPushButton* Delete_c;

protected:
    bool event(QEvent* e) override;
    bool windowKey(QKeyEvent* key) override;
    void closeEvent(QCloseEvent* e) override;
    void cellChanged(int row, int col) override;
    vouchers::rows::EnterMove enterMove(const vouchers::rows::EnterCells& row, int col) const override;
    void moveToNextRow() override;
    void printVoucher() override;
    // Ctrl+G: the row whose column 0 holds the number asked for.
    void goToRow() override;

private:
    void setButtons();
    void editKey(int row, int col, int& key, Qt::KeyboardModifiers mods);
    void validateEdit(int row, int col, bool& cancel);
    bool checkCell(int row, int col, QString& text);
    void afterEdit(int row, int col);
    void describeRow(int row);

    std::unique_ptr<vouchers::RowChecker> m_checker;
    QString m_typeAtLoad;
    bool m_enterPending = false;
    bool m_freshEditor = false;
    bool m_closing = false;
};
