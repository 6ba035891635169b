/*
 * Stores the heads that the note window's tests compare against and opens the window on them.
 * SetUp leaves six heads that differ in owner, type and state, along with the grants between
 * users; a test then calls openFor to log a user in and get the window with its list read for the
 * year. The helpers rely on the layout of the list grid, where column 1 holds the mark and column
 * 2 the head's id.
 */
#pragma once

#include "notes/NoteWindows.h"
#include "notes/window/frmDocInsert_.h"
#include "platform/dataview/CDataView.h"
#include "tests/vouchers/VoucherWindowFixture.h"
#include "vouchers/prints/VoucherPrints.h"

// The note window over the demo company (year 1405): heads of four owners and two types.
class NoteWindowFixture : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp leaves only that function, so without this
        // check the lines below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        registerNoteWindows();
        allowVoucherType({1, 2});
        // User 2 may see user 3's heads; user 1's are no one else's.
        db->Execute(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (2, 3, 1)"));
        // Access 0 lets a head be seen but not changed; 1, as given to user 2 above, allows both.
        db->Execute(QStringLiteral(
            "INSERT INTO AccessToOtherDocs (MasterUserid, DetailUserid, Access) VALUES (1, 3, 0)"));
        // The heads are stored in the order of their dates, and tests count on it: for user 2 the
        // list rows 1, 2 and 3 are own2, granted3 and note2.
        own2 = head(2, QStringLiteral("050105"));
        own2OtherType = head(2, QStringLiteral("050106"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET Typeid = 2 WHERE Uniqueid = ?"),
                    {own2OtherType});
        granted3 = head(3, QStringLiteral("050107"));
        own1 = head(1, QStringLiteral("050108"));
        archived = head(2, QStringLiteral("050109"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET CONF_AD = 1 WHERE Uniqueid = ?"), {archived});
        note2 = head(2, QStringLiteral("050110"));
        db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {note2});
    }

    // Stores a balanced voucher of 2500 a side and returns its id as a qint64, the type mark()
    // searches for.
    QVariant head(qint64 owner, const QString& date) {
        return storeVoucher(owner, 1405, date,
                            {{QStringLiteral("10101--"), 2500, 0}, {QStringLiteral("40101--"), 0, 2500}})
            .id.toString()
            .toLongLong();
    }

    frmDocInsert_* openFor(int user) {
        logIn(user);
        auto* w = qobject_cast<frmDocInsert_*>(window->openMenuWindow(QStringLiteral("mnu21")));
        EXPECT_NE(w, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the null goes back to
        // the caller, who has to check it.
        if (!w) return nullptr;
        w->JalaliDateControl1->setText(QStringLiteral("050101"));
        w->JalaliDateControl2->setText(QStringLiteral("051229"));
        w->cmdRefresh->click();
        EXPECT_EQ(boxTexts(), QStringList());
        // The test's own boxes are counted from zero.
        boxes->script().shown.clear();
        return w;
    }
    static QStringList listed(frmDocInsert_& w) {
        QStringList ids;
        for (int r = w.vsFlxM->FixedRows(); r < w.vsFlxM->Rows(); ++r)
            ids << w.vsFlxM->TextMatrix(r, 2);
        return ids;
    }
    static QString id(const QVariant& v) { return v.toString(); }

    void TearDown() override {
        // The previews are closed before the base fixture takes down what it set up.
        closePreviews();
        vouchers::prints::forgetOrderWarning();
        VoucherWindowFixture::TearDown();
    }
    // Marks the list rows of these heads, and no other.
    static void mark(frmDocInsert_& w, const QList<QVariant>& heads) {
        for (int r = w.vsFlxM->FixedRows(); r < w.vsFlxM->Rows(); ++r)
            w.vsFlxM->setTextMatrix(r, 1,
                                    heads.contains(w.vsFlxM->TextMatrix(r, 2).toLongLong())
                                        ? QStringLiteral("1")
                                        : QStringLiteral("0"));
    }
    QString numberOf(const QVariant& head) {
        return db
            ->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Uniqueid = ?"), {head})
            .toString();
    }
    // The temporary numbers a preview prints, each once, sorted.
    static QStringList printedNumbers(report::ReportViewer* v) {
        // The two layouts carry the temporary number in fields of different names.
        const QString field = v->report().name == QLatin1String("docreport") ? QStringLiteral("Field54")
                                                                             : QStringLiteral("Field19");
        QStringList out = printed(v, field);
        out.removeDuplicates();
        // Without the empty texts, a preview of no heads gives an empty list. The sort is by text,
        // so 10 comes before 9, and expected lists have to be sorted the same way.
        out.removeAll(QString());
        out.sort();
        return out;
    }

    QVariant own2, own2OtherType, granted3, own1, archived, note2;
};
