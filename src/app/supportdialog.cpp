/*
 * Builds the paths to the operator's guide and the support dialog that shows them. HelpFolder sits
 * under the program folder, and OperatorGuidePath adds the guide's file name to it. The dialog
 * stacks three labels over a right-aligned button: product name, version, and the guide's path
 * with instructions.
 */
#include "app/supportdialog.h"

#include "data/paths.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString HelpFolder()
{
    return ProgramDir() + QStringLiteral("帮助说明");
}

QString OperatorGuidePath()
{
    return HelpFolder() + QStringLiteral("/操作说明.html");
}

TFormzxbz::TFormzxbz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormzxbz"));
    setWindowTitle(QStringLiteral("在线技术支持"));
    Label1 = new QLabel(QStringLiteral("布匹进销存管理系统"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    // The version text comes only from kProductVersion, read as Latin-1.
    Label2 = new QLabel(QStringLiteral("版本 %1").arg(QString::fromLatin1(kProductVersion)), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // OperatorGuidePath joins with "/", so the path is converted to the platform's separators
    // before display, giving backslashes on Windows.
    Label3 = new QLabel(QStringLiteral("操作说明在程序文件夹的“帮助说明”文件夹里：\n%1\n\n"
                                       "在“在线帮助”页按“操作说明”即可打开这个文件夹。\n"
                                       "说明里讲了登录、单据录入与保存、打印、收款付款、各种报表、基础数据与导入、"
                                       "数据备份与恢复，以及程序提示数据库损坏或已在运行时该怎么办。\n"
                                       "遇到说明里没有讲到的问题，请与您的系统管理员联系。")
                            .arg(QDir::toNativeSeparators(OperatorGuidePath())),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    // Selectable so the operator can copy the path; the label opens nothing.
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BitBtn1 = new QPushButton(QStringLiteral("返回"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button, Enter closes the dialog through accept.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(8);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    setMinimumWidth(460);
}
