// What the goalkeeper's own family of action states (128 and above) offers
// the keeper routines of the shared action code.
#pragma once
#include <cstdint>

// Non-zero when the keeper may leave his present action early (two tests).
int kpMayReturnA(int person);
int kpMayReturnB(int person);
extern int kpInterimMayReturn;  // the answer of both until the keeper family lands
#include "match/actions/keeper/family.h"  // gkDispatchState
#include "match/actions/keeper/frame.h"   // gkMakeWayForKeeper
// The final direction of a parried ball (turned round the posts by the skilled).
uint16_t gkParryAroundPost(int keeper, uint16_t direction);
