#include "match/setpiece/strategybits.h"

#include <cstdint>

#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/behavioursetters.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "modes/teamsetup/teamsetup.h"

namespace {
constexpr int kButtonCodes = 588 + 12;  // the four button codes among the team's parameters
constexpr uint8_t kTimedOrder = 10;
constexpr int kChaseBehaviour = 38;
}  // namespace

void taiActivateStrategy(int team, int bit) {
    team &= 1;
    if (bit >= 16) bit >>= 3;
    int k = 0;
    while (k < 3 && !(bit & (1 << k))) k++;
    if (!(bit & (1 << k))) return;
    const uint8_t code = tsSideSetupRecord(team)[kButtonCodes + k];
    teamOrderFlags[team] |= uint8_t(1 << k);
    switch (code) {
    case 1: case 2: case 3: case 4: case 7: case 8: case 9: teamOrderTimer[team] = 0; break;
    case kTimedOrder: {
        const uint8_t s = mtGetSeqState(1);
        if (s > 4 && s != 9) break;
        const int steps = taiFramesToSteps(120);
        teamOrderTimer[team] = uint8_t(steps > 255 ? 255 : steps);
        if (!SideOutOfPossession[team]) break;
        for (int i = 1; i <= 22; i++)
            if (i != 1 && i != 12 && mtPersons[i].team == team) aiChangeBehaviour(i, kChaseBehaviour);
        break;
    }
    default: break;
    }
}
