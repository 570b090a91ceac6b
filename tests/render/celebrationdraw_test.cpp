// The celebration parts' draws on the device: how many draw calls each makes
// for what it holds, nothing for what it does not show, and the fireworks'
// bang raised once a burst.
#include <gtest/gtest.h>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "platform/win32/present.h"
#include "render/confetti.h"
#include "render/fireworks.h"
#include "render/panels.h"
#include "render/paper.h"
#include "render/renderer.h"
#include "render/scenefx.h"
#include "render/splash.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

class CelebrationDraw : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        pcSetTargetSize(64, 64);
        ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
        ASSERT_EQ(pcScreenStart(), 0);
        pcPresent(0);
        sysRandomSeedAll(9);
    }
    void TearDown() override {
        fxSplashDestroy();
        fxClodsDestroy();
        fxPaperDestroy();
        fxStreamersDestroy();
        fxConfettiDestroy();
        fxFountainsDestroy();
        fxPanelsDestroy();
        c9Reset();
    }
    static int draws(void (*draw)()) {
        const int before = hostGfxTraceCountOf(HGOP_DRAW);
        draw();
        return hostGfxTraceCountOf(HGOP_DRAW) - before;
    }
};

// One strip a live ring, one quad a flying clod; none once they are gone.
TEST_F(CelebrationDraw, RingsAndClodsDrawOneEachWhileTheyLive) {
    fxSplashCreate();
    fxClodsCreate();
    EXPECT_EQ(draws(fxSplashDraw), 0);
    EXPECT_EQ(draws(fxClodsDraw), 0);
    const float at[3] = {300, 0, grView.projDistance / 0.2f}, dir[3] = {0, 0, 1};
    fxSplashSpawn(at, dir, 1.0f);
    fxSplashSpawn(at, dir, 2.0f);
    for (int i = 0; i < 3; i++) fxClodsSpawn(at, dir);
    EXPECT_EQ(draws(fxSplashDraw), 2);
    EXPECT_EQ(draws(fxClodsDraw), 3);
    // The ring's spokes: the one along the ball full (alpha 230 x life), the
    // one against it clear; the strip closes on its first pair.
    const FxSplashSlot& s = fxSplash->slots[1];
    EXPECT_EQ(s.verts[0].rgba[3], 230);
    EXPECT_EQ(s.verts[6].rgba[3], 0);
    EXPECT_EQ(s.verts[12].x, s.verts[0].x);
    EXPECT_EQ(s.verts[13].z, s.verts[1].z);
    EXPECT_FLOAT_EQ(s.verts[0].y, -200.0f) << "the full spoke's tip stands life x spoke high";
    EXPECT_EQ(s.verts[1].y, 0.0f);
    // Spoke 1's inner vertex: 0.23 of the ring's reach (1.4 - 1) x 1.7 x 100
    // along its hexagon direction from the centre.
    EXPECT_NEAR(s.verts[3].x, 300.0f - 0.866f * 0.68f * 23.0f, 1e-3f);
    EXPECT_NEAR(s.verts[3].z, at[2] + 0.5f * 0.68f * 23.0f, 1e-2f);
    // The sheet's spray: outer vertices on its top edge, inner ones a quarter
    // down, across it in halves spoke by spoke.
    const float uv[4][2] = {{0.0f, 0.0f}, {0.0f, 0.25f}, {0.5f, 0.0f}, {0.5f, 0.25f}};
    for (int i = 0; i < FX_SPLASH_VERTS; i++) {
        EXPECT_EQ(s.verts[i].u, uv[i % 4][0]) << i;
        EXPECT_EQ(s.verts[i].v, uv[i % 4][1]) << i;
        EXPECT_EQ(s.verts[i].rgba[1], 240) << i;
    }
    fxSplashStill();
    fxClodsStill();
    EXPECT_EQ(draws(fxSplashDraw), 0);
    EXPECT_EQ(draws(fxClodsDraw), 0);
}

// A rising rocket is one fan; a falling one two (the bright ball giving way
// to the sparks); the bang comes due at the burst and is raised by the draw
// only with the sound switch on, the state moving on either way.
TEST_F(CelebrationDraw, RocketsDrawOneFanRisingAndTwoFalling) {
    FxFireworksRecord rec{};
    fxFireworks = &rec;
    FxRocket& r = rec.rockets[0];
    r.active = 1;
    r.speed = 5.0f;
    r.burstSize = 160.0f;
    for (int c = 0; c < 4; c++) r.colourA[c] = r.colourB[c] = 255;
    EXPECT_EQ(draws(fxFireworksDraw), 1);
    r.speed = -1.0f;
    r.colourA[3] = 200;
    r.sound = FX_ROCKET_BANG_DUE;
    fxSetSoundEnabled(0);
    EXPECT_EQ(draws(fxFireworksDraw), 2);
    EXPECT_EQ(r.sound, FX_ROCKET_BANGED) << "silent, yet the bang is spent";
    r.active = 0;
    EXPECT_EQ(draws(fxFireworksDraw), 0);
    fxFireworks = nullptr;
}

// Paper: one batch while any piece lives. Streamers: one strip each active.
TEST_F(CelebrationDraw, PaperAndStreamersDrawWhileThereIsAny) {
    fxPaperCreate();
    EXPECT_EQ(draws(fxPaperDraw), 0) << "none live";
    fxPaper->live = 1;
    EXPECT_EQ(draws(fxPaperDraw), 1);
    fxStreamersCreate();
    EXPECT_EQ(draws(fxStreamersDraw), 0) << "none thrown";
    fxStreamers->streamers[0].active = 1;
    fxStreamers->streamers[2].active = 1;
    EXPECT_EQ(draws(fxStreamersDraw), 2);
}

// The cannon's 625 pieces go to the device in batches of at most 250 (the
// kit draws at most 256 quads a batch); the fountains draw a square a thrown
// spark.
TEST_F(CelebrationDraw, ConfettiInBatchesAndSparksOneEach) {
    fxConfettiCreate();
    EXPECT_EQ(draws(fxConfettiDraw), 0) << "not fired";
    const float at[3] = {0, -2, 250}, dir[3] = {0, -11, 10};
    fxConfettiFire(1.5f, at, dir, 40, 1.0f, 0.95f);
    EXPECT_EQ(draws(fxConfettiDraw), 1) << "30 pieces";
    for (int s = 0; s < 400 && fxConfetti->used < uint32_t(FX_CONFETTI_PIECES); s++) fxConfettiStep();
    ASSERT_EQ(fxConfetti->used, uint32_t(FX_CONFETTI_PIECES));
    EXPECT_EQ(draws(fxConfettiDraw), 3);
    fxFountainsCreate();
    EXPECT_EQ(draws(fxFountainsDraw), 0);
    const float up[3] = {0, -20, 0};
    fxFountainStart(1, 40, at, up, 10, 0.93f);
    EXPECT_EQ(draws(fxFountainsDraw), 0) << "started, none thrown yet";
    for (int s = 0; s < 5; s++) fxFountainsStep();
    EXPECT_EQ(draws(fxFountainsDraw), 5);
}

// The panels: nothing at alpha 0 even with two set, one draw a panel else.
TEST_F(CelebrationDraw, PanelsDrawNothingClear) {
    fxPanelsCreate();
    fxPanelsSetCount(2);
    EXPECT_EQ(draws(fxPanelsDraw), 0) << "alpha 0";
    fxPanelsSetAlpha(90);
    EXPECT_EQ(draws(fxPanelsDraw), 2);
    EXPECT_EQ(fxPanels->panels[1].verts[2].rgba[3], 90) << "the shared alpha on every corner";
    fxPanelsSetCount(0);
    EXPECT_EQ(draws(fxPanelsDraw), 0);
}

}  // namespace
