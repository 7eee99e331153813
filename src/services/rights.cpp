#include "services/rights.h"

#include "services/action.h"
#include "services/prompt.h"

#include "data/datamod.h"
#include "data/session.h"

namespace {
void refuse()
{
    showMessage(QStringLiteral("您没有此权限！"));
    Abort();
}
} // namespace

QStringList &CurrentRightsList()
{
    static QStringList list;
    return list;
}

bool HasRight(const QString &word)
{
    return RightsAllow(CurrentRightsList(), word);
}

void RequireRight(const QString &word)
{
    if (!HasRight(word))
        refuse();
}

void RequireRight(const Session &session, const QString &word)
{
    if (!session.allows(word))
        refuse();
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
