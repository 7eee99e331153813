#pragma once
// The settlement dialog ("应收管理" / "应付管理"): records one receipt on an
// outbound document or one payment on an inbound one against the document
// it is opened on. The caller hands in the operator's session, which of the
// two it records and the document as the summary list shows it.
//
// | member          | what it holds                                         |
// |-----------------|-------------------------------------------------------|
// | Edit1           | document number (销售单号 / 进货单号), read-only      |
// | Edit2           | party (客户姓名 / 供应商姓名), read-only              |
// | Edit12          | document total (本张单销售总额 / 本张单采购总额)      |
// | Edit4           | still owed (本张单据总欠)                             |
// | Edit5           | paid so far (本张单据已还款)                          |
// | Edit11          | the party's phone (客户联系电话)                      |
// | Edit3           | hidden summary box, unused                            |
// | Edit6           | settlement number drawn on opening (自动单号)         |
// | Edit7           | manual number (手工单号)                              |
// | Edit9           | amount received or paid (还款金额)                    |
// | Edit8, BitBtn4  | summary phrase (摘要) and its lookup "选择"           |
// | Edit10, BitBtn1 | settlement date (日期) and its ">>>" picker           |
// | spSkinButton1   | "保存": records the settlement and closes             |
// | spSkinButton2   | "返回": closes without writing                        |
// | qzy             | the phrases the lookup found, shown by the picker     |
#include "data/query.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

// The document a settlement is recorded against: its fields as the summary
// list shows them (numbers in the general form, empty when absent).
struct SettlementDocument {
    QString djh, khmc, khdh, zje, yfkje, wfkje;
};

class TFormxzhk : public QDialog {
    Q_OBJECT
public:
    // `receivable`: a receipt on an outbound document, else a payment on an
    // inbound one. The dialog draws the next settlement number and shows
    // today's date.
    TFormxzhk(QWidget *owner, const Session &session, bool receivable,
              const SettlementDocument &document = SettlementDocument());

    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label12, *Label4, *Label5, *Label11, *Label3, *Label6, *Label7, *Label9, *Label8,
        *Label10;
    QLineEdit *Edit1, *Edit2, *Edit12, *Edit4, *Edit5, *Edit11, *Edit3, *Edit6, *Edit7, *Edit9, *Edit8, *Edit10;
    QPushButton *BitBtn4, *BitBtn1, *spSkinButton1, *spSkinButton2;
    Query qzy;

    // "保存": checks, records the settlement, closes on success.
    void spSkinButton1Click();
    // "返回": closes without writing.
    void spSkinButton2Click();
    // "选择": the summary phrase lookup.
    void BitBtn4Click();
    // ">>>": the date picker for Edit10.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void showDocument(const SettlementDocument &document);

    const Session &m_session;
    const bool m_receivable;
};
