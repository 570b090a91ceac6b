// The result screen's data: the layout by the connection, only what is not
// in already asked for, only that given back; and the step its first
// sub-screen starts on.
#include "matchui/result/resultres.h"

#include <gtest/gtest.h>

#include "matchui/menupages.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "net/transport/transport.h"
#include "match/core/match.h"
#include "match/scenes/programs/periodendscene.h"
#include "runtime/memory.h"
#include "runtime/resslot.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menuservices.h"
#include "ui/ui.h"

namespace {

// Each test starts from reset memory, menu, resource, page and result-task state, because the code
// under test works on globals that would otherwise carry over from one test to the next. TearDown
// switches the connection off and drops the registered layouts, so neither an online case nor a
// layout registered by hand reaches a later test.
class ResultResources : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        hudResultResourcesReset();
        mpMenuPagesReset();
        resTaskReset();
    }
    void TearDown() override {
        netInterimSetActive(0);
        hudResultResourcesReset();
        sprLayoutReset();
    }
    // Finds the layout by its kind rather than by a fixed index, and returns the id of the first
    // such entry, or 0 if the list has none.
    static uint32_t layoutAsked() {
        uint32_t kinds[HUD_RESULT_RESOURCES], ids[HUD_RESULT_RESOURCES];
        hudResultResourceList(kinds, ids);
        for (int i = 0; i < HUD_RESULT_RESOURCES; i++)
            if (kinds[i] == MN_RES_ENTRY_LAYOUT) return ids[i];
        return 0;
    }
};

TEST_F(ResultResources, TheListByTheConnection) {
    struct Case {
        int online;
        uint32_t layout;
    };
    // The offline case comes again after the online one to show that the choice follows the
    // current connection and does not stick.
    for (const Case& c : {Case{0, HUD_RESULT_LAYOUT}, Case{1, HUD_RESULT_LAYOUT_ONLINE}, Case{0, HUD_RESULT_LAYOUT}}) {
        netInterimSetActive(c.online);
        hudResultLoadResources();
        EXPECT_EQ(layoutAsked(), c.layout) << "online " << c.online;
        uint32_t kinds[HUD_RESULT_RESOURCES], ids[HUD_RESULT_RESOURCES];
        ASSERT_EQ(hudResultResourceList(kinds, ids), HUD_RESULT_RESOURCES);
        const uint32_t wantKinds[HUD_RESULT_RESOURCES] = {MN_RES_ENTRY_TEXT_FONT, MN_RES_ENTRY_TEXT_PACK,
                                                          MN_RES_ENTRY_TEXPACK, MN_RES_ENTRY_LAYOUT, MN_RES_ENTRY_FONT};
        // Only the fourth id varies with the connection; the other four are the same in each case.
        const uint32_t wantIds[HUD_RESULT_RESOURCES] = {24, 13, 104, c.layout, 1};
        for (int i = 0; i < HUD_RESULT_RESOURCES; i++) {
            EXPECT_EQ(kinds[i], wantKinds[i]) << i;
            EXPECT_EQ(ids[i], wantIds[i]) << i;
        }
        // The mask has one bit per list entry in list order, so five entries give bits 0 to 4,
        // 0x1f.
        EXPECT_EQ(hudResultResourcesLoadedHere(), 0x1fu) << "nothing was in: all five asked for";
        hudResultUnloadResources();
        EXPECT_EQ(hudResultResourcesLoadedHere(), 0u) << "and given back";
    }
}

TEST_F(ResultResources, WhatTheOverlayKeepsIsNeitherAskedForNorGivenBack) {
    ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
    hudResultLoadResources();
    // Bit 3 is the layout's place in the list, so with it already registered the mask is 0x1f
    // without 0x08, which is 0x17.
    EXPECT_EQ(hudResultResourcesLoadedHere(), 0x1fu & ~(1u << 3)) << "the result layout is in already";
    hudResultLoadResources();
    EXPECT_EQ(hudResultResourcesLoadedHere(), 0x1fu & ~(1u << 3)) << "a second load asks for nothing twice";
    hudResultUnloadResources();
    EXPECT_NE(sprLayoutDefFind(HUD_RESULT_LAYOUT), nullptr) << "the overlay's layout stays";
    // The picture pack reads as in whenever the queues are idle: it is asked for all the same.
    hudResultLoadResources();
    // Bit 2 is the texture pack, the third entry of the list.
    EXPECT_TRUE(hudResultResourcesLoadedHere() & (1u << 2));
    hudResultUnloadResources();
}

TEST_F(ResultResources, AQuitGoesStraightToTheLoadingStep) {
    struct Case {
        uint8_t quitState, routineD, step;
    };
    // Quit states 0 and 1 start on step 0, while 2 and 5 start on step 5. The last case shows that
    // the routine D flag alone also gives step 5, with no quit under way.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 5}, {5, 0, 5}, {0, 1, 5}};
    for (const Case& c : cases) {
        ResultState.quitState = c.quitState;
        mpResultRoutineDFlag = c.routineD;
        // 9 is neither expected answer, so a reset that left the counter untouched would fail
        // every case.
        mpResultStepCounter = 9;
        hudResultMenuEnterReset();
        EXPECT_EQ(mpResultStepCounter, c.step) << "quit state " << int(c.quitState) << " routine D " << int(c.routineD);
    }
    ResultState.quitState = 0;
    mpResultRoutineDFlag = 0;
}

// At a final result slots 2 and 3 go back outside the single match and the
// straight shoot-out; slot 1 stays.
TEST_F(ResultResources, TheMatchsLastTwoMotionSlotsGoAtACompetitionsFinalResult) {
    struct Case {
        uint32_t gameMode;
        uint8_t outcome;
        bool released;
    };
    static constexpr Case kCases[] = {
        {4, 0, true},  {1, 0, true},  {14, 0, true}, {0, 0, false},
        {7, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << " outcome " << int(c.outcome));
        resSlotsReset();
        // The slots get real allocations, so a null pointer afterwards can only come from the
        // release.
        for (int s = 1; s <= 3; s++) resSlots[s].data = memAlloc(64);
        void* kept = resSlots[1].data;
        mtGameModeWord = c.gameMode;
        PeriodEndOutcome = c.outcome;
        // Without a final result the modes that keep their slots would pass for the wrong reason,
        // so this is required before the release.
        ASSERT_EQ(hudIsFinalResult(), 1);
        hudResultReleaseSlots();
        EXPECT_EQ(resSlots[2].data == nullptr, c.released);
        EXPECT_EQ(resSlots[3].data == nullptr, c.released);
        EXPECT_EQ(resSlots[1].data, kept);
        // Frees what the release left: slot 1 in each case, and slots 2 and 3 too in modes 0 and
        // 7. The null check skips those already given back.
        for (int s = 1; s <= 3; s++)
            if (resSlots[s].data) memFree(resSlots[s].data);
        resSlotsReset();
    }
    mtGameModeWord = 0;
    PeriodEndOutcome = RES_OUTCOME_NONE;
}

}  // namespace
