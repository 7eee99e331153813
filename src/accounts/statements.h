#pragma once
// Statements of account: the saved document lines of one direction that
// pass the statement page's filters, and the print staging rows of a batch
// of statements (one header row per party in tb_khb, its lines in tb_mxb,
// linked by the party name khmc).
#include "printing/reportdata.h"

#include <QString>

class Query;

// The statement page's filters, as typed.
struct StatementFilter {
    QString party; // ekhmc: prefix of the party name or mnemonic code
    QString number; // edjh: document-number prefix
    QString from, to; // erq1, erq2: dates as typed, empty for an open end
    QString salesperson; // cbywy: exact, empty for all
    bool outbound = true; // rbdz1 (出库单); false: rbdz2 (入库单)
};

// "出库单" or "入库单".
QString StatementKind(bool outbound);

// Opens the lines (the statement page's qdzcx) in document-number order,
// the lines of a document in their entry order. The list is closed first:
// a date that does not convert (ConvertError) leaves it closed.
void OpenStatementLines(Query &qdzcx, const StatementFilter &filter);

struct StatementTotals {
    double weight = 0;
    double amount = 0; // to the fen
};
// The total weight and amount of the lines the same filter lists, read on a
// statement of their own. Converts the dates the same way.
StatementTotals ReadStatementTotals(const StatementFilter &filter);

// Opens the statement's documents (headers) on the given query: party
// prefix on name or code, number prefix on the document or the manual
// number, dates, salesperson and kind, in document-number order.
void OpenStatementDocuments(Query &documents, const StatementFilter &filter);

// The batch of the listed lines, in one transaction: empties both staging
// tables, stages every line of `lines` (the open qdzcx, left on its current
// row; the lines of a returned document marked "退货" in zl), then one
// header row per party of the statement's documents, taken from the party's
// first document in number order, with the party's totals over its own
// lines under the same filters (its exact name), in figures and capitals,
// what was paid (ylk) and what is still owed (bcje) on those documents that
// are not returned (returned: the header's flag is not "否", as the
// receivables and payables pages count them), the amount of the returned
// ones' lines (ljje), so that the total = paid + owed + returned, and the
// period (zbz). Returns the number of header rows.
int FillStatementStaging(Query &lines, const StatementFilter &filter, const QString &companyName,
                         const QString &companyPhone, const QString &companyAddress);

// The staging columns as the statement designer offers them: the document
// printing's, with what a statement puts in the columns it uses otherwise.
ReportFields StatementStagingFields();
