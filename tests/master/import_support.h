#pragma once
// Shared pieces of the master-data tests: a program folder with an operator
// who holds every right, hooks reset after each test, and workbooks written
// as a spreadsheet program writes them (BIFF8, through python3-xlwt) and as
// our own exports write them (BIFF2).
#include "data/connection.h"
#include "data/datamod.h"
#include "services/dialogs.h"
#include "services/xlswriter.h"
#include "support/fixtures.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QLabel>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

class MasterDataTest : public ::testing::Test {
protected:
    MasterDataTest() { grantRights(QStringLiteral("所有|")); }
    ~MasterDataTest() override
    {
        SetRunModalHook({});
        SetChooseOpenFileHook({});
        SetChooseSaveFileHook({});
        SetOpenHook({});
        Connection::setFailHook(nullptr);
    }
    void grantRights(const QString &rights) { folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员")); }
    int count(const QString &sql) { return folder.scalar(sql).toInt(); }

    ProgramFolder folder;
    ScriptedPrompt prompt;
};

// Runs the dialog hook once for the next modal dialog of type D; the dialog
// closes with what `act` returns.
template <typename D, typename F>
void onNextDialog(F act)
{
    SetRunModalHook([act](QDialog *dialog) -> int {
        auto *d = qobject_cast<D *>(dialog);
        EXPECT_NE(d, nullptr) << "unexpected dialog " << dialog->metaObject()->className();
        return d ? act(d) : QDialog::Rejected;
    });
}

// A python3 that has xlwt (setup-deps installs python3-xlwt), or empty.
inline QString PythonWithXlwt()
{
    for (const QString &candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import xlwt")});
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return QString();
}

// Writes a BIFF8 workbook: strings as text cells, numbers as number cells,
// null values as empty cells. Fails the test when xlwt is missing.
inline void WriteBiff8(const QString &path, const QList<QVariantList> &rows)
{
    const QString python = PythonWithXlwt();
    ASSERT_FALSE(python.isEmpty()) << "python3-xlwt is needed (scripts/setup-deps installs it)";
    QJsonArray sheet;
    for (const QVariantList &row : rows)
        sheet.append(QJsonArray::fromVariantList(row));
    const QString script = QStringLiteral("import json, sys, xlwt\n"
                                          "rows = json.loads(sys.argv[2])\n"
                                          "book = xlwt.Workbook(encoding='utf-8')\n"
                                          "sheet = book.add_sheet('Sheet1')\n"
                                          "for r, row in enumerate(rows):\n"
                                          "    for c, v in enumerate(row):\n"
                                          "        if v is not None:\n"
                                          "            sheet.write(r, c, v)\n"
                                          "book.add_sheet('Sheet2').write(0, 0, 'second sheet')\n"
                                          "book.save(sys.argv[1])\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path,
                     QString::fromUtf8(QJsonDocument(sheet).toJson(QJsonDocument::Compact))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Writes a BIFF2 worksheet with the program's own writer.
inline void WriteBiff2(const QString &path, const QList<QVariantList> &rows)
{
    XlsHandle h = XlsOpen(path);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                XlsWriteNumber(*h, static_cast<quint16>(r), static_cast<quint16>(c), v.toDouble());
            else
                XlsWriteLabel(*h, static_cast<quint16>(r), static_cast<quint16>(c), v.toString());
        }
    XlsClose(h);
}

// Writes a BIFF5 workbook (the format of the spreadsheet programs of the
// nineties): the records of one worksheet in the "Book" stream of a compound
// file, texts in GBK (code page 936), written by a small python3 script.
inline void WriteBiff5(const QString &path, const QList<QVariantList> &rows)
{
    QString python = PythonWithXlwt();
    if (python.isEmpty())
        python = QStringLiteral("python3");
    QJsonArray sheet;
    for (const QVariantList &row : rows)
        sheet.append(QJsonArray::fromVariantList(row));
    const QString script = QStringLiteral(
        "import json, struct, sys\n"
        "rows = json.loads(sys.argv[2])\n"
        "def rec(t, data): return struct.pack('<HH', t, len(data)) + data\n"
        "END, FREE = 0xFFFFFFFE, 0xFFFFFFFF\n"
        "ncols = max([len(r) for r in rows] + [0])\n"
        "font = rec(0x31, struct.pack('<HHHHHBBBB', 200, 0, 0x7FFF, 400, 0, 0, 0, 134, 0) + bytes([5]) + b'Arial')\n"
        "xf = rec(0xE0, struct.pack('<HHHHHHHH', 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0))\n"
        "eof = rec(0x0A, b'')\n"
        "head = rec(0x809, struct.pack('<HHHH', 0x500, 5, 0, 0)) + rec(0x42, struct.pack('<H', 936)) + font * 5 + xf * 16\n"
        "name = b'Sheet1'\n"
        "sheetPos = len(head) + 4 + 7 + len(name) + len(eof)\n"
        "book = head + rec(0x85, struct.pack('<IHB', sheetPos, 0, len(name)) + name) + eof\n"
        "book += rec(0x809, struct.pack('<HHHH', 0x500, 0x10, 0, 0)) + rec(0x200, struct.pack('<HHHHH', 0, len(rows), 0, ncols, 0))\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row):\n"
        "        if isinstance(v, str):\n"
        "            b = v.encode('gbk'); book += rec(0x204, struct.pack('<HHHH', r, c, 15, len(b)) + b)\n"
        "        elif v is not None:\n"
        "            book += rec(0x203, struct.pack('<HHHd', r, c, 15, float(v)))\n"
        "book += eof\n"
        "book += bytes(max(4096, -(-len(book) // 512) * 512) - len(book))\n"
        "n = len(book) // 512\n"
        "fat = [0xFFFFFFFD, END] + [3 + i for i in range(n - 1)] + [END]\n"
        "fat += [FREE] * (128 - len(fat))\n"
        "hdr = bytes.fromhex('D0CF11E0A1B11AE1') + bytes(16) + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)\n"
        "hdr += struct.pack('<IIIIIIIIII', 0, 1, 1, 0, 4096, END, 0, END, 0, 0) + struct.pack('<I', FREE) * 108\n"
        "def entry(nm, typ, child, start, size):\n"
        "    n = (nm + '\\0').encode('utf-16-le') if nm else b''\n"
        "    return n + bytes(64 - len(n)) + struct.pack('<HBBIII', len(n), typ, 1, FREE, FREE, child) + bytes(36) + struct.pack('<III', start, size, 0)\n"
        "dirs = entry('Root Entry', 5, 1, END, 0) + entry('Book', 2, FREE, 2, len(book)) + entry('', 0, FREE, 0, 0) * 2\n"
        "open(sys.argv[1], 'wb').write(hdr + b''.join(struct.pack('<I', x) for x in fat) + dirs + book)\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path,
                     QString::fromUtf8(QJsonDocument(sheet).toJson(QJsonDocument::Compact))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}
