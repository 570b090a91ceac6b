// Ball reception: whether a player meets the ball this frame, and how it
// comes off him: a trap, a first touch, a deflection off the body, an
// interception or a challenge on the player who controls it.
#pragma once
#include <cstdint>

// Once per live frame: persons 1..22 in index order, the first that takes
// part ends the walk (a lower index wins a contest).
void ballReceiveStep();
// The ball hits the person's body and comes off it; 1 when it did.
int ballTryBodyContact(int person, int radius);
// The person traps, controls or first-touches the ball within the squared
// reach; 1 when it did.
int ballTryReceive(int person, int32_t reachSquared);
// A challenge knocks the ball away from its controller; 1 when the person took
// part (the ball is played or the controller kept it).
int ballTryChallenge(int arg, int person);
// The challenge as the team AI calls it, with the offside check on the touch.
int ballTakeByPerson(int person, int arg);
// Pushes the ball ahead of a player running with it.
void ballDribbleTouch(int person, uint32_t direction, uint32_t target, uint32_t facingHint, int32_t speed);
// The deflected ball's new path after a body contact.
void ballDeflectFromBody(int person, uint32_t direction);
// A player in the ball's path takes it off the path; 0 when it did not.
int ballTryIntercept(int person, uint32_t direction, int act, uint32_t touchKind);
// Direction of a ball leaving a goalkeeper or a body.
uint32_t ballCalcReboundDir(int person);
// Vertical error of a touch, -64..64.
int32_t ballCalcLiftError(int person, uint32_t angle);
// 1 when a first touch at this ball speed gets away from the player.
int ballFirstTouchLoose(int person, int32_t speed);
// 1 when a touch in this direction is a controlled one.
int ballTouchKeepsPossession(int person, uint32_t direction);
// 1 when the player can trap the ball at its present height.
int ballCanTrapAtHeight(int person);

void mtCheckBodyDeflection(int person);
