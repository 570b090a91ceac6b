// The mode stack, the frame info and the boot's step runner; the handlers of
// modes 0 to 3 and the graphics defaults reach into every subsystem, so they
// sit in src/top beside the program's start.
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "runtime/view.h"

ModeStack sysModeStack;
FrameInfo sysFrameInfo;
void (*sysBootObserver)(const char* name);
void (*sysModeObserver)(uint32_t mode);

namespace {
constexpr uint16_t kScreenWidth = 512, kScreenHeight = 448;
}  // namespace

// --- mode stack ---

uint32_t sysModeSet(uint32_t level, uint32_t value) {
    if (level > 2) return 0;
    if (level == 0 && sysModeObserver) sysModeObserver(value);
    sysModeStack.level[level] = ModeLevel{value, 0};
    for (uint32_t l = level + 1; l < 3; l++) sysModeStack.level[l] = ModeLevel{0, 0};
    return value;
}

uint32_t sysModeNext(uint32_t level) {
    if (level > 2) return 0;
    return sysModeSet(level, sysModeStack.level[level].state + 1);
}

uint32_t sysModeGet(uint32_t level) { return level > 2 ? 0 : sysModeStack.level[level].state; }
uint32_t sysModeGetCounter(uint32_t level) { return level > 2 ? 0 : sysModeStack.level[level].counter; }
void sysModeReset() { sysModeStack = ModeStack{}; }

void sysModeDispatch() {
    if (SysModeHandler h = sysModeHandler(sysModeStack.level[0].state)) h();
    for (ModeLevel& l : sysModeStack.level) l.counter++;
}

// --- frame info ---

void sysFrameInfoReset() {
    sysFrameInfo = FrameInfo{};
    sysSetVideoMode(0, 0);  // 60 Hz
    sysSetLanguage(0, 0);
    sysSetLanguage(1, 0);
}

void sysFrameCount() {
    sysFrameInfo.frames++;
    sysFrameInfo.screenWidth = kScreenWidth;
    sysFrameInfo.screenHeight = kScreenHeight;
}

// --- boot ---

void sysBoot(int, char**) { sysRunSteps(sysBootSteps, sysBootStepCount, sysBootObserver); }

int sysGroupEnsureSlot3() {
    if (sysGroupSlotGetGroup(3) == 2) return 1;
    sysGroupSlotClear(3);
    sysGroupActivate(2);
    return 0;
}

