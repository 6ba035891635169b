/*
 * Builds the shared top of a list layout from its edges and heading heights, then hands back the
 * page header's section builder so that the caller can add its own column captions to it.
 */
#include "reports/LayoutHeading.h"

using namespace report;

namespace layouts {

report::SectionBuilder ListPageHeader(LayoutBuilder& b, int left, int right, int headTop, int headBottom,
                                      bool rangeCaptions) {
    constexpr int kLine = 285;
    // Titles are centred by taking half their width off this: edges 210 and 10800 give 5505, so
    // the 4000-wide `lblComp` starts at 3505.
    const int middle = (left + right) / 2;
    b.printWidth(right + 60);
    b.reportHeader(0);
    auto ph = b.pageHeader(headBottom + 30);
    ph.label(QStringLiteral("lblComp"), middle - 2000, 0, 4000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblRep"), middle - 2600, 420, 5200, 330, QString()).bold().align(HAlign::Center);
    // Without the flag `lblAz` and `lblTa` are not created, so such a layout must not look them
    // up.
    if (rangeCaptions) {
        ph.label(QStringLiteral("lblAz"), right - 2800, 60, 2800, kLine, QString()).align(HAlign::Right);
        ph.label(QStringLiteral("lblTa"), right - 2800, 360, 2800, kLine, QString()).align(HAlign::Right);
    }
    ph.label(QStringLiteral("lblAzDsc"), right - 3600, 60, 700, kLine, QStringLiteral("از حساب ")).hidden();
    ph.label(QStringLiteral("lblTaDsc"), right - 3600, 360, 700, kLine, QStringLiteral("تا حساب ")).hidden();
    ph.label(QStringLiteral("pagel"), left, 60, 1800, kLine, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), left, 360, 3000, kLine, QString()).align(HAlign::Left);
    ph.line(QStringLiteral("LineTop"), left, headTop, right, headTop);
    ph.line(QStringLiteral("LineBottom"), left, headBottom, right, headBottom);
    return ph;
}

} // namespace layouts
