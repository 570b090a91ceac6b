#include "match/actions/aerial/firststrike.h"

#include <cmath>

#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/core/sideline.h"

namespace {

constexpr float DEEP_OWN_END = -8729.0f;     // mates deeper than this are not passed to
constexpr uint32_t NEAR_RECEIVER = 1536u * 1536u;
constexpr uint32_t FAR_RECEIVER = 7168u * 7168u;
constexpr uint32_t PAD_AIM_WIDTH = 40;       // 1/256 turn either side of the pad direction
constexpr uint32_t NEAR_SECTOR = 1024u * 1024u;
constexpr uint32_t FAR_SECTOR = 4096u * 4096u;
constexpr float OPEN_POINT_X = 10649.0f;     // toward the attacked penalty spot
constexpr float NEAR_LINE = 3072.0f;         // within this of the line: keep to the clearing direction
constexpr uint32_t CLEAR_WIDTH = 96;

float sideSign(const PersonRecord* p) { return (p->side & 1) ? -1.0f : 1.0f; }
int firstMate(const PersonRecord* p) { return (p->side & 1) ? 13 : 2; }

// Preferred sectors by side, then by the half of the pitch across (z < 0 first).
constexpr int kPrefer[2][2][5] = {
    {{0, 1, 7, 6, 5}, {0, 1, 7, 2, 3}},
    {{4, 3, 5, 6, 7}, {4, 3, 5, 2, 1}},
};

}  // namespace

uint16_t actPickOpenSectorDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t fallback =
        uint16_t(mtAngleTo(p->pos[0], p->pos[2], OPEN_POINT_X * sideSign(p), 0.0f) & 0xFFFFu);
    if (plFocusInOwnHalf(person)) return fallback;
    int count[8] = {};
    for (int k = firstMate(p); k < firstMate(p) + 10; ++k) {
        if (k == person || taiIsPersonLocked(k)) continue;
        if (p->distTo[k] < NEAR_SECTOR || p->distTo[k] > FAR_SECTOR) continue;
        ++count[((uint32_t(p->angleTo[k]) + 4096u) & 0xFFFFu) / 8192u];
    }
    int sector = -1;
    for (int s : kPrefer[p->side & 1][p->pos[2] < 0.0f ? 0 : 1])
        if (count[s]) {
            sector = s;
            break;
        }
    for (int s = 0; s < 8 && sector < 0; ++s)
        if (count[s]) sector = s;
    if (sector < 0) return fallback;
    const uint16_t dir = uint16_t(sector * 8192);
    if (std::fabs(p->pos[0] - SideLineX[p->side & 1]) > NEAR_LINE) return dir;
    return mtAngleDiffAbs(dir, p->refDir) < CLEAR_WIDTH ? dir : p->refDir;
}

uint8_t actPickPassReceiverInDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool cpu = p->controlByte != 0;
    const uint32_t dir = cpu ? actPickOpenSectorDir(person) : plGetDir8(person);
    uint8_t best = 0;
    uint64_t bestScore = UINT64_MAX;
    for (int k = firstMate(p); k < firstMate(p) + 10; ++k) {
        if (k == person || taiIsPersonLocked(k)) continue;
        const PersonRecord* m = mtPerson(uint32_t(k));
        if (m->pos[0] * sideSign(p) < DEEP_OWN_END) continue;
        const uint32_t a = mtAngleDiffAbs(dir & 0xFFFFu, p->angleTo[k]);
        const uint32_t d = p->distTo[k];
        if ((!cpu && a >= PAD_AIM_WIDTH) || d < NEAR_RECEIVER || d > FAR_RECEIVER) continue;
        const uint64_t score = uint64_t(a) * d;  // a far mate's score passes 32 bits
        if (score < bestScore) {
            bestScore = score;
            best = uint8_t(k);
        }
    }
    return best;
}
