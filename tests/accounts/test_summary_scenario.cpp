// A sales document's whole life on the summary page: saved with part paid,
// listed, a receipt recorded and deleted again, then settled in a batch.
#include "accounts/settlementdialog.h"
#include "documents/savedocument.h"
#include "summary_fixture.h"
#include "support/seed.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Shared by the save, the list check and every balance check, so the scenario follows one document
// throughout.
const QString kNumber = QStringLiteral("XS250310000001");

// An outbound document of 800 (20 kg at 40) saved on 2025-03-10 with 300 paid now.
void saveOutboundDocument()
{
    // Sale price 40 and purchase price 25; the stock of 100 valued at 2500 works out to the same
    // 25 each.
    seed::Goods goods;
    goods.spmc = QStringLiteral("纯棉布");
    goods.xhgg = QStringLiteral("红");
    goods.dj = 40;
    goods.jhdj = 25;
    seed::Add(goods);
    seed::Stock stock;
    stock.spmc = goods.spmc;
    stock.xhgg = goods.xhgg;
    stock.sl = 100;
    stock.je = 2500;
    seed::Add(stock);
    // A pending line with no number or type yet, 20 at 40 = 800, the total the list and dialog
    // later show.
    seed::Line line;
    line.table = QStringLiteral("x_djmxlsb");
    line.djh = QString();
    line.djlx = QString();
    line.drq = QStringLiteral("2024-05-10");
    line.khmc = QStringLiteral("张三布行");
    line.khzjh = QStringLiteral("zsbh");
    line.spmc = QStringLiteral("纯棉布");
    line.xhgg = QStringLiteral("红");
    line.dj = 40;
    line.sl = 20;
    line.je = 800;
    seed::Add(line);
    SaveDocumentInput in;
    in.rights = {QStringLiteral("所有")};
    in.operatorCode = QStringLiteral("001");
    in.outbound = true;
    in.date = QStringLiteral("2025-03-10");
    in.number = kNumber;
    in.party = QStringLiteral("张三布行");
    in.phone = QStringLiteral("13800000001");
    // Of the 800, 300 is paid at saving, leaving 500 owed.
    in.paidNow = QStringLiteral("300");
    SaveDocument(in);
}

} // namespace

TEST(SummaryScenario, ReceiptDeleteAndBatchThroughThePage)
{
    SummaryFixture f;
    saveOutboundDocument();
    // The header's sfrq holds the payment history, and later steps compare it against this
    // starting value.
    const QString deposit = f.scalar(QStringLiteral("select sfrq from x_djhzb"));
    ASSERT_TRUE(deposit.endsWith(QStringLiteral("金额:300;"))) << deposit.toStdString();

    // Listed with 800 / 300 / 500.
    f.page->listPane->BitBtn20->click();
    ASSERT_EQ(f.listed(), QStringList{kNumber});
    EXPECT_EQ(f.cell(0, QStringLiteral("zje")), QStringLiteral("800"));
    EXPECT_EQ(f.cell(0, QStringLiteral("yfkje")), QStringLiteral("300"));
    EXPECT_EQ(f.cell(0, QStringLiteral("wfkje")), QStringLiteral("500"));
    EXPECT_EQ(f.panel(3), QStringLiteral("800"));

    // "单个收款" shows the receipts; a click on the row lists them.
    f.page->listPane->BitBtn83->click();
    EXPECT_EQ(f.page->pg3->currentWidget(), f.page->pg3->TabSheet10);
    f.clickRow(0);
    // The 300 paid at saving already counts as one receipt.
    EXPECT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);

    // A receipt of 200 dated 2025-03-12.
    f.onNextDialog([](QDialog *d) {
        // Assumes the next dialog opened is a TFormxzhk.
        auto *dialog = static_cast<TFormxzhk *>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("应收管理"));
        EXPECT_EQ(dialog->Edit4->text(), QStringLiteral("500"));
        EXPECT_EQ(dialog->Edit5->text(), QStringLiteral("300"));
        EXPECT_EQ(dialog->Edit12->text(), QStringLiteral("800"));
        // The proposed date is 2025-03-20, the same date the batch later records as today.
        EXPECT_EQ(dialog->Edit10->text(), QStringLiteral("2025-03-20"));
        dialog->Edit9->setText(QStringLiteral("200"));
        dialog->Edit10->setText(QStringLiteral("2025-03-12"));
        dialog->spSkinButton1->click();
        // Returning the result lets the dialog end once the confirm button has been clicked.
        return dialog->result();
    });
    f.page->pg3->BitBtn52->click();
    EXPECT_EQ(f.prompt.last(), QStringLiteral("数据保存成功！"));
    // Balance reads total/paid/owed: 300 + 200 = 500 paid, 800 - 500 = 300 owed.
    EXPECT_EQ(f.balance(kNumber), QStringLiteral("800/500/300"));
    EXPECT_EQ(f.cell(0, QStringLiteral("wfkje")), QStringLiteral("300"));
    const QString history = f.scalar(QStringLiteral("select sfrq from x_djhzb"));
    EXPECT_EQ(history, deposit + QStringLiteral("2025-03-12 金额:200;"));
    EXPECT_TRUE(history.contains(QStringLiteral("金额:300;2025-03-12 金额:200;")));
    // ASSERT because the delete step picks the last of these records.
    ASSERT_EQ(f.page->pg3->qhkmxcx.recordCount(), 2);

    // Deleting that receipt restores 300 / 500.
    f.page->pg3->qhkmxcx.last();
    // Its zddh must appear in the delete confirmation question.
    const QString receipt = f.page->pg3->qhkmxcx.text(QStringLiteral("zddh"));
    // The answer is queued before the click that asks.
    f.prompt.answer(true);
    f.page->pg3->BitBtn53->click();
    EXPECT_EQ(f.prompt.questions.last(),
              QStringLiteral("您确定要删除自动单号为：") + receipt + QStringLiteral("记录吗？"));
    EXPECT_EQ(f.balance(kNumber), QStringLiteral("800/300/500"));
    // Deleting removes the 200 entry from the history, leaving it exactly as saved.
    EXPECT_EQ(f.scalar(QStringLiteral("select sfrq from x_djhzb")), deposit);
    EXPECT_EQ(f.page->pg3->qhkmxcx.recordCount(), 1);

    // The batch settles the rest: 500, "批量还款", today; nothing owed.
    f.tick(0);
    f.prompt.answer(true);
    f.page->listPane->BitBtn82->click();
    EXPECT_EQ(f.prompt.questions.last(),
              QStringLiteral("您确定要把钩选的记录批量收款吗(批量收款后，钩选记录不再欠款了)"));
    EXPECT_EQ(f.prompt.last(), QStringLiteral("批量还款成功！"));
    EXPECT_EQ(f.balance(kNumber), QStringLiteral("800/800/0"));
    // The batch writes one x_hkb row for the remaining 500.
    EXPECT_EQ(f.scalar(QStringLiteral("select hkje || '|' || zy || '|' || djrq || '|' || bz from x_hkb "
                                      "where zy='批量还款'")),
              QStringLiteral("500.0|批量还款|2025-03-20|应收款"));
    EXPECT_EQ(f.scalar(QStringLiteral("select sfrq from x_djhzb")), deposit + QStringLiteral("2025-03-20 金额:500;"));
    EXPECT_EQ(f.cell(0, QStringLiteral("wfkje")), QStringLiteral("0"));
    // Any error raised anywhere in the scenario is printed one per line.
    EXPECT_TRUE(f.prompt.errors.isEmpty()) << f.prompt.errors.join('\n').toStdString();
}
