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
    Transaction transaction(db());
    Query count(&db());
    count.add(QStringLiteral("select count(*) as expr1001 from x_sccjb where sccj= :sccj "));
    count.setParam(QStringLiteral("sccj"), name);
    count.open();
    if (count.integer(QStringLiteral("expr1001")) != 0)
        return false;
    Query insert(&db());
    insert.add(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values(:sccj,:pyzjh)"));
    insert.setParam(QStringLiteral("sccj"), name);
    insert.setParam(QStringLiteral("pyzjh"), code);
    insert.execSQL();
    transaction.commit();
    return true;
}

void DeleteManufacturer(qint64 iid)
{
    Query q(&db());
    q.add(QStringLiteral("delete from x_sccjb where iid= :iid "));
    q.setParam(QStringLiteral("iid"), iid);
    q.execSQL();
}

void FindManufacturers(Query &query, const QString &typed)
{
    query.close();
    query.clear();
    query.add(QStringLiteral("select * from x_sccjb where sccj like :sccj or pyzjh like :pyzjh order by iid "));
    query.setParam(QStringLiteral("sccj"), typed + QLatin1Char('%'));
    query.setParam(QStringLiteral("pyzjh"), typed + QLatin1Char('%'));
    query.open();
}
