// Kick flight routines and the last-touch test of the neighbouring action code that
// the keeper's states call before their owners have them.
#pragma once
#include <cstdint>

int32_t actKickLift(int person, int32_t distance, int32_t base);
int32_t actKickSpeedForReceiver(int person, int receiver, uint32_t dir, int32_t curve, int32_t maxSpeed,
                                int32_t minArrival, int32_t receiverSpeed, int32_t startSpeed, int32_t distance,
                                int32_t reactionFrames, int32_t lift, int strict);
uint32_t actKickSteerPastOpponents(int person, uint32_t dir, int32_t distance, int fixed);
// 1 when the ball was last played by a team-mate.
