// Player action states: the calls the match core makes.
#pragma once

#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"

#include "match/actions/keeper/family.h"  // gkReturnToReady

#include <cstdint>

// The per-frame motion movement of a person: runSpeed and moveDir (and for
// some motions the facing) from the playing motion's rule; the step of all
// persons then moves him by them.
void actApplyMotionMovement(int person);
#include "match/actions/common/heldplay.h"  // actForceReceiveButtons
// Prepares the support run of a team-mate the caller sent to state 69.
void actSupportSetup(int mate, int caller);

// Turns of subsystem 6 specified with its other share.
