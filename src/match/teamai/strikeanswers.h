// The team AI's answers the strike states ask for: the goal frame at a ball
// point, the ball heading into the own goal area, who to challenge, whether a
// challenge may go in, the awkward ball and the body contacts of a runner.
#pragma once
#include "match/teamai/goalpoint.h"  // taiIsPointInGoalFrame
#include <cstdint>

int taiIsBallIntoOwnGoalArea(int person);
int taiOppChaserOrSecond(int person);  // 0 none
// 1 when a tackle that played the ball goes through the target too: an
// opponent within reach of the contact point (BodyPoint).
int taiCanChallenge(int person, int target, int mode);
// 1 when the ball is awkward to play along dir k steps ahead: about to
// cross a goal line, fast past him and high, or fast across him. Worked out
// once per handler call for the person asking.
int taiIsBallAwkward(int person, uint32_t dir, int k);
// A runner at 1024 or more whose body point (BodyPoint, worked out by the
// caller) meets the nearest team-mate or opponent in front knocks him down; a
// fast opponent knocks back.
void taiResolveBodyContacts(int person);
