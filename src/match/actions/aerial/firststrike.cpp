/*
 * Runs the first-time strike in steps: entry, approach, re-aiming, swing and landing, with states
 * 39 and 40 branching off inside the same steps. A frame runs one step, except that entry and a
 * successful approach lead straight on to the next. The re-aim picks a receiver through the two
 * public pickers, fixes the direction and hands it to the strike planner; the swing plays the ball
 * at the contact, and the landing settles offside once this person is the last toucher. BodyPoint
 * carries the meeting height or contact point between calls, so it is written just before each
 * use.
 */
#include "match/actions/aerial/firststrike.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/onetouchcontact.h"
#include <cstdint>
#include "match/actions/aerial/recvplanner.h"  // actNeedsQuickTouch, actPlanBallReceive
#include "match/actions/aerial/onetouchaim.h"  // actStrikeAim
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/defend/challengestart.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/aerial/onetouchgiveup.h"
#include "match/actions/aerial/onetouchlaunch.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/basic/crosslaunch.h"
#include "match/actions/basic/crosstarget.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/aerial/volley.h"
#include "match/actions/aerial/aerialpass.h"
#include "match/actions/receive/chooser.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/common/motionmove.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/teamai.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/core/actionstates.h"

namespace {

constexpr float DEEP_OWN_END = -8729.0f;     // mates deeper than this are not passed to
// The distTo values are squared distances, so the limits compared with them are squares too.
constexpr uint32_t NEAR_RECEIVER = 1536u * 1536u;
constexpr uint32_t FAR_RECEIVER = 7168u * 7168u;
constexpr uint32_t PAD_AIM_WIDTH = 40;       // 1/256 turn either side of the pad direction
constexpr uint32_t NEAR_SECTOR = 1024u * 1024u;
constexpr uint32_t FAR_SECTOR = 4096u * 4096u;
constexpr float OPEN_POINT_X = 10649.0f;     // toward the attacked penalty spot
constexpr float NEAR_LINE = 3072.0f;         // within this of the line: keep to the clearing direction
constexpr uint32_t CLEAR_WIDTH = 96;

// Indexes 1 and 12 are the keepers, so a side's ten outfield persons are 2 to 11 or 13 to 22.
int firstMate(const PersonRecord* p) { return (p->side & 1) ? 13 : 2; }

// Preferred sectors by side, then by the half of the pitch across (z < 0 first).
constexpr int kPrefer[2][2][5] = {
    {{0, 1, 7, 6, 5}, {0, 1, 7, 2, 3}},
    {{4, 3, 5, 6, 7}, {4, 3, 5, 2, 1}},
};

}  // namespace

// Gives a 16-bit direction toward a part of the pitch that holds a mate between 1024 and 4096
// away. In the own half, or with no such mate, it is the way to the point in front of the attacked
// goal.
uint16_t actPickOpenSectorDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t fallback =
        uint16_t(mtAngleTo(p->pos[0], p->pos[2], OPEN_POINT_X * mtSideBitSign(p), 0.0f) & 0xFFFFu);
    if (plFocusInOwnHalf(person)) return fallback;
    int count[8] = {};
    for (int k = firstMate(p); k < firstMate(p) + 10; ++k) {
        if (k == person || taiIsPersonLocked(k)) continue;
        if (p->distTo[k] < NEAR_SECTOR || p->distTo[k] > FAR_SECTOR) continue;
        // Adding half a sector centres each one on its direction: angle 63488 plus 4096 wraps to
        // 2048 and falls in sector 0, as a small positive angle does.
        ++count[((uint32_t(p->angleTo[k]) + 4096u) & 0xFFFFu) / 8192u];
    }
    int sector = -1;
    // The order of the list decides, not the number of mates: one mate in an earlier sector beats
    // three in a later one.
    for (int s : kPrefer[p->side & 1][p->pos[2] < 0.0f ? 0 : 1])
        if (count[s]) {
            sector = s;
            break;
        }
    // The list names five of the eight sectors, so this takes the lowest of the others that holds
    // a mate.
    for (int s = 0; s < 8 && sector < 0; ++s)
        if (count[s]) sector = s;
    if (sector < 0) return fallback;
    const uint16_t dir = uint16_t(sector * 8192);
    // Near the line, a direction 96/256 of a turn or more from refDir is replaced by refDir.
    if (std::fabs(p->pos[0] - DirectionLine[p->side & 1]) > NEAR_LINE) return dir;
    return mtAngleDiffAbs(dir, p->refDir) < CLEAR_WIDTH ? dir : p->refDir;
}

// Returns the mate with the lowest product of angle error and squared distance, or 0 when nobody
// qualifies. A mate 10 off at 2048 scores 41943040 and beats one 4 off at 4096 with 67108864, so
// nearness weighs more than aim. An exact direction scores 0 and wins at any permitted distance.
uint8_t actPickPassReceiverInDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool cpu = p->controlByte != 0;
    const uint32_t dir = cpu ? actPickOpenSectorDir(person) : plGetDir8(person);
    uint8_t best = 0;
    uint64_t bestScore = UINT64_MAX;
    for (int k = firstMate(p); k < firstMate(p) + 10; ++k) {
        if (k == person || taiIsPersonLocked(k)) continue;
        const PersonRecord* m = mtPerson(uint32_t(k));
        if (m->pos[0] * mtSideBitSign(p) < DEEP_OWN_END) continue;
        const uint32_t a = mtAngleDiffAbs(dir & 0xFFFFu, p->angleTo[k]);
        const uint32_t d = p->distTo[k];
        // The angle limit binds only a person steered by the pad; for the others the angle just
        // adds to the score.
        if ((!cpu && a >= PAD_AIM_WIDTH) || d < NEAR_RECEIVER || d > FAR_RECEIVER) continue;
        const uint64_t score = uint64_t(a) * d;  // a far mate's score passes 32 bits
        if (score < bestScore) {
            bestScore = score;
            best = uint8_t(k);
        }
    }
    return best;
}

namespace {

constexpr uint32_t ACROSS = 96;                // the ball comes across the approach
constexpr uint32_t CROWDED = 1048576u;         // an opponent within 1024
constexpr float BOX_X = 9241.0f, BOX_Z = 5160.0f;
int fps() { return mtFramesPerSecond ? int(mtFramesPerSecond) : 60; }
// The index is held inside the prediction table, so a long look ahead reads its last point.
int pathAt(int frames) {
    const int i = taiFramesToSteps(frames);
    return i < 0 ? 0 : i >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : i;
}
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a, b); }
int firstActiveOf(const PersonRecord* p) { return taiSideActivePair[p->side & 1][0]; }
bool firstActive(const PersonRecord* p) { return firstActiveOf(p) == p->index; }
bool keeper(const PersonRecord* p) { return p->index == 1 || p->index == 12; }
// A sign of 1 asks about the attacked box and -1 about his own.
bool inBox(const PersonRecord* p, float sign) {
    return p->pos[0] * mtSideBitSign(p) * sign >= BOX_X && std::fabs(p->pos[2]) <= BOX_Z;
}
// The head height for the person's stature; the ball is met just above it.
int32_t reach(const PersonRecord* p) { return actScaleByAbility36(p->index, -419); }
int32_t strikeSkill(const PersonRecord* p) { return shot::rescaled(p, 5, 7, 50); }
// Up is negative, so subtracting raises the meeting height. It has to be in BodyPoint before the
// chase call.
void runToMeet(PersonRecord* p, int32_t above) {
    BodyPoint[1] = float(reach(p) - above);
    actChaseAfterStrike(p->index, 0, 0, 0);
}
// Pass states that lose the strike chance run on after the ball as a header.
void runOnAsHeader(PersonRecord* p) {
    mtSetActionState(p, ACT_10_CLEAR, 16);
    p->aerialFlag = 1;
}

void entry(PersonRecord* p) {
    p->touchMode = 1;
    taiClearReachRecord(p->index);
    const int i = pathAt(6);
    const BallRecord& b = *mtBall;
    const int64_t near = falls::distSq(p, b.predX[i], b.predZ[i]);
    // Remembers whether the ball was already near and coming at him at the start; a difference of
    // 128 would be straight at him. The re-aim later allows the change to state 5 only if this is
    // 1.
    p->stateWordE = near < 2048LL * 2048 && diff(p->angleToBall, b.dir) >= ACROSS ? 1 : 0;
    // Arms the offside handling of step 4, which clears it again so that it runs once for each
    // strike.
    p->receivePhase = 1;
    p->stateWordF = 0;
    p->actionStep = 1;
}

// 1 when the approach gave up or handed on: the frame then ends.
int approach(PersonRecord* p) {
    const int n = p->index;
    const BallRecord& b = *mtBall;
    const uint8_t state = p->actionState;
    mtPersonSetAttention(n, 1);
    // The first active person, the keepers and anyone in his own box stay with a ball that has
    // just been played.
    if (BallTouchTimer == 1.0f && !firstActive(p) && !keeper(p) && !inBox(p, -1.0f)) {
        mtSetActionState(p, ACT_1_RUN, 0);  // the ball was just played: somebody else's now
        return 1;
    }
    const int i0 = pathAt(0);
    if (state == ACT_40_FIRST_TIME_PRESSED && actTryBlockKick(n, mtAngleToPoint(p, b.predX[i0], b.predZ[i0]))) return 1;
    const int i8 = pathAt(8);
    // The squared limit means within 512 of the ball's point eight frames ahead.
    if (falls::distSq(p, b.predX[i8], b.predZ[i8]) < 262145 && actStartChallenge(n, 0)) return 1;
    const bool crowded = plDistToOppActive(n) < CROWDED;
    // State 39 may try this anywhere. The others must be in the attacked box, with an opponent
    // close or the ball not coming back at them.
    if ((state == ACT_39_FIRST_TIME_SHOT || (inBox(p, 1.0f) && (crowded || diff(p->angleToBall, b.dir) < 81))) &&
        taiMayTakeLooseBall(n) &&
        st33TryStart(n))
        return 1;
    if (state == ACT_40_FIRST_TIME_PRESSED && (diff(p->facing, p->refDir) <= 96 || (crowded && p->ownGoalDist2 < 9437184u)) &&
        st42TryStart(n))
        return 1;
    // Counted once per frame, so the limit is 240 at 60 frames a second.
    p->stateWordF += 1;
    if (actStrikeChanceGone(n) || p->stateWordF > 4 * fps()) {
        mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);  // four seconds without a strike
        return 1;
    }
    const int mate = firstActiveOf(p);
    if (mate != n && mate > 0 && mate < MT_PERSONS) {
        const PersonRecord* m = mtPersonAt(mate);
        // Within 256 of the side's first active person the two would get in each other's way, so
        // this one goes back to his position.
        if (falls::distSq(p, m->pos[0], m->pos[2]) < 65536) {
            plPickTeammateState69(mate, 0);
            mtSetActionState(p, ACT_7_MOVE_TO_POSITION, 0);
            return 1;
        }
    }
    const int32_t hr = reach(p);
    BodyPoint[1] = float(hr - 48);
    const int frames = ballFindFrameWhen(float(hr - 48), 0);
    // The speed needed is the distance over the frames left, so half the frames ask for twice the
    // speed. With no frame found it is 0, and the two exits below that compare it with the top
    // speed do not apply.
    const double meet = std::sqrt(double(falls::distSq(p, b.meetX, b.meetZ)));
    // a ball that never comes down asks for no run
    const int32_t need = frames > 0 ? int32_t(meet * double(mtFrameRateFactor) / frames) : 0;
    // Both tests must hold, and the second is the stricter for a high ball: with a head height of
    // -419 the first asks for less than -531, the second for -547 or less. He then runs on under
    // the ball and does not re-aim this frame.
    const float high = b.predY[pathAt(10)];
    if (high < BodyPoint[1] - 64.0f && std::fabs(high - float(hr)) >= 128.0f) {
        runToMeet(p, 48);
        plSetTargetAhead(n);
        return 1;
    }
    // The ball is coming at him and will be down within 16 frames, but the meeting point is beyond
    // his top speed, so he changes to state 5.
    if (state != ACT_39_FIRST_TIME_SHOT && state != ACT_40_FIRST_TIME_PRESSED && (p->controlByte == 0 || p->targetPerson != 255) &&
        diff(p->angleToBall, b.dir) >= ACROSS && frames <= 16 &&
        diff(p->angleToBall, mtAngleToPoint(p, b.meetX, b.meetZ)) <= 32 && need > p->topSpeed) {
        mtSetActionState(p, ACT_5_KICK, 0);
        return 1;
    }
    // He is already at full pace behind a ball running his own way and still too slow, so the
    // strike is given up for a run. An opponent within 1024 keeps him in it while the ball is 256
    // or higher.
    if ((!mtPersonOpponentWithin(n, 1024) || b.pos[1] > -256.0f) && (frames > 16 || need > 10240) &&
        need > p->topSpeed + 512 && p->runSpeed >= falls::top(p) && diff(p->moveDir, b.dir) <= 24) {
        if (state == ACT_40_FIRST_TIME_PRESSED) {
            runOnAsHeader(p);
        } else {
            taiClearReachRecord(n);
            mtSetActionState(p, ACT_27_RECEIVE_RUN, 98);
        }
        runToMeet(p, 48);
        return 1;
    }
    return 0;
}

void reaim(PersonRecord* p) {
    const int n = p->index;
    const BallRecord& b = *mtBall;
    const uint8_t state = p->actionState;
    p->targetPerson = state == ACT_40_FIRST_TIME_PRESSED ? 0 : actPickPassReceiverInDir(n);
    uint32_t d = actStrikeAim(n);
    // At full pace the aim may lie at most 18432, about 101 degrees, from his facing.
    if (p->runSpeed >= falls::top(p)) d = mtAngleApproach(d, p->facing, 18432) & 0xFFFFu;
    d = actOwnBoxClearAim(n, uint16_t(d));
    if (diff(d, p->facing) >= 32 && p->runSpeed > mtTiredSpeed(p, 5888) && std::fabs(p->pos[2]) < 2344.0f &&
        diff(d, b.dir) < 33 && p->ownGoalDist2 <= 4194304u && diff(p->facing, p->refDir) >= 80)
        d = (d + 32768u) & 0xFFFFu;  // played back the way the ball came, out of the own area
    // The aim is stored only after the last correction, so the stored value and the one given to
    // the planner agree.
    p->stateWordB = int32_t(d);
    if (actPlanOneTouchStrike(n, uint16_t(d), 0)) return;
    if (BallHolder == p->index) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    runToMeet(p, 64);
    const int32_t size = shot::bodySize(p);
    // For size 0 the limits are -231 and -296. At -231 or lower in seven frames the ball is too
    // low for this strike, and the branches below choose who takes it on and how.
    const int32_t t7 = 32 - (148 + size) * 320 / 180;
    const int32_t t6 = (-148 - size) * 368 / 183 + 1;
    if (b.predY[pathAt(7)] >= float(t7)) {
        const int mate = firstActiveOf(p);
        const PersonRecord* m = mate > 0 && mate < MT_PERSONS ? mtPersonAt(mate) : nullptr;
        const int64_t mine = falls::distSq(p, b.meetX, b.meetZ);
        // A positive vertical speed is a falling ball. He is within 128 of the meeting point, but
        // the first active person is nearer to it or within 512 of him, so he leaves it.
        if (b.vertSpeed > 0.0f && m && mate != n && mine < 16384 &&
            (falls::distSq(m, b.meetX, b.meetZ) < mine || falls::distSq(p, m->pos[0], m->pos[2]) < 262144)) {
            // Here the word holds his x position; during the swing the same word is the planned
            // play count.
            p->stateWordC = uint32_t(int32_t(p->pos[0]));
            p->stateWordD = int32_t(p->pos[2]);
            p->chaseFlag = 0;
            mtSetActionState(p, ACT_27_RECEIVE_RUN, 3);
        } else if (state == ACT_40_FIRST_TIME_PRESSED) {
            runOnAsHeader(p);
        } else if ((p->controlByte == 0 || p->targetPerson < 255) && b.predY[pathAt(6)] < float(t6) &&
                   diff(b.dir, p->angleToBall) >= ACROSS && actBallPathBlocked(n, 0) == 0 && p->stateWordE == 1) {
            // Reached only when the ball is still above the second limit in six frames, comes at
            // him on a clear path, and was near at entry.
            taiClearReachRecord(n);
            mtSetActionState(p, ACT_5_KICK, 0);
        } else {
            // With no better choice he closes down on the ball, and the timer is set to one
            // second's worth of frames.
            mtSetActionState(p, ACT_22_CLOSE_DOWN, 0);
            p->reaimTimer = uint8_t(fps());
        }
        return;
    }
    if (b.predY[pathAt(10)] > float(reach(p)) && actStartBallReceive(n, p->angleToBall)) {
        // Stores the state number that belongs to the present one: 4 for the shot, 10 for the
        // pressed form, 5 for the pass.
        p->resumeState = state == ACT_39_FIRST_TIME_SHOT ? 4 : state == ACT_40_FIRST_TIME_PRESSED ? 10 : 5;
        return;
    }
    // The second motion is tried only when the first is refused, and neither when the path is
    // blocked.
    if (actBallPathBlocked(n, 0) != 1 && !actTryRunningReceive(n, 871)) actTryRunningReceive(n, 933);
}

// The power and lift of the first-time shot by the strike motion.
void shootByMotion(PersonRecord* p, uint32_t m, int32_t s, int32_t& pw, int32_t& lift) {
    // Each group of motions has its own ceiling for power and lift, and several pass the power
    // through the ball's own speed. The results go back through pw and lift, so the caller's first
    // values count only up to these limits.
    const int n = p->index;
    BallRecord& b = *mtBall;
    const float low = b.predY[0];
    if (m == 168) pw += 3072;
    if (mtMotionIn(m, {157, 158, 164, 165})) {
        pw = actKickSpeedFromBall(n, mtMinInt(pw, 25600) + p->runSpeed / 4, lift, p->runSpeed / 2 + 12288, 1024);
    } else if (mtMotionIn(m, {159, 166, 168})) {
        pw = mtMinInt(pw, 23552 - mtRandom(25 * (99 - s)));
        // A ball below the contact point is kept almost flat, with a lift of 4 at most; otherwise
        // up to 32 is allowed.
        lift = low > BodyPoint[1] ? mtMinInt(lift, 4) : mtMinInt(lift, 32);
    } else if (mtMotionIn(m, {160, 161, 162})) {
        lift = mtMinInt(lift, 36);
        pw = actKickSpeedFromBall(n, mtMinInt(pw, 20480) + p->runSpeed, lift, p->runSpeed / 2 + 10240, 8192);
    } else if (mtMotionIn(m, {170, 465})) {
        if (b.pos[1] > BodyPoint[1]) b.pos[1] = BodyPoint[1];
        // The lift is at least 24 here: 10 becomes 24, while 30 becomes 34.
        lift = mtMaxInt(lift + 4, 24);
        pw = mtMinInt(mtMinInt(pw, 16384), b.speed + 12288);
    } else if (mtMotionIn(m, {173, 174, 175})) {
        lift = mtMinInt(lift, 36);
        pw = actKickSpeedFromBall(n, mtMinInt(pw, 20480), lift, 9216, 8192);
    } else if (mtMotionIn(m, {176, 177, 178})) {
        lift = mtMinInt(lift, 36);
        pw = mtMinInt(actKickSpeedFromBall(n, mtMinInt(pw, 16384), lift, 10240, 8192), b.speed + 8192);
    } else {
        // The power is brought into range before the ball's speed is worked in, so the result
        // itself may lie outside 12288 to 20480.
        pw = mtMaxInt(12288, mtMinInt(pw, 20480));
        pw = actKickSpeedFromBall(n, pw, lift, 10240, 8192);
        lift = low > BodyPoint[1] - 16.0f ? mtMinInt(lift, 8) : mtMinInt(lift, 48);
    }
}

void shoot(PersonRecord* p) {
    const int n = p->index;
    const BallRecord& b = *mtBall;
    const uint32_t m = p->motion->motionId;
    const int32_t s = strikeSkill(p);
    uint32_t dir = actShotDirError(n, p->kickDir, 0);
    const int32_t across = int32_t(diff(p->moveDir, dir));
    int32_t pw = mtRandom(25 * (99 - s));
    // Kicking across the run costs power: 25600 stays whole at 0 and falls to 21333 at 64, a
    // quarter of a turn.
    pw = (25600 - pw + mtRandom(1024)) * 320 / (across + 320);
    int32_t lift = mtRandom((99 - s) / 4);
    lift += actStrikeLiftBias(n) / 8 - 6 + mtRandom(8);
    if (p->contactDist == 2048) {
        lift += mtRandom(32);
        // At full power this leaves 22400 - 4512 = 17888.
        pw = pw * 224 / 256 - 4512;
    }
    const float dyf = BodyPoint[1] - b.predY[0];
    const int32_t dy = int32_t(dyf);
    // A positive dy means the ball is above the contact point. A dy of 24 adds 8 or 6 to the lift,
    // depending on the divisor 3 or 4.
    if (std::abs(dy) > 8) lift = int32_t(dyf / float(4 - mtRandom(2)) + float(lift));
    // The lift must also follow the height difference: dy 24 makes it at least 24, dy -20 at most
    // -20. The ceiling of 72 comes afterwards and has the last word.
    if (m != 170 && m != 465 && std::abs(dy) > 4) lift = dy <= 0 ? mtMinInt(lift, dy) : mtMaxInt(lift, dy);
    lift = mtMinInt(lift, 72);
    dir = actKickDirWithinMotion(n, uint16_t(dir));
    shootByMotion(p, m, s, pw, lift);
    // The loss can apply to a lift of 49 or more, to a keeper within 512, or to a lift from 17 to
    // 48 one time in three. With a spread of 0 it is 94 for each unit of lift, so 3760 at 40.
    if (!(lift < 49 && plDistToOppKeeper(n) >= 262144u && (lift < 17 || mtRandom(3) != 0))) {
        // a hard high shot loses pace with its height
        if (pw > 20480 && mtRandom(3) == 0 && mtChance(int16_t(p->aerialSkill - 10)))
            pw += ((-8 - mtRandomSpread(4)) * 188 / 16) * lift;
    }
    // When the contact is 16 or more off the ball, the shot is pulled toward the line from the
    // contact point through the ball, by 4096 or more.
    const int64_t dx = int64_t(BodyPoint[0]) - int64_t(b.predX[0]), dz = int64_t(BodyPoint[2]) - int64_t(b.predZ[0]);
    if (dx * dx + dz * dz >= 256)
        dir = mtAngleApproach(mtAngleTo(BodyPoint[0], BodyPoint[2], b.pos[0], b.pos[2]), dir, mtRandom(4096) + 4096) &
              0xFFFFu;
    const int32_t spin = -1024 - mtRandom(512);
    const uint16_t hold = uint16_t(192 - mtRandom(48));
    const uint8_t side = uint16_t(p->facing - dir) <= 32768u ? 1 : 0;
    actStrikeLaunchBall(n, dir, pw, lift, side, hold, spin);
    mtBall->state = 4;  // struck: a second foot on it this touch deflects it
    actStrikeShotFollowUp(n, 0, 4);
}

// Step 3: the strike motion runs; the ball is played at the contact. 1 when
// the motion ended and its follow-on took over: that frame has no tail.
int strike(PersonRecord* p) {
    const int n = p->index;
    const uint8_t state = p->actionState;
    mtPersonSetAttention(n, 0);
    // The speed is clamped before it is added to the height; step 4 takes it off again on the way
    // down.
    actClampVelYToStep(n);
    p->pos[1] += p->velY;
    MotionCtrl* c = p->motion;
    if (c->frame < 7.0f && BallTouchTimer <= float(taiFramesToSteps(2))) {
        mtSetActionState(p, ACT_24_MOVING, 0);  // the ball was played before the foot came through
        return 0;
    }
    plBallMeetPointWith(n, -640);
    actTurnFacingToward(n, p->turnRate);
    // The contact point is worked out for the present motion frame before the two distances are
    // measured.
    mtMotionContactPoint(p, int(c->motionId), int(c->frame + 0.5f) & 0xFF, p->facing, c->mirror);
    const int32_t now = actStrikeContactDistNow(n), next = actStrikeContactDistNext(n);
    // Read before the motion may be finished, because that can start another one.
    const bool planned = uint32_t(c->playCount) == p->stateWordC;
    if (actFinishMotionToState(n)) return 1;
    // The planned frame moves on to step 4 but does not return, so the ball can still be struck in
    // this same call.
    if (c->playCount >= p->stateWordC) {
        p->stateTimer = uint8_t(taiFramesToSteps(8));
        p->motionSpeed = p->runSpeed;
        actSetLandingVelY(n);
        p->actionStep = 4;
    }
    // The ball is played at the planned frame, or earlier when the foot is within 96 and about to
    // move away. With an opponent within 288, a distance under 32 is enough.
    if (!planned && (now >= 96 || now >= next) && (plDistToOppActive(n) >= 82944u || now >= 32)) return 0;
    const uint32_t m = c->motionId;
    // a ball coming straight along the kick runs through these swings
    if ((m == 159 || m == 166) && diff(p->kickDir, mtBall->dir) < 13 && mtBall->speed > 8192) return 0;
    if (!actStrikeContactTest(n, 1, 1)) return 0;
    if (state == ACT_39_FIRST_TIME_SHOT)
        shoot(p);
    else
        actStrikeLaunch(n);
    // Read after the launch, so he turns to follow the ball's new direction.
    p->wantDir = mtBall->dir;
    if (firstActive(p)) plPickTeammateState69(n, 0);
    return 0;
}

void landMotion(PersonRecord* p) {
    const int n = p->index;
    MotionCtrl* c = p->motion;
    const uint32_t m = c->motionId;
    const int e = falls::sectionEndFrame(m);
    if (m == 870) {
        actTurnFacingToward(n, p->turnRate);
        actFinishMotionToState(n);
        if (c->frame >= 14.0f) plDecelerate(n, 1024);
    } else if (mtMotionIn(m, {576, 158, 159, 162, 72, 160, 175, 178})) {
        if (mtMotionIn(m, {576, 158, 159, 162}))
            actApplyMotionMovement(n);
        else
            actApplyMotionFacing(n);
        // A late receive that starts takes the place of the motion's normal ending.
        if (!actTryLateReceive(n)) actFinishMotionToState(n);
    } else if (mtMotionIn(m, {173, 174, 164, 165})) {
        if (m == 174) p->turnRate = uint16_t(plTurnPerFrameForMotion(n, 45));
        actTurnFacingToward(n, p->turnRate);
        actApplyMotionMovement(n);
        actFinishMotionToState(n);
    } else if (mtMotionIn(m, {133, 134, 135})) {
        actApplyMotionFacing(n);
        actFinishMotionToState(n);
        // Up to the section end he loses two percent of his speed a frame: 6000 becomes 5880.
        if (c->frame <= float(e)) p->runSpeed = p->runSpeed * 98 / 100;
    } else if (mtMotionIn(m, {157, 161, 166, 167, 168, 170, 171, 172, 176, 465, 572, 573, 574, 575})) {
        actApplyMotionFacing(n);
        actTryLateReceive(n);
        actFinishMotionToState(n);
    } else {
        actTurnFacingToward(n, p->turnRate);
        if (c->frame > float(e))
            actApplyMotionMovement(n);
        else
            p->runSpeed = p->runSpeed * 98 / 100;
        actFinishMotionToState(n);
    }
}

// Step 4: offside marks once the ball is away, then the landing.
void afterStrike(PersonRecord* p) {
    const int n = p->index;
    // Offside is judged only once the touch is really his, which can be some frames after the
    // swing began.
    if (mtLastToucher() == n && p->receivePhase) {
        p->receivePhase = 0;
        if (!taiCheckOffsideOnTouch(n)) {
            plAssignChasers(n, 1, 1);
            if (p->actionState != ACT_39_FIRST_TIME_SHOT) {
                if (p->targetPerson != firstActiveOf(p))
                    taiMarkOffsidePlayers(n);
                else
                    taiMarkOffsidePlayersAt(n);
            }
        }
    }
    plBallMeetPointWith(n, -640);
    if (actNearOppContact(n)) return;
    // Taken before landMotion, which may finish this motion and start another.
    const int e = falls::sectionEndFrame(p->motion->motionId);
    landMotion(p);
    if (e != 0 && p->motion->frame >= float(e)) {
        // Past the section end he stands on the ground; before it the height is brought back by
        // velY.
        p->pos[1] = p->velY = 0.0f;
    } else {
        actClampVelYToStep(n);
        p->pos[1] -= p->velY;
    }
    if (firstActive(p)) taiAssignBallAction(n);
}

}  // namespace

void st38FirstTimeStrike(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (!p->motion) return;
    // Entry at step 16 keeps the target he already has; only step 0 forgets it.
    if (p->actionStep == 0) p->targetPerson = 255;
    if (p->actionStep == 0 || p->actionStep == 16) entry(p);
    switch (p->actionStep) {
    case 1:
        // An approach that ends or changes the state skips the re-aim but still runs the tail
        // below.
        if (approach(p)) break;
        p->actionStep = 2;
        [[fallthrough]];
    case 2: reaim(p); break;
    case 3:
        if (strike(p)) return;
        break;
    case 4: afterStrike(p); break;
    default: break;
    }
    actNotifyKickRequest(person, p->kickPower);
    plGoalFrameBounds(person);
}
