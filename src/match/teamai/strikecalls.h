// The team AI's strike and touch choosers the shot code asks, and the
// test hooks that script their answers.
#pragma once
#include <cstdint>

#include "match/teamai/kickchoose.h"
#include "match/teamai/strikereach.h"
#include "match/teamai/touchchoose.h"

// Nonzero when the shot should be chipped or slid in low: the opposing keeper
// is down or comes out.
int taiPreferLowShot(int person);
int taiCheckBallContested(int person, int frame, uint32_t r2);
// The direction from the ball into the middle of the goal line at gx when no
// opponent can reach that line (an open goal), else 0.
uint32_t taiFindOpenGoalDir(int person, float gx, int mode);
// 1 when the other side's pass block line from the person toward dir (the
// widest angle frames, in 1/256 turns, within range2) names a person; it
// leaves that side's SideNearestPair set.
int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t frames, uint32_t range2);
// The same from the ball's predicted point t steps ahead (clamped to the path).
int taiOppBlocksFromBall(int person, uint32_t dir, uint32_t frames, uint32_t range2, int t);

// Tests steer the strike and reach tests and the choosers: a test answers
// through its hook when one is set (else the real test decides; a scripted
// strike test lets the reach test pass), and a chooser gives the answer set
// here when it is not 0 or the strike test is scripted (unless realChoosers).
// Calls are counted.
struct TaiStrikeInterim {
    int (*strikeAccepts)(int person, int motion, int mirror, int startFrame, int frame, uint32_t dir);
    int (*reachAccepts)(int person, int motion, int startFrame, int frame);
    int (*contestAnswer)(int person, int frame, uint32_t r2);  // when set, the contest test's answer
    int volleyKick, angledKick, angledKickB, oneTouchKick, dribbleTouch, carryTouch, firstTouch,
        ballContested;
    int realChoosers;  // 1: the choosers choose also under a scripted strike test
    int strikeCalls, reachCalls;
    int lastMotion, lastMirror, lastStart, lastFrame;
    uint32_t lastDir;
};
extern TaiStrikeInterim taiStrikeInterim;
void taiStrikeInterimReset();
