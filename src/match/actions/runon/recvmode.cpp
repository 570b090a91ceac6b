/*
 * Chooses how a runner meets the ball and keeps the approach kind that steers the search for the
 * meeting. actPickReceiveMode is a ladder of tests where the first match answers, and the mode
 * already held shifts several limits so that the choice does not flip between frames.
 * st27ChooseReceiveMode settles far and fast runs itself and asks the ladder for slow ones.
 * modeTimer has to be set before either is called, as the ladder may lengthen it. mtAngleDiffAbs
 * counts 128 to the half turn.
 */
#include "match/actions/runon/recvmode.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/receive/meetkit.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/teamai/teamai.h"

namespace {

float ballHeight() { return -mtBall->pos[1]; }
float predHeight(int k) { return -rcv::predY(k); }
int lastPathStep() { return rcv::pk(ballPathLength() - 1); }

}  // namespace

int actPickReceiveMode(int person, int32_t d, int32_t v, uint32_t A, uint32_t B, int32_t n, int runFlag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t ballSpeed = mtBall->speed;
    const uint32_t t = mtAngleDiffAbs(A, B), u = mtAngleDiffAbs(B, p->facing), m = p->receiveMode;
    const uint32_t D0 = p->distSqToBall;
    const int32_t speed = p->runSpeed;
    const float vy = std::fabs(mtBall->vertSpeed);

    // 1, 2: too slow a run, or a fast ball struck straight back at the person.
    if (v < 3072) return 4;
    // The limit for leaving mode 4 is higher than the one for entering it: at v 3300 a person in
    // mode 4 stays there, while another goes on down the ladder.
    if (m == 4 && v < 3584) return 4;
    if (BallTouchTimer <= float(rcv::st(32)) && BallHolder == 0 && mtAngleDiffAbs(p->angleToBall, bdir) >= 104 &&
        ballSpeed > 0x3000 && p->ballDist < 1024)
        return 4;
    // 3: the ball's last player runs on to it.
    if (mtLastToucher() == p->index) return 0;
    // 4: a meeting close by, off to the side.
    if (u > 39 && v < mtTiredSpeed(p, 5888) && (d < 1024 || (speed <= 1024 && d < 1280))) {
        if (d < 768 && m == 4) return 4;
        if (d < 256 && t < 96) return 4;
        if (d > 256) return 3;
        return m == 3 ? 3 : 4;
    }
    // 5: nearly there at a walk.
    if (d < 512 && v <= mtTiredSpeed(p, 6144)) {
        if (ballSpeed < 0x2000 || t < 33) return 3;
        if (speed <= mtTiredSpeed(p, 7424) && (d <= 384 || v <= mtTiredSpeed(p, 5888)) && d <= 640 && (t < 113 || m != 3)) return 4;
        // 0x40000 is 512 squared: mode 4 with the ball nearer than that, else 3.
        return 3 + (D0 < 0x40000u ? 1 : 0);
    }
    // 6: close, off the ball's line, not free to run, or a mode already held.
    if ((d <= 768 && mtAngleDiffAbs(B, bdir) >= 96) || d <= 256 || runFlag != 1 || (m != 0 && d <= 512)) {
        if (ballSpeed < 0x2800 && ballHeight() <= 72 && vy < 3008 && mtAngleDiffAbs(B, p->moveDir) <= 48 && mtAngleDiffAbs(B, p->facing) <= 48) {
            // The receive steps set modeTimer just before they ask for a mode, so this holds the
            // motion step for twice as long; setting the timer after the call would undo it. The
            // cap keeps the value in a byte.
            p->modeTimer = uint8_t(std::min(2 * int32_t(p->modeTimer), 255));
            return 2;
        }
        if (v > mtTiredSpeed(p, 6912) && ballHeight() <= 160 && vy < 3760 && mtAngleDiffAbs(B, p->moveDir) <= 32 && mtAngleDiffAbs(B, p->facing) <= 32)
            return 2;
        if (v > mtTiredSpeed(p, 6400) && d > 512) return 3;
        if (t > 27) {
            if (mtAngleDiffAbs(A, bdir) >= 80) return t > 96 ? 3 : 4;
            if (speed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->moveDir, bdir) >= 32 && d < speed / 32 + 320) return 4;
        }
        if (m == 4 || m == 3) return 3;
        if ((d < 768 && t > 112) || v > mtTiredSpeed(p, 4096)) return 3;
        return d <= 768 ? 1 : 3;
    }
    // 7: a slow run to a point not far off.
    if (v < mtTiredSpeed(p, 6400) && d < int32_t(4 * u) + 1536) {
        if ((m == 3 || m == 4) && d < 1152 && t > 96) return 3;
        if ((v < mtTiredSpeed(p, 4096) && d < 768 && t > 112) || (m == 1 && v < mtTiredSpeed(p, 5376) && d < 768)) return 1;
        int32_t dd = d;
        if (m == 3 && d < 2048) dd = 896;  // a held direction select counts as near
        else if (d < 512) return 3;
        if (BallTouchTimer > float(rcv::st(16))) return (v >= mtTiredSpeed(p, 5376) || t < 113 || dd >= 1024) ? 2 : 3;
        return 3;
    }
    // 8.
    if (d < 100 && t > 39) return 4;
    // 9: a low ball near a goal that comes to the person.
    {
        const bool low4 = predHeight(rcv::st(4)) < float(actScaleByAbility36(person, 432));
        const bool nearGoal = p->ownGoalDist2 < 21233664u || p->oppGoalDist2 < 21233664u;
        const bool under768 = ballHeight() < 768.0f || predHeight(rcv::st(16)) < 768.0f;
        if ((low4 || nearGoal) && under768 && d < 1024 && rcv::dist2ToPred(p, rcv::st(16)) < 4194304.0 && t > 95)
            return 3;
    }
    // 10.
    if (v < mtTiredSpeed(p, 5888)) {
        if (t > 39 && (d < int32_t(6 * u) + 896 || (d < 1280 && D0 < 1638400u))) return 3;
        if (t > 23 && d < int32_t(4 * t) + 576) return 3;
    }
    // 11: on the ball's line, or far, or fast.
    if (mtAngleDiffAbs(A, bdir) <= 31 || d >= 1024 || (v >= mtTiredSpeed(p, 5888) && d >= 640)) {
        if (u > 95 && (d < 576 || (d < 896 && v <= mtTiredSpeed(p, 6656)))) return 3;
        if (t > 47 && d < 1024 && taiIsOutOfReach(person) == 0) return 2;
        if (mtAngleDiffAbs(B, A) >= 96 && d <= 1024) return 2;
        return 0;
    }
    // 12.
    if (d < 640 && speed > mtTiredSpeed(p, 6400) && t >= 41 && t <= 95) return 4;
    if (v < 8704 && n <= rcv::st(24)) return 3;
    return 2;
}

// kickDir is written on the first two exits alone; elsewhere it keeps its value. The ladder is
// consulted just for a slow run with aimTurn 0, and the other runs that get to the end take the
// motion step.
void st27ChooseReceiveMode(int person, int32_t d, int32_t v, uint32_t A, uint32_t B, uint32_t g, int32_t n,
                           int runFlag) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bdir = mtBall->dir;
    const int32_t lastSpeed = mtBall->predSpeed[lastPathStep()];
    if (p->approachKind == 0 && v > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(bdir, p->refDir) <= 24 && lastSpeed > 0x3000) {
        p->receiveMode = 0;
        p->kickDir = 1;
        return;
    }
    if (d > 2048) {
        p->receiveMode = 0;
        p->kickDir = 1;
        return;
    }
    if (p->aimTurn == 3 && v > mtTiredSpeed(p, 6400)) {
        p->receiveMode = 0;
        return;
    }
    if (v > mtTiredSpeed(p, 6912) || d > 1408 || (v > mtTiredSpeed(p, 6400) && d > 512)) {
        // With d at most 1152 it was speed that brought the run into this block, so the last
        // choice below gives it mode 2.
        const bool tryFull = v < p->topSpeed && d <= 1152 && mtAngleDiffAbs(bdir, p->refDir) <= 32 && lastSpeed <= mtTiredSpeed(p, 6400);
        if (!tryFull) {
            const bool motionStep =
                v < mtTiredSpeed(p, 6400) && p->aimTurn != 0 && mtBall->speed < p->topSpeed && g >= 4096;
            p->receiveMode = motionStep ? 2 : 0;
            return;
        }
    }
    if (v <= mtTiredSpeed(p, 4608) && p->aimTurn == 0)
        p->receiveMode = uint16_t(actPickReceiveMode(person, d, v, A, B, n, runFlag));
    else
        p->receiveMode = 2;
}

// Kind 1 is harder to enter than to keep: a new one needs |z| below 2344, a held one counts as
// near the goal up to 5160, so at 3000 the answer depends on the kind before. Leaving it also
// takes an opponent within 2048 and leads to kind 2, whatever the kind was earlier. Kind 0 is set
// elsewhere.
void st27UpdateApproachKind(int person) {
    if ((mtFrameCounter & 15u) == 0) return;  // every 16th frame keeps the kind
    // The game also has an early exit here for pad-controlled persons whose
    // guard never holds; left out, as it changes nothing.
    PersonRecord* p = mtPerson(uint32_t(person));
    bool nearGoal = false;
    if (mtBall->touchKind == 3 || std::fabs(rcv::predX(rcv::st(10))) > 9241.0f || std::fabs(p->pos[0]) > 8729.0f) {
        const float z = std::fabs(p->pos[2]);
        nearGoal = z < 2344.0f || (z < 5160.0f && p->approachKind == 1);
    }
    if (p->approachKind == 1) {
        if (!nearGoal && plDistToOppActive(person) < 4194304u) p->approachKind = 2;
        return;
    }
    if (nearGoal && (BallTouchTimer <= float(ReactWaitFrames) || mtAngleDiffAbs(p->moveDir, mtBall->dir) > 48))
        p->approachKind = 1;
}
