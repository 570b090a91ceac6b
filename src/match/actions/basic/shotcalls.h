// The kick family's small checks: the feint out of a kick, the kicker's
// chance to go for the ball again, the kicking leg meeting an opponent, and
// whether a waiting shooter should go on waiting.
#pragma once
#include <cstdint>

// With the dribble-move button pressed this frame: into the feint (state 64),
// motion 554 turned toward the ball; 1 when it did.
int actKickToFeint(int person, int frames);
// The same from the held button, without the motion and the turn.
int actCancelKickToFeint(int person);
// 1 when the kicker may try for the ball again after his kick.
int actKickCanRecover(int person);
// The kicking leg against the nearest opponent: knock-down or body contact,
// then the kicker's own stumble or fall; 1 on a hit.
int actKickFollowThroughContact(int person);
// 1 while a waiting shooter should go on waiting for the ball.
int actShotStillOn(int person);
// The kicker stumbles out of his kick (motion 595 from frame 10, state 20 step 33).
void actKickStumble(int person);
