// Bringing a moving person to a standstill: the stop or turn motion picked
// when he decides to stop, and the frames until he stands.
#pragma once
#include <cstdint>

#include "match/actions/receive/ballcontrol.h"  // actSetTurnRate

void actStopAndTurn(int person, uint32_t dir);
// 1 once the person stands; settle blends the stand over 8 frames and puts
// a state-7 person into its waiting steps.
uint32_t actStopToIdle(int person, uint8_t settle);
void actStartMotionAtSectionEnd(int person, uint32_t motion);

// The stand motion of a person: 1161 in situations 6, 7, 10 and 12, else 447
// in state 7 (and for the referee when referee is set), else 0.
uint32_t actStandMotion(int person, bool referee);

// The middle wait of the move-to-position state.
uint8_t actMoveWaitFrames(int person);
