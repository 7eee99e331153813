#pragma once
// The help page "在线帮助": help, backup and the hidden tools.
#include <QWidget>

class ManufacturerGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class Session;

class HelpPage : public QWidget {
    Q_OBJECT
public:
    explicit HelpPage(Session &session, QWidget *parent = nullptr);

    QPushButton *SpeedButton27; // "在线帮助"
    QPushButton *SpeedButton36; // "数据备份"
    QPushButton *SpeedButton2; // "操作说明"
    QPushButton *SpeedButton35; // "报表设计" (hidden)
    QPushButton *SpeedButton1; // "清除单据数据" (hidden)
    QGroupBox *GroupBox17; // "生产厂家信息设置" (hidden)
    ManufacturerGroup *manufacturers; // the content of GroupBox17
    QGroupBox *GroupBox27; // "打印纸张大小设置" (hidden)
    QRadioButton *rba2, *rba3, *rba4;
    QCheckBox *ccbb1;

    // Entering the page: the manufacturer list, and the paper and debt
    // options shown as the settings hold them.
    void PageEntered();
    void SpeedButton27Click(); // the support dialog
    void SpeedButton36Click(); // backup and restore
    void SpeedButton2Click(); // the help folder
    void SpeedButton1Click(); // clearing documents

    // Printing (helppage_print.cpp): the outbound half-sheet template in the
    // designer, and the paper and arrears options of the printed documents.
    void SpeedButton35Click();
    void rba2Click();
    void rba3Click();
    void rba4Click();
    void ccbb1Click();

signals:
    // A restore replaced the database file under every page.
    void databaseRestored();

private:
    void connectPrintOptions();

    Session &m_session;
};
