// The one replacing copy of the database file (backups, close-time copies,
// the restore's incoming copy): always a regular file of mode 0600, whatever
// stood at the target name, never written through a link.
#include "data/filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Writes the bytes, then sets the mode with chmod so the file gets exactly that mode whatever the
// umask gave it. A failing ASSERT here returns only from this helper, so the test goes on.
void writeFile(const QString &path, const QByteArray &bytes, int mode = 0644)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}

// Gives a marker text when the file cannot be opened, so a missing file never compares equal to
// expected content, not even empty content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Uses lstat, so a link at the path reports its own mode rather than its target's. Only the
// permission bits are returned, for example 0600.
int modeOf(const QString &path)
{
    struct stat s {};
    ::lstat(QFile::encodeName(path).constData(), &s);
    return static_cast<int>(s.st_mode & 0777);
}
} // namespace

TEST(FileCopy, TheCopyIsARegularOwnersOnlyFileWhateverStoodAtItsName)
{
    // Each case's before step sets up what stands at the target name, or at the target name plus
    // ".tmp", before the copy. It may link to the separate file at elsewhere.
    struct Case {
        const char *what;
        std::function<void(const QString &target, const QString &elsewhere)> before;
    };
    const Case cases[] = {
        {"nothing there", [](const QString &, const QString &) {}},
        {"a readable earlier copy", [](const QString &t, const QString &) { writeFile(t, "old", 0644); }},
        {"a writable-by-all earlier copy", [](const QString &t, const QString &) { writeFile(t, "old", 0666); }},
        {"a link to another file", [](const QString &t, const QString &e) { ASSERT_TRUE(QFile::link(e, t)); }},
        {"a link that points nowhere",
         [](const QString &t, const QString &) { ASSERT_TRUE(QFile::link(t + QStringLiteral(".gone"), t)); }},
        {"a link at the temporary name",
         [](const QString &t, const QString &e) { ASSERT_TRUE(QFile::link(e, t + QStringLiteral(".tmp"))); }},
        {"a file left at the temporary name",
         [](const QString &t, const QString &) { writeFile(t + QStringLiteral(".tmp"), "half", 0666); }},
    };
    // A fresh temporary directory per case, so nothing one case leaves behind reaches the next.
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("qvtDemo.mdb"));
        const QString target = dir.filePath(QStringLiteral("2024051009qvtdemo.mdb"));
        const QString elsewhere = dir.filePath(QStringLiteral("someone-elses.txt"));
        writeFile(source, "database bytes", 0600);
        writeFile(elsewhere, "not ours", 0644);
        c.before(target, elsewhere);

        // The checks that follow hold for every case: the target is not a link, has mode 0600 and
        // holds the source's bytes. The file elsewhere keeps its content and its 0644 mode, so no
        // link was written through. No ".tmp" file is left.
        ASSERT_TRUE(CopyFileReplacing(source, target)) << c.what;
        EXPECT_FALSE(QFileInfo(target).isSymLink()) << c.what;
        EXPECT_EQ(modeOf(target), 0600) << c.what;
        EXPECT_EQ(readFile(target), QByteArray("database bytes")) << c.what;
        EXPECT_EQ(readFile(elsewhere), QByteArray("not ours")) << c.what << ": a link was followed";
        EXPECT_EQ(modeOf(elsewhere), 0644) << c.what;
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".tmp"))) << c.what;
    }
}

TEST(FileCopy, AFailedCopyLeavesTheTargetAsItWasAndSaysWhy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.mdb"));
    const QString target = dir.filePath(QStringLiteral("qvtDemo.mdb"));
    // A 200 KiB source, so the copy has a write step for the hook to fail.
    writeFile(source, QByteArray(200 * 1024, 'd'), 0600);
    writeFile(target, "the good backup", 0600);
    struct Case {
        const char *what;
        QString from;
        int injected; // the error of a write of the copy
        // The errno the returned failure must carry: ENOENT for the missing source, ENOSPC for the
        // injected full disk.
        int error;
        // The path the failure must name: the source when it is missing, and the temporary file
        // beside the target when a write fails.
        QString path;
    };
    const Case cases[] = {
        {"a missing source", dir.filePath(QStringLiteral("missing.mdb")), 0, ENOENT,
         dir.filePath(QStringLiteral("missing.mdb"))},
        {"a full disk", source, ENOSPC, ENOSPC, target + QStringLiteral(".tmp")},
    };
    for (const Case &c : cases) {
        // The hook returns the case's injected error only for the step named "write" and 0 for
        // every other step. The missing-source case injects 0, so its error comes from the copy
        // itself.
        SetWriteStepHook(
            [&](const char *step, const QString &) { return QByteArray(step) == "write" ? c.injected : 0; });
        WriteFailure failure;
        EXPECT_FALSE(CopyFileReplacing(c.from, target, &failure)) << c.what;
        // Clears the hook right after the copy, so no later case or test inherits the injected
        // error.
        SetWriteStepHook({});
        EXPECT_EQ(failure.error, c.error) << c.what;
        EXPECT_EQ(failure.path, c.path) << c.what;
        // After either failure the earlier good backup is untouched and no temporary file is left.
        EXPECT_EQ(readFile(target), QByteArray("the good backup")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".tmp"))) << c.what;
    }
}
