#pragma once
// The import dialog "导入资料信息": goods, or customers and suppliers, from
// the first worksheet of an .xls workbook, the links to the template folder
// and the deletion of every party.
#include "master/sheetreader.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TFormdyzl : public QDialog {
    Q_OBJECT
public:
    explicit TFormdyzl(QWidget *parent = nullptr);

    QLabel *Label1; // "导入商品信息格式"
    QLabel *Label2; // "客户信息导入格式"
    QLabel *Label5, *Label6;
    QPushButton *spSkinButton1; // "导入商品信息"
    QPushButton *spSkinButton2; // "导入客户/供应商信息"
    QPushButton *spSkinButton3; // "删除全部客户和供应商记录"
    QPushButton *spSkinButton5; // "返回"
    QProgressBar *pg1;

    void spSkinButton1Click();
    void spSkinButton2Click();
    void spSkinButton3Click();
    void spSkinButton5Click();
    void Label1Click();
    void Label2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks the question, then the file chooser, reads the chosen workbook,
    // and asks again when its first row's titles are not the template's
    // (default No); No or a cancelled chooser stops the action.
    SheetRows chooseWorkbook(const QString &question, const QString &templateName, const QStringList &titles);
    void showProgress(int done, int total);
};

// "导入数据" of the party and goods groups: the rights check, then the dialog
// shown modally.
void OpenImportDialog(QWidget *owner);
