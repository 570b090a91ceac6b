// The goalkeeper's own family of action states, 129 to 159, in the same
// action-state byte as the field states: their numbers, the dispatcher that
// runs the keeper handler of a state and the end of every keeper action.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

#include "runtime/motion.h"  // MOTION_STAND

enum : uint8_t {
    GK_HOLD_BALL = 129,
    GK_READY = 130,
    GK_GATHER_BALL = 131,
    GK_DIVE_RECOVER = 132,
    GK_RISE_WITH_BALL = 133,
    GK_RISE = 134,
    GK_CATCH_OR_PARRY = 135,
    GK_STANDING_CATCH = 136,
    GK_BODY_SAVE = 137,
    GK_DIVE_SAVE = 138,
    GK_RESERVED_139 = 139,
    GK_BLOCK = 140,
    GK_DIVE_MID = 141,
    GK_DIVE_HIGH = 142,
    GK_DIVE_LOW = 143,
    GK_SAVE_144 = 144,
    GK_FEET_DIVE = 145,
    GK_THROW = 146,
    GK_SAVE_147 = 147,
    GK_KICK_FROM_HANDS = 148,
    GK_CARRY_BALL = 149,
    GK_WATCH_BALL = 150,
    GK_AWAIT_RELEASE = 151,
    GK_RESERVED_152 = 152,
    GK_MOVE_TO_SPOT = 153,
    GK_BLOCK_ALT = 154,
    GK_RESERVED_155 = 155,
    GK_GROUNDED = 156,
    GK_COME_OUT = 157,
    GK_RECOVER = 158,
    GK_CATCH_REACTION = 159,
};
constexpr uint8_t GK_FIRST_STATE = GK_HOLD_BALL, GK_LAST_STATE = GK_CATCH_REACTION;

// Runs the keeper handler of the person's state (nothing for a state without
// one), then counts gkHoldOff down by one.
void gkDispatchState(int person);
// Ends the present keeper action: back to ready in open play (the reference
// point where his momentum takes him in eight frames), else the stoppage stand.
void gkReturnToReady(int person);
