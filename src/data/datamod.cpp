#include "data/datamod.h"

#include "data/paths.h"
#include "data/schema.h"
#include "data/tglobal.h"
#include "data/upgrade.h"

TDemoDM *DemoDM = nullptr;

TDemoDM::TDemoDM() = default;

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
