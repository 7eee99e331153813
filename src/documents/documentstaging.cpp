/*
 * Builds the print staging rows for the document on the entry page. FillDocumentStaging reads the
 * work table x_djmxlsb in iid order and turns each line into a StagingLine value list. It also
 * counts the rolls, takes the balance block from the books (BooksBalance) or from the typed boxes,
 * and assembles one header value list that every page shares. ReplaceStagingRows then empties
 * tb_khb and tb_mxb and writes every line, plus one copy of the header per page key, inside one
 * Transaction on DemoDM->democnn. StagingLine, RollCount, PartyEarlierFigures, BooksBalance and
 * AppendBalance are exported so that a reprint can build the same values.
 */
#include "documents/documentstaging.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/pagekeys.h"
#include "documents/savedlines.h"
#include "services/capitals.h"

#include <QDateTime>
#include <QVariant>
#include <cmath>
#include <vector>

namespace {

// The ten roll-weight columns. StagingLine writes one staging value per name in this order,
// RollCount reads the same slots, and the tb_mxb insert in ReplaceStagingRows names the same
// zd1..zd10 columns.
const char *const kRollWeights[] = {"zd1", "zd2", "zd3", "zd4", "zd5", "zd6", "zd7", "zd8", "zd9", "zd10"};

// A number column as text: the general form, "" for Null.
QString numberText(const Query &q, const QString &field)
{
    // Null is tested before number() is read, so an unset column prints as an empty cell rather
    // than as a formatted number.
    return q.isNull(field) ? QString() : FormatGeneral(q.number(field));
}

// A stored date as text: "yyyy-MM-dd", with " H:mm:ss" only when it has a
// time; "" for Null.
QString dateText(const Query &q, const QString &field)
{
    if (q.isNull(field))
        return QString();
    const QString stored = q.text(field).trimmed();
    // Only text longer than a bare "yyyy-MM-dd" (10 characters) can carry a time. The four formats
    // cover one- and two-digit hours, with and without seconds, and the first that parses wins.
    if (stored.size() > 10) {
        for (const char *format :
             {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd H:mm"}) {
            const QDateTime moment = QDateTime::fromString(stored, QLatin1String(format));
            if (moment.isValid())
                return DateTimeToText(moment);
        }
    }
    // Without a time, or with a time no format parses, DateFromStored decides. Text it cannot read
    // is printed as stored rather than dropped.
    const QDate date = DateFromStored(stored);
    return date.isValid() ? DateToText(date) : stored;
}

// A line's amount in capitals (a return line's amount is below 0).
QString lineCapitals(const Query &q)
{
    // A Null amount bypasses SignedCapitals and its out-of-range notice, so whatever
    // AmountToCapitals writes for an empty text is what prints.
    if (q.isNull(QStringLiteral("je")))
        return AmountToCapitals(QString());
    return SignedCapitals(q.number(QStringLiteral("je")));
}

using Values = StagingValues;

// Adds the statement pieces in order, binds each name/value pair as a named parameter and
// executes. Each call opens a fresh Query on the demo connection.
void insertRow(const QStringList &pieces, const Values &values)
{
    Query qin(&DemoDM->democnn);
    for (const QString &piece : pieces)
        qin.add(piece);
    for (const auto &[name, value] : values)
        qin.setParam(name, value);
    qin.execSQL();
}

// The party is always bound as :khmc, but :djh is bound only when saved is true. The statement
// passed must therefore name :djh exactly when saved is true, as the two pairs in
// PartyEarlierFigures do.
double sumOverParty(const QString &statement, const QString &documentNo, const QString &party, bool saved)
{
    SqlParams params = {{QStringLiteral("khmc"), party}};
    if (saved)
        params.append({QStringLiteral("djh"), documentNo});
    return DemoDM->democnn.scalar<double>(statement, params);
}

} // namespace

// Only the sign of the total picks between the plain and the return title. For example, an
// outbound total of -120.5 gives the sales-return title, while 0 or more gives the sales title.
QString DocumentTitle(bool outbound, double total)
{
    if (outbound)
        return total < 0 ? QStringLiteral("销售退货单") : QStringLiteral("销售单");
    return total < 0 ? QStringLiteral("入库退货单") : QStringLiteral("入库单");
}

QString SignedCapitals(double amount)
{
    // The capitals are written from the absolute value so the sign can be added as a separate
    // prefix. For example, -35.2 gives the capitals of 35.2 with 负 in front.
    const QString capitals = AmountToCapitals(FormatGeneral(std::fabs(amount)));
    // Beyond what the capitals can write: said, never an empty line.
    if (capitals.isEmpty())
        return QString::fromUtf8(kCapitalsOutOfRange);
    return amount < 0 ? QStringLiteral("负") + capitals : capitals;
}

StagingValues StagingLine(const Query &q)
{
    // The plain text columns are copied as the query's text, unchanged; names can go in any order
    // because they bind by name.
    Values v;
    for (const char *field : {"djh", "khmc", "khdh", "khdz", "jsr", "spmc", "spzjh", "xhgg", "dw", "ylk", "ywy", "sccj",
                              "jx", "ph", "zl", "bz", "zdjh", "sgdh", "mx"})
        v.emplace_back(QLatin1String(field), q.text(QLatin1String(field)));
    // khzjh is never read from the line; every tb_mxb row gets an empty string for it.
    v.emplace_back(QStringLiteral("khzjh"), QString());
    v.emplace_back(QStringLiteral("drq"), dateText(q, QStringLiteral("drq")));
    v.emplace_back(QStringLiteral("yxrq"), dateText(q, QStringLiteral("yxrq")));
    for (const char *field : {"dj", "sl", "je", "zkdj"})
        v.emplace_back(QLatin1String(field), numberText(q, QLatin1String(field)));
    v.emplace_back(QStringLiteral("jedx"), lineCapitals(q));
    // A weight of exactly 0 becomes an empty string so unused slots print blank, while any other
    // weight, even 0.3, is written. RollCount treats 0.3 differently: it rounds to 0 and is not a
    // roll.
    for (const char *field : kRollWeights) {
        const double weight = q.number(QLatin1String(field));
        v.emplace_back(QLatin1String(field), weight == 0 ? QString() : FormatGeneral(weight));
    }
    // Unlike the roll weights, ts is always written through FormatGeneral, even when it is 0.
    v.emplace_back(QStringLiteral("ts"), FormatGeneral(q.number(QStringLiteral("ts"))));
    return v;
}

int RollCount(Query &lines)
{
    // The walk moves the query's cursor from first() to the end, so a caller that reads the rows
    // afterwards must reposition it. FillDocumentStaging does this by looping again from first().
    int rolls = 0;
    for (lines.first(); !lines.eof(); lines.next())
        for (const char *field : kRollWeights)
            if (RoundHalfEven(lines.number(QLatin1String(field))) != 0)
                ++rolls;
    return rolls;
}

EarlierFigures PartyEarlierFigures(const QString &documentNo, const QString &party, bool saved)
{
    EarlierFigures earlier;
    // A saved number limits the sums to the party's header rows with djh < this number. An unsaved
    // number has no place among them, so every header row of the party counts.
    if (saved) {
        earlier.balance =
            sumOverParty(QStringLiteral("select sum(wfkje) as expr1001 from x_djhzb where djh< :djh and khmc= :khmc "),
                         documentNo, party, true);
        earlier.paid = sumOverParty(
            QStringLiteral("select sum(yfkje) as expr1001 from x_djhzb where djh< :djh and   khmc= :khmc "), documentNo,
            party, true);
    } else {
        earlier.balance = sumOverParty(QStringLiteral("select sum(wfkje) as expr1001 from x_djhzb where khmc= :khmc "),
                                       documentNo, party, false);
        earlier.paid = sumOverParty(QStringLiteral("select sum(yfkje) as expr1001 from x_djhzb where  khmc= :khmc "),
                                    documentNo, party, false);
    }
    // Both sums are rounded to money after the query, so they match the fen-rounded figures
    // AppendBalance adds them to.
    earlier.balance = RoundMoney(earlier.balance);
    earlier.paid = RoundMoney(earlier.paid);
    return earlier;
}

std::optional<BalanceFigures> BooksBalance(const QString &djh)
{
    Query header(&DemoDM->democnn);
    header.add(QStringLiteral("select * from x_djhzb where djh= :djh "));
    header.setParam(QStringLiteral("djh"), djh);
    header.open();
    // With no header row there is no balance block at all, which AppendBalance turns into Null
    // columns.
    if (header.isEmpty())
        return std::nullopt;
    BalanceFigures figures;
    figures.paid = RoundMoney(header.number(QStringLiteral("yfkje")));
    figures.unpaid = RoundMoney(header.number(QStringLiteral("wfkje")));
    // The party is taken from the saved header row, not from the entry page's box. saved is true
    // because the row was just found in x_djhzb.
    figures.earlier = PartyEarlierFigures(djh, header.text(QStringLiteral("khmc")), true);
    return figures;
}

void AppendBalance(StagingValues &header, const std::optional<BalanceFigures> &figures, int rolls)
{
    if (figures) {
        const BalanceFigures &f = *figures;
        // The cumulative balance is the earlier balance plus this document's unpaid amount,
        // rounded again. For example, earlier 1200.5 and unpaid 300 give 1500.5, written through
        // Format00.
        const double balance = RoundMoney(f.earlier.balance + f.unpaid);
        // A zero paid amount is written as the literal "0元" rather than through Format00. bcje and
        // ljhkje use the general form, while qcje and ljje use Format00.
        header.emplace_back(QStringLiteral("ylk"), f.paid == 0 ? QStringLiteral("0元") : Format00(f.paid));
        header.emplace_back(QStringLiteral("qcje"), Format00(f.earlier.balance));
        header.emplace_back(QStringLiteral("bcje"), FormatGeneral(f.unpaid));
        header.emplace_back(QStringLiteral("ljje"), Format00(balance));
        // Paid in total equals paid on this document plus the party's earlier paid amount. For
        // example, 100 + 850 gives 950.
        header.emplace_back(QStringLiteral("ljhkje"), FormatGeneral(RoundMoney(f.paid + f.earlier.paid)));
    } else {
        // No balance to print: Null, which the slip shows as nothing.
        for (const char *column : {"ylk", "qcje", "bcje", "ljje", "ljhkje"})
            header.emplace_back(QLatin1String(column), QVariant());
    }
    // These three columns are appended in both branches; the roll count is stored as a double.
    header.emplace_back(QStringLiteral("yhzh"), Global->stryh_r);
    header.emplace_back(QStringLiteral("jlz"), Global->strjlz_r);
    header.emplace_back(QStringLiteral("zps"), static_cast<double>(rolls));
}

void ReplaceStagingRows(const std::vector<StagingValues> &lines, const StagingValues &header, QStringList pageKeys)
{
    // Sorting here puts the header rows in page-number order, whatever order the caller collected
    // the keys in.
    SortPageKeys(pageKeys);
    // commit() is reached only after both deletes and every insert have run.
    Transaction transaction(DemoDM->democnn);
    // Both staging tables are emptied whole, not per document, so they hold only the latest fill.
    for (const char *statement : {"delete from tb_khb ", "delete from tb_mxb "})
        DemoDM->democnn.exec(QLatin1String(statement), {});
    // The column list and the parameter list must stay in the same order. StagingLine supplies a
    // value for every parameter named here.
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

    // The parameters here are covered by FillDocumentStaging's header values, AppendBalance's
    // columns and the zdjh added per page.
    const QStringList headerPieces = {
        QStringLiteral("insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,ylk,ywy,zjedx,zdjh,zje,zsl,sgdh,"
                       "qcje,bcje,ljje,ljhkje,yhzh,jlz,zbz,zps) "),
        QStringLiteral(" values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:ylk,:ywy,:zjedx,:zdjh,:zje,:zsl,"
                       ":sgdh,:qcje,:bcje,:ljje,:ljhkje,:yhzh,:jlz,:zbz,:zps )"),
    };
    // Each page gets its own copy of the shared header with only zdjh added. With no page keys,
    // the lines are still written but no header row is.
    for (const QString &key : pageKeys) {
        Values row = header;
        row.emplace_back(QStringLiteral("zdjh"), key);
        insertRow(headerPieces, row);
    }
    transaction.commit();
}

void FillDocumentStaging(const EntryPageBoxes &boxes)
{
    // The figures first: a total or paid-now text that does not convert
    // stops the fill before anything is written.
    const double total = RoundMoney(StrToFloat(boxes.totalAmount));
    const double paid = RoundMoney(StrToFloat(boxes.paidNow));

    Query qcx(&DemoDM->democnn);
    // Ordering by iid keeps tb_mxb in entry order. The same query serves the roll count, the
    // lines, the first line's number check and the header values.
    qcx.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    qcx.open();
    // RollCount leaves the cursor at the end, so the loop below starts again from first().
    const int rolls = RollCount(qcx);
    // One staging line per work line.
    std::vector<Values> lines;
    for (qcx.first(); !qcx.eof(); qcx.next())
        lines.push_back(StagingLine(qcx));

    // The balance block. Work lines that are the saved document of this
    // number as it stands print what the books hold for it, as every print
    // of a saved document does: the paid-now box of a reloaded document
    // shows its deposit, not the receipts recorded since. Typed work (a new
    // document, or a saved one changed and not yet saved) is not in the
    // books: it prints what is typed, against the party's documents before
    // this number when it is saved, else against all of them.
    std::optional<BalanceFigures> balance;
    // The cursor goes back to the first work line, which both the saved-document test and the
    // header values read.
    qcx.first();
    // The books are used only when there is at least one line, the first line carries the number
    // in the number box, and WorkLinesUnsaved reports nothing pending. A reloaded document printed
    // without edits is one example. With no lines the typed branch runs, even for a saved number.
    if (!lines.empty() && qcx.text(QStringLiteral("djh")) == boxes.number && !WorkLinesUnsaved()) {
        balance = BooksBalance(boxes.number);
    } else {
        // saved decides whether PartyEarlierFigures limits itself to earlier numbers. It is also
        // true for a saved document that was edited and not yet saved again.
        const bool saved = DemoDM->democnn.exists(QStringLiteral("select 1 from x_djhzb where djh= :djh "),
                                                  {{QStringLiteral("djh"), boxes.number}});
        // The typed figures are paid from the box and unpaid as total less paid; for example,
        // total 500 and paid 200 give unpaid 300. This branch always yields a block, so only
        // BooksBalance can leave it empty.
        balance = BalanceFigures{paid, RoundMoney(total - paid), PartyEarlierFigures(boxes.number, boxes.party, saved)};
    }

    // The header values every page shares, from the first work line.
    Values header;
    for (const char *field : {"khmc", "khdh", "khdz", "jsr", "djh"})
        header.emplace_back(QLatin1String(field), qcx.text(QLatin1String(field)));
    header.emplace_back(QStringLiteral("drq"), dateText(qcx, QStringLiteral("drq")));
    // The title depends on the total's sign as well as the kind, so an outbound document with a
    // negative total prints the return title.
    header.emplace_back(QStringLiteral("gsmc"), Global->str_gsmc + DocumentTitle(boxes.outbound, total));
    header.emplace_back(QStringLiteral("gsdh"), Global->str_gsdh);
    header.emplace_back(QStringLiteral("gsdz"), Global->str_gsdz);
    header.emplace_back(QStringLiteral("ywy"), boxes.salesperson);
    // zjedx and zje come from the same rounded total, so the capitals and the digits agree.
    header.emplace_back(QStringLiteral("zjedx"), SignedCapitals(total));
    header.emplace_back(QStringLiteral("zje"), Format00(total));
    // zsl is the status bar text as shown, not converted again.
    header.emplace_back(QStringLiteral("zsl"), boxes.totalWeight);
    header.emplace_back(QStringLiteral("sgdh"), boxes.manualNo);
    header.emplace_back(QStringLiteral("zbz"), boxes.remark);
    AppendBalance(header, balance, rolls);
    // The work query is closed before the page-key query runs and before the staging transaction
    // starts.
    qcx.close();

    // One header row per page.
    Query qz(&DemoDM->democnn);
    // The page keys are read from the work table itself, so the lines must already carry their
    // keys. distinct collapses the lines of one page to a single key.
    qz.add(QStringLiteral("select distinct zdjh from x_djmxlsb order by zdjh "));
    qz.open();
    QStringList pageKeys;
    for (qz.first(); !qz.eof(); qz.next())
        pageKeys << qz.text(QStringLiteral("zdjh"));
    ReplaceStagingRows(lines, header, pageKeys);
}

void WriteHeaderOntoWorkLines(const WorkLineHeader &header)
{
    Query q;
    // There is no where clause, so one statement sets these columns on each row of x_djmxlsb at
    // once. The date is bound as a QDate, not as text.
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
