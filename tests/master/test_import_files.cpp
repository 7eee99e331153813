// Workbooks from outside: damaged files, files declaring huge sheets,
// formulas and texts in number columns, and the wrong kind of sheet. The
// workbooks are in tests/master/workbooks (README.md there says how each was
// made) and go through the import dialog, the program's own entry point.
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

// Read in the program's own process, the first of these files kills it (an
// invalid free in the spreadsheet library) and the second makes it ask for
// 4.3 GB; the reader's process takes the blow, under its limits.
TEST_F(ImportFiles, DamagedWorkbooksAreRefusedAndChangeNothing)
{
    const QString before = contents();
    const std::pair<const char *, QPushButton * TFormdyzl::*> cases[] = {
        {"badfree_189b.xls", &TFormdyzl::spSkinButton1},
        {"alloc_4gb_302b.xls", &TFormdyzl::spSkinButton2},
        {"truncated_biff8.xls", &TFormdyzl::spSkinButton1},
        {"flipped_biff8.xls", &TFormdyzl::spSkinButton2},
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
    for (const char *name : {"huge_dims_biff8.xls", "far_cell_biff2.xls"}) {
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

// The scanner of formula results reads untrusted bytes in the reader's
// process; under the sanitizers it must read nothing outside them, whatever
// part of a workbook it is given.
TEST(FormulaScan, AnyPrefixOrDamageOfAWorkbookIsScannedWithinItsBytes)
{
    for (const char *name : {"formulas_biff8.xls", "formulas_biff2.xls", "flipped_biff8.xls", "badfree_189b.xls",
                             "alloc_4gb_302b.xls", "huge_dims_biff8.xls"}) {
        QFile f(workbook(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = f.readAll();
        for (qsizetype cut = 0; cut <= bytes.size(); cut += 61)
            ScanFormulaCells(bytes.left(cut).toStdString());
        QByteArray damaged = bytes;
        for (qsizetype at = 0; at < damaged.size(); at += 37) {
            damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
            ScanFormulaCells(damaged.toStdString());
        }
    }
    QFile f(workbook("formulas_biff8.xls"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<FormulaCell> cells = ScanFormulaCells(f.readAll().toStdString());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].kind, FormulaCell::Number);
    EXPECT_EQ(cells[0].number, 22.0);
    EXPECT_EQ(cells[1].kind, FormulaCell::NoValue);
}
