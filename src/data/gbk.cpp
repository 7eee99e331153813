#include "data/gbk.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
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

} // namespace

QByteArray ToGbk(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    // UTF-16 input, one unit skipped at a time where a character has no GBK
    // form (both halves of a surrogate pair are skipped in turn).
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const char *utf16 = "UTF-16LE";
#else
    const char *utf16 = "UTF-16BE";
#endif
    return convert("GBK", utf16, reinterpret_cast<const char *>(text.utf16()),
                   static_cast<size_t>(text.size()) * 2, 2);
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

int CompareGbk(const QString &a, const QString &b)
{
    // Folds single-byte ASCII letters only: the trail byte of a two-byte
    // GBK character may lie in the letters' range and must stay as it is.
    auto fold = [](QByteArray bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x81) {
                ++i;
            } else if (c >= 'A' && c <= 'Z') {
                bytes[i] = static_cast<char>(c - 'A' + 'a');
            }
        }
        return bytes;
    };
    const QByteArray x = fold(ToGbk(a));
    const QByteArray y = fold(ToGbk(b));
    const int n = std::min(x.size(), y.size());
    for (int i = 0; i < n; ++i) {
        const auto p = static_cast<unsigned char>(x[i]);
        const auto q = static_cast<unsigned char>(y[i]);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}
