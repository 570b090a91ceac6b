/*
 * Decides whether a person can head the arriving ball and, if so, starts the jump.
 * actTryStartHeader tries several meeting times on the ball's predicted path, fits a motion, run
 * speed and rise to each, and writes the first that passes into the person for st34Header to play
 * out. The helpers limit jump, run and turn to his abilities and partly answer through the shared
 * StrikePlan, so results must be read before another helper overwrites them.
 * actTryHeaderOrFirstTime turns to a one-touch strike when no header is possible.
 */
#include "match/actions/aerial/headerstart.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/fall/fallhelpers.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/playtests.h"
#include "match/teamai/teamai.h"

using namespace falls;

// The motion frame of the meeting tried last; it is not reset when the search fails.
uint8_t StrikeMeetFrame;

namespace {

using aerialkit::pathIndex;

constexpr float kGoalLineX = 13465.0f;

int32_t jumpSkill(const PersonRecord* p) { return shot::rescaled(p, 5, 14, 50); }
int32_t strikeSkill(const PersonRecord* p) { return shot::rescaled(p, 5, 7, 50); }
int32_t aerialSkill(const PersonRecord* p) { return p->aerialSkill; }
uint8_t pairPerson(uint8_t slot) { return slot == 255 ? 1 : slot; }

// Extra height for a contested or goal-bound header (more negative is higher).
int32_t jumpBonus(const PersonRecord* p, uint32_t motion, uint32_t distOpp) {
    // The result is taken off the planned rise, so a positive number means a higher jump. The goal
    // must be within 3584, whose square is the limit here, and skill and two chances must allow
    // it.
    if (motion == 123) return 0;
    const int32_t s = strikeSkill(p);
    if (s < 40 || !mtChance(int16_t(s - 20)) || !mtChance(40) || p->oppGoalDist2 > 12845056u) return 0;
    const int32_t j = jumpSkill(p);
    if (distOpp < 102400u) return mtRandom(3 * j) + 256;
    if (mtBall->speed <= 12288) return 0;
    const uint8_t second = pairPerson(taiSideActivePair[(p->side ^ 1) & 1][1]);
    return (p->distTo[second % MT_PERSONS] >= 102400u ? mtRandom(3 * j) : mtRandom(5 * j)) + 256;
}

// Holds the accepted meeting: k frames saved out of 16, motion frame f, path index i, and plan
// values that later helper calls could overwrite in StrikePlan.
struct Candidate {
    int k, f, i;
    uint32_t motion, mirror;
    uint16_t faceDir, moveDirPlan;
    int32_t speedPlan;
};

}  // namespace

int32_t actHeaderJumpSpeed(int person, uint32_t motion, int32_t wanted, uint32_t direction) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Jump skill 60 in motion 146 allows 240 + 400 - 512 = 128. A run at 4096 in line with the
    // direction adds 256, so a wanted -450 becomes -384.
    int32_t limit = 4 * jumpSkill(p) + 400;
    if (motion >= 145 && motion <= 148) limit -= 512;
    if (mtAngleDiffAbs(p->facing, direction) <= 72 && p->runSpeed > 3072 && mtAngleDiffAbs(p->moveDir, direction) <= 32)
        limit += p->runSpeed >> 4;
    limit = mtMinInt(limit, 512);
    return plClampInt(wanted, 512, -limit);
}

void actLimitStrikeRunSpeed(int person, uint32_t direction, int32_t wanted, int32_t rise) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int64_t t = int64_t(uint16_t(mtAngleDiff(p->moveDir, direction & 0xFFFFu)));
    int32_t cap;
    if (t <= 10240) {
        cap = mtMaxInt(p->runSpeed * 9 / 10, 3584);
    } else {
        // The sharper the turn, the less speed is kept: a right angle, 16384, keeps 27853 / 32768,
        // so 4000 becomes 3400.
        const int64_t keep = 32768 - ((t - 8192) & 0xFFFF) * 60 / 100;
        cap = int32_t(keep * p->runSpeed / 32768);  // speed x share: 64 bits
    }
    cap = mtMaxInt(cap, 10 * jumpSkill(p) + 1536);
    StrikePlan.planRunSpeed = mtMinInt(cap, wanted);
    StrikePlan.planRise = rise;
}

// Returns 1 if his run can turn to the direction at once. Otherwise returns 0 and leaves in
// planMoveDir the nearest direction he can reach.
int actRunTurnFits(int person, uint32_t direction) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed < 2048) return 1;
    const int32_t l = 6400 - 12 * int32_t(p->tiredness);
    // Slower runners may turn further: untired at 3200 the tolerance is 24 + 8 = 32, then 2 * 32 +
    // 16 = 80 if he is not facing his run.
    int32_t tol = (p->runSpeed < l && l > 0) ? 24 + (l - p->runSpeed) * 16 / l : 24;
    if (p->runSpeed < (448 - int32_t(p->tiredness)) * 12 && mtAngleDiffAbs(p->facing, p->moveDir) >= 32) tol = 2 * tol + 16;
    if (int32_t(mtAngleDiffAbs(p->moveDir, direction)) <= tol) return 1;
    StrikePlan.planMoveDir = uint16_t(mtAngleApproach(direction & 0xFFFFu, p->moveDir, uint32_t(tol * 128)));
    return 0;
}

void actContestJump(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int other = (p->side ^ 1) & 1;
    for (int k = 0; k < 2; ++k) {
        const PersonRecord* o = mtPerson(pairPerson(taiSideActivePair[other][k]));
        if (p->distTo[o->index % MT_PERSONS] >= 50176u) continue;
        const int32_t ob = balance(o), sb = balance(p);
        // The jump is cut only if both chances fail: balance 70 against 60 gives 0 and 30. Two
        // close opponents can cut it twice.
        if (!mtChance(int16_t(sb - ob - 10)) && !mtChance(int16_t(20 - ob + sb)))
            p->velY = float(mtRandom(sb) + 900) * p->velY * 0.001f;
    }
    actClampVelY512(p->index);
    // A hard ball touched at most 40 frames ago leaves no time to rise, so any upward speed is
    // dropped.
    if (BallTouchTimer <= float(taiFramesToSteps(40)) && mtBall->speed >= 22529) {
        if (p->velY < 0.0f) p->velY = 0.0f;
    } else {
        actClampVelY512(p->index);
    }
}

bool actTryStartHeader(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return false;
    if (mtBall->vertSpeed < -3008.0f || mtBall->predY[0] > -256.0f) return false;
    const uint16_t aim = uint16_t(actGoalAim(p->index, 16, 0));
    const uint16_t rev = uint16_t(mtAngleDiffAbs(aim, mtBall->dir + 32768u));
    const uint32_t distOpp = plDistToOppActive(p->index);
    // Once set it stays set for later tries, and the run speed is then not limited again after the
    // loop.
    bool limited = false;
    float rise = 0.0f;
    Candidate take{};
    bool found = false;
    // With k at 4 the ball is met after 12 frames but at motion frame 14, because that motion is
    // started at frame 2.
    for (int k : {0, 1, 2, 4}) {
        if (std::fabs(mtBall->predX[pathIndex(16 - k)]) > kGoalLineX) continue;
        const int f = k == 4 ? 14 : 16 - k;
        StrikeMeetFrame = uint8_t(f);
        const int i = pathIndex(taiFramesToSteps(16 - k));
        const float px = mtBall->predX[i], py = mtBall->predY[i], pz = mtBall->predZ[i];
        const int32_t by = int32_t(py);
        const uint16_t a2b = uint16_t(mtAngleToPoint(p, px, pz));
        uint32_t motion = actVolleyMotionChoice(p->index, aim, a2b, rev, uint8_t(i));
        mtMotionContactPoint(p, int(motion), f, StrikePlan.planFaceDir, uint8_t(StrikePlan.planMirror));
        const double dx = double(px) - BodyPoint[0], dz = double(pz) - BodyPoint[2];
        int32_t need = int32_t(float(int32_t(std::sqrt(dx * dx + dz * dz))) * mtFrameRateFactor / float(i + 1));
        const uint16_t dirNeed = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz));

        // The last ceiling matters only above tiredness 384, where it falls below the floor of
        // 3072: at 400 it gives 2880.
        int32_t cap = p->runSpeed * 9 / 10;
        cap = mtMinInt(cap, (576 - int32_t(p->tiredness)) * 12);
        cap = mtMaxInt(cap, 3072);
        cap = mtMinInt(cap, (640 - int32_t(p->tiredness)) * 12);
        int32_t runSpeed = actVolleySpeedCap(p->index, uint16_t(motion), cap);
        if (distOpp > 82944u && need > 1024) {
            actLimitStrikeRunSpeed(p->index, dirNeed, need, int32_t(rise));
            runSpeed = mtMinInt(runSpeed, StrikePlan.planRunSpeed);
            rise = float(StrikePlan.planRise);
            limited = true;
        } else {
            runSpeed = plTurnSpeedLimit(p->index, dirNeed, p->moveDir, runSpeed, 64);
        }
        const int32_t fullNeed = need;
        need = mtMinInt(need, runSpeed);
        motion = actVolleyMotionRefine(p->index, uint16_t(motion), need, fullNeed, runSpeed, dirNeed,
                                       StrikePlan.planFaceDir, a2b, aim, uint8_t(StrikePlan.planMirror),
                                       uint8_t(f), uint8_t(i));
        // Copied out before the turn test, which may rewrite planMoveDir. Its return value is not
        // needed, as the reachable direction is read right after.
        const int32_t planSpeed = StrikePlan.planRunSpeed;
        const uint32_t mirror = StrikePlan.planMirror;
        const uint16_t faceDir = StrikePlan.planFaceDir;
        actRunTurnFits(p->index, StrikePlan.planMoveDir);
        const uint16_t moveDirPlan = StrikePlan.planMoveDir;

        if (BodyPoint[1] + 88.0f < py) continue;  // the ball passes well under the head
        // The rise that lifts the head to the ball; a meeting now has no steps to rise in.
        int32_t v = i > 0 ? int32_t((py - BodyPoint[1]) * mtFrameRateFactor / float(i)) : 0;
        v -= jumpBonus(p, motion, distOpp);
        rise = float(actHeaderJumpSpeed(p->index, motion, v, moveDirPlan));

        int32_t speedPlan = mtMinInt(planSpeed, runSpeed);
        // He can shed at most 2560 of his speed: from 6000, a plan of 2000 becomes 3440.
        if (p->runSpeed > speedPlan + 2560) speedPlan = p->runSpeed - 2560;
        BodyPoint[0] += float(i + 1) * float(mtCosMul(moveDirPlan, speedPlan)) / mtFrameRateFactor;
        BodyPoint[2] += float(i + 1) * float(mtNegSinMul(moveDirPlan, speedPlan)) / mtFrameRateFactor;
        BodyPoint[1] += float(i) * rise / mtFrameRateFactor;
        if (motion == 119 && std::abs(int32_t(BodyPoint[1] - float(by))) >= 48) continue;

        const float hy = BodyPoint[1];
        bool careful;
        // A ball at hy - 24 is 24 above the head even after the jump. Being careful does not
        // reject the meeting; it only switches on the two tests below.
        if (distOpp > 102400u && float(by) <= hy - 24.0f)
            careful = true;
        else if (float(by) < hy - 44.0f || StrikePlan.planRunSpeed > speedPlan)
            careful = true;
        else if (float(by) >= hy - 24.0f)
            careful = false;
        else
            careful = mtChance(int16_t(strikeSkill(p))) != 0;
        if (careful) {
            if (mtAngleDiffAbs(mtBall->dir, a2b) >= 64) continue;
            if (mtChance(int16_t(aerialSkill(p))) && speedPlan < 3584 && StrikePlan.planRunSpeed < runSpeed) continue;
        }
        uint8_t mode;
        // The exact comparison with 512 works because actHeaderJumpSpeed limits the rise to that
        // whole number.
        if (mtAngleDiffAbs(a2b, mtBall->dir) >= 64 && (by > actScaleByAbility36(p->index, -419) - 64 || rise == 512.0f))
            mode = 128;
        else
            mode = (distOpp < 65536u && taiIsPassLaneClear(p->index, 2, i) == 0) ? 254 : 1;
        if (mtBall->speed < 10496 - 12 * int32_t(p->tiredness)) {
            if (BodyPoint[1] - py >= 8.0f) continue;
            mode = 0;
        }
        // The first meeting accepted ends the search, so the order of k is also the order of
        // preference.
        if (actMeetBallAtCall(p->index, uint8_t(i), 1, mode, 262144) == 0) continue;
        take = Candidate{k, f, i, motion, mirror, faceDir, moveDirPlan, speedPlan};
        found = true;
        break;
    }
    // Nothing has been stored in the person here yet, so the caller can try another strike, but
    // StrikePlan and BodyPoint keep what the tries left.
    if (!found) return false;

    plTurnFacingForTurnMotion(p->index, take.faceDir);
    uint16_t contactFrame;
    if (take.k == 4) {
        start(p, take.motion, 2);
        contactFrame = 14;
    } else {
        start(p, take.motion, 0);
        contactFrame = uint16_t(16 - take.k);
        p->pos[1] = 0.0f;
    }
    p->auxDir = contactFrame;
    p->touchMode = 3;
    p->motion->mirror = uint8_t(take.mirror);
    p->wantDir = take.faceDir;
    // These motions take the new facing at once. This must come before turnRate is worked out,
    // which then becomes 0.
    if (take.motion == 151 || take.motion == 152) p->facing = take.faceDir;
    blend(p, 6);
    int32_t speedPlan = take.speedPlan;
    if (!limited && speedPlan >= 1025) {
        actLimitStrikeRunSpeed(p->index, take.moveDirPlan, speedPlan, int32_t(rise));
        speedPlan = mtMinInt(speedPlan, StrikePlan.planRunSpeed);
        rise = float(StrikePlan.planRise);
    }
    // Spreads the turn over the frames up to contact: 7000 over 14 frames is 500 a step.
    p->turnRate = uint16_t(uint16_t(mtAngleDiff(take.faceDir, p->facing)) / contactFrame);
    p->moveDir = take.moveDirPlan;
    p->stateWordC = uint32_t(take.f);
    p->runSpeed = p->stateWordD = speedPlan;
    p->kickDir = aim;
    p->velY = rise;
    // Scales velY, so it must follow the line that stores the rise.
    actContestJump(p->index);
    mtSetActionState(p, ACT_34_HEADER, 0);
    return true;
}

// Returns 34 for a header, the person's state after a planned one-touch strike, or 255 for
// neither.
uint32_t actTryHeaderOrFirstTime(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (actTryStartHeader(person)) return 34;
    // Beyond 3072 from the goal, a ball travelling the way he already runs and faces is not struck
    // first time.
    if (p->oppGoalDist2 > 9437184u && mtAngleDiffAbs(mtBall->dir, p->refDir) < 33 && mtAngleDiffAbs(p->facing, p->moveDir) < 17 &&
        mtAngleDiffAbs(p->facing, mtBall->dir) < 33)
        return 255;
    if (plMinOppGoalOrKeeperDist2(p->index) > 9437184u && mtBall->speed < 6400 - 12 * int32_t(p->tiredness))
        return 255;
    const uint16_t aim = uint16_t(actGoalAim(p->index, 10, 0));
    if (actPlanOneTouchStrike(p->index, aim, 1)) {
        p->kickDir = aim;
        return p->actionState;
    }
    return 255;
}
