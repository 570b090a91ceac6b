// The generated stadium's effects frame as a match frame runs it on the
// software device: the scene step and the three draw passes (the layers
// of the pitch, stands and goals, and both goal nets) from the broadcast
// camera over the pitch.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "render/renderer.h"
#include "render/texture/texheader.h"
#include "runtime/drawlist.h"
#include "runtime/file.h"
#include "runtime/view.h"
#include "scenegen.h"
#include "support/archive.h"
#include "support/match.h"

namespace {

void BM_StadiumEffectsFrame(benchmark::State& state) {
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    if (fileMountLangArchive(0, 0, 1) != 1 || fileMountWait() != 1 || pcGfxStart(nullptr, nullptr) != 0 ||
        pcScreenStart() != 0) {
        state.SkipWithError("no data or no device");
        return;
    }
    sysDrawListInit();
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
    sysViewSetTarget(0.0f, 0.0f, 0.0f);
    sysViewSetEye(0.0f, -5000.0f, -8660.0f);
    sysViewFrame();
    for (auto _ : state) {
        fxStep();
        fxDrawPassA();
        fxDrawPassB();
        fxDrawPassC();
    }
    mtSceneStopMatch();
}
BENCHMARK(BM_StadiumEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
