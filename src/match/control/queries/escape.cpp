#include "match/control/queries/escape.h"

#include <cmath>
#include <cstring>

#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/casecalls.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/casecalls.h"
#include "match/teamai/casecalls.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t ThreatMap[8];
uint8_t EscapeLists[10][9];
uint8_t EscapeListMode;

namespace {

using List = uint8_t[8];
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
constexpr Band kBands[7] = {{0, 20480, 99},    {512, 18432, 99},  {1024, 14336, 80}, {1536, 12288, 70},
                            {2048, 10240, 50}, {3072, 8192, 25},  {4608, 2048, 0}};

// The list each 16th of a turn tries first when looking near an angle.
constexpr uint8_t kNearList[16] = {0, 3, 3, 6, 6, 5, 5, 1, 1, 4, 4, 7, 7, 2, 2, 0};

void setList(int k, const List& src) {
    std::memcpy(EscapeLists[k], src, 8);
    EscapeLists[k][8] = 255;
}

int octantOf(uint16_t angle) { return ((angle + 4096) >> 13) & 7; }
uint16_t octantAngle(int k) { return uint16_t(k * 8192); }
void raise(int k, uint8_t v) { ThreatMap[k] = ThreatMap[k] < v ? v : ThreatMap[k]; }

uint16_t turnToward(uint16_t from, uint16_t to, int32_t most) {
    int32_t d = int16_t(uint16_t(to - from));
    if (d > most) d = most;
    if (d < -most) d = -most;
    return uint16_t(from + d);
}

}  // namespace

void plEscapeReset() {
    std::memset(ThreatMap, 0, sizeof ThreatMap);
    std::memset(EscapeLists, 255, sizeof EscapeLists);
    EscapeListMode = 0;
}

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

uint16_t plFirstFreeDir(int list, int n, int maxThreat) {
    if (list < 0 || list > 9) return ESCAPE_NONE;
    for (int i = 0; i < n && i < 8; i++) {
        const uint8_t k = EscapeLists[list][i];
        if (k == 255) break;
        if (ThreatMap[k & 7] <= maxThreat) return octantAngle(k & 7);
    }
    return ESCAPE_NONE;
}

int plDirThreat(uint16_t angle) { return ThreatMap[octantOf(angle)]; }
int plDirThreatOk(uint16_t angle, int maxThreat) { return plDirThreat(angle) <= maxThreat; }

uint16_t plLeastThreatDir() {
    int best = 0;
    for (int k = 1; k < 8; k++)
        if (ThreatMap[k] < ThreatMap[best]) best = k;
    return octantAngle(best);
}

uint16_t plFreeDirNear(uint16_t angle, int n, int maxThreat) {
    return plFirstFreeDir(kNearList[angle >> 12], n, maxThreat);
}

void plBuildThreatMap(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t run = taiChooseRunAngle(person, 0);
    const uint32_t runGap = mtAngleDiff(run, p->refDir);
    int32_t f0 = runGap < 16384 ? 5 : runGap < 24576 ? 6 : 7;
    if (AiDecisionLevel >= 4) f0 /= 2;
    const int32_t n = f0 + p->runSpeed / 2048;
    const int32_t frames = n <= 32 ? mtSteps(n) : taiFramesToSteps(n);

    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t ability = sq ? (sq->ability[2] >> 14) & 127u : 0u;
    const int32_t widen = 4 * (99 - int32_t(plRescalePercent(ability, 40)));
    int32_t dist[7];
    for (int i = 0; i < 7; i++) dist[i] = kBands[i].dist + (i ? widen : 0);

    std::memset(ThreatMap, 0, sizeof ThreatMap);
    const int other = (p->side ^ 1) & 1;
    const int first = plOtherSideFirstPerson(p->index);
    const int nearestOther = mtNearestOtherPerson(person, 1, 1);
    const float px = p->pos[0] + float(frames) * p->vel[0], pz = p->pos[2] + float(frames) * p->vel[1];
    const float hx = p->pos[0] + float(frames / 2) * p->vel[0], hz = p->pos[2] + float(frames / 2) * p->vel[1];
    for (int j = first; j < first + 11; j++) {
        const PersonRecord* o = mtPerson(uint32_t(j));
        const bool watched = j == taiSideActivePair[other][0] || j == taiSideActivePair[other][1] ||
                             j == nearestOther || o->formationPos == 0;
        if (!watched || !o->motion || !o->motion->active) continue;
        const float ox = o->pos[0] + float(frames) * o->vel[0], oz = o->pos[2] + float(frames) * o->vel[1];
        const int32_t d = int32_t(std::sqrt((ox - hx) * (ox - hx) + (oz - hz) * (oz - hz)));
        if (d >= 4608) continue;
        int i = 1;
        while (i < 6 && dist[i] <= d) i++;
        const int32_t span = dist[i] - dist[i - 1];
        const int32_t t = span > 0 ? widen * 100 / span : 0;
        const int32_t w = mtLerp100(kBands[i - 1].width, kBands[i].width, t);
        const int32_t v = mtLerp100(kBands[i - 1].value, kBands[i].value, t);
        const uint16_t a = uint16_t(mtAngleTo(px, pz, ox, oz));
        for (int k = 0; k < 8; k++) {
            const int32_t g = int32_t(mtAngleDiff(a, octantAngle(k)));
            if (w <= 0 || g >= w) continue;
            int32_t threat = v - ((v / 5) * g) / w;
            if (threat < 1) threat = 1;
            if (threat > ThreatMap[k]) ThreatMap[k] = uint8_t(threat > 255 ? 255 : threat);
        }
    }

    // The lines of the pitch close the octants that run off it.
    const float x = p->pos[0], z = p->pos[2];
    const int32_t tired = 12 * int32_t(p->tiredness);
    if (x > 10649.0f) raise(0, 1), raise(1, 1), raise(7, 1);
    if (x < -10649.0f) raise(3, 1), raise(4, 1), raise(5, 1);
    if (z < -5913.0f) raise(1, 1), raise(2, 1), raise(3, 1);
    if (z > 5913.0f) raise(5, 1), raise(6, 1), raise(7, 1);
    int32_t m = p->runSpeed > (32000 - 5 * tired) / 4 ? 1024 : p->runSpeed > 6400 - tired ? 512 : 0;
    if (plFocusInOwnHalf(person)) m += 512;
    if (x > float(11929 - m)) ThreatMap[0] = 99;
    if (x < float(m - 11929)) ThreatMap[4] = 99;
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
}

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

uint16_t plFreeDirAround(int person, uint16_t dir, uint8_t* blocked) {
    *blocked = 0;
    if (dir == ESCAPE_NONE) dir = 0;
    const uint16_t d = octantAngle(octantOf(dir));
    const uint16_t r = octantAngle(octantOf(taiChooseRunAngle(person, 0)));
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
    if (plDirThreat(d) < plDirThreat(ans)) ans = d;
    if (plDirThreat(ans) > 75) *blocked = 1;
    return ans;
}
