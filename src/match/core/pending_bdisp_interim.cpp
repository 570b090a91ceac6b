/*
 * Filters one side's eleven persons by activity, distance and bearing, reading the squared
 * distances and angles already stored in the asking person's record.
 */
#include "match/core/pending_bdisp.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

int mtListSidePlayersInSector(int person, int side, uint32_t angle, uint32_t halfAngle, int32_t radius,
                              uint8_t* out) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint64_t r2 = uint64_t(int64_t(radius) * radius);  // radius squared can pass 32 bits
    const int first = mtGroupFirstPerson(side & 1);
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        if (i == p->index || !mtPersonIsActive(q)) continue;
        if (uint64_t(p->distTo[i]) >= r2) continue;
        // A bearing exactly halfAngle off still counts, whereas a distance equal to radius is
        // already out.
        if (halfAngle && mtAngleDiff(angle, p->angleTo[i]) > halfAngle) continue;
        out[n++] = uint8_t(i);
    }
    return n;
}
