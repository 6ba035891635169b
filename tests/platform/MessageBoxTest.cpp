/*
 * Checks that under a script TemplateMsgBox returns the queued answer or else the default button,
 * and that the script counts the boxes and keeps the first one's title, buttons and icon.
 */
#include "platform/MessageBox.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(MessageBox, ScriptRecordsBoxesAndAnswers) {
    mb::ScopedScript script;
    script.answer(mb::No);
    EXPECT_EQ(TemplateMsgBox(QStringLiteral("اطلاعات تغيير كرده مي خواهيد ذخيره كنيد؟"), mb::YesNoCancel + mb::Question,
                             QStringLiteral("پرسش")),
              mb::No);
    // Without a scripted answer a box gets its default button.
    EXPECT_EQ(TemplateMsgBox(QStringLiteral("q"), mb::YesNo + mb::DefaultButton2), mb::No);
    // With no DefaultButton flag the first button, OK, is the answer.
    EXPECT_EQ(TemplateMsgBox(QStringLiteral("q"), mb::OKCancel), mb::OK);
    ASSERT_EQ(script.shown().size(), 3);
    const mb::Request& first = script.shown().first();
    EXPECT_EQ(first.title, QStringLiteral("پرسش"));
    EXPECT_EQ(first.buttons(), mb::YesNoCancel);
    EXPECT_EQ(first.icon(), mb::Question);
}
