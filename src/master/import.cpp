#include "master/import.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/textforms.h"
#include "services/pinyin.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <freexl.h>

namespace {
Connection &db()
{
    return DemoDM->democnn;
}

// Closes a FreeXL handle when the reading ends, however it ends.
struct FreeXlHandle {
    const void *handle = nullptr;
    ~FreeXlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

[[noreturn]] void notAWorkbook(const QString &path)
{
    throw AppError(QStringLiteral("文件“%1”不是可以读取的Excel工作簿(.xls)，没有导入任何数据。")
                       .arg(QFileInfo(path).fileName()));
}

QString cellText(const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellNumberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value).trimmed() : QString();
    default:
        return QString();
    }
}

// A number cell's text, or 0 when it is empty or not a number.
double numberOrZero(const QString &text)
{
    if (!IsFloatText(text))
        return 0.0;
    try {
        return StrToFloat(text); // refuses what does not fit a double ("1e999")
    } catch (const ConvertError &) {
        return 0.0;
    }
}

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
                        const std::function<QString(const SheetRows &, int)> &write)
{
    ImportResult result;
    const int total = qMax(0, static_cast<int>(sheet.rows.size()) - 1);
    auto skip = [&](int row, const QString &reason) {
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
        const int end = qMin(total, row + kImportChunkRows - 1);
        for (; row <= end; ++row) {
            if (rowHasContent(sheet.rows[row])) {
                savepoint.execSQL();
                QString reason;
                try {
                    reason = write(sheet, row);
                } catch (const AppError &error) {
                    reason = error.message();
                }
                if (reason.isEmpty()) {
                    release.execSQL();
                    ++result.imported;
                } else {
                    rollbackTo.execSQL();
                    release.execSQL();
                    skip(row, reason);
                }
            }
            if (progress)
                progress(row, total);
        }
        transaction.commit();
    }
    return result;
}
} // namespace

QString SheetRows::cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return QString();
    return rows[row].value(column);
}

QString CellNumberText(double value)
{
    QString text = FormatGeneral(value);
    if (!text.contains(QLatin1Char('E')) && !text.contains(QLatin1Char('e')))
        return text;
    // Beyond the range of the plain general form: the same 15 significant
    // digits written out in full.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    text = QString::number(value, 'f', qMax(0, 14 - exponent));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

SheetRows ReadFirstSheet(const QString &path)
{
    FreeXlHandle xls;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    // freexl_open can report success without a handle.
    if (rc != FREEXL_OK || !xls.handle)
        notAWorkbook(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // A worksheet file of the oldest formats (ours among them) that holds no
    // cell reports no sheet at all: that is an empty sheet.
    unsigned int version = 0, sheets = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_VERSION, &version) == FREEXL_OK && version <= FREEXL_BIFF_VER_4
        && freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets == 0)
        return SheetRows();
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        notAWorkbook(path);
    SheetRows sheet;
    sheet.rows.reserve(rows);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.handle, r, c, &v) != FREEXL_OK)
                notAWorkbook(path);
            row << cellText(v);
        }
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

QString ImportResult::message() const
{
    if (skipped == 0)
        return QStringLiteral("导入成功！共导入%1行。").arg(imported);
    return QStringLiteral("导入完成：共导入%1行，跳过%2行。第一个跳过的是第%3行：%4")
        .arg(imported)
        .arg(skipped)
        .arg(firstSkipped)
        .arg(firstReason);
}

ImportResult ImportGoods(const SheetRows &sheet, const ImportProgress &progress)
{
    Query del(&db()), delStock(&db()), insert(&db()), insertStock(&db());
    del.add(QStringLiteral("delete from x_spmcb where spmc= :spmc and xhgg= :xhgg   "));
    delStock.add(QStringLiteral("delete from x_jxcb where spmc= :spmc and xhgg= :xhgg    "));
    insert.add(QStringLiteral(
        "insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj) values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj)"));
    insertStock.add(
        QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(:spmc,:xhgg,:dw,:jx,:sl,:je)"));
    return importRows(sheet, progress, [&](const SheetRows &s, int r) {
        const QString spmc = s.cell(r, 0);
        if (spmc.isEmpty())
            return QStringLiteral("商品名称为空");
        const QString xhgg = s.cell(r, 1);
        const QString dw = s.cell(r, 2);
        for (Query *q : {&del, &delStock}) {
            q->setParam(QStringLiteral("spmc"), spmc);
            q->setParam(QStringLiteral("xhgg"), xhgg);
            q->execSQL();
        }
        insert.setParam(QStringLiteral("spmc"), spmc);
        insert.setParam(QStringLiteral("xhgg"), xhgg);
        insert.setParam(QStringLiteral("dw"), dw);
        insert.setParam(QStringLiteral("dj"), numberOrZero(s.cell(r, 3)));
        insert.setParam(QStringLiteral("pyzjh"), TextToPinyinInitials(spmc));
        insert.setParam(QStringLiteral("jx"), QString());
        insert.setParam(QStringLiteral("jhdj"), numberOrZero(s.cell(r, 4)));
        insert.execSQL();
        insertStock.setParam(QStringLiteral("spmc"), spmc);
        insertStock.setParam(QStringLiteral("xhgg"), xhgg);
        insertStock.setParam(QStringLiteral("dw"), dw);
        insertStock.setParam(QStringLiteral("jx"), QString());
        insertStock.setParam(QStringLiteral("sl"), numberOrZero(s.cell(r, 5)));
        insertStock.setParam(QStringLiteral("je"), 0.0);
        insertStock.execSQL();
        return QString();
    });
}

ImportResult ImportParties(const SheetRows &sheet, const ImportProgress &progress)
{
    Query del(&db()), insert(&db());
    del.add(QStringLiteral("delete from x_khmcb where khmc= :khmc and bz= :bz "));
    insert.add(QStringLiteral(
        "insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values(:khmc,:khdh,:khdz,:pyzjh,:bz,:ywy)"));
    return importRows(sheet, progress, [&](const SheetRows &s, int r) {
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
    Transaction transaction(db());
    Query q(&db());
    q.add(QStringLiteral("delete from x_khmcb  "));
    q.execSQL();
    transaction.commit();
}
