/*
 * Works out how hard a running dribbler touches the ball and carries out the touch. A knock starts
 * from run speed, boost and the dribbling term, passes through the variation for pitch, pressure
 * and height, and ends in a kick that updates the shared ball record and BallHolder. The variation
 * reads BallHolder, so the knock takes the holder's place only after its strength is known.
 */
#include "match/control/motion/kickstrength.h"

#include "match/actions/ballcontact.h"
#include "match/camera/camera.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/balldecide.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kNearOpp2 = 224u * 224u;  // an opponent this close unsettles the kick
constexpr float kHighKickBall = -52.0f;      // y of a ball too high for a full kick

// Strengths are worked in 64 bits and saturate here instead of wrapping.
int32_t clampI32(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v); }

uint32_t abilityWord(const PersonRecord* p, int k) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? sq->ability[k] : 0;
}

}  // namespace

int32_t plDribbleKnockTerm(int person) {
    const uint32_t w = abilityWord(mtPerson(uint32_t(person)), 2);
    const int32_t a = int32_t(plRescalePercent((w >> 14) & 127u, 40));
    const int32_t b = int32_t(plRescalePercent((w >> 21) & 127u, 40));
    return (1280 - a + b) * 2;
}

int32_t plKickStrengthVary(int person, uint32_t dir, int32_t base) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    int64_t v = base;
    if (recIsWeatherPitch()) v = v * (102 + mtRandom(3)) / 100;
    if (p->contactFlag || plDistToOppActiveFirst(person) < kNearOpp2) {
        const int32_t balance = int32_t(plRescalePercent(abilityWord(p, 1) & 127u, 50));
        // Better balance narrows the random range: a balance of 49 asks mtRandom(5). A shake of 3
        // on 2000 gives 2060, plus 512 for the last toucher (2572) or 1024 for another person
        // (3084).
        const int32_t shake = mtRandom((99 - balance) / 10);
        v = (shake + 100) * v / 100 + (LastToucherHistory[0] == p->index ? 512 : 1024);
    }
    // Height is negative y, so smaller means higher.
    if (mtBall->pos[1] < kHighKickBall) v -= 256;
    if (BallHolder != p->index && !KeeperReleaseKind) v += taiFirstTouchDelay(person, dir);
    return clampI32(v);
}

void plKnockBallAhead(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = p->motion ? p->motion->motionId : MOTION_NONE;
    if (m == 789 || m == 815 || mtBall->contactCountdown) return;
    // Within 64 the contact-point call is skipped; beyond it, a failed call leaves the ball
    // untouched.
    if (p->ballDist > 64 && !actBallToContactPoint(person, 24, p->facing, 0, 0, 255, 0)) return;
    taiCheckOffsideOnTouch(p->index);
    int32_t bonus = 0;
    uint32_t d;
    if (m == 73) {
        d = dir;
        bonus = 512;
    } else if (m == 96) {
        d = p->wantDir;
        bonus = -1024;
    } else if (m == 745 || (m >= 782 && m <= 787)) {
        d = mtBall->dir;
    } else {
        d = mtAngleApproach(ForcedDirCode ? plGetDir8(person) : mtBall->dir, dir, 4096);
    }
    d &= 0xFFFFu;
    // With no bonus or boost, run speed 5000 and a dribble term of 2600 give 2500 + 2600 = 5100.
    const int64_t base = int64_t(bonus) + (int64_t(p->kickBoost) + p->runSpeed) / 2 + plDribbleKnockTerm(person);
    int64_t strength = plKickStrengthVary(person, d, clampI32(base));
    // A ball above the waist is only nudged on.
    if (mtBall->pos[1] < float(mtReachHeight(p->index, 144))) strength = strength * 7 / 10;
    ballKickWithCurve(p->index, d, clampI32(strength), int32_t(mtBall->vertSpeed * (-1.0f / 188.0f)));
    // Set after plKickStrengthVary, which adds the first-touch term only while this person isn't
    // the holder.
    BallHolder = p->index;
    plRefCaseNoteDribble(p->index);
    ballSetSpinFromKickMotion(p->index);
    mtBall->spin = -3072 - mtRandom(1024);
    // Until this countdown is zero again, the test at the top refuses another knock.
    mtBall->contactCountdown = FrameStepTable[2];
    ballPredictPath(FrameStepTable[24]);
}
