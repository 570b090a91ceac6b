// Action state 24, moving: the person jogs on, slows down, stops, turns to
// the ball or waits, then hands over to the run, stand, receive or restart
// states as the play calls for it.
#pragma once
#include <cstdint>

// The step numbers of the state (actionStep).
enum : uint16_t {
    TAI_S24_ENTRY = 0,
    TAI_S24_WATCH = 1,
    TAI_S24_DRIFT = 2,
    TAI_S24_STOP = 3,
    TAI_S24_JOG = 4,
    TAI_S24_SLOW = 5,
    TAI_S24_NET_STOP = 6,
    TAI_S24_SHADOW = 7,
    TAI_S24_WALK_BACK = 8,
    TAI_S24_PULL_UP = 9,
    TAI_S24_STOP_TURN = 16,
    TAI_S24_STOP_FACE = 17,
    TAI_S24_STAND = 18,
    TAI_S24_WAIT = 19,
    TAI_S24_SETTLE = 32,
    TAI_S24_NET = 20,
    TAI_S24_STAND_STILL = 80,
};

void taiState24(int person);
// 1 when it put the person into the shadow step 7 of state 24.
int taiTryShadowPasser(int person);
// The person looks at the opposing keeper while within 384 of him.
void taiWatchOppKeeper(int person);
// While the person plays the net-stop motion 362, four points of its body
// (parts 16, 7, 21 and 2) push the goal net.
void taiPushNetWithBody(int person);
