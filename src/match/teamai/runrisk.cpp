// The release test of the computer's ball holder: whether the run he is about
// to make is one to give the ball up on instead (his plans then escape).
#include "match/teamai/runrisk.h"
#include "match/teamai/holdersit.h"
#include <cstdint>
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck

#include "match/control/queries/sector.h"
#include "match/core/person.h"
#include "match/core/proximity.h"

namespace {

constexpr float kOwnThirdX = -9241.0f;          // the own penalty-area line, in the side's attack sense
constexpr uint16_t kRunSectorHalf = 16;         // a sector 32/256 wide around the run
constexpr int32_t kRiskRange = 2048;            // an opponent this close takes the ball off him
constexpr uint32_t kNoDirection = 0xFFFFu;      // asked without a run: any near opponent counts

}  // namespace

// Deep in his own third, a run at an opponent close ahead loses the ball where
// it hurts most; elsewhere the holder runs on.
int taiRunIsRisky(int person, uint32_t angle) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float attackSign = (p->side & 1) ? -1.0f : 1.0f;
    if (attackSign * p->pos[0] >= kOwnThirdX) return 0;
    if ((angle & 0xFFFFu) == kNoDirection) return mtPersonOpponentWithin(person, kRiskRange) ? 1 : 0;
    return plSectorClear(person, uint16_t(angle), kRunSectorHalf, uint32_t(kRiskRange * kRiskRange)) ? 0 : 1;
}
