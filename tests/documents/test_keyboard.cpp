// The entry page and its dialogs driven with the keyboard alone (and a
// mouse click where the clerk would click), shown and active as on screen.
#include "data/datamod.h"
#include "data/query.h"
#include "documents/entrypage.h"
#include "documents/rollweightsdialog.h"
#include "services/dbgrid.h"
#include "support/entry_fixture.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Keys::Focus;
using Keys::Press;
using Keys::Type;

namespace {

// The weight typed into row `row` of the dialog's list ("" when none).
QString weightAt(TFormxzmxzl *dialog, int row)
{
    return dialog->DBGrid1->model()->index(row, 1).data().toString();
}

QPoint cellCentre(DBGrid *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

} // namespace

// A weight that does not convert is refused where it was typed: the cell
// stays in edit with the text selected, so the next keys replace it, and
// nothing moves on (whether Enter or Tab tried to leave the cell).
TEST(DetailWeightKeys, ARefusedWeightStaysInItsCellSelected)
{
    for (Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
        EntryFixture f;
        f.onNextDialog([&](QDialog *d) {
            auto *dialog = qobject_cast<TFormxzmxzl *>(d);
            return ShowAndDrive(d, [&] {
                Type("25.5");
                Press(Qt::Key_Return);
                Type("2O.5");
                Press(leave);
                EXPECT_EQ(f.prompt.errors.size(), 1);
                EXPECT_TRUE(f.prompt.errors.value(0).contains("2O.5"));
                EXPECT_TRUE(dialog->DBGrid1->isEditing());
                EXPECT_EQ(dialog->DBGrid1->currentIndex().row(), 1);
                auto *editor = qobject_cast<QLineEdit *>(Focus());
                ASSERT_TRUE(editor);
                EXPECT_EQ(editor->selectedText(), "2O.5");
                EXPECT_EQ(weightAt(dialog, 1), "");
                Type("20.5");
                Press(Qt::Key_Return);
                EXPECT_EQ(weightAt(dialog, 1), "20.5");
                EXPECT_EQ(dialog->DBGrid1->currentIndex().row(), 2);
                Press(Qt::Key_Tab);
                Press(Qt::Key_Return);
            });
        });
        f.page->BitBtn92->click();
        EXPECT_EQ(f.page->Memo1->toPlainText(), "25.5;20.5;");
        EXPECT_EQ(f.page->ets->text(), "2");
    }
}

// A code typed into the party or goods box, Enter opens the picker, Esc
// closes it: the box holds again what it held before the code was typed,
// and the focus stays in it for the next try.
TEST(LookupKeys, EscInThePickerRestoresTheBox)
{
    struct Case {
        const char *name;
        QLineEdit *EntryPage::*box;
        const char *before;
    };
    const Case cases[] = {
        {"party, empty", &EntryPage::Edit3, ""},
        {"party, a name", &EntryPage::Edit3, "老客户布行"},
        {"goods, empty", &EntryPage::Edit7, ""},
        {"goods, a name", &EntryPage::Edit7, "旧货名"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        f.addParty("北京布行", "客户", "", "", "", "bjbh");
        f.addParty("北京纺织", "客户", "", "", "", "bjfz");
        f.addGoods("北京全棉", "红", "公斤", 10, 8, 0, 100, "bjqm");
        QLineEdit *box = f.page->*c.box;
        box->setText(QString::fromUtf8(c.before));
        Keys::Click(box);
        box->selectAll();
        Type("bj");
        int pickerResult = -1;
        f.onNextDialog([&](QDialog *d) {
            pickerResult = ShowAndDrive(d, [] { Press(Qt::Key_Escape); });
            return pickerResult;
        });
        Press(Qt::Key_Return);
        EXPECT_EQ(f.pendingDialogs(), 0);
        EXPECT_NE(pickerResult, 6);
        EXPECT_EQ(box->text().toStdString(), c.before);
        EXPECT_EQ(Focus(), box);
        EXPECT_EQ(f.page->Edit4->text(), "");
        EXPECT_EQ(f.page->Edit6->text(), "");
    }
}

// Enter into a box that already holds something (a remembered price, a
// looked-up phone, colour or unit): the first key typed replaces what it
// held, as after Tab, and is never added to it ("32" over a price of 26
// was saved as 2632).
TEST(EnterKeys, TheNextBoxIsEnteredWithItsTextSelected)
{
    struct Case {
        const char *from;
        const char *to;
        const char *held;
    };
    const Case cases[] = {
        {"Edit4", "Edit5", "城东路1号"}, {"Edit5", "ComboBox2", "管理员"}, {"Edit6", "ets", "3"},
        {"ets", "ComboBox1", "公斤"},    {"ComboBox1", "Edit9", "80"},     {"Edit9", "Edit8", "26"},
        {"Edit8", "Edit10", "2080"},
    };
    EntryFixture f;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        auto *from = f.page->findChild<QWidget *>(QString::fromLatin1(c.from));
        auto *to = f.page->findChild<QWidget *>(QString::fromLatin1(c.to));
        ASSERT_TRUE(from && to);
        auto *list = qobject_cast<QComboBox *>(to);
        if (list)
            list->setEditText(QString::fromUtf8(c.held));
        else
            qobject_cast<QLineEdit *>(to)->setText(QString::fromUtf8(c.held));
        Keys::Click(from);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focus(), to);
        Type("7");
        EXPECT_EQ((list ? list->currentText() : qobject_cast<QLineEdit *>(to)->text()).toStdString(), "7");
    }
}

// Weights typed like a column of figures: each Enter commits the cell and
// moves down; Tab leaves the grid for the buttons and Enter presses "保存".
TEST(DetailWeightKeys, WeightsTypedOneAfterAnother)
{
    EntryFixture f;
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        return ShowAndDrive(d, [&] {
            ASSERT_EQ(Focus(), dialog->DBGrid1);
            EXPECT_EQ(dialog->DBGrid1->currentIndex(), dialog->DBGrid1->model()->index(0, 1));
            for (const char *weight : {"25.5", "24.5", "30"}) {
                Type(weight);
                Press(Qt::Key_Return);
            }
            EXPECT_EQ(weightAt(dialog, 0), "25.5");
            EXPECT_EQ(weightAt(dialog, 1), "24.5");
            EXPECT_EQ(weightAt(dialog, 2), "30");
            EXPECT_EQ(dialog->DBGrid1->currentIndex().row(), 3);
            Press(Qt::Key_Tab);
            ASSERT_EQ(Focus(), dialog->BitBtn1);
            Press(Qt::Key_Return);
        });
    });
    const auto saved = EditDetailWeights(f.page, QString(), false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->mx, "25.5;24.5;30;");
    EXPECT_EQ(saved->rolls, 3);

    // Reopened, the list shows exactly the saved weights over empty rows,
    // and saving it again changes nothing.
    f.onNextDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TFormxzmxzl *>(d);
        return ShowAndDrive(d, [&] {
            QStringList shown;
            for (int row = 0; row < 5; ++row)
                shown << weightAt(dialog, row);
            EXPECT_EQ(shown, (QStringList{"25.5", "24.5", "30", "", ""}));
            EXPECT_EQ(dialog->DBGrid1->currentIndex().row(), 3);
            Press(Qt::Key_Tab);
            Press(Qt::Key_Return);
        });
    });
    const auto again = EditDetailWeights(f.page, saved->mx, true);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->mx, saved->mx);
    EXPECT_EQ(again->rolls, 3);
}

// Reopened with weights, the list is ready in the first empty row.
TEST(DetailWeightKeys, OpensInTheFirstEmptyRow)
{
    EntryFixture f;
    PrepareDetailWeights(QStringLiteral("10.5;9.5;"), true);
    TFormxzmxzl dialog(f.page);
    ShowAndDrive(&dialog, [&] {
        EXPECT_EQ(dialog.DBGrid1->currentIndex(), dialog.DBGrid1->model()->index(2, 1));
        Type("11");
        Press(Qt::Key_Return);
        Press(Qt::Key_Tab, Qt::ControlModifier); // Ctrl+Tab leaves the grid too
        ASSERT_EQ(Focus(), dialog.BitBtn1);
        Press(Qt::Key_Space);
    });
    EXPECT_EQ(SaveDetailWeights().mx, "10.5;9.5;11;");
}

// The first key typed lands in the cell, whatever the way into it.
TEST(DetailWeightKeys, FirstKeyLandsInTheCell)
{
    struct Way {
        const char *name;
        std::function<void(DBGrid *)> reach; // reaches row 1 of the weight column
    };
    const Way ways[] =
        {
            {"click on another cell", [](DBGrid *g) { Keys::Click(g->viewport(), cellCentre(g, 1, 1)); }},
            {"click on the current cell",
             [](DBGrid *g) {
        g->moveToCell(1, 1);
        Keys::Click(g->viewport(), cellCentre(g, 1, 1));
             }},
            {"second click on the cell",
             [](DBGrid *g) {
        Keys::Click(g->viewport(), cellCentre(g, 1, 1));
        QTest::qWait(10);
        Keys::Click(g->viewport(), cellCentre(g, 1, 1));
             }},
              {"double click", [](DBGrid *g) { Keys::DoubleClick(g->viewport(), cellCentre(g, 1, 1)); }},
              {"arrow down", [](DBGrid *) { Press(Qt::Key_Down); }}, {"Enter", [](DBGrid *) { Press(Qt::Key_Return); }},
              };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        EntryFixture f;
        PrepareDetailWeights(QStringLiteral("7;8;"), true);
        TFormxzmxzl dialog(f.page);
        ShowAndDrive(&dialog, [&] {
            dialog.DBGrid1->moveToCell(0, 1);
            way.reach(dialog.DBGrid1);
            Type("25.5");
            Press(Qt::Key_Return);
            EXPECT_EQ(weightAt(&dialog, 1), "25.5");
            EXPECT_EQ(weightAt(&dialog, 0), "7");
            // The editor is gone and the next row is current.
            EXPECT_FALSE(dialog.DBGrid1->isEditing());
            EXPECT_EQ(dialog.DBGrid1->currentIndex().row(), 2);
            Press(Qt::Key_Escape);
        });
    }
}

// Esc inside a cell cancels that edit only; Esc on the list is "返回".
TEST(DetailWeightKeys, EscCancelsTheEditThenReturns)
{
    EntryFixture f;
    PrepareDetailWeights(QStringLiteral("7;"), true);
    TFormxzmxzl dialog(f.page);
    const int result = ShowAndDrive(&dialog, [&] {
        dialog.DBGrid1->moveToCell(0, 1);
        Type("99");
        Press(Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(weightAt(&dialog, 0), "7");
        EXPECT_EQ(Focus(), dialog.DBGrid1);
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(result, 7);
}

// Tab follows the reading order of the page and leaves the grid; the ">>>"
// buttons are never on the way.
TEST(EntryPageTabOrder, ReadingOrderThroughTheGridToTheButtons)
{
    EntryFixture f;
    EntryPage *p = f.page;
    f.addGoods("全棉布", "红", "公斤", 12, 8);
    p->Edit7->setText("全棉布");
    p->Edit6->setText("红");
    p->Edit9->setText("1");
    p->BitBtn5Click(); // one line, so the grid has a row to stand on
    // The header row by row: 填单日期, 手工单号, the kind of document at the
    // right end of the top row; 客户名称, 电话, 地址; 经手人, 业务员,
    // 本次收款金额, 备注说明.
    const QList<QWidget *> order = {
        p->Edit1,   p->Edit75,   p->rrb7,    p->Edit3,   p->Edit4,    p->Edit5,     p->ComboBox2, p->ComboBox4,
        p->Edit52,  p->Edit78,   p->Edit7,   p->Edit6,   p->ets,      p->ComboBox1, p->Edit9,     p->Edit8,
        p->Edit10,  p->BitBtn92, p->Edit38,  p->BitBtn5, p->BitBtn1,  p->BitBtn13,  p->BitBtn12,  p->DBGrid1,
        p->BitBtn3, p->BitBtn9,  p->BitBtn2, p->BitBtn4, p->BitBtn10, p->BitBtn11,  p->BitBtn31};
    p->Edit1->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focus(), order[i]) << "after " << order[i - 1]->objectName().toStdString() << " came "
                                     << (Focus() ? Focus()->objectName().toStdString() : "nothing");
    }
    for (int i = order.size() - 2; i >= 0; --i) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(Focus(), order[i]) << "before " << order[i + 1]->objectName().toStdString();
    }
    // Ctrl+Tab leaves the grid as well.
    p->DBGrid1->setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focus(), p->BitBtn3);
}

// A ">>>" button left showing (as after a picker took the focus) is still
// no stop for Shift+Tab: from "颜色" it goes back to "商品名称".
TEST(EntryPageTabOrder, MoreButtonsNeverTakeTheFocus)
{
    EntryFixture f;
    EntryPage *p = f.page;
    p->Edit7->setFocus();
    p->Edit6->setFocus(Qt::OtherFocusReason);
    for (QPushButton *more : {p->BitBtn6, p->BitBtn7, p->BitBtn8})
        more->setVisible(true);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus(), p->Edit7);
    Type("dlb");
    EXPECT_EQ(p->Edit7->text(), "dlb");
    // Back from 电话 to 客户名称 and from 手工单号 to 填单日期, past their ">>>".
    const std::pair<QWidget *, QWidget *> backs[] = {{p->Edit4, p->Edit3}, {p->Edit75, p->Edit1}};
    for (const auto &[from, to] : backs) {
        from->setFocus();
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(Focus(), to) << "from " << from->objectName().toStdString();
    }
}

// A picker opens with its current row drawn selected, and Enter takes
// exactly the row drawn selected (after the arrows moved it too).
TEST(PickerKeys, HighlightedRowIsTheRowEnterTakes)
{
    struct Case {
        const char *name;
        int downs; // arrow presses before Enter
    };
    for (const Case &c : {Case{"on opening", 0}, Case{"after two arrows down", 2}}) {
        SCOPED_TRACE(c.name);
        EntryFixture f;
        EntryPage *p = f.page;
        f.addParty("甲布行", "客户", "", "", "", "bh");
        f.addParty("乙布行", "客户", "", "", "", "bh");
        f.addParty("丙布行", "客户", "", "", "", "bh");
        f.addGoods("全棉布", "红", "公斤", 12, 8);
        f.addGoods("全棉布", "白", "公斤", 12, 8);
        f.addGoods("全棉布", "黑", "公斤", 12, 8);
        QString highlighted;
        auto pick = [&](const char *field) {
            return [&, field](QDialog *d) {
                return ShowAndDrive(d, [&] {
                    auto *grid = d->findChild<DBGrid *>("DBGrid1");
                    ASSERT_EQ(Focus(), grid);
                    for (int i = 0; i < c.downs; ++i)
                        Press(Qt::Key_Down);
                    const QModelIndexList rows = grid->selectionModel()->selectedRows();
                    ASSERT_EQ(rows.size(), 1);
                    EXPECT_EQ(rows[0].row(), c.downs);
                    highlighted = grid->query()->textAt(rows[0].row(), grid->query()->fieldIndex(field));
                    Press(Qt::Key_Return);
                });
            };
        };
        p->Edit3->setFocus();
        Type("bh");
        f.onNextDialog(pick("khmc"));
        Press(Qt::Key_Return);
        EXPECT_EQ(p->Edit3->text(), highlighted);
        EXPECT_EQ(Focus(), p->Edit4);

        p->Edit7->setFocus();
        Type("%");
        f.onNextDialog(pick("xhgg"));
        Press(Qt::Key_Return);
        EXPECT_EQ(p->Edit6->text(), highlighted);
        EXPECT_EQ(Focus(), p->Edit6);
    }
}

// A clerk enters a whole outbound document with the keyboard alone, from
// the first box to the save question: the party, two lines (the first with
// its detail weights typed as a column of figures), a preview, the save
// answered with Enter. Every dialog is shown and active as on screen.
TEST(WholeDocumentByKeyboard, TwoLinesWeighedPreviewedAndSaved)
{
    EntryFixture f;
    EntryPage *p = f.page;
    CopyReportTemplates(f.folder.dir());
    Global->str_kc = "Y";
    Global->strjydj = "N";
    Global->strdyf = "N";
    f.addGoods("全棉布", "红", "公斤", 12, 8, 0, 200, "qmb");
    f.addGoods("全棉布", "蓝", "公斤", 12, 8, 0, 200, "qmb");
    f.addGoods("涤纶布", "白", "米", 6, 4, 0, 200, "dlb");
    f.addParty("张三布行", "客户", "13800000001", "城东路1号", "", "zsbh");
    KeyboardQuestions questions(Qt::Key_Return);
    QStringList shown; // captions of the dialogs, in order
    // A picker: the arrows to the wanted row, then Enter.
    auto pickRow = [&](int downs) {
        return [&, downs](QDialog *d) {
            shown << d->windowTitle();
            return ShowAndDrive(d, [&] {
                for (int i = 0; i < downs; ++i)
                    Press(Qt::Key_Down);
                Press(Qt::Key_Return);
            });
        };
    };
    auto enterUntil = [&](QWidget *target) {
        for (int i = 0; i < 12 && Focus() != target; ++i)
            Press(Qt::Key_Return);
        ASSERT_EQ(Focus(), target);
    };
    auto tabUntil = [&](QWidget *target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < 40 && Focus() != target; ++i)
            Press(modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        ASSERT_EQ(Focus(), target);
    };

    // The header.
    ASSERT_EQ(Focus(), p->Edit1);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->Edit3);
    Type("zsb");
    Press(Qt::Key_Return);
    EXPECT_EQ(p->Edit3->text(), "张三布行");
    ASSERT_EQ(Focus(), p->Edit4);
    enterUntil(p->Edit52);
    Type("100");
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->Edit7);

    // Line 1: the second 全棉布 of the picker, weights in the dialog.
    Type("qmb");
    f.onNextDialog(pickRow(1));
    Press(Qt::Key_Return);
    EXPECT_EQ(p->Edit6->text(), "蓝");
    ASSERT_EQ(Focus(), p->Edit6);
    enterUntil(p->Edit8);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->Edit10);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->BitBtn92);
    f.onNextDialog([&](QDialog *d) {
        shown << d->windowTitle();
        return ShowAndDrive(d, [&] {
            for (const char *weight : {"25.5", "24.5", "30"}) {
                Type(weight);
                Press(Qt::Key_Return);
            }
            Press(Qt::Key_Tab); // to "保存"
            Press(Qt::Key_Return);
        });
    });
    Press(Qt::Key_Return);
    EXPECT_EQ(p->Memo1->toPlainText(), "25.5;24.5;30;");
    EXPECT_EQ(p->ets->text(), "3");
    EXPECT_EQ(p->Edit9->text(), "80");
    EXPECT_EQ(p->Edit10->text(), "960");
    ASSERT_EQ(Focus(), p->BitBtn92);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), p->Edit38);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->BitBtn5);
    Press(Qt::Key_Return);
    EXPECT_EQ(f.count("x_djmxlsb"), 1);
    ASSERT_EQ(Focus(), p->Edit6);

    // Line 2: back from "颜色" to "商品名称" (the picker left its ">>>"
    // showing), the goods typed, weight and price by Enter.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus(), p->Edit7);
    Type("dlb");
    EXPECT_EQ(p->Edit7->text(), "dlb");
    f.onNextDialog(pickRow(0));
    Press(Qt::Key_Return);
    EXPECT_EQ(p->Edit7->text(), "涤纶布");
    enterUntil(p->Edit9);
    Type("40");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    EXPECT_EQ(p->Edit10->text(), "240");
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), p->BitBtn5);
    Press(Qt::Key_Return);
    ASSERT_EQ(f.count("x_djmxlsb"), 2);

    // Tab runs through the grid to "打印预览" (its question answered with
    // Enter); Esc closes the preview.
    tabUntil(p->DBGrid1);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), p->BitBtn3);
    f.onNextDialog([&](QDialog *d) {
        shown << d->windowTitle();
        return ShowAndDrive(d, [&] { Press(Qt::Key_Escape); });
    });
    Press(Qt::Key_Return);
    EXPECT_EQ(f.scalar("select count(*) from tb_mxb"), "2");

    // On to "保存整张单据"; the question answered with Enter saves.
    tabUntil(p->BitBtn2);
    const QString number = p->Edit2->text();
    Press(Qt::Key_Return);
    EXPECT_EQ(questions.questions,
              QStringList({"您选择的是出库单，确认要打印吗？", "您选择的是出库单，确认要保存吗？"}));
    EXPECT_TRUE(questions.messages.isEmpty()) << questions.messages.join('|').toStdString();
    EXPECT_EQ(shown, QStringList({"商品信息", "明细重量", "商品信息", "打印预览"}));
    EXPECT_EQ(f.scalar("select group_concat(spmc || ':' || xhgg || ':' || sl || ':' || mx, ',') from "
                       "(select * from x_djmxb where djh='"
                       + number + "' order by iid)"),
              "全棉布:蓝:80.0:25.5;24.5;30;,涤纶布:白:40.0:");
    EXPECT_EQ(f.scalar("select zje || ':' || yfkje from x_djhzb where djh='" + number + "'"), "1200.0:100.0");
    EXPECT_NE(p->Edit2->text(), number); // a new document started
    EXPECT_EQ(f.count("x_djmxlsb"), 0);
}
