/*
 * Answers questions about a loose or held ball one person at a time: take the chase over, hand it
 * over, wait, let the ball run, press the holder, or set a block line. The tests run as ordered
 * early returns, so a later test can rely on the earlier ones having failed. They read the shared
 * ball record, the holder, the touch timer and each side's active pair. Taking over and handing
 * over also change action states, and the chaseHold set by a hand-over is what refuses a
 * take-over. Distances are compared squared, and frame counts pass through S before they meet the
 * timer.
 */
#include "match/teamai/ballside.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/pass/passreceiver.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/contact.h"
#include "match/teamai/keeperbusy.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"

namespace {

int S(int frames) { return taiFramesToSteps(frames); }
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFF, b & 0xFFFF); }
int64_t dist2(const PersonRecord* p, float x, float z) { return mtDistSqInt(p->pos[0], p->pos[2], x, z); }
// The 6-bit jump ability (bits 14-19 of ability word 9) as a reach height.
int32_t reachHeight(const PersonRecord* p) {
    // Heights are negative upwards, so a larger ability gives a more negative reach: 0 gives
    // -62160 / 183 = -339 and 63 gives -88620 / 183 = -484. A person without a squad record counts
    // as 0.
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    return ((-148 - a) * 420) / 183;
}
// A copy of the ball record's meeting point. Working out another person's meeting point writes to
// the same fields, so a caller that needs its own values afterwards must save and restore them.
struct MeetSave {
    float x, y, z;
    int32_t steps, height;
    uint8_t frames;
};
MeetSave saveMeet() {
    const BallRecord* b = mtBall;
    return {b->meetX, b->meetY, b->meetZ, b->meetSteps, b->meetHeight, b->meetFrames};
}
void restoreMeet(const MeetSave& m) {
    BallRecord* b = mtBall;
    b->meetX = m.x, b->meetY = m.y, b->meetZ = m.z;
    b->meetSteps = m.steps, b->meetHeight = m.height, b->meetFrames = m.frames;
}

}  // namespace

int taiIsSideLeadPerson(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t first = taiSideActivePair[p->side & 1][0];
    if (mtPerson(first)->index == p->index) return 1;
    return taiIsInSidePairB(p->index) ? 1 : 0;
}

// Works by elimination: each return leaves the mate as he is, and the hold on his chase is set
// only if he passes them all. A larger reachP than reachQ does not by itself stop the hand-over,
// since just some of the tests compare the two.
void taiHandOverChase(int person, int mate, int64_t reachP, int64_t reachQ) {
    PersonRecord* P = mtPerson(uint32_t(person));
    PersonRecord* Q = mtPerson(uint32_t(mate));
    const BallRecord* b = mtBall;
    const int qs = Q->actionState;
    if (!taiIsReadyToAct(Q->index) || P->actionState == ACT_16_KNOCKED_DOWN || P->actionState == ACT_24_MOVING) return;
    // A kick in steps 128 to 130 is not broken off.
    if ((qs == ACT_5_KICK || qs == ACT_6_KICK_OTHER_KIND) && Q->actionStep >= 128 && Q->actionStep <= 130) return;
    if (qs == ACT_37_QUICK_RECEIVE || qs == ACT_40_FIRST_TIME_PRESSED || qs == ACT_42_AERIAL_PASS || qs == ACT_71_REACTION) return;
    const bool mayChase = taiIsReadyForChase(Q->index) != 0;
    // The mate gives way at once when the person's reach is shorter and the two are within 288 of
    // each other (0x14400 is 288 squared).
    if (mayChase && qs != ACT_7_MOVE_TO_POSITION && qs != ACT_69_SUPPORT_RUN && reachP < reachQ && P->distTo[Q->index] <= 0x14400u) mtSetActionState(Q, ACT_7_MOVE_TO_POSITION, 0);
    // A mate deep in his own box keeps the ball while it is held.
    if (mtSideBitSign(Q) * Q->pos[0] <= -9241.0f && std::fabs(Q->pos[2]) <= 5160.0f && reachQ <= reachP && BallHolder != 0)
        return;
    if (!mayChase || P->runSpeed < 1024 || taiGetControlState(Q->index)) return;
    // Reads the state afresh instead of using qs, because the move order above may have just
    // changed it.
    switch (Q->actionState) {
    case ACT_0_STAND: case ACT_7_MOVE_TO_POSITION: case ACT_23_COVER: case ACT_24_MOVING: case ACT_67_PRESS_CHASE: case ACT_69_SUPPORT_RUN: case ACT_253_STOPPAGE_STAND:
        return;
    case ACT_10_CLEAR:
        if (Q->actionStep > 1) return;
        break;
    case ACT_27_RECEIVE_RUN:
        if (Q->actionStep == 64) return;
        // In receive steps 48 and 49, or within 3072 of the goal he attacks, the mate keeps his
        // run unless the person's reach is no longer than his, that reach is at least 1024, and
        // the two are at least 512 apart.
        if (Q->receiveStep == 48 || Q->receiveStep == 49 || plGetOppGoalDist2(Q->index) <= 0x900000u) {
            if (reachQ < reachP || reachP < 0x100000 || P->distTo[Q->index] < 0x40000u) return;
        }
        break;
    case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE: case ACT_38_FIRST_TIME_PASS: case ACT_40_FIRST_TIME_PRESSED:
        // The ball is running away along the mate's line to it, so he goes into state 24 with
        // argument 0 and no chaseHold. Otherwise he is left alone if the ball is above 160, too
        // far along the pitch, or close to either goal line within the box width.
        if (diff(Q->angleToBall, b->dir) <= 32 && (reachP < 0x100000 || P->distTo[Q->index] < 0x90000u)) {
            mtSetActionState(Q, ACT_24_MOVING, 0);
            return;
        }
        if (b->pos[1] <= -160.0f || std::fabs(std::trunc(b->pos[0] - Q->pos[0])) > 3759.0f) return;
        if (std::fabs(b->pos[0]) > 9241.0f && std::fabs(b->pos[2]) <= 5160.0f) return;
        mtSetActionState(Q, ACT_24_MOVING, 16);
        return;
    default:
        break;
    }
    if (Q->actionState >= GK_128_FAMILY_BASE || taiIsInSidePairB(Q->index)) return;
    // While chaseHold is non-zero taiTryTakeOverChase answers 0, so the mate cannot take the chase
    // straight back.
    Q->chaseHold = uint8_t(S(16));
    Q->stateTimer = uint8_t(S(16));
    mtSetActionState(Q, ACT_24_MOVING, 16);
}

// Cheap refusals come first, then a comparison with the opposing leader's meeting point. Expects
// the ball's meet fields to hold this person's own prediction on entry, and leaves them so on
// every path.
int taiTryTakeOverChase(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    BallRecord* b = mtBall;
    if (mtGameModeWord == 5 && !(mtMode5IsSub1() && mtMode5SubKind() == 4)) return 0;
    if (!taiMode5OppLeaderValid(P->index) || P->chaseHold) return 0;
    const int64_t d = dist2(P, b->meetX, b->meetZ);
    const bool last = LastToucherHistory[0] == P->index;
    const bool noKickPoint = KickLandingPoint[0] == BALL_POINT_NONE;
    const bool fast = P->runSpeed >= mtTiredSpeed(P, 4352);
    if (!(d <= 0x24000 || noKickPoint)) return 0;
    // Refuses a last toucher who is slow, within 384 of the ball, and facing a ball slower than
    // 3584. Anyone else passes this test.
    if (!(!last || fast || P->distSqToBall >= 0x24000u || b->speed >= 3584)) return 0;
    if (!(fast || !last || b->touchKind != 5)) return 0;
    if (P->controlByte == 1 && LevelSetting == 1) return 0;
    if (!(last || BallHolder != 0 || BallTouchTimer > float(S(20)))) return 0;
    // When his side does not lack the ball, only a loose ball without a kick landing point may be
    // taken over. After the listed touch kinds a meeting point more than 384 away must also lie
    // within 16 of the ball's way.
    if (!taiTeamLacksBall(P->index)) {
        if (BallHolder != 0 || !noKickPoint) return 0;
        const int k = b->touchKind;
        if (((k >= 1 && k <= 6) || k == 8 || k == 9 || k == 15) && d > 0x24000) {
            if (plFocusInOwnHalf(P->index)) return 0;
            if (diff(mtAngleTo(P->pos[0], P->pos[2], b->meetX, b->meetZ), b->dir) > 16) return 0;
        }
    }
    // The leader's prediction below overwrites these fields, so each return from here on has to
    // restore them.
    const MeetSave own = saveMeet();
    // Measured from the ball, not from the person: how far the ball travels before he meets it. A
    // held ball adds 1024 squared, so a meeting point 256 away counts as about 1055.
    const int64_t dL = mtDistSqInt(b->pos[0], b->pos[2], own.x, own.z) + (BallHolder != 0 ? 0x100000 : 0);
    const uint32_t a = mtAngleTo(P->pos[0], P->pos[2], own.x, own.z);
    const int li = taiOppChaserOrSecond(P->index);
    const PersonRecord* L = li ? mtPerson(uint32_t(li)) : nullptr;
    bool go = true;
    if (L) {
        // A stored prediction is used if there is one. Otherwise it is worked out now, and saved
        // only while the leader is in the move-to-position state.
        if (!taiRestoreReachPrediction(L->index, P->index)) {
            plFindBallMeetPoint(L->index, P->index, L->runSpeed, 0, 192, reachHeight(L));
            if (L->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(L->index);
        }
        if (diff(a, P->angleTo[L->index]) <= 32) {
            restoreMeet(own);
            return 0;
        }
        const int64_t dLm = mtDistSqInt(b->pos[0], b->pos[2], b->meetX, b->meetZ);
        // Meeting the ball earlier than the leader is enough. Failing that, a fast person running
        // beside him, within 320 and at most 64 farther from the ball, may still contest it.
        go = dL < dLm || (P->runSpeed > mtTiredSpeed(P, 5888) && P->distTo[L->index] <= 0x19000u &&
                          L->runSpeed > mtTiredSpeed(P, 6400) / 2 && P->ballDist < L->ballDist + 64 &&
                          diff(P->moveDir, L->moveDir) <= 48 && diff(a, P->angleTo[L->index]) <= 80);
    }
    const uint8_t* pair = taiSideActivePair[P->side & 1];
    // The second of the pair gives way when the first is nearer to this meeting point than dL, the
    // ball's own distance to it.
    if (go && pair[1] == P->index && pair[0] != P->index) {
        const PersonRecord* A = mtPerson(pair[0]);
        if (A->index != P->index && dist2(A, own.x, own.z) < dL) go = false;
    }
    if (!go) {
        restoreMeet(own);
        return 0;
    }
    // Must come before the state change below, which would hide that he was already chasing.
    if (P->actionState == ACT_15_CHASE_BALL) P->gkHoldOff = uint8_t(P->gkHoldOff + 2);
    // Nearer to a loose ball than the leader, he runs to the meeting point. The target comes from
    // the saved copy because the ball record may now hold the leader's point.
    if (BallHolder == 0 && (!L || P->distSqToBall < L->distSqToBall)) {
        mtSetActionState(P, ACT_27_RECEIVE_RUN, 0);
        plSetTargetClamped(P->index, own.x, own.z);
        P->receiveStep = 255;
    } else {
        mtSetActionState(P, ACT_15_CHASE_BALL, 0);
    }
    restoreMeet(own);
    return 1;
}

namespace {

// Heights are negative upwards: a ball lower than h has y above -h.
bool lowerThan(const BallRecord* b, float h) { return b->pos[1] > -h; }
int32_t reactionR(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_C0) : 0u, 50));
}
// Keeps an index inside the ball's prediction arrays.
int pathStep(int n) { return n < 0 ? 0 : (n >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : n); }

}  // namespace

// The first test that matches decides, so their order is part of the answer. Time since the last
// touch carries most of the weight: a fresh touch tends towards 0, a ball long untouched towards
// 1.
int taiShouldWaitForBall(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const float t = BallTouchTimer;
    if (t > float(S(16)) && P->distSqToBall < 0x640000u) return 1;
    if (b->speed > 8192 && P->formationPos != 0 && t <= float(S(52)) && b->vertSpeed < -752.0f) return 0;
    if (P->ownGoalDist2 >= 0x1440000u) {
        if (diff(b->dir, P->moveDir) <= 48 && diff(b->dir, P->facing) <= 48 && P->runSpeed > mtTiredSpeed(P, 5888)) return 1;
        if (taiTeamLacksBall(P->index) && diff(b->dir, P->turnGoal) > 79) return 1;
    }
    // Reached after 16 frames only by someone 2560 or more from the ball, as nearer persons were
    // answered by the first test.
    if (t > float(S(16)) && b->speed < 8192 && lowerThan(b, 96.0f)) return 1;
    if (P->runSpeed > (448 - int32_t(P->tiredness)) * 12 && diff(P->facing, P->angleToBall) > 79 &&
        P->distSqToBall > 0xc40000u)
        return 0;
    const int32_t r = reactionR(P);
    // Better reactions shorten the delay: r = 80 gives 28 - 8 = 20 frames, r = 50 gives 23.
    if (t < float(S(28 - r / 10))) return 0;
    if (P->formationPos == 0) {
        // A sharp keeper facing a ball that comes across him waits for it.
        const SquadParamRecord* sq = mtPersonSquad(P);
        const uint32_t keeping = sq ? mtAbilityBits(sq->abilityBase, ABIL_G21) : 0u;
        if (keeping > 80 && diff(P->facing, P->angleToBall) <= 32 && diff(P->angleToBall, b->dir) > 119) return 1;
    }
    // Skipped while the ball is predicted to be still climbing quickly. With r = 80 the wait
    // begins after 36 frames for a slow person and 44 for a faster one.
    if (b->predVertSpeed[pathStep(S(r / 20))] > -2257) {
        const int late = P->runSpeed < 2048 ? S(44 - r / 10) : S(52 - r / 10);
        if (t > float(late)) return 1;
    }
    return 0;
}

uint32_t taiSetBlockLine(int person, float x, float z) {
    PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const uint32_t a = mtAngleTo(b->pos[0], b->pos[2], x, z) & 0xFFFFu;
    // The look along the line: shorter while the other keeper holds the ball;
    // a pad player's reading of the game widens it, the two top levels fix it.
    const bool held = taiIsOppKeeperHolding(person) != 0;
    // Without a controlByte this stays 8 or 24. With one, at level 3 or below, a higher r lowers
    // it: r = 60 gives 6 or 18.
    int32_t k = held ? 8 : 24;
    if (P->controlByte) {
        const SquadParamRecord* sq = mtPersonSquad(P);
        const int32_t r = int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_E0) : 0u, 30));
        if (LevelSetting > 3)
            k = held ? 6 : 15;
        else
            k = held ? 8 - r / 30 : 24 - r / 10;
    }
    const int at = pathStep(int(FrameStepTable[8]));
    // Capped because a distance of 65536 or more squares past 32 bits and would wrap to a small
    // number.
    const int64_t d2 = mtDistSqInt(b->pos[0], b->pos[2], x, z);
    const int other = (P->side & 1) ^ 1;
    actPickPairToward(other, b->predX[at], b->predZ[at], a, uint32_t(k), d2 > 0xFFFFFFFFll ? 0xFFFFFFFFu : uint32_t(d2));
    // The pick above leaves its result in SideNearestPair, where 255 means nobody was found.
    if (SideNearestPair[other][0] == 255) P->stateWordB = int32_t(z);
    return a == 0 ? 1u : a;
}

int taiMayLetBallRun(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const int kind = b->touchKind;
    const float t = BallTouchTimer;
    if (kind == 12 || kind == 6) return 1;
    if (b->speed < 4096) {
        // A keeper at a slow ball takes it: nobody lets it run past him.
        const int own = (P->side & 1) ? 12 : 1, opp = (P->side & 1) ? 1 : 12;
        if (own != P->index && mtPerson(uint32_t(own))->distSqToBall <= 0x10000u) return 0;
        if (mtPerson(uint32_t(opp))->distSqToBall <= 0x10000u) return 0;
    }
    if ((kind == 4 || kind == 10) && b->speed > 14336 && t <= float(S(32))) return 0;
    // Faster balls must run longer before they are let go: speed 8192 gives 10 frames here and 16
    // for settled.
    const int early = S(b->speed / 4096 + 8);
    const int settled = S(b->speed / 4096 + 14);
    const bool facesBall = diff(P->angleToBall, P->facing) <= 32;
    const bool slowFacing = P->runSpeed < mtTiredSpeed(P, 4352) && facesBall;
    const bool slowLate = P->runSpeed < 2048 && t > float(S(16));
    // When his side lacks the ball, the touch kind and his own facing decide. Otherwise the
    // opposing chaser is weighed too, and one within 256 of a ball lower than 384 forbids letting
    // it run.
    if (taiTeamLacksBall(P->index)) {
        if (kind == 1 && t > float(S(4)) && facesBall) return 1;
        if (t <= float(early)) return 0;
        if (kind == 1 || ((kind == 10 || kind == 15) && t > float(S(16)))) return 1;
        if (slowFacing) return 1;
        if (t <= float(settled)) return 0;
        return slowLate ? 1 : 0;
    }
    if (t <= float(early)) return 0;
    const PersonRecord* O = mtPerson(taiSideActivePair[(P->side ^ 1) & 1][0]);
    if (diff(O->facing, P->angleToBall) > 63) return 1;
    if (lowerThan(b, 384.0f) && O->distSqToBall <= 256u * 256u) return 0;
    if (t <= float(S(b->speed / 3072 + 12))) return 0;
    if (slowFacing || slowLate) return 1;
    return t > float(settled) ? 1 : 0;
}

namespace {
// Where a ball running toward his own goal is worth going for: past the
// penalty-area line (a little deeper with no holder), inside its width.
constexpr float kPressLineLoose = -9497.0f, kPressLineHeld = -9241.0f, kPressHalfWidth = 3624.0f;
}  // namespace

// A loose ball and a held one pass different refusals, then share the final tests: within 512 of
// the ball, or the ball heading deep towards his own goal.
int taiShouldPressHolder(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    if (taiIsFreeForSupport(P->index)) return 0;
    const PersonRecord* A = mtPerson(taiSideActivePair[P->side & 1][0]);
    float line = kPressLineLoose;
    if (BallHolder == 0) {
        if (BallTouchTimer <= float(S(16))) return 0;
        // The lead himself is never kept back by the lead's own tests.
        if (A->index != P->index && (A->ballDist <= 512u || P->distTo[A->index] <= 0x40000u)) return 0;
    } else {
        const PersonRecord* H = mtPerson(BallHolder);
        // A team-mate's possession is left alone unless the side counts as lacking the ball. The
        // holder himself passes on to the tests below.
        if (H->index != P->index && !taiTeamLacksBall(P->index)) return 0;
        if (!ReceptionGuard && P->index != A->index && P->distSqToBall < A->distSqToBall &&
            P->distSqToBall < H->distSqToBall)
            return 1;
        if (P->distSqToBall <= 0x24000u) return 1;
        if (diff(H->angleTo[P->index], P->moveDir) > 64) return 0;
        if (P->actionState == ACT_23_COVER && diff(P->angleToBall, b->prevDir) <= 80) return 0;
        line = kPressLineHeld;
    }
    if (P->distSqToBall <= 0x40000u) return 1;
    const int k = pathStep(S(16));
    // The side sign turns his own goal to negative x for both sides: with sign -1, a predicted x
    // of 9600 becomes -9600, which is past either line.
    return mtSideBitSign(P) * b->predX[k] < line && std::fabs(b->predZ[k]) < kPressHalfWidth ? 1 : 0;
}
