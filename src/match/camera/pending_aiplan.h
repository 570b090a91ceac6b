// Records-step values the ball holder's plans read, until the records
// subsystem builds them: the team lines, the open-play hold counters and the
// per-state checks of the plan dispatcher.
#pragma once
#include <cstdint>

struct TeamLinesRecord {
    float foreLine;   // x of the foremost outfield player
    float rearLine2;  // x of the second-rearmost player, keeper counted: the offside line
    float rearLine3;
    float midLine;    // halfway between rearLine2 and foreLine
};
extern TeamLinesRecord TeamLines[2];  // per pitch side

extern uint8_t aiHoldTime;       // steps of open play in the current possession, up to 255
extern uint8_t aiCaseCountdown;  // short countdown around play cases
extern uint8_t aiOpenSpace;      // 1 while the ball player has room along his heading

// The plan dispatcher's checks of action states 2, 3, 4 and 64; nonzero stops it.
int aiState2PreCheck(int person);
int aiState3PreCheck(int person);
void aiState4PreCheck(int person);
int aiState64PreCheck(int person);
