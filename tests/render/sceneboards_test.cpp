// The advertising boards' rotation, the board table reader and the sky layer
// that follows the camera.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "render/fxlayer.h"
#include "render/sceneboards.h"
#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "render/scenefx.h"
#include "runtime/view.h"
#include "support/fxscene.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

// Frame numbers count from 1 within one stepBoards call, and -1 in both fields means the phase
// never moved.
struct BoardRun {
    int firstScrollFrame = -1, lastScrollFrame = -1;
};

// Steps the cycle `frames` times, noting the frames on which the phase moved.
BoardRun stepBoards(int frames) {
    BoardRun r;
    for (int f = 1; f <= frames; f++) {
        // Movement is found by comparing the phase across a single step, so the result does not
        // depend on the cycle's own frame counter. A wrap back to a small phase counts as movement
        // too.
        const float before = fxBoardCycle.phase;
        fxBoardsStep();
        if (fxBoardCycle.phase != before) {
            if (r.firstScrollFrame < 0) r.firstScrollFrame = f;
            r.lastScrollFrame = f;
        }
    }
    return r;
}

TEST(Boards, ARotationStartsOnTheEighteenSecondMarkAndMovesOneQuarter) {
    struct Case {
        uint32_t rate;
        int start;
    };
    // Eighteen seconds is 18 x 50 = 900 frames at rate 1 and 18 x 60 = 1080 at rate 0.
    for (const Case c : {Case{1, 900}, Case{0, 1080}}) {
        c9Reset();
        sysSetVideoMode(c.rate, 0);
        fxSetAnimating(1);
        // The cycle is cleared by hand because fxBoardsInit keeps the frame count, and a count
        // left by an earlier test would shift the mark.
        fxBoardCycle = FxBoardCycle{};
        fxBoardsInit();
        const BoardRun r = stepBoards(c.start + 100);
        EXPECT_EQ(r.firstScrollFrame, c.start) << c.rate;
        // The mark's own frame already scrolls, hence the - 1: a scroll covers FX_BOARD_STEPS
        // frames including the first.
        EXPECT_EQ(r.lastScrollFrame, c.start + FX_BOARD_STEPS - 1) << c.rate;
        EXPECT_NEAR(fxBoardCycle.phase, 0.25f, 1e-4f) << c.rate;
        EXPECT_EQ(fxBoardCycle.scrollStep, 0) << c.rate;
        // The count restarts at 0 on the mark, so the 100 extra steps leave it at 100.
        EXPECT_EQ(fxBoardCycle.frame, 100) << "counting on from the mark";
    }
}

TEST(Boards, AfterFourRotationsThePhaseWrapsToOneStepAndSetUpKeepsTheFrame) {
    c9Reset();
    sysSetVideoMode(1, 0);
    fxSetAnimating(1);
    fxBoardCycle = FxBoardCycle{};
    // The fourth scroll begins on step 3600 and needs FX_BOARD_STEPS - 1 further steps to finish.
    stepBoards(4 * 900 + FX_BOARD_STEPS - 1);  // four rotations done
    EXPECT_NEAR(fxBoardCycle.phase, 1.0f, 1e-4f);
    EXPECT_LE(fxBoardCycle.phase, 1.0f) << "not yet past 1.0";
    // This adds up to 4500 steps in all, which is 5 x 900, so exactly one step of the fifth scroll
    // has run.
    stepBoards(900 - FX_BOARD_STEPS + 1);  // to the fifth mark
    EXPECT_FLOAT_EQ(fxBoardCycle.phase, 0.005f) << "the step past 1.0 starts again at one step";
    stepBoards(FX_BOARD_STEPS - 1);
    EXPECT_NEAR(fxBoardCycle.phase, 0.25f, 1e-4f) << "still on whole quarters";
    const uint16_t frame = fxBoardCycle.frame;
    // A scroll step is planted so that its clearing by fxBoardsInit can be seen.
    fxBoardCycle.scrollStep = 7;
    fxBoardsInit();
    EXPECT_EQ(fxBoardCycle.frame, frame) << "set-up leaves the frame count alone";
    EXPECT_EQ(fxBoardCycle.scrollStep, 0);
    EXPECT_EQ(fxBoardCycle.phase, 0.0f);
}

TEST(Boards, WithTheAnimationSwitchOffTheBoardsStandStillMidScroll) {
    c9Reset();
    sysSetVideoMode(1, 0);
    fxSetAnimating(1);
    fxBoardCycle = FxBoardCycle{};
    stepBoards(910);
    const FxBoardCycle held = fxBoardCycle;
    // Steps 900 to 910 each scroll once, both ends included, which makes 11.
    ASSERT_EQ(held.scrollStep, 11);
    fxSetAnimating(0);
    stepBoards(500);
    EXPECT_EQ(fxBoardCycle.frame, held.frame);
    EXPECT_EQ(fxBoardCycle.scrollStep, held.scrollStep);
    EXPECT_EQ(fxBoardCycle.phase, held.phase);
    fxSetAnimating(1);
    // Sixty steps are enough to finish the scroll but far too few to reach the next mark, so the
    // last movement belongs to the paused scroll.
    const BoardRun r = stepBoards(60);
    EXPECT_EQ(r.lastScrollFrame, FX_BOARD_STEPS - 11) << "the paused scroll finishes";
}

TEST(Boards, TheTableIsReadToItsEndMarkOrItsSize) {
    c9Reset();
    // The 255 in the third entry is the end mark; the entry behind it looks valid and must still
    // not be counted.
    const FxBoardEntry table[4] = {{0, 1, {1, 0}}, {2, 3, {0, 0}}, {255, 0, {0, 0}}, {4, 0, {1, 0}}};
    struct Case {
        uint32_t size;
        int count;
    };
    // An entry takes 4 bytes and only whole ones count, so 7 bytes give one entry. The full 16
    // bytes give two, because the mark stops the reading first.
    for (const Case c : {Case{sizeof table, 2}, Case{4, 1}, Case{7, 1}, Case{0, 0}}) {
        // Entries are handed back as pointers into this very table, not copies, so it has to
        // outlive their use.
        fxBoardsSetTable(table, c.size);
        EXPECT_EQ(fxBoardCount(), c.count) << c.size;
        // The entries read, in order; none before the first or past the count.
        for (int i = -1; i <= c.count; i++)
            EXPECT_EQ(fxBoardEntry(i), i >= 0 && i < c.count ? &table[i] : nullptr) << c.size << " entry " << i;
    }
    const FxBoardEntry endOnly[1] = {{255, 0, {0, 0}}};
    fxBoardsSetTable(endOnly, sizeof endOnly);
    EXPECT_EQ(fxBoardCount(), 0);
    fxBoardsSetTable(nullptr, 64);
    EXPECT_EQ(fxBoardCount(), 0);
}

struct SkyLayer : ::testing::Test {
    // Held as an optional so the scene is built after the reset in SetUp and destroyed before the
    // one in TearDown.
    std::optional<FxTestScene> scene;
    void SetUp() override {
        c9Reset();
        scene.emplace();
        sysViewSetEye(1000.0f, -500.0f, 2000.0f);
    }
    void TearDown() override {
        scene.reset();
        c9Reset();
    }
    // Where layer 0 stands against where a layer placed at (x, y, z) stands.
    static void expectAt(float x, float y, float z) {
        // Layer 1 serves as the yardstick and is overwritten. Both positions pass through the
        // layer code, so only the translation elements 12 to 14 need comparing, whatever scaling
        // it applies.
        fxLayerSetPosition(1, x, y, z);
        const float* got = fxLayerGet(0)->matrix;
        const float* want = fxLayerGet(1)->matrix;
        for (int i = 12; i < 15; i++) EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
    }
};

TEST_F(SkyLayer, FollowsTheEyeByTheScenesShareAndNineTenthsOfItsHeight) {
    struct Case {
        uint8_t percent;
        float x, z;
    };
    // The share scales x and z only: at 60 percent the eye's 1000 and 2000 become 600 and 1200.
    // The height is 0.9 x -500 = -450 at every share, even 0.
    for (const Case c : {Case{100, 1000.0f, 2000.0f}, Case{60, 600.0f, 1200.0f}, Case{0, 0.0f, 0.0f}}) {
        fxTestSettings({{9, c.percent}});
        fxFollowCameraInit();
        fxFollowCamera();
        expectAt(c.x, -450.0f, c.z);
    }
}

TEST_F(SkyLayer, AHiddenLayerStaysWhereItWas) {
    fxTestSettings({{9, 100}});
    fxFollowCameraInit();
    // A position far from the one following would give, (1000, -450, 2000), so any move of the
    // hidden layer would show.
    fxLayerSetPosition(0, 5.0f, 6.0f, 7.0f);
    fxLayerShow(0, 0);
    fxFollowCamera();
    expectAt(5.0f, 6.0f, 7.0f);
}

TEST(SkyTexture, EveryEntryTakesTheSkyColourAtHalfAlphaAndIsMarked) {
    c9Reset();
    memInit();
    const uint8_t early[3] = {1, 2, 3};
    fxTintSkyTexture(early);  // not registered yet: nothing to do
    void* t = texCreate(nullptr, FX_SKY_TEXTURE, TEXK_8BIT, 8, 8);
    ASSERT_NE(t, nullptr);
    TexAdd(t);
    texFlushPending();
    const uint8_t sky[3] = {10, 20, 30};
    fxTintSkyTexture(sky);
    const uint8_t want[4] = {10, 20, 30, 128};
    for (uint32_t i = 0; i < texPaletteCount(t); i++)
        EXPECT_EQ(std::memcmp(texGetPaletteEntry(t, i), want, 4), 0) << i;
    // The object found here is given back with texObjRelease before the registry is shut down, and
    // the texture's own memory is freed last.
    TexObject* o = texObjFind(FX_SKY_TEXTURE);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->pendingFlags & 2) << "the palette is sent again";
    texObjRelease(o);
    texRegistryTerm();
    memFree(t);
}

}  // namespace
