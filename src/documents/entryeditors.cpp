/*
 * Reads the entry page's controls into the plain values the logic takes: the header editor gives
 * the document kind and header values, and the lines editor gives the texts of the line being
 * entered.
 */
#include "documents/entryeditors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

void EntryHeaderEditor::fillStaffBoxes(const QStringList &names)
{
    // Both staff boxes are filled the same way. The edit text is emptied again after addItems
    // because adding items to an empty combo box makes the first one current.
    for (QComboBox *box : {ComboBox2, ComboBox4}) {
        box->clear();
        box->setEditText(QString());
        box->addItems(names);
        box->setEditText(QString());
    }
}

DocumentKind EntryHeaderEditor::kind() const
{
    return rrb7->isChecked() ? DocumentKind::Outbound : DocumentKind::Inbound;
}

DocumentHeader EntryHeaderEditor::header() const
{
    DocumentHeader h;
    h.drq = Edit1->text();
    h.djh = Edit2->text();
    h.khmc = Edit3->text().trimmed(); // a name of blanks only is no name
    h.khdh = Edit4->text();
    h.khdz = Edit5->text();
    h.jsr = ComboBox2->currentText();
    h.ywy = ComboBox4->currentText();
    // ylk is read from the hidden storage box ComboBox5, not from the paid-now box Edit52.
    h.ylk = ComboBox5->currentText();
    h.sgdh = Edit75->text();
    h.kind = kind();
    return h;
}

LineTexts EntryLinesEditor::lineTexts() const
{
    LineTexts l;
    l.spmc = Edit7->text().trimmed();
    l.xhgg = Edit6->text().trimmed();
    l.dw = ComboBox1->currentText();
    l.dj = Edit8->text();
    l.sl = Edit9->text();
    l.je = Edit10->text();
    l.sccj = Edit32->text();
    l.jx = Edit33->text();
    l.ph = Edit36->text();
    l.zl = ComboBox6->currentText();
    l.yxrq = Edit37->text();
    l.bz = Edit38->text();
    l.zkl = Edit67->text();
    l.zkdj = Edit68->text();
    l.dgtcje = Edit69->text();
    l.tcje = Edit70->text();
    l.ts = ets->text();
    l.mx = Memo1->toPlainText();
    // Box i goes to zd[i], so e1 fills zd[0] and e10 fills zd[9].
    for (int i = 0; i < 10; ++i)
        l.zd[i] = rollBoxes()[i]->text();
    return l;
}
