// The lines of the entry page: adding, clearing, changing and deleting a
// line, the detail weights, and the boxes computed from others.
#include "documents/entrypage.h"

#include "data/session.h"
#include "documents/savedlines.h"
#include "data/errors.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "services/pickerdialog.h"
#include "services/statuspanels.h"
#include "documents/lineeditdialog.h"
#include "documents/rollweightsdialog.h"
#include "services/weightlist.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

bool emptyOrZero(const QLineEdit *box)
{
    return box->text().isEmpty() || box->text() == QLatin1String("0");
}

double value(const QLineEdit *box)
{
    return StrToFloat(box->text());
}

// Runs one rule of the computed boxes: a text that does not convert ends the
// rule silently and the box it would have written keeps its text.
template <typename F>
void quietly(F rule)
{
    try {
        rule();
    } catch (const ConvertError &) {}
}

} // namespace

// --- Adding a line

void EntryPage::BitBtn5Click()
{
    action([this] {
        CheckLineBoxes(header(), lineTexts());
        Global->str_ywy = ComboBox4->currentText();
        Global->str_skr = ComboBox2->currentText();
        QList<QLineEdit *> numeric = {Edit8, Edit9, Edit10, Edit67, Edit68, Edit69, Edit70};
        for (QLineEdit *box : rollBoxes())
            numeric << box;
        numeric << ets;
        for (QLineEdit *box : numeric)
            if (box->text().isEmpty())
                box->setText(QStringLiteral("0"));
        Edit67->setText(QStringLiteral("1"));

        try {
            AddWorkLine(header(), lineTexts(), EntryOptionsFromSettings());
        } catch (const StockRefusal &refusal) {
            // The weight is what is refused: the next keys replace it.
            ShowMessage(refusal.message());
            Edit9->setFocus();
            Edit9->selectAll();
            Abort();
        }

        writeTotals();
        BitBtn1Click();
        if (Edit8->text() == QLatin1String("0"))
            Edit8->clear();
        if (Edit9->text() == QLatin1String("0"))
            Edit9->clear();
        reopenLinesAtLast();
    });
}

void EntryPage::BitBtn1Click()
{
    action([this] {
        // The staff lists are read again, but the header's handler and
        // salesperson stay as shown: clearing the line boxes never changes
        // the document (a changed line of a reloaded document would
        // otherwise take the last salesperson used, or none, into its save).
        // After an added line they are the values just remembered anyway.
        const QString handler = ComboBox2->currentText();
        const QString salesperson = ComboBox4->currentText();
        const QStringList names = StaffNameList();
        fillStaffBoxes(names);
        emit staffListForMasterPage(names);
        ComboBox4->setEditText(salesperson);
        ComboBox2->setEditText(handler);
        fillUnits();
        for (QLineEdit *box : {Edit6, Edit7})
            box->clear();
        ComboBox1->setEditText(QString());
        for (QLineEdit *box : {Edit8, Edit9, Edit10, Edit32, Edit33, Edit36, Edit67, Edit68, Edit69, Edit70})
            box->clear();
        Edit38->clear();
        for (QLineEdit *box : rollBoxes())
            box->clear();
        ets->clear();
        Memo1->clear();
        Edit6->setFocus();
        reopenLinesAtLast();
        if (Edit8->text() == QLatin1String("0"))
            Edit8->clear();
        if (Edit9->text() == QLatin1String("0"))
            Edit9->clear();
    });
}

// --- Computed boxes

void EntryPage::Edit8Change()
{
    action([this] {
        quietly([this] {
            if (!emptyOrZero(Edit9) && !emptyOrZero(Edit8))
                Edit10->setText(LineAmountText(value(Edit9), value(Edit8)));
            if (!Edit8->text().isEmpty() && !Edit67->text().isEmpty()) {
                Edit67->setText(QStringLiteral("1"));
                Edit68->setText(FormatGeneral(value(Edit67) * value(Edit8)));
            }
        });
    });
}

void EntryPage::Edit9Change()
{
    action([this] {
        comjeClick();
        quietly([this] {
            if (!emptyOrZero(Edit9) && !emptyOrZero(Edit8))
                Edit10->setText(LineAmountText(value(Edit9), value(Edit8)));
            if (Edit69->text().isEmpty())
                Edit69->setText(QStringLiteral("0"));
            if (!Edit9->text().isEmpty())
                Edit70->setText(LineAmountText(value(Edit9), value(Edit69)));
        });
    });
}

void EntryPage::Edit67Change()
{
    action([this] {
        quietly([this] {
            if (!Edit8->text().isEmpty() && !Edit67->text().isEmpty())
                Edit68->setText(FormatGeneral(value(Edit67) * value(Edit8)));
            if (Edit69->text().isEmpty())
                Edit69->setText(QStringLiteral("0"));
            if (value(Edit67) != 0)
                Edit69->setText(FormatGeneral(value(Edit67) * value(Edit69)));
        });
    });
}

void EntryPage::Edit68Change()
{
    comjeClick();
}

void EntryPage::Edit69Change()
{
    action([this] {
        quietly([this] {
            if (Edit69->text().isEmpty())
                Edit69->setText(QStringLiteral("0"));
            if (!Edit9->text().isEmpty())
                Edit70->setText(LineAmountText(value(Edit9), value(Edit69)));
        });
    });
}

void EntryPage::Edit10Change()
{
    // A typed amount stands until the price or the weight changes.
}

void EntryPage::e1Change()
{
    comjeClick();
}

void EntryPage::e9Change()
{
    comjeClick();
}

// --- Detail weights

void EntryPage::BitBtn92Click()
{
    action([this] {
        const QString mx = Memo1->toPlainText();
        const auto weights = EditDetailWeights(this, mx, !mx.isEmpty());
        if (!weights)
            return;
        Memo1->setPlainText(weights->mx);
        ets->setText(QString::number(weights->rolls));
        Edit9->setText(FormatGeneral(weights->weight));
    });
}

// --- Changing a line

void EntryPage::BitBtn12Click()
{
    action([this] {
        // The same right as the double click and the deletion: a line of a
        // saved document is changed only with "修改删除" (or "所有").
        requireLineRight();
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();
        CheckHeaderBoxes(header());
        if (Edit8->text().isEmpty())
            Edit8->setText(QStringLiteral("0"));
        if (Edit9->text().isEmpty())
            Edit9->setText(QStringLiteral("0"));
        const bool saved = DocumentHasSavedLines(Edit2->text());
        const qint64 iid = lines.integer(QStringLiteral("iid"));
        const EntryOptions options = EntryOptionsFromSettings();

        try {
            TFormxgyh dialog(this);
            dialog.setSaved(saved);
            dialog.LoadLine(lines);
            // A changed weight (typed, or summed from the detail weights)
            // is tested against the stock before the dialog closes, so the
            // operator corrects it there. A weight that does not convert is
            // left to the change, which reports it.
            if (kind() == DocumentKind::Outbound && options.stockCheck)
                dialog.setLineTest([this, iid](const LineTexts &line) {
                    double weight = 0;
                    try {
                        weight = StrToFloat(line.sl);
                    } catch (const ConvertError &) {
                        return;
                    }
                    CheckGoodsStock(header().djh, line.spmc, line.xhgg, weight, iid);
                });
            if (RunModal(&dialog) == kModalOk) {
                for (QLineEdit *box : {dialog.e1, dialog.e2, dialog.e3, dialog.e4, dialog.e5, dialog.e6, dialog.e7,
                                       dialog.e8, dialog.e9, dialog.e10})
                    if (box->text().isEmpty())
                        box->setText(QStringLiteral("0"));
                UpdateWorkLine(iid, header(), dialog.lineTexts(), options);
            }
        } catch (...) {
            // The line boxes are cleared also when the change failed.
            BitBtn1Click();
            throw;
        }
        BitBtn1Click();

        OpenWorkLines(lines);
        LocateRow(lines, m_session.lastRowId);
        ShowWeightList(Memo3, lines.text(QStringLiteral("mx")));
        writeTotals();
    });
}

void EntryPage::DBGrid1DblClick()
{
    action([this] {
        requireLineRight();
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();

        const QString djh = lines.text(QStringLiteral("djh"));
        const QString djlx = lines.text(QStringLiteral("djlx"));
        Edit1->setText(lines.text(QStringLiteral("drq")));
        Edit2->setText(djh);
        Edit75->setText(lines.text(QStringLiteral("sgdh")));
        Edit3->setText(lines.text(QStringLiteral("khmc")));
        Edit4->setText(lines.text(QStringLiteral("khdh")));
        Edit5->setText(lines.text(QStringLiteral("khdz")));
        ComboBox2->setEditText(lines.text(QStringLiteral("jsr")));
        Edit6->setText(lines.text(QStringLiteral("xhgg")));
        Edit7->setText(lines.text(QStringLiteral("spmc")));
        ComboBox1->setEditText(lines.text(QStringLiteral("dw")));
        Edit8->setText(lines.text(QStringLiteral("dj")));
        Edit9->setText(lines.text(QStringLiteral("sl")));
        Edit10->setText(lines.text(QStringLiteral("je")));
        for (int i = 0; i < 8; ++i)
            rollBoxes()[i]->setText(lines.text(QStringLiteral("zd%1").arg(i + 1)));
        ets->setText(lines.text(QStringLiteral("ts")));
        Memo1->setPlainText(lines.text(QStringLiteral("mx")));
        ComboBox4->setEditText(lines.text(QStringLiteral("ywy")));
        ComboBox5->setEditText(lines.text(QStringLiteral("ylk")));
        Edit32->setText(lines.text(QStringLiteral("sccj")));
        Edit33->setText(lines.text(QStringLiteral("jx")));
        Edit36->setText(lines.text(QStringLiteral("ph")));
        const QDate expiry = lines.date(QStringLiteral("yxrq"));
        Edit37->setText(expiry.isValid() ? DateToText(expiry) : QString());
        ComboBox6->setEditText(lines.text(QStringLiteral("zl")));

        // Selecting the other kind starts a new document of that kind.
        if (djlx == QLatin1String("出库单"))
            rrb7->setChecked(true);
        else if (djlx == QLatin1String("入库单"))
            rrb8->setChecked(true);
        Edit2->setText(djh);

        if (const auto saved = ReadSavedHeader(djh)) {
            ComboBox4->setEditText(saved->ywy);
            Edit52->setText(saved->yfkje);
            Edit57->setText(saved->sfth);
            Edit78->setText(saved->zbz);
            const bool returned = Edit57->text() == QLatin1String("是");
            Edit57->setVisible(returned);
            Label27->setVisible(returned);
        }
        if (const auto paid = FirstSettlementAmount(Edit2->text()))
            Edit52->setText(FormatGeneral(*paid));

        BitBtn12Click();
    });
}

// --- Deleting a line

void EntryPage::BitBtn13Click()
{
    action([this] {
        requireLineRight();
        Query &lines = qsplsb;
        if (!lines.active() || lines.isEmpty())
            Abort();
        if (!AskYesNo(QStringLiteral("您确定要删除型号规格为") + lines.text(QStringLiteral("xhgg"))
                      + QStringLiteral("的一行记录吗？")))
            Abort();
        DeleteWorkLine(lines.integer(QStringLiteral("iid")));
        BitBtn1Click();
        writeTotals();
    });
}
