#include "data/session.h"

#include "data/query.h"
#include "data/schema.h"

bool RightsAllow(const QStringList &rights, const QString &word)
{
    return rights.contains(QStringLiteral("所有")) || (!word.isEmpty() && rights.contains(word));
}

void Session::logIn(const Operator &op)
{
    m_operator = op;
    // The words as the rights memo shows them, one a line: the pieces before
    // each "|", then the rest (empty after a final "|").
    m_rights = op.rights.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    m_loggedIn = true;
}

void Session::logOut()
{
    m_operator = Operator();
    m_rights.clear();
    m_loggedIn = false;
}

bool Session::allows(const QString &word) const
{
    return RightsAllow(m_rights, word);
}

bool Session::isAdministrator() const
{
    return m_loggedIn && m_operator.staffNo == QLatin1String(kAdministratorNo);
}

void Session::locateLastRow(Query &list) const
{
    LocateRow(list, lastRowId);
}
