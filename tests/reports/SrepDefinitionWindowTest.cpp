/*
 * Drives the special report definition window through its own boxes, grids and buttons, and checks
 * the rights of its views, the messages it raises and the rows it writes. A test stores its report
 * items first, because the window picks its current item as it opens, then acts on widgets and
 * reads tSrepCodeDefine or tSrepFormula back from the database. Refusals are checked twice over:
 * by the message taken from the box recorder and by the tables staying as they were.
 */
#include "core/LoginState.h"
#include "core/Rights.h"
#include "platform/dataview/CDataView.h"
#include "platform/dataview/CFields.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "reports/special/frmSrepDefinition1.h"
#include "tests/reports/SpecialReportFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class SrepDefinitionWindowTest : public SpecialReportFixture {
protected:
    frmSrepDefinition1* open() { return openWindow<frmSrepDefinition1>("mnu42"); }

    // Chooses the entry of a box whose value is `code`.
    static void choose(DataCombo* box, const QString& code) {
        // findData gives -1 for a value the box does not hold. The assertion leaves only this
        // helper, so a test that called it runs on with the box unchanged.
        const int at = box->findData(code);
        ASSERT_GE(at, 0) << code.toStdString();
        box->setCurrentIndex(at);
    }
    // Reads the item data, not the shown text, so the result compares directly with account codes.
    static QStringList entries(const DataCombo* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemData(i).toString();
        return out;
    }
    // Emits the grid's signal itself, so no mouse event or visible cell is needed. Rows count from
    // 1, as row 0 holds the headings.
    static void clickRow(FlexGrid* grid, int row) { Q_EMIT grid->clicked(grid->indexOf(row, 1)); }
    // Gives a stored line as account, detail, operation, percent and amount joined by bars. A null
    // percent or amount becomes an empty part, so 10102|0002|1|12| means 12 percent and no fixed
    // amount, which a stored zero would not look like.
    QStringList lines() {
        QStringList out;
        const Recordset rs = db->OpenRecordset(QStringLiteral(
            "SELECT AgentID, DetailID, Operation, Perc, Amount FROM tSrepCodeDefine ORDER BY CodeID"));
        for (const QVariantList& r : rs.rows().rows)
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(),
                               r[3].isNull() ? QString() : Money::fromColumn(r[3]).toString(),
                               r[4].isNull() ? QString() : Money::fromColumn(r[4]).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
};

TEST_P(SrepDefinitionWindowTest, OpensOnTheReportsWithTheMenuRightsWithinFixedBounds) {
    const qint64 first = item(QStringLiteral("فروش"));
    frmSrepDefinition1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("معرفي گزارش هاي اختصاصي"));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    // The administrator holds every right: the code lines are still only deleted.
    EXPECT_EQ(w->reportsView()->AccessRight(), 15);
    EXPECT_EQ(w->itemsView()->AccessRight(), 15);
    EXPECT_EQ(w->formulasView()->AccessRight(), 15);
    EXPECT_EQ(w->codeLinesView()->AccessRight(), 4);
    // The first report's first item is current; a new item starts not shown.
    EXPECT_EQ(w->lblItemRepDefine[0]->text(), QStringLiteral("فروش"));
    EXPECT_EQ(w->lblItemRepDefine[1]->text(), QStringLiteral("فروش"));
    EXPECT_EQ(w->itemsView()->Fields().Item(QStringLiteral("DefID"))->Value().toLongLong(), first);
    EXPECT_EQ(w->itemsView()->Fields().Item(QStringLiteral("Visible"))->DefaultValue(), QVariant(0));
    EXPECT_TRUE(w->OptAdd->isChecked());
    // A subsidiary with level-2 subsidiaries is offered only through them.
    const QStringList offered = entries(w->cmbAgent);
    EXPECT_TRUE(offered.contains(QStringLiteral("6010101")));
    EXPECT_TRUE(offered.contains(QStringLiteral("6010102")));
    EXPECT_FALSE(offered.contains(QStringLiteral("60101")));
    EXPECT_EQ(entries(w->cmbAgentFilter), offered);
}

TEST_P(SrepDefinitionWindowTest, AUsersViewsTakeTheMenuRightsWithinTheFixedBounds) {
    // The rights add up as bits: 13 without editing and 11 without deleting, against 15 for full
    // rights, make editing 2 and deleting 4. The code lines keep at most the delete bit, hence 4
    // in the first case and 0 in the second.
    const struct {
        int enabled, add, edit, remove;
        int views, codeLines;
    } cases[] = {
        {1, 1, 0, 1, 13, 4},
        {1, 1, 1, 0, 11, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The administrator holds full rights whatever the menu says, so the flag is cleared
        // before the rights row is loaded and the window opened.
        gIsSuperUser = false;
        server::RowSet rows;
        rows.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
        rows.rows << QVariantList{"mnu42", c.enabled, c.add, c.edit, c.remove, 0};
        RefreshAccess(Recordset(rows));
        frmSrepDefinition1* w = open();
        ASSERT_NE(w, nullptr);
        for (CDataView* v : {w->reportsView(), w->itemsView(), w->formulasView()})
            EXPECT_EQ(v->AccessRight(), c.views) << v->objectName().toStdString();
        EXPECT_EQ(w->codeLinesView()->AccessRight(), c.codeLines);
        // Closes the frame around the window and lets the events run out, so the next case opens a
        // window built with its own rights.
        w->parentWidget()->close();
        settle();
    }
}

TEST_P(SrepDefinitionWindowTest, AddsTheTickedDetailsAndKeepsWhatWasTyped) {
    item(QStringLiteral("بانك"));
    frmSrepDefinition1* w = open();
    ASSERT_NE(w, nullptr);
    choose(w->cmbAgentFilter, QStringLiteral("10102"));
    // One heading row and two details. This one is fatal, since the cells read and clicked below
    // must exist.
    ASSERT_EQ(w->vflxDetail->Rows(), 3);
    EXPECT_EQ(w->vflxDetail->TextMatrix(1, 1), QStringLiteral("0001"));
    EXPECT_EQ(w->vflxDetail->TextMatrix(2, 1), QStringLiteral("0002"));

    // Nothing ticked: nothing written, nothing said.
    w->cmdAddDetail->click();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(takeBoxes().isEmpty());

    clickRow(w->vflxDetail, 2);
    EXPECT_EQ(w->vflxDetail->TextMatrix(2, 0), QStringLiteral("1"));
    w->OptMinus->setChecked(true);
    // The trailing letter is what makes this wrong: the same Persian digits without it are
    // accepted below and stored as 12. The refused text stays in the box for the user to correct.
    w->txtPerc->setText(QStringLiteral("۱۲x"));
    w->cmdAddDetail->click();
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("خطا: درصد نادرست است")});
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(w->txtPerc->text(), QStringLiteral("۱۲x"));

    // Both values are valid alone; a line may carry a percent or a fixed amount, not the two
    // together.
    w->txtPerc->setText(QStringLiteral("۱۲"));
    w->txtAmount->setText(QStringLiteral("5"));
    w->cmdAddDetail->click();
    EXPECT_EQ(takeBoxes(),
              QStringList{QStringLiteral("هشدار: نمي توان همزمان درصد و ريال ثابت را وارد كرد")});

    // Blanks count as no amount, so the percent stands alone and the stored amount is null.
    w->txtAmount->setText(QStringLiteral("  "));
    w->cmdAddDetail->click();
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_EQ(lines(), QStringList{QStringLiteral("10102|0002|1|12|")});
    EXPECT_EQ(w->codeLinesView()->DataRows(), 1);
    // A successful add leaves the tick, the operation and the percent in place, so the next add
    // starts from the same choices.
    EXPECT_EQ(w->vflxDetail->TextMatrix(2, 0), QStringLiteral("1"));
    EXPECT_TRUE(w->OptMinus->isChecked());
    EXPECT_EQ(w->txtPerc->text(), QStringLiteral("۱۲"));

    // The subsidiary as a whole, beside its detail line.
    choose(w->cmbAgent, QStringLiteral("10102"));
    // With both boxes empty the line carries neither value. The operation is still minus from
    // before, stored as 1, and the detail part is empty because the line covers the whole
    // subsidiary.
    w->txtPerc->clear();
    w->cmdAddAgent->click();
    EXPECT_EQ(lines(), QStringList({QStringLiteral("10102|0002|1|12|"), QStringLiteral("10102||1||")}));
    EXPECT_EQ(w->codeLinesView()->DataRows(), 2);

    // The code lines are only deleted in their grid.
    CDataView* v = w->codeLinesView();
    ASSERT_NE(v->commandButton(QStringLiteral("Delete")), nullptr);
    EXPECT_TRUE(v->commandButton(QStringLiteral("Delete"))->isEnabled());
    // isHidden tells that the button itself was hidden; isVisible would also be false whenever a
    // parent is not shown.
    EXPECT_TRUE(v->commandButton(QStringLiteral("New"))->isHidden());
    EXPECT_TRUE(v->commandButton(QStringLiteral("Edit"))->isHidden());
    // The reply has to be waiting before Delete() runs, because the confirmation is asked inside
    // that call.
    boxes->answer(mb::Yes);
    EXPECT_TRUE(v->Delete());
    EXPECT_EQ(lines().size(), 1);
}

TEST_P(SrepDefinitionWindowTest, WithoutAnItemBothAddsAreRefused) {
    frmSrepDefinition1* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lblItemRepDefine[1]->text(), QStringLiteral("آيتم گزارشي انتخاب نشده"));
    // No subsidiary is chosen yet, and that is reported ahead of the missing item. The four clicks
    // leave four messages, compared together below in the order they came.
    w->cmdAddAgent->click();
    choose(w->cmbAgent, QStringLiteral("10101"));
    w->cmdAddAgent->click();
    choose(w->cmbAgentFilter, QStringLiteral("10101")); // linked to no detail group
    w->cmdAddDetail->click();
    choose(w->cmbAgentFilter, QStringLiteral("10102"));
    // No detail is ticked here either, yet the missing item is reported, whereas with an item an
    // unticked grid is passed over in silence: the item is checked before the ticks.
    w->cmdAddDetail->click();
    const QString noItem =
        QStringLiteral("هشدار: ابتدا بايد در تب معرفي گزارش و آيتم هاي گزارشي يك آيتم گزارش انتخاب گردد");
    EXPECT_EQ(takeBoxes(),
              QStringList({QStringLiteral("هشدار: هيچ حساب معيني براي اضافه شدن انتخاب نشده است"), noItem,
                           QStringLiteral("هشدار: هيچ كد تفصيليي براي اضافه شدن وجود ندارد"), noItem}));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_P(SrepDefinitionWindowTest, AFormulaRowClosingACycleIsRefusedAtItsSave) {
    // The row inserted next makes b a term of a. Adding a as a term of b would then close the
    // circle a, b, a.
    const qint64 a = item(QStringLiteral("الف")), b = item(QStringLiteral("ب"));
    db->Connection().insert(
        QStringLiteral("INSERT INTO tSrepFormula (ParentID, DefID, Operation) VALUES (?, ?, 0)"), {a, b},
        QStringLiteral("FormulaID"));
    frmSrepDefinition1* w = open();
    ASSERT_NE(w, nullptr);
    // Items start at row 1, so row 2 is the second one stored. The label confirms the move before
    // a formula row is begun under it.
    w->itemsView()->Grid()->setRow(2);
    ASSERT_EQ(w->lblItemRepDefine[0]->text(), QStringLiteral("ب"));
    CDataView* f = w->formulasView();
    ASSERT_TRUE(f->AddNew());
    // The item being edited is never offered as its own term.
    QStringList offered;
    for (const ComboItem& c : f->Fields().Item(QStringLiteral("DefID"))->choices())
        offered << c.key;
    // The list leaves out only the item itself; a is still offered although it closes the cycle,
    // so the refusal has to come from Save().
    EXPECT_EQ(offered, QStringList{QString::number(a)});
    f->Fields().Item(QStringLiteral("DefID"))->setValue(a);
    EXPECT_FALSE(f->Save());
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("هشدار: اين فرمول حلقه ايجاد مي كند و ذخيره نمي شود")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tSrepFormula")), 1);
    // The refused row stays open for editing, and the one formula stored beforehand is still the
    // only one in the table.
    EXPECT_EQ(f->State(), CDataView::stAdding);
}

// TEST_P bodies do not run until their suite is instantiated, which this does for the database
// engines.
DAFTAR_ENGINES(SrepDefinitionWindowTest);

} // namespace
