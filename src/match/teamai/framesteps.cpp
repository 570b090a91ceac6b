#include "match/teamai/framesteps.h"

#include <cmath>

#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/manager/manager.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/refcalls.h"
#include "net/transport/transport.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t RestartFastSteps;
uint32_t RestartWaitFrames;

namespace {
// The bank's frame step; a bank not loaded, or a step of zero, less or not a
// number, plays at the design rate rather than dividing by it.
float frameStep() {
    const float f = sysMotionBaseStep();
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

// Truncated, and clamped to the int range: 2^31 is the first float past it
// (a not-a-number counts as the low end).
int truncToInt(float v) {
    if (!(v > -2147483648.0f)) return INT32_MIN;
    if (v >= 2147483648.0f) return INT32_MAX;
    return static_cast<int>(v);
}
}  // namespace

// n / f to the nearest whole step for positive n (half a step added, then
// truncated towards zero).
int taiFramesToSteps(int frames) {
    const float f = frameStep();
    if (f == 1.0f) return frames;
    return truncToInt((f * 0.5f + float(frames)) / f);
}

int taiStepsToFrames(int steps) {
    const float f = frameStep();
    if (f == 1.0f) return steps;
    return truncToInt(float(steps) * f);
}

void taiRestartWaitEnsure() {
    if (RestartFastSteps == 0) RestartFastSteps = 1;
}
void taiRestartWaitSet(uint8_t n) { RestartFastSteps = n ? n : 1; }
void taiRestartWaitTick() { RestartWaitFrames++; }
uint32_t taiRestartWaitGet() { return RestartWaitFrames; }
int taiRestartWaitOver() { return RestartWaitFrames > uint32_t(mtFramesPerSecond) * 30u ? 1 : 0; }

int taiRestartPlacementBurst(int steps, void (*step)(), bool (*placed)()) {
    const int n = steps > 0 ? steps : 1;
    for (int i = 0; i < n; i++) {
        // The steps after the first stand for frames nobody sees.
        if (i) mtFrameCounter++;
        step();
        taiRestartWaitTick();
        if (placed && placed()) return 1;
    }
    return 0;
}

int taiCpuMinuteCheckAll() {
    if ((recGetMatchMinute() & 0xff) == 0 || mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 0;
    // Both sides check every time: neither may skip its minute.
    const int a = tmCpuMinuteCheck(tmCpuStyle(0), 0);
    const int b = tmCpuMinuteCheck(tmCpuStyle(1), 1);
    return a | b;
}

// The host decides restarts; a client only follows them.
int taiCheckBallOut() {
    if (netIsActive() && netIsClient()) return 0;
    const int c = taiClassifyBallOut();
    if (c == 1 || c == 2) taiSetupThrowIn();
    else if (c >= 3 && c <= 6) taiSetupCornerOrGoalKick();
    else if (c == 7 || c == 8) taiSetupKickOff();
    return c;
}
