#include "reconciliation/bankprints/RptSarbarg.h"
#include "tests/support/LayoutRows.h"

namespace {

class BankPrintsTest : public LayoutTest {};

// A zero ledger balance prints nothing under "#,###" where the other amounts print 0; the
// deductions stand in parentheses, a negative difference in parentheses without its sign.
TEST_F(BankPrintsTest, StatementFormatsItsAmountsByField) {
    layouts::RptSarbarg::Inputs in;
    in.amounts[10] = in.amounts[22] = Money::fromRials(2500);
    in.amounts[11] = Money::fromRials(-1234567);
    in.amounts[23] = Money::fromRials(42);
    in.amounts[24] = Money::fromRials(1000);
    in.Label5 = QStringLiteral("بانك ملي");
    layouts::RptSarbarg r(std::move(in));
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    ASSERT_EQ(r.Pages->pages.size(), 1u);
    struct Case {
        const char *field, *text;
    } cases[] = {{"Field1", ""},         {"Field13", ""},        {"Field3", "0"},
                 {"Field10", "(2,500)"}, {"Field22", "(2,500)"}, {"Field11", "(1,234,567)"},
                 {"Field23", "42"},      {"Field24", "1,000"},   {"Label5", "بانك ملي"}};
    for (const Case& c : cases)
        EXPECT_EQ(printedTexts(*r.Pages, QString::fromLatin1(c.field)).value(0).toStdString(),
                  std::string(c.text))
            << c.field;
    EXPECT_EQ(printedTexts(*r.Pages, QStringLiteral("LblCorp")).value(0), QStringLiteral("شركت نمونه"));
}

} // namespace
