#pragma once
// Saved documents for the detail query, browsing, deleting and return
// tests, saved through the program's own save (so the stock, the header
// balance and the deposit are what a real save leaves).
#include "documents/savedocument.h"
#include "save_seed.h"

#include <QList>

namespace savedseed {

struct DocLine {
    QString spmc, xhgg;
    double sl = 0, dj = 0;
    double zd1 = 0, zd2 = 0;
};

// Saves a document of the lines under the number, dated `date`, for the
// party; `paidNow` as typed. Returns the saved lines' ids in order.
inline QList<qint64> saveDocument(const QString &number, bool outbound, const QList<DocLine> &lines,
                                  const QString &paidNow = QStringLiteral("0"),
                                  const QString &party = QStringLiteral("张三布行"),
                                  const QString &date = QStringLiteral("2024-05-10"),
                                  const QString &salesperson = QStringLiteral("王五"))
{
    saveseed::clearWorkLines();
    QList<qint64> ids;
    for (const DocLine &l : lines) {
        saveseed::Line w;
        w.spmc = l.spmc;
        w.xhgg = l.xhgg;
        w.dj = l.dj;
        w.sl = l.sl;
        w.je = l.sl * l.dj;
        w.zd[0] = l.zd1;
        w.zd[1] = l.zd2;
        w.khmc = party;
        w.mx = QStringLiteral("%1;").arg(l.sl);
        ids << saveseed::addWorkLine(w);
    }
    SaveDocumentInput in;
    in.rights = {QStringLiteral("所有")};
    in.operatorCode = QStringLiteral("001");
    in.outbound = outbound;
    in.date = date;
    in.number = number;
    in.party = party;
    in.salesperson = salesperson;
    in.manualNo = number;
    in.paidNow = paidNow;
    SaveDocument(in);
    saveseed::clearWorkLines();
    return ids;
}

} // namespace savedseed
