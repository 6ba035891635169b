/*
 * Shows the seven chain lists and turns double-clicks into choices. A choice goes to ChainLists,
 * which rebuilds its lists in memory; sync then copies the changed ones into the grids, and the
 * subclass moves the focus in afterChoice. OK asks ChainLists whether the chain is acceptable
 * before the target's row is written. The subclass has to call createLists before showModal,
 * because sync uses the grids and labels without checking that they exist.
 */
#include "chart/chain/ChainDialog.h"

#include "chart/chain/AccountChainTarget.h"
#include "core/grid/WaitCursor.h"
#include "core/LoginState.h"
#include "core/services/FormServices.h"
#include "core/windows/Modal.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

const std::array<QString, ChainLists::kLevels> kTitles = {
    QStringLiteral("حساب كل"),    QStringLiteral("حساب معين"),  QStringLiteral("حساب معين در معين"),
    QStringLiteral("حساب سطح 4"), QStringLiteral("حساب سطح 5"), QStringLiteral("مراكز ارزش1"),
    QStringLiteral("مراكز ارزش2")};

// The look of one list. Entry n - 1 of kShapes belongs to list n, so its order must follow the
// list numbers, as that of kTitles does.
struct ListShape {
    const char* name;
    const char* choice;
    int codeWidth, descWidth; // twips
    bool costFlag;            // a hidden third column with the subsidiary's cost-centre flag
};
constexpr std::array<ListShape, ChainLists::kLevels> kShapes = {{
    {"maingrid", "main1", 400, 3600, false},
    {"agentgrid", "agent1", 1000, 3000, true},
    {"agentgrid2", "agent2", 1000, 3000, true},
    {"detailgrid", "detail1", 1500, 2500, false},
    {"detail2grid", "detail2", 1500, 2500, false},
    {"costgrid", "cost1", 1000, 3000, false},
    {"costgrid2", "cost2", 1000, 3000, false},
}};

// Lists 4 and 5 keep their widths; the others fit their contents after a load.
bool fitsContents(int n) {
    return n != 4 && n != 5;
}

} // namespace

// gMainConn must be set before this runs. ChainLists keeps a reference to the query object, so
// m_query is declared ahead of m_lists: it is built first and destroyed last.
ChainDialog::ChainDialog(const QString& name, ChainLists::Form form, AccountChainTarget& target,
                         QWidget* parent)
    : QDialog(parent), m_target(target), m_query(std::make_unique<ChainQuery>(*gMainConn)),
      m_lists(std::make_unique<ChainLists>(*m_query, form)) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("ارتباط حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    // A fixed tool window without control box, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ok_c = new QPushButton(QStringLiteral("تاييد"), this);
    ok_c->setObjectName(QStringLiteral("ok_c"));
    return_c = new QPushButton(QStringLiteral("بازگشت"), this);
    return_c->setObjectName(QStringLiteral("return_c"));
    // Qt makes the buttons of a dialog auto-default; without this, Enter on the focused button
    // would close the window.
    return_c->setAutoDefault(false);
    connect(ok_c, &QPushButton::clicked, this, [this] { WriteChainToRow(); });
    connect(return_c, &QPushButton::clicked, this, &QDialog::reject);
}

const QString& ChainDialog::levelTitle(int n) {
    return kTitles.at(n - 1);
}

ChainDialog::~ChainDialog() = default;

// Creates the grids with no rows at all, not even a heading; fill adds the heading row together
// with the first lines.
void ChainDialog::createLists() {
    for (int n = 1; n <= ChainLists::kLevels; ++n) {
        const ListShape& s = kShapes.at(n - 1);
        auto* grid = new FlexGrid(this);
        grid->setObjectName(QString::fromLatin1(s.name));
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setCols(s.costFlag ? 3 : 2);
        grid->setRows(0);
        grid->setEditable(false);
        grid->setSelectionByRow(true);
        grid->setColWidth(0, s.codeWidth);
        grid->setColWidth(1, s.descWidth);
        grid->setColAlignment(0, Qt::AlignCenter);
        grid->setColAlignment(1, n == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        if (s.costFlag) {
            grid->setColWidth(2, 0);
            grid->setColHidden(2, true);
        }
        // The list number is captured by value, so each grid keeps its own n after the loop has
        // moved on.
        connect(grid, &FlexGrid::DblClick, this, [this, n] { chooseCurrent(n); });
        m_grids.at(n - 1) = grid;
        auto* choice = new QLabel(this);
        choice->setObjectName(QString::fromLatin1(s.choice));
        choice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        choice->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        m_choices.at(n - 1) = choice;
    }
}

int ChainDialog::levelOf(const QObject* widget) const {
    for (int n = 1; n <= ChainLists::kLevels; ++n)
        if (widget && widget == list(n)) return n;
    return 0;
}

// Returns the result of RunModal. A failed first load is reported and the window still opens, with
// list 1 left without rows.
int ChainDialog::showModal() {
    CenterAndStyleForm(this);
    // The top edge at 10 twips, under one pixel.
    move(x(), 1);
    bool loaded = false;
    {
        // The inner block ends the hourglass before a message box can appear.
        WaitCursor wait;
        loaded = m_lists->start();
    }
    if (!loaded) showLoadError();
    sync();
    started();
    return RunModal(*this);
}

void ChainDialog::chooseCurrent(int n) {
    FlexGrid* grid = list(n);
    if (grid->Row() < grid->FixedRows()) return;
    const int index = grid->Row() - grid->FixedRows();
    ChainLists::Step step;
    {
        WaitCursor wait;
        step = m_lists->choose(n, index);
    }
    // A failed choice keeps what it had built so far.
    sync();
    // After a failure the focus stays where it is, since the step then says nothing about where to
    // go.
    if (!step.failed) afterChoice(step);
}

// Rewrites the whole grid from the level's lines. Row 1 becomes current, so the earlier position
// in the list is lost on a refill.
void ChainDialog::fill(int n) {
    FlexGrid* grid = list(n);
    const ChainLists::Level& level = m_lists->level(n);
    grid->setRedraw(false);
    grid->setRows(1 + static_cast<int>(level.lines.size()));
    grid->setRowTexts(0, {QStringLiteral("كد"), QStringLiteral("شرح")});
    int row = 1;
    for (const ChainLine& line : level.lines)
        grid->setRowTexts(
            row++, {line.code, line.description, line.cost ? QStringLiteral("1") : QStringLiteral("0")});
    grid->setRedraw(true);
    if (grid->Rows() > 1) grid->setRow(1);
    if (fitsContents(n) && !level.lines.isEmpty()) {
        grid->resizeColumnToContents(0);
        grid->resizeColumnToContents(1);
    }
}

// Compares revisions to refill just the lists that were loaded or cleared since the last call.
// Both counters start at 0, so a list that was never loaded is not filled. This keeps the current
// row of untouched lists.
void ChainDialog::sync() {
    for (int n = 1; n <= ChainLists::kLevels; ++n) {
        const ChainLists::Level& level = m_lists->level(n);
        if (level.revision != m_revisions.at(n - 1)) {
            m_revisions.at(n - 1) = level.revision;
            fill(n);
        }
        // Labels are set regardless of the revision, because recording a choice does not raise it.
        choiceLabel(n)->setText(level.shown);
    }
    synced();
}

void ChainDialog::showLoadError() {
    TemplateMsgBox(m_query->lastError(), mb::OKOnly);
}

// A refusal leaves the window open so that the user can choose again. Chart refusals get the
// right-to-left warning box, database errors the plain one.
bool ChainDialog::WriteChainToRow() {
    const std::optional<ChainLists::Refusal> refusal = m_lists->okRefusal();
    if (refusal) {
        if (refusal->warning)
            TemplateMsgBox(refusal->text,
                           mb::OKOnly | mb::Exclamation | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                           QStringLiteral("اخطار"));
        else
            TemplateMsgBox(refusal->text, mb::OKOnly);
        return false;
    }
    // Without a data row nothing is written, but the dialog still closes as accepted.
    if (m_target.hasChainRow()) m_target.applyChain(m_lists->codes());
    accept();
    return true;
}
