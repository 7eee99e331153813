// The spreadsheet import: workbooks written by a spreadsheet program (BIFF8),
// by our own writer (BIFF2) and the shipped templates, read by the workbook reader
// and written row by row.
#include "data/errors.h"
#include "master/import.h"
#include "master/importtemplates.h"
#include "master/importdialog.h"
#include "master/goods.h"
#include "master/masterdatapage.h"
#include "master/parties.h"
#include "master/partygroup.h"
#include "services/dbgrid.h"
#include "import_support.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A null QVariant, written as a cell with no value.
const QVariant kEmpty;

class Import : public MasterDataTest {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // One goods row as stored: name, colour, unit, prices, code, stock.
    QString goods(const QString &spmc, const QString &xhgg)
    {
        // Joins a goods row to its stock row: unit, prices, code, stock quantity, value and stock
        // unit.
        return folder.scalar(
            QStringLiteral("select g.dw||'|'||g.dj||'|'||g.jhdj||'|'||g.pyzjh||'|'||s.sl||'|'||s.je||'|'||s.dw "
                           "from x_spmcb g join x_jxcb s on s.spmc=g.spmc and s.xhgg=g.xhgg "
                           "where g.spmc='%1' and g.xhgg='%2'")
                .arg(spmc, xhgg));
    }
    QTemporaryDir dir;
};

// Numbers are turned into text in plain decimal form. 0.1+0.2 gives "0.3" without rounding noise.
// 1e20 is written out with all its zeros, and 1e-7 becomes "0.0000001".
TEST(ImportCells, NumbersReadAsGeneralFormWithoutAnExponent)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {12.5, "12.5"},
        {1200, "1200"},
        {13800138000.0, "13800138000"},
        {0.1 + 0.2, "0.3"},
        {-3.25, "-3.25"},
        {1e20, "100000000000000000000"},
        {1.5e15, "1500000000000000"},
        {1e-7, "0.0000001"},
        {0, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CellNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(Import, GoodsFromASpreadsheetProgramsWorkbook)
{
    // Goods already on file with stock 50, value 400, limits 9 and 1, and status '过量'. This shows
    // what an import replaces.
    folder.exec(
        QStringLiteral("insert into x_spmcb(spmc,xhgg,dw,dj,jhdj,pyzjh,jx) values('全棉府绸','漂白','米',9,8,'x','')"));
    folder.exec(QStringLiteral(
        "insert into x_jxcb(spmc,xhgg,dw,jx,sl,je,sx,xx,zt) values('全棉府绸','漂白','米','',50,400,9,1,'过量')"));
    const QString file = path(QStringLiteral("goods8.xls"));
    // The sheet's row numbers count the title as row 1. Row 4 has no name and is skipped. Row 5 is
    // empty and counts neither way. Row 7 has no stock cell, and its " 7 " is trimmed to a
    // purchase price of 7.
    WriteBiff8(file, {
                         {QStringLiteral("商品名称"), QStringLiteral("颜色"), QStringLiteral("单位"),
                          QStringLiteral("销售单价"), QStringLiteral("进货单价"), QStringLiteral("库存数量")},
                         {QStringLiteral(" 全棉府绸 "), QStringLiteral("漂白"), QStringLiteral("米"), 12.5, 9.8, 1200},
                         {QStringLiteral("全棉府绸"), QStringLiteral("藏青"), QStringLiteral("米"),
                          QStringLiteral("12元"), kEmpty, 3},
                         {kEmpty, QStringLiteral("大红"), QStringLiteral("米"), 1, 1, 1},
                         {},
                         {QStringLiteral("T/C布"), kEmpty, QStringLiteral("公斤"), QStringLiteral("1.2.3"), 1e-7, 1e20},
                         {QStringLiteral("涤纶"), QStringLiteral("黑"), QStringLiteral("米"), QStringLiteral("1e999"),
                          QStringLiteral(" 7 ")},
                     });
    const SheetRows sheet = ReadFirstSheet(file);
    // The empty row is still one of the seven read.
    ASSERT_EQ(sheet.rows.size(), 7u);
    EXPECT_EQ(sheet.cell(1, 0), QStringLiteral("全棉府绸")) << "cells are trimmed";
    // The sixth row's stock cell 1e20 reads back as plain digits.
    EXPECT_EQ(sheet.cell(5, 5), QStringLiteral("100000000000000000000"));

    const ImportResult result = ImportGoods(sheet);
    EXPECT_EQ(result.imported, 4);
    // Four rows go in (2, 3, 6 and 7); only row 4 is skipped. The empty purchase cell of row 3
    // becomes 0 without being counted, while "12元", "1.2.3" and "1e999" are counted.
    EXPECT_EQ(result.skipped, 1);
    EXPECT_EQ(result.firstSkipped, 4);
    // Each text taken as 0 is counted and the first few named.
    EXPECT_EQ(result.zeroCells, 3);
    EXPECT_EQ(result.message(), QStringLiteral("导入完成：共导入4行，跳过1行。第一个跳过的是第4行：商品名称为空\n"
                                               "有3个数字单元格不是数字，按0导入：第3行“销售单价”（“12元”）、"
                                               "第6行“销售单价”（“1.2.3”）、第7行“销售单价”（“1e999”）。"));
    // The row on file is replaced: new prices, stock quantity from F, value
    // 0, limits and status back to their defaults.
    EXPECT_EQ(goods(QStringLiteral("全棉府绸"), QStringLiteral("漂白")),
              QStringLiteral("米|12.5|9.8|qmfc|1200.0|0.0|米"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select ifnull(zt,'')||ifnull(sx,'') from x_jxcb where xhgg='漂白'")),
              QString());
    // Another colour is other goods; letters in a number cell count as 0.
    EXPECT_EQ(goods(QStringLiteral("全棉府绸"), QStringLiteral("藏青")), QStringLiteral("米|0.0|0.0|qmfc|3.0|0.0|米"));
    // An empty colour is stored empty, and the code "TCb" drops the slash.
    EXPECT_EQ(goods(QStringLiteral("T/C布"), QString()), QStringLiteral("公斤|0.0|1.0e-07|TCb|1.0e+20|0.0|公斤"));
    EXPECT_EQ(goods(QStringLiteral("涤纶"), QStringLiteral("黑")), QStringLiteral("米|0.0|7.0|dl|0.0|0.0|米"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_spmcb")), 4);
}

// Column titles here are shorter than the data rows. Values in the row 2 columns beyond the titles
// are still read and stored.
TEST_F(Import, GoodsFromABiff5Workbook)
{
    const QString file = path(QStringLiteral("goods5.xls"));
    WriteBiff5(file, {{QStringLiteral("商品名称"), QStringLiteral("颜色"), QStringLiteral("单位")},
                      {QStringLiteral("纯棉 40支"), QStringLiteral("藏青"), QStringLiteral("米"), 18, 15.5, 2400.25},
                      {QStringLiteral("Ｔ恤布"), kEmpty, kEmpty, QStringLiteral("abc")}});
    const SheetRows sheet = ReadFirstSheet(file);
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[1], QStringList({QStringLiteral("纯棉 40支"), QStringLiteral("藏青"), QStringLiteral("米"),
                                          QStringLiteral("18"), QStringLiteral("15.5"), QStringLiteral("2400.25")}));
    EXPECT_EQ(ImportGoods(sheet).imported, 2);
    EXPECT_EQ(goods(QStringLiteral("纯棉 40支"), QStringLiteral("藏青")),
              QStringLiteral("米|18.0|15.5|cm40z|2400.25|0.0|米"));
    // Full-width Ｔ gives "T" in the code. Empty units stay empty, and "abc" as a price becomes 0.
    EXPECT_EQ(goods(QStringLiteral("Ｔ恤布"), QString()), QStringLiteral("|0.0|0.0|Txb|0.0|0.0|"));
}

TEST_F(Import, PartiesFromOurOwnWorksheet)
{
    folder.exec(
        QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values('宏达服装厂','1','旧','x','客户','')"));
    const qint64 oldIid = folder.scalar(QStringLiteral("select iid from x_khmcb")).toLongLong();
    const QString file = path(QStringLiteral("parties2.xls"));
    // A phone written as the number 13800138000.0 reads back as "13800138000". Row 4 has no kind
    // and row 5 has no name, so both are skipped. Row 4 is the first skipped, with reason "类别为空".
    WriteBiff2(file, {
                         {QStringLiteral("名称"), QStringLiteral("电话"), QStringLiteral("地址"),
                          QStringLiteral("类别"), QStringLiteral("业务员")},
                         {QStringLiteral("宏达服装厂"), 13800138000.0, QStringLiteral("杭州"), QStringLiteral("客户"),
                          QStringLiteral("张三")},
                         {QStringLiteral("宏达服装厂"), QStringLiteral("0571-1"), kEmpty, QStringLiteral("供应商")},
                         {QStringLiteral("无类别公司"), QStringLiteral("1"), QStringLiteral("2")},
                         {kEmpty, kEmpty, kEmpty, QStringLiteral("客户")},
                     });
    const ImportResult result = ImportParties(ReadFirstSheet(file));
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(result.firstSkipped, 4);
    EXPECT_EQ(result.firstReason, QStringLiteral("类别为空"));
    // The customer with the same name is replaced by a new iid. The supplier of that name is a
    // separate row, so two rows in all.
    EXPECT_EQ(folder.scalar(QStringLiteral("select khdh||'|'||khdz||'|'||pyzjh||'|'||ywy||'|'||(iid<>%1) from x_khmcb "
                                           "where bz='客户'")
                                .arg(oldIid)),
              QStringLiteral("13800138000|杭州|hdfzc|张三|1"));
    EXPECT_EQ(folder.scalar(QStringLiteral("select khdh from x_khmcb where bz='供应商'")), QStringLiteral("0571-1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 2);
}

TEST_F(Import, ShippedTemplatesAreOurWriterOutputAndImport)
{
    // The templates shipped in the source tree, found through FABRICDESK_SOURCE_DIR.
    const QString shipped = qEnvironmentVariable("FABRICDESK_SOURCE_DIR") + QStringLiteral("/resources/导入模板/");
    WriteImportTemplates(dir.path());
    for (const char *name : {kGoodsTemplateName, kPartyTemplateName}) {
        QFile a(shipped + QString::fromUtf8(name)), b(path(QString::fromUtf8(name)));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        // The shipped files must be byte for byte what the writer produces now.
        EXPECT_EQ(a.readAll(), b.readAll()) << name << ": rerun build/bin/importtemplates resources/导入模板";
    }
    const SheetRows goodsSheet = ReadFirstSheet(shipped + QString::fromUtf8(kGoodsTemplateName));
    EXPECT_EQ(goodsSheet.rows[0],
              QStringList({QStringLiteral("商品名称"), QStringLiteral("颜色"), QStringLiteral("单位"),
                           QStringLiteral("销售单价"), QStringLiteral("进货单价"), QStringLiteral("库存数量")}));
    EXPECT_EQ(ImportGoods(goodsSheet).message(), QStringLiteral("导入成功！共导入1行。"));
    EXPECT_EQ(goods(QStringLiteral("全棉府绸"), QStringLiteral("漂白")),
              QStringLiteral("米|12.5|9.8|qmfc|1200.0|0.0|米"));
    EXPECT_EQ(ImportParties(ReadFirstSheet(shipped + QString::fromUtf8(kPartyTemplateName))).imported, 1);
    EXPECT_EQ(folder.scalar(QStringLiteral("select khmc||bz||ywy from x_khmcb")), QStringLiteral("宏达服装厂客户张三"));
}

TEST_F(Import, EmptySheetsAndFilesThatAreNotWorkbooks)
{
    const QString titles = path(QStringLiteral("titles.xls"));
    WriteBiff8(titles, {{QStringLiteral("商品名称"), QStringLiteral("颜色")}});
    // A sheet with only titles imports 0 rows with the success message.
    EXPECT_EQ(ImportGoods(ReadFirstSheet(titles)).message(), QStringLiteral("导入成功！共导入0行。"));
    // Sheets without a single cell, from both writers.
    const QString empty2 = path(QStringLiteral("empty2.xls")), empty8 = path(QStringLiteral("empty8.xls"));
    WriteBiff2(empty2, {});
    WriteBiff8(empty8, {});
    for (const QString &empty : {empty2, empty8})
        EXPECT_EQ(ImportParties(ReadFirstSheet(empty)).message(), QStringLiteral("导入成功！共导入0行。"));

    const QString text = path(QStringLiteral("notes.xls"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("name,colour\n红布,red\n");
    f.close();
    // Both a text file named .xls and a missing file throw AppError. The message names the file.
    for (const QString &bad : {text, path(QStringLiteral("missing.xls"))}) {
        try {
            ReadFirstSheet(bad);
            ADD_FAILURE() << "read " << bad.toStdString();
        } catch (const AppError &e) {
            EXPECT_TRUE(e.message().contains(QFileInfo(bad).fileName())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("不是可以读取的Excel工作簿"))) << e.message().toStdString();
        }
    }
}

// Fails only the second insert into x_khmcb by returning an error text; an empty string lets a
// statement run. The static counter counts across calls.
QString failSecondCustomerInsert(const QString &sql)
{
    static int inserts = 0;
    if (sql.startsWith(QStringLiteral("insert into x_khmcb")) && ++inserts == 2)
        return QStringLiteral("disk I/O error");
    return QString();
}

TEST_F(Import, ARowThatFailsKeepsTheOldRecordAndTheOthersGoIn)
{
    folder.exec(
        QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz,ywy) values('乙','旧电话','','y','客户','')"));
    const QString file = path(QStringLiteral("p.xls"));
    WriteBiff2(file, {{QStringLiteral("名称")},
                      {QStringLiteral("甲"), QStringLiteral("1"), kEmpty, QStringLiteral("客户")},
                      {QStringLiteral("乙"), QStringLiteral("2"), kEmpty, QStringLiteral("客户")},
                      {QStringLiteral("丙"), QStringLiteral("3"), kEmpty, QStringLiteral("客户")}});
    // The hook is set just for the import and cleared at once, so the checks and later statements
    // run without it.
    Connection::setFailHook(&failSecondCustomerInsert);
    const ImportResult result = ImportParties(ReadFirstSheet(file));
    Connection::setFailHook(nullptr);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.skipped, 1);
    // The failing row is sheet row 3 (乙). The old 乙 row with "旧电话" is kept, and 甲 and 丙 still go
    // in.
    EXPECT_EQ(result.firstSkipped, 3);
    EXPECT_EQ(result.firstReason, QStringLiteral("disk I/O error"));
    EXPECT_EQ(folder.scalar(QStringLiteral(
                  "select group_concat(khmc||khdh) from (select * from x_khmcb order by khmc collate GBK)")),
              QStringLiteral("丙3,甲1,乙旧电话"));
}

class ImportDialog : public Import {
protected:
    ImportDialog()
    {
        // Records the folder each chooser shows and returns chosen. While chosen is empty, the
        // chooser acts as cancelled.
        SetChooseOpenFileHook([this](const QString &, const QString &folderShown) {
            chooserFolders << folderShown;
            return chosen;
        });
        // Records every path opened and reports success only for folders.
        SetOpenHook([this](const QString &p, bool isFolder) {
            opened << p;
            return isFolder;
        });
        dialog.show();
    }
    QString chosen;
    QStringList chooserFolders, opened;
    // The page's goods and party lists the dialog reads again.
    Query goods, parties;
    // The two callbacks reopen the fixture's goods list and the parties of PartyKind(true) after
    // an import or delete.
    TFormdyzl dialog{nullptr, [this] { OpenAllGoods(goods); }, [this] { OpenPartiesOfKind(parties, PartyKind(true)); }};
};

TEST_F(ImportDialog, GoodsImportMovesTheBarListsAndCloses)
{
    QList<QVariantList> rows{{QStringLiteral("商品名称")}};
    for (int i = 0; i < 1200; ++i)
        rows.append({QStringLiteral("布%1").arg(i), QStringLiteral("白"), QStringLiteral("米"), i, i, i});
    chosen = path(QStringLiteral("long.xls"));
    WriteBiff2(chosen, rows);
    QList<int> seen;
    QObject::connect(dialog.pg1, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    prompt.answer(true);
    dialog.spSkinButton1->click();
    EXPECT_EQ(prompt.questions, QStringList{QStringLiteral("您确定要导入产品信息吗")});
    EXPECT_EQ(chooserFolders, QStringList{folder.dir()});
    EXPECT_EQ(prompt.last(), QStringLiteral("导入成功！共导入1200行。"));
    EXPECT_GT(seen.size(), 100) << "the bar moves row by row";
    // The last value seen is the reset to 0. The one before it is the full 1200.
    EXPECT_EQ(seen.value(seen.size() - 2), 1200);
    EXPECT_EQ(dialog.pg1->value(), 0);
    EXPECT_EQ(goods.recordCount(), 1200);
    // A goods import closes the dialog as accepted, unlike the party import below.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ImportDialog, NoOrACancelledChooserOrABadFileChangeNothing)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户')"));
    // Answering no stops before the chooser.
    prompt.answer(false);
    dialog.spSkinButton2->click();
    EXPECT_TRUE(chooserFolders.isEmpty());
    prompt.answer(true);
    // chosen is still empty here, so the chooser returns nothing and no message appears.
    dialog.spSkinButton2->click(); // chooser cancelled
    chosen = path(QStringLiteral("bad.xls"));
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    prompt.answer(true);
    dialog.spSkinButton2->click();
    // A file that is not a workbook gives one error and no success. The one party row is kept and
    // the dialog stays open.
    EXPECT_EQ(prompt.errors.size(), 1);
    EXPECT_EQ(prompt.messages.size(), 1) << "no success message";
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 1);
    EXPECT_TRUE(dialog.isVisible());
}

// A party import through the page's "导入数据": the dialog stays open, and
// the party list shows the kind the group is set to, as on entering the page.
TEST_F(Import, PartyImportListsTheGroupsKindAndStaysOpen)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('丙','供应商'),('丁','客户')"));
    const QString file = path(QStringLiteral("p.xls"));
    WriteBiff8(file, {{QStringLiteral("名称")},
                      {QStringLiteral("乙"), kEmpty, kEmpty, QStringLiteral("客户")},
                      {QStringLiteral("甲"), kEmpty, kEmpty, QStringLiteral("供应商")}});
    // Every chooser returns the same file, so the second case imports the same rows again and
    // replaces them.
    SetChooseOpenFileHook([&](const QString &, const QString &) { return file; });
    MasterDataPage page{folder.session()};
    page.PageEntered();
    PartyGroup &group = *page.GroupBox7;
    const struct {
        QRadioButton *kind;
        QStringList listed; // name and kind, in iid order
        const char *title; // of the name column
    } cases[] = {
        {group.rbkh1, {"丁客户", "乙客户"}, "客户名称"},
        {group.rbkh2, {"丙供应商", "甲供应商"}, "供应商名称"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // The radio is set, not clicked. The list after the import still follows the kind the
        // group is set to.
        c.kind->setChecked(true);
        prompt.reset();
        bool stayedOpen = false;
        onNextDialog<TFormdyzl>([&](TFormdyzl *d) {
            d->show();
            prompt.answer(true);
            d->spSkinButton2->click();
            stayedOpen = d->isVisible();
            // The dialog is still open when the handler ends; Rejected is only what the modal run
            // returns.
            return QDialog::Rejected;
        });
        group.BitBtn46->click();
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("导入成功！共导入2行。")});
        EXPECT_TRUE(stayedOpen);
        QStringList listed;
        Query &qkh2 = group.qkh2;
        for (qkh2.first(); !qkh2.eof(); qkh2.next())
            listed << qkh2.text(QStringLiteral("khmc")) + qkh2.text(QStringLiteral("bz"));
        EXPECT_EQ(listed, c.listed);
        // The name column's title follows the kind, as when entering the page.
        EXPECT_EQ(group.dbgrid5->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.title));
    }
}

TEST_F(ImportDialog, DeleteAllPartiesAndTheTemplateLinks)
{
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,bz) values('甲','客户'),('乙','供应商')"));
    prompt.answer(false);
    dialog.spSkinButton3->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 2);
    prompt.answer(true);
    dialog.spSkinButton3->click();
    EXPECT_EQ(prompt.questions.last(), QStringLiteral("您确定要删除所有客户和供应商记录吗？"));
    EXPECT_EQ(prompt.last(), QStringLiteral("删除成功！"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from x_khmcb")), 0);
    // After deleting all, the fixture's party query has been reopened by the dialog's callback.
    EXPECT_TRUE(parties.active());

    QTest::mouseClick(dialog.Label1, Qt::LeftButton);
    QTest::mouseClick(dialog.Label2, Qt::LeftButton);
    // Both links open the program folder's template folder.
    EXPECT_EQ(opened, QStringList(2, folder.dir() + QStringLiteral("导入模板")));
}

TEST_F(ImportDialog, ATemplateFolderNothingOpensIsNamedInAMessage)
{
    // Opening always fails, so the folder's native path must be named in the message.
    SetOpenHook([](const QString &, bool) { return false; });
    QTest::mouseClick(dialog.Label1, Qt::LeftButton);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(
        prompt.messages[0].startsWith(QStringLiteral("不能打开文件夹：%1\n")
                                          .arg(QDir::toNativeSeparators(folder.dir() + QStringLiteral("导入模板")))))
        << prompt.messages[0].toStdString();
}

TEST_F(ImportDialog, TheImportButtonsNeedTheRight)
{
    grantRights(QStringLiteral("单据录入保存|"));
    // Any attempt to show the dialog fails the test. A refusal must come before the dialog opens.
    SetRunModalHook([](QDialog *) -> int {
        ADD_FAILURE() << "the dialog opened";
        return QDialog::Rejected;
    });
    OpenImportDialog(folder.session(), nullptr, nullptr, nullptr);
    EXPECT_EQ(prompt.last(), QStringLiteral("您没有此权限！"));
}

} // namespace
