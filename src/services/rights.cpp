#include "services/rights.h"

#include "services/action.h"
#include "services/prompt.h"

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
