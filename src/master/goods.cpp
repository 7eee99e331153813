/*
 * Keeps goods rows in x_spmcb and their stock rows in x_jxcb, all on DemoDM's democnn connection.
 * The list functions reset and reopen a caller's Query. The writers run parameterised statements,
 * and where one change touches both tables it runs inside one Transaction committed at the end.
 * Number boxes are converted before any transaction starts.
 */
#include "master/goods.h"

#include "data/datamod.h"
#include "data/textforms.h"
#include "services/pinyin.h"

namespace {
Connection &db()
{
    return DemoDM->democnn;
}

// Goes by the name and colour key, not iid, so every stock row of that key is removed.
void deleteStockOf(const QString &spmc, const QString &xhgg)
{
    db().exec(QStringLiteral("delete from x_jxcb  where spmc= :spmc and xhgg= :xhgg  "),
              {{"spmc", spmc}, {"xhgg", xhgg}});
}

void deleteGoodsRow(qint64 iid)
{
    db().exec(QStringLiteral("delete from  x_spmcb where iid= :iid  "), {{"iid", iid}});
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
    // Delete then insert makes the save a replace: saving a key that exists drops its old goods
    // row and its stock row, whose quantity and amount come back as 0.
    db().exec(QStringLiteral("delete from x_spmcb  where spmc= :spmc and xhgg= :xhgg  "),
              {{"spmc", goods.spmc}, {"xhgg", goods.xhgg}});
    deleteStockOf(goods.spmc, goods.xhgg);
    // The mnemonic code is always derived here from the name, whatever the caller's box shows; jx
    // is written empty.
    db().exec(QStringLiteral("insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj,dgtcje) "
                             "values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj,:dgtcje)"),
              {{"spmc", goods.spmc},
               {"xhgg", goods.xhgg},
               {"dw", goods.dw},
               {"dj", dj},
               {"pyzjh", TextToPinyinInitials(goods.spmc)},
               {"jx", QString()},
               {"jhdj", jhdj},
               {"dgtcje", dgtcje}});
    db().exec(
        QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(:spmc,:xhgg,:dw,:jx,:sl,:je)"),
        {{"spmc", goods.spmc}, {"xhgg", goods.xhgg}, {"dw", goods.dw}, {"jx", QString()}, {"sl", 0.0}, {"je", 0.0}});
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
    db().exec(QStringLiteral("update x_spmcb set dj= :dj,jhdj= :jhdj,dgtcje= :dgtcje  where iid= :iid  "),
              {{"dj", sale}, {"jhdj", purchase}, {"dgtcje", commission}, {"iid", iid}});
}

void SetAllGoodsTicks(bool ticked)
{
    // There is no where clause: every row of x_spmcb changes, not only the rows a search shows.
    db().exec(QStringLiteral("update x_spmcb set sfxz= :sfxz "), {{"sfxz", ticked}});
}

// Reads the tick and the key of each row from the list as it was loaded, so the list must hold
// sfxz, iid, spmc and xhgg.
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
    // Runs on the same connection, so clearing the ticks is part of the same transaction as the
    // deletes.
    SetAllGoodsTicks(false);
    transaction.commit();
    return deleted;
}

bool SearchGoods(Query &query, const QString &name, const QString &colour)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select * from x_spmcb where spmc like :spmc  "));
    // The name is always matched: an empty name gives "%%", which any non-null name matches, and
    // "衬" becomes "%衬%".
    query.setParam(QStringLiteral("spmc"), QLatin1Char('%') + name + QLatin1Char('%'));
    if (!colour.isEmpty()) {
        query.add(QStringLiteral(" and  xhgg like :xhgg "));
        query.setParam(QStringLiteral("xhgg"), QLatin1Char('%') + colour + QLatin1Char('%'));
    }
    query.add(QStringLiteral(" order by iid"));
    query.open();
    return !query.isEmpty();
}
