// Least bodies until the team AI lands: no urgency; the ball-line test as
// the team AI describes it.
#include "match/teamai/pending_chase2.h"

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

int taiTeamUrgent(int) { return 0; }

int taiOppInBallLine(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t n = taiSideActivePair[(p->side ^ 1) & 1][0];
    const int k = n == 255 ? 1 : n % 23;
    if (mtAngleDiffAbs(p->angleTo[k], p->angleToBall) > 48) return 0;
    return p->distTo[k] < p->distSqToBall || p->distTo[k] < 288u * 288u ? 1 : 0;
}
