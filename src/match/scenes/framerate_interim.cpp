// Least bodies until the scene registry is built: the match's step rate.
#include "match/scenes/framerate.h"

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "runtime/motion.h"

void scrSetMotionRate(int kind) {
    static constexpr uint8_t kRates[4] = {60, 50, 30, 15};
    const uint8_t rate = kind >= 1 && kind <= 3 ? kRates[kind] : 60;
    mtRateByte = rate;
    mtFramesPerSecond = rate;
    if (sysMotionBankPtr) sysMotionBankPtr->baseFrameStep = 60.0f / float(rate);
    // Speed units per pitch unit and frame: 256 at 60 steps a second.
    mtFrameRateFactor = float(rate) / 60.0f * 256.0f;
    ballDragDivisor = 4551266.0f;
    ballSpinLiftDivisor = 1400000.0f;
    ballFrictionBase = 160.0f;
}

void scrSetVideoRate(int mode) { scrSetMotionRate(mode == 1 ? 1 : 0); }
