// Least bodies until the team AI is built: nobody is locked, and the
// injury-pending record is the referee's fouled person.
#include "match/teamai/refcalls.h"
#include "match/teamai/predicates.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/pending_victim.h"
#include "match/core/person.h"

uint8_t taiInterimLocked[23];

int taiIsPersonLocked(int person) { return person >= 0 && person < 23 ? taiInterimLocked[person] : 0; }
int taiInjuryPending() { return FouledPerson != 0; }

void taiRefCallsReset() {
    FouledPerson = 0;
    taiDirectionLinesReset();
    std::memset(taiInterimLocked, 0, sizeof taiInterimLocked);
    std::memset(taiBusyForced, 0, sizeof taiBusyForced);
}
