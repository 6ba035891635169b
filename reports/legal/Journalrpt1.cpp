/*
 * Lays out the legal journal as a flat list: a page header from legalBookPageHeader with column
 * headings added under it, one detail line per row, and a report footer with the sums. It has no
 * groups and no handlers of its own, so the lines follow the order in which the rows arrive and
 * the cells show their bound columns as they are.
 */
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
    headings(ph, 1, 1050, 570,
             {{"شماره", kLegalNo}, {"تاريخ", kLegalDate}, {"كد كل", kLegalCode}, {"عنوان", kLegalDesc}});
    // A heading in two tiers: Label5 stands over both amount columns from 1050 to 1335, and the
    // debit and credit captions sit under it down to 1620, level with the 570-high headings beside
    // them.
    ph.label(QStringLiteral("Label5"), kLegalCredit.left, 1050, kLegalDebit.left + kLegalDebit.width, 285,
             QStringLiteral("گردش"))
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("Label6"), kLegalDebit.left, 1335, kLegalDebit.width, 285,
             QStringLiteral("بدهـــكار"))
        .bold()
        .align(HAlign::Center);
    // Label7 and Label8 are names that legalBookPageHeader already uses, so this one is Label9.
    ph.label(QStringLiteral("Label9"), kLegalCredit.left, 1335, kLegalCredit.width, 285,
             QStringLiteral("بستانكــار"))
        .bold()
        .align(HAlign::Center);

    auto d = b.detail(kLegalLine);
    cell(d, QStringLiteral("fldDocNo"), kLegalNo, 0, kLegalLine, QStringLiteral("DocNo"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("fldDocDate"), kLegalDate, 0, kLegalLine, QStringLiteral("DocDate"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("fldCode"), kLegalCode, 0, kLegalLine, QStringLiteral("Code"))
        .align(HAlign::Center);
    cell(d, QStringLiteral("fldDsc"), kLegalDesc, 0, kLegalLine, QStringLiteral("DSC"));
    cell(d, QStringLiteral("fldDebit"), kLegalDebit, 0, kLegalLine, QStringLiteral("Debit"), kAmount);
    cell(d, QStringLiteral("fldCredit"), kLegalCredit, 0, kLegalLine, QStringLiteral("Credit"), kAmount);
    b.pageFooter(0);
    auto rf = b.reportFooter(400);
    rf.label(QStringLiteral("Label10"), kLegalDesc.left, 60, kLegalDesc.width, kLegalLine,
             QStringLiteral("جمع "))
        .bold();
    // The same column as the detail cell, but summed over the whole report, so the figure covers
    // all rows and not just the last page.
    cell(rf, QStringLiteral("fldTDebit"), kLegalDebit, 60, kLegalLine, QStringLiteral("Debit"), kAmount)
        .sum(SummaryScope::Report)
        .bold();
    cell(rf, QStringLiteral("fldTCredit"), kLegalCredit, 60, kLegalLine, QStringLiteral("Credit"), kAmount)
        .sum(SummaryScope::Report)
        .bold();
    applyFrame(legalBookFrame());
}

} // namespace layouts
