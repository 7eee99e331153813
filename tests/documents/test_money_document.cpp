// Money to the fen through one document of the entry page: the amounts as
// typed and computed, stored, shown, summed, saved, staged for printing and
// written in capitals; numbers the capitals cannot write; the paid-now
// amount that a re-save does not record; a print that fails after the save.
#include "documents/entrypage.h"
#include "services/statuspanels.h"

#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "services/dbgrid.h"
#include "support/entry_fixture.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kOutboundQuestion = QStringLiteral("您选择的是出库单，确认要保存吗？");

// The value stored in a column, exactly as the database holds it.
double stored(EntryFixture &, const QString &sql)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select (%1) as v").arg(sql));
    q.open();
    return q.number(QStringLiteral("v"));
}

// The double nearest to the decimal text: what a value rounded to the fen
// is stored as.
double exact(double value)
{
    return value;
}

class MoneyDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        Global->str_kc = QStringLiteral("N");
        Global->strjydj = QStringLiteral("N");
        Global->strdyf = QStringLiteral("N");
        Global->str_gsmc = QStringLiteral("宏达纺织");
        Global->stra2 = QStringLiteral("2");
        Global->strdykh = QStringLiteral("是");
        Global->strdyhs = QStringLiteral("10");
        // The purchase price gives the stock value its own rounding.
        f.addGoods(QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 0, 12.345, 0, 1000);
        f.addGoods(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 0, 0, 0, 1000);
        f.folder.exec(QStringLiteral("update x_jxcb set je=5000 where spmc='纯棉布'"));
        page().Edit3->setText(QStringLiteral("张三布行"));
    }

    EntryPage &page() { return *f.page; }

    void addLine(const QString &goods, const QString &colour, const QString &weight, const QString &price)
    {
        page().Edit7->setText(goods);
        page().Edit6->setText(colour);
        page().Edit9->setText(weight);
        page().Edit8->setText(price);
        page().BitBtn5->click();
    }

    // The amount column of the entry grid, as shown.
    QStringList gridAmounts()
    {
        QAbstractItemModel *model = page().DBGrid1->model();
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("金额"))
                column = c;
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, column).data().toString();
        return shown;
    }

    EntryFixture f;
};

} // namespace

TEST_F(MoneyDocument, AmountsAgreeToTheFenFromTheBoxesToTheCapitals)
{
    // weight, price, the amount the box shows and every copy of it holds.
    struct Case {
        const char *weight, *price, *amount;
    };
    const Case cases[] = {
        {"229.7", "41.25", "9475.13"}, // 9475.125: half a fen goes up
        {"1.005", "1", "1.01"}, // 1.005 is 1.00499999... in binary
        {"2.675", "1", "2.68"},        {"0.1", "1", "0.1"}, // 0.1 + 0.2 sums to 0.3, not 0.30000000000000004
        {"0.2", "1", "0.2"},           {"-10.5", "0.95", "-9.98"}, // a returned line: halves away from zero
        {"3.3", "3.3", "10.89"}, // 10.889999999999999 in binary
    };
    QStringList amounts;
    for (const Case &c : cases) {
        page().Edit7->setText(c.amount[0] == '9' ? QStringLiteral("纯棉布") : QStringLiteral("涤纶布"));
        page().Edit6->setText(c.amount[0] == '9' ? QStringLiteral("红") : QStringLiteral("蓝"));
        page().Edit9->setText(QString::fromLatin1(c.weight));
        page().Edit8->setText(QString::fromLatin1(c.price));
        EXPECT_EQ(page().Edit10->text(), QString::fromLatin1(c.amount)) << c.weight << " x " << c.price;
        page().BitBtn5->click();
        amounts << QString::fromLatin1(c.amount);
    }
    ASSERT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    ASSERT_EQ(f.count(QStringLiteral("x_djmxlsb")), 7);

    // Stored to the fen, shown as stored, summed to the fen.
    for (int i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(stored(f, QStringLiteral("select je from x_djmxlsb order by iid limit 1 offset %1").arg(i)),
                  exact(amounts[i].toDouble()))
            << i;
    EXPECT_EQ(gridAmounts(), amounts);
    EXPECT_EQ(page().sb1->panelText(3), QStringLiteral("9480.03"));

    // Saved with 1000.005 received now (1000.01), printed after the save.
    Global->strdyf = QStringLiteral("Y");
    CopyReportTemplates(f.folder.dir());
    page().Edit52->setText(QStringLiteral("1000.005"));
    f.prompt.answer(true);
    f.onNextDialog([](QDialog *) { return 0; }); // the print dialog, cancelled
    page().BitBtn2->click();
    ASSERT_TRUE(f.prompt.messages.isEmpty()) << f.prompt.last().toStdString();
    const QString where = QStringLiteral(" where djh='XS240510000001'");
    EXPECT_EQ(stored(f, QStringLiteral("select zje from x_djhzb") + where), exact(9480.03));
    EXPECT_EQ(stored(f, QStringLiteral("select yfkje from x_djhzb") + where), exact(1000.01));
    EXPECT_EQ(stored(f, QStringLiteral("select wfkje from x_djhzb") + where), exact(8480.02));
    EXPECT_EQ(stored(f, QStringLiteral("select hkje from x_hkb where qkdh='XS240510000001'")), exact(1000.01));
    EXPECT_EQ(f.scalar(QStringLiteral("select zjedx from x_djhzb") + where), QStringLiteral("玖仟肆佰捌拾元零叁分"));
    EXPECT_EQ(f.scalar(QStringLiteral("select sfrq from x_djhzb") + where), QStringLiteral("2024-05-10 金额:1000.01;"));
    // The stock value: 229.7 × 12.345 = 2835.6465 taken off as 2835.65.
    EXPECT_EQ(stored(f, QStringLiteral("select je from x_jxcb where spmc='纯棉布'")), exact(2164.35));

    // The staging rows the slip is printed from say the same.
    EXPECT_EQ(f.scalar(QStringLiteral("select group_concat(je, '|') from (select je from tb_mxb order by rowid)")),
              amounts.join(QLatin1Char('|')));
    EXPECT_EQ(f.scalar(QStringLiteral("select jedx from tb_mxb order by rowid limit 1")),
              QStringLiteral("玖仟肆佰柒拾伍元壹角叁分"));
    EXPECT_EQ(f.scalar(QStringLiteral("select jedx from tb_mxb order by rowid limit 1 offset 5")),
              QStringLiteral("负玖元玖角捌分"));
    EXPECT_EQ(f.scalar(QStringLiteral("select zje || '|' || zjedx || '|' || ylk || '|' || bcje from tb_khb")),
              QStringLiteral("9480.03|玖仟肆佰捌拾元零叁分|1000.01|8480.02"));
}

TEST_F(MoneyDocument, NumbersTheCapitalsCannotWriteAreRefusedWhereTyped)
{
    struct Case {
        const char *weight, *price, *message;
    };
    const Case cases[] = {
        {"1", "12345678901", "单价“12345678901”太大了：金额、单价和重量最多只能有十位整数。"},
        {"10000000000", "1", "重量“10000000000”太大了：金额、单价和重量最多只能有十位整数。"},
        // Each in range, their product is not.
        {"200000", "100000", "金额“20000000000”太大了：金额、单价和重量最多只能有十位整数。"},
        {"1e308", "1", nullptr}, // checked below: no exponent in the message
    };
    for (const Case &c : cases) {
        f.prompt.reset();
        addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QString::fromLatin1(c.weight),
                QString::fromLatin1(c.price));
        ASSERT_EQ(f.prompt.messages.size(), 1) << c.weight;
        if (c.message)
            EXPECT_EQ(f.prompt.messages[0], QString::fromUtf8(c.message));
        EXPECT_FALSE(f.prompt.messages[0].contains(QLatin1Char('E'))) << f.prompt.messages[0].toStdString();
        EXPECT_EQ(f.count(QStringLiteral("x_djmxlsb")), 0);
    }

    // Two lines of 6,000,000,000 each: the second takes the total beyond.
    f.prompt.reset();
    addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("6000"), QStringLiteral("1000000"));
    addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("6000"), QStringLiteral("1000000"));
    EXPECT_EQ(f.prompt.messages,
              QStringList{QStringLiteral("合计金额“12000000000”太大了：金额、单价和重量最多只能有十位整数。")});
    EXPECT_EQ(f.count(QStringLiteral("x_djmxlsb")), 1);
    EXPECT_EQ(page().sb1->panelText(3), QStringLiteral("6000000000"));

    // A paid-now amount beyond is refused before anything is written.
    f.prompt.reset();
    page().Edit52->setText(QStringLiteral("1e15"));
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.messages, QStringList{QStringLiteral(
                                     "本次收款金额“1000000000000000”太大了：金额、单价和重量最多只能有十位整数。")});
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb")), 0);
}

TEST_F(MoneyDocument, APrintFailureAfterTheSaveSaysTheDocumentWasSaved)
{
    Global->strdyf = QStringLiteral("Y");
    CopyReportTemplates(f.folder.dir());
    Global->strdyhs = QStringLiteral("ten"); // the page numbering fails
    addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("10"), QStringLiteral("20"));
    page().Edit52->setText(QStringLiteral("100"));
    f.prompt.answer(true);
    page().BitBtn2->click();

    EXPECT_EQ(f.prompt.errors,
              QStringList{QStringLiteral("单据XS240510000001已经保存，但打印没有完成：\n"
                                         "“ten”不是有效的整数。\n'ten' is not a valid integer value")});
    EXPECT_EQ(f.count(QStringLiteral("x_djhzb"), QStringLiteral("djh='XS240510000001'")), 1);
    EXPECT_EQ(f.count(QStringLiteral("x_hkb")), 1);
    // The page went on to a new document, as after any save.
    EXPECT_EQ(page().Edit2->text(), QStringLiteral("XS240510000002"));
    EXPECT_EQ(f.count(QStringLiteral("x_djmxlsb")), 0);
    EXPECT_EQ(page().Edit52->text(), QString());
}

TEST_F(MoneyDocument, APaidNowAmountTheResaveDoesNotRecordIsToldAndNotPrinted)
{
    // Saved without a deposit; a receipt of 50 recorded on it since.
    addLine(QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("10"), QStringLiteral("20"));
    page().Edit52->setText(QStringLiteral("0"));
    f.prompt.answer(true);
    f.prompt.answer(true);
    page().BitBtn2->click();
    ASSERT_EQ(f.count(QStringLiteral("x_djhzb")), 1);
    f.folder.exec(QStringLiteral("insert into x_hkb (zddh, sddh, qkdh, zy, hkje, djrq, czy, khmc, bz, firstxh) "
                                 "values ('HK24051000100001', '', 'XS240510000001', '收款', 50, '2024-05-11', '001', "
                                 "'张三布行', '应收款', 0)"));
    f.folder.exec(QStringLiteral("update x_djhzb set yfkje=50, wfkje=150"));

    // The document back on the page, 120 typed as received now.
    f.folder.exec(QStringLiteral("delete from x_djmxlsb"));
    f.folder.exec(QStringLiteral("insert into x_djmxlsb select * from x_djmxb"));
    page().Edit2->setText(QStringLiteral("XS240510000001"));
    page().Edit3->setText(QStringLiteral("张三布行"));
    page().BitBtn1->click();
    page().writeTotals();
    Global->strdyf = QStringLiteral("Y");
    CopyReportTemplates(f.folder.dir());
    page().Edit52->setText(QStringLiteral("120"));
    f.prompt.reset();
    f.prompt.answer(true);
    f.prompt.answer(true);
    f.onNextDialog([](QDialog *) { return 0; });
    page().BitBtn2->click();

    EXPECT_EQ(f.prompt.questions,
              (QStringList{QStringLiteral("本单已有收付款记录（共50.00元），本次收款金额120.00元不会记入账目，"
                                          "请到“单据汇总(收款和付款管理)”登记收付款。确认要保存吗？"),
                           kOutboundQuestion}));
    EXPECT_EQ(f.count(QStringLiteral("x_hkb")), 1);
    EXPECT_EQ(f.scalar(QStringLiteral("select hkje from x_hkb")), QStringLiteral("50"));
    EXPECT_EQ(f.scalar(QStringLiteral("select yfkje from x_djhzb")), QStringLiteral("50"));
    EXPECT_EQ(f.scalar(QStringLiteral("select wfkje from x_djhzb")), QStringLiteral("150"));
    // The slip printed after the save holds what the books hold.
    EXPECT_EQ(f.scalar(QStringLiteral("select ylk || '|' || bcje from tb_khb")), QStringLiteral("50.00|150"));

    // Saved again with the amount the books hold (what the page shows for
    // such a document): nothing is lost, nothing more is asked.
    f.prompt.reset();
    f.folder.exec(QStringLiteral("insert into x_djmxlsb select * from x_djmxb"));
    page().Edit2->setText(QStringLiteral("XS240510000001"));
    page().BitBtn1->click();
    page().writeTotals();
    page().Edit52->setText(QStringLiteral("50"));
    page().Edit3->setText(QStringLiteral("张三布行"));
    Global->strdyf = QStringLiteral("N");
    f.prompt.answer(true);
    page().BitBtn2->click();
    EXPECT_EQ(f.prompt.questions, QStringList{kOutboundQuestion});
}
