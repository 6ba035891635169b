#include "core/widgets/ShamsiD.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kSixBlanks = QStringLiteral("      ");

// A window holding a box before the control, the control and a box after it, shown and active
// so that focus moves as it does for a user.
class ShamsiDTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        date = new ShamsiD(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(after);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus(Qt::OtherFocusReason);
    }

    QLineEdit* day() const { return date->box(ShamsiD::DayBox); }
    QLineEdit* month() const { return date->box(ShamsiD::MonthBox); }
    QLineEdit* year() const { return date->box(ShamsiD::YearBox); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    void type(const QString& keys) { QTest::keyClicks(focus(), keys); }
    void tab() { QTest::keyClick(focus(), Qt::Key_Tab); }
    // QTest types ASCII only.
    void typeChar(QChar c) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus(), &press);
    }

    // Types a date as a user does: into the day box, Tab to the month box unless the second
    // digit already moved on, the same for the month, then the year and Tab out of the control.
    void enter(const QString& d, const QString& m, const QString& y) {
        day()->setFocus(Qt::TabFocusReason);
        type(d);
        if (focus() == day()) tab();
        ASSERT_EQ(focus(), month());
        type(m);
        if (focus() == month()) tab();
        ASSERT_EQ(focus(), year());
        type(y);
        tab();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    ShamsiD* date = nullptr;
    QLineEdit* after = nullptr;
};

} // namespace

TEST_F(ShamsiDTest, TypedDateIsPaddedAndHandedOverOnLeaving) {
    QSignalSpy changed(date, &ShamsiD::Changed);
    tab(); // from the box before into the day box
    ASSERT_EQ(focus(), day());
    type(QStringLiteral("5"));
    tab();
    type(QStringLiteral("3"));
    tab();
    type(QStringLiteral("99"));
    EXPECT_EQ(date->DateString(), QString()); // nothing handed over while inside
    tab();
    EXPECT_EQ(focus(), after);
    EXPECT_EQ(day()->text(), QStringLiteral("05"));
    EXPECT_EQ(month()->text(), QStringLiteral("03"));
    EXPECT_EQ(date->DateString(), QStringLiteral("990305"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ShamsiDTest, SecondDigitMovesOnSoFiveThreeIsDayFiftyThree) {
    QSignalSpy changed(date, &ShamsiD::Changed);
    day()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("5"));
    EXPECT_EQ(focus(), day());
    type(QStringLiteral("3"));
    EXPECT_EQ(day()->text(), QStringLiteral("53"));
    EXPECT_EQ(focus(), month());
    type(QStringLiteral("03"));
    EXPECT_EQ(focus(), year()); // the month moved on as well
    type(QStringLiteral("99"));
    tab();
    EXPECT_EQ(date->DateString(), kSixBlanks);
    EXPECT_EQ(focus(), day()); // back for correction, the typed text kept and selected
    EXPECT_EQ(day()->text(), QStringLiteral("53"));
    EXPECT_EQ(day()->selectedText(), QStringLiteral("53"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ShamsiDTest, ChecksTheDateOnLeaving) {
    struct Case {
        const char *d, *m, *y;
        const char* accepted; // nullptr: refused
    } cases[] = {
        {"31", "06", "03", "030631"}, {"31", "07", "03", nullptr},  // months 7 to 12 have no day 31
        {"30", "11", "03", "031130"}, {"30", "12", "03", "031230"}, // 1403 is a leap year
        {"30", "12", "04", nullptr},  {"30", "12", "99", "991230"}, // so is 1399
        {"30", "12", "00", nullptr},                                // 1400 is not
        {"29", "12", "00", "001229"},                               // year 00 is 1400, a valid year
        {"1", "1", "0", "000101"},                                  // a one-digit year 0 as well
        {"5", "3", "", nullptr},                                    // no year
        {"5", "13", "99", nullptr},   {"5", "0", "99", nullptr},    {"32", "01", "03", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d) + "/" + c.m + "/" + c.y);
        // Start from the box before, as a refused date keeps the focus until corrected.
        date->setDateString(kSixBlanks);
        before->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focus(), before);
        enter(QString::fromUtf8(c.d), QString::fromUtf8(c.m), QString::fromUtf8(c.y));
        if (c.accepted) {
            EXPECT_EQ(date->DateString(), QString::fromUtf8(c.accepted));
            EXPECT_EQ(focus(), after);
        } else {
            EXPECT_EQ(date->DateString(), kSixBlanks);
            EXPECT_EQ(focus(), day());
        }
    }
}

TEST_F(ShamsiDTest, EmptyDayClearsTheDate) {
    date->setDateString(QStringLiteral("030105"));
    day()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("0"));
    tab();
    EXPECT_EQ(month()->text(), QStringLiteral("  "));
    EXPECT_EQ(year()->text(), QStringLiteral("  "));
    after->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(date->DateString(), kSixBlanks);
    EXPECT_EQ(focus(), after); // no date is no error
}

TEST_F(ShamsiDTest, OnlyDigitsBlanksAndControlKeysPass) {
    year()->setFocus(Qt::TabFocusReason);
    for (QChar c : QStringLiteral("a-./\u06F5"))
        typeChar(c);                                 // the last a Persian digit
    EXPECT_EQ(year()->text(), QStringLiteral("  ")); // the selection was kept
    type(QStringLiteral("9 "));
    EXPECT_EQ(year()->text(), QStringLiteral("9 "));
    QTest::keyClick(year(), Qt::Key_Backspace);
    EXPECT_EQ(year()->text(), QStringLiteral("9"));
}

TEST_F(ShamsiDTest, DateStringWrittenByCodeFillsTheBoxesUnchecked) {
    date->setDateString(QStringLiteral("14030512"));
    EXPECT_EQ(date->DateString(), QStringLiteral("14030512"));
    EXPECT_EQ(day()->text(), QStringLiteral("12"));
    EXPECT_EQ(month()->text(), QStringLiteral("03"));
    EXPECT_EQ(year()->text(), QStringLiteral("14"));
    EXPECT_TRUE(date->isChanged());
    EXPECT_TRUE(date->ISDataOK());
    date->setDateString(QStringLiteral("033105"));
    EXPECT_FALSE(date->ISDataOK());
    EXPECT_EQ(date->DateString(), kSixBlanks);
}

TEST_F(ShamsiDTest, LockedRefusesTypingAndDisabledDisablesTheBoxes) {
    date->setDateString(QStringLiteral("030105"));
    date->setLocked(true);
    EXPECT_TRUE(date->Locked());
    year()->setFocus(Qt::TabFocusReason);
    type(QStringLiteral("99"));
    EXPECT_EQ(year()->text(), QStringLiteral("03"));

    date->setEnabled(false);
    EXPECT_FALSE(date->Enabled());
    EXPECT_FALSE(day()->isEnabled());
}
