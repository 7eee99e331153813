#include "app/logindialog.h"

#include "data/session.h"
#include "services/rights.h"

#include "app/login.h"
#include "data/datamod.h"
#include "data/errors.h"
#include "data/integrity.h"
#include "data/paths.h"
#include "data/tglobal.h"
#include "services/action.h"
#include "services/prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormdl::TFormdl(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TFormdl"));
    setWindowTitle(QStringLiteral("用户登陆"));
    // No close box: the way out is "退出".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(QStringLiteral("员工/用户编号"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Label2 = new QLabel(QStringLiteral("密码"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The hint never states a password.
    Label3 = new QLabel(QStringLiteral("提示：初始密码请向系统管理员索取"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label3);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormdl::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormdl::BitBtn2Click);
    ComboBox1->installEventFilter(this);
    if (ComboBox1->lineEdit())
        ComboBox1->lineEdit()->installEventFilter(this);
    Edit1->installEventFilter(this);
}

bool TFormdl::FormShow()
{
    try {
        // Copies that were killed left files as large as the database (a
        // restore's incoming copy beside the live file, close-time copies
        // and backups under their temporary names); the program lock is
        // held, so no copy of another run is under way.
        RemoveLeftoversOfKilledCopies();
        // A damaged file is not worked on. The check reads the whole file,
        // so it runs only when the file changed since it last passed (at the
        // last close): after a crash, or when the file was changed or
        // replaced outside the program. (Asked before the file is opened,
        // which puts its write-ahead log beside it.)
        const bool unchanged = UnchangedSinceCheck(DatabasePath());
        {
            // The first opening of an older file builds its summaries from
            // the lines (seconds, once, on years of books).
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restore {
                ~Restore() { QApplication::restoreOverrideCursor(); }
            } restore;
            DemoDM->Reconnect();
        }
        const QString keptCopy = DemoDM->democnn.pageSizeSafetyCopy();
        if (!keptCopy.isEmpty())
            ShowMessage(PageSizeConvertedMessage(keptCopy));
        const QString notConverted = DemoDM->democnn.pageSizeNotConverted();
        if (!notConverted.isEmpty())
            ShowMessage(PageSizeNotConvertedMessage(notConverted));
        if (!unchanged || !keptCopy.isEmpty()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const QString damage = DatabaseDamage(DemoDM->democnn);
            QApplication::restoreOverrideCursor();
            if (!damage.isEmpty()) {
                DemoDM->democnn.close();
                ShowMessage(DamagedDatabaseMessage(DatabasePath(), damage, false));
                return false;
            }
        }
        const QStringList numbers = StaffNumbers();
        ComboBox1->clear();
        ComboBox1->addItems(numbers);
        ComboBox1->setEditText(Global->strjczy);
        Edit1->clear();
        return true;
    } catch (const DamagedDatabaseError &e) {
        ShowMessage(DamagedDatabaseMessage(DatabasePath(), e.message(), false));
        return false;
    } catch (const ReadOnlyDatabaseError &e) {
        DemoDM->democnn.close();
        ShowMessage(e.message());
        return false;
    } catch (const DiskFullError &e) {
        DemoDM->democnn.close();
        ShowMessage(e.message());
        return false;
    } catch (const AppError &) {
        ShowMessage(QStringLiteral("data error"));
        return false;
    }
}

void TFormdl::BitBtn1Click()
{
    RunAction([&] {
        const QString userNo = ComboBox1->currentText();
        if (userNo.isEmpty()) {
            ShowMessage(QStringLiteral("用户编号不能为空"));
            ComboBox1->setFocus();
            return;
        }
        const std::optional<Session::Operator> found = CheckLogin(userNo, Edit1->text());
        if (!found) {
            ShowMessage(QStringLiteral("用户编号或密码不对！"));
            // Ready for the next try: the password typed anew replaces the old.
            Edit1->setFocus();
            Edit1->selectAll();
            return;
        }
        Global->strjczy = userNo;
        // A settings file that cannot be written shows its error; the login
        // still goes through with the values in memory.
        RunAction([] { Global->SaveSettings(); });
        Edit1->clear();
        m_session.logIn(*found);
        accept();
    });
}

void TFormdl::BitBtn2Click()
{
    m_session.logOut();
    reject();
}

void TFormdl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The last login's number is offered: the operator types the password.
    if (ComboBox1->currentText().isEmpty())
        ComboBox1->setFocus();
    else
        Edit1->setFocus();
}

void TFormdl::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the dialog: "退出" is the way out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormdl::eventFilter(QObject *watched, QEvent *event)
{
    // A password is never mended in part (its characters are not shown):
    // however the box takes the focus (Tab, a click, the dialog active
    // again after a refusal), its text is selected once the event that
    // brought the focus is done (a click would otherwise place the cursor),
    // so what is typed replaces it.
    if (watched == Edit1 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Edit1, &QLineEdit::selectAll);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == Edit1) {
                BitBtn1->click();
                return true;
            }
            if (watched == ComboBox1 || watched == ComboBox1->lineEdit()) {
                Edit1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
