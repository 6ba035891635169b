/*
 * Turns the choices made in the window into one printed ledger or trial balance. The constructor
 * builds the lists, clear buttons and print buttons; load() then fills the lists from the
 * database, so it has to run before there is anything to choose. A print button calls print(),
 * which has composeRange() read the widgets into a range and a caption, fetches the rows of that
 * range and hands both rows and caption to a new layout for the viewer. The choices stay in the
 * widgets between prints, while range, rows and layout are made anew.
 */
#include "reports/daftarkol/frmDaftarkol.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/widgets/JalaliDateControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/Format.h"
#include "reports/daftarkol/DaftarkolQuery.h"
#include "reports/daftarkol/LedgerLayouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using server::LedgerReport;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

DataCombo* list(QWidget* parent, const char* name) {
    auto* c = new DataCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(260);
    return c;
}

// The list's shown text, empty when nothing is chosen.
QString shown(const DataCombo* c) {
    return c->currentIndex() < 0 ? QString() : c->currentText();
}

} // namespace

namespace reports {

frmDaftarkol::frmDaftarkol(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDaftarkol"));
    setWindowTitle(QStringLiteral("تنظيم گزارش  دفاتر "));
    setLayoutDirection(Qt::RightToLeft);
    // Qt deletes the window once it has closed, whether by Return_c, Escape or its frame, so a
    // caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    doc1 = list(this, "doc1");
    doc2 = list(this, "doc2");
    JalaliDateControl1 = new JalaliDateControl(this);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new JalaliDateControl(this);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    cent1 = list(this, "cent1");
    cent2 = list(this, "cent2");
    taf1 = list(this, "taf1");
    taf2 = list(this, "taf2");
    moyen1 = list(this, "moyen1");
    moyen2 = list(this, "moyen2");
    main1 = list(this, "main1");
    main2 = list(this, "main2");
    // The order here fixes each button's index in Command1, and the place() calls below pass those
    // indexes as plain numbers. The order within a pair varies: doc1 has button 1 and doc2 button
    // 0, but main1 has 2 and main2 has 3. Changing it without changing those numbers would put a
    // button beside a list it does not clear.
    for (DataCombo* c : {doc2, doc1, main1, main2, moyen2, moyen1, taf2, taf1, cent1, cent2}) {
        auto* clear = button(this, "Command1", QStringLiteral("×"));
        clear->setFixedWidth(28);
        // Read before push_back, so the size is this button's own position. The buttons share one
        // object name and are told apart by this property.
        clear->setProperty("Index", static_cast<int>(Command1.size()));
        // Index -1 means no choice: shown() then gives an empty text and composeRange() leaves
        // that bound unset.
        connect(clear, &QPushButton::clicked, c, [c] { c->setCurrentIndex(-1); });
        Command1.push_back(clear);
    }
    // A list with its label and clear button on a row of `grid`.
    auto place = [this](QGridLayout* grid, int row, const QString& label, DataCombo* c, int clear) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(c, row, 1);
        grid->addWidget(Command1[clear], row, 2);
    };

    auto* common = new QGridLayout;
    place(common, 0, QStringLiteral("از سند"), doc1, 1);
    place(common, 1, QStringLiteral("تا سند"), doc2, 0);
    common->addWidget(new QLabel(QStringLiteral("از تاريخ"), this), 0, 3);
    common->addWidget(JalaliDateControl1, 0, 4);
    common->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this), 1, 3);
    common->addWidget(JalaliDateControl2, 1, 4);
    layout->addLayout(common);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    struct Tab {
        QString caption;
        DataCombo *from, *to;
        QString fromLabel, toLabel;
        int fromClear, toClear;
        std::vector<std::pair<QPushButton**, std::pair<const char*, QString>>> buttons;
    };
    // The buttons are listed by the addresses of their member pointers because they do not exist
    // yet; the loop below creates each one and stores it through its address.
    const Tab tabs[] = {
        {QStringLiteral("گزارشهاي مركز ارزش"),
         cent1,
         cent2,
         QStringLiteral("از مركز"),
         QStringLiteral("تا مركز"),
         8,
         9,
         {{&costbalance, {"costbalance", QStringLiteral("تراز مركز ارزش")}},
          {&daftarcost, {"daftarcost", QStringLiteral("ريز مركز ارزش")}}}},
        {QStringLiteral("گزارشهاي تفصيلي"),
         taf1,
         taf2,
         QStringLiteral("از تفصيلي"),
         QStringLiteral("تاتفصيلي"),
         7,
         6,
         {{&tafsilrpt, {"tafsilrpt", QStringLiteral("ريز تفصيلي")}}}},
        {QStringLiteral("گزاشهاي معين"),
         moyen1,
         moyen2,
         QStringLiteral("از حساب معين"),
         QStringLiteral("تاحساب معين"),
         5,
         4,
         {{&agentbalance, {"agentbalance", QStringLiteral("تراز حساب معين")}},
          {&moeinjamerpt, {"moeinjamerpt", QStringLiteral("دفتر معين جامع")}},
          {&agentrpt, {"agentrpt", QStringLiteral("دفتر معين")}}}},
        {QStringLiteral("گزارشهاي كل"),
         main1,
         main2,
         QStringLiteral("از حساب كل"),
         QStringLiteral("تاحساب كل"),
         2,
         3,
         {{&report_c, {"report_c", QStringLiteral("دفتر كل")}},
          {&balancekol, {"balancekol", QStringLiteral("تراز حساب كل")}}}},
    };
    for (const Tab& t : tabs) {
        auto* page = new QWidget(SSTab1);
        auto* grid = new QGridLayout(page);
        // The lists and clear buttons were created as children of the window. Adding them to a
        // grid that belongs to `page` makes the page their parent, so they show and hide with
        // their tab.
        place(grid, 0, t.fromLabel, t.from, t.fromClear);
        place(grid, 1, t.toLabel, t.to, t.toClear);
        auto* row = new QHBoxLayout;
        for (const auto& [member, b] : t.buttons) {
            *member = button(page, b.first, b.second);
            row->addWidget(*member);
        }
        row->addStretch(1);
        grid->addLayout(row, 2, 0, 1, 3);
        SSTab1->addTab(page, t.caption);
    }
    layout->addWidget(SSTab1);

    // Copies the button pointers, so it has to come after the tab loop; before it they are still
    // null and there would be nothing to connect.
    const std::pair<QPushButton*, LedgerReport> prints[] = {
        {costbalance, LedgerReport::TrialCost}, {daftarcost, LedgerReport::Cost},
        {tafsilrpt, LedgerReport::Detail},      {agentbalance, LedgerReport::TrialSubsidiary},
        {moeinjamerpt, LedgerReport::Combined}, {agentrpt, LedgerReport::Subsidiary},
        {report_c, LedgerReport::General},      {balancekol, LedgerReport::TrialGeneral}};
    // The report is copied into the lambda by `r = r`, since a C++17 lambda cannot capture a
    // structured binding by name. The copy also outlives the local array.
    for (const auto& [b, r] : prints)
        connect(b, &QPushButton::clicked, this, [this, r = r] { print(r); });

    Return_c = button(this, "Return_c", QStringLiteral("بازگشت"));
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Return_c);
    layout->addLayout(bottom);
}

bool frmDaftarkol::load() {
    CenterAndStyleForm(this);
    using List = DaftarkolQuery::List;
    const std::tuple<List, DataCombo*, DataCombo*> lists[] = {{List::Vouchers, doc1, doc2},
                                                              {List::General, main1, main2},
                                                              {List::Subsidiary, moyen1, moyen2},
                                                              {List::Detail, taf1, taf2},
                                                              {List::Cost, cent1, cent2}};
    gMainConn->ClearErrors();
    DaftarkolQuery q(*gMainConn);
    // The first pair of lists that cannot be read ends the load: the pairs before it stay filled
    // and the later ones are not tried.
    for (const auto& [l, from, to] : lists)
        if (!q.fillLists(l, *from, *to)) {
            TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
            return false;
        }
    return true;
}

bool frmDaftarkol::composeRange(LedgerReport report, server::LedgerRange& range, QString& caption) {
    // Both results are reset before the dates are checked, so a false return leaves a default
    // range and an empty caption, not those of an earlier call.
    range = server::LedgerRange();
    caption.clear();
    const QString dates[] = {JalaliDateControl1->text(), JalaliDateControl2->text()};
    // kNoDate stands for an empty box and sets no bound. Both boxes are checked before the first
    // bound is written.
    for (const QString& d : dates)
        if (d != JalaliDateControl::kNoDate && !IsShamsiShortDate(d)) {
            TemplateMsgBox(notADateMessage(), mb::OKOnly | mb::Critical, QString(), this);
            return false;
        }
    const QString newLine = QStringLiteral("\n");
    // The list's bound value goes into the range for the query, its shown text into the caption
    // for the reader.
    if (const QString t = shown(doc1); !t.isEmpty()) {
        range.fromDoc = doc1->BoundText();
        caption = QStringLiteral(" از سند ") + t;
    }
    // Only the upper bound ends the caption's line. Vouchers 5 to 9 make one line of their own,
    // while a lower bound of 5 alone lets the dates continue on the same line.
    if (const QString t = shown(doc2); !t.isEmpty()) {
        range.toDoc = doc2->BoundText();
        caption += QStringLiteral(" تا سند ") + t + newLine;
    }
    const QString mask = QStringLiteral("##/##/##");
    if (dates[0] != JalaliDateControl::kNoDate) {
        range.fromDate = dates[0];
        caption += QStringLiteral(" از تاريخ ") + report::formatValue(dates[0], mask);
    }
    if (dates[1] != JalaliDateControl::kNoDate) {
        range.toDate = dates[1];
        caption += QStringLiteral(" تا تاريخ ") + report::formatValue(dates[1], mask) + newLine;
    }

    struct Level {
        DataCombo *from, *to;
        const char *fromWords, *toWords;
    };
    // The general account lists are the starting value, and the other cases replace all four
    // members. Only the lists of the report's own level are read below, so a choice left on
    // another tab changes neither the rows nor the caption.
    Level level{main1, main2, " از كل ", " تا كل "};
    switch (report) {
    case LedgerReport::General:
    case LedgerReport::TrialGeneral:
        break;
    case LedgerReport::Subsidiary:
    case LedgerReport::Combined:
    case LedgerReport::TrialSubsidiary:
        level = {moyen1, moyen2, " از معين ", " تا معين "};
        break;
    case LedgerReport::Detail:
        level = {taf1, taf2, " از تفصيلي ", " تا تفصيلي "};
        break;
    case LedgerReport::Cost:
    case LedgerReport::TrialCost:
        level = {cent1, cent2, " از مركز ", " تا مركز "};
        break;
    }
    if (const QString t = shown(level.from); !t.isEmpty()) {
        range.fromCode = level.from->BoundText();
        caption += QString::fromUtf8(level.fromWords) + t;
    }
    if (const QString t = shown(level.to); !t.isEmpty()) {
        range.toCode = level.to->BoundText();
        caption += QString::fromUtf8(level.toWords) + t;
    }
    // Added even when no account is chosen, so a print without any bound has a caption of one line
    // break.
    caption += newLine;
    return true;
}

report::ReportViewer* frmDaftarkol::print(LedgerReport report) {
    server::LedgerRange range;
    QString caption;
    // composeRange() has already shown its message, so the print just ends here.
    if (!composeRange(report, range, caption)) return nullptr;
    Recordset rows;
    gMainConn->ClearErrors();
    // The errors are cleared before the fetch so that the text shown belongs to it, and again
    // after a failure so that a later call does not report it as its own.
    if (!DaftarkolQuery(*gMainConn).fetch(report, range, rows)) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
        gMainConn->ClearErrors();
        return nullptr;
    }
    // Every print starts from a new layout, fed the rows its procedure gave.
    std::unique_ptr<layouts::FramedReport> layout = layouts::makeLedgerLayout(report);
    report::DataControl* dc = layout->DataControl1();
    // A plain pointer: gMainConn keeps ownership of the connection.
    dc->Connection = gMainConn.get();
    dc->Recordset = rows;
    // The caption and the rows have to be in place before ShowReport(), which takes the layout
    // over.
    layout->control(QStringLiteral("cap"))->setText(caption);
    return ShowReport(std::move(layout));
}

void frmDaftarkol::keyPressEvent(QKeyEvent* event) {
    // Shift+F1 is passed on to the base class, while F1 with another modifier still opens the
    // help.
    if (event->key() == Qt::Key_F1 && !(event->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Re Notebook and Taraz.htm"));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Clicking the button keeps Escape and Return_c on the same closing path.
        Return_c->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace reports
