// Team AI services the throw-in and the restart placements call whose owners
// have not built them yet.
#pragma once
#include <cstdint>

#include "match/teamai/formplace.h"  // taiPlacePerson

// The keep-away radius around the restart spot for the person, pitch units.
int32_t taiRestartRadius(int person);
// Puts up to three of the thrower's side-mates into the throw-in runs.
void taiPickThrowInRunner();
// The side's line defenders (near 1: only those near the ball).
int mtCountLineDefenders(int person, int near);
