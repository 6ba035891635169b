/*
 * Checks the SQL text and the bound values that conditionsSql makes from a VoucherConditions,
 * without using a database. The conditions come in through add, addAnyOf or setTypes; the text
 * comes back with a leading AND, ready to follow other conditions, and the values go into a
 * separate list in the order of the question marks. Other tests cover how a request's argument is
 * turned into conditions and how new terms replace old ones. The expected strings are compared
 * whole, so a changed space or bracket fails them.
 */
#include "server/vouchers/VoucherConditionSql.h"

#include "base/Money.h"
#include "server/api/DbError.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// One condition per case. For Contains, the percent sign, underscore and backslash typed by the
// user are escaped and the result is wrapped in percent signs: 50%_a becomes %50\%\_a%. A quote
// needs no such care because the value is bound and never joins the text. Letters are folded on
// both sides, by REPLACE in the column and beforehand in the value, and the two foldings must
// agree or LIKE finds nothing.
TEST(VoucherConditionSql, ValuesAreBoundAndLikeWildcardsEscaped) {
    struct Case {
        FilterCondition c;
        const char* sql;
        QVariant bound;
    } cases[] = {
        {{FilterColumn::TempNo, FilterOp::GreaterEqual, 12},
         " AND (CAST(m.ACC_DOC_TEMP_NO AS BIGINT) >= ?)",
         12},
        {{FilterColumn::IssueDate, FilterOp::LessEqual, QStringLiteral("050130")},
         " AND (m.ISSUE_DATE <= ?)",
         QStringLiteral("050130")},
        // Amounts are compared as the integer counts the columns hold, bound as Money.
        {{FilterColumn::DocDebit, FilterOp::Greater, Money::fromRials(10).toVariant()},
         " AND (SUM(d.Debit_Amount) > ?)",
         Money::fromRials(10).toVariant()},
        {{FilterColumn::HeadDescription, FilterOp::Contains, QStringLiteral("50%_a\\b' OR 1=1 --")},
         " AND (REPLACE(REPLACE(REPLACE(m.Description, 'ی', 'ي'), 'ى', 'ي'), 'ک', 'ك') LIKE ? ESCAPE '\\')",
         QStringLiteral("%50\\%\\_a\\\\b' OR 1=1 --%")},
        // Persian letters typed on a Persian keyboard match the stored Arabic forms.
        {{FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("کرایه")},
         " AND (REPLACE(REPLACE(REPLACE(d.Description, 'ی', 'ي'), 'ى', 'ي'), 'ک', 'ك') LIKE ? ESCAPE '\\')",
         QStringLiteral("%كرايه%")},
    };
    for (const Case& k : cases) {
        // Both are new for each case, so the list is expected to hold exactly one value.
        VoucherConditions c;
        c.add(k.c);
        QVariantList binds;
        EXPECT_EQ(conditionsSql(c, binds), QString::fromUtf8(k.sql));
        EXPECT_EQ(binds, QVariantList{k.bound}) << k.sql;
    }
    // The alternatives share one pair of brackets; without it, OR would bind more weakly than the
    // ANDs around it and let other rows in. Each alternative binds its own value, even when the
    // two are equal.
    VoucherConditions either;
    either.addAnyOf({{FilterColumn::TurnoverDebit, FilterOp::Equal, Money::fromRials(5).toVariant()},
                     {FilterColumn::TurnoverCredit, FilterOp::Equal, Money::fromRials(5).toVariant()}});
    QVariantList binds;
    EXPECT_EQ(conditionsSql(either, binds),
              QStringLiteral(" AND (Tasvieh.Debit_Amount = ? OR Tasvieh.Credit_Amount = ?)"));
    EXPECT_EQ(binds.size(), 2);
}

// A query that reads the rows' folded copy of their description compares it as it stands; the
// other texts are still folded where they are read.
TEST(VoucherConditionSql, TheRowsFoldedDescriptionIsReadWhereAQueryNamesIt) {
    server::FilterAliases aliases;
    aliases.foldedRowDescription = QStringLiteral("d.FoldedDescription");
    VoucherConditions c;
    c.add({FilterColumn::RowDescription, FilterOp::Contains, QStringLiteral("کرایه")});
    // Equal differs from Contains: it reads the plain column and binds the text as typed,
    // unfolded, even though a folded column is named.
    c.add({FilterColumn::RowDescription, FilterOp::Equal, QStringLiteral("کرایه")});
    c.add({FilterColumn::HeadDescription, FilterOp::Contains, QStringLiteral("ک")});
    QVariantList binds;
    EXPECT_EQ(
        conditionsSql(c, binds, aliases),
        QString::fromUtf8(" AND (d.FoldedDescription LIKE ? ESCAPE '\\') AND (d.Description = ?) AND "
                          "(REPLACE(REPLACE(REPLACE(m.Description, 'ی', 'ي'), 'ى', 'ي'), 'ک', 'ك') LIKE ? "
                          "ESCAPE '\\')"));
    // The values follow the order in which the conditions were added; as the placeholders are
    // matched by position, the two orders must not drift apart.
    EXPECT_EQ(binds,
              (QVariantList{QStringLiteral("%كرايه%"), QStringLiteral("کرایه"), QStringLiteral("%ك%")}));
}

// The three members stand for included types, the two-digit year whose opening vouchers are kept,
// and excluded types. With {1} and 03, a voucher of type 2 dated 03.... passes through the OR
// branch, while one of type 2 dated 04.... does not. With no types at all, no clause is written
// and nothing is bound.
TEST(VoucherConditionSql, TypesAreBoundWholeNumbersWithTheOpeningRule) {
    struct Case {
        VoucherTypes types;
        const char* sql;
        QVariantList binds;
    } cases[] = {
        {{}, "", {}},
        {{{1, 3}, {}, {}}, " AND (m.Typeid IN (?,?))", {1, 3}},
        // A range over two years keeps the opening vouchers of its first one.
        {{{1}, QStringLiteral("03"), {}},
         " AND (m.Typeid IN (?) OR (m.Typeid = ? AND SUBSTR(m.ISSUE_DATE, 1, 2) = ?))",
         {1, 2, QStringLiteral("03")}},
        {{{}, {}, {4, 5}}, " AND m.Typeid NOT IN (?,?)", {4, 5}},
    };
    for (const Case& k : cases) {
        VoucherConditions c;
        c.setTypes(k.types);
        QVariantList binds;
        EXPECT_EQ(conditionsSql(c, binds), QString::fromUtf8(k.sql));
        EXPECT_EQ(binds, k.binds) << k.sql;
    }
}

TEST(VoucherConditionSql, AnArgumentIsConditionsOrNothing) {
    VoucherConditions c;
    c.add({FilterColumn::TempNo, FilterOp::Equal, 3});
    EXPECT_EQ(conditionsArgument(QVariant::fromValue(c)), c);
    // An argument left out, whether as a null variant or as a null string, means no conditions; a
    // string with text in it throws instead.
    EXPECT_TRUE(conditionsArgument(QVariant()).isEmpty());
    EXPECT_TRUE(conditionsArgument(QString()).isEmpty());
    // A condition never arrives as text.
    EXPECT_THROW(conditionsArgument(QStringLiteral(" AND 1=1")), DbError);
}

TEST(VoucherConditionSql, SettingTermsKeepsTheTypes) {
    VoucherConditions request;
    request.setTypes({{1}, {}, {}});
    request.add({FilterColumn::TempNo, FilterOp::Equal, 3});
    VoucherConditions filter;
    filter.add({FilterColumn::IssueDate, FilterOp::GreaterEqual, QStringLiteral("040101")});
    // Replaces the terms rather than adding to them: the TempNo term is gone afterwards and only
    // the date remains, while the included type 1 stays.
    request.setTerms(filter);
    EXPECT_EQ(request.types().included, QList<int>{1});
    EXPECT_EQ(request.terms(), filter.terms());
}

} // namespace
