// The injury stoppage: play stops for a player who has lain on the pitch too
// long, with the stoppage data the restart after it reads.
#pragma once
#include <cstdint>

struct MtSnapBlock;

// The stoppage data of the injury stop (the restart point itself is the
// match's RestartPoint). Part of the match snapshot.
struct InjuryStoppageData {
    uint8_t injuredPerson;  // the player who lay longest, 0 none
    uint8_t restartKind;    // 2 when the restart's half is the injured player's side, else 1
    uint8_t armed;          // 1 once play was stopped for him
    uint8_t spare;
    uint32_t word;          // cleared at the stoppage
};
static_assert(sizeof(InjuryStoppageData) == 8);
extern InjuryStoppageData injStoppage;
void injStoppageReset();  // match start
int injStoppageSnapBlocks(MtSnapBlock out[1]);

// injCheckStoppage (stoppage.h) is the stop chain's check.
// The last active player of the side whose half holds the restart point:
// 11 .. 1 for a point at x < 0, 22 .. 12 otherwise; 1 or 12 when none is active.
int spLastActiveOfHalf();
// Online: 1 once the peer reports the injury stop (situation 30) or its restart (28).
int injPeerInStop();
// Online: the host's stop state for the peer (packet type 27).
void injSendStopState();
