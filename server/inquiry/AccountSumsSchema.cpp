#include "server/Schema.h"
#include "server/Session.h"

// The balances of account inquiry are read from AccountSums: whole ten-thousandths per day, voucher
// type and account chain, notes left out, kept by triggers in the transaction of every write to the
// voucher rows or to a head's date, type or note flag, whichever procedure (or statement) makes it.
//
// Why a sums table. The rows carry the chain but not the date, type and note flag the listings
// filter on, so a grouping of the rows reads every head as well. On 1,000,000 rows over 1,000
// subsidiaries (Release) a plain GROUP BY by chain through the covering index took 0.23 s on SQLite
// and 0.21 s on PostgreSQL, with the heads joined 4.2-5.6 s and 0.42-0.48 s, against 0.15 s allowed
// for the listing. The same year's sums hold some 84,000 rows, and the listing of the 1,000
// subsidiaries takes 15-34 ms on either engine, a detail level under one subsidiary 0-1 ms
// (AccountBalanceBenchmark, best and median of 3). A 20-row save costs 15 % more on both engines
// (SQLite 2.46 -> 2.83 ms, PostgreSQL 6.46 -> 7.43 ms, medians of 40 saves taken in turns with the
// triggers off); eight PostgreSQL clients still save 480-700 vouchers a second.
//
// SQLite has one writer at a time: its triggers add to the sums directly. On PostgreSQL a writer
// that updated a sums row would hold it to its commit, and two savers would wait on each other or
// deadlock; so its triggers only append to AccountSumsLog (tagged with the transaction) and a
// deferred trigger folds the transaction's log into the sums as it commits, in key order, the
// row locks held only for the commit itself. A reader sees a voucher in the sums once its
// transaction has committed and never before; its own transaction's log is added to what it reads.

namespace server {

namespace {

const QString kKeys = QStringLiteral(
    "ISSUE_DATE, Typeid, ACC_MAIN_CODE, ACC_AGENT_CODE, ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, "
    "CostCode1, costcode2");
const QString kColumns = kKeys + QStringLiteral(", Debit_Amount, Credit_Amount, Rows_");

// A head `h`'s and a row `r`'s contribution with sign `sign` ("" or "-"); 0 stands for no code.
QString contribution(const QString& h, const QString& r, const QString& sign, bool grouped) {
    const QString chain =
        QStringLiteral("%1.ACC_MAIN_CODE, %1.ACC_AGENT_CODE, COALESCE(%1.ACC_AGENT_CODE2, 0), "
                       "COALESCE(%1.ACC_DET_CODE, 0), COALESCE(%1.Acc_Det_Code2, 0), "
                       "COALESCE(%1.CostCode1, 0), COALESCE(%1.costcode2, 0)")
            .arg(r);
    const QString head = QStringLiteral("%1.ISSUE_DATE, COALESCE(%1.Typeid, 0), ").arg(h);
    if (!grouped)
        return head + chain + QStringLiteral(", %1%2.Debit_Amount, %1%2.Credit_Amount, ").arg(sign, r) +
               sign + QLatin1Char('1');
    return head + chain +
           QStringLiteral(", %1SUM(%2.Debit_Amount), %1SUM(%2.Credit_Amount), %1COUNT(*)").arg(sign, r);
}

QString groupBy(const QString& h, const QString& r) {
    return QStringLiteral(
               " GROUP BY %1.ISSUE_DATE, COALESCE(%1.Typeid, 0), %2.ACC_MAIN_CODE, "
               "%2.ACC_AGENT_CODE, COALESCE(%2.ACC_AGENT_CODE2, 0), COALESCE(%2.ACC_DET_CODE, 0), "
               "COALESCE(%2.Acc_Det_Code2, 0), COALESCE(%2.CostCode1, 0), COALESCE(%2.costcode2, 0)")
        .arg(h, r);
}

QString addToSums() {
    return QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET Debit_Amount = AccountSums.Debit_Amount + "
                          "excluded.Debit_Amount, Credit_Amount = AccountSums.Credit_Amount + "
                          "excluded.Credit_Amount, Rows_ = AccountSums.Rows_ + excluded.Rows_")
        .arg(kKeys);
}

void sqliteTriggers(Session& s) {
    const QString into = QStringLiteral("INSERT INTO AccountSums (%1) SELECT ").arg(kColumns);
    const QString rowIn = into + contribution(QStringLiteral("h"), QStringLiteral("NEW"), QString(), false) +
                          QStringLiteral(" FROM AccountMaster h WHERE h.Uniqueid = NEW.masterid AND "
                                         "h.Note = 0") +
                          addToSums() + QLatin1Char(';');
    const QString rowOut =
        into + contribution(QStringLiteral("h"), QStringLiteral("OLD"), QStringLiteral("-"), false) +
        QStringLiteral(" FROM AccountMaster h WHERE h.Uniqueid = OLD.masterid AND "
                       "h.Note = 0") +
        addToSums() + QLatin1Char(';');
    const QString headOut =
        into + contribution(QStringLiteral("OLD"), QStringLiteral("d"), QStringLiteral("-"), true) +
        QStringLiteral(" FROM AccountDetail d WHERE d.masterid = OLD.Uniqueid AND OLD.Note = 0") +
        groupBy(QStringLiteral("OLD"), QStringLiteral("d")) + addToSums() + QLatin1Char(';');
    const QString headIn =
        into + contribution(QStringLiteral("NEW"), QStringLiteral("d"), QString(), true) +
        QStringLiteral(" FROM AccountDetail d WHERE d.masterid = NEW.Uniqueid AND NEW.Note = 0") +
        groupBy(QStringLiteral("NEW"), QStringLiteral("d")) + addToSums() + QLatin1Char(';');
    s.execAll({
        QStringLiteral("CREATE TRIGGER AccountSums_rowInsert AFTER INSERT ON AccountDetail BEGIN ") + rowIn +
            QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER AccountSums_rowDelete AFTER DELETE ON AccountDetail BEGIN ") + rowOut +
            QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER AccountSums_rowUpdate AFTER UPDATE OF masterid, ACC_MAIN_CODE, "
                       "ACC_AGENT_CODE, ACC_AGENT_CODE2, ACC_DET_CODE, Acc_Det_Code2, CostCode1, costcode2, "
                       "Debit_Amount, Credit_Amount ON AccountDetail BEGIN ") +
            rowOut + rowIn + QStringLiteral(" END"),
        // Only these columns: the row version's own update must not run it again.
        QStringLiteral("CREATE TRIGGER AccountSums_head AFTER UPDATE OF ISSUE_DATE, Typeid, Note ON "
                       "AccountMaster WHEN OLD.ISSUE_DATE IS NOT NEW.ISSUE_DATE OR OLD.Typeid IS NOT "
                       "NEW.Typeid OR OLD.Note IS NOT NEW.Note BEGIN ") +
            headOut + headIn + QStringLiteral(" END"),
    });
}

// The tables a trigger function names, in the schema of this database: a function that set its own
// search path would cost each call a settings change.
QString qualified(QString body, const QString& schema) {
    for (const char* prefix : {"FROM ", "JOIN ", "INTO "})
        for (const char* table :
             {"AccountSumsLog", "AccountSumsPending", "AccountSums ", "AccountMaster", "AccountDetail"}) {
            const QString name = QString::fromLatin1(prefix) + QString::fromLatin1(table);
            body.replace(name, QString::fromLatin1(prefix) + schema + QLatin1Char('.') +
                                   QString::fromLatin1(table));
        }
    return body;
}

void postgresTriggers(Session& s) {
    const QString schema = s.scalar(QStringLiteral("SELECT current_schema()")).toString();
    const QString log =
        QStringLiteral("INSERT INTO AccountSumsLog (txid, %1) SELECT txid_current(), ").arg(kColumns);
    // Marks the transaction for the fold at its commit, once per database it writes.
    const QString pending =
        QStringLiteral(
            "IF current_setting('daftar.sums_pending_%1', true) IS DISTINCT FROM txid_current()::text THEN "
            "PERFORM set_config('daftar.sums_pending_%1', txid_current()::text, true); "
            "INSERT INTO AccountSumsPending (txid) VALUES (txid_current()) ON CONFLICT DO NOTHING; END IF;")
            .arg(schema);
    // A row's contribution under its head (a row trigger: a save writes its rows one at a time,
    // and a trigger per statement costs each of them a transition table).
    const QString rowOf = QStringLiteral(
        "INSERT INTO AccountSumsLog (txid, %1) SELECT txid_current(), h.ISSUE_DATE, COALESCE(h.Typeid, 0), "
        "%2.ACC_MAIN_CODE, %2.ACC_AGENT_CODE, COALESCE(%2.ACC_AGENT_CODE2, 0), COALESCE(%2.ACC_DET_CODE, 0), "
        "COALESCE(%2.Acc_Det_Code2, 0), COALESCE(%2.CostCode1, 0), COALESCE(%2.costcode2, 0), "
        "%3%2.Debit_Amount, "
        "%3%2.Credit_Amount, %3%4 FROM AccountMaster h WHERE h.Uniqueid = %2.masterid AND h.Note = 0");
    const QString rows =
        QStringLiteral(
            "CREATE FUNCTION accountsums_rows() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF TG_OP = 'UPDATE' AND (OLD.masterid, OLD.ACC_MAIN_CODE, OLD.ACC_AGENT_CODE, "
            "OLD.ACC_AGENT_CODE2, OLD.ACC_DET_CODE, OLD.Acc_Det_Code2, OLD.CostCode1, OLD.costcode2, "
            "OLD.Debit_Amount, OLD.Credit_Amount) IS NOT DISTINCT FROM (NEW.masterid, NEW.ACC_MAIN_CODE, "
            "NEW.ACC_AGENT_CODE, NEW.ACC_AGENT_CODE2, NEW.ACC_DET_CODE, NEW.Acc_Det_Code2, NEW.CostCode1, "
            "NEW.costcode2, NEW.Debit_Amount, NEW.Credit_Amount) THEN RETURN NULL; END IF; "
            "IF TG_OP <> 'INSERT' THEN %1; END IF; IF TG_OP <> 'DELETE' THEN %2; END IF; %3 "
            "RETURN NULL; END $$")
            .arg(
                QString(rowOf).arg(kColumns, QStringLiteral("OLD"), QStringLiteral("-"), QStringLiteral("1")),
                QString(rowOf).arg(kColumns, QStringLiteral("NEW"), QString(), QStringLiteral("1")), pending);
    const QString headRows = QStringLiteral(" FROM AccountDetail d WHERE d.masterid = OLD.Uniqueid");
    const QString head =
        QStringLiteral(
            "CREATE FUNCTION accountsums_head() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF OLD.Note = 0 THEN %1; END IF; IF NEW.Note = 0 THEN %2; END IF; %3 RETURN NULL; END $$")
            .arg(log + contribution(QStringLiteral("OLD"), QStringLiteral("d"), QStringLiteral("-"), true) +
                     headRows + groupBy(QStringLiteral("OLD"), QStringLiteral("d")),
                 log + contribution(QStringLiteral("NEW"), QStringLiteral("d"), QString(), true) + headRows +
                     groupBy(QStringLiteral("NEW"), QStringLiteral("d")),
                 pending);
    // At the commit: the transaction's log into the sums, in key order so that two folds never
    // wait on each other in a circle.
    const QString fold =
        QStringLiteral(
            "CREATE FUNCTION accountsums_fold() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "WITH moved AS (DELETE FROM AccountSumsLog WHERE txid = NEW.txid RETURNING *) "
            "INSERT INTO AccountSums (%1) SELECT %2, SUM(Debit_Amount), SUM(Credit_Amount), SUM(Rows_) "
            "FROM moved GROUP BY %2 ORDER BY %2 %3; "
            "DELETE FROM AccountSumsPending WHERE txid = NEW.txid; RETURN NULL; END $$")
            .arg(kColumns, kKeys, addToSums());
    s.execAll({
        qualified(rows, schema),
        QStringLiteral("CREATE TRIGGER AccountSums_rowInsert AFTER INSERT ON AccountDetail FOR EACH ROW "
                       "EXECUTE FUNCTION accountsums_rows()"),
        QStringLiteral("CREATE TRIGGER AccountSums_rowDelete AFTER DELETE ON AccountDetail FOR EACH ROW "
                       "EXECUTE FUNCTION accountsums_rows()"),
        // No column named in the trigger itself: the amount columns' conversion changes their type.
        QStringLiteral("CREATE TRIGGER AccountSums_rowUpdate AFTER UPDATE ON AccountDetail FOR EACH ROW "
                       "EXECUTE FUNCTION accountsums_rows()"),
        qualified(head, schema),
        QStringLiteral("CREATE TRIGGER AccountSums_head AFTER UPDATE OF ISSUE_DATE, Typeid, Note ON "
                       "AccountMaster FOR EACH ROW WHEN (OLD.ISSUE_DATE IS DISTINCT FROM NEW.ISSUE_DATE OR "
                       "OLD.Typeid IS DISTINCT FROM NEW.Typeid OR OLD.Note IS DISTINCT FROM NEW.Note) "
                       "EXECUTE FUNCTION accountsums_head()"),
        qualified(fold, schema),
        QStringLiteral("CREATE CONSTRAINT TRIGGER AccountSums_fold AFTER INSERT ON AccountSumsPending "
                       "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION accountsums_fold()"),
    });
}

void accountSumsV1(Session& s) {
    const QString keyColumns = QStringLiteral(
        "ISSUE_DATE VARCHAR(6) NOT NULL, Typeid BIGINT NOT NULL, ACC_MAIN_CODE BIGINT NOT NULL, "
        "ACC_AGENT_CODE BIGINT NOT NULL, ACC_AGENT_CODE2 BIGINT NOT NULL, ACC_DET_CODE BIGINT NOT NULL, "
        "Acc_Det_Code2 BIGINT NOT NULL, CostCode1 BIGINT NOT NULL, costcode2 BIGINT NOT NULL, "
        "Debit_Amount BIGINT NOT NULL, Credit_Amount BIGINT NOT NULL, Rows_ BIGINT NOT NULL");
    s.exec(QStringLiteral("CREATE TABLE AccountSums (%1, PRIMARY KEY (%2))%3")
               .arg(keyColumns, kKeys, s.isSQLite() ? QStringLiteral(" WITHOUT ROWID") : QString()));
    // The drills by subsidiary and detail account read their accounts' sums only.
    s.execAll({
        QStringLiteral("CREATE INDEX IX_AccountSums_Agent ON AccountSums (ACC_AGENT_CODE, ISSUE_DATE)"),
        QStringLiteral("CREATE INDEX IX_AccountSums_Detail ON AccountSums (ACC_DET_CODE, ISSUE_DATE)"),
    });
    s.exec(QStringLiteral("INSERT INTO AccountSums (%1) SELECT ").arg(kColumns) +
           contribution(QStringLiteral("h"), QStringLiteral("r"), QString(), true) +
           QStringLiteral(" FROM AccountDetail r JOIN AccountMaster h ON h.Uniqueid = r.masterid WHERE "
                          "h.Note = 0") +
           groupBy(QStringLiteral("h"), QStringLiteral("r")));
    if (s.isSQLite()) {
        sqliteTriggers(s);
        return;
    }
    s.execAll({
        QStringLiteral("CREATE TABLE AccountSumsLog (txid BIGINT NOT NULL, %1)").arg(keyColumns),
        QStringLiteral("CREATE INDEX IX_AccountSumsLog_Tx ON AccountSumsLog (txid)"),
        QStringLiteral("CREATE TABLE AccountSumsPending (txid BIGINT PRIMARY KEY)"),
    });
    postgresTriggers(s);
}

} // namespace

void registerAccountSumsSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("account-sums"), DatabaseKind::Accounting, {accountSumsV1}});
}

} // namespace server
