// What the kicking states ask of the other action-state families: frame
// steps and playback rates, run speeds, the end of a kicking motion, steering
// to the strike, the weak-foot scale, the cross and chip speed searches and
// motion picks, the feint checks and the one-touch starts; the set-up of a
// kick, the keepers' ball actions, the long kick, headers and clearances.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchcontact.h"

#include "match/actions/runon/receiverun.h"  // actMustMeetBallNow

#include "match/actions/basic/kickflight.h"
#include "match/actions/basic/kicksetup.h"
#include "match/actions/basic/shotcalls.h"  // the feints and the kicker's recovery
#include "match/actions/clearance.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/chooser.h"  // actStartBallReceive

extern uint32_t KickLiftScratch;  // the lift the latest kick speed search settled on
extern uint8_t crossFoot;         // the mirror the latest cross motion pick chose
extern uint16_t crossTurnDir;

int actPickState22Run(int person, int flag);
int actTryCutInside(int person, uint32_t d, uint32_t e, int32_t r);
int32_t actCrossSpeedSearch(int person, uint32_t dir, int32_t dist, int32_t lift, int32_t minHeight, int model);
int actPickCrossMotionTurn(int person, uint32_t ballDir, uint32_t bodyDir, int foot, int32_t distSq);
int actPickCrossMotionNear(int person, uint32_t ballDir, uint32_t bodyDir, int foot);
void actCrossHandOver(int person, float x, float z);
void actStartLongKick(int person);
int st42TryStart(int person);

// Test hooks of the least bodies: the latest kick speed search and, when not
// -1, the speed it answers (else 2048 + 2 x the length).
struct KickSpeedCall {
    uint32_t dir;
    int32_t dist, lift, minHeight;
    int model;
    uint32_t calls;
};
extern KickSpeedCall actInterimLastSpeedSearch;
extern int32_t actInterimSpeedAnswer;
extern int actInterimTurnKick;  // the motion the turning-kick pick answers (14)
void actKickCallsReset();
