/*
 * Queries and writes for customers and suppliers in x_khmcb. A party is identified by its name
 * khmc together with its kind bz, the kind text taken from kCustomerKind or kSupplierKind. Lists
 * open into a caller's Query in iid order; saves, updates and deletes run directly on democnn.
 */
#include "master/parties.h"

#include "data/datamod.h"
#include "services/pinyin.h"

namespace {
Connection &db()
{
    return DemoDM->democnn;
}

void openOrdered(Query &query, const QString &sql)
{
    query.close();
    query.clear();
    query.add(sql);
    query.open();
}
} // namespace

QString PartyKind(bool customer)
{
    return QString::fromUtf8(customer ? kCustomerKind : kSupplierKind);
}

QString EmptyPartyNameMessage(bool customer)
{
    return PartyKind(customer) + QStringLiteral("名称不能为空！");
}

void OpenPartiesOfKind(Query &query, const QString &kind)
{
    query.close();
    query.clear();
    // The kind filter is an exact match on bz, so only rows holding exactly that kind text are
    // listed.
    query.add(QStringLiteral("select * from x_khmcb where bz= :bz  order by iid "));
    query.setParam(QStringLiteral("bz"), kind);
    query.open();
}

void OpenAllParties(Query &query)
{
    openOrdered(query, QStringLiteral("select * from x_khmcb  order by iid "));
}

// This is an insert or an update keyed on name and kind, inside one transaction. It returns true
// when a new row was added.
bool SaveParty(const PartyBoxes &party, const QString &kind)
{
    Transaction transaction(db());
    const bool add = !db().exists(QStringLiteral("select 1 from x_khmcb where khmc= :khmc and bz= :bz "),
                                  {{"khmc", party.khmc}, {"bz", kind}});
    const SqlParams values = {
        {"khmc", party.khmc}, {"khdh", party.khdh}, {"khdz", party.khdz}, {"bz", kind}, {"ywy", party.ywy}};
    if (add)
        db().exec(QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) "
                                 "values(:khmc,:khdh,:khdz,:pyzjh,:bz,:ywy)"),
                  SqlParams(values) << qMakePair(QStringLiteral("pyzjh"), QVariant(party.pyzjh)));
    else
        db().exec(QStringLiteral("update x_khmcb set khdh= :khdh,khdz= :khdz,ywy= :ywy where khmc= :khmc and bz= :bz "),
                  values);
    transaction.commit();
    return add;
}

void DeleteParty(qint64 iid)
{
    db().exec(QStringLiteral("delete from x_khmcb where iid= :iid "), {{"iid", iid}});
}

// A new code is made only when the name changed and the code box still holds the old name's
// initials, meaning the operator never edited it. For example, if the box equals
// TextToPinyinInitials(oldName) and the name was changed, it becomes
// TextToPinyinInitials(newName). An edited code is kept as typed.
QString EditedPartyCode(const QString &oldName, const QString &newName, const QString &codeBox)
{
    if (newName != oldName && codeBox == TextToPinyinInitials(oldName))
        return TextToPinyinInitials(newName);
    return codeBox;
}

// Updates by iid, so it can change both the name and the kind of an existing row. Unlike
// SaveParty, it makes no check for another row with the same name and kind.
void UpdateParty(qint64 iid, const QString &oldName, const PartyBoxes &party, const QString &kind)
{
    db().exec(QStringLiteral("update x_khmcb set khmc= :khmc,khdh= :khdh,khdz= :khdz,pyzjh= :pyzjh,bz= :bz,ywy= :ywy "
                             " where iid= :iid "),
              {{"khmc", party.khmc},
               {"khdh", party.khdh},
               {"khdz", party.khdz},
               {"pyzjh", EditedPartyCode(oldName, party.khmc, party.pyzjh)},
               {"bz", kind},
               {"ywy", party.ywy},
               {"iid", iid}});
}

bool SearchParties(Query &query, const QString &name, const QString &phone, const QString &salesperson)
{
    query.close();
    query.clear();
    // The name matches anywhere in khmc: an empty name gives '%%', which matches every non-null
    // name. Phone and salesperson are prefix matches added only when they are given. The result is
    // true when at least one row was found.
    query.add(QStringLiteral("select * from x_khmcb where khmc like :khmc    "));
    query.setParam(QStringLiteral("khmc"), QLatin1Char('%') + name + QLatin1Char('%'));
    if (!phone.isEmpty()) {
        query.add(QStringLiteral("  and khdh like :khdh"));
        query.setParam(QStringLiteral("khdh"), phone + QLatin1Char('%'));
    }
    if (!salesperson.isEmpty()) {
        query.add(QStringLiteral("  and ywy like :ywy"));
        query.setParam(QStringLiteral("ywy"), salesperson + QLatin1Char('%'));
    }
    query.add(QStringLiteral(" order by iid "));
    query.open();
    return !query.isEmpty();
}
