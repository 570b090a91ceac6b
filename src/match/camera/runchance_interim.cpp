// The availability test as the records state it and the box-occupancy code,
// until the records subsystem lands (the code answers what a test set); the
// chance is drawn only for a rating of 2 or more.
#include "match/camera/runchance.h"

#include "match/core/person.h"
#include "match/core/random.h"

int recRunChance(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->currentRating >= 2 && mtChance(int16_t(p->currentRating + 20)) ? 1 : 0;
}

int recInterimBoxOccupancy;

int recBoxOccupancy(int) { return recInterimBoxOccupancy; }
