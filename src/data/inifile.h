#pragma once
// Our INI file: section and key names match whatever their case; reading
// keeps the first occurrence and trims blanks and one pair of quotes; writing
// updates keys in place and keeps other sections and comments. The file is
// written in UTF-8 through a temporary file, so a crash never truncates it.
// A file with a UTF-16 byte-order mark is read as UTF-16; otherwise each line
// is read as UTF-8 when it is valid UTF-8 and as GBK otherwise. Lines may end
// with CR LF, LF or CR alone. A value never leaves its line: a line break in
// it is written as \r or \n (a backslash before r, n or another backslash
// doubled) and read back as it was, so no value can make a key or section.
// A file the program creates is readable by its owner only. A file that is
// there but cannot be read is never written over.
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString &path);

    // Reads the file again (a missing file reads as empty, and so does one
    // that cannot be read; save() then refuses to write it).
    void reload();
    QString path() const { return m_path; }

    bool hasKey(const QString &section, const QString &key) const;
    // The default only when the key is missing; a key with an empty value
    // reads as empty.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Changes the value in memory; save() writes it.
    void writeString(const QString &section, const QString &key, const QString &value);
    // Writes the file. Throws AppError with the file system's message, and
    // without writing when the file was there but could not be read.
    void save();

private:
    int findSection(const QString &section) const; // line index of the header, -1
    int sectionEnd(int headerLine) const; // first line after the section
    int findKey(int headerLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
    QString m_unreadable; // why the file that is there could not be read
};
