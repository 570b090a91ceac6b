// Team-AI answers the tackle state asks: keep a direction in from the touch line, is a person past the guarded tail
// of his motion.
#pragma once
#include <cstdint>

#include "match/teamai/turns.h"  // taiSteerFromTouchline

// 0 while the person plays motion 54, 57, 88 or 566 before its last 12 frames; else 1.
int taiIsPastMotionTail(int person);
// 1 when the person is the second of his side's active pair and the first is down.
int taiIsSecondWithChaserDown(int person);
// Nonzero when the person may go for the stored meet point now (a computer
// player, the point within 384, the ball free and no faster than he runs);
// he is put into the chase (state 15) when not yet in it.
int taiMayChaseMeetPoint(int person);
// Body contact of a running person with the opposing side's active persons.
void taiCheckTackleContact(int person);
