/*
 * Draws a page's items in twips, whatever the device, as long as the caller has scaled the
 * painter. paintPage goes through the items in their stored order, so a later one covers an
 * earlier one, and hands their texts to paintText. That picks the font, the direction and the
 * clipping, and isolates numbers inside right-to-left text so that they keep their order.
 */
#include "platform/report/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextOption>

namespace report {

// One point is 20 twips, so size 8 becomes 160 pixels. The floor of 1 is there because Qt refuses
// a pixel size of zero or less. Without hinting, glyph widths grow evenly with the scale, so a
// text takes the same share of its box at every zoom.
QFont twipsFont(const FontSpec& spec) {
    QFont f;
    f.setFamilies({spec.name, QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans")});
    f.setPixelSize(std::max(1, qRound(spec.size * 20)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Digits have directions of their own and do not count, so a text of digits alone is laid out left
// to right.
bool hasRightToLeftLetters(const QString& text) {
    for (QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString isolateLeftToRight(const QString& text) {
    if (!hasRightToLeftLetters(text)) return text;
    // A run must end in a digit or closing bracket, so in "1,250." the full stop stays outside.
    // The second branch takes a single digit, which the first cannot match without a bracket after
    // it.
    static const QRegularExpression run(QStringLiteral("[-+(]?[0-9][0-9,./:\\-]*[0-9)]|[0-9]"));
    QString out;
    qsizetype last = 0;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        out += QChar(0x2066) + m.captured() + QChar(0x2069); // LEFT-TO-RIGHT ISOLATE ... POP
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

void scaleToTwips(QPainter& painter, double dpi) {
    const double s = dpi / kTwipsPerInchF;
    painter.scale(s, s);
}

namespace {

// Without AlignAbsolute Qt would swap left and right for right-to-left text.
Qt::Alignment qtAlign(HAlign a) {
    switch (a) {
    case HAlign::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        break;
    }
    return Qt::AlignRight | Qt::AlignAbsolute;
}

void paintText(QPainter& p, const QRect& rect, const QString& raw, const FontSpec& font, HAlign align,
               bool wrap, const QColor& color) {
    if (raw.isEmpty()) return;
    const bool rtl = hasRightToLeftLetters(raw);
    const QString text = rtl ? isolateLeftToRight(raw) : raw;
    const QFont f = twipsFont(font);
    p.setFont(f);
    p.setPen(color.isValid() ? color : QColor(Qt::black));
    QTextOption opt(qtAlign(align) | Qt::AlignTop);
    opt.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    opt.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    // A text wider than its box is cut at the box, as a printed field is.
    const bool clip = !wrap && QFontMetricsF(f).horizontalAdvance(text) > rect.width();
    // The clip is set only when needed and inside its own save, so it does not cut the items drawn
    // afterwards.
    if (clip) {
        p.save();
        p.setClipRect(rect);
    }
    p.drawText(QRectF(rect), text, opt);
    if (clip) p.restore();
}

} // namespace

void paintPage(QPainter& p, const Page& page, int pageCount) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), page.paper), Qt::white);
    for (const PlacedItem& item : page.items) {
        switch (item.kind) {
        case PlacedItem::Text:
            if (item.backColor.isValid() && item.backColor.alpha() > 0) p.fillRect(item.rect, item.backColor);
            paintText(p, item.rect, itemText(item, pageCount), item.font, item.align, item.wordWrap,
                      item.foreColor);
            break;
        case PlacedItem::CheckBox: {
            // The square is at most 200 twips and centred in height: in a box 300 high it is 200,
            // set 50 below the top.
            const int side = std::min(item.rect.height(), 200);
            // Center is treated like Right here: the square stands at the right edge, with the
            // caption to its left.
            const int boxLeft = item.align == HAlign::Left ? item.rect.left() : item.rect.right() - side;
            const QRect box(boxLeft, item.rect.top() + (item.rect.height() - side) / 2, side, side);
            p.setPen(QPen(Qt::black, 10));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            // The tick is two strokes that meet at the middle of the square, a fifth of its side
            // above the bottom.
            if (item.checked) {
                p.drawLine(box.left() + side / 5, box.center().y(), box.center().x(),
                           box.bottom() - side / 5);
                p.drawLine(box.center().x(), box.bottom() - side / 5, box.right() - side / 6,
                           box.top() + side / 6);
            }
            // The caption gets what the square leaves, less a gap of 60 twips.
            QRect textRect = item.rect;
            if (item.align == HAlign::Left)
                textRect.setLeft(box.right() + 60);
            else
                textRect.setRight(box.left() - 60);
            paintText(p, textRect, item.text, item.font,
                      item.align == HAlign::Left ? HAlign::Left : HAlign::Right, false, item.foreColor);
            break;
        }
        case PlacedItem::Line:
            p.setPen(QPen(item.foreColor.isValid() ? item.foreColor : QColor(Qt::black), item.penWidth));
            p.drawLine(item.line);
            break;
        case PlacedItem::Box:
            p.setPen(item.border
                         ? QPen(item.foreColor.isValid() ? item.foreColor : QColor(Qt::black), item.penWidth)
                         : QPen(Qt::NoPen));
            p.setBrush(item.backColor.isValid() ? QBrush(item.backColor) : QBrush(Qt::NoBrush));
            p.drawRect(item.rect);
            // The fill is dropped so that it does not carry over to later items.
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
    p.restore();
}

} // namespace report
