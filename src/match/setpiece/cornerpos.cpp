#include "match/setpiece/cornerpos.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/common/shared.h"
#include "match/ai/markpos.h"
#include "match/camera/tactics/takers.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/random.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"  // mtClockStartFrame
#include "match/core/proximity.h"    // mtGetSideGoalsForTie
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/laneinjury.h"
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/taker.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/formplace.h"
#include <cstdint>
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/goalline.h"  // plGoalCreditTest
#include "match/teamai/goalframe.h"  // mtPostRestartKind, mtPostedRestartKind
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/predicates.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/object.h"  // OBJ_SETUP

uint8_t CornerPostDefenders[2];

namespace {

constexpr float kQuarter = 6732.5f;
constexpr float kKeeperX = 13209.0f;
constexpr float kBoxX = 9241.0f, kBoxZ = 5160.0f;  // the penalty area's front and side
constexpr float kDeep = 8473.0f;
constexpr float kPenaltySpot = 10649.0f;

float signOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool isKeeper(int n) { return n == 1 || n == 12; }
bool motionActive(const PersonRecord* p) { return p->motion && p->motion->active; }
uint32_t situation() { return mtGetSeqState(SEQ_1_SITUATION); }
int groupFirst(const PersonRecord* p) { return (p->side & 1) ? 12 : 1; }
bool sameGroup(const PersonRecord* a, const PersonRecord* b) { return ((a->side ^ b->side) & 1) == 0; }
// A player whose display object is set up and drawn (state 2), not one of
// his side's nearest pair.
bool drawnOutsideNearestPair(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const uint8_t* pair = SideNearestPair[p->side & 1];
    if (person == pair[0] || person == pair[1]) return false;
    return p->motion && p->motion->object && p->motion->object->state == OBJ_SETUP;
}
float clampAbs(float v, float limit) { return std::fabs(v) > limit ? limit * signOf(v) : v; }

// Outside a restart with a spot of its own the taker's target stands for it.
void spot(float* x, float* z) {
    *x = mtPersonAt(SetPieceKicker)->targetX;
    *z = mtPersonAt(SetPieceKicker)->targetZ;
    taiGetRestartSpot(x, z, SetPieceKicker == MT_PERSON_NONE ? 1 : SetPieceKicker);
}

void put(float x, float z) {
    MarkPointX = x;
    MarkPointZ = z;
}

bool usable(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq && sq->usable && !sq->unavailable;
}

int32_t placementAbility(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_PLACEMENT), 20)) : 20;
}

// How far back the defending side drops at a throw-in, by the spot's depth.
float byDepth(float ax, float nearBack, float midBack, float farBack) {
    return ax <= kQuarter ? nearBack : ax <= kDeep ? midBack : farBack;
}

// The side not taking the throw: cover the ball's side, stay goal-side of
// the thrower's forwards and never deeper than the edge of the six-yard area.
void throwInDefender(PersonRecord* p, float sx, float sz, float& x, float& z) {
    const float s = mtSideBitSign(p), ax = std::fabs(sx);
    const int slot = p->formationPos;
    const bool ownHalf = plFocusInOwnHalf(p->index) != 0;
    if (slot <= 9 || slot == 15 || slot == 16) {
        z = mtLerp10(z, sz, 1);
        if (ownHalf) {
            const float before = x;
            x -= s * byDepth(ax, 1024.0f, 1792.0f, 1792.0f);
            z *= ax <= kQuarter ? 0.8f : ax <= kDeep ? 0.6f : 0.4f;
            if (s * before >= s * sx && s * x < s * sx) x = sx;
            if (ax > kBoxX) x = (x + sx) * 0.5f;
        }
        const float front = TeamLines[(p->side & 1) ^ 1].foreLine;
        if (s * x > s * (front - 1280.0f * s)) x = front - 1280.0f * s;
        const bool inOwnBox = s * x <= -kBoxX && std::fabs(z) < kBoxZ;
        if (inOwnBox && s * (x - front) < -1792.0f) x = front - 1792.0f * s;
        if (s * x < -11289.0f) x = -11289.0f * s;
    } else {
        const bool mid = slot <= 23;
        if (ownHalf) x -= s * (mid ? byDepth(ax, 768.0f, 1664.0f, 1792.0f) : byDepth(ax, 768.0f, 1536.0f, 1792.0f));
        const float rear = TeamLines[p->side & 1].rearLine2;
        if (mid) x = mtLerp100(x, rear, ax / 768.0f);
        const int role = actRoleClass(p->index, 0);  // the set pieces read role class by the first role byte
        if (role == 0) x = mtLerp10(x, rear, 5);
        else if (role == 1) x = mtLerp10(x, rear, 2);
        if (mid && ax > kQuarter) z *= 0.8f;
    }
    x = mtLerp10(x, sx, 1);
}

// The side taking the throw pushes up, the more the deeper the throw.
void throwInAttacker(PersonRecord* p, float sx, float sz, float& x, float& z) {
    const float s = mtSideBitSign(p), ax = std::fabs(sx);
    const int slot = p->formationPos;
    const bool strictOwn = plFocusInOwnHalfStrict(p->index) != 0;
    const float level = float(SideTacticLevel[p->team & 1]);
    if (slot == 8 || slot == 9) {
        if (strictOwn) x += 1024.0f * s;
        if (ax > kQuarter && (z >= 0.0f) == (sz >= 0.0f)) x += 2560.0f * s;
    }
    if (slot == 15 || slot == 16) x += 640.0f * s * level;
    if (slot >= 10 && slot <= 16 && strictOwn) {
        x += 768.0f * s;
        if (ax > kDeep) x += 1536.0f * s;
        else if (ax >= kQuarter) x += 768.0f * s;
    }
    if (slot >= 17) {
        x += 1024.0f * s;
        if (ax > kDeep) x += 1280.0f * s;
        else if (ax >= kQuarter) x += 512.0f * s;
        x += 512.0f * s * level;
    }
    if (slot <= 9 && ax > kQuarter) x += (ax <= kDeep ? 640.0f : 1280.0f) * s;
    if (slot < 29) {
        x = mtLerp10(x, sx, 1);
        z = mtLerp10(z, sz, 1);
    } else {
        z = mtLerp10(z, -sz, 1);
    }
}

}  // namespace

void spCornerPosReset() {
    CornerPostDefenders[0] = CornerPostDefenders[1] = 0;
    NearestToBallPerson = MT_PERSON_NONE;
}

bool spKickerUnfit(int person) {
    const PersonRecord* p = mtPersonAt(person);
    return !motionActive(p) || !usable(p) || isKeeper(p->index) || p->actionState == ACT_70_FOULED_PLAYER;
}

void spPickThrowInTakerModeFive() {
    if (SetPieceKicker == 0 || SetPieceKicker == MT_PERSON_NONE) {
        for (int i = 2; i <= 22 && (SetPieceKicker == 0 || SetPieceKicker == MT_PERSON_NONE); i++)
            if (!isKeeper(i) && mtPersonSquad(mtPersonAt(i))) SetPieceKicker = uint8_t(i);
    }
    if (spKickerUnfit(SetPieceKicker)) {
        const int first = groupFirst(mtPersonAt(SetPieceKicker));
        int found = 0;
        for (int i = first + 1; i < first + 11 && !found; i++)
            if (!spKickerUnfit(i) && taiIsPersonEnabled(i)) found = i;
        // Nobody fit: someone on show who is not already on the ball.
        for (int i = first + 1; i < first + 11 && !found; i++)
            if (drawnOutsideNearestPair(i)) found = i;
        if (found) SetPieceKicker = uint8_t(found);
    }
}

int spThrowInForwardGivesWay(int kicker) {
    const PersonRecord* k = mtPersonAt(kicker);
    if (k->formationPos < 29) return kicker;
    const uint8_t second = taiSideActivePair[k->side & 1][1];
    if (second == MT_PERSON_NONE || second == 0) return kicker;
    // Mode five's option word locks its own set-piece people: there the
    // second active person takes over only while he is on the pitch.
    const bool locked = mtGameModeWord == 5 && mtMode5IsSpecialTask();
    if (locked && !motionActive(mtPersonAt(second))) return kicker;
    return second;
}

void spPickThrowInTaker() {
    if (mtGameModeWord == 5) spPickThrowInTakerModeFive();
    SetPieceKicker = uint8_t(spThrowInForwardGivesWay(SetPieceKicker));
    SetPieceKicker = uint8_t(plPickThrowInTaker(SetPieceKicker));
}

void spSetupThrowIn() {
    if (takerPlace != MT_PERSON_NONE)
        SetPieceKicker = uint8_t(groupFirst(mtPersonAt(SetPieceKicker)) + takerPlace);
    if (SetPieceKicker == 0 || SetPieceKicker == MT_PERSON_NONE || spKickerUnfit(SetPieceKicker)) spPickThrowInTaker();
    takerPlace = uint8_t(SetPieceKicker - groupFirst(mtPersonAt(SetPieceKicker)));
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    for (int i = 1; i <= 22; i++) {
        if (!taiIsPersonEnabled(i)) continue;
        PersonRecord* p = mtPersonAt(i);
        aiSetBehaviour(i, BEH_3_THROW_IN);
        spPlaceForThrowIn(i);
        float x = MarkPointX, z = MarkPointZ;
        const int wideSlot = plFocusBeyond6016(i) ? 23 : 28;
        if (i != SetPieceKicker && sameGroup(p, k) && p->formationPos > wideSlot) z *= 0.5f;
        if (std::fabs(x) > MT_HALF_LENGTH) x = kKeeperX * signOf(x);
        if (std::fabs(z) > MT_HALF_WIDTH) z = kDeep * signOf(z);
        // A loose player stands a little off his exact place.
        const int32_t spread = (355 - placementAbility(p)) * 4;
        x += float(mtRandomSpread(spread));
        z += float(mtRandomSpread(spread));
        spSetTarget(i, int32_t(x), int32_t(z));
    }
}

void spPlaceForThrowIn(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    if (isKeeper(person)) return put(-kKeeperX * s, 0.0f);
    if (person == SetPieceKicker) return put(sx, sz);
    if (p->behaviour == BEH_3_THROW_IN && (p->behaviourSub == 3 || p->behaviourSub == 4)) {
        // The short runner offers himself 2048 along the line towards goal.
        const uint32_t a1 = mtAngleTo(sx, sz, kPenaltySpot * s, 0.0f);
        const uint32_t a2 = mtAngleTo(sx, sz, sz, 0.0f);
        const uint32_t r = ((a1 - a2) & 0xffffu) > 0x8000u ? a1 : (2 * a2 - a1) & 0xffffu;
        return put(sx + float(mtCosMul(r, 2048)), sz + float(mtNegSinMul(r, 2048)));
    }
    if (p->behaviour == BEH_3_THROW_IN && (p->behaviourSub == 7 || p->behaviourSub == 8)) {
        const uint32_t a = mtAngleTo(sx, sz, -kPenaltySpot * s, 0.0f);
        return put(sx + float(mtCosMul(a, 3328)), sz + float(mtNegSinMul(a, 3328)));
    }
    if (p->behaviour == BEH_39_MARK && p->aiTargetPerson >= 1 && p->aiTargetPerson <= 22) {
        const PersonRecord* t = mtPersonAt(int(p->aiTargetPerson));
        return put(t->pos[0] - 256.0f * s, t->pos[2]);
    }
    taiPlacePerson(person);
    float x = aiPointX, z = aiPointZ;
    if (sameGroup(p, mtPersonAt(SetPieceKicker))) throwInAttacker(p, sx, sz, x, z);
    else throwInDefender(p, sx, sz, x, z);
    if (std::fabs(z) > kBoxZ) z = mtLerp10(z, kBoxZ * signOf(z), int(std::fabs(x) * 10.0f / MT_HALF_LENGTH));
    put(clampAbs(x, 13417.0f), clampAbs(z, 8681.0f));
}

// ---- corner ----

namespace {

constexpr uint8_t kPartnerListA[21] = {29, 22, 15, 8, 25, 18, 11, 24, 17, 10, 32, 37, 26, 31, 36, 33, 16, 23, 19, 12, 38};
constexpr uint8_t kPartnerListB[21] = {30, 23, 16, 9, 27, 20, 13, 28, 21, 14, 34, 39, 26, 35, 40, 33, 15, 22, 19, 12, 38};
// The corner runners by order index: x along the spot's x, z along the spot's z.
constexpr float kRunnerSpots[7][2] = {{12057, 768}, {11033, 0}, {12057, -768}, {10265, 1641},
                                      {10265, -1641}, {7193, 0}, {8217, 939}};

bool activeMate(const PersonRecord* k, int i) {
    const PersonRecord* p = mtPersonAt(i);
    return i != k->index && sameGroup(p, k) && motionActive(p) && p->actionState != ACT_255_INACTIVE;
}

float cornerDefenderX(int slot) {
    if (slot <= 7) return 13337.0f;
    if (slot <= 9) return 12057.0f;
    if (slot <= 14) return 9753.0f;
    if (slot <= 16) return 8217.0f;
    if (slot <= 21) return 7193.0f;
    if (slot <= 23) return 6681.0f;
    if (slot <= 28) return 6169.0f;
    return 4633.0f;
}

float cornerDefenderZ(int slot) { return slot <= 7 ? 0.3f : slot <= 9 ? 0.5f : slot <= 14 ? 0.3f : slot <= 16 ? 0.5f : slot <= 28 ? 0.6f : 1.0f; }

// The attacking keeper's corner: he joins the attack when his side needs a
// goal and sets up for one, else waits at his quarter line.
constexpr float kKeeperUpX = 11417.0f;       // 8 m out, with mates around him to cover
constexpr float kKeeperUpAloneX = 10649.0f;  // the penalty spot, without them
constexpr float kKeeperMatesRange = 1024.0f;
constexpr int kKeeperMatesNeeded = 2;
constexpr int kKeeperUpLevel = 2;            // attacking levels above this send him
constexpr uint32_t kKeeperFreshCondition = 180;
constexpr uint32_t kConditionScale = 255;
constexpr int kDutyStaysPut = 3;             // a player with a duty code above this keeps his place
constexpr float kVariantX = 9241.0f;         // the corner variant draws the runners to the area's edge

// The keeper's condition on 0..255: the share of his stamina left.
uint32_t keeperCondition(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq || sq->maxStamina == 0) return 0;
    return uint32_t(std::min<uint64_t>(uint64_t(sq->stamina) * kConditionScale / sq->maxStamina, kConditionScale));
}

bool keeperGoesUp(const PersonRecord* p) {
    const int team = p->team & 1;
    const int32_t lead = mtGetSideGoalsForTie(team) - mtGetSideGoalsForTie(team ^ 1);
    if (mtCornerFlagWord == 0 || mtClockStartFrame != 0 || lead < -1 || lead > 0) return false;
    if (SideTacticLevel[team] <= kKeeperUpLevel) return false;
    const int role = actRoleClass(p->index, 0);
    return role == 2 || (role == 1 && lead < 0 && keeperCondition(p) >= kKeeperFreshCondition);
}

int matesNear(const PersonRecord* p, float range) {
    int n = 0;
    for (int i = groupFirst(p); i < groupFirst(p) + 11; i++) {
        const PersonRecord* m = mtPersonAt(i);
        if (i != p->index && motionActive(m) && m->actionState != ACT_255_INACTIVE &&
            mtDistSqInt(p->pos[0], p->pos[2], m->pos[0], m->pos[2]) < int64_t(range * range))
            n++;
    }
    return n;
}

}  // namespace

void spPickCornerPartner() {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const uint8_t* list = mtSideBitSign(k) == signOf(sz) ? kPartnerListB : kPartnerListA;
    // Mode five's option word keeps its own set-piece people: no partner.
    if (mtGameModeWord == 5 && mtMode5IsSpecialTask()) {
        SetPiecePartner = MT_PERSON_NONE;
        return;
    }
    SetPiecePartner = 0;
    for (int e = 0; e < 21 && SetPiecePartner == 0; e++)
        for (int i = groupFirst(k); i < groupFirst(k) + 11; i++)
            if (activeMate(k, i) && mtPersonAt(i)->formationPos == list[e]) {
                SetPiecePartner = uint8_t(i);
                break;
            }
    // A mode-five player left out of the drill partners nobody.
    if (SetPiecePartner != 0 && !taiIsPersonEnabled(SetPiecePartner)) SetPiecePartner = MT_PERSON_NONE;
}

void spPlaceForCorner(int person) {
    PersonRecord* p = mtPersonAt(person);
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    const float s = mtSideBitSign(p);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    const float xs = signOf(sx), zs = signOf(sz);
    float x = 0.0f, z = 0.0f;
    if (person == SetPieceKicker) return put(sx, sz);  // the taker's spot is by the flag itself
    if (SetPiecePartner != 0 && person == SetPiecePartner) {
        x = 11801.0f * s;
        z = 6440.0f * zs;
    } else if (isKeeper(person)) {
        z = 0.0f;
        if (!sameGroup(p, k) || mtGameModeWord == 5) x = -kKeeperX * s;  // on his line
        else if (!keeperGoesUp(p)) x = -kQuarter * s;
        else x = (matesNear(p, kKeeperMatesRange) >= kKeeperMatesNeeded ? kKeeperUpX : kKeeperUpAloneX) * s;
    } else if (sameGroup(p, k)) {
        taiPlacePerson(person);
        x = aiPointX;
        z = aiPointZ;
        // The set-piece role the roles pass gave him (not his formation role).
        const uint32_t role = p->aiReactTimer;
        if (role == SP_ROLE_COVER) {
            x = -512.0f * s;
            z *= 0.5f;
        } else if (role == SP_ROLE_MIDFIELD) {
            x = TeamLines[p->side & 1].foreLine / 2.0f - 1024.0f * s;
            z *= 0.5f;
        } else if (role == SP_ROLE_RUNNER) {
            // The runners fill the box by their order index; the two on the
            // far side of the goal lean a little back towards the ball.
            const uint32_t order = std::min<uint32_t>(p->aiPlanTimer, 6);
            x = kRunnerSpots[order][0] * xs;
            z = kRunnerSpots[order][1] * zs;
            if (order == 2 || order == 4) z = mtLerp10(z, -0.1f * sz, 1.0f);
            if (mtCornerVariantByte) {
                x = (x + kVariantX * s) * 0.5f;
                z *= 0.5f;
            }
        } else {
            if (p->formationPos < 10) x = -512.0f * s;
            if (situation() != SIT_4_CORNER && p->fieldZone > kDutyStaysPut) {
                x = p->pos[0];
                z = p->pos[2];
            }
        }
    } else {
        taiPlacePerson(person);
        const int slot = p->formationPos;
        x = cornerDefenderX(slot) * xs;
        z = aiPointZ * cornerDefenderZ(slot);
        x = clampAbs(x, 12057.0f);
    }
    put(clampAbs(x, 13369.0f), clampAbs(z, 8345.0f));
}

void spPostCornerDefenders() {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    CornerPostDefenders[0] = CornerPostDefenders[1] = 0;
    const int first = (k->side & 1) ? 1 : 12;
    for (int i = first + 1; i < first + 11; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!motionActive(p) || p->actionState == ACT_255_INACTIVE) continue;
        if (p->formationPos >= 15 && (p->pos[2] >= 0.0f) == (sz >= 0.0f) && CornerPostDefenders[0] == 0) {
            CornerPostDefenders[0] = uint8_t(i);
            p->markTarget = 0;
            spSetTarget(i, int32_t(11033.0f * signOf(sx)), int32_t(5416.0f * signOf(sz)));
        } else if (p->formationPos >= 8 && CornerPostDefenders[1] == 0) {
            CornerPostDefenders[1] = uint8_t(i);
            p->markTarget = 0;
            p->aiPauseTimer = mtCornerPostMarkByte;
            spSetTarget(i, int32_t(13369.0f * signOf(sx)), int32_t(835.0f * signOf(sz)));
        }
    }
}

void spSetupCorner() {
    spPickCornerPartner();
    spAssignFreeKickRoles(0, 1);
    for (int i = 1; i <= 22; i++) {
        if (!taiIsPersonEnabled(i)) continue;
        aiSetBehaviour(i, BEH_1_CORNER_SETUP);
        spPlaceForCorner(i);
        spSetTarget(i, int32_t(MarkPointX), int32_t(MarkPointZ));
    }
    // Drills that bench players leave no back line to post at a corner.
    if (!taiModeFiveBenchesPlayers()) spPostCornerDefenders();
}

// ---- penalty ----

void spPlaceForPenalty(int person) {
    PersonRecord* p = mtPersonAt(person);
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    float sx = 0.0f, sz = 0.0f;
    spot(&sx, &sz);
    taiPlacePerson(person);
    float x = aiPointX, z = aiPointZ;
    const int slot = p->formationPos;
    const bool attacking = sameGroup(p, k);
    if (attacking) {
        if (slot < 8) {
            x = mtLerp10(x, sx, 2);
            if (x * sx < 0.0f) x = 0.0f;  // never past halfway
        } else if (slot <= 21) {
            x = mtLerp10(x, sx, 4);
        } else {
            x = mtLerp10(x, sx, 9);
            z = mtLerp10(z, sz, 5);
        }
    } else {
        x = mtLerp10(x, sx, slot < 24 ? 2 : 1);
        z *= 0.5f;
    }
    if (std::fabs(z) < kBoxZ && std::fabs(x) >= kBoxX) x = (attacking ? 9065.0f : 9145.0f) * signOf(sx);
    const float dx = x - sx, dz = z - sz;
    if (dx * dx + dz * dz < 2520.0f * 2520.0f) {
        const uint32_t a = mtAngleTo(sx, sz, x, z);
        x = sx + float(mtCosMul(a, 2504));
        z = sz + float(mtNegSinMul(a, 2504));
    }
    if (std::fabs(z) < 2344.0f) z += (2344.0f * signOf(z) - z) * 0.8f;
    p->aiJitterX = p->aiJitterZ = 0;
    aiMoveToPoint(person, x, z);
}

// The penalty is set up behind the black of its fade-out and none of its
// steps walks the players before the kick: each player on the pitch is put
// on the place his set-up gave him, the keepers on their lines between the
// posts, standing: the run that took him elsewhere carries him no further.
namespace {
void putPenaltyPersonsInPlace() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!usable(p) || !motionActive(p) || !taiIsPersonEnabled(i)) continue;
        p->pos[0] = p->targetX;
        p->pos[2] = p->targetZ;
        p->vel[0] = p->vel[1] = 0.0f;
        p->runSpeed = 0;
    }
}
}  // namespace

void spSetupPenalty() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!usable(p)) continue;
        aiSetBehaviour(i, BEH_6_PENALTY_WAIT);
        if (motionActive(p)) {
            p->targetX = p->pos[0];
            p->targetZ = p->pos[2];
        }
        if (isKeeper(i) && taiIsPersonEnabled(i)) {
            spSetTarget(i, int32_t(-13305.0f * mtSideBitSign(p)), 0);
            p->actionState = GK_128_FAMILY_BASE;
        } else {
            spPlaceForPenalty(i);
            p->actionState = ACT_0_STAND;
        }
        p->actionStep = 0;
    }
    spSeparateFromKicker();
    putPenaltyPersonsInPlace();
}
