// Least bodies until the person predicates land: the gates by action state
// as the chase reads them.
#include "match/teamai/pending_bassign.h"

#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

int taiIsReadyForChase(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case 4: return p->actionStep < 4 ? 1 : 0;
    case 10: case 36: case 37: case 38: case 40: return p->actionStep < 2 ? 1 : 0;
    case 15: case 67: return 1;
    default: return taiIsPersonLocked(person) ? 0 : 1;
    }
}

int taiCanStartAction(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    switch (p->actionState) {
    case 1: case 3: return taiHasController(person) ? 0 : 1;
    case 5: case 6: return 0;
    case 15: case 69: case 130: case 157: return 1;
    case 27: return p->actionStep == 64 ? 1 : 0;
    default: return taiIsPersonLocked(person) ? 0 : 1;
    }
}

int taiTouchedLastByOpp(int person, int depth) {
    if (depth < 0 || depth >= 10) return 0;
    const uint8_t t = LastToucherHistory[depth];
    if (t == 0 || t == 255) return 0;
    return (mtPerson(t)->side & 1) != (mtPerson(uint32_t(person))->side & 1) ? 1 : 0;
}

int taiMode5OppLeaderValid(int person) {
    if (mtGameModeWord != 5) return 1;
    const uint8_t c = taiSideActivePair[(mtPerson(uint32_t(person))->side ^ 1) & 1][0];
    return c >= 1 && c <= 22 ? 1 : 0;
}

// Until the support run is built a person called to it goes back to its
// place in the shape at once rather than running on untended.
void taiState69(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->actionState = 7;
    p->actionStep = 0;
}
