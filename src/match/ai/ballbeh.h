// The behaviours about the ball and direct opponents: the ball holder's
// plans (12), the first chaser of each side (14 with the ball, 37 without),
// the second chaser covering goal-side (41), man-marking (39) and the pause
// after a mark (40).
#pragma once
#include <cstdint>

void aiBehBallPlans(int person);      // 12
void aiBehChaseOwn(int person);       // 14
void aiBehWinBall(int person);        // 37
void aiBehMark(int person);           // 39
void aiBehMarkPause(int person);      // 40
void aiBehSecondChaser(int person);   // 41
// The exit of the marking: a pause (40) or the situation's restart behaviour.
void aiLeaveMark(int person, int clamp);
// True when the side's second active person should take or keep behaviour 41.
bool aiSecondChaserTest(int person);
// True when an opponent threatens to run in behind the person.
bool aiThreatBehindTest(int person);
// A marker's tenacity 40..100 from its style.
uint32_t aiMarkTenacity(int person);
