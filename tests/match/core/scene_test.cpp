// Match scene options and resources: board sets, the file ids the options
// name, the stadium table's end, and the loader's slots.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "runtime/file.h"
#include "runtime/view.h"
#include "support/archive.h"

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

// A scene file: no references (relocation count 0), then its own file id.
PackBytes sceneFile(uint32_t id) {
    PackBytes raw(16, 0);
    std::memcpy(raw.data() + 8, &id, 4);
    return packBlock(raw, 1);
}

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

#include "scenegen.h"
#include "match/core/scenechan.h"
#include "render/scenefx.h"
#include "support/match.h"

namespace {

TEST(SceneMatch, AHeadlessMatchLoadsTheGeneratedStadiumAndItsPartsFollowTheCamera) {
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);

    mtMatchSetup.stadium = 5;
    mtMatchSetup.night = 1;
    mtGameModeWord = 0;
    mtApplyMatchOptionsByMode();
    mtSceneSetVariants(1, 1);
    mtSceneSetCrowdCodes(0x01000000, 0x01000000, 0x03000000);
    mtSceneLoadAll();
    for (int s = 0; s < SCENE_SLOTS; s++) {
        if (s == SCENE_SLOT_CROWD_B) continue;  // the same crowd as side A
        EXPECT_NE(mtSceneSlots[s], nullptr) << "slot " << s << " file " << std::hex << mtSceneSlotFile[s];
    }
    // The main file: four blocks, the first the pitch.
    const uint8_t* main = static_cast<const uint8_t*>(mtSceneSlots[SCENE_SLOT_MAIN]);
    ASSERT_NE(main, nullptr);
    uint32_t count, table, first, kind;
    std::memcpy(&count, main, 4);
    std::memcpy(&table, main + 4, 4);
    std::memcpy(&first, main + table, 4);
    std::memcpy(&kind, main + first, 4);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(kind, uint32_t{SCENEGEN_PITCH});

    mtSceneStartMatch();
    crowdAnswers.pattern[0] = 8;
    MatchRun run;
    for (int f = 0; f < 120; f++) {
        c9MatchFrame(run);
        mtSceneFrameStep();
        // The broadcast camera from the far side, looking down.
        mtCameraModeByte = 1;
        CameraTypeOption = 0;
        sysViewSetTarget(0.0f, 0.0f, 0.0f);
        sysViewSetEye(0.0f, -5000.0f, -8660.0f);
        sysViewFrame();
    }
    EXPECT_EQ(fxLayers.shown[11], 0) << "the near stand hides in front of the broadcast camera";
    EXPECT_EQ(fxLayers.shown[0], 0) << "looking down, the roof hides";
    EXPECT_NE(mtChannels[0].pattern, 0) << "side A's crowd pattern reaches its channels";
    EXPECT_EQ(fxLayers.crowdFrame[0], mtChannels[0].value);

    mtCameraModeByte = 6;
    sysViewFrame();
    EXPECT_EQ(fxLayers.shown[11], 1) << "camera mode 6 shows every part";
    mtSceneStopMatch();
    for (void* p : mtSceneSlots) EXPECT_EQ(p, nullptr);
    mtCameraModeByte = 1;
    fxLayerShowAll();
    sysViewFrame();
    EXPECT_EQ(fxLayers.shown[11], 1) << "after the stop the part step no longer runs";
}

}  // namespace
