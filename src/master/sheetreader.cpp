#include "master/sheetreader.h"

#include "data/errors.h"
#include "data/textforms.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cmath>
#include <sys/resource.h>

namespace {
QString &readerOverride()
{
    static QString path;
    return path;
}

int g_readerWait = kReaderWaitMilliseconds;

[[noreturn]] void notAWorkbook(const QString &path)
{
    throw AppError(
        QStringLiteral("文件“%1”不是可以读取的Excel工作簿(.xls)，没有导入任何数据。").arg(QFileInfo(path).fileName()));
}

// The reader's text field: \\, \t, \n and \r stand for their characters.
QString unescape(const QByteArray &field)
{
    if (!field.contains('\\'))
        return QString::fromUtf8(field);
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char next = field[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(out);
}

// Runs the reader on the file; its standard output, or the refusal.
QByteArray runReader(const QString &path, int columns)
{
    QProcess reader;
    reader.setProgram(WorkbookReaderPath());
    reader.setArguments({QFileInfo(path).absoluteFilePath(), QString::number(columns)});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    // Limits set in the child before the reader starts: its address space
    // (a runaway allocation fails there), its processor time (a loop ends),
    // and no core file.
    reader.setChildProcessModifier([] {
        const rlimit memory{static_cast<rlim_t>(kReaderMemoryBytes), static_cast<rlim_t>(kReaderMemoryBytes)};
        const rlimit cpu{static_cast<rlim_t>(kReaderCpuSeconds), static_cast<rlim_t>(kReaderCpuSeconds)};
        const rlimit none{0, 0};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &cpu);
        setrlimit(RLIMIT_CORE, &none);
    });
    reader.start();
    if (!reader.waitForStarted(10000))
        throw AppError(QStringLiteral("不能启动读取Excel工作簿的程序“%1”，没有导入任何数据。\n%2")
                           .arg(QDir::toNativeSeparators(WorkbookReaderPath()), reader.errorString()));
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (reader.state() != QProcess::NotRunning) {
        reader.waitForFinished(100);
        out += reader.readAllStandardOutput();
        // A file that makes the reader write without end, or run past its
        // time while waiting, is not read further.
        if (out.size() > kReaderOutputBytes || clock.elapsed() > g_readerWait) {
            reader.kill();
            reader.waitForFinished(5000);
            notAWorkbook(path);
        }
    }
    out += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        notAWorkbook(path);
    return out;
}
} // namespace

QString SheetRows::cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return QString();
    return rows[row].value(column);
}

bool SheetRows::isFormulaWithoutResult(int row, int column) const
{
    return formulasWithoutResult.contains(static_cast<qint64>(row) * 65536 + column);
}

QString WorkbookReaderPath()
{
    if (!readerOverride().isEmpty())
        return readerOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fabricdesk-xlsreader");
}

void SetWorkbookReaderPath(const QString &path)
{
    readerOverride() = path;
}

void SetWorkbookReaderWait(int milliseconds)
{
    g_readerWait = milliseconds;
}

QString CellNumberText(double value)
{
    QString text = FormatGeneral(value);
    if (!text.contains(QLatin1Char('E')) && !text.contains(QLatin1Char('e')))
        return text;
    // Beyond the range of the plain general form: the same 15 significant
    // digits written out in full.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    text = QString::number(value, 'f', qMax(0, 14 - exponent));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

SheetRows ReadFirstSheet(const QString &path, int columns)
{
    if (!QFileInfo(path).isFile())
        notAWorkbook(path);
    const QByteArray out = runReader(path, columns);
    QList<QByteArray> lines = out.split('\n');
    // The first and the last line frame a sheet read whole.
    if (lines.size() < 3 || lines.first() != "fabricdesk-cells 1" || !lines.last().isEmpty()
        || lines[lines.size() - 2] != "end")
        notAWorkbook(path);
    SheetRows sheet;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        bool rowOk = false, columnOk = false;
        const int row = fields.value(0).toInt(&rowOk);
        const int column = fields.value(1).toInt(&columnOk);
        if (fields.size() != 4 || !rowOk || !columnOk || row < 0 || row > 0xFFFFF || column < 0 || column >= columns
            || fields[2].size() != 1)
            notAWorkbook(path);
        QString text;
        switch (fields[2][0]) {
        case 'n':
        case 'f':
            text = CellNumberText(fields[3].toDouble());
            break;
        case 't':
        case 's':
        case 'd':
        case 'b':
            text = unescape(fields[3]).trimmed();
            break;
        case 'z':
            sheet.formulasWithoutResult.insert(static_cast<qint64>(row) * 65536 + column);
            break;
        default:
            notAWorkbook(path);
        }
        // Rows up to the last one holding a value; the cells that exist only.
        if (text.isEmpty() && fields[2][0] != 'z')
            continue;
        if (row >= static_cast<int>(sheet.rows.size()))
            sheet.rows.resize(static_cast<size_t>(row) + 1);
        QStringList &cells = sheet.rows[static_cast<size_t>(row)];
        while (cells.size() <= column)
            cells << QString();
        cells[column] = text;
    }
    return sheet;
}
