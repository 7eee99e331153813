#include "services/pinyin.h"

#include "data/gbk.h"

const char *const PinyinRowA2[94] = {
    // A1-AA: small roman numerals
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // AB-B0: not assigned
    "", "", "", "", "", "",
    // B1-C4: numbers with a full stop
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // C5-D8: parenthesised numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // D9-E2: circled numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // E3-E4
    "", "",
    // E5-EE: parenthesised ideographic numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // EF-F0
    "", "",
    // F1-FC: capital roman numerals
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    // FD-FE
    "", ""};

const char *const PinyinGreek[24] = {"a", "b", "g", "d", "e", "z", "e", "th", "i",  "k",  "l",  "m",
                                     "n", "x", "o", "p", "r", "s", "t", "u",  "ph", "kh", "ps", "o"};

namespace {

// The one-byte characters that stand for themselves in a code.
constexpr bool retainedAscii(unsigned char b)
{
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return true;
    switch (b) {
    case '!':
    case '"':
    case '#':
    case '$':
    case '%':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case '-':
    case '.':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case ']':
    case '^':
        return true;
    default:
        return false;
    }
}

// The full-width characters of lead byte 0xA3 that read as their ASCII form:
// ( ) 0-9 A-Z [ ] a-z.
constexpr bool fullWidthKept(unsigned char b2)
{
    return (b2 >= 0xA8 && b2 <= 0xA9) || (b2 >= 0xB0 && b2 <= 0xB9) || (b2 >= 0xC1 && b2 <= 0xDB) || b2 == 0xDD
           || (b2 >= 0xE1 && b2 <= 0xFA);
}

// The reading of a two-byte character (b1 >= 0x81, b2 >= 0x40), or nullptr.
// `ascii` receives the one character of a full-width form.
inline const char *twoByteReading(unsigned char b1, unsigned char b2, char *ascii)
{
    if (b1 == 0xFF || b2 == 0xFF) // outside GBK
        return nullptr;
    switch (b1) {
    case 0xA2:
        return b2 > 0xA0 ? PinyinRowA2[b2 - 0xA1] : nullptr;
    case 0xA3:
        if (!fullWidthKept(b2))
            return nullptr;
        ascii[0] = static_cast<char>(b2 - 0x80);
        ascii[1] = '\0';
        return ascii;
    case 0xA6:
        if (b2 >= 0xA1 && b2 <= 0xB8)
            return PinyinGreek[b2 - 0xA1];
        if (b2 >= 0xC1 && b2 <= 0xD8)
            return PinyinGreek[b2 - 0xC1];
        return nullptr;
    default: {
        const quint16 n = PinyinIndex[b1 - 0x81][b2 - 0x40];
        return n ? PinyinSyllables[n - 1] : nullptr;
    }
    }
}

// The reading of one character, or nullptr (the one- or two-byte rule).
inline const char *reading(const unsigned char *bytes, int count, char *ascii)
{
    if (count <= 0)
        return nullptr;
    const unsigned char b1 = bytes[0];
    if (count == 2 && b1 >= 0x81 && bytes[1] >= 0x40)
        return twoByteReading(b1, bytes[1], ascii);
    if (!retainedAscii(b1))
        return nullptr;
    ascii[0] = static_cast<char>(b1);
    ascii[1] = '\0';
    return ascii;
}

} // namespace

QString CharToPinyin(const unsigned char *bytes, int count)
{
    char ascii[2];
    const char *r = reading(bytes, count, ascii);
    return r ? QString::fromLatin1(r) : QString();
}

QString CharToPinyinInitial(const unsigned char *bytes, int count)
{
    char ascii[2];
    const char *r = reading(bytes, count, ascii);
    return r && r[0] ? QString(QLatin1Char(r[0])) : QString();
}

QString GbkToPinyinInitials(const QByteArray &gbk)
{
    const auto *p = reinterpret_cast<const unsigned char *>(gbk.constData());
    const qsizetype size = gbk.size();
    QString out;
    out.reserve(size);
    char ascii[2];
    qsizetype i = 0;
    while (i < size) {
        const int length = IsGbkLeadByte(p[i]) && i + 1 < size ? 2 : 1;
        const char *r = reading(p + i, length, ascii);
        if (r && r[0])
            out.append(QLatin1Char(r[0]));
        i += length;
    }
    return out;
}

QString TextToPinyinInitials(const QString &text)
{
    // Pure ASCII is its own GBK form: skip the conversion.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return GbkToPinyinInitials(text.toLatin1());
    // Characters without a GBK form are dropped by the conversion.
    return GbkToPinyinInitials(ToGbk(text));
}
