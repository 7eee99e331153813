/*
 * Builds the help tab from fixed widgets: visible buttons for support, backup and the help folder,
 * and hidden tools that keep their state. Each button's handler runs its work through RunAction,
 * mostly as a dialog shown modally on the stack. PageEntered reloads the manufacturer list and
 * sets the paper radios and arrears box from Global. Through the toggled connections made by
 * connectPrintOptions, those changes write back into Global. A finished restore is passed on
 * through the databaseRestored signal.
 */
#include "app/helppage.h"
#include "services/formkit.h"

#include "app/supportdialog.h"
#include "data/datamod.h"
#include "data/tglobal.h"
#include "master/cleardatadialog.h"
#include "master/backupdialog.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "master/manufacturergroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

HelpPage::HelpPage(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("TabSheet5"));
    SpeedButton27 = Named(new QPushButton(QStringLiteral("在线帮助"), this), "SpeedButton27");
    SpeedButton36 = Named(new QPushButton(QStringLiteral("数据备份"), this), "SpeedButton36");
    SpeedButton2 = Named(new QPushButton(QStringLiteral("操作说明"), this), "SpeedButton2");
    SpeedButton35 = Named(new QPushButton(QStringLiteral("报表设计"), this), "SpeedButton35");
    SpeedButton1 = Named(new QPushButton(QStringLiteral("清除单据数据"), this), "SpeedButton1");
    for (QPushButton *b : {SpeedButton27, SpeedButton36, SpeedButton2, SpeedButton35, SpeedButton1})
        b->setMinimumSize(160, 48);

    GroupBox17 = Named(new QGroupBox(QStringLiteral("生产厂家信息设置"), this), "GroupBox17");
    // Given GroupBox17 as its parent, the layout installs itself on the box, so the lines below
    // reach it through layout() without keeping the pointer.
    new QVBoxLayout(GroupBox17);
    manufacturers = new ManufacturerGroup(GroupBox17);
    GroupBox17->layout()->addWidget(manufacturers);
    GroupBox27 = Named(new QGroupBox(QStringLiteral("打印纸张大小设置"), this), "GroupBox27");
    rba2 = Named(new QRadioButton(QStringLiteral("二等份打印纸(打印纸规格：241mmX140mm)"), GroupBox27), "rba2");
    rba3 = Named(new QRadioButton(QStringLiteral("三等份打印纸(打印纸规格：241mmX93mm)"), GroupBox27), "rba3");
    rba4 = Named(new QRadioButton(QStringLiteral("A4纸张打印"), GroupBox27), "rba4");
    ccbb1 = Named(new QCheckBox(QStringLiteral("启用打印累计欠款"), GroupBox27), "ccbb1");
    // This is checked before connectPrintOptions runs, so the default writes nothing into Global.
    rba2->setChecked(true);
    auto *paper = new QVBoxLayout(GroupBox27);
    paper->addWidget(rba2);
    paper->addWidget(rba3);
    paper->addWidget(rba4);
    paper->addWidget(ccbb1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton27);
    buttons->addWidget(SpeedButton36);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton35);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(GroupBox17);
    layout->addWidget(GroupBox27);
    layout->addStretch();

    // Hidden in the shipped layout; they keep their state.
    SpeedButton35->setVisible(false);
    SpeedButton1->setVisible(false);
    GroupBox17->setVisible(false);
    GroupBox27->setVisible(false);

    connect(SpeedButton27, &QPushButton::clicked, this, &HelpPage::SpeedButton27Click);
    connect(SpeedButton36, &QPushButton::clicked, this, &HelpPage::SpeedButton36Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &HelpPage::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &HelpPage::SpeedButton1Click);
    // This runs last, after the default check above, so that check never reaches the paper
    // handlers.
    connectPrintOptions();
}

void HelpPage::PageEntered()
{
    // Any stra2 other than "2" or "3" selects rba4. For example, with an empty stra2 and rba2
    // still checked from the constructor, rba4 becomes checked, its handler runs, and Global then
    // holds "4" and "250". A radio that is already checked emits nothing and writes nothing.
    manufacturers->refresh();
    // A radio or box whose state changes runs its handler, which writes the
    // setting back.
    if (Global->stra2 == QLatin1String("2"))
        rba2->setChecked(true);
    else if (Global->stra2 == QLatin1String("3"))
        rba3->setChecked(true);
    else
        rba4->setChecked(true);
    // The box's handler runs only when this changes its state, and it then also saves the
    // settings.
    ccbb1->setChecked(Global->strdykh == QStringLiteral("是"));
}

void HelpPage::SpeedButton27Click()
{
    RunAction([&] {
        // The dialog is a local of the lambda, destroyed when the lambda returns after RunModal.
        TFormzxbz dialog(window());
        RunModal(&dialog);
    });
}

void HelpPage::SpeedButton36Click()
{
    RunAction([&] {
        TFormxtbf dialog(m_session, window());
        RunModal(&dialog);
        // This is emitted only after the modal dialog has returned, and only when it reports a
        // restore.
        if (dialog.restoredDatabase())
            emit databaseRestored();
    });
}

void HelpPage::SpeedButton2Click()
{
    RunAction([] { OpenFolderOrSay(HelpFolder(), QStringLiteral("，操作说明是其中的“操作说明.html”")); });
}

void HelpPage::SpeedButton1Click()
{
    RunAction([&] {
        TFormqcsj dialog(window());
        RunModal(&dialog);
    });
}
