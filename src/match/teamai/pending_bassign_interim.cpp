// Least bodies until the last-touch and mode-five leader tests land.
#include "match/teamai/pending_bassign.h"

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

int taiTouchedLastByOpp(int person, int depth) {
    if (depth < 0 || depth >= 10) return 0;
    const uint8_t t = LastToucherHistory[depth];
    // Values 0 and 255 name nobody, so an unset entry answers 0.
    if (t == 0 || t == 255) return 0;
    return (mtPerson(t)->side & 1) != (mtPerson(uint32_t(person))->side & 1) ? 1 : 0;
}

int taiMode5OppLeaderValid(int person) {
    if (mtGameModeWord != 5) return 1;
    // The ^ 1 picks the other side, and & 1 keeps the row index 0 or 1 whatever else side holds.
    const uint8_t c = taiSideActivePair[(mtPerson(uint32_t(person))->side ^ 1) & 1][0];
    return c >= 1 && c <= 22 ? 1 : 0;
}
