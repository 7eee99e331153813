#pragma once
// The data module: the one connection `democnn` of the run. Each page or
// dialog owns the queries its grids show; the operator, their rights and the
// last clicked row are the session's (data/session.h).
#include "data/connection.h"
#include "data/query.h"

#include <QString>

class TDemoDM {
public:
    TDemoDM();
    ~TDemoDM();
    TDemoDM(const TDemoDM &) = delete;
    TDemoDM &operator=(const TDemoDM &) = delete;

    // Closes democnn and opens it again on the program folder's database
    // with the key setting, and brings the file to this version's schema
    // (UpgradeDatabase). Throws DbError when that fails.
    void Reconnect();

    Connection democnn;
};

// The data module of the run: made at start-up before the main window and
// freed after it (app/programrun.h), so its connection outlives every query
// the pages and dialogs own.
extern TDemoDM *DemoDM;
