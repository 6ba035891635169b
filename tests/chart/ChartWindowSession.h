#pragma once

#include "core/LoginState.h"
#include "core/Rights.h"
#include "tests/server/ChartFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

// The chart windows on a logged-in session: G 2, M 2, L1 2, L2 2, D1 3, D2 3, C1 3, C2 2 (general
// accounts have four digits, subsidiaries six, second-level subsidiaries eight).
class ChartWindowSession : public ChartDbTest {
protected:
    void SetUp() override {
        ChartDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ResetLoginState();
        setLengths({2, 2, 2, 2, 3, 3, 3, 2});
        gMainConn = connect();
        gUserID = 7;
        gIsSuperUser = true;
        gIdColumnHidden = 1;
        gFiscalYear = 1404;
        gGroupCodeLen = 2;
        gMainCodeLen = 2;
        gLedger1CodeLen = 2;
        gLedger2CodeLen = 2;
        gDetail1CodeLen = 3;
        gDetail2CodeLen = 3;
        gCost1CodeLen = 3;
        gCost2CodeLen = 2;
    }
    void TearDown() override {
        ClearAccess();
        ResetLoginState();
    }

    template <typename W> std::unique_ptr<W> open() {
        auto w = std::make_unique<W>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->load();
        w->show();
        // Focus moves only within the active window.
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // A text from the clipboard, as Ctrl+V puts it in: the keys of a code box drop letters, a
    // pasted text reaches the save's checks.
    static void pasteText(QWidget* w, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }

    // Persian letters have no key code, so they travel as the key's text.
    static void typeText(QWidget* w, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
};
