// Least bodies until the team AI's receive gates are built: a person may
// always receive, never plays the ball on the run and never flicks it first
// time.
#include "match/teamai/receivegates.h"
#include "match/core/ballowner.h"

uint8_t taiInterimMayReceive = 1;
uint8_t taiInterimTouchOnRun = 0;

// Nobody receives a ball another person holds (knob 2: whoever holds it,
// so tests reach the callers' own holder rules).
int taiMayReceiveNow(int person) {
    if (taiInterimMayReceive == 2) return 1;
    return taiInterimMayReceive && (BallHolder == 0 || BallHolder == person) ? 1 : 0;
}
int taiMayTouchOnRun(int) { return taiInterimTouchOnRun; }
