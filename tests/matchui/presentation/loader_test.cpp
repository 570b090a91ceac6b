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

}  // namespace
