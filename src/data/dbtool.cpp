// dbtool: makes the supplied database of the program, and changes its key.
//   dbtool --create-if-missing <path>   makes it only when no file is there
//   dbtool --create <path>              makes it, refusing an existing file
//   dbtool --rekey <path>               changes its key (the new key is read
//                                       twice from standard input)
// The key is the settings file's database key when one is beside the file
// (fabricdesk.ini), else the default key; --rekey writes the new key there.
#include "data/errors.h"
#include "data/rekey.h"
#include "data/supplied.h"
#include "data/tglobal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {
// One line of standard input without its line end; typed without echo
// when it comes from a terminal.
bool readLine(const char *prompt, QByteArray &line)
{
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string text;
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            break;
        text += static_cast<char>(c);
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    line = QByteArray::fromStdString(text);
    return any;
}

int rekey(const QString &path)
{
    QByteArray key, again;
    if (!readLine("新密钥：", key) || !readLine("再输入一次新密钥：", again)) {
        std::fprintf(stderr, "dbtool: 没有读到新密钥（标准输入上两行相同的新密钥）\n");
        return 2;
    }
    if (key != again) {
        std::fprintf(stderr, "dbtool: 两次输入的新密钥不同，没有更换密钥\n");
        return 1;
    }
    const QString ini = SettingsFileBeside(path);
    try {
        RekeyDatabase(path, ini, key);
    } catch (const AppError &e) {
        std::fprintf(stderr, "dbtool: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("dbtool: %s 的密钥已经更换，新密钥写在 %s 的 [Database] Key 中\n", qPrintable(path), qPrintable(ini));
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList modes = {QStringLiteral("--create"), QStringLiteral("--create-if-missing"),
                               QStringLiteral("--rekey")};
    if (args.size() != 3 || !modes.contains(args[1])) {
        std::fprintf(stderr, "usage: dbtool --create|--create-if-missing|--rekey <path>\n");
        return 2;
    }
    const QString path = args[2];
    if (args[1] == QLatin1String("--rekey"))
        return rekey(path);
    if (QFileInfo::exists(path)) {
        if (args[1] == QLatin1String("--create-if-missing"))
            return 0;
        std::fprintf(stderr, "dbtool: %s exists already\n", qPrintable(path));
        return 1;
    }
    // The settings file beside the database names the key, as the program reads it.
    try {
        MakeSuppliedDatabase(path, TGlobal::DatabaseKeyIn(SettingsFileBeside(path)));
    } catch (const AppError &e) {
        std::fprintf(stderr, "dbtool: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("dbtool: made %s\n", qPrintable(path));
    return 0;
}
