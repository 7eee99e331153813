/*
 * Builds the import dialog in code and runs its three actions. The goods import and the party
 * import each go through chooseWorkbook (question, file chooser, first-sheet read, title check),
 * then hand the rows to their importer with showProgress as its callback, reopen the matching list
 * in DemoDM and show the importer's message. The delete button asks once, deletes every party and
 * reopens the party list. Each action runs inside runAction, so an Abort after a No or a cancelled
 * chooser ends the action there. The template links are plain labels made clickable by the
 * dialog's event filter.
 */
#include "master/tformdyzl.h"

#include "data/datamod.h"
#include "data/paths.h"
#include "master/goods.h"
#include "master/import.h"
#include "master/importtemplates.h"
#include "master/parties.h"
#include "services/formkit.h"
#include "services/titlesort.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Styles a label as a link (blue, bold, underlined, hand cursor); it has no click handling of its
// own, and the dialog's event filter supplies that.
QLabel *linkLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; text-decoration: underline; }"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel *noticeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    label->setWordWrap(true);
    return label;
}

// Both template links open this same folder, 导入模板 under the program directory.
void openTemplateFolder()
{
    openFolderOrSay(ProgramDir() + QStringLiteral("导入模板"), QStringLiteral("，导入用的模板都在其中"));
}
} // namespace

TFormdyzl::TFormdyzl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormdyzl"));
    setWindowTitle(QStringLiteral("导入资料信息"));
    // No system close button: "返回" closes the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = named(linkLabel(QStringLiteral("导入商品信息格式"), this), "Label1");
    Label2 = named(linkLabel(QStringLiteral("客户信息导入格式"), this), "Label2");
    Label5 = named(noticeLabel(QStringLiteral("提示：基础资料导入的主要功能是：将事先以Excel编辑好的固定格式导入到软件相应的资料档案中，请严格参照"), this), "Label5");
    Label6 = named(noticeLabel(QStringLiteral("上方的样例格式进行编辑后再导入,如格式不同，则会发生数据导入错误！"), this), "Label6");
    spSkinButton1 = named(new QPushButton(QStringLiteral("导入商品信息"), this), "spSkinButton1");
    spSkinButton2 = named(new QPushButton(QStringLiteral("导入客户/供应商信息"), this), "spSkinButton2");
    spSkinButton3 = named(new QPushButton(QStringLiteral("删除全部客户和供应商记录"), this), "spSkinButton3");
    spSkinButton5 = named(new QPushButton(QStringLiteral("返回"), this), "spSkinButton5");
    pg1 = named(new QProgressBar(this), "pg1");
    pg1->setRange(0, 100);
    pg1->setValue(0);
    pg1->setTextVisible(false);

    auto *links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(Label1);
    links->addSpacing(40);
    links->addWidget(Label2);
    links->addStretch();
    auto *buttons = new QGridLayout;
    buttons->setSpacing(10);
    buttons->addWidget(spSkinButton1, 0, 0);
    buttons->addWidget(spSkinButton2, 0, 1);
    buttons->addWidget(spSkinButton3, 1, 0);
    buttons->addWidget(spSkinButton5, 1, 1);
    // With auto-default on, Enter presses whichever of these buttons has the focus; the focus
    // starts on the goods import button.
    for (QPushButton *b : {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton5}) {
        b->setMinimumSize(200, 36);
        b->setAutoDefault(true);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 8);
    layout->setSpacing(10);
    layout->addLayout(links);
    layout->addWidget(Label5);
    layout->addWidget(Label6);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(pg1);
    // The height is taken from the finished layout, so this has to follow every addWidget above;
    // only the width is a fixed number, 560.
    setFixedSize(560, sizeHint().height());

    Label1->installEventFilter(this);
    Label2->installEventFilter(this);
    connect(spSkinButton1, &QPushButton::clicked, this, &TFormdyzl::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &TFormdyzl::spSkinButton2Click);
    connect(spSkinButton3, &QPushButton::clicked, this, &TFormdyzl::spSkinButton3Click);
    connect(spSkinButton5, &QPushButton::clicked, this, &TFormdyzl::spSkinButton5Click);
    spSkinButton1->setFocus();
}

bool TFormdyzl::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse release on either label counts as its click; the event is then passed on to the base
    // filter as usual.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label1)
            Label1Click();
        else if (watched == Label2)
            Label2Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormdyzl::Label1Click()
{
    openTemplateFolder();
}

void TFormdyzl::Label2Click()
{
    openTemplateFolder();
}

void TFormdyzl::showProgress(int done, int total)
{
    // The maximum is reset only when the importer's total differs from it; a total of 0 becomes 1,
    // so the bar keeps a real range instead of the busy indicator Qt shows when minimum and
    // maximum are both 0.
    if (pg1->maximum() != total)
        pg1->setMaximum(qMax(1, total));
    // The value is set on every call, but events are pumped only on the rows the comment below
    // names, and user input is left out so no button can start another action in the middle of an
    // import.
    pg1->setValue(done);
    // Let the bar repaint on a long sheet (every 100 rows, and at the end).
    if (done % 100 == 0 || done == total)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

SheetRows TFormdyzl::chooseWorkbook(const QString &question, const QString &templateName, const QStringList &titles)
{
    if (!askYesNo(question))
        Abort();
    // Only .xls files are offered; an empty path means the chooser was cancelled.
    const QString path = chooseOpenFile(this, QString(), ProgramDir(), QStringLiteral("excel (*.xls)"));
    if (path.isEmpty())
        Abort();
    SheetRows sheet = ReadFirstSheet(path);
    // Another kind of sheet (goods picked for the party import) is imported
    // only when the operator says so; Enter alone does not.
    const QString difference = TitleDifference(sheet, titles);
    // Matching titles (an empty difference) skip this question and the sheet is returned at once.
    if (!difference.isEmpty() &&
        !askYesNoDefaultNo(QStringLiteral("第一行的标题与%1不同（%2），确定要导入吗？").arg(templateName, difference)))
        Abort();
    return sheet;
}

void TFormdyzl::spSkinButton1Click()
{
    runAction([&] {
        const SheetRows sheet = chooseWorkbook(QStringLiteral("您确定要导入产品信息吗"), QStringLiteral("商品信息导入格式"),
                                               GoodsTemplateTitles());
        // The range leaves out the first row, the title row checked in chooseWorkbook: a sheet of
        // 101 rows gives 0..100, and a sheet with only its title row, or none, gives 0..1 rather
        // than an empty range.
        pg1->setRange(0, qMax(1, static_cast<int>(sheet.rows.size()) - 1));
        pg1->setValue(0);
        const ImportResult result = ImportGoods(sheet, [this](int done, int total) { showProgress(done, total); });
        // Reopens DemoDM->qsp with every goods row before the message; afterwards the bar goes
        // back to 0 and the dialog closes with accept.
        OpenAllGoods(DemoDM->qsp);
        showMessage(result.message());
        pg1->setValue(0);
        accept();
    });
}

void TFormdyzl::spSkinButton2Click()
{
    runAction([&] {
        const SheetRows sheet = chooseWorkbook(QStringLiteral("您确定要导入客户信息吗"), QStringLiteral("客户信息导入格式"),
                                               PartyTemplateTitles());
        pg1->setRange(0, qMax(1, static_cast<int>(sheet.rows.size()) - 1));
        pg1->setValue(0);
        const ImportResult result = ImportParties(sheet, [this](int done, int total) { showProgress(done, total); });
        // The same steps as the goods import, with the party importer and list, except that the
        // dialog is not accepted and stays open afterwards.
        OpenAllPartiesByName(DemoDM->qkh2);
        showMessage(result.message());
        pg1->setValue(0);
    });
}

void TFormdyzl::spSkinButton3Click()
{
    runAction([&] {
        // A No ends the action through Abort before anything is deleted.
        if (!askYesNo(QStringLiteral("您确定要删除所有客户和供应商记录吗？")))
            Abort();
        DeleteAllParties();
        OpenAllParties(DemoDM->qkh2);
        showMessage(QStringLiteral("删除成功！"));
        accept();
    });
}

void TFormdyzl::spSkinButton5Click()
{
    reject();
}

// The right 基础数据管理 is checked before the dialog is built; the dialog lives on the stack only for
// its modal run.
void OpenImportDialog(QWidget *owner)
{
    runAction([&] {
        RequireRight(QStringLiteral("基础数据管理"));
        TFormdyzl dialog(owner);
        runModal(&dialog);
    });
}
