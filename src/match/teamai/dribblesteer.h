// The dribbler's steering: the situation he is in (attack the space, beat
// the covering opponent outside, cut away, turn back, run on toward goal,
// cut inside) and the stick direction it gives, kept for a few plan frames
// through the side's move memory (aiMoveMemory: the high bits name the
// committed run, the low four bits count its frames).
#pragma once
#include <cstdint>

#include "match/teamai/holdersit.h"  // AbilityField

// 0 none, 1 attack the space, 2 beat him on the outside, 3 cut away, 4 turn
// back, 5 run on toward goal, 6 cut inside toward goal.
int aiDribbleSituation(int person);
// 1 when it set the dribbler's stick command this frame.
int aiDribbleSteer(int person);
// 1 while the person keeps inside 7193 - 3F of the long axis; a non-zero
// first argument gives 0.
int aiInsideWidthLimit(int flag, int person);

extern const AbilityField HolderRunTiming;  // D: the start of runs, rescaled from 40
extern const AbilityField HolderAbilityF;   // F: the dribbling speed, rescaled from 40
