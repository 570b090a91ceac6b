// The tackle from the side or behind on an opponent who dribbles past close by.
#pragma once
#include <cstdint>

// The result of the tackle starter (kind 3) when the tackle starts, else 0.
int actTryChaseTackle(int person);

// The keeper's shot test and the tackle starter the chase tackle asks, by
// table so that a test can set their answers.
struct ActChaseCalls {
    uint8_t (*keeperReach)(int person, int mode);
    int (*startTackle)(int person, int mode);
};
extern ActChaseCalls actChaseCalls;
void actChaseCallsReset();
