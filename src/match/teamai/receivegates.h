// Team AI gates of the receive starters: whether a person may take the
// arriving ball now or play it on the run, and the first-time flick.
#pragma once
#include <cstdint>

// Nonzero when the person may receive the ball now.
int taiMayReceiveNow(int person);
// Nonzero when the running person may play the ball on the run.
int taiMayTouchOnRun(int person);
#include "match/teamai/touchchoose.h"  // taiChooseStealTouch
