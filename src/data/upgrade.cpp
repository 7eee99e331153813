/*
 * Compares the open file's schema with this version's and applies the differences in one
 * transaction. Indexes from SchemaStatements that are missing are created. Each sales-summary
 * object is kept only when its type and its statement match; otherwise it is dropped and made
 * again, which forces the summaries to be rebuilt, as does a version stamp that differs. A failure
 * is classed by SQLite's error code into DamagedDatabaseError or DiskFullError.
 */
#include "data/upgrade.h"

#include "data/connection.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/schema.h"

#include <QDir>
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
    // The keys are lower-cased names; each value holds the object's type and its stored create
    // statement.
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
    // The low byte of the extended code is the primary code, so extended forms of SQLITE_CORRUPT
    // count as well.
    const int code = sqlite3_extended_errcode(connection.handle()) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool isDiskFull(Connection &connection)
{
    return (sqlite3_extended_errcode(connection.handle()) & 0xff) == SQLITE_FULL;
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
            // Both statements pass through StatementFromName with the object's name before they
            // are compared; a match keeps the object untouched.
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
    // Objects that are all current still need a rebuild when the stamp names another version.
    if (!rebuild && SalesSummaryStamp(connection) != kSalesSummaryVersion)
        rebuild = true;

    // An up-to-date file returns here having only read; no transaction is opened.
    if (statements.isEmpty() && !rebuild)
        return report;
    Transaction transaction(connection);
    try {
        for (const QString &statement : statements)
            connection.exec(statement);
        if (rebuild)
            RebuildSalesSummaries(connection);
        // The commit comes only after every statement and the rebuild have succeeded.
        transaction.commit();
    } catch (const DbError &e) {
        // Told by SQLite's code of the failure, before the rollback.
        if (isDamage(connection))
            throw DamagedDatabaseError(e.message());
        if (isDiskFull(connection))
            throw DiskFullError(
                QStringLiteral("数据库文件所在的磁盘空间不足，本程序不能把数据库文件升级到这个版本"
                               "（要建立这个版本的索引和销售汇总）。\n请在这个磁盘上腾出空间（例如删除不用的旧备份），"
                               "然后重新启动本程序。数据库文件没有改变。\n（%1: %2）")
                    .arg(QDir::toNativeSeparators(connection.path()), e.message()));
        throw;
    }
    report.summariesBuilt = rebuild;
    return report;
}
