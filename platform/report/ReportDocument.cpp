/*
 * Stores a finished report's pages and bookmarks in a binary stream and reads them back, and
 * yields the text an item shows. Save and Load mirror each other field by field through the stream
 * operators for fonts and items, so a change to a field's order or type has to be made on both
 * sides, with a new version number. Each side works on something temporary first, so a failure
 * leaves the old file or the old object as it was.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/Format.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace report {
namespace {

constexpr quint32 kMagic = 0x44524446; // "DRDF"
constexpr quint16 kVersion = 1;

QDataStream& operator<<(QDataStream& s, const FontSpec& f) {
    return s << f.name << f.size << f.bold << f.italic << f.underline;
}
QDataStream& operator>>(QDataStream& s, FontSpec& f) {
    return s >> f.name >> f.size >> f.bold >> f.italic >> f.underline;
}

QDataStream& operator<<(QDataStream& s, const PlacedItem& i) {
    return s << quint8(i.kind) << i.rect << i.line << i.text << i.font << i.foreColor << i.backColor
             << quint8(i.align) << i.checked << i.border << i.wordWrap << i.penWidth << i.pageCount
             << i.format << i.numeric << i.number << i.name << i.section << i.band;
}
// The two enums travel as single bytes, so they are read into locals and cast back.
QDataStream& operator>>(QDataStream& s, PlacedItem& i) {
    quint8 kind = 0, align = 0;
    s >> kind >> i.rect >> i.line >> i.text >> i.font >> i.foreColor >> i.backColor >> align >> i.checked >>
        i.border >> i.wordWrap >> i.penWidth >> i.pageCount >> i.format >> i.numeric >> i.number >> i.name >>
        i.section >> i.band;
    i.kind = PlacedItem::Kind(kind);
    i.align = HAlign(align);
    return s;
}

} // namespace

QString itemText(const PlacedItem& item, int pageCount) {
    return item.pageCount ? formatValue(pageCount, item.format) : item.text;
}

bool ReportDocument::Save(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream s(&file);
    s << kMagic << kVersion << documentName << quint32(pages.size());
    for (const Page& p : pages) {
        s << p.paper << quint32(p.items.size());
        for (const PlacedItem& i : p.items)
            s << i;
    }
    s << quint32(bookmarks.size());
    for (const Bookmark& b : bookmarks)
        s << b.text << qint32(b.page);
    // Leaving without a commit drops the temporary file, and a file already under that name stays
    // as it was.
    return s.status() == QDataStream::Ok && file.commit();
}

bool ReportDocument::Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDataStream s(&file);
    quint32 magic = 0, count = 0;
    quint16 version = 0;
    s >> magic >> version;
    if (magic != kMagic || version != kVersion) return false;
    ReportDocument doc;
    s >> doc.documentName >> count;
    for (quint32 n = 0; n < count && s.status() == QDataStream::Ok; ++n) {
        Page p;
        quint32 items = 0;
        s >> p.paper >> items;
        // The count is checked before the resize, so that a damaged one cannot ask for a huge
        // block of memory.
        if (items > 10'000'000) return false;
        p.items.resize(items);
        for (PlacedItem& i : p.items)
            s >> i;
        doc.pages.push_back(std::move(p));
    }
    s >> count;
    for (quint32 n = 0; n < count && s.status() == QDataStream::Ok; ++n) {
        Bookmark b;
        qint32 page = 0;
        s >> b.text >> page;
        b.page = page;
        doc.bookmarks.push_back(b);
    }
    // A failed read leaves the stream's status set, so this one check covers the reads before it.
    if (s.status() != QDataStream::Ok) return false;
    *this = std::move(doc);
    return true;
}

} // namespace report
