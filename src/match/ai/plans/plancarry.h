// The carry and dribble plans of the computer's ball holder: 2 carry, 4
// direct run, 5 dribble at a marker, 6 pass to a free team-mate, 7 feint,
// 15 keep the ball with short passes; and their tests (plans 13 and 9 call
// some of them too).
#pragma once
#include <cstdint>

void aiPlan2(int person);
void aiPlan4(int person);
void aiPlan5(int person);
void aiPlan6(int person);
void aiPlan7(int person);
void aiPlan15(int person);

// Plan 2: 1 when the frame ended, 0 with a direction in aiRunOctantDir, 255 none.
uint32_t aiCarryBlocked(int person);
int aiCarryKeepGoing(int person);  // 1 while the holder may keep carrying
// Plans 4 and 13: picks the side's run octant toward goal; 1 when stored.
int aiChaseRunAngle(int person, int mode);
int aiBoxCutIn(int person, uint32_t angle);  // 1: cut in rather than run on
// Plan 5: 1 a team-mate to dribble toward (aiTargetPerson), 2 a pass receiver, 0 none.
int aiFindDribbleTarget(int person);
int aiDribbleLane(int person);  // 1 with a lane octant in aiRunOctantDir
