#pragma once
// The one clock of the program; tests fix it.
#include <QDate>
#include <QDateTime>

QDate Today();
QDateTime Now();
// Fixes the clock at the given moment (an invalid value restores the real one).
void SetFixedNow(const QDateTime &moment);
