// What the goalkeeper's own family of action states (128 and above) offers
// the keeper routines of the shared action code.
#pragma once
#include <cstdint>

// Non-zero when the keeper may leave his present action early: past the
// late frame when the ball near him is not his side's (A), past the early
// one when a loose ball is at hand (B). Answering, they hand him back to the
// ready state, whose step the caller then runs.
int kpMayReturnA(int person);
int kpMayReturnB(int person);
#include "match/actions/keeper/family.h"  // gkDispatchState
#include "match/actions/keeper/keeperstep.h"   // gkMakeWayForKeeper
// The final direction of a parried ball (turned round the posts by the skilled).
uint16_t gkParryAroundPost(int keeper, uint16_t direction);
