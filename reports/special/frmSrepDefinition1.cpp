/*
 * Edits the definitions of special reports: the reports, their items, the account lines of an item
 * and the formulas that combine items. The constructor lays out the panes, and load() then creates
 * four data views on them. Reports are the parent view of items, and items are the parent of both
 * code lines and formulas. A change of item passes through itemChanged(), which filters the code
 * lines and renames the labels. Saving a formula passes through a cycle check that can cancel it,
 * while account lines are gathered from the boxes and ticks by addLines() and stored by
 * addCodeLines().
 */
#include "reports/special/frmSrepDefinition1.h"

#include "core/LoginState.h"
#include "core/Rights.h"
#include "core/services/FormServices.h"
#include "core/windows/GridPanes.h"
#include "core/windows/NamedControl.h"
#include "platform/CConnection.h"
#include "platform/dataview/CDataView.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/MessageBox.h"
#include "reports/special/CodeLineAdd.h"
#include "reports/special/SpecialReportQueries.h"

#include <QApplication>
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

// Stands in both item labels whenever no item is current; itemChanged() puts it back.
const QString kNoItem = QStringLiteral("آيتم گزارشي انتخاب نشده");
const QColor kTicked(0xE0, 0xE0, 0xE0);

// Adds a caption and a bold label to the top of a tab and returns the label, so that itemChanged()
// can later write the item's name into it.
QLabel* itemLabel(QWidget* tab, QVBoxLayout& layout, const char* name) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("آيتم گزارشي :"), tab));
    auto* label = named<QLabel>(tab, name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setText(kNoItem);
    row->addWidget(label, 1);
    layout.addLayout(row);
    return label;
}

// The box's value when it holds an entry of its list, else empty.
QString chosen(const DataCombo* box) {
    // The account boxes are editable, so the text may match no entry while an index is still set.
    // Requiring both to agree keeps half-typed text from being taken for the entry chosen before.
    return box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex())
               ? box->BoundText()
               : QString();
}

} // namespace

// Creates widgets and connections but no data views. These come with load(), which needs the panes
// made here.
frmSrepDefinition1::frmSrepDefinition1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSrepDefinition1"));
    setWindowTitle(QStringLiteral("معرفي گزارش هاي اختصاصي"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    SSTab1 = named<QTabWidget>(this, "SSTab1");
    outer->addWidget(SSTab1);

    // Tab 0: the formula rows of the current item.
    auto* formulas = new QWidget(SSTab1);
    auto* fl = new QVBoxLayout(formulas);
    lblItemRepDefine[0] = itemLabel(formulas, *fl, "lblItemRepDefine0");
    PicGrid4 = namedPane(formulas, "PicGrid4");
    PicCmd4 = namedPane(formulas, "PicCmd4");
    PicNav4 = namedPane(formulas, "PicNav4");
    addGridPanes(*fl, PicGrid4, PicCmd4, PicNav4);
    SSTab1->addTab(formulas, QStringLiteral("فرمول نويسي روي آيتم هاي گزارش"));

    // Tab 1: the account lines, and the boxes they are added from.
    auto* lines = new QWidget(SSTab1);
    auto* ll = new QVBoxLayout(lines);
    lblItemRepDefine[1] = itemLabel(lines, *ll, "lblItemRepDefine1");
    auto* gridRow = new QHBoxLayout;
    PicGrid3 = namedPane(lines, "PicGrid3");
    PicCmd3 = namedPane(lines, "PicCmd3");
    PicNav3 = namedPane(lines, "PicNav3");
    // This pane stands beside the grid and gets a vertical layout, which has to exist before
    // buildViews() hands the pane to the view.
    new QVBoxLayout(PicNav3);
    gridRow->addWidget(PicGrid3, 1);
    gridRow->addWidget(PicNav3);
    gridRow->addWidget(PicCmd3);
    ll->addLayout(gridRow, 1);

    auto* fraLedger = named<QGroupBox>(lines, "fraLedger");
    auto* ledger = new QHBoxLayout(fraLedger);
    ledger->addWidget(new QLabel(QStringLiteral("انتخاب آيتم گزارشي در حد معين"), fraLedger));
    cmbAgent = named<DataCombo>(fraLedger, "cmbAgent");
    // Typing is allowed, so readers of this box go through chosen() and not straight to its bound
    // value.
    cmbAgent->setEditable(true);
    ledger->addWidget(cmbAgent, 1);
    cmdAddAgent = named<QPushButton>(fraLedger, "cmdAddAgent",
                                     QStringLiteral("اضافه نمودن معين انتخاب شده به آيتم گزارشي"));
    ledger->addWidget(cmdAddAgent);
    ll->addWidget(fraLedger);

    auto* fraDetail = named<QGroupBox>(lines, "fraDetail");
    auto* detail = new QVBoxLayout(fraDetail);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("انتخاب معين براي فيلتر تفصيلي"), fraDetail));
    cmbAgentFilter = named<DataCombo>(fraDetail, "cmbAgentFilter");
    cmbAgentFilter->setEditable(true);
    filterRow->addWidget(cmbAgentFilter, 1);
    detail->addLayout(filterRow);
    vflxDetail = named<FlexGrid>(fraDetail, "vflxDetail");
    vflxDetail->setFixedRows(1);
    // The columns are the tick, the code, the description and the Uniqueid; fillDetails() fills
    // them in this order and hides the last.
    vflxDetail->setCols(4);
    vflxDetail->setRows(1);
    detail->addWidget(vflxDetail, 1);
    auto* tickRow = new QHBoxLayout;
    cmdAll = named<QPushButton>(fraDetail, "cmdAll", QStringLiteral("همه"));
    cmdNonel = named<QPushButton>(fraDetail, "cmdNonel", QStringLiteral("هيچ"));
    cmdAddDetail = named<QPushButton>(fraDetail, "cmdAddDetail",
                                      QStringLiteral("اضافه نمودن تفصيلي هاي انتخاب شده به آيتم گزارشي"));
    tickRow->addWidget(cmdAll);
    tickRow->addWidget(cmdNonel);
    tickRow->addStretch(1);
    tickRow->addWidget(cmdAddDetail);
    detail->addLayout(tickRow);
    ll->addWidget(fraDetail, 1);

    auto* valueRow = new QHBoxLayout;
    auto* sign = new QGroupBox(QStringLiteral("عمليات"), lines);
    auto* signRow = new QHBoxLayout(sign);
    OptAdd = named<QRadioButton>(sign, "OptAdd", QStringLiteral("+"));
    OptMinus = named<QRadioButton>(sign, "OptMinus", QStringLiteral("-"));
    // Plus is the starting sign. addLines() reads this button alone and takes anything else as
    // minus.
    OptAdd->setChecked(true);
    signRow->addWidget(OptAdd);
    signRow->addWidget(OptMinus);
    valueRow->addWidget(sign);
    valueRow->addWidget(new QLabel(QStringLiteral("درصد"), lines));
    txtPerc = named<QLineEdit>(lines, "txtPerc");
    txtPerc->setMaxLength(5);
    valueRow->addWidget(txtPerc);
    valueRow->addWidget(new QLabel(QStringLiteral("ريال"), lines));
    txtAmount = named<QLineEdit>(lines, "txtAmount");
    txtAmount->setMaxLength(20);
    valueRow->addWidget(txtAmount);
    valueRow->addStretch(1);
    ll->addLayout(valueRow);
    SSTab1->addTab(lines, QStringLiteral("معرفي معين/تفصيلي آيتم گزارشي"));

    // Tab 2: the reports above their items.
    auto* reports = new QWidget(SSTab1);
    auto* rl = new QVBoxLayout(reports);
    PicGrid1 = namedPane(reports, "PicGrid1");
    PicCmd1 = namedPane(reports, "PicCmd1");
    PicNav1 = namedPane(reports, "PicNav1");
    addGridPanes(*rl, PicGrid1, PicCmd1, PicNav1);
    PicGrid2 = namedPane(reports, "PicGrid2");
    PicCmd2 = namedPane(reports, "PicCmd2");
    PicNav2 = namedPane(reports, "PicNav2");
    addGridPanes(*rl, PicGrid2, PicCmd2, PicNav2);
    SSTab1->addTab(reports, QStringLiteral("معرفي گزارش و آيتم هاي گزارشي"));

    // Lets eventFilter() see these two boxes gain the focus and select their text.
    txtPerc->installEventFilter(this);
    txtAmount->installEventFilter(this);
    // Fires on each change of the text, including typing; fillDetails() itself ignores text that
    // is no entry of the list.
    connect(cmbAgentFilter, &QComboBox::currentTextChanged, this, [this] { fillDetails(); });
    // A click anywhere in a row flips its tick, while heading rows are skipped. The state is read
    // from the text of column 0, where "1" means ticked.
    connect(vflxDetail, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int row = vflxDetail->gridRow(index);
        if (row >= vflxDetail->FixedRows())
            setTick(row, vflxDetail->TextMatrix(row, 0) != QLatin1String("1"));
    });
    // Each button's handler keeps its own copy of this lambda, so it stays usable after the
    // constructor has returned.
    auto tickAll = [this](bool on) {
        for (int r = vflxDetail->FixedRows(); r < vflxDetail->Rows(); ++r)
            setTick(r, on);
    };
    connect(cmdAll, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(cmdNonel, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    connect(cmdAddAgent, &QPushButton::clicked, this, [this] { addLines(false); });
    connect(cmdAddDetail, &QPushButton::clicked, this, [this] { addLines(true); });
    setFixedSize(960, 680);
}

// Ends the views from the children up to the reports, so that no view is ended before those that
// depend on it. Views that were not built are skipped.
frmSrepDefinition1::~frmSrepDefinition1() {
    for (CDataView* v : {m_formulas, m_codeLines, m_items, m_reports})
        if (v) v->Done();
}

void frmSrepDefinition1::load() {
    SSTab1->setCurrentIndex(2);
    // The views must exist before the reports are refreshed. The refresh names the top view alone,
    // since the others are tied to it as child views.
    buildViews();
    m_reports->Refresh(false, false);
    CenterAndStyleForm(this);
    const Recordset accounts = SpecialReportQueries(*gMainConn).subsidiaries();
    if (!accounts.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
    }
    // Both boxes offer the same accounts with the full code as their value. Index -1 leaves them
    // without a choice, so chosen() returns nothing until the user picks an account.
    for (DataCombo* box : {cmbAgent, cmbAgentFilter}) {
        box->BoundColumn = QStringLiteral("Code");
        box->ListField = QStringLiteral("AGENT_DESC");
        box->fill(accounts.rows());
        box->setCurrentIndex(-1);
    }
    gManiFest().ChangeCtlContainer(this, true);
}

// Sets up one view on its three panes and its table. The rights passed in are a bit mask of what
// this view may offer, combined with what the user holds: a mask of 4 against granted rights of 15
// leaves 4, and against 11 it leaves 0. The view is a child of the window and is destroyed with
// it.
CDataView* frmSrepDefinition1::makeView(const char* name, QWidget* grid, QWidget* commands,
                                        QWidget* navigation, int options, const QString& table, int rights,
                                        bool editInGrid) {
    auto* v = new CDataView(*gMainConn, this);
    v->setObjectName(QString::fromLatin1(name));
    v->Init(grid, nullptr, commands, navigation, options);
    v->setTableName(table);
    // The menu command's rights, never beyond what the view offers.
    v->setAccessRight(GetAccessRight(QStringLiteral("mnu42")) & rights);
    v->setEditInGrid(editInGrid);
    return v;
}

// Builds each view with its fields first and links the views at the end. The field objects are
// looked up by name later, in itemChanged()'s caller and in formulaCommand() and addLines(), so a
// renamed column must be changed there too.
void frmSrepDefinition1::buildViews() {
    m_reports =
        makeView("DataViewReports", PicGrid1, PicCmd1, PicNav1, 95, QStringLiteral("tSpecialRep"), 15, true);
    CFields& r = m_reports->Fields();
    r.Add(QStringLiteral("RepID"), QStringLiteral("TextBox<Disabled>"))
        ->setCaption(QStringLiteral("شناسه گزارش"));
    r.Add(QStringLiteral("RepDesc"), QStringLiteral("TextBox"))->setCaption(QStringLiteral("نام گزارش"));

    m_items = makeView("DataViewItems", PicGrid2, PicCmd2, PicNav2, 31, QStringLiteral("tSrepDefinition"), 15,
                       true);
    CFields& i = m_items->Fields();
    // The report's key is a field of the item without a caption, marked hidden.
    i.Add(QStringLiteral("RepID"), QString(), gIdColumnHidden);
    i.Add(QStringLiteral("DefID"), QStringLiteral("TextBox<Disabled>"))
        ->setCaption(QStringLiteral("شناسه آيتم"));
    i.Add(QStringLiteral("DefDesc"), QStringLiteral("TextBox"))->setCaption(QStringLiteral("نام آيتم"));
    i.Add(QStringLiteral("Priority"), QStringLiteral("TextBox"))->setCaption(QStringLiteral("الويت"));
    i.Add(QStringLiteral("Note"), QStringLiteral("TextBox"))->setCaption(QStringLiteral("يادداشت"));
    CField* visible = i.Add(QStringLiteral("Visible"), QStringLiteral("CheckBox"));
    visible->setCaption(QStringLiteral("قابل نمايش"));
    // A new item starts as not visible until the box is ticked.
    visible->setDefaultValue(0);

    // The same name serves as the view's table and as the left side of both joins, so it is kept
    // in one place.
    const QString lines = QStringLiteral("tSrepCodeDefine");
    // Code lines are added by the buttons below and only deleted here: of the edit commands the
    // bar shows the delete alone.
    m_codeLines = makeView("DataViewCodeLines", PicGrid3, PicCmd3, PicNav3, 140 | CDataView::OptEditCommands,
                           lines, 4, false);
    // The edit commands come as a set, so the two that are not wanted are hidden one by one. A
    // command without a button gives null and is skipped.
    for (const char* command : {"New", "Edit"})
        if (QAbstractButton* b = m_codeLines->commandButton(QString::fromLatin1(command))) b->hide();
    m_codeLines->AddJoin(lines, CDataView::LeftJoin, QStringLiteral("vw_AgentFull"),
                         QStringLiteral("AgentID"), QStringLiteral("ACC_AGENT_CODE"));
    // A subsidiary line has no detail: it meets no row of the detail view and is listed all the same.
    m_codeLines->AddJoin(lines, CDataView::LeftJoin, QStringLiteral("vw_DetailFull"),
                         QStringLiteral("DetailID"), QStringLiteral("ACC_DET_CODE"));
    CFields& c = m_codeLines->Fields();
    c.Add(QStringLiteral("CodeID"), QString(), gIdColumnHidden);
    c.Add(QStringLiteral("DefID"), QString(), gIdColumnHidden);
    // Each account column is looked up twice, once for the code and once for the description. The
    // aliases ending in 1 and 2 keep the two fields on one column apart.
    const std::pair<const char*, const char*> shown[] = {
        {"AgentID->vw_AgentFull.ACC_AGENT_CODE as AgentID1", "كد معين"},
        {"AgentID->vw_AgentFull.AG_DESC as AgentID2", "شرح معين"},
        {"DetailID->vw_DetailFull.ACC_DET_CODE as DetailID1", "كد تفصيلي"},
        {"DetailID->vw_DetailFull.DET_DESC as DetailID2", "شرح تفصيلي"},
    };
    for (const auto& [spec, caption] : shown)
        if (CField* f = c.Add(QString::fromLatin1(spec), QStringLiteral("TextBox")))
            f->setCaption(QString::fromUtf8(caption));
    CField* operation = c.Add(QStringLiteral("Operation"), QStringLiteral("Frame(جمع,تفريق)"));
    operation->setCaption(QStringLiteral("عمليات"));
    operation->setOptionFlag(false);
    operation->setDefaultValue(0);
    // Percent and amount are set up alike, both as amount fields; a line can carry either of them.
    for (const auto& [column, caption] : {std::pair{"Perc", "درصد"}, std::pair{"Amount", "ريال"}}) {
        CField* f = c.Add(QString::fromLatin1(column), QStringLiteral("TextBox"));
        f->setCaption(QString::fromUtf8(caption));
        f->setAmount(true);
    }

    const QString formulas = QStringLiteral("tSrepFormula");
    m_formulas = makeView("DataViewFormulas", PicGrid4, PicCmd4, PicNav4, 31, formulas, 15, true);
    // An inner join, unlike those of the code lines: a formula row whose DefID is not in the
    // definition view is not listed.
    m_formulas->AddJoin(formulas, CDataView::InnerJoin, QStringLiteral("vw_SrepDefinition"),
                        QStringLiteral("DefID"), QStringLiteral("DefID"));
    CFields& f = m_formulas->Fields();
    f.Add(QStringLiteral("FormulaID"), QString(), gIdColumnHidden);
    f.Add(QStringLiteral("ParentID"), QString(), gIdColumnHidden);
    // In a formula row DefID is the item used as a term, not the item the formula belongs to. It
    // is shown by its description through the join.
    if (CField* term = f.Add(QStringLiteral("DefID->vw_SrepDefinition.DefDesc"), QStringLiteral("DataCombo")))
        term->setCaption(QStringLiteral("نام آيتم"));
    CField* sign = f.Add(QStringLiteral("Operation"), QStringLiteral("Frame(جمع,تفريق)"));
    sign->setCaption(QStringLiteral("عمليات"));
    sign->setOptionFlag(false);
    sign->setDefaultValue(0);

    // Reports lead to items, and items to both code lines and formulas. The formulas follow the
    // current item through this link alone, whereas the code lines also get a filter from
    // itemChanged().
    m_items->setParentView(m_reports);
    m_codeLines->setParentView(m_items);
    m_formulas->setParentView(m_items);
    // The values come from the record passed with the signal, so the handler works on the item
    // being shown at that moment.
    connect(m_items, &CDataView::FillDetailsWithData, this, [this](const DataRecord& clip, bool) {
        itemChanged(clip.Fields(QStringLiteral("DefID")), clip.Fields(QStringLiteral("DefDesc")).toString());
    });
    // The cancel flag is passed on by reference, which is how formulaCommand() stops a save.
    connect(m_formulas, &CDataView::CommandClick, this,
            [this](int command, bool& cancel) { formulaCommand(command, cancel); });
    // Starts with no item, so the labels show their placeholder and the code lines are empty
    // before any item has arrived.
    itemChanged(QVariant(), QString());
}

// Points the second and first tab at the given item. A null or blank id means there is none, for
// example in a report without items.
void frmSrepDefinition1::itemChanged(const QVariant& defId, const QString& name) {
    const bool any = !defId.isNull() && !defId.toString().trimmed().isEmpty();
    // The id is bound and not written into the condition. Without an item the condition is made
    // false for every row; having no condition would list the lines of all items.
    if (any)
        m_codeLines->setSQLWhere(QStringLiteral("tSrepCodeDefine.DefID = ?"), {defId});
    else
        m_codeLines->setSQLWhere(QStringLiteral("1 = 0"));
    for (QLabel* l : lblItemRepDefine)
        l->setText(any ? name : kNoItem);
    // The filter has to be set before this, since the refresh reads the lines through it.
    m_codeLines->Refresh(false, false);
}

// New and edit offer every item but the current one as a term; a save that would make an item
// enter its own value, directly or through other items, is refused inside its transaction.
void frmSrepDefinition1::formulaCommand(int command, bool& cancel) {
    // The item being defined is taken from the items view, because the DefID of the formula row
    // names the term.
    const QVariant current = m_items->Fields().Item(QStringLiteral("DefID"))->Value();
    if (command == CDataView::cmdNew || command == CDataView::cmdEdit) {
        CField* term = m_formulas->Fields().Item(QStringLiteral("DefID"));
        // The filter rules out the direct case, an item as its own term. Loops through other items
        // cannot be seen here and are left to the check on save. An item without a DefID converts
        // to 0.
        term->setLookupFilter(QStringLiteral("vw_SrepDefinition.DefID <> ?"), {current.toLongLong()});
        // The list is read again after the filter has changed, as it still holds the terms offered
        // for the item before.
        term->RefreshList(2, 0);
        return;
    }
    if (command != CDataView::cmdSave) return;
    const QVariant term = m_formulas->Fields().Item(QStringLiteral("DefID"))->Value();
    // A row being added has no key yet, so 0 stands for it; a row being edited passes its own key.
    // A null key is turned into 0 as well.
    const QVariant row = m_formulas->State() == CDataView::stAdding ? QVariant(0) : m_formulas->CurrentKey();
    QVariantList args{current, term, row.isNull() ? QVariant(0) : row};
    gMainConn->ClearErrors();
    // There are three outcomes. A failed call cancels the save and shows the database error, 1
    // cancels it because of a loop, and any other result lets the save go on. If item A already
    // has B as a term, adding A as a term of B is such a loop.
    const int found = gMainConn->ExecSP(QStringLiteral("sp_SrepFormulaCycle"), args);
    if (found == CConnection::kCallFailed) {
        cancel = true;
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
    } else if (found == 1) {
        cancel = true;
        TemplateMsgBox(QStringLiteral("اين فرمول حلقه ايجاد مي كند و ذخيره نمي شود"),
                       mb::OKOnly | mb::Critical | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("هشدار"), this);
    }
}

void frmSrepDefinition1::fillDetails() {
    const QString value = chosen(cmbAgentFilter);
    // Text that is no entry of the list, such as a half-typed code, leaves the grid with its
    // present rows.
    if (value.isEmpty()) return;
    // The details hang on the level-1 code, while the box can hold a longer code with a level-2
    // part. The three lengths cut that part off: if they add up to 6, 12345678 is looked up as
    // 123456.
    const Recordset rows = SpecialReportQueries(*gMainConn)
                               .detailsOf(value.left(gGroupCodeLen + gMainCodeLen + gLedger1CodeLen));
    if (!rows.isValid()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::Critical, QStringLiteral("خطا"), this);
        gMainConn->ClearErrors();
        return;
    }
    vflxDetail->setRedraw(false);
    // Dropping to the heading row removes the former accounts and their ticks, so no tick carries
    // over to another subsidiary.
    vflxDetail->setRows(1);
    vflxDetail->setCols(4);
    vflxDetail->setTextMatrix(0, 1, QStringLiteral("كد"));
    vflxDetail->setTextMatrix(0, 2, QStringLiteral("شرح"));
    const int widths[] = {300, 1500, 9000, 0};
    for (int col = 0; col < 4; ++col)
        vflxDetail->setColWidth(col, widths[col]);
    vflxDetail->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    vflxDetail->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    vflxDetail->setColHidden(3, true);
    // A row is added as one tab-separated text in column order, with the tick at 0 to begin with.
    for (const QVariantList& r : rows.rows().rows)
        vflxDetail->AddItem(QStringList{QStringLiteral("0"), r.value(0).toString(), r.value(1).toString(),
                                        r.value(2).toString()}
                                .join(QLatin1Char('\t')));
    vflxDetail->setRedraw(true);
}

// Column 0 holds the state that addLines() and the click handler read. The grey behind code and
// description just mirrors it, so a tick has to be changed here for both to agree.
void frmSrepDefinition1::setTick(int row, bool on) {
    vflxDetail->setTextMatrix(row, 0, on ? QStringLiteral("1") : QStringLiteral("0"));
    const QColor back = on ? kTicked : palette().color(QPalette::Window);
    vflxDetail->setCellBackColor(row, 1, back);
    vflxDetail->setCellBackColor(row, 2, back);
}

// Gathers the request for one subsidiary or for the ticked details and leaves the checks to
// addCodeLines(). The agent comes from the filter box for details and from the other box for a
// subsidiary.
void frmSrepDefinition1::addLines(bool details) {
    CodeLineRequest r;
    r.details = details;
    r.agent = chosen(details ? cmbAgentFilter : cmbAgent);
    // Tells an empty detail list from a filled one in which nothing is ticked; detailCodes is
    // empty in both cases.
    r.detailListed = vflxDetail->Rows() > vflxDetail->FixedRows();
    for (int row = vflxDetail->FixedRows(); row < vflxDetail->Rows(); ++row)
        if (vflxDetail->TextMatrix(row, 0) == QLatin1String("1"))
            r.detailCodes << vflxDetail->TextMatrix(row, 1);
    r.defId = m_items->Fields().Item(QStringLiteral("DefID"))->Value();
    r.subtract = !OptAdd->isChecked();
    // Percent and amount go over as typed, without being converted here.
    r.percent = txtPerc->text();
    r.amount = txtAmount->text();
    const CodeLineOutcome out = addCodeLines(*gMainConn, r);
    // A refusal is shown as a warning and a failure as an error, each with the message from the
    // outcome. In both cases the grid is left alone; otherwise it is read again to show the new
    // lines.
    if (out.kind == CodeLineOutcome::Refused)
        TemplateMsgBox(out.message, mb::OKOnly | mb::Critical | mb::MsgBoxRight | mb::MsgBoxRtlReading,
                       QStringLiteral("هشدار"), this);
    else if (out.kind == CodeLineOutcome::Failed)
        TemplateMsgBox(out.message, mb::Critical, QStringLiteral("خطا"), this);
    else
        m_codeLines->Refresh(false, false);
}

void frmSrepDefinition1::keyPressEvent(QKeyEvent* e) {
    // Shift+F1 falls through to the base class.
    if (e->key() == Qt::Key_F1 && !(e->modifiers() & Qt::ShiftModifier)) {
        ShowHelpTopic(QStringLiteral("Html\\Re DefinitionSpecialRe.htm"));
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmSrepDefinition1::eventFilter(QObject* watched, QEvent* e) {
    // The selection is queued until the current event has been handled. When the focus comes from
    // a mouse click, the press that follows would place the cursor and undo a selection made right
    // here. The event itself is not consumed, so the box still handles it.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, e);
}
