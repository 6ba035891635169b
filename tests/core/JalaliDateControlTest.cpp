/*
 * Drives the date control in a shown window, first by setText and then by real key presses, and
 * reads the date back as six digits in the order year, month, day. The keys go to whichever box
 * has the focus, so the steps depend on each other and on the window being active.
 */
#include "core/widgets/JalaliDateControl.h"
#include "core/widgets/ShamsiD.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

TEST(JalaliDateControl, HoldsSixCharacterTextWithZerosForNoDate) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* picker = new JalaliDateControl(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(picker);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt reports no focus widget while none of its windows is active, so the typing below would
    // have nowhere to go.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(picker->text(), QStringLiteral("000000"));
    picker->setText(QStringLiteral("031230"));
    EXPECT_EQ(picker->text(), QStringLiteral("031230"));
    EXPECT_EQ(picker->property("text").toString(), QStringLiteral("031230"));
    picker->setText(QStringLiteral("000000"));
    EXPECT_EQ(picker->text(), QStringLiteral("000000"));
    EXPECT_EQ(picker->dateEntry()->box(ShamsiD::DayBox)->text(), QStringLiteral("  "));

    // Typed: 1 Farvardin 1400, the two-digit year 00.
    after->setFocus(Qt::OtherFocusReason);
    picker->setFocus(Qt::TabFocusReason);
    // Focus given to the control has to land in the day box, as the keys that follow are typed
    // there.
    ASSERT_EQ(QApplication::focusWidget(), picker->dateEntry()->box(ShamsiD::DayBox));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Typed as day 1, month 1, year 00 and read year first: 00, 01, 01.
    EXPECT_EQ(picker->text(), QStringLiteral("000101"));

    // A refused date reads as no date.
    picker->setFocus(Qt::TabFocusReason);
    // Month 12 of the Jalali calendar has 29 or 30 days, so day 31 cannot exist in it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    after->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(picker->text(), QStringLiteral("000000"));
}

// A window narrower than its head row keeps the date's three boxes on view.
TEST(JalaliDateControl, IsNotSqueezedBelowItsBoxes) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* picker = new JalaliDateControl(&window);
    row->addWidget(new QLineEdit(&window), 1);
    row->addWidget(picker);
    row->addWidget(new QLineEdit(&window), 1);
    window.resize(60, 40);
    window.show();
    // Measured against the size hint and not a pixel count, so fonts and styles may differ.
    EXPECT_GE(picker->width(), picker->sizeHint().width());
}
