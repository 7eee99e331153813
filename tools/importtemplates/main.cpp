// Writes the sample import workbooks into a folder (by default the source
// tree's resources/导入模板):
//   build/bin/importtemplates resources/导入模板
#include "master/importtemplates.h"

#include "data/errors.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args[1] : QStringLiteral("resources/导入模板");
    try {
        WriteImportTemplates(folder);
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
