/*
 * Holds the settings of the run. A table pairs each settings-file key with a TGlobal member
 * pointer and a default, so loading and saving walk the same entries in the same order. Loading
 * fills every entry, using the default when the key is absent, and reads the database key from its
 * own section. Saving writes only the table entries. The destructor saves once more unless
 * SaveOnDestroy was cleared.
 */
#include "data/tglobal.h"

#include "data/inifile.h"
#include "data/paths.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QFileInfo>

TGlobal *Global = nullptr;

namespace {
// The section is read as "judge" and written as "Judge": one section, as
// names match whatever their case.
const QString kReadSection = QStringLiteral("judge");
const QString kWriteSection = QStringLiteral("Judge");

// Each entry ties a key name to a QString member through a member pointer; the default is UTF-8
// text.
struct Key {
    const char *name;
    QString TGlobal::*field;
    const char *defaultValue;
};

const Key kKeys[] = {
    {"str_zg", &TGlobal::str_zg, ""},
    {"str_kj", &TGlobal::str_kj, ""},
    {"str_skr", &TGlobal::str_skr, ""},
    {"str_bt", &TGlobal::str_bt, ""},
    {"str_qy", &TGlobal::str_qy, ""},
    {"strdyf", &TGlobal::strdyf, "N"},
    {"strdyfs1", &TGlobal::strdyfs1, "Y"},
    {"strdyfs2", &TGlobal::strdyfs2, "N"},
    {"str_gsmc", &TGlobal::str_gsmc, ""},
    {"str_gsdh", &TGlobal::str_gsdh, ""},
    {"str_gsdz", &TGlobal::str_gsdz, ""},
    {"str_ywy", &TGlobal::str_ywy, ""},
    {"str_kc", &TGlobal::str_kc, "Y"},
    {"strws", &TGlobal::strws, "2"},
    {"strdyhs", &TGlobal::strdyhs, "5"},
    {"stra2", &TGlobal::stra2, "Y"},
    {"strjydj", &TGlobal::strjydj, "Y"},
    {"strautopath", &TGlobal::strautopath, ""},
    {"strjczy", &TGlobal::strjczy, kAdministratorNo},
    {"strdykh", &TGlobal::strdykh, "是"},
    {"stryh_r", &TGlobal::stryh_r, ""},
    {"strjlz_r", &TGlobal::strjlz_r, "１、白色联留底 2、红色联客户 ３、黄色联对账"},
};

// The database key's default is the password the supplied database has
// always carried; an installation may set its own in the settings file.
const char *kDefaultDatabaseKey = "m7k2w9p4t6r3";
} // namespace

TGlobal::TGlobal(const QString &iniFileName) : IniFileName(iniFileName.isEmpty() ? DefaultIniFileName() : iniFileName)
{
    LoadSettings();
}

TGlobal::~TGlobal()
{
    if (!SaveOnDestroy)
        return;
    // Nothing may leave a destructor, because an exception thrown there would end the program.
    try {
        SaveSettings();
    } catch (...) {}
}

QString TGlobal::DefaultIniFileName()
{
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The ".exe" ending is dropped whatever its case; a name that ends up empty falls back to a
    // fixed base name.
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        base.chop(4);
    if (base.isEmpty())
        base = QStringLiteral("fabricdesk");
    return ProgramDir() + base + QStringLiteral(".ini");
}

void TGlobal::LoadSettings()
{
    const IniFile ini(IniFileName);
    for (const Key &k : kKeys)
        this->*k.field = ini.readString(kReadSection, QString::fromLatin1(k.name), QString::fromUtf8(k.defaultValue));
    // Read through DatabaseKeyIn so that the member and the static lookup agree on section, key
    // and default.
    m_databaseKey = QString::fromUtf8(DatabaseKeyIn(IniFileName));
}

QByteArray TGlobal::DatabaseKeyIn(const QString &iniFileName)
{
    const IniFile ini(iniFileName);
    return ini.readString(QStringLiteral("Database"), QStringLiteral("Key"), QString::fromLatin1(kDefaultDatabaseKey))
        .toUtf8();
}

void TGlobal::SaveSettings()
{
    IniFile ini(IniFileName);
    // Only the 22 table entries are written; the database key in memory is left out.
    for (const Key &k : kKeys)
        ini.writeString(kWriteSection, QString::fromLatin1(k.name), this->*k.field);
    ini.save();
}

QByteArray TGlobal::DatabaseKey() const
{
    return m_databaseKey.toUtf8();
}
