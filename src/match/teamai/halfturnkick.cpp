// A first-time strike out of a half turn: the one-touch motion the choosers
// keep, played at the kick's aim from the side the planner chose.
#include "match/teamai/halfturnkick.h"

#include "match/teamai/kickchoose.h"

int taiTryHalfTurnKick(int person, int side, uint32_t, uint32_t dir, int32_t carry) {
    // The chooser's -1 is its "too slow to try again": no strike either way.
    return taiChooseOneTouchKick(person, dir & 0xFFFFu, side & 1, carry) == 1 ? 1 : 0;
}
