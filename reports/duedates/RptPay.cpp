/*
 * Lays out the due dates list as a landscape page with a heading block and one line of fields per
 * row. One column table drives both the headings and the detail fields, so they stay aligned, and
 * the frame is applied last, referring to the controls by name.
 */
#include "reports/duedates/RptPay.h"

#include "platform/report/LayoutBuilder.h"

using namespace report;

namespace layouts {

RptPay::RptPay() {
    name = QStringLiteral("RptPay");
    addDataControl();
    LayoutBuilder b(*this);
    b.reportHeader(0);
    auto ph = b.pageHeader(1500);
    ph.label(QStringLiteral("rptcap"), 0, 0, 13900, 400, QString()).fontSize(12).bold().align(HAlign::Center);
    ph.label(QStringLiteral("Label1"), 4900, 400, 4100, 330, QStringLiteral("ليست سررسيدها"))
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("fyear"), 11200, 450, 2700, 285, QString());
    ph.label(QStringLiteral("pagel"), 0, 450, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), 0, 750, 2500, 285, QString()).align(HAlign::Left);
    ph.field(QStringLiteral("cap"), 4400, 750, 5100, 285).align(HAlign::Center);
    struct Column {
        const char* caption;
        int width;
        const char* field;
        const char* format;
    };
    // Right to left as printed.
    const Column columns[] = {{"رديف", 600, "", ""},
                              {"تاريخ ", 1000, "Paygiridate", "##/##/##"},
                              {"كدمعين", 1200, "gcode", ""},
                              {"كدتفصيلي", 1200, "ACC_DET_CODE", ""},
                              {"شرح تفصيلي", 2300, "ACC_DET_DESC", ""},
                              {"شرح حساب", 3100, "DESCRIPTION", ""},
                              {"بدهكار", 1500, "Debit_Amount", "#,##0"},
                              {"بستانكار", 1500, "Credit_Amount", "#,##0"},
                              {"سند", 600, "ACC_DOC_TEMP_NO", ""},
                              {"تاريخ سند", 900, "ISSUE_DATE", "##/##/##"}};
    auto d = b.detail(285);
    // The columns are set from the right edge towards the left. Their widths add up to 13900, so
    // the first spans 13300 to 13900 and the last ends at 0; a wider column has to be paid for by
    // another.
    int right = 13900;
    // Label1 is already the list's title, so the column headings run from Label2 to Label11.
    int n = 2;
    for (const Column& c : columns) {
        const int left = right - c.width;
        ph.label(QStringLiteral("Label%1").arg(n++), left, 1150, c.width, 300, QString::fromUtf8(c.caption))
            .bold()
            .align(HAlign::Center);
        const QString field = QString::fromLatin1(c.field);
        // The column without a data field becomes Labelr, the row number that the frame is given
        // below. The others are named after their field, such as fldgcode.
        d.field(field.isEmpty() ? QStringLiteral("Labelr") : QStringLiteral("fld") + field, left, 0, c.width,
                285, field, QString::fromLatin1(c.format))
            .align(HAlign::Center);
        right = left;
    }
    b.pageFooter(0);
    b.reportFooter(0);
    applyFrame(FrameSpec()
                   .printer(Landscape, PaperLetter)
                   .title(QStringLiteral("rptcap"))
                   .year(QStringLiteral("fyear"))
                   .page(QStringLiteral("pagel"))
                   .row(QStringLiteral("Labelr")));
}

} // namespace layouts
