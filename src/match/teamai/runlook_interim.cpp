// Least bodies until the team AI's run turns are built: a standing person
// turns his body a little each frame, and no turn out of a run starts.
#include "match/teamai/runlook.h"

#include "match/core/angles.h"
#include "match/core/person.h"

namespace {
constexpr uint32_t kStandTurnStep = 1024;  // per frame at 60 frames per second
}

void taiTurnTowards(int person, uint32_t angle, int) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->facing = uint16_t(mtAngleApproachScaled(angle & 0xFFFFu, p->facing, kStandTurnStep));
}
int taiTurnInRun(int, uint32_t) { return 0; }
int taiTryStepTurn(int, uint32_t, uint32_t) { return 0; }
uint32_t taiGetBodyAngle(int person) { return mtPerson(uint32_t(person))->facing; }
