/*
 * Now gives the fixed moment while one is set, otherwise the system time; Today takes its date.
 */
#include "services/clock.h"

namespace {
QDateTime g_fixed;
}

void SetFixedNow(const QDateTime &moment)
{
    g_fixed = moment;
}

QDateTime Now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}
