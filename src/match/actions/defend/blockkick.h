// The defender's answer to a kick about to be made, to a ball running at his
// goal and to a loose ball an opponent has just played: a clearance off the
// line, a slide, an interception strike or a challenge on the kick's line.
#pragma once
#include <cstdint>

// The routines the decision hands over to, by table so that a test can set
// their answers (each returns nonzero when it started something).
struct ActBlockCalls {
    int (*ballHighOrFar)(int person);
    int (*chaseTackle)(int person);
    int (*cpuSlide)(int person);
    int (*pressBall)(int person, int refreshMeet, int relaxed);
    int (*contested)(int person, int frame, uint32_t r2);
    uint8_t (*keeperReach)(int person, int mode);
    int (*strikeAt)(int person, int foot, uint32_t dir, uint32_t aim, int freeFlag);
    int (*controlState)(int person);
};
extern ActBlockCalls actBlockCalls;
void actBlockCallsReset();
