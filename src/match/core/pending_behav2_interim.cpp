// Least lane test: the plain sector test ahead of the person.
#include "match/core/pending_behav2.h"

#include "match/control/queries/sector.h"

bool mtForwardLaneFree(int person, uint32_t direction) {
    return plSectorClear(person, uint16_t(direction), 16, 2048u * 2048u) != 0;
}
