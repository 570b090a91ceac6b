// What the ball-striking states (30, 31, 32, 33, 41, 42 and 66) share: the
// lift and landing of the body, the lost ball when the contact fails, the
// launch of the ball with its spin and the follow-ups, the weaker foot and
// the tail every frame ends with.
#pragma once
#include <cstdint>

// The entry's planned offset speed v: velY = v, posY = v / the frame-rate factor.
void actStrikeSetLift(int person, float v);
// Before the strike the body moves by velY / the frame-rate factor a frame.
void actStrikeRiseStep(int person);
// After the landing speed is set: posY moves back by velY a frame and never
// passes the ground; past the motion's play section the body stands (posY 0)
// and the answer is 1 (the landing is over), else 0.
int actStrikeLandStep(int person);
// The contact test failed: the person is done with the ball and holds it no more.
void actStrikeMissBall(int person);
// The ball leaves the strike: curve side, spin word and vertical spin first,
// then the kick, the spin code of the motion, touch kind 4 and the sound.
void actStrikeLaunchBall(int person, uint32_t direction, int32_t speed, int32_t lift, uint8_t curveSide,
                         uint16_t spinWord, int32_t verticalSpin);
// 1 when the direction lies clockwise of the reference angle (the curve side byte).
uint8_t actStrikeCurveSide(uint32_t direction, uint32_t reference);
// The follow-up of a shot-like strike: team-mates sent on and the shot case.
void actStrikeShotFollowUp(int person, int mateKind, int shotCase);
// The follow-up of a strike played as a pass: the kick moment, the receiver
// at the landing point, the touch clock from zero and the offside marks.
void actStrikePassFollowUp(int person);
// The speed of a strike with the weaker foot: nine tenths (or less the
// ability bonus when byBonus is set); the stronger foot keeps it.
int32_t actStrikeFootSpeed(int person, int32_t speed, int byBonus);
// 1 when the running motion is played with the person's weaker foot.
int actStrikeWeakerFoot(int person);
// Every frame after the step work: the meet point, the goal frame and the kick request.
void actStrikeFrameTail(int person, int kickRequest);
// The strike's lift bias, in eighths of a lift unit (the strikes add an
// eighth of it): none within 4096 of the goal the person attacks, beyond
// that the distance / 64, one lift unit for every 512 units out.
int32_t actStrikeLiftBias(int person);
