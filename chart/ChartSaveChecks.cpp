/*
 * Runs the checks of a save in sequence and returns at the first refusal, so their order decides
 * which message the user sees. The account and cost-centre methods turn the typed text into the
 * stored code through codeCheck, look up the parent where the level needs one, call the level's
 * duplicate procedure, and fill `set` only once these have passed. One Result travels through the
 * steps, with the filled code in `auditCode`. Server errors are kept on the shared connection, so
 * they are cleared before each call and read by failed() after it.
 */
#include "chart/ChartSaveChecks.h"

#include "platform/CConnection.h"

using Level = CodeService::Level;
using Result = ChartSaveChecks::Result;

namespace {

// Starts from a new Result, so `ok` is false and no field or audit code gathered earlier survives
// a refusal.
Result refuse(const QString& message) {
    Result r;
    r.message = message;
    return r;
}

// Text made only of spaces counts as missing.
bool missing(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

QString ChartSaveChecks::duplicateMessage() {
    return QStringLiteral("اين كد تكراري است");
}

// Judges by the connection's error list, not by a return value. ClearErrors has to come before the
// call being judged, or an older error would be taken for its own.
bool ChartSaveChecks::failed(Result& r) {
    if (m_conn.Errors().isEmpty()) return false;
    r.ok = false;
    r.serverError = true;
    r.message = m_conn.FirstErrorText();
    return true;
}

// `auditCode` stays empty on a refusal, because check() fills the code only for a text it accepts.
Result ChartSaveChecks::codeCheck(Level level, const QString& typed) const {
    const CodeService::Check c = m_codes.check(level, typed);
    Result r;
    r.ok = c.ok;
    r.message = c.message;
    r.auditCode = c.code;
    return r;
}

bool ChartSaveChecks::duplicate(const QString& procedure, qint64 id, const QString& code, Result& r) {
    // The third value is the procedure's answer: it goes in as 0 and is read back from `args`
    // after the call, above 0 meaning that the code is taken.
    QVariantList args{id, code, 0};
    m_conn.ClearErrors();
    if (m_conn.ExecSP(procedure, args) == CConnection::kCallFailed) return failed(r);
    if (args.value(2).toLongLong() > 0) {
        // Replaces the caller's whole Result, so the filled code in `auditCode` goes too; callers
        // return `r` at once.
        r = refuse(duplicateMessage());
        return true;
    }
    return false;
}

Result ChartSaveChecks::group(qint64 id, const QString& typed, bool editing) {
    Result r = codeCheck(Level::Group, typed);
    if (!r.ok) return r;
    // The procedure fills the code itself, so "1" and an existing "10" are one group.
    if (duplicate(QStringLiteral("Group_Duplicate"), id, typed.trimmed(), r)) return r;
    // Copied out because the later steps need the filled code, for example "10" for a typed "1"
    // when groups have two digits.
    const QString filled = r.auditCode;
    if (editing) {
        // The middle value is the answer: it goes in as 0, and anything else on return means the
        // code may not change. A new group skips this question.
        QVariantList args{filled, 0, id};
        m_conn.ClearErrors();
        if (m_conn.ExecSP(QStringLiteral("CanChangeGroupcode"), args) == CConnection::kCallFailed &&
            failed(r))
            return r;
        if (args.value(1).toLongLong() != 0)
            return refuse(QStringLiteral("براي اين گروه حساب كل تعريف شده و قابل تغيير نمي باشد"));
    }
    r.set.insert(QStringLiteral("MainGroupCode"), filled);
    return r;
}

Result ChartSaveChecks::mainAccount(qint64 id, const QString& typed, const QString& groupText, int kind,
                                    int finKind) {
    // Compared before codeCheck, so a code outside the chosen group gets this message even when
    // its length is wrong as well.
    if (!m_codes.agreesWithParent(Level::Main, groupText, typed))
        return refuse(QStringLiteral("كد كل با كد گروه همخواني ندارد"));
    Result r = codeCheck(Level::Main, typed);
    if (!r.ok) return r;
    const QString code = r.auditCode;

    // The fourth value comes back as text. If it is not empty, the nature or type may not change
    // and the text itself is the refusal shown.
    QVariantList kindArgs{id, kind, finKind, QString()};
    m_conn.ClearErrors();
    if (m_conn.ExecSP(QStringLiteral("CheckKindChange"), kindArgs) == CConnection::kCallFailed && failed(r))
        return r;
    if (!kindArgs.value(3).toString().isEmpty()) return refuse(kindArgs.value(3).toString());

    // The group is named by the leading digits of the code's value: group codes never begin with 0.
    const QString groupCode = codes::withoutLeadingZeros(code).left(m_codes.lengths().group);
    m_conn.ClearErrors();
    const QVariant group =
        m_conn.Scalar(QStringLiteral("SELECT Uniqueid FROM AccGroups WHERE MainGroupCode = ?"), {groupCode});
    // Errors are tested before the empty answer, so a failed query is reported as a server error
    // and not as an undefined group.
    if (failed(r)) return r;
    if (!group.isValid() || group.isNull()) return refuse(QStringLiteral("گروه حساب كل تعريف نشده است  "));
    if (duplicate(QStringLiteral("main_Duplicate"), id, code, r)) return r;
    r.set.insert(QStringLiteral("ACC_MAIN_CODE"), code);
    r.set.insert(QStringLiteral("ACC_GROUP_CODE"), code.left(m_codes.lengths().group));
    return r;
}

Result ChartSaveChecks::agent(qint64 id, const QString& typed, const QString& mainText) {
    if (!m_codes.agreesWithParent(Level::Agent, mainText, typed))
        return refuse(QStringLiteral("كد معين با كد كل همخواني ندارد"));
    Result r = codeCheck(Level::Agent, typed);
    if (!r.ok) return r;
    const QString code = r.auditCode;
    m_conn.ClearErrors();
    // The parent is searched by the leading digits of the typed code, not by the combo's text,
    // which may be empty and then agrees with any code.
    const QVariant parent = m_conn.Scalar(
        QStringLiteral("SELECT Uniqueid FROM AccMain WHERE ACC_AGENT_SITUATION = 1 AND ACC_MAIN_CODE = ?"),
        {m_codes.parentCode(Level::Agent, code)});
    if (failed(r)) return r;
    if (!parent.isValid() || parent.isNull()) return refuse(QStringLiteral("كل حساب معين تعريف نشده است  "));
    if (duplicate(QStringLiteral("agent_Duplicate"), id, code, r)) return r;
    // This field takes the parent's identity here, whereas mainAccount puts the account's full
    // code in the field of the same name.
    r.set.insert(QStringLiteral("ACC_MAIN_CODE"), parent.toLongLong());
    r.set.insert(QStringLiteral("ACC_AGENT_CODE"), m_codes.ownPart(Level::Agent, code));
    // The audit trail gets only the own part: with a parent code of 3 digits and an own part of 3,
    // "123456" is recorded as "456".
    r.auditCode = m_codes.ownPart(Level::Agent, code);
    return r;
}

Result ChartSaveChecks::agentSub(qint64 id, const QString& typed, const QString& agentText) {
    if (!m_codes.agreesWithParent(Level::AgentSub, agentText, typed))
        return refuse(QStringLiteral("كد معين فرعي با كد معين اصلي همخواني ندارد"));
    Result r = codeCheck(Level::AgentSub, typed);
    if (!r.ok) return r;
    const QString code = r.auditCode;
    // The parent is named by the leading digits of the code's value, as for general accounts.
    const QString value = codes::withoutLeadingZeros(code);
    m_conn.ClearErrors();
    const QVariant parent =
        m_conn.Scalar(QStringLiteral("SELECT Uniqueid FROM vw_AccAgent WHERE Status = 1 AND MainStatus = 1 "
                                     "AND ACC_DETAILS_SITUATION = 1 AND ACC_AGENT_CODE1 = ?"),
                      {value.left(m_codes.lengths().agentFull())});
    if (failed(r)) return r;
    if (!parent.isValid() || parent.isNull())
        return refuse(QStringLiteral("حساب معين تعريف نشده يا داراي معين سطح دوم نمي باشد"));
    // The duplicate procedure gets the value without leading zeros, the same form the parent was
    // searched with; the own part below is still cut from the full code.
    if (duplicate(QStringLiteral("agentsub_Duplicate"), id, value, r)) return r;
    r.set.insert(QStringLiteral("ACC_AGENT_CODE"), parent.toLongLong());
    r.set.insert(QStringLiteral("ACC_AGENT_SUB_CODE"), m_codes.ownPart(Level::AgentSub, code));
    return r;
}

Result ChartSaveChecks::detail(qint64 id, const QString& typed) {
    Result r = codeCheck(Level::Detail, typed);
    if (!r.ok) return r;
    // The filled code is compared, so with five digits "42" and "00042" count as the same account.
    if (duplicate(QStringLiteral("detail_Duplicate"), id, r.auditCode, r)) return r;
    r.set.insert(QStringLiteral("ACC_DET_CODE"), r.auditCode);
    return r;
}

Result ChartSaveChecks::cost1(qint64 id, const QString& typed) {
    Result r = codeCheck(Level::Cost1, typed);
    if (!r.ok) return r;
    // As for detail accounts, the code is compared after filling on the left.
    if (duplicate(QStringLiteral("center_Duplicate"), id, r.auditCode, r)) return r;
    r.set.insert(QStringLiteral("Cost_CODE"), r.auditCode);
    return r;
}

Result ChartSaveChecks::cost2(qint64 id, const QString& typed, const QString& parentText) {
    // Trimmed because the comparison takes the first digits by position; a leading space would
    // shift them.
    if (!m_codes.agreesWithParent(Level::Cost2, parentText, typed.trimmed()))
        return refuse(QStringLiteral("كد مركز ارزش 2 با كد مركز ارزش 1 همخواني ندارد"));
    Result r = codeCheck(Level::Cost2, typed);
    if (!r.ok) return r;
    const QString code = r.auditCode;
    m_conn.ClearErrors();
    // The parent comes from the filled code. With 3 digits for level 1 and 5 in full, "1205"
    // becomes "01205", its parent "012" and its own part "05".
    const QVariant parent =
        m_conn.Scalar(QStringLiteral("SELECT Uniqueid FROM costcenter WHERE cost_SUB_SITUATION = 1 "
                                     "AND Status = 1 AND Cost_CODE = ?"),
                      {m_codes.parentCode(Level::Cost2, code)});
    if (failed(r)) return r;
    if (!parent.isValid() || parent.isNull())
        return refuse(QStringLiteral("مركزارزش 1 تعريف نشده يا داراي مركزارزش سطح دوم نمي باشد"));
    if (duplicate(QStringLiteral("costSub_Duplicate"), id, code, r)) return r;
    // The row takes the parent's identity, the full code and the own part, so a change of one must
    // keep the three in step.
    r.set.insert(QStringLiteral("cost_CODE"), parent.toLongLong());
    r.set.insert(QStringLiteral("cost_SUB_CODE1"), code);
    r.set.insert(QStringLiteral("cost_SUB_CODE"), m_codes.ownPart(Level::Cost2, code));
    return r;
}

// Needs no server call; `set` and `auditCode` stay empty even when the save is allowed.
Result ChartSaveChecks::exchange(const QString& latin, const QString& name, const QString& symbol) {
    if (missing(latin)) return refuse(QStringLiteral("نام لاتين ارز را وارد كنيد"));
    if (missing(name)) return refuse(QStringLiteral("نام ارز را وارد كنيد"));
    if (missing(symbol)) return refuse(QStringLiteral("علامت ارز را وارد كنيد"));
    Result r;
    r.ok = true;
    return r;
}

Result ChartSaveChecks::voucherType(const QString& typeName) {
    if (missing(typeName)) return refuse(QStringLiteral("نوع سند را وارد كنيد"));
    Result r;
    r.ok = true;
    return r;
}

Result ChartSaveChecks::subsystem(const QString& typeName) {
    if (missing(typeName)) return refuse(QStringLiteral("زيرسيستم را وارد كنيد"));
    Result r;
    r.ok = true;
    return r;
}
