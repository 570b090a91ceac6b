// The pass kick: launches the ball at the contact frame of a pass motion
// (length, lift, speed and direction by the pass kind), records the pass and
// hands the ball over; and the curve of a kick.
#pragma once
#include <cstdint>

extern uint8_t LastKickKind;  // 21 after a pass or cross

// Pass lengths: the gauge's eighths times 896 on top of 2048.
int32_t actPassLengthForPower(int power);

void actKickPass(int person);
void actSetKickCurve(int person, uint32_t dir, int32_t minTurn);
