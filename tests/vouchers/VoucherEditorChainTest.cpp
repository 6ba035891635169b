#include "tests/vouchers/VoucherEditorCommandsFixture.h"

#include "chart/chain/frmRelations_.h"

#include <QColor>

using namespace vouchers;
using namespace vouchers::rows;

namespace {

// Ctrl+Enter in the editor's rows grid: the account-chain dialog, driven by keys, writes the chain
// into the current row through the editor's own row checks.
class VoucherEditorChainTest : public EditorCommandsTest {
protected:
    // `drive` acts as the user once the dialog is shown.
    void onChain(std::function<void(frmRelations_&)> drive) {
        modal = [this, drive = std::move(drive)](QDialog& d) {
            auto* chain = qobject_cast<frmRelations_*>(&d);
            if (!chain) return 0;
            ++chainOpened;
            chain->show();
            QApplication::setActiveWindow(chain);
            colAtOpening = frmAccountDetail::instance()->MSHFlexGrid1->Col();
            drive(*chain);
            return chain->result();
        };
    }
    static void keys(frmRelations_& d, std::initializer_list<Qt::Key> ks) {
        for (Qt::Key k : ks) {
            QWidget* w = d.focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, k);
        }
    }
    static void down(frmRelations_& d, int times) {
        for (int i = 0; i < times; ++i)
            keys(d, {Qt::Key_Down});
    }
    // Enter in the list shown, which must be list `n`.
    static void choose(frmRelations_& d, int n) {
        ASSERT_EQ(d.visibleList(), n);
        keys(d, {Qt::Key_Return});
    }
    static void pressOk(frmRelations_& d) {
        ASSERT_EQ(d.focusWidget(), d.ok_c);
        keys(d, {Qt::Key_Return});
    }

    struct Cell {
        int row, col;
        bool operator==(const Cell&) const = default;
        friend void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.row << ", " << c.col << ")"; }
    };
    static Cell at(const frmAccountDetail& e) { return {e.MSHFlexGrid1->Row(), e.MSHFlexGrid1->Col()}; }
    // The account codes of a row, "subsidiary/detail/cost".
    static QString codes(const frmAccountDetail& e, int row) {
        const FlexGrid* g = e.MSHFlexGrid1;
        return g->TextMatrix(row, Agent) + QLatin1Char('/') + g->TextMatrix(row, Detail) + QLatin1Char('/') +
               g->TextMatrix(row, Cost);
    }
    // Flags 22 to 26: detail levels, cost centre, follow-up, currency, quantity.
    static QString flags(const frmAccountDetail& e, int row) {
        QString f;
        for (int col : {HasDetail, HasCost, HasFollowUp, HasCurrency, HasQuantity})
            f += e.MSHFlexGrid1->TextMatrix(row, col);
        return f;
    }
    static QStringList descriptions(const frmAccountDetail& e, int row) {
        QStringList d;
        for (int col : {MainDesc, AgentDesc, DetailDesc, CostDesc})
            d << e.MSHFlexGrid1->TextMatrix(row, col);
        return d;
    }

    // A new voucher dated in the year, the focus on the subsidiary of its first row.
    frmAccountDetail* newVoucherInGrid() {
        frmAccountMaster* list = loginAndOpen(1);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        frmAccountDetail* e = fromList(*list, Qt::Key_N);
        if (!e) return nullptr;
        typeDate(*e, yy() + QStringLiteral("0315"));
        tabIntoGrid(*e);
        EXPECT_EQ(at(*e), (Cell{1, Agent}));
        return e;
    }

    int chainOpened = 0;
    int colAtOpening = -1;
};

// The demo chart's general accounts in code order: 101 102 103 201 301 302 401 501 601.
TEST_P(VoucherEditorChainTest, KeyChosenChainsLandInTheRowsPassTheirChecksAndAreSaved) {
    frmAccountDetail* e = newVoucherInGrid();
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;

    // Rent, which takes a cost centre: 601, 60102, centre 01, its level-2 centre 01.
    onChain([](frmRelations_& d) {
        down(d, 8);
        choose(d, 1);
        down(d, 1);
        choose(d, 2);
        choose(d, 6);
        choose(d, 7);
        pressOk(d);
    });
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chainOpened, 1);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(codes(*e, 1), QStringLiteral("60102//0101"));
    EXPECT_EQ(flags(*e, 1), QStringLiteral("01000"));
    EXPECT_EQ(descriptions(*e, 1),
              (QStringList{QStringLiteral("هزينه هاي اداري و عمومي"), QStringLiteral("اجاره"), QString(),
                           QStringLiteral("امور مالي")}));
    EXPECT_EQ(e->CostLabel->text(), QStringLiteral(" مركز ارزش : امور مالي"));
    EXPECT_EQ(e->DetailLabel->text(), QStringLiteral(" حساب تفصيلي : ندارد"));
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_EQ(g->CellBackColor(1, Counter), QColor(255, 192, 255));
    // The description is current and lit; the next Enter moves on as after a typed code.
    EXPECT_EQ(at(*e), (Cell{1, Desc}));
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->CellBackColor(1, Desc), QColor(255, 224, 192));
    press(Qt::Key_Return);
    EXPECT_EQ(at(*e), (Cell{1, Debit}));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    ASSERT_EQ(at(*e), (Cell{2, Agent}));

    // Receivables with a detail account: 102, 10201, the second of its customers.
    onChain([](frmRelations_& d) {
        down(d, 1);
        choose(d, 1);
        choose(d, 2);
        down(d, 1);
        choose(d, 4);
        pressOk(d);
    });
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chainOpened, 2);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(codes(*e, 2), QStringLiteral("10201/0102/"));
    EXPECT_EQ(flags(*e, 2), QStringLiteral("10100"));
    EXPECT_EQ(descriptions(*e, 2), (QStringList{QStringLiteral("حسابها و اسناد دريافتني"),
                                                QStringLiteral("حسابهاي دريافتني تجاري"),
                                                QStringLiteral("فروشگاه آفتاب"), QString()}));
    EXPECT_EQ(at(*e), (Cell{2, Desc}));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    ASSERT_EQ(at(*e), (Cell{2, Credit}));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    EXPECT_EQ(e->majorlbl->text(), e->minorlbl->text());

    saveByKeys(*e);
    ASSERT_FALSE(boxes->shown().isEmpty());
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("صادر شد")))
        << boxTexts().join(" | ").toStdString();
    ASSERT_GT(e->MasterID, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail WHERE masterid = ?"), {e->MasterID}),
              2);
    // Reloaded from the database: the chains as chosen.
    ASSERT_EQ(g->DataRows(), 2);
    EXPECT_EQ(codes(*e, 1), QStringLiteral("60102//0101"));
    EXPECT_EQ(codes(*e, 2), QStringLiteral("10201/0102/"));
}

// Escape leaves the row alone on the subsidiary; OK with nothing chosen empties its three account
// columns, each through its check.
TEST_P(VoucherEditorChainTest, CancelKeepsTheRowAndNothingChosenEmptiesItsAccounts) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved v = stored(yy() + QStringLiteral("0105"), 2500, QStringLiteral("10201-0101-"));
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    ASSERT_EQ(codes(*e, 1), QStringLiteral("10201/0101/"));
    tabIntoGrid(*e);
    g->setRow(1);
    g->setCol(Debit);

    onChain([](frmRelations_& d) { keys(d, {Qt::Key_Escape}); });
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chainOpened, 1);
    EXPECT_EQ(colAtOpening, Agent);
    EXPECT_EQ(codes(*e, 1), QStringLiteral("10201/0101/"));
    EXPECT_NE(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_EQ(at(*e), (Cell{1, Agent}));
    EXPECT_FALSE(e->HasUnsavedChanges());

    onChain([](frmRelations_& d) { QTest::mouseClick(d.ok_c, Qt::LeftButton); });
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chainOpened, 2);
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(codes(*e, 1), QStringLiteral("//"));
    EXPECT_EQ(descriptions(*e, 1), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_EQ(e->DetailLabel->text(), QStringLiteral(" حساب تفصيلي : ندارد"));
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_EQ(g->CellBackColor(1, Counter), QColor(192, 192, 255));
    EXPECT_EQ(at(*e), (Cell{1, Desc}));
    EXPECT_TRUE(e->HasUnsavedChanges());
    // The other row is untouched.
    EXPECT_EQ(codes(*e, 2), QStringLiteral("40101//"));
}

// The chart changed while the dialog was open: the editor's check refuses the chosen detail with
// its own message, and the subsidiary and the centre are still written.
TEST_P(VoucherEditorChainTest, RefusedDetailShowsTheEditorsMessage) {
    frmAccountDetail* e = newVoucherInGrid();
    ASSERT_NE(e, nullptr);
    FlexGrid* g = e->MSHFlexGrid1;
    onChain([this](frmRelations_& d) {
        down(d, 1);
        choose(d, 1);
        choose(d, 2);
        ASSERT_TRUE(db->Execute(QStringLiteral("UPDATE AccDetails SET Status = 0 WHERE ACC_DET_CODE = ?"),
                                {QStringLiteral("0102")}));
        down(d, 1);
        choose(d, 4);
        pressOk(d);
    });
    press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(chainOpened, 1);
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown().first().text, QStringLiteral("حساب تفصيلي نادرست است"));
    EXPECT_EQ(boxes->shown().first().title, QStringLiteral("هشدار"));
    EXPECT_EQ(codes(*e, 1), QStringLiteral("10201//"));
    EXPECT_EQ(flags(*e, 1), QStringLiteral("10100"));
    EXPECT_EQ(g->TextMatrix(1, AgentDesc), QStringLiteral("حسابهاي دريافتني تجاري"));
    EXPECT_EQ(g->TextMatrix(1, Changed), QStringLiteral("1"));
    EXPECT_EQ(at(*e), (Cell{1, Desc}));
}

// No cell may change in a closed year: Ctrl+Enter opens nothing.
TEST_P(VoucherEditorChainTest, NoChainInAClosedYear) {
    frmAccountMaster* list = loginAndOpen(1);
    ASSERT_NE(list, nullptr);
    const VoucherDbTest::Saved v = stored(yy() + QStringLiteral("0105"));
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    onChain([](frmRelations_& d) { QTest::mouseClick(d.ok_c, Qt::LeftButton); });
    tabIntoGrid(*e);
    gYearClosed = true;
    press(Qt::Key_Return, Qt::ControlModifier);
    gYearClosed = false;
    EXPECT_EQ(chainOpened, 0);
    EXPECT_EQ(codes(*e, 1), QStringLiteral("10101//"));
    EXPECT_FALSE(e->HasUnsavedChanges());
}

// The administrator's voucher, which the accountant may only view: Ctrl+Enter opens nothing.
TEST_P(VoucherEditorChainTest, NoChainOnAReadOnlyVoucher) {
    db->Execute(QStringLiteral(
        "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 1, 0)"));
    const VoucherDbTest::Saved v = stored(QStringLiteral("050105"));
    frmAccountMaster* list = loginAndOpen(2);
    ASSERT_NE(list, nullptr);
    frmAccountDetail* e = editStored(*list, v);
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(gEditDocKey.isEmpty());
    onChain([](frmRelations_& d) { QTest::mouseClick(d.ok_c, Qt::LeftButton); });
    tabIntoGrid(*e);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(chainOpened, 0);
    EXPECT_EQ(codes(*e, 1), QStringLiteral("10101//"));
}

DAFTAR_ENGINES(VoucherEditorChainTest);

} // namespace
