// The end-of-period whistle: once the stoppage time is up the referee waits
// for the ball to be in a harmless place or for play to stop, within limits,
// and then ends the period; and the stoppage time he gives.
#pragma once
#include <cstdint>

// Cleared at the start of each period; one block for the match snapshot.
struct WhistleCounters {
    uint16_t wait;      // frames of waiting for a safe moment
    uint16_t ownThird;  // frames the ball spent outside the last toucher's attacking two thirds
    uint16_t total;     // frames since time was up
};
extern WhistleCounters taiWhistle;
extern uint16_t& whistleWait;
extern uint16_t& ownThirdCount;
extern uint16_t& whistleTotal;

struct MtSnapBlock;
// The whistle counters, the downed-player stoppage and the gathered stoppage
// time for the match snapshot.
int taiPeriodSnapBlocks(MtSnapBlock out[3]);

void taiPeriodEndReset();
int taiPeriodOver();
int taiCheckPeriodEnd();
void taiSetStoppageTime();
