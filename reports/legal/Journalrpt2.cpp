/*
 * Lays out the legal ledger, grouped by Code, with a balance that runs down each account. The
 * detail handler works each row into m_balance and prints it; the group footer prints the closing
 * value and sets it back to zero. The balance therefore depends on an account's rows arriving
 * together and on each row being formatted once, in order.
 */
#include "reports/legal/Journalrpt2.h"

#include "platform/report/Format.h"
#include "reports/legal/LegalBookLayout.h"

using namespace report;

namespace layouts {

namespace {

const QString kAmount = QStringLiteral("#,###");
// The part after the semicolon is for negatives, so a balance of -1500 prints as (1,500).
const QString kBalance = QStringLiteral("#,###;(#,###)");

} // namespace

Journalrpt2::Journalrpt2() {
    name = QStringLiteral("Journalrpt2");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    legalBookPageHeader(b, 1000);

    // The two halves of kLegalDebit, 2350 to 4650, which leaves the whole of kLegalCredit for the
    // balance.
    constexpr Column debit{3500, 1150}, credit{2350, 1150};
    // The repeated heading doesn't touch m_balance, so an account that runs over a page goes on
    // from its last balance.
    auto gh = b.groupHeader(QStringLiteral("GH1"), QStringLiteral("Code"), 700).repeatOnPage();
    headings(gh, 1, 0, kLegalLine,
             {{"شماره", kLegalNo},
              {"تاريخ", kLegalDate},
              {"كدحساب", kLegalCode},
              {"عنوان", kLegalDesc},
              {"بدهـــكار", debit},
              {"بستانكــار", credit},
              {"مانده", kLegalCredit}});
    cell(gh, QStringLiteral("fldCode"), kLegalCode, 360, kLegalLine, QStringLiteral("Code"))
        .bold()
        .align(HAlign::Center);
    cell(gh, QStringLiteral("fldDsc"), kLegalDesc, 360, kLegalLine, QStringLiteral("DSC")).bold();

    auto d = b.detail(kLegalLine);
    cell(d, QStringLiteral("fldDocNo"), kLegalNo, 0, kLegalLine, QStringLiteral("DocNo"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("fldDocDate"), kLegalDate, 0, kLegalLine, QStringLiteral("DocDate"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("fldDebit"), debit, 0, kLegalLine, QStringLiteral("Debit"), kAmount);
    cell(d, QStringLiteral("fldCredit"), credit, 0, kLegalLine, QStringLiteral("Credit"), kAmount);
    cell(d, QStringLiteral("fldRem"), kLegalCredit, 0, kLegalLine, QString(), kBalance);
    cell(d, QStringLiteral("fldACC_KIND"), kLegalCode, 0, kLegalLine, QStringLiteral("ACC_KIND")).hidden();
    d.onFormat([this](SectionEvent& e) {
        const Money debitAmount = Money::fromColumn(e.field(QStringLiteral("Debit")));
        const Money creditAmount = Money::fromColumn(e.field(QStringLiteral("Credit")));
        // 0 and 2 are debit-natured, 1 credit-natured; another nature leaves the balance.
        switch (e.field(QStringLiteral("ACC_KIND")).toInt()) {
        // From a balance of 0, a debit of 500 and a credit of 200 give 300 here and -300 under
        // nature 1. A null ACC_KIND reads as 0 through toInt(), hence as debit-natured.
        case 0:
        case 2:
            m_balance = m_balance + debitAmount - creditAmount;
            break;
        case 1:
            m_balance = m_balance + creditAmount - debitAmount;
            break;
        default:
            break;
        }
        e.control(QStringLiteral("fldRem"))->setText(formatMoney(m_balance, kBalance));
    });

    auto gf = b.groupFooter(QStringLiteral("GF1"), 400);
    gf.label(QStringLiteral("Label8"), kLegalDesc.left, 60, kLegalDesc.width, kLegalLine,
             QStringLiteral("جمع "))
        .bold();
    cell(gf, QStringLiteral("fldTDebit"), debit, 60, kLegalLine, QStringLiteral("Debit"),
         QStringLiteral("#,##0"))
        .sum(SummaryScope::Group)
        .bold();
    cell(gf, QStringLiteral("fldTCredit"), credit, 60, kLegalLine, QStringLiteral("Credit"),
         QStringLiteral("#,##0"))
        .sum(SummaryScope::Group)
        .bold();
    cell(gf, QStringLiteral("fldTRem"), kLegalCredit, 60, kLegalLine).bold();
    // The closing balance has to be printed before the reset, which lets the next account start
    // from zero.
    gf.onFormat([this](SectionEvent& e) {
        e.control(QStringLiteral("fldTRem"))
            ->setText(formatMoney(m_balance, QStringLiteral("#,##0;(#,##0)")));
        m_balance = Money();
    });
    b.pageFooter(0);
    b.reportFooter(0);
    // A new run starts from zero even if the last one stopped inside an account, before its footer
    // could reset the balance.
    addRunRestart([this] { m_balance = Money(); });
    applyFrame(legalBookFrame());
}

} // namespace layouts
