#include "server/api/DbError.h"
#include "server/api/VoucherConditions.h"
#include "tests/server/VoucherFixture.h"
#include "tests/support/TestSession.h"

#include <gtest/gtest.h>

// The voucher lists' procedures: whose vouchers and which year come from the session alone, the
// conditions only as values, and a page is always bounded.

namespace {

const QString kAdmin = QStringLiteral("مدير سيستم");
const QString kAccountants = QStringLiteral("حسابداران");

class VoucherListProceduresTest : public VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        agentId = db().scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccAgents")).toLongLong();
        mainId =
            db().scalar(QStringLiteral("SELECT ACC_MAIN_CODE FROM AccAgents WHERE Uniqueid = ?"), {agentId})
                .toLongLong();
        db().exec(
            QStringLiteral("INSERT INTO AccDocTypes (Typeid, Typename, isactive) VALUES (2, 'افتتاحيه', 1)"));
        for (int user : {1, 2, 3})
            db().exec(QStringLiteral("INSERT INTO UserType (UserID, TypeID) VALUES (?, 1)"), {user});
        // User 3 lets user 2 see and change his vouchers.
        db().exec(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 3, 1)"));
        head("1", "040110", 1);
        head("2", "040111", 2);
        head("3", "040112", 3);
        head("4", "030115", 2);              // of the year before
        head("5", "040113", 2, 1);           // a note
        head("6", "040114", 2, 0, true);     // with a further approval mark
        head("7", "040115", 2, 0, false, 2); // of a type nobody is granted
    }

    // A head of type 1 with a debit and a credit row of 100.
    void head(const char* tempNo, const char* date, qint64 owner, int note = 0, bool approved = false,
              int type = 1) {
        const qint64 id = db().insert(
            QStringLiteral("INSERT INTO AccountMaster (ACC_DOC_TEMP_NO, ISSUE_DATE, Description, Typeid, "
                           "subsystem_code, Note, CONF_IS, userid, CONF_AD, InsertTime, UpdateTime) "
                           "VALUES (?, ?, 'سند', ?, 5, ?, ?, ?, ?, GetDate(), GetDate())"),
            {QString::fromLatin1(tempNo), QString::fromLatin1(date), type, note, owner, owner,
             approved ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))},
            QStringLiteral("Uniqueid"));
        for (int row : {1, 2})
            db().exec(QStringLiteral("INSERT INTO AccountDetail (masterid, ACC_DOC_ROW, ACC_MAIN_CODE, "
                                     "ACC_AGENT_CODE, Description, Debit_Amount, Credit_Amount) "
                                     "VALUES (?, ?, ?, ?, 'رديف', ?, ?)"),
                      {id, row, mainId, agentId, row == 1 ? 1000000 : 0, row == 1 ? 0 : 1000000});
    }

    // A procedure called by position on the test's connection; its rows.
    server::RowSet call(const QString& name, QVariantList args) {
        args.prepend(QVariant());
        server::RowSet rows;
        db().call(name, args, &rows);
        return rows;
    }
    // The range 1403/01/01 to 1404/12/29 with no condition.
    static QVariantList range() {
        return {QStringLiteral("030101"), QStringLiteral("041229"),
                QVariant::fromValue(server::VoucherConditions()),
                QVariant::fromValue(server::VoucherConditions())};
    }
    static QVariantList firstPage(int limit = 100) {
        return range() << QString() << QVariant() << QString() << 0 << limit << QString();
    }
    QStringList column(const server::RowSet& rows, const QString& name) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, name).toString();
        return out;
    }
    int counted(const QString& procedure) {
        QVariantList args = QVariantList{QVariant()} + range() << QVariant();
        db().call(procedure, args);
        return args.value(5).toInt();
    }

    qint64 agentId = 0, mainId = 0;
};

TEST_P(VoucherListProceduresTest, TheSessionDecidesWhoseVouchersOfWhichYearAreListed) {
    struct Case {
        qint64 user;
        QString group;
        QStringList listed, browsed, accessBrowsed, printIds;
    } cases[] = {
        // His own and those of the owner who granted him access, of the types granted to him; the
        // browsing list shows every owner's, with the grant in its access column; the print set
        // without a mark only his own, whatever their type.
        {2, kAccountants, {"2", "3"}, {"1", "2", "3", "6", "7"}, {"0", "0", "1", "0", "0"}, {"2", "7"}},
        {3, kAccountants, {"3"}, {"1", "2", "3", "6", "7"}, {"0", "0", "0", "0", "0"}, {"3"}},
        {1,
         kAdmin,
         {"1", "2", "3"},
         {"1", "2", "3", "6", "7"},
         {"0", "0", "0", "0", "0"},
         {"1", "2", "3", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        setTestSession(*conn, c.user, c.group);
        EXPECT_EQ(
            column(call(QStringLiteral("VoucherList_Page"), firstPage()), QStringLiteral("ACC_DOC_TEMP_NO")),
            c.listed);
        EXPECT_EQ(counted(QStringLiteral("VoucherList_Count")), c.listed.size());
        EXPECT_EQ(column(call(QStringLiteral("VoucherList_Print"), range().mid(0, 2) << QVariant()),
                         QStringLiteral("ACC_DOC_TEMP_NO")),
                  c.listed);
        const server::RowSet browsed = call(QStringLiteral("VoucherBrowse_Page"), firstPage());
        EXPECT_EQ(column(browsed, QStringLiteral("ACC_DOC_TEMP_NO")), c.browsed);
        EXPECT_EQ(column(browsed, QStringLiteral("Access")), c.accessBrowsed);
        EXPECT_EQ(counted(QStringLiteral("VoucherBrowse_Count")), c.browsed.size());
        EXPECT_EQ(column(call(QStringLiteral("VoucherBrowse_Print"), range().mid(0, 2)),
                         QStringLiteral("ACC_DOC_TEMP_NO")),
                  c.browsed);
        const server::RowSet ids =
            call(QStringLiteral("VoucherBrowse_PrintIds"), range().mid(0, 2) << QVariant());
        EXPECT_EQ(ids.rowCount(), c.printIds.size());
        // docreport prints the rows of the same set.
        QStringList docs;
        for (const QString& n :
             column(call(QStringLiteral("VoucherList_DocReport"), range().mid(0, 2) << QVariant() << true),
                    QStringLiteral("temp_no")))
            if (!docs.contains(n)) docs << n;
        EXPECT_EQ(docs, c.printIds);
    }
    // The year is the session's: in 1403 only the voucher dated in it.
    setTestSession(*conn, 2, kAccountants, 1403);
    EXPECT_EQ(
        column(call(QStringLiteral("VoucherList_Page"), firstPage()), QStringLiteral("ACC_DOC_TEMP_NO")),
        QStringList{"4"});
}

QVariantList with(QVariantList args, int at, const QVariant& value) {
    args[at] = value;
    return args;
}

TEST_P(VoucherListProceduresTest, ConditionsAsTextUnboundedPagesAndNoLoginAreRefused) {
    const QVariant text = QStringLiteral(" OR 1 = 1");
    struct Case {
        const char* procedure;
        QVariantList args;
    };
    const QVariantList slice{QString(), QVariant(), QString(), 0, 100, QString()};
    const QVariantList textHead = with(range(), 2, text) + slice;
    const QVariantList textRows = with(range(), 3, text) + slice;
    const Case refused[] = {
        {"VoucherList_Page", textHead},
        {"VoucherList_Page", textRows},
        {"VoucherBrowse_Page", textHead},
        {"VoucherBrowse_Page", textRows},
        {"VoucherList_Count", with(range(), 3, text) << QVariant()},
        {"VoucherBrowse_Count", with(range(), 2, text) << QVariant()},
        {"VoucherList_Print", range().mid(0, 2) << text},
        {"VoucherList_DocReport", range().mid(0, 2) << text << true},
        {"VoucherBrowse_PrintIds", range().mid(0, 2) << text},
        // A page is bounded: the whole list is not read at once.
        {"VoucherList_Page", firstPage(0)},
        {"VoucherBrowse_Page", firstPage(-1)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.procedure);
        try {
            call(QString::fromLatin1(c.procedure), c.args);
            ADD_FAILURE() << "not refused";
        } catch (const server::DbError& e) {
            EXPECT_TRUE(e.isRefusal()) << e.message().toStdString();
        }
    }
    // Without a login nothing is listed.
    serverSession(*conn).info() = server::SessionInfo();
    EXPECT_THROW(call(QStringLiteral("VoucherList_Page"), firstPage()), server::DbError);
    EXPECT_THROW(call(QStringLiteral("VoucherBrowse_Page"), firstPage()), server::DbError);
}

// A list is read while another client's save holds the data for writing: the read waits for no
// write lock and sees only what was committed.
TEST_P(VoucherListProceduresTest, APageIsReadWhileAnotherClientSaves) {
    auto saver = connect();
    logIn(*saver, 2, kAccountants);
    ASSERT_TRUE(saver->BeginTrans()) << saver->FirstErrorText().toStdString();
    const Saved s = insertHead(*saver, QString(), QStringLiteral("040116"));
    ASSERT_EQ(s.result, 0) << saver->FirstErrorText().toStdString();

    server::Connection::Options quick;
    quick.busyTimeoutMs = 200;
    auto reader =
        server::Session::open(server->address(), QStringLiteral("Acc1"), server->user(), QString(), quick);
    reader->adoptSession(db());
    QVariantList args = QVariantList{QVariant()} + firstPage();
    server::RowSet rows;
    ASSERT_NO_THROW(reader->call(QStringLiteral("VoucherList_Page"), args, &rows));
    EXPECT_EQ(column(rows, QStringLiteral("ACC_DOC_TEMP_NO")), QStringList({"2", "3"}));
    EXPECT_TRUE(saver->CommitTrans()) << saver->FirstErrorText().toStdString();
    ASSERT_NO_THROW(reader->call(QStringLiteral("VoucherList_Page"), args, &rows));
    EXPECT_EQ(rows.rowCount(), 3);
}

DAFTAR_ENGINES(VoucherListProceduresTest);

} // namespace
