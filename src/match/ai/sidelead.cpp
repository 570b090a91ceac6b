/*
 * Turns the first person of each side's active pair into his index; 255 passes through without a
 * person lookup.
 */
#include "match/ai/sidelead.h"

#include "match/core/person.h"
#include "match/teamai/teamai.h"

uint8_t SideLeadPlayer[2] = {255, 255};

void aiSideLeadStep() {
    for (int s = 0; s < 2; s++) {
        const uint8_t first = taiSideActivePair[s][0];
        SideLeadPlayer[s] = first == 255 ? 255 : mtPerson(first)->index;
    }
}

void aiSideLeadReset() { SideLeadPlayer[0] = SideLeadPlayer[1] = 255; }
