#pragma once
// The manufacturer group ("生产厂家信息设置", hidden in the shipped layout):
// the list of manufacturers with add and delete. No rights check guards it.
#include <QWidget>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;

class ManufacturerGroup : public QWidget {
    Q_OBJECT
public:
    explicit ManufacturerGroup(QWidget *parent = nullptr);

    // The list of manufacturers (when the help page is entered).
    void Refresh();

    QLabel *Label65, *Label66;
    QLineEdit *Edit45; // name
    QLineEdit *Edit50; // mnemonic code
    QPushButton *BitBtn43; // "保存"
    QPushButton *BitBtn44; // "删除"
    DBGrid *DBGrid11;

    void Edit45Exit();
    void BitBtn43Click();
    void BitBtn44Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindGrid();
    bool m_gridBound = false;
};
