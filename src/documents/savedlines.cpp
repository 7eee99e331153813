/*
 * Database work on saved documents, always through DemoDM's democnn connection. Deleting and
 * returning a document each run in one Transaction and end by emptying the work table x_djmxlsb.
 * Returning first asks ReturnRefusal and throws before any write. Loading empties the work table
 * and copies a document's saved rows from x_djmxb into it. The number helpers step through one
 * day's document numbers by serial, and WorkLinesUnsaved compares the work table with x_djmxb
 * through two existence queries.
 */
#include "documents/savedlines.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/schema.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/postings.h"

namespace {

const QString kOutbound = QStringLiteral("出库单");
const QString kInbound = QStringLiteral("入库单");

Connection &db()
{
    return DemoDM->democnn;
}

// When the column holds a value that does not read as a valid date, its text is returned as it
// stands.
QString dateText(const Query &q, const QString &field)
{
    const QDate date = q.date(field);
    return date.isValid() ? DateToText(date) : q.text(field);
}

} // namespace

// --- Deleting

void DeleteWholeDocument(const QString &djh)
{
    // ReverseDocumentStock runs while the document's saved lines and header still exist; the lines
    // and header are deleted only after it.
    Transaction transaction(db());
    db().exec(QStringLiteral("delete from x_hkb where qkdh= :qkdh "), {{QStringLiteral("qkdh"), djh}});
    ReverseDocumentStock(djh);
    db().exec(QStringLiteral("delete from x_djmxb where djh= :djh "), {{QStringLiteral("djh"), djh}});
    db().exec(QStringLiteral("delete from x_djhzb where djh= :djh "), {{QStringLiteral("djh"), djh}});
    db().exec(QStringLiteral("delete from x_djmxlsb "), {});
    transaction.commit();
}

// --- The return

std::optional<QString> ReturnRefusal(const QString &djh)
{
    const SqlParams number = {{QStringLiteral("djh"), djh}};
    // A document with no header row counts as not saved, even when saved lines for its number
    // exist.
    if (!db().exists(QStringLiteral("select 1 from  x_djhzb  where djh= :djh "), number))
        return QString::fromUtf8(kReturnNotSaved);
    // Only the exact text "是" refuses the return; any other value, empty included, lets it go
    // ahead.
    if (db().scalar<QString>(QStringLiteral("select sfth from  x_djhzb  where djh= :djh "), number)
        == QStringLiteral("是"))
        return QString::fromUtf8(kAlreadyReturned);
    return std::nullopt;
}

void ReturnWholeDocument(const QString &djh)
{
    if (const auto refusal = ReturnRefusal(djh))
        throw AppError(*refusal);

    Transaction transaction(db());
    // The kind comes from a saved line. Outbound stock goes back in with sign 1 and inbound stock
    // comes out with -1. Any other kind, empty included, leaves the stock untouched but is still
    // marked returned.
    const QString kind = SavedDocumentKind(djh);
    if (kind == kOutbound)
        ApplyDocumentToStock(djh, 1, StockColumns::WeightAndValue);
    else if (kind == kInbound)
        ApplyDocumentToStock(djh, -1, StockColumns::WeightAndValue);

    // The header and the saved lines both get sfth "是", so ReturnRefusal refuses a second return.
    for (const QString &sql : {QStringLiteral("update   x_djhzb set sfth= :sfth where djh= :djh "),
                               QStringLiteral("update   x_djmxb set sfth= :sfth where djh= :djh ")})
        db().exec(sql, {{QStringLiteral("sfth"), QStringLiteral("是")}, {QStringLiteral("djh"), djh}});
    db().exec(QStringLiteral("delete from x_djmxlsb "), {});
    transaction.commit();
}

// --- Loading

LineHeaderValues LineHeaderValuesOf(const Query &row)
{
    LineHeaderValues v;
    // With an inactive query or no current record, every value is left empty. FirstWorkLineValues
    // relies on this for an empty work table.
    if (!row.active() || row.recNo() < 0)
        return v;
    v.djh = row.text(QStringLiteral("djh"));
    v.djlx = row.text(QStringLiteral("djlx"));
    v.drq = dateText(row, QStringLiteral("drq"));
    v.khmc = row.text(QStringLiteral("khmc"));
    v.khdh = row.text(QStringLiteral("khdh"));
    v.khdz = row.text(QStringLiteral("khdz"));
    v.jsr = row.text(QStringLiteral("jsr"));
    v.sgdh = row.text(QStringLiteral("sgdh"));
    v.ywy = row.text(QStringLiteral("ywy"));
    v.ylk = row.text(QStringLiteral("ylk"));
    v.sccj = row.text(QStringLiteral("sccj"));
    v.jx = row.text(QStringLiteral("jx"));
    v.ph = row.text(QStringLiteral("ph"));
    // A null yxrq gives an empty text instead of going through dateText's text fallback.
    v.yxrq = row.isNull(QStringLiteral("yxrq")) ? QString() : dateText(row, QStringLiteral("yxrq"));
    v.zl = row.text(QStringLiteral("zl"));
    return v;
}

LineHeaderValues FirstWorkLineValues()
{
    Query q;
    // Ordering by iid makes the current row after open the line with the lowest iid.
    q.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    q.open();
    return LineHeaderValuesOf(q);
}

QString SavedDocumentKind(const QString &djh)
{
    return db().scalar<QString>(QStringLiteral("select djlx from x_djmxb where djh= :djh "),
                                {{QStringLiteral("djh"), djh}});
}

void LoadSavedLinesIntoWork(const QString &djh)
{
    // The work table is emptied first, so the copied rows, which keep their iid, are the only rows
    // in it.
    Transaction transaction(db());
    db().exec(QStringLiteral("delete from x_djmxlsb "), {});
    db().exec(QStringLiteral(" insert into x_djmxlsb select * from x_djmxb where djh= :djh "),
              {{QStringLiteral("djh"), djh}});
    transaction.commit();
}

QString SteppedDocumentNo(bool outbound, const QDate &today, const QString &current, int step)
{
    // When current's last six characters are 000123, step 1 gives serial 124, padded to 000124.
    // Step -1 from 000001 gives 0, so an empty text is returned. The date part always comes from
    // today, not from current.
    const int serial = StrToInt(current.mid(8, 6)) + step;
    if (serial <= 0)
        return QString();
    const QString prefix =
        (outbound ? QStringLiteral("XS") : QStringLiteral("RK")) + today.toString(QStringLiteral("yyMMdd"));
    return prefix + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

bool PastLastWorkNumber(const QString &number, const QString &prefix)
{
    const QString last = db().scalar<QString>(QStringLiteral("select max(djh) from x_djmxlsb where djh like :djh "),
                                              {{QStringLiteral("djh"), prefix + QLatin1Char('%')}});
    // The comparison is between texts. Numbers of one prefix have the same length and zero-padded
    // serials, so text order matches serial order.
    return number > last;
}

// --- Unsaved work

bool WorkLinesUnsaved()
{
    QStringList same;
    // Each compared column becomes "s.col is w.col". Unlike =, IS treats two nulls as equal, so a
    // column that is null on both sides still counts as unchanged.
    for (const ColumnDef &column : LineColumns()) {
        const QString name = QString::fromLatin1(column.name);
        if (name != QLatin1String("zdjh") && name != QLatin1String("sfth"))
            same << QStringLiteral("s.%1 is w.%1").arg(name);
    }
    const QString statements[] = {
        // A work line without its saved twin...
        QStringLiteral("select 1 from x_djmxlsb w where not exists "
                       "(select 1 from x_djmxb s where s.iid = w.iid and %1)")
            .arg(same.join(QLatin1String(" and "))),
        // ...or a saved line of the document that left the work table.
        QStringLiteral("select 1 from x_djmxb s where s.djh in (select djh from x_djmxlsb) "
                       "and not exists (select 1 from x_djmxlsb w where w.iid = s.iid)"),
    };
    // One row from either query is enough. An empty work table gives no row to either query, so
    // the result is false.
    for (const QString &sql : statements)
        if (db().exists(sql))
            return true;
    return false;
}
