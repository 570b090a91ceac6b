// A first-time shot out of a half turn: the one-touch motion the choosers
// keep, played at the kick's aim from the side the planner chose. A pass
// out of the turn is the first touch's and the planner's tiers' to play.
#include "match/teamai/halfturnkick.h"

#include "match/actions/common/routines.h"
#include "match/teamai/kickchoose.h"

namespace {
constexpr int kKickKindShot = 4;  // the kick kind of a shot at goal
}  // namespace

int taiTryHalfTurnKick(int person, int side, uint32_t, uint32_t dir, int32_t carry) {
    if (actKickKind(person) != kKickKindShot) return 0;
    // The chooser's -1 is its "too slow to try again": no strike either way.
    return taiChooseOneTouchKick(person, dir & 0xFFFFu, side & 1, carry) == 1 ? 1 : 0;
}
