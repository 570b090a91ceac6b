// Least body of the kick request: the command bits of the kind held and
// pressed, the receiver as the kick's target and stick direction, the plan,
// calls and forced long ball ended; no receiver names none.
#include "match/teamai/pending_lanes.h"

#include "match/actions/pass.h"
#include "match/ai/attackcode.h"
#include "match/core/person.h"
#include "match/teamai/plansetters.h"

namespace {
constexpr uint32_t kIntoSpace = 0x400u;  // the long ball goes into space, to nobody
}  // namespace

TaiInterimKick taiInterimLastKick;

void aiSetKickToward(int person, int target, int mode, uint32_t heldCommand) {
    PersonRecord* p = mtPerson(uint32_t(person));
    taiInterimLastKick = {taiInterimLastKick.count + 1, uint32_t(target), heldCommand, uint8_t(mode)};
    aiSetPlan(person, 0);
    p->callLevel = p->callPerson = p->callCounter = 0;
    aiForceLongBall = 0;
    if (target >= 0 && target < MT_PERSONS) {
        p->passTarget = p->targetPerson = uint8_t(target);
        aiSetStickCommand(person, p->angleTo[target], 0);
    } else {
        p->passTarget = PASS_NO_RECEIVER;
        p->targetPerson = MT_PERSON_NONE;
    }
    p->kickRequest = heldCommand;
    uint32_t bits = heldCommand;
    if (mode == 254 && heldCommand == 8192u) bits |= kIntoSpace;  // a long ball into space
    p->aiHeldCmd = p->heldWord = p->heldWord | bits;
    p->commandWord |= bits;
}
