#pragma once
// The settings of the run: 22 string settings kept in the settings file
// beside the program, plus the database key (a setting of its own section,
// never shown, logged or written by the program).
#include <QByteArray>
#include <QString>

class IniFile;

class TGlobal {
public:
    // Reads the settings file named by the rule below (or the given path).
    explicit TGlobal(const QString &iniFileName = QString());
    // Writes all settings once more (errors at that point are ignored: the
    // program is ending).
    ~TGlobal();

    // The program folder + the executable's base name (a trailing ".exe"
    // dropped) + ".ini".
    static QString DefaultIniFileName();

    void LoadSettings();
    // Writes the 22 settings in their order. Throws AppError when the file
    // cannot be written, or was there but could not be read (written, it
    // would lose its other sections); the values in memory stay.
    void SaveSettings();

    // The key of the database file ([Database] Key).
    QByteArray DatabaseKey() const;
    // The database key a settings file names (its default when none).
    static QByteArray DatabaseKeyIn(const QString &iniFileName);

    QString IniFileName;
    // False after a start that failed: the run then ends without writing
    // the settings file.
    bool SaveOnDestroy = true;

    // The 22 settings, in the order they are read and written.
    QString str_zg, str_kj, str_skr, str_bt, str_qy, strdyf, strdyfs1, strdyfs2, str_gsmc, str_gsdh, str_gsdz, str_ywy,
        str_kc, strws, strdyhs, stra2, strjydj, strautopath, strjczy, strdykh, stryh_r, strjlz_r;

private:
    QString m_databaseKey;
};

// The settings object of the run.
extern TGlobal *Global;
