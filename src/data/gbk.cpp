#include "data/gbk.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <vector>
#include <iconv.h>

namespace {

// One conversion descriptor for each direction, opened once: the program
// converts from its one user-interface thread, and opening a descriptor
// costs far more than converting a name.
iconv_t descriptor(const char *to, const char *from)
{
    struct Pair {
        const char *to;
        const char *from;
        iconv_t cd;
    };
    static Pair pairs[4] = {};
    for (Pair &p : pairs) {
        if (p.to && std::strcmp(p.to, to) == 0 && std::strcmp(p.from, from) == 0)
            return p.cd;
        if (!p.to) {
            p.cd = iconv_open(to, from);
            if (p.cd == reinterpret_cast<iconv_t>(-1))
                return p.cd;
            p.to = to;
            p.from = from;
            return p.cd;
        }
    }
    return reinterpret_cast<iconv_t>(-1);
}

// Converts with iconv, skipping one input unit where a character has no
// form in the target code page.
QByteArray convert(const char *to, const char *from, const char *data, size_t size, int skipUnit)
{
    iconv_t cd = descriptor(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    QByteArray out;
    out.resize(static_cast<qsizetype>(size) * 2 + 16);
    char *in = const_cast<char *>(data);
    size_t inLeft = size;
    char *outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            const auto used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = static_cast<size_t>(out.size() - used);
        } else { // EILSEQ or EINVAL: skip one unit
            const size_t step = std::min<size_t>(static_cast<size_t>(skipUnit), inLeft);
            in += step;
            inLeft -= step;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.resize(outPtr - out.data());
    return out;
}

// The GBK form of every character of the basic plane, read from iconv once:
// 0 when the character has none, the byte itself for a one-byte form, else
// lead byte << 8 | trail byte. Names are converted and compared for every
// mnemonic code and every sorted list, so this is one look-up a character.
const std::vector<quint16> &gbkTable()
{
    static const std::vector<quint16> table = [] {
        std::vector<quint16> t(0x10000, 0);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        iconv_t cd = iconv_open("GBK", "UTF-16LE");
#else
        iconv_t cd = iconv_open("GBK", "UTF-16BE");
#endif
        if (cd == reinterpret_cast<iconv_t>(-1))
            return t;
        for (quint32 code = 1; code < 0x10000; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            char16_t unit = static_cast<char16_t>(code);
            char *in = reinterpret_cast<char *>(&unit);
            size_t inLeft = 2;
            char out[4];
            char *outPtr = out;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
                continue;
            const size_t n = sizeof out - outLeft;
            if (n == 1)
                t[code] = static_cast<unsigned char>(out[0]);
            else if (n == 2)
                t[code] =
                    static_cast<quint16>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

// Appends the GBK bytes of one character (nothing when it has no form).
inline void appendGbk(QByteArray &out, quint16 form)
{
    if (form == 0)
        return;
    if (form < 0x100) {
        out.append(static_cast<char>(form));
    } else {
        out.append(static_cast<char>(form >> 8));
        out.append(static_cast<char>(form & 0xFF));
    }
}

// Walks a UTF-8 text as its GBK bytes, ASCII letters folded to lower case.
class GbkBytes {
public:
    GbkBytes(const unsigned char *text, int size) : m_p(text), m_end(text + size) {}
    // The next byte, or -1 at the end.
    int next()
    {
        if (m_pending >= 0) {
            const int b = m_pending;
            m_pending = -1;
            return b;
        }
        while (m_p < m_end) {
            quint32 code = *m_p++;
            if (code >= 0x80) {
                int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
                code &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : 0x1F;
                if (extra == 0)
                    continue; // a stray continuation byte
                for (; extra > 0 && m_p < m_end; --extra)
                    code = code << 6 | (*m_p++ & 0x3F);
                if (code >= 0x10000)
                    continue; // outside GBK
            } else if (code >= 'A' && code <= 'Z') {
                return static_cast<int>(code - 'A' + 'a');
            }
            const quint16 form = code < 0x10000 ? gbkTable()[code] : 0;
            if (form == 0)
                continue;
            if (form < 0x100)
                return form;
            m_pending = form & 0xFF;
            return form >> 8;
        }
        return -1;
    }

private:
    const unsigned char *m_p;
    const unsigned char *m_end;
    int m_pending = -1;
};

} // namespace

QByteArray ToGbk(const QString &text)
{
    QByteArray out;
    if (text.isEmpty())
        return out;
    out.reserve(text.size() * 2);
    const std::vector<quint16> &table = gbkTable();
    for (const QChar c : text) {
        if (c.isSurrogate())
            continue; // outside GBK
        appendGbk(out, table[c.unicode()]);
    }
    return out;
}

QByteArray ToGbkReplacing(const QString &text, int *replaced, QString *firstReplaced)
{
    QByteArray out;
    int count = 0;
    out.reserve(text.size() * 2);
    const std::vector<quint16> &table = gbkTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        quint16 form = 0;
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character += text[++i]; // one character outside the basic plane
        } else if (!c.isSurrogate()) {
            form = table[c.unicode()];
        }
        if (form == 0 || form == 0x80) {
            if (count++ == 0 && firstReplaced)
                *firstReplaced = character;
            out.append('?');
            continue;
        }
        appendGbk(out, form);
    }
    if (replaced)
        *replaced = count;
    return out;
}

QString FromGbk(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QByteArray utf8 = convert("UTF-8", "GBK", bytes.constData(), static_cast<size_t>(bytes.size()), 1);
    return QString::fromUtf8(utf8);
}

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // the conversion runs here
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

int CompareGbkUtf8(const char *a, int lengthA, const char *b, int lengthB)
{
    GbkBytes x(reinterpret_cast<const unsigned char *>(a), lengthA);
    GbkBytes y(reinterpret_cast<const unsigned char *>(b), lengthB);
    for (;;) {
        const int p = x.next();
        const int q = y.next();
        if (p != q)
            return p < q ? -1 : 1; // the end (-1) sorts first
        if (p < 0)
            return 0;
    }
}

int WriteGbkSortKey(const char *utf8, int length, char *out)
{
    GbkBytes bytes(reinterpret_cast<const unsigned char *>(utf8), length);
    int n = 0;
    for (int b = bytes.next(); b >= 0 && n < length; b = bytes.next())
        out[n++] = static_cast<char>(b);
    return n;
}

QByteArray GbkSortKey(const char *utf8, int length)
{
    QByteArray key(length, Qt::Uninitialized);
    key.truncate(WriteGbkSortKey(utf8, length, key.data()));
    return key;
}

int CompareGbk(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return CompareGbkUtf8(x.constData(), static_cast<int>(x.size()), y.constData(), static_cast<int>(y.size()));
}
