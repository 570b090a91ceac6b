// Strike and pass routines the aerial states call that are not built yet:
// the touch off a receive motion, the headed first-time pass, the aerial
// pass bar, and the run to a high ball's meet point.
#pragma once
#include <cstdint>

// Plays the ball off the running receive or strike motion at the contact;
// sets receivePhase to 1.
void actStrikeLaunch(int person);
// A headed first-time pass toward aim (state 38 step 3, 39 with the flag); 1 when started.
int actPlanStrikeFallback(int person, uint16_t aim, int flag);
// 1 when an aerial pass should not be played now.
int actStrikeChanceGone(int person);
// Runs toward the meet point of a high ball, searched below the height in BodyPoint's y.
void actChaseAfterStrike(int person, int32_t dx, int32_t dz, int kind);

// Tests steer the least bodies: the answers and the calls counted.
struct AirstrikeInterim {
    int fallback, chanceGone;
    uint32_t launchCalls, fallbackCalls, chaseCalls;
};
extern AirstrikeInterim actAirstrikeInterim;
