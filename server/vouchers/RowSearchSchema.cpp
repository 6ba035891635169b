#include "base/TextFold.h"
#include "server/Schema.h"
#include "server/Session.h"

// The voucher rows keep their description a second time, folded for ی/ک/ى as typed text is
// folded (base/TextFold.h), in FoldedDescription: a search by "contains" then compares the stored
// copy, where folding the description of every row in the search itself cost more than the rest of
// it together. Triggers keep the copy in the transaction of every write to a row's description,
// whichever procedure (or statement) makes it.

namespace server {

namespace {

void sqliteTriggers(Session& s) {
    // A trigger cannot set the row it is fired by: the row is written again, naming only the copy,
    // so that no other trigger of the rows runs for it.
    const QString refold = QStringLiteral("UPDATE AccountDetail SET FoldedDescription = %1 WHERE Uniqueid = "
                                          "NEW.Uniqueid;")
                               .arg(FoldPersianSql(QStringLiteral("NEW.Description")));
    s.execAll({
        QStringLiteral("CREATE TRIGGER AccountDetail_foldInsert AFTER INSERT ON AccountDetail BEGIN ") +
            refold + QStringLiteral(" END"),
        QStringLiteral("CREATE TRIGGER AccountDetail_foldUpdate AFTER UPDATE OF Description ON AccountDetail "
                       "BEGIN ") +
            refold + QStringLiteral(" END"),
    });
}

void postgresTriggers(Session& s) {
    s.execAll({
        QStringLiteral("CREATE FUNCTION accountdetail_fold() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "NEW.FoldedDescription := %1; RETURN NEW; END $$")
            .arg(FoldPersianSql(QStringLiteral("NEW.Description"))),
        QStringLiteral("CREATE TRIGGER AccountDetail_fold BEFORE INSERT OR UPDATE OF Description ON "
                       "AccountDetail FOR EACH ROW EXECUTE FUNCTION accountdetail_fold()"),
    });
}

// The copy for the rows there are, then the triggers for those to come.
void rowSearchV1(Session& s) {
    s.exec(QStringLiteral("ALTER TABLE AccountDetail ADD COLUMN FoldedDescription VARCHAR(1000)"));
    s.exec(QStringLiteral("UPDATE AccountDetail SET FoldedDescription = %1")
               .arg(FoldPersianSql(QStringLiteral("Description"))));
    if (s.isSQLite())
        sqliteTriggers(s);
    else
        postgresTriggers(s);
}

} // namespace

void registerRowSearchSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("row-search"), DatabaseKind::Accounting, {rowSearchV1}});
}

} // namespace server
