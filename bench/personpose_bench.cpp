// The persons of a match frame posed: the 22 players and the referee of a
// headless match in open play, their generated body models loaded, each
// posed from his motion every frame with three cluster work slots of face
// weights stepped beside it (the goal: under 2 ms a frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "match/core/display.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/match.h"
#include "ui/cluster.h"

namespace {

constexpr int kSlotsPerPerson = 3;
constexpr uint8_t kWeights = 8;
constexpr uint16_t kFrames = 60;

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

// A looping face: eight piecewise-linear curves of three keys over 60 frames.
std::vector<uint8_t> faceCurves() {
    const size_t curveBytes = 2 + 3 * 2;
    std::vector<uint8_t> b(CLUSTER_SET_HEAD + 2 * kWeights + kWeights * curveBytes, 0);
    b[4] = CLUSTER_CURVE_LINEAR;
    b[5] = kWeights;
    put16(b, 6, kFrames);
    for (int i = 0; i < kWeights; i++) {
        const size_t at = CLUSTER_SET_HEAD + 2 * kWeights + size_t(i) * curveBytes;
        put16(b, CLUSTER_SET_HEAD + 2 * size_t(i), uint16_t(at));
        put16(b, at, 3);
        const uint16_t keys[3] = {uint16_t(0 | (i * 3) << 11), uint16_t(30 | (31 - i) << 11), uint16_t((kFrames - 1) | (i * 3) << 11)};
        for (int k = 0; k < 3; k++) put16(b, at + 2 + 2 * size_t(k), keys[k]);
    }
    return b;
}

int posedPersons() {
    int n = 0;
    for (int i = 0; i < MT_PERSONS; i++) {
        MotionCtrl* c = mtMotionCtrl(i);
        const EngineObject* obj = mtMotionCtrlObject(c);
        if (mtMotionCtrlInPlay(c) && obj && obj->model && obj->model->skeletonCount > 0 && obj->model->skeletons[0].track) n++;
    }
    return n;
}

void BM_PersonsPosedWithClusterWeights(benchmark::State& state) {
    if (c9MatchStartPosed() != SIT_1_OPEN_PLAY) {
        state.SkipWithError("the match never reached open play");
        return;
    }
    const int persons = posedPersons();
    if (persons != MT_PERSONS) {
        state.SkipWithError("not every person of the match has a posed body");
        return;
    }
    const std::vector<uint8_t> curves = faceCurves();
    if (!clusterSetCheck(curves.data(), uint32_t(curves.size()))) {
        state.SkipWithError("the face curves do not check");
        return;
    }
    clusterWorkPoolReset();
    std::vector<ClusterWork*> slots;
    for (int i = 0; i < MT_PERSONS * kSlotsPerPerson; i++) {
        ClusterWork* s = clusterWorkAlloc(kWeights);
        if (!s) break;
        clusterWorkBind(s, curves.data());
        clusterWorkSetFrame(s, i % kFrames);
        slots.push_back(s);
    }
    if (slots.size() != size_t(MT_PERSONS * kSlotsPerPerson)) {
        state.SkipWithError("the cluster work pool ran out");
        return;
    }
    for (auto _ : state) {
        mtPersonModelsStep();
        for (ClusterWork* s : slots) clusterWorkStep(s, 1);
        benchmark::DoNotOptimize(slots[0]->weights[0]);
    }
    for (ClusterWork* s : slots) clusterWorkFree(s);
    state.counters["persons"] = double(persons);
    state.counters["slots"] = double(slots.size());
}
BENCHMARK(BM_PersonsPosedWithClusterWeights)->Unit(benchmark::kMicrosecond);

}  // namespace
