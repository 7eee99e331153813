#include "analysis/salessums.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/query.h"

#include <QSet>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr __int128 kMillion = 1000000;
constexpr std::int64_t kPowers[] = {1,        10,        100,        1000,        10000,        100000,       1000000,
                                    10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};
constexpr __int128 kExactInDouble = static_cast<__int128>(1) << 53;

// The stored number in whole millionths, when that is its decimal value as
// shown (15 significant digits): the double nearest to n / 10^6 is the
// number itself, and n has at most 15 digits.
bool wholeMillionths(double value, std::int64_t *n)
{
    if (!(std::fabs(value) < 1e9))
        return false;
    *n = std::llrint(value * 1e6);
    return static_cast<double>(*n) / 1e6 == value;
}

ExactDecimal shown(const std::optional<double> &value)
{
    return value ? ExactDecimal::fromShown(*value) : ExactDecimal();
}

bool fitsInt64(__int128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

// units / step, rounded to a whole number with halves away from zero.
__int128 roundedQuotient(__int128 units, std::int64_t step)
{
    if (fitsInt64(units)) {
        const auto u = static_cast<std::int64_t>(units);
        std::int64_t kept = u / step;
        const std::int64_t rest = u % step;
        if (2 * (rest < 0 ? -rest : rest) >= step)
            kept += u < 0 ? -1 : 1;
        return kept;
    }
    __int128 kept = units / step;
    const __int128 rest = units % step;
    if (2 * (rest < 0 ? -rest : rest) >= step)
        kept += units < 0 ? -1 : 1;
    return kept;
}

// units x 10^-scale to `decimals` places (halves away from zero) or, with
// -1, to the nearest double; without ExactDecimal while the numbers stay
// within a double's whole numbers.
double figureOf(__int128 units, int scale, int decimals)
{
    if (decimals >= 0 && decimals < scale) {
        units = roundedQuotient(units, kPowers[scale - decimals]);
        scale = decimals;
    }
    // Both operands are exact, so the quotient is the double nearest to the
    // decimal value; sums of whole millionths (the margin's usual sums) are
    // so once the millionths are taken.
    if (units < kExactInDouble && -units < kExactInDouble)
        return static_cast<double>(static_cast<std::int64_t>(units)) / static_cast<double>(kPowers[scale]) + 0.0;
    if (scale > 6 && units % kMillion == 0 && units / kMillion < kExactInDouble && -units / kMillion < kExactInDouble)
        return static_cast<double>(static_cast<std::int64_t>(units / kMillion))
                   / static_cast<double>(kPowers[scale - 6])
               + 0.0;
    return ExactDecimal::fromScaled(units, scale).toDouble();
}

// The blob of salessums: a byte saying whether exact rests follow, the
// whole sums (SalesSums::m_fixed) as they lie in memory (the blob never
// leaves the program), then, when they follow, the four rests as text,
// each ended by ";".
constexpr int kBlobHead = 1 + static_cast<int>(4 * sizeof(__int128));

// The figure of whole sums: weight, amount and commission in millionths,
// the margin in millionths of a millionth.
double fixedFigure(const __int128 fixed[4], SalesFigure which, int decimals)
{
    if (which == SalesFigure::Profit)
        return figureOf(fixed[3] - fixed[2] * kMillion, 12, decimals);
    return figureOf(fixed[static_cast<int>(which)], 6, decimals);
}

// A summary row's figures (data/salessummary.h) added to whole sums.
void addSummaryRowTo(__int128 fixed[4], int sign, qint64 sl, qint64 je, qint64 tcje, qint64 ml, qint64 mlr)
{
    fixed[0] += sign * static_cast<__int128>(sl);
    fixed[1] += sign * static_cast<__int128>(je);
    fixed[2] += sign * static_cast<__int128>(tcje);
    fixed[3] += sign * (ml * kMillion + mlr);
}

// A line's figures in those units, when every number it has is whole
// millionths.
bool lineInUnits(const SalesLine &line, __int128 out[4])
{
    const std::optional<double> numbers[] = {line.sl, line.je, line.tcje};
    for (int i = 0; i < 3; ++i) {
        std::int64_t n = 0;
        if (numbers[i] && !wholeMillionths(*numbers[i], &n))
            return false;
        out[i] = n;
    }
    out[3] = 0;
    if (!line.dj || !line.jhdj || !line.sl)
        return true;
    std::int64_t price = 0, purchase = 0;
    if (!wholeMillionths(*line.dj, &price) || !wholeMillionths(*line.jhdj, &purchase))
        return false;
    out[3] = static_cast<__int128>(price - purchase) * static_cast<std::int64_t>(out[0]);
    return true;
}

// The aggregate's state: the whole sums, and the exact sums of the lines
// beyond them once there is one. It lives on the heap: SQLite's aggregate
// memory (zeroed) holds only the pointer to it, because that memory is
// aligned for 8 bytes and the sums need 16.
struct SumsState {
    __int128 fixed[4] = {};
    std::unique_ptr<SalesSums> exact;
};

void sumsStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    auto *slot = static_cast<SumsState **>(sqlite3_aggregate_context(context, sizeof(SumsState *)));
    if (!slot) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!*slot)
        *slot = new SumsState;
    SumsState *state = *slot;
    const int kind = sqlite3_value_int(argv[0]);
    const int sign = kind < 0 ? -1 : 1;
    if (kind == 1 || kind == -1) {
        addSummaryRowTo(state->fixed, sign, sqlite3_value_int64(argv[1]), sqlite3_value_int64(argv[2]),
                        sqlite3_value_int64(argv[3]), sqlite3_value_int64(argv[4]), sqlite3_value_int64(argv[5]));
        return;
    }
    if (kind != 2 && kind != -2)
        return;
    auto number = [&](int i) -> std::optional<double> {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_value_double(argv[i]);
    };
    const SalesLine line{number(1), number(2), number(3), number(4), number(5)};
    __int128 figures[4];
    if (lineInUnits(line, figures)) {
        for (int i = 0; i < 4; ++i)
            state->fixed[i] += sign * figures[i];
        return;
    }
    if (!state->exact)
        state->exact = std::make_unique<SalesSums>();
    state->exact->addLine(sign, line);
}

void sumsFinal(sqlite3_context *context)
{
    auto *slot = static_cast<SumsState **>(sqlite3_aggregate_context(context, 0));
    // Taken over here: SQLite calls this once for every aggregate it stepped.
    const std::unique_ptr<SumsState> state(slot ? *slot : nullptr);
    if (!state) {
        sqlite3_result_null(context);
        return;
    }
    char head[kBlobHead] = {};
    std::memcpy(head + 1, state->fixed, sizeof state->fixed);
    if (!state->exact) {
        sqlite3_result_blob(context, head, kBlobHead, SQLITE_TRANSIENT);
        return;
    }
    state->exact->add(QByteArray::fromRawData(head, kBlobHead));
    const QByteArray blob = state->exact->toBlob();
    sqlite3_result_blob(context, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void figureFunction(sqlite3_context *context, int, sqlite3_value **argv)
{
    const int which = sqlite3_value_int(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || which < 0 || which > 3) {
        sqlite3_result_null(context);
        return;
    }
    const auto *blob = static_cast<const char *>(sqlite3_value_blob(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const auto figure = static_cast<SalesFigure>(which);
    const int decimals = sqlite3_value_int(argv[2]);
    if (bytes == kBlobHead && blob[0] == 0) {
        __int128 fixed[4];
        std::memcpy(fixed, blob + 1, sizeof fixed);
        sqlite3_result_double(context, fixedFigure(fixed, figure, decimals));
        return;
    }
    SalesSums sums;
    sums.add(QByteArray::fromRawData(blob, bytes));
    sqlite3_result_double(context, sums.figure(figure, decimals));
}

// The handles the functions are registered on; a handle leaves the set when
// its connection closes (SQLite then destroys its functions).
QSet<sqlite3 *> &registeredHandles()
{
    static QSet<sqlite3 *> handles;
    return handles;
}

void forgetHandle(void *db)
{
    registeredHandles().remove(static_cast<sqlite3 *>(db));
}

} // namespace

void RegisterSalesSums(Connection &connection)
{
    sqlite3 *db = connection.handle();
    if (registeredHandles().contains(db))
        return;
    if (sqlite3_create_function_v2(db, "salessums", 6, SQLITE_UTF8, db, nullptr, sumsStep, sumsFinal, forgetHandle)
            != SQLITE_OK
        || sqlite3_create_function_v2(db, "salesfigure", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, figureFunction,
                                      nullptr, nullptr, nullptr)
               != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    registeredHandles().insert(db);
}

QString SalesSumsSql()
{
    return QStringLiteral("salessums(k,sl,je,tcje,a,b)");
}

QString SalesFigureSql(SalesFigure figure, int decimals)
{
    return QStringLiteral("salesfigure(%1,%2,%3)").arg(SalesSumsSql()).arg(static_cast<int>(figure)).arg(decimals);
}

void SalesSums::addSummaryRow(int sign, qint64 sl, qint64 je, qint64 tcje, qint64 ml, qint64 mlr)
{
    addSummaryRowTo(m_fixed, sign, sl, je, tcje, ml, mlr);
}

void SalesSums::addLine(int sign, const SalesLine &line)
{
    __int128 figures[4];
    if (lineInUnits(line, figures)) {
        for (int i = 0; i < 4; ++i)
            m_fixed[i] += sign * figures[i];
        return;
    }
    // Each figure in the units where it fits them, exactly apart where not.
    m_hasApart = true;
    auto addApart = [&](int i, const ExactDecimal &value) {
        if (sign > 0)
            m_apart[i] += value;
        else
            m_apart[i] -= value;
    };
    const std::optional<double> numbers[] = {line.sl, line.je, line.tcje};
    for (int i = 0; i < 3; ++i) {
        std::int64_t n = 0;
        if (!numbers[i])
            continue;
        if (wholeMillionths(*numbers[i], &n))
            m_fixed[i] += sign * static_cast<__int128>(n);
        else
            addApart(i, shown(numbers[i]));
    }
    if (!line.dj || !line.jhdj || !line.sl)
        return;
    ExactDecimal margin = shown(line.dj);
    margin -= shown(line.jhdj);
    addApart(3, margin * shown(line.sl));
}

QByteArray SalesSums::toBlob() const
{
    QByteArray blob(kBlobHead, '\0');
    blob[0] = m_hasApart ? 1 : 0;
    std::memcpy(blob.data() + 1, m_fixed, sizeof m_fixed);
    if (m_hasApart) {
        for (const ExactDecimal &apart : m_apart)
            blob += apart.toText() + ';';
    }
    return blob;
}

void SalesSums::add(const QByteArray &sums)
{
    if (sums.size() < kBlobHead)
        return;
    __int128 fixed[4];
    std::memcpy(fixed, sums.constData() + 1, sizeof fixed);
    for (int i = 0; i < 4; ++i)
        m_fixed[i] += fixed[i];
    if (sums[0] != 1)
        return;
    m_hasApart = true;
    const QList<QByteArray> texts = sums.mid(kBlobHead).split(';');
    for (int i = 0; i < 4 && i < texts.size(); ++i)
        m_apart[i] += ExactDecimal::fromText(texts[i]);
}

double SalesSums::figure(SalesFigure which, int decimals) const
{
    if (!m_hasApart)
        return fixedFigure(m_fixed, which, decimals);
    // The profit is the margin less the commission.
    const bool profit = which == SalesFigure::Profit;
    ExactDecimal exact = profit ? ExactDecimal::fromScaled(m_fixed[3] - m_fixed[2] * kMillion, 12)
                                : ExactDecimal::fromScaled(m_fixed[static_cast<int>(which)], 6);
    exact += m_apart[static_cast<int>(which)];
    if (profit)
        exact -= m_apart[static_cast<int>(SalesFigure::Commission)];
    return decimals >= 0 ? exact.rounded(decimals) : exact.toDouble() + 0.0;
}

SalesSums SumsOfList(const Query &list)
{
    const int column = list.fieldIndex(QStringLiteral("sums"));
    SalesSums sums;
    for (int row = 0, rows = list.recordCount(); row < rows; ++row)
        sums.add(list.valueAt(row, column).toByteArray());
    return sums;
}
