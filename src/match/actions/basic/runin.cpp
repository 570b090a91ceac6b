/*
 * Takes a player through a restart in three steps: stand and draw a delay, wait it out, then run.
 * The steer timer serves two phases, first as the delay and then, refilled, as the allowance that
 * keeps the run going. The mark target, if there is one, can hold or shorten the delay and use up
 * the allowance, so both phases look at him afresh on each call. When the run ends, the player
 * goes to the move-to-position state at step 0.
 */
#include "match/actions/basic/runin.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "match/actions/basic/run_kit.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/turn/stopping.h"
#include "match/control/control.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/threatblend.h"
#include "match/teamai/teamai.h"

using namespace falls;

namespace {

constexpr uint8_t kPenaltyRestart = 3;  // the restart kind whose run-in aims along the long axis
constexpr float kGoalLineX = 13465.0f;
constexpr float kBoxEdgeX = 12057.0f;
float advance(const PersonRecord* p) { return mtSideSign(p) * p->pos[0]; }
bool hasPossession(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] == 0; }

// W (rescaled from 20), F and R (from 50) of the run-in.
int32_t burst(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 0, 23), 20)); }
int32_t flair(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(mtAbilityBits(r->ability, ABIL_H25_FLAG)) : 0;
}
int32_t reaction(const PersonRecord* p) { return int32_t(plRescalePercent(abilityField(p, 2, 0), 50)); }

// Null when the mark target is 0, so callers test it before use.
PersonRecord* reference(const PersonRecord* p) {
    return p->markTarget ? mtPerson(p->markTarget) : nullptr;
}

void setUp(PersonRecord* p) {
    actStopAndTurn(p->index, p->angleToBall);
    int32_t r;
    if (mtRestartKind == kPenaltyRestart) r = hasPossession(p) ? mtRandom(16) : mtRandom(32) + 2;
    else r = mtRandom(48);
    runkit::steerTimer(p) = uint8_t(std::min(taiFramesToSteps(r), 255));
    p->actionStep = 1;
}

void wait(PersonRecord* p) {
    actStopToIdle(p->index, 0);
    uint8_t& steer = runkit::steerTimer(p);
    const int32_t w = burst(p), f = flair(p);
    if (const PersonRecord* q = reference(p)) {
        // Adding 1 offsets the lowering done by the action switch, so the delay stands still while
        // the reference is in this state and far enough ahead. One frame per cycle is left out,
        // chosen by person index: with a cycle of 32, person 5 gets no addition when the counter's
        // remainder is 5.
        const int32_t cycle = FrameStepTable[32] ? FrameStepTable[32] : 1;
        if (q->actionState == ACT_21_RUN_IN && advance(p) < advance(q) - 1024.0f + float(2 * w + 50 * f) &&
            int32_t(mtFrameCounter % uint32_t(cycle)) != p->index % cycle && steer < 255)
            ++steer;
        // With the reference already running close by, each call cuts the delay by a quarter;
        // integer division takes 3 to 2, 1 and then 0.
        if (q->runSpeed != 0 && q->actionState == ACT_21_RUN_IN && q->actionStep > 1 &&
            std::fabs(p->pos[0] - q->pos[0]) < float((w + 25 * f) * 2 + 512))
            steer = uint8_t(steer * 3 / 4);
    }
    if (steer != 0) return;
    // The same byte now becomes the run's allowance, so it is refilled before step 2, where a
    // value of 0 ends the run.
    const int l = mtFpsOr60();
    steer = uint8_t(std::min<int32_t>(mtRandom(l / 2) + l / 2, 255));
    int32_t n = 20 + mtRandom(8);
    if (hasPossession(p)) n += int32_t(mtAngleDiffAbs(mtBall->dir, p->refDir)) / 8;
    runInStartTimer(p) = uint8_t(std::min(taiFramesToSteps(n), 255));
    runkit::runMode(p) = mtRandom(2) ? 4 : 3;
    runInDashTimer(p) = uint8_t(std::min(taiFramesToSteps(mtRandom(reaction(p))), 255));
    // Fixed once from the starting place; worked out anew during the run, its floor of |x| + 1024
    // would move along with the player.
    runInLimit(p) = actRunInLimitX(p->pos[0], p->ballDist);
    p->actionStep = 2;
}

void runIn(PersonRecord* p) {
    const PersonRecord* q = reference(p);
    const float gx = p->pos[0] < 0.0f ? -kGoalLineX : kGoalLineX;
    float gz = p->pos[2];
    if (mtRestartKind == kPenaltyRestart) gz = 0.0f;
    else if (q) gz = mtLerp100(p->pos[2], q->pos[2], float(burst(p)));
    const uint32_t to = mtAngleToPoint(p, gx, gz);
    // One timer falls per call, the start timer first. A dash timer drawn as 0 sends the player
    // straight on to meeting the ball.
    if (runInStartTimer(p) > 0) {
        --runInStartTimer(p);
        if (runkit::runMode(p) == 4) plRunStepGuarded(p->index, to, p->angleToBall, mtTiredSpeed(p, 4352), 1024);
        else plRunDirSelect(p->index, to, p->angleToBall, top(p), 1024);
    } else if (runInDashTimer(p) > 0) {
        --runInDashTimer(p);
        plRunMotionStep(p->index, to, p->angleToBall, top(p), 1024);
    } else {
        plRunToBallMeet(p->index, runkit::baseSpeed(p), 1, 0);
    }
    uint8_t& steer = runkit::steerTimer(p);
    if (BallHolder != 0 && mtBall->state == 0 && steer < 255) ++steer;
    // Several of the conditions below can hold in one call, each taking 1 more; the test keeps the
    // byte from wrapping to 255.
    auto drop = [&steer] {
        if (steer > 0) --steer;
    };
    if (mtBall->touchKind == 1) drop();
    if (q && q->actionState == ACT_7_MOVE_TO_POSITION) drop();
    if (q && q->runSpeed == 0) drop();
    if (q && advance(p) < advance(q) - 768.0f) drop();
    if (std::fabs(p->pos[0]) > kBoxEdgeX) drop();
    const float land = BallLandingPoint[0] == 32767 ? 32767.0f : std::fabs(float(BallLandingPoint[0]));
    // Adding 16 times the velocity ends the run before the limit is crossed: x 11000 with velocity
    // 50 is tested as 11800.
    const bool keepOn = std::fabs(p->pos[0]) <= land && steer != 0 &&
                        std::fabs(p->pos[0] + 16.0f * p->vel[0]) <= float(runInLimit(p));
    if (!keepOn) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
    }
}

}  // namespace

// At x 9000 and distance 10000, e is 1808 and the limit 12057 - 452 = 11605; at x 11000 the floor
// of 12024 wins.
int32_t actRunInLimitX(float x, uint32_t ballDist) {
    const int32_t e = ballDist > 8192 ? int32_t(ballDist - 8192) : int32_t(ballDist);
    const int32_t limit = int32_t(kBoxEdgeX) - e / 4;
    const int32_t least = int32_t(std::fabs(x)) + 1024;
    return limit < least ? least : limit;
}

void actRunInWaitState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    mtPersonSetAttention(person, 1);
    switch (p->actionStep) {
    case 0: setUp(p); break;
    case 1: wait(p); break;
    case 2: runIn(p); break;
    default: break;
    }
    // Placed after the step so that it overrides the step's choice; it can also end the wait
    // before any run.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && float(FrameStepTable[8]) < BallTouchTimer && mtBall->touchKind != 2 &&
        mtBall->touchKind != 3) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
    }
    plSetTargetAhead(person);
}
