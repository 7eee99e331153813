#pragma once
// Page keys: every line of a printed document carries in `zdjh` the key of
// the printed page it goes on: the document number, "_" and the page number
// (XS240510000002_1, ..._2, ... _10), pages counted from 1, with as many
// lines a page as the setting strdyhs says (10 on the half sheet, 4 on the
// third sheet, 250 on A4). The staging header rows carry the same keys.
#include <QString>
#include <QStringList>

class Query;

// The page key of a line: number + "_" + page.
QString PageKey(const QString &documentNo, int page);
// Page keys in printing order: by document number, then by page number
// (_1, _2, ..., _10), not in the text order of the keys (_1, _10, _2).
void SortPageKeys(QStringList &keys);

// The click of the entry page's hidden button `btnfh`: numbers the work
// lines (x_djmxlsb) in iid order, then reopens the entry page's work-line
// query `qsplsb` ("select * from x_djmxlsb order by iid ") on its first row
// so the entry grid shows the keys.
// Stops silently (Abort) when `qsplsb` is not open or holds no rows.
// Throws ConvertError when strdyhs is not a whole number, before any line
// is changed. All keys are written in one transaction.
void NumberWorkLinePages(Query &qsplsb);

// The click of the detail-query page's hidden button `btnfh2`: numbers the
// saved lines (x_djmxb) of the document in iid order (the order they were
// saved in); the keys stay in the saved lines. One transaction.
void NumberSavedLinePages(const QString &documentNo);
// The same for the document of the current row of the detail query's
// dataset (`qdjcx`); stops silently when it is not open, holds no rows or
// has no current row.
void NumberSavedLinePagesOf(Query &qdjcx);
