#pragma once
// A document as the entry page holds it before it is saved or printed:
// fifty lines of goods in stock for one customer, in the work table.
#include "documents/savedocument.h"
#include "support/benchdb.h"

#include <QByteArray>
#include <vector>

namespace bench {

inline constexpr int kDocumentLines = 50;

struct LineValues {
    QByteArray spmc, xhgg, dw, mx;
    double dj = 0, sl = 0, je = 0, jhdj = 0, zd[3] = {};
};

struct DocumentCase {
    PartyRow party;
    std::vector<LineValues> lines;
    double weight = 0, total = 0;
};

// The n-th document of a run: a sampled customer and fifty different goods
// in stock (each line three rolls).
DocumentCase MakeDocumentCase(qint64 n);
// The same lines for the given party.
DocumentCase MakeDocumentCase(qint64 n, const PartyRow &party);

// Empties the work table and writes the document's lines into it under the
// number, as adding the lines leaves them (bare statements, one commit).
void FillWorkTable(const DocumentCase &d, const QString &number);

// The save of the entry page for the document in the work table: operator
// 001 with every right, today's date, 100 paid now, the totals of the work
// lines.
SaveDocumentInput SaveInputFor(const DocumentCase &d, const QString &number);

} // namespace bench
