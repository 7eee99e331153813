// The summary page's receipts and payments: the single settlement on the
// current listed document (the settlement dialog), deleting a settlement of
// the lower pane, their exports, and the batch settlement of the ticked
// documents. After each, the list and the lower pane show what is stored.
#include "accounts/summarypage.h"

#include "accounts/settlements.h"
#include "accounts/summary.h"
#include "accounts/summarylistpane.h"
#include "accounts/summarylowerpane.h"
#include "accounts/settlementdialog.h"
#include "data/session.h"
#include "data/textforms.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/gridexport.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QRadioButton>

namespace {

const QString kRightReceipts = QStringLiteral("应收款");
const QString kRightChange = QStringLiteral("修改删除");
const QString kRightExport = QStringLiteral("明细汇总及导出");

// The current listed document as the settlement dialog shows it.
SettlementDocument documentOf(const Query &list)
{
    auto numberText = [&list](const char *field) {
        const QString name = QString::fromLatin1(field);
        return list.isNull(name) ? QString() : FormatGeneral(list.number(name));
    };
    SettlementDocument d;
    d.djh = list.text(QStringLiteral("djh"));
    d.khmc = list.text(QStringLiteral("khmc"));
    d.khdh = list.text(QStringLiteral("khdh"));
    d.zje = numberText("zje");
    d.yfkje = numberText("yfkje");
    d.wfkje = numberText("wfkje");
    return d;
}

} // namespace

void SummaryPage::BitBtn83Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightReceipts);
        if (!listPane->hasRows())
            return;
        pg3->showSettlementPage(listPane->rrb2->isChecked());
        // The settlements shown are the current document's, the one the
        // add button takes.
        showCurrentDocument();
    });
}

void SummaryPage::openSettlementDialog(bool receivable)
{
    if (!listPane->hasRows())
        return;
    const Query &list = listPane->qdjhz;
    const QString kind = list.text(QStringLiteral("djlx"));
    if (receivable && kind != QStringLiteral("出库单")) {
        ShowMessage(QStringLiteral("请选择出库单"));
        return;
    }
    if (!receivable && kind != QStringLiteral("入库单")) {
        ShowMessage(QStringLiteral("请选择入库单"));
        return;
    }
    TFormxzhk dialog(window(), m_session, receivable, documentOf(list));
    RunModal(&dialog);
    // A recorded settlement shows in the settlement grid (a grid never
    // given a list stays empty). The settlement is stored by now: a list
    // that cannot be read again reports its error and nothing is undone.
    if (dialog.result() == QDialog::Accepted && !pg3->qhkmxcx.sql().trimmed().isEmpty())
        Reopen(pg3->qhkmxcx);
    // The list shows the balance as it is now, ticks kept.
    if (!listPane->reopen(true))
        showCurrentDocument();
}

void SummaryPage::BitBtn52Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightReceipts);
        openSettlementDialog(true);
    });
}

void SummaryPage::BitBtn58Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightReceipts);
        openSettlementDialog(false);
    });
}

void SummaryPage::deleteSettlement(bool receivable)
{
    Query &settlements = pg3->qhkmxcx;
    if (!pg3->hasSettlements())
        return;
    const QString zddh = settlements.text(QStringLiteral("zddh"));
    const QString qkdh = settlements.text(QStringLiteral("qkdh"));
    if (!AskYesNo(QStringLiteral("您确定要删除自动单号为：") + zddh + QStringLiteral("记录吗？")))
        return;
    DeleteSettlement(zddh, qkdh);
    // The lists follow. The delete is stored by now: a list that cannot be
    // read again reports its error and nothing is undone. After a receipt
    // the list stands on its first row, after a payment on the document's
    // row; when that is another document, the lower pane shows the row now
    // current.
    if (!listPane->reopen(!receivable))
        showCurrentDocument();
    else if (receivable)
        Reopen(settlements);
    else
        LoadSettlementsByDate(settlements, listPane->currentNumber(), kPayment);
}

void SummaryPage::BitBtn53Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightChange);
        deleteSettlement(true);
    });
}

void SummaryPage::BitBtn59Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightChange);
        deleteSettlement(false);
    });
}

void SummaryPage::exportSettlements(DBGrid *grid)
{
    RequireRight(m_session, kRightExport);
    if (pg3->hasSettlements())
        ExportGridViaExcel(grid);
}

void SummaryPage::BitBtn57Click()
{
    RunAction([this] { exportSettlements(pg3->DBGrid13); });
}

void SummaryPage::BitBtn60Click()
{
    RunAction([this] { exportSettlements(pg3->DBGrid17); });
}

void SummaryPage::BitBtn82Click()
{
    RunAction([this] {
        RequireRight(m_session, kRightReceipts);
        if (!listPane->hasRows())
            return;
        // With no row ticked there is nothing to settle: the operator is told
        // so and asked nothing.
        const QStringList ticked = listPane->tickedNumbers();
        if (ticked.isEmpty()) {
            ShowMessage(QStringLiteral("请先选择要结算的单据"));
            return;
        }
        const bool receivable = listPane->rrb2->isChecked();
        const QString question = receivable
                                     ? QStringLiteral("您确定要把钩选的记录批量收款吗(批量收款后，钩选记录不再欠款了)")
                                     : QStringLiteral("您确定要把钩选的记录批量付款吗(批量付款后，钩选记录不再欠款了)");
        if (!AskYesNo(question))
            return;
        SettleDocuments(ticked, receivable, m_session.userCode());
        listPane->reopen(false);
        showCurrentDocument();
        ShowMessage(QStringLiteral("批量还款成功！"));
    });
}
