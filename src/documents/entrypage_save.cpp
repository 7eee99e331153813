// Saving the document of the entry page ("保存整张单据").
#include "documents/entrypage.h"

#include "data/datamod.h"
#include "data/session.h"
#include "data/errors.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/savedlines.h"
#include "documents/savedocument.h"
#include "services/statuspanels.h"
#include "services/action.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

void EntryPage::BitBtn2Click()
{
    action([this] {
        RequireRight(m_session, QStringLiteral("单据录入保存"));
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();
        if (Edit52->text().isEmpty())
            Edit52->setText(QStringLiteral("0"));

        SaveDocumentInput in;
        in.rights = m_session.rights();
        in.operatorCode = m_session.userCode();
        in.outbound = rrb7->isChecked();
        in.date = Edit1->text();
        in.number = Edit2->text();
        in.party = Edit3->text().trimmed();
        in.phone = Edit4->text();
        in.address = Edit5->text();
        in.handler = ComboBox2->currentText();
        in.salesperson = ComboBox4->currentText();
        in.manualNo = Edit75->text();
        in.remark = Edit78->text();
        in.paidNow = Edit52->text();
        in.stockCheck = EntryOptionsFromSettings().stockCheck;

        // The checks (the right to change a saved document among them) and
        // the questions; nothing is written before the last Yes.
        const SaveCheck check = CheckSave(in);
        if (check.outcome == SaveCheck::Outcome::Refused) {
            ShowMessage(check.message);
            Abort();
        }
        if (check.outcome == SaveCheck::Outcome::SilentStop)
            Abort();
        for (const QString &question : check.questions)
            if (!AskYesNo(question))
                Abort();

        for (QLineEdit *box : {Edit8, Edit9, Edit10})
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        Global->str_skr = ComboBox2->currentText();

        // One transaction: the save is written whole or not at all.
        const SaveResult saved = SaveDocument(in);
        reopenLinesAtLast();

        // Printed from the saved work lines, once the save is committed. The
        // slip shows as paid what the books now hold for the document. A
        // print that fails does not undo the save: its message says the
        // document was saved, and the page goes on to a new document.
        if (Global->strdyf == QLatin1String("Y")) {
            Edit52->setText(FormatGeneral(saved.recordedPaid));
            try {
                prtClick();
            } catch (const SilentAbort &) {
            } catch (const AppError &e) {
                DemoDM->democnn.rollbackIfOpen();
                ShowError(QStringLiteral("单据%1已经保存，但打印没有完成：\n%2").arg(saved.number, e.message()));
            }
        }
        BitBtn9Click();
        Edit52->clear();
        Edit57->clear();
    });
}

bool EntryPage::SaveBeforeClose()
{
    bool mayClose = true;
    action([&] {
        if (!WorkLinesUnsaved())
            return;
        mayClose = false;
        askToSaveWorkLines();
        mayClose = true;
    });
    return mayClose;
}

void EntryPage::keepOrDropWorkLines()
{
    if (WorkLinesUnsaved())
        askToSaveWorkLines();
}

void EntryPage::askToSaveWorkLines()
{
    switch (AskYesNoCancel(QStringLiteral("单据还没有保存，是否保存？"))) {
    case YesNoCancel::Yes:
        // The normal save, with its checks and questions: a refusal or a No
        // ends the running action here.
        BitBtn2Click();
        break;
    case YesNoCancel::No:
        break;
    case YesNoCancel::Cancel:
        Abort();
    }
}
