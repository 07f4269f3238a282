#include "row_decoder.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <mutex>

#include "engine/ShiftJis.h"

namespace logven::notepad {
namespace {

constexpr char16_t kNone = 0xFFFF;  // no character (never a character of code page 932)

// Code page 932 as Qt's converter reads it, one character at a time: every single byte, and every
// lead byte with every byte after it.
struct ShiftJisTable {
    std::array<char16_t, 256> single{};
    std::array<char16_t, 256 * 256> pair{};

    ShiftJisTable() {
        // The converter's error flag stays set once raised, so a byte that is no character is
        // told by what it gives: the replacement character, or SUB (0x1A) for anything but 0x1A.
        QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
        auto one = [&decoder](const char* bytes, qsizetype n) -> char16_t {
            decoder.resetState();
            const QString s = decoder(QByteArrayView(bytes, n));
            if (s.size() != 1 || s[0] == QChar::ReplacementCharacter) return kNone;
            if (s[0] == u'\x1A' && !(n == 1 && bytes[0] == '\x1A')) return kNone;
            return s[0].unicode();
        };
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            single[b] = engine::IsLeadByte(static_cast<unsigned char>(b)) ? kNone : one(&c, 1);
        }
        pair.fill(kNone);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!engine::IsLeadByte(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                pair[lead * 256 + trail] = one(bytes, 2);
            }
        }
    }
};

const ShiftJisTable& shiftJisTable() {
    static const ShiftJisTable table;
    return table;
}

bool isControl(char32_t c) { return (c < 0x20 && c != u'\t') || c == 0x7F; }
char16_t controlPicture(char32_t c) { return c == 0x7F ? u'\u2421' : static_cast<char16_t>(0x2400 + c); }

// Builds the row, merging neighbouring marks into ranges.
class RowBuilder {
public:
    explicit RowBuilder(std::size_t bytes) {
        row_.text.reserve(static_cast<qsizetype>(bytes));
        row_.byteOfChar.reserve(bytes + 1);
    }
    void add(char32_t c, int byte) {
        if (isControl(c)) {
            push(controlPicture(c), byte, row_.controls);
        } else if (c > 0xFFFF) {
            row_.byteOfChar.push_back(byte);
            row_.byteOfChar.push_back(byte);
            row_.text.append(QChar::highSurrogate(c));
            row_.text.append(QChar::lowSurrogate(c));
        } else {
            row_.byteOfChar.push_back(byte);
            row_.text.append(QChar(static_cast<char16_t>(c)));
        }
    }
    void undecodable(int byte) { push(kUndecodableMark, byte, row_.undecodable); }
    DecodedRow finish(int length) {
        row_.byteOfChar.push_back(length);
        return std::move(row_);
    }

private:
    void push(char16_t shown, int byte, std::vector<std::pair<int, int>>& ranges) {
        const int at = static_cast<int>(row_.text.size());
        row_.byteOfChar.push_back(byte);
        row_.text.append(QChar(shown));
        if (!ranges.empty() && ranges.back().second == at) {
            ranges.back().second = at + 1;
        } else {
            ranges.emplace_back(at, at + 1);
        }
    }
    DecodedRow row_;
};

DecodedRow decodeShiftJis(std::string_view bytes) {
    const ShiftJisTable& table = shiftJisTable();
    RowBuilder out(bytes.size());
    const auto n = static_cast<int>(bytes.size());
    for (int i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (engine::IsLeadByte(b)) {
            const char16_t c = i + 1 < n ? table.pair[b * 256 + static_cast<unsigned char>(bytes[i + 1])] : kNone;
            if (c != kNone) {
                out.add(c, i);
                i += 2;
            } else {
                out.undecodable(i);  // the byte after it is read on its own
                i += 1;
            }
            continue;
        }
        const char16_t c = table.single[b];
        if (c == kNone) {
            out.undecodable(i);
        } else {
            out.add(c, i);
        }
        ++i;
    }
    return out.finish(n);
}

// The length of the well-formed UTF-8 character at bytes[i] and its code point; 0 when there is none.
int utf8Character(std::string_view bytes, std::size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    int length;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + static_cast<std::size_t>(length) > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const auto t = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

DecodedRow decodeUtf8(std::string_view bytes) {
    RowBuilder out(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const int length = utf8Character(bytes, i, c);
        if (length == 0) {
            out.undecodable(static_cast<int>(i));
            ++i;
        } else {
            out.add(c, static_cast<int>(i));
            i += static_cast<std::size_t>(length);
        }
    }
    return out.finish(static_cast<int>(bytes.size()));
}

}  // namespace

int DecodedRow::charAt(int b) const {
    const auto n = static_cast<int>(text.size());
    if (b >= byteOfChar.back()) return n;
    // The first character that begins at or before b (both halves of a surrogate pair hold one byte).
    const auto it = std::upper_bound(byteOfChar.begin(), byteOfChar.begin() + n, b);
    int i = std::max(0, static_cast<int>(it - byteOfChar.begin()) - 1);
    while (i > 0 && byteOfChar[static_cast<std::size_t>(i) - 1] == byteOfChar[static_cast<std::size_t>(i)]) --i;
    return i;
}

DecodedRow decodeRow(std::string_view bytes, CharSet chars) {
    return chars == CharSet::Utf8 ? decodeUtf8(bytes) : decodeShiftJis(bytes);
}

}  // namespace logven::notepad
