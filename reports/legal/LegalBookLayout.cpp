/*
 * Builds the top of the page header and the frame that Journalrpt1 and Journalrpt2 share. The
 * visible labels are made empty under fixed names, and legalBookFrame hands two of those names,
 * lblComp and pagel, to the frame, so a renamed label has to change in both functions.
 */
#include "reports/legal/LegalBookLayout.h"

using namespace report;

namespace layouts {

SectionBuilder legalBookPageHeader(LayoutBuilder& b, int height) {
    auto ph = b.pageHeader(height);
    ph.label(QStringLiteral("pagel"), kLegalCredit.left, 0, 1800, 285, QString()).align(HAlign::Left);
    ph.label(QStringLiteral("LBLREportDate"), kLegalCredit.left, 300, 2500, 285, QString())
        .align(HAlign::Left);
    ph.label(QStringLiteral("lblComp"), 2500, 0, 6000, 400, QString())
        .fontSize(12)
        .bold()
        .align(HAlign::Center);
    ph.label(QStringLiteral("lblRep"), 2500, 420, 6000, 330, QString())
        .fontSize(11)
        .bold()
        .align(HAlign::Center);
    // Range labels the books keep and never fill.
    const std::pair<const char*, const char*> hidden[] = {
        {"Label7", "از حساب "}, {"lblAz", ""}, {"Label8", "تا حساب "}, {"lblTa", ""}};
    // The labels step left by 1000, at 9000, 8000, 7000 and 6000, and their row ends at 990, above
    // the callers' headings.
    int x = 9000;
    for (const auto& [name, caption] : hidden) {
        ph.label(QString::fromLatin1(name), x, 750, 1000, 240, QString::fromUtf8(caption)).hidden();
        x -= 1000;
    }
    return ph;
}

FrameSpec legalBookFrame() {
    return FrameSpec(SetupKind::Unbound)
        .title(QStringLiteral("lblComp"))
        .page(QStringLiteral("pagel"))
        .setting(1300);
}

} // namespace layouts
