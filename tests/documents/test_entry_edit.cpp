// Changing and deleting lines of the entry page, and the detail weights.
#include "services/weightlist.h"
#include "support/entry_fixture.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/tglobal.h"
#include "documents/detailweights.h"
#include "documents/entrypage.h"
#include "services/statuspanels.h"
#include "documents/lineeditdialog.h"
#include "documents/rollweightsdialog.h"
#include "services/dbgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QTextCursor>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The fixture's rights string defaults to "所有|". SetUp leaves two unsaved lines: 10 × 12 = 120 and
// 20 × 6 = 120, so the status bar starts at weight 30 and amount 240.
class EditLines : public ::testing::Test {
protected:
    explicit EditLines(const QString &rights = QStringLiteral("所有|")) : f(rights) {}
    void SetUp() override
    {
        // Both global flags are set before any line is added, so the BitBtn5Click calls below run
        // under them.
        Global->str_kc = "N";
        Global->strjydj = "N";
        p = f.page;
        p->Edit3->setText("张三布行");
        line("全棉布", "红", "10", "12");
        line("涤纶", "白", "20", "6");
    }
    // The four line boxes are filled and BitBtn5Click adds the line. The tests count x_djmxlsb
    // rows afterwards.
    void line(const QString &spmc, const QString &xhgg, const QString &sl, const QString &dj)
    {
        p->Edit7->setText(spmc);
        p->Edit6->setText(xhgg);
        p->Edit9->setText(sl);
        p->Edit8->setText(dj);
        p->BitBtn5Click();
    }
    // Clicks a row of the grid as the operator does.
    void clickRow(int row)
    {
        // The grid is resized first so visualRect gives a real rectangle. A grid with no size
        // would give an empty rect, and the click would miss the row.
        p->DBGrid1->resize(700, 240);
        const QRect r = p->DBGrid1->visualRect(p->DBGrid1->model()->index(row, 1));
        QTest::mouseClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    void doubleClickRow(int row)
    {
        // The single click comes first and selects the row; the double click then acts on the
        // selected row.
        clickRow(row);
        const QRect r = p->DBGrid1->visualRect(p->DBGrid1->model()->index(row, 1));
        QTest::mouseDClick(p->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    }
    qint64 iidOf(const QString &xhgg)
    {
        // The lookup goes by colour, and each fixture line has a different colour, so one iid is
        // returned.
        return f.scalar("select iid from x_djmxlsb where xhgg = '" + xhgg + "'").toLongLong();
    }
    EntryFixture f;
    EntryPage *p = nullptr;
};

// This rights string lacks "所有|", so saved-document lines are refused while unsaved ones still
// work.
class EditLinesWithoutRight : public EditLines {
protected:
    EditLinesWithoutRight() : EditLines(QStringLiteral("单据录入保存|应收款|")) {}
};

} // namespace

// A callback result of 6 applies the dialog and 7 cancels it, as the cancel test shows. The amount
// box recalculates from price and weight: 15 × 12 = 180.
TEST_F(EditLines, ChangePriceAndWeightThroughTheDialog)
{
    clickRow(0);
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        EXPECT_EQ(dialog->windowTitle(), "数据修改");
        EXPECT_EQ(dialog->Edit1->text(), "红");
        EXPECT_EQ(dialog->Edit2->text(), "全棉布");
        EXPECT_EQ(dialog->Edit6->text(), "120");
        EXPECT_FALSE(dialog->Edit2->isReadOnly());
        EXPECT_FALSE(dialog->BitBtn1->isHidden());
        dialog->Edit4->setText("15");
        dialog->Edit5->setText("12");
        EXPECT_EQ(dialog->Edit6->text(), "180");
        dialog->Edit11->setText("改过");
        return 6;
    });
    p->BitBtn12->click();

    // The columns are real, so SQLite's concatenation prints "15.0" and "12.0".
    EXPECT_EQ(f.scalar("select dj || '|' || sl || '|' || je || '|' || bz from x_djmxlsb where xhgg = '红'"),
              "15.0|12.0|180.0|改过");
    // The status panels are recomputed from the stored lines: weight 12 + 20 = 32, amount 180 +
    // 120 = 300.
    EXPECT_EQ(p->sb1->panelText(1), "32");
    EXPECT_EQ(p->sb1->panelText(3), "300");
    // The grid is back on the changed line, the line boxes are cleared.
    EXPECT_EQ(f.page->qsplsb.recNo(), 0);
    EXPECT_EQ(f.page->qsplsb.integer("iid"), iidOf("红"));
    EXPECT_EQ(p->Edit7->text(), "");
    EXPECT_EQ(f.count("x_djmxlsb"), 2);
}

TEST_F(EditLines, DoubleClickLoadsTheLineAndItsHeader)
{
    // The document was saved with a settlement; the page header was edited since.
    f.markSaved(p->Edit2->text());
    // The saved header, a settlement row of 50 in x_hkb and the line fields are changed directly.
    // reopenLinesAtLast reloads the grid so it shows these values.
    f.folder.exec("update x_djhzb set ywy = '赵六', yfkje = 30, sfth = '否', zbz = '老备注'");
    f.folder.exec("insert into x_hkb (zddh, qkdh, hkje, firstxh) values ('HK24051000100001', '" + p->Edit2->text()
                  + "', 50, 1)");
    f.folder.exec("update x_djmxlsb set ylk = '阴凉', yxrq = '2025-01-31'");
    p->reopenLinesAtLast();
    p->Edit3->setText("张三布行二店");
    p->Edit52->clear();
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        // A saved document's goods, colour and unit stay as they are.
        EXPECT_TRUE(dialog->Edit1->isReadOnly());
        EXPECT_TRUE(dialog->Edit2->isReadOnly());
        EXPECT_TRUE(dialog->Edit3->isReadOnly());
        EXPECT_TRUE(dialog->BitBtn1->isHidden());
        dialog->Edit4->setText("7");
        return 6;
    });
    // The double click puts the saved header back on the page before the dialog writes. That is
    // why khmc stays 张三布行 although Edit3 had been edited, and why je = 7 × 20 = 140.
    doubleClickRow(1);

    // Only one dialog opens; the double click itself opens the edit dialog.
    EXPECT_EQ(f.dialogTitles, QStringList{"数据修改"});
    EXPECT_EQ(f.scalar("select dj || '|' || je || '|' || khmc from x_djmxlsb where xhgg = '白'"), "7.0|140.0|张三布行");
    // What the double click left on the page.
    EXPECT_EQ(p->Edit3->text(), "张三布行");
    EXPECT_EQ(p->Edit52->text(), "50");
    EXPECT_EQ(p->Edit78->text(), "老备注");
    EXPECT_EQ(p->Edit57->text(), "否");
    EXPECT_TRUE(p->Edit57->isHidden());
    EXPECT_EQ(p->Edit37->text(), "2025-01-31");
    EXPECT_EQ(p->ComboBox5->currentText(), "阴凉");
    EXPECT_EQ(f.page->qsplsb.integer("iid"), iidOf("白"));
}

TEST_F(EditLines, DialogTakesTheHeaderFromThePage)
{
    clickRow(1);
    p->Edit3->setText("李四商行");
    p->Edit1->setText("2024-05-09");
    p->ComboBox2->setEditText("钱七");
    f.onNextDialog([](QDialog *) { return 6; });
    // The dialog is accepted unchanged, yet the line takes the party, date and handler typed on
    // the page. khzjh is filled as lssh, which no box in this test contains.
    p->BitBtn12Click();
    EXPECT_EQ(f.scalar("select khmc || '|' || khzjh || '|' || drq || '|' || jsr from x_djmxlsb where xhgg = '白'"),
              "李四商行|lssh|2024-05-09|钱七");
}

TEST_F(EditLines, CancelAndConversionErrorsLeaveTheLine)
{
    const QString before = f.scalar("select group_concat(dj || sl || je || ts, ',') from x_djmxlsb");
    clickRow(0);
    p->Edit7->setText("半填的商品");
    f.onNextDialog([](QDialog *d) {
        qobject_cast<TFormxgyh *>(d)->Edit4->setText("99");
        return 7;
    });
    // Cancelling discards the typed 99 but still clears the line boxes, so the amount panel stays
    // at 240.
    p->BitBtn12Click();
    EXPECT_EQ(p->Edit7->text(), "") << "cancelling still clears the line boxes";
    EXPECT_EQ(p->sb1->panelText(3), "240");

    struct Case {
        // A pointer to member picks which dialog box gets the bad text, so one callback serves
        // every case.
        QLineEdit *TFormxgyh::*box;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {&TFormxgyh::Edit6, "abc", "“abc”不是有效的数字。\n'abc' is not a valid floating point value"},
        {&TFormxgyh::Edit6, "", "“”不是有效的数字。\n'' is not a valid floating point value"},
        {&TFormxgyh::ets, "", "“”不是有效的数字。\n'' is not a valid floating point value"},
        {&TFormxgyh::Edit70, "1.2.3", "“1.2.3”不是有效的数字。\n'1.2.3' is not a valid floating point value"},
        {&TFormxgyh::Edit10, "2024-02-30",
         "“2024-02-30”不是有效的日期（应为 年-月-日）。\n'2024-02-30' is not a valid date"},
    };
    for (const Case &c : cases) {
        // The prompt is reset for each case so errors holds only that case's message. Each message
        // must appear exactly once.
        f.prompt.reset();
        f.onNextDialog([&c](QDialog *d) {
            auto *dialog = qobject_cast<TFormxgyh *>(d);
            dialog->Edit4->setText("99");
            (dialog->*c.box)->setText(QString::fromUtf8(c.text));
            return 6;
        });
        p->Edit7->setText("半填的商品");
        p->BitBtn12Click();
        EXPECT_EQ(f.prompt.errors, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(p->Edit7->text(), "");
    }
    // No case changed any stored line. The conversion errors stop the edit before anything is
    // written, even though Edit4 held 99.
    EXPECT_EQ(f.scalar("select group_concat(dj || sl || je || ts, ',') from x_djmxlsb"), before);
}

TEST_F(EditLines, EmptyRollWeightsBecomeZero)
{
    clickRow(0);
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        // The emptied e3 is stored as 0 in zd3, and e10 goes to zd10. The query shows the eN boxes
        // map to the zdN columns.
        dialog->e3->clear();
        dialog->e10->setText("4.5");
        return 6;
    });
    p->BitBtn12Click();
    EXPECT_EQ(f.scalar("select zd3 || '|' || zd10 from x_djmxlsb where xhgg = '红'"), "0.0|4.5");
}

TEST_F(EditLines, GoodsLookupInsideTheDialog)
{
    f.addGoods("全棉布", "黑", "公斤", 14, 9, 0, -1, "qmb");
    f.addGoods("全棉布", "灰", "公斤", 15, 9, 0, -1, "qmb");
    f.addGoods("丝绸", "金", "米", 88, 60, 0, 1, "sc");
    clickRow(0);
    // The inner onNextDialog is registered before the button, so it handles the picker that
    // BitBtn1Click opens inside the edit dialog.
    f.onNextDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        // One match (no stock row needed) is taken at once.
        dialog->Edit2->setText("丝");
        dialog->BitBtn1Click();
        EXPECT_EQ(dialog->Edit1->text(), "金");
        EXPECT_EQ(dialog->Edit4->text(), "88");
        // Several open the goods picker.
        dialog->Edit2->setText("QMB");
        f.onNextDialog([](QDialog *picker) {
            EXPECT_EQ(picker->windowTitle(), "商品信息");
            return 6;
        });
        dialog->BitBtn1Click();
        EXPECT_EQ(dialog->Edit1->text(), "黑");
        EXPECT_EQ(dialog->Edit2->text(), "全棉布");
        EXPECT_EQ(dialog->Edit4->text(), "14");
        return 6;
    });
    p->BitBtn12Click();
    EXPECT_EQ(
        f.scalar("select spmc || xhgg || dj || spzjh from x_djmxlsb where iid = (select min(iid) from x_djmxlsb)"),
        "全棉布黑14.0qmb");
}

TEST_F(EditLinesWithoutRight, SavedDocumentLinesNeedTheRight)
{
    // The row is clicked first and the document is marked saved afterwards, so the refusal depends
    // on the saved state at the moment of the click, not at selection time.
    clickRow(0);
    f.markSaved(p->Edit2->text());
    const QString before = f.scalar("select group_concat(dj || sl, ',') from x_djmxlsb");

    p->BitBtn12->click();
    EXPECT_EQ(f.prompt.messages, QStringList{"您没有此权限！"});
    f.prompt.reset();
    doubleClickRow(0);
    EXPECT_EQ(f.prompt.messages, QStringList{"您没有此权限！"});
    f.prompt.reset();
    p->BitBtn13->click();
    EXPECT_EQ(f.prompt.messages, QStringList{"您没有此权限！"});
    // A refusal opens nothing at all: there is no question, no dialog and no change to the lines.
    EXPECT_TRUE(f.prompt.questions.isEmpty());
    EXPECT_TRUE(f.dialogTitles.isEmpty());
    EXPECT_EQ(f.scalar("select group_concat(dj || sl, ',') from x_djmxlsb"), before);
    EXPECT_EQ(f.count("x_djmxlsb"), 2);
}

TEST_F(EditLinesWithoutRight, UnsavedDocumentLinesNeedNoRight)
{
    clickRow(0);
    f.onNextDialog([](QDialog *) { return 7; });
    p->BitBtn12Click();
    f.onNextDialog([](QDialog *) { return 7; });
    doubleClickRow(0);
    f.prompt.answer(false);
    p->BitBtn13Click();
    // Without the right, an unsaved document still opens both edit dialogs and asks the delete
    // question, counted here as 2 and 1.
    EXPECT_EQ(f.dialogTitles.size(), 2);
    EXPECT_EQ(f.prompt.questions.size(), 1);
    EXPECT_FALSE(f.prompt.messages.contains("您没有此权限！"));
}

TEST_F(EditLines, DeleteALineAfterTheQuestion)
{
    clickRow(0);
    f.prompt.answer(false);
    p->BitBtn13->click();
    // The question names the selected row's colour. Answering No leaves both lines.
    EXPECT_EQ(f.prompt.questions, QStringList{"您确定要删除型号规格为红的一行记录吗？"});
    EXPECT_EQ(f.prompt.captions, QStringList{"询问"});
    EXPECT_EQ(f.count("x_djmxlsb"), 2);

    f.prompt.answer(true);
    p->BitBtn13->click();
    EXPECT_EQ(f.count("x_djmxlsb", "xhgg = '红'"), 0);
    EXPECT_EQ(p->sb1->panelText(1), "20");
    EXPECT_EQ(p->sb1->panelText(3), "120");

    f.prompt.answer(true);
    // After the first deletion the grid rests on the remaining line, so a second Yes removes it
    // and both panels drop to 0.
    p->BitBtn13Click();
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
    EXPECT_EQ(p->sb1->panelText(1), "0");
    EXPECT_EQ(p->sb1->panelText(3), "0");
    // Nothing left: the buttons do nothing.
    p->BitBtn13Click();
    p->BitBtn12Click();
    p->DBGrid1DblClick();
    // With no lines left, none of the three calls asks anything. The count stays at the three
    // questions asked before.
    EXPECT_EQ(f.prompt.questions.size(), 3);
}

TEST_F(EditLines, DeletionIsOneTransaction)
{
    clickRow(0);
    // Only the per-line delete statement fails, with the text "locked". The failure reaches the
    // operator through prompt.errors.
    Connection::setFailHook([](const QString &sql) {
        return sql.contains("delete from x_djmxlsb where iid") ? QStringLiteral("locked") : QString();
    });
    f.prompt.answer(true);
    p->BitBtn13Click();
    Connection::setFailHook(nullptr);
    EXPECT_EQ(f.prompt.errors, QStringList{"locked"});
    // Both lines are still there after the failed delete.
    EXPECT_EQ(f.count("x_djmxlsb"), 2);
}

// --- Detail weights

namespace {

// Types the weights into the detail-weight dialog from its first row and saves.
std::function<int(QDialog *)> typeWeights(QStringList weights)
{
    // The list is captured by value because the callback runs later, when the dialog opens. The
    // dialog's own result is returned so the caller sees whether it was saved.
    return [weights](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        EXPECT_NE(dialog, nullptr);
        for (int i = 0; i < weights.size(); ++i)
            TypeIntoGrid(dialog->DBGrid1, i, 1, weights[i]);
        dialog->BitBtn1->click();
        return dialog->result();
    };
}

// The weights the dialog shows, row by row ("" for an empty row).
QStringList shownWeights(TFormxzmxzl *dialog)
{
    // Column 1 holds the weights; column 0 numbers the rows.
    QStringList shown;
    auto *model = dialog->DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 1).data().toString();
    return shown;
}

} // namespace

TEST_F(EditLines, DetailWeightsGiveRollsWeightAndText)
{
    p->Edit7->setText("全棉布");
    p->Edit6->setText("红");
    p->Edit8->setText("2");
    // The three weights give 3 rolls and 25.5 + 24.5 + 30 = 80 as the weight. The amount is 80 ×
    // price 2 = 160.
    f.onNextDialog(typeWeights({"25.5", "24.5", "30"}));
    p->BitBtn92->click();
    EXPECT_EQ(p->Memo1->toPlainText(), "25.5;24.5;30;");
    EXPECT_EQ(p->ets->text(), "3");
    EXPECT_EQ(p->Edit9->text(), "80");
    EXPECT_EQ(p->Edit10->text(), "160");
    // The weights live only in the memo text; nothing is written to x_mxzlb.
    EXPECT_EQ(f.count("x_mxzlb"), 0);
    p->BitBtn5Click();
    EXPECT_EQ(
        f.scalar("select mx || '|' || ts || '|' || sl from x_djmxlsb where iid = (select max(iid) from x_djmxlsb)"),
        "25.5;24.5;30;|3.0|80.0");

    // Reopened on that line, the dialog shows the same three weights.
    clickRow(2);
    EXPECT_EQ(ShownWeightList(p->Memo3), "25.5;24.5;30;");
    f.onNextDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        EXPECT_EQ(dialog->Memo1->toPlainText(), "25.5;24.5;30;");
        f.onNextDialog([](QDialog *w) {
            const QStringList shown = shownWeights(qobject_cast<TFormxzmxzl *>(w));
            // Exactly the three weights over the empty rows.
            EXPECT_EQ(shown.size(), 3 + kBlankDetailRows);
            EXPECT_EQ(shown.mid(0, 5), (QStringList{"25.5", "24.5", "30", "", ""}));
            // The first column numbers the rows.
            EXPECT_EQ(qobject_cast<TFormxzmxzl *>(w)->DBGrid1->model()->headerData(0, Qt::Horizontal), "序号");
            // The weight dialog is closed with 7, then reopened on the next line to type four
            // weights.
            return 7;
        });
        dialog->BitBtn92->click();
        // A fourth roll, through the dialog's own button.
        f.onNextDialog(typeWeights({"25.5", "24.5", "30", "20"}));
        // The fourth roll gives 80 + 20 = 100 as the weight and 100 × 2 = 200 as the amount.
        dialog->BitBtn92Click();
        EXPECT_EQ(dialog->Memo1->toPlainText(), "25.5;24.5;30;20;");
        EXPECT_EQ(dialog->ets->text(), "4");
        EXPECT_EQ(dialog->Edit5->text(), "100");
        EXPECT_EQ(dialog->Edit6->text(), "200");
        return 6;
    });
    p->BitBtn12Click();
    EXPECT_EQ(f.scalar("select mx || '|' || ts || '|' || sl || '|' || je from x_djmxlsb where iid = (select max(iid) "
                       "from x_djmxlsb)"),
              "25.5;24.5;30;20;|4.0|100.0|200.0");
}

// The weights box of the clicked line shows its list broken after each
// weight; copying from it (the list selected with the mouse or Ctrl+A, then
// Ctrl+C) gives the weights exactly as stored.
TEST_F(EditLines, CopyingTheShownWeightsGivesThemAsStored)
{
    // The list mixes one-, two- and four-digit weights and repeats a value, so any reformatting or
    // merging would show up in the copy.
    const QString weights = "25.5;24.5;30;1234.5;22.25;30;30;";
    f.folder.exec("update x_djmxlsb set mx = '" + weights + "'");
    p->reopenLinesAtLast();
    clickRow(0);
    QPlainTextEdit *box = p->Memo3;
    ASSERT_EQ(ShownWeightList(box), weights);
    struct Way {
        const char *name;
        std::function<void()> select;
    };
    const Way ways[] =
        {
            {"mouse",
             [box] {
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        // The press starts 2 pixels before the first character and the release ends 2 pixels after
        // the last one, so the drag covers the whole text.
        const QPoint from = box->cursorRect(QTextCursor(box->document())).center() - QPoint(2, 0);
        const QPoint to = box->cursorRect(end).center() + QPoint(2, 0);
        QWidget *area = box->viewport();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        // The move event is built by hand so it carries the held left button; without it the drag
        // selects nothing.
        QMouseEvent drag(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &drag);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
             }},
            {"Ctrl+A", [box] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // The clipboard is cleared and the cursor reset for each way, so a copy from the previous
        // way cannot pass this one.
        QApplication::clipboard()->clear();
        box->moveCursor(QTextCursor::Start);
        way.select();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), weights.toStdString());
    }
}

TEST_F(EditLines, DetailWeightRowsThatDoNotCount)
{
    // An unreadable item loads as 0 and is dropped on saving; an empty item
    // loads no row at all.
    p->Memo1->setPlainText("10.5;abc;;9.5");
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        EXPECT_EQ(shownWeights(dialog).mid(0, 4), (QStringList{"10.5", "0", "9.5", ""}));
        dialog->BitBtn1Click();
        return dialog->result();
    });
    p->BitBtn92Click();
    EXPECT_EQ(p->Memo1->toPlainText(), "10.5;9.5;");
    EXPECT_EQ(p->ets->text(), "2");
    EXPECT_EQ(p->Edit9->text(), "20");

    // A typed 0 drops its roll, a negative weight counts, text that is no
    // number is refused at once (the cell stays in edit until Esc) and the
    // row stays as it was.
    p->Memo1->clear();
    f.prompt.reset();
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        TypeIntoGrid(dialog->DBGrid1, 0, 1, "12");
        TypeIntoGrid(dialog->DBGrid1, 1, 1, "0");
        TypeIntoGrid(dialog->DBGrid1, 2, 1, "-2");
        TypeIntoGrid(dialog->DBGrid1, 3, 1, "1.2.3");
        // The bad text keeps the cell in edit. Esc is pressed on the grid's own line editor to
        // leave it.
        EXPECT_TRUE(dialog->DBGrid1->isEditing());
        QTest::keyClick(dialog->DBGrid1->viewport()->findChild<QLineEdit *>(), Qt::Key_Escape);
        TypeIntoGrid(dialog->DBGrid1, 4, 1, "7");
        TypeIntoGrid(dialog->DBGrid1, 4, 1, ""); // typed, then emptied again
        dialog->BitBtn1Click();
        return dialog->result();
    });
    p->BitBtn92Click();
    EXPECT_EQ(f.prompt.errors, QStringList{"“1.2.3”不是有效的数字。\n'1.2.3' is not a valid floating point value"});
    // What is left is 12 and −2, giving 2 rolls with weight 12 + (−2) = 10. The emptied fifth row
    // adds nothing.
    EXPECT_EQ(p->Memo1->toPlainText(), "12;-2;");
    EXPECT_EQ(p->ets->text(), "2");
    EXPECT_EQ(p->Edit9->text(), "10");

    // Saving with no weight at all.
    p->Memo1->clear();
    // Saving an empty grid clears the memo and sets both the roll count and the weight to 0.
    f.onNextDialog([](QDialog *d) {
        qobject_cast<TFormxzmxzl *>(d)->BitBtn1Click();
        return d->result();
    });
    p->BitBtn92Click();
    EXPECT_EQ(p->Memo1->toPlainText(), "");
    EXPECT_EQ(p->ets->text(), "0");
    EXPECT_EQ(p->Edit9->text(), "0");
}

TEST_F(EditLines, DetailWeightReturnAndDelete)
{
    p->Memo1->setPlainText("1;2;3;");
    p->ets->setText("3");
    p->Edit9->setText("6");
    // "返回" keeps the memo, roll count and weight.
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        TypeIntoGrid(dialog->DBGrid1, 3, 1, "4");
        // "返回" ignores the fourth weight typed in the grid.
        dialog->BitBtn3->click();
        return dialog->result();
    });
    p->BitBtn92Click();
    EXPECT_EQ(p->Memo1->toPlainText(), "1;2;3;");
    EXPECT_EQ(p->ets->text(), "3");
    EXPECT_EQ(p->Edit9->text(), "6");

    // "删除" asks first; No keeps the row, Yes deletes it and renumbers.
    f.onNextDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        // Row 1 holds the weight 2. After it is deleted, 1 and 3 are saved, so the weight is 1 + 3
        // = 4.
        dialog->DBGrid1->setCurrentIndex(dialog->DBGrid1->model()->index(1, 1));
        f.prompt.answer(false);
        dialog->BitBtn2->click();
        EXPECT_EQ(shownWeights(dialog).mid(0, 4), (QStringList{"1", "2", "3", ""}));
        f.prompt.answer(true);
        dialog->BitBtn2->click();
        EXPECT_EQ(shownWeights(dialog).mid(0, 3), (QStringList{"1", "3", ""}));
        EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 2 + kBlankDetailRows);
        dialog->BitBtn1->click();
        return dialog->result();
    });
    p->BitBtn92Click();
    EXPECT_EQ(f.prompt.questions.size(), 2);
    EXPECT_EQ(f.prompt.questions.last(), "您确定要删除你选择的这条记录吗?");
    EXPECT_EQ(p->Memo1->toPlainText(), "1;3;");
    EXPECT_EQ(p->Edit9->text(), "4");
}

TEST(DetailWeightLogic, TextOfAList)
{
    // Each weight is followed by ";". 0.1 + 0.2 prints as 0.3, and −2 prints without decimals.
    EXPECT_EQ(DetailWeightText({}), "");
    EXPECT_EQ(DetailWeightText({10.5, 9.75, 11}), "10.5;9.75;11;");
    EXPECT_EQ(DetailWeightText({0.1 + 0.2, -2}), "0.3;-2;");
}

// The line-edit and detail-weight dialogs at their defined sizes: every
// caption fits; FABRICDESK_GRAB_DIR, when set, receives their pictures.
TEST_F(EditLines, DialogsLook)
{
    const QString dir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    // The check shows the dialog and processes events so the layout settles, then measures each
    // visible label or button against its text width. It returns the dialog's result, so
    // onNextDialog gets that result.
    auto check = [&](QDialog *d, const QString &file) {
        d->show();
        QCoreApplication::processEvents();
        for (QWidget *w : d->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            QString text;
            if (auto *l = qobject_cast<QLabel *>(w))
                text = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                text = b->text();
            else
                continue;
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text)) << w->objectName().toStdString();
        }
        if (!dir.isEmpty())
            d->grab().save(dir + "/" + file);
        d->hide();
        return d->result();
    };
    clickRow(0);
    f.onNextDialog([&](QDialog *d) {
        auto *dialog = qobject_cast<TFormxgyh *>(d);
        dialog->Memo1->setPlainText("25.5;24.5;30;");
        f.onNextDialog([&](QDialog *w) { return check(w, "rollweightsdialog.png"); });
        dialog->BitBtn92Click();
        // No empty band below the boxes: as tall as its contents need.
        EXPECT_LE(d->height(), d->sizeHint().height());
        return check(d, "lineeditdialog.png");
    });
    p->BitBtn12Click();
    f.addGoods("全棉布", "红", "公斤", 12, 8, 0.5, 100, "qmb");
    f.addGoods("全棉布", "蓝", "公斤", 12, 8, 0.5, 80, "qmb");
    p->Edit7->setText("棉");
    // "棉" matches both goods added just above, so BitBtn8Click opens the goods picker that is
    // checked here.
    f.onNextDialog([&](QDialog *d) { return check(d, "goodspicker.png"); });
    p->BitBtn8Click();
}
