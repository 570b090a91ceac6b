// Least bodies until the match modes are built: the title waits a while and
// the demonstration hands back to the attract loop.
#include "matchui/matchui.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/modestack.h"

uint8_t mmDemoPlayed;

namespace {
constexpr uint32_t kTitleFrames = 180;  // three seconds of title
constexpr uint32_t kDemoFrames = 180;
constexpr int kAttractGroup = 9;
bool gLogoReady;
uint32_t gTitleFrames;
}  // namespace

void mmMainMenuStep() {}
void mmMode5Handler() {}
void mmOfflineMatchMode() {}
void mmMode9Handler() {}
void mmMode10Entry() {}
void mmMode11Entry() {}

void mmDemoModeStep() {
    if (sysModeGetCounter(0) + 1 >= kDemoFrames) {
        mmDemoPlayed = 1;
        sysModeSet(0, SYS_MODE_3_ATTRACT);
    }
}

void mmLogoStart() { gLogoReady = false; }
uint32_t mmLogoStep() {
    if (!gLogoReady && sysTitleResourceStep() == 1) gLogoReady = true;
    return gLogoReady ? 1 : 0;
}
void mmLogoEnd() {}

int mmAttractGroupLoad() {
    uint32_t slot = sysGroupGetSlot(kAttractGroup);
    if (sysGroupSlotGetGroup(static_cast<int>(slot)) != kAttractGroup || !sysGroupSlotActive(static_cast<int>(slot))) {
        sysGroupSlotClear(static_cast<int>(slot));
        sysGroupActivate(kAttractGroup);
    }
    return fileQueuesIdle() ? 1 : 0;
}

void mmAttractGroupRelease() {
    uint32_t slot = sysGroupGetSlot(kAttractGroup);
    if (sysGroupSlotGetGroup(static_cast<int>(slot)) == kAttractGroup) sysGroupSlotClear(static_cast<int>(slot));
}

void mmTitleStart() { gTitleFrames = 0; }
int mmTitleStep() { return ++gTitleFrames >= kTitleFrames ? 1 : 0; }
int mmTitleResult() { return 0; }

void mtMatchResStart() {}
void mtMatchResStep() {}
