/*
 * Runs the note window: a list of voucher heads chosen by date and kind, and a surface for editing
 * one head and its rows. The constructor only builds controls; load must follow, since it creates
 * the head view, its fields and the first read. From then on the view's signals drive the window:
 * onFetched works out whether the head may be changed, and onCommand uses that to cancel commands
 * and checks a head before it is saved. The batch commands work on heads marked in grid column 1,
 * each inside a transaction, and then read the list again.
 */
#include "notes/window/frmDocInsert_.h"

#include "base/Codes.h"
#include "base/Digits.h"
#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/Audit.h"
#include "core/dataview/FieldSetup.h"
#include "core/dataview/frmShowHideCols.h"
#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/VoucherChanges.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "notes/window/frmSelDocDlgT.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "vouchers/prints/VoucherPrintQuery.h"
#include "vouchers/prints/VoucherPrints.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kNotEditable = QStringLiteral("اين سند قابل ويرايش نمي باشد");

// The parent owns the widget made here, so it is freed with the window and needs no delete of its
// own.
template <class W> W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    QPushButton* b = named<QPushButton>(parent, name);
    b->setText(text);
    return b;
}

} // namespace

namespace {
// A check box that shows its value and takes neither clicks nor keys.
class ShownOnly : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event before the box sees it; painting, resizing and the rest
    // pass through, so the box still draws its value. It works on the widget's events only, so
    // setting the value from code is unaffected.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

// A window made without a form takes every option from Form's own defaults.
frmDocInsert_::frmDocInsert_(QWidget* parent) : frmDocInsert_(Form{}, parent) {}

// Builds the controls and their connections but reads no heads. Which controls exist depends on
// the form: the tabs, the head panel, the mark buttons, the second print button and the second
// pair of totals can each be absent, which is why later code tests those pointers before using
// them.
frmDocInsert_::frmDocInsert_(const Form& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName(QString::fromLatin1(form.name));
    setWindowTitle(QStringLiteral("سند"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window destroys it, so it has to be created on the heap, and no pointer to it
    // may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Both surfaces start without a parent; adding them to the tabs or to the window's layout
    // below gives them the owner that frees them.
    auto* list = new QWidget;
    auto* edit = new QWidget;
    listSurface = list;
    editSurface = edit;
    if (form.tabs) {
        SSTab1 = named<QTabWidget>(this, "SSTab1");
        SSTab1->addTab(list, QStringLiteral("نمايش اسناد"));
        SSTab1->addTab(edit, QStringLiteral("ويرايش اسناد"));
        (new QVBoxLayout(this))->addWidget(SSTab1);
    } else {
        auto* surface = new QVBoxLayout(this);
        surface->addWidget(list, 1);
        surface->addWidget(edit, 1);
    }

    // The list tab: the range, the kind, the commands, the grid and the totals.
    auto* listLayout = new QVBoxLayout(list);
    auto* top = new QHBoxLayout;
    auto* fromLabel = named<QLabel>(list, "Label1");
    fromLabel->setText(QStringLiteral("از تاريخ"));
    JalaliDateControl1 = named<JalaliDateControl>(list, "JalaliDateControl1");
    auto* toLabel = named<QLabel>(list, "Label2");
    toLabel->setText(QStringLiteral("تا تاريخ"));
    JalaliDateControl2 = named<JalaliDateControl>(list, "JalaliDateControl2");
    auto* fraNote = named<QGroupBox>(list, "fraNote");
    auto* kinds = new QHBoxLayout(fraNote);
    const QString kindTexts[3] = {QStringLiteral("سند"), QStringLiteral("يادداشت"), QStringLiteral("هردو")};
    for (int i = 0; i < 3; ++i) {
        optNote[i] = new QRadioButton(kindTexts[i], fraNote);
        optNote[i]->setObjectName(QStringLiteral("optNote_%1").arg(i));
        kinds->addWidget(optNote[i]);
        // `clicked` answers the user alone: the setChecked call after the loop does not raise it,
        // so choosing the default kind here starts no read.
        connect(optNote[i], &QRadioButton::clicked, this, [this] { applyFilter(); });
    }
    optNote[2]->setChecked(true);
    cmdRefresh = button(list, "cmdRefresh", QStringLiteral("بازخواني"));
    cmdAll = button(list, "cmdAll", QStringLiteral("انتخاب همه"));
    cmdNon = button(list, "cmdNon", QStringLiteral("لغو انتخاب همه"));
    cmdChangeStatus = button(list, "cmdChangeStatus", QStringLiteral("خروج از وضعيت يادداشت سند انتخاب شده"));
    // Without the right this button stays visible but disabled, while the review and delete
    // buttons below are hidden altogether.
    cmdChangeStatus->setEnabled(GetAccessRight(QStringLiteral("cmdChangeStatus")) != 0);
    connect(cmdChangeStatus, &QPushButton::clicked, this, &frmDocInsert_::leaveNoteState);
    CmdBarrasi = button(list, "CmdBarrasi", QStringLiteral("بررسي شده"));
    CmdNoBarrasi = button(list, "CmdNoBarrasi", QStringLiteral("برگشت بررسي"));
    CmdDocDelete = button(list, "CmdDocDelete", QStringLiteral("حذف اسناد"));
    CmdDocPrint[0] = button(list, "CmdDocPrint_0", QStringLiteral("چاپ اسناد"));
    CmdBarrasi->setVisible(GetAccessRight(QStringLiteral("CmdBarrasi")) != 0);
    CmdNoBarrasi->setVisible(GetAccessRight(QStringLiteral("CmdNoBarrasi")) != 0);
    CmdDocDelete->setVisible(GetAccessRight(QStringLiteral("CmdDocDelete")) != 0);
    connect(CmdBarrasi, &QPushButton::clicked, this, [this] { reviewMarked(true); });
    connect(CmdNoBarrasi, &QPushButton::clicked, this, [this] { reviewMarked(false); });
    connect(CmdDocDelete, &QPushButton::clicked, this, &frmDocInsert_::deleteMarked);
    // These two are removed before the layout is filled, and the null pointers are what the `if
    // (w)` in the loop below skips.
    if (form.earlier) {
        // The earlier forms mark every head at once with no command.
        delete cmdAll;
        delete cmdNon;
        cmdAll = cmdNon = nullptr;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             fromLabel, JalaliDateControl1, toLabel, JalaliDateControl2, fraNote, cmdRefresh, cmdAll, cmdNon,
             cmdChangeStatus, CmdBarrasi, CmdNoBarrasi, CmdDocDelete, CmdDocPrint[0]})
        if (w) top->addWidget(w);
    top->addStretch(1);
    listLayout->addLayout(top);
    picGrid = named<QWidget>(list, "picGrid");
    listLayout->addWidget(picGrid, 1);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDocInsert_::refreshList);
    if (!form.earlier) {
        // A second pair of totals under the list.
        auto* totals = new QHBoxLayout;
        auto* debitLabel = named<QLabel>(list, "Label9");
        debitLabel->setText(QStringLiteral("جمع بدهکار"));
        majorlbl1 = named<QLabel>(list, "majorlbl1");
        auto* creditLabel = named<QLabel>(list, "Label8");
        creditLabel->setText(QStringLiteral("جمع بستانکار"));
        minorlbl1 = named<QLabel>(list, "minorlbl1");
        for (QWidget* w : std::initializer_list<QWidget*>{debitLabel, majorlbl1, creditLabel, minorlbl1})
            totals->addWidget(w);
        totals->addStretch(1);
        listLayout->addLayout(totals);
        // The mark is the text of the grid's cell, "1" for marked and "0" for not; markedHeads
        // compares against exactly this text.
        connect(cmdAll, &QPushButton::clicked, this, [this] { setMarks(QStringLiteral("1")); });
        connect(cmdNon, &QPushButton::clicked, this, [this] { setMarks(QStringLiteral("0")); });
    }

    // The edit tab: the head panel with its command bar and navigation.
    auto* editLayout = new QVBoxLayout(edit);
    int at = 0;
    // Heads edited in their grid have no panel.
    if (!form.headsInGrid) {
        picGridM = named<QWidget>(edit, "picGridM");
        auto* headForm = new QGridLayout(picGridM);
        headForm->setContentsMargins(0, 0, 0, 0);
        chkSel = named<QCheckBox>(picGridM, "chkSel");
        chkSel->hide();
        txtACC_DOC_TEMP_NO = named<QLineEdit>(picGridM, "txtACC_DOC_TEMP_NO");
        txtISSUE_DATE = named<QLineEdit>(picGridM, "txtISSUE_DATE");
        cmbSUBSYSTEM_CODE = named<DataCombo>(picGridM, "cmbSUBSYSTEM_CODE");
        txtACC_DOC_NO = named<QLineEdit>(picGridM, "txtACC_DOC_NO");
        txtCONF_IS = named<QLineEdit>(picGridM, "txtCONF_IS");
        chkNote = named<QCheckBox>(picGridM, "chkNote");
        txtDescription = named<QLineEdit>(picGridM, "txtDescription");
        cmbTypeid = named<DataCombo>(picGridM, "cmbTypeid");
        cmbMDocDsc = named<DataCombo>(picGridM, "cmbMDocDsc");
        // The filter lets eventFilter see the box lose focus, the moment at which the chosen text
        // is copied into the description.
        cmbMDocDsc->installEventFilter(this);
        txtInsDate = named<QLineEdit>(picGridM, "txtInsDate");
        txtinserttime = named<QLineEdit>(picGridM, "txtinserttime");
        txtIN_date = named<QLineEdit>(picGridM, "txtIN_date");
        txtCONF_IN = named<QLineEdit>(picGridM, "txtCONF_IN");
        chkEditable = named<QCheckBox>(picGridM, "chkEditable");
        chkuaccess = named<QCheckBox>(picGridM, "chkuaccess");
        const std::pair<const char*, QWidget*> rows[] = {{"شماره فرعي", txtACC_DOC_TEMP_NO},
                                                         {"تاريخ:", txtISSUE_DATE},
                                                         {"سيستم", cmbSUBSYSTEM_CODE},
                                                         {"شماره سند", txtACC_DOC_NO},
                                                         {"كاربر", txtCONF_IS},
                                                         {"ياداشت", chkNote},
                                                         {"شرح استاندارد:", cmbMDocDsc},
                                                         {"شرح سند:", txtDescription},
                                                         {"نوع سند:", cmbTypeid},
                                                         {"تاريخ ثبت سند", txtInsDate},
                                                         {"زمان ثبت سند", txtinserttime},
                                                         {"تاريخ بررسي", txtIN_date},
                                                         {"بررسي كننده", txtCONF_IN},
                                                         {"نوع سندقابل اصلاح؟", chkEditable},
                                                         {"سندقابل اصلاح؟", chkuaccess}};
        // Three labelled boxes to a line, so that the rows below keep the room.
        at = 0;
        for (const auto& [label, control] : rows) {
            auto* caption = new QLabel(QString::fromUtf8(label), picGridM);
            headForm->addWidget(caption, at / 3, (at % 3) * 2);
            headForm->addWidget(control, at / 3, (at % 3) * 2 + 1);
            ++at;
        }
        for (int c = 1; c < 6; c += 2)
            headForm->setColumnStretch(c, 1);
        // The server's part of a head is shown, never typed: the note flag (leaving the note state has
        // its own checks), the final number, the issuer, the times, the review and the access flags.
        for (QLineEdit* box : {txtACC_DOC_NO, txtCONF_IS, txtInsDate, txtinserttime, txtIN_date, txtCONF_IN})
            box->setReadOnly(true);
        // Refusing focus keeps the keyboard away and the filter stops the mouse, so the boxes stay
        // fully drawn instead of greyed. Each filter is a child of its box and goes with it.
        for (QCheckBox* box : {chkNote, chkEditable, chkuaccess}) {
            box->setFocusPolicy(Qt::NoFocus);
            box->installEventFilter(new ShownOnly(box));
        }
    }
    picCmd = named<QWidget>(edit, "picCmd");
    picNav = named<QWidget>(edit, "picNav");
    new QHBoxLayout(picNav);
    auto* headBar = new QHBoxLayout;
    headBar->addWidget(picNav);
    headBar->addWidget(picCmd, 1);
    if (picGridM) editLayout->addWidget(picGridM);
    editLayout->addLayout(headBar);

    // The rows of the head: their grid with its command bar and navigation, the column chooser,
    // the moves, and the descriptions of the current row's accounts.
    picGridD = named<QWidget>(edit, "picGridD");
    picCmdD = named<QWidget>(edit, "picCmdD");
    picNavD = named<QWidget>(edit, "picNavD");
    new QHBoxLayout(picNavD);
    rowsArea = new QHBoxLayout;
    rowsArea->addWidget(picGridD, 1);
    editLayout->addLayout(rowsArea, 1);
    auto* rowsBar = new QHBoxLayout;
    cmdShowHideCols = button(edit, "cmdShowHideCols", QStringLiteral("نمايش ستونها"));
    cmdUpDown[0] = button(edit, "cmdUpDown_0", QStringLiteral("▲"));
    cmdUpDown[1] = button(edit, "cmdUpDown_1", QStringLiteral("▼"));
    rowsBar->addWidget(picNavD);
    rowsBar->addWidget(picCmdD, 1);
    for (QPushButton* b : {cmdUpDown[0], cmdUpDown[1], cmdShowHideCols})
        rowsBar->addWidget(b);
    editLayout->addLayout(rowsBar);
    picDsc = named<QWidget>(edit, "picDsc");
    auto* dsc = new QGridLayout(picDsc);
    dsc->setContentsMargins(0, 0, 0, 0);
    cmbDDocDsc = named<DataCombo>(picDsc, "cmbDDocDsc");
    cmbDDocDsc->installEventFilter(this);
    txtKol = named<QLineEdit>(picDsc, "txtKol");
    txtMoin = named<QLineEdit>(picDsc, "txtMoin");
    txtTafsili1 = named<QLineEdit>(picDsc, "txtTafsili1");
    txtTafsili2 = named<QLineEdit>(picDsc, "txtTafsili2");
    txtArzesh = named<QLineEdit>(picDsc, "txtArzesh");
    const std::pair<const char*, QWidget*> descriptions[] = {
        {"سرفصل كل :", txtKol},           {"سرفصل معين :", txtMoin},   {"سرفصل تفصيلي1 :", txtTafsili1},
        {"سرفصل تفصيلي2 :", txtTafsili2}, {" مركز ارزش :", txtArzesh}, {"شرح رديفهاي قبل", cmbDDocDsc}};
    at = 0;
    // Laid out as the head panel is, three pairs to a line. The cast finds only the line edits, so
    // the account descriptions become read-only while the combo of earlier descriptions can still
    // be chosen from.
    for (const auto& [label, control] : descriptions) {
        dsc->addWidget(new QLabel(QString::fromUtf8(label), picDsc), at / 3, (at % 3) * 2);
        dsc->addWidget(control, at / 3, (at % 3) * 2 + 1);
        if (auto* box = qobject_cast<QLineEdit*>(control)) box->setReadOnly(true);
        ++at;
    }
    for (int c = 1; c < 6; c += 2)
        dsc->setColumnStretch(c, 1);
    editLayout->addWidget(picDsc);
    // There is no grid to choose columns for until the rows view is built. The choice is saved
    // under the window's object name, which comes from the form, so forms with different names
    // keep separate column settings.
    connect(cmdShowHideCols, &QPushButton::clicked, this, [this] {
        if (!vsFlx) return;
        frmShowHideCols chooser(this);
        chooser.ShowCols(vsFlx);
        RunModal(chooser);
        activateWindow();
        frmShowHideCols::SaveColsSetting(vsFlx, objectName());
    });
    connect(cmdUpDown[0], &QPushButton::clicked, this, [this] { moveRow(true); });
    connect(cmdUpDown[1], &QPushButton::clicked, this, [this] { moveRow(false); });
    // The rows view is built on the first visit to the edit tab, which keeps that cost out of
    // opening the window. The flag makes it happen once, and the test of m_view ignores tab
    // changes that come before load has made the head view.
    if (SSTab1 && !form.earlier)
        connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
            if (tab != 1 || mRowsViewBuilt || !m_view) return;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            BuildRowsView();
            mRowsViewBuilt = true;
            QApplication::restoreOverrideCursor();
        });
    auto* editFoot = new QHBoxLayout;
    // The earlier forms have one print button, beside the list's commands.
    if (!form.earlier) CmdDocPrint[1] = button(edit, "CmdDocPrint_1", QStringLiteral("چاپ اسناد"));
    // Each call appends to the foot line at once, so the order of the calls below is the order on
    // screen. Only labels whose text changes later have their pointer kept.
    auto label = [&](const char* name, const QString& text = QString()) {
        QLabel* l = named<QLabel>(edit, name);
        l->setText(text);
        editFoot->addWidget(l);
        return l;
    };
    if (CmdDocPrint[1]) editFoot->addWidget(CmdDocPrint[1]);
    label("Label13", QStringLiteral("جمع بد"));
    majorlbl = label("majorlbl");
    label("Label14", QStringLiteral("جمع بس"));
    minorlbl = label("minorlbl");
    label("lblRight", QStringLiteral("مانده"));
    lblRem = label("lblRem");
    lblLeft = label("lblLeft");
    editFoot->addStretch(1);
    editLayout->addLayout(editFoot);
    // The second button is missing on earlier forms, so each entry is tested before it is
    // connected.
    for (QPushButton* b : CmdDocPrint)
        if (b) connect(b, &QPushButton::clicked, this, &frmDocInsert_::printMarked);
    resize(1180, 720);
}

// The rows view is closed before the head view it depends on. Both are closed here, in the
// destructor's body, while the child widgets they were given still exist; the base class deletes
// those afterwards.
frmDocInsert_::~frmDocInsert_() {
    if (m_rows) m_rows->Done();
    if (m_view) m_view->Done();
}

// The buttons' indexes are cast straight to HeadKind, so button 0 must stay vouchers, 1 notes and
// 2 both; reordering either the captions or the enum would change what is listed.
notes::HeadKind frmDocInsert_::kind() const {
    for (int i = 0; i < 3; ++i)
        if (optNote[i]->isChecked()) return notes::HeadKind(i);
    return notes::HeadKind::Both;
}

// Brings the window to life, in an order that matters: the dates are set first because the first
// filter reads them, the joins and fields are added before the first refresh, and the key filter
// is installed at the end, when the views' own widgets exist.
void frmDocInsert_::load() {
    // In the computer's fiscal year the range is yesterday to today, else the year's last month.
    const QString today = GetTodayShamsi(QString());
    if (gFiscalYear == 1300 + DateYearPart(today)) {
        JalaliDateControl1->setText(
            GregorianToShamsi(QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"))));
        JalaliDateControl2->setText(today);
    } else {
        // With a short year of "98" the range becomes 981201 to 981230. Day 30 serves only as an
        // upper bound, so it also covers a last month of 29 days.
        const QString yy = ShortYearText(gFiscalYear);
        JalaliDateControl1->setText(yy + QStringLiteral("1201"));
        JalaliDateControl2->setText(yy + QStringLiteral("1230"));
    }

    // The earlier forms require no description.
    if (!m_form.earlier) {
        // A preference that is absent or null leaves the description optional; only the text Y, in
        // either case, makes it required. It is read once here, so a changed preference takes
        // effect when the window is next opened.
        const QVariant required = gMainConn->Scalar(
            QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'SanadDesc'"));
        mSanadDescRequired = !required.isNull() && required.toString().toUpper() == QLatin1String("Y");
        const QVariant rowRequired = gMainConn->Scalar(
            QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = 'ArticleDesc'"));
        mArticleDescRequired =
            !rowRequired.isNull() && rowRequired.toString().toUpper() == QLatin1String("Y");
    }

    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(QStringLiteral("DataViewDocM"));
    // On a form that edits heads in the grid picGridM is null, and setEditInGrid below tells the
    // view to edit there instead.
    m_view->Init(picGrid, picGridM, picCmd, picNav, m_form.headOption);
    m_view->setTableName(QStringLiteral("AccountMaster"));
    // The head view deletes nothing itself: heads go with their rows through the batch deletion.
    m_view->setAccessRight(GetAccessRight(QStringLiteral("mnu22")) & ~CDataView::AccessDelete);
    m_view->setEditInGrid(m_form.headsInGrid);
    const qint64 user = gUserID;
    // Both joins are tied to the current user. As left joins they keep a head that matches no
    // grant, which an administrator needs; for other users the filter's test on UserType.UserID
    // then drops the heads whose type was not granted. The fields and the filter name these two
    // tables, so the joins cannot be left out.
    m_view->AddBoundJoin(QStringLiteral("AccountMaster"), CDataView::LeftJoin,
                         QStringLiteral("AccessToOtherDocs"), QStringLiteral("userid"),
                         QStringLiteral("DetailUserid"), QStringLiteral("AccessToOtherDocs.MasterUserid = ?"),
                         {user});
    m_view->AddBoundJoin(QStringLiteral("AccountMaster"), CDataView::LeftJoin, QStringLiteral("UserType"),
                         QStringLiteral("Typeid"), QStringLiteral("TypeID"),
                         QStringLiteral("UserType.UserID = ?"), {user});
    m_view->setInsertSPName(QStringLiteral("AccountMaster_Insert_"));
    m_view->setUpdateSPName(QStringLiteral("AccountMaster_Update_"));
    // The first read lists both kinds, in agreement with the button the constructor checked.
    // Earlier forms list archived heads too, and applyFilter has to make the same choice or the
    // list would change on the first refresh.
    const notes::HeadFilter f = notes::headFilter(
        JalaliDateControl1->text(), JalaliDateControl2->text(), notes::HeadKind::Both, user,
        gUserGroupName == kAdminGroupName, m_form.earlier ? notes::Archived::Listed : notes::Archived::Left);
    m_view->setSQLWhere(f.condition, f.binds);
    m_view->setSQLOrderBy(QStringLiteral("AccountMaster.ISSUE_DATE, AccountMaster.ACC_DOC_TEMP_NO"));
    vsFlxM = m_view->Grid();

    addHeadFields();
    CFields& fields = m_view->Fields();
    for (const char* lookup : {"SUBSYSTEM_CODE", "Typeid"})
        if (CField* f = fields.Item(QString::fromLatin1(lookup))) f->RefreshList(2, 0);
    connect(m_view, &CDataView::FillDetailsWithData, this, &frmDocInsert_::onFetched);
    connect(m_view, &CDataView::CommandClick, this, &frmDocInsert_::onCommand);
    // A saved head is announced from here, by its key; the batch commands announce their own
    // changes after they commit.
    connect(m_view, &CDataView::AfterCommandClick, this, [this](int command) {
        gManiFest().ChangeCtlContainer_DataView(this);
        if (command == CDataView::cmdSave) VoucherChanges::notify(m_view->CurrentKey().toLongLong());
        // After a save the focus walks on past the head panel.
        if (command == CDataView::cmdSave && !m_form.earlier)
            for (int i = 0; i < 20; ++i)
                focusNextChild();
    });
    // A click anywhere in the grid arrives here, and toggleMark itself sorts out whether it fell
    // on a mark.
    connect(vsFlxM, &QAbstractItemView::clicked, this, [this] { toggleMark(); });
    if (m_form.earlier) {
        // Both views from the start: the rows follow the current head from its first read.
        BuildRowsView();
        m_view->Refresh(false, false);
    } else {
        m_view->Refresh(true, false);
    }
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    if (SSTab1) SSTab1->setCurrentIndex(0);
    previewKeys();
}

// Declares the columns the head view reads and the control or grid editor that goes with each. The
// first three entries must keep their places: the rest of the class reads the mark, the key and
// the voucher number from grid columns 1, 2 and 3 by number, while other columns are looked up by
// name.
void frmDocInsert_::addHeadFields() {
    const qint64 user = gUserID;
    // This text becomes the ELSE branch of the uaccess column. A user's own heads always give 1;
    // for other people's heads an administrator gets 1 as well, and anyone else gets the access
    // recorded in the grant. onFetched allows changes only when the result is 1.
    const QString userAccess =
        gUserGroupName == kAdminGroupName ? QStringLiteral("1") : QStringLiteral("AccessToOtherDocs.Access");
    struct HeadField {
        QString spec;
        QWidget* panel;
        // The editor the view makes when heads are edited in the grid.
        const char* inGrid;
        int flag;
        QString caption;
        QVariant value;
    };
    // Sel is a constant 0 in the query, not a stored column, so a mark lives only in the grid.
    // This is why a head read again needs its mark put back by refetchHead or onFetched.
    const QList<HeadField> head{
        {QStringLiteral("{0} As Sel"), chkSel, "CheckBox", 0, QStringLiteral(" "), {}},
        {QStringLiteral("Uniqueid"), nullptr, "", gIdColumnHidden, {}, {}},
        {QStringLiteral("ACC_DOC_TEMP_NO"), txtACC_DOC_TEMP_NO, "TextBox<Disabled>", 0,
         QStringLiteral("شماره فرعي"), 0},
        {QStringLiteral("ISSUE_DATE"), txtISSUE_DATE, "TextBox", 2, QStringLiteral("تاريخ سند"),
         GetTodayShamsi(QString())},
        {QStringLiteral("SUBSYSTEM_CODE->Typename"), cmbSUBSYSTEM_CODE, "DataCombo<Disabled>", 0,
         QStringLiteral("سيستم"), 5},
        {QStringLiteral("ACC_DOC_NO"),
         txtACC_DOC_NO,
         "TextBox<Disabled>",
         0,
         QStringLiteral("شماره سند"),
         {}},
        // The issuer's name from the location's users, a view of the connection's own.
        {QStringLiteral(
             "{(SELECT AccUsers.UserName FROM AccUsers WHERE AccUsers.UserID = AccountMaster.CONF_IS)} "
             "As UserName"),
         txtCONF_IS,
         "TextBox<Disabled>",
         0,
         QStringLiteral("كاربر"),
         {}},
        {QStringLiteral("userid"), nullptr, "", 1, {}, user},
        {QStringLiteral("Note"), chkNote, "CheckBox<Disabled>", 0, QStringLiteral("ياداشت"), 1},
        {QStringLiteral("Editenum"), nullptr, "", 1, {}, 0},
        // The standard description is no column: choosing one writes it into the description.
        {QStringLiteral("{''} as MDocDsc"), cmbMDocDsc, "DataCombo", 0, QStringLiteral("شرح استاندارد"), {}},
        {QStringLiteral("Description"), txtDescription, "TextBox", 0, QStringLiteral("توضيحات"), {}},
        {QStringLiteral("Typeid->Typename"), cmbTypeid, "DataCombo", 0, QStringLiteral("نوع سند"), 1},
        {QStringLiteral("{JalaliDate(GYMD(AccountMaster.InsertTime), 'SHORT')} As InsDate"),
         txtInsDate,
         "TextBox<Disabled>",
         2,
         QStringLiteral("تاريخ ثبت سند"),
         {}},
        {QStringLiteral("inserttime"),
         txtinserttime,
         "TextBox<Disabled>",
         0,
         QStringLiteral("زمان ثبت سند"),
         {}},
        {QStringLiteral("IN_date"), txtIN_date, "TextBox<Disabled>", 2, QStringLiteral("تاريخ بررسي"), {}},
        {QStringLiteral("CONF_IN"), txtCONF_IN, "TextBox<Disabled>", 0, QStringLiteral("بررسي كننده"), {}},
        {QStringLiteral("AccessToOtherDocs.TID"), nullptr, "", 1, {}, {}},
        {QStringLiteral("UserType.TID"), nullptr, "", 1, {}, {}},
        {QStringLiteral("AccountType.Editable as Editable"),
         chkEditable,
         "CheckBox<Disabled>",
         0,
         QStringLiteral("نوع سندقابل اصلاح؟"),
         {}},
        {QStringLiteral("{CASE WHEN AccountMaster.userid = %1 THEN 1 ELSE %2 END} AS uaccess")
             .arg(user)
             .arg(userAccess),
         chkuaccess,
         "CheckBox<Disabled>",
         0,
         QStringLiteral("سندقابل اصلاح؟"),
         {}},
        // Read with the head and handed to the update, which refuses a head changed since.
        {QStringLiteral("{AccountMaster.TimeStamp} As RowVersion"), nullptr, "", 1, {}, {}},
    };
    // The order list holds pointers into `head`, so `head` must not be changed or go out of scope
    // before the loop below has finished.
    QList<const HeadField*> order;
    for (const HeadField& f : head)
        order << &f;
    // Indexes count from 0 in the list above, so an entry inserted before the type or the flags
    // means changing these constants. Moving entry 19 to 13 pushes entries 13 to 18 up by one and
    // leaves entry 20 where it was, so the second move can still take it from 20 and place it at
    // 14.
    if (m_form.headsInGrid) {
        // In the grid the two access flags follow the type.
        const int type = 12, editable = 19;
        order.move(editable, type + 1);
        order.move(editable + 1, type + 2);
    }
    CFields& fields = m_view->Fields();
    // Two overloads of addField are in use: one takes the panel's widget, which may be null, the
    // other the name of the editor to make in the grid. Hidden fields have an empty editor name
    // and go through the first even when heads are edited in the grid.
    for (const HeadField* f : order) {
        if (!m_form.headsInGrid || !*f->inGrid)
            addField(fields, f->spec, f->panel, f->flag, f->caption, f->value);
        else
            addField(fields, f->spec, QString::fromLatin1(f->inGrid), f->flag, f->caption, f->value);
    }
}

// The mark is saved before the read and written back only if the grid still stands on the same
// row, since otherwise it would land on another head. With no current data row the saved text is
// empty and nothing is restored.
void frmDocInsert_::refetchHead() {
    const int r = vsFlxM->Row();
    const QString mark = r >= vsFlxM->FixedRows() ? vsFlxM->TextMatrix(r, 1) : QString();
    m_view->FetchCurRecord();
    // Reading the head rewrites its row; its mark stays.
    if (!mark.isEmpty() && vsFlxM->Row() == r) vsFlxM->setTextMatrix(r, 1, mark);
}

// Key presses go to the focused child and not to the window, so the window filters every
// descendant. Only widgets existing at the moment of the call are reached. Those that already had
// this filter do not get it twice, because Qt moves an installed filter instead of adding it
// again.
void frmDocInsert_::previewKeys() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Takes the dates and the kind from the controls as they stand, replaces the view's condition and
// reads the list again. Before load there is no view, and the call does nothing.
void frmDocInsert_::applyFilter() {
    if (!m_view) return;
    const notes::HeadFilter f = notes::headFilter(
        JalaliDateControl1->text(), JalaliDateControl2->text(), kind(), gUserID,
        gUserGroupName == kAdminGroupName, m_form.earlier ? notes::Archived::Listed : notes::Archived::Left);
    m_view->setSQLWhere(f.condition, f.binds);
    m_view->Refresh(false, false);
}

// Collects the marked heads as copies of the grid's text, so callers may refresh or change the
// grid while they work through the list. A row without a key is left out even if its mark cell
// says 1.
QList<frmDocInsert_::MarkedHead> frmDocInsert_::markedHeads() const {
    QList<MarkedHead> out;
    const int noteCol = vsFlxM->ColIndex(QStringLiteral("Note")),
              reviewCol = vsFlxM->ColIndex(QStringLiteral("CONF_IN"));
    for (int r = vsFlxM->FixedRows(); r < vsFlxM->Rows(); ++r) {
        const QString id = vsFlxM->TextMatrix(r, 2).trimmed();
        if (vsFlxM->TextMatrix(r, 1) != QLatin1String("1") || id.isEmpty()) continue;
        // The note flag can show as a number or as a word: empty, "0" and "False" in any case mean
        // a voucher, anything else, such as "1" or "True", a note. A head counts as reviewed as
        // soon as CONF_IN holds any text.
        const QString note = vsFlxM->TextMatrix(r, noteCol).trimmed();
        out.append({id, vsFlxM->TextMatrix(r, 3).trimmed(),
                    !(note.isEmpty() || note == QLatin1String("0") ||
                      note.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0),
                    !vsFlxM->TextMatrix(r, reviewCol).trimmed().isEmpty()});
    }
    return out;
}

// Serves both directions: true marks the heads as reviewed, false takes the review back. The user
// confirms first, and the list, the other windows and the success message follow only after the
// commit.
void frmDocInsert_::reviewMarked(bool review) {
    if (!gMainConn) return;
    const QString question =
        review
            ? QStringLiteral("تمام اسناد انتخابي به بررسي شده تبديل مي شوند.") + QStringLiteral("\r\n") +
                  QStringLiteral("آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را به بررسي شده تبديل "
                                 "نماييد؟")
            : QStringLiteral("تمام اسناد انتخابي از حالت بررسي شده خارج مي شوند.") + QStringLiteral("\r\n") +
                  QStringLiteral("آيا مطمئن هستيد كه مي خواهيد تمام اسناد انتخاب شده را از حالت بررسي شده "
                                 "خارج نماييد؟");
    if (TemplateMsgBox(question, mb::YesNo | mb::Question, QStringLiteral("پرسش"), this) != mb::Yes) return;
    // The marks are read after the question is answered and before the list is refreshed.
    const QList<MarkedHead> heads = markedHeads();
    gMainConn->ClearErrors();
    // All the heads or none.
    CTransaction t(*gMainConn);
    bool ok = t.isOpen();
    for (const MarkedHead& h : heads) {
        if (!ok) break;
        // Notes are never reviewed; a head already so is passed over.
        if (h.note || h.reviewed == review) continue;
        QVariantList v{h.id.toLongLong(), review ? 1 : 0};
        // Only a failed call stops the batch here, whereas the deletion below insists on a result
        // of 0. After a failure the loop ends, and `!ok` keeps the commit from being tried.
        ok = gMainConn->ExecSP(QStringLiteral("Review_AccountMaster"), v) != CConnection::kCallFailed;
    }
    if (!ok || !t.commit()) {
        QApplication::beep();
        TemplateMsgBox(QStringLiteral("عمليات لغو گرديد.") + QStringLiteral("\r\n") +
                           QStringLiteral("خطا در درج اطلاعات."),
                       mb::Exclamation, QStringLiteral("خطا."), this);
        return;
    }
    VoucherChanges::notify();
    afterBatch();
    TemplateMsgBox((review ? QStringLiteral("تمام اسناد انتخابي به بررسي شده تبديل شدند.")
                           : QStringLiteral("تمام اسناد انتخابي از حالت بررسي شده خارج شدند.")) +
                       QStringLiteral("\r\n") + QStringLiteral("ثبت موفقيت آميز انجام گرفت."),
                   mb::Information, QStringLiteral("تأييد."), this);
}

// Does nothing in a closed year, and asks twice before anything is deleted; a No to either
// question ends it with no change.
void frmDocInsert_::deleteMarked() {
    if (!gMainConn || gYearClosed) return;
    if (TemplateMsgBox(QStringLiteral("اسناد انتخاب شده با كليه اطلاعات آن حذف شود؟"),
                       mb::YesNo | mb::Question, QStringLiteral("پرسش"), this) != mb::Yes ||
        TemplateMsgBox(QStringLiteral("مطمئنيد اسناد حذف شوند؟"), mb::YesNo | mb::Question,
                       QStringLiteral("پرسش"), this) != mb::Yes)
        return;
    const QList<MarkedHead> heads = markedHeads();
    bool ok = true;
    QString refused;
    {
        // Every marked head or none: a head the server refuses undoes the batch.
        CTransaction t(*gMainConn);
        // The transaction has a block of its own so that it is over before any message appears;
        // otherwise it would stay open for as long as the user left the message standing.
        ok = t.isOpen();
        for (const MarkedHead& h : heads) {
            if (!ok) break;
            gMainConn->ClearErrors();
            QString id = h.id;
            // The deletion and its log entry succeed together: && skips the log when the delete
            // fails, and a log entry that cannot be written fails the head just as a refused
            // delete does.
            ok = gMainConn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), id) == 0 &&
                 LogUserAction(QStringLiteral("DELETE"), QStringLiteral("سندحسابداري"), h.id, *gMainConn);
            // The loop stops at the first failure, so this holds the number of the one head that
            // stopped the batch, for the message below.
            if (!ok) refused = h.number;
        }
        // A commit that fails clears `ok` too, so success is announced only for deletions that
        // were really kept.
        ok = ok && t.commit();
    }
    if (!ok) {
        TemplateMsgBox(QStringLiteral("امكان حذف سند ") + refused + QStringLiteral(" وجود ندارد"),
                       mb::Information, QStringLiteral("پيام"), this);
        return;
    }
    VoucherChanges::notify();
    refreshList();
    TemplateMsgBox(QStringLiteral("اسناد انتخابي با موفقيت حذف شدند"), mb::Information,
                   QStringLiteral("پيام"), this);
}

// Needs a current head with a number, even when it is the marked heads that will be printed.
void frmDocInsert_::printMarked() {
    if (fieldText(QStringLiteral("ACC_DOC_TEMP_NO")).isEmpty()) return;
    if (m_form.earlier) {
        // The voucher in hand, whatever is marked.
        vouchers::prints::printViewedVoucher(fieldText(QStringLiteral("ACC_DOC_TEMP_NO")),
                                             fieldText(QStringLiteral("ISSUE_DATE")), this,
                                             vouchers::prints::VoucherPrintQuery::sidesOrder());
        return;
    }
    // Keys go to the print in the grid's order from top to bottom, which is the order in which
    // markedHeads collects them.
    QList<qint64> ids;
    for (const MarkedHead& h : markedHeads())
        ids << h.id.toLongLong();
    vouchers::prints::printMarkedHeads(ids, this);
}

// Takes the marked notes out of the note state one by one. Heads the procedure turns down are
// gathered by number and reported in a single message at the end, so one unbalanced voucher does
// not hold up the others; a failed call or commit, by contrast, shows its error and ends the run.
void frmDocInsert_::leaveNoteState() {
    if (!gMainConn) return;
    QString unbalanced, withoutRows;
    for (const MarkedHead& h : markedHeads()) {
        // Vouchers already out of the note state are passed over.
        if (!h.note) continue;
        const QString& number = h.number;
        // Each head in a transaction of its own; a failure stops the run, the heads before it keep
        // their new state.
        gMainConn->ClearErrors();
        CTransaction t(*gMainConn);
        // The second value is empty on the way in and carries the procedure's verdict on the way
        // out.
        QVariantList v{h.id.toLongLong(), QVariant()};
        if (!t.isOpen() || gMainConn->ExecSP(QStringLiteral("Unnote_AccountMaster"), v) != 0) {
            QApplication::beep();
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::Exclamation, QStringLiteral("خطا."), this);
            return;
        }
        // Verdict 0 is the only one that commits. For 1, an unbalanced voucher, and 2, one without
        // rows, the transaction ends uncommitted with this turn of the loop, and the head stays a
        // note.
        switch (v.value(1).toInt()) {
        case 0:
            if (!t.commit()) {
                QApplication::beep();
                TemplateMsgBox(gMainConn->FirstErrorText(), mb::Exclamation, QStringLiteral("خطا."), this);
                return;
            }
            // Announced only once the commit has gone through, and for this head alone.
            VoucherChanges::notify(h.id.toLongLong());
            break;
        case 1:
            unbalanced += number + QLatin1Char(' ');
            break;
        case 2:
            withoutRows += number + QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    // Each part is added only if it names a voucher, so a run in which every note passed shows no
    // message.
    QString message;
    if (!unbalanced.isEmpty())
        message = QStringLiteral("سندهاي ") + unbalanced +
                  QStringLiteral(" بالانس نمي باشند و فقط سند بالانس از يادداشت خارج مي شود ") +
                  QLatin1Char('\r');
    if (!withoutRows.isEmpty())
        message += QStringLiteral(" سندهاي ") + withoutRows + QStringLiteral(" فاقد ارتيكل مي باشند");
    if (!message.isEmpty()) TemplateMsgBox(message, mb::Exclamation, QStringLiteral("خطا"), this);
    afterBatch();
}

// Used after a review or a change of note state. On the newer forms refreshList also clears the
// marks, so a second click on a batch button does not take up the same heads again.
void frmDocInsert_::afterBatch() {
    // The earlier forms read the list again as it stands, marks and all.
    if (m_form.earlier)
        m_view->Refresh(false, false);
    else
        refreshList();
}

// If either date is blank the list stays as it is, without a message. Otherwise the filter is
// applied from the controls, and the newer forms also clear the marks and report an empty result.
void frmDocInsert_::refreshList() {
    if (JalaliDateControl1->text() == JalaliDateControl::kNoDate ||
        JalaliDateControl2->text() == JalaliDateControl::kNoDate)
        return;
    applyFilter();
    if (m_form.earlier) return;
    // Besides writing the zeros this forgets the last click, so a later fetch cannot bring back a
    // mark that was just cleared.
    setMarks(QStringLiteral("0"));
    if (vsFlxM->DataRows() == 0)
        TemplateMsgBox(QStringLiteral("اطلاعاتي براي نمايش وجود ندارد."), mb::OKOnly | mb::Information,
                       QStringLiteral("توجه"), this);
}

// Rows without a key are passed over, as they are in toggleMark and markedHeads, so a blank row
// never carries a mark.
void frmDocInsert_::setMarks(const QString& mark) {
    mMarkToggled = false;
    for (int r = vsFlxM->FixedRows(); r < vsFlxM->Rows(); ++r)
        if (!vsFlxM->TextMatrix(r, 2).isEmpty()) vsFlxM->setTextMatrix(r, 1, mark);
}

// Acts only on a data row, in the mark column, with a key. The key and the new value are
// remembered as well as written, because the same click can make the view fetch the head and
// rewrite its row; onFetched then uses them to put the mark back.
void frmDocInsert_::toggleMark() {
    const int r = vsFlxM->Row();
    if (r < vsFlxM->FixedRows() || vsFlxM->Col() != 1 || vsFlxM->TextMatrix(r, 2).isEmpty()) return;
    mMarkToggled = true;
    mMarkedId = vsFlxM->TextMatrix(r, 2);
    // Only "0" turns into "1"; any other text, an empty cell included, becomes "0".
    mMarkValue = vsFlxM->TextMatrix(r, 1) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    vsFlxM->setTextMatrix(r, 1, mMarkValue);
}

// Asks the server for the head's debit and credit totals and shows them with the balance. An empty
// key or a missing connection leaves the labels untouched.
void frmDocInsert_::ShowArticlesSum(const QString& headId) {
    if (headId.trimmed().isEmpty() || !gMainConn) return;
    gMainConn->ClearErrors();
    // Position 0 is the head's key; the procedure fills position 1 with the debit total and 2 with
    // the credit total.
    QVariantList v{headId.trimmed(), QVariant(), QVariant()};
    if (gMainConn->ExecSP(QStringLiteral("GetArticlesSum"), v) != 0) {
        // The labels keep what they had.
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        return;
    }
    const Money d = Money::fromVariant(v.value(1)), c = Money::fromVariant(v.value(2));
    // The balance is the larger side minus the smaller, so it is never negative when both totals
    // are positive. Debit 500 and credit 200 give 500 - 200 = 300 with the debtor's word beside
    // it; 200 and 500 give 300 as well, with the creditor's word. Equal totals give 0 and no word.
    MoneySum debit, credit, left;
    debit.add(d);
    credit.add(c);
    left.add(d > c ? d : c);
    left.add(d > c ? -c : -d);
    // The pair under the list is missing on earlier forms, so each label is tested before it is
    // written.
    for (QLabel* l : {majorlbl, majorlbl1})
        if (l) l->setText(debit.toWholeRialsGrouped());
    for (QLabel* l : {minorlbl, minorlbl1})
        if (l) l->setText(credit.toWholeRialsGrouped());
    lblRem->setText(left.toString());
    lblLeft->setText(d > c ? QStringLiteral("بدهكار") : d < c ? QStringLiteral("بستانكار") : QString());
}

// Runs when the head view has read a head. It sets mHeadEditable, which onCommand and the Alt+N
// key rely on, then shows the totals and restores a mark just clicked. A call with `fetched` false
// changes nothing, so the flag keeps its value from the last head read.
void frmDocInsert_::onFetched(const DataRecord& record, bool fetched) {
    if (!fetched) return;
    const QString id = record.Fields(QStringLiteral("Uniqueid")).toString();
    // The earlier forms leave the review to the row's save.
    mHeadEditable = (m_form.earlier || record.Fields(QStringLiteral("CONF_IN")).isNull()) &&
                    record.Fields(QStringLiteral("uaccess")).toString() == QLatin1String("1") &&
                    record.Fields(QStringLiteral("Editable")).toString() == QLatin1String("1");
    // The totals come after the flag is set, so an error in reading them does not leave the
    // previous head's permission in force.
    ShowArticlesSum(id);
    // A fetch rewrites the head's row, its mark with it: the mark just clicked stays.
    if (mMarkToggled && id == mMarkedId && vsFlxM->Row() >= vsFlxM->FixedRows())
        vsFlxM->setTextMatrix(vsFlxM->Row(), 1, mMarkValue);
    // A remembered click serves for one fetch only; without this, coming back to the same head
    // later would write an outdated mark over it.
    mMarkToggled = false;
}

// Called before the view carries out a command; setting `cancel` stops it. Edit and delete need a
// head the last fetch found changeable, new is open to any head, and save has to pass the checks
// at the end.
void frmDocInsert_::onCommand(int command, bool& cancel) {
    if ((command == CDataView::cmdEdit || command == CDataView::cmdDelete) && !mHeadEditable) {
        cancel = true;
        if (!m_form.earlier)
            TemplateMsgBox(kNotEditable, mb::OKOnly | mb::Exclamation, QStringLiteral("هشدار"), this);
        return;
    }
    // The standard descriptions are read again at the start of each edit, so one added in the
    // meantime can be chosen. Forms without the head panel have no such box.
    if ((command == CDataView::cmdNew || command == CDataView::cmdEdit) && cmbMDocDsc)
        FillDataCombo(*gMainConn, cmbMDocDsc,
                      QStringLiteral("SELECT MDocDsc FROM MasterDocDsc ORDER BY MDocDsc"),
                      QStringLiteral("MDocDsc"), QStringLiteral("MDocDsc"));
    if (command == CDataView::cmdSave) {
        const QString date = fieldText(QStringLiteral("ISSUE_DATE"));
        // The date is checked first, and || leaves out CheckHead when it fails, so the user gets
        // one refusal at a time and the later procedure never receives a malformed date.
        cancel = !CheckHeadDate(date) || !CheckHead(date, fieldText(QStringLiteral("Typeid")),
                                                    fieldText(QStringLiteral("ACC_DOC_TEMP_NO")));
    }
}

// An unknown field and an empty one both give an empty text, so callers need no null test; the
// head view itself must exist.
QString frmDocInsert_::fieldText(const QString& name) const {
    CField* f = m_view->Fields().Item(name);
    return f ? f->Value().toString().trimmed() : QString();
}

// Always returns false, which lets a check show its message and fail in one statement.
bool frmDocInsert_::refuse(const QString& message) {
    TemplateMsgBox(message, mb::OKOnly | mb::Information | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                   QStringLiteral("هشدار"), this);
    return false;
}

// Goes from the cheap tests to the server's: shape, calendar, year, then the procedure. An empty
// date fails without a message. The text has to be six bare digits, so 98/07/01 with its eight
// characters is refused before the calendar is asked; after that, adding zero days must give the
// same text back.
bool frmDocInsert_::CheckHeadDate(const QString& date) {
    if (date.isEmpty()) return false;
    // A day the calendar has, of the login's year (two-digit years by the sliding century).
    if (date.size() != 6 || !codes::isDigitText(date) || ShamsiAddDays(date, 0) != date)
        return refuse(QStringLiteral("تاريخ سند درست وارد نشده است"));
    if (FullYearOfShortDate(date) != gFiscalYear)
        return refuse(QStringLiteral("تاريخ سند با سال سيستم مغاير است"));
    // The procedure takes the date as a number, "980701" as 980701, and answers in the second
    // value. Only -1 refuses the date; a call that fails is refused with the server's own error
    // text.
    QVariantList args{date.toDouble(), QVariant()};
    if (gMainConn->ExecSP(QStringLiteral("Temp_check_"), args) == CConnection::kCallFailed)
        return refuse(gMainConn->FirstErrorText());
    if (args.value(1).toInt() == -1)
        return refuse(QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد"));
    return true;
}

// Runs after the date has passed. It needs a type, a description where the preference asks for
// one, and the procedure's consent to this date for this voucher number.
bool frmDocInsert_::CheckHead(const QString& date, const QString& type, const QString& tempNo) {
    if (type.isEmpty()) return refuse(QStringLiteral("نوع سند انتخاب نشده است"));
    // The flag is set only on the newer forms, and it is tested first so that the description box
    // is not touched when none is required, as on a form without the head panel.
    if (mSanadDescRequired && txtDescription->text().trimmed().isEmpty())
        return refuse(QStringLiteral("شرح سند وارد نشده است"));
    QVariantList args{date, withAsciiDigits(tempNo).toDouble(), QVariant()};
    if (gMainConn->ExecSP(QStringLiteral("CheckDocDateWithFinalDate"), args) == CConnection::kCallFailed)
        return refuse(gMainConn->FirstErrorText());
    // The procedure answers with a message: an empty one means the head is accepted, any other is
    // shown to the user and refuses the save.
    const QString message = args.value(2).toString();
    return message.isEmpty() || refuse(message);
}

// A chosen text replaces the whole description. Leaving the box without a choice keeps what was
// typed, which matters because this runs each time the box loses focus.
void frmDocInsert_::standardDescriptionChosen() {
    const QString chosen = cmbMDocDsc->BoundText();
    if (chosen.isEmpty()) return;
    if (CField* f = m_view->Fields().Item(QStringLiteral("Description"))) f->setValue(chosen);
}

// Handles the window's own keys and returns true for the ones it has used, which stops them from
// reaching the focused control; everything else returns false and is typed as usual.
bool frmDocInsert_::windowKey(QKeyEvent* k) {
    // Only these three modifiers count, so the keypad's own flag does not spoil an exact
    // comparison such as the one for Alt alone.
    const Qt::KeyboardModifiers mods =
        k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (k->key() == Qt::Key_F5 && !m_form.earlier) {
        refreshList();
        return true;
    }
    // Alt+N: another voucher's rows copied into the current head, when the user may change it.
    if (k->key() == Qt::Key_N && mods == Qt::AltModifier) {
        // Without a view, without a current head, or with one the user may not change, no dialog
        // opens; the key is still used up, so it reaches no control.
        const QString id = m_view ? m_view->CurrentKey().toString() : QString();
        if (!id.isEmpty() && mHeadEditable) {
            frmSelDocDlgT copy(this);
            copy.strMasterID = id;
            RunModal(copy);
            // The copy changes the head's note state and rows.
            refetchHead();
        }
        return true;
    }
    if (k->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        ShowHelpTopic(QStringLiteral("Html\\Notes.htm"));
        return true;
    }
    // Enter in a date box moves on as Tab does.
    QWidget* focus = QApplication::focusWidget();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && focus &&
        (JalaliDateControl1->isAncestorOf(focus) || JalaliDateControl2->isAncestorOf(focus))) {
        // The made-up Tab goes to the focused part of the date box and passes through this same
        // filter on the way. It is none of the keys handled here, so it goes on to the control and
        // cannot loop.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        return true;
    }
    return false;
}

// Sees the events of the window and of every widget previewKeys reached. A key the window used
// stops here; a loss of focus is only noted, and still goes on to the widget so that it can finish
// its own handling.
bool frmDocInsert_::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && windowKey(static_cast<QKeyEvent*>(event))) return true;
    // The copy waits until the box is left, so moving through the list does not overwrite the
    // description at every step. On forms without this box the pointer never matches a watched
    // object.
    if (event->type() == QEvent::FocusOut && watched == cmbMDocDsc) standardDescriptionChosen();
    // An earlier description chosen for the row being typed.
    if (event->type() == QEvent::FocusOut && watched == cmbDDocDsc && m_rows &&
        m_rows->State() != CDataView::stBrowse && !cmbDDocDsc->BoundText().isEmpty())
        setRowField(QStringLiteral("Description"), cmbDDocDsc->currentText());
    return QWidget::eventFilter(watched, event);
}

void frmDocInsert_::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Newer forms start with the cursor in the first date of the range; earlier ones leave the
    // focus where Qt puts it.
    if (!m_form.earlier) JalaliDateControl1->setFocus();
}
