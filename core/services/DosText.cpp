/*
 * Converts legacy byte strings to Unicode. For DOS text, DosToWinText first puts the bytes into
 * logical order with ReverseVisualText and then feeds them one at a time to DosCharToWin, which
 * looks them up in a table built on first use. A flag owned by the caller travels between those
 * calls and decides where a blank is inserted, so the codes must be passed in logical order.
 * Cp1256ToText and StripPrinterCodes are separate helpers that neither reorder bytes nor use that
 * flag.
 */
#include "core/services/DosText.h"

#include <array>
#include <initializer_list>

namespace {

// Windows-1256, codes 128 to 255, as Unicode.
constexpr char16_t kCp1256High[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Expects a code from 0 to 255. Codes below 128 map to themselves; 199, for example, reads entry
// 71, which is U+0627.
QChar fromCp1256(int code) {
    return code < 128 ? QChar(static_cast<char16_t>(code)) : QChar(kCp1256High[code - 128]);
}

bool isDigitCode(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the range test without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 0x80 && u <= 0x89);
}

struct Letter {
    int cp1256;                        // 0: see kLamAlef
    std::initializer_list<int> ending; // forms that end a word
    std::initializer_list<int> other;
};

// Windows-1256 code of each letter and the DOS codes of its forms.
const Letter kLetters[] = {
    {220, {}, {139}},
    {194, {}, {141}},
    {198, {}, {142}},
    {193, {}, {143}},
    {199, {}, {144, 145}},
    {200, {146}, {147}},
    {129, {148}, {149}},
    {202, {150}, {151}},
    {203, {152}, {153}},
    {204, {154}, {155}},
    {141, {156}, {157}},
    {205, {158}, {159}},
    {206, {160}, {161}},
    {207, {}, {162}},
    {208, {}, {163}},
    {209, {}, {164}},
    {210, {}, {165}},
    {142, {}, {166}},
    {211, {167}, {168}},
    {212, {169}, {170}},
    {213, {171}, {172}},
    {214, {173}, {174}},
    {216, {}, {175}},
    {217, {}, {224}},
    {218, {225, 226}, {227, 228}},
    {219, {229, 230}, {231, 232}},
    {221, {233}, {234}},
    {222, {235}, {236}},
    {223, {237}, {238}},
    {144, {239}, {240}},
    {225, {241}, {243}},
    {0, {}, {242}},
    {227, {244}, {245}},
    {228, {246}, {247}},
    {230, {}, {248}},
    {229, {249}, {250, 251}},
    {237, {252, 253}, {254}},
};

// The constructor fills the table in layers, and the order matters: pass-through values first,
// then digits and letters written over them. Codes that no letter claims, such as 176 to 223, keep
// the pass-through value.
struct DosTable {
    std::array<QString, 128> text; // by code - 128
    std::array<bool, 128> ending{};

    DosTable() {
        for (int c = 128; c < 256; ++c)
            text[c - 128] = QString(fromCp1256(c)); // passed through
        // The code page's digits become ASCII digits: 0x83 gives "3".
        for (int c = 0x80; c <= 0x89; ++c)
            text[c - 128] = QString(QLatin1Char(char('0' + c - 0x80)));
        // Both forms of a letter receive the same text, and only the ending form sets the flag:
        // DOS codes 146 and 147 both give Windows-1256 letter 200, but just 146 marks the end of a
        // word.
        for (const Letter& l : kLetters) {
            // Lam-alef is two letters.
            const QString t =
                l.cp1256 == 0 ? QString(fromCp1256(225)) + fromCp1256(199) : QString(fromCp1256(l.cp1256));
            for (int c : l.ending) {
                text[c - 128] = t;
                ending[c - 128] = true;
            }
            for (int c : l.other)
                text[c - 128] = t;
        }
    }
};

const DosTable& dosTable() {
    static const DosTable table;
    return table;
}

} // namespace

// Works from the last byte back to the first kept one. "  ab12" drops its two blanks, copies the
// run "12" whole, then adds "b" and "a", giving "12ba". Empty or all-blank input gives an empty
// result because the loop never starts.
QByteArray ReverseVisualText(const QByteArray& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == ' ')
        ++start;
    QByteArray out;
    out.reserve(text.size() - start);
    qsizetype i = text.size() - 1;
    while (i >= start) {
        if (isDigitCode(text.at(i))) {
            qsizetype first = i;
            while (first - 1 >= start && isDigitCode(text.at(first - 1)))
                --first;
            out += text.mid(first, i - first + 1);
            i = first - 1;
        } else {
            out += text.at(i--);
        }
    }
    return out;
}

QString DosCharToWin(unsigned char code, bool& pendingBlank) {
    if (code < 128) {
        // An ASCII code, including a real space, cancels the pending blank, so a word already
        // followed by a space does not get a second one.
        pendingBlank = false;
        // Brackets are swapped because reversing the text turns an opening bracket into a closing
        // one.
        if (code == '(') return QStringLiteral(")");
        if (code == ')') return QStringLiteral("(");
        return QString(QLatin1Char(char(code)));
    }
    const DosTable& table = dosTable();
    // The blank owed by the previous code goes in front of this one, so an ending form at the end
    // of the text leaves no trailing blank. The code page's digits count as following codes here
    // too.
    QString out = pendingBlank ? QStringLiteral(" ") : QString();
    out += table.text[code - 128];
    pendingBlank = table.ending[code - 128];
    return out;
}

QString DosToWinText(const QByteArray& text) {
    bool pendingBlank = false;
    QString out;
    for (char c : ReverseVisualText(text))
        out += DosCharToWin(static_cast<unsigned char>(c), pendingBlank);
    return out;
}

QString Cp1256ToText(const QByteArray& text) {
    QString out;
    out.reserve(text.size());
    for (char c : text)
        out += fromCp1256(static_cast<unsigned char>(c));
    return out;
}

// ESC starts a skipped stretch. The bytes ESC, "x", "1", blank, "A" give " A": the blank ends the
// sequence and is itself kept, while a control character ends it and is dropped. Another ESC
// starts a new sequence.
QByteArray StripPrinterCodes(const QByteArray& text) {
    QByteArray out;
    bool inEscape = false;
    for (char c : text) {
        // Unsigned comparison keeps bytes from 128 up out of the control-character branch.
        const auto u = static_cast<unsigned char>(c);
        if (u == 27) {
            inEscape = true;
        } else if (u < 32 || u == ' ') {
            inEscape = false;
            if (u == ' ') out += c;
        } else if (!inEscape) {
            out += c;
        }
    }
    return out;
}
