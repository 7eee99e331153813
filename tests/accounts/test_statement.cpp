// Statements of account: the line list and its totals, the staging rows of
// a batch (one header per party, every listed line) and the printed
// statements read back from the PDF.
#include "accounts/statementpage.h"
#include "accounts/receivables.h"
#include "accounts/statements.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "services/statuspanels.h"
#include "printing/reportengine.h"
#include "printing/reportpainter.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "data/textforms.h"
#include "support/fixtures.h"
#include "support/keyboard.h"
#include "support/pdfread.h"
#include "support/seed.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace {

// One line of a test document; addDocument turns it into one seeded detail row, copying rolls into
// zd[0..2] and remark into bz.
struct Line {
    QString spmc, xhgg;
    double dj, sl;
    // Rolls default to zero; StagingColumnsHaveTheirForms shows a zero roll staged as an empty zd
    // cell (12.5, 0, 8 become "12.5||8").
    double rolls[3] = {0, 0, 0};
    QString remark = QStringLiteral("备注不印");
};

// Each test gets a fresh program folder, a started StatementPage and a modal hook that counts
// previews; tests seed documents with addDocument, drive the page through query() and
// printBatch(), then read the staging tables or the exported PDF.
class Statements : public ::testing::Test {
protected:
    // The clock is fixed at 2024-05-10 09:30; the staged period text "2024-04-10 至 2024-05-10"
    // shows the start-up date range ending on this day and starting a month before it.
    ProgramFolder folder{QDateTime(QDate(2024, 5, 10), QTime(9, 30))};
    // Collects the error messages shown during a test; the failed-batch and bad-date tests read
    // prompt.errors.
    ScriptedPrompt prompt;
    StatementPage *page = nullptr;
    // Counts dialogs run through the modal hook; a batch that reaches its preview adds one, so
    // tests compare this with 1 to tell whether a print happened.
    int previews = 0;

    void SetUp() override
    {
        // Logs in before anything below touches the session settings or the database.
        folder.loginAs(QStringLiteral("001"), QStringLiteral("所有|"));
        // The batch print and the designer load report/sdgdz.rmf and report/sdgdzr.rmf from the
        // folder.
        CopyReportTemplates(folder.dir());
        TGlobal &settings = folder.session().settings();
        // Staged headers carry these three values as gsmc, gsdh and gsdz.
        settings.str_gsmc = QStringLiteral("宏达纺织");
        settings.str_gsdh = QStringLiteral("0571-88886666");
        settings.str_gsdz = QStringLiteral("杭州市四季青面料市场");
        // Added before the page is built and started; FiltersKindAndBadDates expects cbywy to
        // offer two entries, the administrator and 王强.
        seed::Staff salesperson;
        salesperson.py = QStringLiteral("002");
        salesperson.zgxm = QStringLiteral("王强");
        salesperson.bz = QStringLiteral("业务员");
        seed::Add(salesperson);
        // Returning 0 at once keeps a preview or designer dialog from blocking the test, while the
        // count records that it opened.
        SetRunModalHook([this](QDialog *) {
            ++previews;
            return 0;
        });
        // Built only after the seed and the hook are in place, then started so its filters hold
        // their default values.
        page = new StatementPage(folder.session());
        page->resize(1223, 692);
        page->StartUp();
    }
    void TearDown() override
    {
        // The page is deleted before the hook is cleared, so nothing it closes on the way runs
        // through a stale hook.
        delete page;
        SetRunModalHook({});
    }

    // A saved document: its header and its lines (amount = price × weight).
    void addDocument(const QString &djh, const QString &khmc, const QString &day, const QList<Line> &lines,
                     const QString &kind = QStringLiteral("出库单"), const QString &sgdh = QString(), double paid = 0,
                     const QString &ywy = QStringLiteral("王强"))
    {
        double total = 0;
        for (const Line &l : lines) {
            const double je = l.dj * l.sl;
            total += je;
            seed::Line row;
            row.djh = djh;
            row.khmc = khmc;
            row.khzjh = QStringLiteral("zjh");
            row.khdh = QStringLiteral("13800000001");
            row.khdz = QStringLiteral("杭州");
            row.drq = day;
            row.jsr = QStringLiteral("张敏");
            row.ywy = ywy;
            row.spmc = l.spmc;
            row.spzjh = QStringLiteral("zj");
            row.xhgg = l.xhgg;
            row.dj = l.dj;
            row.sl = l.sl;
            row.je = je;
            row.djlx = kind;
            row.bz = l.remark;
            row.sgdh = sgdh;
            // Every line of one document gets the same zdjh, the document number with "_1"
            // appended, which the detail rows stage in their zdjh column.
            row.zdjh = djh + QStringLiteral("_1");
            for (int i = 0; i < 3; ++i)
                row.zd[i] = l.rolls[i];
            seed::Add(row);
        }
        // The header goes in after its lines, once their amounts have been summed into total.
        seed::Header header;
        header.djh = djh;
        header.khmc = khmc;
        header.khzjh = QStringLiteral("zjh");
        header.khdh = QStringLiteral("13800000001");
        header.khdz = QStringLiteral("杭州");
        header.drq = day;
        header.jsr = QStringLiteral("张敏");
        header.ywy = ywy;
        header.zje = total;
        header.yfkje = paid;
        header.wfkje = total - paid;
        header.djlx = kind;
        header.sgdh = sgdh;
        seed::Add(header);
    }

    // The rows of a staging table as "col=value|..." texts, in insertion order.
    QStringList staged(const QString &table, const QStringList &columns)
    {
        // Reads through DemoDM's connection, the one whose staging tables the batch print fills.
        Query q(&DemoDM->democnn);
        // Ordering by rowid gives insertion order, so the expected lists follow the order in which
        // the batch staged its rows.
        q.add(QStringLiteral("select %1 from %2 order by rowid").arg(columns.join(','), table));
        q.open();
        QStringList rows;
        // Each column is read as text and joined with '|', so an empty cell shows as two bars side
        // by side.
        for (q.first(); !q.eof(); q.next()) {
            QStringList values;
            for (const QString &c : columns)
                values << q.text(c);
            rows << values.join('|');
        }
        return rows;
    }

    // query() runs the listing with the page's current filters; printBatch() stages and previews
    // statements for what is listed.
    void query() { page->BitBtn84->click(); }
    void printBatch() { page->BitBtn85->click(); }
};

TEST_F(Statements, TwoDocumentsOfOneCustomerGiveOneHeaderWithTotalsOverBoth)
{
    // First document: 12 × 10 = 120 with 100 paid. The second, added after it but dated a day
    // earlier, has 8.5 × 20 = 170 and 10 × 3.5 = 35 with 50 paid.
    addDocument(QStringLiteral("XS240503000002"), QStringLiteral("张三布行"), QStringLiteral("2024-05-03"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 12, 10}}, QStringLiteral("出库单"),
                QStringLiteral("S2"), 100);
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("涤纶布"), QStringLiteral("蓝"), 8.5, 20},
                 {QStringLiteral("纯棉布"), QStringLiteral("白"), 10, 3.5}},
                QStringLiteral("出库单"), QStringLiteral("S1"), 50);
    // Not on the statement: an inbound document of the same party, and a
    // document before the period.
    addDocument(QStringLiteral("RK240504000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-04"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 5, 100}}, QStringLiteral("入库单"));
    addDocument(QStringLiteral("XS240301000001"), QStringLiteral("张三布行"), QStringLiteral("2024-03-01"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 5, 100}});

    // The start-up range and the outbound direction leave the three outbound lines of May.
    query();
    EXPECT_EQ(page->qdzcx.recordCount(), 3);
    // Panel 1 sums sl over the listed lines, 20 + 3.5 + 10 = 33.5, and panel 3 sums je, 170 + 35 +
    // 120 = 325.
    EXPECT_EQ(page->sbdz->panelText(1), QStringLiteral("33.5"));
    EXPECT_EQ(page->sbdz->panelText(3), QStringLiteral("325"));
    printBatch();
    EXPECT_EQ(previews, 1);

    // A single header row for the party: djh, drq and sgdh are those of XS240502000001, listed
    // first; ylk 150 = 100 + 50 paid; bcje 175 = 325 − 150; zdjh stays empty; zbz is the start-up
    // period.
    EXPECT_EQ(
        staged(QStringLiteral("tb_khb"), {"khmc", "djh", "drq", "sgdh", "zje", "zsl", "zjedx", "gsmc", "gsdh", "gsdz",
                                          "zdjh", "ylk", "bcje", "zbz"}),
        QStringList{QStringLiteral("张三布行|XS240502000001|2024-05-02|S1|325.00|33.5|叁佰贰拾伍元整|宏达纺织|"
                                   "0571-88886666|杭州市四季青面料市场||150.00|175.00|2024-04-10 至 2024-05-10")});
    // Detail rows follow the list: the earlier-dated document first, its lines in seeded order.
    EXPECT_EQ(staged(QStringLiteral("tb_mxb"), {"djh", "spmc", "xhgg"}),
              (QStringList{QStringLiteral("XS240502000001|涤纶布|蓝"), QStringLiteral("XS240502000001|纯棉布|白"),
                           QStringLiteral("XS240503000002|纯棉布|红")}));
}

TEST_F(Statements, TotalsCoverExactlyTheListedLinesWhateverTheFilter)
{
    addDocument(QStringLiteral("XS240503000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-03"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1},
                 {QStringLiteral("涤纶布"), QStringLiteral("蓝"), 10, 2}});
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("李四布庄"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("白"), 10, 4}}, QStringLiteral("出库单"), QString(), 0,
                QStringLiteral("李明"));
    addDocument(QStringLiteral("XS240301000001"), QStringLiteral("张三布行"), QStringLiteral("2024-03-01"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 8}});
    addDocument(QStringLiteral("RK240504000001"), QStringLiteral("张氏供应"), QStringLiteral("2024-05-04"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 16}}, QStringLiteral("入库单"));
    // One filter setting, applied after a restart, with the djh/sl pairs it must list.
    struct Case {
        const char *name;
        std::function<void()> set;
        QStringList rows; // djh/sl in list order
    };
    const std::vector<Case> cases =
        {
            {"the start-up range", [] {}, {"XS240502000001/4", "XS240503000001/1", "XS240503000001/2"}},
            {"no dates",
             [this] {
        // With both dates cleared, the March document is listed as well.
        page->erq1->clear();
        page->erq2->clear();
             },
             {"XS240301000001/8", "XS240502000001/4", "XS240503000001/1", "XS240503000001/2"}},
            {"party prefix",
             [this] { page->ekhmc->setText(QStringLiteral("张")); },
             {"XS240503000001/1", "XS240503000001/2"}},
            {"number prefix", [this] { page->edjh->setText(QStringLiteral("XS240502")); }, {"XS240502000001/4"}},
            {"salesperson", [this] { page->cbywy->setEditText(QStringLiteral("李明")); }, {"XS240502000001/4"}},
            {"inbound", [this] { page->rbdz2->setChecked(true); }, {"RK240504000001/16"}},
    };
    // StartUp at each round puts back the filters the previous case changed, and rbdz1 is checked
    // again after the inbound case.
    for (const Case &c : cases) {
        page->StartUp();
        page->rbdz1->setChecked(true);
        c.set();
        query();
        QStringList rows;
        double weight = 0, amount = 0;
        Query &list = page->qdzcx;
        // The totals are summed again from the listed rows and formatted the way the panels are,
        // so the panels must match the listed lines exactly. For "party prefix" that is 张三布行's May
        // lines alone: weight 1 + 2 = 3 and amount 10 + 20 = 30, with 张氏供应 left out by direction
        // and the March document by date.
        for (list.first(); !list.eof(); list.next()) {
            rows << list.text("djh") + "/" + list.text("sl");
            weight += list.number("sl");
            amount += list.number("je");
        }
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(page->sbdz->panelText(1), FormatGeneral(weight)) << c.name;
        EXPECT_EQ(page->sbdz->panelText(3), FormatGeneral(amount)) << c.name;
    }
}

TEST_F(Statements, StagingColumnsHaveTheirForms)
{
    // 24.69 × 50 = 1234.5, staged as 1234.50 and written in capitals; the rolls are 12.5, 0 and 8.
    Line line{QStringLiteral("纯棉布"), QStringLiteral("红"), 24.69, 50, {12.5, 0, 8}};
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"), {line},
                QStringLiteral("出库单"), QStringLiteral("手工88"));
    // A negative price gives a negative amount: -12 × 10 = -120, staged as -120.00 and in capitals
    // as 负壹佰贰拾元整.
    addDocument(QStringLiteral("XS240502000002"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), -12, 10}});
    query();
    printBatch();
    const QStringList columns = {"djh",   "khmc", "khzjh", "khdh", "khdz", "drq", "jsr",  "spmc",
                                 "spzjh", "xhgg", "dw",    "dj",   "sl",   "je",  "jedx", "zdjh",
                                 "bz",    "zd1",  "zd2",   "zd3",  "zd4",  "ylk", "ywy",  "mx"};
    // The expected rows show khzjh staged empty although seeded as "zjh", bz holding the sgdh 手工88
    // and not the remark, dw as 公斤, and the last four columns empty.
    EXPECT_EQ(
        staged(QStringLiteral("tb_mxb"), columns),
        (QStringList{
            QStringLiteral("XS240502000001|张三布行||13800000001|杭州|2024-05-02|张敏|纯棉布|zj|红|公斤|24.69|50|"
                           "1234.50|壹仟贰佰叁拾肆元伍角整|XS240502000001_1|手工88|12.5||8||||"),
            QStringLiteral("XS240502000002|张三布行||13800000001|杭州|2024-05-02|张敏|纯棉布|zj|红|公斤|-12.00|10|"
                           "-120.00|负壹佰贰拾元整|XS240502000002_1||||||||"),
        }));
    // Header totals over both lines: zje 1234.5 − 120 = 1114.5 and zsl 50 + 10 = 60.
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"zje", "zjedx", "zsl"}),
              QStringList{QStringLiteral("1114.50|壹仟壹佰壹拾肆元伍角整|60")});
}

TEST_F(Statements, PartyPrefixListsBothButTotalsAreOnTheExactName)
{
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1}});
    addDocument(QStringLiteral("XS240502000002"), QStringLiteral("张三丰"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 2}});
    addDocument(QStringLiteral("XS240502000003"), QStringLiteral("李四"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 4}});
    // The party box matches by prefix, so 张三 lists both 张三 and 张三丰 and leaves out 李四.
    page->ekhmc->setText(QStringLiteral("张三"));
    query();
    EXPECT_EQ(page->qdzcx.recordCount(), 2);
    printBatch();
    // Each header covers only the lines whose khmc equals its own name: 10 × 1 for 张三 and 10 × 2
    // for 张三丰.
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"khmc", "zje"}),
              (QStringList{QStringLiteral("张三|10.00"), QStringLiteral("张三丰|20.00")}));
}

TEST_F(Statements, ManualNumberMatchesCountInTotalsButTheirLinesAreNotStaged)
{
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1}});
    // Its sgdh XS2405020000019 begins with the number typed into edjh below.
    addDocument(QStringLiteral("XS240502000002"), QStringLiteral("张三"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 2}}, QStringLiteral("出库单"),
                QStringLiteral("XS2405020000019"));
    page->edjh->setText(QStringLiteral("XS240502000001"));
    query();
    // The list holds only the document whose djh matches.
    EXPECT_EQ(page->qdzcx.recordCount(), 1);
    printBatch();
    // zje 30.00 = 10 + 20 counts the second document, matched through its sgdh, while tb_mxb
    // stages only the one listed line.
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"djh", "zje"}), QStringList{QStringLiteral("XS240502000001|30.00")});
    EXPECT_EQ(staged(QStringLiteral("tb_mxb"), {"djh"}).size(), 1);

    // With no line listed the batch does nothing: the rows of the last
    // print stay, no preview.
    page->edjh->setText(QStringLiteral("XS99"));
    query();
    printBatch();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"djh"}).size(), 1);
}

TEST_F(Statements, AFailedBatchLeavesTheLastPrintsRowsAndOpensNoPreview)
{
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1}});
    addDocument(QStringLiteral("XS240502000002"), QStringLiteral("李四"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 2}});
    // The first batch, filtered on 张, stages rows for 张三 only and opens the one preview.
    page->ekhmc->setText(QStringLiteral("张"));
    query();
    printBatch();
    // With the filter cleared, both parties are listed for the batch that fails.
    page->ekhmc->clear();
    query();
    // Any SQL statement containing "insert into tb_khb" fails with this message, which must reach
    // prompt.errors.
    Connection::setFailHook([](const QString &sql) {
        return sql.contains(QStringLiteral("insert into tb_khb")) ? QStringLiteral("disk I/O error") : QString();
    });
    printBatch();
    // Cleared right away so the staged() reads below run normally.
    Connection::setFailHook(nullptr);
    EXPECT_EQ(prompt.errors, QStringList{QStringLiteral("disk I/O error")});
    EXPECT_EQ(previews, 1);
    // Both staging tables still hold only the first print's 张三 rows; 李四 is in neither, and the
    // preview count has stayed at 1.
    EXPECT_EQ(staged(QStringLiteral("tb_mxb"), {"khmc"}), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"khmc"}), QStringList{QStringLiteral("张三")});
}

TEST_F(Statements, DesignMenuOpensTheDesignerOnTheStatementTemplateOfItsDirection)
{
    QStringList titles;
    // Records which template the designer is on at the moment each designer dialog runs.
    SetRunModalHook([&](QDialog *) {
        titles << page->rmkdst.TemplatePath();
        return 0;
    });
    // MenuItem1 opens the outbound template and MenuItem2 the inbound one.
    page->MenuItem1->trigger();
    page->MenuItem2->trigger();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].endsWith(QStringLiteral("report/sdgdz.rmf"))) << titles[0].toStdString();
    EXPECT_TRUE(titles[1].endsWith(QStringLiteral("report/sdgdzr.rmf"))) << titles[1].toStdString();
    // Statements are linked to their lines through the khmc column.
    EXPECT_EQ(page->rmkdst.Template().linkColumn, QStringLiteral("khmc"));
}

TEST_F(Statements, FiltersKindAndBadDates)
{
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1}}, QStringLiteral("出库单"), QString(), 0,
                QStringLiteral("王强"));
    addDocument(QStringLiteral("XS240502000002"), QStringLiteral("张三"), QStringLiteral("2024-05-09"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 2}}, QStringLiteral("出库单"), QString(), 0,
                QStringLiteral("赵六"));
    addDocument(QStringLiteral("RK240502000001"), QStringLiteral("布厂"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 4}}, QStringLiteral("入库单"));
    // Only staff usable as salespeople fill cbywy, so 赵六, who appears only on a document, is not
    // offered.
    EXPECT_EQ(page->cbywy->count(), 2); // the administrator and 王强
    // Rounds run without StartUp between them, so each case sets all four controls itself.
    // Examples: from 05-03 with no end lists only the 05-09 document, up to 05-08 only the 05-02
    // one, and 王强 excludes 赵六's document.
    struct Case {
        QString salesperson, from, to;
        bool outbound;
        int rows;
    } cases[] = {
        {QString(), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-10"), true, 2},
        {QStringLiteral("王强"), QStringLiteral("2024-05-01"), QStringLiteral("2024-05-10"), true, 1},
        {QString(), QStringLiteral("2024-05-03"), QString(), true, 1},
        {QString(), QString(), QStringLiteral("2024-05-08"), true, 1},
        {QString(), QString(), QString(), false, 1},
    };
    for (const Case &c : cases) {
        page->cbywy->setEditText(c.salesperson);
        page->erq1->setText(c.from);
        page->erq2->setText(c.to);
        (c.outbound ? page->rbdz1 : page->rbdz2)->setChecked(true);
        query();
        EXPECT_EQ(page->qdzcx.recordCount(), c.rows) << c.salesperson.toStdString() << c.from.toStdString();
    }
    // After the inbound case, grid column 2 is titled 供应商; checking rbdz1 closes the query and
    // retitles it 客户名称.
    EXPECT_EQ(page->DBGrid10->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("供应商"));
    page->rbdz1->setChecked(true);
    EXPECT_FALSE(page->qdzcx.active());
    EXPECT_EQ(page->DBGrid10->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("客户名称"));

    // February has no 30th: the query is not opened and exactly one error names the date.
    page->erq1->setText(QStringLiteral("2024-02-30"));
    query();
    EXPECT_FALSE(page->qdzcx.active());
    ASSERT_EQ(prompt.errors.size(), 1);
    EXPECT_TRUE(prompt.errors[0].contains(QStringLiteral("'2024-02-30' is not a valid date")));
}

TEST_F(Statements, InboundStatementsPrintThroughTheSupplierTemplate)
{
    // 6.5 × 200 = 1300 with 300 paid, leaving 1000 unpaid on the supplier statement.
    addDocument(QStringLiteral("RK240502000001"), QStringLiteral("绍兴布厂"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("坯布"), QStringLiteral("白"), 6.5, 200}}, QStringLiteral("入库单"), QString(), 300);
    page->rbdz2->setChecked(true);
    query();
    printBatch();
    ASSERT_EQ(previews, 1);
    // An inbound batch prints through sdgdzr.rmf.
    EXPECT_TRUE(page->rmkdst.TemplatePath().endsWith(QStringLiteral("report/sdgdzr.rmf")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("supplier.pdf"));
    // The prepared report is exported to PDF and its text layer read back.
    page->rmkdst.ExportPdf(pdf);
    const QString text = PdfText(pdf);
    for (const char *expected : {"供应商对账单", "供应商：绍兴布厂", "坯布", "1300.00", "壹仟叁佰元整",
                                 "已付金额：300.00", "未付金额：1000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(Statements, BatchOfThreeCustomersPrintsThreeStatementsEachOnItsOwnPages)
{
    const QString parties[] = {QStringLiteral("张三布行"), QStringLiteral("李四服装"), QStringLiteral("王五面料")};
    // Party n (1 to 3) gets a document dated 2024-05-0n with 3n lines; line i costs 12.5 + i and
    // weighs 10 + n.
    int n = 0;
    for (const QString &party : parties) {
        ++n;
        QList<Line> lines;
        for (int i = 0; i < n * 3; ++i)
            lines << Line{QStringLiteral("纯棉布%1").arg(i + 1), QStringLiteral("色%1").arg(n), 12.5 + i, 10.0 + n};
        addDocument(QStringLiteral("XS24050%1").arg(n) + QStringLiteral("000001"), party,
                    QStringLiteral("2024-05-0%1").arg(n), lines);
    }
    // A long statement runs over more than one page.
    QList<Line> many;
    // Sixty more lines of 3 × 1 for the first party, dated 05-05, make its statement run over more
    // than one page.
    for (int i = 0; i < 60; ++i)
        many << Line{QStringLiteral("涤纶布%1").arg(i + 1), QStringLiteral("蓝"), 3, 1};
    addDocument(QStringLiteral("XS240505000001"), parties[0], QStringLiteral("2024-05-05"), many);
    query();
    printBatch();
    ASSERT_EQ(previews, 1);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statements.pdf"));
    page->rmkdst.ExportPdf(pdf);
    // Pages of the extracted text are split on the form-feed character.
    const QStringList pages = PdfText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 4);
    // Each page belongs to exactly one party; the parties come in document
    // order and each starts on a new page.
    QStringList owners;
    // Every page must name exactly one party after 客户：.
    for (const QString &text : pages) {
        QStringList found;
        for (const QString &party : parties)
            if (text.contains(QStringLiteral("客户：") + party))
                found << party;
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        owners << found[0];
    }
    // The first party's pages come first; the last two pages hold the second and third parties.
    EXPECT_EQ(owners.first(), parties[0]);
    EXPECT_EQ(owners.mid(owners.size() - 2), (QStringList{parties[1], parties[2]}));
    const QString all = pages.join(QString());
    // The trailing space keeps 涤纶布1 from being found inside 涤纶布10.
    for (int i = 1; i <= 60; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("涤纶布%1 ").arg(i))) << i;
    EXPECT_TRUE(all.contains(QStringLiteral("纯棉布9 ")));
    // 李四服装: 6 lines of 12 at 12.5 .. 17.5 = 12 × 90 = 1080.
    EXPECT_TRUE(pages[pages.size() - 2].contains(QStringLiteral("壹仟零捌拾元整")));
    // The second-to-last page is 李四服装's, whose total must show in figures.
    EXPECT_TRUE(pages[pages.size() - 2].contains(QStringLiteral("1080.00")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("客户对账单")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("宏达纺织")));
}

} // namespace

namespace {

// What is still owed on a statement is what the receivables page counts for
// the same party (a returned document owes nothing); a total the capitals
// cannot write is said in words on the statement. The page driven with the
// mouse.
TEST_F(Statements, OwedAsOnTheReceivablesPageAndATotalBeyondTheCapitalsIsSaid)
{
    // 30 × 10 = 300 with 100 paid.
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 30, 10}}, QStringLiteral("出库单"), QString(), 100);
    // 50 × 10 = 500, nothing paid; below, only its header is flagged as returned.
    addDocument(QStringLiteral("XS240503000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-03"),
                {{QStringLiteral("涤纶布"), QStringLiteral("蓝"), 50, 10}});
    folder.exec(QStringLiteral("update x_djhzb set sfth='是' where djh='XS240503000001'"));
    // Two lines the capitals can write, whose total they cannot.
    addDocument(QStringLiteral("XS240504000001"), QStringLiteral("大户"), QStringLiteral("2024-05-04"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 6000000, 1000},
                 {QStringLiteral("纯棉布"), QStringLiteral("白"), 6000000, 1000}});
    // Shown at window size so Keys::Click acts on visible widgets.
    ShowAtWindowSize(page);

    Keys::Click(page->BitBtn84);
    // Four listed lines: one for each of 张三布行's documents and two for 大户.
    ASSERT_EQ(page->qdzcx.recordCount(), 4);
    Keys::Click(page->BitBtn85);
    ASSERT_EQ(previews, 1);
    Query receivables;
    // The receivables page counts 300 − 100 = 200 owed; the returned document adds nothing.
    OpenOwedSums(receivables, AccountSide::Receivable, QStringLiteral("张三布行"));
    ASSERT_EQ(receivables.recordCount(), 1);
    EXPECT_EQ(FormatGeneral(receivables.number(QStringLiteral("wfkje"))), QStringLiteral("200"));
    // 张三布行: zje 800 includes the returned 500, ylk is the 100 paid, bcje 200 matches the
    // receivables page. 大户: 2 × 6000000 × 1000 = 12000000000 is too large for capitals, while each
    // line's 6000000000 is still written as 陆拾亿元整.
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"khmc", "zje", "ylk", "bcje", "zjedx"}),
              (QStringList{QStringLiteral("张三布行|800.00|100.00|200.00|捌佰元整"),
                           QStringLiteral("大户|12000000000.00|0.00|12000000000.00|（金额超出大写范围）")}));
    EXPECT_EQ(staged(QStringLiteral("tb_mxb"), {"jedx"}).last(), QStringLiteral("陆拾亿元整"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statements.pdf"));
    page->rmkdst.ExportPdf(pdf);
    const QString text = PdfText(pdf, {QStringLiteral("-layout")});
    EXPECT_TRUE(text.contains(QStringLiteral("未收金额：200.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("（金额超出大写范围）"))) << text.toStdString();

    // The roll columns are titled in bold; the totals go with a closed list.
    for (int c = 0; c < page->DBGrid10->model()->columnCount(); ++c) {
        const QString title = page->DBGrid10->model()->headerData(c, Qt::Horizontal).toString();
        const bool roll = title.size() == 1 && title[0].isDigit();
        EXPECT_EQ(page->DBGrid10->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), roll)
            << title.toStdString();
    }
    EXPECT_FALSE(page->sbdz->panelText(3).isEmpty());
    // Switching direction closes the query and blanks both total panels.
    Keys::Click(page->rbdz2);
    EXPECT_FALSE(page->qdzcx.active());
    EXPECT_EQ(page->sbdz->panelText(1), QString());
    EXPECT_EQ(page->sbdz->panelText(3), QString());
}

} // namespace

namespace {

// A statement's returned document is marked and counted apart: the total is
// what was paid and what is owed on the others plus the returned amount, and
// what is owed is what the receivables page counts.
TEST_F(Statements, AReturnedDocumentIsMarkedAndTheStatementAddsUp)
{
    // 30 × 20 = 600 and 20 × 10 = 200, 800 in all, with 100 paid.
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 30, 20},
                 {QStringLiteral("涤纶布"), QStringLiteral("蓝"), 20, 10}},
                QStringLiteral("出库单"), QString(), 100);
    // Returned after a deposit of 250: header and lines flagged, as the return does.
    addDocument(QStringLiteral("XS240503000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-03"),
                {{QStringLiteral("纯棉布"), QStringLiteral("白"), 40, 10}}, QStringLiteral("出库单"), QString(), 250);
    // Header and lines both flagged, unlike the receivables test above, which flags only the
    // header.
    folder.exec(QStringLiteral("update x_djhzb set sfth='是' where djh='XS240503000001'"));
    folder.exec(QStringLiteral("update x_djmxb set sfth='是' where djh='XS240503000001'"));
    query();
    printBatch();
    ASSERT_EQ(previews, 1);

    // zje 1200 = 800 + 400; ylk is only the 100 paid on the other document, the 250 deposit on the
    // returned one is not in it; bcje 700 = 800 − 100; ljje is the returned 400.
    EXPECT_EQ(staged(QStringLiteral("tb_khb"), {"zje", "ylk", "bcje", "ljje"}),
              QStringList{QStringLiteral("1200.00|100.00|700.00|400.00")});
    // zl is 退货 only on the returned document's line and empty on the others.
    EXPECT_EQ(staged(QStringLiteral("tb_mxb"), {"djh", "je", "zl"}),
              (QStringList{QStringLiteral("XS240502000001|600.00|"), QStringLiteral("XS240502000001|200.00|"),
                           QStringLiteral("XS240503000001|400.00|退货")}));
    Query receivables;
    OpenOwedSums(receivables, AccountSide::Receivable, QStringLiteral("张三布行"));
    // The receivables page also counts 700.
    EXPECT_EQ(FormatGeneral(receivables.number(QStringLiteral("wfkje"))), QStringLiteral("700"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("returned.pdf"));
    page->rmkdst.ExportPdf(pdf);
    // Keeps a copy of the PDF under this name.
    KeepToLookAt(pdf, QStringLiteral("sdgdz-returned.pdf"));
    const QString text = Squeezed(PdfText(pdf, {QStringLiteral("-layout")}));
    for (const char *expected : {"已收金额：100.00", "未收金额：700.00", "退货金额：400.00", "400.00退货"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The designer says what the statement puts in those columns.
    QStringList hints;
    // Collects the designer's descriptions of the [ljje] and [zl] fields.
    for (const ReportFieldGroup &group : page->rmkdst.Fields())
        for (const ReportField &field : group.fields)
            if (field.field == QStringLiteral("[ljje]") || field.field == QStringLiteral("[zl]"))
                hints << field.description;
    EXPECT_EQ(hints, (QStringList{"退货单据的金额", "退货单据的行：“退货”"}));
}

// Each party's statement numbers its pages on its own.
TEST_F(Statements, EachStatementNumbersItsOwnPages)
{
    // Sixty lines make 张三布行's statement two pages long.
    QList<Line> many;
    for (int i = 0; i < 60; ++i)
        many << Line{QStringLiteral("涤纶布%1").arg(i + 1), QStringLiteral("蓝"), 3, 1};
    addDocument(QStringLiteral("XS240502000001"), QStringLiteral("张三布行"), QStringLiteral("2024-05-02"), many);
    addDocument(QStringLiteral("XS240503000001"), QStringLiteral("李四服装"), QStringLiteral("2024-05-03"),
                {{QStringLiteral("纯棉布"), QStringLiteral("红"), 10, 1}});
    query();
    printBatch();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));
    page->rmkdst.ExportPdf(pdf);
    KeepToLookAt(pdf, QStringLiteral("sdgdz-pages.pdf"));
    const QStringList pages = PdfText(pdf, {QStringLiteral("-layout")}).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const struct {
        const char *party, *footer;
    } expected[] = {{"张三布行", "第1页共2页"}, {"张三布行", "第2页共2页"}, {"李四服装", "第1页共1页"}};
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("客户：") + QString::fromUtf8(expected[p].party))) << p;
        EXPECT_TRUE(Squeezed(pages[p]).contains(QString::fromUtf8(expected[p].footer))) << pages[p].toStdString();
    }
}

// A text as long as its box takes, made of its own word.
QString longText(const QString &word, int length)
{
    // Appends the word with a rising index, a space after every fourth piece, until the text
    // reaches length, then cuts it there: word 电 gives "电1电2电3电4 电5…" cut at 255.
    QString text;
    for (int i = 1; text.size() < length; ++i)
        text += word + QString::number(i) + (i % 4 == 0 ? QStringLiteral(" ") : QString());
    return text.left(length);
}

// The longest texts the boxes and columns take (255 characters, the address
// 254) and a goods name and colour a little longer than their cells, on both
// statements: each is in the PDF's text layer whole, exactly once, no text
// is cut by its box or overlaps another.
TEST_F(Statements, TheLongestTextsArePrintedWholeOnBothStatements)
{
    // Settings are changed before printing, so the headers pick up the 255-character texts.
    TGlobal &settings = folder.session().settings();
    settings.str_gsmc = longText(QStringLiteral("宏达纺织"), 255);
    settings.str_gsdz = longText(QStringLiteral("四季青"), 255);
    settings.str_gsdh = longText(QStringLiteral("电"), 255);
    const QString party = longText(QStringLiteral("张三布行"), 255);
    const QString usualGoods = QStringLiteral("全棉精梳高支府绸面料加宽幅特供款");
    const QString usualColour = QStringLiteral("大红色带暗纹八号");
    // Index 0 goes to khdh, 1 khdz (254), 2 jsr, 3 goods, 4 colour, 5 unit and 6 sgdh.
    const QStringList texts = {longText(QStringLiteral("手机"), 255), longText(QStringLiteral("杭州市"), 254),
                               longText(QStringLiteral("张敏"), 255), longText(QStringLiteral("全棉府绸"), 255),
                               longText(QStringLiteral("大红"), 255), longText(QStringLiteral("公斤"), 255),
                               longText(QStringLiteral("手工"), 255)};
    // The same check for the outbound and the inbound statement.
    for (bool outbound : {true, false}) {
        SCOPED_TRACE(outbound);
        // Both tables are emptied each round so only that round's document is listed.
        folder.exec(QStringLiteral("delete from x_djmxb"));
        folder.exec(QStringLiteral("delete from x_djhzb"));
        const QString kind = outbound ? QStringLiteral("出库单") : QStringLiteral("入库单");
        const QString djh = outbound ? QStringLiteral("XS240502000001") : QStringLiteral("RK240502000001");
        seed::Header header;
        header.djh = djh;
        header.khmc = party;
        header.khdh = texts[0];
        header.khdz = texts[1];
        header.jsr = texts[2];
        header.drq = QStringLiteral("2024-05-02");
        header.djlx = kind;
        header.sgdh = texts[6];
        // zje and wfkje equal the two line amounts together, 4608 + 11479.5 = 16087.5.
        header.zje = header.wfkje = 4608 + 11479.5;
        seed::Add(header);
        for (const auto &[goods, colour, unit, amount] :
             {std::tuple{texts[3], texts[4], texts[5], 4608.0},
              std::tuple{usualGoods, usualColour, QStringLiteral("公斤"), 11479.5}}) {
            seed::Line line;
            line.djh = djh;
            line.khmc = party;
            line.khdh = texts[0];
            line.khdz = texts[1];
            line.jsr = texts[2];
            line.drq = QStringLiteral("2024-05-02");
            line.djlx = kind;
            line.spmc = goods;
            line.xhgg = colour;
            line.dw = unit;
            line.sgdh = texts[6];
            line.dj = 20;
            line.sl = amount / 20;
            line.je = amount;
            seed::Add(line);
        }
        (outbound ? page->rbdz1 : page->rbdz2)->setChecked(true);
        query();
        printBatch();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("longest.pdf"));
        page->rmkdst.ExportPdf(pdf);
        KeepToLookAt(pdf, outbound ? QStringLiteral("sdgdz-longest.pdf") : QStringLiteral("sdgdzr-longest.pdf"));
        const QString drawn = PdfText(pdf, {QStringLiteral("-raw")});
        // The manual number in each of the two lines.
        EXPECT_EQ(CountSqueezed(drawn, texts[6]), 2);
        // Each company text, the party and texts 0 to 5 must appear whole exactly once.
        for (const QString &field :
             QStringList{settings.str_gsmc, settings.str_gsdz, settings.str_gsdh, party} + texts.mid(0, 6))
            EXPECT_EQ(CountSqueezed(drawn, field), 1) << field.left(12).toStdString();
        QStringList cells;
        // No text may be cut by its box at any of the three resolutions.
        for (const PreparedPage &p : page->rmkdst.Pages()) {
            for (double dotsPerInch : {96, 300, 1200})
                EXPECT_EQ(ClippedTexts(p, dotsPerInch), QStringList()) << dotsPerInch;
            cells << p.plainText().split(QLatin1Char('\n'));
        }
        // The usual goods name and colour each fill one cell whole.
        EXPECT_TRUE(cells.contains(usualGoods));
        EXPECT_TRUE(cells.contains(usualColour));
        // No two drawn words may overlap in the PDF.
        EXPECT_EQ(OverlappingWords(pdf), QStringList());
    }
}

} // namespace
