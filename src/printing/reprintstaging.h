#pragma once
// The print staging rows of a saved document printed again straight from
// its saved lines ("单个重打印"), without loading it into the entry page:
// smaller rows than the entry page's print, with no balance figures.
#include <QString>

// Refills tb_mxb (one row per saved line of the document, in iid order, 25
// columns) and tb_khb (one row per distinct page key of its saved lines, in
// text order of the keys, 16 columns: the first line's party, date and
// storage text, the header's salesperson, the company texts with the title,
// the total in the 0.00 form and in capitals, the weight) in one
// transaction. The lines must have their page keys already. Closes the
// report queries qkh and qdd so the report reads the new rows.
void FillReprintStaging(const QString &djh);
