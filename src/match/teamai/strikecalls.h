// The team AI's strike and touch choosers the shot code asks, and the
// answers they give until the choosers are built.
#pragma once
#include <cstdint>

// The computer level a person's decisions are taken at (3 under human control).
extern uint8_t AiDecisionLevel;

int taiTryStrikeAtFrame(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                        int32_t speedLimit, float runStep, int force);
int taiCheckStrikeReach(int person, int motion, int32_t startFrame, uint32_t dir, int mirror, int32_t frame,
                        float runStep);
int taiChooseVolleyKick(int person, uint32_t dir, uint32_t turnBase, int32_t speedLimit);
int taiChooseAngledKick(int person, uint32_t aim, uint32_t base, int mirror, int32_t speedLimit,
                        uint32_t targetDistSq, int kind);
int taiChooseAngledKickB(int person, uint32_t aim, uint32_t base, int unused, int32_t speedLimit,
                         uint32_t targetDistSq, int kind);
int taiChooseOneTouchKick(int person, uint32_t dir, int mirror, int32_t speedLimit);  // 1, 0 or -1
int taiChooseDribbleTouch(int person, int kind, uint32_t dir, uint32_t aim, int32_t speedLimit);
int taiChooseCarryTouch(int person, int strongFoot, uint32_t dir, uint32_t aim, int freeFlag);
int taiTryFirstTouch(int person, uint32_t aim, uint32_t base, int mirror, int32_t speedLimit, uint32_t targetDistSq);
int taiPreferLowShot(int person);
int taiCheckBallContested(int person, int frame, uint32_t r2);
uint32_t taiFindOpenGoalDir(int person, float gx, int mode);
// 1 when an opponent stands in the lane of the half angle along dir within range.
int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t halfAngle, uint32_t range2);

// Tests steer the interim choosers: a strike or reach test answers through
// the hook when one is set (else by the ball's distance at the frame), and
// the other choosers give the answer set here. Calls are counted.
struct TaiStrikeInterim {
    int (*strikeAccepts)(int person, int motion, int mirror, int startFrame, int frame, uint32_t dir);
    int (*reachAccepts)(int person, int motion, int startFrame, int frame);
    int (*contestAnswer)(int person, int frame, uint32_t r2);  // when set, the contest test's answer
    int volleyKick, angledKick, angledKickB, oneTouchKick, dribbleTouch, carryTouch, firstTouch, preferLowShot,
        ballContested;
    uint32_t openGoalDir;
    int strikeCalls, reachCalls;
    int lastMotion, lastMirror, lastStart, lastFrame;
    uint32_t lastDir;
};
extern TaiStrikeInterim taiStrikeInterim;
void taiStrikeInterimReset();
