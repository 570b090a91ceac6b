// The presentation's resource loader: the order it preloads in after a
// reset, the masks and files the phases want, that a file already current
// is not loaded again, and that random file choices are kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/core/match.h"
#include "match/core/person.h"
#include "matchui/presentation/flow.h"
#include "modes/competition/competition.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/scenefiles.h"
#include "matchui/presentation/persons.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/reset.h"
#include "propwrite.h"
#include "presdress.h"
#include "runtime/objmodel.h"
#include "scenegenfiles.h"
#include "support/motiondata.h"

namespace {

class PresLoader : public ::testing::Test {
protected:
    MotionCtrl ctrls[PRES_PERSONS]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        MatchFlow = MatchFlowState{};
        mmPresPersonsStateReset();
        mmPresLoaderReset();
        for (int i = 0; i < PRES_PERSONS; i++) mtPersons[i].motion = &ctrls[i];
        for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    }
    void TearDown() override {
        for (int i = 0; i < PRES_PERSONS; i++) mtPersons[i].motion = nullptr;
        resSlotsReset();
    }
    void phases(int cur, int next) {
        MatchFlow.phase = uint16_t(cur);
        MatchFlow.nextPhase = uint16_t(next);
    }
};

TEST_F(PresLoader, AfterResetLoadsBallRefereeThenGroupsA1B1A2B2A3B3) {
    std::vector<uint32_t> ran;
    for (int frame = 0; frame < 200 && !(mmPresLoader.flags & 0x2); frame++) {
        mmPresLoaderStep();
        if (mmPresLoader.running && (ran.empty() || ran.back() != mmPresLoader.running)) ran.push_back(mmPresLoader.running);
    }
    const std::vector<uint32_t> want = {0x1, 0x2, 0x4, 0x20, 0x8, 0x40, 0x10, 0x80, 0x100, 0x200};
    EXPECT_EQ(ran, want);
    EXPECT_EQ(mmPresLoader.flags & 0x2, 0x2) << "order list done";
    EXPECT_EQ(mmPresLoader.doneMask & 0x3FF, 0x3FFu);
    EXPECT_EQ(mmPresLoader.flags & 0x4, 0x4) << "re-dress done";
}

TEST_F(PresLoader, MasksByPhase) {
    struct Case {
        int phase;
        uint8_t p0, p1;
        uint32_t want;
    };
    const Case cases[] = {{1, 3, 0, 0x606C & ~0x2000u},  // no decoration without a light kind ... kind 1
                          {3, 0, 0, 0xA000},
                          {6, 3, 1, 0x40FC},
                          {11, 0, 0, 0x43FC},
                          {2, 1, 1, 0x1C | 0x4303},
                          {5, 0x12, 3, 0x1003 | 0x40 | 0x4000},
                          {14, 0x19, 0, 0xC | 0x4000}};
    for (const Case& k : cases) {
        MatchFlow.phase = uint16_t(k.phase);
        MatchFlow.params[0] = k.p0;
        MatchFlow.params[1] = k.p1;
        uint32_t want = k.want;
        if (k.phase == 1) want = 0x606C;  // light kind 0 gives decoration kind 1
        EXPECT_EQ(mmPresMaskForPhase(0), want) << "phase " << k.phase;
    }
}

// A phase whose scene motion file is the one already current needs no load.
TEST_F(PresLoader, CurrentSceneFileIsNotReloaded) {
    phases(4, 5);  // both play the group file 0x100A6
    mmPresLoader.motionFile[0] = 0x100A6;
    MatchFlow.nextParams[0] = 1;
    mmPresLoader.order[0] = 0;  // nothing of the order list in the way
    for (int i = 0; i < 16; i++) mmPresLoader.order[i] = 0;
    mmPresLoaderRequest(PRES_KIND_MOTIONS);
    mmPresLoader.state = 1;
    for (int f = 0; f < 5; f++) mmPresLoaderStep();
    EXPECT_NE(mmPresLoader.doneMask & PRES_KIND_MOTIONS, 0u);
    EXPECT_EQ(resSlots[6].fileId, 0u) << "slot 6 never asked for";
    EXPECT_EQ(mmPresLoader.motionFile[1], 0u);
    // A different next file is staged in slot 6.
    phases(4, 13);
    mmPresLoaderRequest(PRES_KIND_MOTIONS);
    mmPresLoader.state = 1;
    for (int f = 0; f < 5; f++) mmPresLoaderStep();
    EXPECT_EQ(resSlots[6].fileId, 0x100A7u);
    EXPECT_EQ(mmPresLoader.motionFile[1], 0x100A7u);
    // Commit makes it current.
    mmPresLoaderCommit(PRES_KIND_MOTIONS);
    EXPECT_EQ(mmPresLoader.motionFile[0], 0x100A7u);
    EXPECT_EQ(mmPresLoader.motionFile[1], 0u);
}

// Phase 3 loads its scene resource file straight into the current slot.
TEST_F(PresLoader, StadiumViewLoadsItsSceneFileAsCurrent) {
    phases(3, 0);
    for (int i = 0; i < 16; i++) mmPresLoader.order[i] = 0;
    mmPresLoaderRequest(PRES_KIND_SCENE_RES);
    mmPresLoader.state = 1;
    for (int f = 0; f < 5000 && !(mmPresLoader.doneMask & PRES_KIND_SCENE_RES); f++) {
        mmPresLoaderStep();
        fileQueueStep();  // no such file here: the request fails and the queue empties
    }
    EXPECT_EQ(mmPresLoader.resFile[0], uint32_t(PRES_SCENE_RES_FILE));
    EXPECT_EQ(mmPresLoader.resFile[1], 0u);
    EXPECT_NE(mmPresLoader.doneMask & PRES_KIND_SCENE_RES, 0u);
    // Released when the next phase does not want it.
    mmPresLoaderRelease(PRES_KIND_SCENE_RES);
    EXPECT_EQ(mmPresLoader.resFile[0], 0u);
    EXPECT_EQ(mmPresLoader.doneMask & PRES_KIND_SCENE_RES, 0u);
}

// Group A's decoration: the ceremony's (6) unless the scene has weather (8)
// or it is a final, which dresses by the competition type; none without the
// lighting variant or with the short script's stadium 0.
TEST_F(PresLoader, GroupDecorationByWeatherAndTheFinalsCompetition) {
    struct Case { uint32_t flags; int type; uint32_t kind; };
    const Case cases[] = {
        {0, 3, 0},
        {FLOW_LIGHT_A | FLOW_STADIUM_ZERO, 3, 0},
        {FLOW_LIGHT_A, 3, 6},
        {FLOW_LIGHT_A | FLOW_LAST_ROUND, 3, 12},
        {FLOW_LIGHT_A | FLOW_LAST_ROUND, 2, 10},
        {FLOW_LIGHT_A | FLOW_LAST_ROUND, 39, 26},
        {FLOW_LIGHT_A | FLOW_LAST_ROUND, 7, 6},  // a type without its own dress
    };
    for (const Case& c : cases) {
        phases(4, 0);
        MatchFlow.flags = c.flags;
        cmpInterimSetCompType(c.type);
        EXPECT_EQ(mmPresDecorKindForPhase(0), c.kind) << std::hex << c.flags << std::dec << " type " << c.type;
    }
    cmpInterimSetCompType(0);
}

// A decoration's data goes to scene resource slot 1 by its scene file
// number; kind 30's number 62 is asked for as it stands.
TEST_F(PresLoader, DecorationDataByItsSceneFileNumber) {
    static FileId table[SCENE_FILE_NUMBERS] = {};
    table[62] = 0x12345;
    table[63] = 0x12346;
    table[0x2C] = 0x12347;  // kind 3's data
    scrSetSceneFileTable(table, SCENE_FILE_NUMBERS);
    for (int i = 0; i < 16; i++) mmPresLoader.order[i] = 0;
    phases(3, 0);  // the decoration phase wants kind 30
    mmPresLoaderRequest(PRES_KIND_DECOR);
    mmPresLoader.state = 1;
    for (int f = 0; f < 3; f++) mmPresLoaderStep();
    EXPECT_EQ(SceneResourceSlots[1].fileId, 0x12345u);
    scrSetSceneFileTable(nullptr, 0);
}

TEST_F(PresLoader, RandomFileChoicesAreKeptInP2) {
    for (int n = 0; n < 20; n++) {
        phases(14, 0);
        MatchFlow.params[2] = 0;
        const uint32_t a = mmPresSceneMotionFileForPhase(0);
        EXPECT_EQ(mmPresSceneMotionFileForPhase(0), a);
        EXPECT_TRUE(a == 0x100AF || a == 0x100B0);
        EXPECT_EQ(MatchFlow.params[2], a == 0x100B0 ? 3 : 2);
        phases(15, 0);
        MatchFlow.params[2] = 0x03;
        const uint32_t b = mmPresSceneMotionFileForPhase(0);
        EXPECT_EQ(mmPresSceneMotionFileForPhase(0), b);
        EXPECT_NE(MatchFlow.params[2] & 0xF0, 0x40) << "0x40 never stands";
        EXPECT_EQ(MatchFlow.params[2] & 0x0F, 0x03) << "the camera subject kept";
    }
}

// Phase 9 for a team without a class entry draws its class once per phase,
// so asking again finds the file the prefetch loaded.
TEST_F(PresLoader, PhotoFileOfAnUnlistedTeamIsDrawnOncePerPhase) {
    mtMatchSetup.teamId[0] = 60;
    for (int n = 0; n < 30; n++) {
        phases(9, 0);
        MatchFlow.params[0] = 1;
        MatchFlow.params[3] = 0;
        const uint32_t first = mmPresSceneMotionFileForPhase(0);
        for (int again = 0; again < 5; again++) EXPECT_EQ(mmPresSceneMotionFileForPhase(0), first);
        EXPECT_TRUE(first == 0x100A2 || first == 0x100A3 || first == 0x100A4) << std::hex << first;
        // Prefetched as the next event, it is the same file once it is current.
        MatchFlow.entryIndex = uint8_t(2 * n);
        MatchFlow.nextPhase = 9;
        MatchFlow.nextParams[0] = 1;
        const uint32_t next = mmPresSceneMotionFileForPhase(1);
        MatchFlow.entryIndex = uint8_t(2 * n + 1);
        EXPECT_EQ(mmPresSceneMotionFileForPhase(0), next) << "event " << n;
        MatchFlow.entryIndex = 0;
    }
    mtMatchSetup.teamId[0] = 0;
}

TEST_F(PresLoader, PhotoAndLineUpFilesByTeamClass) {
    struct Case {
        int phase;
        uint16_t team;
        uint32_t want;
    };
    // Team 1: style 2, photo class 3; team 53: style 0, photo class 2; team 20: style 0, class 0.
    const Case cases[] = {{7, 1, 0x100A9}, {9, 1, 0x100A4}, {7, 53, 0x100A1}, {9, 53, 0x100A2}, {7, 60, 0x100A9}};
    for (const Case& k : cases) {
        mtMatchSetup.teamId[0] = k.team;
        phases(k.phase, 0);
        MatchFlow.params[0] = 1;
        MatchFlow.params[3] = 0;
        EXPECT_EQ(mmPresSceneMotionFileForPhase(0), k.want) << "phase " << k.phase << " team " << k.team;
    }
    mtMatchSetup.teamId[0] = 0;
}

// Group A's decoration through the loader and the archive: the data of
// kind 6 (scene file 47) comes into slot 1, the commit swaps it into slot 0
// and dresses the scene with its props on model draw list 1, each where its
// placement puts it and shaded to the scene's size; the release takes them
// off the list before the data goes.
class PresDecor : public PresLoader {
protected:
    void mount(const PropwBlock& objects) {
        std::map<uint32_t, PackBytes> files;
        files[scrDefaultSceneFiles[0x2F]] = packBlock(scenegenDecorBlock(objects), 1);
        c9MountMotionFiles(files);
        if (HasFatalFailure()) return;
        scrInstallDefaultSceneFiles();
        mmPresLoaderReset();
        for (int i = 0; i < 16; i++) mmPresLoader.order[i] = 0;
        phases(4, 0);
        MatchFlow.flags = FLOW_LIGHT_A;
        cmpInterimSetCompType(0);
    }
    void TearDown() override {
        mmPresDecorObjectsFree();
        for (int s = 0; s < SCENE_RES_SLOTS; s++) scrSlotRelease(s);
        scrSetSceneFileTable(nullptr, 0);
        PresLoader::TearDown();
    }
    // The decoration loaded by the loader's own steps and committed.
    void loadAndCommit() {
        ASSERT_EQ(mmPresDecorKindForPhase(0), 6u);
        mmPresLoaderRequest(PRES_KIND_DECOR);
        mmPresLoader.state = 1;
        for (int f = 0; f < 200 && !(mmPresLoader.doneMask & PRES_KIND_DECOR); f++) {
            mmPresLoaderStep();
            c9RunQueue();
        }
        ASSERT_NE(mmPresLoader.doneMask & PRES_KIND_DECOR, 0u);
        ASSERT_EQ(mmPresLoader.decor[1], 6u);
        mmPresLoaderCommit(PRES_KIND_DECOR);
        ASSERT_EQ(mmPresLoader.decor[0], 6u);
    }
    static bool onSceneList(const ObjModel* m) {
        for (const ObjModel* at = objModelListHead(1); at; at = at->next)
            if (at == m) return true;
        return false;
    }
    static int built() {
        int n = 0;
        for (const ObjModel* m : mmPresLoader.decorObjects) n += m != nullptr;
        return n;
    }
};

TEST_F(PresDecor, ThePropsOfTheLoadedDecorationStandWhereTheirPlacementsPutThem) {
    PropwBlock objects;
    PropwPlacement p;
    p.mesh = PRES_MESH_POST;
    p.pos = {10, 20, 30};
    objects.placements.push_back(p);
    p.mesh = PRES_MESH_TABLE;
    p.pos = {-500, 0, 700};
    p.scale = {1, 2, 1};
    objects.placements.push_back(p);
    mount(objects);
    ASSERT_FALSE(HasFatalFailure());
    loadAndCommit();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(built(), 2);
    // Placement 0 is in the last slot: (10, 20, 30) stands at (-2, 4, 6).
    const ObjModel* post = mmPresLoader.decorObjects[1];
    ASSERT_NE(post, nullptr);
    EXPECT_FLOAT_EQ(post->pos[0], -2.0f);
    EXPECT_FLOAT_EQ(post->pos[1], 4.0f);
    EXPECT_FLOAT_EQ(post->pos[2], 6.0f);
    EXPECT_EQ(post->meshes[0].file, scrSlotModelFile(0, PRES_MESH_POST));
    EXPECT_TRUE(onSceneList(post));
    EXPECT_EQ(post->drawn, 1);
    // Shaded: the placement's scales, each row at 0.390625.
    const ObjModel* table = mmPresLoader.decorObjects[0];
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->pos[0], 100.0f);
    EXPECT_FLOAT_EQ(table->base[0], 0.390625f);
    EXPECT_FLOAT_EQ(table->base[5], 2.0f * 0.390625f);
    EXPECT_FLOAT_EQ(table->base[15], 1.0f);
    EXPECT_EQ(table->meshes[0].file, scrSlotModelFile(0, PRES_MESH_TABLE));
    // The next phase wants no decoration: the props leave the list with their data.
    mmPresLoaderRelease(PRES_KIND_DECOR);
    EXPECT_EQ(built(), 0);
    EXPECT_EQ(objModelListHead(1), nullptr);
    EXPECT_EQ(SceneResourceSlots[0].data, nullptr);
}

// Only kinds 6-29 dress the scene; a second build replaces the first
// rather than adding to it; the shipped dressing builds all its props.
TEST_F(PresDecor, OnlyTheObjectKindsBuildAndARebuildReplaces) {
    mount(presWalkOutProps());
    ASSERT_FALSE(HasFatalFailure());
    loadAndCommit();
    ASSERT_FALSE(HasFatalFailure());
    const int all = int(presWalkOutProps().placements.size());
    EXPECT_EQ(built(), all);
    struct Case { uint32_t kind; int props; } const cases[] = {
        {5, 0}, {6, all}, {7, all}, {8, all}, {29, all}, {30, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        mmPresDecorObjectsBuild(c.kind);
        EXPECT_EQ(built(), c.props) << "kind " << c.kind;
        int listed = 0;
        for (const ObjModel* at = objModelListHead(1); at; at = at->next) listed++;
        EXPECT_EQ(listed, c.props) << "kind " << c.kind;
    }
}

// An object list that ends with its block dresses the scene; one a byte
// longer than the block holds dresses nothing.
TEST_F(PresDecor, AnObjectListPastItsBlockBuildsNothing) {
    mount(presWalkOutProps());
    ASSERT_FALSE(HasFatalFailure());
    loadAndCommit();
    ASSERT_FALSE(HasFatalFailure());
    mmPresDecorObjectsFree();
    SceneResourceSlot& s = SceneResourceSlots[0];
    SceneBlockView v;
    ASSERT_EQ(scrSceneBlockParse(s.data, s.size, SCENE_RES_SET_ENTRIES, &v), 1);
    const uint32_t at = v.entry[SCENE_DECOR_LIST_ENTRY];
    const uint32_t toTheEnd = s.size - at - 8;  // the entry's two words, then the rest of the block
    std::memcpy(s.data + at, &toTheEnd, 4);
    mmPresDecorObjectsBuild(6);
    EXPECT_EQ(built(), int(presWalkOutProps().placements.size()));
    const uint32_t past = toTheEnd + 1;
    std::memcpy(s.data + at, &past, 4);
    mmPresDecorObjectsBuild(6);
    EXPECT_EQ(built(), 0);
    mmPresDecorObjectsBuild(7);  // the other variant's list is sound
    EXPECT_EQ(built(), int(presWalkOutProps().placements.size()));
}

}  // namespace
