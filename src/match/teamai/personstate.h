// Team-AI answers about one person that the action states ask: the body's
// angle and points, whether he may act, his stamina, the penalty-box test,
// the receive and ball-assignment decisions, the fall-injury step and the
// obstacle test ahead.
#pragma once
#include <cstdint>

#include "match/teamai/gotoball.h"  // taiTryReceiveBallLate
#include "match/teamai/injury.h"    // taiLieDownCheck
#include "match/teamai/reach.h"     // taiSaveReachRecord
#include "match/teamai/refcalls.h"  // taiIsPersonBusy
#include "match/teamai/runlook.h"   // taiGetBodyAngle
#include "match/teamai/teamai.h"    // taiGetStaminaPercent

// |z| < 5160 and |x| > 9241.
int taiIsInPenaltyBox(int person);
// The hand point in BodyPoint against the ball; 1 when it met it.
int taiHandContactCheck(int person);
// 0 when the ball was handed to another person.
int taiAssignBallAction(int person);
// 1 when the point that far along moveDir lies off the pitch and past the
// stadium's bounds.
int taiIsBlockedAhead(int person, int32_t distance);
// Body part 0..22 in the present pose (0 the pelvis, 4 and 9 the feet, 12 the
// top of the head, 16 and 21 the hands; the limbs' midpoints between): its
// world position truncated into out; BodyPoint keeps the exact position (of
// the second joint, for a midpoint). A part past the table is part 0.
void taiGetBodyPartPoint(int person, int part, float out[3]);
