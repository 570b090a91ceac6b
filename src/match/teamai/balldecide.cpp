// The ball-play decisions the receive, touch and strike states ask before a
// person plays the ball.
#include <cmath>
#include <cstdint>

#include "match/actions/turn/ballturn.h"
#include "match/core/reads.h"
#include "match/actions/common/routines.h"
#include "match/actions/fall/knockdown.h"
#include "match/control/abilities.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/opponents.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "match/teamai/ballplay.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"

namespace {

// The awkward-ball answer, once per handler call (bits of PersonStepFlags).
constexpr uint32_t kAwkwardDone = 16, kAwkwardYes = 32;
uint8_t awkwardPerson = 255;  // whose answer the bits hold
int S(int frames) { return taiFramesToSteps(frames); }
// A prediction entry held to the usable path.
int at(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}

uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}
int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(abilityBits(p, f), floor));
}
int64_t distSq(float ax, float az, float bx, float bz) { return mtDistSqInt(ax, az, bx, bz); }
// The person's position k steps on along his velocity, against the ball's point j steps on.
int64_t aheadToBall(const PersonRecord* p, int k, int j) {
    const int i = at(j);
    return distSq(p->pos[0] + p->vel[0] * float(k), p->pos[2] + p->vel[1] * float(k), mtBall->predX[i],
                  mtBall->predZ[i]);
}

}  // namespace

int taiIsBallAwkward(int person, uint32_t dir, int k) {
    if ((PersonStepFlags & kAwkwardDone) && awkwardPerson == person) return (PersonStepFlags & kAwkwardYes) ? 1 : 0;
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const int i = at(k);
    const uint32_t toBall = mtAngleTo(P->pos[0], P->pos[2], b->predX[i], b->predZ[i]);
    const uint32_t along = mtAngleDiffAbs(dir, b->dir);
    bool yes = std::fabs(b->predX[at(S(8) + k)]) > 13465.0f && along <= 49;
    // Running away from him along his line to it, fast and rising or above his hips.
    if (!yes && mtAngleDiffAbs(toBall, b->dir) <= 49 && b->predSpeed[i] > 8192)
        yes = b->predVertSpeed[i] < -4512 || b->predY[i] < float(mtReachHeight(uint32_t(person), 144));
    if (!yes) {
        // Across him and fast: away from both goals a quicker ball still counts as playable.
        const uint32_t aim = mtAngleDiffAbs(dir, toBall);
        const int32_t limit = P->ownGoalDist2 > 16777216u && P->oppGoalDist2 > 16777216u ? 12288 : 10240;
        const bool inLine = aim <= 40 || (aim <= 56 && P->runSpeed < (320 - int32_t(P->tiredness)) * 12);
        yes = inLine && b->predSpeed[i] > limit && along >= 16 && along < 97;
    }
    awkwardPerson = uint8_t(person);
    PersonStepFlags = (PersonStepFlags & ~kAwkwardYes) | kAwkwardDone | (yes ? kAwkwardYes : 0u);
    return yes ? 1 : 0;
}

int taiShouldShootNow(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const float d = (P->side & 1) ? -1.0f : 1.0f;
    if (P->controlByte == 0 || BallHolder != 0 || KickLandingPoint[0] != BALL_POINT_NONE || d * P->pos[0] < 9497.0f)
        return 0;
    // Not the side's chaser: only when no farther than he from the ball's point 8 steps on.
    const int i8 = at(S(8));
    const PersonRecord* chaser = mtPerson(taiSideActivePair[P->side & 1][0]);
    if (chaser->index != P->index &&
        distSq(P->pos[0], P->pos[2], b->predX[i8], b->predZ[i8]) >
            distSq(chaser->pos[0], chaser->pos[2], b->predX[i8], b->predZ[i8]))
        return 0;
    const float goalX = d * 13465.0f;
    const uint32_t G = mtAngleTo(b->pos[0], b->pos[2], goalX, 0.0f);
    const uint32_t offGoal = mtAngleDiffAbs(P->angleToBall, G);
    if (offGoal >= 96) return 0;
    const int32_t timing = rescaled(P, ABIL_RUN_TIMING, 40);
    const float wide = std::fabs(b->pos[2]);
    if (wide > float(939 + timing * 256 / 10) && mtAngleDiffAbs(P->facing, mtAngleTo(P->pos[0], P->pos[2], goalX, 0.0f)) > 48)
        return 0;
    if (P->distSqToBall > 1048576u && !(aheadToBall(P, S(10), S(10)) < int64_t(P->distSqToBall))) return 0;
    // A low ball with nobody about is taken on rather than struck from beyond the shot range.
    if (ballOnGroundNow()) {
        const int64_t range = rescaled(P, ABIL_E0, 30) + (abilityBits(P, ABIL_SHOT_RANGE_FLAG) ? 160 : 144);
        if (int64_t(P->oppGoalDist2) > range * range * 256 && plSectorClear(person, b->dir, 40, 4194304u) &&
            plSectorClear(person, b->dir, 56, 1638400u) && !mtPersonOpponentWithin(person, 512))
            return 0;
    }
    if (plDistToOppKeeper(person) >= 589824u) {
        // The keeper 768 or more away: only a ball he meets within 256 in the next 10 frames.
        if (P->ballDist > 1536) return 0;
        bool meets = false;
        for (int k = 0; k < S(10) && !meets; k++) meets = aheadToBall(P, k, k) <= 65536;
        if (!meets) return 0;
        const int32_t Q = int32_t(wide);
        const uint32_t A = mtAngleDiffAbs(G, P->refDir);
        bool struck = false;
        if (A >= 48) {
            if (offGoal > 48) return 0;
        } else if (offGoal < 33) {
            struck = 3880 - (99 - rescaled(P, ABIL_SHOOTING, 30)) * 25 >= Q;
        }
        if (!struck) {
            if (!(2344 + 16 * timing >= Q)) return 0;
            if (mtAngleDiffAbs(P->facing, b->dir) >= 32 && std::fabs(P->pos[0]) < 10265.0f) return 0;
            if (P->runSpeed == 0) return 0;
        }
    }
    P->kickAlter = 0;
    return 1;
}

namespace {

// The ball's energy a first touch has to kill: above it the base is the
// excess, below the softer limit (22528 less the run) only a random error.
constexpr int32_t kHardBall = 28672;
constexpr int32_t kSoftBall = 22528;
constexpr int32_t kSteepDrop = 4512;   // vertical speed past which a falling or rising ball adds
constexpr int32_t kFastAlong = 10240;  // a ball along the touch faster than this adds

// The control ability (ability word 6 bits 0..6, floor 40).
int32_t controlAbility(const PersonRecord* p) { return rescaled(p, ABIL_G0, 40); }

}  // namespace

int32_t taiTouchDelayBonus(int person, uint32_t dir) {
    const uint32_t off = mtAngleDiffAbs(dir, mtBall->dir);
    const int32_t speed = mtBall->speed;
    if (off >= 64 || speed <= kFastAlong) return 0;
    return plAbilityJitter(person, (64 - int32_t(off)) * (speed - kFastAlong) / 80);
}

int32_t taiFirstTouchDelay(int person, uint32_t dir) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const int32_t ctl = controlAbility(P);
    const int32_t up = int32_t(std::fabs(b->vertSpeed));
    const int32_t V = up + b->speed;
    const int32_t soft = kSoftBall - P->runSpeed;
    int32_t base;
    if (V >= kHardBall + 1)
        base = (V - kHardBall) / 2 + 512;
    else if (V < soft)
        base = mtRandom((99 - ctl) * 4);  // the bound is negative for a rescaled ability past 99
    else
        base = (b->speed - soft) / 4 + 512;
    int32_t v = base * 12 / 10;
    // A ball struck at him only moments ago comes before he has settled.
    const int s48 = S(48);
    if (V > soft * 8 / 10 && float(s48) >= BallTouchTimer) {
        const float share = mtChance(int16_t(ctl)) ? 1.0f / 256.0f : 1.0f / 128.0f;
        v = int32_t(float(v) + (float(s48) - BallTouchTimer) * float(b->speed) * share);
    }
    if (P->contactFlag != 0) v = v * (100 + mtRandom(20)) / 100;
    if (up > kSteepDrop) v += (up - kSteepDrop) * 100 / (400 + 2 * ctl);
    int32_t chance = ctl;
    const SquadParamRecord* sq = mtPersonSquad(P);
    const uint32_t foot = sq ? mtAbilityBits(sq->ability, ABIL_A0_FLAG) : 0u;
    const uint32_t mirror = P->motion ? P->motion->mirror : 0u;
    if (mirror != foot) {
        v += actAttr3Bonus(person, v);
        chance -= actAttr3Bonus(person, 100);
    }
    if (!mtChance(int16_t(chance))) v *= 2;
    v = plAbilityJitter(person, v);
    return v + taiTouchDelayBonus(person, dir);
}

namespace {

constexpr int32_t kContactRun = 1024;         // slower than this nobody is run into
constexpr int64_t kContactReach2 = 128 * 128;  // from the body point to the other's body

// The motions in which a runner's own body gives way to nobody (the shoulder
// barges and the screens; 633 only once it has played out).
bool holdsOwnGround(const PersonRecord* p) {
    if (!p->motion) return false;
    const int m = int(p->motion->motionId);
    if (m == 633) {
        const MotionHeader* h = sysMotionGetHeader(m);
        return h && p->motion->frame > float(h->spare3 * 2);
    }
    return m == 614 || m == 615 || m == 616 || m == 634 || m == 635;
}

// Whether the runner's body point (bx, bz), in front of him, meets the other's body.
bool runsInto(const PersonRecord* p, const PersonRecord* o, uint32_t cone, float bx, float bz) {
    if (o == p || mtAngleDiffAbs(p->angleTo[o->index], p->facing) > cone || taiIsPersonBusy(o->index)) return false;
    if (distSq(bx, bz, o->pos[0], o->pos[2]) >= kContactReach2) return false;
    return mtAngleDiffAbs(mtAngleTo(bx, bz, o->pos[0], o->pos[2]), p->facing) < 65;
}

}  // namespace

void taiResolveBodyContacts(int person) {
    PersonRecord* P = mtPerson(uint32_t(person));
    if (P->runSpeed < kContactRun) return;
    // The caller's body point; a fall started below works out points of its own.
    const float bx = BodyPoint[0], bz = BodyPoint[2];
    const int own = P->side & 1;
    spPickNearestPairToPerson(own, P->index, 1);
    if (SideNearestPair[own][0] != 255) {
        const PersonRecord* M = mtPerson(SideNearestPair[own][0]);
        if (runsInto(P, M, 97, bx, bz)) actKnockDown(P->index, M->index, 2);
    }
    spPickNearestPairToPerson(own ^ 1, P->index, 1);
    if (SideNearestPair[own ^ 1][0] == 255) return;
    const PersonRecord* O = mtPerson(SideNearestPair[own ^ 1][0]);
    if (!runsInto(P, O, 95, bx, bz)) return;
    const int32_t oSpeed = O->runSpeed;  // his run as they meet, before the fall
    actKnockDown(P->index, O->index, 2);
    // A fast opponent knocks back into him unless he is barging himself.
    if (oSpeed > 4352 - 12 * int32_t(P->tiredness) && !holdsOwnGround(P))
        actBodyContact(O->index, P->index, 2);
}
