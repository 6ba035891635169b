/*
 * Upgrades a ledger with an old schema in place and checks the folded copy of each row's
 * description. OldLedger first builds the database with the row-search module held at step 0, and
 * the session that wrote it closes before another runs installSchema. The same rows are then read
 * for their folded text, one is changed to see the copy follow, and a second install must find
 * nothing to do.
 */
#include "server/Schema.h"
#include "server/Session.h"
#include "tests/server/OldLedger.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

namespace {

// A ledger from before the rows kept their folded description, upgraded in place: the rows it
// has get their copy, and the rows written after the upgrade keep theirs.
class RowSearchUpgradeTest : public EngineTest {};

TEST_P(RowSearchUpgradeTest, TheRowsThereAreGetTheirFoldedDescription) {
    server::Session::createDatabase(server->address(), QStringLiteral("Old"), server->user());
    const QString described =
        QStringLiteral("UPDATE AccountDetail SET Description = ? WHERE masterid = ? AND "
                       "ACC_DOC_ROW = ?");
    qint64 id = 0;
    {
        // Written by the older program, which the new one replaces.
        const std::unique_ptr<server::Session> old = server->open(QStringLiteral("Old"));
        // Held at 0, the module has not run, so the rows below are written without a folded copy.
        OldLedger ledger(*old, {{QStringLiteral("row-search"), 0}});
        // Makes three rows: debits of 1000 and 0, then a credit of 1000. The third gets no
        // description, to cover null.
        id = ledger.voucher(QStringLiteral("1"), {1000.0, 0.0}, {1000.0});
        old->exec(described, {QStringLiteral("خريد کالای ی ك"), id, 1});
        old->exec(described, {QStringLiteral(" دفتر "), id, 2});
        ASSERT_EQ(server::schemaVersion(*old, QStringLiteral("row-search")), 0);
    }
    const std::unique_ptr<server::Session> db = server->open(QStringLiteral("Old"));

    // The count is of steps taken: at least one for vouchers, held at 2, and one for row-search.
    EXPECT_GE(server::installSchema(*db, server::DatabaseKind::Accounting), 2);
    EXPECT_EQ(server::schemaVersion(*db, QStringLiteral("row-search")), 1);
    const auto folded = [&] {
        QList<QVariant> out;
        for (const QVariantList& r :
             db->select(QStringLiteral("SELECT FoldedDescription FROM AccountDetail WHERE masterid = ? ORDER "
                                       "BY ACC_DOC_ROW"),
                        {id})
                 .rows)
            out << r.value(0);
        return out;
    };
    const QList<QVariant> upgraded = folded();
    ASSERT_EQ(upgraded.size(), 3);
    EXPECT_EQ(upgraded[0].toString(), QStringLiteral("خريد كالاي ي ك"));
    // Folding changes letters only; spaces at the ends stay.
    EXPECT_EQ(upgraded[1].toString(), QStringLiteral(" دفتر "));
    EXPECT_TRUE(upgraded[2].isNull());

    // Only Description is written, yet the folded copy must follow.
    db->exec(described, {QStringLiteral("یک"), id, 3});
    EXPECT_EQ(folded().value(2).toString(), QStringLiteral("يك"));
    EXPECT_EQ(server::installSchema(*db, server::DatabaseKind::Accounting), 0);
}

DAFTAR_ENGINES(RowSearchUpgradeTest);

} // namespace
