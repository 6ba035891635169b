#pragma once

#include <memory>
#include <QColor>
#include <QLine>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <vector>

class QIODevice;

namespace report {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr double kTwipsPerInchF = 1440.0;

// Horizontal place of a text in its box, by the paper's own sides (not mirrored right to left).
enum class HAlign { Left, Center, Right };

struct FontSpec {
    QString name = QStringLiteral("Tahoma");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

// One thing drawn on a page, in twips from the paper's top-left corner.
struct PlacedItem {
    enum Kind : quint8 { Text, CheckBox, Line, Box };
    Kind kind = Text;
    QRect rect; // text, check box, box
    QLine line; // line
    QString text;
    FontSpec font;
    QColor foreColor = Qt::black;
    QColor backColor; // invalid = transparent
    HAlign align = HAlign::Right;
    bool checked = false;
    bool border = true; // box
    bool wordWrap = false;
    int penWidth = 15; // twips
    // The page count is known only when the run ends: the text is written then, with `format`.
    bool pageCount = false;
    QString format;
    // An amount or number, kept for the exports that write numbers as numbers.
    bool numeric = false;
    double number = 0;
    QString name;    // the control's name
    QString section; // the section's name
    int band = 0;    // the n-th section placed on the page
};

struct Page {
    QSize paper; // twips
    std::vector<PlacedItem> items;
};

struct Bookmark {
    QString text;
    int page = 0; // 0-based
};

// The text an item shows, the page count written in when the item waits for it.
QString itemText(const PlacedItem& item, int pageCount);

// The pages a run produced: what the preview shows, prints and exports.
class ReportDocument {
public:
    std::vector<Page> pages;
    std::vector<Bookmark> bookmarks;
    QString documentName;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Report document files (".rdf"): the pages as they were produced.
    bool Save(const QString& fileName) const;
    bool Load(const QString& fileName);
};

} // namespace report
