#pragma once
// The print staging rows of a saved document printed again straight from
// its saved lines ("单个重打印"), without loading it into the entry page.
// The slip reads as the entry page's print of the same saved document: the
// same line rows (roll counts and weights included), one header row per
// page in page-number order, and the balance block from the books.
#include <QString>

// Refills tb_mxb (one row per saved line of the document, in iid order) and
// tb_khb (one row per page key of its saved lines, in page-number order) in
// one transaction. A header row carries the first line's party, date,
// handler and manual number, the document header's salesperson and remark,
// the company texts with the title, the total of the lines in the 0.00 form
// and in capitals, their weight, and the balance figures of the saved
// document as the books hold them (BooksBalance). A document whose lines
// were saved without a header row prints all the same: the salesperson its
// lines carry, no remark and no balance block. The lines must have their
// page keys already. Throws AppError, writing nothing, when the document
// has no saved lines.
void FillReprintStaging(const QString &djh);
