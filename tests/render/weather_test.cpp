// The rain and the snow: their counts, boxes, sounds and limits as the match
// drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/weather.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "support/reset.h"

namespace {

class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        sysViewSetEye(1000.0f, -1500.0f, 3000.0f);
        sysViewSetTarget(1000.0f, -1500.0f, -3000.0f);  // level, looking down -z
    }
};

// In a steady-rain match the target stays 72: a limit to 7 climbs back one
// drop every 61 frames, and only while the active flag is set.
TEST_F(Weather, SteadyRainClimbsBackOneDropEvery61ActiveFrames) {
    fxSceneOptions.steadyRain = 1;
    fxRainCreate();
    ASSERT_NE(fxRain, nullptr);
    EXPECT_EQ(fxRain->cycling, 0);
    EXPECT_EQ(fxRain->currentCount, 72);
    fxRainLimit7();
    EXPECT_EQ(fxRain->currentCount, 7);
    for (int f = 0; f < 200; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 7) << "inactive: no climb";
    fxRainSetActive(1);
    for (int f = 0; f < 60; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 7) << "60 frames are not enough";
    fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 8);
    for (int f = 0; f < 61 * 64 - 1; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 71);
    fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 72);
    for (int f = 0; f < 200; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 72) << "the target reached: it stays";
    EXPECT_EQ(fxRain->targetCount, 72);
    fxRainHide();  // a freeze
    EXPECT_EQ(fxRain->currentCount, 0);
    for (int f = 0; f < 61; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 1);
    fxRainLimit7();
    EXPECT_EQ(fxRain->currentCount, 1) << "below 7 the limit leaves the count";
}

// A cycling match turns its target at the first active step (the timer
// starts at 0), so the rain begins by fading out, and the next turn waits two
// or three minutes of frames.
TEST_F(Weather, CyclingRainTurnsAtOnceAndWaitsTwoOrThreeMinutes) {
    fxRainCreate();
    fxRain->cycling = 1;
    fxRainStep();
    EXPECT_EQ(fxRain->targetCount, 72) << "inactive: the cycle does not run";
    EXPECT_EQ(fxRain->cycleTimer, 0);
    fxRainSetActive(1);
    fxRainStep();
    EXPECT_EQ(fxRain->targetCount, 0);
    const int16_t t = fxRain->cycleTimer;
    EXPECT_TRUE(t == 7200 || t == 10800) << t;
    for (int f = 0; f < 61; f++) fxRainStep();
    EXPECT_EQ(fxRain->currentCount, 71) << "fading out";
    // Turned again from nothing, the target comes back to 72.
    fxRain->currentCount = 0;
    fxRain->cycleTimer = 0;
    fxRainStep();
    EXPECT_EQ(fxRain->targetCount, 72);
}

// Which creations cycle: never in a steady-rain match, two in three otherwise.
TEST_F(Weather, RainCyclesInTwoCreationsOfThreeUnlessSteady) {
    int cycling = 0;
    for (int n = 0; n < 300; n++) {
        fxRainCreate();
        cycling += fxRain->cycling;
        fxRainDestroy();
    }
    EXPECT_GT(cycling, 170);
    EXPECT_LT(cycling, 230);
    fxSceneOptions.steadyRain = 1;
    for (int n = 0; n < 50; n++) {
        fxRainCreate();
        EXPECT_EQ(fxRain->cycling, 0);
        fxRainDestroy();
    }
}

// The loop plays only while drops show and the sound switch is exactly 1.
TEST_F(Weather, TheLoopNeedsSoundSwitchOneAndDrops) {
    fxRainCreate();
    fxMasks.sound = 2;
    for (int f = 0; f < 5; f++) fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 0u) << "switch 2 never starts the loop";
    fxMasks.sound = 1;
    fxRainDraw();
    fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 1u);
    EXPECT_EQ(fxRain->loopPlaying, 1);
    EXPECT_EQ(fxRain->batch.count, 72);
    fxRainLimit7();
    fxRainDraw();
    EXPECT_EQ(fxRain->batch.count, 7) << "the first current-count drops are drawn";
    fxMasks.sound = 2;
    fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 1u) << "a switch other than 1 stops it";
    fxMasks.sound = 1;
    fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 2u);
    fxRainHide();
    fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 2u) << "no drops: the draw stops the loop";
    fxRainDraw();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 2u) << "only once";
    fxRain->currentCount = 3;
    fxRainDraw();
    fxRainDestroy();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 3u) << "destroying stops a playing loop";
    EXPECT_EQ(fxRain, nullptr);
}

// The drops start in the box below the near centre, move by the velocity
// inside both boxes, respawn on the far box's top face, and lie on the ground
// as points until a respawn lifts them.
TEST_F(Weather, DropsFallInTheBoxesAndLieOnTheGround) {
    fxRainCreate();
    RainRecord& r = *fxRain;
    EXPECT_FLOAT_EQ(r.nearCentre[2], 3000.0f - 2000.0f);
    EXPECT_FLOAT_EQ(r.farCentre[2], 3000.0f - 7000.0f);
    for (const RainDrop& d : r.drops) {
        const float head[3] = {d.head.x, d.head.y, d.head.z};
        for (int a = 0; a < 3; a++) {
            EXPECT_GE(head[a], r.nearCentre[a] - 2.0f * r.nearHalf[a]);
            EXPECT_LE(head[a], r.nearCentre[a]);
        }
        EXPECT_NEAR(d.tail.y - d.head.y, -180.0f, 0.01f);
        EXPECT_NEAR(d.tail.x - d.head.x, -9.0f, 0.01f);
    }
    // Spread over the whole box on every axis, not stacked on one plane.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const RainDrop& d : r.drops) {
        const float head[3] = {d.head.x, d.head.y, d.head.z};
        for (int a = 0; a < 3; a++) {
            lo[a] = std::min(lo[a], head[a]);
            hi[a] = std::max(hi[a], head[a]);
        }
    }
    for (int a = 0; a < 3; a++) EXPECT_GT(hi[a] - lo[a], r.nearHalf[a]) << "axis " << a;
    // Drop 0 in both boxes (the near reaches z -3000, the far -2500) falls
    // by the velocity every frame.
    r.drops[0].head.x = r.farCentre[0];
    r.drops[0].head.y = r.farCentre[1];
    r.drops[0].head.z = -2800.0f;
    // Drop 1 on the ground far outside the near box.
    r.drops[1].head.x = 90000.0f;
    r.drops[1].head.y = 25.0f;
    r.drops[1].head.z = 0.0f;
    fxRainStep();
    EXPECT_FLOAT_EQ(r.drops[0].head.x, r.farCentre[0] + 8.0f);
    EXPECT_FLOAT_EQ(r.drops[0].head.y, r.farCentre[1] + 160.0f);
    EXPECT_FLOAT_EQ(r.drops[0].tail.y, r.farCentre[1] + 160.0f - 180.0f);
    int grounded = 0, respawned = 0;
    for (int n = 0; n < 400; n++) {
        r.drops[1].head.x = 90000.0f;
        r.drops[1].head.y = 25.0f;
        fxRainStep();
        const RainDrop& d = r.drops[1];
        if (d.head.y == 0.0f) {
            grounded++;
            EXPECT_EQ(d.tail.x, d.head.x);
            EXPECT_EQ(d.tail.y, 0.0f);
        } else {
            respawned++;
            EXPECT_FLOAT_EQ(d.head.y, r.farCentre[1] - r.farHalf[1]) << "the far box's top face";
            EXPECT_LE(std::fabs(d.head.x - r.farCentre[0]), r.farHalf[0]);
            EXPECT_LE(std::fabs(d.head.z - r.farCentre[2]), r.farHalf[2]);
        }
    }
    EXPECT_GT(respawned, 60) << "a quarter respawn";
    EXPECT_GT(grounded, 240);
}

TEST_F(Weather, LookingDownKeepsTheBoxesLevelAndFiftyHertzFallsFaster) {
    sysViewSetTarget(1000.0f, 0.0f, 1500.0f);  // down and forward
    fxRainCreate();
    EXPECT_FLOAT_EQ(fxRain->nearCentre[1], -1500.0f) << "a downward look counts as level";
    fxRainDestroy();
    sysSetVideoMode(1, 0);
    fxRainCreate();
    EXPECT_FLOAT_EQ(fxRain->velocity[1], 192.0f);
    EXPECT_FLOAT_EQ(fxRain->velocity[0], 9.6f);
    sysSetVideoMode(0, 0);
}

TEST_F(Weather, WithoutARecordEveryRoutineDoesNothing) {
    fxRainStep();
    fxRainDraw();
    fxRainHide();
    fxRainLimit7();
    fxRainSetActive(1);
    fxRainStopSound();
    fxRainDestroy();
    fxSnowStep();
    fxSnowDraw();
    fxSnowFreeze();
    fxSnowReset();
    fxSnowSetReduced(1);
    fxSnowDestroy();
    EXPECT_EQ(fxRain, nullptr);
    EXPECT_EQ(fxSnow, nullptr);
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START] + sndMatchEventRaised[FX_SOUND_RAIN_STOP], 0u);
}

// ---- snow

TEST_F(Weather, SnowWindsDriftAwayFromZeroAndTheBoxStaysHigh) {
    fxSnowCreate();
    ASSERT_NE(fxSnow, nullptr);
    const float ys[4] = {2.0f, 3.3333335f, 4.666667f, 6.0f};
    for (int k = 0; k < FX_SNOW_WINDS; k++) {
        EXPECT_NEAR(fxSnow->wind[k][1], ys[k], 1e-5f);
        for (int a : {0, 2}) {
            EXPECT_GE(std::fabs(fxSnow->wind[k][a]), 1.0f);
            EXPECT_LT(std::fabs(fxSnow->wind[k][a]), 2.5f);
        }
    }
    EXPECT_EQ(fxSnow->limit, 58);
    // Eye at y -1500 looking level: 2200 ahead, 800 back, never below -900.
    EXPECT_FLOAT_EQ(fxSnow->origin[0], 1000.0f - 800.0f);
    EXPECT_FLOAT_EQ(fxSnow->origin[1], -1800.0f);
    EXPECT_FLOAT_EQ(fxSnow->origin[2], 3000.0f - 2200.0f - 800.0f);
    sysViewSetEye(1000.0f, -100.0f, 3000.0f);
    sysViewSetTarget(1000.0f, -100.0f, -3000.0f);
    fxSnowReset();
    EXPECT_FLOAT_EQ(fxSnow->origin[1], -900.0f);
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        EXPECT_EQ(fxSnow->wait[i], 0);
        EXPECT_GE(fxSnow->offsets[i][1], 0.0f);
        EXPECT_LE(fxSnow->offsets[i][1], 900.0f);
    }
}

// A camera move of 100 moves every flake 60 the other way within the box.
TEST_F(Weather, ACameraMoveOf100MovesEveryFlake60TheOtherWay) {
    fxSnowCreate();
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        fxSnow->offsets[i][0] = 400.0f + float(i) * 10.0f;
        fxSnow->offsets[i][1] = 300.0f;
        fxSnow->offsets[i][2] = 800.0f;
    }
    const SnowRecord before = *fxSnow;
    fxSnowStep();
    const SnowRecord still = *fxSnow;
    *fxSnow = before;
    sysViewSetEye(1100.0f, -1500.0f, 3000.0f);
    sysViewSetTarget(1100.0f, -1500.0f, -3000.0f);
    fxSnowStep();
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        EXPECT_FLOAT_EQ(fxSnow->offsets[i][0], still.offsets[i][0] - 60.0f) << i;
        EXPECT_FLOAT_EQ(fxSnow->offsets[i][2], still.offsets[i][2]) << i;
        EXPECT_FLOAT_EQ(still.offsets[i][1], 300.0f + before.wind[i % 4][1]) << i;
    }
    EXPECT_EQ(fxSnow->activeCount, 58);
}

TEST_F(Weather, FlakesWrapInTheBoxAndWaitBelowIt) {
    fxSnowCreate();
    std::memset(fxSnow->wind, 0, sizeof fxSnow->wind);
    float (*o)[3] = fxSnow->offsets;
    const float cases[][3] = {{1600.5f, 10.0f, 10.0f}, {-0.5f, 10.0f, 10.0f}, {10.0f, 10.0f, 1600.5f},
                              {10.0f, 10.0f, -0.5f},   {10.0f, -0.5f, 10.0f}, {10.0f, 900.5f, 10.0f}};
    for (int c = 0; c < 6; c++) std::memcpy(o[c], cases[c], sizeof cases[c]);
    fxSnowStep();
    EXPECT_FLOAT_EQ(o[0][0], 0.5f) << "past the far x face: x - 1600";
    EXPECT_FLOAT_EQ(o[1][0], 1599.5f);
    EXPECT_FLOAT_EQ(o[2][2], 0.0f) << "past the far z face: back at 0";
    EXPECT_FLOAT_EQ(o[3][2], 1599.5f);
    EXPECT_FLOAT_EQ(o[4][1], 899.5f);
    EXPECT_GE(fxSnow->wait[5], 1);
    EXPECT_LE(fxSnow->wait[5], 60);
    EXPECT_EQ(fxSnow->activeCount, 57);
    for (int c = 0; c < 5; c++) EXPECT_EQ(fxSnow->wait[c], 0);
    // It comes back at the top when its wait runs out.
    fxSnow->wait[5] = 1;
    fxSnowStep();
    EXPECT_EQ(fxSnow->wait[5], 0);
    EXPECT_FLOAT_EQ(o[5][1], 0.0f);
    EXPECT_EQ(fxSnow->activeCount, 58);
}

// With limit 14 the waiting flakes stop counting down while 14 or more
// fall; those falling keep falling. After a freeze no flake comes back
// until a limit is set again.
TEST_F(Weather, TheReducedLimitAndTheFreezeHoldTheWaitingFlakes) {
    fxSnowCreate();
    std::memset(fxSnow->wind, 0, sizeof fxSnow->wind);
    fxSnowSetReduced(1);
    EXPECT_EQ(fxSnow->limit, 14);
    for (int i = 0; i < FX_SNOW_FLAKES; i++) {
        fxSnow->offsets[i][1] = 100.0f;
        fxSnow->wait[i] = i < 20 ? 0 : 5;
    }
    for (int f = 0; f < 10; f++) fxSnowStep();
    EXPECT_EQ(fxSnow->activeCount, 20) << "falling flakes keep falling";
    for (int i = 20; i < FX_SNOW_FLAKES; i++) EXPECT_EQ(fxSnow->wait[i], 5) << i;
    fxSnowSetReduced(0);
    EXPECT_EQ(fxSnow->limit, 58);
    for (int f = 0; f < 5; f++) fxSnowStep();
    EXPECT_EQ(fxSnow->activeCount, 58);
    fxSnowFreeze();
    EXPECT_EQ(fxSnow->activeCount, 0);
    EXPECT_EQ(fxSnow->limit, 0);
    for (int f = 0; f < 100; f++) fxSnowStep();
    EXPECT_EQ(fxSnow->activeCount, 0) << "frozen: the snow stays away";
    fxSnowSetReduced(0);
    for (int f = 0; f < 61; f++) fxSnowStep();
    EXPECT_EQ(fxSnow->activeCount, 58);
    fxSnowSetReduced(2);
    EXPECT_EQ(fxSnow->limit, 58) << "only flag 1 reduces";
}

// Through the frame: the match step hides the rain and freezes the snow while
// time stands still, and pass C draws them after the nets.
TEST_F(Weather, TheFrameStepsHidesAndDrawsBoth) {
    FxTrace trace{};
    fxTrace = &trace;
    fxCreateParts(FX_PART_RAIN | FX_PART_SNOW);
    fxEnableParts(FX_PART_RAIN | FX_PART_SNOW);
    fxSetEnabled(1);
    fxSetAnimating(1);
    fxStep();
    EXPECT_GT(fxSnow->activeCount, 40);
    fxSetAnimating(0);
    fxStep();
    EXPECT_EQ(fxRain->currentCount, 0);
    EXPECT_EQ(fxSnow->limit, 0);
    trace = FxTrace{};
    fxDrawPassC();
    bool nets = false, rain = false, snow = false;
    for (uint32_t k = 0; k < trace.count; k++) {
        if (trace.codes[k] == FX_TRACE_NETS) nets = true;
        if (trace.codes[k] == FX_PART_RAIN) rain = nets;
        if (trace.codes[k] == FX_PART_SNOW) snow = rain;
    }
    EXPECT_TRUE(rain && snow) << "after the nets, rain before snow";
    fxTrace = nullptr;
    fxDestroyParts(FX_PART_RAIN | FX_PART_SNOW);
    EXPECT_EQ(fxRain, nullptr);
    EXPECT_EQ(fxSnow, nullptr);
}

}  // namespace
