// Printing the document of the entry page: the preview, the print after a
// save, the page keys of the work lines and the template designer.
#include "documents/entrypage.h"

#include "services/statuspanels.h"
#include "documents/documentprint.h"
#include "documents/pagekeys.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

ReportEngine &EntryPage::rmkdst()
{
    static ReportEngine engine;
    return engine;
}

EntryPageBoxes EntryPage::printBoxes() const
{
    EntryPageBoxes boxes;
    boxes.date = Edit1->text();
    boxes.number = Edit2->text();
    boxes.party = Edit3->text().trimmed();
    boxes.phone = Edit4->text();
    boxes.address = Edit5->text();
    boxes.handler = ComboBox2->currentText();
    boxes.salesperson = ComboBox4->currentText();
    boxes.paidNow = Edit52->text();
    boxes.manualNo = Edit75->text();
    boxes.remark = Edit78->text();
    boxes.price = Edit8->text();
    boxes.weight = Edit9->text();
    boxes.amount = Edit10->text();
    boxes.outbound = rrb7->isChecked();
    boxes.totalWeight = sb1->panelText(1);
    boxes.totalAmount = sb1->panelText(3);
    return boxes;
}

void EntryPage::BitBtn3Click()
{
    EntryPageBoxes boxes = printBoxes();
    action([&] { PreviewEntryDocument(boxes, qsplsb, rmkdst(), this); });
    // The preview writes "0" into the boxes it found empty.
    Edit52->setText(boxes.paidNow);
    Edit8->setText(boxes.price);
    Edit9->setText(boxes.weight);
    Edit10->setText(boxes.amount);
}

void EntryPage::prtClick()
{
    // Run by the save after its commit: a stop here ends the save's action.
    action([&] { PrintEntryDocument(printBoxes(), qsplsb, rmkdst(), this); });
}

void EntryPage::btnfhClick()
{
    action([this] { NumberWorkLinePages(qsplsb); });
}

void EntryPage::BitBtn31Click()
{
    action([&] { OpenDocumentTemplateDesigner(rmkdst(), rrb7->isChecked(), this); });
}
