#include "services/gridexport.h"

#include "services/rights.h"

#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/prompt.h"
#include "services/xlswriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <functional>

namespace {

const char *const kDoneMessage = "数据导出完毕！";
const char *const kTooLargeQuestion = "需要导出的数据过大，Excel最大只能容纳65536行,是否还要继续？";
const char *const kOverwriteQuestion = "该文件已经存在，要覆盖吗？";
const char *const kDateTimeFormat = "yyyy-mm-dd hh:mm:ss";

// The hourglass while a file is written; restored however the export ends.
class WaitCursor {
public:
    WaitCursor()
    {
        m_on = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
        if (m_on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = false;
};

// A visible grid column with its field looked up once.
struct ExportColumn {
    int gridColumn;
    QString title;
    QString fieldName;
    int field; // -1 when the query has no such field
    FieldKind kind;
};

QList<ExportColumn> visibleColumns(DBGrid *grid, Query *rows)
{
    QList<ExportColumn> out;
    const auto &columns = grid->datasetModel()->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].visible || grid->isColumnHidden(c))
            continue;
        const int field = rows->fieldIndex(columns[c].field);
        out.append({c, columns[c].title, columns[c].field, field, rows->fieldKind(field)});
    }
    return out;
}

// The stored date text as the grids show a date: "yyyy-MM-dd", with the time
// only when it is not midnight.
QString dateShown(const QString &stored)
{
    if (stored.size() <= 10)
        return stored;
    QDateTime moment = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd H:mm:ss"));
    return moment.isValid() ? DateTimeToText(moment) : stored;
}

// A field's value as text, the way the dataset shows it.
QString shownText(const QVariant &v, FieldKind kind)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // A yes/no field as the grids show it.
    if (kind == FieldKind::Boolean)
        return v.toLongLong() != 0 ? QStringLiteral("是") : QStringLiteral("否");
    if (v.typeId() == QMetaType::Double)
        return FormatGeneral(v.toDouble());
    if (kind == FieldKind::Date)
        return dateShown(v.toString());
    return v.toString();
}

// What one cell receives: a whole number, a number, a text or nothing.
struct Cell {
    enum Kind { Empty, Whole, Number, Label } kind = Empty;
    double number = 0;
    QString text;
};

Cell numberCell(double value, Cell::Kind kind = Cell::Number)
{
    Cell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
}

Cell wholeCell(double value)
{
    return numberCell(value, Cell::Whole);
}

Cell labelCell(const QString &text)
{
    Cell cell;
    if (!text.isEmpty()) {
        cell.kind = Cell::Label;
        cell.text = text;
    }
    return cell;
}

// A whole number goes into an INTEGER cell when the 16-bit word holds it and
// into a NUMBER cell otherwise.
void writeCell(XlsFile &h, quint16 row, quint16 column, const Cell &cell)
{
    switch (cell.kind) {
    case Cell::Empty:
        break;
    case Cell::Whole:
        if (cell.number >= 0 && cell.number <= 65535)
            XlsWriteInteger(h, row, column, static_cast<quint16>(cell.number));
        else
            XlsWriteNumber(h, row, column, cell.number);
        break;
    case Cell::Number:
        XlsWriteNumber(h, row, column, cell.number);
        break;
    case Cell::Label:
        XlsWriteLabel(h, row, column, cell.text);
        break;
    }
}

// The integer value of a field (NULL reads as 0); throws ConvertError.
double integerValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return StrToInt(v.toString());
    if (v.typeId() == QMetaType::Double)
        return RoundHalfEven(v.toDouble());
    return static_cast<double>(v.toLongLong());
}

// The number value of a field (NULL and blank read as 0); throws ConvertError.
double numberValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        return s.trimmed().isEmpty() ? 0 : StrToFloat(s);
    }
    return v.toDouble();
}

// A cell by the declared kind of its field. A column without a declared
// type (a computed column) goes by the kind of its value.
Cell fieldCell(const QVariant &v, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return labelCell(shownText(v, kind));
    case FieldKind::Integer:
        return wholeCell(integerValue(v));
    case FieldKind::Number:
        return numberCell(numberValue(v));
    case FieldKind::Other:
        if (v.typeId() == QMetaType::LongLong)
            return wholeCell(static_cast<double>(v.toLongLong()));
        if (v.typeId() == QMetaType::Double)
            return numberCell(v.toDouble());
        return labelCell(shownText(v, kind));
    case FieldKind::Date:
    case FieldKind::Boolean:
        break;
    }
    return labelCell(shownText(v, kind));
}

// True when a text reads as a number the way typed input does (sign,
// digits, decimal point, exponent). A text a number cannot carry as typed
// stays text: a leading zero ("0571") or more than 15 significant digits.
bool readsAsNumber(const QString &text, double *value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype at) { return at < n && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); };
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype intStart = i;
    while (digit(i))
        ++i;
    const qsizetype intDigits = i - intStart;
    qsizetype fracDigits = 0;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (digit(i)) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    if (i != n)
        return false;
    if (intDigits > 1 && text[intStart] == QLatin1Char('0'))
        return false;
    // Significant digits: from the first non-zero digit to the last one (a
    // large amount written out in full ends in zeros that carry nothing).
    QString digits;
    for (qsizetype k = intStart; k < n && text[k] != QLatin1Char('e') && text[k] != QLatin1Char('E'); ++k)
        if (text[k] != QLatin1Char('.') && (!digits.isEmpty() || text[k] != QLatin1Char('0')))
            digits += text[k];
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.size() > 15)
        return false;
    bool ok = false;
    const double d = QStringView(text).toDouble(&ok);
    if (!ok)
        return false;
    *value = d;
    return true;
}

Cell typedCell(const QString &text)
{
    double number = 0;
    if (!readsAsNumber(text, &number))
        return labelCell(text);
    return number == std::floor(number) ? wholeCell(number) : numberCell(number);
}

// What the written cells lost, by column title: a text longer than a cell
// of the format holds, characters it cannot carry, values that did not
// convert. Empty when nothing was lost.
QString lossesNote(const XlsTextLosses &losses, const QMap<int, int> &unconverted,
                   const std::function<QString(int)> &titleOf)
{
    auto perColumn = [&](const QMap<int, int> &counts) {
        QStringList parts;
        int total = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            parts << QStringLiteral("“%1”列%2个").arg(titleOf(it.key())).arg(it.value());
            total += it.value();
        }
        return std::make_pair(total, parts.join(QStringLiteral("，")));
    };
    QStringList lines;
    if (!losses.cutCells.isEmpty()) {
        const auto [total, where] = perColumn(losses.cutCells);
        lines << QStringLiteral("有%1个单元格的文字超过了这种Excel文件一个单元格最多能放的255个字节（约127个汉字），"
                                "只写入了前面的部分：%2。")
                     .arg(total)
                     .arg(where);
    }
    if (!losses.replacedChars.isEmpty()) {
        const auto [total, where] = perColumn(losses.replacedChars);
        lines << QStringLiteral("有%1个字符（如“%2”）不能写入这种Excel文件，写成了“?”：%3。")
                     .arg(total)
                     .arg(losses.firstReplaced, where);
    }
    if (!unconverted.isEmpty()) {
        const auto [total, where] = perColumn(unconverted);
        lines << QStringLiteral("有%1个单元格的值不能转换，没有写入：%2。").arg(total).arg(where);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ExportDBGridToXls(Query *dataset, DBGrid *grid)
{
    if (!dataset || !dataset->active() || dataset->recordCount() <= 0 || !grid || !grid->datasetModel())
        return;
    Query *rows = grid->query();
    const int count = rows->active() ? rows->recordCount() : 0;
    if (count > kXlsMaxDataRows) {
        ShowMessage(QStringLiteral("需要导出的记录有%1条，超过了Excel文件最多能容纳的%2条，无法导出。"
                                   "请缩小查询范围后分次导出。")
                        .arg(count)
                        .arg(kXlsMaxDataRows));
        return;
    }

    QString fileName = ChooseSaveFile(grid->window(), QString(), QString(), QStringLiteral("Excel files (*.xls)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".xls");

    WaitCursor wait;
    XlsHandle h = XlsOpen(fileName);
    XlsWriteFormat(*h, QByteArray(kDateTimeFormat));

    const QList<ExportColumn> columns = visibleColumns(grid, rows);
    for (const ExportColumn &c : columns) {
        if (!c.title.isEmpty())
            XlsWriteLabel(*h, 0, static_cast<quint16>(c.gridColumn), c.title);
    }
    h->losses = XlsTextLosses(); // the titles are the grid's own
    QMap<int, int> unconverted;
    for (int r = 0; r < count; ++r) {
        const auto row = static_cast<quint16>(r + 1);
        for (const ExportColumn &c : columns) {
            if (c.field < 0)
                continue; // no such field: the cell is left out
            Cell cell;
            try {
                cell = fieldCell(rows->valueAt(r, c.field), c.kind);
            } catch (const ConvertError &) {
                ++unconverted[c.gridColumn]; // left out, and said
                continue;
            }
            writeCell(*h, row, static_cast<quint16>(c.gridColumn), cell);
        }
    }
    rows->first();
    const XlsTextLosses losses = h->losses;
    XlsClose(h);
    wait.restore();

    const QString lost = lossesNote(losses, unconverted, [&](int sheetColumn) {
        for (const ExportColumn &c : columns)
            if (c.gridColumn == sheetColumn)
                return c.title;
        return QString();
    });
    ShowMessage(lost.isEmpty() ? QString::fromUtf8(kDoneMessage)
                               : QString::fromUtf8(kDoneMessage) + QLatin1Char('\n') + lost);
    const QFileInfo written(fileName);
    OpenFolderOrSay(written.absolutePath(), QStringLiteral("，导出的文件“%1”在其中").arg(written.fileName()));
}

void ExportDBGridEhToXls(Query *dataset, DBGrid *grid)
{
    ExportDBGridToXls(dataset, grid);
}

bool ExportGridViaExcel(DBGrid *grid)
{
    if (!grid || !grid->datasetModel())
        return false;
    Query *rows = grid->query();
    const int count = rows->active() ? rows->recordCount() : 0;
    // A title row and 65,535 records fill the sheet; beyond that the rest
    // would be left out, so the operator decides first.
    if (count > kXlsMaxDataRows && !AskYesNo(QString::fromUtf8(kTooLargeQuestion)))
        return false;

    QString fileName = ChooseSaveFile(grid->window(), QString(), QString(), QStringLiteral("Excel文件(*.xls)"));
    if (fileName.isEmpty())
        return true;
    // The extension is added before the existence check, so that typing "a"
    // never replaces an existing a.xls unasked.
    if (!fileName.endsWith(QLatin1String(".xls"), Qt::CaseSensitive))
        fileName += QStringLiteral(".xls");
    if (QFileInfo::exists(fileName) && !AskYesNo(QString::fromUtf8(kOverwriteQuestion)))
        return false;

    WaitCursor wait;
    XlsHandle h = XlsOpen(fileName);
    const QList<ExportColumn> columns = visibleColumns(grid, rows);
    for (int c = 0; c < columns.size(); ++c)
        writeCell(*h, 0, static_cast<quint16>(c), labelCell(columns[c].title));
    h->losses = XlsTextLosses(); // the titles are the grid's own
    const int written = qMin(count, kXlsMaxDataRows);
    for (int r = 0; r < written; ++r) {
        const auto row = static_cast<quint16>(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const ExportColumn &column = columns[c];
            if (column.field < 0)
                throw DbError(
                    QStringLiteral("导出的列“%1”在查询结果中没有字段“%2”，文件没有保存。\nField '%2' not found")
                        .arg(column.title, column.fieldName));
            const QVariant v = rows->valueAt(r, column.field);
            if (!v.isValid() || v.isNull())
                continue;
            writeCell(*h, row, static_cast<quint16>(c), typedCell(shownText(v, column.kind)));
        }
    }
    const XlsTextLosses losses = h->losses;
    XlsClose(h);
    wait.restore();

    // What a cell could not hold is said before the workbook is shown.
    const QString lost = lossesNote(losses, {}, [&](int sheetColumn) { return columns.value(sheetColumn).title; });
    if (!lost.isEmpty())
        ShowMessage(QStringLiteral("文件已保存为“%1”。\n").arg(QDir::toNativeSeparators(fileName)) + lost);
    // The spreadsheet program shows the saved workbook.
    if (!OpenFile(fileName))
        ShowMessage(QStringLiteral("文件已保存为“%1”，但没有找到能打开它的电子表格程序。")
                        .arg(QDir::toNativeSeparators(fileName)));
    return true;
}

namespace {

const QString kExportRight = QStringLiteral("明细汇总及导出");

void ExportList(DBGrid *grid, ExportPath path)
{
    Query *rows = grid->query();
    if (!rows || !rows->active() || rows->isEmpty())
        return;
    if (path == ExportPath::ViaExcel)
        ExportGridViaExcel(grid);
    else
        ExportDBGridToXls(rows, grid);
}

} // namespace

void ExportListWithRight(const Session &session, DBGrid *grid, ExportPath path)
{
    RequireRight(session, kExportRight);
    ExportList(grid, path);
}
