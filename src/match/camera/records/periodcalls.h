// Records services the absence and period-end rules call, until their owner
// lands.
#pragma once
#include <cstdint>

void recSetMinuteLeft(int team, int slot, int minute);  // a player left the pitch
void recPeriodEnd();  // the records' bookkeeping before situation 10
// The kind of the current match period (0 and 3 bar the lunge at a holder).
int recPeriodKind();

struct RecPeriodInterim {
    int32_t exitTeam, exitSlot, exitMinute;  // the last exit logged, -1 none
    uint32_t periodEnds;
};
extern RecPeriodInterim recPeriodInterim;
void recPeriodInterimReset();
