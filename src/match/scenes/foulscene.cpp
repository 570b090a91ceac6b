/*
 * Tells whether the restart point lies in the penalty area that the kicker's side attacks, with no
 * held restart pending.
 */
#include "match/scenes/programs.h"

#include "match/core/dressing.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/person.h"
#include "match/core/openplay.h"

// A recorded foul writes its position into the restart point.
int scrFoulIsPenalty() {
    if (taiHasHeldRestart()) return 0;
    const int area = recPenaltyAreaSide(RestartPoint[0], RestartPoint[2]);
    if (area == 0) return 0;
    // Without a kicker, person 1 decides the side.
    const uint8_t k = SetPieceKicker == MT_PERSON_NONE ? 1 : uint8_t(SetPieceKicker % MT_PERSONS);
    const int sign = (mtPersons[k].side & 1) == 0 ? 1 : -1;
    // An even side gives sign 1, so only area -1 counts.
    return area == -sign;
}
