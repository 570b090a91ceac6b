// The aerial and one-touch starters the clearance hands a high or volleyed
// ball to.
#pragma once
#include <cstdint>

#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/onetouchplan.h"  // kpTryJumpHeader
