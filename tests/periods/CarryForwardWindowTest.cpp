#include "core/widgets/ShamsiD.h"
#include "periods/carry/CarryForward.h"
#include "periods/carry/frmTrans.h"
#include "platform/grid/DataCombo.h"
#include "tests/periods/PeriodWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The proposals do not need a database: the closing note on the year's real last day.
TEST(CarryForwardProposal, TheClosingDateIsTheYearsLastDay) {
    struct Case {
        int year;
        const char *closing, *opening;
    } const cases[] = {{1399, "991230", "000101"}, {1403, "031230", "040101"}, {1404, "041229", "050101"}};
    for (const Case& c : cases) {
        const carry::Proposal p = carry::proposalFor(c.year);
        EXPECT_EQ(p.closingDate, QString::fromLatin1(c.closing)) << c.year;
        EXPECT_EQ(p.openingDate, QString::fromLatin1(c.opening)) << c.year;
        EXPECT_EQ(p.openingDescription, QStringLiteral("نقل مانده از سال ") + QString::number(c.year));
        EXPECT_EQ(p.closingDescription, QStringLiteral("سند اختتاميه سال ") + QString::number(c.year));
    }
}

TEST(CarryForwardProposal, DatesAreCheckedBeforeTheRun) {
    EXPECT_EQ(carry::checkClosingDate(QStringLiteral("031230"), 1403), QString());
    EXPECT_EQ(carry::checkClosingDate(QStringLiteral("041230"), 1404),
              QStringLiteral("تاريخ سند اختتاميه نادرست است"));
    EXPECT_EQ(carry::checkClosingDate(QStringLiteral("000000"), 1403),
              QStringLiteral("تاريخ سند اختتاميه نادرست است"));
    EXPECT_EQ(carry::checkClosingDate(QStringLiteral("040110"), 1403),
              QStringLiteral("تاريخ سند اختتاميه بايد در سال 1403 باشد"));
    EXPECT_EQ(carry::checkOpeningDate(QStringLiteral("      ")),
              QStringLiteral("تاريخ سند افتتاحيه نادرست است"));
    EXPECT_EQ(carry::checkOpeningDate(QStringLiteral("040101")), QString());
}

// Six balances of 1403 from five vouchers, beside a note of 1403 and a voucher of 1404 that the
// list leaves out.
class CarryForwardWindowTest : public PeriodWindowFixture {
protected:
    using Row = VoucherDbTest::Row;
    void SetUp() override {
        PeriodWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QList<std::pair<QString, QList<Row>>> vouchers = {
            {QStringLiteral("030105"),
             {{QStringLiteral("10101--"), 1000, 0}, {QStringLiteral("40101--"), 0, 1000}}},
            {QStringLiteral("030210"),
             {{QStringLiteral("10201-0101-"), 700, 0}, {QStringLiteral("50101--02"), 0, 700}}},
            {QStringLiteral("030315"),
             {{QStringLiteral("6010101--0101"), 300, 0}, {QStringLiteral("10101--"), 0, 300}}},
            {QStringLiteral("030420"),
             {{QStringLiteral("20101--"), 2000, 0}, {QStringLiteral("40101--"), 0, 2000}}},
            {QStringLiteral("031230"),
             {{QStringLiteral("10101--"), 450, 0}, {QStringLiteral("50101--02"), 0, 450}}},
        };
        for (const auto& [date, rows] : vouchers) {
            storeVoucher(1, 1403, date, rows);
            for (const Row& r : rows)
                expected[r.codes] += r.debit.toLongLong() - r.credit.toLongLong();
        }
        const auto note =
            storeVoucher(1, 1403, QStringLiteral("031101"),
                         {{QStringLiteral("10101--"), 99, 0}, {QStringLiteral("40101--"), 0, 99}});
        db->Execute(QStringLiteral("UPDATE AccountMaster SET Note = 1 WHERE Uniqueid = ?"), {note.id});
        storeVoucher(1, 1404, QStringLiteral("040101"),
                     {{QStringLiteral("10101--"), 5, 0}, {QStringLiteral("40101--"), 0, 5}});
        ASSERT_FALSE(HasFailure());
    }

    QPointer<frmTrans> openCarry(int year) {
        QPointer<frmTrans> w = openWindow<frmTrans>("mnu25");
        if (!w) return w;
        w->DataCombo1->setBoundText(QString::number(year));
        return w;
    }
    static QStringList column(frmTrans& w, int col) {
        QStringList out;
        for (int r = w.VSFlexGrid1->FixedRows(); r < w.VSFlexGrid1->Rows(); ++r)
            out << w.VSFlexGrid1->TextMatrix(r, col);
        return out;
    }
    // The rows of the heads of a type, as "row codes debit credit", each head's rows in order.
    QStringList rowsOfType(int type) {
        const Recordset rs = db->OpenRecordset(
            QStringLiteral("SELECT d.ACC_DOC_ROW, d.AgentCode || '-' || d.DetCode || '-' || d.CostCode, "
                           "d.Debit_Amount, d.Credit_Amount FROM doc d JOIN AccountMaster m ON m.Uniqueid = "
                           "d.MASTERID WHERE m.Typeid = ? ORDER BY m.Uniqueid, d.ACC_DOC_ROW"),
            {type});
        QStringList out;
        for (const QVariantList& r : rs.rows().rows)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.value(0).toString(), r.value(1).toString(),
                            Money::fromColumn(r.value(2)).toString(),
                            Money::fromColumn(r.value(3)).toString());
        return out;
    }
    int heads(int type) {
        return count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Typeid = ?"), {type});
    }
    int audits() {
        return count(QStringLiteral("SELECT COUNT(*) FROM UserAction WHERE ActionType = 'INSERT'"));
    }
    // The net of each chain of the vouchers of 1403, debit positive.
    QMap<QString, qint64> expected;
};

// Every row ticked: the list holds one row per balance with the year's totals, and the opening
// note repeats the balances computed from the stored vouchers; the closing note reverses them.
TEST_P(CarryForwardWindowTest, EveryBalanceIsCarriedIntoTheOpeningNote) {
    QPointer<frmTrans> w = openCarry(1403);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->VSFlexGrid1->DataRows(), 6);
    EXPECT_EQ(w->Label7->text(), QStringLiteral("4,150"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("4,150"));
    EXPECT_EQ(w->Label9->text(), QStringLiteral("تعداد رديف  : 6"));
    EXPECT_EQ(w->DocDateEnd->text(), QStringLiteral("031230"));
    EXPECT_EQ(w->DocDateStart->DateString(), QStringLiteral("040101"));
    w->Command4->click();
    w->Command5->click();
    EXPECT_EQ(column(*w, carry::Tick), QStringList(6, QStringLiteral("1")));
    const int before = audits();
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    w->issue();
    settle();
    EXPECT_FALSE(w) << "the window closes once the vouchers are issued";
    QStringList opening, closing;
    int row = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value() == 0) continue;
        ++row;
        const QString d = QString::number(std::max<qint64>(it.value(), 0)),
                      c = QString::number(std::max<qint64>(-it.value(), 0));
        opening << QStringLiteral("%1 %2 %3 %4").arg(row).arg(it.key(), d, c);
        closing << QStringLiteral("%1 %2 %3 %4").arg(row).arg(it.key(), c, d);
    }
    EXPECT_EQ(rowsOfType(2), opening);
    EXPECT_EQ(rowsOfType(3), closing);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM AccountMaster WHERE Note = 1 AND Typeid IN (2, 3) AND "
                             "subsystem_code = 5")),
        2);
    EXPECT_EQ(audits(), before + 2);
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 3) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("سند اختتاميه صادر شود ؟"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral(" سند اختتاميه موقت  "))) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral(" سند افتتاحيه موقت  "))) << texts[2].toStdString();
}

// Rows 2 and 5 of six: both notes get rows 2 and 5, the closing one on the other sides; each is
// unbalanced and says so after the commit.
TEST_P(CarryForwardWindowTest, TickedRowsKeepTheirNumbersInBothNotes) {
    QPointer<frmTrans> w = openCarry(1403);
    ASSERT_TRUE(w);
    w->Command4->click();
    for (int r : {2, 5})
        w->VSFlexGrid1->setTextMatrix(r, carry::Tick, QStringLiteral("1"));
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    w->issue();
    settle();
    EXPECT_EQ(rowsOfType(2),
              (QStringList{QStringLiteral("2 10201-0101- 700 0"), QStringLiteral("5 50101--02 0 1150")}));
    EXPECT_EQ(rowsOfType(3),
              (QStringList{QStringLiteral("2 10201-0101- 0 700"), QStringLiteral("5 50101--02 1150 0")}));
    const QStringList texts = boxTexts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[1], QStringLiteral("سند اختتاميه بالانس نيست.") +
                            QStringLiteral("\r\n    بدهكار: 1,150") +
                            QStringLiteral("\r\n    بستانكار: 700\r\n") +
                            QStringLiteral("پس از ثبت در يادداشت آنرا اصلاح كنيد."));
    EXPECT_TRUE(texts[3].startsWith(QStringLiteral("سند افتتاحيه بالانس نيست.")));
}

// The opening head is refused (its year closed) after the closing note was written: nothing of the
// run is left, not even an audit row; the window keeps its list and ticks. A closing date of the
// wrong year is refused before anything is written.
TEST_P(CarryForwardWindowTest, ARefusedOpeningHeadTakesTheClosingNoteWithIt) {
    QPointer<frmTrans> w = openCarry(1403);
    ASSERT_TRUE(w);
    w->Command4->click();
    w->VSFlexGrid1->setTextMatrix(3, carry::Tick, QStringLiteral("1"));
    db->Execute(QStringLiteral("UPDATE FinantialYear SET YearOff = 1 WHERE YearValue = 1404"));
    const int before = audits();
    const int rows = count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail"));
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    w->issue();
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("سند اختتاميه صادر شود ؟"),
                                       QStringLiteral("به اين تاريخ امكان ثبت اطلاعات وجود ندارد")}));
    EXPECT_EQ(boxes->shown().value(1).title, QStringLiteral("اخطار"));
    EXPECT_EQ(heads(2) + heads(3), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountDetail")), rows);
    EXPECT_EQ(audits(), before);
    EXPECT_EQ(w->VSFlexGrid1->DataRows(), 6);
    EXPECT_EQ(column(*w, carry::Tick), (QStringList{"0", "0", "1", "0", "0", "0"}));
    EXPECT_FALSE(w->DocNoEnd->text().isEmpty()) << "the rolled-back closing head's number stays";

    db->Execute(QStringLiteral("UPDATE FinantialYear SET YearOff = 0 WHERE YearValue = 1404"));
    w->DocDateEnd->setText(QStringLiteral("040105"));
    boxes->script().shown.clear();
    boxes->answer(mb::Yes);
    w->issue();
    EXPECT_EQ(boxTexts().value(1), QStringLiteral("تاريخ سند اختتاميه بايد در سال 1403 باشد"));
    EXPECT_EQ(heads(2) + heads(3), 0);
    ASSERT_TRUE(w);
    w->close();
}

// A second carry of 1403 names the opening voucher already in 1404 before anything is written;
// No issues nothing. Answering No to the closing question issues the opening note alone.
TEST_P(CarryForwardWindowTest, ASecondOpeningVoucherIsAskedFor) {
    QPointer<frmTrans> w = openCarry(1403);
    ASSERT_TRUE(w);
    boxes->answer(mb::No);
    w->issue();
    settle();
    ASSERT_FALSE(w);
    EXPECT_EQ(heads(2), 1);
    EXPECT_EQ(heads(3), 0);
    const QString number =
        db->Scalar(QStringLiteral("SELECT ACC_DOC_TEMP_NO FROM AccountMaster WHERE Typeid = 2")).toString();

    w = openCarry(1403);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->VSFlexGrid1->DataRows(), 6) << "a note is not a balance";
    boxes->script().shown.clear();
    boxes->answer(mb::No);
    w->issue();
    settle();
    ASSERT_TRUE(w);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("در سال 1404 سند افتتاحيه موقت ") + number +
                                      QStringLiteral(" وجود دارد. سند افتتاحيه ديگري صادر شود ؟")});
    EXPECT_EQ(heads(2), 1);
    w->close();
}

// 1399 was a leap year: its closing date is 30 Esfand, the opening date the first day of 1400.
// The list of another year without vouchers says so and keeps what it showed.
TEST_P(CarryForwardWindowTest, CarryingALeapYearProposesItsLastDay) {
    storeVoucher(1, 1399, QStringLiteral("990505"),
                 {{QStringLiteral("10101--"), 10, 0}, {QStringLiteral("40101--"), 0, 10}});
    QPointer<frmTrans> w = openCarry(1399);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->DocDateEnd->text(), QStringLiteral("991230"));
    EXPECT_EQ(w->DocDateStart->DateString(), QStringLiteral("000101"));
    EXPECT_EQ(w->VSFlexGrid1->DataRows(), 2);
    EXPECT_EQ(w->DataCombo1->count(), 3) << "the years before 1405";
    db->Execute(
        QStringLiteral("DELETE FROM AccountDetail WHERE masterid IN (SELECT Uniqueid FROM AccountMaster "
                       "WHERE substr(ISSUE_DATE, 1, 2) = '04')"));
    boxes->script().shown.clear();
    w->DataCombo1->setBoundText(QStringLiteral("1404"));
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("اطلاعاتي براي انتقال وجود ندارد")});
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(w->VSFlexGrid1->DataRows(), 2);
    EXPECT_EQ(w->DocDateEnd->text(), QStringLiteral("991230"));
    w->close();
}

// "لغو" stops a running "انتخاب همه" at the row it reached; a closing date of another year is
// cleared when the box is left.
TEST_P(CarryForwardWindowTest, CancelStopsTheTickingAndAForeignClosingDateIsCleared) {
    QPointer<frmTrans> w = openCarry(1403);
    ASSERT_TRUE(w);
    w->Command4->click();
    QMetaObject::invokeMethod(w->Command6, &QPushButton::click, Qt::QueuedConnection);
    w->Command5->click();
    EXPECT_EQ(column(*w, carry::Tick), (QStringList{"1", "0", "0", "0", "0", "0"}));
    w->Command5->click();
    EXPECT_EQ(column(*w, carry::Tick), QStringList(6, QStringLiteral("1")));

    w->DocDateEnd->setText(QStringLiteral("040110"));
    Q_EMIT w->DocDateEnd->dateEntry()->Changed();
    EXPECT_EQ(w->DocDateEnd->text(), QStringLiteral("000000"));
    w->DocDateEnd->setText(QStringLiteral("031115"));
    Q_EMIT w->DocDateEnd->dateEntry()->Changed();
    EXPECT_EQ(w->DocDateEnd->text(), QStringLiteral("031115"));
    w->close();
}

DAFTAR_ENGINES(CarryForwardWindowTest);

} // namespace
