/*
 * Checks how text settings of the conflicts window become code lists, detail conditions and a
 * ConflictSettings value. The two parsers return an empty optional for malformed text, and the
 * settings reader turns that into an unset field plus an entry in problems. The tables of cases
 * use a null expectation for text that must be refused.
 */
#include "reconciliation/conflicts/ConflictSettings.h"

#include <gtest/gtest.h>
#include <QHash>

using namespace reconciliation;

// Blanks around a code are dropped and Persian digits come out as Latin ones. One bad character or
// an empty item, as in "10102,,1", refuses the whole list, not just that item.
TEST(ConflictSettings, CodeListsHoldDigitsAndCommasOnly) {
    struct Case {
        const char* text;
        const char* codes; // nullptr: malformed
    } cases[] = {{"10102", "10102"},      {" 10102 , 1010201", "10102|1010201"}, {"۱۰۱۰۲", "10102"},
                 {"'10102'", nullptr},    {"10102) OR (1=1", nullptr},           {"10102,,1", nullptr},
                 {"10102;10103", nullptr}};
    for (const Case& c : cases) {
        const auto list = parseCodeList(QString::fromUtf8(c.text));
        ASSERT_EQ(list.has_value(), c.codes != nullptr) << c.text;
        if (list) {
            EXPECT_EQ(list->join(QLatin1Char('|')), QString::fromLatin1(c.codes)) << c.text;
        }
    }
}

// Semicolons part the terms, and one at the end adds no empty term. Column names come back in
// their listed spelling whatever the case typed, a doubled quote inside quotes becomes a single
// one, and 0100 keeps its leading zero because values stay text.
TEST(ConflictSettings, DetailConditionOnlyOverTheListedColumns) {
    struct Case {
        const char* text;
        const char* terms; // column op value|...; nullptr: malformed
    } cases[] = {
        {"ACC_DET_CODE begins 01", "ACC_DET_CODE begins 01"},
        {"acc_det_group_code = 2; Status <> 0", "ACC_DET_GROUP_CODE = 2|Status <> 0"},
        {"ACC_DET_DESC contains 'بانك ''ملي'''", "ACC_DET_DESC contains بانك 'ملي'"},
        {"ACC_DET_CODE >= 0100;", "ACC_DET_CODE >= 0100"},
        {"Password = 1", nullptr},
        {"ACC_DET_CODE like '%'", nullptr},
        {"1=1", nullptr},
        {"ACC_DET_CODE = 1 OR 1 = 1", "ACC_DET_CODE = 1 OR 1 = 1"}, // the rest is one bound value
    };
    for (const Case& c : cases) {
        const auto condition = parseDetailCondition(QString::fromUtf8(c.text));
        ASSERT_EQ(condition.has_value(), c.terms != nullptr) << c.text;
        if (!condition) continue;
        QStringList terms;
        for (const PickerCondition::Term& t : condition->terms())
            terms << t.column + QLatin1Char(' ') + t.op + QLatin1Char(' ') + t.values.value(0).toString();
        EXPECT_EQ(terms.join(QLatin1Char('|')), QString::fromUtf8(c.terms)) << c.text;
    }
}

TEST(ConflictSettings, DefaultsAndMalformedSettingsCountAsNotSet) {
    QHash<QString, QVariant> prefs;
    // The lambda looks into prefs by reference, so assigning a new hash below is enough for the
    // next read() to see other settings.
    auto read = [&] { return ConflictSettings::read([&](const QString& k) { return prefs.value(k); }); };
    ConflictSettings s = read();
    EXPECT_EQ(s.LeftDetCode, 3);
    EXPECT_FALSE(s.DifAgent1 || s.DifAgent2 || s.DifAgentAll || s.DifDetVaVs2);
    EXPECT_TRUE(s.DifDetVaVs1.isEmpty());
    EXPECT_FALSE(s.multiBranch());
    EXPECT_TRUE(s.problems.isEmpty());

    prefs = {{QStringLiteral("AppName"), QStringLiteral("tfinance")},
             {QStringLiteral("LeftDetCode"), QStringLiteral("4")},
             {QStringLiteral("DifAgent1"), QStringLiteral("10102' OR '1'='1")},
             {QStringLiteral("DifAgentAll"), QStringLiteral("10102,10201")},
             {QStringLiteral("DifDetVaVs1"), QStringLiteral("ACC_DET_CODE = 1; Uniqueid > 0")},
             {QStringLiteral("DifDetVaVs2"), QStringLiteral("x")}};
    s = read();
    EXPECT_TRUE(s.multiBranch());
    EXPECT_EQ(s.LeftDetCode, 4);
    EXPECT_FALSE(s.DifAgent1);
    EXPECT_EQ(s.DifAgentAll, (QStringList{QStringLiteral("10102"), QStringLiteral("10201")}));
    // The first term alone would be valid, but Uniqueid isn't an accepted column, and one bad term
    // discards the whole condition.
    EXPECT_TRUE(s.DifDetVaVs1.isEmpty());
    EXPECT_FALSE(s.DifDetVaVs2);
    // One entry for each of the three malformed settings, in the order checked below; the valid
    // ones leave none.
    ASSERT_EQ(s.problems.size(), 3);
    EXPECT_TRUE(s.problems[0].contains(QStringLiteral("DifAgent1")));
    EXPECT_TRUE(s.problems[1].contains(QStringLiteral("DifDetVaVs1")));
    EXPECT_TRUE(s.problems[2].contains(QStringLiteral("DifDetVaVs2")));
}
