/*
 * Gives the kicker's side its set-piece roles and sends both teams to their places for a free
 * kick. The roles sit in the persons' aiReactTimer words and steer the placement, which works from
 * RestartPoint and hands its result back through MarkPointX and MarkPointZ. The wall is built
 * after the general placement because it replaces its members' targets, and the keeper comes last
 * because his offset depends on WallSize.
 */
#include "match/setpiece/taker.h"

#include <algorithm>
#include <cmath>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/markpos.h"
#include "match/camera/camera.h"
#include "match/camera/tactics/takers.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/laneinjury.h"
#include <cstdint>
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun
#include "match/setpiece/refereetarget.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/formplace.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/predicates.h"
#include "match/core/reads.h"

uint8_t WallSize;
uint8_t WallList[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
uint8_t RunnerOrder[7] = {0, 1, 2, 3, 4, 5, 6};
uint16_t RunnerCount;
uint16_t ShapeShiftWord;
uint8_t SideHeadedRunner[2];

namespace {

constexpr float kGoalX = 13465.0f;
constexpr float kHalfwayMargin = 1346.5f;   // a free kick this close past halfway takes no roles
constexpr float kKeeperLineX = 12953.0f;    // a keeper's place on his own line
constexpr float kKeepAway = 2560.0f;        // nobody but the kicker nearer the spot
constexpr float kAheadMaxZ = 4136.0f;
constexpr float kPlaceMaxX = 13337.0f, kPlaceMaxZ = 8681.0f;
constexpr float kRoleMaxX = 12057.0f;
constexpr float kWallFirst = 2344.0f;       // the first wall member from the spot
constexpr float kWallStep = 168.0f;         // shoulder to shoulder
// Sideways place by order index; the depth comes from the same index, so runners are staggered
// both ways. Index 1 stands at z 469, index 4 at -939.
constexpr int32_t kRunnerZ[7] = {-256, 469, -469, 256, -939, 939, 2344};

// a moved towards b by pct percent (0..100), in float as the offsets keep halves.
float towards(float a, float b, int32_t pct) { return a + (b - a) * float(std::clamp(pct, 0, 100)) / 100.0f; }

// Side 0 attacks towards +x and side 1 towards -x, so s * x grows towards the opponents' goal for
// either side.
float signOfSide(int side) { return (side & 1) ? -1.0f : 1.0f; }
float sgn(const PersonRecord* p) { return signOfSide(p->side); }
int kickerIndex() { return mtPersonAt(SetPieceKicker)->index; }
int partnerIndex() { return SetPiecePartner == 255 ? -1 : mtPersonAt(SetPiecePartner)->index; }
// Persons 1..11 are side 0 and 12..22 side 1, keeper first, so first + 1 to first + 10 are the
// outfield players.
int firstOf(int side) { return (side & 1) ? 12 : 1; }
float signOfZ(float z) { return z < 0.0f ? -1.0f : 1.0f; }

// The 6-bit heading-height ability that ranks who goes up for a set piece.
int32_t aerial(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(mtAbilityBits(r->ability, ABIL_BODY_SIZE)) : 0;
}

// Direction of a u16 angle as a unit step on the pitch plane (+x at 0, -z at 16384).
void along(uint32_t angle, float r, float* x, float* z) {
    // The mask wraps sums past a full turn: 0x5000 + 0xC000 becomes 0x1000.
    const float a = float(angle & 0xFFFFu) * (6.2831853f / 65536.0f);
    *x += std::cos(a) * r;
    *z -= std::sin(a) * r;
}

void setRole(PersonRecord* p, uint32_t order) {
    p->aiReactTimer = SP_ROLE_RUNNER;
    p->aiPlanTimer = RunnerOrder[std::min<uint32_t>(order, 6)];
}

// Seven values, none above 6 and none repeated, must be 0..6 once each. The range test comes first
// so that the shift stays within the byte.
bool isOrderPermutation() {
    uint8_t seen = 0;
    for (uint8_t v : RunnerOrder) {
        if (v > 6 || (seen & (1u << v))) return false;
        seen = uint8_t(seen | (1u << v));
    }
    return true;
}

}  // namespace

// Picks up to three special runners by formation slot, adds forward players from the end of the
// side, then shares cover and midfield roles among those left. Each later pass relies on the role
// words written before it. Kind 2 stops after the runners and gives no roles, though it still
// clears the old ones.
void spAssignFreeKickRoles(int shuffle, int kind) {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    const int side = k->side & 1, first = firstOf(side);
    const float s = signOfSide(side);
    if (!isOrderPermutation())
        for (int i = 0; i < 7; ++i) RunnerOrder[i] = uint8_t(i);
    // Just the first five entries are mixed; the last two keep their places.
    if (shuffle)
        for (int i = 0; i < 5; ++i) std::swap(RunnerOrder[i], RunnerOrder[mtRandom(5)]);
    ShapeShiftWord = 60;
    RunnerCount = 0;
    // Side 1 with the spot at x -1000 gives s * x = 1000, under the margin, so no runners are
    // named. Corners skip this test.
    if ((kind == 0 || kind == 2) && s * RestartPoint[0] < kHalfwayMargin) {
        ShapeShiftWord = 0;
        return;
    }
    const int t = SideTacticLevel[k->team & 1];
    const int quota = t == 0 ? 2 : 3;
    const bool give = kind == 0 || kind == 1;
    for (int i = first + 1; i <= first + 10; ++i) {
        PersonRecord* p = mtPersonAt(i);
        if (kind == 1 && p->behaviour == BEH_1_CORNER_SETUP && p->behaviourSub == 2) continue;
        p->aiReactTimer = SP_ROLE_NONE;
    }
    const int kick = kickerIndex(), partner = partnerIndex();
    auto eligible = [&](const PersonRecord* p) {
        return p->index != kick && p->index != partner && mtPersonIsAvailable(p);
    };
    // Person 0 is never a candidate here, so 0 means nobody. Scores start at -1 so that the first
    // candidate is accepted, and a later one wins a tie.
    int a = 0, b = 0, c = 0, scoreA = -1, scoreC = -1;
    for (int i = first + 1; i <= first + 10; ++i) {
        const PersonRecord* p = mtPersonAt(i);
        const int cls = actRoleClass(i, 0);
        if (!eligible(p) || cls == 0) continue;
        const int slot = p->formationPos;
        if (slot == 1 || slot == 2 || slot == 3 || slot == 6 || slot == 7) {
            // The 148 is common to the candidates; the ranking is ability plus class. One class
            // step weighs as much as 10 ability points here and 20 for the slots 8..16 below.
            const int sc = aerial(p) + 148 + 10 * cls;
            if ((t > 3 || cls == 2) && sc >= scoreA) a = i, scoreA = sc;
        } else if (slot == 5) {
            b = i;
        } else if (slot >= 8 && slot <= 16) {
            const int sc = aerial(p) + 148 + 20 * cls;
            if (sc >= scoreC) c = i, scoreC = sc;
        }
    }
    // Level 0 sends none of the three, levels 1 and 2 send b, level 3 adds a, and level 4 adds c.
    if (t < 1) b = 0;
    if (t < 3) a = 0;
    if (t != 4) c = 0;
    SideHeadedRunner[side] = uint8_t(a);
    // The sequence matters: a runner's count so far selects his RunnerOrder entry, and with it his
    // place.
    for (int cand : {b, a, c}) {
        if (!cand) continue;
        if (give) setRole(mtPersonAt(cand), RunnerCount);
        ++RunnerCount;
    }
    int walked = 0;
    for (int i = first + 10; i > first && RunnerCount < 7 && walked < quota; --i) {
        PersonRecord* p = mtPersonAt(i);
        if (!eligible(p) || p->formationPos <= 9 || p->aiReactTimer == SP_ROLE_RUNNER) continue;
        if (give) setRole(p, RunnerCount);
        ++RunnerCount;
        ++walked;
    }
    if (!give) return;
    const int n = t < 2 ? 3 : 2;
    int cover = n;
    // The first pass takes slots below 8; the second fills what is still missing from anyone
    // without a role.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = first + 1; i <= first + 10 && cover > 0; ++i) {
            PersonRecord* p = mtPersonAt(i);
            if (!eligible(p) || p->aiReactTimer != SP_ROLE_NONE || (pass == 0 && p->formationPos >= 8)) continue;
            p->aiReactTimer = SP_ROLE_COVER;
            --cover;
        }
    int mid = n;
    for (int i = first + 1; i <= first + 10; ++i) {
        PersonRecord* p = mtPersonAt(i);
        if (!eligible(p) || p->aiReactTimer != SP_ROLE_NONE || p->formationPos <= 7) continue;
        // A free kick gives this role to at most n men. A corner gives it to everyone still free
        // here, but from level 2 up, where n is 2.
        if (kind == 0 && mid > 0) {
            p->aiReactTimer = SP_ROLE_MIDFIELD;
            --mid;
        } else if (kind == 1 && n < 3) {
            p->aiReactTimer = SP_ROLE_MIDFIELD;
        }
    }
}

// Starts from the formation place that taiPlacePerson leaves in aiPointX and aiPointZ, shifts it
// by slot, role and the depth step u, then keeps it off the spot and on the pitch. Keeper and
// kicker return early and skip those steps.
void spPlaceForFreeKick(int person, int kickerSide) {
    PersonRecord* p = mtPersonAt(person);
    const float s = sgn(p);
    const float spotX = RestartPoint[0], spotZ = RestartPoint[2];
    if (p->index == 1 || p->index == 12) {
        MarkPointX = -kKeeperLineX * s;
        MarkPointZ = 0.0f;
        p->setPieceStyle = uint32_t(int32_t(MarkPointX));  // the keeper's second target
        p->setPieceVariant = 0;
        return;
    }
    if (p->index == kickerIndex()) {
        MarkPointX = spotX;
        MarkPointZ = spotZ;
        return;
    }
    const float ax = std::fabs(spotX);
    int u;
    if (!plFocusInAttackHalf(person)) u = ax < 4488.3335f ? 1 : 0;
    else u = ax <= 3847.1428f ? 2 : ax <= 7694.2856f ? 3 : 4;
    taiPlacePerson(person);
    const float x0 = aiPointX, z0 = aiPointZ;
    const int slot = p->formationPos;
    const int own = p->side & 1, other = own ^ 1;
    const bool ownHalf = plFocusInOwnHalf(person) != 0;
    float x = x0, z = z0;
    if ((p->side & 1) == (kickerSide & 1)) {
        if (p->aiReactTimer == SP_ROLE_RUNNER) {
            const uint32_t order = std::min<uint32_t>(p->aiPlanTimer, 6);
            // Order 4 gives r 4 and stands 1792 short of the opponents' rearLine2; from slot 29 up
            // it gives r 1 and stands 640 short.
            const uint32_t r = order % (slot >= 29 ? 3u : 5u);
            x = TeamLines[other].rearLine2 - float(r * 384 + 256) * s;
            z = float(kRunnerZ[order]);
            if (ownHalf && ax > 6732.5f) {
                z = mtLerp100(z, 2.0f * z, ax / 256.0f - (8729.0f - std::fabs(spotZ)) / 128.0f);
            }
        } else {
            bool rest = false;
            if (slot >= 1 && slot <= 7) {
                // Moves up but not past halfway. With u 3 the shift is 4864: s * x of -9000
                // becomes -4136, while -3000 stops at 0.
                x = x0 + float(768 * u + 2560) * s;
                if (s * x > 0.0f) x = 0.0f;
            } else if (slot >= 8 && slot <= 21) {
                x = x0 + float(1024 * (u + 4)) * s;
                z = 0.75f * z0;
                if (ownHalf && signOfZ(z0) == signOfZ(spotZ)) {
                    if (slot == 15 || slot == 16) x += 1792.0f * s;
                    if (slot == 8 || slot == 9) x += 3584.0f * s;
                }
            } else {
                if (slot == 22 || slot == 23 || slot == 29 || slot == 30) z = 0.75f * z0;
                rest = true;
            }
            if (rest) {
                x = x0 + float(768 * u + 4096) * s;
                // Replaces the 0.75 narrowing above: the factor is 0.9 at u 2 and 0.6 at u 4.
                if (u >= 2) z = 0.15f * float(8 - u) * z0;
                if (slot > 28) z *= 0.9f;
                if (std::fabs(z) > 4364.5f) z = mtLerp10(z, spotZ, 1);
            }
        }
        if (p->aiReactTimer == SP_ROLE_COVER) {
            // Three parts own line to one part shifted place: a line at -8000 and x at -4000 give
            // -7000.
            x = (3.0f * TeamLines[own].rearLine2 + x) / 4.0f;
            if (ownHalf && s * x > s * spotX - ax / 6.0f) x = spotX - (ax / 6.0f) * s;
            if (s * x > 0.0f) x = 0.0f;
            z *= 0.5f;
        } else if (p->aiReactTimer == SP_ROLE_MIDFIELD) {
            x = (TeamLines[own].foreLine + TeamLines[own].rearLine2) / 2.0f;
        }
        x = std::clamp(x, -kRoleMaxX, kRoleMaxX);
        if (s * x > s * spotX) {
            z = std::clamp(z, -kAheadMaxZ, kAheadMaxZ);
            // A man ahead of the ball is held 128 short of the opponents' rearLine2, so that he
            // does not wait beyond their line.
            if (s * x > s * TeamLines[other].rearLine2) x = TeamLines[other].rearLine2 - 128.0f * s;
        }
    } else {
        if (slot >= 1 && slot <= 9) {
            x = mtLerp10(x0 - float((12 - u) * 320) * s, TeamLines[own].rearLine2, 5);
            z = float(2 * u + 7) * z0 / 20.0f;
        } else if (slot >= 10 && slot <= 16) {
            if (slot >= 15) z = 0.6f * z0;
            x = x0 - float((18 - u) * 256) * s;
            if (u < 4) z = float(2 * u + 10) * z / 20.0f;
        } else {
            x = x0 - float(4864 - 320 * u) * s;
        }
        if (u == 0) z = z * 2.0f / 3.0f;
    }
    // Moves a man who is too near straight outwards to 2560. Wall members stand closer, at 2344,
    // which works because spBuildWall sets their targets later.
    if (mtDistSqInt(x, z, spotX, spotZ) < int64_t(kKeepAway * kKeepAway)) {
        // On the spot itself there is no direction: step back towards his own goal.
        const uint32_t dir = (x == spotX && z == spotZ) ? (s > 0.0f ? 32768u : 0u) : mtAngleTo(spotX, spotZ, x, z);
        x = spotX;
        z = spotZ;
        along(dir, kKeepAway, &x, &z);
    }
    MarkPointX = std::clamp(x, -kPlaceMaxX, kPlaceMaxX);
    MarkPointZ = std::clamp(z, -kPlaceMaxZ, kPlaceMaxZ);
}

// The first matching test decides, so the order counts. With x 6000 towards the goal and z 0 the
// distance is 7465, or 29 steps of 256, which gives 4.
int spWallSizeForSpot(int kickerSide) {
    const float x = RestartPoint[0], z = RestartPoint[2];
    if ((kickerSide & 1) == 0 ? x < 0.0f : x > 0.0f) return 0;
    const float gx = kGoalX * signOfSide(kickerSide);
    const int32_t d = int32_t(std::sqrt(double(mtDistSqInt(x, z, gx, 0.0f)))) / 256;
    const float az = std::fabs(z);
    if (std::fabs(x) > 9241.0f) return 2;
    if (d < 26 && az < 4136.0f) return 5;
    if (d < 31 && az < 5160.0f) return 4;
    if (d <= 44 && az < 7208.0f) return 3;
    if (d < 47) return 2;
    return 1;
}

void spBuildWall() {
    const int side = mtPersonAt(SetPieceKicker)->side & 1, first = firstOf(side);
    int w = spWallSizeForSpot(side);
    if (w > 3) {
        // One rejected player turns 5 into 4 and leaves 4 alone; two or three take one man off;
        // four or more leave 3.
        int rejected = 0;
        for (int i = first + 1; i <= first + 10; ++i) rejected += mtPersonLaneRejected(i) ? 1 : 0;
        if (rejected == 1) w = std::min(w, 4);
        else if (rejected >= 2) w = rejected >= 4 ? std::min(w - 1, 3) : w - 1;
    }
    WallSize = uint8_t(w);
    spRankHeadingTargets(WallList, side ^ 1);
    for (int i = w; i < 10; ++i) WallList[i] = 255;
    if (w <= 0) return;
    const float spotX = RestartPoint[0], spotZ = RestartPoint[2];
    // The aim point lies on the spot's side of the goal, except for a single man, who lines up
    // with its centre.
    float za = w == 1 ? 0.0f : w <= 3 ? 1475.0f : w == 4 ? 1427.0f : w <= 6 ? 1299.0f : 481.5f;
    if (spotZ < 0.0f) za = -za;
    const uint32_t aim = mtAngleTo(spotX, spotZ, kGoalX * signOfSide(side), za);
    // A quarter turn from the aim, chosen so that the wall extends from its first man towards the
    // middle of the pitch.
    const uint32_t across = (side == 0 && spotZ > 0.0f) || (side == 1 && spotZ < 0.0f) ? aim + 0x4000 : aim + 0xC000;
    for (int i = 0; i < w; ++i) {
        if (WallList[i] == 255) continue;
        float x = spotX, z = spotZ;
        along(aim, kWallFirst, &x, &z);
        along(across, kWallStep * float(i), &x, &z);
        PersonRecord* m = mtPersonAt(WallList[i]);
        spSetTarget(m->index, int32_t(x), int32_t(z));
        // Keeps the sign in 16 bits: -9000 is stored as 56536 and reads back through int16_t.
        m->plan = uint16_t(int16_t(int32_t(x)));
        m->aiPlanStep = uint32_t(int32_t(z));
        m->markTarget = 0;
        m->walkMode = SP_WALL_WALK;
    }
}

void spPlaceKeeperForFreeKick() {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    const int keeperIndex = firstOf((k->side & 1) ^ 1);
    PersonRecord* g = mtPersonAt(keeperIndex);
    if (!taiIsPersonEnabled(keeperIndex)) return;
    const float s = sgn(g);
    const float spotX = RestartPoint[0], spotZ = RestartPoint[2];
    const float goalX = -kGoalX * s;
    const uint32_t a = mtAngleTo(spotX, spotZ, goalX, 0.0f);
    const int32_t gap = int32_t(mtAngleDiffAbs(a, uint32_t(g->facing + 0x8000u) & 0xFFFFu));
    const int32_t d = int32_t(std::sqrt(double(mtDistSqInt(spotX, spotZ, goalX, 0.0f))));
    float o = 1.0f;
    if (WallSize == 3) o = 160.5f;
    else if (WallSize == 4) o = 240.75f;
    else if (WallSize == 5 || WallSize == 6) o = 280.875f;
    if (WallSize >= 3 && WallSize <= 6) {
        // Distance and angle draw him back to the centre, 5 percent per step past 8. With gap 0
        // and d 7808, t is 20, so 240.75 shrinks by 60 percent to about 97.
        const int32_t t = gap + (d > 5888 ? (d - 5888) / 96 : 0);
        if (t > 8) o = towards(o, 1.0f, (t - 8) * 5);
        const SquadParamRecord* sq = mtPersonSquad(k);
        const uint32_t freeKick = sq ? mtAbilityBits(sq->abilityBase, ABIL_SHOOTING) : 0u;
        if (freeKick >= 88) {
            // A strong kicker close in pulls him wider: gap 0 and d 4352 give t2 24, so 64 percent
            // of the way to 642.
            const int32_t t2 = (gap < 8 ? 8 - gap : 0) + (d < 5376 ? (5376 - d) / 64 : 0);
            if (t2 >= 9) o = towards(o, 642.0f, 4 * t2 - 32);
        }
    }
    if (spotZ > 0.0f) o = -o;  // the keeper covers the side the wall leaves open
    // Must follow the sign change, as it pulls towards the opposite side: 4 percent at gap 16, 68
    // from gap 32 up.
    if (gap >= 16) {
        o = towards(o, o < 0.0f ? 256.0f : -256.0f, 4 * std::min(gap, 32) - 60);
    }
    spSetTarget(keeperIndex, int32_t(-13209.0f * s), int32_t(o));
}

void spSetupRestartTaker() {
    spAssignFreeKickRoles(0, 0);
    const int side = mtPersonAt(SetPieceKicker)->side & 1;
    // The taker chosen here may already hold a role; placement puts the kicker on the spot before
    // it looks at roles.
    SetPieceKicker = uint8_t(spPickRestartTaker(firstOf(side)));
    const int kickerSide = mtPersonAt(SetPieceKicker)->side & 1;
    for (int sd = 0; sd < 2; ++sd) {
        // Over the places given so far: the second side stands against the
        // first side's restart lines, not where its players happen to be.
        recMeasureTeamLinesSetPiece();
        for (int i = firstOf(sd); i < firstOf(sd) + 11; ++i) {
            if (!taiCheckParamFlags(i)) continue;
            PersonRecord* p = mtPersonAt(i);
            aiSetBehaviour(i, BEH_2_FREE_KICK_SETUP);
            p->aiCooldown = 0;
            p->aiNoMove = 0;
            // Holds the man where he stands first, so one who fails the enabled test below keeps
            // this target.
            if (p->motion) spSetTarget(i, int32_t(p->pos[0]), int32_t(p->pos[2]));
            if (!taiIsPersonEnabled(i)) continue;
            spPlaceForFreeKick(i, kickerSide);
            spSetTarget(i, int32_t(MarkPointX), int32_t(MarkPointZ));
        }
    }
    spPlaceMarkers();
    spSeparateFromKicker();
    spBuildWall();
    spPlaceKeeperForFreeKick();
}
