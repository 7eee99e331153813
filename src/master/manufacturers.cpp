/*
 * The manufacturer table x_sccjb, read and written through the data module's connection democnn.
 */
#include "master/manufacturers.h"

#include "data/datamod.h"

namespace {
Connection &db()
{
    return DemoDM->democnn;
}
} // namespace

void OpenManufacturers(Query &query)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select * from x_sccjb order by iid "));
    query.open();
}

bool AddManufacturer(const QString &name, const QString &code)
{
    // The duplicate check and the insert share one transaction. The early return happens before
    // commit().
    Transaction transaction(db());
    // The check is an exact match on the name, so names that differ only in blanks count as
    // different.
    if (db().exists(QStringLiteral("select 1 from x_sccjb where sccj= :sccj "), {{"sccj", name}}))
        return false;
    db().exec(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values(:sccj,:pyzjh)"),
              {{"sccj", name}, {"pyzjh", code}});
    transaction.commit();
    return true;
}

// A single delete by iid, with no transaction or check.
void DeleteManufacturer(qint64 iid)
{
    db().exec(QStringLiteral("delete from x_sccjb where iid= :iid "), {{"iid", iid}});
}

void FindManufacturers(Query &query, const QString &typed)
{
    query.close();
    query.clear();
    // The match is on prefixes: the typed text with '%' appended. Any '%' or '_' the operator
    // types also acts as a LIKE wildcard.
    query.add(QStringLiteral("select * from x_sccjb where sccj like :sccj or pyzjh like :pyzjh order by iid "));
    query.setParam(QStringLiteral("sccj"), typed + QLatin1Char('%'));
    query.setParam(QStringLiteral("pyzjh"), typed + QLatin1Char('%'));
    query.open();
}
