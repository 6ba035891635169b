#pragma once

#include "reports/ReportWindows.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <QMdiSubWindow>

// The demo company with the report windows registered and the administrator logged in; a special
// report "سود" of its own.
class SpecialReportFixture : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerReportWindows();
        logIn(1);
        if (HasFatalFailure()) return;
        repId = add(QStringLiteral("INSERT INTO tSpecialRep (RepDesc) VALUES (?)"), {QStringLiteral("سود")},
                    QStringLiteral("RepID"));
    }

    qint64 add(const QString& sql, const QVariantList& binds, const QString& key) {
        return db->Connection().insert(sql, binds, key);
    }
    qint64 item(const QString& name, qint64 rep = 0, int visible = 1) {
        return add(QStringLiteral("INSERT INTO tSrepDefinition (RepID, DefDesc, Visible) VALUES (?, ?, ?)"),
                   {rep ? rep : repId, name, visible}, QStringLiteral("DefID"));
    }
    template <typename W> W* openWindow(const char* menu) {
        auto* w = qobject_cast<W*>(window->openMenuWindow(QString::fromLatin1(menu)));
        EXPECT_NE(w, nullptr) << menu;
        return w;
    }
    // The boxes shown since the last call, as "title: text".
    QStringList takeBoxes() {
        QStringList out;
        for (const mb::Request& r : boxes->shown().mid(seen))
            out << r.title + QStringLiteral(": ") + r.text;
        seen = boxes->shown().size();
        return out;
    }

    qint64 repId = 0;
    int seen = 0;
};
