/*
 * Builds a new keyed database file: the schema first, then one staff row for the administrator,
 * whose password column holds a hash of the initial password. When any step fails, the connection
 * is closed, the file is deleted and the error is thrown on, so no half-made file is left behind.
 */
#include "data/supplied.h"

#include "data/connection.h"
#include "data/passwords.h"
#include "data/query.h"
#include "data/schema.h"

#include <QFile>

void MakeSuppliedDatabase(const QString &path, const QByteArray &key)
{
    Connection connection;
    connection.create(path, key);
    try {
        CreateSchema(connection);
        Query q(&connection);
        q.add(QStringLiteral("insert into zgxxb (py, zgxm, bz, mm, qxmc) values (:py, :zgxm, :bz, :mm, :qxmc)"));
        q.setParam(QStringLiteral("py"), QString::fromLatin1(kAdministratorNo));
        q.setParam(QStringLiteral("zgxm"), QString::fromUtf8(kAdministratorName));
        q.setParam(QStringLiteral("bz"), QStringLiteral("经手人"));
        q.setParam(QStringLiteral("mm"), HashPassword(QString::fromLatin1(kInitialAdministratorPassword)));
        q.setParam(QStringLiteral("qxmc"), QString::fromUtf8(kAdministratorRights));
        q.execSQL();
        connection.close();
    } catch (...) {
        connection.close();
        // The connection is closed first so that it no longer holds the file when the file is
        // removed.
        QFile::remove(path);
        throw;
    }
}
