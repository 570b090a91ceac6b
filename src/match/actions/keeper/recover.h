// The keeper once a save motion is over (state 132): each step one get-up,
// entered with its motion by the routine that ended the save. The handler is
// declared with the family's other save handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"  // gkState132DiveRecover

// The end of every frame of the get-ups: a ball that reaches his body is
// knocked off along the rebound direction, unless it is a slow ball he
// touched last; then the keeper's frame tail.
void gkGetUpBallTail(int person);
