/*
 * Keeps the document being entered in the work table x_djmxlsb and serves its lookups. The lookups
 * fill a caller's query with parties, goods on file or goods with stock; the header, line and
 * stock checks refuse a line by throwing EntryNotice, StockRefusal for stock. AddWorkLine and
 * UpdateWorkLine check boxes, stock and money ranges and convert every value before their first
 * write, then write inside one transaction; AddWorkLine also keeps the party, manufacturer and
 * remembered-price tables in step. The rest reads totals, lists lines in entry order and reads a
 * saved document's header and first settlement.
 */
#include "documents/lineentry.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/goodsindex.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/headercheck.h"
#include "documents/postings.h"
#include "services/pinyin.h"

namespace {

// Every statement here runs on this one connection, which is what lets last_insert_rowid in
// AddWorkLine see the insert just made.
Connection &db()
{
    return DemoDM->democnn;
}

// The picker's columns read spmc, xhgg, dw, dj, sl and pyzjh from this select; sl and zd1 to zd8
// come from the stock row, the rest from the goods row.
const QString kGoodsInStockSelect = QStringLiteral(
    "select x_spmcb.dgtcje,  x_spmcb.jx,x_spmcb.pyzjh,x_spmcb.spmc,x_spmcb.xhgg,x_spmcb.dw,x_spmcb.dj,x_jxcb.sl,"
    "x_spmcb.jhdj,x_jxcb.zd1,x_jxcb.zd2,x_jxcb.zd3,x_jxcb.zd4,x_jxcb.zd5,x_jxcb.zd6,x_jxcb.zd7,x_jxcb.zd8      ");
// The goods whose name, code or colour is LIKE the pattern come from the
// goods index in memory (data/goodsindex.h), as iids in the Chinese order of
// their names and colours (as "order by spmc collate GBK, xhgg collate GBK"
// orders them); each finds its goods row by iid and its stock rows by key,
// in that order ("cross join" keeps the index's order as the outer loop).
const QString kGoodsInStockWhere = QStringLiteral(
    " from goods_matching(:pattern) as matched cross join x_spmcb cross join x_jxcb where x_spmcb.iid = matched.iid "
    "and x_spmcb.spmc=x_jxcb.spmc and  x_spmcb.xhgg=x_jxcb.xhgg ");

// The line's values once every box has converted.
struct ConvertedLine {
    QDate drq;
    double dj = 0, sl = 0, je = 0, zkl = 0, zkdj = 0, dgtcje = 0, tcje = 0, ts = 0;
    double zd[10] = {};
    QVariant yxrq; // a date, or null when the box is empty
};

// Converts the line's numbers and dates. An empty numeric box counts as 0
// when `emptyIsZero`, and fails like any other text otherwise.
ConvertedLine convertLine(const DocumentHeader &h, const LineTexts &l, bool emptyIsZero)
{
    // AddWorkLine passes emptyIsZero true and UpdateWorkLine false.
    auto number = [emptyIsZero](const QString &text) { return emptyIsZero ? BoxToFloat(text) : StrToFloat(text); };
    ConvertedLine c;
    c.drq = StrToDate(h.drq);
    c.dj = number(l.dj);
    c.sl = number(l.sl);
    c.je = number(l.je);
    c.zkl = number(l.zkl);
    c.zkdj = number(l.zkdj);
    c.dgtcje = number(l.dgtcje);
    c.tcje = number(l.tcje);
    for (int i = 0; i < 10; ++i)
        c.zd[i] = number(l.zd[i]);
    c.ts = number(l.ts);
    // An empty expiry box binds as a null value instead of going through date conversion.
    if (!l.yxrq.isEmpty())
        c.yxrq = StrToDate(l.yxrq);
    // Prices, weights and amounts the capitals cannot write are refused;
    // the amounts are money, kept to the fen.
    for (const auto &[label, value] : {std::pair{QStringLiteral("单价"), c.dj},
                                       {QStringLiteral("重量"), c.sl},
                                       {QStringLiteral("金额"), c.je},
                                       {QStringLiteral("提成金额"), c.tcje}}) {
        // The first out-of-range value, in the order price, weight, amount, commission, gives the
        // notice; the test sees unrounded values, before je and tcje are rounded.
        const QString problem = MoneyRangeProblem(label, value);
        if (!problem.isEmpty())
            throw EntryNotice(problem);
    }
    c.je = RoundMoney(c.je);
    c.tcje = RoundMoney(c.tcje);
    return c;
}

// Refuses a line whose amount would take the document total beyond what the
// capitals can write. `replaced` is the amount of the line being changed.
void checkTotalWith(double amount, double replaced = 0)
{
    // Example: work total 1000, the changed line stored at 200, new amount 250: the checked total
    // is 1050. AddWorkLine leaves replaced at 0, so its amount is simply added.
    const double total = RoundMoney(ReadWorkTotals().amount - replaced + amount);
    const QString problem = MoneyRangeProblem(QStringLiteral("合计金额"), total);
    if (!problem.isEmpty())
        throw EntryNotice(problem);
}

void bindRolls(Query &q, const ConvertedLine &c)
{
    for (int i = 0; i < 10; ++i)
        q.setParam(QStringLiteral("zd%1").arg(i + 1), c.zd[i]);
    q.setParam(QStringLiteral("ts"), c.ts);
}

// The values of a work line, as both the insert and the update of a line
// name them (a statement takes the ones it names).
void bindLine(Query &q, const DocumentHeader &h, const LineTexts &l, const ConvertedLine &c)
{
    // The party and goods mnemonics khzjh and spzjh are derived from the names here rather than
    // typed, so an update that renames also renews them.
    q.setParam(QStringLiteral("djh"), h.djh);
    q.setParam(QStringLiteral("khmc"), h.khmc);
    q.setParam(QStringLiteral("khzjh"), TextToPinyinInitials(h.khmc));
    q.setParam(QStringLiteral("khdh"), h.khdh);
    q.setParam(QStringLiteral("khdz"), h.khdz);
    q.setParam(QStringLiteral("drq"), c.drq);
    q.setParam(QStringLiteral("jsr"), h.jsr);
    q.setParam(QStringLiteral("spmc"), l.spmc);
    q.setParam(QStringLiteral("spzjh"), TextToPinyinInitials(l.spmc));
    q.setParam(QStringLiteral("xhgg"), l.xhgg);
    q.setParam(QStringLiteral("dw"), l.dw);
    q.setParam(QStringLiteral("dj"), c.dj);
    q.setParam(QStringLiteral("sl"), c.sl);
    q.setParam(QStringLiteral("je"), c.je);
    q.setParam(QStringLiteral("sccj"), l.sccj);
    q.setParam(QStringLiteral("jx"), l.jx);
    q.setParam(QStringLiteral("ph"), l.ph);
    q.setParam(QStringLiteral("zl"), l.zl);
    q.setParam(QStringLiteral("yxrq"), c.yxrq);
    q.setParam(QStringLiteral("djlx"), DocumentKindWord(h.kind));
    q.setParam(QStringLiteral("bz"), l.bz);
    q.setParam(QStringLiteral("zkl"), c.zkl);
    q.setParam(QStringLiteral("zkdj"), c.zkdj);
    q.setParam(QStringLiteral("dgtcje"), c.dgtcje);
    q.setParam(QStringLiteral("tcje"), c.tcje);
    bindRolls(q, c);
    q.setParam(QStringLiteral("mx"), l.mx);
}

// A LIKE pattern without the blanks around the text it holds between its
// leading and trailing wildcards: "%  qm %" searches as "%qm%".
QString withoutBlanksAroundText(const QString &pattern)
{
    // With only wildcards, "%%" ends with start and end both 2, an empty middle, and comes back
    // unchanged; a pattern without '%' is just trimmed.
    qsizetype start = 0;
    while (start < pattern.size() && pattern.at(start) == QLatin1Char('%'))
        ++start;
    qsizetype end = pattern.size();
    while (end > start && pattern.at(end - 1) == QLatin1Char('%'))
        --end;
    return pattern.left(start) + pattern.mid(start, end - start).trimmed() + pattern.mid(end);
}

} // namespace

StockRefusal::StockRefusal() : EntryNotice(QStringLiteral("库存不足不能出库！")) {}

QString DocumentKindWord(DocumentKind kind)
{
    return kind == DocumentKind::Outbound ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

QString PartyKindWord(DocumentKind kind)
{
    return kind == DocumentKind::Outbound ? QStringLiteral("客户") : QStringLiteral("供应商");
}

QString PriceKindWord(DocumentKind kind)
{
    return kind == DocumentKind::Outbound ? QStringLiteral("销售单") : QStringLiteral("进货单");
}

EntryOptions EntryOptionsFromSettings()
{
    EntryOptions o;
    // Without Global both options keep the EntryOptions defaults; with it, each is on only for
    // exactly "Y".
    if (Global) {
        o.stockCheck = Global->str_kc == QLatin1String("Y");
        o.priceMemory = Global->strjydj == QLatin1String("Y");
    }
    return o;
}

// --- Lookups

void FindParties(Query &query, const QString &typed, bool customers)
{
    query.close();
    query.clear();
    query.add(QStringLiteral(
        "select * from x_khmcb where (khmc like :khmc or pyzjh like :pyzjh) and bz= :bz order by khmc collate GBK "));
    // The trimmed text plus a trailing wildcard: a prefix match on name or mnemonic, with the kind
    // word keeping customers and suppliers apart.
    const QString pattern = typed.trimmed() + QLatin1Char('%');
    query.setParam(QStringLiteral("khmc"), pattern);
    query.setParam(QStringLiteral("pyzjh"), pattern);
    query.setParam(QStringLiteral("bz"), customers ? QStringLiteral("客户") : QStringLiteral("供应商"));
    query.open();
}

void FindGoodsInStock(Query &query, const QString &pattern)
{
    // Unlike the other lookups the caller gives the whole pattern, wildcards included; only blanks
    // just inside its wildcards are removed.
    query.close();
    query.clear();
    query.add(kGoodsInStockSelect);
    query.add(kGoodsInStockWhere);
    query.setParam(QStringLiteral("pattern"), withoutBlanksAroundText(pattern));
    // Whatever was written to the goods since the last lookup is read into
    // the index before the statement runs.
    GoodsIndex::of(*query.connection()).refresh();
    query.open();
}

void FindGoodsOnFile(Query &query, const QString &typed)
{
    query.close();
    query.clear();
    // Unlike FindGoodsInStock this finds goods whether or not they have a stock row, and names no
    // order.
    query.add(QStringLiteral("select * from x_spmcb where spmc like :spmc or pyzjh like :pyzjh or xhgg like :xhgg "));
    const QString pattern = typed.trimmed() + QLatin1Char('%');
    query.setParam(QStringLiteral("spmc"), pattern);
    query.setParam(QStringLiteral("pyzjh"), pattern);
    query.setParam(QStringLiteral("xhgg"), pattern);
    query.open();
}

QString LineAmountText(double weight, double price)
{
    return FormatGeneral(RoundMoney(weight * price));
}

PickedGoods PickedGoodsOf(const Query &goodsRow, DocumentKind kind)
{
    // Outbound lines take the sale price dj and the goods' per-unit commission; inbound lines take
    // the purchase price jhdj and a commission of "0". The discount rate starts at "1" either way.
    const bool outbound = kind == DocumentKind::Outbound;
    PickedGoods g;
    g.dgtcje = outbound ? FormatGeneral(goodsRow.number(QStringLiteral("dgtcje"))) : QStringLiteral("0");
    g.zkl = QStringLiteral("1");
    g.xhgg = goodsRow.text(QStringLiteral("xhgg"));
    g.spmc = goodsRow.text(QStringLiteral("spmc"));
    g.dw = goodsRow.text(QStringLiteral("dw"));
    g.dj = goodsRow.text(outbound ? QStringLiteral("dj") : QStringLiteral("jhdj"));
    g.jx = goodsRow.text(QStringLiteral("jx"));
    return g;
}

double RememberedPrice(const QString &khmc, const QString &spmc, const QString &xhgg, DocumentKind kind)
{
    // The kind word, 销售单 or 进货单, keeps a party's outbound and inbound prices for the same goods
    // apart; all keys are trimmed before matching.
    return db().scalar<double>(
        QStringLiteral("select xsdj from x_khdjb where khmc= :khmc and spmc= :spmc and xhgg= :xhgg and bz= :bz "),
        {{QStringLiteral("khmc"), khmc.trimmed()},
         {QStringLiteral("spmc"), spmc.trimmed()},
         {QStringLiteral("xhgg"), xhgg.trimmed()},
         {QStringLiteral("bz"), PriceKindWord(kind)}});
}

double StockWeight(const QString &spmc, const QString &xhgg)
{
    return db().scalar<double>(QStringLiteral("select sl from x_jxcb where spmc= :spmc and xhgg= :xhgg  "),
                               {{QStringLiteral("spmc"), spmc}, {QStringLiteral("xhgg"), xhgg}});
}

void CheckGoodsStock(const QString &djh, const QString &spmc, const QString &xhgg, double weight, qint64 replacing)
{
    const double onOtherLines = db().scalar<double>(
        QStringLiteral("select sum(sl) from x_djmxlsb where spmc= :spmc and xhgg= :xhgg and iid<> :iid "),
        {{QStringLiteral("spmc"), spmc}, {QStringLiteral("xhgg"), xhgg}, {QStringLiteral("iid"), replacing}});
    const double held = StockWeight(spmc, xhgg) + ReversedWeight(djh, spmc, xhgg);
    if (RoundDecimal(onOtherLines + weight, 6) > RoundDecimal(held, 6))
        throw StockRefusal();
}

void CheckWorkLinesStock(const QString &djh)
{
    // Each goods and colour pair on the work lines is tested with no weight added, so only the
    // weights already entered count; ordering by first iid makes the refusal name the
    // earliest-entered pair that fails.
    Query goods(&db());
    goods.add(QStringLiteral("select spmc, xhgg from x_djmxlsb group by spmc, xhgg order by min(iid) "));
    goods.open();
    for (goods.first(); !goods.eof(); goods.next())
        CheckGoodsStock(djh, goods.text(QStringLiteral("spmc")), goods.text(QStringLiteral("xhgg")), 0);
}

// --- Lists

QStringList StaffNameList()
{
    Query q(&db());
    q.add(QStringLiteral("select  * from zgxxb "));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(QStringLiteral("zgxm"));
    return names;
}

QStringList GoodsUnits()
{
    Query q(&db());
    q.add(QStringLiteral("select  distinct dw from x_spmcb "));
    q.open();
    QStringList units;
    for (q.first(); !q.eof(); q.next())
        units << q.text(QStringLiteral("dw"));
    return units;
}

// --- The work table

void CheckHeaderBoxes(const DocumentHeader &header)
{
    // The header's kind picks the party message: customer for outbound, supplier otherwise.
    if (const QString problem = HeaderBoxesProblem(header.drq, header.djh, header.khmc, header.kind == DocumentKind::Outbound); !problem.isEmpty())
        throw EntryNotice(problem);
}

void CheckLineBoxes(const DocumentHeader &header, const LineTexts &line)
{
    // Header boxes first, then colour, then goods name; the first empty one gives the notice.
    CheckHeaderBoxes(header);
    if (line.xhgg.isEmpty())
        throw EntryNotice(QStringLiteral("颜色不能为空！"));
    if (line.spmc.isEmpty())
        throw EntryNotice(QStringLiteral("商品名称不能为空！"));
}

qint64 AddWorkLine(const DocumentHeader &h, const LineTexts &l, const EntryOptions &options)
{
    CheckLineBoxes(h, l);
    const bool outbound = h.kind == DocumentKind::Outbound;

    // The stock test converts the weight first, as the operator expects the
    // stock message before any other conversion of the line.
    if (outbound && options.stockCheck)
        CheckGoodsStock(h.djh, l.spmc, l.xhgg, BoxToFloat(l.sl));

    // Every other conversion before the first write.
    const ConvertedLine c = convertLine(h, l, true);
    // The new amount is added to the current total with nothing replaced.
    checkTotalWith(c.je);
    const QString partyKind = PartyKindWord(h.kind);
    const QString partyCode = TextToPinyinInitials(h.khmc);

    // Every write comes after this point, so a refusal thrown above leaves the tables untouched.
    Transaction transaction(db());

    // The goods row gives the purchase price of an outbound line.
    QVariant jhdj = 0;
    // Inbound lines store 0 as the purchase price.
    if (outbound)
        jhdj = db().scalar<double>(QStringLiteral("select jhdj from x_spmcb where spmc= :spmc and xhgg= :xhgg  "),
                                   {{QStringLiteral("spmc"), l.spmc}, {QStringLiteral("xhgg"), l.xhgg}});

    Query qin(&db());
    qin.add(QStringLiteral("insert into x_djmxlsb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,ylk,"
                           "ywy,sccj,jx,ph,zl,yxrq,djlx,bz,jhdj,zkl,zkdj,dgtcje,tcje,sgdh  "));
    qin.add(QStringLiteral(",zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,zd9,zd10,ts,mx)"));
    qin.add(QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:ylk,"
                           ":ywy,:sccj,:jx,:ph,:zl,:yxrq,:djlx,:bz,:jhdj,:zkl,:zkdj,:dgtcje,:tcje,:sgdh "));
    qin.add(QStringLiteral(",:zd1,:zd2,:zd3,:zd4,:zd5,:zd6,:zd7,:zd8,:zd9,:zd10,:ts,:mx)"));
    bindLine(qin, h, l, c);
    qin.setParam(QStringLiteral("ylk"), h.ylk);
    qin.setParam(QStringLiteral("ywy"), h.ywy);
    qin.setParam(QStringLiteral("jhdj"), jhdj);
    qin.setParam(QStringLiteral("sgdh"), h.sgdh);
    qin.execSQL();
    // Read straight after the insert and before the party and manufacturer inserts, since
    // last_insert_rowid reports the latest insert on the connection.
    const qint64 iid = db().scalar<qint64>(QStringLiteral("select last_insert_rowid()"));

    // The party: its phone and address follow the boxes, or it is created.
    const SqlParams party = {{QStringLiteral("khmc"), h.khmc},
                             {QStringLiteral("khdh"), h.khdh},
                             {QStringLiteral("khdz"), h.khdz},
                             {QStringLiteral("bz"), partyKind}};
    // Parties match by name and kind, so a customer and a supplier with one name are two rows; the
    // mnemonic is written only when the party is created.
    if (db().exists(QStringLiteral("select 1 from x_khmcb where khmc= :khmc and bz= :bz  "),
                    {{QStringLiteral("khmc"), h.khmc}, {QStringLiteral("bz"), partyKind}}))
        db().exec(QStringLiteral(" update x_khmcb set khdh= :khdh,khdz= :khdz where khmc= :khmc and bz= :bz "), party);
    else
        db().exec(QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz) values(:khmc,:khdh,:khdz,:pyzjh,:bz)"),
                  party + SqlParams{{QStringLiteral("pyzjh"), partyCode}});

    // A manufacturer typed but not on file is created.
    if (!l.sccj.isEmpty()
        && !db().exists(QStringLiteral("select 1 from x_sccjb where sccj= :sccj "), {{QStringLiteral("sccj"), l.sccj}}))
        db().exec(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values(:sccj,:pyzjh )"),
                  {{QStringLiteral("sccj"), l.sccj}, {QStringLiteral("pyzjh"), TextToPinyinInitials(l.sccj)}});

    // The remembered price: one per party, goods, colour and kind, whatever
    // the price (0 included).
    if (options.priceMemory) {
        const SqlParams key = {{QStringLiteral("khmc"), h.khmc},
                               {QStringLiteral("spmc"), l.spmc},
                               {QStringLiteral("xhgg"), l.xhgg},
                               {QStringLiteral("bz"), PriceKindWord(h.kind)}};
        // Deleting before inserting keeps at most one row per key; the price stored is the
        // converted unit price.
        db().exec(QStringLiteral("delete from x_khdjb where khmc= :khmc and spmc= :spmc and xhgg= :xhgg and bz= :bz "),
                  key);
        db().exec(QStringLiteral("insert into x_khdjb(khmc,spmc,xhgg,xsdj,bz) values(:khmc,:spmc,:xhgg,:xsdj,:bz)"),
                  key + SqlParams{{QStringLiteral("xsdj"), c.dj}});
    }

    transaction.commit();
    return iid;
}

void UpdateWorkLine(qint64 iid, const DocumentHeader &h, const LineTexts &l, const EntryOptions &options)
{
    // Unlike AddWorkLine, the line converts first, an emptied numeric box failing instead of
    // counting as 0, and the stock test takes the converted weight with this line's own iid left
    // out of the sum. CheckLineBoxes is not called, and only the work line is written: party,
    // manufacturer and remembered price stay as they are.
    const ConvertedLine c = convertLine(h, l, false);
    if (h.kind == DocumentKind::Outbound && options.stockCheck)
        CheckGoodsStock(h.djh, l.spmc, l.xhgg, c.sl, iid);
    checkTotalWith(c.je, db().scalar<double>(QStringLiteral("select je from x_djmxlsb where iid= :iid "),
                                             {{QStringLiteral("iid"), iid}}));

    Transaction transaction(db());
    Query qin(&db());
    qin.add(
        QStringLiteral("update x_djmxlsb set djh= :djh,khmc= :khmc,khzjh= :khzjh,khdh= :khdh,khdz= :khdz,"
                       "drq= :drq,jsr= :jsr,spmc= :spmc,spzjh= :spzjh,xhgg= :xhgg,dw= :dw,dj= :dj,sl= :sl,je= :je, "));
    qin.add(QStringLiteral(" sccj= :sccj,jx= :jx,ph= :ph,yxrq= :yxrq,zl= :zl,djlx= :djlx,bz= :bz,zkl= :zkl,"
                           "zkdj= :zkdj,dgtcje= :dgtcje,tcje= :tcje  "));
    qin.add(QStringLiteral(" ,zd1= :zd1,zd2= :zd2,zd3= :zd3,zd4= :zd4,zd5= :zd5,zd6= :zd6,zd7= :zd7,zd8= :zd8,"
                           "zd9= :zd9,zd10= :zd10,ts= :ts,mx= :mx where iid= :iid  "));
    bindLine(qin, h, l, c);
    // ylk, ywy, jhdj and sgdh are neither in the statement nor bound, so an update keeps their
    // stored values.
    qin.setParam(QStringLiteral("iid"), iid);
    qin.execSQL();
    transaction.commit();
}

void DeleteWorkLine(qint64 iid)
{
    Transaction transaction(db());
    db().exec(QStringLiteral("delete from x_djmxlsb where iid= :iid "), {{QStringLiteral("iid"), iid}});
    transaction.commit();
}

void EmptyWorkTable()
{
    // Clears every work line in one statement, with no transaction of its own.
    db().exec(QStringLiteral("delete from x_djmxlsb "), {});
}

WorkTotals ReadWorkTotals()
{
    Query q(&db());
    q.add(QStringLiteral(
        "select round(sum(sl), 6) as weight ,round(sum(je),2) as amount,round(sum(tcje),2) as commission "
        "from x_djmxlsb "));
    q.open();
    WorkTotals t;
    // The weights have at most a few decimals: the sum is rounded to six so
    // that the binary noise of adding many of them is not shown.
    t.weight = q.number(QStringLiteral("weight"));
    // Amount and commission are rounded to two places in the statement and again by RoundMoney,
    // the rounding convertLine gives each line.
    t.amount = RoundMoney(q.number(QStringLiteral("amount")));
    t.commission = RoundMoney(q.number(QStringLiteral("commission")));
    return t;
}

void OpenWorkLines(Query &qsplsb)
{
    qsplsb.close();
    qsplsb.clear();
    // Ordered by iid, the order the lines were added; the query is left on its first row.
    qsplsb.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    qsplsb.open();
    qsplsb.first();
}

// --- Saved documents

bool DocumentHasHeader(const QString &djh)
{
    return db().exists(QStringLiteral("select 1 from x_djhzb where djh= :djh "), {{QStringLiteral("djh"), djh}});
}

bool DocumentHasSavedLines(const QString &djh)
{
    return db().exists(QStringLiteral("select 1 from x_djmxb where djh= :djh "), {{QStringLiteral("djh"), djh}});
}

// nullopt when no header row has this number; the paid amount comes back as formatted text, the
// other fields as stored.
std::optional<SavedHeader> ReadSavedHeader(const QString &djh)
{
    Query q(&db());
    q.add(QStringLiteral("select * from x_djhzb where djh= :djh "));
    q.setParam(QStringLiteral("djh"), djh);
    q.open();
    std::optional<SavedHeader> header;
    if (!q.isEmpty()) {
        SavedHeader h;
        h.ywy = q.text(QStringLiteral("ywy"));
        h.yfkje = FormatGeneral(q.number(QStringLiteral("yfkje")));
        h.sfth = q.text(QStringLiteral("sfth"));
        h.zbz = q.text(QStringLiteral("zbz"));
        header = h;
    }
    return header;
}

std::optional<double> FirstSettlementAmount(const QString &djh)
{
    Query q(&db());
    // Among settlement rows on this document with firstxh 1, the first by zddh gives the amount;
    // nullopt when there is none.
    q.add(QStringLiteral("select hkje from x_hkb where qkdh= :qkdh and firstxh= :xh order by zddh  "));
    q.setParam(QStringLiteral("qkdh"), djh);
    q.setParam(QStringLiteral("xh"), 1);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.number(QStringLiteral("hkje"));
}
