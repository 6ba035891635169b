/*
 * Supplies pieces shared by inquiry windows: month names and the month list, the matching options,
 * and the run of the automatic analysis with its error message.
 */
#include "inquiry/browser/InquiryControls.h"

#include "base/JalaliCalendar.h"
#include "core/LoginState.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QRadioButton>

namespace inquiry {

namespace {

const char* const kMonths[] = {"فروردين", "ارديبهشت", "خرداد", "تير", "مرداد", "شهريور",
                               "مهر",     "آبان",     "آذر",   "دي",  "بهمن",  "اسفند"};

} // namespace

QString jalaliMonthName(int month) {
    // Month 1 is entry 0 and month 12 entry 11; 0 or 13 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

void fillTurnoverMonths(QComboBox* combo, const QString& yearText) {
    combo->clear();
    const QString today = GetTodayShamsi(QString());
    const bool current = yearText.trimmed().toInt() == DateYearPart(today) + 1300;
    // The current year stops at today's month: in month 5 the list has five entries and index 4 is
    // preselected. The item data holds the month number, counted from 1.
    const int last = current ? DateMonthPart(today) : 12;
    for (int m = 1; m <= last; ++m)
        combo->addItem(jalaliMonthName(m), m);
    combo->setCurrentIndex(last - 1);
}

std::array<QRadioButton*, 3> matchOptions(QWidget* parent) {
    const char* const options[] = {"برابري مبالغ و شماره پيگيري در آناليز اتوماتيك",
                                   "برابري مبالغ در آناليز اتوماتيك", "برابري شماره پيگيري"};
    std::array<QRadioButton*, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = new QRadioButton(QString::fromUtf8(options[i]), parent);
        out[i]->setObjectName(QStringLiteral("OptAutoAnalayse_%1").arg(i));
    }
    // Radio buttons under one parent exclude each other, so one option is set from the start.
    out[0]->setChecked(true);
    return out;
}

void runAutoAnalysis(QWidget* window, QVariantList args) {
    const QCursor previous = window->cursor();
    window->setCursor(Qt::WaitCursor);
    // Errors left by earlier calls are cleared first, or the check below would report them as
    // failures of this one.
    gMainConn->ClearErrors();
    const int rc = gMainConn->ExecSP(QStringLiteral("AutoAnalysis"), args);
    // The cursor is restored before the message box opens, so the user does not answer it under a
    // wait cursor.
    window->setCursor(previous);
    if (rc != 0 || !gMainConn->FirstErrorText().isEmpty()) {
        TemplateMsgBox(gMainConn->FirstErrorText(), mb::OKOnly, QString(), window);
        gMainConn->ClearErrors();
    }
}

} // namespace inquiry
