// Least bodies: the formation point is the shape's one, the keep-away radius
// goes by the situation alone, and nobody is sent on a throw-in run.
#include "match/teamai/pending_throwin.h"

#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/markpos.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/pending_pace.h"

int32_t taiRestartRadius(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool defending = SideOutOfPossession[p->team & 1] != 0;
    switch (mtGetSeqState(1)) {
    case SIT_THROW_IN: return !defending ? 1792 : std::fabs(RestartPoint[0]) < 8217.0f ? 2816 : 2624;
    case SIT_CORNER: return defending ? 2560 : 1280;
    case 28: return 1280;
    default: return 2560;
    }
}

void taiPickThrowInRunner() {}

// The back line: the active players of the side's defensive slots.
int mtCountLineDefenders(int person, int) {
    const int first = mtPerson(uint32_t(person))->side & 1 ? 12 : 1;
    int n = 0;
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* p = mtPerson(uint32_t(i));
        if (p->actionState != 255 && p->formationPos >= 1 && p->formationPos <= 7) n++;
    }
    return n;
}
