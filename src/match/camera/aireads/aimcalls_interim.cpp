// Least bodies of the pad-aim questions until the match records are built:
// a stick-aimed pass is the aim button held with the user's command let
// through, and analog aim is on when the pad's settings ask for it and the
// stick is pushed (or, without the stick, the aim button is held).
#include "match/camera/aireads/aimcalls.h"

#include "match/actions/common/shared.h"
#include "match/control/padinput.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"

namespace {
constexpr uint32_t kStickAimButton = 0x400;
constexpr uint32_t kAnalogAimButton = 0x2;
}  // namespace

int actStickAimPass(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return (p->heldWord & kStickAimButton) && actUserCmdGate320(person, 1) != 0 ? 1 : 0;
}

int actAnalogAimActive(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controllerSlot >= PAD_INPUT_SLOTS) return 0;
    const MatchPadSettingsRecord& s = MatchPadSettings[p->controllerSlot];
    if (!s.analogAim) return 0;
    if (s.stickEnable) return p->stickStrength != 0 ? 1 : 0;
    return (p->heldWord & kAnalogAimButton) ? 1 : 0;
}
