// Saved documents on the entry page: deleting the whole document, the
// return, stepping through today's documents and the reload from the
// detail query.
#include "documents/entrypage.h"

#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/savedlines.h"
#include "services/statuspanels.h"
#include "services/action.h"
#include "services/clock.h"
#include "services/numbers.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

void EntryPage::connectSavedDocumentHandlers()
{
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn54, &QPushButton::clicked, this, [this] { BitBtn54Click(); });
}

// The line boxes and the totals after the whole document left the page.
void EntryPage::clearAfterWholeDocument()
{
    Edit1->setText(DateToText(Today()));
    for (QLineEdit *box : {Edit3, Edit4, Edit5, Edit6, Edit7})
        box->clear();
    ComboBox1->setEditText(QString());
    for (QLineEdit *box : {Edit8, Edit9, Edit10})
        box->clear();
    Edit1->setFocus();
    sb1->setPanelText(1, QString());
    sb1->setPanelText(3, QString());
}

// --- Deleting the whole document

void EntryPage::BitBtn4Click()
{
    action([this] {
        requireLineRight();
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();
        const QString question = rrb7->isChecked() ? QStringLiteral("您选择的是出库单,确定要删除整张单据吗？")
                                                   : QStringLiteral("您选择的是入库单，确定要删除整张单据吗？");
        if (!AskYesNo(question))
            Abort();
        DeleteWholeDocument(lines.text(QStringLiteral("djh")));
        // The page starts over as "新增一张单据" does: nothing of the
        // deleted document (its paid-now amount above all, which a save
        // would record as a deposit) is left for the next one.
        BitBtn9Click();
    });
}

// --- The return

void EntryPage::BitBtn54Click()
{
    action([this] {
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();
        // The return changes a saved document's stock and status: the same
        // right as deleting it.
        requireLineRight();
        const QString djh = lines.text(QStringLiteral("djh"));
        if (const auto refusal = ReturnRefusal(djh)) {
            ShowMessage(*refusal);
            Abort();
        }
        const QString question = rrb7->isChecked() ? QStringLiteral("您选择的是出库单,确定要退货整张单据吗？")
                                                   : QStringLiteral("您选择的是入库单，确定要退货整张单据吗？");
        if (!AskYesNo(question))
            Abort();
        ReturnWholeDocument(djh);
        OpenWorkLines(qsplsb);
        Edit75->setText(Edit2->text());
        clearAfterWholeDocument();
        ShowMessage(QString::fromUtf8(kReturnDone));
    });
}

// --- Loading a saved document

// The saved header's salesperson, paid amount, returned flag and remark,
// then the deposit in the paid-now box when the document has one.
void EntryPage::showSavedHeader(const QString &djh)
{
    if (const auto saved = ReadSavedHeader(djh)) {
        ComboBox4->setEditText(saved->ywy);
        Edit52->setText(saved->yfkje);
        Edit57->setText(saved->sfth);
        Edit78->setText(saved->zbz);
        const bool returned = saved->sfth == QStringLiteral("是");
        Edit57->setVisible(returned);
        Label27->setVisible(returned);
    }
    if (const auto paid = FirstSettlementAmount(Edit2->text()))
        Edit52->setText(FormatGeneral(*paid));
}

// Loads the number's saved lines as the previous and next buttons do: the
// kind of its saved lines (a new document of that kind), the lines into the
// work table, the header boxes from the first line (with the hidden line
// boxes when `hiddenBoxes`), the saved header, the deposit and the totals.
void EntryPage::loadSavedDocument(const QString &djh, bool hiddenBoxes)
{
    const QString kind = SavedDocumentKind(djh);
    QRadioButton *radio = kind == QStringLiteral("出库单") ? rrb7 : kind == QStringLiteral("入库单") ? rrb8 : nullptr;
    if (radio) {
        if (radio->isChecked())
            radio == rrb7 ? rrb7Click() : rrb8Click();
        else
            radio->setChecked(true);
    }
    Edit2->setText(djh);
    LoadSavedLinesIntoWork(djh);
    OpenWorkLines(qsplsb);

    const LineHeaderValues first = FirstWorkLineValues();
    Edit1->setText(first.drq);
    Edit75->setText(first.sgdh);
    Edit3->setText(first.khmc);
    Edit4->setText(first.khdh);
    Edit5->setText(first.khdz);
    ComboBox2->setEditText(first.jsr);
    if (hiddenBoxes) {
        ComboBox4->setEditText(first.ywy);
        ComboBox5->setEditText(first.ylk);
        Edit32->setText(first.sccj);
        Edit33->setText(first.jx);
        Edit36->setText(first.ph);
        Edit37->setText(first.yxrq);
        ComboBox6->setEditText(first.zl);
    }
    showSavedHeader(first.djh);
    writeTotals();
}

void EntryPage::BitBtn10Click()
{
    action([this] {
        if (Edit2->text().isEmpty()) {
            keepOrDropWorkLines();
            BitBtn9Click();
        }
        const QString number = SteppedDocumentNo(rrb7->isChecked(), Today(), Edit2->text(), -1);
        if (number.isEmpty()) {
            ShowMessage(QStringLiteral("已经是今天第一张了！"));
            Abort();
        }
        // The number was found from the document shown; a save asked for
        // here does not change where the step goes.
        keepOrDropWorkLines();
        Edit2->setText(number);
        loadSavedDocument(number, true);
    });
}

void EntryPage::BitBtn11Click()
{
    action([this] {
        if (Edit2->text().isEmpty()) {
            keepOrDropWorkLines();
            BitBtn9Click();
        }
        // The serial is converted before the work table is touched.
        const QString number = SteppedDocumentNo(rrb7->isChecked(), Today(), Edit2->text(), 1);
        keepOrDropWorkLines();
        Edit2->setText(number);
        loadSavedDocument(number, false);
        if (PastLastWorkNumber(Edit2->text(), number.left(8))) {
            ShowMessage(QStringLiteral("已经是今天最后一张了！"));
            BitBtn9Click();
        }
    });
}

void EntryPage::LoadFromDetailQuery(const LineHeaderValues &row)
{
    action([&] {
        BitBtn9Click();
        if (row.djlx == QStringLiteral("出库单")) {
            rrb7->setChecked(true);
            Label3->setText(QStringLiteral("客户名称"));
        } else if (row.djlx == QStringLiteral("入库单")) {
            rrb8->setChecked(true);
            Label3->setText(QStringLiteral("供应商"));
        }
        if (row.djlx == QStringLiteral("出库单") || row.djlx == QStringLiteral("入库单")) {
            Label69->setVisible(true);
            Edit52->setVisible(true);
        }
        Edit2->setText(row.djh);
        LoadSavedLinesIntoWork(row.djh);

        Edit1->setText(row.drq);
        Edit3->setText(row.khmc);
        Edit4->setText(row.khdh);
        Edit5->setText(row.khdz);
        ComboBox2->setEditText(row.jsr);
        Edit75->setText(row.sgdh);
        ComboBox4->setEditText(row.ywy);
        ComboBox5->setEditText(row.ylk);
        Edit32->setText(row.sccj);
        Edit33->setText(row.jx);
        Edit36->setText(row.ph);
        Edit37->setText(row.yxrq);
        ComboBox6->setEditText(row.zl);

        Edit2->setText(row.djh);
        showSavedHeader(row.djh);
        OpenWorkLines(qsplsb);
        writeTotals();
    });
}
