// Least bodies until the buffered-kick and pass modules
// land: no kick start, and the pass aim straight ahead.
#include "match/actions/pending_command.h"

#include "match/control/padcommand.h"
#include "match/core/person.h"

int actPrepareBufferedKick(int) { return 0; }

void actPassAimInit(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->aimDir = p->kickDir = p->facing;
    p->kickMode = 0;
    AimStickPeak = 0;
}
