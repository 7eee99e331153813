#pragma once
// The sales profit page "销售利润查询": per goods (name, colour, unit) the
// weight sold, the sales amount and the profit of the outbound lines that
// pass the filters. Only the administrator runs the query.
#include <QWidget>

class DBGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusPanels;

class ProfitPage : public QWidget {
    Q_OBJECT
public:
    explicit ProfitPage(QWidget *parent = nullptr);

    // The page's start-up steps, run once by the main window after login.
    void StartUp();
    // Entering the page sets both dates to today.
    void PageEntered();
    // The staff names, read when a new document is started on the entry page.
    void setStaffNames(const QStringList &names);

    void BitBtn47Click(); // "查询"
    void BitBtn48Click(); // "导出Excel"

    QGroupBox *GroupBox18;
    QLabel *Label71, *Label70, *Label73, *Label74, *Label87, *Label84;
    QLineEdit *Edit54, *Edit53, *Edit55, *Edit56;
    QPushButton *BitBtn49, *BitBtn50, *BitBtn47, *BitBtn48;
    QComboBox *ComboBox11;
    DBGrid *DBGrid12;
    StatusPanels *sbb1;

private:
    bool m_bound = false;
};
