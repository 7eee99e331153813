#pragma once
// The data module: the one connection `democnn` and the named queries every
// screen shares, and the login state and last clicked row of the run.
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

    // The named queries, by role (each grid that shows one keeps it open).
    Query qlsh, qcx, qdckh, qdcsp, qin, qup, qy, qdjcx, qsum, qkh2, qsp, qzg, qsplsb, qdjhz, qkh, qdd, qdel,
        qmax, qfx, qqvt, qdccj, qtj, qlscx, qcxk, qcj, qllcx, qpdcx, qzy, qhkmxcx, qzqk, qdc, qins, qhkmx,
        qkcpd, qsj, qz, qdj, qq, qtc, qyy, qdzcx, qkhd, qddd, qmxzl;
};

// The data module of the run (created at start-up, after the main window).
extern TDemoDM *DemoDM;

// Login state, written only by the login dialog.
extern QString CurrentUserCode;  // the user number as typed at login
extern QString CurrentStaffNo;   // the staff number (py) of the row that matched
extern QString CurrentUserName;  // zgxm of that row
extern QString CurrentRights;    // qxmc of that row
extern bool LoggedIn;

// Search modes of the party picker and the settlement dialog.
extern bool CustomerMode;
extern bool ReceivableMode;

// The iid of the last clicked row of the work-line, document-query,
// document-summary and goods grids.
extern qint64 LastRowId;

// Moves the query to the row whose iid is LastRowId; stays on its first row
// when none has it.
void LocateLastRow(Query &query);

// True when the operator who logged in is the administrator: the staff
// number verified at login equals the administrator number.
bool isAdministrator();
