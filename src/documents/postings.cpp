/*
 * Posts saved documents to the stock and keeps the settlement figures of their headers.
 * ApplyDocumentToStock reads a document's saved lines and runs one prepared update per line on the
 * x_jxcb row of its goods key, moving the chosen columns times a sign. PostDocumentStock and
 * ReverseDocumentStock only choose that sign and those columns; the reversal takes them from the
 * first saved line's kind and the header's returned flag. ReversedWeight gives the weight that
 * reversal would move for one goods key. The settlement functions read x_hkb rows by qkdh and
 * write into the x_djhzb header.
 */
#include "documents/postings.h"

#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"

#include <QDateTime>

namespace {

// djlx is compared exactly with these texts; any other text gives a reversal sign of 0.
const QString kOutbound = QStringLiteral("出库单");
const QString kInbound = QStringLiteral("入库单");

// The purchase price of a goods key as it stands now (0 when the goods are
// not on file).
double purchasePrice(const QString &spmc, const QString &xhgg)
{
    Query q;
    q.add(QStringLiteral("select * from x_spmcb where spmc= :spmc and xhgg= :xhgg "));
    q.setParam(QStringLiteral("spmc"), spmc);
    q.setParam(QStringLiteral("xhgg"), xhgg);
    q.open();
    // A goods key that is not on file gives 0, so its weight still moves while its value change is
    // 0.
    return q.isEmpty() ? 0.0 : q.number(QStringLiteral("jhdj"));
}

// A stored settlement date as the history shows it: the date, and the time
// only when it is not midnight.
QString historyDateText(const Query &q)
{
    const QString stored = q.text(QStringLiteral("djrq"));
    const QDate date = DateFromStored(stored);
    // A stored text that does not read as a date is shown unchanged.
    if (!date.isValid())
        return stored;
    QTime time(0, 0);
    // Text past the ten characters of the date is read as a clock from the twelfth character on,
    // with or without seconds; a clock that cannot be read leaves midnight.
    if (stored.size() > 10) {
        const QString clock = stored.mid(11).trimmed();
        QTime t = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(clock, QStringLiteral("H:mm"));
        if (t.isValid())
            time = t;
    }
    return DateTimeToText(QDateTime(date, time));
}

// The sign the reversal of a saved document gives its lines: the kind of
// its first saved line holds for all of them, "出库单" puts them back (+1),
// "入库单" takes them out (-1); another kind, or no saved line, reverses
// nothing (0).
int reversalSign(const QString &djh)
{
    Query q;
    q.add(QStringLiteral("select * from x_djmxb where djh= :djh "));
    q.setParam(QStringLiteral("djh"), djh);
    q.open();
    if (q.isEmpty())
        return 0;
    const QString kind = q.text(QStringLiteral("djlx"));
    // Only the first row the select returns decides the sign for the whole document.
    return kind == kOutbound ? 1 : kind == kInbound ? -1 : 0;
}

} // namespace

int ApplyDocumentToStock(const QString &djh, int sign)
{
    return ApplyDocumentToStock(djh, sign, StockColumns::All);
}

int ApplyDocumentToStock(const QString &djh, int sign, StockColumns columns)
{
    Query lines;
    lines.add(QStringLiteral("select * from x_djmxb  where djh= :djh  "));
    lines.setParam(QStringLiteral("djh"), djh);
    lines.open();

    // All sets both flags, WeightAndValue only weight, Rolls only rolls; one statement is prepared
    // and its parameters are set again for each line.
    const bool rolls = columns != StockColumns::WeightAndValue;
    const bool weight = columns != StockColumns::Rolls;
    Query update;
    if (columns == StockColumns::All)
        update.add(QStringLiteral("update x_jxcb set zd1=zd1+ :t1,zd2=zd2+ :t2,zd3=zd3+ :t3,zd4=zd4+ :t4,zd5=zd5+ :t5,"
                                  "zd6=zd6+ :t6,zd7=zd7+ :t7,zd8=zd8+ :t8, sl=sl+ :sl,je=round(je+ :je,2)  "
                                  "where spmc= :spmc and xhgg= :xhgg  "));
    else if (weight)
        update.add(
            QStringLiteral("update x_jxcb set sl=sl+ :sl,je=round(je+ :je,2)  where spmc= :spmc and xhgg= :xhgg  "));
    else
        update.add(QStringLiteral("update x_jxcb set zd1=zd1+ :t1,zd2=zd2+ :t2,zd3=zd3+ :t3,zd4=zd4+ :t4,"
                                  "zd5=zd5+ :t5,zd6=zd6+ :t6,zd7=zd7+ :t7,zd8=zd8+ :t8 "
                                  "where spmc= :spmc and xhgg= :xhgg  "));
    const double s = sign;
    int applied = 0;
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString spmc = lines.text(QStringLiteral("spmc"));
        const QString xhgg = lines.text(QStringLiteral("xhgg"));
        if (rolls)
            for (int i = 1; i <= 8; ++i)
                update.setParam(QStringLiteral("t%1").arg(i), s * lines.number(QStringLiteral("zd%1").arg(i)));
        if (weight) {
            const double jhdj = purchasePrice(spmc, xhgg);
            const double sl = lines.number(QStringLiteral("sl"));
            update.setParam(QStringLiteral("sl"), s * sl);
            // Example: sign -1, sl 25.5 and jhdj 10 give je -255.00; the statement rounds the new
            // stock value to the fen again.
            update.setParam(QStringLiteral("je"), RoundMoney(s * sl * jhdj));
        }
        update.setParam(QStringLiteral("spmc"), spmc);
        update.setParam(QStringLiteral("xhgg"), xhgg);
        update.execSQL();
        // Each line is counted, whether or not a stock row matched its goods key.
        ++applied;
    }
    return applied;
}

int PostDocumentStock(const QString &djh, bool outbound)
{
    // Outbound takes the lines out (-1), inbound puts them in (+1).
    return ApplyDocumentToStock(djh, outbound ? -1 : 1);
}

int ReverseDocumentStock(const QString &djh)
{
    const int sign = reversalSign(djh);
    if (sign == 0)
        return 0;
    const StockColumns columns = DocumentIsReturned(djh) ? StockColumns::Rolls : StockColumns::All;
    return ApplyDocumentToStock(djh, sign, columns);
}

double ReversedWeight(const QString &djh, const QString &spmc, const QString &xhgg)
{
    const int sign = reversalSign(djh);
    // Matches ReverseDocumentStock: a returned document moves only roll weights, and a sign of 0
    // moves nothing.
    if (sign == 0 || DocumentIsReturned(djh))
        return 0;
    Query weight;
    weight.add(
        QStringLiteral("select sum(sl) as expr1001 from x_djmxb where djh= :djh and spmc= :spmc and xhgg= :xhgg "));
    weight.setParam(QStringLiteral("djh"), djh);
    weight.setParam(QStringLiteral("spmc"), spmc);
    weight.setParam(QStringLiteral("xhgg"), xhgg);
    weight.open();
    // Example: an outbound document with lines of 25.5 and 24.5 of this goods key gives 50; an
    // inbound one gives -50.
    return sign * weight.number(QStringLiteral("expr1001"));
}

bool DocumentIsReturned(const QString &djh)
{
    Query q;
    q.add(QStringLiteral("select * from x_djhzb where djh= :djh "));
    q.setParam(QStringLiteral("djh"), djh);
    q.open();
    // No header row counts as not returned; only the exact text "是" marks a return.
    return !q.isEmpty() && q.text(QStringLiteral("sfth")) == QStringLiteral("是");
}

QString SettlementHistoryText(const QString &djh)
{
    Query q;
    q.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh  order by zddh "));
    q.setParam(QStringLiteral("qkdh"), djh);
    q.open();
    QString history;
    // Two settlements of 100 and 50.5 give "<date> 金额:100;<date> 金额:50.5;".
    for (q.first(); !q.eof(); q.next())
        history += historyDateText(q) + QStringLiteral(" 金额:") + FormatGeneral(q.number(QStringLiteral("hkje")))
                   + QLatin1Char(';');
    return history;
}

void RebuildSettlementHistory(const QString &djh)
{
    Query q;
    q.add(QStringLiteral("update x_djhzb set sfrq= :sfrq where djh= :djh "));
    q.setParam(QStringLiteral("sfrq"), SettlementHistoryText(djh));
    q.setParam(QStringLiteral("djh"), djh);
    q.execSQL();
}

double SettlementSum(const QString &djh)
{
    Query q;
    q.add(QStringLiteral("select sum(hkje) as expr1001 from x_hkb where qkdh= :qkdh "));
    q.setParam(QStringLiteral("qkdh"), djh);
    q.open();
    return RoundMoney(q.number(QStringLiteral("expr1001")));
}

void RecomputeDocumentBalance(const QString &djh)
{
    // The sum and the history are read before the write; yfkje is bound once and used twice, and
    // wfkje is computed in the database from the header's current zje.
    const double paid = SettlementSum(djh);
    const QString history = SettlementHistoryText(djh);
    Query q;
    q.add(QStringLiteral("update x_djhzb set yfkje= :yfkje,wfkje=round(zje- :yfkje,2),sfrq= :sfrq where djh= :djh "));
    q.setParam(QStringLiteral("yfkje"), paid);
    q.setParam(QStringLiteral("sfrq"), history);
    q.setParam(QStringLiteral("djh"), djh);
    q.execSQL();
}
