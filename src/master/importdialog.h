#pragma once
// The import dialog "导入资料信息": goods, or customers and suppliers, from
// the first worksheet of an .xls workbook, the links to the template folder
// and the deletion of every party. The page's goods and party lists (when
// given) are read again after an import or the deletion, each as the page
// reads it on being entered.
//
// Controls (member — what it holds):
//   Label1, Label2  links "导入商品信息格式" / "客户信息导入格式": the template folder
//   Label5, Label6  the notice on the template formats
//   spSkinButton1   导入商品信息: goods from a workbook
//   spSkinButton2   导入客户/供应商信息: parties from a workbook (stays open)
//   spSkinButton3   删除全部客户和供应商记录
//   spSkinButton5   返回
//   pg1             the progress of an import, row by row
#include "master/sheetreader.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class Session;

class TFormdyzl : public QDialog {
    Q_OBJECT
public:
    // `listGoods` and `listParties`: the page's steps that read its goods
    // and party lists again (none: nothing is read).
    explicit TFormdyzl(QWidget *parent = nullptr, std::function<void()> listGoods = {},
                       std::function<void()> listParties = {});

    QLabel *Label1, *Label2, *Label5, *Label6;
    QPushButton *spSkinButton1, *spSkinButton2, *spSkinButton3, *spSkinButton5;
    QProgressBar *pg1;

    void spSkinButton1Click();
    void spSkinButton2Click();
    void spSkinButton3Click();
    void spSkinButton5Click();
    void Label1Click();
    void Label2Click();

private:
    // Asks the question, then the file chooser, reads the chosen workbook,
    // and asks again when its first row's titles are not the template's
    // (default No); No or a cancelled chooser stops the action.
    SheetRows chooseWorkbook(const QString &question, const QString &templateName, const QStringList &titles);
    void showProgress(int done, int total);

    std::function<void()> m_listGoods;
    std::function<void()> m_listParties;
};

// "导入数据" of the party and goods groups: the rights check, then the dialog
// shown modally with the page's steps that read its two lists again.
void OpenImportDialog(const Session &session, QWidget *owner, std::function<void()> listGoods,
                      std::function<void()> listParties);
