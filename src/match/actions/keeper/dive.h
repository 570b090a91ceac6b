// The keeper's three dives (middle, high, low): the motion picked by the
// height of the meeting point, its aim and run speed, the parry at the event
// frame, the deflection whenever the hands meet the ball, and the landing.
#pragma once
#include <cstdint>

void gkState141DiveMid(int person);
void gkState142DiveHigh(int person);
void gkState143DiveLow(int person);
// The dive (or lunge) motion whose reach height lies nearest the target
// height; also sets turnRate to a quarter turn over the motion.
int gkPickDiveMotion(int person, int32_t targetHeight);
int gkPickLungeMotion(int person, int32_t targetHeight);
// The run speed of a save motion: the wanted speed within the keeper's limit;
// stored in runSpeed too. The last argument has no effect.
int32_t gkSaveRunSpeed(int person, int motion, int32_t wantedSpeed, int32_t currentSpeed, uint32_t direction,
                       int32_t extra);
// The referee judges the keeper's contact with the opponent he meets.
void gkJudgeDiveFoul(int person);
