#include "base/Money.h"
#include "periods/journal/frmJournal.h"
#include "periods/journal/rptKMDocIns.h"
#include "platform/dataview/CDataView.h"
#include "tests/vouchers/VoucherWindowFixture.h"

#include <QPushButton>

namespace {

// The general journal window over the demo company (1405), logged in as the administrator.
class JournalWindowTest : public VoucherWindowFixture {
protected:
    void SetUp() override {
        VoucherWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn(1);
    }
    void TearDown() override {
        closePreviews();
        window.reset();
        VoucherWindowFixture::TearDown();
    }
    std::unique_ptr<frmJournal> openWindow() {
        auto w = std::make_unique<frmJournal>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->load();
        return w;
    }
    QVariant journal(int number, const QString& date) {
        db->Execute(
            QStringLiteral(
                "INSERT INTO JournalMaster (JournalNO, JournalDate, FDate, LDate) VALUES (?, ?, ?, ?)"),
            {number, date, date, date});
        return db->Scalar(
            QStringLiteral("SELECT JournalMID FROM JournalMaster WHERE JournalNO = ? AND JournalDate = ?"),
            {number, date});
    }
    static QString period(frmJournal& w) { return w.FromDate->text() + QLatin1Char('-') + w.ToDate->text(); }
};

// The next period starts the day after the last journal voucher and ends with its month; Esfand
// ends on its real last day, and after the year's last day nothing is proposed.
TEST_P(JournalWindowTest, TheNextPeriodFollowsTheLastJournalVoucher) {
    struct Case {
        int year;
        const char* last; // the last journal voucher's date, "" for none
        const char* proposed;
        bool issuable;
    };
    const Case cases[] = {
        {1405, "", "050101-050131", true},        {1405, "050215", "050216-050231", true},
        {1405, "050710", "050711-050730", true},  {1405, "051215", "051216-051229", true},
        {1403, "031229", "031230-031230", true}, // a leap year
        {1403, "031230", "000000-000000", false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        gFiscalYear = c.year;
        if (*c.last) journal(++number, QString::fromLatin1(c.last));
        auto w = openWindow();
        EXPECT_EQ(period(*w), QString::fromLatin1(c.proposed));
        EXPECT_EQ(w->cmdIssue->isEnabled(), c.issuable);
    }
    gFiscalYear = 1405;
}

// In an open year nothing is issued; closed, the period's final vouchers make a journal voucher
// whose print carries the totals so far on each page and the voucher's totals on the last.
TEST_P(JournalWindowTest, IssuedOnlyInAClosedYearAndPrintedWithRunningTotals) {
    allowVoucherType({1});
    for (int day = 1; day <= 3; ++day) {
        const auto v = storeVoucher(
            1, 1405, QStringLiteral("05010%1").arg(day),
            {{QStringLiteral("10101--"), 1000 * day, 0}, {QStringLiteral("40101--"), 0, 1000 * day}});
        db->Execute(QStringLiteral("UPDATE AccountMaster SET ACC_DOC_NO = ? WHERE Uniqueid = ?"),
                    {day, v.id});
    }
    auto w = openWindow();
    ASSERT_EQ(period(*w), QStringLiteral("050101-050131"));
    w->preview();
    EXPECT_EQ(w->FromDoc->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ToDoc->text(), QStringLiteral("3"));
    EXPECT_EQ(w->DocNum->text(), QStringLiteral("3"));
    boxes->script().shown.clear();
    w->issue();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("اين عمل بعد از بستن حسابها و سال مالي ميسر مي باشد")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournalMaster")), 0);

    db->Execute(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1405"));
    boxes->script().shown.clear();
    w->issue();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournalMaster")), 1);
    EXPECT_EQ(period(*w), QStringLiteral("050201-050231"));

    // Enough lines for two pages: forty more of 10 on each side.
    const QVariant id = db->Scalar(QStringLiteral("SELECT JournalMID FROM JournalMaster"));
    const QVariant main = db->Scalar(QStringLiteral("SELECT MIN(Uniqueid) FROM AccMain"));
    for (int i = 0; i < 40; ++i)
        db->Execute(
            QStringLiteral("INSERT INTO JournalDetail (JournalMID, ACC_MAIN_CODE, BedBesOrder, Debit_Amount, "
                           "Credit_Amount) VALUES (?, ?, 1, 100000, 0)"),
            {id, main});
    w->view()->Refresh(false, false);
    report::ReportViewer* v = w->print();
    ASSERT_NE(v, nullptr);
    const auto& pages = v->report().Pages->pages;
    ASSERT_EQ(pages.size(), 2);
    auto on = [&](int page, const char* control) {
        for (const report::PlacedItem& i : pages[page].items)
            if (i.name == QLatin1String(control)) return i.text;
        return QStringLiteral("absent");
    };
    auto debitsOf = [&](int page) {
        Money sum;
        for (const report::PlacedItem& i : pages[page].items)
            if (i.name == QLatin1String("FldDebit_Amount")) sum += *Money::read(i.text);
        return sum;
    };
    EXPECT_EQ(on(0, "Field12"), Money(debitsOf(0)).toGroupedString());
    EXPECT_EQ(on(1, "Field12"), QStringLiteral("absent")); // the last page has the report footer
    EXPECT_EQ(on(1, "Field15"), (debitsOf(0) + debitsOf(1)).toGroupedString());
    EXPECT_EQ(on(1, "Field15"), QStringLiteral("6,400"));
    EXPECT_EQ(on(0, "pagel"), QStringLiteral("شماره صفحه :1"));

    // The last journal voucher deleted, on a connection of its own: the period is proposed again.
    boxes->answer(mb::Yes);
    w->deleteLast();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournalMaster")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournalDetail")), 0);
    EXPECT_EQ(period(*w), QStringLiteral("050101-050131"));
}

TEST(JournalSignatures, CaptionsArePlacedByTheirNumber) {
    struct Case {
        QVariantList signs;
        std::array<QString, 4> places;
        bool moved;
    };
    const QString a = QStringLiteral("تنظيم"), b = QStringLiteral("تاييد"), c = QStringLiteral("تصويب");
    const Case cases[] = {
        {{}, {}, false},
        {{QVariant(), a, QVariant(), b}, {a, QString(), QString(), b}, false},
        {{a, b, c}, {a, b, QString(), c}, true},
        {{a, b, c, a}, {a, b, c, a}, false},
        {{QStringLiteral("  "), a}, {a, QString(), QString(), QString()}, false},
    };
    for (const Case& cs : cases) {
        const layouts::SignaturePlaces p = layouts::journalSignaturePlaces(cs.signs);
        EXPECT_EQ(p.places, cs.places);
        EXPECT_EQ(p.middleMoved, cs.moved);
    }
}

DAFTAR_ENGINES(JournalWindowTest);

} // namespace
