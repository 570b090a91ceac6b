// The flight values of a kick, found by flying the ball on the prediction
// scratch: the lift for a distance, the carry speed of a lofted ball, the
// speed of a pass that arrives ahead of its receiver, the foot's power.
#pragma once
#include <cstdint>

// 30 x P with the preferred foot, else 320 x P over the weak-foot grade's
// scale of 16 (20 for the worst grade down to 16 for the best).
int32_t actKickFootPower(int person);
// 32 for the kick motions 773..775, else 16: the spread of their errors in 1/16.
int32_t actKickMotionFactor(int person);
int32_t actKickLift(int person, int32_t distance, int32_t base);
// The least speed from start + 256 up (steps of 2048) that carries a lofted
// ball the distance; 65280 when none below it does.
int32_t actKickSpeedForCarry(int person, int32_t distance, int32_t start, int32_t curve = 0);
// The pass speed that reaches its end point ahead of the receiver; the end
// point goes to PassTarget and its steps to the ball's travel count.
int32_t actKickSpeedForReceiver(int person, int receiver, uint32_t dir, int32_t curve, int32_t maxSpeed,
                                int32_t minArrival, int32_t receiverSpeed, int32_t startSpeed, int32_t distance,
                                int32_t reactionFrames, int32_t lift, int strict);
uint32_t actKickSteerPastOpponents(int person, uint32_t dir, int32_t distance, int fixed);
