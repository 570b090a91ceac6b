// Least bodies until frame pacing and presentation are built: the window is
// shown each frame and frames are held to 1/60 s.
#include "platform/host/system.h"
#include "platform/host/window.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"

bool pcPacingEnabled = true;

namespace {
uint32_t gFrameStep = 1, gPresentInterval = 1;
// The deadline of the next frame on the hostTicksNs clock; 0 until the first paced call.
uint64_t gNextFrameNs;
constexpr uint64_t kFrameNs = 1000000000ull / 60;
}  // namespace

void pcScreenStart() {}
void pcScreenStop() {}
void pcResetRenderStates() {}
void pcApplyFrameRenderStates(bool) {}
void pcSetFrameStep(uint32_t step) { gFrameStep = step; }
uint32_t pcGetFrameStep() { return gFrameStep; }
void pcSetPresentInterval(uint32_t n) { gPresentInterval = n; }
uint32_t pcGetPresentInterval() { return gPresentInterval; }

void pcPresent(int) {
    hostWindowPresent(pcGetWindow());
    if (!pcPacingEnabled) return;
    uint64_t now = hostTicksNs();
    // A first call, or one more than a whole frame late, restarts the schedule at the present
    // time, so a long stall is not followed by a run of unheld frames.
    if (gNextFrameNs == 0 || now > gNextFrameNs + kFrameNs) gNextFrameNs = now;
    while (now < gNextFrameNs) {
        uint64_t left = gNextFrameNs - now;
        // Sleeps until about 1 ms before the deadline and polls the clock for the rest: 5 ms left
        // gives a sleep of 4000 us.
        if (left > 2000000) hostSleepUs(static_cast<uint32_t>((left - 1000000) / 1000));
        now = hostTicksNs();
    }
    gNextFrameNs += kFrameNs;
}

void pcSetArrowCursor(int) {}
void pcFrameSkipDecide(int32_t*) {}
