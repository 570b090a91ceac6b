// Least bodies until the team AI's ball decisions are built: speeds go uncapped, and the
// carrier neither wants a turn nor sees the ball run ahead or an opponent;
// the active pair counts a side's active persons, a buffered state resumes.
#include "match/teamai/runcalls.h"

#include "match/actions/shared.h"
#include "match/core/person.h"
#include "match/teamai/teamai.h"

int32_t taiCapSpeedNearBallDir(int, int32_t speed) { return speed; }
int plCarrierWantsTurn(int) { return 0; }
int plCarrierBallAhead(int) { return 0; }
int taiOpponentAhead(int) { return 0; }
int taiCountSideOnPitch(int side) {
    int n = 0;
    for (const uint8_t q : taiSideActivePair[side & 1]) n += q != 255 ? 1 : 0;
    return n;
}
