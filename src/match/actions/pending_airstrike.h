// Cross routines the aerial states call that are not built yet: the pass to
// a chosen team-mate. The one-touch launch, fallback plan and give-up come
// from their own headers.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchplan.h"

// The side's player an aerial pass goes to, its point in stateWordD/E; the person index.
uint8_t actChooseCrossTarget(int person);
// Plays the ball on to the chosen team-mate or point.
void actCrossLaunch(int person);

// Tests count the least cross launch's calls.
struct AirstrikeInterim {
    uint32_t crossCalls;
};
extern AirstrikeInterim actAirstrikeInterim;
