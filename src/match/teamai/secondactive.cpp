// The second active person's two behaviour handlers: the support run beside
// the ball (action state 67) and the press on the opposing active person
// (action state 27 with the kick held).
#include "match/teamai/secondactive.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"
#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh

#include <cmath>

#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/actions/common/routines.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/contact.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/smalltests.h"
#include "match/teamai/predicates.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t SupportRunDelay;
uint8_t SupportOverlapSetting;

namespace {
constexpr uint32_t kSupportRequestBit = 0x80000u;  // a pad's call for the support run
constexpr uint32_t kPressKickBit = 0x8000u;        // the kick held while pressing
constexpr uint8_t kKeepRunBehaviour = BEH_39_MARK;          // a run that keeps its own target
constexpr uint32_t kOwnGoalX = 13465;

int S(int frames) { return taiFramesToSteps(frames); }
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFF, b & 0xFFFF); }
uint32_t turn(uint32_t a, uint32_t b) { return mtAngleDiff(a & 0xFFFF, b & 0xFFFF); }
const PersonRecord* firstActive(const PersonRecord* p) { return mtPerson(taiSideActivePair[p->side & 1][0]); }
bool isSecondActive(const PersonRecord* p) { return taiSideActivePair[p->side & 1][1] == p->index; }
uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}

// Into the support run; one already on it just stays.
int startSupport(PersonRecord* p) {
    if (p->actionState != ACT_67_PRESS_CHASE) {
        p->actionState = ACT_67_PRESS_CHASE;
        p->actionStep = 0;
    }
    return 1;
}

// A pad of the person's team calls for the support run this frame.
bool sideRequestsSupport(const PersonRecord* p) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < PAD_INPUT_SLOTS && r.team == (p->team & 1) && (MatchInputBlock[r.padSlot].pressed & kSupportRequestBit))
            return true;
    return false;
}

// The chance of joining the run: the run-timing ability by the team's press
// style, raised at the top levels and cut to a twentieth at the lower ones
// (again for a defender).
int16_t supportChance(const PersonRecord* p) {
    const int32_t timing = 50 + int32_t(plRescalePercent(abilityBits(p, ABIL_RUN_TIMING), 40));
    int32_t k;
    switch (TeamPressSetting[p->team & 1]) {
    case 0: k = timing; break;
    case 2: k = 5; break;
    default: k = timing + 10; break;
    }
    if (LevelSetting > 3) k += 50;
    if (LevelSetting < 3) {
        k /= 20;
        if (p->formationPos < 10) k /= 20;
    }
    return int16_t(k);
}

// Whether the run goes with holder H: H's own lock, the holder turned to pass
// to him along the ball's line, or (at the top levels) a holder facing him,
// a wide ball on his flank or the overlap setting.
bool goWithHolder(const PersonRecord* P, const PersonRecord* H, const PersonRecord* A) {
    const BallRecord* b = mtBall;
    bool go = H->contactFlag != 0;
    const uint32_t toP = H->angleTo[P->index];
    if (plFocusInOwnHalf(P->index) && plGetFieldZone(uint8_t(P->index)) == 5 &&
        H->runSpeed > 6400 - 12 * int32_t(P->tiredness) && diff(H->angleTo[A->index], b->prevDir) > 32 &&
        diff(toP, b->prevDir) <= 15 && diff(toP, H->facing) <= 31)
        go = true;
    if (LevelSetting > 3) {
        const bool wide = std::fabs(b->pos[2]) > 5160.0f;
        if (P->distTo[H->index] < 0x400000u) {
            if (turn(H->facing, toP) < 8192 && turn(P->facing, P->angleTo[H->index]) < 24576) go = true;
            if (plGetFieldZone(uint8_t(P->index)) == 4 && wide && H->distTo[P->index] < H->distTo[A->index] &&
                diff(toP, H->oppGoalDir) <= 27)
                go = true;
        }
        if (SupportOverlapSetting && turn(P->moveDir, toP) < 16384 && wide) go = true;
    }
    return go;
}

}  // namespace

int taiTrySupportRun(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const bool onRun = P->actionState == ACT_67_PRESS_CHASE;
    if (!mtInOpenPlay() || ReceptionGuard || mtMotionIdOf(P) == 36) return 0;
    if (P->actionState == ACT_15_CHASE_BALL || P->actionState == ACT_27_RECEIVE_RUN || taiGetControlState(P->index)) return 0;
    if (BallHolder == 0 && b->touchKind != 1) return 0;
    if (!taiTeamLacksBall(P->index)) return 0;
    if (!onRun && taiIsPersonLocked(P->index)) return 0;
    if (!isSecondActive(P)) return BallHolder != 0 && taiIsInSidePairB(P->index) ? startSupport(P) : 0;
    if (P->controlByte == 0) return sideRequestsSupport(P) ? startSupport(P) : 0;
    const PersonRecord* A = firstActive(P);
    if (S(8) > SupportRunDelay || P->chaseHold) return 0;
    if (A->index != P->index && diff(P->angleToBall, A->angleToBall) <= 32 && A->distSqToBall < P->distSqToBall &&
        !(P->distSqToBall <= 0x40000u && diff(P->facing, b->dir) > 32))
        return 0;
    if ((LevelSetting >= 3 || plRescalePercent(abilityBits(P, ABIL_PLACEMENT), 20) > 90) && taiIsUrgentToScore(P->index))
        return startSupport(P);
    const bool lucky = mtChance(supportChance(P)) != 0;
    bool go = false;
    const PersonRecord* H = BallHolder != 0 ? mtPerson(BallHolder) : nullptr;
    if ((lucky || onRun) && H && P->behaviour != kKeepRunBehaviour) go = goWithHolder(P, H, A);
    if (onRun && H) {
        if (P->kickHoldFrames == H->index) go = true;
        if (turn(H->facing, P->facing) < 8192) go = false;
    }
    if (taiIsFreeForSupport(P->index) || !go || P->distTo[H->index] >= 0x790000u) return 0;
    if (onRun) {
        P->gkHoldOff = uint8_t(P->gkHoldOff + 1);
        return 1;
    }
    P->actionState = ACT_67_PRESS_CHASE;
    P->actionStep = 0;
    return 1;
}

int taiTrySecondManPress(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    if (P->controlByte == 1 && LevelSetting < 2) return 0;
    if (BallHolder != 0) return 0;
    if (const int locked = taiIsPersonLocked(P->index)) return locked;
    if (P->chaseHold || !isSecondActive(P) || !mtInOpenPlay()) return 0;
    const PersonRecord* A = firstActive(P);
    const uint32_t dA = plDistToOppActive(P->index);
    const bool near = dA < 0x10000u && A->index != P->index && P->distTo[A->index] > 0xfffffu;
    const bool chasing = A->actionState == ACT_27_RECEIVE_RUN && aiBallIsPlayable() && P->distTo[A->index] <= 0x100000u &&
                         diff(P->angleToBall, A->angleToBall) <= 48;
    const bool kicking = actKickKind(A->index) == 10 && P->distTo[A->index] <= 0x40000u;
    if (!near) {
        if (!chasing && !kicking) return 0;
        if (!mtPersonOpponentWithin(A->index, 1536)) return 0;
    }
    if (!aiBallIsPlayableHigh() && BallTouchTimer > float(S(16))) {
        const float gx = (P->side & 1) ? float(kOwnGoalX) : -float(kOwnGoalX);
        const bool pointFar = KickLandingPoint[0] == BALL_POINT_NONE ||
                              mtDistSqInt(float(KickLandingPoint[0]), float(KickLandingPoint[1]), gx, 0.0f) > 0xffffff;
        if (P->ownGoalDist2 > 0xffffffu && pointFar) return 0;
    }
    if (!near && !chasing && kicking && dA < 0x400000u && mtBall->touchKind != 11 &&
        BallTouchTimer != float(S(16)))
        return 0;
    if (P->actionState != ACT_27_RECEIVE_RUN) {
        P->actionState = ACT_27_RECEIVE_RUN;
        P->actionStep = 0;
    }
    P->heldWord = kPressKickBit;
    return 1;
}
