/*
 * Rates the eight octants around one person from 0 free to 99 blocked and picks a direction to run
 * from those ratings. plBuildThreatMap fills the one shared ThreatMap from opponents and pitch
 * lines, and the pickers read whatever map is there, so plThreatMapFor has to run for the same
 * person first. EscapeLists hold the order in which octants are tried, and plPickEscapeLists
 * changes that order as play moves. plChooseEscapeDir tries special cases, then rising threat
 * limits, then plFreeDirAround as a last resort. Angles run 65536 to the turn: 0 points to +x,
 * 16384 to -z and 49152 to +z.
 */
#include "match/control/queries/escape.h"

#include <cmath>
#include <cstring>

#include "match/ai/plans/plan.h"  // aiRunOctantDir
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/ai/dribbledir.h"
#include "match/camera/aireads/casecalls.h"
#include "match/camera/replay/playcapture.h"
#include "match/control/queries/sector.h"
#include "match/core/match.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/teamai/runangle.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t ThreatMap[8];
uint8_t EscapeLists[10][9];
uint8_t EscapeListMode;
ThreatMapKeyRecord ThreatMapKey;

namespace {

using List = uint8_t[8];
// Each list names all eight octants once, beginning with the preferred one and working round to
// the far side. The two of a pair differ in the side tried first: kA0 takes octant 1 before 7, kA1
// takes 7 before 1.
constexpr List kA0 = {0, 1, 7, 2, 6, 3, 5, 4}, kA1 = {0, 7, 1, 6, 2, 5, 3, 4};
constexpr List kB0 = {4, 3, 5, 2, 6, 1, 7, 0}, kB1 = {4, 5, 3, 6, 2, 7, 1, 0};
constexpr List kC0 = {0, 1, 7, 2, 3, 6, 5, 4}, kC1 = {0, 7, 1, 6, 5, 2, 3, 4};
constexpr List kD0 = {4, 3, 5, 2, 1, 6, 7, 0}, kD1 = {4, 5, 3, 6, 7, 2, 1, 0};
constexpr List kE3 = {2, 1, 3, 0, 4, 7, 5, 6}, kE2 = {2, 3, 1, 4, 0, 5, 7, 6};
constexpr List kF3 = {6, 7, 5, 0, 4, 1, 3, 2}, kF2 = {6, 5, 7, 4, 0, 3, 1, 2};
constexpr List kG0 = {7, 0, 6, 1, 5, 2, 4, 3}, kG1 = {1, 0, 2, 7, 3, 6, 4, 5};
constexpr List kG2 = {5, 4, 6, 3, 7, 2, 0, 1}, kG3 = {3, 4, 2, 5, 1, 6, 0, 7};

// Distance from the person, angular width and threat of each danger band.
struct Band { int32_t dist, width, value; };
// The bands must stay in rising order of distance, since the builder walks them until one lies
// beyond the opponent and then blends that band with the one before it.
constexpr Band kBands[7] = {{0, 20480, 99},    {512, 18432, 99},  {1024, 14336, 80}, {1536, 12288, 70},
                            {2048, 10240, 50}, {3072, 8192, 25},  {4608, 2048, 0}};

// The list each 16th of a turn tries first when looking near an angle.
constexpr uint8_t kNearList[16] = {0, 3, 3, 6, 6, 5, 5, 1, 1, 4, 4, 7, 7, 2, 2, 0};

void setList(int k, const List& src) {
    std::memcpy(EscapeLists[k], src, 8);
    EscapeLists[k][8] = 255;
}

// Adding half an octant rounds to the nearest one: 12287 gives octant 1 and 12288 gives 2. From
// 61440 up the shift yields 8, which the mask brings back to 0.
int octantOf(uint16_t angle) { return ((angle + 4096) >> 13) & 7; }
uint16_t octantAngle(int k) { return uint16_t(k * 8192); }
// The only part of the holder level the map reads: the shorter look at 4 and up.
uint8_t levelBit() { return aiHolderLevel >= 4 ? 1 : 0; }
void raise(int k, uint8_t v) { ThreatMap[k] = ThreatMap[k] < v ? v : ThreatMap[k]; }

// The cast to 16 signed bits picks the shorter way round. From 60000 to 2000 the difference is
// +7536, so a limit of 5000 stops at 65000. An exact half turn counts as negative.
uint16_t turnToward(uint16_t from, uint16_t to, int32_t most) {
    int32_t d = int16_t(uint16_t(to - from));
    if (d > most) d = most;
    if (d < -most) d = -most;
    return uint16_t(from + d);
}

}  // namespace

// Every list entry becomes 255, the end mark, so picks from the lists find nothing until
// plSetEscapeLists fills them. Modes 0 to 3 fill a few lists each; mode 255 fills all ten.
void plEscapeReset() {
    std::memset(ThreatMap, 0, sizeof ThreatMap);
    std::memset(EscapeLists, 255, sizeof EscapeLists);
    EscapeListMode = 0;
    plThreatMapForget();
}

void plThreatMapForget() { ThreatMapKey = ThreatMapKeyRecord{}; }

void plThreatMapFor(int person) {
    // The level is compared as the single bit the builder depends on, so a change from 1 to 3
    // keeps the map and one from 3 to 4 rebuilds it.
    if (ThreatMapKey.person == uint8_t(person) && ThreatMapKey.frame == mtFrameCounter &&
        ThreatMapKey.level == levelBit())
        return;
    plBuildThreatMap(person);
}

// Mode 0 makes the lists lean to the -z touch line and mode 1 to the +z one; both rewrite lists 0,
// 1, 8 and 9. Modes 2 and 3 do the same for the sideways lists 6 and 7. An unknown mode changes
// nothing.
void plSetEscapeLists(uint8_t mode) {
    switch (mode) {
    case 0:
        EscapeListMode = 0;
        setList(0, kA0), setList(1, kB0), setList(8, kC0), setList(9, kD0);
        break;
    case 1:
        EscapeListMode = 1;
        setList(0, kA1), setList(1, kB1), setList(8, kC1), setList(9, kD1);
        break;
    case 2: setList(6, kE2), setList(7, kF2); break;
    case 3: setList(6, kE3), setList(7, kF3); break;
    case 255:
        setList(0, kA1), setList(1, kB1), setList(8, kC1), setList(9, kD1);
        setList(6, kE2), setList(7, kF2);
        setList(2, kG0), setList(3, kG1), setList(4, kG2), setList(5, kG3);
        break;
    default: break;
    }
}

// The list order outranks the rating: the first octant at or under maxThreat wins even if a later
// one is freer. Only the first n entries count, and a list number outside 0 to 9 yields
// ESCAPE_NONE.
uint16_t plFirstFreeDir(int list, int n, int maxThreat) {
    if (list < 0 || list > 9) return ESCAPE_NONE;
    for (int i = 0; i < n && i < 8; i++) {
        const uint8_t k = EscapeLists[list][i];
        if (k == 255) break;
        if (ThreatMap[k & 7] <= maxThreat) return octantAngle(k & 7);
    }
    return ESCAPE_NONE;
}

// Test for ESCAPE_NONE before calling this: 65535 rounds to octant 0 and would get that octant's
// rating.
int plDirThreat(uint16_t angle) { return ThreatMap[octantOf(angle)]; }
int plDirThreatOk(uint16_t angle, int maxThreat) { return plDirThreat(angle) <= maxThreat; }

// Ties go to the lowest octant, and an answer comes back even when all eight are at 99. The caller
// has to look at the rating itself, as plFreeDirAround does.
uint16_t plLeastThreatDir() {
    int best = 0;
    for (int k = 1; k < 8; k++)
        if (ThreatMap[k] < ThreatMap[best]) best = k;
    return octantAngle(best);
}

uint16_t plFreeDirNear(uint16_t angle, int n, int maxThreat) {
    // The index is the 16th of the turn. An angle of 20000 gives 4 and so list 6, whose first
    // octant is 2, the same one octantOf rounds to.
    return plFirstFreeDir(kNearList[angle >> 12], n, maxThreat);
}

// Predicts where the person and the watched opponents will be a few frames on, rates each octant
// by the strongest opponent near it, and then closes octants that lead off the pitch.
void plBuildThreatMap(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t run = taiChooseRunAngle(person, 0);
    const uint32_t runGap = mtAngleDiff(run, p->refDir);
    // The look ahead grows as the run turns away from refDir. At level 4 and up 5 becomes 2 and 7
    // becomes 3; a run speed of 6400 then adds 3.
    int32_t f0 = runGap < 16384 ? 5 : runGap < 24576 ? 6 : 7;
    if (aiHolderLevel >= 4) f0 /= 2;
    const int32_t n = f0 + p->runSpeed / 2048;
    const int32_t frames = n <= 32 ? mtSteps(n) : taiFramesToSteps(n);

    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t ability = sq ? mtAbilityBits(sq->ability, ABIL_C14) : 0u;
    // A lower ability pushes the bands outward, so opponents count from farther off. A rescaled
    // value of 40 gives 4 x 59 = 236, and the second band then starts at 748 instead of 512. The
    // first stays at 0 so that no distance falls before it.
    const int32_t widen = 4 * (99 - int32_t(plRescalePercent(ability, 40)));
    int32_t dist[7];
    for (int i = 0; i < 7; i++) dist[i] = kBands[i].dist + (i ? widen : 0);

    std::memset(ThreatMap, 0, sizeof ThreatMap);
    const int other = (p->side ^ 1) & 1;
    const int first = plOtherSideFirstPerson(p->index);
    const int nearestOther = mtNearestTeammate(person, 1, 1);
    const float px = p->pos[0] + float(frames) * p->vel[0], pz = p->pos[2] + float(frames) * p->vel[1];
    // The distance is measured from the person's halfway point, while the angle further down is
    // taken from the full prediction.
    const float hx = p->pos[0] + float(frames / 2) * p->vel[0], hz = p->pos[2] + float(frames / 2) * p->vel[1];
    for (int j = first; j < first + 11; j++) {
        const PersonRecord* o = mtPerson(uint32_t(j));
        const bool watched = j == taiSideActivePair[other][0] || j == taiSideActivePair[other][1] ||
                             j == nearestOther || o->formationPos == 0;
        if (!watched || !o->motion || !o->motion->active) continue;
        const float ox = o->pos[0] + float(frames) * o->vel[0], oz = o->pos[2] + float(frames) * o->vel[1];
        const int32_t d = int32_t(std::sqrt((ox - hx) * (ox - hx) + (oz - hz) * (oz - hz)));
        // This outer limit does not move with widen.
        if (d >= 4608) continue;
        int i = 1;
        while (i < 6 && dist[i] <= d) i++;
        const int32_t span = dist[i] - dist[i - 1];
        // With widen 236 and an opponent at 900, the band runs from 748 to 1260 and t is 23600 /
        // 512 = 46. The width then comes to 16547 and the value to 90.
        const int32_t t = span > 0 ? widen * 100 / span : 0;
        // The band blend is kept in whole units: the threat formula divides by w.
        const int32_t w = int32_t(mtLerp100(float(kBands[i - 1].width), float(kBands[i].width), float(t)));
        const int32_t v = int32_t(mtLerp100(float(kBands[i - 1].value), float(kBands[i].value), float(t)));
        const uint16_t a = uint16_t(mtAngleTo(px, pz, ox, oz));
        for (int k = 0; k < 8; k++) {
            const int32_t g = int32_t(mtAngleDiff(a, octantAngle(k)));
            if (w <= 0 || g >= w) continue;
            // The rating drops by at most a fifth toward the edge of the width. With value 90 and
            // width 16547 an octant dead on gets 90, and one 8192 away gets 90 - 18 x 8192 / 16547
            // = 82.
            int32_t threat = v - ((v / 5) * g) / w;
            if (threat < 1) threat = 1;
            // The strongest opponent counts; ratings are not added up.
            if (threat > ThreatMap[k]) ThreatMap[k] = uint8_t(threat > 255 ? 255 : threat);
        }
    }

    // The lines of the pitch close the octants that run off it.
    const float x = p->pos[0], z = p->pos[2];
    const int32_t tired = 12 * int32_t(p->tiredness);
    // A rating of 1 hardly counts against an octant, but it loses a tie with a free one and fails
    // the limit 0 that plChooseEscapeDir tries first.
    if (x > 10649.0f) raise(0, 1), raise(1, 1), raise(7, 1);
    if (x < -10649.0f) raise(3, 1), raise(4, 1), raise(5, 1);
    if (z < -5913.0f) raise(1, 1), raise(2, 1), raise(3, 1);
    if (z > 5913.0f) raise(5, 1), raise(6, 1), raise(7, 1);
    // The faster the run, the earlier the goal line closes. A person with tiredness 0 at speed
    // 8100 in his own half has m = 1024 + 512, so octant 0 shuts beyond x = 10393.
    int32_t m = p->runSpeed > (32000 - 5 * tired) / 4 ? 1024 : p->runSpeed > 6400 - tired ? 512 : 0;
    if (plFocusInOwnHalf(person)) m += 512;
    if (x > float(11929 - m)) ThreatMap[0] = 99;
    if (x < float(m - 11929)) ThreatMap[4] = 99;
    // At speed 5600 and tiredness 0 this is 12000 / 24 = 500. Octants 1 and 7 then close beyond x
    // = 11941, octant 2 below z = -6693, and the diagonals 1 and 3 below z = -7205.
    const float fl = float((p->runSpeed - tired + 6400) / 24);
    if (x > 12441.0f - fl) ThreatMap[1] = ThreatMap[7] = 99;
    if (x < fl - 12441.0f) ThreatMap[3] = ThreatMap[5] = 99;
    if (z < fl - 7193.0f) ThreatMap[2] = 99;
    if (z < fl - 7705.0f) ThreatMap[1] = ThreatMap[3] = 99;
    if (z > 7193.0f - fl) ThreatMap[6] = 99;
    if (z > 7705.0f - fl) ThreatMap[5] = ThreatMap[7] = 99;
    if (BallHolder == 0 && BallOwner == 0 && mtBall->speed > 24576) {
        if (std::fabs(x) > 12953.0f) ThreatMap[2] = ThreatMap[5] = 99;
        if (std::fabs(z) > 8217.0f) ThreatMap[0] = ThreatMap[4] = 99;
    }
    for (uint8_t& t : ThreatMap) t = t > 99 ? 99 : t;
    // The key is written here and not in plThreatMapFor, so a direct call of the builder also
    // leaves a map that later requests in the same frame can reuse.
    ThreatMapKey = ThreatMapKeyRecord{mtFrameCounter, uint8_t(person), levelBit(), {0, 0}};
}

// Rejects a direction and does not bend it. The distance to the line grows with speed: at 7200 f
// is 300, so the touch line counts from 7405 and the goal line from 12141. Within 11264, about 62
// degrees, of straight out yields ESCAPE_NONE.
uint16_t plScreenDirAtLines(int person, uint16_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float f = float(p->runSpeed / 24);
    const float x = p->pos[0], z = p->pos[2];
    if ((z < f - 7705.0f && mtAngleDiff(dir, 16384) <= 11264) || (z > 7705.0f - f && mtAngleDiff(dir, 49152) <= 11264))
        return ESCAPE_NONE;
    if ((x > 12441.0f - f && mtAngleDiff(dir, 0) <= 11264) || (x < f - 12441.0f && mtAngleDiff(dir, 32768) <= 11264))
        return ESCAPE_NONE;
    return dir;
}

// Looks for a compromise between the wanted direction and the run the team play chooses. blocked
// can be set together with a usable answer, when the best found is rated above 75, so callers must
// check the flag and the result separately.
uint16_t plFreeDirAround(int person, uint16_t dir, uint8_t* blocked) {
    *blocked = 0;
    if (dir == ESCAPE_NONE) dir = 0;
    const uint16_t d = octantAngle(octantOf(dir));
    const uint16_t r = octantAngle(octantOf(taiChooseRunAngle(person, 0)));
    // Both angles are whole octants, so g is a multiple of 8192. The limits below therefore sort
    // it into the same octant, one apart, two apart, and three or more.
    const uint32_t g = mtAngleDiff(d, r);
    const uint16_t t = turnToward(r, d, 8192);
    uint16_t ans;
    if (g < 6144) {
        ans = d;
    } else if (mtAngleDiff(t, d) <= 8192 && plDirThreat(t) <= 49) {
        ans = t;
    } else if (plDirThreat(d) <= 49) {
        ans = d;
    } else if (g < 10240) {
        ans = plDirThreat(d) < plDirThreat(r) ? d : r;
    } else if (g < 18432) {
        const uint16_t o = uint16_t(uint16_t(d - t) <= 32768 ? d - 8192 : d + 8192);
        if (plDirThreat(t) < plDirThreat(d))
            ans = plDirThreat(o) < plDirThreat(t) ? o : t;
        else
            ans = plDirThreat(o) < plDirThreat(d) ? o : d;
    } else {
        // Far from the chosen run, the five octants nearest the wanted one are tried up to a
        // rating of 50. After that the least threatened serves, unless even that is fully closed.
        ans = plFreeDirNear(d, 5, 50);
        if (ans == ESCAPE_NONE) {
            ans = plLeastThreatDir();
            if (ThreatMap[octantOf(ans)] >= 99) ans = ESCAPE_NONE;
        }
    }
    if (ans == ESCAPE_NONE) {
        *blocked = 1;
        return ans;
    }
    // The wanted octant gets a last chance and wins when it is strictly freer than the answer so
    // far.
    if (plDirThreat(d) < plDirThreat(ans)) ans = d;
    if (plDirThreat(ans) > 75) *blocked = 1;
    return ans;
}

namespace {

bool nobodyInPossession() { return BallHolder == 0 && BallOwner == 0; }
bool near(uint16_t a, uint16_t b, uint32_t within) { return mtAngleDiff(a, b) <= within; }

// The list kind 1 takes: by where the run goes and which side of the facing
// the close opponents stand.
int closeOpponentsList(const PersonRecord* p) {
    const int side = p->side & 1;
    // With no opponent within 2048 the plain order toward the attacked goal is used.
    if (!mtPersonOpponentWithin(p->index, 2048)) return side ? 1 : 0;
    uint8_t close[11];
    const int n = mtListPlayersInArc(p->index, side ^ 1, uint16_t(p->facing + 32768), 32768, 512, close);
    // a counts opponents on the side where angles grow from the facing, and the unsigned
    // difference handles the wrap: facing 60000 with one at 1000 gives 6536, which counts. The
    // split matters when the run heads for the person's own goal: he leans away from a one-sided
    // threat and goes straight on between two.
    int a = 0;
    for (int i = 0; i < n; i++)
        if (uint16_t(p->angleTo[close[i]] - p->facing) < 32768) a++;
    const int b = n - a;
    const int sector = taiChooseRunAngle(p->index, 0) >> 12;
    if (sector <= 2 || sector >= 14) {
        if (side == 0) return 0;
        if (a == 0) return (b > 0 || EscapeListMode == 0) ? 3 : 2;
        return b ? 0 : 2;
    }
    if (sector <= 5) return 6;
    if (sector <= 10) {
        if (side == 1) return 1;
        if (a == 0) return (b > 0 || EscapeListMode == 1) ? 4 : 5;
        return b ? 1 : 5;
    }
    return 7;
}

int listForKind(const PersonRecord* p, int kind) {
    const int side = p->side & 1;
    // When flagged, the wing kinds 3 and 4 start with the forward diagonal instead of straight
    // across: for side 0, kind 3 begins at octant 1 and not 2.
    const bool flagged = PlayCaptureFlag || mtPlayCase->sideFlag[side];
    switch (kind) {
    case 1: return closeOpponentsList(p);
    case 2: return side ? 0 : 1;
    case 3: return side ? (flagged ? 4 : 7) : (flagged ? 3 : 6);
    case 4: return side ? (flagged ? 5 : 6) : (flagged ? 2 : 7);
    default: return side ? 1 : 0;
    }
}

uint32_t ability(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}

}  // namespace

// Compares at most two acceptable octants. With a limit of 30 and ratings 20, 10 and 0 in list
// order, the second wins and the third is not looked at.
uint16_t plFreeDirFromList(int person, int kind, int n, int maxThreat) {
    const int list = listForKind(mtPerson(uint32_t(person)), kind);
    int first = -1;
    for (int i = 0; i < n && i < 8; i++) {
        const uint8_t k = EscapeLists[list][i];
        if (k == 255) break;
        if (ThreatMap[k & 7] > maxThreat) continue;
        if (first < 0) {
            first = k & 7;
            continue;
        }
        // The next acceptable one wins only when it is strictly freer.
        return octantAngle(ThreatMap[k & 7] < ThreatMap[first] ? k & 7 : first);
    }
    return first < 0 ? ESCAPE_NONE : octantAngle(first);
}

uint16_t plAdjustDirAtLines(int person, uint16_t dir) {
    if (dir == ESCAPE_NONE) return dir;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float z = p->pos[2];
    if (nobodyInPossession() && mtBall->speed > 24576 && std::fabs(z) > 8217.0f && dir == p->refDir) {
        // A fast loose ball along the touch line: cut in toward the goal attacked.
        const float gx = p->side ? -13465.0f : 13465.0f;
        const uint16_t in = turnToward(dir, uint16_t(mtAngleTo(p->pos[0], z, gx, 0.0f)), 8192);
        // The cut is taken if the way is clear for 1280, given here as its square; otherwise the
        // direction stays.
        if (plSectorClear(person, in, 48, 1638400u)) dir = in;
    }
    // For a turn of a quarter or more from the facing, a direction out over a near touch line is
    // laid along it, to whichever end is closer. Close to -z, 12000 becomes 0 and 20000 becomes
    // 32768.
    if (mtAngleDiff(dir, p->facing) >= 16384) {
        if (z < -7449.0f && near(dir, 16384, 8192))
            dir = uint16_t(dir + 49152) > 32768 ? 0 : 32768;
        else if (z > 7449.0f && near(dir, 49152, 8192))
            dir = uint16_t(dir + 16384) > 32768 ? 32768 : 0;
    }
    return dir;
}

// Mode 0 goes on when its period comes up, mode 2 decides by z alone, and other modes go straight
// to the choice. If no rule below applies, the lists stay as they were.
void plPickEscapeLists(int person, uint8_t mode) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float x = p->pos[0], z = p->pos[2];
    if (mode == 0) {
        const bool sideways = near(p->facing, 16384, 4096) || near(p->facing, 49152, 4096);
        const int32_t e = (sideways && !plSectorClear(person, p->facing, 20, 4194304u)) ? 50 : 0;
        // At level 3 with a rescaled ability of 70 this is (189 - 30 - 70) x 2 = 178, or 128 when
        // he faces a touch line and the way ahead is closed.
        const int32_t frames = (189 - 10 * int32_t(aiHolderLevel) - int32_t(plRescalePercent(ability(p, ABIL_D0), 30))) * 2 - e;
        const int32_t period = taiFramesToSteps(frames);
        // The test for a positive period has to come first, since the remainder would otherwise
        // divide by zero.
        if (period <= 0 || mtFrameCounter % uint32_t(period) != 0) return;
    } else if (mode == 2) {
        plSetEscapeLists(z <= 0.0f ? 1 : 0);
        return;
    }
    if (plFocusInAttackHalf(person) && mtRandom(int32_t(plRescalePercent(ability(p, ABIL_C14), 40)) / 10) != 0 &&
        aiHolderLevel != 0) {
        // Facing one touch line, he gets lists that lean toward the other.
        if (z < 5657.0f && near(p->facing, 16384, 8192)) return plSetEscapeLists(1);
        if (z > -5657.0f && near(p->facing, 49152, 8192)) return plSetEscapeLists(0);
    }
    const uint8_t* w = TeamAttackWeights[p->team & 1];
    const int32_t sum = int32_t(w[0]) + w[1] + w[2];
    if (!plFocusBeyond6016(person) && sum != 0) {
        // With weights 2, 3 and 5, a draw of 0 or 1 takes the first wing, 2 to 4 the second, and
        // the rest falls through to the later rules. The modes are swapped by side so that a
        // weight keeps its meaning for both.
        const int32_t r = mtRandom(sum);
        const uint8_t side = p->side & 1;
        if (r < w[0] && std::fabs(z) < 2344.0f) return plSetEscapeLists(side ? 0 : 1);
        if (r < w[0] + w[1] && std::fabs(z) < 2344.0f) return plSetEscapeLists(side ? 1 : 0);
    }
    if (std::fabs(z) < 4136.0f && recLaneTest(person)) {
        // The first team-mate level with or ahead of him decides the side to go.
        const float s = p->side ? -1.0f : 1.0f;
        const int keeper = p->side ? 12 : 1;
        // The search goes by person number, not by distance, and leaves out the first of the
        // eleven. A team-mate up to 2048 behind still counts.
        for (int j = keeper + 1; j <= keeper + 10; j++) {
            const PersonRecord* m = mtPerson(uint32_t(j));
            if (j == person || !mtPersonIsActive(m)) continue;
            if (!(s * m->pos[0] + 2048.0f > s * x)) continue;
            return plSetEscapeLists(mtAngleDiff(p->angleTo[j], 16384) >= 16384 ? 1 : 0);
        }
    }
    if (mtRandom(32) == 0) {
        const uint8_t zone = plGetFieldZone(person);
        // The lane gets shorter as the zone number rises. At 4096 either a narrow lane of that
        // length or a wider one of 2048 is enough to lean back toward the middle.
        const uint32_t span = zone <= 1 ? 4096 : zone == 2 ? 3072 : zone == 3 ? 2048 : 1536;
        const uint32_t far2 = span * span, near2 = (span / 2) * (span / 2);
        if (z > 2344.0f) {
            if (plSectorClear(person, 16384, 20, far2)) plSetEscapeLists(0);
            if (plSectorClear(person, 16384, 30, near2)) plSetEscapeLists(0);
        } else if (z < -2344.0f) {
            if (plSectorClear(person, 49152, 20, far2)) plSetEscapeLists(1);
            if (plSectorClear(person, 49152, 30, near2)) plSetEscapeLists(1);
        }
    }
}

// Facing a touch line, the list starts with the forward diagonal on that side. From limit 2 up,
// plFreeDirAround steps in when the list fails; it does not know the limit, so a call with 30 can
// return an octant rated up to 75.
uint16_t plFreeDirForLimit(int person, int limit) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t f = p->facing;
    int list;
    if (p->side == 0)
        list = near(f, 16384, 8192) ? 3 : near(f, 49152, 8192) ? 2 : near(f, 32768, 8192) ? 1 : 0;
    else
        list = near(f, 16384, 8192) ? 5 : near(f, 49152, 8192) ? 4 : near(f, 0, 8192) ? 0 : 1;
    uint16_t d = plFirstFreeDir(list, 4, limit);
    if (limit >= 2 && d == ESCAPE_NONE) {
        uint8_t blocked = 0;
        d = plFreeDirAround(person, p->oppGoalDir, &blocked);
        if (blocked) d = plFreeDirAround(person, p->facing, &blocked);
        if (blocked) d = ESCAPE_NONE;
    }
    return d;
}

uint16_t plChooseEscapeDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float x = p->pos[0], z = p->pos[2];
    const uint16_t back = uint16_t(p->refDir + 32768);
    // Turning back past a close marker.
    if (nobodyInPossession() && plFocusOwnBeyond3008(person) && std::fabs(x) < 9241.0f &&
        mtAngleDiff(p->facing, p->refDir) >= 24576 && mtPersonOpponentWithin(person, 1024) &&
        !plSectorClear(person, p->refDir, 48, 1048576u) && plSectorClear(person, back, 48, 4194304u) &&
        plSectorClear(person, back, 80, 1048576u))
        return back;
    // Clearing toward where the side's ball-holder choice aims.
    if (plFocusBeyond3008(person) && !mtPersonOpponentWithin(person, 768) &&
        plSectorClear(person, p->oppGoalDir, 48, 2359296u) && aiChooseDribbleDir(person) == 0) {
        const uint16_t aim = aiRunOctantDir[p->side & 1];
        if (ballOnGroundNow() || near(aim, p->facing, 16384))
            return aim;
        if (std::fabs(x) > 12697.0f) return ESCAPE_NONE;
        return std::fabs(z) <= 7961.0f ? aim : ESCAPE_NONE;
    }
    // Limit 0 uses the lists alone and takes octants rated exactly 0. Higher limits are tried only
    // when the lower ones gave nothing.
    static constexpr uint8_t kLimits[4] = {0, 30, 50, 75};
    uint16_t d = ESCAPE_NONE;
    for (uint8_t limit : kLimits) {
        d = plFreeDirForLimit(person, limit);
        if (d != ESCAPE_NONE) break;
    }
    if (d == ESCAPE_NONE) {
        uint8_t blocked = 0;
        d = plFreeDirAround(person, p->refDir, &blocked);
        // The flag of this second try is not tested, so a direction rated above 75 is still used
        // here. ESCAPE_NONE alone ends the search.
        if (blocked) d = plFreeDirAround(person, p->facing, &blocked);
        if (d == ESCAPE_NONE) return d;
        // Near the lines: turn off the goal line, and along or back off the touch line.
        const auto alongTouch = [&](uint16_t loose) -> uint16_t {
            if (nobodyInPossession()) return loose;
            return near(d, p->refDir, 16384) ? p->refDir : back;
        };
        // The goal line comes first because the touch line test works on the turned direction. In
        // the corner at -x and -z, 32768 becomes 22528, which still points out over the touch
        // line, so a loose ball then gives 49152, straight infield.
        if (x < -12697.0f && (near(d, 32768, 12288) || (near(p->facing, 32768, 12288) && near(d, 32768, 16384))))
            d = turnToward(d, 0, 10240);
        else if (x > 12697.0f && near(d, 0, 12288))
            d = turnToward(d, 32768, 10240);
        if (z < -7961.0f && near(d, 16384, 12288))
            d = alongTouch(49152);
        else if (z > 7961.0f && near(d, 49152, 12288))
            d = alongTouch(16384);
        return d;
    }
    // A step-3 direction, unless running straight away from the first opponent is clear.
    if (!nobodyInPossession() || near(d, p->facing, 16384) || std::fabs(z) >= 7705.0f || std::fabs(x) >= 12441.0f)
        return d;
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    if (o < 1 || o > 22 || p->distTo[o] >= 4194304u) return d;
    const uint16_t away = uint16_t(p->angleTo[o] + 32768);
    // The way must be clear in a narrow lane for 3072 and in a wider one for 1024, both passed as
    // squares.
    if (plSectorClear(person, away, 48, 9437184u) && plSectorClear(person, away, 64, 1048576u)) return away;
    return d;
}
