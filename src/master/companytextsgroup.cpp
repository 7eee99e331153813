/*
 * Builds the group of company text boxes and option boxes and ties them to the global settings. 保存
 * checks the operator's right and saves the texts through SaveCompanyTexts. Each option box runs
 * optionClick when toggled; that handler needs the same right only for a real change and writes
 * the setting at once. refresh() and showStartupTexts() load the boxes from the settings, and an
 * event filter keeps Edit66 to digits.
 */
#include "master/companytextsgroup.h"

#include "data/session.h"
#include "data/tglobal.h"
#include "master/companytexts.h"
#include "services/action.h"
#include "services/formkit.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This right is needed both for 保存 and for changing an option.
const QString kRight = QStringLiteral("基础数据管理");

// QChar(8) is the backspace character that a key may send as text. An empty text counts as true.
bool isDigitsOrBackspace(const QString &text)
{
    for (QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QChar(8))
            return false;
    return true;
}

} // namespace

CompanyTextsGroup::CompanyTextsGroup(Session &session, QWidget *parent) : QGroupBox(parent), m_session(session)
{
    setObjectName(QStringLiteral("CompanyTextsGroup"));

    Label44 = NamedLabel(this, "Label44", QStringLiteral("公司名称"));
    Label45 = NamedLabel(this, "Label45", QStringLiteral("公司电话"));
    Label46 = NamedLabel(this, "Label46", QStringLiteral("公司地址"));
    Label85 = NamedLabel(this, "Label85", QStringLiteral("小数点位数"));
    Label101 = NamedLabel(this, "Label101", QStringLiteral("银行帐号"));
    Label102 = NamedLabel(this, "Label102", QStringLiteral("几联纸设置"));
    Edit29 = NamedBox(this, "Edit29");
    Edit30 = NamedBox(this, "Edit30");
    Edit31 = NamedBox(this, "Edit31");
    Edit66 = NamedBox(this, "Edit66");
    Edit76 = NamedBox(this, "Edit76");
    Edit77 = NamedBox(this, "Edit77");
    // Enter presses it while it has the focus.
    BitBtn30 = NamedButton(this, "BitBtn30", QStringLiteral("保存"));
    cbdy = Named(new QCheckBox(QStringLiteral("在单据录入时点保存按钮直接打印单据"), this), "cbdy");
    cbkc = Named(new QCheckBox(QStringLiteral("启用库存不足时，不让出库"), this), "cbkc");
    cbjy = Named(new QCheckBox(QStringLiteral("启用记忆进价销售价功能"), this), "cbjy");
    for (QCheckBox *box : {cbdy, cbkc, cbjy})
        box->setStyleSheet(QStringLiteral("QCheckBox { color: blue; }"));

    auto *texts = new QGridLayout;
    // Each caption shares a grid row with its box, and the box column takes the spare width.
    const std::pair<QLabel *, QLineEdit *> rows[] = {{Label44, Edit29}, {Label45, Edit30},  {Label46, Edit31},
                                                     {Label85, Edit66}, {Label101, Edit76}, {Label102, Edit77}};
    int row = 0;
    for (const auto &[label, box] : rows) {
        texts->addWidget(label, row, 0);
        texts->addWidget(box, row, 1);
        ++row;
    }
    texts->setColumnStretch(1, 1);
    auto *button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(BitBtn30);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(button);
    layout->addWidget(cbdy);
    layout->addWidget(cbkc);
    layout->addWidget(cbjy);
    layout->addStretch();

    // Hidden in the shipped layout; they keep their values.
    Label85->setVisible(false);
    Edit66->setVisible(false);
    Label101->setVisible(false);
    Edit76->setVisible(false);

    // Edit66 gets the filter below, which keeps its input to digits.
    Edit66->installEventFilter(this);
    // Enter walks the texts to "保存", which Enter presses.
    EnterMovesTo(Edit29, Edit30);
    EnterMovesTo(Edit30, Edit31);
    EnterMovesTo(Edit31, Edit77);
    EnterMovesTo(Edit77, BitBtn30);
    connect(BitBtn30, &QPushButton::clicked, this, [this] { BitBtn30Click(); });
    // Ticking a box from code runs its handler as a click would.
    connect(cbdy, &QCheckBox::toggled, this, [this] { cbdyClick(); });
    connect(cbkc, &QCheckBox::toggled, this, [this] { cbkcClick(); });
    connect(cbjy, &QCheckBox::toggled, this, [this] { cbjyClick(); });
}

void CompanyTextsGroup::refresh()
{
    Edit29->setText(Global->str_gsmc);
    Edit30->setText(Global->str_gsdh);
    Edit31->setText(Global->str_gsdz);
    // setChecked on a box whose state changes fires toggled. That option is then written back as
    // "Y" or "N" matching its setting, with no right needed because nothing differs.
    cbdy->setChecked(OptionIsOn(EntryOption::PrintAfterSave));
    cbkc->setChecked(OptionIsOn(EntryOption::StockCheck));
    cbjy->setChecked(OptionIsOn(EntryOption::PriceMemory));
    Edit66->setText(Global->strws);
}

void CompanyTextsGroup::showStartupTexts()
{
    Edit76->setText(Global->stryh_r);
    Edit77->setText(Global->strjlz_r);
}

void CompanyTextsGroup::BitBtn30Click()
{
    RunAction([&] {
        RequireRight(m_session, kRight);
        // The hidden box shows the same "2" that SaveCompanyTexts stores, whatever was typed.
        Edit66->setText(QString::fromLatin1(kDecimalPlaces));
        // The brace order follows CompanyTexts: name, phone, address, bank line (Edit76), copies
        // legend (Edit77).
        SaveCompanyTexts({Edit29->text(), Edit30->text(), Edit31->text(), Edit76->text(), Edit77->text()});
        ShowMessage(QStringLiteral("保存成功！"));
    });
}

void CompanyTextsGroup::optionClick(QCheckBox *box, int option)
{
    RunAction([&] {
        const auto which = static_cast<EntryOption>(option);
        const bool on = box->isChecked();
        // Changing an option needs the right the group's "保存" needs; a
        // refused click puts the tick back. (The page showing the setting
        // writes back the same value and needs no right.)
        if (on != OptionIsOn(which) && !m_session.allows(kRight)) {
            {
                // Blocking signals keeps the untick from firing toggled and running this handler
                // again.
                const QSignalBlocker quiet(box);
                box->setChecked(!on);
            }
            RequireRight(m_session, kRight);
        }
        SetEntryOption(which, on);
    });
}

void CompanyTextsGroup::cbdyClick()
{
    optionClick(cbdy, static_cast<int>(EntryOption::PrintAfterSave));
}

void CompanyTextsGroup::cbkcClick()
{
    optionClick(cbkc, static_cast<int>(EntryOption::StockCheck));
}

void CompanyTextsGroup::cbjyClick()
{
    optionClick(cbjy, static_cast<int>(EntryOption::PriceMemory));
}

bool CompanyTextsGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Only Edit66's events are filtered; all others go straight to the base class.
    if (watched == Edit66) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Backspace, focus and navigation keys and Ctrl shortcuts pass;
            // every other typed character is dropped.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
                || key->key() == Qt::Key_Escape || (key->modifiers() & Qt::ControlModifier))
                return false;
            // Keys with no text, such as arrows, pass. A text such as "a" is swallowed by
            // returning true, while "7" passes.
            if (!key->text().isEmpty() && !isDigitsOrBackspace(key->text()))
                return true;
        } else if (event->type() == QEvent::InputMethod) {
            auto *input = static_cast<QInputMethodEvent *>(event);
            // Composed text is kept but cut down to ASCII digits: a commit of "12ab" reaches
            // Edit66 as "12", and full-width digits are dropped too.
            if (!isDigitsOrBackspace(input->commitString())) {
                QString digits;
                for (QChar c : input->commitString())
                    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                        digits += c;
                input->setCommitString(digits);
            }
        }
    }
    // The event, with any cut commit string, goes on through the base class's filter.
    return QGroupBox::eventFilter(watched, event);
}
