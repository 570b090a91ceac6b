// A keyboard match played headless from the preset pairing: the keyboard on
// the first side against the computer, the full-time menu taking
// `fullTimeItem` (1 leaves, 0 plays again: match after match until the frame
// limit); `frames` sees every frame and drives the keys.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "support/paths.h"
#include "support/reset.h"

inline int c9KeyboardMatch(HostScriptDevice*& keyboard, void (*frames)(uint32_t), uint32_t frameLimit, std::string& err,
                           int32_t fullTimeItem = 1) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // the keyboard on the first side
    keyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcLaunch.frameLimit = frameLimit;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, fullTimeItem, 0};
    pcFrameObserver = frames;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    err = testing::internal::GetCapturedStderr();
    pcFrameObserver = nullptr;
    keyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    return code;
}
