// Least body: the side's back line counted by its defensive slots.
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
