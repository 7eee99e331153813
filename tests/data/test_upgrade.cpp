// Opening a file of an earlier version brings it to this version's schema:
// the indexes it lacks, and the sales summaries built from its lines when
// they are missing, stamped by another version or kept by other triggers. A
// file that is up to date is not written.
#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/salessummary.h"
#include "data/schema.h"
#include "data/upgrade.h"
#include "support/fixtures.h"
#include "support/summarycheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Hashes every byte of the file, so two hashes taken before and after an upgrade show whether it
// was rewritten.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Four sold lines over two periods (2024-04-30 and 2024-05-01) and two parties, with fractional
// prices and quantities such as 19.99, 3.333 and 9.9999995, giving the summaries more than one row
// to compare against the lines.
void addSoldLines(ProgramFolder &folder)
{
    folder.exec(QStringLiteral(
        "insert into x_djmxb (djh, drq, djlx, khmc, spmc, xhgg, dw, spzjh, ywy, dj, jhdj, sl, je, tcje) values "
        "('XS240430000001', '2024-04-30', '出库单', '张三布行', '全棉府绸', '红', '公斤', 'qmfc', '王强', 19.99, 12, "
        "80.3, 1605.2, 1.5), ('XS240501000001', '2024-05-01', '出库单', '张三布行', '全棉府绸', '红', '公斤', 'qmfc', "
        "'王强', 20, 12, 10, 200, 0), ('XS240501000002', '2024-05-01', '出库单', '李四纺织', '涤纶', '蓝', '米', 'dl', "
        "'', 7.5, 6, 3.333, 25, 0), ('XS240501000003', '2024-05-01', '出库单', '李四纺织', '涤纶', '蓝', '米', "
        "'dl', '', 10, 9.9999995, 3, 30, 0)"));
}

QSet<QString> objectsIn(Connection &connection)
{
    Query q(&connection);
    // The '!' escape makes the underscore literal; a bare _ in LIKE matches any character and
    // would also skip names such as sqliteX.
    q.add(QStringLiteral("select type, name from sqlite_master where name not like 'sqlite!_%' escape '!'"));
    q.open();
    QSet<QString> objects;
    for (q.first(); !q.eof(); q.next())
        objects << q.text(QStringLiteral("type")) + QLatin1Char(' ') + q.text(QStringLiteral("name"));
    return objects;
}

} // namespace

// The connection is closed before each hash so the hash is taken of the file with the connection
// closed; the failure message lists report.made, the changes the upgrade says it made.
TEST(Upgrade, AFileThatIsUpToDateIsNotWritten)
{
    ProgramFolder folder;
    addSoldLines(folder);
    DemoDM->democnn.close();
    const QByteArray before = fileHash(folder.databasePath());
    DemoDM->Reconnect();
    const UpgradeReport report = UpgradeDatabase(DemoDM->democnn);
    EXPECT_FALSE(report.changed()) << report.made.join(QLatin1Char(',')).toStdString();
    DemoDM->democnn.close();
    // Reconnecting and upgrading must leave the bytes identical, not merely the contents equal.
    EXPECT_EQ(fileHash(folder.databasePath()), before);
}

// Dropping the summaries and an index before the lines are added gives a file whose lines have no
// summary kept for them.
TEST(Upgrade, AnOlderFileGetsItsIndexesAndSummaries)
{
    ProgramFolder folder;
    DropSalesSummaries(DemoDM->democnn);
    folder.exec(QStringLiteral("drop index ix_djmxb_sales"));
    addSoldLines(folder);
    // The test expects reconnecting alone to bring the file up to date: the stamp is current and
    // the summaries match the lines.
    DemoDM->Reconnect();
    EXPECT_EQ(SalesSummaryStamp(DemoDM->democnn), kSalesSummaryVersion);
    ExpectSummariesMatchLines(DemoDM->democnn, QStringLiteral("the upgrade"));
    QSet<QString> current;
    // Only objects marked current are expected, and the file must hold exactly these: none missing
    // and none left over.
    for (const SchemaObject &o : ProgramSchemaObjects())
        if (o.current)
            current << o.type + QLatin1Char(' ') + o.name;
    EXPECT_EQ(objectsIn(DemoDM->democnn), current);
    // From then on the triggers keep the summaries.
    folder.exec(QStringLiteral("delete from x_djmxb where djh='XS240501000001'"));
    ExpectSummariesMatchLines(DemoDM->democnn, QStringLiteral("a delete after the upgrade"));
}

TEST(Upgrade, SummariesOfAnotherVersionOrKeptByOtherTriggersAreBuiltAnew)
{
    struct Case {
        const char *name;
        QStringList statements; // what makes the file's summaries untrustworthy
    };
    // Each case spoils the summaries of a fresh file in one way; "two stamps" duplicates every row
    // of x_hzbb, so the stamp is no longer single.
    const Case cases[] = {
        {"no stamp", {QStringLiteral("delete from x_hzbb")}},
        {"another version's stamp", {QStringLiteral("update x_hzbb set bb=bb+1")}},
        {"two stamps", {QStringLiteral("insert into x_hzbb select * from x_hzbb")}},
        {"a trigger missing", {QStringLiteral("drop trigger tr_djmxb_hz_delete")}},
        {"a trigger of another body",
         {QStringLiteral("drop trigger tr_djmxb_hz_insert"),
          QStringLiteral("create trigger tr_djmxb_hz_insert after insert on x_djmxb begin select 1; end")}},
        {"a summary table of another form",
         {QStringLiteral("drop table x_khhzb"), QStringLiteral("create table x_khhzb (qj TEXT, khmc TEXT, sl REAL)")}},
        // The first version summed every line, its margin rounded to a
        // millionth, and listed none.
        {"the summaries of the first version",
         {QStringLiteral("drop trigger tr_djmxb_hzmx_insert"), QStringLiteral("drop trigger tr_djmxb_hzmx_delete"),
          QStringLiteral("drop trigger tr_djmxb_hzmx_update"), QStringLiteral("drop table x_hzmxb"),
          QStringLiteral("drop table x_sphzb"),
          QStringLiteral("create table x_sphzb (qj TEXT NOT NULL, spmc TEXT COLLATE NOCASE NOT NULL, xhgg TEXT COLLATE "
                         "NOCASE NOT NULL, dw TEXT COLLATE NOCASE NOT NULL, spzjh TEXT COLLATE NOCASE NOT NULL, ywy "
                         "TEXT COLLATE NOCASE NOT NULL, sl INTEGER NOT NULL DEFAULT 0, je INTEGER NOT NULL DEFAULT 0, "
                         "ml INTEGER NOT NULL DEFAULT 0, tcje INTEGER NOT NULL DEFAULT 0, hs INTEGER NOT NULL DEFAULT "
                         "0, primary key (qj, spmc,xhgg,dw,spzjh,ywy)) without rowid"),
          QStringLiteral("update x_hzbb set bb=1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps one case's damage out of the next.
        ProgramFolder folder;
        addSoldLines(folder);
        // Rows that a recount would not give.
        folder.exec(QStringLiteral("update x_sphzb set sl=sl+1"));
        for (const QString &statement : c.statements)
            folder.exec(statement);
        DemoDM->Reconnect();
        EXPECT_EQ(SalesSummaryStamp(DemoDM->democnn), kSalesSummaryVersion);
        ExpectSummariesMatchLines(DemoDM->democnn, QString::fromUtf8(c.name));
        // Once rebuilt, a second upgrade must find nothing left to change.
        EXPECT_FALSE(UpgradeDatabase(DemoDM->democnn).changed());
    }
}
