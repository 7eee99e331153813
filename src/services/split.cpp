/*
 * Empty pieces are kept, so "a||b" gives three items.
 */
#include "services/split.h"

QStringList SplitToList(const QString &text, QChar delimiter)
{
    return text.split(delimiter, Qt::KeepEmptyParts);
}
