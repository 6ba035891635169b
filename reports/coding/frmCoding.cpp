/*
 * Shows six tabs, each printing one level of the chart of accounts for a range of codes. A
 * constant table describes the tabs, and the constructor, load and print all walk it by the same
 * tab index, which also selects the pair of lists and the open preview. Control runs from
 * construction to load, which fills the lists, and then to print, which reads the two lists,
 * extends the statement of a fresh layout, reads the rows and only then replaces the earlier
 * preview.
 */
#include "reports/coding/frmCoding.h"

#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/services/FormServices.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/grid/DataCombo.h"
#include "platform/MessageBox.h"
#include "platform/report/DataControl.h"
#include "platform/report/ReportViewer.h"
#include "reports/coding/CodingLayouts.h"
#include "reports/coding/CodingRange.h"

#include <memory>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace reports {

namespace {

using MakeLayout = std::unique_ptr<layouts::CodingListReport> (*)();

// Gives each layout class a plain function of one common type, so that the constant table can hold
// it and print can build a layout without knowing its class.
template <typename L> std::unique_ptr<layouts::CodingListReport> make() {
    return std::make_unique<L>();
}

// One tab: its lists and what they are filled from, its print button and layout, and what a print
// adds to the layout's statement.
struct Tab {
    const char* title;
    const char *fromList, *toList, *fromLabel, *toLabel;
    // Across the table each index from 0 to 11 stands once; a repeated one would move a clear
    // button to another tab and tie it to two lists.
    int fromClear, toClear; // indexes in Command1
    const char *button, *buttonCaption;
    const char *listSql, *yielded, *shown;
    MakeLayout layout;
    // The column is the full expression rather than its alias, because a WHERE clause cannot refer
    // to an alias of its own SELECT.
    const char *column, *fromWords, *toWords, *orderBy;
};

// The order of these rows is fixed by the lists and buttons arrays in the constructor, which are
// matched to them by position. A row moved here alone would bind the member pointers to the wrong
// controls.
const Tab kTabs[] = {
    {"گزارشهاي مركز ارزش", "cent1", "cent2", "از مركز", "تا مركز", 8, 9, "daftarcost", "مراكز ارزش",
     "SELECT Cost_CODE, Cost_CODE || ' - ' || COALESCE(cost_DESC, '') AS cname FROM costcenter ORDER BY "
     "Cost_CODE",
     "cost_code", "cname", make<layouts::costrpt>, "costcenter.Cost_CODE", " از مركز ", " تا مركز ",
     "Cost_CODE"},
    {"گزارشهاي تفصيلي", "taf1", "taf2", "از تفصيلي", "تاتفصيلي", 7, 6, "tafsilrpt", "حسابهاي تفصيلي",
     "SELECT ACC_DET_CODE, ACC_DET_CODE || ' - ' || COALESCE(ACC_DET_DESC, '') AS detdes FROM AccDetails "
     "ORDER BY ACC_DET_CODE",
     "acc_det_code", "detdes", make<layouts::tafsilyrpt>, "AccDetails.ACC_DET_CODE", " از تفصيلي ",
     " تا تفصيلي ", "ACC_DET_CODE"},
    {"گزاشهاي معين", "moyen1", "moyen2", "از حساب معين", "تاحساب معين", 5, 4, "agentrpt", "حساب معين ",
     "SELECT AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE AS agcode, "
     "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || ' - ' || COALESCE(AccAgents.ACC_AGENT_DESC, '') "
     "AS "
     "agdes FROM AccMain INNER JOIN AccAgents ON AccMain.Uniqueid = AccAgents.ACC_MAIN_CODE "
     "ORDER BY AccMain.ACC_MAIN_CODE, AccAgents.ACC_AGENT_CODE",
     "agcode", "agdes", make<layouts::moeinrpt>, "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE",
     " از معين ", " تا معين ", "AccMain.ACC_MAIN_CODE, AccAgents.ACC_AGENT_CODE"},
    {"گزارشهاي كل", "main1", "main2", "از حساب كل", "تاحساب كل", 2, 3, "report_c", "حساب كل",
     "SELECT ACC_MAIN_CODE || ' - ' || TRIM(COALESCE(ACC_MAIN_DESC, '')) AS Fullname, ACC_MAIN_CODE FROM "
     "AccMain "
     "ORDER BY ACC_MAIN_CODE",
     "acc_main_code", "fullname", make<layouts::kolrpt>, "ACC_MAIN_CODE", " از كل ", " تا كل ",
     "acc_main_code"},
    {"گزارشهاي مركز ارزش2", "cent21", "cent22", "از مركز", "تا مركز", 11, 10, "daftarcostsub", "مراكز ارزش",
     "SELECT costcenter.Cost_CODE || costcentersub.cost_SUB_CODE AS Cost_CODE, "
     "costcenter.Cost_CODE || costcentersub.cost_SUB_CODE || ' - ' || COALESCE(costcentersub.cost_SUB_DESC, "
     "'') "
     "AS cname FROM costcenter INNER JOIN costcentersub ON costcenter.Uniqueid = costcentersub.cost_CODE "
     "ORDER BY costcenter.Cost_CODE, costcentersub.cost_SUB_CODE",
     "cost_code", "cname", make<layouts::costsubrpt>, "costcenter.Cost_CODE || costcentersub.cost_SUB_CODE",
     " از مركز ", " تا مركز ", "costcenter.Cost_CODE, costcentersub.cost_SUB_CODE"},
    {"گزارشهاي معين2", "moyen21", "moyen22", "از حساب معين", "تاحساب معين", 1, 0, "agentsubrpt",
     "حساب معين 2",
     "SELECT AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || AccAgentsSub.ACC_AGENT_SUB_CODE AS agcode, "
     "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || AccAgentsSub.ACC_AGENT_SUB_CODE || ' - ' || "
     "COALESCE(AccAgentsSub.ACC_AGENT_SUB_DESC, '') AS agdes "
     "FROM AccMain INNER JOIN AccAgents ON AccMain.Uniqueid = AccAgents.ACC_MAIN_CODE "
     "INNER JOIN AccAgentsSub ON AccAgents.Uniqueid = AccAgentsSub.ACC_AGENT_CODE "
     "ORDER BY AccMain.ACC_MAIN_CODE, AccAgents.ACC_AGENT_CODE, AccAgentsSub.ACC_AGENT_SUB_CODE",
     "agcode", "agdes", make<layouts::moein2rpt>,
     "AccMain.ACC_MAIN_CODE || AccAgents.ACC_AGENT_CODE || AccAgentsSub.ACC_AGENT_SUB_CODE", " از معين ",
     " تا معين ", "AccMain.ACC_MAIN_CODE, AccAgents.ACC_AGENT_CODE, AccAgentsSub.ACC_AGENT_SUB_CODE"},
};

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The shown text decides whether the side counts, and the bound value is what gets compared; both
// are read at the moment of printing.
RangeEnd endOf(const DataCombo* list) {
    return {list->currentText(), list->BoundText()};
}

} // namespace

frmCoding::frmCoding(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCoding"));
    setWindowTitle(QStringLiteral("تنظيم گزارش  دفتر كل"));
    setLayoutDirection(Qt::RightToLeft);

    tabs = named<QTabWidget>(this, "tabs");
    for (int i = 0; i < int(Command1.size()); ++i) {
        // The window is the parent only at first: adding the button to the grid of a page below
        // moves it to that page.
        Command1[i] = new QPushButton(this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
        Command1[i]->setFixedWidth(28);
    }
    // Two entries per tab, from-list before to-list: tab 3 takes entries 6 and 7, which are main1
    // and main2.
    DataCombo** lists[] = {&cent1, &cent2, &taf1,   &taf2,   &moyen1,  &moyen2,
                           &main1, &main2, &cent21, &cent22, &moyen21, &moyen22};
    QPushButton** buttons[] = {&daftarcost, &tafsilrpt, &agentrpt, &report_c, &daftarcostsub, &agentsubrpt};
    for (int t = 0; t < int(std::size(kTabs)); ++t) {
        const Tab& tab = kTabs[t];
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        DataCombo* from = *lists[2 * t] = named<DataCombo>(page, tab.fromList);
        DataCombo* to = *lists[2 * t + 1] = named<DataCombo>(page, tab.toList);
        m_lists[t] = {from, to};
        int row = 0;
        for (const auto& [list, label, clear] :
             {std::tuple{from, tab.fromLabel, tab.fromClear}, std::tuple{to, tab.toLabel, tab.toClear}}) {
            list->setMinimumWidth(320);
            grid->addWidget(new QLabel(utf8(label), page), row, 0);
            grid->addWidget(list, row, 1);
            grid->addWidget(Command1[clear], row, 2);
            // The list shows nothing and so is not chosen.
            connect(Command1[clear], &QPushButton::clicked, list, [list] { list->setCurrentIndex(-1); });
            ++row;
        }
        // The two lists used rows 0 and 1, so the button lands in row 2 and the empty row 3 takes
        // up the spare height.
        QPushButton* button = *buttons[t] = named<QPushButton>(page, tab.button, utf8(tab.buttonCaption));
        connect(button, &QPushButton::clicked, this, [this, t] { print(t); });
        grid->addWidget(button, row, 1, Qt::AlignLeft);
        grid->setRowStretch(row + 1, 1);
        tabs->addTab(page, utf8(tab.title));
    }

    Return_c = named<QPushButton>(this, "Return_c", QStringLiteral("بازگشت"));
    connect(Return_c, &QPushButton::clicked, this, &QWidget::close);
    // Return_c is the window's cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to the time when the focus is inside this window, so that it does not close
    // the window from elsewhere in the program.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, Return_c, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Return_c);
    layout->addLayout(bottom);
    // All six tabs side by side: the window is as wide as they need.
    tabs->setUsesScrollButtons(false);
    resize(560, 240);
    CenterAndStyleForm(this);
}

// Each list is filled by its own query, also where two share a statement. The first failure ends
// the loop, so later lists are not tried.
bool frmCoding::load() {
    if (!gMainConn) return false;
    for (int t = 0; t < int(std::size(kTabs)); ++t) {
        const Tab& tab = kTabs[t];
        for (DataCombo* list : {m_lists[t].first, m_lists[t].second}) {
            gMainConn->ClearErrors();
            if (!FillDataCombo(*gMainConn, list, QString::fromUtf8(tab.listSql),
                               QString::fromLatin1(tab.yielded), QString::fromLatin1(tab.shown))) {
                TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), this);
                return false;
            }
            // With no current row the text is empty, which print takes as an open side.
            list->setCurrentIndex(-1);
        }
    }
    return true;
}

// The tab index is used unchecked in three arrays, so it must lie between 0 and 5.
report::ReportViewer* frmCoding::print(int t) {
    const Tab& tab = kTabs[t];
    const CodingRange range =
        codingRange(QString::fromUtf8(tab.column), utf8(tab.fromWords), utf8(tab.toWords),
                    endOf(m_lists[t].first), endOf(m_lists[t].second));
    // A new layout each time: its stored statement, this print's range and the level's order.
    std::unique_ptr<layouts::CodingListReport> layout = tab.layout();
    report::DataControl* dc = layout->DataControl1();
    // With both sides chosen on the first tab the condition is costcenter.Cost_CODE >= ? AND
    // costcenter.Cost_CODE <= ?, with two bound codes. With neither it is empty and only the order
    // is passed on with the statement.
    dc->Source =
        report::DataControl::composeSource(dc->Source, range.condition, QString::fromLatin1(tab.orderBy));
    dc->Binds = range.binds;
    layout->setRange(range.caption);
    // Without a connection the print ends here, with no message and the earlier preview untouched.
    if (!dc->Connection) return nullptr;
    // Read before the preview opens, so that an error opens none.
    dc->Connection->ClearErrors();
    dc->Recordset = dc->Connection->OpenRecordset(dc->Source, dc->Binds);
    if (!dc->Recordset.isValid()) {
        TemplateMsgBox(dc->Connection->FirstErrorText(), mb::OKOnly, QString(), this);
        // The error has been told, so it is not left standing on the connection.
        dc->Connection->ClearErrors();
        return nullptr;
    }
    // The pointer turns null by itself when the user's closing has destroyed the viewer. Reaching
    // this step means the new rows are in hand, so a failed read never costs the user the old
    // preview.
    if (QPointer<report::ReportViewer>& earlier = m_previews[t]) {
        // A viewer may sit inside a frame, and closing the viewer alone would leave that frame
        // open.
        QWidget* frame = earlier->parentWidget() ? earlier->parentWidget() : earlier.data();
        frame->close();
    }
    // The layout is handed over here, and dc points into it, so neither may be used after this
    // line.
    m_previews[t] = ShowReport(std::move(layout));
    return m_previews[t];
}

// Other keys go on to the base class, so that they can still reach the parent widgets.
void frmCoding::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(QStringLiteral("Html\\Re Codegozari.htm"));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace reports
