// Whole frames through the draw list under a fully covering fade: a result
// screen standing over the match's highlight show stays readable while the
// show fades between its scenes, its layer drawn after the fade's quad and
// still under layer 1; every other layer-3 page (live play held under the
// screen, a quit fading the screen out, the show with no screen over it, the
// next period's set-up) is covered by the fade as the draw list has it.
#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pauseflags.h"
#include "matchui/result/restask.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "render/fade.h"
#include "runtime/drawlist.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/reset.h"
#include "ui/drawlayer.h"

namespace {

constexpr uint32_t kWhite = 0xffffffffu, kRed = 0xffff0000u;
constexpr float kFar = 4096.0f;  // past every target's edge: the quad covers the picture

struct Page {
    DrawNode node;
    int layer;
    float right;  // the quad's right edge
    uint32_t colour;
};
Page gBoard{{}, 3, kFar, kWhite};    // the result screen's page on layer 3, the whole picture
Page gLoading{{}, 1, 40.0f, kRed};   // a layer-1 strip along the left edge

void drawPage(void* object) {
    const Page& p = *static_cast<const Page*>(object);
    c9ScreenStates();
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    c9DrawQuad(0, 0, p.right, kFar, 0.5f, p.colour, 1);
}

void queuePages(void*) {
    for (Page* p : {&gBoard, &gLoading}) sprDrawNodeQueue(&p->node, p->layer, 64, 1.0f);
}

uint32_t rgb(uint32_t x, uint32_t y) { return hostGfxReadPixel(hostGfxBackBuffer(), x, y) & 0xffffffu; }

TEST(ResultOverFade, TheResultScreenOverTheHighlightShowDrawsOverItsFadeAndUnderLayerOne) {
    struct Case {
        const char* what;
        uint8_t stage, situation, quitState;
        uint32_t resultActive;
        bool boardShown;
    };
    const Case kCases[] = {
        {"the result screen over the show", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 0, 1, true},
        {"live play held under the result screen", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 0, 1, false},
        {"a quit fading the screen out over the show", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 3, 1, false},
        {"the show with no result screen", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 0, 0, false},
        {"the next period's set-up under the screen", STAGE_2_PERIOD, SIT_14_HIGHLIGHTS, 0, 1, false},
    };
    c9Reset();
    memInit();
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
    sysDrawListInit();
    sysFadeInit();
    sprReset2D();  // the 2D screen's presets as the boot sets them
    ASSERT_NE(sprAddUpdateCallback(&gBoard, queuePages), nullptr);
    for (Page* p : {&gBoard, &gLoading}) sprDrawNodeSetRoutine(&p->node, p, drawPage);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        mtSetSeqState(SEQ_0_STAGE, c.stage);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PauseFlags.resultActive = c.resultActive;
        ResultState.quitState = c.quitState;
        for (float level : {128.0f, 0.0f}) {  // clear, then fully covered
            grFadeSetColour(0, 0, 0, 0, 0);
            grFadeSetLevel(level);
            pcPresent(0);
            pcSetClearColor(0x20, 0x40, 0x60, 0);
            pcClearScreen();
            sysDrawListRun();
            pcEffectsFinish();
            const bool covered = level == 0.0f;
            EXPECT_EQ(rgb(320, 240), !covered || c.boardShown ? kWhite & 0xffffffu : 0x000000u)
                << (covered ? "under the fade" : "with no fade");
            EXPECT_EQ(rgb(4, 240), kRed & 0xffffffu) << "layer 1 over the fade and over the board";
        }
    }
    PauseFlags.resultActive = 0;
    ResultState.quitState = 0;
    grFadeSetLevel(128.0f);
}

}  // namespace
