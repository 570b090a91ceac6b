// What the kicking states ask of the other action-state families: frame
// steps and playback rates, run speeds, the end of a kicking motion, steering
// to the strike, the weak-foot scale, the cross and chip speed searches and
// motion picks, the feint checks and the one-touch starts; the set-up of a
// kick, the keepers' ball actions, the long kick, headers and clearances.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchcontact.h"

#include "match/actions/runon/receiverun.h"  // actMustMeetBallNow

#include "match/actions/basic/crossapproach.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crossspeed.h"
#include "match/actions/basic/kickflight.h"
#include "match/actions/basic/kicksetup.h"
#include "match/actions/basic/shotcalls.h"  // the feints and the kicker's recovery
#include "match/actions/clearance/clearance.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/routines.h"
#include "match/actions/receive/chooser.h"  // actStartBallReceive


int actPickState22Run(int person, int flag);
int actTryCutInside(int person, uint32_t d, uint32_t e, int32_t r);
int st42TryStart(int person);
