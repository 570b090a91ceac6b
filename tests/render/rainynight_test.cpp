// A rainy night match in the generated stadium, as the game's own frame
// draws it: the effect parts in their passes in the frame's order, and the
// picture with the rain, the banner, the waving flags, the smoke and glare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "match/camera/director.h"
#include "match/camera/scenecams.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "match/core/scenechan.h"
#include "match/core/seqstate.h"
#include "match/core/setupbytes.h"
#include "platform/win32/effects.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/banner.h"
#include "render/camcut.h"
#include "render/flare.h"
#include "render/flash.h"
#include "render/sideflags.h"
#include "render/weather.h"
#include "render/smoke.h"
#include "render/texobj.h"
#include "runtime/file.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "scenegen.h"
#include "texwrite.h"
#include "support/emblematlas.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/presenter.h"
#include "ui/emblem.h"
#include "ui/texreg.h"
#include "support/archive.h"
#include "support/framepicture.h"
#include "support/golden.h"
#include "support/match.h"

namespace {

// The night match with both sides' supporters in rain, their flares'
// smoke on, as the match settings set it up.
void rainyNight() {
    mtMatchSetup.stadium = 5;
    mtMatchSetup.night = 1;
    mtMatchSetup.crowd[0] = 3;  // a full ground: both sides' supporters at 3
    mtMatchSetup.supportMode = 0;
    mtGameModeWord = 0;
    mtSetupWeather = 1;  // the match settings' weather: rain
    mtApplyMatchOptionsByMode();
    fxSceneOptions.smoke = 1;
}

// The same night with the rain steady.
void steadyRainyNight() {
    rainyNight();
    fxSceneOptions.steadyRain = 1;
}

// The steady rainy night loaded from the generated stadium as the match entry loads it.
void startRainyNight() { c9StartStadiumScene(steadyRainyNight); }

// The sides' own textures the flags, the ribbons and the away banner wear
// (28990 and 28991), which the match's emblem builder makes from the teams'
// flags and its least body does not: a tricolour for each side.
void sideTexturesIn() {
    static PackBytes kept[2];
    const uint32_t bands[2][3] = {{texwColour(20, 60, 200), texwColour(250, 250, 250), texwColour(220, 30, 30)},
                                  {texwColour(30, 150, 60), texwColour(250, 250, 250), texwColour(240, 140, 20)}};
    for (int side = 0; side < 2; side++) {
        TexwImage im;
        im.number = 28990 + uint32_t(side);
        im.width = im.height = 16;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) im.texels.push_back(bands[side][x * 3 / 16]);
        kept[side] = texwBuild(im);
        texObjAttach(kept[side].data());
        TexObject* o = texObjFind(im.number);
        ASSERT_TRUE(o && o->loaded) << "side " << side;
        texObjRelease(o);
    }
}

// The parts the game's scenes ask for beyond the match set: the supporters'
// banner, flags and ribbons that the camera-cut commands put up, as before a
// kick-off; the home end shows its first alternative banner.
void standPartsUp() {
    fxSceneOptions.altBanner = 1;
    fxRestartStandParts();
    fxCreateParts(FX_PART_BANNER);
    fxEnableParts(FX_PART_RAIN | FX_PART_BANNER | FX_PART_SIDE_FLAGS | FX_PART_RIBBONS);
}

// The match played to its kick-off and on into open play (the match logic
// alone: nothing is drawn).
void rainyNightKickedOff(MatchRun& run) {
    c9FreshRenderer();
    ASSERT_NO_FATAL_FAILURE(startRainyNight());
    c9RendererAsBooted();
    mtSetRandomSeed(1);
    for (int f = 0; f < 150; f++) c9MatchFrame(run);
}

// That match, then the sides' textures in and the stand parts put up.
void rainyNightInPlay(MatchRun& run) {
    ASSERT_NO_FATAL_FAILURE(rainyNightKickedOff(run));
    ASSERT_NO_FATAL_FAILURE(sideTexturesIn());
    standPartsUp();
}

void stopRainyNight() {
    fxTrace = nullptr;
    mtSceneStopMatch();
    c9Reset();
}

// With rain and supporters set, every frame of the headless match steps the
// parts first (the step's own order), then draws pass A's layers, pass B's
// layers with the smoke's far glows, the banner, the flags, the ribbons and
// the corner flag between them (and the glare while the roof is shown), then
// pass C: the splashes on the wet pitch, the far smoke and the stand flashes,
// the last layer pass, the nets, and the near smoke, the rain and the screen
// flash last.
TEST(RainyNight, TheHeadlessMatchDrawsEachPartInItsPassInTheFramesOrder) {
    MatchRun run;
    ASSERT_NO_FATAL_FAILURE(rainyNightInPlay(run));
    const uint32_t L = FX_TRACE_LAYER_PASS, S = FX_TRACE_PART_STEP;
    const uint32_t created = FX_PART_CORNER_FLAG | FX_PART_SIDE_FLAGS | FX_PART_RIBBONS | FX_PART_BANNER | FX_PART_SMOKE |
                             FX_PART_RAIN | FX_PART_FLARE | FX_PART_FLASHES | FX_PART_SPLASH;
    EXPECT_EQ(fxMasks.created, created);
    FxTrace trace{};
    fxTrace = &trace;
    for (int f = 0; f < 20; f++) {
        c9MatchFrame(run);
        trace = FxTrace{};
        ASSERT_FALSE(c9DrawnFrame().empty()) << "frame " << f;
        ASSERT_LT(trace.count, uint32_t(FX_TRACE_CODES)) << "frame " << f << ": the trace ran full";
        const bool glare = (fxMasks.draw & FX_PART_FLARE) != 0;
        EXPECT_EQ(fxMasks.draw & created, glare ? created : created & ~uint32_t{FX_PART_FLARE})
            << "frame " << f << ": every part shown, the glare while the roof is";
        std::vector<uint32_t> want = {FX_TRACE_STEP, S | 0x100, S | 0x10, S | 0x8, S | 0x2, S | 0x4, S | 0x1, S | 0x20, S | 0x80,
                                      L + 0, L + 1, L + 2,
                                      L + 3, L + 4, L + 5, 0x10, 0x8, 0x2, 0x4, 0x1, L + 7};
        if (glare) want.push_back(0x40);
        for (uint32_t c : {L + 6, 0x100u, 0x10u, 0x80u, L + 8, uint32_t(FX_TRACE_NETS), 0x10u, 0x20u, 0x80u}) want.push_back(c);
        std::vector<uint32_t> got;
        int pass = -1;
        for (uint32_t i = 0; i < trace.count; i++) {
            const uint32_t c = trace.codes[i];
            if (c >= FX_TRACE_LAYER && c < FX_TRACE_LAYER + uint32_t(FX_LAYERS)) {
                const int layer = int(c - FX_TRACE_LAYER);
                EXPECT_EQ(int(fxLayerPass[layer]), pass) << "frame " << f << ": layer " << layer << " outside its pass";
                continue;
            }
            if (c >= L && c < L + uint32_t(FX_LAYER_PASSES)) pass = int(c - L);
            got.push_back(c);
        }
        EXPECT_EQ(got, want) << "frame " << f;
    }
    stopRainyNight();
}

// The rainy night as the game's frame draws it on the software device: the
// +x end's stand under the floodlights with its banner and waving flags, its
// supporters' flare smoke, the rain in front of it and a floodlight's glare.
// Each of those parts reaches the picture (held still, the picture without
// it differs), and the picture is exactly the golden one (C9_WRITE_GOLDEN=1
// writes it anew).
TEST(RainyNight, TheFrameShowsRainBannerFlagsSmokeAndGlareAsTheGoldenPicture) {
    MatchRun run;
    ASSERT_NO_FATAL_FAILURE(rainyNightInPlay(run));
    // The stadium's own textures of the parts: both alternative banners, the
    // stand flashes' sprite and the snowflake.
    for (uint32_t number : {FX_BANNER_ALT_TEXTURE_A, FX_BANNER_ALT_TEXTURE_B, uint32_t{FX_FLASH_STAND_TEXTURE},
                            uint32_t{FX_SNOW_TEXTURE}}) {
        TexObject* o = texObjFind(number);
        EXPECT_TRUE(o && o->loaded) << "texture " << number;
        texObjRelease(o);
    }
    fxEnableParts(FX_PART_FLARE);
    fxSmokeSetEnds(1, 1);  // both ends' supporters light their flares
    fxSmokeRequestPrewarm();
    CameraModeByte = 6;  // every part of the stadium shown
    CameraTypeOption = 0;
    // The -x end, the home supporters' with the alternative banner.
    sysViewSetTarget(-16500.0f, -1200.0f, -500.0f);
    sysViewSetEye(-5000.0f, -2200.0f, 5000.0f);
    sysViewSetScreenDist(560.0f);
    for (int f = 0; f < 60; f++) c9DrawnFrame();  // the rain gathers round the view, the flags wave
    const uint32_t steps = fxMasks.step;
    fxMasks.step = 0;  // held still: a part's share of the picture is what its draw adds
    c9DrawnFrame();
    const std::vector<uint32_t> px = c9DrawnFrame();
    ASSERT_EQ(px.size(), size_t(C9_FRAME_W) * C9_FRAME_H);
    // The flares' glows flicker as they are drawn: the other parts are
    // measured against the picture without the smoke, which holds still.
    fxMasks.draw &= ~uint32_t{FX_PART_SMOKE};
    const std::vector<uint32_t> still = c9DrawnFrame();
    EXPECT_EQ(c9PixelsOff(still, c9DrawnFrame(), 0), 0) << "without the smoke a still frame draws the same picture";
    EXPECT_GE(c9PixelsOff(px, still, 0), 200) << "the smoke is not in the picture";
    struct Part {
        uint32_t bit;
        const char* name;
        int atLeast;  // pixels its draw gives the picture
    };
    const Part parts[] = {{FX_PART_RAIN, "rain", 200}, {FX_PART_BANNER, "banner", 2000}, {FX_PART_SIDE_FLAGS, "flags", 100}};
    for (const Part& p : parts) {
        fxMasks.draw &= ~p.bit;
        const std::vector<uint32_t> without = c9DrawnFrame();
        fxMasks.draw |= p.bit;
        EXPECT_GE(c9PixelsOff(still, without, 0), p.atLeast) << p.name << " is not in the picture";
    }
    fxMasks.draw |= FX_PART_SMOKE;
    // A floodlight straight ahead on the -z side stand's roof: its glare.
    // The match's camera hook and the stadium's parts step show the glare
    // again every frame, so both are left out for the two frames compared.
    sysViewSetTarget(-12000.0f, -4300.0f, -13000.0f);
    sysViewSetEye(-4000.0f, -1500.0f, 0.0f);
    const FxCameraHook hook = fxMasks.cameraHook;
    fxSetCameraHook(nullptr);
    sysViewSetFrameHook(nullptr);
    fxMasks.draw &= ~uint32_t{FX_PART_SMOKE};
    c9DrawnFrame();
    const std::vector<uint32_t> glare = c9DrawnFrame();
    ASSERT_NE(fxFlare, nullptr);
    EXPECT_EQ(fxFlare->flareSource, 0) << "the light ahead carries the chain";
    fxMasks.draw &= ~uint32_t{FX_PART_FLARE};
    EXPECT_GE(c9PixelsOff(glare, c9DrawnFrame(), 0), 200) << "the floodlight's glare is not in the picture";
    sysViewSetFrameHook(mtStadiumPartsStep);
    fxSetCameraHook(hook);
    fxMasks.draw |= FX_PART_FLARE | FX_PART_SMOKE;
    fxMasks.step = steps;
    c9ExpectGolden(px, C9_FRAME_W, C9_FRAME_H, "rainy_night_match.png");
    stopRainyNight();
}

// ---- the sides' own textures as the match's emblem loader makes them

// The emblem loader of the match entry, over the generated emblem atlases:
// each side's extra picture is copied under its fixed texture (28990 for
// side 0, 28991 for side 1), which the flags, the ribbons and the banner wear.
void sideEmblemsIn() {
    ASSERT_TRUE(fixture::storeEmblemAtlases());
    sprEmblemInit();
    hudEmblemLoaderReset();
    hudSetEmblemTexturesStale(1);
    ASSERT_EQ(hudEmblemLoaderStep(), 1);
}

// A side's fixed texture is its own team's picture: loaded, of more than one
// colour, and unlike the other side's when the teams differ.
TEST(RainyNight, TheBannerAndFlagsWearTheSidesEmblemPicturesAsTheGoldenPicture) {
    constexpr uint16_t kClub = 70;
    MatchRun run;
    ASSERT_NO_FATAL_FAILURE(rainyNightKickedOff(run));
    // The home side a club: its emblem laid over its design in its own colours.
    mtMatchSetup.teamId[0] = kClub;
    ASSERT_NO_FATAL_FAILURE(sideEmblemsIn());
    static uint16_t texels[2][64 * 64];
    for (int side = 0; side < 2; side++) {
        const uint32_t number = 28990 + uint32_t(side);
        TexObject* o = texObjFind(number);
        ASSERT_TRUE(o && o->loaded) << "side " << side << ": texture " << number;
        texObjRelease(o);
        const TexEntry* e = sprTexFind(number);
        ASSERT_NE(e, nullptr) << "side " << side;
        ASSERT_GT(sprTexCopyRect(e, texels[side], nullptr), 0u) << "side " << side;
        int colours = 0;
        for (const uint16_t t : texels[side]) colours += t != texels[side][0];
        EXPECT_GT(colours, 200) << "side " << side << ": a picture, not one colour";
    }
    if (mtMatchSetup.teamId[0] != mtMatchSetup.teamId[1]) {
        EXPECT_NE(std::memcmp(texels[0], texels[1], sizeof texels[0]), 0) << "each side wears its own";
    }
    fxSceneOptions.altBanner = 0;  // the home end's banner is the side's own picture
    fxRestartStandParts();
    fxCreateParts(FX_PART_BANNER);
    fxEnableParts(FX_PART_RAIN | FX_PART_BANNER | FX_PART_SIDE_FLAGS | FX_PART_RIBBONS);
    ASSERT_NE(fxBanner, nullptr);
    EXPECT_EQ(fxSideTextures[fxBanner->halves[0].texture], 28990u);
    CameraModeByte = 6;  // every part of the stadium shown
    CameraTypeOption = 0;
    sysViewSetTarget(-16500.0f, -1200.0f, -500.0f);
    sysViewSetEye(-5000.0f, -2200.0f, 5000.0f);
    sysViewSetScreenDist(560.0f);
    for (int f = 0; f < 60; f++) c9DrawnFrame();  // the rain gathers round the view, the flags wave
    fxMasks.step = 0;  // held still
    fxMasks.draw &= ~uint32_t{FX_PART_SMOKE | FX_PART_FLARE};  // their glows flicker
    c9DrawnFrame();
    const std::vector<uint32_t> px = c9DrawnFrame();
    ASSERT_EQ(px.size(), size_t(C9_FRAME_W) * C9_FRAME_H);
    EXPECT_EQ(c9PixelsOff(px, c9DrawnFrame(), 0), 0) << "a still frame draws the same picture";
    // Without the sides' textures the banner and the flags draw white: the
    // pictures reach the frame.
    fxMasks.draw &= ~uint32_t{FX_PART_BANNER};
    EXPECT_GE(c9PixelsOff(px, c9DrawnFrame(), 0), 2000) << "the banner is not in the picture";
    fxMasks.draw |= FX_PART_BANNER;
    c9ExpectGolden(px, C9_FRAME_W, C9_FRAME_H, "rainy_night_emblems.png");
    stopRainyNight();
}

// ---- a match set up with rain, as the match settings leave it

// The match set-up's weather (the settings' weather row) picks the stadium
// group whose scene the effects bind: rain falls only in the rainy one, the
// pitch is wet in rain and snow, so a wet pitch splashes and snow falls on
// it, and a dry one throws up turf.
TEST(RainyNight, TheMatchSettingsWeatherGivesTheSceneItsRainAndItsPitch) {
    struct Case {
        uint8_t weather;
        int rain, wet;
        uint32_t parts;  // of rain, splash, clods and snow, the ones created
    };
    const Case cases[] = {
        {0, 0, 0, FX_PART_CLODS},
        {1, 1, 1, FX_PART_RAIN | FX_PART_SPLASH},
        {2, 0, 1, FX_PART_SPLASH | FX_PART_SNOW},
    };
    for (const Case& c : cases) {
        c9FreshRenderer();
        c9MountGeneratedStadium();
        if (HasFatalFailure()) return;
        mtMatchSetup.stadium = 5;
        mtGameModeWord = 0;
        mtSetupWeather = c.weather;
        mtApplyMatchOptionsByMode();
        EXPECT_EQ(mtSceneOptions.weather, c.weather) << "the scene takes the match's weather";
        texRegistryInit();
        mtSceneLoadAll();
        mtSceneStartMatch();
        EXPECT_EQ(fxSceneHasWeather(), c.rain) << "weather " << int(c.weather);
        EXPECT_EQ(fxSceneIsWetPitch(), c.wet) << "weather " << int(c.weather);
        const uint32_t weatherParts = FX_PART_RAIN | FX_PART_SPLASH | FX_PART_CLODS | FX_PART_SNOW;
        EXPECT_EQ(fxMasks.created & weatherParts, c.parts) << "weather " << int(c.weather);
        EXPECT_EQ(fxMasks.draw & c.parts, c.parts) << "weather " << int(c.weather) << ": shown from the start";
        stopRainyNight();
    }
}

// The effects' slots are bound once per load: binding the same main file and
// weather group again keeps them, while a group of another weather (or
// none) binds afresh, its own scene block or the main file's.
TEST(RainyNight, TheSceneIsBoundAfreshWhenItsWeatherGroupChanges) {
    c9FreshRenderer();
    c9MountGeneratedStadium();
    if (HasFatalFailure()) return;
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtSetupWeather = 1;
    mtApplyMatchOptionsByMode();
    texRegistryInit();
    mtSceneLoadAll();
    auto rainFromSlot = []() {
        FxSceneBlock block{};
        const auto* t = static_cast<const FxSceneTable*>(fxSceneSlots[FX_SLOT_SCENE_BLOCK]);
        if (!t || !fxSceneBlockRead(t->bytes, t->size, &block)) return -1;
        const FxSceneTable& set = block.table[FX_SCENE_SETTINGS];
        if (!fxSceneSetSettings(set.bytes, set.size)) return -1;
        return fxSceneHasWeather();
    };
    ASSERT_EQ(mtSceneBindFxSlots(), 1);
    EXPECT_EQ(rainFromSlot(), 1) << "the rainy group's scene";
    EXPECT_EQ(mtSceneBindFxSlots(), 2) << "the same load again";
    void* rainy = mtSceneSlots[SCENE_SLOT_GROUP10];
    mtSceneSlots[SCENE_SLOT_GROUP10] = nullptr;
    EXPECT_EQ(mtSceneBindFxSlots(), 1) << "without its group the scene binds afresh";
    EXPECT_EQ(rainFromSlot(), 0) << "the main file's fine day";
    mtSceneSlots[SCENE_SLOT_GROUP10] = rainy;
    EXPECT_EQ(mtSceneBindFxSlots(), 1);
    EXPECT_EQ(rainFromSlot(), 1);
    fxSceneSetSettings(nullptr, 0);
    mtSceneUnbindFxSlots();
    mtSceneFreeAll();
    c9Reset();
}

// The match's scene hook keeps the rain's count cycle running: after a close
// shot thinned a steady rain to 7 drops, a wide shot sees it climb back one
// drop every 61 frames, and the close shot thins it again.
TEST(RainyNight, TheMatchsHookLetsAThinnedSteadyRainClimbBack) {
    c9FreshRenderer();
    ASSERT_NO_FATAL_FAILURE(startRainyNight());
    ASSERT_NE(fxRain, nullptr);
    ASSERT_NE(fxMasks.cameraHook, nullptr) << "the match installs its hook";
    CameraModeByte = 7;  // a close shot
    fxStep();
    EXPECT_EQ(fxRain->currentCount, 7);
    CameraModeByte = 6;  // the wide broadcast shot
    for (int f = 0; f < 3 * 61; f++) fxStep();
    EXPECT_EQ(fxRain->currentCount, 10) << "a drop every 61 frames";
    EXPECT_EQ(fxRain->targetCount, 72) << "steady rain";
    CameraModeByte = 7;
    fxStep();
    EXPECT_EQ(fxRain->currentCount, 7);
    stopRainyNight();
}

// The draw passes' part lists and the step's order, as the effects frame
// gives them: a frame of the headless match is checked against them by its
// masks.
constexpr uint32_t kStepOrder[] = {0x100, 0x200, 0x10,  0x8,    0x2,    0x4,    0x1,    0x20,
                                   0x10000, 0x80, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};
constexpr uint32_t kPassBParts[] = {0x800, 0x1000, 0x10, 0x8, 0x2, 0x4, 0x1};
constexpr uint32_t kPassCParts[] = {0x100, 0x200, 0x10, 0x80, 0x2000, 0x4000};
constexpr uint32_t kPassCLateParts[] = {0x10, 0x20, 0x10000, 0x80};

std::vector<uint32_t> frameOrder(uint32_t stepped, uint32_t drawn) {
    const uint32_t L = FX_TRACE_LAYER_PASS;
    std::vector<uint32_t> want = {FX_TRACE_STEP};
    for (uint32_t bit : kStepOrder)
        if (stepped & bit) want.push_back(FX_TRACE_PART_STEP | bit);
    for (uint32_t c : {L + 0, L + 1, L + 2}) want.push_back(c);
    for (uint32_t bit : {0x400u, 0x8000u})
        if (drawn & bit) want.push_back(bit);
    for (uint32_t c : {L + 3, L + 4, L + 5}) want.push_back(c);
    for (uint32_t bit : kPassBParts)
        if (drawn & bit) want.push_back(bit);
    want.push_back(L + 7);
    if (drawn & FX_PART_FLARE) want.push_back(FX_PART_FLARE);
    want.push_back(L + 6);
    for (uint32_t bit : kPassCParts)
        if (drawn & bit) want.push_back(bit);
    want.push_back(L + 8);
    want.push_back(FX_TRACE_NETS);
    for (uint32_t bit : kPassCLateParts)
        if (drawn & bit) want.push_back(bit);
    return want;
}

// The night match set up with rain and both sides' supporters, waiting for
// the home pad's start at its kick-off: the match's intro films the stadium
// with its clip sets, whose cut commands put up the supporters' banner, flags
// and ribbons. Each frame of the headless match steps its parts and draws
// each in its pass in the frame's order, and the rain, the banner, the flags
// and the ribbons are among them.
TEST(RainyNight, BeforeTheKickOffTheRainyMatchDrawsItsStandPartsInTheirPasses) {
    c9FreshRenderer();
    ASSERT_NO_FATAL_FAILURE(c9StartStadiumScene(rainyNight));
    c9RendererAsBooted();
    ASSERT_NO_FATAL_FAILURE(sideTexturesIn());
    // The clip player's entries of the program's scene-camera table.
    static const CamSceneServices kClips = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            fxCutStartLoaded, fxCutPlayOnce, fxCutPlayLoop};
    camSetSceneServices(&kClips);
    CameraCue = 0;
    // The home side is a pad's: the intro waits for its start.
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    mtSetSeqState(SEQ_0_STAGE, STAGE_0_INTRO);
    mtSetSeqState(SEQ_1_SITUATION, 2);
    MatchRun run;
    FxTrace trace{};
    fxTrace = &trace;
    uint32_t everDrawn = 0;
    for (int f = 0; f < 60; f++) {
        trace = FxTrace{};
        c9MatchFrame(run);
        const uint32_t stepped = fxMasks.step & fxMasks.created, drawn = fxMasks.draw & fxMasks.created;
        trace = FxTrace{};
        ASSERT_FALSE(c9DrawnFrame().empty()) << "frame " << f;
        ASSERT_LT(trace.count, uint32_t(FX_TRACE_CODES)) << "frame " << f << ": the trace ran full";
        everDrawn |= drawn;
        std::vector<uint32_t> got;
        int pass = -1;
        for (uint32_t i = 0; i < trace.count; i++) {
            const uint32_t c = trace.codes[i];
            if (c >= FX_TRACE_LAYER && c < FX_TRACE_LAYER + uint32_t(FX_LAYERS)) {
                const int layer = int(c - FX_TRACE_LAYER);
                EXPECT_EQ(int(fxLayerPass[layer]), pass) << "frame " << f << ": layer " << layer << " outside its pass";
                continue;
            }
            if (c >= FX_TRACE_LAYER_PASS && c < FX_TRACE_LAYER_PASS + uint32_t(FX_LAYER_PASSES))
                pass = int(c - FX_TRACE_LAYER_PASS);
            got.push_back(c);
        }
        EXPECT_EQ(got, frameOrder(stepped, drawn)) << "frame " << f;
    }
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_0_INTRO) << "the kick-off waits for the start button";
    EXPECT_EQ(mtGetCameraMode(), 24) << "the intro films the stadium's clips";
    const uint32_t shown = FX_PART_RAIN | FX_PART_SPLASH | FX_PART_BANNER | FX_PART_SIDE_FLAGS | FX_PART_RIBBONS |
                           FX_PART_FLASHES | FX_PART_CORNER_FLAG;
    EXPECT_EQ(everDrawn & shown, shown) << std::hex << everDrawn;
    PadControlRecords[0].padSlot = 0xFF;
    PadControlRecords[0].team = 0xFF;
    camSetSceneServices(nullptr);
    stopRainyNight();
}

}  // namespace
