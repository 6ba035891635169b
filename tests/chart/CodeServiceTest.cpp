/*
 * Checks how CodeService validates, completes, splits and pads account codes for several sets of
 * code lengths. The first test feeds typed text through check() and compares acceptance, message
 * and stored form. The later ones take complete codes apart into parent and own part, match them
 * against a parent's label, and cover the detail prefix, row padding and description folding. A
 * service is built from its lengths alone, so the tests need no database and can run in any order.
 */
#include "chart/CodeService.h"
#include "base/Codes.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Level = CodeService::Level;

// Code lengths: the demo's, a two-digit group setting, and one whose codes pass nine digits.
const codes::CodeLengths kDemo{1, 2, 2, 2, 4, 4, 2, 2};
// With these lengths a group has 2 digits, a general code 2+2 = 4, and the two subsidiary levels 6
// and 8. Detail accounts and level-1 cost centres have 3 digits, level-2 cost centres 3+2 = 5.
const codes::CodeLengths kWide{2, 2, 2, 2, 3, 3, 3, 2};
// The subsidiary codes come to 3+4+3 = 10 and 13 digits. A value such as 9876543210 does not fit a
// 32-bit integer, so these cases fail if a code is ever passed through one.
const codes::CodeLengths kLong{3, 4, 3, 3, 10, 10, 5, 5};

const char* const kSilent = "";

struct CheckCase {
    const char* name;
    codes::CodeLengths lengths;
    Level level;
    // UTF-8 text; the test decodes it with fromUtf8, which the Persian and Arabic-Indic digits
    // depend on.
    const char* typed;
    bool ok;
    QString code;    // the stored form when accepted
    QString message; // the refusal's message; empty for a silent refusal
};

const QString kTooLong = QStringLiteral("طول كد بزرگتر از مقدار مجاز است");
// Taken from the shared function, so a new wording there does not break these cases. The length
// messages are spelled out here and must be changed together with the service.
const QString kDigits = codes::codeDigitsOnlyMessage();

class CodeCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CodeCheckTest, FillsLengthsAndRefusals) {
    const CheckCase& c = GetParam();
    const CodeService::Check r = CodeService(c.lengths).check(c.level, QString::fromUtf8(c.typed));
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.message, c.message);
    // The code is compared for accepted input only, so the empty code in a refused case makes no
    // claim about what check() leaves there.
    if (c.ok) {
        EXPECT_EQ(r.code, c.code);
    }
}

// The name of a case becomes part of the test name, so it has to be unique in this list and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, CodeCheckTest,
    ::testing::Values(
        // Groups fill on the right: with G = 2 a typed 1 is the group 10.
        CheckCase{"GroupFilledRight", kWide, Level::Group, " 1 ", true, "10", {}},
        CheckCase{"GroupOneDigit", kDemo, Level::Group, "3", true, "3", {}},
        CheckCase{"GroupTooLong", kWide, Level::Group, "123", false, {}, kTooLong},
        CheckCase{"GroupWithLetter", kWide, Level::Group, "1a", false, {}, kDigits},
        CheckCase{"GroupZeroIsSilent", kWide, Level::Group, "00", false, {}, kSilent},
        CheckCase{"GroupEmptyIsSilent", kWide, Level::Group, "  ", false, {}, kSilent},
        // General and subsidiary codes must have exactly their length.
        CheckCase{"MainExact", kDemo, Level::Main, "101", true, "101", {}},
        CheckCase{
            "MainShort", kWide, Level::Main, "101", false, {}, QStringLiteral("طول كد بايد4 رقمي باشد")},
        CheckCase{"MainTooLong", kWide, Level::Main, "10010", false, {}, kTooLong},
        CheckCase{"MainNegativeIsRefused", kDemo, Level::Main, "-10", false, {}, kDigits},
        CheckCase{
            "AgentShort", kDemo, Level::Agent, "1010", false, {}, QStringLiteral("طول كد بايد5 رقمي باشد")},
        CheckCase{"AgentTenDigits", kLong, Level::Agent, "1001234001", true, "1001234001", {}},
        CheckCase{
            "AgentSubThirteenDigits", kLong, Level::AgentSub, "1001234001002", true, "1001234001002", {}},
        CheckCase{"AgentSubWithLetter", kDemo, Level::AgentSub, "1010x01", false, {}, kDigits},
        // Detail accounts and cost centres fill on the left.
        CheckCase{"DetailFilledLeft", kWide, Level::Detail, "42", true, "042", {}},
        CheckCase{"DetailWithZeroTyped", kWide, Level::Detail, "042", true, "042", {}},
        CheckCase{"DetailTooLong", kWide, Level::Detail, "0042", false, {}, kTooLong},
        CheckCase{"DetailTenDigits", kLong, Level::Detail, "9876543210", true, "9876543210", {}},
        CheckCase{"DetailZeroIsSilent", kWide, Level::Detail, "000", false, {}, kSilent},
        CheckCase{"Cost1FilledLeft", kWide, Level::Cost1, "7", true, "007", {}},
        CheckCase{"Cost1TooLong", kWide, Level::Cost1, "1234", false, {}, kTooLong},
        CheckCase{"Cost2FilledLeft", kWide, Level::Cost2, "105", true, "00105", {}},
        CheckCase{"Cost2TooLong", kDemo, Level::Cost2, "10101", false, {}, kTooLong},
        // Persian and Arabic-Indic digits are the same codes, kept in ASCII.
        CheckCase{"MainInPersianDigits", kDemo, Level::Main, "۱۰۱", true, "101", {}},
        CheckCase{"DetailInArabicIndicDigits", kWide, Level::Detail, "٤٢", true, "042", {}}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(CodeServiceTest, ParentsAndOwnParts) {
    struct Case {
        codes::CodeLengths lengths;
        Level level;
        QString full, parent, own;
    };
    // The lengths decide where a code is cut: with kWide, 10010102 splits after six digits into
    // 100101 and 02. A general code is its own part as a whole, 1001 with parent 10, while groups
    // and detail accounts have no parent.
    const Case cases[] = {
        {kWide, Level::Main, "1001", "10", "1001"},
        {kDemo, Level::Main, "101", "1", "101"},
        {kWide, Level::Agent, "100101", "1001", "01"},
        {kWide, Level::AgentSub, "10010102", "100101", "02"},
        {kLong, Level::AgentSub, "1001234001002", "1001234001", "002"},
        {kWide, Level::Cost2, "00105", "001", "05"},
        {kWide, Level::Group, "10", "", "10"},
        {kWide, Level::Detail, "042", "", "042"},
    };
    for (const Case& c : cases) {
        const CodeService svc(c.lengths);
        EXPECT_EQ(svc.parentCode(c.level, c.full), c.parent) << c.full.toStdString();
        EXPECT_EQ(svc.ownPart(c.level, c.full), c.own) << c.full.toStdString();
        // The parent's code followed by the own part is the full code again.
        if (!c.parent.isEmpty() && c.level != Level::Main) {
            // General codes are left out because their own part already holds the group: 10
            // followed by 1001 would give 101001.
            EXPECT_EQ(c.parent + c.own, c.full);
        }
    }
}

TEST(CodeServiceTest, ParentAgreement) {
    // The parent is passed as its label, code first and then the name, and the code being tested
    // as plain digits.
    const CodeService svc(kWide);
    EXPECT_TRUE(svc.agreesWithParent(Level::Main, QStringLiteral("10 - دارايي"), QStringLiteral("1001")));
    EXPECT_FALSE(svc.agreesWithParent(Level::Main, QStringLiteral("10 - دارايي"), QStringLiteral("2001")));
    // With no parent chosen there is nothing to contradict, so any group is accepted.
    EXPECT_TRUE(svc.agreesWithParent(Level::Main, QString(), QStringLiteral("2001")));
    EXPECT_TRUE(svc.agreesWithParent(Level::Agent, QStringLiteral("1001 - صندوق"), QStringLiteral("100102")));
    EXPECT_FALSE(
        svc.agreesWithParent(Level::AgentSub, QStringLiteral("100101 - صندوق"), QStringLiteral("10010201")));
    // Level-2 cost centres: leading zeros of the level-1 part do not count.
    EXPECT_TRUE(svc.agreesWithParent(Level::Cost2, QStringLiteral("001 - اداري"), QStringLiteral("105")));
    // Filled to five digits, 205 is 00205 and belongs to 002, not to 001.
    EXPECT_FALSE(svc.agreesWithParent(Level::Cost2, QStringLiteral("001 - اداري"), QStringLiteral("205")));
    EXPECT_TRUE(svc.agreesWithParent(Level::Cost2, QStringLiteral("001 - اداري"), QStringLiteral("00105")));
}

TEST(CodeServiceTest, DetailPrefixNeverReplacesATypedDigit) {
    const CodeService svc(kWide); // D1 = 3
    struct Case {
        QString typed, result;
        bool refused;
    };
    // The prefix takes the first of the three places. 42 is 042 when filled, and its leading zero
    // gives way to make 942. 95 already begins with 9 and comes back as typed, not even filled.
    // 123 has a real digit in that place, so it is refused and returned unchanged.
    const Case cases[] = {
        {"5", "905", false},   {"42", "942", false}, {"95", "95", false},
        {"023", "923", false}, {"123", "123", true}, // the 1 would be lost
        {"", "", false},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from an earlier refusal cannot be mistaken for this
        // one's.
        QString refusal;
        EXPECT_EQ(svc.applyDetailPrefix(QStringLiteral("9"), c.typed, &refusal), c.result)
            << c.typed.toStdString();
        EXPECT_EQ(refusal.isEmpty(), !c.refused) << c.typed.toStdString();
        if (c.refused) {
            EXPECT_EQ(refusal, CodeService::prefixRefusalMessage());
        }
    }
    // Without a prefix the text comes back as typed, without zeros and without a refusal.
    QString refusal;
    EXPECT_EQ(svc.applyDetailPrefix(QString(), QStringLiteral("5"), &refusal), QStringLiteral("5"));
    EXPECT_TRUE(refusal.isEmpty());
}

TEST(CodeServiceTest, RowCodesArePaddedToOneOrBothLevels) {
    // Here a detail code has 4 digits, or 4+3 = 7 with its second level; a cost centre has 2, or
    // 2+3 = 5. A shorter text is filled to the nearest of the two lengths that holds it, so 12345
    // becomes 0012345. Text longer than both is left alone.
    const CodeService details(codes::CodeLengths{1, 2, 2, 2, 4, 3, 2, 3});
    const std::pair<QString, QString> detailCases[] = {{"7", "0007"},
                                                       {"12345", "0012345"},
                                                       {"1234", "1234"},
                                                       {"1234567", "1234567"},
                                                       {"123456789", "123456789"}};
    for (const auto& [typed, padded] : detailCases)
        EXPECT_EQ(details.padRowDetail(typed), padded);
    const std::pair<QString, QString> costCases[] = {
        {"7", "07"}, {"123", "00123"}, {"12", "12"}, {"123456", "123456"}};
    for (const auto& [typed, padded] : costCases)
        EXPECT_EQ(details.padRowCost(typed), padded);
    // Outer blanks are dropped, but an empty middle code keeps its place, hence the two hyphens in
    // a row.
    EXPECT_EQ(CodeService::codesText(QStringLiteral(" 110101"), QString(), QStringLiteral("201 ")),
              QStringLiteral("110101--201"));
}

TEST(CodeServiceTest, DescriptionFolding) {
    // Blanks, hyphens and the Arabic stretching character disappear, and Persian ی and ک become ي
    // and ك.
    EXPECT_EQ(CodeService::foldDescription(QStringLiteral("حساب - جاري ـ بانک ملی")),
              QStringLiteral("حسابجاريبانكملي"));
    EXPECT_EQ(CodeService::foldDescription(QStringLiteral("كالا")),
              CodeService::foldDescription(QStringLiteral("کالا")));
}

} // namespace
