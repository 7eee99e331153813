// The grid exports: an Excel 2.1 worksheet of a grid's records, and the
// workbook handed to the spreadsheet program. Exported files are read back
// with FreeXL and, where installed, with a second reader.
#include "data/query.h"
#include "services/action.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/gridexport.h"
#include "services/xlswriter.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <freexl.h>
#include <gtest/gtest.h>

namespace {

// One cell as FreeXL reads it.
struct XlCell {
    // The type starts as null, so a cell FreeXL could not read, or one outside the sheet, compares
    // as empty in at().
    int type = FREEXL_CELL_NULL;
    QString text;
    double number = 0;
};

// The first worksheet of an .xls file, read whole with FreeXL.
class FreeXlSheet {
public:
    // Reads the whole first worksheet into m_cells and closes the handle before returning. ok
    // becomes true only when opening, selecting the worksheet and reading its dimensions all
    // succeed; otherwise error names the step that failed, and the cells stay empty.
    explicit FreeXlSheet(const QString &path)
    {
        const void *handle = nullptr;
        // freexl_open takes a char path, so encodeName converts to the local 8-bit encoding;
        // Chinese file names such as 明细.xls depend on it.
        const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
        // freexl_open can report success without a handle.
        if (rc != FREEXL_OK || !handle) {
            // A handle that comes back with a failure code is closed as well.
            if (handle)
                freexl_close(handle);
            error = QStringLiteral("freexl_open: %1").arg(rc);
            return;
        }
        // info is reused: first for the BIFF version, then for the code page. The tests compare
        // these against FREEXL_BIFF_VER_2 and FREEXL_BIFF_CP936.
        unsigned int info = 0;
        freexl_get_info(handle, FREEXL_BIFF_VERSION, &info);
        biffVersion = info;
        freexl_get_info(handle, FREEXL_BIFF_CODEPAGE, &info);
        codePage = info;
        if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            error = QStringLiteral("no worksheet");
            freexl_close(handle);
            return;
        }
        // Cells are stored row by row at r * columns + c, so row 2, column 3 of a 7-column sheet
        // sits at 17. The cast to size_t comes before the multiplication so that 65,536 rows times
        // 10 columns is computed in size_t.
        m_cells.resize(static_cast<size_t>(rows) * columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                // A cell that fails to read keeps its default null type and reads back as empty.
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                XlCell &cell = m_cells[static_cast<size_t>(r) * columns + c];
                cell.type = v.type;
                // Integers are held in the same double as decimals; at() tells them apart only by
                // type, never by value.
                if (v.type == FREEXL_CELL_INT)
                    cell.number = v.value.int_value;
                else if (v.type == FREEXL_CELL_DOUBLE)
                    cell.number = v.value.double_value;
                else if (v.type != FREEXL_CELL_NULL)
                    cell.text = QString::fromUtf8(v.value.text_value);
            }
        }
        freexl_close(handle);
        ok = true;
    }

    XlCell cell(unsigned int r, unsigned short c) const
    {
        // Out-of-range positions return an empty cell instead of indexing past m_cells.
        return r < rows && c < columns ? m_cells[static_cast<size_t>(r) * columns + c] : XlCell();
    }
    // A cell as one comparable text: "" empty, "T:..." text, "I:..." integer,
    // "D:..." double.
    QString at(unsigned int r, unsigned short c) const
    {
        const XlCell x = cell(r, c);
        switch (x.type) {
        case FREEXL_CELL_NULL:
            return QString();
        case FREEXL_CELL_INT:
            // 'g' with 15 significant digits gives "12.5" for 12.5, "70000" for 70000 and "1e+20"
            // for 1e20, the forms the expected rows use.
            return QStringLiteral("I:") + QString::number(x.number, 'g', 15);
        case FREEXL_CELL_DOUBLE:
            return QStringLiteral("D:") + QString::number(x.number, 'g', 15);
        default:
            return QStringLiteral("T:") + x.text;
        }
    }
    // One entry per sheet column, with "" for empty cells, so a 7-column sheet always yields 7
    // strings per row.
    QStringList row(unsigned int r) const
    {
        QStringList out;
        for (unsigned short c = 0; c < columns; ++c)
            out << at(r, c);
        return out;
    }

    bool ok = false;
    QString error;
    unsigned int biffVersion = 0;
    unsigned int codePage = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;

private:
    std::vector<XlCell> m_cells;
};

// A python3 that has the xlrd reader, or empty.
QString pythonWithXlrd()
{
    // Tries python3 from PATH, then /usr/bin/python3. The first one whose `import xlrd` exits
    // normally with code 0 is returned.
    for (const QString &candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        // waitForFinished is false when the program cannot start or runs past 30 seconds, so a
        // missing interpreter counts as no reader.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return QString();
}

// visible = false hides the column. The tests expect the worksheet export to keep it as an empty
// sheet column and the workbook to leave it out.
GridColumn column(const QString &field, const QString &title, bool visible = true)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.visible = visible;
    return c;
}

class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // rq and xz carry the declared types DATETEXT and BOOLINT; the expected sheets show rq as
        // date text and xz as 是 or 否.
        folder.exec(QStringLiteral("create table t_export (iid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "mc TEXT COLLATE NOCASE, sl INTEGER, je REAL, rq DATETEXT, "
                                   "xz BOOLINT NOT NULL DEFAULT 0, bz TEXT COLLATE NOCASE)"));
        // This stands in for the save dialog: it counts each call in dialogs and returns answer.
        // An empty answer acts as a cancel, after which the tests find nothing written.
        SetChooseSaveFileHook([this](const QString &, const QString &) {
            ++dialogs;
            return answer;
        });
        // Records each open request as "folder:" or "file:" plus the path and reports
        // openSucceeds. This lets the tests tell the worksheet export, which opens the folder,
        // from the workbook, which opens the file.
        SetOpenHook([this](const QString &path, bool isFolder) {
            opened << (isFolder ? QStringLiteral("folder:") : QStringLiteral("file:")) + path;
            return openSucceeds;
        });
    }
    void TearDown() override
    {
        // The hooks capture this, so they are cleared before the fixture is destroyed.
        SetChooseSaveFileHook({});
        SetOpenHook({});
    }

    // Three records of every kind of column.
    void addSampleRows()
    {
        // The rows cover Chinese and Latin names, 7, 70000 and -3 as counts, a zero and a null
        // amount, date-only and date-time text, and a filled, a null and an empty remark.
        folder.exec(QStringLiteral("insert into t_export (mc, sl, je, rq, xz, bz) values "
                                   "('布匹', 7, 12.5, '2024-01-05', 1, '备注一'), "
                                   "('Cotton', 70000, 0, '2024-01-05 08:03:00', 0, null), "
                                   "('涤纶', -3, null, null, 0, '')"));
    }
    void show(const QList<GridColumn> &columns)
    {
        // Closing and clearing before add lets one test call show again, after changing the table,
        // and get the new rows.
        q.close();
        q.clear();
        q.add(QStringLiteral("select * from t_export order by iid"));
        q.open();
        // The grid is given the query after it is open.
        grid.setQuery(&q, columns);
    }
    // Name, a hidden remark, amount columns, date, tick, and a column whose
    // field the query does not have.
    static QList<GridColumn> sampleColumns()
    {
        // The hidden remark is placed second, which leaves worksheet column 1 empty; nosuch is
        // last, which the workbook test relies on.
        return {
            column(QStringLiteral("mc"), QStringLiteral("品名")),
            column(QStringLiteral("bz"), QStringLiteral("备注"), false),
            column(QStringLiteral("sl"), QStringLiteral("数量")),
            column(QStringLiteral("je"), QStringLiteral("金额")),
            column(QStringLiteral("rq"), QStringLiteral("日期")),
            column(QStringLiteral("xz"), QStringLiteral("选择")),
            column(QStringLiteral("nosuch"), QStringLiteral("不存在")),
        };
    }
    QString outPath(const QString &name) const { return QDir(out.path()).filePath(name); }
    bool exportXls()
    {
        return RunAction([&] { ExportDBGridToXls(&q, &grid); });
    }
    // result carries ExportGridViaExcel's own answer apart from RunAction's. The tests expect true
    // on a cancelled dialog and false when an overwrite or an oversized export is refused.
    bool viaExcel(bool *result = nullptr)
    {
        return RunAction([&] {
            const bool r = ExportGridViaExcel(&grid);
            if (result)
                *result = r;
        });
    }
    QStringList filesOut() const
    {
        // Folders and hidden entries are listed as well, so anything left behind by a failed or
        // cancelled export is seen.
        return QDir(out.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    ProgramFolder folder;
    ScriptedPrompt prompt;
    QTemporaryDir out;
    Query q;
    DBGrid grid;
    QString answer;
    int dialogs = 0;
    QStringList opened;
    bool openSucceeds = true;
};

// The one message a successful worksheet export shows.
const QString kDone = QStringLiteral("数据导出完毕！");

} // namespace

TEST_F(GridExport, WritesTitlesAndCellsByTheKindOfEachColumn)
{
    addSampleRows();
    show(sampleColumns());
    // The export starts on record 2, and recNo is 0 afterwards, so the worksheet export leaves the
    // dataset on the first record.
    q.setRecNo(2);
    answer = outPath(QStringLiteral("明细")); // typed without extension

    ASSERT_TRUE(exportXls());
    const QString path = outPath(QStringLiteral("明细.xls"));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(prompt.messages, QStringList{kDone});
    // The worksheet export opens the folder holding the file, not the file.
    EXPECT_EQ(opened, QStringList{QStringLiteral("folder:") + out.path()});
    EXPECT_EQ(q.recNo(), 0); // back on the first record

    FreeXlSheet sheet(path);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    EXPECT_EQ(sheet.biffVersion, static_cast<unsigned>(FREEXL_BIFF_VER_2));
    EXPECT_EQ(sheet.codePage, static_cast<unsigned>(FREEXL_BIFF_CP936));
    // Four rows: the title row and the three records.
    ASSERT_EQ(sheet.rows, 4u);
    // The hidden remark leaves sheet column 1 empty; the column without a
    // field keeps its title and no cells.
    EXPECT_EQ(sheet.row(0), (QStringList{"T:品名", "", "T:数量", "T:金额", "T:日期", "T:选择", "T:不存在"}));
    // 7 and, in the big test, 65535 come back as integer cells, while 70000 and -3 come back as
    // doubles. The tick column's 1 is written as 是.
    EXPECT_EQ(sheet.row(1), (QStringList{"T:布匹", "", "I:7", "D:12.5", "T:2024-01-05", "T:是", ""}));
    // Integers outside the 16-bit word are numbers; a time shows unless midnight.
    EXPECT_EQ(sheet.row(2), (QStringList{"T:Cotton", "", "D:70000", "D:0", "T:2024-01-05 8:03:00", "T:否", ""}));
    // A null amount is written as 0 here, while the null date stays empty.
    EXPECT_EQ(sheet.row(3), (QStringList{"T:涤纶", "", "D:-3", "D:0", "", "T:否", ""}));
}

// A standard reader reads the export: it names its code page, and every
// text in it is one the reader decodes (the euro sign, which GBK does not
// hold, is written "?").
TEST_F(GridExport, ASpreadsheetReaderReadsTheExport)
{
    const QString python = pythonWithXlrd();
    if (python.isEmpty())
        GTEST_SKIP() << "no second reader installed (python3 with xlrd)";
    addSampleRows();
    // The euro sign has no place in code page 936, so this row checks that it is replaced.
    folder.exec(QStringLiteral("insert into t_export (mc, sl) values ('€100 布匹', 1)"));
    show(sampleColumns());
    answer = outPath(QStringLiteral("a.xls"));
    ASSERT_TRUE(exportXls());

    QProcess p;
    // The script prints JSON of the form [codepage, rows], with each cell as [ctype, value]; the
    // file path is passed as sys.argv[1].
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import sys, json, xlrd\n"
                                    "b = xlrd.open_workbook(sys.argv[1])\n"
                                    "s = b.sheet_by_index(0)\n"
                                    "print(json.dumps([b.codepage, [[[c.ctype, c.value] for c in s.row(r)] "
                                    "for r in range(s.nrows)]]))\n"),
                     answer});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray read = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    EXPECT_EQ(read[0].toInt(), 936);
    const QJsonArray rows = read[1].toArray();
    // Five rows: the title, the three sample records and the euro row.
    ASSERT_EQ(rows.size(), 5);
    auto cell = [&](int r, int c) { return rows[r].toArray()[c].toArray(); };
    // xlrd kinds: 0 empty, 1 text, 2 number.
    EXPECT_EQ(cell(0, 0)[1].toString(), QStringLiteral("品名"));
    EXPECT_EQ(cell(0, 1)[0].toInt(), 0);
    EXPECT_EQ(cell(1, 0)[1].toString(), QStringLiteral("布匹"));
    EXPECT_EQ(cell(1, 2)[0].toInt(), 2);
    EXPECT_EQ(cell(1, 2)[1].toDouble(), 7.0);
    EXPECT_EQ(cell(1, 3)[1].toDouble(), 12.5);
    EXPECT_EQ(cell(2, 2)[1].toDouble(), 70000.0);
    EXPECT_EQ(cell(2, 4)[1].toString(), QStringLiteral("2024-01-05 8:03:00"));
    // The euro sign comes back as "?", while the Chinese text after it is kept.
    EXPECT_EQ(cell(4, 0)[1].toString(), QStringLiteral("?100 布匹"));
}

// A text longer than a cell of the format holds, and characters the format
// cannot carry, are written as far as they go and said after the export,
// column by column; a list of weights keeps whole weights.
TEST_F(GridExport, WhatACellCannotHoldIsSaidNeverCutSilently)
{
    // Each "24.15;" is 6 bytes. 42 of them take 252 of the 255 bytes, and a 43rd would need 258,
    // so the cell keeps 42 whole weights. Each 布 is 2 bytes in code page 936, so 127 take 254
    // bytes and a 128th would pass 255.
    const QString weights = QStringLiteral("24.15;").repeated(60); // 360 characters
    const QString remark = QStringLiteral("布").repeated(200);
    folder.exec(
        QStringLiteral("insert into t_export (mc, bz) values ('%1', '%2'), ('价格€5😀', '短')").arg(weights, remark));
    show({column(QStringLiteral("mc"), QStringLiteral("明细重量")),
          column(QStringLiteral("bz"), QStringLiteral("备注"))});
    const QString cut =
        QStringLiteral("有2个单元格的文字超过了这种Excel文件一个单元格最多能放的255个字节（约127个汉字），"
                       "只写入了前面的部分：“明细重量”列1个，“备注”列1个。");
    const QString replaced = QStringLiteral("有2个字符（如“€”）不能写入这种Excel文件，写成了“?”：“明细重量”列2个。");
    // Path 0 is the worksheet export and path 1 the workbook. Both must write the same cells and
    // the same report; only the first line of the message differs.
    for (int path = 0; path < 2; ++path) {
        prompt.reset();
        answer = outPath(QStringLiteral("long%1.xls").arg(path));
        ASSERT_TRUE(path == 0 ? exportXls() : viaExcel());
        ASSERT_EQ(prompt.messages.size(), 1) << path;
        const QString first =
            path == 0 ? kDone : QStringLiteral("文件已保存为“%1”。").arg(QDir::toNativeSeparators(answer));
        // The message is one text of three lines: done or saved, then the cut cells, then the
        // replaced characters.
        EXPECT_EQ(prompt.messages[0], first + QLatin1Char('\n') + cut + QLatin1Char('\n') + replaced);
        FreeXlSheet sheet(answer);
        ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
        EXPECT_EQ(sheet.at(1, 0), QStringLiteral("T:") + QStringLiteral("24.15;").repeated(42)) << "whole weights only";
        EXPECT_EQ(sheet.at(1, 1), QStringLiteral("T:") + QStringLiteral("布").repeated(127));
        EXPECT_EQ(sheet.at(2, 0), QStringLiteral("T:价格?5?"));
    }
    // Nothing lost, nothing said beyond the usual.
    folder.exec(QStringLiteral("delete from t_export"));
    // With the sample rows nothing is cut or replaced, so only the done message remains.
    addSampleRows();
    show(sampleColumns());
    prompt.reset();
    answer = outPath(QStringLiteral("plain.xls"));
    ASSERT_TRUE(exportXls());
    EXPECT_EQ(prompt.messages, QStringList{kDone});
}

TEST_F(GridExport, NothingHappensWithoutRecordsOrAFileName)
{
    // A closed dataset and an empty one ask for no file.
    show(sampleColumns());
    // The dataset is open but empty here, and closed on the next call; neither asks for a file.
    ASSERT_TRUE(exportXls());
    q.close();
    ASSERT_TRUE(exportXls());
    EXPECT_EQ(dialogs, 0);

    // A cancelled dialog writes nothing and says nothing.
    addSampleRows();
    show(sampleColumns());
    // An empty answer is how the dialog hook reports a cancel.
    answer.clear();
    ASSERT_TRUE(exportXls());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(filesOut().isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());

    // The same for the workbook: cancelled counts as done.
    bool result = false;
    // A cancelled workbook counts as done, so result is true while nothing is written or opened.
    ASSERT_TRUE(viaExcel(&result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(filesOut().isEmpty());
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GridExport, AFileThatCannotBeWrittenIsReportedNotDone)
{
    addSampleRows();
    show(sampleColumns());
    // A folder named like the target file, so writing it must fail.
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("folder.xls")));
    const QString targets[] = {
        outPath(QStringLiteral("无此目录/a.xls")), // a folder that does not exist
        outPath(QStringLiteral("folder.xls")), // a folder in place of the file
    };
    for (const QString &target : targets) {
        for (int path = 0; path < 2; ++path) {
            prompt.reset();
            opened.clear();
            answer = target;
            // Only the workbook asks before replacing; answering Yes lets it go on to the write
            // that fails.
            if (target.endsWith(QLatin1String("folder.xls")) && path == 1)
                prompt.answer(true); // the workbook asks before replacing what is there
            // Both exports must return false and report exactly one error naming the target in the
            // platform's separators.
            EXPECT_FALSE(path == 0 ? exportXls() : viaExcel()) << target.toStdString();
            ASSERT_EQ(prompt.errors.size(), 1) << target.toStdString();
            EXPECT_TRUE(prompt.errors[0].contains(QDir::toNativeSeparators(target))) << prompt.errors[0].toStdString();
            EXPECT_FALSE(prompt.messages.contains(kDone));
            EXPECT_TRUE(opened.isEmpty());
        }
    }
    // After all four attempts, only the prepared folder is left, and it is still a folder.
    EXPECT_EQ(filesOut(), QStringList{QStringLiteral("folder.xls")});
    EXPECT_TRUE(QFileInfo(outPath(QStringLiteral("folder.xls"))).isDir());
}

TEST_F(GridExport, WorkbookHasTitlesAboveTheRecordsWithoutGaps)
{
    addSampleRows();
    // These texts test number reading: '123' and '-1.5e3' read as numbers, '0571' has a leading
    // zero, and '6222021234567890123' has 19 digits, more than 15.
    folder.exec(QStringLiteral("insert into t_export (mc, sl, je, rq, xz, bz) values "
                               "('123', 1, 0.1, '2024-02-01', 0, '0571'), "
                               "('6222021234567890123', 2, 1e20, null, 0, '-1.5e3')"));
    // The hidden count column is left out, so the workbook has 4 columns, not 5.
    show({
        column(QStringLiteral("mc"), QStringLiteral("品名")),
        column(QStringLiteral("sl"), QStringLiteral("数量"), false),
        column(QStringLiteral("je"), QStringLiteral("金额")),
        column(QStringLiteral("bz"), QStringLiteral("备注")),
        column(QStringLiteral("rq"), QStringLiteral("日期")),
    });
    // Unlike the worksheet export, the workbook leaves the dataset on record 3.
    q.setRecNo(3);
    answer = outPath(QStringLiteral("汇总.xls"));
    bool result = false;
    ASSERT_TRUE(viaExcel(&result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(prompt.messages.isEmpty());
    // The workbook opens the file itself rather than its folder.
    EXPECT_EQ(opened, QStringList{QStringLiteral("file:") + answer});
    EXPECT_EQ(q.recNo(), 3); // the current record stays

    FreeXlSheet sheet(answer);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    // Six rows: the title and five records.
    ASSERT_EQ(sheet.rows, 6u);
    ASSERT_EQ(sheet.columns, 4);
    EXPECT_EQ(sheet.row(0), (QStringList{"T:品名", "T:金额", "T:备注", "T:日期"}));
    EXPECT_EQ(sheet.row(1), (QStringList{"T:布匹", "D:12.5", "T:备注一", "T:2024-01-05"}));
    // A zero amount is 0; a null remark and a null date stay empty.
    EXPECT_EQ(sheet.row(2), (QStringList{"T:Cotton", "I:0", "", "T:2024-01-05 8:03:00"}));
    // Here a null amount stays empty, where the worksheet wrote 0.
    EXPECT_EQ(sheet.row(3), (QStringList{"T:涤纶", "", "", ""}));
    // Texts that read as numbers are numbers, as typed input would be; a
    // leading zero or more than 15 digits stay text.
    EXPECT_EQ(sheet.row(4), (QStringList{"I:123", "D:0.1", "T:0571", "T:2024-02-01"}));
    EXPECT_EQ(sheet.row(5), (QStringList{"T:6222021234567890123", "D:1e+20", "D:-1500", ""}));
}

TEST_F(GridExport, WorkbookNamesAndTheOverwriteQuestion)
{
    addSampleRows();
    show(sampleColumns().mid(0, 1));
    const QString overwrite = QStringLiteral("该文件已经存在，要覆盖吗？");

    // Typed names get ".xls" unless they end in exactly that.
    const struct {
        const char *typed;
        const char *saved;
    } names[] = {{"a", "a.xls"}, {"a.XLS", "a.XLS.xls"}, {"b.xls", "b.xls"}};
    for (const auto &n : names) {
        answer = outPath(QString::fromUtf8(n.typed));
        EXPECT_TRUE(viaExcel());
        EXPECT_TRUE(QFileInfo::exists(outPath(QString::fromUtf8(n.saved)))) << n.saved;
    }
    // None of these names existed before its own save, so no overwrite question was asked.
    EXPECT_TRUE(prompt.questions.isEmpty());

    // "a" while a.xls exists: asked first; No keeps the file.
    QFile old(outPath(QStringLiteral("a.xls")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    answer = outPath(QStringLiteral("a"));
    // No makes the export return false and leaves the old bytes in place.
    prompt.answer(false);
    bool result = true;
    EXPECT_TRUE(viaExcel(&result));
    EXPECT_FALSE(result);
    EXPECT_EQ(prompt.questions, QStringList{overwrite});
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    // Yes replaces it.
    prompt.answer(true);
    // Yes writes over the old file with a sheet that FreeXL can read.
    EXPECT_TRUE(viaExcel(&result));
    EXPECT_TRUE(result);
    FreeXlSheet sheet(outPath(QStringLiteral("a.xls")));
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    EXPECT_EQ(sheet.at(1, 0), QStringLiteral("T:布匹"));
}

TEST_F(GridExport, WorkbookSavedWhenNoProgramOpensIt)
{
    addSampleRows();
    show(sampleColumns().mid(0, 1));
    answer = outPath(QStringLiteral("a.xls"));
    // With nothing to open it, the workbook is still saved and counts as done. A single message
    // names the file, and no error is raised.
    openSucceeds = false;
    bool result = false;
    ASSERT_TRUE(viaExcel(&result));
    EXPECT_TRUE(result);
    EXPECT_TRUE(QFileInfo::exists(answer));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QDir::toNativeSeparators(answer)));
    EXPECT_TRUE(prompt.errors.isEmpty());
}

TEST_F(GridExport, SheetSavedWhenNothingOpensItsFolderNamesTheFolder)
{
    addSampleRows();
    show(sampleColumns().mid(0, 1));
    answer = outPath(QStringLiteral("a.xls"));
    openSucceeds = false;
    // The worksheet export shows two messages: the done message, then one naming the folder it
    // could not open.
    ASSERT_TRUE(exportXls());
    EXPECT_TRUE(QFileInfo::exists(answer));
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[0], kDone);
    EXPECT_EQ(prompt.messages[1],
              QStringLiteral("不能打开文件夹：%1\n请在文件管理器中打开它，导出的文件“a.xls”在其中。")
                  .arg(QDir::toNativeSeparators(out.path())));
    EXPECT_TRUE(prompt.errors.isEmpty());
}

TEST_F(GridExport, WorkbookColumnWithoutAFieldEndsTheExportUnsaved)
{
    addSampleRows();
    show(sampleColumns()); // its last column names no field of the query
    answer = outPath(QStringLiteral("a.xls"));
    // The field that is missing makes the workbook fail with one error naming the column and the
    // field, and no file is written.
    EXPECT_FALSE(viaExcel());
    ASSERT_EQ(prompt.errors.size(), 1);
    EXPECT_TRUE(prompt.errors[0].contains(QStringLiteral("nosuch")));
    // Chinese first; the platform's own words only on a later line.
    EXPECT_TRUE(prompt.errors[0].startsWith(QStringLiteral("导出的列“不存在”在查询结果中没有字段“nosuch”")))
        << prompt.errors[0].toStdString();
    EXPECT_TRUE(filesOut().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// A full sheet: 65,535 records of ten columns under the title row; one more
// record does not fit.
TEST_F(GridExport, SheetLimitOf65535Records)
{
    folder.exec(QStringLiteral("create table t_big (iid INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "c1 TEXT, c2 INTEGER, c3 REAL, c4 TEXT, c5 INTEGER, "
                               "c6 REAL, c7 TEXT, c8 INTEGER, c9 REAL, c10 TEXT)"));
    // The recursive select makes 65,536 records, one more than fits under the title row in 65,536
    // sheet rows.
    folder.exec(
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 65536) "
                       "insert into t_big (c1, c2, c3, c4, c5, c6, c7, c8, c9, c10) "
                       "select '布匹' || i, i, i + 0.25, 'x' || i, i * 2, i / 4.0, '涤纶', i % 7, -i, 'end' from n"));
    QList<GridColumn> columns;
    for (int c = 1; c <= 10; ++c)
        columns.append(column(QStringLiteral("c%1").arg(c), QStringLiteral("列%1").arg(c)));
    // The query is reloaded the same way after a record is deleted, so the grid sees the new
    // count.
    auto showBig = [&] {
        q.close();
        q.clear();
        q.add(QStringLiteral("select * from t_big order by iid"));
        q.open();
        grid.setQuery(&q, columns);
    };
    showBig();
    ASSERT_EQ(q.recordCount(), 65536);

    // The worksheet export refuses before asking for a file.
    answer = outPath(QStringLiteral("all.xls"));
    // The worksheet export refuses without calling the dialog hook, and its message mentions
    // 65536.
    ASSERT_TRUE(exportXls());
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QStringLiteral("65536")));
    EXPECT_TRUE(filesOut().isEmpty());

    // The workbook asks; No stops before the file dialog.
    const QString tooLarge = QStringLiteral("需要导出的数据过大，Excel最大只能容纳65536行,是否还要继续？");
    prompt.reset();
    // No stops the workbook before the save dialog: result is false and dialogs stays 0.
    prompt.answer(false);
    bool result = true;
    ASSERT_TRUE(viaExcel(&result));
    EXPECT_FALSE(result);
    EXPECT_EQ(prompt.questions, QStringList{tooLarge});
    EXPECT_EQ(dialogs, 0);

    // Yes writes the first 65,535 records.
    prompt.reset();
    prompt.answer(true);
    // Yes writes only the first 65,535 records under the title.
    answer = outPath(QStringLiteral("book.xls"));
    ASSERT_TRUE(viaExcel(&result));
    EXPECT_TRUE(result);
    {
        FreeXlSheet sheet(answer);
        ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
        EXPECT_EQ(sheet.rows, 65536u);
        EXPECT_EQ(sheet.at(0, 9), QStringLiteral("T:列10"));
        // In record 65535, c5 is 131070, beyond 65535, so it is a double. c8 is 65535 % 7 = 1, an
        // integer. c6 is 65535 / 4.0 = 16383.75, and c9 is -65535.
        EXPECT_EQ(sheet.row(65535), (QStringList{"T:布匹65535", "I:65535", "D:65535.25", "T:x65535", "D:131070",
                                                 "D:16383.75", "T:涤纶", "I:1", "D:-65535", "T:end"}));
    }

    // 65,535 records fit: no question, and the worksheet export writes them all.
    folder.exec(QStringLiteral("delete from t_big where iid = 65536"));
    // With 65,535 records the workbook no longer asks, and the worksheet export writes all of
    // them.
    showBig();
    prompt.reset();
    answer = outPath(QStringLiteral("all.xls"));
    ASSERT_TRUE(exportXls());
    EXPECT_EQ(prompt.messages, QStringList{kDone});
    FreeXlSheet sheet(answer);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    EXPECT_EQ(sheet.rows, 65536u);
    EXPECT_EQ(sheet.columns, 10);
    // For record 1, c5 is 2 and stays an integer, while c9's -1 is a double.
    EXPECT_EQ(sheet.row(1),
              (QStringList{"T:布匹1", "I:1", "D:1.25", "T:x1", "I:2", "D:0.25", "T:涤纶", "I:1", "D:-1", "T:end"}));
    EXPECT_EQ(sheet.row(65535), (QStringList{"T:布匹65535", "I:65535", "D:65535.25", "T:x65535", "D:131070",
                                             "D:16383.75", "T:涤纶", "I:1", "D:-65535", "T:end"}));
}
