#pragma once
// "数据备份与恢复": backs the database file up into a folder, restores it
// from a chosen backup file, and holds the folder of the copy made at every
// close (the setting strautopath).
//
// Controls (member — what it holds):
//   RadioButton1  备份到系统默认路径: the folder beside the program
//   RadioButton2  备份到指定路径: the folder typed or chosen in Edit1
//   Edit1         backup folder;  BitBtn4 "...": its folder chooser
//   rb3           数据恢复时需选择的源数据路径: restore instead of backing up
//   Edit2         restore source file;  BitBtn5 "...": its file chooser,
//                 shown while Edit2 has the focus
//   BitBtn1 备份, BitBtn2 恢复, BitBtn3 关闭
//   GroupBox44    the close-time copy: Edit213 its folder, BitBtn151
//                 选择备份目录 its folder chooser
//   Image1, Label1, Label237  picture and captions
//
// Backing up is open to every operator; a restore replaces every book, so
// only the administrator may restore.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

class TFormxtbf : public QDialog {
    Q_OBJECT
public:
    explicit TFormxtbf(const Session &session, QWidget *parent = nullptr);

    QLabel *Image1;
    QRadioButton *RadioButton1, *RadioButton2, *rb3;
    QLabel *Label1, *Label237;
    QLineEdit *Edit1, *Edit2, *Edit213;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn151;
    QGroupBox *GroupBox44;

    void FormShow();
    void RadioButton1Click();
    void RadioButton2Click();
    void rb3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn151Click();

    // Closing keeps a typed or chosen close-time copy folder (FormClose).
    void done(int result) override;

    // True once a restore replaced the database file: every list the
    // program shows must then be read again.
    bool restoredDatabase() const { return m_restored; }

private:
    const Session &m_session;
    bool m_restored = false;
};

// Why a backup cannot go into the folder, or empty when it can: the folder
// must be given by its full path, exist and take a new file.
QString BackupFolderRefusal(const QString &folder);

// True when a file can be created in the folder (the folder choosers test
// this instead of the kind of drive).
bool FolderIsWritable(const QString &folder);
