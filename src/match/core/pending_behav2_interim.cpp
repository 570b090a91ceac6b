// Least keep-apart: the team-mate in the slot while still within 4096, else
// the nearest active one within it; the lane test asks the plain sector test.
#include "match/core/pending_behav2.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/control/queries/sector.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

int mtKeepApartZ(int person, int32_t distance, uint32_t* ref) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aiJitterX = p->aiJitterZ = 0;
    const int first = p->side & 1 ? 12 : 1;
    constexpr uint32_t kNear = 4096u * 4096u;
    const auto suitable = [&](uint32_t i) {
        return i > uint32_t(first) && i < uint32_t(first + 11) && i != p->index &&
               mtPersonIsActive(mtPerson(i)) && p->distTo[i] < kNear;
    };
    int best = 0;
    if (ref && suitable(*ref)) {
        best = int(*ref);
    } else {
        uint32_t bestD = kNear;
        for (int i = first + 1; i < first + 11; i++) {
            if (suitable(uint32_t(i)) && p->distTo[i] < bestD) {
                bestD = p->distTo[i];
                best = i;
            }
        }
    }
    if (ref) *ref = uint32_t(best);
    if (!best) return 0;
    const float z = mtPerson(uint32_t(best))->pos[2];
    const float d = float(distance);
    if (std::fabs(aiPointZ - z) < d) {
        float nz = aiPointZ >= z ? z + d : z - d;
        if (std::fabs(nz) > 8729.0f) nz = aiPointZ >= z ? z - d : z + d;
        aiPointZ = nz;
    }
    return best;
}

bool mtForwardLaneFree(int person, uint32_t direction) {
    return plSectorClear(person, uint16_t(direction), 16, 2048u * 2048u) != 0;
}
