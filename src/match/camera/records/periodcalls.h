// Records services the absence and period-end rules call, until their owner
// lands.
#pragma once
#include <cstdint>

// A player left the pitch: his record's minute left; 1 without a record, else 0.
int recSetMinuteLeft(int team, int slot, int minute);
void recPeriodEnd();  // the records' bookkeeping before situation 10
// The kind of the current match period (0 and 3 bar the lunge at a holder).
int recPeriodKind();

struct RecPeriodInterim {
    int32_t exitTeam, exitSlot, exitMinute;  // the last exit told, -1 none
    uint32_t periodEnds;
};
extern RecPeriodInterim recPeriodInterim;
void recPeriodInterimReset();
