#pragma once

#include "inquiry/turnover/TurnoverQuery.h"
#include "inquiry/turnover/TurnoverRequest.h"
#include "inquiry/turnover/TurnoverRow.h"
#include "vouchers/filters/FilteredVoucherList.h"

#include <optional>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class FlexGrid;
namespace inquiry {
struct MatchResult;
}
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The account turnover ("گردش حساب"): the voucher rows of one account combination over a period,
// one grid row each, in one of four views of their matching. The rows' values are kept beside the
// grid (`rows()`), with the user's marks; the grid shows them.
class frmShowCycle : public QWidget, public TurnoverFilterTarget {
    Q_OBJECT
public:
    explicit frmShowCycle(QWidget* parent = nullptr);
    ~frmShowCycle() override;

    // The one window, while it is open.
    static frmShowCycle* instance();
    // The open window, or a new one placed in the main window that `opener` belongs to (or the
    // program's main window).
    static frmShowCycle* obtain(QWidget* opener = nullptr);

    // Lists `request` in place of whatever was listed before.
    void open(const inquiry::TurnoverRequest& request);
    const inquiry::TurnoverRequest& request() const { return m_request; }

    void SetList() { Fillgrid(); }
    // Lists again with the request, the view and the filter boxes. A refusal or a failure is told
    // and leaves the grid, its marks and its current row as they were.
    void Fillgrid() override;
    void BlankGrid();
    // The filter window's conditions in place of the earlier ones; the opener's voucher types stay.
    void setMyWhere(const vouchers::VoucherConditions& where) override;

    server::TurnoverMode mode() const;
    // The rows listed so far: all of them once `listingComplete()`.
    const QList<inquiry::TurnoverRow>& rows() const { return m_rows; }
    // A long listing in a shown window lists its first screen, and takes in the rest once that
    // screen has been drawn (or before anything that needs every row: find, sort, marking all,
    // export, the matching commands).
    bool listingComplete() const { return !m_rest; }
    // Takes in the rest of the listing now, keeping the marks, the current row and the rows in
    // view; false, with the failure told and the rows shown so far kept, when it cannot be read.
    bool completeListing();
    // Data rows from 0, in the grid's order.
    bool isMarked(int row) const { return m_marks.value(row); }
    QList<inquiry::TurnoverRow> markedRows() const;
    // The row of the grid's current row, or null.
    const inquiry::TurnoverRow* currentRow() const;

    // The sort of the column the grid was last sorted by, then " " or " desc "; empty when unsorted.
    QString SortCols;
    // The filter boxes' values at the last listing.
    QString DocRow, Descript, DebAmount, CredAmount, issue;

    FlexGrid* MSHFlexGrid1;
    QLineEdit* Text1[8];
    QCheckBox* Check1;
    QRadioButton* Option1[4];
    QPushButton* sanad_c;
    QPushButton* export_c;
    QPushButton* Command4;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command7;
    QPushButton* cmdExcel;
    QPushButton* Command6;
    QPushButton* Command5;
    QPushButton* return_c;
    QPushButton* area_c;

    // The settings read when the window opens: "Y" lets matching cross fiscal years, and accounts.
    bool analyseDifYear() const { return m_analyseDifYear; }
    bool analyseDifLedger() const { return m_analyseDifLedger; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Refill { Plain, KeepMarks };
    void list(Refill how);
    void showRows();
    void showListing(QList<inquiry::TurnoverRow> rows, const QSet<qint64>& marked, qint64 currentKey,
                     const QString& currentDate, int top);
    QSet<qint64> markedKeys() const;
    void paintMark(int row);
    void toggleMark(int row);
    void markAll(bool on);
    int topRow() const;
    void setTopRow(int row);
    void sortBy(int col);
    void openVoucher();
    void exportGrid();
    // The notice letter of the marked rows, or of every listed row when none is marked.
    void printNotice();
    void showFilter();
    void boxesSwitched();
    void modeChosen();
    // Whether the login holds the "analysis" right; the handlers that need it ask here.
    bool analysisAllowed() const;
    void voucherChanged();
    void matchMarked();
    void deleteMatches(bool listed);
    void showCounterAccounts();
    void tell(const inquiry::MatchResult& result);

    inquiry::TurnoverRequest m_request;
    QList<inquiry::TurnoverRow> m_rows;
    // What reads the rest of a listing that shows its first screen only, and where the window
    // stood before that listing.
    struct Rest {
        inquiry::TurnoverRequest request;
        inquiry::TurnoverCall call;
        QSet<qint64> marked; // kept from the listing before, for the rows not shown yet
        qint64 currentKey = 0, shownKey = 0;
        QString currentDate;
        int top = -1, shownTop = -1;
        int serial = 0;
        bool queued = false;
    };
    std::optional<Rest> m_rest;
    int m_listings = 0;
    QList<bool> m_marks;
    bool m_boxChanged = false;
    bool m_analyseDifYear = false;
    bool m_analyseDifLedger = false;
    int m_sortCol = -1;
    bool m_sortAscending = true;
};
