#include "master/goods.h"

#include "data/datamod.h"
#include "data/textforms.h"
#include "services/pinyin.h"

namespace {
Connection &db()
{
    return DemoDM->democnn;
}

void deleteStockOf(const QString &spmc, const QString &xhgg)
{
    Query q(&db());
    q.add(QStringLiteral("delete from x_jxcb  where spmc= :spmc and xhgg= :xhgg  "));
    q.setParam(QStringLiteral("spmc"), spmc);
    q.setParam(QStringLiteral("xhgg"), xhgg);
    q.execSQL();
}

void deleteGoodsRow(qint64 iid)
{
    Query q(&db());
    q.add(QStringLiteral("delete from  x_spmcb where iid= :iid  "));
    q.setParam(QStringLiteral("iid"), iid);
    q.execSQL();
}
} // namespace

void OpenAllGoods(Query &query)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select * from x_spmcb order by iid "));
    query.open();
}

void SaveGoods(const GoodsBoxes &goods)
{
    const double dj = BoxToFloat(goods.dj);
    const double jhdj = BoxToFloat(goods.jhdj);
    const double dgtcje = BoxToFloat(goods.dgtcje);

    Transaction transaction(db());
    Query q(&db());
    q.add(QStringLiteral("delete from x_spmcb  where spmc= :spmc and xhgg= :xhgg  "));
    q.setParam(QStringLiteral("spmc"), goods.spmc);
    q.setParam(QStringLiteral("xhgg"), goods.xhgg);
    q.execSQL();
    deleteStockOf(goods.spmc, goods.xhgg);

    Query insert(&db());
    insert.add(QStringLiteral("insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj,dgtcje) "
                              "values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj,:dgtcje)"));
    insert.setParam(QStringLiteral("spmc"), goods.spmc);
    insert.setParam(QStringLiteral("xhgg"), goods.xhgg);
    insert.setParam(QStringLiteral("dw"), goods.dw);
    insert.setParam(QStringLiteral("dj"), dj);
    insert.setParam(QStringLiteral("pyzjh"), TextToPinyinInitials(goods.spmc));
    insert.setParam(QStringLiteral("jx"), QString());
    insert.setParam(QStringLiteral("jhdj"), jhdj);
    insert.setParam(QStringLiteral("dgtcje"), dgtcje);
    insert.execSQL();

    Query stock(&db());
    stock.add(QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(:spmc,:xhgg,:dw,:jx,:sl,:je)"));
    stock.setParam(QStringLiteral("spmc"), goods.spmc);
    stock.setParam(QStringLiteral("xhgg"), goods.xhgg);
    stock.setParam(QStringLiteral("dw"), goods.dw);
    stock.setParam(QStringLiteral("jx"), QString());
    stock.setParam(QStringLiteral("sl"), 0.0);
    stock.setParam(QStringLiteral("je"), 0.0);
    stock.execSQL();
    transaction.commit();
}

void DeleteGoods(qint64 iid, const QString &spmc, const QString &xhgg)
{
    Transaction transaction(db());
    deleteStockOf(spmc, xhgg);
    deleteGoodsRow(iid);
    transaction.commit();
}

void UpdateGoodsPrices(qint64 iid, const QString &dj, const QString &jhdj, const QString &dgtcje)
{
    const double sale = BoxToFloat(dj);
    const double purchase = BoxToFloat(jhdj);
    const double commission = BoxToFloat(dgtcje);
    Query q(&db());
    q.add(QStringLiteral("update x_spmcb set dj= :dj,jhdj= :jhdj,dgtcje= :dgtcje  where iid= :iid  "));
    q.setParam(QStringLiteral("dj"), sale);
    q.setParam(QStringLiteral("jhdj"), purchase);
    q.setParam(QStringLiteral("dgtcje"), commission);
    q.setParam(QStringLiteral("iid"), iid);
    q.execSQL();
}

void SetAllGoodsTicks(bool ticked)
{
    Query q(&db());
    q.add(QStringLiteral("update x_spmcb set sfxz= :sfxz "));
    q.setParam(QStringLiteral("sfxz"), ticked);
    q.execSQL();
}

int DeleteTickedGoods(const Query &list)
{
    const int tick = list.fieldIndex(QStringLiteral("sfxz"));
    const int iid = list.fieldIndex(QStringLiteral("iid"));
    const int spmc = list.fieldIndex(QStringLiteral("spmc"));
    const int xhgg = list.fieldIndex(QStringLiteral("xhgg"));
    Transaction transaction(db());
    int deleted = 0;
    for (int row = 0; row < list.recordCount(); ++row) {
        if (!list.valueAt(row, tick).toBool())
            continue;
        deleteStockOf(list.textAt(row, spmc), list.textAt(row, xhgg));
        deleteGoodsRow(list.valueAt(row, iid).toLongLong());
        ++deleted;
    }
    SetAllGoodsTicks(false);
    transaction.commit();
    return deleted;
}

bool SearchGoods(Query &query, const QString &name, const QString &colour)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select * from x_spmcb where spmc like :spmc  "));
    query.setParam(QStringLiteral("spmc"), QLatin1Char('%') + name + QLatin1Char('%'));
    if (!colour.isEmpty()) {
        query.add(QStringLiteral(" and  xhgg like :xhgg "));
        query.setParam(QStringLiteral("xhgg"), QLatin1Char('%') + colour + QLatin1Char('%'));
    }
    query.add(QStringLiteral(" order by iid"));
    query.open();
    return !query.isEmpty();
}
