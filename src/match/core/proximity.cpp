// Person proximity and side services over the 22 players' records.
#include "match/core/proximity.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/actions/basic/geometry.h"  // SideBallOrder
#include "match/actions/common/shared.h"          // actRoleClass
#include "match/ai/behaviour.h"            // aiPointZ, KeyAttackers
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/queries/areas.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

// Shared by the overlay functions at the end: the build fills the place and segments, the setters
// the colour, mode and value, each leaving the others' fields alone.
MtLineOverlay mtLineOverlay;

namespace {

// The side's hold test.
constexpr int32_t kHoldNearGoalDist2 = 4096 * 4096;  // squared: near the own goal
constexpr float kHoldDeepBallX = 8985.0f;            // the ball due this deep in the own half
// Compared with the person's field zone in mtSideShouldHold, not with a role.
constexpr uint8_t kHoldRoleClass = 4;
constexpr uint8_t kHoldTacticBold = 48, kHoldTacticBolder = 64;  // tactic bytes that never hold on the clock
constexpr int32_t kHoldBurst = 2;                                // seconds held ...
constexpr int32_t kHoldCycleOwnHalf = 7, kHoldCycleElsewhere = 10;  // ... of every so many

// The line the forward-push test draws, in side-signed x: by the team's
// attacking level and the person's role.
constexpr uint8_t kLevelAllBack = 0, kLevelCautious = 1, kLevelBold = 3, kLevelAllForward = 4;
// Ten metres at 256 units to the metre.
constexpr int32_t kPushLineStep = 2560;
// The holder's facing cone toward the person (0..128 scale) before his ability.
constexpr uint32_t kHolderConeRole = 48, kHolderConePlain = 32;

// The urge counters.
constexpr int32_t kUrgeSeconds = 4;         // the cap: seconds of frames
constexpr float kUrgeLineWindow = 3072.0f;  // "near its line" in x

// A person byte from the records: 0 none, 255 person 1, else mod 23.
int personOf(uint32_t b) { return b == 255 ? 1 : int(b % MT_PERSONS); }
// Roles 0, 3 and 7 are in neither set, and so is anything above 8; callers must allow for a role
// that is neither back nor front.
bool roleBack(int r) { return r == 1 || r == 2 || r == 8; }
bool roleFront(int r) { return r >= 4 && r <= 6; }
// An ability field of the person's squad record, rescaled from floor (0..133).
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    // A person without a squad record counts as ability 0, so he earns no bonus and callers need
    // no null test.
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, f), floor)) : 0;
}
int group(int i) { return mtPersonAt(i)->side & 1; }
// Looks at the motion only; unlike mtPersonIsActive it does not ask whether the squad record is
// usable.
bool present(int i) { return mtMotionCtrlInPlay(mtPersonAt(i)->motion); }
// Skips the first person of each group: group 0 gives 2..11, group 1 gives 13..22.
int firstOutfield(int g) { return (g & 1) * 11 + 2; }
int lastOutfield(int g) { return (g & 1) * 11 + 11; }
// +1 for group 0, -1 for group 1: a smaller sign x x is further ahead.
float halfSign(int i) { return mtPersonAt(i)->side ? -1.0f : 1.0f; }
// One of the group's two active persons (a 255 entry reads as person 1).
bool inActivePair(int g, int i) {
    return i == personOf(taiSideActivePair[g & 1][0]) || i == personOf(taiSideActivePair[g & 1][1]);
}

// The squared distance from person a to person b, from a's table.
uint32_t dist2(int a, int b) { return mtPersonAt(a)->distTo[b % MT_PERSONS]; }

// A square of side 2r rather than a circle, so a person 900 off in both x and z is inside r =
// 1000. The edge itself is outside.
bool inBox(float x, float z, float px, float pz, int32_t r) {
    return std::fabs(x - px) < float(r) && std::fabs(z - pz) < float(r);
}

// Takes the half angle in either scale: 256 and above is read as a 65536-turn angle and cut to its
// high byte, so 8192 becomes 32, and 37 for a player within 1024 units. Smaller values are taken
// as already in the short scale.
uint32_t coneHalf(uint32_t halfAngle, uint32_t d2) {
    if (halfAngle >= 256) halfAngle >>= 8;
    // Near players count over a wider cone.
    if (d2 < 1048576) return halfAngle + 5;  // 1024 units
    if (d2 < 4194304) return halfAngle + 3;  // 2048 units
    return halfAngle;
}

// With targets set, the points the persons are heading for are tested instead of where they stand.
int countOutfield(int side, float x, float z, int32_t r, bool targets) {
    int n = 0;
    for (int i = firstOutfield(side); i <= lastOutfield(side); i++) {
        if (!present(i)) continue;
        const PersonRecord* p = mtPersonAt(i);
        if (inBox(targets ? p->targetX : p->pos[0], targets ? p->targetZ : p->pos[2], x, z, r)) n++;
    }
    return n;
}

}  // namespace

// Only the two listed nearest opponents are looked at; list entries outside 1..22 and persons not
// in play are passed over. With neither left the answer is 0. The distance is squared in 64 bits
// so that a long one cannot overflow, and an opponent exactly at it does not count.
int mtPersonOpponentWithin(int person, int32_t distance) {
    const PersonRecord* p = mtPersonAt(person);
    // The two nearest opponents of the person's lists.
    const uint8_t* marks = p->nearest[group(person) ^ 1];
    uint32_t best = UINT32_MAX;
    for (int k = 0; k < 2; k++)
        if (marks[k] >= 1 && marks[k] <= 22 && present(marks[k]) && p->distTo[marks[k]] < best) best = p->distTo[marks[k]];
    return best != UINT32_MAX && int64_t(best) < int64_t(distance) * distance;
}

// Counting the other group means the person himself can never be in the result.
int mtCountOppNearPerson(int person, int32_t r) {
    const PersonRecord* p = mtPersonAt(person);
    return countOutfield(group(person) ^ 1, p->pos[0], p->pos[2], r, false);
}

int mtCountOutfieldNear(int side, float x, float z, int32_t r) { return countOutfield(side, x, z, r, false); }
int mtCountTargetsNear(int side, float x, float z, int32_t r) { return countOutfield(side, x, z, r, true); }

// Reads the distances and angles already stored in the person's record, so the result is only as
// fresh as those tables. A sideSel of 2 counts his own group without himself, any other value the
// opponents; the group's first person is included. maxDist2 is already squared.
int mtCountPlayersInCone(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel) {
    const PersonRecord* p = mtPersonAt(person);
    const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
    int n = 0;
    for (int i = g * 11 + 1; i <= g * 11 + 11; i++) {
        if (i == person || !present(i)) continue;
        const uint32_t d2 = dist2(person, i);
        if (d2 >= maxDist2) continue;
        if (mtAngleDiffAbs(direction, p->angleTo[i]) <= coneHalf(halfAngle, d2)) n++;
    }
    return n;
}

// The same cone with everybody moved on by his velocity for the given frames. The stored tables
// hold no such positions, so distance and angle are worked out here. Unlike mtCountPlayersInCone,
// a sideSel other than 1 or 2 takes in both groups.
int mtCountPlayersInConeAhead(int person, uint32_t direction, uint32_t halfAngle, uint32_t maxDist2, int sideSel,
                              int32_t frames) {
    const PersonRecord* p = mtPersonAt(person);
    // The velocity has two parts, x and z, so vel[1] goes with pos[2].
    const float px = p->pos[0] + p->vel[0] * float(frames), pz = p->pos[2] + p->vel[1] * float(frames);
    int lo = 1, hi = 22;
    if (sideSel == 1 || sideSel == 2) {
        const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
        lo = g * 11 + 1;
        hi = g * 11 + 11;
    }
    int n = 0;
    for (int i = lo; i <= hi; i++) {
        if (i == person || !present(i)) continue;
        const PersonRecord* o = mtPersonAt(i);
        const float ox = o->pos[0] + o->vel[0] * float(frames), oz = o->pos[2] + o->vel[1] * float(frames);
        const double dx = ox - px, dz = oz - pz;
        const double d2 = dx * dx + dz * dz;
        // Must stay ahead of the cast below: once d2 is under maxDist2 it fits in 32 bits.
        if (d2 >= double(maxDist2)) continue;
        const uint32_t a = mtAngleTo(px, pz, ox, oz);
        if (mtAngleDiffAbs(direction, a) <= coneHalf(halfAngle, uint32_t(d2))) n++;
    }
    return n;
}

// Lists in person order, not by distance. A half equal to the person's side byte means his own
// group, any other value the opponents. An arc of 0 drops the angle test, and a null out only
// counts; otherwise out needs room for up to 11 entries.
int mtListPlayersInArc(int person, int half, uint32_t direction, uint32_t arc, int32_t maxDist, uint8_t* out) {
    const PersonRecord* p = mtPersonAt(person);
    const int g = half != p->side ? group(person) ^ 1 : group(person);
    const int64_t max2 = int64_t(maxDist) * maxDist;
    int n = 0;
    for (int i = g * 11 + 1; i <= g * 11 + 11; i++) {
        if (i == person || !present(i)) continue;
        if (int64_t(dist2(person, i)) >= max2) continue;
        if (arc != 0 && mtAngleDiff(direction, p->angleTo[i]) > arc) continue;
        if (out) out[n] = uint8_t(i);
        n++;
    }
    return n;
}

// Filter 1 leaves out the active pairs of both groups; filter 2 does so too and also drops anyone
// who, after one step of his velocity, is over 1024 units ahead. For a side 0 person at x = 0 a
// mate due at -1100 is dropped and one at -1000 kept.
int mtNearestTeammate(int person, int sideSel, int filter) {
    const int g = sideSel == 1 ? group(person) ^ 1 : group(person);
    const float s = halfSign(person);
    const float ahead = s * mtPersonAt(person)->pos[0] - 1024.0f;
    // The answer when nobody passes the tests: the group's first outfield number, never 0, so a
    // caller cannot tell an empty search from the result.
    int best = firstOutfield(g);
    uint32_t bestD = UINT32_MAX;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        if (i == person || !present(i)) continue;
        if ((filter == 1 || filter == 2) && (inActivePair(0, i) || inActivePair(1, i))) continue;
        const PersonRecord* o = mtPersonAt(i);
        if (filter == 2 && s * (o->pos[0] + o->vel[0]) < ahead) continue;
        const uint32_t d2 = dist2(person, i);
        // Strict, so the lower person number wins a tie.
        if (d2 < bestD) {
            bestD = d2;
            best = i;
        }
    }
    return best;
}

// Counts outfield persons with a smaller side-signed x than the person. Filter 0 leaves out his
// group's active pair, 1 those with role 8 or 9, and 3 those more than 3752 from the middle in z;
// other values count everyone in play.
int mtCountForwardOfPerson(int person, int filter, int sideSel) {
    const PersonRecord* p = mtPersonAt(person);
    // From the penalty area's side edges outward the count is 0 whatever the others do.
    if (std::fabs(p->pos[2]) >= 5160.0f) return 0;
    const int g = sideSel == 2 ? group(person) : group(person) ^ 1;
    const float s = halfSign(person);
    int n = 0;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        if (i == person || !present(i)) continue;
        const PersonRecord* o = mtPersonAt(i);
        if (filter == 0 && inActivePair(group(person), i)) continue;
        if (filter == 1 && (o->aiRole[0] == 8 || o->aiRole[0] == 9)) continue;
        if (filter == 3 && std::fabs(o->pos[2]) > 3752.0f) continue;
        if (s * o->pos[0] < s * p->pos[0]) n++;
    }
    return n;
}

// The bonus joins in only with the two-leg flag set, tie rule 1 and level goals, and side 0's
// counts double. At 1-1 with bonuses 2 and 1, side 0 gets 1 + 4 = 5 and side 1 gets 1 + 1 = 2.
int32_t mtGetSideGoalsForTie(int side) {
    side &= 1;
    int32_t goals = recGetTeamScore(side, 0);
    if (mtCfgGetTwoLegFlag() && mtCfgGetTieRule() == 1 && recGetTeamScore(0, 0) == recGetTeamScore(1, 0))
        goals += side == 0 ? 2 * int32_t(mtCfgGetSideBonus(0)) : int32_t(mtCfgGetSideBonus(1));
    return goals;
}

// The tests run in order and the first that settles it returns. Scores, tactics and strength go by
// the person's team, while the squad scan and the x sign go by his side byte; keep the two apart.
int mtSideShouldHold(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int g = group(person);
    const int team = p->team & 1;
    // 1. Near the own goal, the ball due deep in the own half, or a holding role.
    if (plGetDword348(person) < kHoldNearGoalDist2 || mtBall->predX[0] * halfSign(person) < -kHoldDeepBallX ||
        plGetFieldZone(person) == kHoldRoleClass)
        return 1;
    // 2. A cautious side holds a few seconds of every few.
    const int32_t rate = mtRateByte ? mtRateByte : 60;
    const SideTacticsRecord& t = SideTactics[team];
    // A styleA of 64 or more holds on the clock, and so does 48..63 when styleB is 0. Below 48, or
    // at 48..63 with styleB set, this step is passed over.
    if (!(t.styleA < kHoldTacticBold || (t.styleA < kHoldTacticBolder && t.styleB))) {
        // At a rate of 60 the cycle is 420 frames with the focus in the own half and 600
        // elsewhere, and the first 120 of each are held.
        const uint32_t cycle = uint32_t((plFocusInOwnHalf(person) ? kHoldCycleOwnHalf : kHoldCycleElsewhere) * rate);
        if (mtFrameCounter % cycle < uint32_t(kHoldBurst * rate)) return 1;
    }
    // 3. The score, the sides' strength and the match.
    const int32_t d = mtGetSideGoalsForTie(team) - mtGetSideGoalsForTie(team ^ 1);
    // Positive when the person's own team has the greater strength total.
    const int32_t a = mtSideTacticSum(team) - mtSideTacticSum(team ^ 1);
    const uint8_t m = mtCfgGetMode();
    // Set when someone in the group has a squad record that is not usable; a missing record does
    // not set it.
    bool u = false;
    for (int i = g * 11 + 1; i <= g * 11 + 11 && !u; i++) {
        const SquadParamRecord* sq = mtPersonSquad(mtPersonAt(i));
        u = sq && !sq->usable;
    }
    // 4, 5.
    if (d >= 3) return 1;
    if (d != 0) {
        // Leads of three or more have returned above, so this is a lead of exactly two in a mode
        // other than 0: held only with a strength total more than 50 greater.
        if (m != 0 && d >= 2) return a > 50;
        if (-a > 50) return d < 1;
        if (!u || d < 0) return a > 50 ? 1 : m == 0;
        return a < 41 ? 0 : d < 1;
    }
    // 6. Level: the stronger side holds; else the clock by the match.
    if ((a < 0 ? -a : a) >= 20 && -a < 41) return 1;
    // Reached only when level with a strength difference of -19..19, or of -41 and below. Mode 0
    // then holds through minute 40, mode 1 through minute 80, and other modes not at all.
    const int32_t minute = recGetMatchMinute();
    if (m == 0) return minute < 41;
    if (m == 1) return minute < 81;
    return 0;
}

// Needs someone in play in the group with a non-zero ABIL_PLAYS_POSITION_0 field, then a lead of
// exactly one. The lead is in plain goals, without the tie bonus that mtSideShouldHold adds.
int mtSideLeadsLate(int person) {
    const int g = group(person);
    bool flagged = false;
    for (int i = g * 11 + 1; i <= g * 11 + 11 && !flagged; i++) {
        if (!present(i)) continue;
        const SquadParamRecord* sq = mtPersonSquad(mtPersonAt(i));
        flagged = sq && (mtAbilityBits(sq->ability, ABIL_PLAYS_POSITION_0));
    }
    if (!flagged) return 0;
    const int team = mtPersonAt(person)->team & 1;
    if (recGetTeamScore(team, 0) - recGetTeamScore(team ^ 1, 0) != 1) return 0;
    const int32_t minute = recGetMatchMinute();
    // Past minute 90 it holds only while the clock is not running.
    return (minute >= 86 && minute <= 90) || (minute > 90 && !mtClockRunning);
}

void mtFacePlayersToBall() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (!present(i)) continue;
        const SquadParamRecord* sq = mtPersonSquad(p);
        // A person without a squad record is still turned; only a record marked unavailable keeps
        // him as he is.
        if (sq && sq->unavailable) continue;
        p->waitWord = 0;
        // Facing and movement direction are set together, so he does not start out moving one way
        // while looking another.
        p->facing = p->moveDir = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    }
}

void mtSetAllPlayersBehaviour(int behaviour) {
    for (int i = 1; i <= 22; i++) aiSetBehaviour(i, behaviour);
}

// Only bits 0..3 and the values 0 and 1 are taken; anything else leaves the word unchanged. A word
// with no bit set also stops mtPersonStaggerDue from ever answering 1.
void mtPersonSetFlagBit(int person, int bit, int value) {
    if (bit < 0 || bit > 3 || (value != 0 && value != 1)) return;
    PersonRecord* p = mtPersonAt(person);
    p->flagWord = value ? p->flagWord | (1u << bit) : p->flagWord & ~(1u << bit);
}

int mtPersonGetFlagBit(int person, int bit) {
    if (bit < 0 || bit > 3) return 0;
    return int(mtPersonAt(person)->flagWord >> bit & 1);
}

// Spreads the flagged persons' work over several frames: each is due once in n frames, by his
// index. With n = 4, index 6 is due when the frame counter leaves 2, index 7 when it leaves 3.
int mtPersonStaggerDue(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (!p->flagWord) return 0;
    int n = mtSteps(p->behaviour == BEH_39_MARK ? 2 : 4);
    // Keeps the remainders below from dividing by zero.
    if (n < 1) n = 1;
    return p->index % n == int(mtFrameCounter % uint32_t(n));
}

// Picks the active outfield person with the smallest side-signed x, the lower number on a tie.
// With none active it returns what mtGroupFirstPerson gave.
int mtGroupRearmost(int g) {
    g &= 1;
    int best = mtGroupFirstPerson(g);
    bool found = false;
    float bestX = 0.0f;
    for (int i = firstOutfield(g); i <= lastOutfield(g); i++) {
        const PersonRecord* p = mtPersonAt(i);
        if (!mtPersonIsActive(p)) continue;
        const float x = g == 0 ? p->pos[0] : -p->pos[0];
        // The found flag lets the first candidate in whatever his x, so the starting 0 is never
        // compared.
        if (!found || x < bestX) {
            found = true;
            bestX = x;
            best = i;
        }
    }
    return best;
}

// Returns the lowest-numbered person with the role, in play or not. A side other than 0 or 1
// searches all 22. The 0 for no match cannot be mistaken for a player, since 0 is the referee.
int mtSideRolePerson(int side, int role) {
    const bool whole = side != 0 && side != 1;
    const int lo = whole ? 1 : side * 11 + 1, hi = whole ? 22 : side * 11 + 11;
    for (int i = lo; i <= hi; i++)
        if (mtPersonAt(i)->aiRole[0] == role) return i;
    return 0;
}

// Returns the marked person if he is close enough, else 0. A non-zero markSlot is used as the
// person number in place of the stored mark target.
int mtPersonMarkTarget(int person, int32_t reach, int markSlot) {
    const PersonRecord* p = mtPersonAt(person);
    const int m = markSlot ? markSlot : p->markTarget;
    if (m < 1 || m > 22) return 0;
    const float az = std::fabs(p->pos[2]);
    // At |z| = 4344 this adds 2000 / 4 = 500, so a reach of 2000 becomes 2500: the mark must then
    // be nearer than 2500 and less than 625 away in x.
    if (az > 2344.0f) reach += int32_t((az - 2344.0f) / 4.0f);  // wide players mark looser
    const PersonRecord* o = mtPersonAt(m);
    if (int64_t(dist2(person, m)) >= int64_t(reach) * reach) return 0;
    if (std::fabs(o->pos[0] - p->pos[0]) >= float(reach / 4)) return 0;
    return m;
}

// Pulls the shared aiPointZ to within reach of the mark, so the person's point must be in it
// before the call. With the mark at z = 1000 and a reach of 800, 2500 becomes 1800 and -200
// becomes 200.
void mtPersonTrackMark(int person, int32_t reach, int markSlot) {
    PersonRecord* p = mtPersonAt(person);
    if (const int m = mtPersonMarkTarget(person, reach, markSlot)) {
        // This is the caller's reach; the widening in mtPersonMarkTarget stays inside that
        // function.
        const float oz = mtPersonAt(m)->pos[2], r = float(reach);
        if (aiPointZ > oz + r) aiPointZ = oz + r;
        else if (aiPointZ < oz - r) aiPointZ = oz - r;
        // A mark near a touch line could otherwise put the point off the pitch.
        aiPointZ = std::fmax(-8729.0f, std::fmin(8729.0f, aiPointZ));
    }
    // Cleared with or without a mark.
    p->aiJitterX = p->aiJitterZ = 0;
}

// The lowest and highest tactic levels answer at once. Between them, a line is set from role and
// level, and the answer is 1 if the ball or the person has a side-signed x above it, or if the
// holder test at the end passes.
int mtPersonBehindBallLine(int person, int useRole) {
    const PersonRecord* p = mtPersonAt(person);
    const uint8_t level = SideTacticLevel[p->team & 1];
    if (level == kLevelAllBack) return 0;
    if (level == kLevelAllForward) return 1;
    int32_t line = 0;
    if (useRole) {
        const int r = p->aiRole[0];
        line = r == 0 || r == 3 || r == 7 ? 0 : roleBack(r) ? kPushLineStep : -kPushLineStep;
    }
    // Adds to the role's share: a back role gets 5120 at the cautious level and 0 at the bold one.
    if (level == kLevelCautious) line += kPushLineStep;
    if (level == kLevelBold) line -= kPushLineStep;
    // Play (the ball or the person) already beyond the line: go.
    const float s = halfSign(person);
    if (s * mtBall->pos[0] > float(line) || s * p->pos[0] > float(line)) return 1;
    // Else a holder on the person's flank who faces him.
    const int h = personOf(BallOwner);
    // Nobody holds the ball, or the person himself does, so there is no one to face him.
    if (h == 0 || h == person) return 0;
    const PersonRecord* o = mtPersonAt(h);
    if ((o->pos[2] < 0.0f) != (p->pos[2] < 0.0f)) return 0;
    // The ability is the holder's, not the person's. At 100 it adds 20, so with roles in use the
    // cone is 68 of the 128 that make a half turn.
    const uint32_t cone = (useRole ? kHolderConeRole : kHolderConePlain) + uint32_t(ability(o, ABIL_RUN_TIMING, 40) / 5);
    return mtAngleDiffAbs(o->facing, o->angleTo[person % MT_PERSONS]) <= cone;
}

// Moves two opposed counters on each call: the one that suits the possession state gains one, up
// to the cap, and the other loses n, which role, place and ability make larger. Possession is
// looked up by team, the team lines and ball order by group.
void mtPersonUpdateUrge(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int g = group(person);
    const int r = p->aiRole[0], c1 = actRoleClass(person, 1), fp = p->formationPos;
    // At 60 frames a second this is 240, which fits the byte counters; a cap above 255 would let
    // them wrap to 0.
    const int32_t cap = kUrgeSeconds * int32_t(mtFramesPerSecond);
    uint8_t& attack = p->pushUpDuty;
    uint8_t& defence = p->holdBackDuty;
    const auto grow = [cap](uint8_t& u) {
        if (u < cap) u++;
    };
    // Stops at 0, since a plain subtraction would wrap the byte round to a high value.
    const auto fall = [](uint8_t& u, int32_t n) { u = uint8_t(u > n ? u - n : 0); };
    // The squared ball distance of the group's nearest player (none: far).
    const auto nearest = [](int grp) {
        const uint8_t q = SideBallOrder[grp][0];
        // With no valid nearest player the distance is the largest there is, so that group never
        // wins the strict comparisons below.
        return q >= 1 && q <= 22 ? mtPersons[q].distSqToBall : UINT32_MAX;
    };
    const bool loose = BallHolder == 0 && plFocusInOwnHalf(person);
    int32_t n = 0;
    if (SideOutOfPossession[p->team & 1]) {
        grow(defence);
        // A loose ball that the person's own group is nearer to turns the duties round although
        // the side is out of possession. The attack counter set here still loses n at the end of
        // this branch.
        if (loose && fp >= 10 && c1 != 0 && nearest(g) < nearest(g ^ 1)) {
            defence = 0;
            attack = mtSteps(10);
        }
        // Ranges from 1 to 5: class 0 with a back role gives 2 + 1 + 1 + 1 = 5, while class 2 with
        // a front role gives just 1.
        n = (c1 == 0 ? 2 : c1 == 1 ? 1 : 0) + (roleBack(r) ? 1 : 0) + (roleFront(r) ? 0 : 1) + 1;
        if (!(plInDefendedPenaltyArea(person) && plFocusBeyond8729(person))) {
            const int32_t a = ability(p, ABIL_PLACEMENT, 20) / 10;
            // Abilities of 60..99 after rescaling; 100 and more add nothing here.
            if (a >= 6 && a <= 9) n++;
            if (mtPlayCase->sideFlag[g ^ 1] && plFocusInOwnHalf(person)) n++;
            if (std::fabs(p->pos[0] - TeamLines[g].foreLine) < kUrgeLineWindow) n++;
            // Formation positions up to 9 add 3, 10..16 add 2, 17..21 add 1 and later ones
            // nothing.
            n += (fp <= 9) + (fp <= 16) + (fp < 22);
        }
        fall(attack, n);
        return;
    }
    grow(attack);
    // The mirror of the sum above: front roles and class 2 now shed the defence counter fastest,
    // up to 5 a call before the extras.
    n = (roleFront(r) ? 1 : 0) + (roleBack(r) ? 0 : 1) + 1 + (c1 == 2 ? 2 : c1 == 1 ? 1 : 0);
    const int32_t b = ability(p, ABIL_RUN_TIMING, 40) / 10;
    if (b >= 5 && b <= 7) n++;
    else if (b == 8 || b == 9) n += 2;
    if (mtPlayCase->sideFlag[g] && halfSign(person) * p->pos[0] < 0.0f) n++;
    if (std::fabs(p->pos[0] - TeamLines[g].rearLine2) < kUrgeLineWindow) n++;
    if (std::find(std::begin(KeyAttackers), std::end(KeyAttackers), p->index) != std::end(KeyAttackers)) n++;
    // Positions 10..16 add 1, 17..23 add 2 and 24 upward 3.
    n += (fp >= 10) + (fp >= 17) + (fp >= 24);
    fall(defence, n);
    // Gives one back while the other group is nearer to a loose ball. The fall has already taken
    // at least 1 from any non-zero counter, so this cannot pass the byte's limit.
    if (loose && nearest(g ^ 1) < nearest(g)) defence++;
}

// Lays 100 short strokes across the pitch width at the given x, each 30 units long in x and at one
// z. The second index is the stroke's end, the third is 0 for x and 1 for z.
void mtLineOverlayBuild(float at) {
    mtLineOverlay.at = at;
    for (int i = 0; i < 100; i++) {
        // 99 gaps of 176.34343 span the 17458 units of the pitch width.
        const float z = float(i) * 176.34343f - 8729.0f;
        mtLineOverlay.seg[i][0][0] = at - 15.0f;
        mtLineOverlay.seg[i][1][0] = at + 15.0f;
        mtLineOverlay.seg[i][0][1] = mtLineOverlay.seg[i][1][1] = z;
    }
}

void mtLineOverlaySetColour(uint32_t rgba) {
    // The lowest byte goes first: 0x11223344 is stored as 0x44, 0x33, 0x22, 0x11.
    for (int i = 0; i < 4; i++) mtLineOverlay.rgba[i] = uint8_t(rgba >> (8 * i));
}
void mtLineOverlaySetMode(uint32_t mode, uint32_t value) {
    mtLineOverlay.mode = mode;
    mtLineOverlay.value = value;
}
uint32_t mtLineOverlayGetMode() { return mtLineOverlay.mode; }
uint32_t mtLineOverlayGetValue() { return mtLineOverlay.value; }

// Adds up the team's five strength bytes; mtSideShouldHold sets its limits of 20, 41 and 50
// against the difference of two such totals.
int32_t mtSideTacticSum(int team) {
    int32_t sum = 0;
    for (int i = 0; i < 5; ++i) sum += mtCfgGetStrengthByte(team, i);
    return sum;
}
