/*
 * Carries a video rate change across calls through mnVideoRateStep, and opens and closes one work
 * heap. The first call sets the mode and stops the sound, the second runs the hook, and the third
 * restarts sound and screen. The caller must repeat the call until it returns 1.
 */
#include "ui/videorate.h"

#include "platform/win32/sound.h"
#include "render/viewsize.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "ui/drawlayer.h"
#include "ui/recovery.h"

uint32_t mnVideoRateStep;
uint32_t mnWorkHeapLent;

namespace {
constexpr int kViewW = 512, kViewH = 448;
}

int mnVideoRateSwitchStep(uint32_t rate) {
    switch (mnVideoRateStep) {
    case 0:
        if (rate == sysGetVideoRate()) return 1;
        sysSetVideoMode(rate, sysGetScanMode());
        // No audio thread may run while the rate changes under it.
        pcSoundStop();
        mnVideoRateStep = 1;
        return 0;
    case 1:
        sysGetVideoRate();
        mnVideoRateHook();
        mnVideoRateStep = 2;
        return 0;
    default:
        sndSetFrameRateByVideo();
        sndStartOutput();
        sprScreenInit();
        rndRequestViewSize(kViewW, kViewH);
        mnVideoRateStep = 0;
        return 1;
    }
}

void mnWorkHeapLend() {
    if (memGetHeapAllowance(MN_WORK_HEAP) > 1) {
        mnWorkHeapLent = 1;
        return;
    }
    memResetHeapAllowance(MN_WORK_HEAP);
    mnWorkHeapLent = 0;
}

int mnWorkHeapTakeBack() {
    // A set flag means lending found the heap already open and changed nothing, so there is
    // nothing to undo.
    if (mnWorkHeapLent) return 1;
    memReopenHeap(MN_WORK_HEAP);
    mnWorkHeapLent = 0;
    return 1;
}

int mnWorkHeapReserveWhenFree() {
    if (memGetHeapLiveCount(MN_WORK_HEAP)) return 0;
    memReopenHeap(MN_WORK_HEAP);
    return 1;
}
