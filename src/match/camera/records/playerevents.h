// A player's count of match events by kind over a selection of periods.
#pragma once
#include <cstdint>

// Kind 0 with period selection 10 counts his goals in the whole match.
int32_t recCountPlayerEvents(int side, int rosterSlot, int kind, int periods, int flag);
// The team's shot sequences of a kind (0 every one it shot) over a choice of
// periods (10 the whole match).
int recCountTeamEvents(int team, int kind, int period);
// Read by the stand-in until the event records are built (tests set it).
extern uint8_t recInterimPlayerGoals[2][32];
