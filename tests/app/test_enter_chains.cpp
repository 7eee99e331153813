// Enter chains of every group and dialog: Enter walks the boxes in the order
// they are read on screen (rows top to bottom, each row left to right) and,
// in the last box, reaches the group's button or presses the dialog's
// default button. The expected walk is read off the screen, not restated:
// a chain that skips a box the clerk sees, or goes back, fails.
#include "accounts/payablespage.h"
#include "accounts/receivablespage.h"
#include "accounts/summarypage.h"
#include "accounts/settlementdialog.h"
#include "analysis/profitpage.h"
#include "analysis/salesanalysispage.h"
#include "documents/detailquerypage.h"
#include "documents/entrypage.h"
#include "master/masterdatapage.h"
#include "stock/stockpage.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "data/datamod.h"
#include "documents/lineentry.h"
#include "documents/partypicker.h"
#include "documents/lineeditdialog.h"
#include "master/partysearchdialog.h"
#include "master/partyeditdialog.h"
#include "master/passworddialog.h"
#include "master/cleardatadialog.h"
#include "master/goodssearchdialog.h"
#include "master/rightsdialog.h"
#include "master/pricedialog.h"
#include "stock/stocktakingdialog.h"
#include "stock/openingstockdialog.h"
#include "stock/limitspromptdialog.h"
#include "stock/stocklimitsdialog.h"
#include "stock/newstocktakingdialog.h"
#include "support/keyboard.h"
#include "support/mainwindow_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Questions are answered No (a default button's action never goes further
// than its first question); messages are only recorded.
struct DeclineQuestions : PromptResponder {
    DeclineQuestions() { m_previous = SetPromptResponder(this); }
    ~DeclineQuestions() override { SetPromptResponder(m_previous); }
    void message(const QString &, const QString &, const QString &) override {}
    bool question(const QString &, const QString &) override { return false; }
    YesNoCancel choice(const QString &, const QString &) override { return YesNoCancel::Cancel; }
    PromptResponder *m_previous = nullptr;
};

// A box the clerk types into: shown, enabled, reachable and not read-only.
bool isTypingBox(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return !memo->isReadOnly();
    return qobject_cast<const QComboBox *>(w) != nullptr;
}

QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The boxes of `container` in reading order: rows by their vertical place
// (a box whose middle lies within a row's first box joins that row), each
// row left to right.
QList<QWidget *> readingOrder(QWidget *container)
{
    QList<QWidget *> boxes;
    for (QWidget *w : container->findChildren<QWidget *>())
        if (isTypingBox(w))
            boxes << w;
    std::sort(boxes.begin(), boxes.end(),
              [](QWidget *a, QWidget *b) { return onScreen(a).center().y() < onScreen(b).center().y(); });
    QList<QList<QWidget *>> rows;
    for (QWidget *w : boxes) {
        if (!rows.isEmpty() && onScreen(w).center().y() <= onScreen(rows.last().first()).bottom())
            rows.last() << w;
        else
            rows << QList<QWidget *>{w};
    }
    QList<QWidget *> order;
    for (auto &row : rows) {
        std::sort(row.begin(), row.end(), [](QWidget *a, QWidget *b) { return onScreen(a).x() < onScreen(b).x(); });
        order << row;
    }
    return order;
}

// The box that has the focus (an editable list box for its text box).
QWidget *focusedBox()
{
    QWidget *w = QApplication::focusWidget();
    if (w && qobject_cast<QComboBox *>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

QString nameOf(const QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("(none)");
}

struct Chain {
    const char *container; // the group (or the root itself when empty)
    const char *first;
    const char *last;
    const char *end; // where Enter in the last box leads
    bool presses; // the end is a button Enter presses (else it takes the focus)
    QStringList passedBy; // boxes the chain leaves out, each for a reason given in the table
};

// Walks one chain with Enter from `first` and checks it against the screen.
void walk(QWidget *root, const Chain &c)
{
    SCOPED_TRACE(std::string(nameOf(root).toUtf8()) + " " + c.first);
    auto find = [root](const char *name) { return root->findChild<QWidget *>(QString::fromLatin1(name)); };
    QWidget *container = *c.container ? find(c.container) : root;
    QWidget *first = find(c.first);
    QWidget *last = find(c.last);
    auto *end = find(c.end);
    ASSERT_TRUE(container && first && last && end);
    RevealPage(first);
    const QList<QWidget *> order = readingOrder(container);
    const qsizetype from = order.indexOf(first), to = order.indexOf(last);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, from);
    QStringList expected;
    for (qsizetype i = from; i <= to; ++i)
        if (!c.passedBy.contains(order[i]->objectName()))
            expected << order[i]->objectName();

    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList walked{nameOf(focusedBox())};
    while (walked.size() < expected.size() && walked.last() != nameOf(last)) {
        Keys::Press(Qt::Key_Return);
        walked << nameOf(focusedBox());
    }
    EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());

    auto *button = qobject_cast<QAbstractButton *>(end);
    std::unique_ptr<QSignalSpy> pressed;
    if (button)
        pressed = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    Keys::Press(Qt::Key_Return);
    if (c.presses) {
        ASSERT_TRUE(button);
        EXPECT_EQ(pressed->count(), 1) << c.end << " was not pressed";
    } else {
        EXPECT_EQ(nameOf(focusedBox()), nameOf(end));
        if (pressed)
            EXPECT_EQ(pressed->count(), 0) << c.end << " was pressed";
    }
}

struct DialogCase {
    std::function<QDialog *(QWidget *owner)> make;
    QList<Chain> chains;
};

} // namespace

TEST(EnterChains, EveryGroupOfThePagesWalksItsBoxesInReadingOrder)
{
    ProgramFolder folder;
    DeclineQuestions questions;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    window->resize(1223, 692);
    ShowActive(&window.window());

    struct PageChains {
        QWidget *page;
        QList<Chain> chains;
    };
    const QList<PageChains> pages = {
        // The header: the manual number on the top row is passed by (it
        // holds the document number unless changed on purpose), and the
        // chain goes on into the line group; the line: from the goods name
        // to the detail-weights button, then the remark to "输入完一行确定".
        {window->TabSheet1,
         {{"GroupBox1", "Edit1", "Edit52", "Edit7", false, {"Edit75"}},
          {"GroupBox2", "Edit7", "Edit10", "BitBtn92", false, {}},
          {"GroupBox2", "Edit38", "Edit38", "BitBtn5", false, {}}}},
        // Query pages: Enter in the last date box runs the query; the
        // salesperson boxes after the dates run it too.
        {window->TabSheet2,
         {{"GroupBox4", "Edit12", "Edit15", "BitBtn14", true, {}},
          {"GroupBox4", "ComboBox8", "ComboBox10", "BitBtn14", true, {}}}},
        {window->TabSheet3,
         {{"GroupBox5", "Edit17", "Edit20", "BitBtn20", true, {}},
          {"GroupBox5", "ComboBox9", "ComboBox9", "BitBtn20", true, {}}}},
        {window->TabSheet7, {{"GroupBox16", "Edit41", "Edit42", "BitBtn38", true, {}}}},
        {window->TabSheet6, {{"GroupBox10", "Edit34", "Edit35", "BitBtn32", true, {}}}},
        {window->TabSheet8,
         {{"GroupBox18", "Edit54", "Edit56", "BitBtn47", true, {}},
          {"GroupBox18", "ComboBox11", "ComboBox11", "BitBtn47", true, {}}}},
        {window->TabSheet11,
         {{"GroupBox20", "Edit58", "Edit58", "BitBtn55", true, {}},
          {"GroupBox21", "Edit59", "Edit61", "BitBtn61", true, {}}}},
        {window->TabSheet15,
         {{"GroupBox23", "Edit62", "Edit62", "BitBtn65", true, {}},
          {"GroupBox24", "Edit63", "Edit65", "BitBtn67", true, {}}}},
        // Master data: each group's boxes lead to its "保存" (the goods'
        // mnemonic code is computed from the name, so it is passed by); the
        // staff boxes lead on to the offered rights.
        {window->TabSheet4,
         {{"GroupBox7", "Edit18", "Edit23", "BitBtn21", false, {}},
          {"GroupBox8", "Edit24", "Edit51", "BitBtn29", false, {"Edit25"}},
          {"GroupBox9", "Edit46", "Edit49", "cqx1", false, {}},
          {"CompanyTextsGroup", "Edit29", "Edit77", "BitBtn30", false, {}}}},
    };
    for (const PageChains &p : pages) {
        window->selectPage(p.page);
        QCoreApplication::processEvents();
        for (const Chain &c : p.chains)
            walk(p.page, c);
    }
}

TEST(EnterChains, EveryDialogWalksItsBoxesAndTheLastPressesItsDefaultButton)
{
    ProgramFolder folder;
    DeclineQuestions questions;
    LoggedInWindow window(folder);
    ASSERT_TRUE(window.started());
    folder.exec(QStringLiteral("insert into x_khmcb (khmc, pyzjh, bz) values ('甲布行', 'jbh', '客户')"));

    Query parties; // the list a party picker shows
    const QList<DialogCase> dialogs =
        {
            {[&window](QWidget *o) { return new TFormdl(window->session(), o); },
             {{"", "ComboBox1", "Edit1", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormmmxg(o); }, {{"", "Edit1", "Edit3", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormkhxg(o); }, {{"", "Edit18", "ComboBox12", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormkhcxts(o); }, {{"", "Edit1", "Edit3", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormspxxcx(o); }, {{"", "Edit1", "Edit2", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormxgsp(o); }, {{"", "Edit4", "Edit5", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormqcsj(o); }, {{"", "Edit1", "Edit2", "BitBtn1", true, {}}}},
            {[&window](QWidget *o) { return new TFormxzhk(o, window->session(), true); },
             {{"", "Edit7", "Edit8", "spSkinButton1", true, {}}}},
            {[](QWidget *o) { return new TFormxgyh(o); }, {{"", "Edit1", "Edit11", "BitBtn2", true, {}}}},
            {[](QWidget *o) { return new TFormkjxx(o); }, {{"", "Edit1", "Edit1", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormkjts(o); }, {{"", "Edit1", "Edit2", "BitBtn1", true, {}}}},
            {[](QWidget *o) { return new TFormgxkc(o); }, {{"", "Edit6", "Edit6", "BitBtn2", true, {}}}},
            // The name box looks the item up; the counted quantity starts the chain.
            {[](QWidget *o) { return new TFormxzpd(o); }, {{"", "Edit6", "Edit7", "BitBtn2", true, {}}}},
            {[&window](QWidget *o) { return new TFormckpd(window->session(), o); },
             {{"", "Edit1", "Edit3", "BitBtn1", true, {}}}},
            // A picker's search box takes the highlighted row.
            {[&parties](QWidget *o) {
        FindParties(parties, QString(), true);
        return new TFormdckhxx(o, &parties);
             },
             {{"", "Edit1", "Edit1", "BitBtn1", true, {}}}},
    };
    for (const DialogCase &d : dialogs) {
        std::unique_ptr<QDialog> dialog(d.make(&window.window()));
        ShowActive(dialog.get());
        for (const Chain &c : d.chains)
            walk(dialog.get(), c);
        dialog->hide();
    }
}

// The rights dialog has only ticks: Space ticks one, Enter confirms.
TEST(EnterChains, EnterOnARightsTickConfirms)
{
    ProgramFolder folder;
    TFormxgqx dialog;
    ShowActive(&dialog);
    dialog.cqx2->setFocus(Qt::TabFocusReason);
    Keys::Press(Qt::Key_Space);
    EXPECT_TRUE(dialog.cqx2->isChecked());
    Keys::Press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
