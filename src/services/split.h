#pragma once
#include <QString>
#include <QStringList>

// Splits a text at a one-character delimiter: the pieces before each
// delimiter, then the rest (also when it is empty). "" gives one empty item;
// "a|" gives "a" and "".
QStringList SplitToList(const QString &text, QChar delimiter);
