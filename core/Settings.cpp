/*
 * Reads the Preferences rows into global code lengths and switches, and opens the list of fiscal
 * years for the current user. LoadPreferences filters one recordset by key after key, and a length
 * that cannot be converted ends the load through an exception. Both queries run on gMainConn, and
 * the year query also needs gUserID, so connection and login come first.
 */
#include "core/Settings.h"

#include "core/LoginState.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

Recordset gUserYearsRecordset;

namespace {

// Thrown by sizeValue and caught in LoadPreferences, which shows both parts, such as "6 Overflow".
struct BadSetting {
    int number;
    QString description;
};

// Accepts whole numbers that fit a quint8: "12" gives 12, "256" throws number 6, and an empty or
// non-numeric text throws number 13.
quint8 sizeValue(const QVariant& v) {
    const QString t = v.toString().trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok) throw BadSetting{13, QStringLiteral("Type mismatch")};
    if (n < 0 || n > 255) throw BadSetting{6, QStringLiteral("Overflow")};
    return static_cast<quint8>(n);
}

// The number at the start of a text, 0 when there is none.
qint32 leadingNumber(const QString& text) {
    // Ignores what follows the digits: "12-A" gives 12 and "A12" gives 0. Digits beyond the qint32
    // range give 0 too, because toInt fails.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

PreferencesResult LoadPreferences() {
    Recordset rs = gMainConn ? gMainConn->OpenRecordset(QStringLiteral("SELECT * FROM Preferences WHERE prefstate=1"))
                             : Recordset();
    if (!rs.isValid() || rs.RecordCount() == 0) {
        TemplateMsgBox(QStringLiteral("با مدير سيستم تماس بگيريد"));
        return PreferencesResult::NoRows;
    }
    struct SizeKey {
        const char* key;
        quint8* target;
    };
    const SizeKey sizes[] = {{"Groupsize", &gGroupCodeLen},     {"Mainsize", &gMainCodeLen},
                             {"Ledger1size", &gLedger1CodeLen}, {"Ledger2size", &gLedger2CodeLen},
                             {"Detail1size", &gDetail1CodeLen}, {"Detail2size", &gDetail2CodeLen},
                             {"Cost1size", &gCost1CodeLen},     {"Cost2size", &gCost2CodeLen}};
    try {
        // A key without a row leaves its global as it was. Nothing is rolled back: when Mainsize
        // throws, gGroupCodeLen already has its new value and the later keys are not read.
        for (const SizeKey& k : sizes) {
            rs.Filter(QStringLiteral("PreferenceKey"), QString::fromLatin1(k.key));
            if (rs.RecordCount() > 0) *k.target = sizeValue(rs.Fields(QStringLiteral("PrefvarcharValue")));
        }
        rs.Filter(QStringLiteral("PreferenceKey"), QStringLiteral("Naghdi"));
        if (rs.RecordCount() > 0)
            gPrefNaghdi = rs.Fields(QStringLiteral("PrefvarcharValue")).toString() == QLatin1String("1");
        rs.Filter(QStringLiteral("PreferenceKey"), QStringLiteral("CompanyID"));
        if (rs.RecordCount() > 0) {
            const QVariant v = rs.Fields(QStringLiteral("PrefvarcharValue"));
            // Unlike a length, this value cannot fail the load; NULL becomes 0.
            gPrefCompanyID = v.isNull() ? 0 : leadingNumber(v.toString());
        }
        rs.ClearFilter();
    } catch (const BadSetting& e) {
        TemplateMsgBox(QStringLiteral("%1 %2").arg(e.number).arg(e.description));
        return PreferencesResult::BadValue;
    }
    return PreferencesResult::Loaded;
}

Recordset OpenUserYearsRecordset() {
    if (!gMainConn) return Recordset();
    // The NOT EXISTS test looks at UserYear alone, so a link whose FinYear matches no fiscal year
    // still keeps the user from getting every year.
    return gMainConn->OpenRecordset(
        QStringLiteral("SELECT * FROM FinantialYear WHERE YearValue IN (SELECT f.YearValue FROM UserYear u "
                       "JOIN FinantialYear f ON f.Uniqueid = u.FinYear WHERE u.userid = ?) "
                       "OR NOT EXISTS (SELECT 1 FROM UserYear WHERE userid = ?) ORDER BY yearvalue"),
        {gUserID, gUserID});
}
