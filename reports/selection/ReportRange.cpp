/*
 * Turns the month, date or voucher-number choice of a report window into a check, procedure
 * arguments and captions. RangeControls builds the widgets and copies their state into a plain
 * RangeChoices, and the free functions work on that copy alone. RangeRefusal has to be asked
 * before RangeArgs and RangeCaptions, because neither of those reports bad input. In
 * RangeControls, create must run first, since the other two methods use the widgets it makes.
 */
#include "reports/selection/ReportRange.h"

#include "base/Digits.h"
#include "core/widgets/JalaliDateControl.h"
#include "reports/selection/ReportSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reports {

namespace {

// A voucher number typed in any of the three digit sets, as ASCII digits; empty when it is not one.
QString voucherNumber(const QString& typed) {
    const QString t = withAsciiDigits(typed.trimmed());
    // Blank text passes this loop and also comes back empty, so the result alone does not tell a
    // blank from a non-number: "12a" and "  " both give empty text.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
    return t;
}

} // namespace

QString SlashedDate(const QString& date) {
    // Cuts by position without looking at the content, so an empty date comes out as "//".
    return date.left(2) + QLatin1Char('/') + date.mid(2, 2) + QLatin1Char('/') + date.mid(4);
}

QString RangeRefusal(const RangeChoices& c) {
    if (!c.byRange) return QString();
    if (c.byDate) {
        // Only the two year digits are compared: "030501" to "031210" passes, "030501" to "040110"
        // is refused.
        return c.dateFrom.left(2) != c.dateTo.left(2) ? QStringLiteral("محدوده تاريخ بايد در يك سال باشد")
                                                      : QString();
    }
    // Blanks are tested before the digits because voucherNumber answers empty for both cases; in
    // the other order a blank box would get the not-a-number message.
    if (c.docFrom.trimmed().isEmpty() || c.docTo.trimmed().isEmpty())
        return QStringLiteral("محدوده اسناد مشخص نشده است");
    if (voucherNumber(c.docFrom).isEmpty() || voucherNumber(c.docTo).isEmpty())
        return QStringLiteral("شماره سند بايد عدد باشد");
    return QString();
}

QVariantList RangeArgs(const RangeChoices& c) {
    // Exactly one of the three flags is true, so one pair is filled. Vouchers 12 to 45 of year
    // "03" give "03", four empty texts, "12", "45".
    const bool months = !c.byRange, dates = c.byRange && c.byDate, docs = c.byRange && !c.byDate;
    return {c.year,
            months ? MonthCode(c.monthFrom) : QString(),
            months ? MonthCode(c.monthTo) : QString(),
            dates ? c.dateFrom : QString(),
            dates ? c.dateTo : QString(),
            docs ? voucherNumber(c.docFrom) : QString(),
            docs ? voucherNumber(c.docTo) : QString()};
}

std::pair<QString, QString> RangeCaptions(const RangeChoices& c, const QString& yearTo) {
    // value() gives empty text for a position outside the list, such as the -1 of a combo with no
    // choice. yearTo matters in this branch only.
    if (!c.byRange)
        return {QStringLiteral("از ") + MonthNames().value(c.monthFrom) + QStringLiteral(" سال ") + c.year,
                QStringLiteral("تا ") + MonthNames().value(c.monthTo) + QStringLiteral(" سال ") +
                    (yearTo.isEmpty() ? c.year : yearTo)};
    if (c.byDate)
        return {QStringLiteral("از تاريخ ") + SlashedDate(c.dateFrom),
                QStringLiteral("تا  تاريخ ") + SlashedDate(c.dateTo)};
    return {QStringLiteral("از سند ") + c.docFrom, QStringLiteral("تا  سند ") + c.docTo};
}

void RangeControls::create(QWidget* parent) {
    ChkDtNo = new QCheckBox(parent);
    ChkDtNo->setObjectName(QStringLiteral("ChkDtNo"));
    picCriteria2 = new QWidget(parent);
    picCriteria2->setObjectName(QStringLiteral("picCriteria2"));
    auto* grid = new QGridLayout(picCriteria2);
    // Takes the option by reference because it creates the button and stores it in the member.
    // Both options get the same parent, which makes Qt treat them as mutually exclusive.
    const auto row = [&](int at, QRadioButton*& option, const char* caption, const char* name, QWidget* from,
                         QWidget* to) {
        option = new QRadioButton(QString::fromUtf8(caption), picCriteria2);
        option->setObjectName(QString::fromLatin1(name));
        grid->addWidget(option, at, 0);
        grid->addWidget(new QLabel(QStringLiteral("از"), picCriteria2), at, 1);
        grid->addWidget(from, at, 2);
        grid->addWidget(new QLabel(QStringLiteral("تا"), picCriteria2), at, 3);
        grid->addWidget(to, at, 4);
    };
    // The input boxes are created before the rows, as row receives their pointers by value and
    // puts them straight into the grid.
    JalaliDateControl1 = new JalaliDateControl(picCriteria2);
    JalaliDateControl1->setObjectName(QStringLiteral("JalaliDateControl1"));
    JalaliDateControl2 = new JalaliDateControl(picCriteria2);
    JalaliDateControl2->setObjectName(QStringLiteral("JalaliDateControl2"));
    DocFrom = new QLineEdit(picCriteria2);
    DocFrom->setObjectName(QStringLiteral("DocFrom"));
    DocTo = new QLineEdit(picCriteria2);
    DocTo->setObjectName(QStringLiteral("DocTo"));
    row(0, OptDate, "تاريخ", "OptDate", JalaliDateControl1, JalaliDateControl2);
    row(1, OptDocNo, "سند", "OptDocNo", DocFrom, DocTo);
    OptDate->setChecked(true);
    // The check box starts unchecked and toggled fires only on a change, so the initial disabled
    // state has to be set by hand.
    picCriteria2->setEnabled(false);
    QObject::connect(ChkDtNo, &QCheckBox::toggled, picCriteria2, &QWidget::setEnabled);
}

void RangeControls::showFiscalYearDates() {
    JalaliDateControl1->setText(FiscalYearFirstDay());
    JalaliDateControl2->setText(FiscalYearLastDayOrToday());
}

RangeChoices RangeControls::choices(const QComboBox* year, const QComboBox* monthFrom,
                                    const QComboBox* monthTo) const {
    RangeChoices c;
    c.year = year->currentText();
    c.monthFrom = monthFrom->currentIndex();
    // A window with a single month combo passes null here and gets a range of that one month.
    c.monthTo = monthTo ? monthTo->currentIndex() : c.monthFrom;
    // The boxes are read even while disabled; these two flags decide which of the values count.
    c.byRange = ChkDtNo->isChecked();
    c.byDate = OptDate->isChecked();
    c.dateFrom = JalaliDateControl1->text();
    c.dateTo = JalaliDateControl2->text();
    c.docFrom = DocFrom->text();
    c.docTo = DocTo->text();
    return c;
}

} // namespace reports
