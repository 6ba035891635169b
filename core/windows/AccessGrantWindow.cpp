/*
 * Grants and removes voucher access for the user picked in the top grid. The base class owns the
 * grids, the loading and the shared buttons, while its two subclasses supply the queries, the
 * headings and their own grant buttons. A new user row or an attempted change leads to
 * refillLists, which asks the subclass for both record sets and refills the lower grids. Column 0
 * of each grid holds the key that later calls pass to the database, so the queries must return
 * that key first.
 */
#include "core/windows/AccessGrantWindow.h"

#include "core/LoginState.h"
#include "core/VoucherAccess.h"
#include "core/services/FormServices.h"
#include "platform/MessageBox.h"
#include "platform/grid/FlexGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<QStringList> texts(const Recordset& rows) {
    QList<QStringList> out;
    // The parameter is const and stepping through the rows moves a cursor, hence the local copy.
    Recordset r = rows;
    for (r.MoveFirst(); !r.atEnd(); r.MoveNext()) {
        QStringList cells;
        for (int c = 0; c < r.FieldCount(); ++c) cells << r.Fields(c).toString();
        out << cells;
    }
    return out;
}

// With one fixed row and no fixed columns, data starts at row 1 and column 0 is ordinary data that
// currentKey can read.
FlexGrid* makeGrid(QWidget* parent, const QString& name) {
    auto* g = new FlexGrid(parent);
    g->setObjectName(name);
    g->setEditable(false);
    g->setSelectionByRow(true);
    g->setFixedRows(1);
    g->setFixedCols(0);
    return g;
}
} // namespace

AccessGrantWindow::AccessGrantWindow(const QString& name, const QString& caption, const QString& helpTopic,
                                     QWidget* parent)
    : QWidget(parent), m_helpTopic(helpTopic) {
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    UserGrid = makeGrid(this, QStringLiteral("UserGrid"));
    GridNotIn = makeGrid(this, QStringLiteral("GridNotIn"));
    GridIn = makeGrid(this, QStringLiteral("GridIn"));
    auto* lists = new QHBoxLayout;
    m_buttons = new QVBoxLayout;
    lists->addWidget(GridNotIn, 1);
    lists->addLayout(m_buttons);
    lists->addWidget(GridIn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UserGrid, 1);
    layout->addLayout(lists, 2);
    // While load fills the users, m_loading holds this back; otherwise row changes during the
    // filling would query both lists too early.
    connect(UserGrid, &FlexGrid::RowColChange, this, [this] {
        if (!m_loading) refillLists();
    });
    setFixedSize(720, 520);
}

QPushButton* AccessGrantWindow::addButton(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    m_buttons->addWidget(b);
    return b;
}

void AccessGrantWindow::fill(FlexGrid* grid, const QStringList& headings, const QList<QStringList>& rows) {
    // Read before setRows(1) drops the data, then brought into range below. If row 5 was current
    // and only 3 data rows come back, Rows() is 4 and the clamp gives 3; a heading row 0 becomes
    // 1.
    const int keep = grid->Row();
    grid->setRedraw(false);
    grid->setCols(static_cast<int>(headings.size()));
    grid->setRows(1);
    grid->setRowTexts(0, headings);
    for (const QStringList& r : rows) grid->addRow(r);
    grid->setRedraw(true);
    // Without data rows the clamp's upper bound would be 0, below its lower bound of 1, which
    // std::clamp does not allow.
    if (grid->DataRows() > 0) {
        grid->setRow(std::clamp(keep, 1, grid->Rows() - 1));
        grid->scrollTo(grid->indexOf(grid->Row(), 0));
    }
    grid->resizeColumnsToContents();
}

// A subclass calls this at the end of its constructor: the three shared button pointers are null
// until addButton has made them, and connect needs the real objects.
void AccessGrantWindow::wireCommonButtons() {
    connect(Command1, &QPushButton::clicked, this, [this] {
        // GridNotIn is also empty when no user is selected, so this test keeps grantAll from being
        // called for user 0.
        if (GridNotIn->DataRows() == 0 || !gMainConn) return;
        afterChange(grantAll(selectedUser()));
    });
    auto remove = [this] {
        // Column 0 of GridIn identifies the grant itself, so removing it needs neither the user
        // nor the other side of the grant.
        const QVariant tid = currentKey(GridIn);
        if (!tid.isValid() || !gMainConn) return;
        afterChange(removeGrant(tid.toLongLong()));
    };
    connect(C_Remove, &QPushButton::clicked, this, remove);
    connect(GridIn, &FlexGrid::DblClick, this, remove);
    connect(c_Return, &QPushButton::clicked, this, &QWidget::close);
}

QVariant AccessGrantWindow::currentKey(const FlexGrid* grid) {
    // A current row among the fixed rows would otherwise return the heading text as if it were a
    // key.
    if (grid->DataRows() == 0 || grid->Row() < grid->FixedRows()) return {};
    return grid->TextMatrix(grid->Row(), 0);
}

// An invalid value converts to 0, which refillLists takes as no user.
qint64 AccessGrantWindow::selectedUser() const { return currentKey(UserGrid).toLongLong(); }

void AccessGrantWindow::load() {
    CenterAndStyleForm(this);
    m_loading = true;
    fill(UserGrid, {QStringLiteral("كدكاربر"), QStringLiteral("نام كاربر")},
         gMainConn ? texts(voucheraccess::users(*gMainConn)) : QList<QStringList>());
    // Replaces the row that fill may have kept from an earlier load.
    if (UserGrid->DataRows() > 0) UserGrid->setRow(1);
    m_loading = false;
    // Row changes were ignored during the filling, so the lists are brought up to date once here.
    refillLists();
}

void AccessGrantWindow::refillLists() {
    const qint64 user = selectedUser();
    // User 0 gives an empty record set without a query. This also protects the subclasses, which
    // dereference gMainConn: a load without a connection leaves no user to select.
    fillGranted(user ? granted(user) : Recordset());
    fillNotGranted(user ? notGranted(user) : Recordset());
}

void AccessGrantWindow::afterChange(bool ok) {
    // The error text has to be read before ClearErrors drops it. The lists are refilled after a
    // failure as well, so they show what the database holds rather than what was attempted.
    if (!ok && gMainConn) TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"));
    if (gMainConn) gMainConn->ClearErrors();
    refillLists();
}

void AccessGrantWindow::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 is left to QWidget, like the other keys.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(m_helpTopic);
        return;
    }
    QWidget::keyPressEvent(e);
}

FrmDocAccess::FrmDocAccess(QWidget* parent)
    : AccessGrantWindow(QStringLiteral("FrmDocAccess"), QStringLiteral("دسترسي به اسناد"),
                        QStringLiteral("Html\\Dastresi be Asnad.htm"), parent) {
    // addButton appends to the column between the lists, so the order of these calls is the order
    // on screen from top to bottom.
    C_Write = addButton(QStringLiteral("C_Write"), QStringLiteral("دسترسي اصلاح"));
    C_View = addButton(QStringLiteral("C_View"), QStringLiteral("دسترسي ديدن"));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("همه اصلاح "));
    C_Remove = addButton(QStringLiteral("C_Remove"), QStringLiteral("حذف دسترسي"));
    c_Return = addButton(QStringLiteral("c_Return"), QStringLiteral("بازگشت"));
    connect(C_Write, &QPushButton::clicked, this, [this] { grant(true); });
    connect(C_View, &QPushButton::clicked, this, [this] { grant(false); });
    // A double-click gives the smaller right, viewing only; editing has to be asked for with a
    // button.
    connect(GridNotIn, &FlexGrid::DblClick, this, [this] { grant(false); });
    wireCommonButtons();
}

void FrmDocAccess::grant(bool edit) {
    const QVariant other = currentKey(GridNotIn);
    if (!other.isValid() || !gMainConn) return;
    // The first id is the user who receives the right, the second the user picked in GridNotIn.
    afterChange(voucheraccess::grantUser(*gMainConn, selectedUser(), other.toLongLong(), edit));
}

Recordset FrmDocAccess::granted(qint64 user) { return voucheraccess::grantedUsers(*gMainConn, user); }
Recordset FrmDocAccess::notGranted(qint64 user) { return voucheraccess::notGrantedUsers(*gMainConn, user); }
bool FrmDocAccess::grantAll(qint64 user) { return voucheraccess::grantAllUsers(*gMainConn, user); }
bool FrmDocAccess::removeGrant(qint64 tid) { return voucheraccess::removeUserGrant(*gMainConn, tid); }

void FrmDocAccess::fillGranted(const Recordset& rows) {
    QList<QStringList> data = texts(rows);
    // Column 3 arrives as a number: 1 is shown as edit, and other values, including text that is
    // not a number, as view. Assigning to r[3] requires at least four columns in each row.
    for (QStringList& r : data) r[3] = r.value(3).toInt() == 1 ? QStringLiteral(" اصلاح") : QStringLiteral("ديدن");
    fill(GridIn, {QStringLiteral("كدسيستمي"), QStringLiteral("كدكاربر"), QStringLiteral("نام كاربر"), QStringLiteral("دسترسي")},
         data);
    // The grant's key stays in the grid for currentKey although the user does not see it.
    GridIn->setColHidden(0, true);
}

void FrmDocAccess::fillNotGranted(const Recordset& rows) {
    fill(GridNotIn, {QStringLiteral("كدكاربر"), QStringLiteral("نام كاربر")}, texts(rows));
}

frmTypeAccess1::frmTypeAccess1(QWidget* parent)
    : AccessGrantWindow(QStringLiteral("frmTypeAccess1"), QStringLiteral("دسترسي به اسناد"),
                        QStringLiteral("Html\\Dastresi be Noe Sanad.htm"), parent) {
    C_View = addButton(QStringLiteral("C_View"), QStringLiteral("درج دسترسي "));
    Command1 = addButton(QStringLiteral("Command1"), QStringLiteral("همه "));
    C_Remove = addButton(QStringLiteral("C_Remove"), QStringLiteral("حذف دسترسي"));
    c_Return = addButton(QStringLiteral("c_Return"), QStringLiteral("بازگشت"));
    // Type access has no separate view and edit levels, so the button and the double-click share
    // one slot without an argument.
    connect(C_View, &QPushButton::clicked, this, &frmTypeAccess1::grant);
    connect(GridNotIn, &FlexGrid::DblClick, this, &frmTypeAccess1::grant);
    wireCommonButtons();
}

void frmTypeAccess1::grant() {
    const QVariant type = currentKey(GridNotIn);
    if (!type.isValid() || !gMainConn) return;
    afterChange(voucheraccess::grantType(*gMainConn, selectedUser(), type.toLongLong()));
}

Recordset frmTypeAccess1::granted(qint64 user) { return voucheraccess::grantedTypes(*gMainConn, user); }
Recordset frmTypeAccess1::notGranted(qint64 user) { return voucheraccess::notGrantedTypes(*gMainConn, user); }
bool frmTypeAccess1::grantAll(qint64 user) { return voucheraccess::grantAllTypes(*gMainConn, user); }
bool frmTypeAccess1::removeGrant(qint64 tid) { return voucheraccess::removeTypeGrant(*gMainConn, tid); }

void frmTypeAccess1::fillGranted(const Recordset& rows) {
    fill(GridIn, {QStringLiteral("كدسيستمي"), QStringLiteral("نوع سند")}, texts(rows));
    // Only the type's name remains visible; the hidden key is what removeGrant receives.
    GridIn->setColHidden(0, true);
}

void frmTypeAccess1::fillNotGranted(const Recordset& rows) {
    // Here column 0 is the type's code, which stays visible and is what grant passes on.
    fill(GridNotIn, {QStringLiteral("كدنوع"), QStringLiteral("نوع سند")}, texts(rows));
}
