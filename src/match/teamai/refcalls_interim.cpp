// Least body until the team AI is built: the injury-pending record is the
// referee's fouled person.
#include "match/teamai/refcalls.h"
#include "match/teamai/predicates.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/pending_victim.h"
#include "match/core/person.h"

int taiInjuryPending() { return FouledPerson != 0; }

void taiRefCallsReset() {
    FouledPerson = 0;
    taiDirectionLinesReset();
    std::memset(taiBusyForced, 0, sizeof taiBusyForced);
}
