// The stumble answer, as the callers state it.
#include "match/teamai/pending_clear.h"

#include "match/actions/shotcommon.h"
#include "match/core/person.h"
#include "match/core/random.h"

int taiDribbleMishap(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t t12 = 12 * int32_t(p->tiredness);
    const int16_t balance = int16_t(shot::rescaled(p, 1, 0, 50));
    if (p->contactFlag) {
        // Tiredness lowers the limit: at tiredness 100 a person in contact falls above 5200, with
        // no balance roll.
        if (p->runSpeed > 6400 - t12) return 1;
        return mtChance(balance) ? 0 : 1;
    }
    if (p->runSpeed <= 7424 - t12) return 0;
    // Without contact, the balance roll is reached only when mtRandom(3) gives 0.
    if (mtRandom(3) != 0) return 0;
    return mtChance(balance) ? 0 : 1;
}
