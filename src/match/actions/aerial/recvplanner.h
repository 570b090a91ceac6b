// The choices of the aerial receive of a high ball (chest, thigh and head
// receives, motions 118 to 151): the motion by turn and place, the answers
// to an opponent going for the ball and to a team-mate playing the same one.
#pragma once
#include <cstdint>

// The receive motion for the ball point at x (needed run speed need, turn t
// from the reference direction r to the receive facing f, a2p the angle to the
// point); may set wantDir and the plan's mirror.
int actPickAerialReceiveMotion(int person, float x, int32_t need, uint32_t t, uint32_t r, uint32_t a2p, uint32_t f,
                               int mirror);
// Another receive when the side's other active person plays the same one.
int actVaryAgainstMate(int person, int motion);
// 1 when the opposing active person goes for the ball against the receive.
int actOppChallengesReceive(int person);
// Near the own goal a direction that points away from the attack is turned
// toward the nearer touchline.
uint32_t actSideDirNearGoal(int person, uint32_t dir);
// 1 when the person must play quickly: the opposing active person within
// 4096 and the own goal within 5120, or a clearing or quick-touch state.
int actNeedsQuickTouch(int person);
// Plans the receive of a high ball in the air on one of three meetings (16,
// 14 and 12 frames ahead) and starts it in state 36, or 37 when quick, at
// step 3; frames is the motion's playback factor. 1 when started (or the
// close-ball tackle took over).
int actPlanBallReceive(int person, float frames);
