// The records' person tests the player AI, the team AI and the kicking
// states ask many times a frame: the clear run to goal, the opponents' rear
// line a few frames ahead, the key attackers, the back-line player free to
// hold the line behind the play, and the free lane for a kicked ball.
#pragma once
#include <cstdint>

// False in his own half. Else true unless an active opposing outfield player
// level with him or ahead (at most 1024 behind) lies inside the window round
// his line to goal; the window widens with his distance from both sides'
// offside lines, and by more for opponents within 1536 or 2048.
bool recHasClearRun(int person);
// The group's second-rearmost line frames ahead: outfield players moved by
// frames x their x speed (half of it going back), the keeper where he
// stands; 1024 behind its goal line with nobody active (group 1 also when
// mode five judges no offside).
float recPredictRearLine(int side, int frames);
// 1 when the person is one of the three key attackers.
int recIsMarkedTrio(int person);
// 1 when the person is free (behaviour class 0) and may go with the play:
// focus not 3008 into the half he attacks, his team in possession, and he
// stands at least 2048 (2560 in behaviour 29) behind the ball.
int recCanJoinAttack(int person);
// The angle turned by 768 a try, on the side it already turns to from the
// person's facing, until no opponent lies within 8/256 of it and 1536 of
// the ball's point 8 steps ahead; at most 32 turns. Nothing free: the angle
// as given. blocker (when asked) gets the opponent in the lane, 255 none.
uint32_t recLaneAngle(int person, uint32_t angle, uint8_t* blocker = nullptr);
