#pragma once
// The sales summaries recounted from the saved lines, independently of the
// program's statements: every summary row must hold exactly what its lines
// add up to.
#include <QString>
#include <QStringList>

class Connection;

// The differences between the summary tables and a recount of the lines
// (empty when they agree), one line each.
QStringList SummaryDifferences(Connection &connection);

// EXPECTs that the summaries agree with the lines, naming the step.
void ExpectSummariesMatchLines(Connection &connection, const QString &step);
