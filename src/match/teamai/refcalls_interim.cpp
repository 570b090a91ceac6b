// Least bodies until the team AI is built: nobody is
// locked or injured and no knock is carried.
#include "match/teamai/refcalls.h"
#include "match/teamai/predicates.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/pending_victim.h"
#include "match/core/person.h"
#include "match/setpiece/substitution.h"

uint8_t taiInterimLocked[23];

int taiIsPersonLocked(int person) { return person >= 0 && person < 23 ? taiInterimLocked[person] : 0; }
// The substitution stoppage: a side left unable to go on (the check answers 1)
// ends in situation 10.
int taiSubstitutionStop() {
    if (tmSubstitutionNeedBoth() != 1) return 0;
    taiAbandonMatch();
    return 1;
}
int taiInjuryPending() { return FouledPerson != 0; }
uint8_t taiInterimKnock[23];
int taiCarriedKnock(int person, uint32_t* takenTick) {
    if (person < 0 || person >= 23 || !taiInterimKnock[person]) return 0;
    *takenTick = 0;
    return 1;
}

void taiRefCallsReset() {
    FouledPerson = 0;
    std::memset(taiInterimKnock, 0, sizeof taiInterimKnock);
    taiDirectionLinesReset();
    std::memset(taiInterimLocked, 0, sizeof taiInterimLocked);
    std::memset(taiBusyForced, 0, sizeof taiBusyForced);
}
