/*
 * Loads a small table of rights and checks the bit masks that two lookups derive from the same
 * row. The rows are global state filled by RefreshAccess, so the fixture loads them before each
 * test and clears them afterwards.
 */
#include "core/LoginState.h"
#include "core/Rights.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

Recordset rows(const QList<QVariantList>& data) {
    server::RowSet r;
    r.columns = {"Name", "Enabled", "Ins", "Upd", "Del", "ActionID"};
    r.rows = data;
    return Recordset(r);
}

class RightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoginState();
        // Values come as numbers, strings and null on purpose: "0", an empty string and null count
        // as no right, and "1" counts like 1.
        RefreshAccess(rows({
            {"mnu22", 1, 1, 1, 0, 1},
            {"MNU22", 1, 1, 1, 1, 2}, // a second row of a key does not count
            {"mnu23", "0", "", QVariant(), "0", 3},
            {"mnu24", 1, 0, 0, 0, 4},
            {"CmdBarrasi", 0, 0, 0, "1", 5},
        }));
    }
    void TearDown() override {
        ClearAccess();
        ResetLoginState();
    }
};

TEST_F(RightsTest, BitsCaseAndFirstRow) {
    struct Case {
        const char* key;
        int menu;
        int access;
    } cases[] = {
        {"mnu22", 1 + 2 + 4, 8 + 1 + 2},
        {"Mnu22", 7, 11},
        {"mnu23", 0, 0},
        {"mnu24", 1, 8},
        {"cmdbarrasi", 8, 4},
        {"UnKnown", 0, 0},
        {"mnu99", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMenuRights(QString::fromUtf8(c.key)), c.menu) << c.key;
        EXPECT_EQ(GetAccessRight(QString::fromUtf8(c.key)), c.access) << c.key;
    }
    EXPECT_TRUE(HasAccessRight(QStringLiteral("mnu22"), rights::Edit));
    // The second mnu22 row does grant Del, so this would be true if rows of one key were merged.
    EXPECT_FALSE(HasAccessRight(QStringLiteral("mnu22"), rights::Delete));
}

TEST_F(RightsTest, SuperUserHoldsEveryRightAfterLogin) {
    // The flag overrides the rows: mnu23 has no rights and "anything" has no row, yet both get
    // full masks.
    gIsSuperUser = true;
    EXPECT_EQ(GetMenuRights(QStringLiteral("mnu23")), 255);
    EXPECT_EQ(GetAccessRight(QStringLiteral("anything")), 15);
}

TEST(Rights, NothingBeforeLogin) {
    ClearAccess();
    EXPECT_EQ(GetMenuRights(QStringLiteral("mnu22")), 0);
    EXPECT_EQ(GetAccessRight(QStringLiteral("mnu22")), 0);
}

} // namespace
