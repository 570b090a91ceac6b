// The goalkeeper's own family of action states, 129 to 159, in the same
// action-state byte as the field states (named in match/core/actionstates.h):
// the dispatcher that runs the keeper handler of a state and the end of every
// keeper action.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "runtime/motion.h"  // MOTION_STAND

constexpr uint8_t GK_FIRST_STATE = GK_129_HOLD_BALL, GK_LAST_STATE = GK_159_CATCH_REACTION;

// Runs the keeper handler of the person's state (nothing for a state without
// one), then counts gkHoldOff down by one.
void gkDispatchState(int person);
// Ends the present keeper action: back to ready in open play (the reference
// point where his momentum takes him in eight frames), else the stoppage stand.
void gkReturnToReady(int person);
