// Least body until the team AI's support pair lands: only the side's first
// active person counts as a key person.
#include "match/teamai/pending_chase.h"

#include "match/core/person.h"
#include "match/teamai/teamai.h"

int taiIsKeyPerson(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t n = taiSideActivePair[p->side & 1][0];
    return (n == 255 ? 1 : n % 23) == person ? 1 : 0;
}
