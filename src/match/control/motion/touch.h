// Touches of the ball: the motion's contact point brought to the ball's
// predicted position at the right frame, the reach of the playing motion,
// and the small aiming operations around a touch.
#pragma once
#include <cstdint>

// Set by plContactForMotion: the speed the motion movement must use to meet
// the ball, and the direction from the contact point to the ball.
// The needed run speed and approach of the last meeting test are the
// strike plan's run speed and facing: one block read by every planner.
extern int32_t& ContactSpeed;
extern uint16_t& ContactDir;

// The common last step of every touch: the toucher's team played the ball
// last, and the person's speed brings the contact point (motion frame
// contactFrame, in half frames) to the ball's path entry f, stopping gap
// short of it (gap < 0 runs through). Answers the speed set, or the distance
// when it stopped the person.
int32_t plBallTouch(int person, uint32_t dir, int contactFrame, int f, int gap);
// The same for a motion that carries its own contact data.
uint16_t plContactForMotion(int person, int motion, uint32_t dir, uint8_t mirror, float frame, int f, float playSpeed);
// Offsets the contact point of a mirror-kick of kind 4; answers the kick kind.
int plContactOffset(int person, int motion, uint32_t dir, uint8_t mirror);
// Frames the opposing active person needs to meet the ball (2147483647 none).
int32_t plOppActiveMeetFrame(int person);
// The radius within which the ball counts as in reach of the playing motion.
int32_t plBallReachForMotion(int person);
// Turns toward the ball a few frames ahead with the turn motions 106, 109, 110.
void plTurnToBallPoint(int person);
// Direction to the opposing active person.
uint32_t plAngleToOppActive(int person);
