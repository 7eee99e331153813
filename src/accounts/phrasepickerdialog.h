#pragma once
// The summary phrase picker "摘要信息查询": the remembered phrases the
// settlement dialog's lookup found, on the query the dialog hands in. "选择"
// closes it with the result Yes (6), "返回" with No (7).
//
// | member        | what it holds                                        |
// |---------------|------------------------------------------------------|
// | Edit1         | the phrase searched for (摘要名称, any start)        |
// | spSkinButton1 | "查询": lists the phrases that start with Edit1      |
// | BitBtn1       | "选择": takes the current phrase                     |
// | BitBtn2       | "返回": closes without a phrase                      |
// | BitBtn3       | "删除": deletes the current phrase at once           |
// | DBGrid1       | the phrases listed (zymc, 摘要名称)                  |
#include <QDialog>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Query;

inline constexpr int kPickYes = 6;
inline constexpr int kPickNo = 7;

class TFormdczyxx : public QDialog {
    Q_OBJECT
public:
    // `phrases`: the lookup's list (open or closed); the picker shows it,
    // searches and deletes on it.
    TFormdczyxx(QWidget *owner, Query *phrases);

    QGroupBox *GroupBox1;
    QLabel *Label2, *Label1;
    QLineEdit *Edit1;
    QPushButton *spSkinButton1, *BitBtn1, *BitBtn2, *BitBtn3;
    DBGrid *DBGrid1;

    void FormShow();
    void spSkinButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void DBGrid1KeyPress();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Query &m_phrases;
};
