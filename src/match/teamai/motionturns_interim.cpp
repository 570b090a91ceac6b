// Least bodies until the team AI's motion helpers are built.
#include "match/core/person.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

void taiUnwindMotion275(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || p->motion->motionId != 275) return;
    p->facing = uint16_t(p->motion->mirror ? p->facing - 14336u : p->facing + 14336u);
}
