/*
 * Lets the user pick a voucher from a date range and copies its rows into the voucher whose id the
 * caller has put in strMasterID. Two read-only views work together: the upper lists the heads in
 * the range, the lower the rows of the current head. Refreshing puts the dates into the head
 * filter and reloads. Copying is left to one server procedure inside a transaction; on success the
 * change is announced and the dialog is accepted, while on failure it stays open for another try.
 */
#include "notes/window/frmSelDocDlgT.h"

#include "base/JalaliCalendar.h"
#include "core/dataview/FieldSetup.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/VoucherChanges.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/NamedControl.h"
#include "notes/window/NoteHeadFilter.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "vouchers/copy/CopyRange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adds the field with its caption, when it has one.
void addField(CDataView& view, const QString& spec, int flag, const QString& caption = QString()) {
    ::addField(view.Fields(), spec, static_cast<QWidget*>(nullptr), flag, caption);
}

// A list of the table's rows that is only read: a grid with its navigation, no commands.
CDataView* listView(QObject* owner, const char* name, const QString& table, QWidget* grid, QWidget* nav) {
    auto* v = new CDataView(*gMainConn, owner);
    v->setObjectName(QString::fromLatin1(name));
    // The two null widgets stand where an editable view passes its detail panel and its command
    // bar.
    v->Init(grid, nullptr, nullptr, nav, 0);
    v->setTableName(table);
    v->setAccessRight(0);
    v->setEditInGrid(false);
    return v;
}

} // namespace

frmSelDocDlgT::frmSelDocDlgT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelDocDlgT"));
    setWindowTitle(QStringLiteral("انتخاب سند"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    Label1 = named<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("از تاريخ"));
    JalaliDateControl1 = named<JalaliDateControl>(this, "JalaliDateControl1");
    Label2 = named<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("تا تاريخ"));
    JalaliDateControl2 = named<JalaliDateControl>(this, "JalaliDateControl2");
    cmdRefresh = named<QPushButton>(this, "cmdRefresh", QStringLiteral("بازخواني"));
    cmdCopy = named<QPushButton>(this, "cmdCopy", QStringLiteral("كپي كردن ارتيكل هاي سند انتخابي"));
    cmdExit = named<QPushButton>(this, "cmdExit", QStringLiteral("بازگشت"));
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in a date box
    // could click one of them.
    for (QPushButton* b : {cmdRefresh, cmdCopy, cmdExit})
        b->setAutoDefault(false);
    picGrid = named<QWidget>(this, "picGrid");
    picNav = named<QWidget>(this, "picNav");
    picGridD = named<QWidget>(this, "picGridD");
    picNavD = named<QWidget>(this, "picNavD");

    auto* range = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label1, JalaliDateControl1, Label2, JalaliDateControl2, cmdRefresh})
        range->addWidget(w);
    range->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdCopy);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    auto* box = new QVBoxLayout(this);
    box->addLayout(range);
    box->addWidget(picGrid, 1);
    box->addWidget(picNav);
    box->addWidget(picGridD, 1);
    box->addWidget(picNavD);
    box->addLayout(bottom);
    resize(1000, 640);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmSelDocDlgT::refresh);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSelDocDlgT::copyRows);
    // Leaving this way gives the caller a rejected dialog, whereas a completed copy gives an
    // accepted one.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // The dates must be in the boxes before buildHeadView, which reads them for its first filter.
    // The row view comes after the head view because it takes that view as its parent, and loading
    // waits until both are complete.
    const vouchers::DateRange r = vouchers::defaultCopyRange(gFiscalYear, GetTodayShamsi(QString()));
    JalaliDateControl1->setText(r.from);
    JalaliDateControl2->setText(r.to);
    buildHeadView();
    buildRowView();
    CenterAndStyleForm(this);
    m_heads->Refresh(true, false);
}

// The row view is closed first because it depends on the head view. Both are closed here, before
// QDialog's destructor deletes the remaining child objects.
frmSelDocDlgT::~frmSelDocDlgT() {
    for (CDataView* v : {m_rows, m_heads})
        if (v) v->Done();
}

void frmSelDocDlgT::buildHeadView() {
    m_heads = listView(this, "DataViewDocM", QStringLiteral("AccountMaster"), picGrid, picNav);
    const qint64 user = gUserID;
    // The grants are those this user holds over the writer of each head. As a left join, it keeps
    // heads without a grant in the list; their TID is NULL, which the uaccess field below tests.
    m_heads->AddBoundJoin(QStringLiteral("AccountMaster"), CDataView::LeftJoin,
                          QStringLiteral("AccessToOtherDocs"), QStringLiteral("userid"),
                          QStringLiteral("DetailUserid"),
                          QStringLiteral("AccessToOtherDocs.MasterUserid = ?"), {user});
    m_heads->AddBoundJoin(QStringLiteral("AccountMaster"), CDataView::LeftJoin, QStringLiteral("UserType"),
                          QStringLiteral("Typeid"), QStringLiteral("TypeID"),
                          QStringLiteral("UserType.UserID = ?"), {user});
    applyRange();
    m_heads->setSQLOrderBy(QStringLiteral("AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO"));
    CDataView& v = *m_heads;
    addField(v, QStringLiteral("Uniqueid"), gIdColumnHidden);
    addField(v, QStringLiteral("ACC_DOC_TEMP_NO"), 0, QStringLiteral("شماره فرعي"));
    addField(v, QStringLiteral("ISSUE_DATE"), 2, QStringLiteral("تاريخ سند"));
    addField(v, QStringLiteral("SUBSYSTEM_CODE->Typename"), 0, QStringLiteral("سيستم"));
    addField(v, QStringLiteral("ACC_DOC_NO"), 0, QStringLiteral("شماره سند"));
    // CONF_IS holds a user id. The subquery turns it into a name for display and leaves the heads
    // in place when no user matches.
    addField(v,
             QStringLiteral("{(SELECT AccUsers.UserName FROM AccUsers WHERE AccUsers.UserID = "
                            "AccountMaster.CONF_IS)} As UserName"),
             0, QStringLiteral("كاربر"));
    addField(v, QStringLiteral("userid"), 1);
    addField(v, QStringLiteral("Note"), 0, QStringLiteral("ياداشت"));
    addField(v, QStringLiteral("Editenum"), 1);
    addField(v, QStringLiteral("Description"), 0, QStringLiteral("توضيحات"));
    addField(v, QStringLiteral("Typeid->Typename"), 0, QStringLiteral("نوع سند"));
    addField(v, QStringLiteral("AccountType.Editable as Editable"), 0, QStringLiteral("نوع سندقابل اصلاح؟"));
    // The user's own heads may be changed; another's as his grant says (the administrator group
    // changes all).
    addField(
        v,
        gUserGroupName == kAdminGroupName
            ? QStringLiteral("{1} AS uaccess")
            : QStringLiteral("{CASE WHEN AccessToOtherDocs.TID IS NULL OR AccessToOtherDocs.MasterUserid = "
                             "AccountMaster.userid THEN 1 ELSE AccessToOtherDocs.Access END} AS uaccess"),
        0, QStringLiteral("سندقابل اصلاح؟"));
    // The insert time appears twice: here converted to a short Jalali date, and in the next field
    // as it is stored.
    addField(v, QStringLiteral("{JalaliDate(GYMD(AccountMaster.InsertTime), 'SHORT')} As InsDate"), 2,
             QStringLiteral("تاريخ ثبت سند"));
    addField(v, QStringLiteral("inserttime"), 0, QStringLiteral("زمان ثبت سند"));
    addField(v, QStringLiteral("IN_date"), 2, QStringLiteral("تاريخ بررسي"));
    addField(v, QStringLiteral("CONF_IN"), 0, QStringLiteral("بررسي كننده"));
    addField(v, QStringLiteral("AccessToOtherDocs.TID"), 1);
    addField(v, QStringLiteral("UserType.TID"), 1);
}

void frmSelDocDlgT::buildRowView() {
    m_rows = listView(this, "DataViewDocD", QStringLiteral("AccountDetail"), picGridD, picNavD);
    // Joined only for the two account descriptions. A row whose code is not in the view is still
    // listed, without them.
    m_rows->AddJoin(QStringLiteral("AccountDetail"), CDataView::LeftJoin, QStringLiteral("vw_AgentFull"),
                    QStringLiteral("LedgerCode"), QStringLiteral("ACC_AGENT_CODE"));
    m_rows->setSQLOrderBy(QStringLiteral("AccountDetail.ACC_DOC_ROW"));
    CDataView& v = *m_rows;
    for (const char* hidden : {"Uniqueid", "masterid", "ACC_AGENT_CODE", "ACC_AGENT_CODE2"})
        addField(v, QString::fromLatin1(hidden), gIdColumnHidden);
    addField(v, QStringLiteral("ACC_DOC_ROW"), 0, QStringLiteral("رديف"));
    addField(v, QStringLiteral("LedgerCode"), 0, QStringLiteral("حساب معين"));
    addField(v, QStringLiteral("vw_AgentFull.MAIN_DESC as MainDesc"), 0, QStringLiteral("شرح حساب كل"));
    addField(v, QStringLiteral("vw_AgentFull.AGENT_DESC as AgentDesc"), 0, QStringLiteral("شرح حساب معين"));
    addField(v, QStringLiteral("Description"), 0, QStringLiteral("شرح"));
    for (const auto& [name, caption] :
         {std::pair{"Debit_Amount", "بدهكار"}, std::pair{"Credit_Amount", "بستانكار"}}) {
        addField(v, QString::fromLatin1(name), 0, QString::fromUtf8(caption));
        // The local addField returns nothing, so the field is fetched again by name to mark it as
        // an amount.
        if (CField* f = v.Fields().Item(QString::fromLatin1(name))) f->setAmount(true);
    }
    addField(v, QStringLiteral("Paygiridate"), 2, QStringLiteral("تاريخ پيگيري"));
    addField(v, QStringLiteral("PaygiriDesc"), 0, QStringLiteral("شماره پيگيري"));
    m_rows->setParentView(m_heads);
}

// Only sets the condition and loads nothing; the caller refreshes afterwards. Both kinds of head
// are asked for, archived ones included, and the user and his group go into the filter with the
// dates.
void frmSelDocDlgT::applyRange() {
    const notes::HeadFilter f =
        notes::headFilter(JalaliDateControl1->text(), JalaliDateControl2->text(), notes::HeadKind::Both,
                          gUserID, gUserGroupName == kAdminGroupName, notes::Archived::Listed);
    m_heads->setSQLWhere(f.condition, f.binds);
}

// If either date is blank, nothing happens and the list keeps its former range.
void frmSelDocDlgT::refresh() {
    if (JalaliDateControl1->text() == JalaliDateControl::kNoDate ||
        JalaliDateControl2->text() == JalaliDateControl::kNoDate)
        return;
    applyRange();
    m_heads->Refresh(false, false);
}

void frmSelDocDlgT::copyRows() {
    // The test is on the rows, not on the heads, so a head without rows is turned away before the
    // server is called.
    if (m_rows->CurrentKey().isNull()) {
        TemplateMsgBox(QStringLiteral("اطلاعاتي براي كپي كردن وجود ندارد"), mb::OKOnly,
                       QStringLiteral("اخطار"), this);
        return;
    }
    const QString target = strMasterID.trimmed();
    // Without a target there is nowhere to copy to, and the dialog stays open. The caller must set
    // strMasterID before showing it.
    if (target.isEmpty()) return;
    gMainConn->ClearErrors();
    // The outcome and the error text live outside the block, so that the message box opens only
    // after the transaction has ended and nothing stays locked while the user reads.
    bool copied = false;
    QString refusal;
    {
        // Every row or none: a row the server refuses undoes those copied before it.
        CTransaction t(*gMainConn);
        QVariantList v{m_heads->CurrentKey().toLongLong(), target.toLongLong(), QVariant()};
        // Each step runs only if the one before it succeeded: no copy without an open transaction
        // and no commit after a failed copy. A failed commit counts as not copied.
        copied = t.isOpen() &&
                 gMainConn->ExecSP(QStringLiteral("AccountDetail_Copy"), v) != CConnection::kCallFailed &&
                 t.commit();
        // Read while the transaction object still exists, before undoing the work uses the
        // connection again.
        if (!copied) refusal = gMainConn->FirstErrorText();
    }
    if (!copied) {
        TemplateMsgBox(refusal.isEmpty() ? QStringLiteral("خطا") : refusal, mb::OKOnly, QStringLiteral("خطا"),
                       this);
        return;
    }
    // Announced only after the commit, so that a window which reloads finds the copied rows.
    VoucherChanges::notify(target.toLongLong());
    accept();
}
