#include "periods/journal/frmJournal.h"

#include "base/JalaliCalendar.h"
#include "core/dataview/FieldSetup.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "periods/journal/rptKMDocIns.h"
#include "periods/PeriodControls.h"
#include "platform/dataview/CDataView.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmJournal::frmJournal(QWidget* parent)
    : PeriodWindow("frmJournal", QStringLiteral("صدور سند كل"), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    const ListPanes panes = addListPanes(this, layout);
    picGrid = panes.grid;
    picNav = panes.navigation;
    auto* period = new QGridLayout;
    FromDate = new JalaliDateControl(this);
    FromDate->setObjectName(QStringLiteral("FromDate"));
    ToDate = new JalaliDateControl(this);
    ToDate->setObjectName(QStringLiteral("ToDate"));
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false);
        return e;
    };
    FromDoc = box("FromDoc");
    ToDoc = box("ToDoc");
    DocNum = box("DocNum");
    const std::pair<const char*, QWidget*> cells[] = {{"از تاريخ :", FromDate},
                                                      {"تا تاريخ :", ToDate},
                                                      {"از سند :", FromDoc},
                                                      {"تا سند :", ToDoc},
                                                      {"تعداد اسناد :", DocNum}};
    int at = 0;
    for (const auto& [label, w] : cells) {
        period->addWidget(new QLabel(QString::fromUtf8(label), this), at / 2, (at % 2) * 2);
        period->addWidget(w, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    layout->addLayout(period);
    auto* commands = new QHBoxLayout;
    cmdRefresh = namedButton(this, "cmdRefresh", QStringLiteral("↻"));
    cmdRefresh->setToolTip(QStringLiteral("بازخواني"));
    cmdIssue = namedButton(this, "cmdIssue", QStringLiteral("صدور سند كل"));
    cmdDelete = namedButton(this, "cmdDelete", QStringLiteral("حذف آخرين سند"));
    cmdPrint = namedButton(this, "cmdPrint", QStringLiteral("چاپ سند"));
    for (QPushButton* b : {cmdRefresh, cmdIssue, cmdDelete, cmdPrint})
        commands->addWidget(b);
    commands->addStretch(1);
    layout->addLayout(commands);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmJournal::preview);
    connect(cmdIssue, &QPushButton::clicked, this, &frmJournal::issue);
    connect(cmdDelete, &QPushButton::clicked, this, &frmJournal::deleteLast);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    cmdIssue->installEventFilter(this);
    resize(700, 520);
}

frmJournal::~frmJournal() {
    if (m_view) m_view->Done();
}

QString frmJournal::yearPrefix() const {
    return ShortYearText(gFiscalYear);
}

void frmJournal::load() {
    // The special voucher types: opening, closing, year-closing and cost of goods sold.
    QStringList special;
    for (const char* key : {"EftetahCode", "EkhtetamCode", "BastanCode", "BahaCode"}) {
        const Recordset rs = gMainConn->OpenRecordset(
            QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"),
            {QString::fromLatin1(key)});
        if (rs.RecordCount() > 0) special << rs.Fields(0).toString().trimmed();
    }
    m_special = special.join(QLatin1Char(','));
    m_view = new CDataView(*gMainConn, this);
    m_view->setObjectName(QStringLiteral("DataViewJournal"));
    m_view->Init(picGrid, nullptr, nullptr, picNav, 0);
    m_view->setTableName(QStringLiteral("JournalMaster"));
    m_view->setAccessRight(8);
    m_view->setEditInGrid(false);
    m_view->setSQLWhere(QStringLiteral("substr(JournalMaster.JournalDate, 1, 2) = ?"), {yearPrefix()});
    m_view->setSQLOrderBy(QStringLiteral("JournalMaster.JournalNO"));
    CFields& f = m_view->Fields();
    auto add = [&](const char* spec, const char* editor, int flag, const char* caption) {
        addField(f, QString::fromLatin1(spec), QString::fromLatin1(editor), flag, QString::fromUtf8(caption));
    };
    add("JournalMID", "", gIdColumnHidden, "");
    add("JournalNO", "TextBox", 0, "شماره سند");
    add("JournalDate", "TextBox", 2, "تاريخ سند");
    add("FDate", "TextBox", 2, "از تاريخ");
    add("LDate", "TextBox", 2, "تا تاريخ");
    add("FDocNo", "TextBox", 0, "از سند");
    add("LDocNo", "TextBox", 0, "تا سند");
    add("Typeid", "", 1, "");
    m_view->Refresh(false, false);
    nextPeriod();
    CenterAndStyleForm(this);
    gManiFest().ChangeCtlContainer(this, true);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmJournal::nextPeriod() {
    const QString year = yearPrefix();
    const Recordset last = gMainConn->OpenRecordset(
        QStringLiteral(
            "SELECT JournalMID, JournalDate FROM JournalMaster WHERE substr(JournalDate, 1, 2) = ? ORDER "
            "BY JournalNO DESC LIMIT 1"),
        {year});
    QString first;
    if (last.RecordCount() > 0) {
        // The last journal voucher is the list's current one.
        FlexGrid* g = m_view->Grid();
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == last.Fields(0).toString()) g->setRow(r);
        first = ShamsiAddDays(last.Fields(1).toString(), 1);
        // After a journal voucher on the year's last day nothing is left to issue.
        if (!first.startsWith(year)) {
            FromDate->setText(JalaliDateControl::kNoDate);
            ToDate->setText(JalaliDateControl::kNoDate);
            cmdIssue->setEnabled(false);
            return;
        }
    } else {
        const QVariant earliest = gMainConn->Scalar(
            QStringLiteral(
                "SELECT MIN(ISSUE_DATE) FROM AccountMaster WHERE Note = 0 AND ACC_DOC_NO IS NOT NULL AND "
                "substr(ISSUE_DATE, 1, 2) = ?"),
            {year});
        first = earliest.isNull() || earliest.toString().isEmpty() ? year + QStringLiteral("0101")
                                                                   : earliest.toString();
    }
    // The month of the first day, to its real last day (Esfand of a leap year has 30 days).
    const int month = first.mid(2, 2).toInt();
    const int days = ShamsiMonthDays(month, IsShamsiLeapYear(gFiscalYear));
    FromDate->setText(first);
    ToDate->setText(first.left(4) + QString::number(days).rightJustified(2, QLatin1Char('0')));
    cmdIssue->setEnabled(true);
}

void frmJournal::preview() {
    m_view->Refresh(false, false);
    const Recordset rs = gMainConn->OpenRecordset(
        QStringLiteral(
            "SELECT MAX(ACC_DOC_NO), MIN(ACC_DOC_NO), COUNT(*) FROM AccountMaster WHERE Note = 0 AND "
            "ACC_DOC_NO IS NOT NULL AND ISSUE_DATE BETWEEN ? AND ?"),
        {FromDate->text(), ToDate->text()});
    if (!rs.isValid()) {
        showFailure(gMainConn->FirstErrorText());
        return;
    }
    if (rs.RecordCount() == 0) return;
    auto shown = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    ToDoc->setText(shown(rs.Fields(0)));
    FromDoc->setText(shown(rs.Fields(1)));
    DocNum->setText(shown(rs.Fields(2)));
}

void frmJournal::issue() {
    const QVariant off = gMainConn->Scalar(
        QStringLiteral("SELECT YearOff FROM FinantialYear WHERE YearValue = ?"), {gFiscalYear});
    if (off.toInt() != 1) {
        TemplateMsgBox(QStringLiteral("اين عمل بعد از بستن حسابها و سال مالي ميسر مي باشد"), mb::Critical,
                       QStringLiteral("هشدار"), this);
        return;
    }
    int apart = 0;
    if (!m_special.isEmpty()) {
        QVariantList binds{FromDate->text(), ToDate->text()};
        QStringList marks;
        for (const QString& t : m_special.split(QLatin1Char(','))) {
            binds << t.trimmed().toLongLong();
            marks << QStringLiteral("?");
        }
        const QVariant found = gMainConn->Scalar(
            QStringLiteral(
                "SELECT 1 FROM AccountMaster m WHERE m.Note = 0 AND m.ACC_DOC_NO IS NOT NULL AND "
                "m.ISSUE_DATE BETWEEN ? AND ? AND m.Typeid IN (%1) AND EXISTS (SELECT 1 FROM AccountDetail "
                "d WHERE d.masterid = m.Uniqueid) LIMIT 1")
                .arg(marks.join(QLatin1Char(','))),
            binds);
        if (found.isValid() &&
            TemplateMsgBox(
                QStringLiteral("در اين محدوده تاريخي اسنادي از نوع افتتاحيه، اختتاميه،بستن سال و يا بهاي "
                               "تمام شده وجود دارد. اين اسناد مجزا صادر گردد؟ بلي/ خير"),
                mb::YesNo | mb::Information, QStringLiteral("پيغام"), this) == mb::Yes)
            apart = 1;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    gMainConn->ClearErrors();
    QVariantList args{FromDate->text(), ToDate->text(), apart, m_special};
    const bool ok = gMainConn->ExecSP(QStringLiteral("sp_InsertJournal"), args) != CConnection::kCallFailed;
    QApplication::restoreOverrideCursor();
    if (!ok) {
        showFailure(gMainConn->FirstErrorText());
        return;
    }
    m_view->Refresh(false, false);
    nextPeriod();
}

void frmJournal::deleteLast() {
    if (m_view->DataRows() == 0) return;
    if (!gMainConn
             ->Scalar(QStringLiteral("SELECT 1 FROM JournalMaster WHERE substr(JournalDate, 1, 2) = ?"),
                      {yearPrefix()})
             .isValid())
        return;
    if (TemplateMsgBox(QStringLiteral("آيا آخرين سند كل حذف گردد؟ بلي / خير"), mb::YesNo | mb::Information,
                       QStringLiteral("هشدار"), this) != mb::Yes)
        return;
    // On a connection of its own, which the server logs in as the main one.
    std::unique_ptr<CConnection> second = gMainConn->OpenSecondConnection();
    if (!second || !second->isOpen() || !second->BeginTrans()) {
        showFailure(second ? second->FirstErrorText() : QString());
        return;
    }
    QVariantList none;
    if (second->ExecSP(QStringLiteral("Delete_LastJournal"), none) == CConnection::kCallFailed ||
        !second->CommitTrans()) {
        const QString error = second->FirstErrorText();
        if (second->TransactionDepth() > 0) second->RollbackTrans();
        showFailure(error);
        return;
    }
    m_view->Refresh(false, false);
    nextPeriod();
}

report::ReportViewer* frmJournal::print() {
    CField* number = m_view->Fields().Item(QStringLiteral("JournalNO"));
    CField* date = m_view->Fields().Item(QStringLiteral("JournalDate"));
    if (!number || number->Value().toString().trimmed().isEmpty()) return nullptr;
    auto setting = [](const char* key) {
        return gMainConn->Scalar(
            QStringLiteral("SELECT PrefVarCharValue FROM Preferences WHERE PreferenceKey = ?"),
            {QString::fromLatin1(key)});
    };
    auto r = std::make_unique<layouts::rptKMDocIns>();
    const QString title = setting("RepCompTitle").toString();
    r->setCompanyTitle(title.isEmpty() ? gCompanyTitle : title);
    r->setSignatures(
        {setting("SanadSign1"), setting("SanadSign2"), setting("SanadSign3"), setting("SanadSign4")});
    report::DataControl* dc = r->DataControl1();
    dc->Connection = gMainConn.get();
    dc->Source =
        QStringLiteral("SELECT r.*, u.UserName AS UserName FROM Rep_KMDocIns r LEFT JOIN AccUsers u ON "
                       "u.UserID = r.userid WHERE r.DocNo = ? AND r.JournalDate = ? ORDER BY r.BedBesOrder, "
                       "r.DocNo");
    dc->Binds = {number->Value(), date ? date->Value() : QVariant()};
    dc->Recordset = gMainConn->OpenRecordset(dc->Source, dc->Binds);
    if (!dc->Recordset.isValid()) {
        showFailure(gMainConn->FirstErrorText());
        return nullptr;
    }
    return ShowReport(std::move(r));
}

bool frmJournal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdIssue && event->type() == QEvent::FocusIn) preview();
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter moves on as Tab does.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier &&
            !qobject_cast<QPushButton*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return PeriodWindow::eventFilter(watched, event);
}
