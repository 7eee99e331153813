/*
 * Runs the backup-and-restore dialog. Three radio buttons choose the default backup folder, a
 * typed folder or a restore source, and enable the matching boxes. A backup checks the folder,
 * then copies the database with BackupDatabase under a wait cursor. A restore needs the
 * administrator and a confirmation, then calls RestoreDatabase with the close-time folder for the
 * safety copy and shows one message per RestoreResult. The close-time folder lives in
 * Global->strautopath and is saved on show, on choosing and on close.
 */
#include "master/backupdialog.h"
#include "services/formkit.h"

#include "data/paths.h"
#include "data/salessummary.h"
#include "data/tglobal.h"
#include "master/backuprestore.h"
#include "services/action.h"
#include "services/dialogs.h"
#include "services/prompt.h"
#include "services/rights.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {
const QString kNotice = QStringLiteral("提示");

// The name "backup" appended to ProgramDir(); also the close-time folder when none is set.
QString defaultBackupFolder()
{
    return ProgramDir() + QStringLiteral("backup");
}

// A chosen folder that cannot take a file is refused with its chooser's caption.
QString chooseWritableFolder(QWidget *owner, const QString &caption, const QString &errorCaption, const QString &start)
{
    // An empty chooser result returns empty, and callers then leave their box as it was.
    const QString folder = ChooseFolder(owner, caption, start);
    if (folder.isEmpty())
        return QString();
    if (!FolderIsWritable(folder)) {
        ShowMessageCaptioned(errorCaption,
                             QStringLiteral("所选文件夹不能写入（只读或没有权限），请选择其他文件夹！\n%1")
                                 .arg(QDir::toNativeSeparators(folder)));
        return QString();
    }
    return QDir::cleanPath(folder);
}
} // namespace

// Relative paths are refused even when such a folder exists, since they would resolve against the
// working folder; e.g. "backup" is refused, while "D:/bak" passes when it is an existing folder
// that a probe file can be made in.
QString BackupFolderRefusal(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (folder.isEmpty() || QDir::isRelativePath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("路径不存在，不能备份！\n%1\n请输入一个已有文件夹的完整路径，或者用“...”选择文件夹。")
            .arg(shown);
    if (!FolderIsWritable(folder))
        return QStringLiteral("路径不能写入（只读或没有权限），不能备份！\n%1").arg(shown);
    return QString();
}

// The probe is a uniquely named temporary file; QTemporaryFile removes it when probe goes out of
// scope, so the test leaves nothing behind.
bool FolderIsWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".fabricdesk-probe-XXXXXX")));
    return probe.open();
}

// Builds and lays out every control and wires the radio buttons and buttons. FormShow runs last,
// so the boxes are filled before the dialog is first shown.
TFormxtbf::TFormxtbf(const Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("TFormxtbf"));
    setWindowTitle(QStringLiteral("数据备份与恢复"));

    Image1 = Named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_DriveHDIcon));
    RadioButton1 = Named(new QRadioButton(QStringLiteral("备份到系统默认路径"), this), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(QStringLiteral("备份到指定路径"), this), "RadioButton2");
    Label1 = Named(new QLabel(QStringLiteral("路径:"), this), "Label1");
    Edit1 = Named(new QLineEdit(this), "Edit1");
    BitBtn4 = Named(new QPushButton(QStringLiteral("..."), this), "BitBtn4");
    rb3 = Named(new QRadioButton(QStringLiteral("数据恢复时需选择的源数据路径"), this), "rb3");
    Edit2 = Named(new QLineEdit(this), "Edit2");
    BitBtn5 = Named(new QPushButton(QStringLiteral("..."), this), "BitBtn5");
    BitBtn1 = Named(new QPushButton(QStringLiteral("备份"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("恢复"), this), "BitBtn2");
    BitBtn3 = Named(new QPushButton(QStringLiteral("关闭"), this), "BitBtn3");
    GroupBox44 = Named(new QGroupBox(QStringLiteral("自动备份目录设置(退出软件时，会自动备份到指定的目录下)"), this),
                       "GroupBox44");
    Label237 = Named(new QLabel(QStringLiteral("自动备份目录"), GroupBox44), "Label237");
    Edit213 = Named(new QLineEdit(GroupBox44), "Edit213");
    BitBtn151 = Named(new QPushButton(QStringLiteral("选择备份目录"), GroupBox44), "BitBtn151");

    // Starts in default-folder mode: the folder box and its chooser are disabled, and Edit2 is
    // disabled with its chooser hidden.
    RadioButton1->setChecked(true);
    Edit1->setEnabled(false);
    BitBtn4->setEnabled(false);
    Edit2->setEnabled(false);
    BitBtn5->setVisible(false);
    // The small "..." buttons are mouse buttons.
    for (QPushButton *b : {BitBtn4, BitBtn5}) {
        // Taking no focus, a "..." button leaves the focus in its path box when clicked, so
        // Edit2's focus-out cannot hide BitBtn5 before its click lands.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(32);
    }
    // With autoDefault off, Enter typed in a path box presses none of these buttons.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn151})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0, 1, 3);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(BitBtn4, 2, 2);
    grid->addWidget(rb3, 3, 0, 1, 3);
    grid->addWidget(Edit2, 4, 1);
    grid->addWidget(BitBtn5, 4, 2);
    grid->setColumnStretch(1, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(grid, 1);
    auto *automatic = new QHBoxLayout(GroupBox44);
    automatic->addWidget(Label237);
    automatic->addWidget(Edit213, 1);
    automatic->addWidget(BitBtn151);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBox44);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    // Each radio reacts only when it turns on; the toggled(false) of the one being left does
    // nothing.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(rb3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb3Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormxtbf::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormxtbf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormxtbf::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormxtbf::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormxtbf::BitBtn5Click);
    connect(BitBtn151, &QPushButton::clicked, this, &TFormxtbf::BitBtn151Click);
    // The file chooser shows while Edit2 has the focus. The path is taken as
    // typed: it needs its separators (and may hold any character a file name
    // can), so no key is swallowed.
    OnFocusIn(Edit2, [this] { BitBtn5->setVisible(true); });
    OnFocusOut(Edit2, [this] { BitBtn5->setVisible(false); });
    FormShow();
}

// Refills the default folder and shows the restore controls. When strautopath is empty it takes
// the default folder, and the settings are saved so that default is stored.
void TFormxtbf::FormShow()
{
    RunAction([&] {
        Edit1->setText(defaultBackupFolder());
        // The restore's controls are shown, its "..." among them.
        for (QWidget *w : {static_cast<QWidget *>(BitBtn2), static_cast<QWidget *>(rb3), static_cast<QWidget *>(Edit2),
                           static_cast<QWidget *>(BitBtn5)})
            w->setVisible(true);
        if (Global->strautopath.isEmpty())
            Global->strautopath = defaultBackupFolder();
        Edit213->setText(Global->strautopath);
        Global->SaveSettings();
    });
}

// Resets Edit1 to the default folder, so a path typed in the other mode is dropped.
void TFormxtbf::RadioButton1Click()
{
    Edit1->setText(defaultBackupFolder());
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    BitBtn4->setEnabled(false);
}

// Keeps Edit1's current text, which is the default folder at first.
void TFormxtbf::RadioButton2Click()
{
    Edit1->setEnabled(true);
    BitBtn4->setEnabled(true);
    Edit2->setEnabled(false);
    Edit1->setFocus();
}

// Focusing Edit2 also shows its "..." button through the focus-in hook.
void TFormxtbf::rb3Click()
{
    Edit2->setEnabled(true);
    Edit1->setEnabled(false);
    Edit2->setFocus();
}

// A backup is refused in restore mode. Otherwise the folder is checked and must not be the
// program's own folder, and only then is the file copied.
void TFormxtbf::BitBtn1Click()
{
    RunAction([&] {
        if (rb3->isChecked()) {
            ShowMessage(QStringLiteral("请您先选择恢复路径！"));
            return;
        }
        const QString folder = Edit1->text().trimmed();
        // Only the default folder beside the program is made when missing;
        // a typed folder must be there already, never made from a typo.
        if (RadioButton1->isChecked() && !QFileInfo(folder).isDir())
            QDir().mkdir(folder);
        const QString refusal = BackupFolderRefusal(folder);
        if (!refusal.isEmpty()) {
            ShowMessageCaptioned(kNotice, refusal);
            return;
        }
        // SamePath compares canonical paths, so the program folder reached through "." or ".."
        // segments or a link is still caught; a path that does not resolve never matches. The
        // backup file takes the database file's name (BackupFilePath).
        if (SamePath(folder, ProgramDir())) {
            ShowMessageCaptioned(kNotice, QStringLiteral("备份路径不对，不能备份！"));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool copied = false;
        WriteFailure failure;
        // The catch restores the wait cursor before rethrowing, so an exception from
        // BackupDatabase never leaves it set.
        try {
            copied = BackupDatabase(folder, &failure);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // On failure the errno and path in failure become the cause shown by BackupFailureMessage.
        if (!copied) {
            ShowMessageCaptioned(kNotice, BackupFailureMessage(folder, failure));
            return;
        }
        ShowMessageCaptioned(kNotice, QStringLiteral("数据备份完毕\n备份文件：%1")
                                          .arg(QDir::toNativeSeparators(QDir::cleanPath(BackupFilePath(folder)))));
        accept();
    });
}

void TFormxtbf::BitBtn2Click()
{
    RunAction([&] {
        RequireAdministrator(m_session);
        const QString source = Edit2->text().trimmed();
        // The source is read only in restore mode; a path left in Edit2 while another mode is
        // chosen is not used.
        if (!rb3->isChecked() || source.isEmpty()) {
            ShowMessage(QStringLiteral("请您先选择需恢复的源数据路径！"));
            return;
        }
        if (!AskYesNoCaptioned(
                kNotice, QStringLiteral("您确定要恢复数据吗?数据如果被恢复,则原有的数据将被覆盖,且不可重新恢复!")))
            return;
        if (!QFileInfo(source).isFile()) {
            ShowMessageCaptioned(kNotice, QStringLiteral("以前备份的路径或文件找不到,不能恢复！"));
            return;
        }
        // Restoring from the live database file itself is refused, whatever spelling of its path
        // was typed.
        if (SamePath(source, DatabasePath())) {
            ShowMessageCaptioned(kNotice, QStringLiteral("以前备份的路径或文件不对，不能备份！"));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RestoreOutcome outcome;
        // The safety copy of the live file goes to the close-time folder, or the default folder
        // when none is set; RestoreFailureMessage names the same folder.
        const QString safetyFolder = Global->strautopath.isEmpty() ? defaultBackupFolder() : Global->strautopath;
        try {
            outcome = RestoreDatabase(source, safetyFolder);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // Only Restored sets m_restored, which callers read through restoredDatabase; the other
        // results report that the original data did not change.
        switch (outcome.result) {
        case RestoreResult::Restored:
            m_restored = true;
            ShowMessageCaptioned(kNotice, QStringLiteral("数据已经恢复!"));
            accept();
            return;
        case RestoreResult::ForeignSchema:
            // At most the first five lines of the list of foreign objects are shown; e.g. eight
            // names show five.
            ShowMessageCaptioned(kNotice,
                                 QStringLiteral("所选文件含有本系统没有建立过的数据库对象，不能恢复！\n%1\n%2\n"
                                                "原有的数据没有改变。")
                                     .arg(QDir::toNativeSeparators(source),
                                          outcome.detail.split(QLatin1Char('\n')).mid(0, 5).join(QLatin1Char('\n'))));
            return;
        case RestoreResult::NotADatabase:
            ShowMessageCaptioned(kNotice,
                                 QStringLiteral("所选文件不是本系统的数据库（或者密码不同、文件已损坏），不能恢复！\n"
                                                "%1\n原有的数据没有改变。")
                                     .arg(QDir::toNativeSeparators(source)));
            return;
        // Shows the file's data version beside this program's kSalesSummaryVersion.
        case RestoreResult::NewerVersion:
            ShowMessageCaptioned(kNotice,
                                 QStringLiteral("所选文件是新版本的本系统建立的，本程序不能使用它，不能恢复！\n"
                                                "请先把本程序升级到新版本，然后再恢复。\n%1\n原有的数据没有改变。\n"
                                                "（数据版本 %2，本程序的数据版本 %3）")
                                     .arg(QDir::toNativeSeparators(source))
                                     .arg(outcome.version)
                                     .arg(kSalesSummaryVersion));
            return;
        case RestoreResult::CopyFailed:
            ShowMessageCaptioned(kNotice, RestoreFailureMessage(outcome, source, safetyFolder));
            return;
        }
    });
}

void TFormxtbf::BitBtn3Click()
{
    reject();
}

// The chooser starts at the current folder; a cancelled or unwritable choice leaves Edit1 as it
// was.
void TFormxtbf::BitBtn4Click()
{
    RunAction([&] {
        const QString folder =
            chooseWritableFolder(this, QStringLiteral("确定路径"), QStringLiteral("瀚屿软件提示"), Edit1->text());
        if (!folder.isEmpty())
            Edit1->setText(folder);
    });
}

// The button is hidden after the chooser closes, whether or not a file was chosen; Edit2 getting
// the focus again shows it.
void TFormxtbf::BitBtn5Click()
{
    RunAction([&] {
        const QString file = ChooseOpenFile(this, QStringLiteral("选择备份的数据库文件"), Edit2->text(),
                                            QStringLiteral("数据库文件 (*.mdb);;mdb文件 (*.mdb)"));
        if (!file.isEmpty())
            Edit2->setText(file);
        BitBtn5->setVisible(false);
    });
}

// A chosen close-time folder is stored and saved at once, not only when the dialog closes.
void TFormxtbf::BitBtn151Click()
{
    RunAction([&] {
        const QString folder =
            chooseWritableFolder(this, QStringLiteral("自动备份路径选择"), QStringLiteral("软件提示"), Edit213->text());
        if (folder.isEmpty())
            return;
        Edit213->setText(folder);
        Global->strautopath = folder;
        Global->SaveSettings();
    });
}

// Every way of closing passes through here, accept and reject among them, so a folder typed into
// Edit213 by hand is stored too. An emptied box leaves the stored folder as it was.
void TFormxtbf::done(int result)
{
    RunAction([&] {
        if (!Edit213->text().isEmpty()) {
            Global->strautopath = Edit213->text();
            Global->SaveSettings();
        }
    });
    QDialog::done(result);
}
