// The persons posed from the replay ring: the 22 players and the referee of
// a headless match, their generated body models loaded, after some seconds
// of play recorded; each frame the cursor steps half a recorded step, the
// ring's frame is restored to persons and ball and every person's pose is
// rebuilt between the recorded steps (the goal: under 2 ms a frame). Live
// posing of the same persons, from their motions, is the baseline.
#include <benchmark/benchmark.h>

#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaypose.h"
#include "match/core/display.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/match.h"

namespace {

constexpr int kRecordedFrames = 400;  // more than the ring holds: every frame filled
constexpr int32_t kHalfStep = 4;      // eighths: each recorded step shown twice, blended

int posedPersons() {
    int n = 0;
    for (int i = 0; i < MT_PERSONS; i++) {
        MotionCtrl* c = mtMotionCtrl(i);
        const EngineObject* obj = mtMotionCtrlObject(c);
        if (mtMotionCtrlInPlay(c) && obj && obj->model && obj->model->skeletonCount > 0 && obj->model->skeletons[0].track) n++;
    }
    return n;
}

// A match in open play with every body posed, or the reason it is not.
const char* startPosed() {
    if (c9MatchStartPosed() != SIT_1_OPEN_PLAY) return "the match never reached open play";
    if (posedPersons() != MT_PERSONS) return "not every person of the match has a posed body";
    return nullptr;
}

void BM_LivePosing(benchmark::State& state) {
    if (const char* why = startPosed()) {
        state.SkipWithError(why);
        return;
    }
    rpShowing = 0;
    for (auto _ : state) {
        mtPersonModelsStep();
        benchmark::DoNotOptimize(mtPersons[1].pos[0]);
    }
    state.counters["persons"] = double(posedPersons());
}
BENCHMARK(BM_LivePosing)->Unit(benchmark::kMicrosecond);

void BM_ReplayPosing(benchmark::State& state) {
    if (const char* why = startPosed()) {
        state.SkipWithError(why);
        return;
    }
    // Some seconds of play into the ring, then the ring made a replay's:
    // absolute positions, the range from the oldest frame to the newest.
    MatchRun run;
    // The match records at its own moments; here every step of play.
    for (int f = 0; f < kRecordedFrames; f++) {
        mtReplayRecording = 1;
        c9MatchFrame(run);
    }
    mtReplayRecording = 0;
    const uint16_t write = uint16_t(rpCursor.frame % RP_RING_FRAMES);
    rpConvertPositions(0);
    rpCursor.oldest = uint16_t((write + 1) % RP_RING_FRAMES);
    rpCursor.newest = uint16_t((write + RP_RING_FRAMES - 1) % RP_RING_FRAMES);
    rpPoseOpsReset();
    rpSeekFrame(rpCursor.oldest);
    int64_t frames = 0;
    for (auto _ : state) {
        if (rpCursor.frame == rpCursor.newest) rpSeekFrame(rpCursor.oldest);
        rpStepPlayback(kHalfStep, 0, 0);
        rpRestoreAll(&rpRing);
        mtPersonModelsStep();
        benchmark::DoNotOptimize(mtPersons[1].pos[0]);
        frames++;
    }
    rpShowing = 0;
    state.counters["persons"] = double(posedPersons());
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_ReplayPosing)->Unit(benchmark::kMicrosecond);

}  // namespace
