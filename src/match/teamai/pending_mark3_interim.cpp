// Least body: the keep-away circle of most restarts (2560) round the
// kicker's restart spot.
#include "match/teamai/pending_mark3.h"

#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/setpiece/setpiece.h"

bool taiTooCloseToRestart(int person) {
    if (SetPieceKicker == 255) return false;
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    const PersonRecord* p = mtPerson(uint32_t(person));
    const double dx = double(p->pos[0]) - x, dz = double(p->pos[2]) - z;
    return dx * dx + dz * dz < 2560.0 * 2560.0;
}

