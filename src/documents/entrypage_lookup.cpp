// The party, goods and manufacturer lookups of the entry page.
#include "documents/entrypage.h"

#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/enteredtext.h"
#include "services/pickerdialog.h"
#include "services/manufacturerpicker.h"
#include "documents/partypicker.h"
#include "documents/goodspicker.h"
#include "master/manufacturers.h"
#include "services/action.h"
#include "services/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

void EntryPage::BitBtn7Click()
{
    action([this] {
        m_partyLookupCustomers = rrb7->isChecked();
        Query &q = qdckh;
        FindParties(q, Edit3->text(), m_partyLookupCustomers);
        if (q.isEmpty()) {
            // A new party: it is created when the first line is added.
            q.close();
            Edit4->setFocus();
            return;
        }
        if (q.recordCount() > 1) {
            TFormdckhxx picker(this, &q, m_partyLookupCustomers);
            if (RunModal(&picker) != kModalOk) {
                // Cancelled: the box holds what it held before the search.
                m_partyEntered->restore();
                Abort();
            }
        }
        Edit3->setText(q.text(QStringLiteral("khmc")));
        Edit4->setText(q.text(QStringLiteral("khdh")));
        Edit5->setText(q.text(QStringLiteral("khdz")));
        ComboBox4->setEditText(q.text(QStringLiteral("ywy")));
        Edit4->setFocus();
    });
}

void EntryPage::BitBtn8Click()
{
    action([this] {
        Query &q = qdcsp;
        FindGoodsInStock(q, QLatin1Char('%') + Edit7->text() + QLatin1Char('%'));
        if (q.isEmpty()) {
            // Goods not on file are created when the document is saved.
            q.close();
            Edit6->setFocus();
            return;
        }
        // Even a single match is shown, so the operator sees what is taken.
        TFormdcspxx picker(this, &q);
        if (RunModal(&picker) != kModalOk) {
            m_goodsEntered->restore();
            Abort();
        }
        const PickedGoods goods = PickedGoodsOf(q, kind());
        Edit69->setText(goods.dgtcje);
        Edit67->setText(goods.zkl);
        Edit6->setText(goods.xhgg);
        Edit7->setText(goods.spmc);
        ComboBox1->setEditText(goods.dw);
        Edit8->setText(goods.dj);
        Edit33->setText(goods.jx);
        Edit6->setFocus();
        if (EntryOptionsFromSettings().priceMemory) {
            const double remembered = RememberedPrice(Edit3->text(), Edit7->text(), Edit6->text(), kind());
            if (remembered != 0)
                Edit8->setText(FormatGeneral(remembered));
        }
    });
}

void EntryPage::BitBtn36Click()
{
    action([this] {
        // Blanks around the typed name are not searched for, as in the
        // party and goods lookups.
        const auto find = [](Query &found, const QString &typed) { FindManufacturers(found, typed.trimmed()); };
        Query &q = qdccj;
        find(q, Edit32->text());
        if (q.recordCount() > 1) {
            TFormdccj picker(this, &q, find);
            if (RunModal(&picker) != kModalOk)
                return;
        }
        if (!q.isEmpty())
            Edit32->setText(q.text(QStringLiteral("sccj")));
        Edit33->setFocus();
    });
}
