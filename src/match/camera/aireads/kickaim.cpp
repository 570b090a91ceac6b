// The records' answers about a user's aim: whether his pad aims with its
// analog stick, and the free-aim mark of a pass.
#include "match/camera/aireads/kickaim.h"

#include "match/actions/common/shared.h"
#include "match/control/padinput.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"

namespace {
constexpr uint32_t kStickAimButton = 0x400;  // the user's command to aim with the stick
constexpr uint32_t kAnalogAimButton = 0x2;
constexpr uint8_t kFreeAim = 4;  // the kick mode of a kick the user aims himself

const MatchPadSettingsRecord* padOf(const PersonRecord* p) {
    return p->controllerSlot < PAD_INPUT_SLOTS ? &MatchPadSettings[p->controllerSlot] : nullptr;
}
}  // namespace

int recIsUserControlled(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MatchPadSettingsRecord* s = padOf(p);
    if (!s || !s->analogAim) return 0;
    if (s->stickEnable) return p->stickStrength != 0;
    return (p->heldWord & kAnalogAimButton) != 0;
}

int recMarkUserCommand(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool stickAim = (p->heldWord & kStickAimButton) && actUserCmdGate320(person, 1) != 0;
    if (!stickAim && !recIsUserControlled(person)) return 0;
    p->kickMode = kFreeAim;
    return 1;
}
