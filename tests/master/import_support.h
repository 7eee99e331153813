#pragma once
// Shared pieces of the master-data tests: a program folder with an operator
// who holds every right, hooks reset after each test, and workbooks written
// as a spreadsheet program writes them (BIFF8, through python3-xlwt) and as
// our own exports write them (BIFF2).
#include "data/connection.h"
#include "data/datamod.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "services/split.h"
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
        CurrentRightsList().clear();
        setRunModalHook({});
        setChooseOpenFileHook({});
        setChooseSaveFileHook({});
        setOpenHook({});
        Connection::setFailHook(nullptr);
    }
    void grantRights(const QString &rights)
    {
        folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员"));
        CurrentRightsList() = SplitToList(rights, QLatin1Char('|'));
    }
    int count(const QString &sql) { return folder.scalar(sql).toInt(); }

    ProgramFolder folder;
    ScriptedPrompt prompt;
};

// Runs the dialog hook once for the next modal dialog of type D; the dialog
// closes with what `act` returns.
template <typename D, typename F> void onNextDialog(F act)
{
    setRunModalHook([act](QDialog *dialog) -> int {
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
    const QString script = QStringLiteral(
        "import json, sys, xlwt\n"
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
