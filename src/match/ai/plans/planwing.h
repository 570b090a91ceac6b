// Plan 3 of the ball holder: wing play near the goal line, and its tests.
#pragma once
#include <cstdint>

extern uint8_t aiWingTurnDir[2];  // per side: high byte of the quarter turn of steps 14 and 15

// The dispatcher's handler while the plan word is 3.
void aiPlan3(int person);

int aiWingFinishTest(int person);  // 1 when the holder should run at goal and finish
int aiWingEnd(int person);         // 1 when the wing role is over (the plan is left)
int aiWingCutBack(int person);     // 1 when it started a back-heel or a turn back
// The plan's cross attempt; reports whether the goal side was found blocked.
int aiWingCrossTry(int person, bool* goalSideBlocked);
// 0: run along the side's run octant; 1: the frame is over; 2: *dir (ESCAPE_NONE when none).
int aiWingRun(int person, uint16_t* dir);
int aiWingTurnBlocked(int person, uint16_t a);  // 1 when the turn to a was refused for the cross
// The wing chooser of the default wing run; 1 when it acted.
int aiWingChooser(int person);
