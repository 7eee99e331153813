/*
 * Runs the import dialog. Each button handler works inside RunAction, where Abort() ends the
 * action quietly. An import goes through chooseWorkbook (question, file chooser, reading the first
 * sheet, title check), then ImportGoods or ImportParties, which report each row to showProgress.
 * Afterwards the page's list callback runs again, the result message is shown and the bar is
 * reset. The goods import and the deletion close the dialog with accept(); the party import leaves
 * it open.
 */
#include "master/importdialog.h"

#include "data/paths.h"
#include "master/import.h"
#include "master/importtemplates.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/formkit.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both template links lead here: the one folder 导入模板 in the program directory holds both sample
// workbooks.
void openTemplateFolder()
{
    OpenFolderOrSay(ProgramDir() + QStringLiteral("导入模板"), QStringLiteral("，导入用的模板都在其中"));
}
} // namespace

TFormdyzl::TFormdyzl(QWidget *parent, std::function<void()> listGoods, std::function<void()> listParties)
    : QDialog(parent), m_listGoods(std::move(listGoods)), m_listParties(std::move(listParties))
{
    setObjectName(QStringLiteral("TFormdyzl"));
    setWindowTitle(QStringLiteral("导入资料信息"));
    // No system close button: "返回" closes the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The two links to the template folder, and the notice in red.
    Label1 = NamedLabel(this, "Label1", QStringLiteral("导入商品信息格式"));
    Label2 = NamedLabel(this, "Label2", QStringLiteral("客户信息导入格式"));
    for (QLabel *link : {Label1, Label2}) {
        link->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; text-decoration: underline; }"));
        link->setCursor(Qt::PointingHandCursor);
    }
    Label5 = NamedLabel(
        this, "Label5",
        QStringLiteral(
            "提示：基础资料导入的主要功能是：将事先以Excel编辑好的固定格式导入到软件相应的资料档案中，请严格参照"));
    Label6 =
        NamedLabel(this, "Label6", QStringLiteral("上方的样例格式进行编辑后再导入,如格式不同，则会发生数据导入错误！"));
    for (QLabel *notice : {Label5, Label6}) {
        notice->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
        notice->setWordWrap(true);
    }
    // Enter presses the button that has the focus.
    spSkinButton1 = NamedButton(this, "spSkinButton1", QStringLiteral("导入商品信息"));
    spSkinButton2 = NamedButton(this, "spSkinButton2", QStringLiteral("导入客户/供应商信息"));
    spSkinButton3 = NamedButton(this, "spSkinButton3", QStringLiteral("删除全部客户和供应商记录"));
    spSkinButton5 = NamedButton(this, "spSkinButton5", QStringLiteral("返回"));
    // The bar starts at 0 of 100; each import sets its own range before it begins.
    pg1 = Named(new QProgressBar(this), "pg1");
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
    for (QPushButton *b : {spSkinButton1, spSkinButton2, spSkinButton3, spSkinButton5})
        b->setMinimumSize(200, 36);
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
    // The width is fixed at 560 and the height is taken from the finished layout's size hint, so
    // it must come after every widget has been added.
    setFixedSize(560, sizeHint().height());

    OnClick(Label1, [this] { Label1Click(); });
    OnClick(Label2, [this] { Label2Click(); });
    connect(spSkinButton1, &QPushButton::clicked, this, &TFormdyzl::spSkinButton1Click);
    connect(spSkinButton2, &QPushButton::clicked, this, &TFormdyzl::spSkinButton2Click);
    connect(spSkinButton3, &QPushButton::clicked, this, &TFormdyzl::spSkinButton3Click);
    connect(spSkinButton5, &QPushButton::clicked, this, &TFormdyzl::spSkinButton5Click);
    // The goods import button holds the focus first, so Enter alone starts that import.
    spSkinButton1->setFocus();
}

void TFormdyzl::Label1Click()
{
    openTemplateFolder();
}

void TFormdyzl::Label2Click()
{
    openTemplateFolder();
}

// The maximum changes only when the reported total differs, and it is kept at least 1 so an empty
// sheet still has a valid range. For example, with a total of 250, events are processed at 100,
// 200 and 250. User input is excluded, so clicks made during the import are not handled until it
// returns.
void TFormdyzl::showProgress(int done, int total)
{
    if (pg1->maximum() != total)
        pg1->setMaximum(qMax(1, total));
    pg1->setValue(done);
    // Let the bar repaint on a long sheet (every 100 rows, and at the end).
    if (done % 100 == 0 || done == total)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Each Abort() leaves the caller's RunAction, so nothing is imported after a No or a cancelled
// chooser. The chooser opens in the program directory and offers only .xls files.
SheetRows TFormdyzl::chooseWorkbook(const QString &question, const QString &templateName, const QStringList &titles)
{
    if (!AskYesNo(question))
        Abort();
    const QString path = ChooseOpenFile(this, QString(), ProgramDir(), QStringLiteral("excel (*.xls)"));
    if (path.isEmpty())
        Abort();
    SheetRows sheet = ReadFirstSheet(path);
    // Another kind of sheet (goods picked for the party import) is imported
    // only when the operator says so; Enter alone does not.
    const QString difference = TitleDifference(sheet, titles);
    if (!difference.isEmpty()
        && !AskYesNoDefaultNo(
            QStringLiteral("第一行的标题与%1不同（%2），确定要导入吗？").arg(templateName, difference)))
        Abort();
    return sheet;
}

void TFormdyzl::spSkinButton1Click()
{
    // The lambda captures by reference and runs synchronously, so the sheet and `this` stay valid
    // for the whole import.
    RunAction([&] {
        const SheetRows sheet = chooseWorkbook(QStringLiteral("您确定要导入产品信息吗"),
                                               QStringLiteral("商品信息导入格式"), GoodsTemplateTitles());
        // The first range leaves out the title row: a sheet of 501 rows gives 0 to 500, and a
        // sheet with only the title row gives 0 to 1. showProgress corrects this if the import
        // reports a different total.
        pg1->setRange(0, qMax(1, static_cast<int>(sheet.rows.size()) - 1));
        pg1->setValue(0);
        // The import calls showProgress after every row, so the bar moves while the rows are
        // written.
        const ImportResult result = ImportGoods(sheet, [this](int done, int total) { showProgress(done, total); });
        // The goods list is read again before the message box appears, even when no row was
        // imported.
        if (m_listGoods)
            m_listGoods();
        ShowMessage(result.message());
        // The bar goes back to 0 once the operator has dismissed the message.
        pg1->setValue(0);
        accept();
    });
}

void TFormdyzl::spSkinButton2Click()
{
    RunAction([&] {
        const SheetRows sheet = chooseWorkbook(QStringLiteral("您确定要导入客户信息吗"),
                                               QStringLiteral("客户信息导入格式"), PartyTemplateTitles());
        pg1->setRange(0, qMax(1, static_cast<int>(sheet.rows.size()) - 1));
        pg1->setValue(0);
        // Unlike the goods import, this handler does not call accept(), so the dialog stays open
        // for another sheet.
        const ImportResult result = ImportParties(sheet, [this](int done, int total) { showProgress(done, total); });
        if (m_listParties)
            m_listParties();
        ShowMessage(result.message());
        pg1->setValue(0);
    });
}

void TFormdyzl::spSkinButton3Click()
{
    RunAction([&] {
        // A No ends the action before anything is deleted.
        if (!AskYesNo(QStringLiteral("您确定要删除所有客户和供应商记录吗？")))
            Abort();
        // After the deletion the party list is read again, the success message is shown and the
        // dialog is closed.
        DeleteAllParties();
        if (m_listParties)
            m_listParties();
        ShowMessage(QStringLiteral("删除成功！"));
        accept();
    });
}

void TFormdyzl::spSkinButton5Click()
{
    reject();
}

// The dialog is built only after RequireRight has returned inside RunAction. It lives on the stack
// for as long as RunModal runs.
void OpenImportDialog(const Session &session, QWidget *owner, std::function<void()> listGoods,
                      std::function<void()> listParties)
{
    RunAction([&] {
        RequireRight(session, QStringLiteral("基础数据管理"));
        TFormdyzl dialog(owner, std::move(listGoods), std::move(listParties));
        RunModal(&dialog);
    });
}
