// The persons of a match frame posed: the 22 players and the referee of a
// headless match in open play, their generated body models loaded, each
// posed from his motion every frame with three cluster work slots of face
// weights stepped beside it (the goal: under 2 ms a frame); and the same
// persons posed on the clip player beside the track pose they replace.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "match/core/display.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "render/track.h"
#include "runtime/motionclip.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/match.h"
#include "ui/animsetup.h"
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

// A person skeleton on the clip player: the body chain of a person model,
// its bind pose and its mirror pairs.
constexpr uint32_t kBodyNodes = 19;
struct ClipSkeleton {
    AnimNode nodes[kBodyNodes]{};
    AnimTrack track{};
    float rot[kBodyNodes][4]{}, pos[kBodyNodes][3]{};
    TrackClipRest rest{kBodyNodes, rot, pos};
};

void buildSkeleton(ClipSkeleton& s) {
    // Pelvis, spine, hips, knees, chest, collars, shoulders, neck, feet, elbows, head, hands.
    static const int kParent[kBodyNodes] = {-1, 0, 0, 0, 2, 3, 1, 6, 6, 7, 8, 6, 4, 5, 9, 10, 11, 14, 15};
    static const float kOffset[kBodyNodes][3] = {{0, -232, 0}, {0, -50, 0}, {22, 0, 0},  {-22, 0, 0}, {0, 107, 0},
                                                 {0, 107, 0},  {0, -80, 0}, {15, 0, 0},  {-15, 0, 0}, {30, 0, 0},
                                                 {-30, 0, 0},  {0, -30, 0}, {0, 100, 0}, {0, 100, 0}, {0, 60, 0},
                                                 {0, 60, 0},   {0, -30, 0}, {0, 55, 0},  {0, 55, 0}};
    static const uint8_t kPartners[kBodyNodes] = {255, 255, 3, 2, 5, 4, 255, 8, 7, 10, 9, 255, 13, 12, 15, 14, 255, 18, 17};
    float bind[kBodyNodes][16] = {};
    for (uint32_t k = 0; k < kBodyNodes; k++) {
        float* m = bind[k];
        m[0] = m[5] = m[10] = m[15] = 1.0f;
        for (int i = 0; i < 3; i++) m[12 + i] = kOffset[k][i] + (kParent[k] < 0 ? 0.0f : bind[kParent[k]][12 + i]);
        s.nodes[k].next = k + 1 < kBodyNodes ? &s.nodes[k + 1] : nullptr;
        s.nodes[k].parent = kParent[k] < 0 ? nullptr : &s.nodes[kParent[k]];
        s.nodes[k].flags = kParent[k] < 0 ? ANIM_NODE_ROOT : 0;
    }
    s.track.first = s.nodes;
    animSetBindPose(s.nodes, bind[0]);
    animLoadMatrices(&s.track, bind[0]);
    animSetupMirrorPairs(&s.track, kPartners);
    for (uint32_t k = 0; k < kBodyNodes; k++) {
        std::memcpy(s.rot[k], s.nodes[k].localRot, 16);
        std::memcpy(s.pos[k], s.nodes[k].localPos, 12);
    }
}

// Every person of the open-play frame posed from his motion controller on the
// clip player (kept clips, blends, mirrors).
void BM_PersonsPosedOnTheClipPlayer(benchmark::State& state) {
    if (c9MatchStartPosed() != SIT_1_OPEN_PLAY) {
        state.SkipWithError("the match never reached open play");
        return;
    }
    static ClipSkeleton skeletons[MT_PERSONS];
    for (ClipSkeleton& s : skeletons) buildSkeleton(s);
    sysMotionClipsClear();
    for (auto _ : state) {
        for (int i = 0; i < MT_PERSONS; i++) sysMotionPoseTrack(mtMotionCtrl(i), &skeletons[i].track, &skeletons[i].rest);
        benchmark::DoNotOptimize(skeletons[0].nodes[kBodyNodes - 1].matrix[12]);
    }
    state.counters["persons"] = double(MT_PERSONS);
}
BENCHMARK(BM_PersonsPosedOnTheClipPlayer)->Unit(benchmark::kMicrosecond);


}  // namespace
