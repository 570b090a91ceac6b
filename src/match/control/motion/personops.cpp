/*
 * Supplies the operations that the action states share: naming receivers and chasers, calling
 * team-mates to support, and working out speeds, turn rates, kick errors and targets. A search
 * fills SideNearestPair, the pair is copied to taiSideActivePair, and the first free person in it
 * is put into the receive state. Reach queries and the aim-point choice write to the ball's meet
 * fields, so callers must expect them to change. The touch releases use ContactSpeed and
 * ContactDir, which must be set beforehand.
 */
#include "match/control/motion/personops.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/actions.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/touch.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
// Written and tested by plReturnToPitch, so that a person already sent back is not sent again.
constexpr uint16_t kBackToPitchStep = 30;
constexpr float kTargetHalfLength = 13449.0f;  // targets stay 16 inside the lines
constexpr float kTargetHalfWidth = 8713.0f;
constexpr float kOffPitchX = 13721.0f;          // 256 beyond the lines
constexpr float kOffPitchZ = 8985.0f;
constexpr float kGoalLineX = 13465.0f;
// Tiredness lowers the limit by 12 a point: 4352 when fresh, 4112 at tiredness 20.
int32_t fast(const PersonRecord* p) { return 4352 - 12 * int32_t(p->tiredness); }
int32_t top(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
int32_t clamp24(int32_t v) { return v < -24 ? -24 : v > 24 ? 24 : v; }

// A person without a squad record counts as 0; the floor is not applied to him.
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, f), floor)) : 0;
}
int32_t accuracy(const PersonRecord* p) { return ability(p, ABIL_G0, 40); }
// The height limit (148 + a) x k / 183 of the person's stature.
int32_t heightLimit(const PersonRecord* p, int32_t k) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    return (148 + a) * k / 183;
}
// Heights are negative upwards, so a higher ball has the smaller pos[1].
bool ballHigherThan(const PersonRecord* p, int32_t k) { return mtBall->pos[1] < -float(heightLimit(p, k)); }
// Keeps a step inside the predicted path: with 60 entries, step 75 reads entry 59 and a negative
// step reads entry 0.
int predIndex(int f) {
    const int last = ballPathLength() - 1;
    return f < 0 ? 0 : f > last ? last : f;
}
// Persons whose motion controller takes part.
bool activeMotion(const PersonRecord* p) { return p->motion && p->motion->active; }
// One step in n match steps.
bool everyNth(uint32_t n) { return n == 0 || mtFrameCounter % n == 0; }

// Of the side's nearest pair, the first that is free to receive goes to the
// receive state; a pad-controlled one at the lowest level ends the search.
void sendReceiver(int person, int side, int notify, int reason) {
    for (int k = 0; k < 2; ++k) {
        const uint8_t n = SideNearestPair[side][k];
        if (n == 255 || n == uint8_t(person) || taiIsPersonLocked(n)) continue;
        PersonRecord* r = mtPerson(n);
        // Returns rather than continues, so the second of the pair is not sent in his place.
        if (r->controlByte == 1 && LevelSetting == 0) return;
        r->actionState = ACT_27_RECEIVE_RUN;
        r->actionStep = 0;
        r->receiveStep = 255;
        if (notify) taiSwitchControlledPlayer(n, reason);
        return;
    }
}
// Must follow the search that filled SideNearestPair for this side, and copies both entries even
// when they are 255.
void takePair(int side) {
    taiSideActivePair[side][0] = SideNearestPair[side][0];
    taiSideActivePair[side][1] = SideNearestPair[side][1];
}
int opponentReason() { return KickLandingPoint[0] == 32767 ? 5 : 1; }

// The kick cone of a kicking motion: the centre's offset from the facing
// (negated with mirror) and the cone's half width.
struct KickCone {
    uint16_t motion;
    int16_t offset;
    uint16_t cone;
};
// Angles are in 65536ths of a circle. Motion 10 with facing 0 has its centre at 4096 and a half
// width of 7168, so it allows -3072 to 11264; mirrored, it allows -11264 to 3072. The search is
// linear, so rows need no order.
constexpr KickCone kKickCones[] = {
    {10, 4096, 7168},    {13, 4096, 7168},    {247, 4096, 7168},   {11, 20480, 4096},   {449, -10240, 4096},
    {549, 20480, 4096},  {12, 6144, 6144},    {551, 6144, 6144},   {15, 2048, 6144},    {201, 2048, 6144},
    {206, 2048, 6144},   {210, 2048, 6144},   {216, 2048, 6144},   {218, 2048, 6144},   {220, 2048, 6144},
    {224, 2048, 6144},   {228, 2048, 6144},   {231, 2048, 6144},   {235, 2048, 6144},   {238, 2048, 6144},
    {240, 2048, 6144},   {249, 2048, 6144},   {250, 2048, 6144},   {254, 2048, 6144},   {258, 2048, 6144},
    {586, 2048, 6144},   {713, 2048, 6144},   {835, 2048, 6144},   {37, 14336, 8192},   {233, 14336, 8192},
    {257, 14336, 8192},  {202, 6144, 6144},   {207, 6144, 6144},   {211, 6144, 6144},   {217, 6144, 6144},
    {222, 6144, 6144},   {225, 6144, 6144},   {226, 6144, 6144},   {241, 6144, 6144},   {243, 6144, 6144},
    {251, 6144, 6144},   {203, 14336, 6144},  {242, 14336, 6144},  {260, 14336, 6144},  {584, 14336, 6144},
    {204, 2048, 7168},   {208, 8192, 6144},   {229, 8192, 6144},   {775, 8192, 6144},   {779, 8192, 6144},
    {209, 2048, 10240},  {458, 2048, 10240},  {905, 2048, 10240},  {212, 6144, 8192},   {230, 6144, 8192},
    {248, 6144, 8192},   {262, 6144, 8192},   {213, -6144, 6144},  {214, -6144, 6144},  {215, -6144, 6144},
    {227, -6144, 6144},  {245, -6144, 6144},  {246, -6144, 6144},  {221, 7168, 6144},   {223, 10752, 6656},
    {232, 24576, 6144},  {236, 10240, 5120},  {244, -2048, 8192},  {252, 10240, 8192},  {259, 10240, 6144},
    {397, 28672, 6144},  {399, 0, 5120},      {515, 0, 5120},      {773, 0, 5120},      {774, 0, 5120},
    {776, 0, 5120},      {870, 0, 5120},      {684, -4096, 10240}, {687, -8192, 6144},  {778, 2048, 3072},
    {838, 10240, 2560},  {844, 10240, 2560},
};
// The cone of the plain kicks of an extra set.
constexpr KickCone kExtraKickCone = {0, 2048, 6144};
constexpr uint16_t kBackHeelTurn = 19456;     // motion 255
constexpr uint16_t kBackHeelTurnB = 17920;    // motion 261

const KickCone* kickConeOf(uint32_t m) {
    for (const KickCone& k : kKickCones)
        if (k.motion == m) return &k;
    // Reached only by motions without a row of their own. Kind 25 has the cone in any situation,
    // kinds 0 and 6 lose it at a free kick, and the rest get null, meaning no limit.
    const int kind = motKindOfExtraMotion(uint16_t(m));
    if (kind == 25 || ((kind == 0 || kind == 6) && mtGetSeqState(SEQ_1_SITUATION) != SIT_2_FREE_KICK)) return &kExtraKickCone;
    return nullptr;
}

}  // namespace

// --- team-mates ---

void plAssignPassReceiver(int person, int kind, int notify, float x, float z) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    ReceptionGuard = 0;
    const int own = p->side & 1;
    // Kind 0 serves the person's own side, 2 the opponents, and other values both.
    if (kind != 2) {
        // The order matters: the sort fills the nearest pair, takePair publishes it, and
        // sendReceiver then walks the same pair.
        spSortSideByDistTo(own, x, z, 1);
        takePair(own);
        sendReceiver(person, own, notify, 1);
    }
    if (kind != 0) {
        spSortSideByDistTo(own ^ 1, x, z, 1);
        takePair(own ^ 1);
        sendReceiver(person, own ^ 1, notify, opponentReason());
    }
}

// Takes the same steps and kinds as plAssignPassReceiver, but picks the pair that is fastest to
// the ball instead of the one nearest to a given point.
void plAssignChasers(int person, int kind, int notify) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    ReceptionGuard = 0;
    const int own = p->side & 1;
    if (kind != 2) {
        spPickFastestPairToBall(own, 0, 35);
        takePair(own);
        sendReceiver(person, own, notify, 1);
    }
    if (kind != 0) {
        spPickFastestPairToBall(own ^ 1, 0, 35);
        takePair(own ^ 1);
        sendReceiver(person, own ^ 1, notify, opponentReason());
    }
}

// A person who is in neither place gets the first entry. The answer can be 255 when that place is
// empty.
int plOtherActiveOfSide(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] != p->index ? pair[0] : pair[1];
}

// Falls back to the second entry and at last to the person himself, so an empty pair still gives a
// usable index.
int plOwnNearestOther(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t* pair = SideNearestPair[p->side & 1];
    if (pair[0] != 255 && pair[0] != p->index) return pair[0];
    if (pair[1] != 255) return pair[1];
    return p->index;
}

namespace {

// The reach frames the team AI stored for a person.
int32_t reachFrames(int person) {
    // The stored prediction is loaded into the ball record, so each call overwrites the ball's
    // meet data. Callers that still need it must save it.
    taiRestoreReachPrediction(person, person);
    return mtBall->meetFrames;
}

// Whether M's action state lets him be called, by the reach frames of the
// person, the opposing active person and M.
bool callableState(const PersonRecord* p, const PersonRecord* m, bool c) {
    switch (m->actionState) {
    case ACT_7_MOVE_TO_POSITION: case ACT_11_PASS_RECEIVER: case ACT_15_CHASE_BALL: case ACT_21_RUN_IN: case ACT_24_MOVING: case ACT_67_PRESS_CHASE:
        return true;
    case ACT_22_CLOSE_DOWN:
    case ACT_23_COVER: {
        const int32_t opp = reachFrames(plOppActivePerson(p->index));
        const int32_t mine = reachFrames(p->index);
        const int32_t his = reachFrames(m->index);
        // Refused when the opponent is there before the person and the team-mate beats the person
        // by more than the table's margin. With frames 20, 40 and 30 and a margin of 8, the lead
        // of 10 refuses him.
        return !(opp < mine && mine - his > int32_t(FrameStepTable[8]));
    }
    case ACT_27_RECEIVE_RUN: {
        if (SideOutOfPossession[p->team & 1] == 1 || m->actionStep == 64) return false;
        const int32_t mine = reachFrames(p->index);
        // A team-mate already on his receive run is called only if the person reaches the ball no
        // later than the opponent.
        return !(mine > reachFrames(plOppActivePerson(p->index)));
    }
    case GK_130_READY:
    case GK_157_COME_OUT:
        // Keepers in these two states can be called only while the person's motion is of class 3
        // or 4 and he is not tackling.
        return c;
    default:
        return false;
    }
}

void sendToSupport(PersonRecord* m, const PersonRecord* p, uint8_t kickMode) {
    m->kickMode = kickMode;
    m->targetPerson = p->index;
    m->actionState = ACT_69_SUPPORT_RUN;
    m->actionStep = 0;
    // Here wantSpeed carries the caller's action state, not a speed. The fields are filled before
    // actSupportSetup runs.
    m->wantSpeed = p->actionState;
    actSupportSetup(m->index, p->index);
}

// Leaves the action state alone: the team-mate keeps moving to his position and is only marked
// with the person he follows.
void holdToRun(PersonRecord* m, const PersonRecord* p) {
    m->aiNoMove = 17;
    m->tightRunFrom = p->index;
}

}  // namespace

// Works only in open play and for a person in his side's active pair. It walks the side's eleven;
// near team-mates may be sent to support or held to their run, distant ones only when far is set
// and the person is receiving a loose ball.
void plPickTeammateState69(int person, int far) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    const int side = p->side & 1;
    if (taiSideActivePair[side][0] != p->index && taiSideActivePair[side][1] != p->index) return;
    const MotionHeader* h = p->motion ? sysMotionGetHeader(p->motion->motionId) : nullptr;
    // Halving puts two neighbouring kind values into one class: 6 and 7 give 3, 8 and 9 give 4.
    const uint32_t cls = h ? h->kindByte / 2u : 0u;
    const bool c = (cls == 3 || cls == 4) && p->actionState != ACT_12_TACKLE;
    const BallRecord& b = *mtBall;
    if (SideOutOfPossession[p->team & 1] == 1 && !c) {
        if (mtMotionIn(b.touchKind, {2, 3, 4, 8, 15}) || BallHolder != 0) return;
    } else if (!c && (b.touchKind == 11 || b.touchKind == 15)) {
        // After touch kinds 11 and 15 the call waits until the touch is old enough, the ball is
        // within 512 units and its speed is below 8192.
        if (!(BallTouchTimer > float(FrameStepTable[32]) && p->distSqToBall < 262144u && b.speed < 8192)) return;
    }
    // The reach restores move the meet point; it is put back at the end.
    const float meet[2] = {mtBall->meetX, mtBall->meetZ};
    // Saved along with the point, because the reach queries in callableState overwrite the frames
    // as well.
    const int32_t meetFrames = mtBall->meetFrames;
    const bool passing = mtMotionIn(p->actionState, {ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS});
    for (int i = side * 11 + 1; i <= side * 11 + 11; ++i) {
        PersonRecord* m = &mtPersons[i];
        if (i == p->index || !activeMotion(m) || taiIsHumanControlled(i)) continue;
        if (!callableState(p, m, c)) continue;
        // Needed on each round, since callableState may just have loaded another person's meet
        // point.
        mtBall->meetX = meet[0];
        mtBall->meetZ = meet[1];
        if (p->distSqToBall < 147456u && !c && plPosInPenaltyArea(i, uint8_t(side ^ 1))) continue;
        // The man the pass is meant for must not be pulled away to support the passer.
        if (passing && p->targetPerson == i) continue;
        const uint32_t d2 = p->distTo[i];
        if (d2 > 1048576u) {
            const bool receiving = p->actionState == ACT_27_RECEIVE_RUN || (p->actionState == ACT_5_KICK && p->actionStep >= 128 && p->actionStep <= 130);
            if (!far || BallHolder != 0 || !receiving) continue;
            // A distant team-mate must be within 1024 units of the meet point and within 2048 of
            // the person.
            if (mtDistSqExact(m->pos[0], m->pos[2], meet[0], meet[1]) > 1048576.0 || d2 > 2048u * 2048u) continue;
            if (m->actionState == ACT_7_MOVE_TO_POSITION) {
                holdToRun(m, p);
                continue;
            }
            // The added half turn makes this the direction from the meet point to the team-mate.
            m->auxDir = uint16_t(mtAngleTo(m->pos[0], m->pos[2], meet[0], meet[1]) + 32768u);
            // The meet point the support run falls back on while no reach
            // record holds one (state 69's support point words).
            m->stateWordB = int32_t(meet[0]);
            m->stateWordC = uint32_t(int32_t(meet[1]));
            sendToSupport(m, p, 1);
            continue;
        }
        // Within 320 units a team-mate on any side will do; farther off he must be within 90
        // degrees of the person's facing.
        if (d2 >= 102400u && mtAngleDiffAbs(p->angleTo[i], p->facing) > 64) continue;
        // Leaves alone a team-mate who is already running fast at the ball, within 45 degrees,
        // while the team lacks it.
        if (taiTeamLacksBall(person) == 1 && m->runSpeed > fast(p) && mtAngleDiffAbs(m->moveDir, m->angleToBall) < 32) continue;
        if (m->actionState == ACT_7_MOVE_TO_POSITION && d2 > 262144u && m->distSqToBall > 147456u)
            holdToRun(m, p);
        else
            sendToSupport(m, p, 0);
    }
    // Restores all three words, so the caller sees the same meet data as before the search.
    mtBall->meetX = meet[0];
    mtBall->meetZ = meet[1];
    mtBall->meetFrames = meetFrames;
}

// --- speeds ---

int32_t plCarrySpeed(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // With the ball in state 0 a fast runner keeps his speed and the limits below are skipped.
    if (mtBall->state == 0 && p->runSpeed > fast(p)) return p->runSpeed;
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 7) {
        const int kind = motKindOfExtraMotion(uint16_t(mtMotionIdOf(p)));
        if (kind == 33 || kind == 34) return p->runSpeed;
        // A dropping ball close to the feet: keep a little more in hand.
        const bool dropping = !ballHigherThan(p, 48) && std::fabs(mtBall->vertSpeed) > 3008.0f;
        // Adds to the speed up to topSpeed; the floor on return is applied last. When fresh, 3000
        // + 1536 = 4536 is raised to 5376.
        const int32_t v = mtMinInt(p->runSpeed + (dropping ? 1024 : 1536), p->topSpeed);
        return mtMaxInt(v, (448 - int32_t(p->tiredness)) * 12);
    }
    // Reached when the person moves at an angle to his facing. Motion 46 gains 512 and others lose
    // a tenth, so 5000 becomes 4500; a fresh person still gets at least 4352.
    const int32_t v = mtMotionIdOf(p) == 46 ? p->runSpeed + 512 : p->runSpeed * 90 / 100;
    return mtMaxInt(v, fast(p));
}

// The angle t runs from 0, straight ahead, to 128, straight behind. The tests are ordered: an
// early match returns 97 percent of topSpeed, or all of it for a fast runner going nearly
// straight.
int32_t plApproachSpeedForAngle(int person, uint32_t t) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t near = p->topSpeed * 97 / 100;
    if (t <= 16 && p->runSpeed > (576 - int32_t(p->tiredness)) * 12) return p->topSpeed;
    if (mtLastToucher() == p->index && mtMotionIn(mtBall->touchKind, {0, 11, 15})) return near;
    if (t < 41 && ballOnGroundNow()) return near;
    if (t <= 16) return near;
    int32_t v = t > 112 ? near : mtMaxInt(p->runSpeed * 97 / 100, top(p));
    // The wider the angle past 96, the more the approach slows.
    if (t >= 97) v = int32_t(int64_t(v) * 64 / (int64_t(t - 96) / 2 + 64));
    return v;
}

// Finds when the ball has come down to a playable height and where, then the speed that brings the
// person near that spot in the same number of steps.
int32_t plSpeedUnderHighBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // With the active opponent beyond 512 units the ball may drop lower, to the stature limit;
    // with him closer the height comes from the ability scaling.
    const float limit = plDistToOppActive(person) > 512u * 512u ? -float(heightLimit(p, 64))
                                                                : float(actScaleByAbility36(person, -384));
    const int steps = mtMinInt(taiFramesToSteps(128), ballPathLength() - 1);
    // If the ball does not come down within the window, the last step looked at is used. The
    // minimum of 1 keeps the final division valid.
    int k = steps > 0 ? steps : 1;
    for (int f = 1; f <= steps; ++f)
        if (mtBall->predY[f] >= limit) {
            k = f;
            break;
        }
    const int i = predIndex(k);
    const double far = std::sqrt(mtDistSqExact(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]));
    // Stops 96 units short of the landing spot; a person already closer gets speed 0.
    int64_t D = int64_t(far) - 96;
    if (D < 0) D = 0;
    if (p->distSqToBall <= 102400u) {
        // Within 320 units of the ball the way is shortened in proportion: at 160 units, a
        // distance of 200 becomes 100.
        D = int64_t(std::sqrt(double(p->distSqToBall))) * D / 320;
    } else {
        // Otherwise the same easing applies if the ball will be within 320 units of his present
        // place a few steps ahead.
        const int j = predIndex(FrameStepTable[8]);
        const int64_t dx = int64_t(mtBall->predX[j] - p->pos[0]), dz = int64_t(mtBall->predZ[j] - p->pos[2]);
        const int64_t d2 = dx * dx + dz * dz;
        if (d2 <= 102400) D = int64_t(std::sqrt(double(d2))) * D / 320;
    }
    // Pitch units over k steps as a run speed.
    return int32_t(float(D) * plSpeedScale() / float(k));
}

int32_t plTurnSpeedLimit(int person, uint32_t a, uint32_t b, int32_t speed, int32_t k) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->runSpeed < 2049) return speed;
    const uint32_t t = mtAngleDiffAbs(a, b);
    // Beyond about 134 degrees the speed is capped at 1024, whatever k is.
    if (t > 95) return mtMinInt(speed, 1024);
    if (t < 17) return speed;
    // Angles up to 32 count half. With speed 6000 and k = 64, t = 32 gives 6000 x 64 / 80 = 4800,
    // while t = 64 gives 3000.
    const int32_t tt = t > 32 ? int32_t(t) : int32_t(t) / 2;
    const int32_t den = tt + k;
    return den < 1 ? speed : int32_t(int64_t(speed) * k / den);
}

void plSlowForTurn(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t d = mtAngleDiff(p->moveDir, dir & 0xFFFFu);
    if (d > 16) p->runSpeed = int32_t((int64_t(32768) - d) * p->runSpeed / 32768);
}

// The radius peaks at the side: 128 at t = 32, 192 at t = 64, 130 at t = 95, then a drop to 64
// from 96 on. A keeper coming out who touched the ball last gets 256 when it is nearly ahead.
int32_t plReachByAngle(int person, uint32_t t) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtLastToucher() == p->index && p->actionState == GK_157_COME_OUT && t < 33) return 256;
    if (t >= 96) return 64;
    return (96 - std::abs(int32_t(t) - 64)) * 2;
}

// The floor depends on the motion now playing, so the kick motion must be started before this is
// asked.
int32_t plMinKickSpeed(int person, int32_t v) {
    const uint32_t m = mtMotionIdOf(mtPerson(uint32_t(person)));
    const int32_t floor = m == 10 ? 22528 : mtMotionIn(m, {201, 202, 238, 580}) ? 17408 : 12288;
    return mtMaxInt(v, floor);
}

// The test ensures a divisor of at least 1: (100, 9, 4) gives 100 / 5 = 20, and (100, 4, 4) gives
// 100 back.
int32_t plDivIfAbove(int32_t a, int32_t b, int32_t c) { return b <= c ? a : a / (b - c); }
int32_t plDivIfPositive(int32_t a, int32_t b) { return b < 1 ? a : a / b; }
// The caller names the answer for an empty count, so a motion of length 0 yields that value
// instead of a division by zero.
int32_t plDivByCount(int32_t num, int32_t count, int32_t none) { return count > 0 ? num / count : none; }

// --- turn rates ---

uint16_t plTurnPerFrameOfMotion(int motion, int32_t degrees) {
    return uint16_t(plDivByCount(degrees * 182, sysMotionLength(motion), 0));
}

// Counts match steps at the motion's present speed, not motion frames, and spreads the turn over
// the whole motion even if part of it has been played.
int32_t plTurnPerFrameForMotion(int person, int32_t degrees) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const int steps = motFramesAtSpeed(float(sysMotionLength(p->motion->motionId)), p->motion->speed);
    return plDivByCount(degrees * 182, steps, 0);
}

int32_t plTurnRateToDir(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    // Only the frames still to play count, so the turn is finished when the motion ends. With none
    // left the rate is 0.
    const float left = float(sysMotionLength(p->motion->motionId)) - p->motion->frame;
    const int steps = motFramesAtSpeed(left, p->motion->speed);
    return plDivByCount(int32_t(mtAngleDiff(p->facing, dir & 0xFFFFu)), steps, 0);
}

int32_t plTurnPerFrameAfterEvent(int person, int32_t degrees) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const MotionHeader* h = sysMotionGetHeader(p->motion->motionId);
    const int32_t event = h ? int32_t(h->eventFrame) : 0;
    const float after = float(sysMotionLength(p->motion->motionId) - 2 * event);
    // A motion whose event frame is at or past its end leaves nothing to turn in.
    const int steps = after > 0.0f ? motFramesAtSpeed(after, p->motion->speed) : 0;
    return plDivByCount(degrees * 182, steps, 0);
}

// --- fatigue and ability variation ---

void plAddFatigue(int person, int32_t amount) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Standing persons and stoppages change nothing, whichever sign the amount has.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || p->runSpeed == 0) return;
    SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return;
    if (amount < 0) {
        // Only losses grow with the weather, by at most 10 percent. A temperature of 33 and a
        // second value of 90 give 5 + 3 = 8, turning -200 into -216.
        int32_t w = int32_t(taiGetTemperature() - 28.0f) + (int32_t(taiGetEnvironmentValue2()) - 60) / 10;
        w = w < 0 ? 0 : w > 10 ? 10 : w;
        amount = amount * (100 + w) / 100;
    }
    const float step = sysMotionBaseStep();
    const int32_t cost = int32_t(float(amount) * step);
    // The sum is taken in 64 bits so that a cost larger than the pool shows as negative and is cut
    // to 0 instead of wrapping to a huge stamina.
    const int64_t pool = int64_t(sq->stamina) + cost;
    sq->stamina = pool < 0 ? 0u : pool > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(pool);
    sq->summedCost += uint32_t(cost);  // a running total: wraps, never clamped
}

int32_t plAbilityJitter(int person, int32_t amount) {
    const int32_t a = accuracy(mtPerson(uint32_t(person)));
    // Lower accuracy widens the result. Accuracy 98 and amount 100 give 25, halved to 12, so the
    // answer is 12 plus a draw from mtRandom(12).
    const int32_t v = ((198 - a) / 2 * amount / 200) * 5 / 10;
    return mtRandom(v) + v;
}

int32_t plJitter40(int32_t n) {
    const int32_t v = (n / 2) * 8 / 10;
    return mtRandom(v) + v;
}

// The result rests on the squad record's stamina alone; the ball plays no part. Both divisions
// drop their remainder: scale 120 at rate 50 gives 2, stamina 3500 gives 3, and the answer is 6.
int32_t plBallCloseness(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    if (!sq) return 0;
    const int32_t perFrame = plDivByCount(int32_t(sq->staminaScale), mtRateByte, 0);
    return perFrame * int32_t(sq->stamina / 1000u);
}

int32_t plKickAngleError(int person, int32_t amount, int32_t cls) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const uint32_t m = mtMotionIdOf(p);
    // Some motions replace the caller's class. A higher class means a larger divisor and so a
    // smaller error.
    int32_t c = cls;
    if (m == 796)
        c = 8;
    else if (m == 492 || m == 495)
        c = 6;
    else if (m == 874)
        c = 2;
    else if (m == 873 && BallTouchTimer >= float(taiFramesToSteps(48)) && b.speed < 12288 && b.vertSpeed > 0.0f &&
             b.vertSpeed < 12032.0f)
        c = 4;
    int32_t divisor = c * 256;
    // A smaller divisor means a larger error: the contact flag raises it by about four tenths.
    if (p->contactFlag) divisor = divisor * 7 / 10;
    const int32_t a = accuracy(p);
    const int32_t u = (198 - a) / 2 * amount / 198;
    // Two draws in this order: the spread of the amount, then of u.
    const int32_t r1 = mtRandom(amount * 2 / 10);
    const int32_t r2 = mtRandom(u / 2);
    // Accuracy 80 and amount 48 make u = 14. With both draws 0 the sum is 9 + 3 = 12, so e is
    // 3072, and class 1 then gives 3072 / 320 = 9.
    const int32_t e = ((100 - a) * amount / 100 + r1 + r2 + u / 4) * 256;
    // Accuracy raises the speed that counts as fast: 18784 at accuracy 80. A faster ball also
    // stays difficult longer: speed 20480 gives 20 + 48 = 68 frames.
    if (b.speed > 16384 + 30 * a && BallTouchTimer < float(taiFramesToSteps((b.speed - 15360) / 256 + 48))) {
        // A fast ball touched recently.
        const int lucky = mtChance(int16_t(a - 70));
        // The chance has been drawn by now whether or not the ball qualifies, so moving that draw
        // into this test would change the random sequence.
        if (BallTouchTimer >= float(taiFramesToSteps(48)) && b.vertSpeed > 3008.0f && lucky)
            return e / mtMaxInt(divisor * 7 / 10, 320);
        if (BallTouchTimer >= float(taiFramesToSteps(40)) &&
            b.speed <= (taiStepsToFrames(int(BallTouchTimer)) + 160) * 128)
            divisor = 448 + mtRandom(128);
        else
            divisor = 272 + mtRandom(48);
    }
    // The floor of 320 applies to class 1 as well, whose own divisor is 256, and it keeps class 0
    // from dividing by zero.
    return e / mtMaxInt(divisor, 320);
}

// The sign of x is dropped and its size capped at 48, so the answer does not say to which side the
// kick strays.
int32_t plKickAngleErrorSmall(int person, int32_t x) { return plKickAngleError(person, mtMinInt(std::abs(x), 48), 1); }

int32_t plTouchLift(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int32_t a = accuracy(p);
    const float vs = b.vertSpeed;
    if (mtMotionIn(mtMotionIdOf(p), {56, 69, 70, 84})) {
        if (vs < 0.0f && !mtChance(int16_t(ability(p, ABIL_C14, 40))))
            return mtRandom(int32_t(vs * 7.0f / 1880.0f));  // n + 1 .. 0, not clamped
        // The predicted height is negative for a ball in the air, so a higher ball lowers this
        // value before the limit of 24 either way.
        return clamp24(int32_t(b.predY[0] / float(16 - mtRandom(a / 12))) + 2);
    }
    const bool holder = BallHolder == p->index;
    int32_t v;
    if (!holder && !mtChance(int16_t(a)))
        v = int32_t(2.0f - vs / 376.0f);
    else if (!ballHigherThan(p, 48))
        v = int32_t(2.0f - vs / 752.0f);
    else
        v = int32_t(-2.0f - b.predY[0] / float(16 - mtRandom(a / 12)));
    // Anyone but the holder gets up to 8 more, the full amount when he faces against the ball's
    // travel: 128 / 16.
    if (!holder) v += int32_t(mtAngleDiffAbs(p->facing, b.dir) / 16);
    return clamp24(v);
}

// --- kick shaping ---

uint32_t plLimitKickDir(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    const bool mirror = p->motion && p->motion->mirror;
    dir &= 0xFFFFu;
    if (m == 255 || m == 261) {
        // The back-heel motions are limited around the facing itself, with no offset and so no
        // mirroring.
        const uint32_t most = m == 255 ? kBackHeelTurn : kBackHeelTurnB;
        return mtAngleApproach(dir, p->facing, most);
    }
    if (m == 179 || m == 180) return mtAngleApproach(dir, (p->facing + 32768u) & 0xFFFFu, 6144);  // never mirrored
    const KickCone* k = kickConeOf(m);
    // A motion without a cone lets the wanted direction through unchanged.
    if (!k) return dir;
    const int32_t off = mirror ? -k->offset : k->offset;
    // With facing 8192 and motion 202 the centre is 14336, or 2048 when mirrored. The mask keeps
    // it valid below zero and past a full circle.
    const uint32_t centre = uint32_t(int32_t(p->facing) + off) & 0xFFFFu;
    return mtAngleApproach(dir, centre, k->cone);
}

// Multiplying x by s lets one comparison serve both sides; the last multiplication turns the
// result back into a pitch coordinate. The ranges start at 2 and 13, so persons 1 and 12 are left
// out.
float plFrontLineX(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = (p->side & 1) ? -1.0f : 1.0f;
    const int first = (p->side & 1) ? 13 : 2;
    float line = -kGoalLineX;
    for (int i = first; i < first + 10; ++i) {
        const PersonRecord* m = &mtPersons[i];
        if (i == p->index || !activeMotion(m)) continue;
        if (s * m->pos[0] > line) line = s * m->pos[0];
    }
    // The line is never more than 2048 units behind the person, even if his team-mates are all
    // farther back.
    const float floor = s * p->pos[0] - 2048.0f;
    return s * (line > floor ? line : floor);
}

int32_t plDashBoost(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // A person who was not the last to touch may fail a chance based on accuracy; with the first
    // active opponent within 256 units he then gets 2048 plus a draw, whatever the pad says.
    if (mtLastToucher() != p->index) {
        const int steady = mtChance(int16_t(accuracy(p) - 30));
        if (!steady && plDistToOppActiveFirst(person) <= 256u * 256u) return 2048 + mtRandom(2048);
    }
    if ((BallHolder != 0 && BallHolder != p->index) || mtMotionIn(mtBall->touchKind, {10, 11, 15}) || mtMotionIdOf(p) == 802 ||
        p->actionState == ACT_2_FIRST_TOUCH || SideOutOfPossession[p->team & 1] || !(p->heldWord & 0x800u))
        return 0;
    return 4096;
}

// A fresh press sets the hold to a fixed number of steps. Holding the button then lengthens it by
// one every few frames, up to 255.
void plDashHold(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->commandWord & 0x200u) {
        p->dashHold = FrameStepTable[6];
        return;
    }
    if ((p->heldWord & 0x200u) && everyNth(FrameStepTable[2]) && p->dashHold < 255) p->dashHold++;
    if (p->dashHold) {
        // The dash stays in force a while after the button is let go.
        p->heldWord |= 0x200u;
        // The hold runs down only while the pad points within about 18 degrees of the facing;
        // during a turn it is kept.
        if (mtAngleDiffAbs(plGetDir8(person), p->facing) < 13) p->dashHold--;
    }
}

uint8_t plTouchModeForPad(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = mtMotionIdOf(p);
    if ((BallHolder != 0 && BallHolder != p->index) || p->specialMove || m == 922 ||
        (taiGetControlState(person) && ForcedDirCode && (p->heldWord & 0x800u)))
        return 128;
    // The ball is judged some steps ahead rather than where it is now, clamped to the end of its
    // path.
    const int i = predIndex(FrameStepTable[10]);
    const double d2 = mtDistSqExact(p->pos[0], p->pos[2], mtBall->predX[i], mtBall->predZ[i]);
    const uint32_t pad = plGetDir8(person);
    // A slow, high ball close by with the pad pulled 90 degrees or more off the facing gives 255.
    // This must precede the distance and holder tests, which could answer otherwise.
    if (mtBall->speed < 4096 && d2 <= 288.0 * 288.0 && ballHigherThan(p, 96) && ForcedDirCode &&
        mtAngleDiffAbs(pad, p->facing) >= 64)
        return 255;
    if (d2 > 512.0 * 512.0) return 255;
    if (BallHolder != 0) return 128;
    // Reached only for a loose ball within 512 units: a pad within about 67 degrees of the ball's
    // travel gives 255.
    if (mtAngleDiffAbs(pad, mtBall->dir) < 48) return 255;
    return 128;
}

// --- targets, pitch and accessors ---

void plSetTargetClamped(int person, float x, float z) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->targetX = x < -kTargetHalfLength ? -kTargetHalfLength : x > kTargetHalfLength ? kTargetHalfLength : x;
    p->targetZ = z < -kTargetHalfWidth ? -kTargetHalfWidth : z > kTargetHalfWidth ? kTargetHalfWidth : z;
}

void plSetTargetAhead(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // The table turns 32 frames into match steps, the unit that vel counts in.
    const float n = float(FrameStepTable[32]);
    plSetTargetClamped(person, p->pos[0] + p->vel[0] * n, p->pos[2] + p->vel[1] * n);
}

void plReturnToPitch(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const float x = p->pos[0], z = p->pos[2];
    const bool outZ = std::fabs(z) >= kOffPitchZ;
    if (!outZ && std::fabs(x) < kOffPitchX) return;
    // The holder is left alone, as is a person in run step 48 or one already on his way back.
    if (BallHolder == p->index || (p->actionState == ACT_1_RUN && p->actionStep == 48) ||
        (p->actionState == ACT_253_STOPPAGE_STAND && p->actionStep == kBackToPitchStep))
        return;
    // The way back is square to the line crossed; the side line wins when both are. From x 14000,
    // z 100 he heads for x 0, z 100.
    const uint32_t back = outZ ? mtAngleTo(x, z, x, 0.0f) : mtAngleTo(x, z, 0.0f, z);
    // Someone already moving within 90 degrees of the way back is not interrupted.
    if (mtAngleDiffAbs(p->moveDir, back) > 64) {
        p->actionState = ACT_253_STOPPAGE_STAND;
        p->actionStep = kBackToPitchStep;
    }
}

// Refreshes the stored bearings from present positions, so it has to run after the ball or the
// persons move. Record 0 is skipped.
void plUpdateBallDirAll() {
    for (int i = 1; i < MT_PERSONS; ++i) {
        PersonRecord* p = &mtPersons[i];
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    }
}

void plMarkKickMoment8() { KickMomentTimer = FrameStepTable[8]; }

void plClearApproachTimers(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->approachLatch = 0;
    p->timerA = 0;
    p->cmdHoldTimer = 0;
}

// Swaps the ball's meet point for the aim point when that lies farther along the person's run. An
// answer of 1 means the shared meet point has changed; its frame count has not.
int plPreferAimPoint(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    // The 32767 marker must be ruled out before the aim point is used as a coordinate.
    if (b.touchKind != 1 || b.possessionCountdown < 2 || BallAimPoint[0] == 32767) return 0;
    const float ax = float(BallAimPoint[0]), az = float(BallAimPoint[1]);
    const float mx = mtBall->meetX, mz = mtBall->meetZ;
    // An aim point closer to the ball than the meet point is refused.
    if (mtDistSqExact(b.pos[0], b.pos[2], ax, az) < mtDistSqExact(b.pos[0], b.pos[2], mx, mz)) return 0;
    if (p->actionState == ACT_4_SHOT && mtAngleDiffAbs(p->angleToBall, b.dir) >= 111) return 0;
    if (mtAngleDiffAbs(p->moveDir, p->refDir) >= 32 || p->runSpeed <= 2048) return 0;
    // Along the movement: the larger projection on moveDir is the farther on.
    const double a = double(p->moveDir) * 2.0 * 3.14159265358979 / 65536.0;
    // The z axis runs against the angle, hence the minus: direction 16384 points to x 0, z -1.
    const double ux = std::cos(a), uz = -std::sin(a);
    const double aim = (ax - p->pos[0]) * ux + (az - p->pos[2]) * uz;
    const double meet = (mx - p->pos[0]) * ux + (mz - p->pos[2]) * uz;
    if (!(aim > meet)) return 0;
    mtBall->meetX = ax;
    mtBall->meetZ = az;
    return 1;
}

void plTouchReleaseRun(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    SideOutOfPossession[p->team & 1] = 0;
    p->touchMode = 0;
    // The contact speed goes in before the movement and ContactDir after it, so this step still
    // moves along the old direction.
    p->runSpeed = p->motionSpeed = ContactSpeed;
    if (taiIsMotionInGroupA(int(mtMotionIdOf(p)))) actApplyMotionMovement(person);
    p->moveDir = ContactDir;
}

// Unlike plTouchReleaseRun it leaves runSpeed as it was and applies the movement whatever the
// motion is.
void plTouchRelease(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    SideOutOfPossession[p->team & 1] = 0;
    p->touchMode = 0;
    p->motionSpeed = ContactSpeed;
    actApplyMotionMovement(person);
    p->moveDir = ContactDir;
}

void plStandIfCounterFull(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->motion && p->motion->playCount == 255) sysMotionStart(p->motion, 0, 0);
}

void plTurnToBallOffset(int person, uint32_t step, uint32_t offset) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool mirror = p->motion && p->motion->mirror;
    // The offset changes sign with the mirrored motion, so both versions turn the matching side to
    // the ball.
    const uint32_t to = (mirror ? p->angleToBall - offset : p->angleToBall + offset) & 0xFFFFu;
    p->facing = p->moveDir = uint16_t(mtAngleApproachScaled(to, p->facing, step));
}

int plParam8Bit17(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    return sq && (mtAbilityBits(sq->ability, ABIL_I17_FLAG)) ? 1 : 0;
}

uint16_t plGetOppGoalDir(int person) { return mtPerson(uint32_t(person))->oppGoalDir; }
uint16_t plGetOwnGoalDir(int person) { return mtPerson(uint32_t(person))->ownGoalDir; }
uint32_t plGetOppGoalDist2(int person) { return mtPerson(uint32_t(person))->oppGoalDist2; }
uint32_t plGetOwnGoalDist2(int person) { return mtPerson(uint32_t(person))->ownGoalDist2; }

// Both values are squared distances, so they compare directly without a root.
uint32_t plMinOppGoalOrKeeperDist2(int person) {
    const uint32_t g = plGetOppGoalDist2(person), k = plDistToOppKeeper(person);
    return g < k ? g : k;
}

int plSideSlotOf(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->index == 0) return 0;
    // Gives 0 to 10 within the side: person 5 gives 4 and person 16 also gives 4. Index 0 is
    // answered earlier, as it would come out as -1 here.
    return p->index - (p->index <= 11 ? 1 : 12);
}

// The per-person hook it runs for the opponents is empty: nothing changes.
void plEmptyOppStep(int) {}
