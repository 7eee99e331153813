#include "data/datamod.h"

#include "data/paths.h"
#include "data/schema.h"
#include "data/tglobal.h"
#include "data/upgrade.h"

TDemoDM *DemoDM = nullptr;
QString CurrentUserCode;
QString CurrentStaffNo;
QString CurrentUserName;
QString CurrentRights;
bool LoggedIn = false;
bool CustomerMode = false;
bool ReceivableMode = false;
qint64 LastRowId = 0;

namespace {
// Every named query runs on democnn.
} // namespace

TDemoDM::TDemoDM()
    : qlsh(&democnn), qcx(&democnn), qdckh(&democnn), qdcsp(&democnn), qin(&democnn), qup(&democnn),
      qy(&democnn), qdjcx(&democnn), qsum(&democnn), qkh2(&democnn), qsp(&democnn), qzg(&democnn),
      qsplsb(&democnn), qdjhz(&democnn), qkh(&democnn), qdd(&democnn), qdel(&democnn), qmax(&democnn),
      qfx(&democnn), qqvt(&democnn), qdccj(&democnn), qtj(&democnn), qlscx(&democnn), qcxk(&democnn),
      qcj(&democnn), qllcx(&democnn), qpdcx(&democnn), qzy(&democnn), qhkmxcx(&democnn), qzqk(&democnn),
      qdc(&democnn), qins(&democnn), qhkmx(&democnn), qkcpd(&democnn), qsj(&democnn), qz(&democnn),
      qdj(&democnn), qq(&democnn), qtc(&democnn), qyy(&democnn), qdzcx(&democnn), qkhd(&democnn),
      qddd(&democnn), qmxzl(&democnn)
{
}

TDemoDM::~TDemoDM() = default;

void TDemoDM::Reconnect()
{
    democnn.close();
    democnn.open(DatabasePath(), Global ? Global->DatabaseKey() : QByteArray());
    // A file of an earlier version (an older backup restored, a file from
    // before an update) gets this version's indexes and summaries.
    try {
        UpgradeDatabase(democnn);
    } catch (...) {
        democnn.close();
        throw;
    }
}

void LocateLastRow(Query &query)
{
    if (!query.active() || query.isEmpty())
        return;
    if (LastRowId == 0 || !query.locate(LastRowId))
        query.first();
}

bool isAdministrator()
{
    return LoggedIn && CurrentStaffNo == QLatin1String(kAdministratorNo);
}
