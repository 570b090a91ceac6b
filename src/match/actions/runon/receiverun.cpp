/*
 * Gives the receiving states a run past a close opponent, a verdict on whether the ball must be
 * met now, and a speed for following the moving ball. All three work from the person's record and
 * the shared mtBall. The first moves the meet point held there before it starts the run; the
 * second loads reach predictions, his own and later perhaps an opponent's. A caller that still
 * needs its own meeting must therefore keep a copy. The follow speed draws random numbers, so two
 * calls with the same state can differ.
 */
#include "match/actions/runon/receiverun.h"
#include "match/core/reads.h"

#include <algorithm>
#include <cstdlib>

#include "match/actions/runon/passrecv_kit.h"
#include "match/control/abilities.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/target.h"
#include "match/control/padcommand.h"
#include "match/core/level.h"
#include "match/setpiece/nearest.h"
#include "match/actions/common/routines.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"

using namespace prc;

namespace {

int32_t resc(const PersonRecord* p, AbilityField f, int32_t floor) {
    return int32_t(plRescalePercent(rcv::param(p, f), uint32_t(floor)));
}

}  // namespace

// Angle a runs from the meeting to where the opponent will be. It is taken before the meeting
// moves 128 that way, while am and dm are read afterwards and aim at the moved point. With the
// opponent within 320 (102400 squared) the run direction starts opposite to a and turns back
// toward dir by at most 8192, an eighth of a turn.
int32_t actMeetRunAvoidOpp(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (plNearestOppDist(person) > 409600u) return 0;  // 640 squared
    const int other = (p->side ^ 1) & 1;
    const PersonRecord* o = mtPerson(SideNearestPair[other][0]);
    // Where the opponent will be soon: a fixed look of 8 velocities.
    const float ox = o->pos[0] + 8.0f * o->vel[0], oz = o->pos[2] + 8.0f * o->vel[1];
    const uint32_t a = mtAngleTo(mtBall->meetX, mtBall->meetZ, ox, oz);
    if (p->distSqToBall < o->distSqToBall && mtAngleDiffAbs(mtBall->dir, a) >= 64) {
        mtBall->meetX += float(mtCosMul(a, 128));
        mtBall->meetZ += float(mtNegSinMul(a, 128));
    }
    const uint32_t am = angleToMeet(p);
    const int32_t dm = distToMeet(p);
    uint32_t run = dir & 0xFFFFu;
    if (p->distTo[o->index % MT_PERSONS] <= 102400u) run = mtAngleStepToward(mtAngleWrap(int32_t(a) + 32768), run, 8192);
    plGuardStep(person, am, run, int32_t(2.0f * float(dm) * mtFrameRateFactor), dm);
    p->receiveMode = 5;
    p->modeTimer = uint8_t(st(8));
    plChargeContest(person);
    return 1;
}

// The first test that decides wins. k keeps the person's own time to the meeting, because the
// opponent's prediction later replaces it in mtBall; the last line then answers 1 unless his own
// meeting is at least st(4) earlier.
int32_t actMustMeetBallNow(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t bd = mtBall->dir, B = p->angleToBall;
    if (p->runSpeed >= 3072 && mtAngleDiffAbs(p->facing, bd) <= 48 && mtAngleDiffAbs(p->moveDir, bd) <= 48) return 0;
    const int other = (p->side ^ 1) & 1;
    const PersonRecord* o1 = mtPerson(taiSideActivePair[other][0]);
    if (p->controlByte != 0 && mtAngleDiffAbs(B, mtAngleTo(p->pos[0], p->pos[2], o1->pos[0], o1->pos[2])) >= 112) return 0;
    const bool pressing = p->controlByte != 0 || actIsKickState(p->actionState);
    taiRestoreReachPrediction(person, person);  // refreshes the frames to the meeting
    int32_t k = mtBall->meetFrames;
    const int32_t d0 = dist(p->pos[0], p->pos[2], predX(0), predZ(0));
    if (d0 > 512 && BallTouchTimer >= float(st(16))) {
        // A ball slowing down short of its meet point.
        if (distSqPred(p, st(16)) > 256 && mtBall->predSpeed[pk(k)] < 5120) return 1;
    }
    k = std::max(k, mtBall->meetSteps);
    // A rescaled ability of 99 gives 0 + 12 = 12 and one of 50 gives 4 + 12 = 16, so a weaker
    // person needs more time since the last touch before the tests below can answer 1.
    const int32_t react = st((99 - resc(p, ABIL_C0, 50)) / 10 + 12);
    if (BallTouchTimer <= float(react)) return 0;
    if (d0 < 256) return 0;
    spPickNearestPairToPerson(other, person, 0);
    PersonRecord* o2 = mtPerson(SideNearestPair[other][0]);
    const int o2i = o2->index;
    if (mtAngleDiffAbs(o2->facing, p->facing) <= 56 && mtDistSqInt(p->pos[0], p->pos[2], o2->pos[0], o2->pos[2]) <= 102400 &&
        o2->runSpeed >= mtTiredSpeed(p, 6400) / 2 && pressing)
        return 1;  // an opponent runs close alongside
    if (BallTouchTimer < float(st(20))) return 0;
    if (mtAngleDiffAbs(p->wantDir, p->refDir) < 48 && mtBall->meetSteps >= st(80) && mtBall->speed < 5120) return 1;
    if (!pressing) {
        if (ForcedDirCode == 0 || (p->heldWord & 0x200u) || mtAngleDiffAbs(B, bd) < 112) return 0;
        const uint16_t pad = taiPadDirToAngle(ForcedDirCode);
        // The pad points back against the ball.
        return pad != PAD_NO_ANGLE && mtAngleDiffAbs(pad, mtAngleWrap(int32_t(bd) + 32768)) <= 40 ? 1 : 0;
    }
    if (p->controlByte != 0 && (LevelSetting < 2 || (LevelSetting == 2 && BallTouchTimer < float(st(32))))) return 0;
    if (mtAngleDiffAbs(B, bd) >= 120 && p->runSpeed > mtTiredSpeed(p, 5376) && mtAngleDiffAbs(B, p->moveDir) <= 16) return 1;
    if (!taiRestoreReachPrediction(o2i, person)) plFindBallMeetPoint(o2i, person, o2->topSpeed, 0, 96, -256);
    if (mtAngleDiffAbs(o2->moveDir, mtAngleTo(o2->pos[0], o2->pos[2], mtBall->meetX, mtBall->meetZ)) > 64) return 0;
    // The limit grows with the opponent's extra speed: 6400 against 4800 gives 1600 / 32 + 512 =
    // 562.
    if (dist(p->pos[0], p->pos[2], o2->pos[0], o2->pos[2]) <= (o2->runSpeed - p->runSpeed) / 32 + 512) return 1;
    if (mtAngleDiffAbs(B, mtAngleTo(o2->pos[0], o2->pos[2], p->pos[0], p->pos[2])) <= 32) return 0;
    return k + st(4) > int32_t(mtBall->meetFrames) ? 1 : 0;
}

int32_t actBallFollowSpeed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    int32_t v = std::max(p->runSpeed, mtTiredSpeed(p, 4352));
    const int32_t f = int32_t(BallTouchTimer);
    if (BallHolder == 0 && f <= st(48)) v += (48 - taiStepsToFrames(f)) * 128;
    v += mtBall->speed / 64 - 512;
    const uint32_t d = mtAngleDiffAbs(p->facing, mtBall->dir);
    const int32_t a = resc(p, ABIL_G0, 40);
    if (p->runSpeed < mtBall->speed && d <= 40) {
        const bool ok = mtChance(int16_t(a - 50));
        int32_t k = 0;
        if (d <= 16)
            k = ok ? 24 : 40;
        else if (!ok)
            k = 40;
        // k is not below d here, so this does not slow him: with d 8 and a ball speed of 8192, k
        // 40 adds 1024 and k 24 adds 512.
        if (k) v += (k - int32_t(d)) * mtBall->speed / 256;
    }
    if (LastToucherHistory[0] != p->index && !mtChance(int16_t(a))) {
        const int32_t vy = std::abs(int32_t(mtBall->vertSpeed));
        v += vy / 16 + mtRandom(vy / 8);
    }
    return v;
}
