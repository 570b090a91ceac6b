// The challenges a person starts on the ball's holder (action state 12, or
// the receive state for the intercept) and the small starters they share.
#pragma once
#include <cstdint>

// The step of the tackle state a challenge motion starts at (0, the plain
// contact step, for a motion that is no challenge).
uint16_t actChallengeStep(uint32_t motion);
// The charge of a holder coming on (motion 368); 1 when started.
int actTryChallenge368(int tackler, int holder);
// The challenge from the side of a holder at his ball (motion 359); 1 when started.
int actTryChallenge359(int tackler);
// The reach in at the ball beside a holder (motion 762); 1 when started.
int actTryChallenge762(int tackler, int holder, float speedFactor);
// 1 when the tackler is placed for a frontal challenge of the holder (or the
// intercept took over); dir the tackler's aim, holderAngle the angle to the
// holder, d his squared distance, ballDist2 the holder's squared ball distance.
int actCanPressHolder(int tackler, int holder, uint32_t dir, uint32_t holderAngle, uint32_t d, uint32_t ballDist2);
// The intercept across a pass just played (motion 806, receive state step 129).
int actTryIntercept806(int person);
// The lunge at the holder out of the turn 192 at its frame 8 (motion 753);
// with flag set the lunger enters the tackle state at step 1. 1 when started.
int actTryChallenge753(int person, int flag);

// The holder test of the side challenge, by table so that a test can set it.
struct ActTackleCalls {
    int (*holderOnBall)(int person);
};
extern ActTackleCalls actTackleCalls;
void actTackleCallsReset();
