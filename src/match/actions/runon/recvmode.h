// How a runner meets the ball: the receive mode (0 straight to the meet
// point, 1 the alternative step, 2 the motion step, 3 the direction select,
// 4 the guarded run; 5 shielded and 6 the motion-908 step come from the
// receive run itself) and the approach kind of the receive run.
#pragma once
#include <cstdint>

// d distance to the meet point, v the planned run speed, A the angle to the
// ball, B the angle to the meet point, n frames until the ball gets there,
// runFlag 1 when the person may run freely. Answers 0..4.
int actPickReceiveMode(int person, int32_t d, int32_t v, uint32_t A, uint32_t B, int32_t n, int runFlag);
// The re-plan's cheaper choice; sets receiveMode (and kickDir) itself. g is
// the turn between B and the ball's direction in full angle units.
void st27ChooseReceiveMode(int person, int32_t d, int32_t v, uint32_t A, uint32_t B, uint32_t g, int32_t n,
                           int runFlag);
// Keeps approachKind up to date (0 into space, 1 in front of a goal, 2 general).
void st27UpdateApproachKind(int person);
