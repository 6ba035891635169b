/*
 * Saves one voucher with a debit row of 1000 and credit rows of 600 and 400, writes two matches
 * between them straight into the Analysis table, and reads their totals back through the
 * AnalysisDebit and AnalysisCredit views. It ends by deleting the voucher while its matches still
 * stand.
 */
#include "base/Money.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class AnalysisSchemaTest : public VoucherDbTest {};

// A voucher row's matched amount on its own side is the sum of its matches, exact.
TEST_P(AnalysisSchemaTest, TheViewsSumEachRowsMatches) {
    const Saved v = saveVoucher(*conn, QStringLiteral("040110"),
                                {{"10101--", 1000, 0}, {"30101--01", 0, 600}, {"30101--01", 0, 400}});
    ASSERT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
    QList<qint64> rows;
    // Row order makes index 0 the debit and 1 and 2 the credits. The query names no voucher, so it
    // relies on this one being alone in the table.
    for (const QVariantList& r :
         db().select(QStringLiteral("SELECT Uniqueid FROM AccountDetail ORDER BY ACC_DOC_ROW")).rows)
        rows << r.value(0).toLongLong();
    ASSERT_EQ(rows.size(), 3);
    // Half a rial short of a whole number: a view that rounded would miss the debit row's 600 +
    // 399.5 = 999.5.
    const Money part = *Money::read(QStringLiteral("399.5"));
    for (const auto& [credit, amount] :
         {std::pair{rows[1], *Money::read(QStringLiteral("600"))}, std::pair{rows[2], part}})
        db().exec(
            QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
            {rows[0], credit, qint64(amount.units())});
    // View and column names cannot be bound as parameters, so they are put into the text; the row
    // id is bound.
    auto matched = [&](const char* view, const char* key, qint64 row) {
        return Money::fromColumn(db().scalar(
            QStringLiteral("SELECT amount FROM %1 WHERE %2 = ?").arg(QLatin1String(view), QLatin1String(key)),
            {row}));
    };
    EXPECT_EQ(matched("AnalysisDebit", "Debit_TempCode", rows[0]), *Money::read(QStringLiteral("999.5")));
    EXPECT_EQ(matched("AnalysisCredit", "credit_TempCode", rows[1]), *Money::read(QStringLiteral("600")));
    EXPECT_EQ(matched("AnalysisCredit", "credit_TempCode", rows[2]), part);
    // A matched row's voucher may still be deleted.
    QVariantList del{v.id.toString()};
    EXPECT_EQ(conn->ExecSP(QStringLiteral("Delete_Doc_All_Data"), del), 0)
        << conn->FirstErrorText().toStdString();
}

DAFTAR_ENGINES(AnalysisSchemaTest);

} // namespace
