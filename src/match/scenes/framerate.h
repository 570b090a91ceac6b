// The match's step rate, set when a match is prepared.
#pragma once
#include "match/scenes/framework/playback.h"

#include <cstdint>

#include "match/core/match.h"
#include "runtime/motion.h"

// Frames per second of the match, 60 before a match has set it.
inline uint32_t scrFramesPerSecond() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
// The motion bank's frame advance per update, 1 without a bank.
inline float scrBaseFrameStep() {
    const float b = sysMotionBankPtr ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return b > 0.0f ? b : 1.0f;
}
