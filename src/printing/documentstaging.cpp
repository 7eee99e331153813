/*
 * Fills the print staging tables tb_khb and tb_mxb from the entry work table x_djmxlsb. Each work
 * line becomes one tb_mxb row holding its values as text. One tb_khb row is written per distinct
 * zdjh page key, each carrying the same header values plus that key. The header combines the first
 * work line's fields, the figures from the boxes, the company texts in Global, and totals summed
 * from x_djhzb for the same khmc. The reads use DemoDM's shared queries; the deletes and inserts
 * share one transaction. WriteHeaderOntoWorkLines separately writes one header's values onto the
 * work lines.
 */
#include "printing/documentstaging.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "printing/pagekeys.h"
#include "services/capitals.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <vector>

namespace {

// The ten columns of a line listed here drive the count zps and are staged as text, blank when 0.
const char *const kRollWeights[] = {"zd1", "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zd8", "zd9", "zd10"};

// A number column as text: the general form, "" for Null.
QString numberText(const Query &q, const QString &field)
{
    return q.isNull(field) ? QString() : FormatGeneral(q.number(field));
}

// A stored date as text: "yyyy-MM-dd", with " H:mm:ss" only when it has a
// time; "" for Null.
QString dateText(const Query &q, const QString &field)
{
    if (q.isNull(field))
        return QString();
    const QString stored = q.text(field).trimmed();
    // Only a text longer than a bare "yyyy-MM-dd" can hold a time. The formats are tried in turn:
    // with seconds before without, and two-digit hours before one.
    if (stored.size() > 10) {
        for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd H:mm"}) {
            const QDateTime moment = QDateTime::fromString(stored, QLatin1String(format));
            if (moment.isValid())
                return DateTimeToText(moment);
        }
    }
    const QDate date = DateFromStored(stored);
    // A text that parses as neither a date-time nor a date is staged as stored.
    return date.isValid() ? DateToText(date) : stored;
}

// A line's amount in capitals (a return line's amount is below 0).
QString lineCapitals(const Query &q)
{
    // A Null amount still goes through AmountToCapitals, with an empty text.
    if (q.isNull(QStringLiteral("je")))
        return AmountToCapitals(QString());
    return SignedCapitals(q.number(QStringLiteral("je")));
}

using Values = std::vector<std::pair<QString, QVariant>>;

// qin is closed and cleared first because the same shared query writes every row. The pieces are
// added in order to form one statement, and each value is bound by its name.
void insertRow(const QStringList &pieces, const Values &values)
{
    Query &qin = DemoDM->qin;
    qin.close();
    qin.clear();
    for (const QString &piece : pieces)
        qin.add(piece);
    for (const auto &[name, value] : values)
        qin.setParam(name, value);
    qin.execSQL();
}

// Returns 0 when the query gives no row; the sum is read through the alias expr1001 that each
// statement gives it. djh is bound only when saved is true, matching the statements that use :djh.
double sumOverParty(const QString &statement, const QString &documentNo, const QString &party, bool saved)
{
    Query &qsum = DemoDM->qsum;
    qsum.close();
    qsum.clear();
    qsum.add(statement);
    if (saved)
        qsum.setParam(QStringLiteral("djh"), documentNo);
    qsum.setParam(QStringLiteral("khmc"), party);
    qsum.open();
    qsum.first();
    const double value = qsum.eof() ? 0 : qsum.number(QStringLiteral("expr1001"));
    qsum.close();
    return value;
}

} // namespace

QString DocumentTitle(bool outbound, double total)
{
    // The title follows the sign of the total, so a negative total gives the second title of each
    // pair.
    if (outbound)
        return total < 0 ? QStringLiteral("销售退货单") : QStringLiteral("销售单");
    return total < 0 ? QStringLiteral("入库退货单") : QStringLiteral("入库单");
}

QString SignedCapitals(double amount)
{
    // A negative amount is written as its absolute value after the prefix: -12.5 goes to
    // AmountToCapitals as the general text of 12.5.
    if (amount < 0)
        return QStringLiteral("负") + AmountToCapitals(FormatGeneral(std::fabs(amount)));
    return AmountToCapitals(FormatGeneral(amount));
}

void FillDocumentStaging(const EntryPageBoxes &boxes)
{
    // The figures first: a total or paid-now text that does not convert
    // stops the fill before anything is written.
    const double total = RoundMoney(StrToFloat(boxes.totalAmount));
    const double paid = RoundMoney(StrToFloat(boxes.paidNow));

    Query &qcx = DemoDM->qcx;
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    qcx.open();

    // Roll count: the roll weights that round (halves to even) to a whole
    // number other than 0.
    int rolls = 0;
    // Counts cells, not lines. Example: weights 0.4, 0.6 and 1.5 on one line round to 0, 1 and 2,
    // so that line adds 2.
    for (qcx.first(); !qcx.eof(); qcx.next())
        for (const char *field : kRollWeights)
            if (RoundHalfEven(qcx.number(QLatin1String(field))) != 0)
                ++rolls;

    // One staging line per work line.
    std::vector<Values> lines;
    // qcx is walked a second time from first(). Each line's values carry the parameter names of
    // the tb_mxb insert below.
    for (qcx.first(); !qcx.eof(); qcx.next()) {
        Values v;
        for (const char *field : {"djh", "khmc", "khdh", "khdz", "jsr", "spmc", "spzjh", "xhgg", "dw", "ylk", "ywy",
                                  "sccj", "jx", "ph", "zl", "bz", "zdjh", "sgdh", "mx"})
            v.emplace_back(QLatin1String(field), qcx.text(QLatin1String(field)));
        // khzjh is always staged as an empty text.
        v.emplace_back(QStringLiteral("khzjh"), QString());
        v.emplace_back(QStringLiteral("drq"), dateText(qcx, QStringLiteral("drq")));
        v.emplace_back(QStringLiteral("yxrq"), dateText(qcx, QStringLiteral("yxrq")));
        for (const char *field : {"dj", "sl", "je", "zkdj"})
            v.emplace_back(QLatin1String(field), numberText(qcx, QLatin1String(field)));
        v.emplace_back(QStringLiteral("jedx"), lineCapitals(qcx));
        for (const char *field : kRollWeights) {
            const double weight = qcx.number(QLatin1String(field));
            // A zero weight is staged as an empty text rather than "0"; ts, below, is always
            // formatted.
            v.emplace_back(QLatin1String(field), weight == 0 ? QString() : FormatGeneral(weight));
        }
        v.emplace_back(QStringLiteral("ts"), FormatGeneral(qcx.number(QStringLiteral("ts"))));
        lines.push_back(std::move(v));
    }

    // Is this number saved? Then only the party's documents that sort
    // before it count as earlier; otherwise all its saved documents do.
    qcx.close();
    qcx.clear();
    // count(*) always returns one row, so first() lands on it.
    qcx.add(QStringLiteral("select count(*) as expr1001 from x_djhzb where djh= :djh "));
    qcx.setParam(QStringLiteral("djh"), boxes.number);
    qcx.open();
    qcx.first();
    const bool saved = qcx.integer(QStringLiteral("expr1001")) != 0;
    double earlierBalance = 0;
    double earlierPaid = 0;
    // For a saved number, only that party's documents whose djh compares less than it count as
    // earlier, so the document itself and later ones are left out.
    if (saved) {
        earlierBalance = sumOverParty(
            QStringLiteral("select sum(wfkje) as expr1001 from x_djhzb where djh< :djh and khmc= :khmc "),
            boxes.number, boxes.party, true);
        earlierPaid = sumOverParty(
            QStringLiteral("select sum(yfkje) as expr1001 from x_djhzb where djh< :djh and   khmc= :khmc "),
            boxes.number, boxes.party, true);
    } else {
        earlierBalance = sumOverParty(QStringLiteral("select sum(wfkje) as expr1001 from x_djhzb where khmc= :khmc "),
                                      boxes.number, boxes.party, false);
        earlierPaid = sumOverParty(QStringLiteral("select sum(yfkje) as expr1001 from x_djhzb where  khmc= :khmc "),
                                   boxes.number, boxes.party, false);
    }
    earlierBalance = RoundMoney(earlierBalance);
    earlierPaid = RoundMoney(earlierPaid);
    // Example: earlier balance 300, total 1000, paid now 400: unpaid is 600 and balance is 900.
    const double unpaid = RoundMoney(total - paid);
    const double balance = RoundMoney(earlierBalance + unpaid);

    // The header values every page shares, from the first work line.
    qcx.close();
    qcx.clear();
    qcx.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    qcx.open();
    qcx.first();
    Values header;
    for (const char *field : {"khmc", "khdh", "khdz", "jsr", "djh"})
        header.emplace_back(QLatin1String(field), qcx.text(QLatin1String(field)));
    header.emplace_back(QStringLiteral("drq"), dateText(qcx, QStringLiteral("drq")));
    // gsmc is the company name followed directly by the title chosen from the direction and the
    // sign of the total.
    header.emplace_back(QStringLiteral("gsmc"), Global->str_gsmc + DocumentTitle(boxes.outbound, total));
    header.emplace_back(QStringLiteral("gsdh"), Global->str_gsdh);
    header.emplace_back(QStringLiteral("gsdz"), Global->str_gsdz);
    // When nothing is paid now, ylk is the fixed text; any other amount is written with Format00.
    header.emplace_back(QStringLiteral("ylk"), paid == 0 ? QStringLiteral("0元") : Format00(paid));
    header.emplace_back(QStringLiteral("ywy"), boxes.salesperson);
    header.emplace_back(QStringLiteral("zjedx"), SignedCapitals(total));
    header.emplace_back(QStringLiteral("zje"), Format00(total));
    header.emplace_back(QStringLiteral("zsl"), boxes.totalWeight);
    header.emplace_back(QStringLiteral("sgdh"), boxes.manualNo);
    header.emplace_back(QStringLiteral("qcje"), Format00(earlierBalance));
    // bcje and ljhkje use the general form, while qcje, ljje and zje use Format00.
    header.emplace_back(QStringLiteral("bcje"), FormatGeneral(unpaid));
    header.emplace_back(QStringLiteral("ljje"), Format00(balance));
    header.emplace_back(QStringLiteral("ljhkje"), FormatGeneral(RoundMoney(paid + earlierPaid)));
    header.emplace_back(QStringLiteral("yhzh"), Global->stryh_r);
    header.emplace_back(QStringLiteral("jlz"), Global->strjlz_r);
    header.emplace_back(QStringLiteral("zbz"), boxes.remark);
    // zps is bound as a number, while the other header values are bound as text.
    header.emplace_back(QStringLiteral("zps"), static_cast<double>(rolls));
    qcx.close();

    // One header row per page, in page-number order.
    Query &qz = DemoDM->qz;
    qz.close();
    qz.clear();
    qz.add(QStringLiteral("select distinct zdjh from x_djmxlsb order by zdjh "));
    qz.open();
    QStringList pageKeys;
    for (qz.first(); !qz.eof(); qz.next())
        pageKeys << qz.text(QStringLiteral("zdjh"));
    // The keys are put in the order SortPageKeys gives them, whatever order the database returned,
    // and the header rows are inserted in that order.
    SortPageKeys(pageKeys);

    // The deletes and all the inserts happen inside this transaction, which is committed only
    // after the last row is written.
    Transaction transaction(DemoDM->democnn);
    Query &qdel = DemoDM->qdel;
    // Both staging tables are emptied before any insert, so they hold only this document's rows.
    for (const char *statement : {"delete from tb_khb ", "delete from tb_mxb "}) {
        qdel.close();
        qdel.clear();
        qdel.add(QLatin1String(statement));
        qdel.execSQL();
    }
    // The pieces join into one insert statement; each named parameter in it has a value of the
    // same name in every staged line.
    const QStringList linePieces = {
        QStringLiteral("insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,ylk,ywy,"
                       "sccj,jx,ph,zl,yxrq,bz,zdjh,zkdj,sgdh  "),
        QStringLiteral(",zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,zd9,zd10,ts,mx)"),
        QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:ylk,"
                       ":ywy,:sccj,:jx,:ph,:zl,:yxrq,:bz,:zdjh,:zkdj,:sgdh "),
        QStringLiteral(" ,:zd1,:zd2,:zd3,:zd4,:zd5,:zd6,:zd7,:zd8,:zd9,:zd10,:ts,:mx ) "),
    };
    for (const Values &line : lines)
        insertRow(linePieces, line);

    const QStringList headerPieces = {
        QStringLiteral("insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,zjedx,zdjh,zje,zsl,sgdh,"
                       "qcje,bcje,ljje,ljhkje,yhzh,jlz,zbz,zps) "),
        QStringLiteral(" values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:ylk,:ywy,:zjedx,:zdjh,:zje,:zsl,"
                       ":sgdh,:qcje,:bcje,:ljje,:ljhkje,:yhzh,:jlz,:zbz,:zps )"),
    };
    for (const QString &key : pageKeys) {
        // Each page's row is a copy of the shared header with its own zdjh added.
        Values row = header;
        row.emplace_back(QStringLiteral("zdjh"), key);
        insertRow(headerPieces, row);
    }
    transaction.commit();

    // The shared queries, qkh and qdd included, are left closed.
    qz.close();
    qcx.close();
    DemoDM->qkh.close();
    DemoDM->qdd.close();
}

// The update has no where clause, so it sets these columns on every row of x_djmxlsb.
void WriteHeaderOntoWorkLines(const WorkLineHeader &header)
{
    Query q;
    q.add(QStringLiteral("update x_djmxlsb set jsr= :jsr,ywy= :ywy,khmc= :khmc,khdh= :khdh,khdz= :khdz,drq= :drq,"
                         "sgdh= :sgdh,djh= :djh "));
    q.setParam(QStringLiteral("jsr"), header.handler);
    q.setParam(QStringLiteral("ywy"), header.salesperson);
    q.setParam(QStringLiteral("khmc"), header.party);
    q.setParam(QStringLiteral("khdh"), header.phone);
    q.setParam(QStringLiteral("khdz"), header.address);
    q.setParam(QStringLiteral("drq"), header.date);
    q.setParam(QStringLiteral("sgdh"), header.manualNo);
    q.setParam(QStringLiteral("djh"), header.number);
    q.execSQL();
}
