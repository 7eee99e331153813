/*
 * Imports spreadsheet rows into the goods and parties tables. ImportGoods and ImportParties
 * prepare their statements once and pass importRows a writer for one row. importRows skips the
 * title row and blank rows, gives each row a savepoint, commits in chunks, and tallies results
 * into an ImportResult whose message() builds the closing text. RowZeros reads number cells,
 * turning what cannot be read into 0 and noting it. TitleDifference checks the title row against
 * expected titles.
 */
#include "master/import.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/textforms.h"
#include "services/pinyin.h"

#include <QRegularExpression>

namespace {
Connection &db()
{
    return DemoDM->democnn;
}

// The number cells of one row taken as 0, noted as they are read; they
// count once the row is written.
struct RowZeros {
    const SheetRows &sheet;
    int row;
    // Notes collected while the writer reads; importRows counts them only for rows it wrote.
    QStringList notes;

    // A number cell's value; 0 when it is empty, not a number, or a formula
    // without a stored result (the last two are noted).
    double number(int column)
    {
        const QString text = sheet.cell(row, column);
        if (text.isEmpty()) {
            // A plain empty cell is 0 silently; only an empty formula cell is noted.
            if (sheet.isFormulaWithoutResult(row, column))
                note(column, QStringLiteral("公式没有保存计算结果"));
            return 0.0;
        }
        if (IsFloatText(text)) {
            try {
                return StrToFloat(text); // refuses what does not fit a double ("1e999")
            } catch (const ConvertError &) {}
        }
        // Text that is not a number, or whose conversion failed, is noted with its text and read
        // as 0.
        note(column, QStringLiteral("“%1”").arg(text));
        return 0.0;
    }

    void note(int column, const QString &what)
    {
        QString title = sheet.cell(0, column);
        // A column without a title is named by letter, so column 2 gives "C列". Index row 4, title
        // 销售单价 and text abc give 第5行“销售单价”（“abc”）.
        if (title.isEmpty())
            title = QStringLiteral("%1列").arg(QChar(QLatin1Char('A').unicode() + column));
        notes << QStringLiteral("第%1行“%2”（%3）").arg(row + 1).arg(title, what);
    }
};

// The few cells a closing message names.
constexpr int kZeroExamples = 5;

// A row of empty cells is passed over without being counted as imported or skipped.
bool rowHasContent(const QStringList &row)
{
    for (const QString &cell : row)
        if (!cell.isEmpty())
            return true;
    return false;
}

// Walks the data rows: each row that `write` accepts is written inside its
// own savepoint, rows are committed in chunks. `write` returns an empty text
// when it wrote the row, or why the row was skipped.
ImportResult importRows(const SheetRows &sheet, const ImportProgress &progress,
                        const std::function<QString(RowZeros &)> &write)
{
    ImportResult result;
    // Row 0 holds the titles, so total counts data rows; a sheet with titles only, or no rows,
    // gives 0 and nothing runs.
    const int total = qMax(0, static_cast<int>(sheet.rows.size()) - 1);
    auto skip = [&](int row, const QString &reason) {
        // Only the first skip is described; row + 1 is the row number as the sheet shows it.
        if (result.skipped++ == 0) {
            result.firstSkipped = row + 1;
            result.firstReason = reason;
        }
    };
    // The savepoint statements are prepared once, like the row's own.
    Query savepoint(&db()), release(&db()), rollbackTo(&db());
    savepoint.add(QStringLiteral("SAVEPOINT import_row"));
    release.add(QStringLiteral("RELEASE import_row"));
    rollbackTo.add(QStringLiteral("ROLLBACK TO import_row"));
    int row = 1;
    while (row <= total) {
        Transaction transaction(db());
        // Each transaction covers at most kImportChunkRows rows; the last chunk is cut at total.
        const int end = qMin(total, row + kImportChunkRows - 1);
        for (; row <= end; ++row) {
            if (rowHasContent(sheet.rows[row])) {
                // The savepoint lets one bad row be undone without losing the rows written before
                // it in the same chunk.
                savepoint.execSQL();
                RowZeros zeros{sheet, row, {}};
                QString reason;
                try {
                    reason = write(zeros);
                } catch (const AppError &error) {
                    reason = error.message();
                }
                if (reason.isEmpty()) {
                    release.execSQL();
                    ++result.imported;
                    result.zeroCells += static_cast<int>(zeros.notes.size());
                    for (const QString &note : zeros.notes)
                        if (result.zeroExamples.size() < kZeroExamples)
                            result.zeroExamples << note;
                } else {
                    // ROLLBACK TO undoes the row's statements but keeps the savepoint, so it is
                    // released afterwards.
                    rollbackTo.execSQL();
                    release.execSQL();
                    skip(row, reason);
                }
            }
            // Progress is reported for every row, blank ones too, and ends at (total, total).
            if (progress)
                progress(row, total);
        }
        transaction.commit();
    }
    return result;
}
} // namespace

QString ImportResult::message() const
{
    // Two forms: all rows imported, or the counts with the first skipped row and its reason.
    QString text = skipped == 0 ? QStringLiteral("导入成功！共导入%1行。").arg(imported)
                                : QStringLiteral("导入完成：共导入%1行，跳过%2行。第一个跳过的是第%3行：%4")
                                      .arg(imported)
                                      .arg(skipped)
                                      .arg(firstSkipped)
                                      .arg(firstReason);
    // "等" marks that more cells were read as 0 than are listed: 7 such cells with 5 examples end
    // in 等.
    if (zeroCells > 0)
        text += QStringLiteral("\n有%1个数字单元格不是数字，按0导入：%2%3。")
                    .arg(zeroCells)
                    .arg(zeroExamples.join(QStringLiteral("、")),
                         zeroCells > zeroExamples.size() ? QStringLiteral("等") : QString());
    return text;
}

QString TitleDifference(const SheetRows &sheet, const QStringList &titles)
{
    // Blanks out, brackets of either width alike; the bracketed note of a
    // template title may be left out.
    auto plain = [](QString t) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        t.remove(blanks);
        t.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
        return t;
    };
    // Keeps the text before the first '(': after plain, "销售单价（元）" becomes "销售单价(元)" and then
    // "销售单价", matching a title without the note.
    auto withoutNote = [](const QString &t) { return t.section(QLatin1Char('('), 0, 0); };
    QStringList differences;
    // Only as many sheet columns as there are titles are compared, and an empty sheet title
    // passes.
    for (int c = 0; c < titles.size(); ++c) {
        const QString shown = sheet.cell(0, c);
        const QString a = plain(shown), b = plain(titles[c]);
        if (a.isEmpty() || a == b || withoutNote(a) == withoutNote(b))
            continue;
        differences << QStringLiteral("第%1列是“%2”，应为“%3”").arg(c + 1).arg(shown, titles[c]);
    }
    // At most three differences are named, then an ellipsis; an empty result means the titles
    // match.
    if (differences.size() > 3)
        differences = differences.mid(0, 3) << QStringLiteral("……");
    return differences.join(QStringLiteral("；"));
}

ImportResult ImportGoods(const SheetRows &sheet, const ImportProgress &progress)
{
    // Columns: 0 name, 1 colour, 2 unit, 3 sale price, 4 purchase price, 5 the stock quantity
    // written as sl; the commission is not imported.
    Query del(&db()), delStock(&db()), insert(&db()), insertStock(&db());
    del.add(QStringLiteral("delete from x_spmcb where spmc= :spmc and xhgg= :xhgg   "));
    delStock.add(QStringLiteral("delete from x_jxcb where spmc= :spmc and xhgg= :xhgg    "));
    insert.add(QStringLiteral(
        "insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj) values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj)"));
    insertStock.add(QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(:spmc,:xhgg,:dw,:jx,:sl,:je)"));
    return importRows(sheet, progress, [&](RowZeros &row) {
        const SheetRows &s = row.sheet;
        const int r = row.row;
        const QString spmc = s.cell(r, 0);
        // Only the name is required; unlike the save button, an empty colour is accepted.
        if (spmc.isEmpty())
            return QStringLiteral("商品名称为空");
        const QString xhgg = s.cell(r, 1);
        const QString dw = s.cell(r, 2);
        // Replaces the key as SaveGoods does, but the new stock row takes its quantity from the
        // sheet, while je is always 0.
        for (Query *q : {&del, &delStock}) {
            q->setParam(QStringLiteral("spmc"), spmc);
            q->setParam(QStringLiteral("xhgg"), xhgg);
            q->execSQL();
        }
        insert.setParam(QStringLiteral("spmc"), spmc);
        insert.setParam(QStringLiteral("xhgg"), xhgg);
        insert.setParam(QStringLiteral("dw"), dw);
        insert.setParam(QStringLiteral("dj"), row.number(3));
        insert.setParam(QStringLiteral("pyzjh"), TextToPinyinInitials(spmc));
        insert.setParam(QStringLiteral("jx"), QString());
        insert.setParam(QStringLiteral("jhdj"), row.number(4));
        insert.execSQL();
        insertStock.setParam(QStringLiteral("spmc"), spmc);
        insertStock.setParam(QStringLiteral("xhgg"), xhgg);
        insertStock.setParam(QStringLiteral("dw"), dw);
        insertStock.setParam(QStringLiteral("jx"), QString());
        insertStock.setParam(QStringLiteral("sl"), row.number(5));
        insertStock.setParam(QStringLiteral("je"), 0.0);
        insertStock.execSQL();
        return QString();
    });
}

// The key is khmc with bz (column 3); columns 1, 2 and 4 go to khdh, khdz and ywy, and both key
// cells must be filled.
ImportResult ImportParties(const SheetRows &sheet, const ImportProgress &progress)
{
    Query del(&db()), insert(&db());
    del.add(QStringLiteral("delete from x_khmcb where khmc= :khmc and bz= :bz "));
    insert.add(
        QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values(:khmc,:khdh,:khdz,:pyzjh,:bz,:ywy)"));
    return importRows(sheet, progress, [&](RowZeros &row) {
        const SheetRows &s = row.sheet;
        const int r = row.row;
        const QString khmc = s.cell(r, 0);
        const QString bz = s.cell(r, 3);
        if (khmc.isEmpty())
            return QStringLiteral("名称为空");
        if (bz.isEmpty())
            return QStringLiteral("类别为空");
        del.setParam(QStringLiteral("khmc"), khmc);
        del.setParam(QStringLiteral("bz"), bz);
        del.execSQL();
        insert.setParam(QStringLiteral("khmc"), khmc);
        insert.setParam(QStringLiteral("khdh"), s.cell(r, 1));
        insert.setParam(QStringLiteral("khdz"), s.cell(r, 2));
        insert.setParam(QStringLiteral("pyzjh"), TextToPinyinInitials(khmc));
        insert.setParam(QStringLiteral("bz"), bz);
        insert.setParam(QStringLiteral("ywy"), s.cell(r, 4));
        insert.execSQL();
        return QString();
    });
}

void DeleteAllParties()
{
    // Removes every row of x_khmcb in one statement, with no transaction of its own.
    db().exec(QStringLiteral("delete from x_khmcb  "), {});
}
