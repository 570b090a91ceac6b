// The chase after a failed strike gives up its own run choice (a plain run,
// mode 1) while the side's first active person is free and nearer the ball:
// he goes for it, the chaser only follows.
#include "match/teamai/runveto.h"

#include "match/core/person.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/teamai.h"

int taiRunVeto(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t n = taiSideActivePair[p->side & 1][0];
    if (n == 255) return 0;
    const int a = n % MT_PERSONS;
    if (a == p->index || a == 0) return 0;
    const PersonRecord* q = mtPerson(uint32_t(a));
    if (!taiIsActionFree(a)) return 0;
    return q->distSqToBall < p->distSqToBall ? 1 : 0;
}
