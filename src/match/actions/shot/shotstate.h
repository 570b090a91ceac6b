// The shot state: the wait while the gauge charges, the shot motion's steps,
// the strike at the contact frame and the launch of the ball with the aim
// bent for its curve.
#pragma once
#include <cstdint>

void actShotState(int person);  // action states 4 and 251
// Launches the shot: power W, direction D, lift code L; the speed leaves
// within 8192..45056.
void actShotLaunch(int person, int32_t power, uint32_t dir, int32_t lift);
// 1 when the kick along dir is struck with the outside of the foot.
int actShotOutsideFoot(int person, uint32_t dir);
// The direction that brings a curling ball along dir back onto its line,
// stepping the flight until it leaves the pitch or passes maxDistSq.
uint32_t actCurveAimCorrect(int person, uint32_t dir, int32_t speed, int32_t lift, uint32_t maxDistSq);
// The frames (in fours, at most 256) a kick along dir flies until it leaves
// the pitch or passes the distance of the kicker's target point.
int32_t actBallFramesToPoint(int person, uint32_t dir, int32_t speed, int32_t lift);
