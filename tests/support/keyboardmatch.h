// A keyboard match played headless from the preset pairing: the keyboard on
// the first side against the computer, the full-time menu taking
// `fullTimeItem` (1 leaves, 0 plays again: match after match until the frame
// limit); `frames` sees every frame and drives the keys.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "match/camera/replay/replaydirector.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/reset.h"

// Frames since the offline match's mode was first entered, 0 before it: the
// boot and the menus take more or fewer frames from run to run (the data
// streams in on its own thread), so keys timed on this counter press on the
// same frames of the match every run.
inline uint32_t c9MatchFrame;
// Frames since the match first went in play (its first kick-off), 0 before:
// the match mode's own loading takes more frames with every file its screens
// keep, so keys timed on this counter press on the same frames of play
// however long the load took.
inline uint32_t c9PlayFrame;
inline void (*c9MatchFrames)(uint32_t);

inline void c9CountMatchFrames(uint32_t frame) {
    if (c9MatchFrame || sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH) c9MatchFrame++;
    if (c9PlayFrame || (c9MatchFrame && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY)) c9PlayFrame++;
    if (c9MatchFrames) c9MatchFrames(frame);
}

inline int c9KeyboardMatch(HostScriptDevice*& keyboard, void (*frames)(uint32_t), uint32_t frameLimit, std::string& err,
                           int32_t fullTimeItem = 1) {
    c9Reset();
    c9MatchFrame = c9PlayFrame = 0;
    c9MatchFrames = frames;
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // the keyboard on the first side
    keyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcLaunch.frameLimit = frameLimit;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, fullTimeItem, 0};
    pcFrameObserver = c9CountMatchFrames;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    err = testing::internal::GetCapturedStderr();
    pcFrameObserver = nullptr;
    c9MatchFrames = nullptr;
    keyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    return code;
}

// The goal's last replay is the viewer's: with a side played from the
// keyboard it runs while he keeps touching the keys and ends with Start
// (Space), as the player would press it. Every frame of it the other keys
// are let go and Space is pressed once a second; 1 while it runs.
inline int c9PressStartInTheViewersReplay(uint32_t frame, HostScriptDevice* keyboard) {
    constexpr uint8_t kKeyStart = 0x39;
    const bool viewersReplay = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH &&
                               mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtSituationNow() == SIT_11_REPLAY &&
                               rpKind == RP_KIND_9_GOAL_USER;
    if (!viewersReplay || !keyboard) return 0;
    for (uint8_t& k : keyboard->keys) k = 0;
    keyboard->keys[kKeyStart] = frame % 60 < 6 ? 0x80 : 0;
    return 1;
}
