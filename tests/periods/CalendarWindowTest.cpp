/*
 * Gives ranges of days their blocks of voucher numbers through the maker window and checks the
 * outcome in three places: the DayDocTable rows, the window's log list and the report grid of a
 * second window. The tests fill the maker's fields with build(), which clicks straight through to
 * the end because the message boxes are answered by script. The boxes shown are recorded as well,
 * so tests clear that record before a step whose questions or messages they count. Dates are
 * six-digit Jalali texts with a two-digit year, which makes the turn from 99 to 00 a case of its
 * own.
 */
#include "base/JalaliCalendar.h"
#include "core/widgets/JalaliDateControl.h"
#include "periods/windows/FrmCalender.h"
#include "periods/windows/frmMakeCalender.h"
#include "platform/grid/DataCombo.h"
#include "platform/grid/FlexGrid.h"
#include "tests/periods/PeriodWindowFixture.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Holds the steps the tests share: filling and running the maker, reading the table and the log
// back as text, and running the report.
class CalendarWindowTest : public PeriodWindowFixture {
protected:
    // Builds the calendar of a range; the questions take the answers scripted (Yes when none).
    static void build(frmMakeCalender& w, const QString& from, const QString& to, const QString& start,
                      const QString& step, bool skipFridays = false) {
        w.StartF->setText(start);
        w.Step->setText(step);
        w.from_->setText(from);
        w.To_->setText(to);
        // Set on each call, so a build that skipped Fridays does not pass the setting on to the
        // next one in the same window.
        w.Check1->setChecked(skipFridays);
        w.Command1->click();
    }
    // The calendar as "day from-to", by day across years.
    QStringList calendar() {
        Recordset rs =
            db->OpenRecordset(QStringLiteral("SELECT shamsidate, from_no, to_no FROM DayDocTable"));
        QStringList rows;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
            rows << rs.Fields(0).toString() + QLatin1Char(' ') + rs.Fields(1).toString() + QLatin1Char('-') +
                        rs.Fields(2).toString();
        // Sorting the short texts would put 000101 (1400) before 991229 (1399), so the six date
        // characters are widened to a long year before they are compared.
        std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return ShortToLongDate(a.left(6)) < ShortToLongDate(b.left(6));
        });
        return rows;
    }
    static QStringList logged(const frmMakeCalender& w) {
        QStringList lines;
        for (int i = 0; i < w.List1->count(); ++i)
            lines << w.List1->item(i)->text();
        return lines;
    }
    // The report of one year: Esfand alone, or the whole year.
    static void report(FrmCalender& w, int year, bool wholeYear) {
        w.DataCombo1->setBoundText(QString::number(year));
        // The index counts from zero, so 11 is Esfand and 0 is Farvardin.
        w.Combo1->setCurrentIndex(11);
        (wholeYear ? w.Option3 : w.Option1)->setChecked(true);
        w.CmdDone->click();
    }
};

TEST_P(CalendarWindowTest, EsfandHasTheDaysOfItsYearInTheCalendarAndTheReport) {
    // Leap years 1403 and 1399 have an Esfand of 30 days, 1404 one of 29. Each range runs from the
    // day before the last of Esfand to 1 Farvardin, so with start 1 and step 10 its three days get
    // 1-10, 11-20 and 21-30. The 1399 case also crosses from year 99 to 00.
    const struct {
        int year;
        QString from, to;
        QStringList built;
        int esfandDays, yearDays;
    } cases[] = {
        {1403, "031229", "040101", {"031229 1-10", "031230 11-20", "040101 21-30"}, 30, 366},
        {1404, "041228", "050101", {"041228 1-10", "041229 11-20", "050101 21-30"}, 29, 365},
        {1399, "991229", "000101", {"991229 1-10", "991230 11-20", "000101 21-30"}, 30, 366},
    };
    auto* maker = openWindow<frmMakeCalender>("calmnu");
    ASSERT_NE(maker, nullptr);
    for (const auto& c : cases) {
        // The 1403 case leaves a block on 040101. Without this delete the 1404 report would show
        // its first day with numbers, where the checks below expect a day without any.
        db->Execute(QStringLiteral("DELETE FROM DayDocTable"));
        boxes->script().shown.clear();
        build(*maker, c.from, c.to, QStringLiteral("1"), QStringLiteral("10"));
        EXPECT_EQ(calendar(), c.built) << c.year;
        // One question is asked per day. This must hold before shown()[0] is read.
        ASSERT_EQ(boxes->shown().size(), 3u) << c.year;
        const QString first = QStringLiteral("براي روز ") + ShamsiWeekdayName(c.from) + QLatin1Char(' ') +
                              AddDateSlashes(c.from) + QStringLiteral(" از شماره 1 تا شماره  10");
        EXPECT_EQ(boxes->shown()[0].text, first + QStringLiteral(" وارد شود؟ "));
        EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("پرسش"));
        // The maker stays open across the cases and its log keeps growing, so the first day of
        // this build is found third from the end, one line per day.
        EXPECT_EQ(logged(*maker).value(logged(*maker).size() - 3), first + QStringLiteral(" وارد شد"));

        auto* view = openWindow<FrmCalender>("mnu41");
        ASSERT_NE(view, nullptr);
        FlexGrid* g = view->VSFlexGrid1;
        // For 1403 this gives 03, 12 and 30, that is 031230.
        const QString lastDay = ShortYearText(c.year) + QStringLiteral("12") + QString::number(c.esfandDays);
        // Both reports end on the last day of Esfand, the second day built, hence the upper number
        // 20. Both begin on a day outside the built range, 1 Esfand or 1 Farvardin, hence the
        // closed-day text, the empty number and the red cell in the first data row.
        for (bool wholeYear : {false, true}) {
            report(*view, c.year, wholeYear);
            EXPECT_EQ(g->DataRows(), wholeYear ? c.yearDays : c.esfandDays) << c.year;
            // The walk ends on the last real day of Esfand.
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 0), AddDateSlashes(lastDay)) << c.year;
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 2), QStringLiteral("عادي"));
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 4), QStringLiteral("20"));
            EXPECT_EQ(g->TextMatrix(g->Rows() - 1, 1), ShamsiWeekdayName(lastDay));
            EXPECT_EQ(g->TextMatrix(g->FixedRows(), 2), QStringLiteral("تعطيل"));
            EXPECT_EQ(g->TextMatrix(g->FixedRows(), 3), QString());
            EXPECT_EQ(g->CellBackColor(g->FixedRows(), 2), QColor(255, 128, 128));
        }
        closeWindow(view);
    }
    EXPECT_EQ(boxTexts().filter(QStringLiteral("تقويم وجود ندارد")), QStringList());
}

TEST_P(CalendarWindowTest, AMonthWithoutCalendarIsToldAndTheTableStays) {
    auto* maker = openWindow<frmMakeCalender>("calmnu");
    ASSERT_NE(maker, nullptr);
    // One day with a block is enough for the Esfand report to fill the grid; the row count taken
    // from it is what the failed report must leave alone.
    build(*maker, QStringLiteral("031229"), QStringLiteral("031229"), QStringLiteral("1"),
          QStringLiteral("10"));
    auto* view = openWindow<FrmCalender>("mnu41");
    ASSERT_NE(view, nullptr);
    report(*view, 1403, false);
    const int shown = view->VSFlexGrid1->Rows();
    // Drops the question asked by the build, so that only the report's message is compared.
    boxes->script().shown.clear();
    view->DataCombo1->setBoundText(QStringLiteral("1403"));
    view->Combo1->setCurrentIndex(0);
    view->CmdDone->click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("براي اين محدوده تقويم وجود ندارد ")});
    EXPECT_EQ(view->VSFlexGrid1->Rows(), shown);
}

TEST_P(CalendarWindowTest, FridaysAndDaysAnsweredNoGetNoBlockAndTheNumbersGoOn) {
    auto* maker = openWindow<frmMakeCalender>("calmnu");
    ASSERT_NE(maker, nullptr);
    QString friday;
    // Walks forward from 050101 to the first day whose weekday number is 6, which is Friday; this
    // takes at most seven steps.
    for (QString d = QStringLiteral("050101"); friday.isEmpty(); d = ShamsiAddDays(d, 1))
        if (ShamsiWeekday(d) == 6) friday = d;
    const QString first = ShamsiSubtractDays(friday, 3), last = ShamsiAddDays(friday, 3);
    // Only the first question is answered No; the later ones fall back to Yes.
    boxes->answer(mb::No);
    build(*maker, first, last, QStringLiteral("100"), QStringLiteral("5"), true);
    // The range covers seven days, three on either side of the Friday, and the Friday is skipped
    // without a question.
    EXPECT_EQ(boxes->shown().size(), 6u);
    EXPECT_TRUE(logged(*maker).contains(QStringLiteral("براي روز جمعه ") + AddDateSlashes(friday) +
                                        QStringLiteral("شماره اي ثبت نشد")));
    // A day without a block uses up no numbers: 100 passes from the refused first day to the
    // second, and the day after Friday takes 110, right behind 105-109.
    const QStringList expected{ShamsiAddDays(first, 1) + QStringLiteral(" 100-104"),
                               ShamsiAddDays(first, 2) + QStringLiteral(" 105-109"),
                               ShamsiAddDays(friday, 1) + QStringLiteral(" 110-114"),
                               ShamsiAddDays(friday, 2) + QStringLiteral(" 115-119"),
                               last + QStringLiteral(" 120-124")};
    EXPECT_EQ(calendar(), expected);

    // A day that has its block already ends the build with the server's word.
    boxes->script().shown.clear();
    build(*maker, last, last, QStringLiteral("1"), QStringLiteral("5"));
    // The question for the day comes first, the server's refusal second.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[1].text,
              QStringLiteral("براي روز %1 قبلا محدوده ثبت شده است").arg(AddDateSlashes(last)));
    EXPECT_EQ(calendar(), expected);

    // A range that ends before it starts, or has no end, asks and writes nothing.
    boxes->script().shown.clear();
    const int lines = maker->List1->count();
    build(*maker, QStringLiteral("991229"), QStringLiteral("991228"), QStringLiteral("1"),
          QStringLiteral("5"));
    build(*maker, QStringLiteral("991229"), JalaliDateControl::kNoDate, QStringLiteral("1"),
          QStringLiteral("5"));
    EXPECT_EQ(boxes->shown().size(), 0u);
    EXPECT_EQ(maker->List1->count(), lines);
    EXPECT_EQ(calendar(), expected);
}

TEST_P(CalendarWindowTest, TheNumbersMustBePositiveWholeNumbers) {
    auto* maker = openWindow<frmMakeCalender>("calmnu");
    ASSERT_NE(maker, nullptr);
    const QString badStart = QStringLiteral("از شماره سند بايد عددي صحيح و بزرگتر از صفر باشد");
    const QString badStep = QStringLiteral("تعداد سند در هر روز بايد عددي صحيح و بزرگتر از صفر باشد");
    // Each case must raise exactly one box, its message, so the refusal comes before any day is
    // asked about. The step 99999999999 does not fit 32 bits and gets the same message as a
    // fraction. In the last case both numbers are valid alone, but the first block would end at
    // 2147483647 + 2 - 1 = 2147483648, one past the 32-bit maximum.
    const struct {
        QString start, step, message;
    } cases[] = {
        {"0", "10", badStart},
        {"-3", "10", badStart},
        {"abc", "10", badStart},
        {"1.5", "10", badStart},
        {"", "10", badStart},
        {"1", "0", badStep},
        {"1", "2.5", badStep},
        {"1", "99999999999", badStep},
        {"2147483647", "2", QStringLiteral("شماره سند از بزرگترين شماره ممكن بيشتر مي شود")},
    };
    for (const auto& c : cases) {
        boxes->script().shown.clear();
        build(*maker, QStringLiteral("050101"), QStringLiteral("050102"), c.start, c.step);
        EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.start.toStdString() << " " << c.step.toStdString();
        EXPECT_EQ(calendar(), QStringList());
    }
    // Digits typed in Persian are the same numbers.
    build(*maker, QStringLiteral("050101"), QStringLiteral("050101"), QStringLiteral("۷"),
          QStringLiteral("۲"));
    EXPECT_EQ(calendar(), QStringList{QStringLiteral("050101 7-8")});
}

TEST_P(CalendarWindowTest, TheCurrentStateProposesTheNextDayAndDeleteStopsAtAnyLaterVoucher) {
    auto* maker = openWindow<frmMakeCalender>("calmnu");
    ASSERT_NE(maker, nullptr);
    maker->StartF->setText(QStringLiteral("7"));
    // With no calendar to read, the button leaves the typed 7 alone and logs nothing.
    maker->Command3->click();
    EXPECT_EQ(maker->StartF->text(), QStringLiteral("7"));
    EXPECT_EQ(logged(*maker), QStringList());

    // Leaves five rows, the latest being 051229 with 31-40. As plain text 991230 would be the
    // greatest, so the year turn is tested here too.
    build(*maker, QStringLiteral("991230"), QStringLiteral("991230"), QStringLiteral("1"),
          QStringLiteral("10"));
    build(*maker, QStringLiteral("050109"), QStringLiteral("050110"), QStringLiteral("1"),
          QStringLiteral("10"));
    build(*maker, QStringLiteral("051228"), QStringLiteral("051229"), QStringLiteral("21"),
          QStringLiteral("10"));
    maker->Command3->click();
    // The whole list is compared, so the lines of the builds must be gone. The count is 40 - 31 +
    // 1 = 10.
    EXPECT_EQ(logged(*maker),
              (QStringList{QStringLiteral("آخرين تاريخ : 05/12/29"), QStringLiteral(" از شماره : 31"),
                           QStringLiteral(" تا شماره : 40"), QStringLiteral(" تعداد شماره : 10")}));
    // The day after 051229 is 060101, in a new year, and the proposed start is 1 rather than 41.
    EXPECT_EQ(maker->StartF->text(), QStringLiteral("1"));
    EXPECT_EQ(maker->Step->text(), QStringLiteral("10"));
    EXPECT_EQ(maker->from_->text(), QStringLiteral("060101"));

    headOn(QStringLiteral("040105"), HeadState::Final);
    headOn(QStringLiteral("050110"), HeadState::Temporary);
    boxes->script().shown.clear();
    // The order matters, since all cases share one table. The first two are stopped by vouchers
    // and keep five rows; 050111 lies after both vouchers and removes 051228 and 051229, leaving
    // three for the last case.
    const struct {
        QString from;
        int left;
    } cases[] = {
        {"991230", 5}, // the vouchers of 1404 and 1405 lie after 1399
        {"050110", 5}, // a voucher on the day itself
        {"050111", 3},
        {"000000", 3}, // no date: nothing to do
    };
    for (const auto& c : cases) {
        maker->from_->setText(c.from);
        maker->Command4->click();
        EXPECT_EQ(calendar().size(), c.left) << c.from.toStdString();
    }
    // Neither the deletion nor the refusals bring up a message box.
    EXPECT_EQ(boxTexts(), QStringList());
    EXPECT_EQ(calendar().last(), QStringLiteral("050110 11-20"));
}

DAFTAR_ENGINES(CalendarWindowTest);

} // namespace
