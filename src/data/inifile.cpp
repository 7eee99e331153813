#include "data/inifile.h"

#include "data/errors.h"
#include "data/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith('[')) {
        const int close = t.indexOf(']');
        if (close > 0)
            return t.mid(1, close - 1).trimmed();
    }
    return QString();
}

bool isSectionLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith('[') && t.indexOf(']') > 0;
}

// The key of a "key=value" line, or empty for comments and other lines.
QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return QString();
    const int eq = t.indexOf('=');
    if (eq <= 0)
        return QString();
    return t.left(eq).trimmed();
}

// A value is kept on its one line. A value the reader would not give back
// as it is (one holding a line break, one wrapped in quotes) is written in double quotes, its line breaks as "\r"
// and "\n" and its backslashes doubled; every other value is written as it
// is. Only a double-quoted value is read with these escapes, so a file
// written by another program ("D:\new\rolls") reads as it stands.
bool needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
        return true;
    const QChar first = value.front(), last = value.back();
    return value.size() >= 2 && first == last && (first == QLatin1Char('"') || first == QLatin1Char('\''));
}

QString escapeValue(const QString &value)
{
    if (!needsQuotes(value))
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString unescapeValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const bool pair = next == QLatin1Char('r') || next == QLatin1Char('n') || next == QLatin1Char('\\');
        if (c == QLatin1Char('\\') && pair) {
            out += next == QLatin1Char('r') ? QLatin1Char('\r') : next == QLatin1Char('n') ? QLatin1Char('\n') : next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString valueOf(const QString &line)
{
    const int eq = line.indexOf('=');
    const QString v = line.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
        return unescapeValue(v.mid(1, v.size() - 2));
    if (v.size() >= 2 && v.startsWith('\'') && v.endsWith('\''))
        return v.mid(1, v.size() - 2);
    return v;
}

// The lines of a file's bytes: a file with a UTF-16 byte-order mark is
// UTF-16 throughout; otherwise each line is UTF-8 when it is valid UTF-8
// and GBK when not, so one line written by another program never changes
// how the others read. Lines end with CR LF, LF or a lone CR.
QStringList linesOf(QByteArray bytes)
{
    QStringList lines;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(bytes.mid(2));
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        lines = text.split(lineEnd);
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        qsizetype start = 0;
        while (start <= bytes.size()) {
            qsizetype end = start;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
                ++end;
            const QByteArray line = bytes.mid(start, end - start);
            lines << (IsValidUtf8(line) ? QString::fromUtf8(line) : FromGbk(line));
            if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
                ++end;
            start = end + 1;
        }
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

IniFile::IniFile(const QString &path) : m_path(path)
{
    reload();
}

void IniFile::reload()
{
    m_lines.clear();
    m_unreadable.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file reads as empty; one that is there but cannot be
        // read holds settings this object does not know.
        if (QFileInfo(m_path).isFile())
            m_unreadable = file.errorString();
        return;
    }
    m_lines = linesOf(file.readAll());
}

int IniFile::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i]) && sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(int headerLine, const QString &key) const
{
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i)
        if (keyOf(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    return header >= 0 && findKey(header, key) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int header = findSection(section);
    if (header < 0)
        return defaultValue;
    const int line = findKey(header, key);
    return line < 0 ? defaultValue : valueOf(m_lines[line]);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    int header = findSection(section);
    if (header < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QStringLiteral("[%1]").arg(section);
        header = m_lines.size() - 1;
    }
    const QString keyLine = key + QLatin1Char('=') + escapeValue(value);
    const int line = findKey(header, key);
    if (line >= 0) {
        m_lines[line] = keyLine;
        return;
    }
    // After the section's last non-blank line.
    int insertAt = sectionEnd(header);
    while (insertAt > header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, keyLine);
}

void IniFile::save()
{
    // Written from what was read, a file that could not be read would lose
    // every other section and key it holds.
    if (!m_unreadable.isEmpty())
        throw AppError(QStringLiteral("设置文件“%1”不能读取，为了不丢失其中的设置，本程序没有改写它。"
                                      "请检查这个文件的读取权限，然后重新启动本程序。\nCannot read file %1. %2")
                           .arg(m_path, m_unreadable));
    QSaveFile file(m_path);
    const bool existed = QFile::exists(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(
            QStringLiteral("不能保存设置文件“%1”。\nCannot create file %1. %2").arg(m_path, file.errorString()));
    // A new file is the owner's only (it names the database key); an
    // existing one keeps its mode.
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = (m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(
            QStringLiteral("不能保存设置文件“%1”。\nCannot write file %1. %2").arg(m_path, file.errorString()));
}
