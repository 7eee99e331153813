// Workbooks from outside: damaged files, files declaring huge sheets or
// containers, every kind of cell record, the older formats, formulas and
// texts in number columns, and the wrong kind of sheet. The workbooks are in
// tests/master/workbooks (README.md there says how each was made) and go
// through the import dialog, the program's own entry point, or the reader
// program itself.
#include "data/errors.h"
#include "master/biffscan.h"
#include "master/import.h"
#include "master/importtemplates.h"
#include "master/sheetreader.h"
#include "master/importdialog.h"
#include "import_support.h"
#include "support/keyboard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <sys/resource.h>

namespace {

const QVariant kEmpty;

QString workbook(const char *name)
{
    return qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + QStringLiteral("/tests/master/workbooks/")
           + QString::fromLatin1(name);
}

QString notReadable(const QString &path)
{
    return QStringLiteral("文件“%1”不是可以读取的Excel工作簿(.xls)，没有导入任何数据。")
        .arg(QFileInfo(path).fileName());
}

class ImportFiles : public MasterDataTest {
protected:
    ImportFiles()
    {
        SetChooseOpenFileHook([this](const QString &, const QString &) { return chosen; });
        folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户')"));
        folder.exec(QStringLiteral("insert into x_spmcb(spmc,xhgg,dw) values('旧布','白','米')"));
        dialog.show();
    }
    ~ImportFiles() override
    {
        SetWorkbookReaderPath(m_reader);
        SetWorkbookReaderWait(kReaderWaitMilliseconds);
    }
    QString contents()
    {
        return folder.scalar(QStringLiteral("select (select group_concat(khmc) from x_khmcb)||'|'||"
                                            "(select group_concat(spmc||xhgg) from x_spmcb)||'|'||"
                                            "(select count(*) from x_jxcb)"));
    }
    // "导入商品信息" or "导入客户/供应商信息" on the file, answered Yes.
    void import(QPushButton *TFormdyzl::*button, const QString &file)
    {
        chosen = file;
        prompt.answer(true);
        (dialog.*button)->click();
    }
    QString chosen;
    TFormdyzl dialog;
    QTemporaryDir dir;

private:
    const QString m_reader = WorkbookReaderPath();
};

// A small shell script standing in for the reader program.
QString standIn(const QTemporaryDir &dir, const QString &name, const QString &body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// The first two files once made a spreadsheet library free memory it did
// not own and ask for 4.3 GB; both end in a record that runs past the end
// of the file. The others are cut short, have bytes of their tables
// inverted, or chains of sectors that loop or leave the file.
TEST_F(ImportFiles, DamagedWorkbooksAreRefusedAndChangeNothing)
{
    const QString before = contents();
    const std::pair<const char *, QPushButton * TFormdyzl::*> cases[] = {
        {"badfree_189b.xls", &TFormdyzl::spSkinButton1},     {"alloc_4gb_302b.xls", &TFormdyzl::spSkinButton2},
        {"truncated_biff8.xls", &TFormdyzl::spSkinButton1},  {"flipped_biff8.xls", &TFormdyzl::spSkinButton2},
        {"loop_chain_biff8.xls", &TFormdyzl::spSkinButton1}, {"past_end_biff8.xls", &TFormdyzl::spSkinButton2},
    };
    for (const auto &[name, button] : cases) {
        prompt.reset();
        import(button, workbook(name));
        EXPECT_EQ(prompt.errors, QStringList{notReadable(workbook(name))}) << name;
        EXPECT_EQ(prompt.messages.size(), 1) << name << ": no other message";
        EXPECT_EQ(contents(), before) << name;
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(ImportFiles, AReaderThatCrashesHangsOrRunsOnIsAFileThatIsNotReadable)
{
    SetWorkbookReaderWait(2000);
    const QString file = workbook("huge_dims_biff8.xls");
    const struct {
        const char *what;
        const char *script;
    } cases[] = {
        {"crashes", "kill -SEGV $$"},
        {"hangs", "exec sleep 30"},
        {"writes without end", "exec yes 0"},
        {"stops half-way", "printf 'fabricdesk-cells 1\\n0\\t0\\tt\\tx\\n'"},
        {"writes something else", "printf 'hello\\nend\\n'"},
    };
    for (const auto &c : cases) {
        SetWorkbookReaderPath(standIn(dir, QStringLiteral("reader-%1").arg(&c - cases), QString::fromLatin1(c.script)));
        try {
            ReadFirstSheet(file);
            ADD_FAILURE() << c.what << ": read";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), notReadable(file)) << c.what;
        }
    }
    SetWorkbookReaderPath(dir.filePath(QStringLiteral("missing-reader")));
    try {
        ReadFirstSheet(file);
        ADD_FAILURE() << "read without a reader";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("不能启动读取Excel工作簿的程序")))
            << e.message().toStdString();
    }
}

TEST_F(ImportFiles, OnlyTheCellsThatExistAreReadUpToTheLastRowHoldingAValue)
{
    for (const char *name : {"huge_dims_biff8.xls", "huge_rows_biff2.xls", "far_cell_biff2.xls"}) {
        const SheetRows sheet = ReadFirstSheet(workbook(name));
        EXPECT_LE(sheet.rows.size(), 4u) << name;
        EXPECT_EQ(sheet.cell(1, 0), QStringLiteral("全棉府绸")) << name;
        EXPECT_EQ(sheet.cell(2, 5), QStringLiteral("300")) << name;
    }
    import(&TFormdyzl::spSkinButton1, workbook("huge_dims_biff8.xls"));
    EXPECT_EQ(prompt.last(), QStringLiteral("导入成功！共导入3行。"));
}

TEST_F(ImportFiles, FormulasGiveTheirStoredResultsAndEveryCellTakenAsZeroIsNamed)
{
    import(&TFormdyzl::spSkinButton1, workbook("formulas_biff8.xls"));
    EXPECT_EQ(prompt.last(),
              QStringLiteral("导入成功！共导入4行。\n"
                             "有5个数字单元格不是数字，按0导入：第2行“进货单价”（公式没有保存计算结果）、"
                             "第3行“销售单价”（“二十”）、第3行“进货单价”（“12.5元”）、"
                             "第3行“库存数量”（“1,234.5”）、第4行“销售单价”（“１２”）。"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select dj||'|'||jhdj from x_spmcb where spmc='全棉府绸'")),
              QStringLiteral("22.0|0.0"));

    folder.exec(QStringLiteral("delete from x_spmcb"));
    ImportResult result = ImportGoods(ReadFirstSheet(workbook("formulas_biff2.xls")));
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(folder.scalar(QStringLiteral("select group_concat(spmc||'/'||xhgg||'/'||dj||'/'||jhdj, ' ') from "
                                           "(select * from x_spmcb order by spmc collate GBK)")),
              QStringLiteral("涤纶//0.0/0.0 全棉府绸/漂白/13.75/1.0"));
    EXPECT_EQ(result.zeroExamples, QStringList{QStringLiteral("第3行“销售单价”（公式没有保存计算结果）")});
}

TEST_F(ImportFiles, AnotherKindOfSheetIsImportedOnlyWhenTheOperatorSaysSo)
{
    auto row = [](const QStringList &texts) {
        QVariantList out;
        for (const QString &t : texts)
            out << t;
        return out;
    };
    const QString goods = dir.filePath(QStringLiteral("goods.xls"));
    WriteBiff8(goods, {row(GoodsTemplateTitles()),
                       {QStringLiteral("全棉府绸"), QStringLiteral("漂白"), QStringLiteral("米"), 12.5, 9.8, 1200}});
    const QString question =
        QStringLiteral("第一行的标题与客户信息导入格式不同（第1列是“商品名称”，应为“名称”；"
                       "第2列是“颜色”，应为“电话”；第3列是“单位”，应为“地址”；……），确定要导入吗？");
    const QString before = contents();
    chosen = goods;
    {
        // On the real question box Enter answers 否.
        KeyboardQuestions keys(Qt::Key_Return);
        dialog.spSkinButton2->click();
        EXPECT_EQ(keys.questions, QStringList({QStringLiteral("您确定要导入客户信息吗"), question}));
        EXPECT_TRUE(keys.messages.isEmpty());
    }
    EXPECT_EQ(contents(), before);
    // Answered 是, the row goes in as the party import reads it.
    prompt.answer(true);
    prompt.answer(true);
    dialog.spSkinButton2->click();
    EXPECT_EQ(prompt.questions.value(1), question);
    EXPECT_EQ(prompt.last(), QStringLiteral("导入成功！共导入1行。"));

    // The goods import asks the same of a party sheet, with its own
    // template's name; a party sheet of the template's titles asks nothing.
    const QString parties = dir.filePath(QStringLiteral("parties.xls"));
    WriteBiff8(parties, {row(PartyTemplateTitles()), {QStringLiteral("乙"), kEmpty, kEmpty, QStringLiteral("客户")}});
    chosen = parties;
    prompt.reset();
    prompt.answer(true);
    prompt.answer(false);
    dialog.spSkinButton1->click();
    EXPECT_TRUE(prompt.questions.value(1).startsWith(
        QStringLiteral("第一行的标题与商品信息导入格式不同（第1列是“名称”，应为“商品名称”；")))
        << prompt.questions.value(1).toStdString();
    prompt.reset();
    prompt.answer(true);
    dialog.spSkinButton2->click();
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您确定要导入客户信息吗")});
    EXPECT_EQ(prompt.last(), QStringLiteral("导入成功！共导入1行。"));
}

TEST(ImportTitles, DifferencesFromTheTemplatesTitles)
{
    const struct {
        QStringList firstRow;
        const char *difference;
    } cases[] = {
        {{"名称", "电话", "地址", "类别(客户/供应商)", "业务员"}, ""},
        {{" 名称 ", "电话", "地址", "类别（客户/供应商）"}, ""},
        {{"名称", "", "", "类别"}, ""},
        {{}, ""},
        {{"名称", "电话", "地址", "类型"}, "第4列是“类型”，应为“类别(客户/供应商)”"},
        {{"商品名称", "颜色", "单位", "销售单价", "进货单价"},
         "第1列是“商品名称”，应为“名称”；第2列是“颜色”，应为“电话”；第3列是“单位”，应为“地址”；……"},
    };
    for (const auto &c : cases) {
        SheetRows sheet;
        if (!c.firstRow.isEmpty())
            sheet.rows.push_back(c.firstRow);
        EXPECT_EQ(TitleDifference(sheet, PartyTemplateTitles()), QString::fromUtf8(c.difference))
            << c.firstRow.join('|').toStdString();
    }
}

// A workbook that holds an empty text (an empty shared string as a colour,
// a formula whose result is the empty text as a price, and on the second
// sheet an empty shared string and an empty LABEL) is read like any other:
// an empty text is an empty cell.
TEST_F(ImportFiles, AnEmptyTextAnywhereIsReadAsAnEmptyCell)
{
    import(&TFormdyzl::spSkinButton1, workbook("empty_texts_biff8.xls"));
    EXPECT_TRUE(prompt.errors.isEmpty()) << prompt.errors.join('\n').toStdString();
    EXPECT_EQ(prompt.last(), QStringLiteral("导入成功！共导入2行。"));
    EXPECT_EQ(
        folder.scalar(QStringLiteral("select group_concat(g.spmc||'/'||g.xhgg||'/'||g.dw||'/'||g.dj||'/'||g.jhdj||'/'"
                                     "||s.sl, ' ') from (select * from x_spmcb order by spmc collate GBK) g "
                                     "join x_jxcb s on s.spmc=g.spmc and s.xhgg=g.xhgg where g.spmc<>'旧布'")),
        QStringLiteral("涤纶/黑/米/8.0/6.5/300.0 全棉府绸//米/0.0/9.8/1200.0"));
}

// Each kind of cell record of a BIFF8 workbook, as a spreadsheet shows it.
TEST_F(ImportFiles, EveryKindOfCellReadsAsTheSheetShowsIt)
{
    const SheetRows sheet = ReadFirstSheet(workbook("cell_kinds_biff8.xls"), 7);
    const QStringList expected[] = {
        // NUMBER; RK as an integer, in hundredths, as a double, negative,
        // and a double in hundredths
        {"12.5", "1200", "12.34", "0.5", "-7", "-0.025", ""},
        // MULRK, then MULBLANK
        {"1", "2.5", "3", "-1", "", "", ""},
        // BOOLERR TRUE, FALSE, #DIV/0!, #N/A; BLANK; a LABEL of two-byte characters
        {"1", "0", "#DIV/0!", "#N/A", "", "Ａ布", ""},
        // a LABEL of one-byte characters, shared strings, an RSTRING, empty texts, blanks trimmed
        {"Café", "漂白", "红色", "", "", "有空格", ""},
        // formula results: a number, a text, the empty text, TRUE, an error, none
        {"22", "府绸", "", "1", "", "", ""},
        // dates and times by their formats; a format whose "d" is quoted is no date
        {"2024-01-05", "2024-01-05 18:00:00", "12:00:00", "2024-01-05", "2024-01-05", "12.5", ""},
        // a formula's text going on in a CONTINUE record; a number in the seventh column
        {"T/C布T/C布", "", "", "", "", "", "99"},
    };
    ASSERT_EQ(sheet.rows.size(), std::size(expected));
    for (int r = 0; r < static_cast<int>(std::size(expected)); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(sheet.cell(r, c), expected[r][c]) << r << "," << c;
    EXPECT_TRUE(sheet.isFormulaWithoutResult(4, 4));
    EXPECT_TRUE(sheet.isFormulaWithoutResult(4, 5));
    EXPECT_FALSE(sheet.isFormulaWithoutResult(4, 2)) << "the empty text is a result";
}

// The same goods in the older formats, in compound files of both sector
// sizes, with shared strings cut across CONTINUE records, with lying counts
// in the header, and past the 7 MB mark of a workbook whose allocation table
// goes on in extension sectors.
TEST_F(ImportFiles, OlderFormatsAndEveryContainerReadTheirGoods)
{
    const QString python = PythonWithXlwt();
    ASSERT_FALSE(python.isEmpty()) << "python3-xlwt is needed (scripts/setup-deps installs it)";
    QProcess make;
    make.start(python, {qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + "/tests/master/workbooks/make_workbooks.py",
                        dir.path(), "--big"});
    ASSERT_TRUE(make.waitForFinished(120000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    const QString big = dir.filePath(QStringLiteral("big_difat_biff8.xls"));
    ASSERT_GT(QFileInfo(big).size(), 7 * 1024 * 1024);

    const char *const goods = "全棉府绸|漂白|米|12.5|9.8|1200";
    const struct {
        QString file;
        QStringList rows; // from row 1, the six columns joined by "|"
    } cases[] = {
        {workbook("cells_biff3.xls"), {goods, "T/C|1|#DIV/0!|8||1904-01-02"}},
        {workbook("cells_biff4.xls"), {goods, "T/C|1|#DIV/0!|8||1904-01-02"}},
        {workbook("cells_biff5.xls"), {goods, "T/C|1|#DIV/0!|8||1904-01-02"}},
        {workbook("sst_continue_biff8.xls"),
         {"全棉府绸|Cotton漂白|米|12.5|9.8|1200", "涤纶|黑|米|8|6.5|300", "漂白Cotton||米|||", "T/C布|Cotton漂白||||"}},
        {workbook("huge_sst_biff8.xls"), {"全棉府绸|Cotton漂白|米|12.5|9.8|1200"}},
        {workbook("v4_sectors_biff8.xls"), {goods}},
        {workbook("huge_counts_biff8.xls"), {goods}},
        {big, {goods}},
    };
    for (const auto &c : cases) {
        const SheetRows sheet = ReadFirstSheet(c.file);
        const QString name = QFileInfo(c.file).fileName();
        ASSERT_EQ(sheet.rows.size(), static_cast<size_t>(c.rows.size() + 1)) << name.toStdString();
        QStringList titles;
        for (int col = 0; col < kImportColumns; ++col)
            titles << sheet.cell(0, col);
        EXPECT_EQ(titles.join('|'), QStringLiteral("商品名称|颜色|单位|销售单价|进货单价|库存数量"))
            << name.toStdString();
        for (int r = 1; r <= c.rows.size(); ++r) {
            QStringList cells;
            for (int col = 0; col < kImportColumns; ++col)
                cells << sheet.cell(r, col);
            EXPECT_EQ(cells.join('|'), c.rows[r - 1]) << name.toStdString() << " row " << r;
        }
    }
}

// python3-xlrd as the standard: every workbook here that it opens, the
// reader reads with the same cells and values on the first sheet
// (workbooks/agree_with_xlrd.py compares them).
TEST_F(ImportFiles, EveryWorkbookAStandardReaderOpensIsReadAlike)
{
    const QString source = qEnvironmentVariable("FABRICDESK_SOURCE_DIR");
    const QString shipped = source + QStringLiteral("/resources/导入模板/");
    const QString own = dir.filePath(QStringLiteral("own.xls")), biff8 = dir.filePath(QStringLiteral("xlwt.xls"));
    WriteBiff2(own, {{QStringLiteral("名称"), 13800138000.0, QStringLiteral("含\t制表符")}, {kEmpty, -0.5}});
    WriteBiff8(biff8, {{QStringLiteral("商品名称"), 12.5, 1e-7}, {kEmpty, QStringLiteral("第二行"), true}});
    const struct {
        QString file;
        const char *verdict;
    } cases[] = {
        {workbook("cell_kinds_biff8.xls"), "agree"},
        {workbook("empty_texts_biff8.xls"), "agree"},
        {workbook("sst_continue_biff8.xls"), "agree"},
        {workbook("cells_biff3.xls"), "agree"},
        {workbook("cells_biff4.xls"), "agree"},
        {workbook("cells_biff5.xls"), "agree"},
        {workbook("formulas_biff8.xls"), "agree"},
        {workbook("huge_dims_biff8.xls"), "agree"},
        {workbook("huge_rows_biff2.xls"), "agree"},
        {workbook("huge_counts_biff8.xls"), "agree"},
        {workbook("far_cell_biff2.xls"), "agree"},
        {shipped + QStringLiteral("商品信息导入格式.xls"), "agree"},
        {shipped + QStringLiteral("客户信息导入格式.xls"), "agree"},
        {own, "agree"},
        {biff8, "agree"},
        // xlrd counts the characters of a GBK text where BIFF2 counts bytes
        {workbook("formulas_biff2.xls"), "xlrd refuses"},
        // xlrd takes the 4,294,967,295 strings declared at their word
        {workbook("huge_sst_biff8.xls"), "xlrd refuses"},
        // xlrd places the sectors of 4096 bytes 512 bytes from the start
        {workbook("v4_sectors_biff8.xls"), "xlrd refuses"},
        {workbook("truncated_biff8.xls"), "xlrd refuses"},
        {workbook("loop_chain_biff8.xls"), "xlrd refuses"},
    };
    QStringList arguments{source + QStringLiteral("/tests/master/workbooks/agree_with_xlrd.py"), WorkbookReaderPath()};
    QStringList expected;
    for (const auto &c : cases) {
        arguments << c.file;
        expected << QFileInfo(c.file).fileName() + QStringLiteral(": ") + QString::fromLatin1(c.verdict);
    }
    QProcess compare;
    compare.start(QStringLiteral("/usr/bin/python3"), arguments);
    ASSERT_TRUE(compare.waitForFinished(120000));
    ASSERT_EQ(compare.exitCode(), 0) << compare.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(compare.readAllStandardOutput()).trimmed().split('\n'), expected);
}

// The reader's memory follows what a file holds, never what it declares:
// under an address-space limit of 100 MB it reads the files that declare
// 65,536 rows of 256 columns, 4,294,967,295 shared strings or 2,147,483,647
// table sectors, and refuses the damaged ones by itself (status 3), never
// killed by the limit or the processor-time limit.
TEST(WorkbookReader, DeclaredSizesNeverSetTheReadersMemory)
{
    const struct {
        const char *file;
        int status;
        const char *lastCell;
    } cases[] = {
        {"huge_dims_biff8.xls", 0, "3\t5\tn\t50"},
        {"huge_rows_biff2.xls", 0, "2\t5\tn\t300"},
        {"huge_sst_biff8.xls", 0, "1\t5\tn\t1200"},
        {"huge_counts_biff8.xls", 0, "1\t5\tn\t1200"},
        {"alloc_4gb_302b.xls", 3, ""},
        {"badfree_189b.xls", 3, ""},
        {"loop_chain_biff8.xls", 3, ""},
        {"past_end_biff8.xls", 3, ""},
        {"truncated_biff8.xls", 3, ""},
        {"flipped_biff8.xls", 3, ""},
    };
    for (const auto &c : cases) {
        QProcess reader;
        reader.setProgram(WorkbookReaderPath());
        reader.setArguments({workbook(c.file), QStringLiteral("6")});
        reader.setChildProcessModifier([] {
            const rlimit memory{100 << 20, 100 << 20}, cpu{10, 10}, none{0, 0};
            setrlimit(RLIMIT_AS, &memory);
            setrlimit(RLIMIT_CPU, &cpu);
            setrlimit(RLIMIT_CORE, &none);
        });
        reader.start();
        ASSERT_TRUE(reader.waitForFinished(30000)) << c.file;
        EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << c.file << ": killed";
        EXPECT_EQ(reader.exitCode(), c.status) << c.file;
        if (c.status == 0) {
            EXPECT_TRUE(reader.readAllStandardOutput().endsWith(QByteArray(c.lastCell) + "\nend\n")) << c.file;
        }
    }
}

// The record reader reads untrusted bytes in the reader's process; under
// the sanitizers it must read nothing outside them, and end, whatever part
// of a workbook it is given.
TEST(WorkbookReader, AnyPrefixOrDamageOfAWorkbookIsReadWithinItsBytes)
{
    for (const char *name :
         {"formulas_biff8.xls", "formulas_biff2.xls", "flipped_biff8.xls", "badfree_189b.xls", "alloc_4gb_302b.xls",
          "huge_dims_biff8.xls", "cell_kinds_biff8.xls", "cells_biff5.xls", "cells_biff3.xls", "sst_continue_biff8.xls",
          "v4_sectors_biff8.xls", "huge_counts_biff8.xls"}) {
        QFile f(workbook(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        size_t cells = 0;
        const auto count = [&cells](const SheetCell &) { ++cells; };
        for (qsizetype cut = 0; cut <= bytes.size(); cut += 61)
            ReadFirstWorksheet(bytes.left(cut).toStdString(), count);
        QByteArray damaged = bytes;
        for (qsizetype at = 0; at < damaged.size(); at += 37) {
            damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
            ReadFirstWorksheet(damaged.toStdString(), count);
        }
    }
    QFile f(workbook("formulas_biff8.xls"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<SheetCell> formulas;
    EXPECT_TRUE(ReadFirstWorksheet(f.readAll().toStdString(), [&formulas](const SheetCell &cell) {
        if (cell.kind == SheetCell::FormulaNumber || cell.kind == SheetCell::FormulaNoValue)
            formulas.push_back(cell);
    }));
    ASSERT_EQ(formulas.size(), 2u);
    EXPECT_EQ(formulas[0].kind, SheetCell::FormulaNumber);
    EXPECT_EQ(formulas[0].number, 22.0);
    EXPECT_EQ(formulas[1].kind, SheetCell::FormulaNoValue);
}

TEST(WorkbookReader, FormatsThatShowDatesAndTimes)
{
    using S = FormatShows;
    const std::pair<const char *, FormatShows> cases[] = {
        {"General", S::Number},
        {"0.00", S::Number},
        {"#,##0.00;[Red]-#,##0.00", S::Number},
        {"@", S::Number},
        {"0.00E+00", S::Number},
        {"0.00\"d\"", S::Number},
        {"#,##0 \"days\"", S::Number},
        {"\\d0", S::Number},
        {"ggge\"年\"", S::Number},
        {"", S::Number},
        {"yyyy-mm-dd", S::Date},
        {"m/d/yy", S::Date},
        {"d-mmm", S::Date},
        {"mmm-yy", S::Date},
        {"yyyy\"年\"m\"月\"d\"日\"", S::Date},
        {"[DBNum1][$-804]yyyy年m月d日", S::Date},
        {"dd/mm/yyyy;@", S::Date},
        {"d", S::Date},
        {"h:mm", S::Time},
        {"h:mm AM/PM", S::Time},
        {"mm:ss.0", S::Time},
        {"[h]:mm:ss", S::Time},
        {"上午/下午h\"时\"mm\"分\"", S::Time},
        {"yyyy-mm-dd hh:mm:ss", S::DateAndTime},
        {"m/d/yy h:mm", S::DateAndTime},
    };
    for (const auto &[format, shows] : cases)
        EXPECT_EQ(ClassifyFormat(format), shows) << format;
}

TEST(WorkbookReader, DatesAndTimesByTheirSerialNumbers)
{
    using S = FormatShows;
    const struct {
        double serial;
        bool from1904;
        FormatShows shows;
        const char *text; // "" when it is no date
    } cases[] = {
        {45296, false, S::Date, "2024-01-05"},
        {45296.75, false, S::Date, "2024-01-05"},
        {45296.75, false, S::DateAndTime, "2024-01-05 18:00:00"},
        {45296.999999, false, S::DateAndTime, "2024-01-06 00:00:00"},
        {0.5, false, S::Time, "12:00:00"},
        {0.5, false, S::Date, "12:00:00"},
        {1, false, S::Date, "1900-01-01"},
        {59, false, S::Date, "1900-02-28"},
        {60, false, S::Date, "1900-02-29"},
        {61, false, S::Date, "1900-03-01"},
        {2958465, false, S::Date, "9999-12-31"},
        {0, true, S::Date, "1904-01-01"},
        {1.5, true, S::DateAndTime, "1904-01-02 12:00:00"},
        {-1, false, S::Date, ""},
        {2958466, false, S::Date, ""},
        {std::nan(""), false, S::Date, ""},
        {45296, false, S::Number, ""},
    };
    for (const auto &c : cases) {
        std::string text;
        EXPECT_EQ(DateText(c.serial, c.from1904, c.shows, text), *c.text != 0) << c.serial;
        EXPECT_EQ(text, c.text) << c.serial;
    }
}
