#include "data/gbk.h"

#include <QList>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

// Converts with iconv, skipping one input unit where a character has no
// form in the target code page.
QByteArray convert(const char *to, const char *from, const QByteArray &input, int skipUnit)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out;
    out.resize(input.size() * 2 + 16);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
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
        }
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray ToGbk(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    // UCS-4 input: one unit a character, so a character without a GBK form is
    // dropped whole.
    QByteArray ucs4;
    const auto codes = text.toUcs4();
    ucs4.resize(codes.size() * 4);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char32_t c = codes[i];
        ucs4[i * 4 + 0] = static_cast<char>(c & 0xFF);
        ucs4[i * 4 + 1] = static_cast<char>((c >> 8) & 0xFF);
        ucs4[i * 4 + 2] = static_cast<char>((c >> 16) & 0xFF);
        ucs4[i * 4 + 3] = static_cast<char>((c >> 24) & 0xFF);
    }
    return convert("GBK", "UCS-4LE", ucs4, 4);
}

QString FromGbk(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QByteArray utf8 = convert("UTF-8", "GBK", bytes, 1);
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
