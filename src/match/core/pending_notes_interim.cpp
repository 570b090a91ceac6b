// Least bodies: the two bytes start clear; the counts read the person's
// distance and angle tables.
#include "match/core/pending_notes.h"

#include <cmath>

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

uint8_t LastTouchSide;
uint8_t PeriodEndFlag;

int mtOppCountInBox(int person, int32_t d) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int first = p->side ? 1 : 12;
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* o = mtPerson(uint32_t(i));
        if (o->formationPos == 0 || !mtPersonIsActive(o)) continue;
        if (std::fabs(o->pos[0] - p->pos[0]) < float(d) && std::fabs(o->pos[2] - p->pos[2]) < float(d)) n++;
    }
    return n;
}

int mtPersonsInSector(int person, int side, uint16_t dir, uint16_t halfWidth, uint32_t distance, uint8_t* list) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int first = (side & 1) ? 12 : 1;
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        if (i == person || !mtPersonIsActive(mtPerson(uint32_t(i)))) continue;
        if (p->distTo[i] >= distance) continue;
        if (halfWidth != 0 && mtAngleDiff(dir, p->angleTo[i]) > halfWidth) continue;
        if (list) list[n] = uint8_t(i);
        n++;
    }
    return n;
}
