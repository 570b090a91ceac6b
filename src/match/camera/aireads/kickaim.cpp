// The records' answers about a user's aim: whether his pad aims with its
// analog stick, the free-aim mark of a pass, and the open line to shoot along.
#include "match/camera/aireads/kickaim.h"

#include "match/actions/common/shared.h"
#include "match/control/motion/opponents.h"
#include "match/control/padinput.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"

namespace {
constexpr uint32_t kStickAimButton = 0x400;  // the user's command to aim with the stick
constexpr uint32_t kAnalogAimButton = 0x2;
constexpr uint8_t kFreeAim = 4;  // the kick mode of a kick the user aims himself
constexpr int32_t kTouchLineZ = 8729;
constexpr int32_t kShotLineStep = 512;  // the five lines, 512 apart around the asked one
constexpr uint32_t kShotLineReach = 2048u * 2048u;  // an opponent farther off leaves the line unmeasured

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

// Of the five lines the one whose nearest opponent stands farthest off, so
// long as one stands within reach; the first of equals.
int32_t recBestShootingZ(int person, int32_t x, int32_t z) {
    int32_t best = z;
    uint32_t bestValue = 0;
    for (int k = -2; k <= 2; k++) {
        const int32_t line = z + k * kShotLineStep;
        if (line < -kTouchLineZ || line > kTouchLineZ) continue;
        const uint32_t value = plOppNearestDistSqTo(person, float(x), float(line));
        if (value <= kShotLineReach && value > bestValue) {
            bestValue = value;
            best = line;
        }
    }
    return best;
}
