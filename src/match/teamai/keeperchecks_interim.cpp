// Least bodies: a keeper never fumbles.
#include "match/teamai/keeperchecks.h"

#include <cmath>

#include "match/core/person.h"
#include "match/teamai/teamai.h"

int gkShouldParry(int) { return 0; }

// Least body: only the opposing side's active pair is looked at.
int gkActiveNear(int n) {
    const PersonRecord* p = mtPerson(uint32_t(n));
    const int other = (p->side & 1) ^ 1;
    for (int k = 0; k < 2; ++k) {
        const uint8_t id = taiSideActivePair[other][k];
        const int q = id == 255 ? 1 : id % 23;
        if (q == n) continue;
        const PersonRecord* o = mtPerson(uint32_t(q));
        const float dx = o->pos[0] - p->pos[0], dz = o->pos[2] - p->pos[2];
        if (dx * dx + dz * dz < 65536.0f && (o->runSpeed > 1024 || o->pos[1] < 0.0f)) return 1;
    }
    return 0;
}
