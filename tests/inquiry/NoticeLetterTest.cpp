#include "base/JalaliCalendar.h"
#include "base/Money.h"
#include "core/LoginState.h"
#include "core/report/ReportSetup.h"
#include "core/widgets/JalaliDateControl.h"
#include "core/windows/Modal.h"
#include "inquiry/notice/elamiehrpt.h"
#include "inquiry/notice/frmElamieh.h"
#include "inquiry/notice/NoticeRows.h"
#include "platform/MessageBox.h"
#include "platform/Recordset.h"
#include "platform/report/ReportViewer.h"
#include "tests/server/MatchingFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReportPages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace report;
using inquiry::kNoticeFields;
using server::TurnoverMode;

namespace {

// ---- the layout, fed rows without a database

// A notice row of voucher `temp`: a debit row when `debit` is not zero, else a credit row.
QVariantList noticeRow(int temp, Money debit, Money credit) {
    return {QString::number(temp),
            QStringLiteral("040315"),
            QStringLiteral("10101"),
            QVariant(),
            QStringLiteral("رديف %1").arg(temp),
            debit.toVariant(),
            credit.toVariant()};
}

Recordset rowsOf(const QList<QVariantList>& rows) {
    server::RowSet set;
    set.columns = kNoticeFields;
    set.rows = rows;
    return Recordset(set);
}

// `count` rows alternating debit and credit, of amounts that differ row by row.
QList<QVariantList> alternating(int count) {
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << (i % 2 ? noticeRow(i, Money::fromRials(100 * i), Money())
                       : noticeRow(i, Money(), Money::fromRials(7 * i)));
    return rows;
}

using reportpages::pageAmounts;
using reportpages::text;
using reportpages::texts;

QString grouped(Money m) {
    return m.isZero() ? QString() : m.toGroupedString();
}

layouts::NoticeHead head(const QString& type = QStringLiteral("بدهكار")) {
    layouts::NoticeHead h;
    h.type = type;
    h.title = QStringLiteral("شركت");
    h.addressee = QStringLiteral("پخش البرز");
    h.date = QStringLiteral("040320");
    h.number = QStringLiteral("12345");
    return h;
}

class NoticeLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLoginState();
        gCompanyTitle = QStringLiteral("شركت نمونه");
        gUserName = QStringLiteral("مريم");
    }
    void TearDown() override { ResetLoginState(); }

    static std::unique_ptr<layouts::elamiehrpt> letter(const QList<QVariantList>& rows,
                                                       const layouts::NoticeHead& h = head()) {
        auto r = std::make_unique<layouts::elamiehrpt>();
        r->setHead(h);
        r->DataControl1()->Recordset = rowsOf(rows);
        return r;
    }
};

// Three pages: each footer but the last shows the sums so far, each page after the first starts
// with them carried, and the last shows the totals and the balance. A second run prints the same.
TEST_F(NoticeLayoutTest, ThreePagesCarryTheirSumsAndEndWithTotalsAndBalance) {
    auto r = letter(alternating(100));
    ASSERT_TRUE(r->run()) << r->lastError().toStdString();
    const auto pages = [&] {
        QStringList out;
        for (const Page& p : r->Pages->pages)
            for (const PlacedItem& i : p.items)
                out << i.name + QLatin1Char('=') + itemText(i, 0);
        return out;
    };
    const QStringList first = pages();
    const ReportDocument& doc = *r->Pages;
    ASSERT_EQ(doc.pageCount(), 3);

    Money debit, credit;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const Page& page = doc.pages[p];
        EXPECT_EQ(text(page, "pagel"), QStringLiteral("%1 صفحه ").arg(p + 1));
        EXPECT_EQ(text(page, "Label2"), QStringLiteral("اعلاميه بدهكار"));
        // The carried row from page 2 on, with the sums of the pages before.
        if (p == 0) {
            EXPECT_EQ(text(page, "Field60"), "<none>");
            EXPECT_EQ(text(page, "Field58"), "<none>");
        } else {
            EXPECT_EQ(text(page, "Field60"), QStringLiteral("نقل از صفحه قبل"));
            EXPECT_EQ(text(page, "Field58"), grouped(debit));
            EXPECT_EQ(text(page, "Field59"), grouped(credit));
        }
        const auto [d, c] = pageAmounts(page);
        EXPECT_FALSE(d.isZero());
        debit += d;
        credit += c;
        if (p < 2) {
            EXPECT_EQ(text(page, "Field78"), grouped(debit));
            EXPECT_EQ(text(page, "Field79"), grouped(credit));
            EXPECT_EQ(text(page, "Field82"), "<none>");
            EXPECT_EQ(text(page, "Label53"), "<none>");
            EXPECT_EQ(text(page, "Field87"), "");
            EXPECT_EQ(text(page, "Field88"), "");
        } else {
            EXPECT_EQ(text(page, "Field78"), "<none>");
            EXPECT_EQ(text(page, "Label53"), QStringLiteral(": گردش"));
            EXPECT_EQ(text(page, "Field82"), grouped(debit));
            EXPECT_EQ(text(page, "Field83"), grouped(credit));
            EXPECT_EQ(text(page, "Field87"), grouped(debit - credit));
            EXPECT_EQ(text(page, "Field88"), "");
        }
        EXPECT_EQ(text(page, "Label36"), QStringLiteral("تنظيم كننده:      مريم"));
    }
    // Fifty debit rows of 100 × the odd numbers, fifty credit rows of 7 × the even ones.
    EXPECT_EQ(debit, Money::fromRials(250000));
    EXPECT_EQ(credit, Money::fromRials(17850));
    // Rows are numbered on across the pages.
    EXPECT_EQ(texts(doc.pages[2], "Field86").last(), "100");
    EXPECT_EQ(texts(doc.pages[1], "Field86").first(),
              QString::number(texts(doc.pages[0], "Field86").size() + 1));

    ASSERT_TRUE(r->run());
    EXPECT_EQ(pages(), first);
}

// The balance is the totals' difference on the side of the larger, from the exact amounts; equal
// totals print none.
TEST_F(NoticeLayoutTest, OnePageShowsTotalsAndTheBalanceOnItsSide) {
    const struct {
        const char* name;
        Money debit, credit;
        QString debitBalance, creditBalance;
    } cases[] = {
        {"equal", Money::fromRials(500), Money::fromRials(500), "", ""},
        {"more debit", Money::fromRials(700), Money::fromRials(500), "200", ""},
        {"more credit", Money::fromRials(500), Money::fromRials(1700), "", "1,200"},
        {"fractions that print as equal totals", *Money::read("1000.4"), *Money::read("999.6"), "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = letter({noticeRow(1, c.debit, Money()), noticeRow(2, Money(), c.credit)});
        ASSERT_TRUE(r->run());
        ASSERT_EQ(r->Pages->pageCount(), 1);
        const Page& p = r->Pages->pages[0];
        EXPECT_EQ(text(p, "Field60"), "<none>");
        EXPECT_EQ(text(p, "Label53"), QStringLiteral(": گردش"));
        EXPECT_EQ(text(p, "Field82"), c.debit.toFixed(0, true));
        EXPECT_EQ(text(p, "Field87"), c.debitBalance);
        EXPECT_EQ(text(p, "Field88"), c.creditBalance);
    }
}

// A letter without rows is one page of its head and empty sums.
TEST_F(NoticeLayoutTest, NoRowsPrintsTheHeadAlone) {
    auto r = letter({});
    ASSERT_TRUE(r->run());
    ASSERT_EQ(r->Pages->pageCount(), 1);
    const Page& p = r->Pages->pages[0];
    EXPECT_EQ(text(p, "Label2"), QStringLiteral("اعلاميه بدهكار"));
    EXPECT_EQ(text(p, "Field86"), "<none>");
    EXPECT_EQ(text(p, "Field78"), "");
    EXPECT_EQ(text(p, "Field87"), "");
    EXPECT_EQ(text(p, "Field88"), "");
}

// The head's texts, and the rules down the columns from below the header to the footer.
TEST_F(NoticeLayoutTest, HeadTextsAndColumnRules) {
    layouts::NoticeHead untitled = head(QStringLiteral("بستانكار"));
    untitled.title.clear();
    auto r = letter(alternating(3), untitled);
    ASSERT_TRUE(r->run());
    const Page& p = r->Pages->pages[0];
    EXPECT_EQ(text(p, "rptcap"), QStringLiteral("شركت نمونه"));
    EXPECT_EQ(text(p, "Label2"), QStringLiteral("اعلاميه بستانكار"));
    EXPECT_EQ(text(p, "Label55"), QStringLiteral(" : پخش البرز"));
    EXPECT_EQ(text(p, "Field55"), "04/03/20");
    EXPECT_EQ(text(p, "Field84"), "12345");
    EXPECT_EQ(text(p, "Label56"),
              QStringLiteral("احتراماً ؛ بدينوسيله به اطّلاع مي رساند كه مبالغ زير به بستانكار حساب شما "
                             "منظور گرديده است "));
    EXPECT_EQ(texts(p, "Field8"), QStringList({"04/03/15", "04/03/15", "04/03/15"}));
    // A head set again replaces the texts rather than adding to them.
    r->setHead(head());
    EXPECT_EQ(r->control("Label2")->text, QStringLiteral("اعلاميه بدهكار"));
    EXPECT_EQ(r->control("Label56")->text.count(QStringLiteral("بدهكار")), 1);

    const int left = r->PageSettings.LeftMargin;
    const int top = r->PageSettings.TopMargin + layouts::elamiehrpt::kPageHeaderHeight -
                    layouts::elamiehrpt::kCarriedRowHeight + 1;
    QList<int> xs;
    for (const PlacedItem& i : p.items) {
        if (i.kind != PlacedItem::Line || !i.name.isEmpty()) continue;
        EXPECT_EQ(i.line.y1(), top);
        EXPECT_EQ(i.line.y2(), p.paper.height() - r->PageSettings.BottomMargin - r->pageFooter->height);
        xs << i.line.x1() - left;
    }
    EXPECT_EQ(xs, QList<int>({140, 1455, 2760, 9450, 8700, 7010, 10260, 11010, 11520}));
}

// ---- the rows on both engines

class NoticeRowsTest : public MatchingDbTest {
protected:
    // A voucher of two rows: a row of the cash fund (or of `codes`) and its counter row on the
    // payables; returns the first row's key.
    qint64 voucher(const QString& number, const QString& date, qint64 debit, qint64 credit,
                   const QString& description, const QString& codes = QStringLiteral("10101--")) {
        const qint64 amount = debit + credit;
        const Saved v = saveVoucher(
            *conn, date, {{codes, debit, credit}, {"30101--01", credit ? amount : 0, debit ? amount : 0}}, 0,
            number);
        EXPECT_EQ(v.result, 0) << conn->FirstErrorText().toStdString();
        const qint64 key =
            conn->Scalar(QStringLiteral("SELECT Uniqueid FROM AccountDetail WHERE masterid = ? "
                                        "AND ACC_DOC_ROW = 1"),
                         {v.id})
                .toLongLong();
        db().exec(QStringLiteral("UPDATE AccountDetail SET Description = ? WHERE Uniqueid = ?"),
                  {description, key});
        return key;
    }
    inquiry::NoticeRows read(const QList<qint64>& keys, TurnoverMode mode = TurnoverMode::Account,
                             const QString& sort = QString()) {
        QStringList list;
        for (qint64 k : keys)
            list << QString::number(k);
        return inquiry::readNoticeRows(*conn, list.join(QLatin1Char(',')), mode, sort);
    }
    // "temp_no amount" per row, the amount the debit or else the credit.
    static QStringList listed(const inquiry::NoticeRows& r) {
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        QStringList out;
        for (const QVariantList& row : r.rows.rows().rows) {
            const Money d = Money::fromVariant(row[5]), c = Money::fromVariant(row[6]);
            out << row[0].toString() + QLatin1Char(' ') + (d.isZero() ? c : d).toString();
        }
        return out;
    }

    void SetUp() override {
        MatchingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        a = voucher("10", "040110", 1000, 0, "ب فروش");
        b = voucher("9", "040110", 0, 400, "الف وصول");
        c = voucher("3", "040120", 300, 0, "ج هزينه", "10102-0001-");
        d = voucher("4", "040101", 50, 0, "د");
    }
    qint64 a = 0, b = 0, c = 0, d = 0;
};

// Only the keys given, in date and temporary-number order (9 before 10), with the letter's fields.
TEST_P(NoticeRowsTest, ListsTheGivenRowsWithTheLettersFields) {
    const inquiry::NoticeRows r = read({c, a, b});
    EXPECT_EQ(listed(r), QStringList({"9 400", "10 1000", "3 300"}));
    for (const QString& field : kNoticeFields)
        EXPECT_TRUE(r.rows.hasField(field)) << field.toStdString();
    const QVariantList& bank = r.rows.rows().rows.at(2);
    EXPECT_EQ(bank[1].toString(), "040120");
    EXPECT_EQ(bank[2].toString(), "10102");
    EXPECT_EQ(bank[3].toString(), "0001");
    EXPECT_EQ(bank[4].toString(), QStringLiteral("ج هزينه"));
    EXPECT_TRUE(r.rows.rows().rows.at(0)[3].isNull());
    // More keys than either engine takes as parameters, most of them of no row.
    QList<qint64> many;
    for (qint64 k = 1; k <= 70000; ++k)
        many << k * 1000003;
    many << a << c;
    EXPECT_EQ(listed(read(many)), QStringList({"10 1000", "3 300"}));
    // No key, no row; a key list that is not one is refused.
    EXPECT_TRUE(listed(read({})).isEmpty());
    for (const char* bad : {"1,", "1 OR 1=1", "1);DELETE FROM AccountDetail;--", "-1"}) {
        const inquiry::NoticeRows refused =
            inquiry::readNoticeRows(*conn, QString::fromLatin1(bad), TurnoverMode::Account, QString());
        EXPECT_FALSE(refused.ok) << bad;
    }
    EXPECT_EQ(count("AccountDetail"), 8);
    // A note is no voucher.
    db().exec(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE ACC_DOC_TEMP_NO = '9'"));
    EXPECT_EQ(listed(read({c, a, b})), QStringList({"10 1000", "3 300"}));
}

// The matching views print what is left open of a row, the turnover view the whole row.
TEST_P(NoticeRowsTest, MatchingViewsPrintTheOpenAmounts) {
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {a, b, units(400)});
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {c, a + 1, units(300)});
    const QList<qint64> keys{a, b, c};
    EXPECT_EQ(listed(read(keys, TurnoverMode::Account)), QStringList({"9 400", "10 1000", "3 300"}));
    for (TurnoverMode m : {TurnoverMode::Total, TurnoverMode::Remain, TurnoverMode::Analysis})
        EXPECT_EQ(listed(read(keys, m)), QStringList({"9 0", "10 600", "3 0"})) << int(m);
    // A view the procedure does not know is refused.
    EXPECT_FALSE(conn->ExecSPRecordset(QStringLiteral("spElamieh_"),
                                       {QString::number(a), QStringLiteral("x"), QString()})
                     .isValid());
}

// The grid's sort when the letter carries its column, else the letter's own order; no sort text
// reaches the statement.
TEST_P(NoticeRowsTest, FollowsTheGridsSortOnlyByItsKnownColumns) {
    db().exec(
        QStringLiteral("INSERT INTO Analysis (Debit_TempCode, Credit_TempCode, Amount) VALUES (?, ?, ?)"),
        {a, b, units(350)});
    const QStringList own{"4 50", "9 400", "10 1000", "3 300"};
    const struct {
        const char* sort;
        TurnoverMode mode;
        QStringList rows;
    } cases[] = {
        {"accountdetail.Description ", TurnoverMode::Account, {"9 400", "10 1000", "3 300", "4 50"}},
        {"accountdetail.Description desc ", TurnoverMode::Account, {"4 50", "3 300", "10 1000", "9 400"}},
        {"ACC_DOC_TEMP_NO desc ", TurnoverMode::Account, {"10 1000", "9 400", "4 50", "3 300"}},
        {"debit_amount desc ", TurnoverMode::Account, {"10 1000", "3 300", "4 50", "9 400"}},
        // The view's open amounts: 650 of the 1000 are left, 50 of the 400.
        {"debit_amount desc ", TurnoverMode::Remain, {"10 650", "3 300", "4 50", "9 50"}},
        {"AccMain.ACC_MAIN_CODE + AccAgents.ACC_AGENT_CODE+acc_agent_sub_code desc ",
         TurnoverMode::Account,
         {"3 300", "4 50", "9 400", "10 1000"}},
        {"accdetails.acc_det_code desc ", TurnoverMode::Account, {"3 300", "4 50", "9 400", "10 1000"}},
        {"expr1 ", TurnoverMode::Account, {"10 1000", "9 400", "3 300", "4 50"}},
        {"costcenter.COST_CODE +costcentersub.cost_sub_CODE ", TurnoverMode::Account, own},
        {"", TurnoverMode::Account, own},
        {"Bool desc ", TurnoverMode::Account, own},
        {"ISSUE_DATE; DELETE FROM AccountDetail ", TurnoverMode::Account, own},
        {"(SELECT 1) ", TurnoverMode::Account, own},
    };
    for (const auto& k : cases)
        EXPECT_EQ(listed(read({a, b, c, d}, k.mode, QString::fromLatin1(k.sort))), k.rows) << k.sort;
    EXPECT_EQ(count("AccountDetail"), 8);
}

// The counter-account window's rows under the letter's names.
TEST(NoticeRows, CounterAccountRowsTakeTheLettersNames) {
    inquiry::TurnoverRow t;
    t.tempNo = QStringLiteral("17");
    t.date = QStringLiteral("040105");
    t.generalCode = QStringLiteral("101");
    t.subsidiaryCode = QStringLiteral("03");
    t.subsidiary2Code = QStringLiteral("01");
    t.detailSubCode = QStringLiteral("0002");
    t.description = QStringLiteral("تنخواه");
    t.credit = *Money::read("12.5");
    inquiry::TurnoverRow withDetail = t;
    withDetail.detailCode = QStringLiteral("0001");
    const server::RowSet rows = inquiry::noticeRowsOf({t, withDetail}).rows();
    EXPECT_EQ(rows.columns, kNoticeFields);
    EXPECT_EQ(rows.rows[0].mid(0, 3), QVariantList({"17", "040105", "1010301"}));
    EXPECT_TRUE(rows.rows[0][3].isNull());
    EXPECT_EQ(rows.rows[1][3].toString(), "00010002");
    EXPECT_EQ(Money::fromVariant(rows.rows[0][6]), *Money::read("12.5"));
    EXPECT_EQ(inquiry::noticeKeyList({}), QString());
}

// ---- the dialog

// The dialog on the main connection, run by a script that fills it in and confirms.
class NoticeDialogTest : public NoticeRowsTest {
protected:
    void SetUp() override {
        NoticeRowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::swap(gMainConn, conn);
        boxes = std::make_unique<mb::ScopedScript>();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportViewer*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setModalRunner(nullptr);
        boxes.reset();
        if (gMainConn) std::swap(gMainConn, conn);
        NoticeRowsTest::TearDown();
    }
    // Runs the dialog: `fill` sets it up, then ok_c; returns whether it was accepted.
    bool confirm(inquiry::frmElamieh& dialog, const std::function<void(inquiry::frmElamieh&)>& fill) {
        int result = -1;
        setModalRunner([&](QDialog& d) {
            auto* notice = qobject_cast<inquiry::frmElamieh*>(&d);
            if (!notice) return 0;
            fill(*notice);
            notice->ok_c->click();
            result = notice->result();
            return result;
        });
        RunModal(dialog);
        return result == QDialog::Accepted;
    }
    static QList<ReportViewer*> previews() {
        QList<ReportViewer*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<ReportViewer*>(w); v && v->isVisible()) out << v;
        return out;
    }
    std::unique_ptr<mb::ScopedScript> boxes;
};

// A second letter opened while the first one's preview is open has its own captions, its type
// once; an empty date prints nothing and keeps the dialog open.
TEST_P(NoticeDialogTest, EachLetterBuildsItsCaptionsAnewAndAnEmptyDatePrintsNothing) {
    const QString keys = QStringLiteral("%1,%2").arg(a).arg(c);
    {
        inquiry::frmElamieh dialog;
        dialog.Tag = keys;
        dialog.Text2->setText(QStringLiteral("صندوق"));
        EXPECT_EQ(dialog.JalaliDateControl1->text(), GetTodayShamsi());
        EXPECT_TRUE(dialog.Option6->isChecked());
        EXPECT_TRUE(dialog.Option7->isChecked());
        EXPECT_FALSE(
            confirm(dialog, [](inquiry::frmElamieh& d) { d.JalaliDateControl1->setText(QString()); }));
        ASSERT_EQ(boxes->shown().size(), 1);
        EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("اطلاعات را تكميل كنيد"));
        EXPECT_EQ(boxes->shown()[0].title, QStringLiteral("اخطار"));
        EXPECT_TRUE(previews().isEmpty());
    }
    const auto print = [&](QRadioButton* inquiry::frmElamieh::*type,
                           QRadioButton* inquiry::frmElamieh::*title) {
        inquiry::frmElamieh dialog;
        dialog.Tag = keys;
        dialog.Text2->setText(QStringLiteral("صندوق"));
        return confirm(dialog, [&](inquiry::frmElamieh& d) {
            (d.*type)->setChecked(true);
            (d.*title)->setChecked(true);
            d.JalaliDateControl1->setText(QStringLiteral("040320"));
            d.Text1->setText(QStringLiteral("77"));
        });
    };
    ASSERT_TRUE(print(&inquiry::frmElamieh::Option5, &inquiry::frmElamieh::Option1));
    ASSERT_TRUE(print(&inquiry::frmElamieh::Option4, &inquiry::frmElamieh::Option2));
    const QList<ReportViewer*> open = previews();
    ASSERT_EQ(open.size(), 2);
    QStringList titles, addressees;
    for (ReportViewer* v : open) {
        const Page& p = v->report().Pages->pages.at(0);
        titles << text(p, "Label2");
        addressees << text(p, "Label55");
        EXPECT_EQ(texts(p, "Field28"), QStringList({"10", "3"}));
        EXPECT_EQ(text(p, "Field84"), "77");
    }
    titles.sort();
    addressees.sort();
    EXPECT_EQ(titles, QStringList({QStringLiteral("اعلاميه بدهكار"), QStringLiteral("اعلاميه بستانكار")}));
    EXPECT_EQ(addressees, QStringList({QStringLiteral("آقاي : صندوق"), QStringLiteral("خانم : صندوق")}));
}

// The counter-account rows come from the counter-account procedure; a failed read is told and
// opens no preview.
TEST_P(NoticeDialogTest, CounterAccountRowsAndAFailedRead) {
    inquiry::frmElamieh dialog;
    dialog.Tag = QStringLiteral("HESAB");
    dialog.counter.theYear = QStringLiteral("04");
    dialog.counter.kolcode = QStringLiteral("101");
    dialog.counter.moiencode1 = QStringLiteral("10101");
    dialog.counter.TarafHesab = qint32(a);
    ASSERT_TRUE(confirm(dialog, [](inquiry::frmElamieh&) {}));
    ASSERT_EQ(previews().size(), 1);
    const Page& p = previews()[0]->report().Pages->pages.at(0);
    EXPECT_EQ(texts(p, "Field91"), QStringList({"30101"}));
    EXPECT_EQ(texts(p, "Field12"), QStringList({"1,000"}));

    logInMatching(*gMainConn, false);
    inquiry::frmElamieh refused;
    refused.Tag = QStringLiteral("HESAB");
    refused.counter = dialog.counter;
    EXPECT_FALSE(confirm(refused, [](inquiry::frmElamieh&) {}));
    ASSERT_EQ(boxes->shown().size(), 1);
    EXPECT_EQ(boxes->shown()[0].text, QStringLiteral("اجازه اين كار را نداريد"));
    EXPECT_EQ(previews().size(), 1);
}

DAFTAR_ENGINES(NoticeRowsTest);
DAFTAR_ENGINES(NoticeDialogTest);

} // namespace
