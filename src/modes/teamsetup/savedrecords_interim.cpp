// Least body until the team set-up screen keeps its work: each side's ten
// saved team records, the ones a player stores and loads in the side panel,
// as plain storage that nothing reads until the screen is built.
#include "matchui/modes/teamsetupbuffers.h"

namespace {
uint8_t gSavedRecords[TS_SAVED_RECORD_SIDES][TS_SAVED_RECORDS][TS_SAVED_RECORD_BYTES];
}

uint8_t* tsSideSavedRecord(int side, int slot) {
    if (side < 0 || side >= TS_SAVED_RECORD_SIDES || slot < 0 || slot >= TS_SAVED_RECORDS) return nullptr;
    return gSavedRecords[side][slot];
}
