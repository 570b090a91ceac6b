/*
 * Decides which player of a side goes for the ball, and moves that job between team-mates when
 * another one meets it sooner. taiShouldChaseBall gives a yes or no for one person and, for a free
 * ball, first lets taiAssignBallAction try to pass the chase on; there 0 means a mate took over
 * and 1 means the person keeps it. Roles live in taiSideActivePair (first and second chaser),
 * candidates in SideNearestPair. The ball record's meetX, meetZ and meetFrames serve as one shared
 * slot for whichever player was loaded last, so values are copied out before the next load and put
 * back afterwards.
 */
#include "match/teamai/assign.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/ballmeet.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/teamstep.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/ballside.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/playtests.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// Distance along x from the centre to the goal; multiplied by minus mtSideBitSign it gives the
// player's own goal.
constexpr int32_t kOwnGoalX = 13465;

// Time limits in this file are written in frames and pass through here, so they are compared in
// steps.
int S(int frames) { return taiFramesToSteps(frames); }
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFF, b & 0xFFFF); }
// Squared distance, so limits are squares too: 262144 is 512 units, 4194304 is 2048 units.
int64_t dist2(const PersonRecord* p, float x, float z) { return mtDistSqInt(p->pos[0], p->pos[2], x, z); }
// Clamps a step to the predicted path, so a look-ahead past its end reads the last point: with 10
// steps, k = 16 gives 9. With no path length the full prediction size is the bound.
int pathStep(int k) {
    const int n = ballPathLength() > 0 ? ballPathLength() : BALL_PREDICT_STEPS;
    return k < 0 ? 0 : k >= n ? n - 1 : k;
}
// index mod interval equals the frame counter mod interval (an interval below 1 runs every step).
bool onStagger(int index, int interval) {
    // Also keeps the modulo below from dividing by zero.
    if (interval <= 1) return true;
    // With interval 8, person 5 runs on counters 5, 13, 21; person 13 shares those frames.
    return uint32_t(index) % uint32_t(interval) == mtFrameCounter % uint32_t(interval);
}
// The switch cooldown cell, eleven per team: person 14 with team bit 1 has slot 2 and cell 13. The
// row follows the team bit, not the person number, and the index is held within 0 to 21.
uint8_t& switchHold(const PersonRecord* p) {
    const int slot = p->index <= 11 ? p->index - 1 : p->index - 12;
    const int i = (p->team & 1) * 11 + (slot < 0 ? 0 : slot);
    return PersonSwitchCooldown[i < 22 ? i : 21];
}
uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}
void goForBall(PersonRecord* m) {
    mtSetActionState(m, ACT_27_RECEIVE_RUN, 0);
    // Written after the state is set, so 255 stands whatever entering the state leaves there.
    m->receiveStep = 255;
}
bool isControlledByPad(int index) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.person == index) return true;
    return false;
}

// The second chaser looks every eight frames whether a team-mate meets a
// ball in flight soon enough to become the side's second.
int secondChaserPath(PersonRecord* P, int side) {
    BallRecord* b = mtBall;
    if (BallTouchTimer <= float(S(24)) || !onStagger(P->index, S(8)) || BallLandingPoint[0] == BALL_POINT_NONE)
        return 1;
    // The nearest-pair search is aimed at the focus point through the shared meet fields, which
    // are not put back here; taiShouldChaseBall restores its own copy after the call.
    b->meetX = TeamFocusPoint[0];
    b->meetZ = TeamFocusPoint[1];
    spPickNearestPairToPoint(P->index, b->meetX, b->meetZ, 0, 2);
    const uint8_t* np = SideNearestPair[side];
    if (np[0] == 255) return 1;
    PersonRecord* N = mtPerson(np[0]);
    int32_t tN = actBallMeetFrames(N->index);
    if (np[1] != 255) {
        const int32_t t1 = actBallMeetFrames(mtPerson(np[1])->index);
        if (t1 < tN) {
            N = mtPerson(np[1]);
            tN = t1;
        }
    }
    const int32_t tP = actBallMeetFrames(P->index);
    if (N->index == P->index || taiIsPersonBusy(N->index)) return 1;
    // P stays when he is no later than N and either more than 8 frames sooner or well off N's line
    // to the ball. If P needs 20 steps, N needs 24 and the angle is 10, N still takes over, taking
    // 8 frames as 8 steps.
    if (tP <= tN && (int64_t(tN) - tP > S(8) || diff(P->angleToBall, P->angleTo[N->index]) > 32)) return 1;
    mtSetActionState(N, ACT_27_RECEIVE_RUN, 0);
    taiSideActivePair[side][1] = N->index;
    return 0;
}

}  // namespace

// Returns 0 when the chase went to a mate, 1 when P keeps it or nothing was tried. Cheap refusals
// come first, then P, the best opponent O and the mate M are loaded in turn and compared by frames
// and distance.
int taiAssignBallAction(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    BallRecord* b = mtBall;
    const int side = P->side & 1, oside = side ^ 1;
    const int kind = b->touchKind;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 1;
    if (ReceptionGuard && b->state != 0) return 1;
    if (kind == 2 || kind == 3 || kind == 6) {
        if (diff(P->angleToBall, b->dir) >= 64 && !taiTeamLacksBall(P->index)) return 1;
        if (BallTouchTimer <= float(S(48)) && b->vertSpeed < 0.0f) return 1;
    }
    // Must precede the read of meetFrames, which otherwise belongs to whoever was loaded before.
    taiRestoreReachPrediction(P->index, P->index);
    const int32_t reachP = b->meetFrames;
    // The ball's play is broken off (a frame or post rebound, a drop).
    if (b->contactCountdown != 0) return 1;
    if (!taiTeamLacksBall(P->index) && kind == 4 && P->actionState != ACT_22_CLOSE_DOWN && P->actionState != ACT_27_RECEIVE_RUN) return 1;
    const bool leader = taiSideActivePair[side][0] == P->index;
    if (P->index == 1 || P->index == 12) {
        if (!taiHasController(P->index)) return 1;
    } else if (leader) {
        if (!taiMode5OppLeaderValid(P->index)) return 1;
    } else if (taiSideActivePair[side][1] == P->index) {
        return secondChaserPath(P, side);
    } else {
        return 1;
    }
    // The expensive searches run for each person on its own frames only.
    const int interval = (std::abs(int32_t(P->pos[0])) > 8729 || BallTouchTimer <= float(S(16))) ? S(4) : S(8);
    if (!onStagger(P->index, interval)) return 1;

    // Copied because loading the opponent and the mate overwrites the shared fields.
    const float ownX = b->meetX, ownZ = b->meetZ;
    // Puts back the point but not meetFrames; taiShouldChaseBall saves and restores that itself.
    auto restoreOwn = [&] {
        b->meetX = ownX;
        b->meetZ = ownZ;
    };
    const int64_t dP = dist2(P, ownX, ownZ);
    const uint32_t aP = mtAngleTo(P->pos[0], P->pos[2], ownX, ownZ);

    PersonRecord* O = mtPerson(taiSideActivePair[oside][0]);
    const uint8_t os = taiSideActivePair[oside][1];
    // The opponents' second chaser stands in for their first when he meets the ball strictly
    // sooner; 0 and 255 mean there is none.
    if (os != 0 && os != 255 && actBallMeetFrames(mtPerson(os)->index) < actBallMeetFrames(O->index)) O = mtPerson(os);
    taiRestoreReachPrediction(O->index, P->index);
    const float oppX = b->meetX, oppZ = b->meetZ;
    int64_t dO = dist2(O, oppX, oppZ);
    const int32_t reachO = b->meetFrames;
    // A floored opponent counts as farther away: at distance 0 he is rated as if 512 units off.
    if (O->actionState == ACT_16_KNOCKED_DOWN) dO += 262144;

    // The keeper may be picked when he is up in the opponents' half, or for a
    // late ball the opponents are farther from that was not theirs.
    const PersonRecord* K = mtPerson(uint32_t(plSideFirstPerson(P->index)));
    int W = mtSideBitSign(K) * K->pos[0] > 0.0f ? 1 : 0;
    if (!W && BallTouchTimer >= float(S(48)) && dO > dP && !taiTouchedLastByOpp(P->index, 0) && K->kickAlter == 0)
        W = 1;

    uint8_t* np = SideNearestPair[side];
    if (BallLandingPoint[0] == BALL_POINT_NONE) {
        // With no landing point, candidates are measured against where the ball will be 16 frames
        // on.
        const int n = pathStep(S(16));
        const float px = b->predX[n], pz = b->predZ[n];
        const bool nearOwnGoal = mtDistSqInt(-float(kOwnGoalX) * mtSideBitSign(P), 0.0f, px, pz) < 26214400;
        const int m = mtMotionIdOrNone(P);
        const bool falling = P->actionState == ACT_13_STRIKE || P->actionState == ACT_20_STAGGER || m == 774 || m == 775;
        if (nearOwnGoal && !falling) {
            // With the opponent within 2048 units of the goal he attacks, mates are ranked by
            // distance to him instead of to the ball.
            if (plGetOppGoalDist2(O->index) <= 4194304u) {
                spSortSideByDistTo(side, O->pos[0], O->pos[2], 0);
            } else {
                const int mode = SideOutOfPossession[P->team & 1] == 1 && plInDefendedPenaltyArea(P->index) ? 5 : 3;
                spPickNearestPairToPoint(P->index, px, pz, W, mode);
            }
        } else {
            spPickNearestPairInReach(side, px, pz, 0);
        }
    } else {
        b->meetX = TeamFocusPoint[0];
        b->meetZ = TeamFocusPoint[1];
        spPickNearestPairToPoint(P->index, b->meetX, b->meetZ, W, 3);
        // A pair of one leaves its second as none (255): there is no one to swap in.
        if (np[1] != 255 && actBallMeetFrames(mtPerson(np[1])->index) < actBallMeetFrames(mtPerson(np[0])->index))
            np[0] = np[1];
    }
    if (mtGameModeWord == 5) {
        // In this mode empty entries (0 or 255) are filled, the second with P and the first from
        // the second. If both were empty M becomes P, and the test below leaves the chase with
        // him.
        if (np[1] == 0 || np[1] == 255) np[1] = P->index;
        if (np[0] == 0 || np[0] == 255) np[0] = np[1];
    }

    PersonRecord* M = mtPerson(np[0]);
    // Falls back to the second candidate when the first is P himself or is too occupied to take
    // the ball.
    if (M->index == P->index ||
        (np[0] != np[1] && (M->actionState == ACT_16_KNOCKED_DOWN || M->actionState == ACT_24_MOVING || M->actionState == ACT_67_PRESS_CHASE ||
                            !taiIsReadyToAct(M->index)))) {
        M = mtPerson(np[1]);
        np[0] = np[1];
    }
    // A non-leader who gets this far is person 1 or 12 with a controller, since the other
    // non-leaders returned above.
    if (M->index == P->index || (!leader && P->formationPos != 0)) {
        restoreOwn();
        return 1;
    }
    // A mate still in his switch cooldown is not given the ball.
    if (switchHold(M)) return 1;

    if (!taiRestoreReachPrediction(M->index, P->index)) {
        const int32_t a = int32_t(abilityBits(P, ABIL_BODY_SIZE));
        // Multiplies before dividing to keep precision: a = 35 gives exactly -420, a = 0 gives
        // -339.
        plBallMeetPointFor(M->index, ((-148 - a) * 420) / 183, false);  // saves itself in state 7
    }
    const bool mState7 = M->actionState == ACT_7_MOVE_TO_POSITION;
    const int64_t dM = dist2(M, b->meetX, b->meetZ);
    const uint32_t aM = mtAngleTo(M->pos[0], M->pos[2], b->meetX, b->meetZ);
    const int32_t reachM = b->meetFrames;
    const bool padMode = taiIsSwitchMode1Controlled(P->index);

    // P keeps the ball when sooner, or level and no farther. Under pad control he may also be
    // later than M while beating the opponent: 12 against M's 10 and O's 15 keeps it if chaseHold
    // is 0.
    const bool keeps = reachP < reachM || (reachP == reachM && dP <= dM) ||
                       (reachP > reachM && padMode && P->chaseHold == 0 && reachP < reachO);
    if (keeps) {
        if (diff(P->facing, aP) <= 32 && (P->ballDist < 256 || diff(aP, aM) <= 64) &&
            ((dP <= dM && dP < dO) || (padMode && (reachP < reachO || (reachP == reachO && dP < dO))) ||
             (P->distTo[M->index] < 82945u && P->distTo[O->index] >= 147456u)))
            taiHandOverChase(P->index, M->index, dP, dO);
        if (leader && dP < 262144) taiSwitchControlledPlayer(P->index, 5);
        restoreOwn();
        return 1;
    }

    // A handicapped copy of P's distance. Being unready adds 4194304; when knocked down that
    // applies only if he faces away from the ball and is over 320 units from his meet point. dP
    // stays unchanged for the plain range tests.
    int64_t dPh = dP;
    if (P->actionState == ACT_16_KNOCKED_DOWN) {
        if (diff(P->facing, P->angleToBall) > 47 && dP > 102400) dPh += 4194304;
    } else if (!taiIsReadyToAct(P->index)) {
        dPh += 4194304;
    }
    // The opposing leader's frames are the mark: P later than it and M earlier hands over.
    const int r = taiShouldHandOver(reachO, P->index, M->index, O->index, ownX, dPh, dM, dO, reachP, reachM);
    if (r == 0) {
        // Uses the point currently in the ball record, not P's own, which comes back at the end of
        // this branch.
        const uint32_t toLoaded = mtAngleTo(P->pos[0], P->pos[2], b->meetX, b->meetZ);
        const bool near = dPh <= dM && reachP <= reachM && diff(P->facing, toLoaded) <= 32;
        if (reachP <= reachO || near) taiHandOverChase(P->index, M->index, dPh, dO);
        if (dP < 262144) taiSwitchControlledPlayer(P->index, 5);
        const int64_t ballToO = mtDistSqInt(b->pos[0], b->pos[2], oppX, oppZ);
        const int64_t ballToP = mtDistSqInt(b->pos[0], b->pos[2], ownX, ownZ);
        // An uncontrolled runner drops a receive run the opponent is winning. The margin is in
        // squared units: with O at 512 units, P must be beyond about 724.
        if (P->controlByte == 0 && P->actionState == ACT_27_RECEIVE_RUN && dP > 262144 && dP < 4194304 && (kind == 15 || kind == 10) &&
            dO <= 2359296 && ballToO < ballToP && !taiIsPersonBusy(P->index) && dO + 262144 < dP)
            mtSetActionState(P, ACT_1_RUN, 0);
        restoreOwn();
        return 1;
    }
    if (P->actionState == ACT_11_PASS_RECEIVER && M->actionState == ACT_27_RECEIVE_RUN && M->actionStep == 64) return 1;

    const int n8 = pathStep(S(8));
    const bool far = dist2(M, b->predX[n8], b->predZ[n8]) > 262144;
    bool takeOver;
    // With little time left, the takeover fails if M is over 512 units from the ball's place 8
    // frames on and is no sooner than P or O. With more time it needs P to have a controller.
    if (padMode || BallTouchTimer <= float(S(48)) || mState7)
        takeOver = !(far && (reachP <= reachM || reachO <= reachM));
    else
        takeOver = P->controlByte != 0 || taiControllerForSwitch(P->index) != 255;
    bool hand;
    uint8_t* ap = taiSideActivePair[side];
    if (!takeOver) {
        ap[1] = M->index;
        hand = false;
    } else {
        hand = true;
        // One player holds both places, so the second is refilled, with P if the leader is also
        // the second candidate.
        if (ap[0] == ap[1]) {
            const PersonRecord* v = mtPerson(ap[0]);
            const PersonRecord* ns = mtPerson(np[1]);
            if (ap[0] == np[1]) {
                ap[1] = P->index;
            } else if (BallLandingPoint[0] == BALL_POINT_NONE) {
                ap[1] = np[1];
            } else if (diff(b->dir, v->angleToBall) < 48 || diff(b->dir, ns->angleToBall) > 80) {
                ap[1] = np[1];
            }
        }
        if (P->controlByte == 0) taiSwitchControlledPlayer(M->index, 5);
    }
    restoreOwn();
    plPickTeammateState69(M->index, 1);

    // Running on along the line to a near mate: let the ball through.
    if (dM < 147456 && dM < dO && BallLandingPoint[0] == BALL_POINT_NONE &&
        P->runSpeed > (448 - int32_t(P->tiredness)) * 12 && !plPosInPenaltyArea(P->index, uint8_t(side ^ 1)) &&
        !taiIsPersonLocked(P->index) && P->distTo[M->index] <= 589824u && diff(b->dir, P->angleToBall) <= 32 &&
        diff(P->facing, P->moveDir) <= 32 && diff(P->facing, P->angleTo[M->index]) <= 48)
        mtSetActionState(P, ACT_24_MOVING, 16);

    if (!taiCanStartAction(M->index)) {
        hand = false;
    } else {
        // Set below on a player who has just handed over, so the ball does not bounce straight
        // back to him.
        if (M->chaseHold) return 1;
        const bool lacks = taiTeamLacksBall(P->index) != 0;
        // M's new action follows from what P was doing, so the chase carries on in kind.
        switch (P->actionState) {
        case ACT_10_CLEAR: case ACT_36_AERIAL_RECEIVE: case ACT_37_QUICK_RECEIVE: case ACT_38_FIRST_TIME_PASS: case ACT_40_FIRST_TIME_PRESSED: case ACT_42_AERIAL_PASS: case ACT_65_CLEAR_OTHER_KIND:
            goForBall(M);
            break;
        case ACT_15_CHASE_BALL:
            if (M->controlByte == 0) {
                if (taiGetControlState(P->index)) goForBall(M);
                else mtSetActionState(M, ACT_15_CHASE_BALL, 0);
            } else if (BallHolder != 0 || lacks) {
                mtSetActionState(M, ACT_22_CLOSE_DOWN, 0);
            } else {
                goForBall(M);
            }
            break;
        case ACT_22_CLOSE_DOWN:
            mtSetActionState(M, ACT_22_CLOSE_DOWN, 0);
            break;
        case ACT_27_RECEIVE_RUN:
            // A receive run already at step 48 is left alone rather than restarted.
            if (!(M->actionState == ACT_27_RECEIVE_RUN && M->receiveStep == 48)) goForBall(M);
            break;
        default:
            if (BallHolder != 0 && lacks) mtSetActionState(M, ACT_22_CLOSE_DOWN, 0);
            else if (takeOver && lacks && taiGetControlState(P->index) == 0) mtSetActionState(M, ACT_1_RUN, 0);
            else goForBall(M);
            break;
        }
        // Overrides an earlier refusal: a mate who could start an action goes on to the final
        // tests even when takeOver was false.
        hand = true;
    }
    // Here M becomes the second chaser and P stays first, hence the 1, although M's action may
    // already have changed.
    if (!hand || (taiGetControlState(P->index) == 1 && dist2(M, b->predX[n8], b->predZ[n8]) >= 262144 &&
                  (P->controlByte == 0 || BallHolder == P->index))) {
        ap[1] = M->index;
        return 1;
    }
    if (mState7) {
        ap[1] = M->index;
        return 1;
    }
    if (isControlledByPad(P->index) || (P->controlByte != 0 && leader)) taiSetSwitchCooldown(P->index, 3);
    // Must come before M is made first, or M could hold both places. With the pair 5, 8, P = 5 and
    // M = 8, the result is 8, 5.
    if (ap[1] == M->index) ap[1] = P->index;
    ap[0] = M->index;
    P->chaseHold = uint8_t(S(16));
    return 0;
}

// Returns 1 when the person should go for the ball. A free ball is judged by frames against the
// opposing leader, a held one by position relative to the holder.
int taiShouldChaseBall(int person, uint32_t angle) {
    PersonRecord* P = mtPerson(uint32_t(person));
    BallRecord* b = mtBall;
    const int32_t reach = b->meetFrames;
    // Saved because the assignment and the opponent's load below both change these fields.
    const float entryX = b->meetX, entryZ = b->meetZ;
    const uint8_t entryFrames = b->meetFrames;
    auto restoreEntry = [&] {
        b->meetX = entryX;
        b->meetZ = entryZ;
        b->meetFrames = entryFrames;
    };
    if (BallHolder == 0) {
        if (b->state == BALL_RELEASED || BallTouchTimer <= float(S(2)) ||
            (BallTouchTimer <= float(S(8)) && switchHold(P) == 0))
            return 0;
        const int r = taiAssignBallAction(P->index);
        restoreEntry();
        if (r == 0) return 0;
        if (P->controlByte != 0) return 1;
        // Stays this large when there is no valid opposing leader, so the t > 1024 test below
        // accepts a reach up to 26961.
        int32_t t = 26930;
        if (taiMode5OppLeaderValid(P->index)) {
            PersonRecord* O = mtPerson(taiSideActivePair[(P->side ^ 1) & 1][0]);
            if (!taiRestoreReachPrediction(O->index, P->index)) {
                plFindBallMeetPoint(O->index, P->index, O->runSpeed, 0, 64, -256);
                if (O->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(O->index);
            }
            t = b->meetFrames;
            // The opponent's frames are now in t, so the person's own meet data can return.
            restoreEntry();
        }
        if (ForcedDirCode && diff(plGetDir8(P->index), angle) <= 24 && dist2(P, entryX, entryZ) <= 1048576 &&
            reach < t)
            return 1;
        const int32_t extra = SideOutOfPossession[P->team & 1] == 0 ? S(6) : 0;
        // A ball due soon allows being 16 frames late: if that is 16 steps and the opponent needs
        // 20, a reach of 36 chases and 37 does not.
        if (BallTouchTimer < float(S(64))) return reach <= t + S(16) ? 1 : 0;
        if (t > 1024 && reach < t + 32) return 1;
        // Within 4608 units of his own goal the allowance shrinks to 4 frames; elsewhere it is 6,
        // or 12 while SideOutOfPossession is 0.
        if (plGetOwnGoalDist2(P->index) <= 21233664u) return reach <= t + S(4) ? 1 : 0;
        return reach <= t + S(6) + extra ? 1 : 0;
    }
    const PersonRecord* H = mtPerson(BallHolder);
    if (H->index == P->index) return 1;
    // Goes when he faces both the ball and the holder's line to it and is nearer to it than the
    // holder.
    if (diff(P->facing, H->angleToBall) <= 48 && diff(P->facing, P->angleToBall) <= 48 &&
        P->distSqToBall < H->distSqToBall)
        return 1;
    if (!taiTeamLacksBall(P->index)) return 0;
    // A better value shortens the time he must have: 100 needs more than 11 frames, 60 more than
    // 13.
    const int32_t a = int32_t(plRescalePercent(abilityBits(P, ABIL_C0), 50));
    if (BallTouchTimer <= float(S(16 - a / 20))) return 0;
    if (mtMotionIdOrNone(H) == 111 || diff(P->facing, H->facing) <= 48) return 0;
    if (P->ballDist <= 256) return 1;
    // Beyond 256 units he may be at most 64 units farther from the ball than the holder.
    return P->ballDist <= H->ballDist + 64 ? 1 : 0;
}

void taiMaybeAssignBallAction(int person) {
    const int kind = mtBall->touchKind;
    // Kinds 11 and 15 go through with or without a holder; other kinds need a holder and a team
    // that lacks the ball.
    if (kind != 11 && kind != 15 && (BallHolder == 0 || taiTeamLacksBall(person) != 1)) return;
    // taiAssignBallAction changes roles and states itself, so its result is not needed here.
    taiRestoreReachPrediction(person, person);
    taiAssignBallAction(person);
}
