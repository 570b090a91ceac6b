// Side and team values of the ball holder's AI the shot, run and pass
// choices read, and the few tests of theirs that are not on main yet.
#pragma once
#include <cstdint>

#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/pending_bdisp.h"  // SideSupportLock
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine

#include "match/teamai/release.h"  // sidePlanCount
// Per team and per frame, named with the records' team-line step, which
// gives no rule for either: both stay clear.
extern uint8_t TeamShootFlag[2];
extern uint8_t ShapeAlertFlag;

// These, the support lock, the hold setting and the strategy byte back to
// their start values (tests set them to reach their readers).
void taiSideWordsReset();

// The side's run test: the lane along the run is free.
int aiRunLaneFree(int person);
// 1 while the plan-1 support routine is busy with the holder.
int aiPlan1Busy(int person);
// 1 when a give-and-go from the holder to that team-mate is good.
int aiOneTwoTest(int holder, int mate);
// 1 while the person has the ball under control.
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
