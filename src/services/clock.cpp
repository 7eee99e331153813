#include "services/clock.h"

namespace {
QDateTime g_fixed;
}

void setFixedNow(const QDateTime &moment)
{
    g_fixed = moment;
}

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}
