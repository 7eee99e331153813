#include "services/rights.h"

#include "services/action.h"
#include "services/prompt.h"

#include "data/datamod.h"
#include "data/session.h"

QStringList &CurrentRightsList()
{
    static QStringList list;
    return list;
}

bool HasRight(const QString &word)
{
    const QStringList &list = CurrentRightsList();
    return list.contains(QStringLiteral("所有")) || (!word.isEmpty() && list.contains(word));
}

void RequireRight(const QString &word)
{
    if (!HasRight(word)) {
        showMessage(QStringLiteral("您没有此权限！"));
        Abort();
    }
}

void RequireRight(const Session &session, const QString &word)
{
    if (!session.allows(word)) {
        showMessage(QStringLiteral("您没有此权限！"));
        Abort();
    }
}

void SetLegacyLogin(const Session &session)
{
    CurrentUserCode = session.userCode();
    CurrentStaffNo = session.staffNo();
    CurrentUserName = session.userName();
    CurrentRights = session.rights().join(QLatin1Char('|'));
    LoggedIn = session.loggedIn();
    CurrentRightsList() = session.rights();
}
