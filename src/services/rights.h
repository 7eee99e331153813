#pragma once
// The rights check of every guarded action: the action runs when the
// operator's rights list holds "所有" or the action's own word exactly;
// otherwise "您没有此权限！" and the action stops.
#include <QString>
#include <QStringList>

// The operator's rights words, one per item, as split from the staff row's
// rights text at start-up (the rights memo of the entry page shows the same).
QStringList &CurrentRightsList();
// True when the list holds "所有" or the word.
bool HasRight(const QString &word);
// Shows "您没有此权限！" and stops the action silently when the right is missing.
void RequireRight(const QString &word);
