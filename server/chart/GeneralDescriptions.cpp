#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/Procedures.h"
#include "server/Schema.h"
#include "server/Session.h"

#include <QSqlQuery>

// The general row descriptions that voucher entry offers: written under the login on the
// connection, each change and delete guarded by the row version the window read.

namespace server {

namespace {

using P = ParamDef;

constexpr int kDescriptionLength = 200;

void generalDescriptionsV1(Session& s) {
    s.execAll(
        {QStringLiteral("CREATE TABLE GeneralDescription (DescId {ID}, Descript VARCHAR(200), "
                        "UserID INTEGER, PublicDesc INTEGER NOT NULL DEFAULT 1, "
                        "TimeStamp BIGINT NOT NULL DEFAULT 1)"),
         QStringLiteral("CREATE INDEX IX_GeneralDescription_Descript ON GeneralDescription (Descript)")});
    addRowVersion(s, QStringLiteral("GeneralDescription"));
}

// The description window's own rights guard its writes.
qint64 loginUser(Session& s, Right right) {
    requireRights(s, {{"mnu11", right}});
    return s.info().userId;
}

// The text as it is kept: without outer blanks, at most the length the window allows.
QString descriptionText(const ProcCall& c, int position) {
    const QString text = c.text(position).trimmed().left(kDescriptionLength).trimmed();
    if (text.contains(QChar(0))) throw DbError(ProcCall::badTextMessage());
    if (text.isEmpty()) throw DbError(QStringLiteral("شرح را وارد كنيد"));
    return text;
}

int publicFlag(const ProcCall& c, int position) {
    return c.arg(position).toInt() != 0 ? 1 : 0;
}

// Descript, UserID (the login's user is stamped), PublicDesc; out: DescId.
int insertGeneralDescription(ProcCall& c) {
    Session& s = c.session();
    const qint64 user = loginUser(s, Right::Add);
    const qint64 id = s.insert(
        QStringLiteral("INSERT INTO GeneralDescription (Descript, UserID, PublicDesc) VALUES (?, ?, ?)"),
        {descriptionText(c, 1), user, publicFlag(c, 3)}, QStringLiteral("DescId"));
    c.setOut(4, id);
    return 0;
}

// DescId, Descript, UserID (the login's user becomes the last to save it), PublicDesc, the row
// version read; -1 when the row changed or went away since.
int updateGeneralDescription(ProcCall& c) {
    Session& s = c.session();
    const qint64 user = loginUser(s, Right::Edit);
    const QString text = descriptionText(c, 2);
    const qint64 version = rowVersionFromBytes(c.arg(5).toByteArray());
    QSqlQuery q =
        s.exec(QStringLiteral("UPDATE GeneralDescription SET Descript = ?, UserID = ?, PublicDesc = ? "
                              "WHERE DescId = ? AND TimeStamp = ?"),
               {text, user, publicFlag(c, 4), c.integer(1), version});
    return q.numRowsAffected() == 1 ? 0 : -1;
}

// DescId, the row version read; -1 when the row changed or went away since.
int deleteGeneralDescription(ProcCall& c) {
    Session& s = c.session();
    loginUser(s, Right::Delete);
    const qint64 version = rowVersionFromBytes(c.arg(2).toByteArray());
    QSqlQuery q = s.exec(QStringLiteral("DELETE FROM GeneralDescription WHERE DescId = ? AND TimeStamp = ?"),
                         {c.integer(1), version});
    return q.numRowsAffected() == 1 ? 0 : -1;
}

} // namespace

void registerGeneralDescriptionSchemas(QList<SchemaModule>& modules) {
    modules.append({QStringLiteral("gendesc"), DatabaseKind::Accounting, {generalDescriptionsV1}});
}

void registerGeneralDescriptionProcedures(ProcedureRegistry& r) {
    const ParamType Int16 = ParamType::Int16, Int32 = ParamType::Int32, Int64 = ParamType::Int64,
                    Text = ParamType::Text, Binary = ParamType::Binary;
    r.add({QStringLiteral("insert_GeneralDescription"),
           {P{"Descript", Text}, P{"UserID", Int32}, P{"PublicDesc", Int16}, P{"DescId", Int64, true}},
           insertGeneralDescription});
    r.add({QStringLiteral("update_GeneralDescription"),
           {P{"DescId", Int64}, P{"Descript", Text}, P{"UserID", Int32}, P{"PublicDesc", Int16},
            P{"timestamp", Binary}},
           updateGeneralDescription});
    r.add({QStringLiteral("delete_GeneralDescription"),
           {P{"DescId", Int64}, P{"timestamp", Binary}},
           deleteGeneralDescription});
}

} // namespace server
