// Match scene options and resources: board sets, the file ids the options
// name, the stadium table's end, and the loader's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "match/core/match.h"
#include "match/core/behaviours.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "match/core/setupbytes.h"
#include "match/core/situation.h"
#include "runtime/file.h"
#include "runtime/light.h"
#include "runtime/view.h"
#include "support/stadiumarchive.h"
#include "support/scenesettings.h"
#include "support/archive.h"
#include "support/fxscene.h"
#include "support/seedsearch.h"

namespace {

constexpr uint32_t V1 = 0x10000;

TEST(SceneOptions, BoardSetByStadiumLanguageAndSetUp) {
    struct Case {
        uint8_t stadium;
        uint32_t language;
        uint32_t gameMode;  // 0 standard, 5 mode five, 1 competition
        uint8_t want;
    };
    const Case cases[] = {
        {1, 0, 0, 5},  {1, 3, 0, 5},   {1, 4, 5, 5},   // stadium 1 keeps set 5 everywhere
        {3, 0, 0, 7},  {13, 2, 0, 7},  {15, 1, 0, 7},  {12, 0, 0, 6}, {14, 0, 0, 8},
        {20, 3, 0, 13}, {20, 3, 5, 3}, // by language, but 3 in mode five
        {20, 1, 0, 12}, {20, 2, 0, 9}, {20, 4, 0, 11}, {20, 0, 0, 10}, {20, 7, 0, 10},
        {12, 0, 5, 6},                 // below 9: mode five keeps it
        {0, 3, 1, 3},                  // competition: stadium 0 takes 3
        {20, 1, 1, 12},                // competition of an ordinary type keeps it
    };
    for (const Case& c : cases) {
        c9Reset();
        sysSetLanguage(SYS_LANG_TEXT, c.language);
        mtMatchSetup.stadium = c.stadium;
        mtGameModeWord = c.gameMode;
        mtApplyMatchOptionsByMode();
        EXPECT_EQ(mtSceneGetBoardSet(), c.want) << "stadium " << int(c.stadium) << " language " << c.language
                                                << " mode " << c.gameMode;
        EXPECT_EQ(mtSceneOptions.boardSetIs4, 0);
    }
    c9Reset();
    sysSetLanguage(SYS_LANG_TEXT, 2);
    mtMatchSetup.stadium = 20;
    mtSceneOptionsCompetition(26);
    EXPECT_EQ(mtSceneGetBoardSet(), 4) << "competition types 26 and 27 show board set 4";
    EXPECT_EQ(mtSceneOptions.boardSetIs4, 1);
    // Modes without a set-up keep the record.
    mtGameModeWord = 6;
    mtSceneSetBoardSet(11);
    mtApplyMatchOptionsByMode();
    EXPECT_EQ(mtSceneGetBoardSet(), 11);
}

TEST(SceneOptions, FlagsAllowedUnlessTeam53OrTheSettingIsOff) {
    struct Case {
        uint16_t a, b;
        uint8_t setting, want;
    };
    const Case cases[] = {{10, 11, 1, 1}, {53, 11, 1, 0}, {10, 53, 1, 0}, {10, 11, 0, 0}, {10, 11, 2, 0}};
    for (const Case& c : cases) {
        mtSceneSetFlagsAllowed(c.a, c.b, c.setting);
        EXPECT_EQ(mtSceneGetFlagsAllowed(), c.want) << c.a << " " << c.b << " setting " << int(c.setting);
    }
}

TEST(SceneOptions, HomeCrowdCodeKeptWhenNoneIsGiven) {
    c9Reset();
    mtSceneSetCrowdCodes(1, 2, 0x3000004);
    mtSceneSetCrowdCodes(5, 6, SCENE_NO_CODE);
    EXPECT_EQ(mtSceneOptions.crowdCode[0], 5u);
    EXPECT_EQ(mtSceneOptions.crowdCode[1], 6u);
    EXPECT_EQ(mtSceneOptions.crowdCode[2], 0x3000004u);
}

TEST(SceneFiles, GroupBoardColdAndCrowdFileIds) {
    struct Case {
        uint32_t got, want;
        const char* what;
    };
    const Case cases[] = {
        {mtSceneGroupBase(0, 0, 0), V1 + 9552, "first group"},
        {mtSceneGroupBase(0, 0, 1), V1 + 9563, "weather steps one group"},
        {mtSceneGroupBase(0, 1, 0), V1 + 9552 + 3 * 11, "lights step three groups"},
        {mtSceneGroupBase(1, 0, 0), V1 + 9552 + 6 * 11, "next stadium"},
        {mtSceneGroupBase(27, 1, 2), V1 + 11393, "last group"},
        {mtSceneGroupBase(28, 0, 0), 0, "a stadium past the table names no group"},
        {mtSceneGroupBase(34, 1, 2), 0, "nor does the highest stadium byte"},
        {mtSceneGroupBase(2, 0, 3), 0, "weather past 2"},
        {mtSceneBoardFile(0), V1 + 9078, "board set 0"},
        {mtSceneBoardFile(3), V1 + 9077, "board set 3"},
        {mtSceneBoardFile(4), V1 + 9084, "board set 4"},
        {mtSceneBoardFile(8), V1 + 9088, "board set 8"},
        {mtSceneBoardFile(9), V1 + 9079, "board set 9"},
        {mtSceneBoardFile(13), V1 + 9083, "board set 13"},
        {mtSceneBoardFile(14), 0, "no board set 14"},
        {mtSceneColdFile(0), V1 + 9073, "mild"},
        {mtSceneColdFile(1), V1 + 9074, "cold"},
        {mtSceneCrowdFile(0x00020000), V1 + 11414, "row 0, third"},
        {mtSceneCrowdFile(0x00030000), 0, "row 0 has three"},
        {mtSceneCrowdFile(0x01040000), V1 + 11408, "row 1, fifth"},
        {mtSceneCrowdFile(0x02000000), V1 + 11409, "row 2"},
        {mtSceneCrowdFile(0x03000000), V1 + 11415, "row 3"},
        {mtSceneCrowdFile(0x03010000), 0, "row 3 has one"},
        {mtSceneCrowdFile(0x04000000), 0, "no row 4"},
        {mtSceneCrowdFile(SCENE_NO_CODE), 0, "no code"},
        {mtFileIdFromCode(2, 0x3000007), 0x2000000u + 13, "codes from 0x3000006 take the first"},
        {mtFileIdFromCode(1, 0x3000003), 0x2000000u + 9, "low half of the code picks"},
        {mtFileIdFromCode(7, 0x3000005), (513u << 16) + 7, "forty to a volume"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(SceneOptions, TeamTextureIndicesAndImageFromTheColourByte) {
    struct Case {
        uint8_t colour;
        int team;
        uint8_t stadium, weather, lighting;
        uint8_t i0, i1, i2, image;
    };
    const Case cases[] = {
        {0x44, 0, 0, 0, 0, 12, 7, 12, 0},  // one colour: its triple, set 0
        {0xC4, 1, 0, 0, 0, 12, 7, 12, 1},  // its light shade too; team B turns the picture
        {0xDD, 0, 2, 1, 0, 2, 13, 2, 0},   // (2 + 1 + 0) mod 3
        {0x31, 0, 1, 0, 1, 1, 3, 0, 5},    // two colours: (lo, hi, 0), set 1, picture 2
        {0x13, 1, 4, 2, 1, 3, 1, 0, 5},    // (4 + 2 + 1 + 1) mod 3 = 2
    };
    for (const Case& c : cases) {
        c9Reset();
        mtSceneSetBasics(c.stadium, c.weather, c.lighting, 0);
        if (c.team) mtSceneSetTeamColours(0, c.colour);
        else mtSceneSetTeamColours(c.colour, 0);
        const SceneTeamLook l = mtSceneTeamLook(c.team);
        EXPECT_EQ((std::vector<int>{l.index[0], l.index[1], l.index[2], l.image}),
                  (std::vector<int>{c.i0, c.i1, c.i2, c.image}))
            << "colour " << std::hex << int(c.colour);
    }
}

// ---- loading

constexpr auto sceneFile = c9SceneFile;

uint32_t slotTag(int slot) {
    if (!mtSceneSlots[slot]) return 0;
    uint32_t id;
    std::memcpy(&id, static_cast<const uint8_t*>(mtSceneSlots[slot]) + 8, 4);
    return id;
}

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        c9ResetWithData();
        std::vector<PackBytes> vol(11420);
        for (uint32_t f = 9000; f < vol.size(); f++) vol[f] = sceneFile(V1 + f);
        vol[9074] = {};  // the cold set is missing on this disc
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        mtSceneSetBasics(2, 1, 1, 1);
        mtSceneSetVariants(1, 2);
        mtSceneSetBoardSet(9);
    }
    uint32_t group() const { return V1 + 9552 + (2 * 6 + 3 + 1) * 11; }
};

TEST_F(SceneLoad, EverySlotTakesItsFileAndEqualCrowdsLoadOnce) {
    mtSceneSetCrowdCodes(0x01020000, 0x01020000, 0x03000000);
    mtSceneLoadAll();
    struct Want {
        int slot;
        uint32_t file;
    };
    const Want wants[] = {
        {SCENE_SLOT_MAIN, V1 + 9089},         {SCENE_SLOT_GROUP8, group() + 8},
        {SCENE_SLOT_VARIANT_A, group() + 5},  {SCENE_SLOT_VARIANT_B, group() + 2},
        {SCENE_SLOT_GROUP10, group() + 10},   {SCENE_SLOT_BOARDS, V1 + 9079},
        {SCENE_SLOT_CROWD_A, V1 + 11406},     {SCENE_SLOT_CROWD_HOME, V1 + 11415},
    };
    for (const Want& w : wants) {
        EXPECT_EQ(mtSceneSlotFile[w.slot], w.file) << "slot " << w.slot;
        EXPECT_EQ(slotTag(w.slot), w.file) << "slot " << w.slot;
    }
    EXPECT_EQ(mtSceneSlotFile[SCENE_SLOT_CROWD_B], 0u) << "side B's crowd is side A's file";
    EXPECT_EQ(mtSceneSlots[SCENE_SLOT_CROWD_B], nullptr);
    EXPECT_EQ(mtSceneSlotFile[SCENE_SLOT_COLD], V1 + 9074);
    EXPECT_EQ(mtSceneSlots[SCENE_SLOT_COLD], nullptr) << "a file that never arrives leaves its slot empty";

    mtSceneFreeAll();
    for (void* p : mtSceneSlots) EXPECT_EQ(p, nullptr);
}

TEST_F(SceneLoad, StepLoaderHoldsBlocksUntilTakenAndLoadsDifferentCrowdsBoth) {
    mtSceneSetCrowdCodes(0x00000000, 0x02010000, SCENE_NO_CODE);
    mtSceneResetLoader();
    int calls = 0;
    while (!mtSceneLoadStep() && calls < 50) {
        c9RunQueue();
        calls++;
    }
    EXPECT_EQ(calls, 9) << "one step per call: the group, eight loads";
    EXPECT_EQ(mtSceneSlots[SCENE_SLOT_MAIN], nullptr) << "nothing is in a slot before it is taken";
    mtSceneTakeLoaded();
    EXPECT_EQ(slotTag(SCENE_SLOT_MAIN), V1 + 9089);
    EXPECT_EQ(slotTag(SCENE_SLOT_CROWD_A), V1 + 11412);
    EXPECT_EQ(slotTag(SCENE_SLOT_CROWD_B), V1 + 11410);
    EXPECT_EQ(slotTag(SCENE_SLOT_CROWD_HOME), V1 + 11412) << "the third crowd loads even when it is side A's";
}

TEST_F(SceneLoad, AStadiumPastTheTableLoadsNoGroupFiles) {
    mtSceneSetBasics(31, 0, 0, 0);
    mtSceneLoadAll();
    EXPECT_EQ(slotTag(SCENE_SLOT_MAIN), V1 + 9089);
    for (int s : {SCENE_SLOT_GROUP8, SCENE_SLOT_VARIANT_A, SCENE_SLOT_VARIANT_B, SCENE_SLOT_GROUP10}) {
        EXPECT_EQ(mtSceneSlotFile[s], 0u) << "slot " << s;
        EXPECT_EQ(mtSceneSlots[s], nullptr) << "slot " << s;
    }
}

// The stadium's heap reset throws away every block the scene holds there,
// those in its slots and those the step loader holds untaken: the scene
// forgets them all, so the next load neither frees nor hands on a block of
// the old heap (whose space the menus may have used meanwhile).
TEST_F(SceneLoad, AResetStadiumHeapLeavesNoSlotOrHeldBlockBehind) {
    mtSceneLoadAll();
    ASSERT_NE(mtSceneSlots[SCENE_SLOT_MAIN], nullptr);
    mtSceneResetLoader();
    for (int calls = 0; !mtSceneLoadStep() && calls < 50; calls++) c9RunQueue();  // held, not taken
    mtSceneForgetStadiumHeap();
    for (int s = 0; s < SCENE_SLOTS; s++) {
        EXPECT_EQ(mtSceneSlots[s], nullptr) << "slot " << s;
        EXPECT_EQ(mtSceneSlotSize[s], 0u) << "slot " << s;
    }
    mtSceneTakeLoaded();
    for (int s = 0; s < SCENE_SLOTS; s++) EXPECT_EQ(mtSceneSlots[s], nullptr) << "held block of slot " << s;
}

TEST_F(SceneLoad, ARefusedRequestIsAskedForAgainOnTheNextStep) {
    // Fill the request pool so the loader's first load is refused.
    static auto ignore = [](FileDone*) {};
    int queued = 0;
    while (fileRequest(V1 + 9000, ignore, nullptr, 0, nullptr)) queued++;
    ASSERT_EQ(queued, FILE_REQUESTS);
    mtSceneResetLoader();
    mtSceneLoadStep();  // the group
    mtSceneLoadStep();  // refused
    EXPECT_EQ(mtSceneLoaderStep(), 1) << "the loader stays on the refused load";
    c9RunQueue(100000);
    mtSceneLoadStep();
    EXPECT_EQ(mtSceneLoaderStep(), 2);
    c9RunQueue();
    mtSceneTakeLoaded();
    EXPECT_EQ(slotTag(SCENE_SLOT_MAIN), V1 + 9089);
}

}  // namespace

// ---- the generated stadium in a headless match

#include "platform/win32/device.h"
#include "platform/win32/effects.h"
#include "platform/win32/present.h"
#include "runtime/drawlist.h"
#include "render/view/frame.h"
#include "render/model/mdlfile.h"
#include "render/model/frustum.h"
#include "render/model/modeldraw.h"
#include "render/fxlayer.h"
#include "render/model.h"
#include "match/camera/director.h"
#include "scenegen.h"
#include "render/texture/texheader.h"
#include "match/core/scenechan.h"
#include "render/person.h"
#include "render/goalnet.h"
#include "render/model/mdlinst.h"
#include "render/sceneboards.h"
#include "render/scenefx.h"
#include "render/scenepoints.h"
#include "render/stadiumbounds.h"
#include "render/texobj.h"
#include "sound/crowd.h"
#include "support/match.h"

namespace {

TEST(SceneMatch, AHeadlessMatchLoadsTheGeneratedStadiumAndItsPartsFollowTheCamera) {
    c9MountGeneratedStadium();
    if (testing::Test::HasFatalFailure()) return;

    mtMatchSetup.stadium = 5;
    mtMatchSetup.night = 1;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    mtSceneSetVariants(1, 1);
    mtSceneSetCrowdCodes(0x01000000, 0x01000000, 0x03000000);
    mtSceneSetTeamColours(0x31, 0x77);
    texRegistryInit();
    mtSceneLoadAll();
    // The generated team textures: team B is one colour (white), team A two.
    for (int t = 0; t < 2; t++) {
        void* tex = mtSceneTeamTexture(t);
        ASSERT_NE(tex, nullptr) << "team " << t;
        const uint8_t* e = texGetPaletteEntry(tex, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e[3], 128) << "team " << t << " has an opaque first colour";
    }
    // Colour 7's triple (7, 0, 7) of the generated scene colours.
    EXPECT_EQ(texGetPaletteEntry(mtSceneTeamTexture(1), 0)[0], 250);
    EXPECT_EQ(texGetPaletteEntry(mtSceneTeamTexture(1), 1)[0], 240);
    EXPECT_EQ(texGetPaletteEntry(mtSceneTeamTexture(1), 2)[0], 250);
    // The stadium's presentation shots from the group's +8 file.
    ASSERT_EQ(mtSceneLoadCamSequence(0), 1);
    ASSERT_EQ(mtSceneCamShotCount(), 2u);
    uint32_t frames;
    std::memcpy(&frames, static_cast<const uint8_t*>(mtSceneCamShot(0)) + 4, 4);
    EXPECT_EQ(frames, 240u);
    EXPECT_EQ(mtSceneLoadCamSequence(5), 0) << "five lists per stadium: kick-off, half time, full time, extra time, walk-out";
    for (int s = 0; s < SCENE_SLOTS; s++) {
        if (s == SCENE_SLOT_CROWD_B) continue;  // the same crowd as side A
        EXPECT_NE(mtSceneSlots[s], nullptr) << "slot " << s << " file " << std::hex << mtSceneSlotFile[s];
    }
    // The main file: the layer models, the scene block and the textures, which
    // the effects' slots are pointed at: the pitch, stands and both goals.
    const uint8_t* main = static_cast<const uint8_t*>(mtSceneSlots[SCENE_SLOT_MAIN]);
    ASSERT_NE(main, nullptr);
    uint32_t count;
    std::memcpy(&count, main, 4);
    EXPECT_EQ(count, uint32_t{SCENE_FX_BOARD_TABLE + 1})
        << "the layers, scene block, textures, boards' collision set, extra layers and board table";
    ASSERT_EQ(mtSceneBindFxSlots(), 1);
    const auto* group = static_cast<const FxModelGroup*>(fxSceneSlots[FX_SLOT_MAIN_LAYERS]);
    ASSERT_NE(group, nullptr);
    for (int l = 0; l < FX_LAYERS; l++)
        EXPECT_EQ(group->models[l] != nullptr, l == 1 || l == 4 || l == 5 || (l >= 8 && l <= 11)) << "layer " << l;
    const auto* extra = static_cast<const FxModelGroup*>(fxSceneSlots[FX_SLOT_EXTRA_LAYERS]);
    ASSERT_NE(extra, nullptr) << "the extra layers' table";
    ASSERT_EQ(extra->count, uint32_t{SCENE_FX_EXTRA_MODELS});
    EXPECT_NE(extra->models[0], nullptr) << "object 0, the boards of layer 21";
    EXPECT_EQ(extra->models[1], nullptr);
    EXPECT_EQ(extra->models[2], nullptr);
    EXPECT_NE(fxSceneBoardTable.bytes, nullptr) << "the board table, handed to the set-up";
    ASSERT_NE(fxSceneSlots[FX_SLOT_TEXLIST1], nullptr);
    EXPECT_EQ(static_cast<const TexList*>(fxSceneSlots[FX_SLOT_TEXLIST1])->count, 35)
        << "pitch, goals, stand, the crowd's three palette sources and eight textures, the three boards' and the nets' "
           "two, and the effects' fifteen (corner flag, glares, flare chain, smoke, stand flash, the two alternative "
           "banners, the fireworks' two and the sheet of splash, clods and snowflake)";
    EXPECT_EQ(mtSceneBindFxSlots(), 2) << "a second bind of one load binds nothing again";

    FxTestScene layers;  // the stadium's model layers, as the effects set-up binds them
    mtSceneStartMatch();
    EXPECT_EQ(fxBoardCount(), 6) << "the set-up reads the board table to its end mark";
    // The stadium's surrounds: a ball driven wide meets the boards 1535
    // behind the goal line (grown by its radius), a lob over them the end
    // stand; the main stand's roof shades the far strip of the pitch.
    struct Shot {
        float from[3], move[3];
        int want;
        float hitX;
    };
    const Shot shots[] = {
        {{14000, -100, 3000}, {2000, 0, 0}, 1, 15000 - 28},
        {{-14000, -100, -3000}, {-2000, 0, 0}, 1, -15000 + 28},
        {{14000, -600, 3000}, {4000, 0, 0}, 2, 0},
        {{0, -100, 9000}, {0, 0, 3000}, 1, 0},
    };
    for (const Shot& s : shots) {
        float hit[3], dir[3];
        EXPECT_EQ(fxCollideSegment(hit, dir, s.from, s.move), s.want) << s.from[0] << " " << s.from[1];
        if (s.hitX != 0) {
            EXPECT_NEAR(hit[0], s.hitX, 1.0f) << s.from[0] << " " << s.from[1];
        }
    }
    const float past[3] = {15001, 0, 0}, inside[3] = {14999, 0, 10000};
    EXPECT_EQ(fxIsOutsideBounds(past), 1);
    EXPECT_EQ(fxIsOutsideBounds(inside), 0);
    EXPECT_EQ(fxShadeAt(0, 0), 0.0f);
    EXPECT_NEAR(fxShadeAt(0, 9000), 0.4f, 1e-4f);
    EXPECT_NEAR(fxShadeAt(0, 6000), 0.2f, 1e-4f) << "halfway through the shade's edge";
    EXPECT_EQ(fxSpawnTableFlags(0) & FX_SPAWN_SMOKE, FX_SPAWN_SMOKE) << "the ends carry the smoke";
    EXPECT_EQ(fxSpawnTableFlags(3) & FX_SPAWN_SMOKE, 0) << "the sides do not";
    EXPECT_EQ(fxGetLightCount(), 4);
    EXPECT_GT(fxGetExtraQuadWord(), 0u) << "the fireworks have their launch quad";
    MatchRun run;
    for (int f = 0; f < 120; f++) {
        c9MatchFrame(run);
        crowdSetCode(32);  // side B has scored
        mtSceneFrameStep();
        // The broadcast camera from the far side, looking down.
        CameraModeByte = 1;
        CameraTypeOption = 0;
        sysViewSetTarget(0.0f, 0.0f, 0.0f);
        sysViewSetEye(0.0f, -5000.0f, -8660.0f);
        sysViewFrame();
    }
    EXPECT_EQ(fxLayerGet(11)->shown, 0) << "the near stand hides in front of the broadcast camera";
    EXPECT_EQ(fxLayerGet(0)->shown, 0) << "looking down, the roof hides";
    EXPECT_NE(mtChannels[0].pattern, 0) << "side B's goal gets its stands up";
    EXPECT_EQ(mtChannels[2].pattern, 0) << "side A's stands stay seated";
    EXPECT_EQ(fxCrowdFrames.current[0], mtChannels[0].value);

    CameraModeByte = 6;
    sysViewFrame();
    EXPECT_EQ(fxLayerGet(11)->shown, 1) << "camera mode 6 shows every part";
    mtSceneStopMatch();
    for (void* p : mtSceneSlots) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(mtSceneTeamTexture(0), nullptr);
    EXPECT_EQ(mtSceneCamShotCount(), 0u) << "the stop frees the shot sequence";
    EXPECT_EQ(fxLayerTable, nullptr) << "the stop tears the effects' scene down";
    FxTestScene after;
    CameraModeByte = 1;
    fxLayerShowAll();
    sysViewFrame();
    EXPECT_EQ(fxLayerGet(11)->shown, 1) << "after the stop the part step no longer runs";
}

// The game's own frames draw the stadium: the draw list's effects entries
// step and draw the generated layers in their passes, every frame, and the
// layers' draws reach the device.
// A headless match on the device with the generated stadium loaded from its
// language archive and its scene started, as the match entry starts it.
void startGeneratedStadium() {
    c9MountGeneratedStadium();
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(pcGfxStart(nullptr, nullptr), 0);
    ASSERT_EQ(pcScreenStart(), 0);
    sysDrawListInit();
    mtMatchSetup.stadium = 5;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    texRegistryInit();
    mtSceneLoadAll();
    mtSceneStartMatch();
}

TEST(SceneMatch, TheDrawListDrawsTheGeneratedStadiumInPassOrder) {
    ASSERT_NO_FATAL_FAILURE(startGeneratedStadium());
    EXPECT_EQ(fxLayerIsBound(1) + fxLayerIsBound(4) + fxLayerIsBound(5) + fxLayerIsBound(21), 4)
        << "the pitch, both goals and the boards";
    EXPECT_EQ(fxLayerIsBound(23) + fxLayerIsBound(24) + fxLayerIsBound(3) + fxLayerIsBound(7), 0);
    for (int l = 8; l <= 11; l++) EXPECT_EQ(fxLayerIsBound(l), 1) << "stand layer " << l;
    ASSERT_NE(fxBounds, nullptr);
    EXPECT_EQ(fxBounds->maxX, 15000) << "the generated scene keeps the stadium's bounds";
    EXPECT_EQ(fxBounds->maxZ, 10496);
    ASSERT_NE(fxGetSceneLighting(), nullptr) << "the scene's lighting record is bound";
    {
        // Up is -y: the stadium's key light stands over the pitch, and the
        // persons are not left in the near-black ambient of the default set.
        const LightSet* l = fxGetSceneLighting();
        EXPECT_EQ(l->lights1[0].type, 1u);
        EXPECT_LT(l->lights1[0].pos[1], -5000) << "the key light is high over the pitch";
        for (int i = 0; i < 3; i++) EXPECT_GE(l->ambient1[i], 30) << "ambient channel " << i;
        objSetLights(l);
        EXPECT_EQ(lightCurrentSet(), l) << "the persons are drawn with the scene's record";
        objSetLights(nullptr);
    }

    FxTrace trace{};
    fxTrace = &trace;
    MatchRun run;
    uint32_t calls[2] = {};
    for (int f = 0; f < 4; f++) {
        c9MatchFrame(run);
        sysViewFrame();  // the frame's view, as the game's frame hands it to the renderer
        // Every other frame with the effects' master switch off: the stadium's
        // draws are what the two frames' counts differ by.
        const bool on = f % 2 == 0;
        fxSetEnabled(on ? 1 : 0);
        trace = FxTrace{};
        pcPresent(0);
        pcClearScreen();
        sysDrawListRun();
        pcEffectsFinish();
        calls[on ? 1 : 0] = grFrameCounters.drawCalls;
        if (!on) {
            EXPECT_EQ(trace.count, 0u) << "the master switch off steps and draws nothing";
            continue;
        }
        const uint32_t want[] = {FX_TRACE_STEP,           FX_TRACE_LAYER_PASS + 0, FX_TRACE_LAYER_PASS + 1,
                                 FX_TRACE_LAYER_PASS + 2, FX_TRACE_LAYER_PASS + 3, FX_TRACE_LAYER_PASS + 4,
                                 FX_TRACE_LAYER_PASS + 5, FX_TRACE_LAYER_PASS + 7, FX_TRACE_LAYER_PASS + 6,
                                 FX_TRACE_LAYER_PASS + 8, FX_TRACE_NETS};
        std::vector<uint32_t> passes;
        for (uint32_t i = 0; i < trace.count; i++)
            if ((trace.codes[i] >= FX_TRACE_LAYER_PASS && trace.codes[i] < FX_TRACE_LAYER_PASS + uint32_t(FX_LAYER_PASSES)) ||
                trace.codes[i] == FX_TRACE_NETS || trace.codes[i] == FX_TRACE_STEP)
                passes.push_back(trace.codes[i]);
        EXPECT_EQ(passes, std::vector<uint32_t>(std::begin(want), std::end(want))) << "frame " << f;
    }
    fxTrace = nullptr;
    fxSetEnabled(1);  // the switch as the game leaves it
    EXPECT_GT(calls[1], calls[0]) << "the stadium's layers reach the device";
    // The nets' palettes, made from the scene's two net images.
    for (uint32_t k = 0; k < 4; k++) EXPECT_NE(TexGetHandle(FX_NET_PALETTE_FIRST + k), nullptr) << k;
    // The boards' layer draws each board's material with its own advert
    // texture, a quarter of it, from its start quarter on.
    const FxModelInstance* boards = fxLayerGet(21);
    ASSERT_TRUE(boards && boards->state && boards->state->texSlots);
    const GrTexSlots* slots = boards->state->texSlots;
    const uint32_t advert[6] = {0, 1, 2, 0, 1, 2}, quarter[6] = {0, 1, 2, 2, 3, 0};
    for (uint32_t i = 0; i < 6; i++) {
        const uint16_t m = mdlFindMaterial(boards->model, uint16_t(FX_BOARD_MATERIAL_FIRST + i));
        ASSERT_LT(m, 32) << "board " << i;
        ASSERT_NE(slots->textures[m], nullptr);
        EXPECT_EQ(slots->textures[m]->number, FX_BOARD_TEXTURE_FIRST + advert[i]) << "board " << i;
        EXPECT_EQ(slots->textures[m]->loaded, 1) << "board " << i << "'s texture is the scene's own";
        EXPECT_EQ(slots->matrixMask >> m & 1, 1u) << "board " << i << " scrolls through its texture";
        EXPECT_EQ(slots->matrices[16 * m + 5], 0.25f) << "board " << i << " shows one advert";
        EXPECT_EQ(slots->matrices[16 * m + 13], 0.25f * float(quarter[i])) << "board " << i;
    }
    mtSceneStopMatch();
    for (uint32_t k = 0; k < 4; k++) EXPECT_EQ(TexGetHandle(FX_NET_PALETTE_FIRST + k), nullptr) << "freed " << k;
}

// Where a layer's model lies in pitch units: the middle of its bounding box
// (the layers hold pitch points as (x, y, -z) / 5).
void layerMiddle(int layer, float& x, float& z) {
    const FxModelInstance* inst = fxLayerGet(layer);
    ASSERT_TRUE(inst && inst->model);
    const uint8_t* file = static_cast<const uint8_t*>(inst->model->data);
    const ModelFileHeader h = mdlHeader(file);
    ASSERT_EQ(file[h.boundOffset], 0) << "layer " << layer << ": a box bound";
    float box[6];
    std::memcpy(box, file + h.boundOffset + 4, sizeof box);
    x = (box[0] + box[3]) * 0.5f / 0.2f;
    z = -(box[2] + box[5]) * 0.5f / 0.2f;
}

// Each stand is the layer of its own side, so the broadcast camera's parts
// step keeps the stands in view: the far side always, an end stand while the
// play is near that end. With every stand in one layer, hiding the +x end
// took them all and the match showed grass up to a bare sky.
TEST(SceneMatch, EachStandIsItsSidesLayerAndTheBroadcastCameraKeepsTheStandsInView) {
    ASSERT_NO_FATAL_FAILURE(startGeneratedStadium());
    struct Side {
        int layer;
        float x, z;  // the side's direction
    };
    const Side sides[] = {{8, 1, 0}, {9, -1, 0}, {10, 0, -1}, {11, 0, 1}};
    for (const Side& s : sides) {
        float x = 0, z = 0;
        ASSERT_NO_FATAL_FAILURE(layerMiddle(s.layer, x, z));
        EXPECT_GT(x * s.x + z * s.z, 9000.0f) << "layer " << s.layer << " lies at (" << x << ", " << z << ")";
        EXPECT_LT(std::fabs(x * s.z) + std::fabs(z * s.x), 1000.0f) << "layer " << s.layer << " is centred on its side";
    }
    struct View {
        float targetX;
        bool shown[4];  // layers 8 to 11
    };
    const View views[] = {
        {0, {false, false, true, false}},
        {10000, {true, false, true, false}},
        {-10000, {false, true, true, false}},
    };
    MatchRun run;
    for (const View& v : views) {
        for (int f = 0; f < 3; f++) {
            c9MatchFrame(run);
            mtSceneFrameStep();
            CameraModeByte = 1;
            CameraTypeOption = 0;
            sysViewSetTarget(v.targetX, 0.0f, 0.0f);
            sysViewSetEye(v.targetX, -5000.0f, 8660.0f);
            sysViewFrame();
        }
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(fxLayerIsShown(8 + k) == 1, v.shown[k]) << "target x " << v.targetX << ", layer " << 8 + k;
        // The goals and the boards stay whichever end stand the rule hides.
        for (int l : {4, 5, 21}) EXPECT_EQ(fxLayerIsShown(l), 1) << "target x " << v.targetX << ", layer " << l;
    }
    // Each goal is the layer of its own end.
    for (const Side& s : {Side{4, 1, 0}, Side{5, -1, 0}}) {
        float x = 0, z = 0;
        ASSERT_NO_FATAL_FAILURE(layerMiddle(s.layer, x, z));
        EXPECT_GT(x * s.x, 13000.0f) << "goal layer " << s.layer << " lies at (" << x << ", " << z << ")";
        EXPECT_LT(std::fabs(z), 100.0f) << "goal layer " << s.layer;
    }
    mtSceneStopMatch();
}

// A layer's parts are tested against its own placement in the view, not
// against the clip matrix the last model drawn left (a player across the
// pitch culled every section of the far stand).
TEST(SceneMatch, AStandLayersSectionsAreCulledByItsOwnPlacement) {
    ASSERT_NO_FATAL_FAILURE(startGeneratedStadium());
    MatchRun run;
    c9MatchFrame(run);
    // The broadcast view of the far stand.
    sysViewSetEye(0, -5800, 12400);
    sysViewSetTarget(0, -100, -4600);
    sysViewFrame();
    // What a model beyond the right of the screen leaves: every box is outside.
    std::memset(grFrustum.clip, 0, sizeof grFrustum.clip);
    grFrustum.clip[12] = 2.0f;
    grFrustum.clip[15] = 1.0f;
    fxLayerShow(10, 1);
    const uint32_t before = grFrameCounters.drawCalls;
    fxLayerDraw(10);
    EXPECT_EQ(grFrameCounters.drawCalls - before, 8u) << "four sections, seats and frame each";
    mtSceneStopMatch();
}

}  // namespace

// ---- team textures, camera-shot sequences, menu scenes and the restart

#include "database/database.h"
#include "match/core/ballowner.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/later.h"
#include "match/core/squad.h"
#include "match/core/hud.h"
#include "platform/win32/pad.h"
#include "matchui/pause/pause.h"
#include "matchui/presentation.h"
#include "objpack.h"
#include "render/person.h"
#include "render/sceneflash.h"
#include "render/texobj.h"
#include "runtime/motion.h"
#include "runtime/texture.h"

namespace {

// Where logical palette entry i is stored: the console's block order swaps
// entries 8-15 and 16-23 of every 32.
size_t paletteSlot(int i) {
    const int low = i & 31;
    return size_t((low >= 8 && low < 16 ? low + 8 : low >= 16 && low < 24 ? low - 8 : low) | (i & ~31));
}

// A team texture file: picture k filled with index 100 + k, its palette
// entry i = (k, i, 0, 128); the palette texture's entry i = (i, 2i, 3i, 128).
PackBytes teamTextureFile(int pictureWidth = 64) {
    std::vector<PackBytes> tex;
    for (int k = 0; k < 6; k++) {
        std::vector<uint8_t> pal(1024, 0);
        for (int i = 0; i < 256; i++) {
            const size_t at = 4 * paletteSlot(i);
            pal[at] = uint8_t(k);
            pal[at + 1] = uint8_t(i);
            pal[at + 3] = 128;
        }
        tex.push_back(packTexture8(0, pictureWidth, 48, std::vector<uint8_t>(size_t(pictureWidth) * 48, uint8_t(100 + k)), pal));
    }
    std::vector<uint8_t> pal(1024, 0);
    for (int i = 0; i < 256; i++) {
        const size_t at = 4 * paletteSlot(i);
        pal[at] = uint8_t(i);
        pal[at + 1] = uint8_t(2 * i);
        pal[at + 2] = uint8_t(3 * i);
        pal[at + 3] = 128;
    }
    tex.push_back(packTexture8(0, 16, 16, std::vector<uint8_t>(256, 0), pal));
    return packReloc(tex);
}

std::vector<int> entry(void* tex, uint32_t i) {
    const uint8_t* e = texGetPaletteEntry(tex, i);
    return e ? std::vector<int>{e[0], e[1], e[2], e[3]} : std::vector<int>{};
}

TEST(SceneTextures, BothTeamTexturesComposedFromTheFileAndRegistered) {
    struct Case {
        uint8_t colourA, colourB;
        uint8_t stadium, weather, lighting;
    };
    const Case cases[] = {
        {0x44, 0x31, 0, 0, 0},  // one colour / two colours
        {0xC4, 0x13, 4, 2, 1},  // a light shade counts as one colour
        {0xDD, 0xDD, 2, 1, 0},
    };
    for (const Case& c : cases) {
        c9ResetWithData();
        texRegistryInit();
        mtSceneSetBasics(c.stadium, c.weather, c.lighting, 0);
        mtSceneSetTeamColours(c.colourA, c.colourB);
        PackBytes file = teamTextureFile();
        mtSceneComposeTextures(file.data(), uint32_t(file.size()));
        for (int t = 0; t < 2; t++) {
            void* tex = mtSceneTeamTexture(t);
            ASSERT_NE(tex, nullptr);
            EXPECT_EQ(TexGetHandle(SCENE_TEX_TEAM + uint32_t(t)), tex) << "registered under 16998 + team";
            EXPECT_EQ(TexGetWidth(tex), 64);
            EXPECT_EQ(TexGetHeight(tex), 48);
            const SceneTeamLook look = mtSceneTeamLook(t);
            const uint8_t* px = texGetPixelData(tex);
            EXPECT_EQ(px[0], 100 + look.image) << "team " << t << " shows picture " << int(look.image);
            EXPECT_EQ(px[64 * 48 - 1], 100 + look.image);
            for (uint32_t k = 0; k < 3; k++) {
                const int i = look.index[k];
                EXPECT_EQ(entry(tex, k), (std::vector<int>{i, (2 * i) & 255, (3 * i) & 255, 128}))
                    << "team " << t << " entry " << k << " from palette index " << i;
            }
            EXPECT_EQ(entry(tex, 3), (std::vector<int>{look.image, 3, 0, 128})) << "the rest is the picture's palette";
        }
        mtSceneFreeTextures();
        EXPECT_EQ(mtSceneTeamTexture(0), nullptr);
        EXPECT_EQ(TexGetHandle(SCENE_TEX_TEAM), nullptr) << "freeing unregisters them";
        EXPECT_EQ(TexGetHandle(SCENE_TEX_TEAM + 1), nullptr);
        mtSceneFreeTextures();  // a second free finds nothing to do
    }
}

TEST(SceneTextures, AFileThatDoesNotFitLeavesThePicturesOut) {
    c9ResetWithData();
    texRegistryInit();
    mtSceneSetTeamColours(0x44, 0x31);
    PackBytes wide = teamTextureFile(128);  // pictures of the wrong width
    mtSceneComposeTextures(wide.data(), uint32_t(wide.size()));
    ASSERT_NE(mtSceneTeamTexture(0), nullptr) << "the textures exist all the same";
    EXPECT_EQ(texGetPixelData(mtSceneTeamTexture(0))[0], 0);
    EXPECT_EQ(entry(mtSceneTeamTexture(0), 0), (std::vector<int>{12, 24, 36, 128})) << "the colours still apply";
    // A truncated file: its table points past the end.
    PackBytes cut = teamTextureFile();
    cut.resize(200);
    mtSceneFreeTextures();
    mtSceneComposeTextures(cut.data(), uint32_t(cut.size()));
    ASSERT_NE(mtSceneTeamTexture(1), nullptr);
    EXPECT_EQ(entry(mtSceneTeamTexture(1), 0), (std::vector<int>{0, 0, 0, 0}));
    mtSceneFreeTextures();
}

TEST_F(SceneLoad, BothLoadersComposeTheTeamTexturesFromFile11416) {
    std::vector<PackBytes> vol(11420);
    for (uint32_t f = 9000; f < vol.size(); f++) vol[f] = sceneFile(V1 + f);
    vol[11416] = packBlock(teamTextureFile(), 1);
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    texRegistryInit();
    mtSceneSetTeamColours(0x31, 0x44);
    mtSceneLoadAll();
    ASSERT_NE(mtSceneTeamTexture(0), nullptr);
    EXPECT_EQ(texGetPixelData(mtSceneTeamTexture(0))[0], 100 + mtSceneTeamLook(0).image);
    mtSceneFreeAll();
    EXPECT_EQ(mtSceneTeamTexture(0), nullptr) << "freeing everything frees the textures";
    EXPECT_EQ(mtSceneTeamTexture(1), nullptr);

    mtSceneResetLoader();
    for (int calls = 0; !mtSceneLoadStep() && calls < 50; calls++) c9RunQueue();
    ASSERT_NE(mtSceneTeamTexture(1), nullptr);
    EXPECT_EQ(texGetPixelData(mtSceneTeamTexture(1))[0], 100 + mtSceneTeamLook(1).image);
    mtSceneTakeLoaded();
    mtSceneFreeAll();
}

// ---- camera-shot sequences

// A sequence block: count, offsets, then per shot 8 bytes {shot number, frames}.
PackBytes sequence(uint32_t shots, uint32_t badOffset = 0) {
    PackBytes b;
    auto put = [&b](uint32_t v) {
        for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
    };
    put(shots);
    for (uint32_t i = 0; i < shots; i++) put(i + 1 == shots && badOffset ? badOffset : 4 + 4 * shots + 8 * i);
    for (uint32_t i = 0; i < shots; i++) {
        put(i);
        put(60 * (i + 1));
    }
    return b;
}

void putGroup8(const std::vector<PackBytes>& entries) {
    PackBytes table = packReloc(entries);
    void* p = memAlloc(table.size());
    ASSERT_NE(p, nullptr);
    std::memcpy(p, table.data(), table.size());
    mtSceneSlots[SCENE_SLOT_GROUP8] = p;
    mtSceneSlotSize[SCENE_SLOT_GROUP8] = uint32_t(table.size());
}

uint32_t shotWord(uint32_t i, int word) {
    const uint8_t* s = static_cast<const uint8_t*>(mtSceneCamShot(i));
    uint32_t v = 0;
    if (s) std::memcpy(&v, s + 4 * word, 4);
    return v;
}

TEST(SceneCamSequence, EntryUnpacksIntoItsOwnBlockAndFreesTwiceHarmlessly) {
    c9ResetWithData();
    EXPECT_EQ(mtSceneLoadCamSequence(0), 0) << "no scene loaded";
    putGroup8({packBlock(sequence(2), 1), packBlock(sequence(3), 0)});
    const uint32_t live = memGetHeapLiveCount(memGetCurrentHeap());

    ASSERT_EQ(mtSceneLoadCamSequence(1), 1);
    EXPECT_EQ(mtSceneCamShotCount(), 3u);
    for (uint32_t i = 0; i < 3; i++) {
        EXPECT_EQ(shotWord(i, 0), i);
        EXPECT_EQ(shotWord(i, 1), 60 * (i + 1));
    }
    EXPECT_EQ(mtSceneCamShot(3), nullptr);
    ASSERT_EQ(mtSceneLoadCamSequence(0), 1) << "a second load replaces the first";
    EXPECT_EQ(mtSceneCamShotCount(), 2u);
    EXPECT_EQ(shotWord(1, 1), 120u);
    EXPECT_EQ(memGetHeapLiveCount(memGetCurrentHeap()), live + 1) << "one block in use, the first given back";

    mtSceneFreeCamSequence();
    EXPECT_EQ(mtSceneCamShotCount(), 0u);
    EXPECT_EQ(mtSceneCamShot(0), nullptr);
    EXPECT_EQ(memGetHeapLiveCount(memGetCurrentHeap()), live);
    mtSceneFreeCamSequence();
    EXPECT_EQ(memGetHeapLiveCount(memGetCurrentHeap()), live) << "the second free is harmless";
}

TEST(SceneCamSequence, EntriesThatDoNotCheckOutAreRefused) {
    struct Case {
        const char* what;
        std::vector<PackBytes> entries;
        uint32_t n;
    };
    PackBytes lying = packBlock(sequence(2), 0);
    lying[8] += 4;  // an unpacked size that is not the stored one
    const Case cases[] = {
        {"past the table", {packBlock(sequence(2), 1)}, 1},
        {"an empty entry", {PackBytes{}, packBlock(sequence(2), 1)}, 0},
        {"a shot offset past the block", {packBlock(sequence(2, 4000), 1)}, 0},
        {"a shot offset inside the table", {packBlock(sequence(2, 4), 1)}, 0},
        {"a wrong unpacked size", {lying}, 0},
    };
    for (const Case& c : cases) {
        c9ResetWithData();
        putGroup8(c.entries);
        const uint32_t live = memGetHeapLiveCount(memGetCurrentHeap());
        EXPECT_EQ(mtSceneLoadCamSequence(c.n), 0) << c.what;
        EXPECT_EQ(mtSceneCamShotCount(), 0u) << c.what;
        EXPECT_EQ(memGetHeapLiveCount(memGetCurrentHeap()), live) << c.what << ": nothing kept";
    }
}

// ---- menu scenes

TEST_F(SceneLoad, MenuSceneSwitchesItsPartsOnAndItsStopFreesWhatWasLoaded) {
    struct Case {
        uint8_t fallingWeather, wetPitch, weather;
        uint32_t parts;
    };
    const Case cases[] = {
        {0, 0, 0, 0x41}, {1, 0, 1, 0x61}, {1, 1, 2, 0x10061}, {0, 1, 2, 0x10041}, {1, 1, 1, 0x61}, {0, 0, 2, 0x41},
    };
    texRegistryInit();
    for (const Case& c : cases) {
        fxLayersReset();
        fxDestroyAllParts();
        fxInit();
        fxTestSettings({{2, c.fallingWeather}, {3, c.wetPitch}});
        mtSceneSetBasics(2, c.weather, 1, 1);
        mtSceneLoadAll();
        putGroup8({packBlock(sequence(2), 1)});
        ASSERT_EQ(mtSceneLoadCamSequence(0), 1);
        mtSceneStartMenu();
        EXPECT_EQ(fxMasks.created, c.parts) << "weather " << int(c.weather);
        EXPECT_EQ(fxMasks.draw, c.parts);
        EXPECT_EQ(fxMasks.step, c.parts);
        EXPECT_EQ(fxMasks.master, 1);
        EXPECT_EQ(fxMasks.animating, 1);
        fxLayerShowAll();
        CameraModeByte = 1;
        sysViewFrame();
        EXPECT_EQ(fxLayers.cacheClears, 0u) << "a menu scene runs no part step";

        mtSceneStopMenu();
        for (int s = 0; s < SCENE_SLOTS; s++) EXPECT_EQ(mtSceneSlots[s], nullptr) << "slot " << s;
        EXPECT_EQ(mtSceneTeamTexture(0), nullptr);
        EXPECT_EQ(mtSceneTeamTexture(1), nullptr);
        EXPECT_EQ(mtSceneCamShotCount(), 0u);
        EXPECT_EQ(fxMasks.master, 0);
        EXPECT_EQ(fxMasks.animating, 0);
        EXPECT_EQ(fxMasks.draw | fxMasks.step, 0u);
    }
}

TEST(SceneOptions, EditModeTakesTheEditTeamSetUp) {
    c9Reset();
    sysSetLanguage(0, 3);
    mtMatchSetup.stadium = 20;
    mtMatchSetup.teamId[0] = 53;  // whatever the last match left
    mtSceneOptions.online = 1;
    mtSceneOptions.sceneFlag = 1;
    mtGameModeWord = 10;
    mtApplyMatchOptionsByMode();
    EXPECT_EQ(mtSceneGetStadium(), 20);
    EXPECT_EQ(mtSceneGetBoardSet(), 13);
    EXPECT_EQ(mtSceneGetFlagsAllowed(), 1) << "the two edit teams show flags";
    EXPECT_EQ(mtSceneOptions.online, 0);
    EXPECT_EQ(mtSceneOptions.sceneFlag, 0);
}

// The shells' set-up takes the match's teams, stadium and weather: flags
// unless a team is 53, the stadium's boards by language without the
// mode-five or competition changes, never online, the scene flag cleared.
TEST(SceneOptions, ShellsTakeTheMatchTeamsSetUp) {
    struct Case {
        uint16_t a, b;
        uint8_t stadium, night, weather;
        uint32_t language;
        uint8_t flags, boards;
    } cases[] = {
        {10, 11, 20, 0, 1, 2, 1, 9}, {53, 11, 0, 1, 0, 3, 0, 13}, {10, 53, 14, 0, 2, 1, 0, 8},
    };
    for (const Case& c : cases) {
        c9Reset();
        sysSetLanguage(SYS_LANG_TEXT, c.language);
        mtGameModeWord = 5;  // a mode five set-up would turn boards 9 and up into 3
        mtMatchSetup.teamId[0] = c.a;
        mtMatchSetup.teamId[1] = c.b;
        mtMatchSetup.stadium = c.stadium;
        mtMatchSetup.night = c.night;
        mtSetupWeather = c.weather;
        mtSceneOptions.weather = uint8_t((c.weather + 1) % 3);  // whatever the last scene left
        mtSceneOptions.online = 1;
        mtSceneOptions.sceneFlag = 1;
        mtSceneOptionsFromTeams();
        EXPECT_EQ(mtSceneGetStadium(), c.stadium);
        EXPECT_EQ(mtSceneGetWeather(), c.weather) << "the match's weather byte";
        EXPECT_EQ(mtSceneOptions.lighting, c.night);
        EXPECT_EQ(mtSceneGetFlagsAllowed(), c.flags) << c.a << " " << c.b;
        EXPECT_EQ(mtSceneGetBoardSet(), c.boards) << int(c.stadium);
        EXPECT_EQ(mtSceneOptions.online, 0);
        EXPECT_EQ(mtSceneOptions.sceneFlag, 0);
    }
}

// ---- the restart of a headless match

int restartWhenFaded(uint32_t mode) {
    for (int f = 0; f < 200; f++) {
        if (mtRestartMatch(mode)) return f;
        sysFadeStep();
    }
    return -1;
}

struct RestartCase {
    uint32_t mode;
    uint8_t level0, level1;  // 255: level 0 as it was
    float cornerZ;
};
const RestartCase kRestartCases[] = {
    {1, 255, 13, 0.0f}, {2, 255, 13, 0.0f}, {3, 255, 4, -8757.0f}, {4, 255, 4, 8757.0f}, {0, 3, 0, 0.0f}, {7, 3, 0, 0.0f},
};

// A match under way, 200 frames past its kick-off, set up for the drill:
// player 5 of side B sent off and hidden (the drill keeps him out), player 3
// out of play, the others' behaviours, stamina and the kick bytes dirtied.
void restartDrillSetUp(MatchRun& run) {
    c9MatchStart(0, 1);
    while (run.kickoffs == 0 && run.frames < 2000) c9MatchFrame(run);
    for (int f = 0; f < 200; f++) c9MatchFrame(run);
}
void restartDrillDirty() {
    PersonRecord& off = mtPersons[16];
    mtPersonSquad(&off)->redCard = 1;
    mtMotionCtrlSetInPlay(off.motion, 0);
    objSetVisible(mtMotionCtrlObject(off.motion), 0);
    mtMotionCtrlSetInPlay(mtPersons[3].motion, 0);
    for (int i = 12; i < MT_PERSONS; i++) mtPersons[i].behaviour = BEH_9_WIDE_ROLE_A;
    for (int s = 0; s < 2 * MT_SQUAD_SLOTS; s++) {
        mtSquad[s].periodStamina = 5000 + uint32_t(s);
        mtSquad[s].stamina = 1;
    }
    CameraFollowState = 6;
    mtClockRunning = 1;
    SetPieceKicker = 9;
}

// The 900 frames of play drawn from seed after a restart: modes 1 and 2
// first let the user place the ball (situation 13), the overlay answering
// its request and the user confirming the spot on pad 0.
struct AfterRestart {
    bool placed = false, cornerKick = false;
    uint32_t level0 = 0, level1 = 0;  // where the match stands at the end
    bool stoppedAgain = false;        // a ball out, foul or goal ended open play again
};
AfterRestart restartDrillPlayOn(MatchRun& run, uint32_t seed) {
    AfterRestart a;
    mtSetRandomSeed(seed);
    bool open = false;
    for (int f = 0; f < 900; f++) {
        const bool placing = mtGetSeqState(SEQ_1_SITUATION) == SIT_13_TEAM_AI;
        if (placing) mtHudRequest11Answer(1);
        padRecords[0].pressed = placing && mtGetSeqState(SEQ_2_STEP) == 1 ? 0x8u : 0u;
        a.placed |= placing;
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_4_CORNER && mtGetSeqState(SEQ_2_STEP) >= 13) a.cornerKick = true;
        const uint32_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (open && (sit == SIT_2_FREE_KICK || sit == SIT_3_THROW_IN || sit == SIT_4_CORNER || sit == SIT_6_FOUL_WHISTLE ||
                     sit == SIT_7_SCRIPTED_STOPPAGE || sit == SIT_9_GOAL_KICK || sit == SIT_12_FOUL_STOPPAGE ||
                     sit == SIT_26_CORNER_SCENE))
            a.stoppedAgain = true;

        open = sit == SIT_1_OPEN_PLAY;
    }
    padRecords[0].pressed = 0;
    a.level0 = mtGetSeqState(SEQ_0_STAGE);
    a.level1 = mtGetSeqState(SEQ_1_SITUATION);
    return a;
}

// Every case's restart and the play after it from seed, with no checks: the
// search for a seed on which the play after the restarts runs on.
std::vector<AfterRestart> restartDrillAll(uint32_t seed) {
    std::vector<AfterRestart> out;
    for (const RestartCase& c : kRestartCases) {
        MatchRun run;
        restartDrillSetUp(run);
        restartDrillDirty();
        sysFadeReset();
        mtRestartMatch(c.mode);
        restartWhenFaded(c.mode);
        out.push_back(restartDrillPlayOn(run, seed));
    }
    return out;
}

TEST(SceneRestart, AHeadlessMatchRestartsByMode) {
    // The play after the restart is drawn from one seed in every case: the
    // first of a range on which no case's open play, once it runs, is ended
    // again by a ball out, a foul or a goal within its 900 frames (searched
    // now: 49 of 1-60 serve, 1, 3 and 7 not).
    const auto found = firstSeedWith(1, 12, restartDrillAll, [](const std::vector<AfterRestart>& all) {
        for (size_t k = 0; k < all.size(); k++) {
            const uint32_t mode = kRestartCases[k].mode;
            if (mode != 3 && mode != 4 && all[k].stoppedAgain) return false;
        }
        return true;
    });
    ASSERT_TRUE(found.found()) << found.none() << " keeps play running after the restarts";
    SCOPED_TRACE(found.trace());
    for (const RestartCase& c : kRestartCases) {
        MatchRun run;
        restartDrillSetUp(run);
        ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY) << "the match is under way";
        const uint8_t level0 = mtGetSeqState(SEQ_0_STAGE);
        // Player 5 of side B is sent off and hidden; the drill keeps him out.
        PersonRecord& off = mtPersons[16];
        PersonRecord& out = mtPersons[3];
        restartDrillDirty();

        sysFadeReset();  // the kick-off's fade is over: the restart starts its own
        ASSERT_EQ(mtRestartMatch(c.mode), 0) << "the fade has only begun";
        EXPECT_EQ(mtClockRunning, 1) << "a refused fade changes nothing";
        EXPECT_EQ(mtPersons[12].behaviour, BEH_9_WIDE_ROLE_A);
        PauseSetup.kind = PauseSetup.kindCopy = 7;  // a stale menu kind: the restart chooses again
        ASSERT_NE(pauseGetKind(), 7);
        ASSERT_GT(restartWhenFaded(c.mode), 0) << "mode " << c.mode;

        EXPECT_EQ(mtClockRunning, 0) << "mode " << c.mode;
        EXPECT_EQ(PauseSetup.kind, pauseGetKind()) << "the presentation was reset";
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), c.level0 == 255 ? level0 : c.level0) << "mode " << c.mode;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.level1) << "mode " << c.mode;
        for (int s = 0; s < 2 * MT_SQUAD_SLOTS; s++) EXPECT_EQ(mtSquad[s].stamina, mtSquad[s].periodStamina);
        for (int i = 12; i < MT_PERSONS; i++) EXPECT_EQ(mtPersons[i].behaviour, BEH_0_NONE) << "person " << i;
        for (int i = 0; i < MT_PERSONS; i++) {
            ASSERT_NE(mtPersons[i].motion, nullptr);
            EXPECT_EQ(mtPersons[i].motion->motionId, 447) << "person " << i << " stands";
        }
        if (c.mode == 1 || c.mode == 2) EXPECT_EQ(CameraFollowState, 0);
        else EXPECT_EQ(CameraFollowState, 6);
        const bool corner = c.mode == 3 || c.mode == 4;
        if (corner) {
            EXPECT_EQ(RestartPoint[0], 13440.0f);
            EXPECT_EQ(RestartPoint[2], c.cornerZ);
            EXPECT_EQ(SetPieceKicker, 1);
            EXPECT_EQ(mtMotionCtrlInPlay(out.motion), 1) << "every outfield player takes part";
        } else {
            EXPECT_EQ(SetPieceKicker, 9);
            EXPECT_EQ(mtMotionCtrlInPlay(out.motion), 0);
        }
        EXPECT_EQ(mtMotionCtrlInPlay(off.motion), 0) << "a sent-off player stays out";
        EXPECT_EQ(mtMotionCtrlObject(off.motion)->visible, 0);

        // The match goes on from there: the corner is set up and taken, the
        // other restarts lead back into open play.
        const AfterRestart after = restartDrillPlayOn(run, found.seeds[0]);
        EXPECT_EQ(after.placed, c.level1 == 13) << "mode " << c.mode;
        EXPECT_EQ(after.level0, 4u) << "mode " << c.mode;
        if (corner) {
            EXPECT_TRUE(after.cornerKick) << "the corner reaches its kick";
        } else {
            EXPECT_EQ(after.level1, 1u) << "mode " << c.mode;
        }
    }
}

TEST(SceneRestart, TheDrillNumberReachesModeFiveOnlyInItsFirstSubMode) {
    c9MatchStart(0, 1);
    mtGameModeWord = 5;
    mtMode5.subMode = 0;
    ASSERT_GT(restartWhenFaded(3), 0);
    EXPECT_EQ(mtMode5.subKind, 3u);
    mtMode5.subMode = 1;
    sysFadeReset();
    ASSERT_GT(restartWhenFaded(2), 0);
    EXPECT_EQ(mtMode5.subKind, 3u) << "other sub-modes keep it";
    mtGameModeWord = 0;
    mtMode5.subMode = 0;
    sysFadeReset();
    ASSERT_GT(restartWhenFaded(4), 0);
    EXPECT_EQ(mtMode5.subKind, 3u) << "outside mode five too";
}

}  // namespace

namespace {

// The crowd of a set-up: both teams' own colour bytes, and each team's
// supporter option (the ground's crowd size where the set-up gives the team
// supporters) as its crowd level, 6 - 2 x option, and as the scene effects'
// supporter levels: the byte read for side 1 the first team's.
TEST(SceneOptions, TheCrowdWearsTheTeamsColoursByTheirSupport) {
    struct Case {
        uint8_t supportMode, supportSide, size;
        uint8_t level[2];       // the crowd levels of teams 0 and 1
        uint8_t supporters[2];  // the bytes read for side 1 and side 0
    } cases[] = {
        {0, 0, 3, {0, 0}, {3, 3}},  // both sides' supporters, the fullest ground: every block in colour
        {2, 0, 1, {4, 4}, {1, 1}},
        {1, 0, 2, {2, 6}, {2, 0}},  // side A's only: the other team's crowd is neutral
        {3, 1, 2, {2, 6}, {2, 0}},
        {3, 2, 2, {6, 2}, {0, 2}},
        {3, 0, 2, {2, 2}, {2, 2}},
        {0, 0, 0, {6, 6}, {0, 0}},  // an empty ground
        {0, 0, 9, {0, 0}, {3, 3}},  // a size past the scale counts as the fullest
    };
    for (const Case& c : cases) {
        c9Reset();
        mtMatchSetup.teamId[0] = 10;
        mtMatchSetup.teamId[1] = 11;
        dbDefaults.colourByte[10] = 0x2c;
        dbDefaults.colourByte[11] = 0x71;
        mtMatchSetup.supportMode = c.supportMode;
        mtMatchSetup.supportSide = c.supportSide;
        mtMatchSetup.crowd[0] = c.size;
        mtSceneOptionsFromTeams();
        const std::string what = "mode " + std::to_string(c.supportMode) + " side " + std::to_string(c.supportSide) +
                                 " size " + std::to_string(c.size);
        EXPECT_EQ(mtSceneOptions.teamColour[0], 0x2c) << what;
        EXPECT_EQ(mtSceneOptions.teamColour[1], 0x71) << what;
        EXPECT_EQ(mtSceneOptions.level[0], c.level[0]) << what;
        EXPECT_EQ(mtSceneOptions.level[1], c.level[1]) << what;
        mtSceneStartMatch();
        for (int t = 0; t < 2; t++) {
            EXPECT_EQ(fxSceneOptions.crowdColours[t], mtSceneOptions.teamColour[t]) << what << " team " << t;
            EXPECT_EQ(fxSceneOptions.crowdLevel[t], c.level[t]) << what << " team " << t;
            EXPECT_EQ(fxSceneOptions.supporters[t], c.supporters[t]) << what << " byte " << t;
        }
        mtSceneStopMatch();
    }
}

}  // namespace

#include "render/scenetex.h"
#include "render/texture/palette.h"

namespace {

// The generated stands in the match: once the scene is set up, each crowd
// texture's supporters (its texels below the seats' entries) are painted in
// its team's two colours when that team's support is full; in an empty
// ground the ends (textures 0 to 3, the partisan ones) keep some of their
// team's colours and the sides (4 to 7) none.
TEST(SceneMatch, TheGeneratedStandsWearTheTeamsColours) {
    enum Share { NONE, SOME, ALL };
    struct Team {
        uint32_t texture;  // a crowd texture of the team's
        int team;
        Share full, empty;  // its supporters in the team's colours with full support and none
    };
    const Team kTextures[] = {
        {FX_TEX_CROWD_FIRST + 0, 0, ALL, SOME}, {FX_TEX_CROWD_FIRST + 2, 1, ALL, SOME},
        {FX_TEX_CROWD_FIRST + 3, 1, ALL, SOME}, {FX_TEX_CROWD_FIRST + 4, 0, ALL, NONE},
        {FX_TEX_CROWD_FIRST + 6, 0, ALL, NONE},
    };
    const uint8_t kColours[2] = {0x2c, 0xf1};  // colour indices 1 and 2: 2 and 12; 15 (the last) and 1
    for (uint8_t size : {uint8_t(3), uint8_t(0)}) {
        c9MatchStart(0, 1);
        hostStmSetRoot(c9DataDir().c_str());
        std::vector<PackBytes> vol(11420);
        scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
        c9WriteData("0_text.afs", packAfs(vol));
        fileQueueInit(5);
        ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
        ASSERT_EQ(fileMountWait(), 1);
        mtMatchSetup.stadium = 5;
        mtMatchSetup.teamId[0] = 10;
        mtMatchSetup.teamId[1] = 11;
        dbDefaults.colourByte[10] = kColours[0];
        dbDefaults.colourByte[11] = kColours[1];
        mtMatchSetup.supportMode = 0;
        mtMatchSetup.crowd[0] = size;
        mtGameModeWord = 0;
        mtApplyMatchOptionsByMode();
        texRegistryInit();
        mtSceneLoadAll();
        FxTestScene layers;
        mtSceneStartMatch();
        void* source = TexGetHandle(FX_TEX_CROWD_PAL_TEAM);
        ASSERT_NE(source, nullptr);
        for (const Team& t : kTextures) {
            void* tex = TexGetHandle(t.texture);
            ASSERT_NE(tex, nullptr) << t.texture;
            const GameTextureHeader h = texHeaderRead(tex);
            const uint8_t* px = texGetPixelData(tex);
            ASSERT_NE(px, nullptr);
            // The team's two colours' shades as the source holds them.
            std::vector<uint32_t> teamShades;
            for (int index : {kColours[t.team] >> 4, kColours[t.team] & 15})
                for (uint32_t s = 0; s < 16; s++) {
                    uint32_t c;
                    std::memcpy(&c, texGetPaletteEntry(source, uint32_t(index) * 16 + s), 4);
                    teamShades.push_back(c);
                }
            int supporters = 0, inColour = 0;
            int clear = 0;
            for (uint32_t k = 0; k < uint32_t(h.width) * h.height; k++) {
                clear += texGetPaletteEntry(tex, px[k])[3] != 128;
                if (px[k] >= 160) continue;  // seats, skin and hair
                supporters++;
                uint32_t c;
                std::memcpy(&c, texGetPaletteEntry(tex, px[k]), 4);
                inColour += std::find(teamShades.begin(), teamShades.end(), c) != teamShades.end();
            }
            EXPECT_GT(supporters, int(h.width) * h.height / 4) << t.texture << ": the stands are full of supporters";
            EXPECT_EQ(clear, 0) << t.texture << ": every texel shows an opaque colour, ground size " << int(size);
            const Share want = size ? t.full : t.empty;
            const Share got = inColour == 0 ? NONE : inColour == supporters ? ALL : SOME;
            EXPECT_EQ(got, want) << t.texture << " of team " << t.team << ", ground size " << int(size) << ": " << inColour
                                 << " of " << supporters << " in colour";
        }
        mtSceneStopMatch();
    }
}

}  // namespace
