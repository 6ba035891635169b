#include "base/JalaliCalendar.h"
#include "server/api/DbError.h"
#include "server/core/SessionRights.h"
#include "server/inquiry/AccountBalances.h"
#include "server/Procedures.h"
#include "server/reports/special/SpecialReportValues.h"
#include "server/Session.h"

#include <QSet>

// The special reports' procedures: the code-line save, the cycle check of a formula row, making
// and deleting a run, and the rows the runs window previews and prints.

namespace server {

namespace {

using P = ParamDef;
using srep::Item;

QString noAgentMessage() {
    return QStringLiteral("هيچ حساب معيني براي اضافه شدن انتخاب نشده است");
}
QString noItemMessage() {
    return QStringLiteral("ابتدا بايد در تب معرفي گزارش و آيتم هاي گزارشي يك آيتم گزارش انتخاب گردد");
}
QString percentAndAmountMessage() {
    return QStringLiteral("نمي توان همزمان درصد و ريال ثابت را وارد كرد");
}

bool isCode(const QString& text) {
    if (text.isEmpty() || text.size() > 30) return false;
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

// A percentage or amount parameter: null, a Money, or an amount's text.
QVariant optionalMoney(const ProcCall& c, int position) {
    const QVariant v = c.arg(position);
    if (v.isNull()) return QVariant();
    if (v.metaType() == QMetaType::fromType<QString>()) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return QVariant();
        const std::optional<Money> m = Money::read(t);
        if (!m) throw DbError(notAnAmountMessage());
        return qint64(m->units());
    }
    return qint64(Money::fromVariant(v).units());
}

// DefID, AgentID, the detail codes separated by commas (none: the subsidiary as a whole),
// Operation (0 add, 1 subtract), Perc, Amount. Each line is updated when the item already has
// it, else added; all of them or none are written.
int saveCodeLines(ProcCall& c) {
    Session& s = c.session();
    const qint64 defId = c.integer(1);
    const QString agent = c.text(2).trimmed();
    QStringList details;
    for (const QString& part : c.text(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) details << part.trimmed();
    const int operation = c.integer(4) != 0 ? 1 : 0;
    const QVariant percent = optionalMoney(c, 5), amount = optionalMoney(c, 6);
    if (!isCode(agent)) throw DbError(noAgentMessage());
    for (const QString& d : details)
        if (!isCode(d)) throw DbError(QStringLiteral("كد تفصيلي نادرست است"));
    if (!percent.isNull() && !amount.isNull()) throw DbError(percentAndAmountMessage());
    if (!s.scalar(QStringLiteral("SELECT 1 FROM tSrepDefinition WHERE DefID = ?"), {defId}).isValid())
        throw DbError(noItemMessage());
    if (details.isEmpty()) details << QStringLiteral("");
    // Savers of code lines queue here, so that two saves of one line cannot both insert it.
    s.lockNumbering(QStringLiteral("tSrepCodeDefine"));
    for (const QString& detail : details) {
        const QVariant codeId =
            s.scalar(QStringLiteral("SELECT CodeID FROM tSrepCodeDefine WHERE DefID = ? AND AgentID = ? AND "
                                    "COALESCE(NULLIF(DetailID, '0'), '') = ?"),
                     {defId, agent, detail});
        if (codeId.isValid()) {
            requireRights(s, {{"mnu42", Right::Edit}});
            s.execute(QStringLiteral("UPDATE tSrepCodeDefine SET Operation = ?, Perc = ?, Amount = ? WHERE "
                                     "CodeID = ?"),
                      {operation, percent, amount, codeId});
        } else {
            requireRights(s, {{"mnu42", Right::Add}});
            s.execute(
                QStringLiteral("INSERT INTO tSrepCodeDefine (DefID, AgentID, DetailID, Operation, Perc, "
                               "Amount) VALUES (?, ?, ?, ?, ?, ?)"),
                {defId, agent, detail.isEmpty() ? QVariant() : QVariant(detail), operation, percent, amount});
        }
    }
    return 0;
}

// ParentID, DefID, FormulaID (the row being edited, 0 for a new one): 1 when the row would make
// an item enter its own value, directly or through other items, else 0.
int formulaCycle(ProcCall& c) {
    const RowSet rows = c.session().select(
        QStringLiteral("SELECT ParentID, DefID FROM tSrepFormula WHERE FormulaID <> ?"), {c.integer(3)});
    QList<std::pair<qint64, qint64>> edges;
    edges.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows)
        edges.append({r.value(0).toLongLong(), r.value(1).toLongLong()});
    return srep::closesCycle(edges, c.integer(1), c.integer(2)) ? 1 : 0;
}

// Every definition, with the account lines and formula rows of each item.
QList<Item> readDefinitions(Session& s, QHash<qint64, qint64>& reportOf) {
    QList<Item> items;
    QHash<qint64, int> at;
    const RowSet defs = s.select(
        QStringLiteral("SELECT DefID, RepID, DefDesc, Note, Priority, Visible FROM tSrepDefinition ORDER BY "
                       "CASE WHEN Priority IS NULL THEN 1 ELSE 0 END, Priority, DefID"));
    for (const QVariantList& r : defs.rows) {
        Item i;
        i.defId = r.value(0).toLongLong();
        reportOf.insert(i.defId, r.value(1).toLongLong());
        i.description = r.value(2).toString();
        i.note = r.value(3).isNull() ? QString() : r.value(3).toString();
        if (!r.value(4).isNull()) i.priority = r.value(4).toLongLong();
        i.visible = r.value(5).toInt() != 0;
        at.insert(i.defId, items.size());
        items << i;
    }
    const RowSet lines = s.select(QStringLiteral(
        "SELECT CodeID, DefID, AgentID, COALESCE(NULLIF(DetailID, '0'), ''), Operation, Perc, Amount FROM "
        "tSrepCodeDefine ORDER BY CodeID"));
    for (const QVariantList& r : lines.rows) {
        srep::Line l;
        l.codeId = r.value(0).toLongLong();
        l.agent = r.value(2).toString().trimmed();
        l.detail = r.value(3).toString().trimmed();
        l.subtract = r.value(4).toInt() != 0;
        if (!r.value(5).isNull()) l.percent = Money::fromColumn(r.value(5));
        if (!r.value(6).isNull()) l.amount = Money::fromColumn(r.value(6));
        if (const auto it = at.constFind(r.value(1).toLongLong()); it != at.constEnd()) items[*it].lines << l;
    }
    const RowSet terms = s.select(
        QStringLiteral("SELECT FormulaID, ParentID, DefID, Operation FROM tSrepFormula ORDER BY FormulaID"));
    for (const QVariantList& r : terms.rows) {
        const srep::Term t{r.value(0).toLongLong(), r.value(2).toLongLong(), r.value(3).toInt() != 0};
        if (const auto it = at.constFind(r.value(1).toLongLong()); it != at.constEnd()) items[*it].terms << t;
    }
    return items;
}

// The report's items and the items their formulas reach, in the definitions' order.
QList<Item> reachedItems(const QList<Item>& all, const QHash<qint64, qint64>& reportOf, qint64 repId) {
    QHash<qint64, int> at;
    for (int i = 0; i < all.size(); ++i)
        at.insert(all[i].defId, i);
    QSet<qint64> reached;
    QList<qint64> pending;
    for (const Item& i : all)
        if (reportOf.value(i.defId) == repId) pending << i.defId;
    while (!pending.isEmpty()) {
        const qint64 id = pending.takeLast();
        if (reached.contains(id) || !at.contains(id)) continue;
        reached.insert(id);
        for (const srep::Term& t : all[at.value(id)].terms)
            pending << t.defId;
    }
    QList<Item> out;
    for (const Item& i : all)
        if (reached.contains(i.defId)) out << i;
    return out;
}

// The balances the lines need, for the year's days from its first to `toDate`: the subsidiaries
// in one listing per level, the detail accounts in one listing per subsidiary they are under.
srep::Balances readBalances(Session& s, const QList<Item>& items, const QString& fromDate,
                            const QString& toDate) {
    srep::Balances b;
    bool agents = false;
    QSet<QString> detailAgents;
    for (const Item& i : items)
        for (const srep::Line& l : i.lines) {
            if (l.amount) continue; // a fixed amount reads no account
            if (l.detail.isEmpty())
                agents = true;
            else
                detailAgents.insert(l.agent);
        }
    BalanceRequest r;
    r.fromDate = fromDate;
    r.toDate = toDate;
    if (agents) {
        for (ChainLevel level : {ChainLevel::Agent, ChainLevel::AgentSub}) {
            r.level = level;
            for (const BalanceRow& row : accountBalances(s, r))
                b.agents.insert(row.code, row.debit - row.credit);
        }
    }
    r.level = ChainLevel::Detail;
    for (const QString& agent : detailAgents) {
        r.codes = {CodeFilter{{ChainLevel::Agent, ChainLevel::AgentSub}, agent}};
        for (const BalanceRow& row : accountBalances(s, r))
            b.details.insert(srep::Balances::detailKey(agent, row.code), row.debit - row.credit);
    }
    return b;
}

// The texts a line's result row shows: the account's code and description.
struct LineTexts {
    QHash<QString, QString> agents, details;
};

LineTexts lineTexts(Session& s, const QList<Item>& items) {
    LineTexts t;
    QSet<QString> details;
    for (const Item& i : items)
        for (const srep::Line& l : i.lines)
            if (!l.detail.isEmpty()) details.insert(l.detail);
    for (const QVariantList& r :
         s.select(QStringLiteral("SELECT ACC_AGENT_CODE, AG_DESC FROM vw_AgentFull")).rows)
        t.agents.insert(r.value(0).toString(), r.value(1).toString());
    if (!details.isEmpty()) {
        QVariantList binds;
        QStringList marks;
        for (const QString& d : details) {
            binds << d;
            marks << QStringLiteral("?");
        }
        for (const QVariantList& r :
             s.select(QStringLiteral(
                          "SELECT ACC_DET_CODE, ACC_DET_DESC FROM AccDetails WHERE ACC_DET_CODE IN (") +
                          marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                      binds)
                 .rows)
            t.details.insert(r.value(0).toString(), r.value(1).toString());
    }
    return t;
}

QString lineDescription(const srep::Line& l, const LineTexts& t) {
    if (l.detail.isEmpty()) return l.agent + QStringLiteral(" - ") + t.agents.value(l.agent);
    return l.agent + QStringLiteral(" / ") + l.detail + QStringLiteral(" - ") + t.details.value(l.detail);
}

QString formulaMessage(const QList<Item>& items, qint64 defId) {
    QString name;
    for (const Item& i : items)
        if (i.defId == defId) name = i.description;
    return QStringLiteral(
               "فرمول آيتم \"%1\" حلقه ايجاد مي كند يا بيش از حد تو در تو است و گزارش اجرا نمي شود")
        .arg(name);
}

// Report date, fiscal year ("yy"), to date, RepID, description: computes the report for the
// year up to the to date and stores it as a new run.
int makeRun(ProcCall& c) {
    Session& s = c.session();
    const QString repDate = c.columnText(1, 6), year = c.text(2).trimmed(), toDate = c.columnText(3, 6);
    const qint64 repId = c.integer(4);
    const QString description = c.columnText(5, 250);
    if (year.size() != 2 || !isCode(year)) throw DbError(QStringLiteral("سال مالي نادرست است"));
    if (!IsShamsiShortDate(toDate)) throw DbError(notADateMessage());
    if (!s.scalar(QStringLiteral("SELECT 1 FROM tSpecialRep WHERE RepID = ?"), {repId}).isValid())
        throw DbError(QStringLiteral("گزارش انتخاب شده وجود ندارد"));

    QHash<qint64, qint64> reportOf;
    const QList<Item> items = reachedItems(readDefinitions(s, reportOf), reportOf, repId);
    qint64 offender = 0;
    const QList<int> order = srep::valuationOrder(items, &offender);
    if (order.isEmpty() && !items.isEmpty()) throw DbError(formulaMessage(items, offender));
    const srep::Balances balances = readBalances(s, items, year + QStringLiteral("0101"), toDate);
    const srep::Valued values = srep::valueItems(items, order, balances);
    const LineTexts texts = lineTexts(s, items);

    const qint64 execId = s.insert(
        QStringLiteral("INSERT INTO tSrepExecution (RepID, RepDate, ToDate, RepDesc) VALUES (?, ?, ?, ?)"),
        {repId, repDate, toDate, description}, QStringLiteral("ExecID"));
    const QString insertRow = QStringLiteral("INSERT INTO tSrepExecDef (ExecID, ParentExecID, Kind, SrcKey, "
                                             "TermDefID, Dsc, Note, Value, Priority, "
                                             "Visible, Sort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QHash<qint64, QString> names;
    for (const Item& i : items)
        names.insert(i.defId, i.description);
    int sort = 0;
    for (const Item& i : items) {
        const bool shown = i.visible && reportOf.value(i.defId) == repId;
        const qint64 row = s.insert(insertRow,
                                    {execId, QVariant(), 0, i.defId, QVariant(), i.description,
                                     i.note.isEmpty() ? QVariant() : QVariant(i.note),
                                     qint64(values.items.value(i.defId).units()),
                                     i.priority ? QVariant(*i.priority) : QVariant(), shown ? 1 : 0, ++sort},
                                    QStringLiteral("DefexecID"));
        for (const srep::Line& l : i.lines)
            s.execute(insertRow, {execId, row, 1, l.codeId, QVariant(), lineDescription(l, texts), QVariant(),
                                  qint64(values.lines.value(l.codeId).units()), QVariant(), 0, ++sort});
        for (const srep::Term& t : i.terms) {
            const Money m = values.items.value(t.defId);
            s.execute(insertRow, {execId, row, 2, t.formulaId, t.defId, names.value(t.defId), QVariant(),
                                  qint64((t.subtract ? -m : m).units()), QVariant(), 0, ++sort});
        }
    }
    return 0;
}

// ExecID: the run and its results are removed. Guarded by the delete right of the runs window.
int deleteRun(ProcCall& c) {
    Session& s = c.session();
    requireRights(s, {{"mnu43", Right::Delete}});
    s.execute(QStringLiteral("DELETE FROM tSrepExecDef WHERE ExecID = ?"), {c.integer(1)});
    s.execute(QStringLiteral("DELETE FROM tSrepExecution WHERE ExecID = ?"), {c.integer(1)});
    return 0;
}

// Result rows of a run beside the same rows of the comparison run, as the preview lists them.
const QString kPairedRows = QStringLiteral(
    "SELECT c.Dsc AS Dsc, c.Note AS Note, COALESCE(l.Value, 0) AS LstValue, c.Value AS CurValue, "
    "c.DefexecID AS DefexecID FROM tSrepExecDef c LEFT JOIN tSrepExecDef l ON l.ExecID = ? AND "
    "l.Kind = c.Kind AND l.SrcKey = c.SrcKey WHERE ");

// The paired rows with their columns named as the windows read them (PostgreSQL gives them in
// lower case) and their amounts as amounts.
void pairedColumns(RowSet& rows) {
    rows.columns = {QStringLiteral("Dsc"), QStringLiteral("Note"), QStringLiteral("LstValue"),
                    QStringLiteral("CurValue"), QStringLiteral("DefexecID")};
    for (QVariantList& r : rows.rows)
        for (int col : {2, 3})
            r[col] = Money::fromColumn(r.value(col)).toVariant();
}

// Displayed ExecID, comparison ExecID: the report's shown items.
int previewTop(ProcCall& c) {
    RowSet rows = c.session().select(
        kPairedRows + QStringLiteral("c.ExecID = ? AND c.Kind = 0 AND c.Visible = 1 ORDER BY c.Sort"),
        {c.integer(2), c.integer(1)});
    pairedColumns(rows);
    c.setResult(std::move(rows));
    return 0;
}

// DefexecID, displayed ExecID, comparison ExecID: the rows under one row. An item's rows are its
// lines and terms; a term's rows are those of the item it names; a line has none.
int previewChildren(ProcCall& c) {
    Session& s = c.session();
    const RowSet parent =
        s.select(QStringLiteral("SELECT ExecID, Kind, TermDefID FROM tSrepExecDef WHERE DefexecID = ?"),
                 {c.integer(1)});
    QVariant item;
    if (parent.rowCount() == 1) {
        const QVariantList& p = parent.rows.first();
        if (p.value(1).toInt() == 0)
            item = c.integer(1);
        else if (p.value(1).toInt() == 2)
            item = s.scalar(
                QStringLiteral("SELECT DefexecID FROM tSrepExecDef WHERE ExecID = ? AND Kind = 0 AND "
                               "SrcKey = ?"),
                {p.value(0), p.value(2)});
    }
    RowSet rows;
    if (item.isValid())
        rows = s.select(kPairedRows + QStringLiteral("c.ParentExecID = ? ORDER BY c.Sort"),
                        {c.integer(3), item});
    else
        rows = s.select(kPairedRows + QStringLiteral("1 = 0"), {c.integer(3)});
    pairedColumns(rows);
    c.setResult(std::move(rows));
    return 0;
}

// A run's date as printed over its column: the full year of the century rule.
QString printedDate(Session& s, qint64 execId) {
    const QString d = s.scalar(QStringLiteral("SELECT ToDate FROM tSrepExecution WHERE ExecID = ?"), {execId})
                          .toString()
                          .trimmed();
    return d.size() == 6 ? ShortDateToLongDisplay(d) : d;
}

struct PrintRow {
    qint64 id = 0, parent = 0, termDef = 0;
    int kind = 0;
    QVariant dsc, note;
    Money value, last;
    qint64 priority = 0;
    bool visible = false;
};

// A run's rows as the prints and the preview tree walk them: each shown item followed by all it is
// made of, depth first (a term by the rows of the item it names), with the depth of each row and
// the position of the item it hangs under.
constexpr int kMaxWalkedRows = 200000;

struct WalkedRow {
    PrintRow row;
    int depth = 0;
    qint64 top = 0;
};

QList<WalkedRow> walkRun(Session& s, qint64 execId, qint64 lastId, bool itemsOnly) {
    const RowSet rows =
        s.select(QStringLiteral(
                     "SELECT c.DefexecID, c.ParentExecID, c.Kind, c.TermDefID, c.Dsc, c.Note, c.Value, "
                     "l.Value, c.Priority, c.Visible, c.SrcKey FROM tSrepExecDef c LEFT JOIN tSrepExecDef l "
                     "ON l.ExecID = ? AND l.Kind = c.Kind AND l.SrcKey = c.SrcKey WHERE c.ExecID = ? "
                     "ORDER BY c.Sort"),
                 {lastId, execId});
    QList<PrintRow> all;
    QHash<qint64, QList<int>> children;
    QHash<qint64, qint64> itemRow; // DefID -> DefexecID of its item row
    for (const QVariantList& r : rows.rows) {
        PrintRow p{r.value(0).toLongLong(),
                   r.value(1).toLongLong(),
                   r.value(3).toLongLong(),
                   r.value(2).toInt(),
                   r.value(4),
                   r.value(5),
                   Money::fromColumn(r.value(6)),
                   Money::fromColumn(r.value(7)),
                   r.value(8).toLongLong(),
                   r.value(9).toInt() != 0};
        if (p.kind == 0) itemRow.insert(r.value(10).toLongLong(), p.id);
        if (p.parent != 0) children[p.parent] << all.size();
        all << p;
    }
    QList<WalkedRow> out;
    // Items that name one item through several paths repeat its rows under each: a walk that
    // would grow past any print is refused rather than left to run.
    std::function<void(qint64, qint64, int)> below = [&](qint64 row, qint64 top, int depth) {
        if (depth > srep::kMaxFormulaDepth) return;
        for (int i : children.value(row)) {
            if (out.size() >= kMaxWalkedRows)
                throw DbError(QStringLiteral("اين نسخه گزارش بيش از %1 سطر دارد و نمايش داده نمي شود")
                                  .arg(kMaxWalkedRows));
            out.append({all[i], depth, top});
            const qint64 next = all[i].kind == 2   ? itemRow.value(all[i].termDef)
                                : all[i].kind == 0 ? all[i].id
                                                   : 0;
            if (next) below(next, top, depth + 1);
        }
    };
    qint64 position = 0;
    for (const PrintRow& p : all) {
        if (p.kind != 0 || !p.visible) continue;
        out.append({p, 0, ++position});
        if (!itemsOnly) below(p.id, position, 1);
    }
    return out;
}

// Both prints: the shown items grouped by priority (the main print), or each shown item with all
// it is made of, grouped by item (the detailed print).
RowSet printRows(Session& s, qint64 execId, qint64 lastId, bool detailed) {
    RowSet out;
    out.columns = {QStringLiteral("Lvl"),     QStringLiteral("ToDate"), QStringLiteral("ToDatel"),
                   QStringLiteral("Dsc"),     QStringLiteral("Note"),   QStringLiteral("LstValue"),
                   QStringLiteral("CurValue")};
    const QString toDate = printedDate(s, execId), lastDate = printedDate(s, lastId);
    for (const WalkedRow& w : walkRun(s, execId, lastId, !detailed))
        out.rows << QVariantList{detailed ? w.top : w.row.priority,
                                 toDate,
                                 lastDate,
                                 w.row.dsc,
                                 w.row.note,
                                 w.row.last.toVariant(),
                                 w.row.value.toVariant()};
    return out;
}

int mainPrint(ProcCall& c) {
    c.setResult(printRows(c.session(), c.integer(1), c.integer(2), false));
    return 0;
}

int detailedPrint(ProcCall& c) {
    c.setResult(printRows(c.session(), c.integer(1), c.integer(2), true));
    return 0;
}

// Displayed ExecID, comparison ExecID: the whole preview tree in one answer, each row after its
// parent with its depth (0 for the shown items).
int previewTree(ProcCall& c) {
    RowSet out;
    out.columns = {QStringLiteral("Dsc"),      QStringLiteral("Note"),      QStringLiteral("LstValue"),
                   QStringLiteral("CurValue"), QStringLiteral("DefexecID"), QStringLiteral("Depth")};
    for (const WalkedRow& w : walkRun(c.session(), c.integer(1), c.integer(2), false))
        out.rows << QVariantList{w.row.dsc, w.row.note, w.row.last.toVariant(), w.row.value.toVariant(),
                                 w.row.id,  w.depth};
    c.setResult(std::move(out));
    return 0;
}

} // namespace

void registerSpecialReportProcedures(ProcedureRegistry& r) {
    constexpr ParamType Int16 = ParamType::Int16, Int32 = ParamType::Int32, Int64 = ParamType::Int64,
                        Text = ParamType::Text, MoneyType = ParamType::Money;
    r.add({QStringLiteral("sp_SrepCodeLineSave"),
           {P{"DefID", Int32}, P{"AgentID", Text}, P{"DetailIDs", Text}, P{"Operation", Int16},
            P{"Perc", MoneyType}, P{"Amount", MoneyType}},
           saveCodeLines});
    r.add({QStringLiteral("sp_SrepFormulaCycle"),
           {P{"ParentID", Int32}, P{"DefID", Int32}, P{"FormulaID", Int32}},
           formulaCycle,
           true});
    r.add({QStringLiteral("sp_SpecialRep1"),
           {P{"RepDate", Text}, P{"FiscalYear", Text}, P{"ToDate", Text}, P{"RepID", Int32},
            P{"RepDesc", Text}},
           makeRun});
    r.add({QStringLiteral("sp_SpecialRep_Exec_Del"), {P{"ExecID", Int32}}, deleteRun});
    r.add({QStringLiteral("sp_SRepPreview"), {P{"ExecID", Int32}, P{"ExecIDL", Int32}}, previewTop, true});
    r.add({QStringLiteral("sp_SRepPreviewD"),
           {P{"DefexecID", Int64}, P{"ExecID", Int32}, P{"ExecIDL", Int32}},
           previewChildren,
           true});
    r.add({QStringLiteral("sp_SRepReport2"), {P{"ExecID", Int32}, P{"ExecIDL", Int32}}, mainPrint, true});
    r.add({QStringLiteral("sp_SRep0"), {P{"ExecID", Int32}, P{"ExecIDL", Int32}}, detailedPrint, true});
    r.add(
        {QStringLiteral("sp_SRepPreviewTree"), {P{"ExecID", Int32}, P{"ExecIDL", Int32}}, previewTree, true});
}

} // namespace server
