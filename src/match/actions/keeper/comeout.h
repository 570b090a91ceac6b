// The goalkeeper running off his line toward the ball or toward an opponent
// who carries it (157): the charge at the carrier, the strike or clearance
// as a field player, and the movement kind of his run.
#pragma once
#include <cstdint>

void gkState157ComeOut(int keeper);
// 1 when the keeper started his charge at the opponent carrying the ball.
int gkTryChallengeCarrier(int keeper, int opponent, uint32_t meetAngle, int32_t meetDist);
// The keeper of the opponent's other side strikes or kicks the ball away or
// plays on as a field player: 1 when he did.
int gkTryClearBall(int opponent, int64_t meetDistSq);
// Sets gkMoveKind, the movement kind (0..8) of the next frames.
void gkChooseComeStep(int keeper, int32_t d, uint32_t g, uint32_t a, uint32_t u);
// 1 when his momentum takes him out of his penalty area within frames(16).
int gkWouldLeaveArea(int keeper);
// 1 when a ball in flight passes above his reach.
int gkAerialBallPassing(int keeper);
