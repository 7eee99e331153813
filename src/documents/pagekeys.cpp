/*
 * Writes page keys into the zdjh column of the work lines (x_djmxlsb) or of one document's saved
 * lines (x_djmxb), and sorts such keys for printing. Each numbering reads the lines-per-page
 * setting first, then, in one transaction, blanks the keys, reads the rows in iid order and lets
 * writeKeys give them consecutive keys.
 */
#include "documents/pagekeys.h"

#include "documents/lineentry.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "services/action.h"

#include <algorithm>

namespace {

// Lines a page, from the setting (checked before anything is written).
int linesPerPage()
{
    return StrToInt(Global->strdyhs);
}

// Gives each row of `rows` (already read, in print order) a key on `table`,
// counting lines a page as the setting says. `rows` holds iid and djh.
void writeKeys(Query &rows, const QString &table, int perPage)
{
    // Count and page run over all the given rows, not per document number; each key takes the
    // row's own djh.
    const QString update = QStringLiteral("update %1 set zdjh= :zdjh where iid= :iid ").arg(table);
    int page = 1;
    int count = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        // A row that already carries a key is passed over and does not count toward a page; after
        // the blanking both callers do, no row is passed over.
        if (!rows.text(QStringLiteral("zdjh")).isEmpty())
            continue;
        DemoDM->democnn.exec(update, {{QStringLiteral("zdjh"), PageKey(rows.text(QStringLiteral("djh")), page)},
                                      {QStringLiteral("iid"), rows.integer(QStringLiteral("iid"))}});
        ++count;
        // With 10 lines a page, 23 rows get _1 for rows 1 to 10, _2 for rows 11 to 20 and _3 for
        // rows 21 to 23.
        if (count >= perPage) {
            ++page;
            count = 0;
        }
    }
}

} // namespace

QString PageKey(const QString &documentNo, int page)
{
    return documentNo + QLatin1Char('_') + QString::number(page);
}

void SortPageKeys(QStringList &keys)
{
    auto split = [](const QString &key) {
        // The cut is at the last '_', so a number that holds '_' stays whole; a key without '_' or
        // with a non-numeric tail gets page 0 and sorts before _1 of the same number. Example:
        // A_10 and A_2 give pages 10 and 2, so A_2 comes first; stable_sort keeps ties in their
        // given order.
        const qsizetype cut = key.lastIndexOf(QLatin1Char('_'));
        bool ok = false;
        const int page = cut < 0 ? 0 : key.mid(cut + 1).toInt(&ok);
        return std::pair{cut < 0 ? key : key.left(cut), ok ? page : 0};
    };
    std::stable_sort(keys.begin(), keys.end(), [&split](const QString &a, const QString &b) {
        const auto [documentA, pageA] = split(a);
        const auto [documentB, pageB] = split(b);
        if (documentA != documentB)
            return documentA < documentB;
        return pageA < pageB;
    });
}

void NumberWorkLinePages(Query &qsplsb)
{
    if (!qsplsb.active() || qsplsb.isEmpty())
        Abort();
    const int perPage = linesPerPage();

    Transaction transaction(DemoDM->democnn);
    // Blanks the key of every work line, not only the lines of one document.
    DemoDM->democnn.exec(QStringLiteral("update x_djmxlsb set zdjh= :zdjh "), {{QStringLiteral("zdjh"), QString()}});

    // Reopened after the blanking so writeKeys reads the blank keys and not the ones the query
    // held before.
    OpenWorkLines(qsplsb);
    writeKeys(qsplsb, QStringLiteral("x_djmxlsb"), perPage);
    transaction.commit();

    // Reopened after the commit so the grid shows the new keys, on the first row.
    OpenWorkLines(qsplsb);
}

void NumberSavedLinePages(const QString &documentNo)
{
    const int perPage = linesPerPage();

    Transaction transaction(DemoDM->democnn);
    DemoDM->democnn.exec(QStringLiteral("update x_djmxb set zdjh= :zdjh where djh= :djh  "),
                         {{QStringLiteral("zdjh"), QString()}, {QStringLiteral("djh"), documentNo}});

    Query qz(&DemoDM->democnn);
    qz.add(QStringLiteral("select * from x_djmxb where djh= :djh order by iid "));
    qz.setParam(QStringLiteral("djh"), documentNo);
    qz.open();
    writeKeys(qz, QStringLiteral("x_djmxb"), perPage);
    transaction.commit();
}

void NumberSavedLinePagesOf(Query &qdjcx)
{
    if (!qdjcx.active() || qdjcx.isEmpty() || qdjcx.recNo() < 0)
        Abort();
    NumberSavedLinePages(qdjcx.text(QStringLiteral("djh")));
}
