#include "gen/generator.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/passwords.h"
#include "data/pagesize.h"
#include "data/salessummary.h"
#include "data/schema.h"
#include "data/supplied.h"
#include "data/textforms.h"
#include "gen/names.h"
#include "gen/random.h"
#include "services/capitals.h"
#include "services/pinyin.h"
#include "support/barestmt.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

using Stmt = BareStmt;

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

// The ISO form, for example 2025-06-30, as Latin-1 bytes ready for binding.
QByteArray dateText(const QDate &d)
{
    return d.toString(Qt::ISODate).toLatin1();
}

// Money in cents, weights in tenths of a unit: sums stay exact.
double cents(qint64 c)
{
    return static_cast<double>(c) / 100.0;
}
double tenths(qint64 t)
{
    return static_cast<double>(t) / 10.0;
}

// --- The books in memory while they are made.

struct Staff {
    const char *py;
    const char *name;
    const char *kind;
    const char *rights;
};
const Staff kStaff[] = {
    {"002", "张敏", "经手人", "单据录入保存|应收款|"},
    {"003", "李娜", "经手人", "单据录入保存|修改删除|应收款|"},
    {"004", "王强", "业务员", "单据录入保存|"},
    {"005", "刘洋", "业务员", "单据录入保存|"},
    {"006", "陈静", "业务员", "单据录入保存|明细汇总及导出|"},
    {"007", "杨帆", "经手人", "所有|"},
};
// The pools a document's handler, a customer's salesperson and a settlement's operator number are
// drawn from. 管理员 and operator 001 have no row in kStaff.
const char *const kHandlers[] = {"张敏", "李娜", "杨帆", "管理员"};
const char *const kSalespeople[] = {"王强", "刘洋", "陈静"};
const char *const kOperators[] = {"001", "002", "003", "007"};

// A customer or supplier as written to the party table, kept so that lines, headers and
// settlements can copy its text columns.
struct Party {
    QByteArray khmc, khdh, khdz, pyzjh, ywy;
    bool customer = true;
    std::vector<int> favourites; // goods indexes this party trades most
};

// One goods key (a name plus a colour) with its prices in cents and the running totals that
// writeStock writes at the end.
struct Goods {
    QByteArray spmc, xhgg, dw, pyzjh;
    qint64 dj = 0, jhdj = 0, dgtcje = 0; // cents
    // Stock: the sum of the postings of the saved documents.
    qint64 sl = 0; // tenths
    qint64 jeMilli = 0; // tenths x cents (value x 1000)
    // Only the first 8 of a line's 10 roll weights are posted here, and returned documents post
    // them too.
    qint64 zd[8] = {}; // tenths
};

// A deposit, receipt or payment against one document. doc indexes m_docs, day indexes m_days, and
// zddh is filled only in writeSettlementsAndHeaders, once all days exist.
struct Settlement {
    int doc = 0;
    int day = 0;
    qint64 amount = 0; // cents
    bool deposit = false;
    const char *phrase = "";
    const char *operatorNo = "001";
    QByteArray zddh;
};

// A header kept in memory until the end. total and weight accumulate over its lines, and
// settlements holds indexes into m_settlements in rising day order.
struct Document {
    QByteArray djh;
    int party = 0;
    int day = 0;
    bool outbound = true;
    bool returned = false;
    qint64 total = 0; // cents
    qint64 weight = 0; // tenths
    int rolls = 0; // roll weights that count
    const char *handler = "";
    std::vector<int> settlements;
};

// Spring break: 25 January to 7 February.
bool isBreak(const QDate &d)
{
    return (d.month() == 1 && d.day() >= 25) || (d.month() == 2 && d.day() <= 7);
}

// Holds all in-memory state of one run. make() drives the steps in order, and each later step
// indexes into the vectors the earlier ones filled.
class Books {
public:
    // Random is seeded from the options, so the same options replay the same sequence of choices.
    Books(sqlite3 *db, const GenOptions &o, const std::function<void(const QString &)> &progress)
        : m_db(db), m_o(o), m_rnd(o.seed), m_progress(progress)
    {}

    GenStats make();

private:
    void say(const QString &text)
    {
        if (m_progress)
            m_progress(text);
    }
    void exec(const char *sql) { BareExec(m_db, sql); }

    void makeStaff();
    void makeParties();
    void makeGoods();
    void makeManufacturers();
    void makePhrases();
    void makeDay(int day, Stmt &line);
    void makeDocument(int day, bool outbound, int serial, Stmt &line);
    int pickGoods(const Party &party, bool outbound, int rolls);
    void scheduleSettlements(int doc);
    void writeSettlementsAndHeaders();
    void writeStock();
    void writeRememberedPrices();

    sqlite3 *m_db;
    GenOptions m_o;
    Random m_rnd;
    std::function<void(const QString &)> m_progress;

    // Working days, oldest first. A day number anywhere below is an index into this vector.
    std::vector<QDate> m_days;
    std::vector<Party> m_parties;
    std::vector<int> m_customers, m_suppliers;
    std::vector<Goods> m_goods;
    std::vector<Document> m_docs;
    std::vector<Settlement> m_settlements;
    // For each day index, the settlements made on that day in the order they were scheduled. This
    // order becomes their serial number.
    std::vector<std::vector<int>> m_settlementsByDay;
    // (party, goods, kind) -> the last price, in cents.
    std::unordered_map<std::uint64_t, qint64> m_prices;
    // The last iid written to the line table, which also seeds the work table's sequence at the
    // end.
    qint64 m_lineId = 0;
    // Lines written since the last COMMIT; make() commits once this reaches 200,000.
    qint64 m_linesInTransaction = 0;
    GenStats m_stats;
};

void Books::makeStaff()
{
    // One hash, computed once, is given to every staff row.
    const QString hash = HashPassword(QStringLiteral("1"));
    Stmt s(m_db, "insert into zgxxb (py, zgxm, bz, mm, qxmc) values (?1, ?2, ?3, ?4, ?5)");
    for (const Staff &st : kStaff)
        s.text(1, st.py).text(2, st.name).text(3, st.kind).text(4, utf8(hash)).text(5, st.rights).run();
}

// The first max(1, parties/5) parties are suppliers and the rest are customers. With 2,000
// parties, indexes 0 to 399 are suppliers and 400 to 1,999 are customers. Names are drawn from
// word pools until an unused one appears, and from the 22nd try the party index is appended.
void Books::makeParties()
{
    Stmt s(m_db, "insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) values (?1, ?2, ?3, ?4, ?5, ?6)");
    std::unordered_set<std::string> used;
    const int suppliers = std::max(1, m_o.parties / 5);
    for (int i = 0; i < m_o.parties; ++i) {
        Party p;
        p.customer = i >= suppliers;
        const auto &kinds = p.customer ? names::customerKinds : names::supplierKinds;
        QString name;
        for (int attempt = 0;; ++attempt) {
            name = QString::fromUtf8(m_rnd.pick(names::towns)) + QString::fromUtf8(m_rnd.pick(names::shopWords))
                   + QString::fromUtf8(m_rnd.pick(kinds));
            if (attempt > 20)
                name += QString::number(i); // the pools are used up: a branch number
            if (used.insert(name.toStdString()).second)
                break;
        }
        p.khmc = utf8(name);
        p.pyzjh = utf8(TextToPinyinInitials(name));
        // Four in five phone numbers take the first form.
        if (m_rnd.chance(0.8))
            p.khdh = QByteArray("13") + QByteArray::number(m_rnd.range(100000000, 999999999));
        else
            p.khdh = QByteArray("0575-8") + QByteArray::number(m_rnd.range(1000000, 9999999));
        p.khdz = utf8(QString::fromUtf8(m_rnd.pick(names::towns)) + QString::fromUtf8(m_rnd.pick(names::districts))
                      + QString::fromUtf8(m_rnd.pick(names::roads)) + QString::number(m_rnd.range(1, 2999))
                      + QStringLiteral("号"));
        p.ywy = p.customer ? QByteArray(m_rnd.pick(kSalespeople)) : QByteArray();
        s.text(1, p.khmc).text(2, p.khdh).text(3, p.khdz).text(4, p.pyzjh);
        s.text(5, p.customer ? "客户" : "供应商").text(6, p.ywy).run();
        (p.customer ? m_customers : m_suppliers).push_back(static_cast<int>(m_parties.size()));
        m_parties.push_back(std::move(p));
    }
    m_stats.parties = static_cast<qint64>(m_parties.size());
}

// Goods come in groups that share one name, unit, prices and pinyin code, each member a different
// colour, until m_o.goods keys exist. The last group is cut short when that total is reached.
// Names are unique across groups and colours are unique within a group, so every (spmc, xhgg) pair
// is distinct.
void Books::makeGoods()
{
    Stmt s(m_db, "insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx, dgtcje, sfxz) "
                 "values (?1, ?2, ?3, ?4, ?5, ?6, '', ?7, 0)");
    std::unordered_set<std::string> usedNames;
    const qint64 commissions[] = {0, 0, 0, 10, 20, 50};
    while (static_cast<int>(m_goods.size()) < m_o.goods) {
        QString name;
        for (int attempt = 0;; ++attempt) {
            name = QString::fromUtf8(m_rnd.pick(names::fibres)) + QString::fromUtf8(m_rnd.pick(names::weaves))
                   + QString::fromUtf8(m_rnd.pick(names::counts));
            if (attempt > 20)
                name += QStringLiteral("-") + QString::number(m_goods.size());
            if (usedNames.insert(name.toStdString()).second)
                break;
        }
        const QByteArray spmc = utf8(name);
        const QByteArray pyzjh = utf8(TextToPinyinInitials(name));
        const int r = m_rnd.range(0, 99);
        const QByteArray dw = r < 80 ? QByteArray("公斤") : r < 95 ? QByteArray("米") : QByteArray("码");
        const qint64 jhdj = 50 * m_rnd.range(24, 120); // 12.00 to 60.00
        // The sale price is the purchase price times a margin, rounded to the nearest 50 cents.
        // For example, jhdj 2000 with margin 130 gives (2600 + 25) / 50 = 52, so dj = 2600.
        const qint64 dj = 50 * ((jhdj * m_rnd.range(115, 145) / 100 + 25) / 50); // a margin, to 0.50
        const qint64 dgtcje = m_rnd.pick(commissions);
        // Each name comes in several colours: named ones and colour numbers.
        int colours = m_rnd.range(4, 16);
        std::unordered_set<std::string> usedColours;
        for (int c = 0; c < colours && static_cast<int>(m_goods.size()) < m_o.goods; ++c) {
            QByteArray colour;
            // The colour is redrawn until it is new to this group, so one name never repeats a
            // colour.
            do {
                colour = m_rnd.chance(0.6) ? QByteArray(m_rnd.pick(names::colours))
                                           : QByteArray::number(m_rnd.range(1, 60)) + "#";
            } while (!usedColours.insert(colour.toStdString()).second);
            Goods g;
            g.spmc = spmc;
            g.xhgg = colour;
            g.dw = dw;
            g.pyzjh = pyzjh;
            g.jhdj = jhdj;
            g.dj = dj;
            g.dgtcje = dgtcje;
            s.text(1, g.spmc).text(2, g.xhgg).text(3, g.dw).number(4, cents(g.dj)).number(5, cents(g.jhdj));
            s.text(6, g.pyzjh).number(7, cents(g.dgtcje)).run();
            m_goods.push_back(std::move(g));
        }
    }
    m_stats.goods = static_cast<qint64>(m_goods.size());
    // What each party trades most: customers a few dozen goods, suppliers a
    // few hundred.
    for (Party &p : m_parties) {
        const int n = p.customer ? 40 : 200;
        // Picks may repeat, and a repeated goods is then more likely to be drawn from the
        // favourites in pickGoods.
        for (int i = 0; i < n; ++i)
            p.favourites.push_back(m_rnd.skewed(static_cast<int>(m_goods.size())));
    }
}

// At most 40 rows. A duplicate draw is skipped rather than redrawn, so fewer rows can result.
void Books::makeManufacturers()
{
    Stmt s(m_db, "insert into x_sccjb (sccj, pyzjh) values (?1, ?2)");
    std::unordered_set<std::string> used;
    for (int i = 0; i < 40; ++i) {
        const QString name = QString::fromUtf8(m_rnd.pick(names::towns))
                             + QString::fromUtf8(m_rnd.pick(names::shopWords))
                             + QString::fromUtf8(m_rnd.pick(names::supplierKinds));
        if (!used.insert(name.toStdString()).second)
            continue;
        s.text(1, utf8(name)).text(2, utf8(TextToPinyinInitials(name))).run();
    }
}

// Receipt phrases, then payment phrases, in pool order. scheduleSettlements picks non-deposit
// phrases from the same pools.
void Books::makePhrases()
{
    Stmt s(m_db, "insert into x_zyb (zymc) values (?1)");
    for (const char *p : names::receiptPhrases)
        s.text(1, p).run();
    for (const char *p : names::paymentPhrases)
        s.text(1, p).run();
}

// A goods index for a line. Outbound lines take goods that are in stock
// (trying a few of the party's usual goods, then any); inbound lines
// restock the goods that are lowest among a few candidates.
int Books::pickGoods(const Party &party, bool outbound, int rolls)
{
    // Seven in ten candidates come from the party's favourites; the rest come from all goods.
    auto candidate = [&]() {
        if (m_rnd.chance(0.7))
            return m_rnd.pick(party.favourites);
        return m_rnd.skewed(static_cast<int>(m_goods.size()));
    };
    if (outbound) {
        int best = candidate();
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int g = attempt == 0 ? best : candidate();
            // 350 tenths is the heaviest roll makeDocument draws, so a goods that passes this test
            // cannot be taken below zero by this line. For example, 4 rolls need sl of at least
            // 1,400.
            if (m_goods[g].sl >= rolls * 350)
                return g;
            if (m_goods[g].sl > m_goods[best].sl)
                best = g;
        }
        // No candidate had enough stock, so the one with the most is used. This can take it below
        // zero, which writeStock counts.
        return best;
    }
    // Four candidates in all; the one with the least stock is restocked.
    int lowest = candidate();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int g = candidate();
        if (m_goods[g].sl < m_goods[lowest].sl)
            lowest = g;
    }
    return lowest;
}

// Writes one document's lines straight to the line table and keeps its header and stock effects in
// memory. Settlements are scheduled once the total is known.
void Books::makeDocument(int day, bool outbound, int serial, Stmt &line)
{
    const QDate date = m_days[day];
    const QByteArray drq = dateText(date);
    Document d;
    d.day = day;
    d.outbound = outbound;
    // The number is the prefix, the date as yyMMdd and the day's serial for that kind padded to
    // six digits. The third outbound document on 2025-06-30 becomes XS250630000003.
    d.djh = QByteArray(outbound ? "XS" : "RK") + date.toString(QStringLiteral("yyMMdd")).toLatin1()
            + QByteArray::number(serial).rightJustified(6, '0');
    d.party = outbound ? m_customers[static_cast<std::size_t>(m_rnd.skewed(static_cast<int>(m_customers.size())))]
                       : m_suppliers[static_cast<std::size_t>(m_rnd.skewed(static_cast<int>(m_suppliers.size())))];
    d.handler = m_rnd.pick(kHandlers);
    // Returns are made only before the last 30 working days.
    d.returned = day < static_cast<int>(m_days.size()) - 30 && m_rnd.chance(0.003);
    const Party &party = m_parties[static_cast<std::size_t>(d.party)];
    // Outbound lines take stock away and inbound lines add it.
    const int sign = outbound ? -1 : 1;
    const int lines = m_rnd.range(2, 14);
    const QByteArray kind = outbound ? QByteArray("出库单") : QByteArray("入库单");

    for (int i = 0; i < lines; ++i) {
        const int rolls = outbound ? m_rnd.range(1, 8) : m_rnd.range(6, 22);
        const int gi = pickGoods(party, outbound, rolls);
        Goods &g = m_goods[static_cast<std::size_t>(gi)];

        // Detail weights, one per roll; the first ten are also the roll weights.
        qint64 weight = 0;
        // Ten roll-weight columns. Rolls beyond ten count only in the weight and in the mx text.
        qint64 zd[10] = {};
        QByteArray mx;
        for (int r = 0; r < rolls; ++r) {
            const qint64 w = m_rnd.range(150, 350);
            weight += w;
            if (r < 10)
                zd[r] = w;
            // mx lists every roll weight, each followed by a semicolon.
            mx += utf8(FormatGeneral(tenths(w))) + ';';
        }
        // The header's roll count takes at most ten per line, matching the roll-weight columns.
        d.rolls += std::min(rolls, 10);

        // The price: the remembered one for this party and goods most of
        // the time, the goods' price otherwise, now and then changed.
        const std::uint64_t priceKey =
            (static_cast<std::uint64_t>(d.party) << 32) | (static_cast<std::uint64_t>(gi) << 1) | (outbound ? 0u : 1u);
        qint64 price = outbound ? g.dj : g.jhdj;
        // The key puts the party in the high 32 bits, the goods index shifted left by one above
        // bit 0, and the inbound flag in bit 0. Party 3, goods 5, inbound gives 0x30000000B;
        // writeRememberedPrices unpacks it the same way.
        const auto remembered = m_prices.find(priceKey);
        // Inbound lines always use the goods' purchase price; only outbound lines reuse or vary a
        // price.
        if (outbound) {
            if (remembered != m_prices.end() && m_rnd.chance(0.8))
                price = remembered->second;
            else if (m_rnd.chance(0.1))
                price = std::max<qint64>(50, price + 50 * m_rnd.range(-4, 4));
        }
        // Every line stores its price, so the last line for a key is the one remembered.
        m_prices[priceKey] = price;
        // Tenths times cents, rounded half up to cents. 1234 tenths at 2600 cents gives (3,208,400
        // + 5) / 10 = 320,840, which is 123.4 × 26.00 = 3,208.40.
        const qint64 amount = (price * weight + 5) / 10; // cents
        const qint64 commission = outbound ? g.dgtcje : 0;
        d.total += amount;
        d.weight += weight;

        // Stock: the posting of the saved line (a returned document has
        // taken its weight and value back, not its roll weights).
        if (!d.returned) {
            g.sl += sign * weight;
            // The value uses the purchase price whatever the line's price. 1234 tenths × 2000
            // cents = 2,468,000, which is 2,468.00 × 1000.
            g.jeMilli += sign * weight * g.jhdj;
        }
        // Roll weights post even for a returned document, and only the first eight have a stock
        // column.
        for (int r = 0; r < 8; ++r)
            g.zd[r] += sign * zd[r];

        // iid runs on from 1 across all documents.
        ++m_lineId;
        line.integer(1, m_lineId).text(2, d.djh).text(3, party.khmc).text(4, party.pyzjh).text(5, party.khdh);
        line.text(6, party.khdz).text(7, drq).text(8, d.handler).text(9, g.spmc).text(10, g.pyzjh);
        line.text(11, g.xhgg).text(12, g.dw).number(13, cents(price)).number(14, tenths(weight));
        line.number(15, cents(amount)).text(16, "").text(17, party.ywy).text(18, "").text(19, "").text(20, "");
        // The purchase price is recorded only on outbound lines.
        line.text(21, "").null(22).text(23, kind).text(24, "").number(25, outbound ? cents(g.jhdj) : 0.0);
        line.number(26, 1).number(27, cents(price)).number(28, cents(commission));
        // Cents per unit times tenths, divided by 1000, gives units. For example, 20 × 1234 / 1000
        // = 24.68.
        line.number(29, static_cast<double>(commission * weight) / 1000.0).text(30, "");
        for (int r = 0; r < 10; ++r)
            line.number(31 + r, tenths(zd[r]));
        line.number(41, rolls).text(42, mx);
        line.text(43, d.djh + '_' + QByteArray::number(i / 10 + 1));
        if (d.returned)
            line.text(44, "是");
        else
            line.null(44);
        line.run();
        ++m_stats.lines;
        ++m_linesInTransaction;
    }
    m_docs.push_back(std::move(d));
    // Scheduled after the push, so the index refers to this document.
    scheduleSettlements(static_cast<int>(m_docs.size()) - 1);
}

// The deposit paid with the document, and the receipts or payments that
// follow it on later working days (those that fall after the last day are
// still owed).
void Books::scheduleSettlements(int docIndex)
{
    Document &d = m_docs[static_cast<std::size_t>(docIndex)];
    const int lastDay = static_cast<int>(m_days.size()) - 1;
    // Each settlement is listed under its day, for numbering, and under its document, for the
    // header's totals and history.
    auto add = [&](int day, qint64 amount, bool deposit) {
        Settlement s;
        s.doc = docIndex;
        s.day = day;
        s.amount = amount;
        s.deposit = deposit;
        s.phrase =
            deposit ? "定金" : (d.outbound ? m_rnd.pick(names::receiptPhrases) : m_rnd.pick(names::paymentPhrases));
        s.operatorNo = m_rnd.pick(kOperators);
        m_settlementsByDay[static_cast<std::size_t>(day)].push_back(static_cast<int>(m_settlements.size()));
        d.settlements.push_back(static_cast<int>(m_settlements.size()));
        m_settlements.push_back(s);
    };
    qint64 owed = d.total;
    // A deposit on the document's own day for 35% of outbound and 15% of inbound documents.
    if (m_rnd.chance(d.outbound ? 0.35 : 0.15)) {
        qint64 paid = owed;
        // From 200.00 owed, sometimes only a share rounded down to whole hundreds is paid. For
        // example, 1,234.56 owed at 50% gives 61,728 cents, which is cut to 60,000. A share that
        // rounds to zero adds no deposit.
        if (owed >= 20000 && m_rnd.chance(0.4))
            paid = (owed * m_rnd.range(30, 80) / 100) / 10000 * 10000; // a round part, in hundreds
        if (paid > 0) {
            add(d.day, paid, true);
            owed -= paid;
        }
    }
    // Nothing follows when the deposit covered everything, when the document was returned, or in
    // about 3 cases in 100.
    if (owed <= 0 || d.returned || !m_rnd.chance(0.97))
        return;
    // Customers settle 5 to 90 working days later and suppliers 10 to 120. Days are indexes, so
    // Sundays and the break are skipped.
    int day = d.day + (d.outbound ? m_rnd.range(5, 90) : m_rnd.range(10, 120));
    if (day > lastDay)
        return;
    // A quarter of larger debts are paid in two steps, the second 5 to 40 working days after the
    // first. A step past the last day leaves the rest owed.
    if (owed >= 20000 && m_rnd.chance(0.25)) {
        const qint64 part = (owed * m_rnd.range(30, 70) / 100) / 10000 * 10000;
        if (part > 0) {
            add(day, part, false);
            owed -= part;
            day += m_rnd.range(5, 40);
            if (day > lastDay)
                return;
        }
    }
    add(day, owed, false);
}

void Books::makeDay(int day, Stmt &line)
{
    // At 20 or more documents a day the count varies by ten either way, so 50 gives 40 to 60.
    // Below 20 it runs from half to one and a half times the figure, so 6 gives 3 to 9 and 1 gives
    // 1.
    const int n = m_o.docsPerDay >= 20 ? m_rnd.range(m_o.docsPerDay - 10, m_o.docsPerDay + 10)
                                       : m_rnd.range(std::max(1, m_o.docsPerDay / 2), m_o.docsPerDay * 3 / 2);
    // Outbound and inbound documents keep separate serials that restart every day.
    int outboundSerial = 0, inboundSerial = 0;
    // The books open with a few weeks of mostly purchases (the first stock).
    const double outboundShare = day < 15 ? 0.2 : 0.75;
    for (int i = 0; i < n; ++i) {
        const bool outbound = m_rnd.chance(outboundShare);
        makeDocument(day, outbound, outbound ? ++outboundSerial : ++inboundSerial, line);
    }
}

// Runs after all days because a settlement's number depends on its place among all settlements of
// its day, and later documents can still add to that day.
void Books::writeSettlementsAndHeaders()
{
    // Settlement numbers: the day the settlement was made, "001" and the
    // serial of that day.
    for (std::size_t day = 0; day < m_settlementsByDay.size(); ++day) {
        // The second settlement of 2025-06-30 gets HK25063000100002.
        const QByteArray prefix = "HK" + m_days[day].toString(QStringLiteral("yyMMdd")).toLatin1() + "001";
        int serial = 0;
        for (int si : m_settlementsByDay[day])
            m_settlements[static_cast<std::size_t>(si)].zddh =
                prefix + QByteArray::number(++serial).rightJustified(5, '0');
    }
    Stmt s(m_db, "insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, lxdh, khmc, bz, firstxh) "
                 "values (?1, '', ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // Written day by day in serial order, so rows go in by settlement number.
    for (const auto &dayList : m_settlementsByDay) {
        for (int si : dayList) {
            const Settlement &st = m_settlements[static_cast<std::size_t>(si)];
            const Document &d = m_docs[static_cast<std::size_t>(st.doc)];
            const Party &p = m_parties[static_cast<std::size_t>(d.party)];
            s.text(1, st.zddh).text(2, d.djh).text(3, st.phrase).number(4, cents(st.amount));
            s.text(5, dateText(m_days[static_cast<std::size_t>(st.day)])).text(6, st.operatorNo).text(7, p.khdh);
            s.text(8, p.khmc).text(9, d.outbound ? "应收款" : "应付款");
            // firstxh is 1 for a deposit and null otherwise.
            if (st.deposit)
                s.integer(10, 1);
            else
                s.null(10);
            s.run();
            ++m_stats.settlements;
        }
    }

    Stmt h(m_db, "insert into x_djhzb (djh, khmc, khzjh, khdh, khdz, drq, jsr, zsl, zje, ylk, ywy, djlx, zjedx, "
                 "yfkje, wfkje, tcje, sgdh, zbz, zps, sfrq, sfth, sfxz) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                 "'', ?10, ?11, ?12, ?13, ?14, 0, '', '', ?15, ?16, ?17, 0)");
    for (const Document &d : m_docs) {
        const Party &p = m_parties[static_cast<std::size_t>(d.party)];
        // Settlements in number order: by day, then serial (the order of
        // the vector already).
        qint64 paid = 0;
        QString history;
        for (int si : d.settlements) {
            const Settlement &st = m_settlements[static_cast<std::size_t>(si)];
            paid += st.amount;
            history += m_days[static_cast<std::size_t>(st.day)].toString(Qt::ISODate) + QStringLiteral(" 金额:")
                       + FormatGeneral(cents(st.amount)) + QLatin1Char(';');
        }
        // The amount in words is made from the formatted total.
        const QString totalText = FormatGeneral(cents(d.total));
        h.text(1, d.djh).text(2, p.khmc).text(3, p.pyzjh).text(4, p.khdh).text(5, p.khdz);
        h.text(6, dateText(m_days[static_cast<std::size_t>(d.day)])).text(7, d.handler).number(8, tenths(d.weight));
        h.number(9, cents(d.total)).text(10, p.ywy).text(11, d.outbound ? "出库单" : "入库单");
        // Paid plus unpaid always equals the total. Unpaid includes settlements that fell past the
        // last day.
        h.text(12, utf8(AmountToCapitals(totalText))).number(13, cents(paid)).number(14, cents(d.total - paid));
        h.number(15, d.rolls).text(16, utf8(history)).text(17, d.returned ? "是" : "否").run();
    }
    m_stats.documents = static_cast<qint64>(m_docs.size());
}

// One stock row per goods key, from the totals makeDocument posted. je divides the value × 1000
// back to units.
void Books::writeStock()
{
    Stmt s(m_db, "insert into x_jxcb (spmc, xhgg, dw, jx, sl, je, zd1, zd2, zd3, zd4, zd5, zd6, zd7, zd8) "
                 "values (?1, ?2, ?3, '', ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    for (const Goods &g : m_goods) {
        s.text(1, g.spmc).text(2, g.xhgg).text(3, g.dw).number(4, tenths(g.sl));
        s.number(5, static_cast<double>(g.jeMilli) / 1000.0);
        for (int r = 0; r < 8; ++r)
            s.number(6 + r, tenths(g.zd[r]));
        s.run();
        // pickGoods can leave stock below zero when no candidate had enough.
        if (g.sl < 0)
            ++m_stats.negativeStockRows;
    }
}

// Sorted by key, so rows go in by party, then goods, with the sale kind (bit 0 clear) before the
// purchase kind.
void Books::writeRememberedPrices()
{
    std::vector<std::pair<std::uint64_t, qint64>> prices(m_prices.begin(), m_prices.end());
    std::sort(prices.begin(), prices.end());
    Stmt s(m_db, "insert into x_khdjb (khmc, spmc, xhgg, xsdj, bz) values (?1, ?2, ?3, ?4, ?5)");
    for (const auto &[key, price] : prices) {
        const Party &p = m_parties[static_cast<std::size_t>(key >> 32)];
        // The low 32 bits without the kind bit give the goods index.
        const Goods &g = m_goods[static_cast<std::size_t>((key & 0xffffffffu) >> 1)];
        s.text(1, p.khmc).text(2, g.spmc).text(3, g.xhgg).number(4, cents(price));
        s.text(5, (key & 1u) ? "进货单" : "销售单").run();
    }
    m_stats.rememberedPrices = static_cast<qint64>(prices.size());
}

GenStats Books::make()
{
    QElapsedTimer clock;
    clock.start();
    // 300 working days per year, and one settlement list per day.
    m_days = WorkingDays(m_o.lastDay, m_o.years * 300);
    m_settlementsByDay.assign(m_days.size(), {});
    m_stats.firstDay = m_days.front();
    m_stats.lastDay = m_days.back();

    // Bulk writing: the indexes are made once at the end, from the schema's
    // own statements as the supplied database holds them.
    std::vector<QByteArray> indexes;
    {
        // Index statements are read before dropping so they can be replayed unchanged after the
        // data is in. sql is null for automatic indexes, which SQLite does not allow to be
        // dropped.
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, "select name, sql from sqlite_master where type='index' and sql is not null", -1, &st,
                           nullptr);
        std::vector<QByteArray> names;
        while (sqlite3_step(st) == SQLITE_ROW) {
            names.push_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            indexes.push_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        for (const QByteArray &n : names)
            exec(("drop index " + n).constData());
    }

    // Master data and the first days share this transaction, and lines then commit in batches.
    exec("BEGIN");
    makeStaff();
    makeParties();
    makeGoods();
    makeManufacturers();
    makePhrases();
    say(QStringLiteral("master data: %1 parties, %2 goods (%3 s)")
            .arg(m_stats.parties)
            .arg(m_stats.goods)
            .arg(clock.elapsed() / 1000.0, 0, 'f', 1));

    {
        Stmt line(m_db,
                  "insert into x_djmxb (iid, djh, khmc, khzjh, khdh, khdz, drq, jsr, spmc, spzjh, xhgg, dw, dj, sl, "
                  "je, ylk, ywy, sccj, jx, ph, zl, yxrq, djlx, bz, jhdj, zkl, zkdj, dgtcje, tcje, sgdh, zd1, zd2, "
                  "zd3, zd4, zd5, zd6, zd7, zd8, zd9, zd10, ts, mx, zdjh, sfth) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                  "?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, "
                  "?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40, ?41, ?42, ?43, ?44)");
        for (int day = 0; day < static_cast<int>(m_days.size()); ++day) {
            makeDay(day, line);
            // The transaction is committed and a new one begun, so no transaction holds much more
            // than 200,000 lines.
            if (m_linesInTransaction >= 200000) {
                exec("COMMIT");
                exec("BEGIN");
                m_linesInTransaction = 0;
            }
            // A progress line every 300 days, which is one generated year.
            if ((day + 1) % 300 == 0)
                say(QStringLiteral("year %1: %2 documents, %3 lines (%4 s)")
                        .arg((day + 1) / 300)
                        .arg(m_docs.size())
                        .arg(m_stats.lines)
                        .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        }
    }
    // These three need every document and settlement, so they follow the day loop inside the final
    // transaction.
    writeSettlementsAndHeaders();
    writeStock();
    writeRememberedPrices();
    // The work table numbers its lines on from the highest saved line (the
    // save copies work lines with their iid into the saved lines).
    {
        Stmt seq(m_db, "insert into sqlite_sequence (name, seq) values ('x_djmxlsb', ?1)");
        seq.integer(1, m_lineId).run();
    }
    exec("COMMIT");
    say(QStringLiteral("rows written: %1 settlements, %2 remembered prices (%3 s)")
            .arg(m_stats.settlements)
            .arg(m_stats.rememberedPrices)
            .arg(clock.elapsed() / 1000.0, 0, 'f', 1));

    // The indexes are rebuilt in their own transaction from the saved statements.
    exec("BEGIN");
    for (const QByteArray &sql : indexes)
        exec(sql.constData());
    exec("COMMIT");
    say(QStringLiteral("indexes made (%1 s)").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    return m_stats;
}

} // namespace

QString GeneratorVersion()
{
    // Raise the number whenever the rows the generator writes change; the
    // schema's statements, a mnemonic code and the page size follow the
    // program.
    const QByteArray schema =
        QCryptographicHash::hash(SchemaStatements().join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Md5);
    // The text is "1 ", the first eight hex digits of an MD5 of the joined schema statements, the
    // pinyin initials of a fixed sample name, and the page size. A change in any of these changes
    // the text.
    return QStringLiteral("1 ") + QString::fromLatin1(schema.toHex().left(8)) + QLatin1Char(' ')
           + TextToPinyinInitials(QStringLiteral("绍兴恒丰布行全棉府绸21S")) + QStringLiteral(" %1").arg(kPageSize);
}

// Steps back one calendar day at a time from lastDay, keeping days that are neither Sunday nor in
// the break until count are kept, then reverses to oldest first. lastDay itself is kept only if it
// is a working day.
std::vector<QDate> WorkingDays(const QDate &lastDay, int count)
{
    std::vector<QDate> days;
    days.reserve(static_cast<std::size_t>(count));
    for (QDate d = lastDay; static_cast<int>(days.size()) < count; d = d.addDays(-1))
        if (d.dayOfWeek() != Qt::Sunday && !isBreak(d))
            days.push_back(d);
    std::reverse(days.begin(), days.end());
    return days;
}

GenOptions SizeOptions(const QString &size)
{
    // Only the listed fields change; docsPerDay, seed and lastDay keep their defaults.
    GenOptions o;
    if (size == QLatin1String("small")) {
        o.years = 1;
        o.parties = 2000;
        o.goods = 5000;
    } else if (size == QLatin1String("large")) {
        o.years = 10;
        o.parties = 10000;
        o.goods = 20000;
    } else {
        throw AppError(QStringLiteral("unknown size '%1' (small or large)").arg(size));
    }
    return o;
}

GenStats GenerateDatabase(const QString &path, const QByteArray &key, const GenOptions &options,
                          const std::function<void(const QString &)> &progress)
{
    // Fewer than ten parties or goods, no years, or no documents per day are refused before any
    // file is made.
    if (options.years < 1 || options.parties < 10 || options.goods < 10 || options.docsPerDay < 1)
        throw AppError(QStringLiteral("sizes too small"));
    MakeSuppliedDatabase(path, key);
    // The file exists from here on, so the catch below removes it whatever fails afterwards.
    try {
        Connection connection;
        connection.open(path, key);
        // The file is written as the program wrote files before it kept sales
        // summaries: the benchmarks bring it to this version through the
        // program's own upgrade, as a trader's file is brought.
        DropSalesSummaries(connection);
        // Made in one go by one writer: no journal on disk and no syncs until
        // the file is closed; a large page cache keeps the index builds in
        // memory.
        connection.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        connection.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // A negative cache_size counts kibibytes: 524,288 KiB is 512 MiB.
        connection.exec(QStringLiteral("PRAGMA cache_size=-524288"));
        connection.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
        Books books(connection.handle(), options, progress);
        const GenStats stats = books.make();
        connection.close();
        return stats;
    } catch (...) {
        // An exception of any type removes the half-made file and is rethrown unchanged.
        QFile::remove(path);
        throw;
    }
}
