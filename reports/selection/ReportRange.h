#pragma once

#include <QString>
#include <QVariantList>
#include <utility>

class JalaliDateControl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace reports {

// The period a procedure report window has chosen: a range of months of one fiscal year, or
// (`ChkDtNo`) a date range ("تاريخ") or a voucher-number range ("سند").
struct RangeChoices {
    QString year;                    // "yy" as the combo shows it
    int monthFrom = 0, monthTo = 11; // list positions
    bool byRange = false;
    bool byDate = true;
    QString dateFrom, dateTo; // "yymmdd"
    QString docFrom, docTo;   // as typed
};

// The first failed check, or empty text: two dates of different years, an empty voucher number,
// a voucher number that is not one (Persian and Arabic-Indic digits count as digits).
QString RangeRefusal(const RangeChoices& range);
// Year, month from, month to, date from, date to, voucher from, voucher to: the chosen range
// filled (months as "01" to "12", voucher numbers in ASCII digits), the other two empty.
QVariantList RangeArgs(const RangeChoices& range);
// The from and to captions of a layout: "از فروردين سال 03" / "تا اسفند سال 03" (the to-year
// `yearTo`, the range's year when empty), "از تاريخ 03/01/01" / "تا  تاريخ 03/12/29", or
// "از سند 12" / "تا  سند 45" with the numbers as typed.
std::pair<QString, QString> RangeCaptions(const RangeChoices& range, const QString& yearTo = QString());

// "030101" as "03/01/01".
QString SlashedDate(const QString& date);

// The controls of a date or voucher-number range: `ChkDtNo` (no caption) switches from the
// months to `picCriteria2`, which holds "تاريخ" with its two date boxes and "سند" with its two
// number boxes ("از", "تا"); the box is enabled exactly while `ChkDtNo` is checked.
struct RangeControls {
    QCheckBox* ChkDtNo = nullptr;
    QWidget* picCriteria2 = nullptr;
    QRadioButton *OptDate = nullptr, *OptDocNo = nullptr;
    JalaliDateControl *JalaliDateControl1 = nullptr, *JalaliDateControl2 = nullptr;
    QLineEdit *DocFrom = nullptr, *DocTo = nullptr;

    void create(QWidget* parent);
    // The dates of a fiscal-year report: its first day, and today or its last day.
    void showFiscalYearDates();
    // The choices with the year and months of these combos (`monthTo` may be null).
    RangeChoices choices(const QComboBox* year, const QComboBox* monthFrom, const QComboBox* monthTo) const;
};

} // namespace reports
