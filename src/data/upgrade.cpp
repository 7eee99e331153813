#include "data/upgrade.h"

#include "data/connection.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/schema.h"

#include <QHash>
#include <sqlite3.h>

namespace {

struct Present {
    QString type;
    QString sql;
};

// The file's tables, indexes and triggers by lower-case name.
QHash<QString, Present> presentObjects(Connection &connection)
{
    Query q(&connection);
    q.add(QStringLiteral("select type, name, sql from sqlite_master"));
    q.open();
    QHash<QString, Present> objects;
    for (q.first(); !q.eof(); q.next())
        objects.insert(q.text(QStringLiteral("name")).toLower(),
                       {q.text(QStringLiteral("type")), q.text(QStringLiteral("sql"))});
    return objects;
}

QString indexName(const QString &statement)
{
    // "create index <name> on ..."
    return statement.section(QLatin1Char(' '), 2, 2);
}

bool isDamage(Connection &connection)
{
    const int code = sqlite3_extended_errcode(connection.handle()) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

} // namespace

UpgradeReport UpgradeDatabase(Connection &connection)
{
    const QHash<QString, Present> present = presentObjects(connection);
    UpgradeReport report;
    QStringList statements;
    bool rebuild = false;

    for (const QString &statement : SchemaStatements()) {
        if (!statement.startsWith(QLatin1String("create index ")))
            continue;
        const QString name = indexName(statement);
        if (!present.contains(name)) {
            statements << statement;
            report.made << QStringLiteral("index ") + name;
        }
    }

    for (const SummaryObject &o : SalesSummaryObjects()) {
        const QString name = QString::fromLatin1(o.name);
        const QString type = QString::fromLatin1(o.type);
        const auto it = present.constFind(name);
        if (it != present.constEnd()) {
            if (it->type == type && StatementFromName(it->sql, name) == StatementFromName(o.sql, name))
                continue;
            statements << QStringLiteral("drop %1 %2").arg(it->type, name);
        }
        statements << o.sql;
        report.made << type + QLatin1Char(' ') + name;
        // A new or different table is empty; without this version's
        // triggers the rows may have missed writes.
        rebuild = true;
    }
    if (!rebuild && SalesSummaryStamp(connection) != kSalesSummaryVersion)
        rebuild = true;

    if (statements.isEmpty() && !rebuild)
        return report;
    Transaction transaction(connection);
    try {
        for (const QString &statement : statements)
            connection.exec(statement);
        if (rebuild)
            RebuildSalesSummaries(connection);
    } catch (const DbError &e) {
        if (isDamage(connection))
            throw DamagedDatabaseError(e.message());
        throw;
    }
    transaction.commit();
    report.summariesBuilt = rebuild;
    return report;
}
