// The demonstration rotation and the rules its programs share.
#include "matchui/presentation/demo.h"

#include "matchui/presentation/flow.h"
#include "matchui/modes/offlinematch.h"
#include "platform/win32/pad.h"
#include "runtime/modestack.h"

uint8_t DemoRotationSlot, DemoReelCounter, DemoStep;
uint16_t DemoFrames;

namespace {

constexpr uint8_t kProgramBySlot[DEMO_SLOTS] = {0, 2, 1, 2};
constexpr uint8_t kNoProgram = 3;  // an invalid slot: ends at once
constexpr uint32_t kStartButton = 0x0008, kConfirmButton = 0x4000;
constexpr int kMatchSeconds = 70;
constexpr int kPads = 8;
// Situations in which a press does not end the match (stoppages, scenes, replays).
constexpr uint8_t kSkipped[] = {6, 7, 10, 11, 12, 15, 16, 17, 26, 27, 30, 32};

bool skipped(uint8_t s) {
    for (uint8_t k : kSkipped)
        if (k == s) return true;
    return false;
}
bool anyPress() {
    for (int p = 0; p < kPads; p++)
        if (padTrigAll(p, kStartButton) || padTrigAll(p, kConfirmButton)) return true;
    return false;
}

}  // namespace

int mmDemoIsProgram0() { return sysModeGet(0) == SYS_MODE_12_DEMO && DemoProgram == 0; }
int mmDemoIsProgram1() { return sysModeGet(0) == SYS_MODE_12_DEMO && DemoProgram == 1; }

int mmDemoPresetRow(uint8_t counter) {
    // The counter is read signed and divided without sign, as the game does.
    const uint32_t v = uint32_t(int32_t(int8_t(counter)));
    return int(v % DEMO_PRESETS);
}
int mmDemoReelIndex(uint8_t counter) { return counter % DEMO_REELS; }
uint32_t mmDemoReelMusic(uint8_t counter) { return DEMO_REEL_MUSIC + counter % 4u; }

int mmDemoMatchEnds(uint8_t situation) {
    if (skipped(situation)) return 0;
    const bool timeUp = DemoFrames > kMatchSeconds * int(MatchFrameRate);
    DemoFrames++;
    return anyPress() || timeUp ? 1 : 0;
}

void mmDemoModeStep() {
    if (DemoRotationSlot >= DEMO_SLOTS) {
        DemoRotationSlot = 0;
        DemoProgram = kNoProgram;
    } else {
        DemoProgram = kProgramBySlot[DemoRotationSlot];
    }
    int ended = 1;
    switch (DemoProgram) {
    case 0: ended = mmDemoPresentationStep(); break;
    case 1: ended = mmDemoMatchStep(); break;
    case 2:
        ended = mmDemoReelStep();
        if (ended) DemoReelCounter++;
        break;
    default: break;
    }
    if (!ended) return;
    DemoRotationSlot = uint8_t((DemoRotationSlot + 1) % DEMO_SLOTS);
    DemoStep = 0;
    DemoFrames = 0;
    sysModeSet(0, SYS_MODE_3_ATTRACT);
}
