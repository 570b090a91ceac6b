// Least bodies: the keep-apart takes the slot's team-mate, or the nearest
// active one, and moves the shared point's z clear of him; the zone test
// answers true when the ball is ahead of the person.
#include "match/core/pending_behav1.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

int mtPersonTrackMark(int person, int32_t reach, uint32_t* markSlot) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aiJitterX = p->aiJitterZ = 0;
    const int first = (p->side & 1) ? 13 : 2, last = first + 9;
    int ref = markSlot && *markSlot ? int(*markSlot % MT_PERSONS) : 0;
    if (ref < first || ref > last || ref == p->index || !mtPersonIsActive(mtPerson(uint32_t(ref)))) {
        ref = 0;
        uint32_t best = 0;
        for (int i = first; i <= last; i++) {
            if (i == p->index || !mtPersonIsActive(mtPerson(uint32_t(i)))) continue;
            if (ref == 0 || p->distTo[i] < best) {
                ref = i;
                best = p->distTo[i];
            }
        }
        if (markSlot) *markSlot = uint32_t(ref);
    }
    if (ref == 0) return 0;
    const float rz = mtPerson(uint32_t(ref))->pos[2];
    const float r = float(reach);
    if (std::fabs(aiPointZ - rz) < r) {
        float z = aiPointZ >= rz ? rz + r : rz - r;
        if (std::fabs(z) > 8729.0f) z = aiPointZ >= rz ? rz - r : rz + r;
        aiPointZ = z;
    }
    return ref;
}

int mtPersonBehindBallLine(int person, int) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float s = (p->side & 1) ? -1.0f : 1.0f;
    return mtBall->pos[0] * s > p->pos[0] * s ? 1 : 0;
}
