/*
 * Both checks end in refuse(): when the session lacks the right, the operator sees the refusal
 * message and Abort() then runs.
 */
#include "services/rights.h"

#include "services/action.h"
#include "services/prompt.h"

#include "data/session.h"

namespace {
void refuse()
{
    ShowMessage(QStringLiteral("您没有此权限！"));
    Abort();
}
} // namespace

void RequireRight(const Session &session, const QString &word)
{
    if (!session.allows(word))
        refuse();
}

void RequireAdministrator(const Session &session)
{
    if (!session.isAdministrator())
        refuse();
}
