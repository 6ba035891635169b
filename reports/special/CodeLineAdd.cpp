/*
 * Checks a request to add code lines and hands the lines to the server in one procedure call.
 * addCodeLines stops at the first failed check, so their order decides which message the user
 * sees. Window checks end as Refused, unreadable numbers and server errors as Failed.
 */
#include "reports/special/CodeLineAdd.h"

#include "base/Money.h"
#include "platform/CConnection.h"

#include <optional>

QString notAPercentMessage() {
    return QStringLiteral("درصد نادرست است");
}

namespace {

// Blank is no value; anything else must be a number.
bool readNumber(const QString& text, QVariant& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        // Blank text becomes a null value, which the procedure can tell from a typed 0.
        out = QVariant();
        return true;
    }
    const std::optional<Money> m = Money::read(t);
    if (!m) return false;
    out = m->toVariant();
    return true;
}

} // namespace

CodeLineOutcome addCodeLines(CConnection& conn, const CodeLineRequest& r) {
    auto refuse = [](const QString& text) { return CodeLineOutcome{CodeLineOutcome::Refused, text}; };
    if (r.agent.trimmed().isEmpty())
        return refuse(r.details ? QStringLiteral("هيچ حساب معيني براي فيلتر كردن تفصيلي ها انتخاب نشده است")
                                : QStringLiteral("هيچ حساب معيني براي اضافه شدن انتخاب نشده است"));
    if (r.details && !r.detailListed)
        return refuse(QStringLiteral("هيچ كد تفصيليي براي اضافه شدن وجود ندارد"));
    if (r.defId.isNull() || r.defId.toString().trimmed().isEmpty())
        return refuse(
            QStringLiteral("ابتدا بايد در تب معرفي گزارش و آيتم هاي گزارشي يك آيتم گزارش انتخاب گردد"));
    if (!r.percent.trimmed().isEmpty() && !r.amount.trimmed().isEmpty())
        return refuse(QStringLiteral("نمي توان همزمان درصد و ريال ثابت را وارد كرد"));
    QVariant percent, amount;
    if (!readNumber(r.percent, percent)) return {CodeLineOutcome::Failed, notAPercentMessage()};
    if (!readNumber(r.amount, amount)) return {CodeLineOutcome::Failed, notAnAmountMessage()};
    // Comes after the checks, so Nothing means the request was valid but no detail was ticked.
    if (r.details && r.detailCodes.isEmpty()) return {CodeLineOutcome::Nothing, {}};
    // The order is that of the procedure's parameters. Details "101" and "105" travel as
    // "101,105"; the subsidiary itself sends empty text there.
    QVariantList args{r.defId,
                      r.agent.trimmed(),
                      r.details ? r.detailCodes.join(QLatin1Char(',')) : QString(),
                      r.subtract ? 1 : 0,
                      percent,
                      amount};
    conn.ClearErrors();
    // An error text counts as a failure even when the call itself did not report one.
    if (conn.ExecSP(QStringLiteral("sp_SrepCodeLineSave"), args) == CConnection::kCallFailed ||
        !conn.FirstErrorText().isEmpty()) {
        // The text is copied out before ClearErrors removes it.
        const CodeLineOutcome out{CodeLineOutcome::Failed, conn.FirstErrorText()};
        conn.ClearErrors();
        return out;
    }
    return {};
}
