// The table-driven quick receive, the turning receives on the run and the
// receive on the run (the run-on, trap and volley motions).
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/kindchoice_kit.h"
#include "match/actions/receive/receivecalls.h"
#include "match/actions/receive/receivestate.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/receivegates.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"

using namespace rk;

namespace {

// Rows 14 - j (ball height), columns 16 - i (distance); 255 none.
constexpr uint8_t N = 255;
// Row 0 is the highest ball and column 0 the farthest, so a low ball at the feet (j 0, i 0) reads
// the last entry, 10. The two top rows hold nothing for i of 8 or more. The kinds are the cases of
// the switch in st14TryQuickReceive, and a new one needs a case there.
constexpr uint8_t kQuickKinds[15][17] = {
    {N, N, N, N, N, N, N, N, N, 3, 7, 7, 7, 7, 7, 7, 7},
    {N, N, N, N, N, N, N, N, N, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7},
    {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 12, 12, 12, 12, 12, 12, 12},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 12, 12, 12, 12, 12, 12, 12},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8},
    {1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9},
    {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 9, 9},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 8, 8, 8, 7, 7, 7, 7},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
    {2, 2, 2, 2, 6, 6, 6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10},
};

float absF(float v) { return std::fabs(v); }

// The speed that brings the motion's contact point (frame 0, aimed at dir)
// onto the ball at step f; the direction from it to the ball in *toBall.
int32_t needFor(const PersonRecord* p, int m, uint32_t dir, int mirror, int f, uint32_t* toBall = nullptr) {
    // The playback start frame is 0 here even for callers that start the motion later; their
    // actMotionMeetsBall call gets the real start frame.
    const bt::Contact c = bt::contactAt(p, m, 0, dir, mirror, f);
    if (toBall) *toBall = c.pdir;
    return bt::needStep(c.dist, f);
}

float pdist(const PersonRecord* p, int k) { return float(std::sqrt(bt::dist2ToPred(p, k))); }

// Decides which step handler plays the motion on. Motions not listed, 492 to 497 among them, go to
// RCV_STEP_QUICK.
uint16_t quickStep(int m) {
    if (in(m, {793, 796, 876})) return RCV_STEP_RUN_TOUCH;
    if (m == 563) return RCV_STEP_FLICK;
    if (m == 839 || m == 845) return 17;
    if (m == 863) return RCV_STEP_RUN_ON;
    if (m == 873 || m == 874) return RCV_STEP_ON_RUN;
    return RCV_STEP_QUICK;
}

}  // namespace

uint8_t rcvQuickKind(int row, int column) {
    // Indexes outside the table give 255, the same answer as an empty cell, so callers need one
    // test for both.
    if (row < 0 || row > 14 || column < 0 || column > 16) return N;
    return kQuickKinds[row][column];
}

// Works in three stages: cheap refusals, a motion kind looked up by distance and height, then
// speed checks on the chosen motion. The person and his motion are changed only after the last
// refusal.
uint32_t st14TryQuickReceive(int person) {
    if (PersonStepFlags & RCV_TRY_QUICK) return 0;
    // Set before the tests, so a refusal also counts as the one try of this handler call.
    PersonStepFlags |= RCV_TRY_QUICK;
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t bd = mtBall->dir, F = plGetDir8(person);
    const float vY = mtBall->vertSpeed;
    if (BallHolder && BallHolder != person) return 0;
    if (!taiMayReceiveNow(person)) return 0;
    if (kickState(p, {4, 5, 6, 8, 9, 10, 42, 65})) return 0;
    if (person == mtLastToucher() && mtBall->touchKind != 11) return 0;
    // Refuses a ball that is slow both along the ground and vertically; a slow one dropping or
    // rising at 6016 or more still passes.
    if (mtBall->speed < 4096 && absF(vY) < 6016.0f) return 0;
    if (p->runSpeed > mtTiredSpeed(p, 3328) && mtAngleDiffAbs(p->facing, p->moveDir) < 33 && (p->heldWord & 0x800u)) return 0;
    if (taiBallComesStraight(person) && mtAngleDiffAbs(p->angleToBall, p->facing) >= 56) return 0;
    const float step = actRunFrameStep(person);
    // The motion starts at frame 2 and meets the ball at frame 10, so f is the number of steps its
    // 8 frames take. The start, the contact frame and this 8 must change together.
    const int f = motFramesAtSpeed(8.0f, step);
    if (taiCheckBallContested(person, f, 16384) != 0) return 0;
    const uint32_t a = bt::dirToPred(p, f);
    if (mtAngleDiffAbs(a, bd) >= 96 && p->runSpeed < 1536) return 0;
    if (!taiIsBallAwkward(person, a, f)) {
        if (ForcedDirCode && mtAngleDiffAbs(p->facing, F) < 33) return 0;
        if ((mtAngleDiffAbs(p->facing, bd) <= 32 || mtAngleDiffAbs(a, bd) <= 32) && ForcedDirCode && p->runSpeed > mtTiredSpeed(p, 4352) &&
            vY < 7520.0f && (mtAngleDiffAbs(F, p->facing) < 49 || mtAngleDiffAbs(F, a) < 49))
            return 0;
    }
    if (mtAngleDiffAbs(p->angleToBall, a) >= 96) return 0;
    // The aim is the direction to the predicted ball, eased towards the facing. Off the ball's
    // line the allowance shrinks with pace: standing gives 4096 (22.5 degrees), a run speed of
    // 8000 gives 2096, and 16384 or more gives none.
    const uint32_t d = mtAngleDiffAbs(p->facing, bd) <= 16 ? mtAngleStepToward(a, p->facing, 2048)
                                                : mtAngleStepToward(a, p->facing, uint32_t(mtMaxInt(4096 - p->runSpeed / 4, 0)));
    if (mtBall->speed > 8192 && mtAngleDiffAbs(d, bd) >= 112) return 0;
    if (mtBall->speed <= 8192 && higher(p, f, 160) && mtAngleDiffAbs(d, bd) < 33 && absF(vY) < 6016.0f) return 0;
    if (lower(p, f, 144) && vY > 0.0f && vY < 3008.0f &&
        ((mtAngleDiffAbs(p->angleToBall, d) < 17 && mtBall->speed < 8192) || (mtAngleDiffAbs(d, bd) < 17 && mtAngleDiffAbs(p->angleToBall, d) < 17)))
        return 0;
    const int fi = pk(f);
    // Marks a still fast ball crossing a fast runner at an awkward point. It loosens the distance
    // limit and the speed limits further down, so a change here reaches all of them.
    const bool late = mtBall->predSpeed[fi] >= mtTiredSpeed(p, 6400) && p->runSpeed > mtTiredSpeed(p, 5376) && mtAngleDiffAbs(d, bd) >= 32 &&
                      taiIsBallAwkward(person, d, f);
    const float dist = pdist(p, f);
    if (dist <= 128.0f || mtAngleDiffAbs(p->facing, d) > 32) return 0;
    // Distance and height indexes, scaled by the player's stature.
    const int32_t stature = 148 + int32_t(bt::bits(p, 9, 14, 19));
    // The distance is cut by a share of the run up to the contact, then scaled by stature. At
    // distance 400, run speed 4096, f 8 and stature 180: 400 - 160 = 240, times 1830 / 256 is
    // 1715, and i is 9, which is column 7.
    int32_t i = ((int32_t(dist) - p->runSpeed * f * 5 / 1024) * 1830 / 256) / stature;
    if (i >= 17) {
        if (!late) return 0;
        // A late ball may lie beyond the table, up to i 20, or 24 if it crosses at over 12288 and
        // is still within the side limit 16 frames on. It then uses the farthest column.
        const int k16 = pk(rcv::frames(16));
        const bool wide = absF(mtBall->predX[k16]) <= 13465.0f && mtAngleDiffAbs(bd, d) >= 32 && mtAngleDiffAbs(bd, d) <= 96 &&
                          mtBall->speed > 12288;
        if (i > (wide ? 24 : 20)) return 0;
        i = 16;
    }
    if (i < 0) i = 0;  // a runner already past the ball's point: the nearest column
    // Heights are negative upwards, hence the absolute value. A ball 100 up with stature 180 gives
    // 714 / 180 = 3, row 11; with column 7 from the distance that reads kind 6.
    const int32_t j = int32_t(absF(std::trunc(predY(f))) * 1830.0f / 256.0f) / stature;
    if (j >= 15) return 0;
    if (mtAngleDiffAbs(bd, d) >= 112) return 0;
    const uint8_t kind = rcvQuickKind(14 - j, 16 - i);
    if (kind == 11 || kind == N) return 0;
    // The likely way of the touch, up to 45 degrees from the aim towards the pad. It is used only
    // to refuse plays into the goal mouth or off the pitch.
    const uint32_t lane = mtAngleStepToward(d, F, 8192);
    const float bx = mtBall->predX[fi], bz = mtBall->predZ[fi];
    if (actPointInGoalMouth(person, lane, bx, bz, 1024)) return 0;
    if (offPitchAlong(bx, bz, lane, 512, 13465.0f, 8729.0f)) return 0;
    int mirror = side(bd, d);
    const int foot = bt::preferredFoot(p) ? 1 : 0;
    // Both branches leave mirror equal to the preferred foot. What differs is the motion: the
    // first when the ball's side had to be flipped, the second when it already matched.
    auto byFoot = [&](int first, int second) {
        if (mirror != foot) {
            mirror ^= 1;
            return first;
        }
        return second;
    };
    auto forcedNear = [&] { return ForcedDirCode && mtAngleDiffAbs(d, F) < 33; };
    // True refuses the play: a ball of touch kind 1 running along the aim under a forced
    // direction, with no teammate state that awaits it.
    auto kind2Last = [&] {
        return mtBall->touchKind == 1 && mtAngleDiffAbs(bd, d) <= 32 && ForcedDirCode && !teamAwaits(p);
    };
    // Sets m and mirror even when it answers false, so a caller must give up then. The ball must
    // cross the aim by 17 to 95 of 256, and up to 32 it must also be at least as fast as the
    // runner: 25 with a ball at 9500 fails for a run speed of 10000.
    auto kind2 = [&](int& m) {
        m = byFoot(492, 495);
        if (forcedNear()) return false;
        if (mtBall->speed < 9216 && absF(vY) < 4512.0f) return false;
        const uint32_t g = mtAngleDiffAbs(bd, d);
        if (g < 17 || g >= 96 || (g <= 32 && mtBall->speed < p->runSpeed)) return false;
        return !kind2Last();
    };
    int m = 0;
    switch (kind) {
    case 0: case 3: m = byFoot(494, 497); break;
    case 1: case 4: case 5:
        if (mtBall->speed < 4096 || (mtBall->speed < 8192 && mtAngleDiffAbs(bd, d) < 33)) return 0;
        m = byFoot(493, 496);
        if (forcedNear()) return 0;
        break;
    case 2:
        if (!kind2(m)) return 0;
        break;
    case 6:
        // A straight runner takes the kind 2 motions with all their tests; others take 889, for
        // which only the last of those tests applies.
        if (actRunningStraight(person)) {
            if (!kind2(m)) return 0;
        } else {
            m = 889;
            if (kind2Last()) return 0;
        }
        if (mtAngleDiffAbs(bd, d) < 17 || (mtBall->speed < 6144 && absF(vY) < 4512.0f)) return 0;
        break;
    case 7:
        m = 876;
        mirror = side(p->angleToBall, d);
        if (mtAngleDiffAbs(d, bd) >= 32 && (mtBall->speed > 5120 || mtAngleDiffAbs(p->facing, p->angleToBall) >= 32)) m = 874;
        // A negative vertical speed is a rising ball, so one climbing faster than 3008 at the
        // contact is refused.
        if (mtBall->predVertSpeed[fi] < -3008) return 0;
        break;
    case 8: case 9:
        m = 845;
        mirror = side(p->angleToBall, d);
        if (mtAngleDiffAbs(d, p->angleToBall) >= 48) return 0;
        break;
    case 10:
        if (person == mtLastToucher()) return 0;
        if (!teamAwaits(p)) return 0;
        m = 793;
        break;
    case 12:
        if (mtAngleDiffAbs(d, p->angleToBall) >= 64) return 0;
        m = 863;
        mirror = side(p->angleToBall, d);
        break;
    default: return 0;
    }
    int32_t n = needFor(p, m, d, mirror, f);
    // The reach motion 563 replaces 495 when the team lacks the ball and the needed speed is more
    // than 1024 above the run or over 95 percent of the top speed. n belongs to one motion, so it
    // is worked out again.
    if (m == 495 && taiTeamLacksBall(person) && (n > p->runSpeed + 1024 || n > p->topSpeed * 95 / 100)) {
        m = 563;
        n = needFor(p, m, d, mirror, f);
    }
    // The needed speed lies more than 2560 below the run: with a run of 6000 and n 3000, 5560 is
    // less than 6000 and the motion is swapped. One swap is made at most, and the new n is not
    // tested against this bound again.
    if (n + 2560 < p->runSpeed) {
        // The ball comes too slowly for this motion: a slower one.
        if (m == 888) m = 887;
        else if (m > 888) {
            if (!teamAwaits(p)) return 0;
            m = 793;
        } else if (m == 495) m = 889;
        else if (m == 496) m = 892;
        else if (m == 887) {
            m = 876;
            mirror = side(p->angleToBall, d);
            if (mtAngleDiffAbs(d, bd) >= 32 && mtBall->speed > 5120) m = 874;
        } else {
            return 0;
        }
        n = needFor(p, m, d, mirror, f);
    }
    if (mtAngleDiffAbs(d, bd) < 33 && mtAngleDiffAbs(p->angleToBall, d) < 49 && !(p->resumeState == MT_RESUME_NONE && mtAngleDiffAbs(F, d) < 32)) return 0;
    if (m == 496 && mtAngleDiffAbs(d, bd) < 25) return 0;
    // Closes a gap for slow runners: at 1500, needed speeds from 3549 to 4095 are refused although
    // the limit below would allow them.
    if (n > p->runSpeed + 2048 && n < 4096 && !late) return 0;
    if ((m == 887 || m == 888) && mtBall->predSpeed[fi] < mtTiredSpeed(p, 6400)) return 0;
    // A runner may gain 1024, or reach 4096 if that is more, but not over 95 percent of his top
    // speed. At 5000 with a top speed of 6000 the limit is 5700, not 6024.
    const int32_t lim = mtMinInt(mtMaxInt(p->runSpeed + 1024, 4096), p->topSpeed * 95 / 100);
    if (!late && n > lim) return 0;
    const int32_t ref = p->runSpeed * 95 / 100;
    // Mode 2 leaves out the speed caps there, so the tests around this call carry them. It also
    // fills ContactSpeed, which is read two lines down, so the order must stay.
    if (!actMotionMeetsBall(person, m, d, ref, mirror, 2, f, 10, step, 2)) return 0;
    if (!(n <= p->topSpeed * 95 / 100 || late)) return 0;
    if (!(late || n <= p->runSpeed + 2048 || ContactSpeed <= lim + 1024)) return 0;
    plTurnFacingForTurnMotion(person, d);
    sysMotionStart(p->motion, m, 2);
    // The playback rate is fitted so that the contact falls on step f, the step the prediction was
    // read for.
    p->motion->speed = actFramesToEventPer(person, f);
    p->flickPower = uint32_t(f);  // the contact's step
    p->wantDir = uint16_t(d);
    p->motion->mirror = uint8_t(mirror);
    plTouchReleaseRun(person);
    sysMotionBlendFromPose(p->motion, 4);
    p->runSpeed = p->motionSpeed = mtMinInt(p->runSpeed, p->topSpeed * 95 / 100);
    p->turnRate = uint16_t(actTurnPerStep(person, d, f));
    p->touchMode = m == 839 || m == 845 ? 3 : 0;
    // A waiting kick is dropped before plSaveResumeState runs, which would otherwise still find
    // it.
    if (p->controlByte != 0 && (p->resumeState == ACT_5_KICK || p->resumeState == ACT_6_KICK_OTHER_KIND)) p->resumeState = MT_RESUME_NONE;
    plSaveResumeState(person);
    // ref was taken from the run speed before the cap above, so the two must not be computed in
    // another order.
    p->wantSpeed = std::abs(ref - p->runSpeed);
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = quickStep(m);
    return 1;
}

uint32_t actTryTurnReceive(int person, uint32_t dir, uint32_t w2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t bd = mtBall->dir;
    // A free ball touched within the last 24 frames is left alone.
    if (!BallHolder && BallTouchTimer <= float(rcv::frames(24))) return 0;
    if ((p->heldWord & 0x200u) || person == BallHolder || p->resumeState != MT_RESUME_NONE) return 0;
    const uint32_t d = mtAngleStepToward(plGetDir8(person), dir, 2048);
    if (!actCanRedirectBall(person, d, w2)) return 0;
    // A ball running the same way and faster than the person's top speed cannot be caught.
    if (mtBall->predSpeed[pk(rcv::frames(6))] > p->topSpeed && mtAngleDiffAbs(bd, d) < 33) return 0;
    if (mtAngleDiffAbs(d, bd) < 57 && absF(mtBall->vertSpeed) > 3008.0f) return 0;
    if (mtBall->speed > p->runSpeed && mtBall->speed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(d, bd) < 33) return 0;
    const int mirror = side(p->angleToBall, d);
    const float step = actRunFrameStep(person);
    // Tries three entry points: starting at frame 0, 2 or 4 leaves 10, 8 or 6 frames to the
    // contact, so later tries meet the ball earlier on its path. The first fit wins, and a failed
    // try changes nothing on the person.
    for (int j = 0; j <= 4; j += 2) {
        const int f = motFramesAtSpeed(float(10 - j), step);
        // Smaller values are higher, so this skips a ball more than 32 above the motion's contact
        // height.
        if (predY(f) < contactHeight(p, 823) - 32.0f) continue;
        const int m = motPickVolleyByHeight(person, f);
        if (m == 824 && predY(f) < contactHeight(p, 824) - 32.0f) continue;
        if (!actMotionMeetsBall(person, m, d, p->runSpeed * 95 / 100, mirror, j, f, 10, step, 1)) continue;
        sysMotionStart(p->motion, m, uint8_t(j));
        p->motion->speed = actFramesToEventPer(person, f);
        p->motion->mirror = uint8_t(mirror);
        p->wantDir = uint16_t(d);
        plBallTouch(person, d, 0, f, 0);
        plSaveResumeState(person);
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = RCV_STEP_ON_RUN;
        p->turnRate = uint16_t(actTurnPerStep(person, d, f));
        sysMotionBlendFromPose(p->motion, 3);
        p->touchMode = 3;
        return 1;
    }
    return 0;
}

uint32_t st14TryTurnOnRun(int person, int m, uint32_t dir, uint32_t ref, int mirror, int f) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t bd = mtBall->dir, F = plGetDir8(person);
    if ((p->heldWord & 0x800u) && !ForcedDirCode) return 0;
    if (p->heldWord & 0x200u) return 0;
    if (kickState(p, {4, 5, 6, 8, 9, 10, 65})) return 0;
    if (p->resumeState != MT_RESUME_NONE) return 0;
    const int fi = pk(f);
    // Looks 896 units along dir from the contact and refuses if that point is beyond the side
    // limit.
    const float ax = std::trunc(mtBall->predX[fi] + float(mtCosMul(dir, 896)));
    if (absF(ax) > 13593.0f) return 0;
    // The ball's line must pass the person by a margin.
    const double r = std::sqrt(double(p->distSqToBall));
    const double off = double(int32_t(mtAngleDiff(p->angleToBall, mtAngleReverse(bd)))) * 3.14159265358979 / 32768.0;
    if (r * std::fabs(std::sin(off)) < 65.0) return 0;
    uint32_t d = mtAngleStepToward(F, dir, 3072);
    if (person == BallHolder && mtAngleDiffAbs(F, d) >= 16) return 0;
    if (m == 805) {
        // 82944 is 288 squared. Beyond that distance 806 replaces 805, and the later angle limit
        // for 805 no longer applies to it.
        if (bt::dist2ToPred(p, f) > 82944.0) m = 806;
        if (mtBall->speed > mtTiredSpeed(p, 5376) && mtAngleDiffAbs(d, bd) < 48) return 0;
    } else if (m == 811) {
        if (mtAngleDiffAbs(ref, bd) < 73) return 0;
        // Starts 45 degrees to one side of the ball's direction and moves at most 45 towards d, so
        // the result lies between the ball's own line and a right angle to it. The next test drops
        // results almost on that line.
        d = mtAngleStepToward(mirror ? mtAngleWrap(bd + 8192) : mtAngleWrap(bd - 8192), d, 8192);
        if (mtAngleDiffAbs(d, bd) < 5) return 0;
    }
    uint32_t a = 0;
    // Both results are kept for the start below: n becomes the run speed and a the movement
    // direction, which carries the contact point onto the ball.
    const int32_t n = needFor(p, m, d, mirror, f, &a);
    if (m == 811 && n > mtTiredSpeed(p, 4352) && n > p->runSpeed + 512) return 0;
    if (higher(p, f, 96)) return 0;
    if (absF(mtBall->vertSpeed) > 4512.0f) return 0;
    if (p->runSpeed < mtTiredSpeed(p, 6400) && !ForcedDirCode) return 0;
    if (std::abs(p->runSpeed - mtBall->speed) >= 1536 && mtBall->speed > p->runSpeed && mtAngleDiffAbs(p->facing, ref) < 32)
        return 0;
    if (mtAngleDiffAbs(F, d) > 48 || mtAngleDiffAbs(p->facing, d) > 48) return 0;
    // A ball slowed to the tired 6400 limit by the contact may be turned through up to 80 of 256,
    // a faster one through 20 (about 28 degrees).
    if (m == 805 && mtAngleDiffAbs(d, bd) > (mtBall->predSpeed[fi] <= mtTiredSpeed(p, 6400) ? 80u : 20u)) return 0;
    const float step = actRunFrameStep(person);
    if (!actMotionMeetsBall(person, m, d, p->runSpeed, mirror, 0, f, 6, step, 1)) return 0;
    sysMotionStart(p->motion, m, 0);
    p->motion->speed = actFramesToEventPer(person, f);
    sysMotionBlendFromPose(p->motion, 3);
    p->motion->mirror = uint8_t(mirror & 1);
    // Unlike the quick receive, which keeps the person's own pace, this sets the needed speed at
    // once, so the checks on n and on the meeting must come first.
    p->runSpeed = p->motionSpeed = n;
    p->moveDir = uint16_t(a);
    p->wantDir = uint16_t(d);
    p->turnRate = uint16_t(actTurnPerStep(person, d, f));
    p->touchMode = 0;
    plSaveResumeState(person);
    p->actionState = ACT_14_RECEIVE;
    p->actionStep = RCV_STEP_TURN_ON_RUN;
    return 1;
}
