// The aerial and one-touch starters the clearance hands a high or volleyed
// ball to, before their own chapters are built.
#pragma once
#include <cstdint>

#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/firststrike.h"  // actPickPassReceiverInDir
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
// The jumping header (state 40); 1 when started.
int kpTryJumpHeader(int person);

// Tests steer the least starters: the answer each gives (1 starts its state)
// and how often it was asked.
struct AerialInterim {
    int volley, jumpHeader;
    uint32_t volleyCalls, jumpCalls;
};
extern AerialInterim actAerialInterim;
void actAerialInterimReset();
