/*
 * Keeps players clear of the ball while a restart is prepared and lets pad users walk meanwhile.
 * taiRestartRunStep applies the pad command and turns the stick into a target near the player;
 * taiKeepOutOfRestartZone then shifts that target out of the current situation's area or clips it
 * to the pitch limits. Both work on targetX and targetZ, never on the position itself. Some pushes
 * also set restartLook, which makes the stick step ignore the pad for a while so the pushed target
 * can stand. The remaining routines pick throw-in runners, stand a person still and put pad users
 * back into running or ready states.
 */
#include "match/teamai/restartzone.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/switchvalues.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/wall.h"
#include "match/teamai/predicates.h"
#include "match/teamai/throwin.h"
#include "runtime/motion.h"

uint16_t ThrowInViewAngle;

namespace {

constexpr uint32_t kRunBit = 0x800;
constexpr uint16_t kReleaseRunStep = 48;
constexpr int kStandMotion = MOTION_STAND;
constexpr float kLimitX = 13337.0f, kLimitZ = 8601.0f;  // a restart target's reach, short of the lines
// The push is 128 longer than the circle, so a pushed target does not fail the same test again on
// the next step.
constexpr int32_t kFreeKickCircle = 2560, kFreeKickPush = 2688;  // the ball's circle, and where it sends men

int situation() { return mtGetSeqState(SEQ_1_SITUATION); }
// Counts from 0 to 32 come from the table and negative ones read entry 0; larger counts are
// converted by taiFramesToSteps.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n < 0 ? 0 : n]) : taiFramesToSteps(n); }
bool isKeeper(const PersonRecord* p) { return p->formationPos == 0; }
int firstOfSide(int side) { return side & 1 ? 12 : 1; }

// The comparison is strict, so a point exactly on the circle counts as outside.
bool within(float x0, float z0, float x1, float z1, int32_t r) { return mtDistSqInt(x0, z0, x1, z1) < int64_t(r) * r; }

// (ox, oz) plus r along the direction from it towards (x, z).
void pushFrom(float ox, float oz, float& x, float& z, int32_t r) {
    // Angles run 65536 to the turn and z takes the negative sine, so 16384 points towards lower z.
    // Only the direction of (x, z) from the centre is kept; its old distance is dropped.
    const uint32_t a = mtAngleTo(ox, oz, x, z);
    x = ox + float(mtCosMul(a, r));
    z = oz + float(mtNegSinMul(a, r));
}

// The 16-bit wrap gives the shorter way round: from 60000 to 1000 is +6536, not -59000.
int16_t signedTurn(uint32_t from, uint32_t to) { return int16_t(uint16_t(to - from)); }

void limitBelow(float& v, float limit) {
    if (v >= limit) v = limit;
    if (v <= -limit) v = -limit;
}

// Returns 1 when the target was replaced. Before the kicker reaches his set-piece state a plain
// circle is enough; afterwards the run-up lane decides, by the class spRunUpLaneClass gives the
// target.
int freeKickZone(PersonRecord* p, const PersonRecord* k, float px, float pz) {
    float& tx = p->targetX;
    float& tz = p->targetZ;
    const float ballX = mtBall->pos[0], ballZ = mtBall->pos[2];
    if (k->actionState != ACT_48_SET_PIECE_TAKER) {
        // Before the kicker is set: nobody walks into the ball's circle from outside.
        if (mtDistSqInt(p->pos[0], p->pos[2], px, pz) <= int64_t(kFreeKickCircle) * kFreeKickCircle ||
            !within(tx, tz, px, pz, kFreeKickCircle))
            return 0;
        pushFrom(px, pz, tx, tz, kFreeKickPush);
        return 1;
    }
    switch (spRunUpLaneClass(p->index, tx, tz)) {
    case 1: {
        p->restartLook = uint8_t(steps(12));
        // A pad user of the kicker's team may stand close enough for a short one.
        const bool padMate = p->team == k->team && p->controlByte == 0;
        // The target lands 832 from the ball for such a mate and 2624 for others, the latter just
        // outside the 2560 circle.
        pushFrom(ballX, ballZ, tx, tz, padMate ? 768 + 64 : 2560 + 64);
        return 1;
    }
    case 2:
        // Here the centre is the kicker, not the ball, and the stick is not blocked.
        pushFrom(k->pos[0], k->pos[2], tx, tz, 832);
        return 1;
    case 3: {
        // Out of the run-up sideways: a quarter turn off the kicker's line
        // towards his own side of it, then further towards where he moves.
        p->restartLook = uint8_t(steps(12));
        const uint32_t line = mtAngleTo(k->pos[0], k->pos[2], ballX, ballZ);
        const uint32_t toMe = mtAngleTo(k->pos[0], k->pos[2], p->pos[0], p->pos[2]);
        const int side = signedTurn(line, toMe) < 0 ? -1 : 1;
        uint32_t a = uint32_t(line + uint32_t(side * 16384));
        const int moveSide = signedTurn(a, p->moveDir) < 0 ? -1 : 1;
        // With the line at 0, the man at 5000 and moving at 20000, the quarter turn gives 16384
        // and the second turn 31232. Moving at 10000 instead turns it back to 1536. The target is
        // then 512 from where he stands.
        a = (a + uint32_t(moveSide * 14848)) & 0xFFFFu;
        tx = p->pos[0] + float(mtCosMul(a, 512));
        tz = p->pos[2] + float(mtNegSinMul(a, 512));
        return 1;
    }
    default: return 0;
    }
}

// A free-kick target the pitch limit cut short inside the ball's circle
// slides along that limit until it keeps the distance again: left there,
// its man stands inside the circle for good and the kick never comes.
void keepCircleAlongLimit(PersonRecord* p, const PersonRecord* k, float px, float pz) {
    float& tx = p->targetX;
    float& tz = p->targetZ;
    // The kicker and the wall have their own places near the ball and must not be slid away; the
    // kick-mode partner is let through below for the same reason.
    if (p->index == k->index || spIsWallMember(p->index) || !within(tx, tz, px, pz, kFreeKickCircle)) return;
    // The empty slot is ruled out first because mtPerson maps a byte to some person even when it
    // names none.
    if (SetPiecePartner != MT_PERSON_NONE && p->index == mtPerson(SetPiecePartner)->index && spKickModeActive())
        return;
    const bool onTouchLine = std::fabs(tz) >= kLimitZ, onGoalLine = std::fabs(tx) >= kLimitX;
    if (!onTouchLine && !onGoalLine) return;
    // Along the line, far enough that the point on it lies kFreeKickPush from the spot.
    auto slide = [](float& along, float spotAlong, float across, float spotAcross, float limit) {
        // The target was inside the circle, so d is below 2560 and the root stays positive. With
        // the spot at z 8000 and the limit at 8601, d is 601 and half becomes 2619.
        const double d = double(across - spotAcross), r = kFreeKickPush;
        const float half = float(int32_t(std::sqrt(r * r - d * d)));
        const float way = along < spotAlong ? -1.0f : 1.0f;
        along = spotAlong + way * half;
        // When that side runs past the other limit, the mirrored point at the same distance from
        // the spot is used.
        if (std::fabs(along) > limit) along = spotAlong - way * half;
    };
    // In a corner, where both limits hold, the touch line wins and the target slides in x.
    if (onTouchLine) slide(tx, px, tz, pz, kLimitX);
    else slide(tz, pz, tx, px, kLimitZ);
}

int goalKickZone(PersonRecord* p, const PersonRecord* k) {
    const float s = mtSideBitSign(k);
    // The line is measured in the kicker's direction, so s mirrors it for the other end. The side
    // out of possession is held further from the goal line.
    const float line = SideOutOfPossession[p->team & 1] == 0 ? -9113.0f : -7705.0f;
    if (s * p->targetX > line) return 0;
    p->restartLook = uint8_t(steps(16));
    const uint32_t toTarget = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
    const uint32_t alongX = mtBall->pos[0] >= p->pos[0] ? 0u : 32768u;
    // The new target lies 128 past the line: with s = 1 and line = -9113 it is x = -8985.
    p->targetX = s * (line + 128.0f);
    if (toTarget == alongX) {
        p->targetZ = p->pos[2];
    } else {
        // Sideways off the line towards the side he meant to go.
        const float turn = signedTurn(alongX, toTarget) < 0 ? -1.0f : 1.0f;
        // A positive turn leads to lower z when facing +x but to higher z when facing -x; the sign
        // of the ball's x makes up for that.
        p->targetZ = p->pos[2] - 512.0f * turn * mtSignOf(mtBall->pos[0]);
    }
    return 1;
}

int placedRestartZone(PersonRecord* p, const PersonRecord* k, float px, float pz) {
    const float s = mtSideBitSign(k);
    // The box is centred 768 from the spot on the kicker's s side. With the spot at x 0 and s = 1
    // it covers x from -576 to 2112. Whole-number centres keep a target set exactly on the 1344
    // edge outside the strict test.
    const float cx = float(int32_t(px + 768.0f * s)), cz = float(int32_t(pz));
    if (!(std::fabs(p->targetX - cx) < 1344.0f && std::fabs(p->targetZ - cz) < 512.0f)) return 0;
    p->restartLook = uint8_t(steps(12));
    // A man level with the box leaves it along x, towards the end he stands nearer; others stop
    // 768 to the side. His moving direction shifts the other coordinate by up to 256.
    if (std::fabs(p->pos[2] - cz) < 512.0f) {
        p->targetX = p->pos[0] < cx ? cx - 1344.0f : cx + 1344.0f;
        p->targetZ += float(mtNegSinMul(p->moveDir, 256));
    } else {
        p->targetZ = p->pos[2] < cz ? cz - 768.0f : cz + 768.0f;
        p->targetX += float(mtCosMul(p->moveDir, 256));
    }
    return 1;
}

// The quarter an angle lies in: 0 round +x, then one per quarter turn.
int quarter(uint32_t a) {
    a &= 0xFFFFu;
    if (a < 8192 || a >= 57344) return 0;
    if (a <= 24576) return 1;
    if (a <= 40960) return 2;
    return 3;
}

// Quarter turns that make the stick match the restart camera; -1 no walk.
int stickTurn(const PersonRecord* k) {
    // The view is matched only to a pad kicker in the kick-off, free kick, corner and throw-in
    // cases; with a computer kicker the stick stays unturned there.
    const bool padKicker = k->controlByte == 0;
    switch (situation()) {
    case SIT_0_KICKOFF: return padKicker && RestartPoint[2] < 0.0f ? 2 : 0;
    case SIT_2_FREE_KICK:
    case SIT_4_CORNER: {
        if (!padKicker) return 0;
        const int qv = quarter(ViewOrientation), qb = quarter(mtBall->dir);
        return qv == 3 ? qb - 1 : qb - qv;
    }
    case SIT_3_THROW_IN: {
        if (!padKicker) return 0;
        const int qa = quarter(ThrowInViewAngle);
        if (qa == 0) return 3;
        if (qa == 2) return 1;
        return RestartPoint[2] >= 0.0f ? 0 : 2;
    }
    case SIT_9_GOAL_KICK: {
        const bool turned = k->refDir != 0;
        if (ViewOrientation == 0) return turned ? 2 : 0;
        if (ViewOrientation == 32768) return turned ? 0 : 2;
        return turned ? 1 : 3;
    }
    case SIT_28_PLACED_RESTART: return 0;
    default: return -1;
    }
}

// taiPickThrowInRunner assigns sub-step 4, so a man it has picked counts as a runner on its next
// call.
bool isThrowInRunner(const PersonRecord* p) {
    return p->behaviour == BEH_3_THROW_IN && (p->behaviourSub == 3 || p->behaviourSub == 4);
}

// The runner slots by the flank the throw is taken on.
bool runnerEligible(const PersonRecord* c, float s, int n) {
    const float z = RestartPoint[2];
    // The flanks are mirrored by side. For side 0 and a spot at z -5000, position 8 may run and
    // position 9 may not; at z 0 both may.
    const bool flankA = (c->side & 1) == 0 ? z <= 0.0f : z >= 0.0f;
    const bool flankB = (c->side & 1) == 0 ? z >= 0.0f : z <= 0.0f;
    const bool ownHalfBall = s * mtBall->pos[0] <= 0.0f;
    bool ok;
    switch (c->formationPos) {
    case 3: case 4: case 5: ok = false; break;
    case 1: case 2: ok = ownHalfBall && flankA; break;
    case 6: case 7: ok = ownHalfBall && flankB; break;
    case 8: case 10: case 11: case 15: case 17: case 18: case 22: case 24: case 25: case 29: case 31: case 32: case 36:
    case 37: ok = flankA; break;
    case 9: case 13: case 14: case 16: case 20: case 21: case 23: case 27: case 28: case 30: case 34: case 35: case 39:
    case 40: ok = flankB; break;
    default: ok = true; break;
    }
    // These positions only join a runner who is already there; they are never the first choice.
    switch (c->formationPos) {
    case 1: case 7: case 31: case 33: case 35: case 36: case 38: case 40: return ok && n >= 1;
    default: return ok;
    }
}

}  // namespace

// Defenders are kept further off than the taker's own side at throw-ins and corners. Their
// throw-in distance drops from 2816 to 2624 once the spot is 8217 or more from the middle.
int32_t taiRestartRadius(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const bool defending = SideOutOfPossession[p->team & 1] != 0;
    switch (situation()) {
    case SIT_3_THROW_IN: return !defending ? 1792 : std::fabs(RestartPoint[0]) < 8217.0f ? 2816 : 2624;
    case SIT_4_CORNER: return defending ? 2560 : 1280;
    case SIT_28_PLACED_RESTART: return 1280;
    default: return 2560;
    }
}

// Returns 1 only for a target pushed out of the zone, and such a target is not clipped here. A
// target that was merely clipped, or slid along a limit, gives 0.
int taiKeepOutOfRestartZone(int person) {
    if (SetPieceKicker == MT_PERSON_NONE) return 0;
    PersonRecord* p = mtPersonAt(person);
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    float px = 0.0f, pz = 0.0f;
    taiGetRestartSpot(&px, &pz, SetPieceKicker);
    int moved = 0;
    switch (situation()) {
    case SIT_2_FREE_KICK: moved = freeKickZone(p, k, px, pz); break;
    case SIT_3_THROW_IN: {
        const int32_t r = taiRestartRadius(person);
        if (within(p->targetX, p->targetZ, px, pz, r)) {
            // The test is made round the restart spot, but the push starts from where the taker
            // stands.
            pushFrom(k->pos[0], k->pos[2], p->targetX, p->targetZ, r + 128);
            moved = 1;
        }
        break;
    }
    case SIT_4_CORNER: {
        const int32_t r = taiRestartRadius(person);
        const float cx = MT_HALF_LENGTH * mtSignOf(px), cz = MT_HALF_WIDTH * mtSignOf(pz);
        if (within(p->targetX, p->targetZ, cx, cz, r)) {
            // Round the corner the kick is taken from, away from its flag.
            const float dx = MT_HALF_LENGTH * mtSideBitSign(k), dz = MT_HALF_WIDTH * mtSignOf(mtBall->pos[2]);
            pushFrom(dx, dz, p->targetX, p->targetZ, r + 128);
            moved = 1;
        }
        break;
    }
    case SIT_9_GOAL_KICK: moved = goalKickZone(p, k); break;
    case SIT_28_PLACED_RESTART: moved = placedRestartZone(p, k, px, pz); break;
    default: break;
    }
    if (moved) return 1;
    limitBelow(p->targetX, kLimitX);
    limitBelow(p->targetZ, kLimitZ);
    // Must follow the clipping, because it recognises a cut-short target by its lying on the
    // limit.
    if (situation() == SIT_2_FREE_KICK && k->actionState != ACT_48_SET_PIECE_TAKER) keepCircleAlongLimit(p, k, px, pz);
    return 0;
}

// The pad command is applied before the stick step, which reads commandWord. Computer players are
// left as they are.
void taiRestartRunStep(int person) {
    if (!taiHasController(person)) return;
    taiApplyPadCommand(person);
    taiStickMoveBeforeRestart(person);
}

void taiStickMoveBeforeRestart(int person) {
    PersonRecord* p = mtPersonAt(person);
    // Each call uses up one count, so after a push with restartLook = 12 the stick is ignored for
    // twelve calls and the target stays as pushed.
    if (p->restartLook) {
        p->restartLook--;
        return;
    }
    // The kick-off scene's camera keeps the directions the pad layer gave.
    if (!(CameraKindByte == 12 && taiHasController(person))) ForcedDirCode = p->commandWord & 0xF0u;
    if (!ForcedDirCode) return;
    const int turn = stickTurn(mtPersonAt(SetPieceKicker));
    if (turn < 0) return;
    // The mask wraps the sum: direction 57344 with one quarter turn gives 8192.
    const uint32_t d = (uint32_t(plGetDir8(person)) + uint32_t(turn) * 16384u) & 0xFFFFu;
    const int32_t r = (p->commandWord & kRunBit) ? 512 : 320;
    p->targetX = p->pos[0] + float(mtCosMul(d, r));
    p->targetZ = p->pos[2] + float(mtNegSinMul(d, r));
    taiKeepOutOfRestartZone(person);
    // A pushed target returns from the zone test unclipped, so it is bounded here, 64 further out
    // than the normal limit.
    if (std::fabs(p->targetX) > 13401.0f) p->targetX = 13401.0f * mtSignOf(p->targetX);
    if (std::fabs(p->targetZ) > 8665.0f) p->targetZ = 8665.0f * mtSignOf(p->targetZ);
}

// Adds at most one runner per call, the eligible team mate nearest to the taker, so repeated calls
// build the group up one by one.
void taiPickThrowInRunner() {
    if (ThrowInTaker == MT_PERSON_NONE || ThrowInTaker >= MT_PERSONS || ThrowInTaker == 0) return;
    const PersonRecord* k = mtPersonAt(ThrowInTaker);
    const float s = mtSideBitSign(k);
    // Near the goal line two runners are enough; elsewhere a third is allowed.
    const int limit = std::fabs(RestartPoint[0]) > 9241.0f ? 2 : 3;
    const int first = firstOfSide(k->side);
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* o = mtPersonAt(i);
        if (i != k->index && i != SetPieceKicker && mtPersonIsActive(o) && o->actionState != ACT_255_INACTIVE && isThrowInRunner(o))
            n++;
    }
    int best = 0;
    uint32_t bestD = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* c = mtPersonAt(i);
        if (i == k->index || isThrowInRunner(c) || taiHasController(i) || !runnerEligible(c, s, n)) continue;
        // Zero means none found yet, as persons count from 1. On equal distances the lower number
        // stays.
        if (best == 0 || k->distTo[i] < bestD) {
            best = i;
            bestD = k->distTo[i];
        }
    }
    if (best == 0 || n >= limit) return;
    // The third runner waits two seconds on the situation timer, 120 steps at 60 per second; an
    // unset rate counts as 60.
    const uint32_t delay = n == 2 ? 2u * (mtFramesPerSecond ? mtFramesPerSecond : 60u) : 0u;
    if (mtSituationTimer < delay) return;
    // Only the first runner becomes the partner; later ones leave that slot unchanged.
    if (n == 0) SetPiecePartner = uint8_t(best);
    aiSetBehaviourStep(best, BEH_3_THROW_IN, 4);
}

void taiStopAndStand(int person) {
    PersonRecord* p = mtPersonAt(person);
    // A person without motion data skips the animation but still gets the standing state.
    if (p->motion) {
        sysMotionStart(p->motion, kStandMotion, 0);
        sysMotionBlendDone(p->motion);
    }
    p->runSpeed = 0;
    p->actionState = ACT_253_STOPPAGE_STAND;
    p->actionStep = 0;
    p->placedFlag = 1;
}

// Gives pad users their running state back, except those the situation still needs in place, such
// as the kicker, the wall or a defending keeper. Situations without a case skip nobody.
void taiReleaseControlledPlayers() {
    const int sit = situation();
    if (sit == SIT_24_PENALTY) return;  // the penalty's pass stops nobody
    for (int i = 1; i < MT_PERSONS; i++) {
        if (!taiIsPersonEnabled(i)) continue;
        PersonRecord* p = mtPersonAt(i);
        const bool kicker = i == SetPieceKicker, partner = i == SetPiecePartner;
        const bool defendingKeeper = isKeeper(p) && SideOutOfPossession[p->team & 1] == 1;
        bool skip = false;
        switch (sit) {
        case SIT_0_KICKOFF:
        case SIT_28_PLACED_RESTART: skip = kicker || partner || isKeeper(p); break;
        case SIT_2_FREE_KICK:
            // The kick-mode partner still stands by the ball in the set-piece state.
            skip = kicker || (partner && p->actionState == ACT_48_SET_PIECE_TAKER) || p->actionState == ACT_53_WALL ||
                   defendingKeeper;
            break;
        case SIT_3_THROW_IN:
        case SIT_9_GOAL_KICK: skip = kicker || isKeeper(p); break;
        case SIT_4_CORNER: skip = kicker || defendingKeeper; break;
        default: break;
        }
        if (skip || !taiHasActiveController(i)) continue;
        const SquadParamRecord* sq = mtPersonSquad(p);
        // A person without a squad record is released as usual; only a record marked unavailable
        // holds him back.
        if (sq && sq->unavailable) continue;
        if (isKeeper(p)) {
            // Keepers go to their own ready state, since the run state below is for outfield
            // players.
            p->actionState = GK_130_READY;
            p->actionStep = 0;
        } else {
            p->actionState = ACT_1_RUN;
            p->actionStep = kReleaseRunStep;
        }
    }
}
