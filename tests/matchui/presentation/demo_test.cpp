#include "matchui/presentation/demo.h"

#include <gtest/gtest.h>

#include <vector>

#include "matchui/matchflow.h"
#include "matchui/presentation/flow.h"
#include "matchui/modes/offlinematch.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "ui/ui.h"
#include "support/reset.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/kits.h"

namespace {

class Demo : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        DemoRotationSlot = DemoReelCounter = DemoStep = 0;
        DemoFrames = 0;
        for (PadRecord& p : padRecords) p.pressed = 0;
        MatchFrameRate = 60;
    }
    void TearDown() override {
        mmDemoPrograms[0] = mmDemoPresentationStep;
        mmDemoPrograms[1] = mmDemoMatchStep;
        mmDemoPrograms[2] = mmDemoReelStep;
    }
    // Programs that play a few frames and note the pairing the counter gives them.
    static inline std::vector<int> rows;
    static int quick() {
        if (++DemoStep < 3) return 0;
        rows.push_back(mmDemoPresetRow(DemoReelCounter));
        return 1;
    }
    // One entry of mode 12, played to its end; the program it played.
    static int playOne() {
        sysModeSet(0, SYS_MODE_12_DEMO);
        for (int f = 0; f < 1000 && sysModeGet(0) == SYS_MODE_12_DEMO; f++) {
            mmDemoModeStep();
            sysModeStack.level[0].counter++;
        }
        EXPECT_EQ(sysModeGet(0), SYS_MODE_3_ATTRACT) << "back to the attract loop";
        return DemoProgram;
    }
};

// The programs come 0, 2, 1, 2 and round again; each clip reel counts; the
// scene flag the crowd reads is the program while it plays.
TEST_F(Demo, RotationPlaysPresentationReelMatchReel) {
    mmDemoPrograms[0] = mmDemoPrograms[1] = mmDemoPrograms[2] = quick;
    rows.clear();
    std::vector<int> programs, counters;
    for (int i = 0; i < 5; i++) {
        programs.push_back(playOne());
        counters.push_back(DemoReelCounter);
    }
    EXPECT_EQ(programs, (std::vector<int>{0, 2, 1, 2, 0}));
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 1, 2, 2}));
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 1, 1, 2})) << "the reel after the presentation takes row 0, the match row 1";
    EXPECT_EQ(DemoRotationSlot, 1);
    // While program 1 plays.
    DemoRotationSlot = 2;
    sysModeSet(0, SYS_MODE_12_DEMO);
    mmDemoModeStep();
    EXPECT_EQ(mmDemoIsProgram1(), 1);
    EXPECT_EQ(mmDemoIsProgram0(), 0);
    EXPECT_EQ(mmSceneFlag(), 1);
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    EXPECT_EQ(mmDemoIsProgram1(), 0) << "only in mode 12";
    // A slot past the table plays nothing and starts the rotation again;
    // the program's step and frame count are cleared.
    DemoStep = 3;
    DemoFrames = 5;
    DemoRotationSlot = 4;
    sysModeSet(0, SYS_MODE_12_DEMO);
    mmDemoModeStep();
    EXPECT_EQ(DemoProgram, 3);
    EXPECT_EQ(DemoRotationSlot, 1);
    EXPECT_EQ(DemoStep, 0);
    EXPECT_EQ(DemoFrames, 0);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_3_ATTRACT);
}

// The unloader empties the fonts' heap with the caption fonts still in it
// (their unload keeps them): the next load's move must not take a buffer in
// the emptied heap for a live font, copy it onto itself and free it under
// the font that now holds it.
TEST_F(Demo, UnloadForgetsTheFontsInTheHeapItEmpties) {
    memInit();
    ASSERT_EQ(memIsHeapOpen(12), 1);
    auto* caption = static_cast<uint8_t*>(memAllocInHeap(12, 300));
    auto* other = static_cast<uint8_t*>(memAllocInHeap(1, 200));
    ASSERT_EQ(memFindHeap(caption), 12);
    ASSERT_EQ(memFindHeap(other), 1);
    sprFontSlotSet(2, caption, 300);
    sprFontSlotSet(3, other, 200);
    DemoUnloadStep = 0;
    EXPECT_EQ(mmDemoUnload(), 0);
    EXPECT_EQ(DemoUnloadStep, 1);
    EXPECT_EQ(sprFontIsLoaded(2), 0) << "its buffer went with heap 12";
    EXPECT_EQ(sprFontIsLoaded(3), 1) << "a font in another heap stays";
    EXPECT_EQ(sprFontGetBuffer(3), other);
    // The next load's move finds nothing to move and leaves heap 12 empty.
    EXPECT_EQ(memFontMoveToHeap(2, 12), 0);
    EXPECT_EQ(memGetHeapLiveCount(12), 0u);
    void* fresh = memAllocInHeap(12, 300);
    EXPECT_EQ(memFontMoveToHeap(2, 12), 0);
    EXPECT_EQ(memGetHeapLiveCount(12), 1u) << "nothing frees the new owner's block";
    memFree(fresh);
    memFree(other);
    sprFontSlotSet(3, nullptr, 0);
}

// The first reel after boot takes preset row 0, reel 0 and track 22; the
// counter picks row, reel and track after that (read as a signed byte).
TEST_F(Demo, CounterChoosesRowReelAndMusic) {
    struct Case { uint8_t counter; int row, reel; uint32_t music; };
    const Case cases[] = {
        {0, 0, 0, 0x9a088416}, {1, 1, 1, 0x9a088417}, {13, 0, 6, 0x9a088417},
        {14, 1, 0, 0x9a088418}, {200, 5, 4, 0x9a088416},  // 200 is -56: 0xFFFFFFC8 mod 13
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mmDemoPresetRow(c.counter), c.row) << int(c.counter);
        EXPECT_EQ(mmDemoReelIndex(c.counter), c.reel) << int(c.counter);
        EXPECT_EQ(mmDemoReelMusic(c.counter), c.music) << int(c.counter);
    }
}

// The demonstration match ends in the counted frame in which the count, before
// it goes up, is past 70 seconds; or at a press in open play, never in a
// skipped situation (the replay), where the frame is not counted either.
TEST_F(Demo, MatchEndsAfterSeventySecondsOrAPressInPlay) {
    struct Case { int rate; uint16_t frames; uint8_t situation; uint32_t press; int pad; int ends; uint16_t after; };
    const Case cases[] = {
        {60, 4200, 1, 0, 0, 0, 4201},       {60, 4201, 1, 0, 0, 1, 4202},
        {50, 3500, 1, 0, 0, 0, 3501},       {50, 3501, 1, 0, 0, 1, 3502},
        {60, 10, 1, 0x4000, 3, 1, 11},      {60, 10, 1, 0x0008, 7, 1, 11},
        {60, 10, 11, 0x4000, 0, 0, 10},     {60, 4300, 32, 0, 0, 0, 4300},
        {60, 10, 1, 0x0010, 0, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, frame " << c.frames << ", situation " << int(c.situation));
        MatchFrameRate = uint8_t(c.rate);
        DemoFrames = c.frames;
        for (PadRecord& p : padRecords) p.pressed = 0;
        padRecords[c.pad].pressed = c.press;
        EXPECT_EQ(mmDemoMatchEnds(c.situation), c.ends);
        EXPECT_EQ(DemoFrames, c.after);
    }
    // Every skipped situation ignores a press; the ones around them do not.
    const uint8_t skippedSituations[] = {6, 7, 10, 11, 12, 15, 16, 17, 26, 27, 30, 32};
    const uint8_t played[] = {0, 1, 2, 5, 8, 9, 13, 14, 18, 25, 28, 29, 31, 33};
    MatchFrameRate = 60;
    padRecords[0].pressed = 0x4000;
    for (uint8_t sit : skippedSituations) {
        DemoFrames = 0;
        EXPECT_EQ(mmDemoMatchEnds(sit), 0) << "situation " << int(sit);
    }
    for (uint8_t sit : played) {
        DemoFrames = 0;
        EXPECT_EQ(mmDemoMatchEnds(sit), 1) << "situation " << int(sit);
    }
}

// The pairing a counter sets up: row 0 before the first reel has played,
// row 1 after it; nobody's pad plays.
TEST_F(Demo, SetupMatchFromThePresetRow) {
    struct Case { uint8_t counter; uint16_t team0, team1; uint8_t kit1, stadium, weather; };
    const Case cases[] = {{0, 6, 13, 0, 27, 0}, {1, 64, 70, 0, 3, 2}, {6, 143, 152, 63, 4, 0}, {25, 186, 184, 63, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.counter));
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        mmDemoSetupMatch(c.counter);
        EXPECT_EQ(mtMatchSetup.teamId[0], c.team0);
        EXPECT_EQ(mtMatchSetup.teamId[1], c.team1);
        EXPECT_EQ(KitSelection[1], c.kit1);
        EXPECT_EQ(mtMatchSetup.stadium, c.stadium);
        EXPECT_EQ(mtSetupWeather, c.weather);
        EXPECT_EQ(mtGameModeWord, 0u);
        EXPECT_EQ(mtSetupLevelByte, 2);
        EXPECT_EQ(BallLandingPoint[0], BALL_POINT_NONE);
        for (const PadControlRecord& r : PadControlRecords) {
            EXPECT_EQ(r.padSlot, 0xFF);
            EXPECT_EQ(r.team, 0xFF);
        }
    }
}

// The overlay's alpha climbs by 16 to 153 while shown and falls back to 0
// when hidden, then the picture goes.
TEST_F(Demo, OverlayFadesInAndOut) {
    mmDemoOverlayCreate(0);
    ASSERT_NE(DemoOverlay, nullptr);
    mmDemoOverlaySetMode(1);
    std::vector<int> alphas;
    for (int i = 0; i < 11; i++) {
        mmDemoOverlayStep();
        alphas.push_back(DemoOverlay->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 144, 153, 153}));
    EXPECT_EQ(DemoOverlay->shown, 1);
    mmDemoOverlaySetMode(0);
    for (int i = 0; i < 10; i++) mmDemoOverlayStep();
    EXPECT_EQ(DemoOverlay->alpha, 0);
    mmDemoOverlayStep();
    EXPECT_EQ(DemoOverlay->shown, 0);
    mmDemoOverlayFree();
    EXPECT_EQ(DemoOverlay, nullptr);
    mmDemoOverlaySetMode(1);  // no record: nothing to set
}

}  // namespace
