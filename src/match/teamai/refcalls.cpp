// The injury-pending answer the referee's knock step waits on, and the
// referee calls' words back to a fresh start.
#include "match/teamai/refcalls.h"
#include "match/teamai/predicates.h"

#include <cstring>

#include "match/core/ballowner.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"

// The incident's start names the person who went down and its end lets go
// of him once he is up: while it names someone, no second player is put
// down.
int taiInjuryPending() { return FouledPerson != 0; }

void taiRefCallsReset() {
    FouledPerson = 0;
    taiDirectionLinesReset();
    std::memset(taiBusyForced, 0, sizeof taiBusyForced);
}
