// The celebration effects: splash rings and turf clods, the fireworks, the
// paper and streamers thrown from the stands, the confetti cannon, the spark
// fountains and the pitch panels, each driven as the effects frame drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/cone.h"
#include "render/confetti.h"
#include "render/fireworks.h"
#include "render/fxgeom.h"
#include "render/panels.h"
#include "render/paper.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenepoints.h"
#include "render/splash.h"
#include "render/view/view.h"
#include "runtime/fade.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

void put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A points block with one spawn place in the +z side's table (word 1, table
// 3) for the paper and the streamers, at game (x, y, z), facing the camera,
// and a launch quad whose count word is `launchWord`.
struct Points {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(4 * FX_POINTS_WORDS, 0);
    void list(int word, const void* items, uint32_t n, uint32_t size) {
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 4 + n * size);
        put32(bytes, at, n);
        if (n) std::memcpy(bytes.data() + at + 4, items, n * size);
        put32(bytes, 4 * uint32_t(word), at);
    }
    Points(float x, float y, float z, uint32_t launchWord = 1, float facingZ = -1.0f, float facingX = 0.0f) {
        for (int w = 0; w < FX_POINTS_WORDS; w++) list(w, nullptr, 0, 16);
        FxSpawnEntry e{};
        const float c[4][3] = {{x, y, z}, {x + 100, y, z}, {x, y, z + 50}, {x + 100, y, z + 50}};
        std::memcpy(e.corner, c, sizeof c);
        e.facingX = facingX;
        e.facingZ = facingZ;  // back towards the camera
        e.kind = FX_SPAWN_CROWD | FX_SPAWN_PAPER | FX_SPAWN_STREAMERS;
        list(1, &e, 1, sizeof e);
        // The launch quad: 1000 x 2000 at x 5000..6000, z 8000..10000.
        const uint32_t at = uint32_t(bytes.size());
        bytes.resize(at + 52, 0);
        put32(bytes, at, launchWord);
        const float q[12] = {5000, 0, 8000, 6000, 0, 8000, 5000, 0, 10000, 6000, 0, 10000};
        std::memcpy(bytes.data() + at + 4, q, sizeof q);
        put32(bytes, 36, at);
    }
    void install() { ASSERT_EQ(fxSetScenePoints(bytes.data(), uint32_t(bytes.size())), 1); }
};

class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        fxScenePointsReset();
        fxSceneOptions.supporters[0] = fxSceneOptions.supporters[1] = 3;
        sysSetVideoMode(0, 0);
        sysRandomSeedAll(5);
    }
    void TearDown() override {
        fxSplashDestroy();
        fxClodsDestroy();
        fxFireworksDestroy();
        fxPaperDestroy();
        fxStreamersDestroy();
        fxConfettiDestroy();
        fxFountainsDestroy();
        fxPanelsDestroy();
        fxScenePointsReset();
        sysSetVideoMode(0, 0);
        c9Reset();
    }
};

int liveSplashes() {
    int n = 0;
    for (const FxSplashSlot& s : fxSplash->slots) n += s.life > 0.0f;
    return n;
}

// Twelve rings may be alive at once; a thirteenth is dropped, and a freed
// slot takes the next. A spoke is as strong as the ball's travel its way: 2
// x strength x 50 straight along it, 0 straight against it.
TEST_F(Celebration, SplashKeepsTwelveRingsAndWeighsItsSpokesByTheBallsTravel) {
    fxSplashCreate();
    const float at[3] = {300, -40, -500}, ahead[3] = {0, 0, 1};
    for (int i = 0; i < 13; i++) fxSplashSpawn(at, ahead, 1.5f);
    EXPECT_EQ(liveSplashes(), 12) << "the 13th dropped";
    const FxSplashSlot& s = fxSplash->slots[0];
    EXPECT_EQ(s.pos[1], 0.0f) << "on the ground whatever the ball's height";
    EXPECT_EQ(s.pos[0], 300.0f);
    EXPECT_FLOAT_EQ(s.spokes[0], 150.0f) << "along hexagon direction 0";
    EXPECT_FLOAT_EQ(s.spokes[3], 0.0f) << "the opposite spoke";
    EXPECT_NEAR(s.spokes[1], 0.5f * 1.5f * 50.0f + 1.5f * 50.0f, 1e-4f);
    fxSplashStill();
    EXPECT_EQ(liveSplashes(), 0);
    // A ball dropping straight down (dir y = 1) gives every spoke the full 2.
    const float down[3] = {0, 1, 0};
    fxSplashSpawn(at, down, 1.0f);
    for (int k = 0; k < FX_SPLASH_SPOKES; k++) EXPECT_FLOAT_EQ(fxSplash->slots[0].spokes[k], 100.0f) << k;
}

// A ring lives 16 frames at 60 Hz and 13 at 50 Hz.
TEST_F(Celebration, SplashRingLivesItsFramesAtEitherRate) {
    const struct {
        uint32_t rate;
        int frames;
    } cases[] = {{0, 16}, {1, 13}};
    for (const auto& c : cases) {
        sysSetVideoMode(c.rate, 0);
        fxSplashCreate();
        const float at[3] = {0, 0, 0}, dir[3] = {1, 0, 0};
        fxSplashSpawn(at, dir, 1.0f);
        for (int f = 0; f < c.frames; f++) fxSplashStep();
        EXPECT_EQ(liveSplashes(), 1) << "rate " << c.rate;
        fxSplashStep();
        EXPECT_EQ(liveSplashes(), 0) << "rate " << c.rate;
        fxSplashSpawn(at, dir, 1.0f);
        EXPECT_EQ(liveSplashes(), 1) << "the freed slot is taken again";
    }
}

// The fall: a clod from y -5 rising at 8 lands on the tenth step; one
// dropped from rest at -5 on the third; landing stops it on the floor.
TEST_F(Celebration, AFallLandsOnTheStepItReachesTheFloor) {
    const struct {
        float y, vy;
        int landsOn;
    } cases[] = {{-5.0f, -8.0f, 10}, {-5.0f, 0.0f, 3}, {-0.5f, 1.0f, 1}};
    for (const auto& c : cases) {
        float p[3] = {10, c.y, 20}, v[3] = {1, c.vy, -2};
        int step = 0;
        while (step < 100 && !fxMoveFall(p, v, 0.0f)) step++;
        EXPECT_EQ(step + 1, c.landsOn) << "from " << c.y << " at " << c.vy;
        EXPECT_EQ(p[1], 0.0f);
        EXPECT_EQ(v[0], 0.0f);
        EXPECT_FLOAT_EQ(v[1], 1.9f) << "gravity goes on after the landing";
    }
}

// A clod is thrown only near the camera (projected scale 0.6 or more), 20
// in front of the ball at height 5, upwards at 8 to 14, and falls until it
// lands; twenty can fly at once.
TEST_F(Celebration, ClodsFlyOnlyNearTheCameraAndUntilTheyLand) {
    fxClodsCreate();
    const float d = grView.projDistance;
    const float dir[3] = {0.6f, 0, 0.8f};
    const float far[3] = {0, 0, d / 0.2f / 0.55f}, near[3] = {100, 0, d / 0.2f};
    fxClodsSpawn(far, dir);
    for (const FxClodSlot& c : fxClods->slots) EXPECT_EQ(c.active, 0u) << "too far away";
    for (int i = 0; i < 21; i++) fxClodsSpawn(near, dir);
    int active = 0;
    for (const FxClodSlot& c : fxClods->slots) active += c.active != 0;
    EXPECT_EQ(active, FX_CLOD_SLOTS);
    for (int i = 0; i < FX_CLOD_SLOTS; i++) {
        const FxClodSlot& c = fxClods->slots[i];
        EXPECT_FLOAT_EQ(c.pos[0], 100 + 0.6f * 20) << i;
        EXPECT_EQ(c.pos[1], -5.0f) << i;
        EXPECT_LE(c.vel[1], -8.0f) << i;
        EXPECT_GT(c.vel[1], -14.0f) << i;
        EXPECT_GE(c.vel[0], 0.6f * 8 - 3) << i;
        EXPECT_LT(c.vel[0], 0.6f * 8 + 3) << i;
        EXPECT_FLOAT_EQ(c.u1 - c.u0, 0.0625f) << i;
        EXPECT_LT(c.u0, 7 * 0.0625f) << i;
        EXPECT_EQ(c.colour[2], 0) << i;
        EXPECT_EQ(c.colour[1], i % 2 ? 35 : 42) << i;
    }
    // Up at 14 at most from 5: down again within 16 steps.
    for (int f = 0; f < 16; f++) fxClodsStep();
    for (const FxClodSlot& c : fxClods->slots) EXPECT_EQ(c.active, 0u);
    fxClodsSpawn(near, dir);
    fxClodsStill();
    for (const FxClodSlot& c : fxClods->slots) EXPECT_EQ(c.active, 0u) << "time standing still clears them";
}

// No launch quad (no points, or a count word of 0 or below), no part.
TEST_F(Celebration, FireworksNeedALaunchQuad) {
    fxFireworksCreate();
    EXPECT_EQ(fxFireworks, nullptr) << "no points installed";
    for (uint32_t word : {0u, 0x80000000u}) {
        Points p(0, -1000, 10000, word);
        p.install();
        fxFireworksCreate();
        EXPECT_EQ(fxFireworks, nullptr) << word;
    }
    Points p(0, -1000, 10000, 1);
    p.install();
    fxFireworksCreate();
    ASSERT_NE(fxFireworks, nullptr);
    EXPECT_GE(fxFireworks->launch[0], 5000.0f);
    EXPECT_LE(fxFireworks->launch[0], 6000.0f);
    EXPECT_EQ(fxFireworks->launch[1], 0.0f);
}

// Steps until the first rocket launches; its index.
int launchOne() {
    for (int s = 0; s < 1000; s++) {
        fxFireworksStep();
        for (int r = 0; r < FX_ROCKETS; r++)
            if (fxFireworks->rockets[r].active) return r;
    }
    return -1;
}

// A rocket climbs T frames (168 at 60 Hz, 140 at 50 Hz: 2.8 s either way)
// and bursts about H above its launch; its burst then grows while both
// colours fade, the sound comes due once and the rocket ends dark.
TEST_F(Celebration, ARocketClimbsItsFramesThenBurstsAndFades) {
    const struct {
        uint32_t rate, frames;
    } cases[] = {{0, 168}, {1, 140}};
    for (const auto& c : cases) {
        sysSetVideoMode(c.rate, 0);
        EXPECT_EQ(fxRocketClimbFrames(), c.frames);
        Points p(0, -1000, 10000);
        p.install();
        fxFireworksDestroy();
        fxFireworksCreate();
        ASSERT_NE(fxFireworks, nullptr);
        const int k = launchOne();
        ASSERT_GE(k, 0);
        FxRocket& r = fxFireworks->rockets[k];
        // Launched at 2H / T and slowed by that over T a step; it has moved once.
        const float height = (r.speed + r.slowing) * float(c.frames) / 2.0f;
        EXPECT_GE(height, 0.0f);
        auto alone = [k]() {
            for (int o = 0; o < FX_ROCKETS; o++)
                if (o != k) fxFireworks->rockets[o].active = 0;
        };
        alone();
        uint32_t climbed = 1;
        float lastY = r.pos[1];
        while (r.speed - r.slowing > 0.0f && climbed < 1000) {
            fxFireworksStep();
            alone();
            EXPECT_LE(r.pos[1], lastY) << "rising";
            lastY = r.pos[1];
            climbed++;
        }
        EXPECT_NEAR(double(climbed + 1), double(c.frames), 1.0) << "rate " << c.rate << ": the top frame the last";
        fxFireworksStep();  // the top: speed 0
        alone();
        EXPECT_NEAR(-r.pos[1], height * float(c.frames - 1) / float(c.frames), 0.01f * height) << "about H up";
        EXPECT_LT(r.colourB[3], 255) << "the burst began at speed 0.2";
        EXPECT_EQ(r.sound, FX_ROCKET_BANG_DUE);
        const float size = r.burstSize;
        fxFireworksStep();
        alone();
        EXPECT_GT(r.burstSize, size);
        EXPECT_LT(r.colourA[3], 255) << "falling: the centre fades";
        int steps = 0;
        while (r.active && steps < 200) {
            fxFireworksStep();
            alone();
            steps++;
        }
        EXPECT_FALSE(r.active) << "both colours faded";
        EXPECT_LE(steps, 64);
    }
}

// A free rocket launches about one step in 15: over 3000 steps each of the
// four is launched many times, never a fifth at once.
TEST_F(Celebration, RocketsLaunchByChanceAndNeverMoreThanFour) {
    Points p(0, -1000, 10000);
    p.install();
    fxFireworksCreate();
    ASSERT_NE(fxFireworks, nullptr);
    int launches = 0;
    bool was[FX_ROCKETS] = {};
    for (int s = 0; s < 3000; s++) {
        fxFireworksStep();
        for (int r = 0; r < FX_ROCKETS; r++) {
            const bool now = fxFireworks->rockets[r].active != 0;
            launches += now && !was[r];
            was[r] = now;
        }
    }
    // The colour pairs a rocket bursts in: orange on red, blue on green,
    // red on blue, green on orange.
    const uint8_t pairs[4][6] = {{255, 192, 112, 255, 112, 112},
                                 {112, 112, 255, 112, 255, 112},
                                 {255, 112, 112, 112, 112, 255},
                                 {112, 255, 112, 255, 192, 112}};
    for (const FxRocket& r : fxFireworks->rockets) {
        if (!r.active) continue;
        bool known = false;
        for (const auto& pr : pairs)
            known = known || (r.colourA[0] == pr[0] && r.colourA[1] == pr[1] && r.colourA[2] == pr[2] &&
                              r.colourB[0] == pr[3] && r.colourB[1] == pr[4] && r.colourB[2] == pr[5]);
        EXPECT_TRUE(known) << int(r.colourA[0]) << " " << int(r.colourA[1]) << " " << int(r.colourA[2]);
    }
    // A rocket's life: 168 climbing, then about 64 fading, then 15 waiting.
    EXPECT_GT(launches, 4 * 3000 / 300);
    EXPECT_LT(launches, 4 * 3000 / 200);
}

// The paper: one piece a step at most and 100 at most; thrown high above a
// stand on screen they stay in the air, so the pool fills and stays full.
TEST_F(Celebration, PaperThrowsOnePieceAStepAndKeepsAtMostAHundred) {
    Points p(0, -20000, 100000);  // layer (0, -4000, 20000): far ahead, on screen
    p.install();
    fxPaperCreate();
    for (int s = 1; s <= 120; s++) {
        const uint32_t before = fxPaper->live;
        fxPaperStep();
        EXPECT_LE(fxPaper->live, before + 1) << "step " << s;
        if (s <= FX_PAPER_PIECES) {
            EXPECT_EQ(fxPaper->live, uint32_t(s)) << "step " << s;
        }
    }
    EXPECT_EQ(fxPaper->live, uint32_t(FX_PAPER_PIECES));
    EXPECT_EQ(fxPaper->period, 120u) << "the period counts on";
}

// No spawn place of kind 32 on screen: nothing is thrown, the period counts
// on and, once over, starts again with fewer than 40 left.
TEST_F(Celebration, PaperWithoutASpawnPlaceThrowsNothingAndCountsOn) {
    Points p(0, -1000, -50000);  // behind the camera
    p.install();
    fxPaperCreate();
    for (int s = 0; s < FX_PAPER_PERIOD; s++) fxPaperStep();
    EXPECT_EQ(fxPaper->live, 0u);
    EXPECT_EQ(fxPaper->period, 0u) << "900 reached with none left: restarted";
    EXPECT_EQ(fxPaperThrow(0), 0);
    EXPECT_EQ(fxPaperThrow(-1), 0);
    EXPECT_EQ(fxPaperThrow(FX_PAPER_PIECES), 0);
    // A place on screen facing nowhere gives no direction to throw in.
    fxScenePointsReset();
    Points level(0, -1000, 10000, 1, 0.0f);
    level.install();
    EXPECT_EQ(fxPaperThrow(0), 0);
    EXPECT_EQ(fxPaper->verts[0].rgba[3], 0) << "the piece stays free";
}

// A piece tumbles in the air as a rigid square: its edges keep their 6 and
// their right angle while the spin turns them.
TEST_F(Celebration, APaperPieceTumblesAsARigidSquare) {
    Points p(0, -20000, 100000);
    p.install();
    fxPaperCreate();
    fxPaperStep();
    ASSERT_EQ(fxPaper->live, 1u);
    for (int s = 0; s < 5; s++) {
        fxPaperStep();
        const GameVertex* q = &fxPaper->verts[0];
        const float a[3] = {q[1].x - q[0].x, q[1].y - q[0].y, q[1].z - q[0].z};
        const float b[3] = {q[2].x - q[0].x, q[2].y - q[0].y, q[2].z - q[0].z};
        // Far out (z 20000) the corners carry about 0.002 of rounding.
        EXPECT_NEAR(std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]), 6.0f, 0.01f) << s;
        EXPECT_NEAR(std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]), 6.0f, 0.01f) << s;
        EXPECT_NEAR(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], 0.0f, 0.05f) << s;
        EXPECT_GT(std::fabs(a[2]), 0.0f) << "turned out of its first plane";
    }
}

// A piece landing lies flat at y = -1 with 6-unit edges and fades out in 64
// steps, freeing its slot.
TEST_F(Celebration, ALandedPieceLiesFlatAndFadesInSixtyFourSteps) {
    Points p(0, -1000, 10000);
    p.install();
    fxPaperCreate();
    EXPECT_EQ(fxPaperThrow(-1), 0) << "no such piece";
    EXPECT_EQ(fxPaperThrow(FX_PAPER_PIECES), 0) << "no such piece";
    ASSERT_EQ(fxPaperThrow(0), 1);
    fxPaper->period = FX_PAPER_PERIOD;  // no more throws
    fxPaper->centre[0][1] = -1.5f;      // about to land
    fxPaperStep();
    const GameVertex* q = &fxPaper->verts[0];
    EXPECT_EQ(fxPaper->centre[0][1], -1.0f);
    for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(q[k].y, -1.0f) << k;
    const float a = std::hypot(q[1].x - q[0].x, q[1].z - q[0].z), b = std::hypot(q[2].x - q[0].x, q[2].z - q[0].z);
    EXPECT_NEAR(a, 6.0f, 1e-4f);
    EXPECT_NEAR(b, 6.0f, 1e-4f);
    EXPECT_NEAR((q[1].x - q[0].x) * (q[2].x - q[0].x) + (q[1].z - q[0].z) * (q[2].z - q[0].z), 0.0f, 1e-3f) << "square";
    EXPECT_EQ(q[0].rgba[3], 255);
    fxPaper->period = FX_PAPER_PERIOD;
    int steps = 0;
    while (fxPaper->verts[0].rgba[3] != 0 && steps < 100) {
        fxPaper->period = FX_PAPER_PERIOD;
        fxPaperStep();
        steps++;
    }
    EXPECT_EQ(steps, 64);
    for (int k = 0; k < 4; k++) EXPECT_EQ(fxPaper->verts[k].rgba[3], 0) << k;
}

// Three streamers are thrown at once when a kind-64 place is on screen;
// their tails sink 2 a step whatever the head does; none without a place.
TEST_F(Celebration, StreamersAreThrownFromPlacesOnScreenAndTheirTailsSink) {
    fxStreamersCreate();
    for (const FxStreamer& s : fxStreamers->streamers) EXPECT_EQ(s.active, 0u) << "no place: none thrown";
    fxStreamersDestroy();
    Points p(0, -2000, 10000);
    p.install();
    fxStreamersCreate();
    for (const FxStreamer& s : fxStreamers->streamers) {
        EXPECT_EQ(s.active, 1u);
        EXPECT_LT(s.vel[1], 0.0f) << "thrown climbing";
        EXPECT_EQ(s.colour[3], 255);
        for (int c = 0; c < 3; c++) EXPECT_EQ(s.colour[c], 189) << "paper grey";
        for (const GameVertex& v : s.verts)
            EXPECT_TRUE(v.rgba[0] == 255 && v.rgba[1] == 255 && v.rgba[2] == 255 && v.rgba[3] == 255)
                << "white vertices: the streamer's colour alone";
        EXPECT_NEAR(std::hypot(s.half[0], s.half[2]), 2.0f, 1e-4f);
        EXPECT_EQ(s.half[1], 0.0f);
        EXPECT_LE(std::hypot(s.pts[1][0] - s.pts[0][0], s.pts[1][1] - s.pts[0][1], s.pts[1][2] - s.pts[0][2]), 20.0f + 1e-3f);
    }
    // Thrown and flown in the same step: the strip is built about the points.
    for (const FxStreamer& t : fxStreamers->streamers) {
        EXPECT_FLOAT_EQ(t.verts[0].x, t.pts[0][0] - t.half[0]);
        EXPECT_FLOAT_EQ(t.verts[25].z, t.pts[12][2] + t.half[2]);
    }
    FxStreamer& s = fxStreamers->streamers[0];
    const float tail = s.pts[12][1];
    s.age = 0;  // no sway yet
    s.headFlying = 0;  // the head held still
    const float head[3] = {s.pts[0][0], s.pts[0][1], s.pts[0][2]};
    fxStreamersStep();
    EXPECT_EQ(s.pts[0][1], head[1]) << "the head held";
    EXPECT_GE(s.pts[12][1], tail) << "the tail sinks towards the head";
    // A head coming down stops on the ground and stays there.
    FxStreamer& h = fxStreamers->streamers[1];
    h.pts[0][1] = -1.5f;
    h.vel[1] = 3.0f;
    fxStreamersStep();
    EXPECT_EQ(h.pts[0][1], -1.0f);
    EXPECT_EQ(h.headFlying, 0);
    const float x = h.pts[0][0], z = h.pts[0][2];
    fxStreamersStep();
    EXPECT_EQ(h.pts[0][0], x) << "landed: it moves no more";
    EXPECT_EQ(h.pts[0][2], z);
}

// After its last point lands a streamer fades over 30 steps (counting the
// landing step), then is thrown anew.
TEST_F(Celebration, AStreamerFadesInThirtySteps) {
    Points p(0, -2000, 10000);
    p.install();
    fxStreamersCreate();
    FxStreamer& s = fxStreamers->streamers[0];
    s.landed = 1;  // its last point just landed
    fxStreamersStep();
    EXPECT_EQ(s.colour[3], uint8_t((1.0f - 2 * 0.033333335f) * 255.0f));
    for (int k = 3; k < FX_STREAMER_FADE; k++) fxStreamersStep();
    EXPECT_EQ(s.active, 1u) << "29 steps after landing";
    EXPECT_GT(s.colour[3], 0);
    fxStreamersStep();
    EXPECT_EQ(s.active, 0u) << "the 30th";
    fxStreamersStep();
    EXPECT_EQ(s.active, 1u) << "thrown again";
    EXPECT_EQ(s.landed, 0u);
}

// A streamer thrown aslant starts stretched out straight behind its head,
// against its throw.
TEST_F(Celebration, AStreamerStartsStretchedOutBehindItsHead) {
    Points p(0, -2000, 10000, 1, -0.8f, 0.6f);
    p.install();
    fxStreamersCreate();
    for (const FxStreamer& s : fxStreamers->streamers) {
        ASSERT_EQ(s.active, 1u);
        ASSERT_NE(s.vel[0], 0.0f);
        for (int k = 1; k < FX_STREAMER_POINTS; k++)
            EXPECT_LT((s.pts[k][0] - s.pts[k - 1][0]) * s.vel[0], 0.0f) << "point " << k << " behind the one before";
    }
}

// A streamer with both ends off the screen vanishes at once.
TEST_F(Celebration, AStreamerLeavingTheScreenVanishes) {
    Points p(0, -2000, 10000);
    p.install();
    fxStreamersCreate();
    FxStreamer& s = fxStreamers->streamers[1];
    for (auto& pt : s.pts) pt[2] = -5000.0f;  // all behind the camera
    s.vel[2] = 0.0f;
    fxStreamersStep();
    EXPECT_EQ(s.active, 0u);
    // One end in view keeps it: the head just past the right edge of the
    // screen, the tail stretched out back into view at spacing 20.
    const float* m = grViewGetViewClipMatrix();
    float edge = 0.0f;
    for (;; edge += 5.0f) {
        const float p[3] = {edge, -40.0f, 2000.0f};
        if (fxIsPointOffscreen(m, p)) break;
    }
    FxStreamer& t = fxStreamers->streamers[2];
    t.headFlying = 0;
    t.age = 0;
    for (int k = 0; k < FX_STREAMER_POINTS; k++) {
        t.pts[k][0] = edge + 10.0f - 20.0f * float(k);
        t.pts[k][1] = -40.0f;
        t.pts[k][2] = 2000.0f;
    }
    fxStreamersStep();
    EXPECT_EQ(t.active, 1u) << "the tail on screen";
}

// The cone: each turned direction has the given length and the cone's angle
// to the aim, whatever the aim (straight up, ahead, and straight back).
TEST_F(Celebration, TheConeTurnsOntoItsAimAtItsLength) {
    const float kA = 40.0f * 0.017453292f;
    const float aims[][3] = {{0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0.6f, -0.8f, 0}};
    for (const auto& aim : aims) {
        float cone[4][3], e[4][4];
        fxConeOfAngle(kA, cone);
        fxConeTurn(cone, aim, 15.0f, e);
        for (int k = 0; k < 4; k++) {
            EXPECT_NEAR(std::sqrt(e[k][0] * e[k][0] + e[k][1] * e[k][1] + e[k][2] * e[k][2]), 15.0f, 1e-3f);
            EXPECT_NEAR(e[k][0] * aim[0] + e[k][1] * aim[1] + e[k][2] * aim[2], 15.0f * std::cos(kA), 1e-3f)
                << "aim " << aim[0] << " " << aim[1] << " " << aim[2] << " direction " << k;
            EXPECT_EQ(e[k][3], 1.0f);
        }
    }
}

// The cannon refuses an angle outside 20..80, a drag outside 0.5..1, a
// position on the ground, and a direction downwards or of no length (which
// would aim it at NaN).
TEST_F(Celebration, TheConfettiCannonRefusesWhatItCannotFire) {
    const float up[3] = {0, -11, 10}, down[3] = {0, 1, 0}, none[3] = {0, 0, 0};
    const float air[3] = {0, -2, 250}, ground[3] = {0, 0, 250};
    const struct {
        const float* pos;
        const float* dir;
        float angle, drag;
        bool fires;
    } cases[] = {
        {air, up, 40, 0.95f, true},    {air, up, 90, 0.95f, false},  {air, up, 80, 0.95f, false},
        {air, up, 19.9f, 0.95f, false}, {air, up, 20, 0.95f, true},  {air, up, 40, 1.0f, false},
        {air, up, 40, 0.49f, false},   {air, up, 40, 0.5f, true},    {air, down, 40, 0.95f, false},
        {air, none, 40, 0.95f, false}, {ground, up, 40, 0.95f, false},
    };
    for (const auto& c : cases) {
        fxConfettiCreate();
        fxConfettiFire(1.5f, c.pos, c.dir, c.angle, 1.0f, c.drag);
        EXPECT_EQ(fxConfetti->active, c.fires ? 1u : 0u) << "angle " << c.angle << " drag " << c.drag;
        EXPECT_EQ(fxConfetti->used, c.fires ? uint32_t(FX_CONFETTI_BURST) : 0u);
        for (int i = 0; i < 4 * FX_CONFETTI_PIECES; i++)
            if (std::isnan(fxConfetti->verts[i].x)) {
                ADD_FAILURE() << "a NaN corner at " << i;
                break;
            }
    }
}

int visiblePieces() {
    int n = 0;
    for (uint32_t i = 0; i < fxConfetti->used; i++) n += fxConfetti->verts[4 * i].rgba[3] != 0;
    return n;
}

// The burst is 30 pieces, then two a step; the pieces fly out of the cone,
// flutter down and lie flat at y = -1 (white), fading 4 a step.
TEST_F(Celebration, TheConfettiBurstIsThirtyThenTwoAStep) {
    fxConfettiCreate();
    const float at[3] = {0, -2, 250}, dir[3] = {0, -11, 10};
    fxConfettiFire(1.5f, at, dir, 40, 1.0f, 0.95f);
    EXPECT_EQ(visiblePieces(), 30);
    for (int s = 1; s <= 10; s++) {
        fxConfettiStep();
        EXPECT_EQ(visiblePieces(), 30 + 2 * s) << "step " << s;
    }
    EXPECT_LT(fxConfetti->centre[0][1], -2.0f) << "thrown upwards";
    EXPECT_EQ(fxConfetti->flutter[0], 0);
    // Let them come down; every piece in the air stays above the ground.
    bool fluttered = false, landedFlat = false;
    for (int s = 0; s < 400; s++) {
        fxConfettiStep();
        fluttered = fluttered || fxConfetti->flutter[0];
        if (fxConfetti->centre[0][1] == -1.0f && fxConfetti->verts[0].rgba[3]) {
            const GameVertex* q = fxConfetti->verts;
            for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(q[k].y, -1.0f);
            EXPECT_NEAR(std::hypot(q[1].x - q[0].x, q[1].z - q[0].z), 3.0f, 1e-4f) << "edge 2 x size";
            EXPECT_EQ(q[0].rgba[0], 255) << "lying flat: white";
            landedFlat = true;
        }
        for (uint32_t i = 0; i < fxConfetti->used; i++) EXPECT_LE(fxConfetti->centre[i][1], -1.0f) << i;
    }
    EXPECT_TRUE(fluttered);
    EXPECT_TRUE(landedFlat);
    EXPECT_EQ(fxConfetti->used, uint32_t(FX_CONFETTI_PIECES)) << "the slots run out";
}

// A piece facing the camera squarely is white, one seen edge on dark grey.
TEST_F(Celebration, AConfettiPieceGlintsFaceOnAndDarkensEdgeOn) {
    const float a[3] = {3, 0, 0}, b[3] = {0, 3, 0};
    const struct {
        float view[3];
        uint8_t grey;
    } cases[] = {{{0, 0, 1}, 255}, {{0, 0, -1}, 255}, {{1, 0, 0}, 63}, {{0, 1, 0}, 63},
                 {{0, 0.6f, 0.8f}, uint8_t(63 + int(192 * 0.8f))}};
    for (const auto& c : cases) EXPECT_EQ(fxConfettiGrey(a, b, c.view), c.grey) << c.view[0] << c.view[1] << c.view[2];
}

// The fountains refuse fountain 3, an angle of 2 or 80, a drag of 1, and a
// direction downwards or of no length.
TEST_F(Celebration, TheFountainsRefuseWhatTheyCannotStart) {
    const float at[3] = {0, -2, 250}, up[3] = {0, -20, 0}, down[3] = {0, 20, 0}, none[3] = {0, 0, 0};
    const struct {
        int fountain;
        const float* dir;
        float angle, drag;
        bool starts;
    } cases[] = {{0, up, 18, 0.93f, true},  {2, up, 10, 0.93f, true},   {3, up, 18, 0.93f, false},
                 {-1, up, 18, 0.93f, false}, {0, up, 2, 0.93f, false},  {0, up, 3, 0.93f, true},
                 {0, up, 80, 0.93f, false}, {0, up, 18, 1.0f, false},   {0, down, 18, 0.93f, false},
                 {0, none, 18, 0.93f, false}};
    for (const auto& c : cases) {
        fxFountainsCreate();
        fxFountainStart(c.fountain, 50, at, c.dir, c.angle, c.drag);
        int active = 0;
        for (const FxFountain& f : fxFountains->fountains) active += f.active != 0;
        EXPECT_EQ(active, c.starts ? 1 : 0) << "fountain " << c.fountain << " angle " << c.angle;
        if (c.starts) {
            EXPECT_EQ(fxFountains->fountains[c.fountain].active, 1u);
            for (int s = 0; s < 5; s++) fxFountainsStep();
            const FxSpark& sp = fxFountains->fountains[c.fountain].sparks[0];
            EXPECT_FALSE(std::isnan(sp.pos[1]));
            EXPECT_LT(sp.pos[1], at[1]) << "thrown upwards";
        }
    }
}

// A fountain throws one spark a step; with drag 0.93 a spark stops after 64
// steps and is thrown again on the next, which holds the fountain at 65
// sparks (each step's one throw goes to a stopped one); a slower drag lets it
// reach its 100 in 100 steps.
TEST_F(Celebration, ASparkStopsAfterSixtyFourStepsAndIsThrownAgain) {
    fxFountainsCreate();
    const float at[3] = {0, -2, 250}, up[3] = {0, -20, 0};
    fxFountainStart(0, 50, at, up, 18, 0.93f);
    FxFountain& f = fxFountains->fountains[0];
    fxFountainsStep();
    EXPECT_EQ(f.thrown, 1u);
    EXPECT_EQ(f.sparks[0].fraction, 1.0f);
    for (int s = 1; s < 64; s++) fxFountainsStep();
    EXPECT_EQ(f.thrown, 64u);
    EXPECT_GT(f.sparks[0].fraction, 0.0f) << "63 steps of drag";
    fxFountainsStep();
    EXPECT_EQ(f.sparks[0].fraction, 0.0f) << "the 64th";
    EXPECT_EQ(f.thrown, 65u);
    fxFountainsStep();
    EXPECT_EQ(f.sparks[0].fraction, 1.0f) << "thrown again";
    EXPECT_EQ(f.thrown, 65u) << "one throw a step: the new spark waits";
    for (int s = 0; s < 200; s++) fxFountainsStep();
    EXPECT_EQ(f.thrown, 65u);
    fxFountainStart(1, 40, at, up, 10, 0.96f);
    for (int s = 0; s < 99; s++) fxFountainsStep();
    EXPECT_EQ(fxFountains->fountains[1].thrown, 99u);
    fxFountainsStep();
    EXPECT_EQ(fxFountains->fountains[1].thrown, 100u);
    for (int s = 0; s < 50; s++) fxFountainsStep();
    EXPECT_EQ(fxFountains->fountains[1].thrown, 100u) << "never more";
}

// The panels: at most two; a panel above the count takes no rectangle or
// texture; a rectangle lays four corners on the ground.
TEST_F(Celebration, PitchPanelsKeepToTheirCount) {
    fxPanelsCreate();
    EXPECT_EQ(fxPanels->count, 0);
    EXPECT_EQ(fxPanels->batch.colour[3], 0);
    fxPanelsSetCount(5);
    EXPECT_EQ(fxPanels->count, 2) << "five gives two";
    fxPanelsSetCount(1);
    const float rect[4] = {-2500, -1000, 2000, 2000};
    fxPanelSetRect(1, rect);
    fxPanelSetTexture(1, 777);
    EXPECT_EQ(fxPanels->panels[1].texture, 0u);
    EXPECT_EQ(fxPanels->panels[1].verts[3].x, 0.0f);
    fxPanelSetRect(0, rect);
    fxPanelSetTexture(0, 777);
    EXPECT_EQ(fxPanels->panels[0].texture, 777u);
    const float want[4][3] = {{-2500, 0, -1000}, {-2500, 0, 1000}, {-500, 0, -1000}, {-500, 0, 1000}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(fxPanels->panels[0].verts[k].x, want[k][0]) << k;
        EXPECT_EQ(fxPanels->panels[0].verts[k].y, want[k][1]) << k;
        EXPECT_EQ(fxPanels->panels[0].verts[k].z, want[k][2]) << k;
    }
    fxPanelsSetAlpha(200);
    EXPECT_EQ(fxPanels->batch.colour[3], 200);
    fxPanelsSetCount(-3);
    EXPECT_EQ(fxPanels->count, 0);
}

// The frame creates, steps and draws the parts by their bits: a created
// splash part takes the match's request, the fireworks only where the scene
// has a launch quad.
TEST_F(Celebration, TheEffectsFrameRunsTheCelebrationParts) {
    fxInit();
    fxLayersReset();
    fxCreateParts(FX_PART_SPLASH | FX_PART_CLODS | FX_PART_FIREWORKS | FX_PART_PANELS);
    ASSERT_NE(fxSplash, nullptr);
    ASSERT_NE(fxClods, nullptr);
    ASSERT_NE(fxPanels, nullptr);
    EXPECT_EQ(fxFireworks, nullptr) << "no launch quad";
    const float at[3] = {0, 0, 1000}, dir[3] = {1, 0, 0};
    fxSpawnBallSplash(at, dir, 1.0f);
    EXPECT_EQ(liveSplashes(), 1);
    EXPECT_EQ(fxSpawnRequests.splashes, 1u);
    fxSetEnabled(1);
    fxEnableParts(FX_PART_SPLASH);
    fxSetAnimating(0);
    fxStep();
    EXPECT_EQ(liveSplashes(), 0) << "time standing still clears the rings";
    fxDestroyParts(FX_PART_SPLASH | FX_PART_CLODS | FX_PART_PANELS);
    EXPECT_EQ(fxSplash, nullptr);
    EXPECT_EQ(fxClods, nullptr);
    EXPECT_EQ(fxPanels, nullptr);
    fxInit();
}

}  // namespace
