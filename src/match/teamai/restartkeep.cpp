// Whether a person still stands inside the ring the others keep clear round
// the restart spot: the team AI's own keep-away radius for the situation and
// for his side.
#include "match/teamai/restartkeep.h"
#include <cstdint>
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/setpiece/strategybits.h"  // ActiveStrategyCodes

#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/setpiece/restart.h"
#include "match/teamai/restartzone.h"

bool taiTooCloseToRestart(int person) {
    if (SetPieceKicker == 255) return false;
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    const PersonRecord* p = mtPerson(uint32_t(person));
    const double r = double(taiRestartRadius(person));
    const double dx = double(p->pos[0]) - x, dz = double(p->pos[2]) - z;
    return dx * dx + dz * dz < r * r;
}
