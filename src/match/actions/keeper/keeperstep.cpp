/*
 * Steps the keeper once his action state is known. gkPostDecisionStep branches on that state:
 * field-player states either turn back into the ready state or get the pad and rush-out handling,
 * while keeper states run through keeperPart. That routine refreshes the guard direction, threat
 * and shot marks first, because the choices after it read them, then picks a plan by who holds the
 * ball and steps the resulting state. Two further routines clear a man out of his path and take
 * the ball over from a team mate. BallHolder and the meet point in mtBall are shared with the
 * calls made here, so their order matters.
 */
#include "match/actions/keeper/keeperstep.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/fall/downcalls.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/decide.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/guard.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/control/switching.h"
#include "match/core/behaviours.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keeperbusy.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

using namespace gkkit;

namespace {

// Half the width of the mouth: it is compared with the absolute z, so the mouth runs from -939 to
// 939.
constexpr float GOAL_MOUTH_Z = 939.0f;

bool inSet(uint32_t v, std::initializer_list<uint32_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// KeeperPlayFlag overrides the situation, so the keeper's choices can also run outside open play
// and a foul stoppage.
bool openPlayLike() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY || mtGetSeqState(SEQ_1_SITUATION) == SIT_12_FOUL_STOPPAGE || KeeperPlayFlag; }

bool padControls(int keeper) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8 && r.person == keeper) return true;
    return false;
}

// Drops the lowest bit of the kind byte, so 22 and 23 both give 11. A person without a motion or
// header gets 0, which mayStepAside accepts.
int runKind(const PersonRecord* p) {
    if (!p->motion) return 0;
    const MotionHeader* h = sysMotionGetHeader(int(p->motion->motionId));
    return h ? h->kindByte >> 1 : 0;
}
bool mayStepAside(const PersonRecord* p) {
    const int kind = runKind(p);
    return kind < 3 || kind == 11;
}

// The ball is about to cross his goal line inside the goal mouth.
bool crossingGoalMouth(const PersonRecord* k) {
    // Multiplying x by fdir puts his own goal on the negative side whichever way he plays. With
    // fdir -1, a predicted x just above GOAL_LINE_X becomes just below -GOAL_LINE_X and counts as
    // over.
    const int e = mtPredictStep(F(10));
    return std::fabs(mtBall->predZ[e]) <= GOAL_MOUTH_Z && mtBall->predX[e] * fdir(k) < -GOAL_LINE_X;
}

void sendAway(PersonRecord* p, uint8_t step) {
    p->stateTimer = mtFramesPerSecond;  // the wait out of the keeper's way
    p->actionState = ACT_24_MOVING;
    p->actionStep = step;
}

// Restarts the ready state from step 0 and keeps his present spot in whole units. The callers run
// keeperPart straight after, so he acts as a keeper in the same call.
void backToReady(PersonRecord* k) {
    k->gkReadyMode = 0;
    k->stateWordA = int32_t(k->pos[0]);
    k->stateWordB = int32_t(k->pos[2]);
    k->actionState = GK_130_READY;
    k->actionStep = 0;
}

void holdingStep(int keeper) {
    if (keeper != BallHolder) return;
    taiSwitchControlledPlayer(keeper, 4);
    BallHoldLevel = 4;
    kpRushOut(keeper);
}

// When no branch fits, the old direction stays: a loose ball with BallTouchTimer still under F(8)
// does not turn his guard.
void guardDirection(PersonRecord* k) {
    if (k->ballDist < 192 && mtBall->predY[0] < -384.0f) {
        k->gkGuardDir = k->facing;
    } else if (mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK) {
        k->gkGuardDir = mtAngleDiffAbs(k->facing, k->angleToBall) <= 32
                            ? k->facing
                            : uint16_t(mtAngleApproach(k->angleToBall, k->refDir, 4096));
    } else if (BallHolder || BallTouchTimer >= float(F(8))) {
        k->gkGuardDir = k->angleToBall;
    }
}

// The thinking and the per-state tail once he acts in the keeper family.
void keeperPart(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    // Counts down to zero and stops there.
    if (k->entryStep) k->entryStep--;
    guardDirection(k);
    k->gkBallThreat = uint8_t(actKeeperMayHandle(keeper, 1));
    k->gkShotOnTarget = uint16_t(kpShotOnTarget(keeper));
    // Outside these situations the guard direction, threat and shot mark are still refreshed, but
    // he makes no choice and his state is not stepped.
    if (!openPlayLike()) return;
    if (keeper == BallHolder) {
        // Assignment, not a bit set: the other bits of heldWord are dropped. The request also
        // keeps the tail below from calling gkGuardPoint, so his target comes from the meet point
        // worked out on the next line.
        k->heldWord = COME_REQUEST;
        plBallMeetPointCached(keeper);
        k->kickMode = 0;
    } else {
        // A ball in the far half ends the step here unless KeeperPlayFlag is set. At x 0 he still
        // goes on.
        if (mtBall->pos[0] * fdir(k) > 0.0f && !KeeperPlayFlag) return;
        mtBall->keeperSaveFlag = 0;
        kpRushOut(keeper);
        // With a come request standing after kpRushOut, the choice by ball holder is skipped.
        if (!(k->heldWord & COME_REQUEST)) {
            if (BallHolder == 0)
                gkFreeBallDecision(keeper);
            else if (!taiTeamLacksBall(keeper))
                gkWithTeamBall(keeper);
            else
                gkChooseAim(keeper);
        }
    }
    // Read only now because the choices above can change the state: gkWithTeamBall may set
    // ACT_65_CLEAR_OTHER_KIND, and then none of the branches below runs.
    const uint8_t s = k->actionState;
    if (inSet(s, {17, GK_131_GATHER_BALL, GK_132_DIVE_RECOVER, GK_137_BODY_SAVE, GK_147_STEP_ACROSS})) {
        if (!(k->heldWord & COME_REQUEST)) gkGuardPoint(keeper, gkMeetRunSpeed(keeper), 0);
        k->gkTargetX = int16_t(int32_t(mtBall->meetX));
        k->gkTargetZ = int32_t(mtBall->meetZ);
    } else if (s == GK_130_READY) {
        // The ball at his feet without a threat: he plays it as a field player.
        if (k->gkBallThreat == 0 && (keeper == BallOwner || keeper == BallHolder)) {
            k->actionState = ACT_0_STAND;
            k->actionStep = 0;
        }
        // Runs after the switch to standing too, so gkActionStep then meets the stand state and
        // not the ready one.
        gkActionStep(keeper);
    } else if (s == GK_157_COME_OUT || s == GK_158_RECOVER) {
        gkActionStep(keeper);
    }
}

void makeWayForFirstMate(int keeper, int force) {
    gkMakeWayForKeeper(keeper, firstActive(mtPersonAt(keeper)->side), force);
}

}  // namespace

void gkPostDecisionStep(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    const uint8_t st = k->actionState;
    if (st > GK_158_RECOVER) return;
    const bool holder = keeper == BallHolder;

    switch (st) {
    case ACT_0_STAND:
    case ACT_1_RUN:
    case ACT_3_DRIBBLE:
        // A keeper in a field player's state goes back to keeping as soon as he may handle the
        // ball or is free to act.
        if (actKeeperMayHandle(keeper, 1) || plFreeToAct(keeper)) {
            backToReady(k);
            keeperPart(keeper);
            return;
        }
        if (holder) {
            // Raises the level to at least 4 but keeps a higher one: 2 becomes 4, 6 stays 6.
            // holdingStep sets it to 4 outright.
            BallHoldLevel = std::max<uint8_t>(BallHoldLevel, 4);
            if (keeper == BallHolder && actTryBlockKick(keeper, k->facing)) return;
        }
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && keeper == BallHolder && crossingGoalMouth(k)) {
            k->actionStep = 0;
            k->actionState = ACT_10_CLEAR;
            return;
        }
        // Still playing as a field player, he shares the pad and rush-out handling below.
        [[fallthrough]];
    case ACT_2_FIRST_TOUCH: case ACT_4_SHOT: case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS: case ACT_9_CROSS: case ACT_10_CLEAR: case ACT_11_PASS_RECEIVER: case ACT_27_RECEIVE_RUN: case ACT_64_DRIBBLE_MOVE: {
        const uint8_t s = k->actionState;
        // The touch or reception under way is not cut off; the clearance is stored as the state to
        // resume with.
        if (keeper == BallHolder && (s == ACT_11_PASS_RECEIVER || s == ACT_2_FIRST_TOUCH) && crossingGoalMouth(k)) k->resumeState = ACT_10_CLEAR;
        // With no holder, gkMakeWayForKeeper drops this force again while BallTouchTimer is below
        // F(32).
        if (s == ACT_10_CLEAR && k->actionStep <= 1 && BallHolder == 0) makeWayForFirstMate(keeper, 1);
        if (!padControls(keeper)) return;
        const bool keptKick = (s == ACT_5_KICK || s == ACT_6_KICK_OTHER_KIND) && mtLastToucher() == k->index && mtBall->touchKind == 1 &&
                              k->actionStep >= 2;
        // Makes him the first of his side's active pair, except during his own kick from step 2
        // on, while he is still the last toucher.
        if (!keptKick) taiSideActivePair[k->side & 1][0] = k->index;
        kpRushOut(keeper);
        return;
    }
    case ACT_7_MOVE_TO_POSITION:
        // During a corner setup he leaves his position only if his team lacks the ball.
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && plFreeToAct(keeper) && (k->behaviour != BEH_1_CORNER_SETUP || taiTeamLacksBall(keeper))) {
            backToReady(k);
            keeperPart(keeper);
        }
        return;
    case ACT_14_RECEIVE:
        if (holder) {
            taiSwitchControlledPlayer(keeper, 4);
            BallHoldLevel = 4;
            kpRushOut(keeper);
        }
        // The limit 589824 is 768 squared. A keeper under pad control never gets this bit here.
        if (taiTeamLacksBall(keeper) && !padControls(keeper) && plDistToOppActive(keeper) < 589824u)
            k->heldWord |= 0x8000u;
        return;
    case ACT_30_HEIGHT_STRIKE: case ACT_31_SIDE_VOLLEY: case ACT_32_OVERHEAD: case ACT_33_VOLLEY: case ACT_34_HEADER: case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE: case ACT_38_FIRST_TIME_PASS: case ACT_39_FIRST_TIME_SHOT: case ACT_40_FIRST_TIME_PRESSED: case ACT_41_DIVING_STRIKE: case ACT_42_AERIAL_PASS:
    case ACT_45_GOAL_KICK_TAKER: case ACT_47_CORNER_TAKER: case ACT_48_SET_PIECE_TAKER: case ACT_49_PENALTY_BYSTANDER: case ACT_66_STOOP: case ACT_68_STRIKE_DEFLECT:
        kpRushOut(keeper);
        return;
    case ACT_65_CLEAR_OTHER_KIND: {
        // From step 2 on the clearance is no longer reconsidered; only the team mate is asked to
        // make way.
        if (k->actionStep > 1) {
            makeWayForFirstMate(keeper, 1);
            return;
        }
        uint32_t a;
        if (BallHolder == 0) {
            if (float(F(4)) < BallTouchTimer || mtLastToucher() == k->index) {
                makeWayForFirstMate(keeper, 1);
                return;
            }
            a = mtAngleDiffAbs(mtBall->dir, mtAngleToPoint(k, mtBall->predX[0], mtBall->predZ[0]));
        } else {
            if (holder) {
                makeWayForFirstMate(keeper, 1);
                return;
            }
            a = mtAngleDiffAbs(mtBall->dir, k->refDir);
        }
        // A small angle for a loose ball means it runs along the line from him to it, so away from
        // him. He then gives up the clearance and returns to keeping.
        if (a <= 64) {
            backToReady(k);
            keeperPart(keeper);
        } else {
            makeWayForFirstMate(keeper, 1);
        }
        return;
    }
    case GK_129_HOLD_BALL: case GK_146_THROW: case GK_148_KICK_FROM_HANDS: case GK_149_CARRY_BALL: case GK_151_AWAIT_RELEASE:
        // The fatigue call runs even if he is not the holder, whereas holdingStep then does
        // nothing.
        plAddFatigue(keeper, -200);
        holdingStep(keeper);
        return;
    case ACT_17_DOWN_GET_UP: case GK_130_READY: case GK_131_GATHER_BALL: case GK_132_DIVE_RECOVER: case GK_137_BODY_SAVE: case GK_138_DIVE_SAVE:
    case GK_141_DIVE_MID: case GK_142_DIVE_HIGH: case GK_143_DIVE_LOW: case GK_145_FEET_DIVE: case GK_147_STEP_ACROSS: case GK_150_WATCH_BALL:
    case GK_157_COME_OUT: case GK_158_RECOVER:
        keeperPart(keeper);
        return;
    default:
        return;
    }
}

// Works only for formation position 0 in the listed states. It sends at most one team mate and one
// opponent into ACT_24_MOVING; force skips the closeness test for the mate, but not the checks on
// whether he can be moved.
void gkMakeWayForKeeper(int keeper, int teamMate, int force) {
    PersonRecord* k = mtPersonAt(keeper);
    if (k->formationPos || !inSet(k->actionState, {ACT_10_CLEAR, ACT_65_CLEAR_OTHER_KIND, GK_130_READY, GK_135_CATCH_OR_PARRY, GK_157_COME_OUT}))
        return;
    if (BallHolder == 0 && BallTouchTimer < float(F(32))) force = 0;
    // 255 stands for person 1; other values are wrapped into the table's range.
    int tm = teamMate == 255 ? 1 : teamMate % MT_PERSONS;
    const int m2 = secondActive(k->side);
    // The second active man takes the first one's place if he is nearer and not yet moving, or if
    // the first is already moving.
    if ((mtPersonAt(m2)->actionState != ACT_24_MOVING && k->distTo[m2] < k->distTo[tm]) || mtPersonAt(tm)->actionState == ACT_24_MOVING)
        tm = m2;
    PersonRecord* mate = mtPersonAt(tm);
    const int oi = firstActive(1 - (k->side & 1));
    PersonRecord* o = mtPersonAt(oi);
    // The smaller difference counts, so a limit of 96 must be met by both directions: 120 and 100
    // pass as 100, 120 and 70 fail as 70.
    const uint32_t a = std::min(mtAngleDiffAbs(k->gkGuardDir, mtBall->dir), mtAngleDiffAbs(k->moveDir, mtBall->dir));
    if (!force && k->ballDist < 512 && k->distTo[tm] < k->distTo[oi] && k->distSqToBall < o->distSqToBall && a >= 96)
        force = 1;

    const int ahead = mtPredictStep(F(8));
    const float px = mtBall->predX[ahead], pz = mtBall->predZ[ahead];
    if (tm != keeper && !taiIsOwnKeeperHolding(keeper) && !taiIsPersonBusy(tm) && tm != BallOwner &&
        mate->actionState != ACT_2_FIRST_TOUCH && mate->actionState != ACT_24_MOVING && mayStepAside(mate)) {
        const bool close =
            k->ballDist < 768 && k->distTo[tm] <= 1638400u && tm != BallHolder && (k->ballDist < 256 || a >= 96) &&
            (k->distSqToBall < mate->distSqToBall ||
             (a >= 96 && mtBall->speed > 6144 && mtAngleDiffAbs(k->facing, mate->facing) >= 96 && k->distSqToBall < k->distTo[tm]));
        if (force || close) {
            // A mate running against the ball's path whose predicted ball spot lies within 384
            // (147456 is 384 squared), while the keeper is at least that far from it, is left
            // alone even under force.
            const bool mateCutsIn = mtAngleDiffAbs(mate->moveDir, mtBall->dir) >= 96 &&
                                    mtDistSqWhole(k->pos[0], k->pos[2], px, pz) >= 147456 &&
                                    mtDistSqWhole(mate->pos[0], mate->pos[2], px, pz) <= 147456;
            if (!mateCutsIn) sendAway(mate, 7);
        }
    }
    // During a clearance only the mate is moved; the opponent test is not reached.
    if (k->actionState == ACT_10_CLEAR) return;
    int near = 1;
    // Beyond 256 from the ball, the opponent is left alone if keeper and mate face alike or the
    // ball travels roughly along the guard direction. At 256 or less neither angle matters.
    if (k->ballDist > 256 && (mtAngleDiffAbs(k->facing, mate->facing) < 80 || mtAngleDiffAbs(k->gkGuardDir, mtBall->dir) < 64)) near = 0;
    // An opponent with the ball in his hands stays, as a mate who owns it does:
    // the wait would leave the ball held by a man standing out of the way.
    if (k->ballDist < 384 && k->distTo[oi] <= 589824u && near && !taiIsOppKeeperHolding(keeper) &&
        oi != BallOwner && k->distSqToBall < o->distSqToBall &&
        mtDistSqWhole(k->pos[0], k->pos[2], px, pz) < mtDistSqWhole(o->pos[0], o->pos[2], px, pz) && o->actionState != ACT_24_MOVING &&
        mayStepAside(o))
        sendAway(o, 7);
}

// Expects a team mate as BallHolder and a fresh gkBallThreat and gkShotOnTarget, which keeperPart
// sets before calling.
void gkWithTeamBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    const int hi = BallHolder % MT_PERSONS;
    PersonRecord* h = mtPersonAt(hi);
    const int ahead = mtPredictStep(F(18) + F(10));
    // At middle range, with an opponent within 4096 (16777216 is its square) and the holder 512 or
    // more from the ball, he treats it as loose or just takes an aim point, and never reaches the
    // takeover below.
    if (k->ballDist >= 769 && k->ballDist <= 4095 && plDistToOppActive(keeper) <= 16777216u &&
        (k->gkShotOnTarget == 0 || std::fabs(mtBall->predX[ahead]) <= GOAL_LINE_X) && h->ballDist >= 512) {
        if (k->gkBallThreat)
            gkFreeBallDecision(keeper);
        else
            gkAimPoint(keeper, keeper);
        return;
    }
    if (!taiRestoreReachPrediction(hi, keeper)) plFindBallMeetPoint(hi, hi, h->topSpeed, 0, 64, -384);
    // The holder's time must be saved here, since the keeper's own meet point is read from the
    // same field after the next call.
    const uint32_t b = mtBall->meetFrames;
    plBallMeetPointCached(keeper);
    // He takes over only if he is more than F(8) quicker: were that 8 and his own time 10, the
    // holder would need at least 19.
    if (k->ballDist < 768 && (k->actionState == GK_130_READY || k->actionState == GK_157_COME_OUT) &&
        mtAngleDiffAbs(k->gkGuardDir, h->facing) >= 80 && b > uint32_t(mtBall->meetFrames) + uint32_t(F(8))) {
        KickMomentTimer = F(16);
        // Freeing the ball puts the next ACT_65_CLEAR_OTHER_KIND step of gkPostDecisionStep on its
        // loose-ball branch.
        BallHolder = 0;
        BallFreeTime = 60.0f;
        k->actionState = ACT_65_CLEAR_OTHER_KIND;
        k->actionStep = 0;
        // A locked holder loses the ball but keeps his state.
        if (!taiIsPersonLocked(hi)) {
            h->actionState = ACT_24_MOVING;
            h->actionStep = 0;
        }
    }
}
