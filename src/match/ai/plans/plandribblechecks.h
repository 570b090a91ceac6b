// The decision tests of the dribbling plan (plan 1): cutting in, holding the
// ball up, retreating, the long run at goal and the attacking options a run
// direction opens. Directions are u16 angles, 65535 for none.
#pragma once
#include <cstdint>

// The run angle the team AI chose for the holder at the start of this frame's plan.
extern uint16_t aiPlan1RunAngle;

bool aiCutInsideCheck(int person, int nearMiddle);
bool aiHoldUpCheck(int person);             // sets step 10 when it answers yes
bool aiRetreatCheck(int person, uint32_t dir);
bool aiLongRunCheck(int person, int force);
bool aiAttackOptions(int person, uint32_t dir);  // yes when a plan, pass or move took over
