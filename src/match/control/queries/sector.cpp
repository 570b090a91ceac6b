#include "match/control/queries/sector.h"

#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {

// The AI asks many sectors of one person per frame: the distances to the
// opponents are kept for the person, the frame and the point.
struct SectorCache {
    uint8_t person;
    uint32_t frame;
    int16_t x, z;
    uint32_t dist2[11];
};
SectorCache gCache = {255, 0, 0, 0, {}};

// Where a person stands two frames ahead, truncated as the cache keeps it.
void aheadPoint(const PersonRecord* p, int32_t* x, int32_t* z) {
    *x = int32_t(p->pos[0] + 2.0f * p->vel[0]);
    *z = int32_t(p->pos[2] + 2.0f * p->vel[1]);
}

}  // namespace

void plSectorCacheReset() { gCache = {255, 0, 0, 0, {}}; }

int plSectorClear(int person, uint16_t dir, uint16_t halfWidth, uint32_t range2) {
    if (halfWidth > 256) halfWidth = uint16_t(halfWidth >> 8);
    const PersonRecord* p = mtPerson(uint32_t(person));
    int32_t px, pz;
    aheadPoint(p, &px, &pz);
    const int first = plOtherSideFirstPerson(p->index);
    if (gCache.person != p->index || gCache.frame != mtFrameCounter || gCache.x != int16_t(px) ||
        gCache.z != int16_t(pz)) {
        gCache.person = p->index;
        gCache.frame = mtFrameCounter;
        gCache.x = int16_t(px);
        gCache.z = int16_t(pz);
        for (int i = 0; i < 11; i++) {
            const PersonRecord* o = mtPerson(uint32_t(first + i));
            gCache.dist2[i] = UINT32_MAX;
            if (!mtPersonIsActive(o)) continue;
            int32_t ox, oz;
            aheadPoint(o, &ox, &oz);
            const int64_t dx = ox - px, dz = oz - pz;
            const int64_t d2 = dx * dx + dz * dz;  // far points pass 32 bits
            gCache.dist2[i] = d2 > UINT32_MAX ? UINT32_MAX : uint32_t(d2);
        }
    }
    for (int i = 0; i < 11; i++) {
        const PersonRecord* o = mtPerson(uint32_t(first + i));
        const uint32_t d2 = gCache.dist2[i];
        if (!mtPersonIsActive(o) || d2 >= range2) continue;
        const uint32_t allow = halfWidth + (d2 < 1048576u ? 4u : d2 < 4194304u ? 2u : 0u);
        int32_t ox, oz;
        aheadPoint(o, &ox, &oz);
        const uint32_t a = mtAngleTo(float(px), float(pz), float(ox), float(oz));
        if (mtAngleDiffAbs(dir, a & 0xFFFFu) < allow) return 0;
    }
    return 1;
}
