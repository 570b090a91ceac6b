// Least bodies of the team AI's strike choosers: a strike meets the ball
// when the ball's predicted point at the frame lies within a stride of where
// the person will be; the other choosers start nothing.
#include "match/teamai/strikecalls.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"

uint8_t AiDecisionLevel = 3;
TaiStrikeInterim taiStrikeInterim;

namespace {

constexpr double kStrikeReach = 160.0;  // a stride and a leg

int meetsBall(int person, int frame, int32_t speed) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int n = frame < 0 ? 0 : frame >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : frame;
    const double a = double(p->moveDir) * (6.283185307179586 / 65536.0);
    const double run = double(speed > 0 ? speed : 0) / 256.0 * n;
    const double x = p->pos[0] + std::cos(a) * run, z = p->pos[2] - std::sin(a) * run;
    const double dx = mtBall->predX[n] - x, dz = mtBall->predZ[n] - z;
    return dx * dx + dz * dz <= kStrikeReach * kStrikeReach;
}

}  // namespace

void taiStrikeInterimReset() { taiStrikeInterim = TaiStrikeInterim{}; }

int taiTryStrikeAtFrame(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                        int32_t speedLimit, float, int) {
    TaiStrikeInterim& t = taiStrikeInterim;
    t.strikeCalls++;
    t.lastMotion = motion;
    t.lastMirror = mirror;
    t.lastStart = startFrame;
    t.lastFrame = frame;
    t.lastDir = dir & 0xFFFFu;
    if (t.strikeAccepts) return t.strikeAccepts(person, motion, mirror, startFrame, frame, dir & 0xFFFFu);
    return meetsBall(person, frame, speedLimit);
}

int taiCheckStrikeReach(int person, int motion, int32_t startFrame, uint32_t, int, int32_t frame, float) {
    taiStrikeInterim.reachCalls++;
    if (taiStrikeInterim.reachAccepts) return taiStrikeInterim.reachAccepts(person, motion, startFrame, frame);
    return meetsBall(person, frame, mtPerson(uint32_t(person))->runSpeed);
}

int taiChooseVolleyKick(int, uint32_t, uint32_t, int32_t) { return taiStrikeInterim.volleyKick; }
int taiChooseAngledKick(int, uint32_t, uint32_t, int, int32_t, uint32_t, int) { return taiStrikeInterim.angledKick; }
int taiChooseAngledKickB(int, uint32_t, uint32_t, int, int32_t, uint32_t, int) { return taiStrikeInterim.angledKickB; }
int taiChooseOneTouchKick(int, uint32_t, int, int32_t) { return taiStrikeInterim.oneTouchKick; }
int taiChooseDribbleTouch(int, int, uint32_t, uint32_t, int32_t) { return taiStrikeInterim.dribbleTouch; }
int taiChooseCarryTouch(int, int, uint32_t, uint32_t, int) { return taiStrikeInterim.carryTouch; }
int taiTryFirstTouch(int, uint32_t, uint32_t, int, int32_t, uint32_t) { return taiStrikeInterim.firstTouch; }
int taiPreferLowShot(int) { return taiStrikeInterim.preferLowShot; }
int taiCheckBallContested(int, int, uint32_t) { return taiStrikeInterim.ballContested; }
uint32_t taiFindOpenGoalDir(int, float, int) { return taiStrikeInterim.openGoalDir; }

int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t halfAngle, uint32_t range2) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = 1 - (p->side & 1);
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i)
        if (p->distTo[i] < range2 && mtAngleDiffAbs(p->angleTo[i], dir) <= halfAngle) return 1;
    return 0;
}
