#include "reports/legal/Journalrpt1.h"

#include "reports/legal/LegalBookLayout.h"

using namespace report;

namespace layouts {

namespace {

const QString kAmount = QStringLiteral("#,###");

} // namespace

Journalrpt1::Journalrpt1() {
    name = QStringLiteral("Journalrpt1");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    auto ph = legalBookPageHeader(b, 1650);
    const std::pair<const char*, LegalColumn> headings[] = {
        {"شماره", kLegalNo}, {"تاريخ", kLegalDate}, {"كد كل", kLegalCode}, {"عنوان", kLegalDesc}};
    int n = 1;
    for (const auto& [caption, c] : headings)
        ph.label(QStringLiteral("Label%1").arg(n++), c.left, 1050, c.width, 570, QString::fromUtf8(caption))
            .bold()
            .align(HAlign::Center);
    ph.label(QStringLiteral("Label5"), kLegalCredit.left, 1050, kLegalDebit.left + kLegalDebit.width, 285,
             QStringLiteral("گردش"))
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label6"), kLegalDebit.left, 1335, kLegalDebit.width, 285,
             QStringLiteral("بدهـــكار"))
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label9"), kLegalCredit.left, 1335, kLegalCredit.width, 285,
             QStringLiteral("بستانكــار"))
        .bold()
        .align(HAlign::Center);

    auto d = b.detail(kLegalLine);
    legalCell(d, QStringLiteral("fldDocNo"), kLegalNo, 0, QStringLiteral("DocNo")).align(HAlign::Center);
    legalCell(d, QStringLiteral("fldDocDate"), kLegalDate, 0, QStringLiteral("DocDate"))
        .align(HAlign::Center);
    legalCell(d, QStringLiteral("fldCode"), kLegalCode, 0, QStringLiteral("Code")).align(HAlign::Center);
    legalCell(d, QStringLiteral("fldDsc"), kLegalDesc, 0, QStringLiteral("DSC"));
    legalCell(d, QStringLiteral("fldDebit"), kLegalDebit, 0, QStringLiteral("Debit"), kAmount);
    legalCell(d, QStringLiteral("fldCredit"), kLegalCredit, 0, QStringLiteral("Credit"), kAmount);
    b.pageFooter(0);
    auto rf = b.reportFooter(400);
    rf.label(QStringLiteral("Label10"), kLegalDesc.left, 60, kLegalDesc.width, kLegalLine,
             QStringLiteral("جمع "))
        .bold();
    legalCell(rf, QStringLiteral("fldTDebit"), kLegalDebit, 60, QStringLiteral("Debit"), kAmount)
        .sum(SummaryScope::Report)
        .bold();
    legalCell(rf, QStringLiteral("fldTCredit"), kLegalCredit, 60, QStringLiteral("Credit"), kAmount)
        .sum(SummaryScope::Report)
        .bold();
    applyFrame(legalBookFrame());
}

} // namespace layouts
