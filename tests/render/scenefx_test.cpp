// The scene effects' frame (switches, part masks, the step and the passes'
// order) and the stadium scene's data (the scene block, the settings and
// their accessors, the light colours).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "match/core/match.h"
#include "render/bencharea.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/smoke.h"
#include "render/stadiumbounds.h"
#include "runtime/light.h"
#include "sound/sound.h"
#include "support/fxscene.h"
#include "support/reset.h"
#include "support/scenesettings.h"

namespace {

// Runs the scene effects through their public calls and checks what they leave behind in shared
// globals: the part masks, the scene slots, the spawn requests and the counts of raised sound
// events. For the steps and draw passes, the fixture hooks in a trace that collects one code per
// action, so a test can compare the exact order. Codes pile up until a test assigns a fresh trace,
// which it does after set-up whenever only the next call matters. The scene data tests use no
// fixture; they reset the globals themselves, load single settings bytes by offset and read them
// back through the accessors.
class SceneFx : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        fxTrace = &trace;
    }
    // The trace lives inside the fixture, which gtest destroys after each test, so the global
    // pointer must be dropped here or later effect calls would write into freed memory.
    void TearDown() override { fxTrace = nullptr; }
    // Returns a copy of the codes recorded so far, so a vector taken after one pass stays the same
    // while later passes append to the trace.
    std::vector<uint32_t> codes() const { return {trace.codes, trace.codes + trace.count}; }
    FxTrace trace{};
};

// Rain and flare are created but flare and snow are enabled, so the flare alone has both bits.
// That separates the two conditions for drawing: the rain lacks the draw bit, the snow lacks the
// created bit.
TEST_F(SceneFx, CreateMarksOnlyCreatedAndEnableTurnsDrawAndStepOn) {
    fxCreateParts(FX_PART_RAIN | FX_PART_FLARE);
    EXPECT_EQ(fxMasks.created, uint32_t{FX_PART_RAIN | FX_PART_FLARE});
    EXPECT_EQ(fxMasks.draw | fxMasks.step, 0u) << "creating alone draws nothing";
    fxEnableParts(FX_PART_FLARE | FX_PART_SNOW);
    EXPECT_EQ(fxMasks.draw, uint32_t{FX_PART_FLARE | FX_PART_SNOW});
    EXPECT_EQ(fxMasks.step, fxMasks.draw);
    fxSetEnabled(1);
    fxDrawPassB();
    const std::vector<uint32_t> drawn = codes();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), uint32_t{FX_PART_FLARE}), drawn.end());
    fxDrawPassC();
    // The trace was not cleared after pass B, so this loop looks for the snow in the codes of both
    // passes.
    for (uint32_t c : codes()) EXPECT_NE(c, uint32_t{FX_PART_SNOW}) << "enabled but never created: not drawn";
    fxDisableParts(FX_PART_FLARE);
    EXPECT_EQ(fxMasks.created, uint32_t{FX_PART_RAIN | FX_PART_FLARE}) << "disabling keeps the records";
    // Switches on the step bit alone. The draw bit has to stay clear, which shows that the two
    // masks can differ although enabling a part sets them together.
    fxEnableStep(FX_PART_RAIN);
    EXPECT_EQ(fxMasks.step & FX_PART_RAIN, uint32_t{FX_PART_RAIN});
    EXPECT_EQ(fxMasks.draw & FX_PART_RAIN, 0u);
    // Destroying clears the part's bit in all three masks, so creating it again later does not
    // bring back an old draw or step state.
    fxDestroyParts(FX_PART_RAIN);
    EXPECT_EQ((fxMasks.created | fxMasks.draw | fxMasks.step) & FX_PART_RAIN, 0u);
}

TEST_F(SceneFx, TheMasterSwitchOffStepsAndDrawsNothingAndKeepsTheMasks) {
    fxCreateParts(FX_PARTS_ALL);
    fxEnableParts(FX_PARTS_ALL);
    fxSetAnimating(1);
    fxSetEnabled(0);
    // Creating the parts has already recorded codes, so the trace is emptied before the calls that
    // must record nothing.
    trace = FxTrace{};
    fxStep();
    fxDrawPassA();
    fxDrawPassB();
    fxDrawPassC();
    EXPECT_EQ(trace.count, 0u);
    EXPECT_EQ(fxMasks.created, uint32_t{FX_PARTS_ALL});
    EXPECT_EQ(fxMasks.draw, uint32_t{FX_PARTS_ALL});
    EXPECT_EQ(fxMasks.animating, 1);
    fxSetEnabled(7);  // any non-zero value is on
    fxStep();
    // The step records its own code first and the parts' codes after it, so a count above 1 means
    // that at least one part stepped.
    EXPECT_EQ(codes().front(), uint32_t{FX_TRACE_STEP});
    EXPECT_GT(codes().size(), 1u) << "the parts step";
}

// Create and destroy walk the parts in the bit table's order, the step in
// its own (the flare has no step); the smoke's create only runs when the
// match asks for smoke.
TEST_F(SceneFx, CreateDestroyAndStepFollowTheirOrders) {
    const uint32_t kCreate[] = {0x1,   0x2,   0x4,   0x8,    0x10,   0x20,   0x10000, 0x40,  0x80,
                                0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    // Holds 16 entries against the 17 of the create order; 0x40 is the one left out.
    const uint32_t kStep[] = {0x100, 0x200, 0x10,  0x8,    0x2,    0x4,    0x1,    0x20,
                              0x10000, 0x80, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
    // Builds the expected codes by joining the kind to each part bit, leaving out the bit equal to
    // skip. No entry is 0, so a skip of 0 leaves out nothing.
    auto under = [](uint32_t kind, const uint32_t* bits, size_t n, uint32_t skip) {
        std::vector<uint32_t> v;
        for (size_t i = 0; i < n; i++)
            if (bits[i] != skip) v.push_back(kind | bits[i]);
        return v;
    };
    for (uint8_t smoke : {0, 1}) {
        // Clears the masks and switches, so that the second turn again starts with no part
        // created.
        fxInit();
        fxSceneOptions.smoke = smoke;
        trace = FxTrace{};
        fxCreateParts(FX_PARTS_ALL);
        EXPECT_EQ(codes(), under(FX_TRACE_CREATE, kCreate, 17, smoke ? 0 : uint32_t{FX_PART_SMOKE})) << int(smoke);
        EXPECT_EQ(fxMasks.created, uint32_t{FX_PARTS_ALL}) << "the smoke is marked created either way";
        fxEnableParts(FX_PARTS_ALL);
        fxSetEnabled(1);
        fxSetAnimating(1);
        trace = FxTrace{};
        fxStep();
        std::vector<uint32_t> want = {FX_TRACE_STEP};
        for (uint32_t c : under(FX_TRACE_PART_STEP, kStep, 16, 0)) want.push_back(c);
        EXPECT_EQ(codes(), want);
        trace = FxTrace{};
        // The mask's bits are written out of order on purpose: the walk follows the create table,
        // where 0x10000 stands between 0x20 and 0x40, so the expected order is neither this one
        // nor the numerical one.
        fxDestroyParts(0x8000 | 0x40 | 0x2 | 0x10000);
        EXPECT_EQ(codes(), (std::vector<uint32_t>{FX_TRACE_DESTROY | 0x2, FX_TRACE_DESTROY | 0x10000,
                                                  FX_TRACE_DESTROY | 0x40, FX_TRACE_DESTROY | 0x8000}));
    }
    // A part only steps when it is created and its step is on.
    fxDisableParts(0x100);
    // Destroying also clears the step bit, so the step has to be switched on again afterwards.
    // Part 0x200 then has its step on without being created, while 0x100 is created with its step
    // off.
    fxDestroyParts(0x200);
    fxEnableStep(0x200);
    trace = FxTrace{};
    fxStep();
    for (uint32_t c : codes()) {
        EXPECT_NE(c, FX_TRACE_PART_STEP | 0x100u) << "step switched off";
        EXPECT_NE(c, FX_TRACE_PART_STEP | 0x200u) << "not created";
    }
    // Index 0 is the step's own code. With 0x100 and 0x200, the first two of the step order, both
    // held back, 0x10 moves up to be the first part.
    EXPECT_EQ(codes()[1], FX_TRACE_PART_STEP | 0x10u);
}

// The match's splash and turf requests reach their parts only while those
// parts are created, the master switch aside.
TEST_F(SceneFx, SplashesAndClodsReachOnlyTheirCreatedParts) {
    const float at[3] = {100, 0, -200}, dir[3] = {0.6f, 0, 0.8f};
    struct Case {
        uint32_t created;
        uint32_t splashes, clods;
    } cases[] = {{0, 0, 0}, {FX_PART_SPLASH, 1, 0}, {FX_PART_CLODS, 0, 1}, {FX_PART_SPLASH | FX_PART_CLODS, 1, 1},
                 {FX_PARTS_ALL & ~(FX_PART_SPLASH | FX_PART_CLODS), 0, 0}};
    for (const Case& c : cases) {
        // Each turn expects counts of its own, not running totals: the fourth case wants 1 and 1
        // although the second and third have already made a request each. The state must therefore
        // be reset before every case.
        fxInit();
        fxLayersReset();
        fxCreateParts(c.created);
        fxSetEnabled(0);
        fxSpawnBallSplash(at, dir, 1.5f);
        fxSpawnTurfClod(at, dir);
        EXPECT_EQ(fxSpawnRequests.splashes, c.splashes) << std::hex << c.created;
        EXPECT_EQ(fxSpawnRequests.clods, c.clods) << std::hex << c.created;
        if (c.splashes) {
            EXPECT_EQ(fxSpawnRequests.splashAt[2], -200.0f);
            EXPECT_EQ(fxSpawnRequests.splashDir[0], 0.6f);
            EXPECT_EQ(fxSpawnRequests.splashStrength, 1.5f);
        }
        if (c.clods) {
            EXPECT_EQ(fxSpawnRequests.clodDir[2], 0.8f);
        }
    }
}

// Each pass draws its layer passes and parts in the table's order.
TEST_F(SceneFx, ThePassesDrawLayersAndPartsInTheirOrder) {
    fxCreateParts(FX_PARTS_ALL);
    fxEnableParts(FX_PARTS_ALL);
    fxSetEnabled(1);
    // In the lists below L + n stands for layer pass n, and a bare number is the bit of a part
    // drawn directly.
    const uint32_t L = FX_TRACE_LAYER_PASS;
    // The lists are sequences and not sets, since a part may be drawn more than once: 0x10 appears
    // in pass B and twice in pass C, and 0x80 appears in pass C both before layer pass 8 and after
    // the nets.
    struct Case {
        void (*pass)();
        std::vector<uint32_t> want;
    } cases[] = {
        {fxDrawPassA, {L + 0, L + 1, L + 2, 0x400, 0x8000}},
        {fxDrawPassB, {L + 3, L + 4, L + 5, 0x800, 0x1000, 0x10, 0x8, 0x2, 0x4, 0x1, L + 7, 0x40, L + 6}},
        {fxDrawPassC, {0x100, 0x200, 0x10, 0x80, 0x2000, 0x4000, L + 8, FX_TRACE_NETS, 0x10, 0x20, 0x10000, 0x80}},
    };
    for (const Case& c : cases) {
        trace = FxTrace{};
        c.pass();
        EXPECT_EQ(codes(), c.want);
    }
}

TEST_F(SceneFx, TheRainLoopStopsWithTheSoundAndRestartsAtTheNextPassC) {
    fxCreateParts(FX_PART_RAIN);
    fxEnableParts(FX_PART_RAIN);
    fxSetEnabled(1);
    fxSetAnimating(1);
    fxSetSoundEnabled(1);
    // Two draws in a row must raise one start event, so the draw has to remember that the loop is
    // already running.
    fxDrawPassC();
    fxDrawPassC();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 1u) << "the loop starts once";
    fxSetSoundEnabled(0);
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 1u) << "turning the sound off stops it at once";
    fxDrawPassC();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 1u) << "with the sound off the draw does not restart it";
    fxSetSoundEnabled(1);
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 1u) << "not until the next draw";
    fxDrawPassC();
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 2u);
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 1u);
    // Time standing still hides the drops: the loop stops at the next draw.
    fxSetAnimating(0);
    fxStep();
    fxDrawPassC();
    // The first of the two stops came from switching the sound off, the second from this draw with
    // the time standing still.
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 2u);
}

// The match's start animates the effects with their sound, but in the edit
// mode's match; its stop stands them still and silences a rain loop at once.
TEST_F(SceneFx, StartAnimatesWithSoundButInModeTenAndStopSilencesTheRain) {
    // Modes 9 and 11 stand on either side of 10 to show that the exception is that single value
    // and not a range.
    const struct {
        uint32_t mode;
        uint8_t sound;
    } kModes[] = {{0, 1}, {5, 1}, {9, 1}, {10, 0}, {11, 1}};
    for (const auto& m : kModes) {
        mtGameModeWord = m.mode;
        fxSetAnimating(0);
        // The sound is first set to the opposite of what the case expects, so the start must
        // really write it: on in the ordinary modes, and off in mode 10, where it was on before.
        fxSetSoundEnabled(m.sound ? 0 : 1);
        fxStart();
        EXPECT_EQ(fxMasks.animating, 1) << "mode " << m.mode;
        EXPECT_EQ(fxMasks.sound, m.sound) << "mode " << m.mode;
    }
    // The loop above ended in mode 11, so the mode is set back explicitly. The start below then
    // turns on both the animation and the sound, which the draw needs to begin the rain loop.
    mtGameModeWord = 0;
    fxCreateParts(FX_PART_RAIN);
    fxEnableParts(FX_PART_RAIN);
    fxSetEnabled(1);
    fxStart();
    fxDrawPassC();
    ASSERT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_START], 1u);
    fxStop();
    EXPECT_EQ(fxMasks.animating, 0);
    EXPECT_EQ(fxMasks.sound, 0);
    EXPECT_EQ(sndMatchEventRaised[FX_SOUND_RAIN_STOP], 1u) << "the loop stops with the effects";
    EXPECT_EQ(fxMasks.master, 1) << "the master switch is its owner's";
    EXPECT_EQ(fxMasks.created & FX_PART_RAIN, uint32_t(FX_PART_RAIN)) << "the parts stay";
}

// The created mask is built up from the settings: 0xD1 comes in each case, falling adds 0x20, a
// wet pitch gives 0x100 where a dry one gives 0x200, and weather 2 adds 0x10000. The last case
// shows that 0x10000 does not depend on anything falling.
TEST_F(SceneFx, TheMatchPartsFollowTheSceneWeatherAndPitch) {
    struct Case {
        uint8_t falling, wet, weather;
        uint32_t created;
    } cases[] = {
        {0, 0, 0, 0xD1 | 0x200},
        {1, 0, 1, 0xD1 | 0x20 | 0x200},
        {1, 1, 1, 0xD1 | 0x20 | 0x100},
        {1, 1, 2, 0xD1 | 0x20 | 0x100 | 0x10000},
        {0, 1, 2, 0xD1 | 0x100 | 0x10000},
    };
    for (const Case& c : cases) {
        fxInit();
        // Bytes 2 and 3 are the ones that fxSceneHasWeather and fxSceneIsWetPitch read.
        fxTestSettings({{2, c.falling}, {3, c.wet}});
        fxSceneOptions.weather = c.weather;
        fxCreateMatchParts();
        EXPECT_EQ(fxMasks.created, c.created) << int(c.falling) << int(c.wet) << int(c.weather);
        // The draw mask is the same in every case, whatever was created: 0x10000, 0x200, 0x100,
        // 0x40, 0x20 and 0x1. A bit for a part that was not created does no harm, as drawing also
        // needs the created bit.
        EXPECT_EQ(fxMasks.draw, 0x10361u) << "smoke and flashes stay off until play starts";
        EXPECT_EQ(fxMasks.step, 0x10361u);
    }
    // Goes on from the last case of the loop. The mask 0x96 picks out 0x80, 0x10, 0x4 and 0x2, and
    // play swaps the two halves: 0x90 comes on and 0x6 goes off.
    fxResetForPlay();
    EXPECT_EQ(fxMasks.draw & 0x96u, 0x90u) << "play: smoke and flashes on, flags and ribbons off";
    ASSERT_NE(fxSmoke, nullptr);
    // Mode and slot are put into a state that resuming has to change; otherwise the two checks
    // after it could pass without any work being done.
    fxSmoke->mode = FX_SMOKE_AUTO;
    fxSmoke->slots[3].active = 1;
    fxResumeStandParts();
    EXPECT_EQ(fxMasks.draw & 0x96u, 0x96u);
    EXPECT_EQ(fxSmoke->mode, FX_SMOKE_BY_END) << "the stand's smoke goes by the ends again";
    EXPECT_EQ(fxSmoke->slots[3].active, 0) << "from no plume";
    fxRestartStandParts();
    // The mask 0x1c0e also covers 0x8, 0x400, 0x800 and 0x1000, so a result of 0x6 shows that the
    // restart creates two parts and none of those others.
    EXPECT_EQ(fxMasks.created & 0x1c0eu, 0x6u) << "flags and ribbons made afresh, not enabled";
    EXPECT_EQ(fxMasks.draw & 0x1c0eu, 0u);
    fxDestroyFlagParts();
    EXPECT_EQ(fxMasks.created & 0x6u, 0u);
}

TEST_F(SceneFx, InitClearsSwitchesMasksAndSlotsButNotSlotsSixAndTwelveToFourteen) {
    // Only the address is used, as a non-null mark that shows which slots the init clears.
    int dummy;
    for (void*& s : fxSceneSlots) s = &dummy;
    fxSetEnabled(1);
    fxSetAnimating(1);
    fxSetSoundEnabled(1);
    fxCreateParts(0x41);
    fxEnableParts(0x41);
    fxInit();
    EXPECT_EQ(fxMasks.master | fxMasks.animating | fxMasks.sound, 0);
    EXPECT_EQ(fxMasks.created | fxMasks.draw | fxMasks.step, 0u);
    EXPECT_EQ(fxMasks.modelHeap, 5);
    EXPECT_EQ(fxMasks.workHeap, 1);
    for (int s = 0; s < FX_SCENE_SLOTS; s++) {
        // Slot 0 survives the init as well, beside the slots named in the test's title.
        const bool kept = s == 0 || s == 6 || (s >= 12 && s <= 14);
        EXPECT_EQ(fxSceneSlots[s] != nullptr, kept) << "slot " << s;
    }
    // The kept slots still point at the local variable, which ends with this test, so they are
    // emptied by hand.
    for (void*& s : fxSceneSlots) s = nullptr;
}

// The set-up binds the main layer table's models to layers 0..26 and, with
// no scene block, keeps the generated stadium's stock bounds; the tear-down
// drops the layers and the sets.
TEST_F(SceneFx, SetUpBindsTheMainLayersAndKeepsTheStockBounds) {
    FxTestScene scene;
    // Only the first and the last layer of the main table get a model. Layers 3 and 21 are empty
    // here, so finding them bound later proves that the extra table did it.
    for (int i = 0; i < FX_LAYERS; i++) scene.models[i] = i == 0 || i == 26 ? &scene.file : nullptr;
    fxSceneSlots[FX_SLOT_MAIN_LAYERS] = &scene.group;
    // The extra table: object 2 to layer 3, 1 to layer 7, 0 to layer 21 (one each).
    const MdlFile* extra[3] = {&scene.file, nullptr, &scene.file};
    FxModelGroup extraGroup{3, extra};
    fxSceneSlots[FX_SLOT_EXTRA_LAYERS] = &extraGroup;
    // All parts are enabled beforehand so that the zero masks after the set-up show it clearing
    // them.
    fxEnableParts(FX_PARTS_ALL);
    fxSceneSetup();
    EXPECT_EQ(fxLayerIsBound(0), 1);
    EXPECT_EQ(fxLayerIsBound(1), 0);
    EXPECT_EQ(fxLayerIsBound(26), 1);
    EXPECT_EQ(fxLayerIsBound(3), 1);
    EXPECT_EQ(fxLayerIsBound(7), 0);
    EXPECT_EQ(fxLayerIsBound(8), 0) << "one layer each";
    EXPECT_EQ(fxLayerIsBound(21), 1);
    EXPECT_EQ(fxMasks.draw | fxMasks.step, 0u) << "no part draws until its owner enables it";
    ASSERT_NE(fxBounds, nullptr);
    EXPECT_EQ(fxBounds->valid, 1);
    EXPECT_EQ(fxBounds->minX, -15000);
    EXPECT_EQ(fxBounds->minZ, -10496);
    EXPECT_EQ(fxBounds->maxX, 15000);
    EXPECT_EQ(fxBounds->maxZ, 10496);
    for (int l = 0; l < FX_COLLISION_LISTS; l++) {
        ASSERT_NE(fxCollisionSets[0].list[l], nullptr);
        int16_t count;
        // A list starts with a 16-bit count. With no scene block each list is present and holds 0
        // entries, rather than being null; copying the bytes avoids any assumption about
        // alignment.
        std::memcpy(&count, fxCollisionSets[0].list[l], 2);
        EXPECT_EQ(count, 0);
    }
    fxSceneTeardown();
    EXPECT_EQ(fxLayerTable, nullptr);
    EXPECT_EQ(fxBounds, nullptr);
    // Both groups are locals of this test, so the slots must not keep pointing at them.
    fxSceneSlots[FX_SLOT_MAIN_LAYERS] = nullptr;
    fxSceneSlots[FX_SLOT_EXTRA_LAYERS] = nullptr;
}

// ---- scene data

TEST(SceneData, TeamScaleIsHalvedAndSkyColourNeedsTheAlternativeLighting) {
    c9Reset();
    // Each pair is a byte offset and its value. Bytes 40 to 42 are team 1's scale, 43 to 45 team
    // 2's and 46 to 48 the sky colour. Halving drops the remainder, so 255 gives 127 and 1 gives
    // 0.
    fxTestSettings({{9, 60}, {40, 255}, {41, 128}, {42, 1}, {43, 254}, {44, 0}, {45, 200}, {46, 10}, {47, 20}, {48, 30}});
    uint8_t scale[3];
    fxSceneGetTeamScale(1, scale);
    EXPECT_EQ(scale[0], 127);
    EXPECT_EQ(scale[1], 64);
    EXPECT_EQ(scale[2], 0);
    fxSceneGetTeamScale(2, scale);
    EXPECT_EQ(scale[0], 127);
    EXPECT_EQ(scale[2], 100);
    uint8_t follow, sky[3];
    fxGetSkySettings(&follow, sky);
    EXPECT_EQ(follow, 60);
    EXPECT_EQ(sky[0] | sky[1] | sky[2], 0) << "ordinary lighting: no sky colour";
    // The colour bytes were there all along; the option alone decides whether they are handed out,
    // while byte 9 is returned either way.
    fxSceneOptions.altLighting = 1;
    fxGetSkySettings(&follow, sky);
    EXPECT_EQ(follow, 60);
    EXPECT_EQ(sky[2], 30);
}

// Each accessor reads its own byte of the settings record.
TEST(SceneData, EachAccessorReadsItsByte) {
    c9Reset();
    struct Case {
        int at;
        int (*read)();
    } cases[] = {{2, fxSceneHasWeather}, {3, fxSceneIsWetPitch},     {4, fxSceneGetFlag4},
                 {6, fxSceneGetLayer12Kind}, {8, fxSceneGetFlag8},   {11, fxSceneGetSmokeStrength},
                 {16, fxSceneGetByte16},   {17, fxSceneGetByte17}};
    for (const Case& c : cases) {
        fxTestSettings({{c.at, 9}});
        EXPECT_EQ(c.read(), 9) << "byte " << c.at;
        // Sets the bytes on both sides and not the byte itself, so an accessor that is off by one
        // or reads a wider value would answer something other than 0.
        fxTestSettings({{c.at - 1, 9}, {c.at + 1, 9}});
        EXPECT_EQ(c.read(), 0) << "byte " << c.at << ": its neighbours are not it";
    }
    fxTestSettings({{5, 3}, {10, 4}, {14, 7}, {15, 2}, {12, 0x34}, {13, 0x12}});
    // Bytes 5 and 10 hold 3 and 4 but are answered as 1, so these two accessors give yes or no and
    // not the stored value. The firework height joins two bytes with the low one first: 0x34 and
    // 0x12 make 0x1234.
    EXPECT_EQ(fxSceneIsGreyLight(), 1);
    EXPECT_EQ(fxSceneHasSun(), 1);
    EXPECT_EQ(fxSceneGetValue14(), 7.0f);
    EXPECT_EQ(fxSceneGetByte15(), 2);
    EXPECT_EQ(fxSceneGetFireworkHeight(), 0x1234);
    fxTestSettings({{4, 1}, {6, 1}, {9, 1}, {11, 1}, {13, 1}, {16, 1}});
    EXPECT_EQ(fxSceneIsGreyLight(), 0) << "neighbours only";
    EXPECT_EQ(fxSceneHasSun(), 0);
    EXPECT_EQ(fxSceneGetValue14(), 0.0f);
    EXPECT_EQ(fxSceneGetByte15(), 0);
}

TEST(SceneData, TheLightingRecordFollowsTheAlternativeLightingByte) {
    c9Reset();
    fxTestSettings({});
    EXPECT_EQ(fxGetSceneLighting(), &fxTestSettingsTable().light[0]);
    fxSceneOptions.altLighting = 1;
    // The settings are installed again after the option changes and before the record is asked
    // for; the test covers this order only.
    fxTestSettings({});
    EXPECT_EQ(fxGetSceneLighting(), &fxTestSettingsTable().light[1]);
    // Colour offsets and alpha bytes come from the current lighting's block.
    fxTestSettings({{20, 1}, {26, 2}, {28, 3}, {30, 4}, {36, 5}, {38, 6}, {39, 7}});
    int16_t r, g, b;
    fxSceneGetColourOffsets(&r, &g, &b);
    // Each listed byte holds a different number, so the answer tells which one was read: with the
    // alternative lighting on, 4 comes from byte 30, where byte 20 would have given 1.
    EXPECT_EQ(r, 4);
    EXPECT_EQ(fxSceneGetAlphaFactor(), 5);
    uint8_t upper, base;
    fxSceneGetDirTintRange(&upper, &base);
    EXPECT_EQ(upper, 6);
    EXPECT_EQ(base, 7);
    fxSceneSetSettings(nullptr, 0);
    EXPECT_EQ(fxGetSceneLighting(), nullptr);
    EXPECT_EQ(fxSceneHasWeather(), 0) << "no settings: every accessor answers 0";
}

// The sizes follow from the refused cases: the head takes 12 bytes, the settings record 49 and a
// lighting record 168. Each record has to end within the given size, not just start there.
TEST(SceneData, ASettingsTableWhoseRecordsFallOutsideIsRefused) {
    c9Reset();
    FxTestSettingsTable t{};
    t.offsets[0] = 12;
    t.offsets[1] = 64;
    t.offsets[2] = 64;
    // In the wrapping case 0xFFFFFFF0 plus 49 comes to 33 in 32 bits, which looks well inside the
    // table, so the range check must not rely on a plain 32-bit sum.
    struct Case {
        uint32_t settings, light, size;
        int ok;
    } cases[] = {
        {12, 64, sizeof t, 1},
        {uint32_t(sizeof t) - 48, 64, sizeof t, 0},       // settings one byte short
        {12, uint32_t(sizeof t) - 167, sizeof t, 0},       // lighting one byte short
        {0xFFFFFFF0u, 64, sizeof t, 0},                    // wraps past 32 bits
        {12, 64, 11, 0},                                   // not even the table
    };
    for (const Case& c : cases) {
        t.offsets[0] = c.settings;
        t.offsets[1] = c.light;
        EXPECT_EQ(fxSceneSetSettings(&t, c.size), c.ok) << c.settings << " " << c.light;
        // A refusal also drops the settings that the first case installed. Since the last case is
        // refused, nothing is left pointing at the local table when the test ends.
        EXPECT_EQ(fxSceneSettings() != nullptr, c.ok == 1);
    }
}

TEST(SceneData, TheLightColoursByGreyLightAndWeather) {
    c9Reset();
    // Grey light settles the colours by itself, giving 153 and 255 for weather 1 and 0 alike. The
    // weather counts only without it: 2 gives 103 and 88, 0 gives 116 and 254.
    struct Case {
        uint8_t grey, weather;
        uint8_t ambient, light;
    } cases[] = {{1, 1, 153, 255}, {1, 0, 153, 255}, {0, 2, 103, 88}, {0, 0, 116, 254}};
    for (const Case& c : cases) {
        fxTestSettings({{5, c.grey}});
        fxSceneOptions.weather = c.weather;
        uint8_t a[4], l[4];
        fxSceneGetLightColours(a, l);
        EXPECT_EQ(a[0], c.ambient) << int(c.grey) << int(c.weather);
        EXPECT_EQ(l[0], c.light);
        EXPECT_EQ(a[3], 255);
        fxSceneSetLights();
        // The factor is about 1/255 and brings a colour byte into the range 0 to 1, so 153 becomes
        // about 0.6.
        EXPECT_FLOAT_EQ(fxSceneLights.ambient[0], float(c.ambient) * 0.003921569f);
    }
    EXPECT_EQ(fxSceneLights.direction[1], 1.0f);
    EXPECT_EQ(fxSceneLights.fixedA[0], 139.2f);
    fxSceneOptions.supporters[0] = 0;
    fxSceneOptions.supporters[1] = 2;
    fxSceneSetLights();
    EXPECT_EQ(fxSceneLights.half0, 0u);
    // A supporter level of 2 comes out as 1: these are flags for any supporters at all, and either
    // is set when one of the two is.
    EXPECT_EQ(fxSceneLights.half1, 1u);
    EXPECT_EQ(fxSceneLights.either, 1u);
}

TEST(SceneData, TheBoundsByTheLongSideByte) {
    c9Reset();
    float b[7];
    fxTestSettings({});
    fxSceneGetBounds(b);
    EXPECT_EQ(b[0], -2752.0f);
    EXPECT_EQ(b[2], 9600.0f);
    EXPECT_EQ(b[6], 0.0f);
    // Setting byte 7 also turns the last element from 0 to 1, so a caller can tell from the array
    // which bounds it was given.
    fxTestSettings({{7, 1}});
    fxSceneGetBounds(b);
    EXPECT_EQ(b[5], 10176.0f);
    EXPECT_EQ(b[6], 1.0f);
}

// The bench the match modes park players on is the bound scene's: any
// non-zero long-side byte gives the stadium's deeper, seated bench, and with
// no scene bound the ordinary one.
TEST(SceneData, TheBenchAreaFollowsTheBoundScene) {
    struct Case { int longSide; float z; uint8_t seated; } cases[] = {
        {-1, 9600.0f, 0},  // no settings bound
        {0, 9600.0f, 0},
        {1, 10176.0f, 1},
        {200, 10176.0f, 1},
    };
    for (const Case& c : cases) {
        c9Reset();
        // A longSide of -1 skips this call, and the reset just before it has left no settings
        // bound.
        if (c.longSide >= 0) fxTestSettings({{7, uint8_t(c.longSide)}});
        // The area is filled with values that no case expects, so a field the call fails to write
        // shows up. The 200 case also checks that seated comes out as 1 and not as the raw byte.
        FxBenchArea a{1.0f, 1.0f, 1.0f, 7};
        fxGetBenchArea(&a);
        EXPECT_EQ(a.leftX, -2752.0f) << c.longSide;
        EXPECT_EQ(a.rightX, 2752.0f) << c.longSide;
        EXPECT_EQ(a.z, c.z) << c.longSide;
        EXPECT_EQ(a.seated, c.seated) << c.longSide;
    }
    c9Reset();
}

// A scene block: count 5, the table's offset, five offsets; each table runs
// to the next one's start.
std::vector<uint8_t> block(std::vector<uint32_t> words, size_t size) {
    // The copy below needs room for all the words, so size must be at least four times their
    // number; the shortest case, one word in 4 bytes, just meets this.
    std::vector<uint8_t> b(size, 0);
    std::memcpy(b.data(), words.data(), 4 * words.size());
    return b;
}

// In the first case the five offsets start at byte 8 and end at 28, where the first table may
// begin. It runs to 40, giving 12 bytes, the next to 60 and the last to the block's end at 80,
// giving 20 each. An offset of 0 means no table. Sizes depend on the next higher offset and not on
// the next word, as the second case shows.
TEST(SceneData, TheSceneBlockIsCheckedAndItsTablesSized) {
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        size_t size;
        int ok;
        uint32_t sizes[5];
    } cases[] = {
        {"tables in order", {5, 8, 28, 0, 40, 0, 60}, 80, 1, {12, 0, 20, 0, 20}},
        {"tables out of order", {5, 8, 60, 28, 0, 0, 40}, 80, 1, {20, 12, 0, 0, 20}},
        {"a count other than 5", {4, 8, 28, 0, 0, 0}, 80, 0, {}},
        {"the offsets past the end", {5, 70, 28}, 80, 0, {}},
        {"a table at the end", {5, 8, 80, 0, 0, 0, 0}, 80, 0, {}},
        {"a table inside the offsets", {5, 8, 12, 0, 0, 0, 0}, 80, 0, {}},
        {"shorter than the head", {5}, 4, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = block(c.words, c.size);
        FxSceneBlock out;
        EXPECT_EQ(fxSceneBlockRead(b.data(), uint32_t(b.size()), &out), c.ok) << c.what;
        // The tables are checked after a refusal too: each must then read as size 0 with a null
        // pointer, so a caller never sees a half-filled result.
        for (int i = 0; i < FX_SCENE_TABLES; i++) {
            EXPECT_EQ(out.table[i].size, c.ok ? c.sizes[i] : 0u) << c.what << " table " << i;
            EXPECT_EQ(out.table[i].bytes != nullptr, c.ok && c.sizes[i] != 0) << c.what << " table " << i;
        }
    }
}

}  // namespace
