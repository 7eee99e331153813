/*
 * Recounts the sales summaries from the saved sale lines and reports every disagreement.
 * SummaryDifferences reads the last closed month, turns each 出库单 line of x_djmxb into exact
 * integer sums (millionths, the margin in millionths of millionths) and adds them under
 * period-and-key strings for goods and for parties; lines that cannot be held exactly are
 * collected instead. It then reads x_sphzb and x_khhzb into the same keys, compares both ways, and
 * checks that x_hzmxb lists exactly the left-out lines. ExpectSummariesMatchLines wraps this as a
 * non-fatal GoogleTest expectation.
 */
#include "support/summarycheck.h"

#include "data/connection.h"
#include "data/query.h"

#include <QMap>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The margin in millionths of a millionth, the other figures in millionths.
struct Sums {
    // hs counts the lines summed; a summary row with hs 0 must have every other figure 0 too.
    qint64 sl = 0, je = 0, tcje = 0, hs = 0;
    // The margin is (dj - jhdj) × sl with both factors in millionths; two figures up to 10^15
    // multiply past qint64, hence 128 bits.
    __int128 ml = 0;
    bool operator==(const Sums &o) const
    {
        return sl == o.sl && je == o.je && ml == o.ml && tcje == o.tcje && hs == o.hs;
    }
    QString text() const
    {
        // Division truncates toward zero, so ml 2500000123 prints as "2500 + 123" and ml -1000005
        // as "-1 - 5".
        const qint64 whole = static_cast<qint64>(ml / 1000000), rest = static_cast<qint64>(ml % 1000000);
        return QStringLiteral("sl %1 je %2 ml %3 (x10^6) %4 tcje %5 hs %6")
            .arg(sl)
            .arg(je)
            .arg(whole)
            .arg(rest >= 0 ? QStringLiteral("+ %1").arg(rest) : QStringLiteral("- %1").arg(-rest))
            .arg(tcje)
            .arg(hs);
    }
};

// Keys compare as the summaries' NOCASE columns do: ASCII letters folded.
QString folded(const QString &text)
{
    QString out = text;
    // Only A–Z are lowered; every other character stays, so "Ab棉" folds to "ab棉".
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return out;
}

// A number in whole millionths, when the summaries can hold it exactly: it
// is below a thousand million and the double nearest to those millionths.
// NULL is 0.
bool millionths(bool null, double value, qint64 *n)
{
    *n = 0;
    if (null)
        return true;
    // The negated test also rejects NaN.
    if (!(std::fabs(value) < 1e9))
        return false;
    *n = std::llrint(value * 1000000.0);
    // Exact only when the millionths convert back to the same double: 32.5 gives 32500000 and
    // passes; 0.0000001 rounds to 0 and fails.
    return static_cast<double>(*n) / 1000000.0 == value;
}

QString keyOf(const QStringList &parts)
{
    QStringList f;
    for (const QString &p : parts)
        f << folded(p);
    return f.join(QLatin1Char('|'));
}

} // namespace

QStringList SummaryDifferences(Connection &connection)
{
    QMap<QString, Sums> goods, party;
    // The closed rows hold the months up to the last closed one and the
    // lines without a date.
    Query stamp(&connection);
    stamp.add(QStringLiteral("select yf from x_hzbb"));
    stamp.open();
    // Months are "yyyy-MM" text, so string comparison orders them by date.
    const QString closed = stamp.text(QStringLiteral("yf"));
    Query lines(&connection);
    lines.add(QStringLiteral("select iid, drq, spmc, xhgg, dw, spzjh, ywy, khmc, sl, je, dj, jhdj, tcje from x_djmxb "
                             "where djlx= :djlx"));
    lines.setParam(QStringLiteral("djlx"), QStringLiteral("出库单"));
    lines.open();
    QStringList leftOut;
    for (lines.first(); !lines.eof(); lines.next()) {
        auto text = [&](const char *c) { return lines.text(QString::fromLatin1(c)); };
        auto null = [&](const char *c) { return lines.isNull(QString::fromLatin1(c)); };
        auto number = [&](const char *c) { return lines.number(QString::fromLatin1(c)); };
        Sums s;
        qint64 dj = 0, jhdj = 0;
        bool exact = millionths(null("sl"), number("sl"), &s.sl) && millionths(null("je"), number("je"), &s.je)
                     && millionths(null("tcje"), number("tcje"), &s.tcje) && millionths(null("dj"), number("dj"), &dj)
                     && millionths(null("jhdj"), number("jhdj"), &jhdj);
        // A NULL price, cost or weight gives the line a margin of 0 rather than making it inexact.
        const bool noMargin = null("dj") || null("jhdj") || null("sl");
        // Margins of nine million yuan and more are left to the lines.
        exact = exact && (noMargin || std::fabs((number("dj") - number("jhdj")) * number("sl")) < 9e6);
        s.ml = noMargin ? 0 : static_cast<__int128>(dj - jhdj) * s.sl;
        s.hs = 1;
        const QString drq = text("drq");
        // Only a date of ten characters or more has a month: "2024-05-09" gives "2024-05";
        // anything shorter counts as undated.
        const QString month = drq.size() >= 10 ? drq.left(7) : QString();
        // An inexact line enters neither summary, only the left-out list as "month|iid".
        if (!exact) {
            leftOut << month + QLatin1Char('|') + text("iid");
            continue;
        }
        const QStringList goodsKey = {text("spmc"), text("xhgg"), text("dw"), text("spzjh"), text("ywy")};
        QStringList periods;
        // With closed "2024-04", a line of 2024-03-15 adds to "*" and to "2024-03", one of
        // 2024-05-02 only to "2024-05", and an undated one only to "*".
        if (month.isEmpty() || month <= closed)
            periods << QStringLiteral("*");
        if (!month.isEmpty())
            periods << month;
        for (const QString &period : periods) {
            Sums &g = goods[period + QLatin1Char('|') + keyOf(goodsKey)];
            g.sl += s.sl, g.je += s.je, g.ml += s.ml, g.tcje += s.tcje, g.hs += 1;
        }
        // Party sums carry no margin or commission and take only dated lines.
        if (!month.isEmpty()) {
            Sums &p = party[month + QLatin1Char('|') + keyOf({text("khmc"), text("ywy")})];
            p.sl += s.sl, p.je += s.je, p.hs += 1;
        }
    }

    QStringList differences;
    auto compare =
        [&](const QString &table, const QStringList &keys, bool withMargin, const QMap<QString, Sums> &want) {
        Query rows(&connection);
        rows.add(QStringLiteral("select * from %1").arg(table));
        rows.open();
        QMap<QString, Sums> have;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList parts;
            for (const QString &k : keys)
                parts << rows.text(k);
            const QString period = rows.text(QStringLiteral("qj"));
            // An empty qj is the closed row "*", matching the recount's key.
            const QString key = (period.isEmpty() ? QStringLiteral("*") : period) + QLatin1Char('|') + keyOf(parts);
            Sums s;
            s.sl = rows.integer(QStringLiteral("sl"));
            s.je = rows.integer(QStringLiteral("je"));
            // Without margin, ml and tcje stay 0 as in the recount's party sums; otherwise ml is
            // the whole column × 10^6 plus the mlr remainder.
            if (withMargin) {
                s.ml = static_cast<__int128>(rows.integer(QStringLiteral("ml"))) * 1000000
                       + rows.integer(QStringLiteral("mlr"));
                s.tcje = rows.integer(QStringLiteral("tcje"));
            }
            s.hs = rows.integer(QStringLiteral("hs"));
            if (s.hs == 0) {
                // A row whose lines are all gone holds nothing.
                if (!(s == Sums()))
                    differences << QStringLiteral("%1 %2: no line but %3").arg(table, key, s.text());
                continue;
            }
            // A repeated key is reported, and the later row replaces the earlier one in the
            // comparison.
            if (have.contains(key))
                differences << QStringLiteral("%1 %2: twice").arg(table, key);
            have.insert(key, s);
        }
        for (auto it = want.cbegin(); it != want.cend(); ++it) {
            const auto found = have.constFind(it.key());
            if (found == have.cend())
                differences << QStringLiteral("%1 %2: missing, the lines hold %3").arg(table, it.key(), it->text());
            else if (!(*found == *it))
                differences
                    << QStringLiteral("%1 %2: %3, the lines hold %4").arg(table, it.key(), found->text(), it->text());
        }
        for (auto it = have.cbegin(); it != have.cend(); ++it)
            if (!want.contains(it.key()))
                differences << QStringLiteral("%1 %2: %3 for no line").arg(table, it.key(), it->text());
    };
    compare(QStringLiteral("x_sphzb"),
            {QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("dw"), QStringLiteral("spzjh"),
             QStringLiteral("ywy")},
            true, goods);
    compare(QStringLiteral("x_khhzb"), {QStringLiteral("khmc"), QStringLiteral("ywy")}, false, party);
    // The lines left out are listed by their months, each once.
    Query listed(&connection);
    listed.add(QStringLiteral("select qj, iid from x_hzmxb"));
    listed.open();
    QStringList have;
    for (listed.first(); !listed.eof(); listed.next())
        have << listed.text(QStringLiteral("qj")) + QLatin1Char('|') + listed.text(QStringLiteral("iid"));
    have.sort();
    leftOut.sort();
    // Both lists are sorted first, so only a line listed twice, missing, or under another month
    // shows up here.
    if (have != leftOut)
        differences << QStringLiteral("x_hzmxb: %1, the lines left out %2")
                           .arg(have.join(QLatin1Char(',')), leftOut.join(QLatin1Char(',')));
    return differences;
}

void ExpectSummariesMatchLines(Connection &connection, const QString &step)
{
    const QStringList differences = SummaryDifferences(connection);
    // EXPECT_TRUE lets the test go on; every difference goes into the one message.
    EXPECT_TRUE(differences.isEmpty()) << "after " << step.toStdString() << ":\n"
                                       << differences.join(QLatin1Char('\n')).toStdString();
}
