/*
 * These routines take the keeper off his line and bring him back into play: the rush, the penalty
 * stance and dive, the roll out of a dive and the early ends of long motions. The rush turns on
 * heldWord: kpRushOut goes on only while it equals KP_RUSH_COMMAND, then fills the meet point in
 * mtBall, and kpPenaltyDive calls it to learn what a pad-controlled keeper wants. kpTryEarlyReturn
 * asks the two kpMayReturn tests, which have already put him in his ready state when they answer
 * 1, and then runs that state at once.
 */
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/keeper/keeperfamily.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/keeperbytes.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
using falls::T;

namespace {

constexpr int MOTION_PENALTY_STANCE = 1000;
constexpr int MOTION_PENALTY_DIVE = 419;
// The lower bound has two uses: a computer keeper whose speed after his delay is under 2560 stays
// standing, while a pad-controlled keeper who dives is raised to it.
constexpr int32_t DIVE_MIN = 2560, DIVE_MAX = 5632;
constexpr float GOAL_MOUTH_X = 13497.0f;  // the ball's centre past the goal line
constexpr float POST_Z = 1249.0f;          // inside the posts
constexpr float BAR_HEIGHT = 625.0f;       // the crossbar above the ground

// Frames of a bank motion; 0 when the bank has none.
int32_t length(int m) { return sysMotionBankPtr ? sysMotionLength(m) : 0; }

// A person without a motion controller is passed over, so callers set his state and speeds without
// testing motion first.
void blendTo(PersonRecord* p, int m, float frame, int frames) {
    if (p->motion) sysMotionBlendTo(p->motion, m, frame, frames);
}
// This multiplies the present speed, so two calls in a row compound: 0.7 twice leaves 0.49.
void scaleSpeed(PersonRecord* p, float f) {
    if (p->motion) p->motion->speed *= f;
}
// The test is strict, so a point exactly r away counts as outside; r is squared in 64 bits.
bool within(float x0, float z0, float x1, float z1, int64_t r) { return mtDistSqInt(x0, z0, x1, z1) < r * r; }

int predIndex(int n) { return shot::step(n); }

// The penalty keeper's stance: motion 1000 slowed to 0.7, standing on his facing.
void penaltyStance(PersonRecord* k) {
    blendTo(k, MOTION_PENALTY_STANCE, 0.0f, 4);
    scaleSpeed(k, 0.7f);
    k->moveDir = k->facing;
    k->motionSpeed = 2048;
    k->actionStep = 17;
}

// Speed to cover the keeper's distance off the middle in one dive motion.
int32_t diveSpeed(const PersonRecord* k) {
    // The farther he stands from z 0, the faster he must travel, since the same motion's frames
    // have to cover the whole distance.
    const int32_t num = int32_t(std::fabs(k->pos[2]) * plSpeedScale());
    return plDivByCount(num, length(MOTION_PENALTY_DIVE), 0);
}

// The computer keeper's reaction delay at a penalty, in 192-unit speed steps.
int32_t penaltyDelay(const PersonRecord* kicker, const PersonRecord* k, uint32_t aim) {
    // Each unit gathered here costs the dive 192 of speed in kpPenaltyDive, so ten units take 1920
    // away.
    int32_t n = 0;
    if (shot::bits(kicker, 14, 7, 7) >= 88) n += 6 + mtRandom(2);
    if (shot::bits(kicker, 15, 0, 7) < 80) n += 2 + mtRandom(2);
    if (shot::rescaled(k, 5, 14, 50) >= 82) n += 1;
    if (shot::rescaled(k, 6, 7, 40) < 76) n += 1;
    // The distance bands overlap in what they add: 10 to 13 from 6400 up, 8 to 11 from 5377 to
    // 6399, and a wide 4 to 13 below that.
    if (k->ballDist >= 6400)
        n += 10 + mtRandom(4);
    else if (k->ballDist < 5377)
        n += 4 + mtRandom(10);
    else
        n += 8 + mtRandom(4);
    const int32_t a = shot::rescaled(k, 6, 21, 20);
    if (mtAngleDiffAbs(k->ownGoalDir, aim) > 64) n += 4 + mtRandom(4);
    if (mtChance(int16_t(a * 4 / 10))) n += mtRandom(4) + a / 10;
    if (!mtChance(int16_t(a + mtRandom(20)))) {
        const int32_t by = mtRandom(16);
        n += mtRandom(2) ? by : -by;
    }
    // The last random term can subtract up to 15, so the sum may pass below zero; a negative delay
    // would make the dive faster, hence the cut to 0.
    return n < 0 ? 0 : n;
}

// Turns a toward b by at most step.
uint16_t turnToward(uint32_t a, uint32_t b, uint32_t step) {
    // The 16-bit cast picks the shorter way across the wrap: from 65000 to 500 the difference is
    // 1036, so a step of 512 gives 65512 and a step of 2048 lands on 500. An exactly opposite b
    // becomes -32768 and turns by subtraction.
    const int32_t d = int16_t(uint16_t(b - a));
    if (uint32_t(std::abs(d)) <= step) return uint16_t(b);
    return uint16_t(d > 0 ? a + step : a - step);
}

// The rush target: the meet point, the speed word and the run toward it.
void rushTarget(PersonRecord* p) {
    BallRecord* b = mtBall;
    const PersonRecord* holder = BallHolder ? mtPersonAt(BallHolder) : nullptr;
    const uint16_t kept = uint16_t(p->flickPower);
    const int32_t height = mtReachHeight(p->index, 648);
    const bool ownTeam = holder && holder->team == p->team;
    // Against an opponent on the ball, the speed falls by 24 for each unit between the flickPower
    // direction and the ball's: a difference of 40 costs 960.
    const int32_t speed = (!holder || ownTeam) ? p->topSpeed * 95 / 100
                                               : p->topSpeed - 24 * int32_t(mtAngleDiffAbs(kept, b->dir));
    // The rate drops to 16 when an opposing holder is close to the ball. With the holder at 1000
    // it drops; with him at 300 it drops only if the keeper is farther off than 300.
    int32_t rate = 128;
    if (holder && !ownTeam) {
        const bool nearer = holder->ballDist >= 464 ? holder->ballDist < 1280 : holder->ballDist < p->ballDist;
        if (nearer) rate = 16;
    }
    int kind = 1;
    const int ahead = predIndex(taiFramesToSteps(18));
    // Kind 3 needs both a ball soon within 1024 of him and a wide angle between its path and his
    // flickPower direction.
    if (within(p->pos[0], p->pos[2], b->predX[ahead], b->predZ[ahead], 1024) && mtAngleDiffAbs(kept, b->dir) > 96) kind = 3;
    plFindBallMeetPoint(p->index, p->index, speed, kind, rate, height);
    // Four frames are taken off the meeting time, and the result is held at 1 or more because it
    // divides the distance below.
    b->meetSteps -= T(4);
    if (b->meetSteps < 1) b->meetSteps = 1;
    const double d = std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], b->meetX, b->meetZ)));
    // The stored word is the speed that covers the distance to the meet point in the steps left.
    p->stateWordB = int32_t(d * plSpeedScale() / double(b->meetSteps));

    const float oldX = b->meetX, oldZ = b->meetZ;
    if (!holder) {
        const uint8_t qi = taiSideActivePair[(1 - p->side) & 1][0];
        if (qi != MT_PERSON_NONE) {
            const PersonRecord* q = mtPersonAt(qi);
            // The point moves only for an opponent who is at least 1280 from it and heading away
            // from both the point and the keeper, so nobody is about to contest it.
            if (!within(q->pos[0], q->pos[2], b->meetX, b->meetZ, 1280) &&
                mtAngleDiffAbs(q->moveDir, mtAngleToPoint(q, b->meetX, b->meetZ)) > 80 && mtAngleDiffAbs(q->moveDir, mtAngleToPoint(q, p->pos[0], p->pos[2])) > 80) {
                // His own direction is taken before the point moves, since both sums below use it.
                // The x parts use the cosine and the z parts the negative sine.
                const uint32_t own = mtAngleToPoint(p, b->meetX, b->meetZ);
                b->meetX += float(mtCosMul(q->angleToBall, 384)) + q->vel[0] * float(T(6)) + float(mtCosMul(own, 384));
                b->meetZ += float(mtNegSinMul(q->angleToBall, 384)) + q->vel[1] * float(T(6)) + float(mtNegSinMul(own, 384));
            }
        }
    }
    // A loose ball coming almost straight at him, with a difference above 112, leaves the run
    // unpicked.
    if (holder || mtAngleDiffAbs(p->angleToBall, b->dir) <= 112) actPickState22Run(p->index, 0);
    // With a holder the block above has not moved the point, so this puts back only what the
    // choice of the run may have changed.
    if (holder && mtAngleDiffAbs(p->facing, b->dir) >= 96 && within(p->pos[0], p->pos[2], b->meetX, b->meetZ, 512)) {
        b->meetX = oldX;
        b->meetZ = oldZ;
    }
}

bool rushPadPressed(const PersonRecord* p) {
    // A person may appear in several pad records, so all are searched; the slot is tested first
    // because it indexes MatchInputBlock.
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < PAD_INPUT_SLOTS && r.person == p->index && (MatchInputBlock[r.padSlot].pressed & KP_RUSH_COMMAND))
            return true;
    return false;
}

}  // namespace

void kpRushOut(int n) {
    PersonRecord* p = mtPersonAt(n);
    if (taiHasController(p->index)) p->controlByte = 0;
    // A computer keeper stays back when the first active person of his side is computer-controlled
    // too; he goes on when that person is on a pad or there is none.
    if (p->controlByte != 0) {
        const uint8_t first = taiSideActivePair[p->side & 1][0];
        if (first != MT_PERSON_NONE && mtPersonAt(first)->controlByte != 0) return;
    }
    // States in which the pad's own command rules; the rush waits.
    static constexpr uint8_t kOwnPadStates[] = {ACT_0_STAND, ACT_1_RUN, ACT_2_FIRST_TOUCH, ACT_3_DRIBBLE, ACT_4_SHOT,
                                                ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS,
                                                ACT_10_CLEAR, ACT_11_PASS_RECEIVER, ACT_14_RECEIVE,
                                                ACT_27_RECEIVE_RUN, ACT_30_HEIGHT_STRIKE, ACT_31_SIDE_VOLLEY,
                                                ACT_32_OVERHEAD, ACT_33_VOLLEY, ACT_34_HEADER, ACT_36_AERIAL_RECEIVE,
                                                ACT_37_QUICK_RECEIVE, ACT_38_FIRST_TIME_PASS, ACT_39_FIRST_TIME_SHOT,
                                                ACT_40_FIRST_TIME_PRESSED, ACT_41_DIVING_STRIKE, ACT_42_AERIAL_PASS,
                                                ACT_45_GOAL_KICK_TAKER, ACT_47_CORNER_TAKER, ACT_48_SET_PIECE_TAKER,
                                                ACT_49_PENALTY_BYSTANDER, ACT_66_STOOP, ACT_68_STRIKE_DEFLECT,
                                                GK_129_HOLD_BALL, GK_148_KICK_FROM_HANDS, GK_149_CARRY_BALL,
                                                GK_151_AWAIT_RELEASE};
    // A listed state without a valid controller slot breaks out of the loop and still goes through
    // the rush tests.
    for (uint8_t s : kOwnPadStates)
        if (p->actionState == s) {
            if (p->controllerSlot < PAD_INPUT_SLOTS) {
                taiApplyOwnPad(p->index);
                return;
            }
            break;
        }
    // The pad can order a rush only while the ball is free or with the other team.
    if ((BallHolder == 0 || taiTeamLacksBall(p->index)) && rushPadPressed(p)) p->heldWord = KP_RUSH_COMMAND;
    // A fast, distant ball that has just been struck is not chased: at distance 5000 and speed
    // 9000 he waits until more than 32 frames have passed since the touch.
    if (BallHolder == 0 && p->ballDist >= 4097 && BallTouchTimer <= float(T(32)) && mtBall->speed > 8192) return;
    if (p->heldWord != KP_RUSH_COMMAND) return;

    p->kickMode = 4;
    // A stored prediction is reused when there is one, and the meet point is worked out only
    // otherwise; the record is saved after either path.
    if (!taiRestoreReachPrediction(p->index, p->index)) rushTarget(p);
    taiSaveReachRecord(p->index);

    p->cmdHoldTimer = T(0);
    const uint8_t first = taiSideActivePair[p->side & 1][0];
    // A team-mate makes way only when the keeper is within 512 and nearer the ball than he is, and
    // the ball has gone 32 frames untouched.
    if (first != MT_PERSON_NONE && first != p->index && BallTouchTimer >= float(T(32)) && p->ballDist < 512 &&
        p->ballDist < mtPersonAt(first)->ballDist)
        gkMakeWayForKeeper(p->index, first, 1);
}

int kpShotOnTarget(int n) {
    const PersonRecord* p = mtPersonAt(n);
    const BallRecord* b = mtBall;
    uint32_t d = b->dir;
    // A curving ball is judged by a bent direction: a counter of 48 turns it by 1024, and a
    // smaller counter turns it more. The test for zero protects the division, and the mask below
    // brings a wrapped result back into 16 bits.
    if (b->curveCounter) {
        const uint32_t bend = 49152u / b->curveCounter;
        d = b->curveSide ? d - bend : d + bend;
    }
    d &= 0xFFFFu;
    const uint32_t off = mtAngleDiffAbs(d, p->refDir + 32768u);
    if (off >= 61) return 0;
    const float gx = p->side ? MT_HALF_LENGTH : -MT_HALF_LENGTH;
    const float cx = float(mtCosMul(d, 4096)) / 4096.0f, cz = float(mtNegSinMul(d, 4096)) / 4096.0f;
    // A ball running parallel to the goal line never meets it, and a negative t means the line
    // lies behind the ball.
    if (cx == 0.0f) return 0;
    const float t = (gx - b->pos[0]) / cx;
    if (t < 0.0f) return 0;
    const float z = b->pos[2] + t * cz;
    // This straight-line test is deliberately loose: the width grows with the angle, to 1232 at
    // off 20, and further while the touch is recent. The predicted path then gives the finer
    // answer.
    float width = float(4 * off + 1152);
    const int late = taiFramesToSteps(64);
    if (BallTouchTimer < float(late)) width += 64.0f + 4.0f * float(T(1)) * (float(late) - BallTouchTimer);
    if (std::fabs(z) > width) return 0;
    const int len = ballPathLength();
    for (int i = 0; i < len; i++) {
        // Only the first predicted point past the goal line counts. Heights are negative y, so
        // predY -700 is 700 up, over the bar, and answers 0.
        if (std::fabs(b->predX[i]) < GOAL_MOUTH_X) continue;
        if (-b->predY[i] > BAR_HEIGHT) return 0;
        return std::fabs(b->predZ[i]) < POST_Z ? 1 : 0;
    }
    // The predicted path ended before the goal line, so the straight-line answer stands.
    return 1;
}

void kpPenaltyReady(int kicker) {
    PersonRecord* k = mtPersonAt(mtGroupFirstPerson(1 - (mtPersonAt(kicker)->side & 1)));
    if (k->actionState == ACT_54_PENALTY) {
        penaltyStance(k);
    } else if (k->actionState == ACT_55_STRIKE_CONTEST && k->actionStep != 22) {
        // He keeps his current motion, re-blended from its present frame, which is first cut to
        // the section's end. Step 22 marks this as done.
        float f = mtMotionFrameOf(k);
        const float end = float(motEndFrameTimesTwo(k->index));
        if (f > end) f = end;
        blendTo(k, int(mtMotionIdOf(k) == MOTION_NONE ? MOTION_PENALTY_STANCE : mtMotionIdOf(k)), f, 8);
        if (k->motion) k->motion->speed = 0.8f * sysMotionBaseStep();
        mtSetActionState(k, ACT_54_PENALTY, 22);
    }
}

void kpPenaltyDive(int kicker) {
    const PersonRecord* s = mtPersonAt(kicker);
    PersonRecord* k = mtPersonAt(mtGroupFirstPerson(1 - (s->side & 1)));
    // A keeper already in motion 1000 is settled in his stance, so a repeated call does not decide
    // again.
    if (mtMotionIdOf(k) == MOTION_PENALTY_STANCE || k->actionState == ACT_255_INACTIVE) return;
    const uint32_t aim = mtAngleToPoint(k, s->targetX, s->targetZ);
    int32_t v;
    if (k->controlByte != 0) {
        // With a dive speed of 5000, a delay of 10 leaves 3080 and he dives; a delay of 13 leaves
        // 2504 and he stands.
        v = diveSpeed(k) - 192 * penaltyDelay(s, k, aim);
        if (v < DIVE_MIN) {
            penaltyStance(k);
            return;
        }
    } else {
        v = diveSpeed(k);
        // This call reads the pad into heldWord and so must come before the test; the dive then
        // has no reaction delay.
        kpRushOut(k->index);
        if (k->heldWord != KP_RUSH_COMMAND) {
            penaltyStance(k);
            return;
        }
    }
    blendTo(k, MOTION_PENALTY_DIVE, 0.0f, 4);
    if (k->motion) k->motion->mirror = ((aim - k->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
    // The turn starts at aim and goes toward the old wantDir by at most 8192: with aim 10000, a
    // wantDir of 30000 becomes 18192, while 15000 is kept.
    k->wantDir = turnToward(aim, k->wantDir, 8192);
    k->turnRate = 0;
    v = v < DIVE_MIN ? DIVE_MIN : v > DIVE_MAX ? DIVE_MAX : v;
    k->runSpeed = k->motionSpeed = v;
    mtSetActionState(k, GK_157_COME_OUT, 146);
}

int kpIsOwnReleaseKeeper(int n) {
    const PersonRecord* p = mtPersonAt(n);
    // The releaser's side picks the goalkeeper, so the keeper of the other side gets 0.
    const PersonRecord* r = mtPerson(LastReleaser);
    return p->index == mtGroupFirstPerson(r->side & 1) && p->kickAlter ? 1 : 0;
}

int kpRollAfterDive(int n) {
    PersonRecord* p = mtPersonAt(n);
    p->touchMode = 3;
    const uint32_t m = mtMotionIdOf(p);
    const uint8_t mir = falls::mirrorOf(p);
    // These two motions turn him a quarter circle even when no roll follows, so a second call in
    // the same motion would turn him again.
    if (m == 309 || m == 313) p->facing = uint16_t(p->facing + (mir ? 49152u : 16384u));
    if (m == 436) return 0;
    if (BallOwner == p->index || mtLastToucher() == p->index) return 0;
    const bool rollA = mtMotionIn(m, {618, 619, 621, 626, 984, 986, 991, 995});
    if (!rollA && m != 623) return 0;
    // From 3841 up he rolls, from 3073 to 3840 he does so half the time, and below that he does
    // not.
    bool fastEnough = p->runSpeed >= 3841;
    if (!fastEnough && p->runSpeed >= 3073) fastEnough = mtRandom(2) == 1;
    if (!fastEnough) return 0;
    // In open play the roll also needs his movement close to his facing and flickPower well away
    // from refDir.
    if (mtSituationNow() == SIT_1_OPEN_PLAY && (mtAngleDiffAbs(p->moveDir, p->facing) > 32 || mtAngleDiffAbs(p->flickPower, p->refDir) < 81)) return 0;
    if (rollA) {
        blendTo(p, 648, 0.0f, 8);
        mtSetActionState(p, GK_132_DIVE_RECOVER, 176);
        // The half turn is spread over the motion less its last two frames.
        p->turnRate = uint16_t(plDivByCount(32768, taiFramesToSteps(length(648) - 2), 0));
    } else {
        blendTo(p, 649, 0.0f, 8);
        mtSetActionState(p, GK_132_DIVE_RECOVER, 192);
        p->facing = uint16_t(mir ? p->moveDir + 1024 : p->moveDir - 1024);
    }
    p->motionSpeed = p->runSpeed;
    p->pos[1] = 0.0f;
    return 1;
}

void kpSteerToBallCurve(int n, int32_t speed) {
    PersonRecord* p = mtPersonAt(n);
    // The turn grows with the square of the speed: 4096 allows 16 and 8192 allows 64.
    const int64_t step = int64_t(speed) * speed / 1048576;  // speed squared passes 32 bits
    p->moveDir = turnToward(p->moveDir, mtBall->prevDir, uint32_t(step > 65535 ? 65535 : step));
}

namespace {

constexpr uint32_t kKeeperAlert2 = 3072u * 3072u;   // a ball within 12 m wants him up and ready
constexpr uint32_t kKeeperAtHand2 = 1024u * 1024u;  // a loose ball within 4 m is his to go for

// Nobody of the keeper's own side has the ball.
bool ballNotOurs(const PersonRecord* k) { return BallHolder == 0 || mtPerson(BallHolder)->side != k->side; }

// The keeper leaves for his ready state, from which he reacts this frame.
int leaveEarly(int n) {
    gkReturnToReady(n);
    return 1;
}

}  // namespace

int kpMayReturnA(int n) {
    const PersonRecord* k = mtPersonAt(n);
    // A free ball passes this test too, so it covers whatever kpMayReturnB accepts and reaches
    // farther; the two differ in when kpTryEarlyReturn may ask them.
    if (mtSituationNow() != SIT_1_OPEN_PLAY || BallHolder == k->index || !ballNotOurs(k) || k->distSqToBall >= kKeeperAlert2) return 0;
    return leaveEarly(n);
}

int kpMayReturnB(int n) {
    const PersonRecord* k = mtPersonAt(n);
    if (mtSituationNow() != SIT_1_OPEN_PLAY || BallHolder != 0 || k->distSqToBall >= kKeeperAtHand2) return 0;
    return leaveEarly(n);
}

int kpTryEarlyReturn(int n, int frameA, int frameB) {
    PersonRecord* p = mtPersonAt(n);
    const uint8_t sit = mtSituationNow();
    if (sit == SIT_7_SCRIPTED_STOPPAGE || sit == SIT_8_SHOOTOUT || BallOwner == p->index) return 0;
    const uint32_t m = mtMotionIdOf(p);
    // While getting up or gathering, only these motions may be cut short.
    if ((p->actionState == ACT_17_DOWN_GET_UP || p->actionState == GK_131_GATHER_BALL) && !mtMotionIn(m, {508, 630, 631, 632})) return 0;
    const float f = mtMotionFrameOf(p);
    // The frame test must stand first, because a yes from kpMayReturnA has already changed his
    // state. With frames 20 and 30, frame 25 allows only the loose-ball test, and that only if
    // kickAlter is set.
    if (f > float(frameB) && kpMayReturnA(p->index)) {
        gkDispatchState(p->index);
        return 1;
    }
    if (p->kickAlter && f > float(frameA) && kpMayReturnB(p->index)) {
        gkDispatchState(p->index);
        return 1;
    }
    return 0;
}

int kpInGetUpEnd(int n) {
    const PersonRecord* p = mtPersonAt(n);
    const uint32_t m = mtMotionIdOf(p);
    const float f = mtMotionFrameOf(p);
    return (m == 645 && f >= 34.0f) || (m == MOTION_GK_SIT_UP && f >= 16.0f) ? 1 : 0;
}

int motEndFrameTimesTwo(int n) { return falls::sectionEndFrame(mtMotionIdOf(mtPersonAt(n))); }
