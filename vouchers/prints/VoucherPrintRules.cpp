/*
 * Turns raw preference values and totals into what the voucher layouts use: which layout to print,
 * its sort order, signature places, company title and the amount in words. The functions keep no
 * state besides constant tables and treat a missing, NULL or blank setting alike, as not set.
 */
#include "vouchers/prints/VoucherPrintRules.h"

#include "core/services/SNumber.h"

#include <QRegularExpression>

namespace vouchers::prints {

VoucherLayout layoutFor(const QVariant& sanadRepType) {
    // The comparison is on trimmed text, not on a number: " 2 " selects MDocIns, but "02" selects
    // DocReport.
    const QString v = sanadRepType.isNull() ? QString() : sanadRepType.toString().trimmed();
    return v.isEmpty() || v == QLatin1String("2") ? VoucherLayout::MDocIns : VoucherLayout::DocReport;
}

const QStringList& repDocInsColumns() {
    static const QStringList columns = {
        QStringLiteral("masterid"),       QStringLiteral("temp_no"),       QStringLiteral("ACC_DOC_NO"),
        QStringLiteral("ISSUE_DATE"),     QStringLiteral("FDATE"),         QStringLiteral("BedBesOrder"),
        QStringLiteral("ACC_MAIN_CODE"),  QStringLiteral("ACC_MAIN_DESC"), QStringLiteral("agent"),
        QStringLiteral("ACC_AGENT_DESC"), QStringLiteral("CostCode"),      QStringLiteral("CostDesc"),
        QStringLiteral("ACC_DET_CODE"),   QStringLiteral("ACC_DET_DESC"),  QStringLiteral("DESCRIPTION"),
        QStringLiteral("AmntJ"),          QStringLiteral("Debit_Amount"),  QStringLiteral("Credit_Amount"),
        QStringLiteral("MasterDesc"),     QStringLiteral("CONF_IS"),       QStringLiteral("ACC_DOC_ROW"),
        QStringLiteral("UserName")};
    return columns;
}

// "TEMP_NO desc, Agent" becomes "temp_no DESC, agent". One bad item refuses the whole setting, and
// that includes an empty one, so "temp_no," is refused for its trailing comma.
OrderChoice mDocInsOrder(const QVariant& setting) {
    const QString text = setting.isNull() ? QString() : setting.toString().trimmed();
    if (text.isEmpty()) return {};
    static const QRegularExpression item(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch()) return {QString(), true};
        const QString name = m.captured(1);
        const auto it =
            std::find_if(repDocInsColumns().begin(), repDocInsColumns().end(),
                         [&](const QString& c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == repDocInsColumns().end()) return {QString(), true};
        // Takes the spelling from the column table, not from the setting, so the SQL is put
        // together from known names only.
        QString term = *it;
        if (m.hasCaptured(2)) term += QLatin1Char(' ') + m.captured(2).toUpper();
        out << term;
    }
    return {out.join(QStringLiteral(", ")), false};
}

// Captions move up to fill gaps: with the first empty and the others "A" and "B", the result is
// "A", empty, "B". `value(i)` makes a list shorter than three harmless.
std::array<QString, 3> signaturePlaces(const QVariantList& signs) {
    QStringList set;
    for (int i = 0; i < 3; ++i) {
        const QVariant v = signs.value(i);
        const QString t = v.isNull() ? QString() : v.toString().trimmed();
        if (!t.isEmpty()) set << t;
    }
    switch (set.size()) {
    case 1:
        return {set[0], QString(), QString()};
    case 2:
        return {set[0], QString(), set[1]};
    case 3:
        return {set[0], set[1], set[2]};
    default:
        return {};
    }
}

// The trim only tests for blankness; a title that is used keeps its own spaces.
QString mDocInsCompanyTitle(const QVariant& repCompTitle, const QString& loginTitle) {
    const QString t = repCompTitle.isNull() ? QString() : repCompTitle.toString();
    return t.trimmed().isEmpty() ? loginTitle : t;
}

QString voucherTotalInWords(Money debitTotal, Money creditTotal) {
    SNumber words;
    // Debits of 100 and credits of 90 give the words for 100. `fits` has to be asked before
    // `ConvText`, as it tells whether the number can be put into words.
    words.setNNumber(std::max(debitTotal, creditTotal));
    if (!words.fits()) return QString();
    return words.ConvText() + QStringLiteral(" ريال ");
}

} // namespace vouchers::prints
