#pragma once
// Bringing a database made by an earlier version of the program (an older
// file, a restored backup, a generated one) to this version's schema when it
// is opened: the indexes it lacks are made, and the sales summaries with
// their triggers and stamp are made and built from the lines when they are
// missing, were made by another version, or their triggers are not this
// version's (the summaries could then have missed writes). Opening a file
// that is up to date reads its schema and its stamp and writes nothing.
#include <QStringList>

class Connection;

struct UpgradeReport {
    QStringList made; // objects made or made anew ("index ix_...", "trigger tr_...")
    bool summariesBuilt = false; // the summaries were recomputed from the lines
    bool changed() const { return !made.isEmpty() || summariesBuilt; }
};

// Upgrades the open database in one transaction (nothing is changed when a
// step fails). Throws DbError; DamagedDatabaseError when SQLite finds the
// file damaged on the way, DiskFullError (saying so in Chinese) when its
// disk has no room for what the upgrade writes.
UpgradeReport UpgradeDatabase(Connection &connection);
