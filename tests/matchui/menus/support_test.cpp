// The screens' arrow slots (depth floor, refused indexes, the pair around a
// text), the two save steps and the zero fill.
#include "matchui/menus/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "pack.h"
#include "platform/host/memory.h"
#include "runtime/memory.h"
#include "runtime/file.h"
#include "save/save.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "uilayout.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// The easy-help line's layout: sequence 1 holds slots 0 and 1.
constexpr uint32_t kHelpLayout = 0x1001C;

// Every arrow test starts from a full reset with the heap, text system and menu core up, then a
// font and the two layouts its slots need. A failed assert here makes gtest skip the test body, so
// no test runs against a missing arrow definition.
class ArrowSlots : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextSystemReset(0);
        mnCoreInit();
        const std::vector<uint8_t> f = fixture::latinFont();
        // The vector dies with this method, so the text system is given a block of its own;
        // memInit has to come first.
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(c9MenuLayoutsRegister({MN_ARROW_DEF, kHelpLayout}));
        ASSERT_NE(mnArrowDefFind(), nullptr);
    }
    // Some tests end with slots still made, such as slot 3 in the depth test, so the layouts are
    // reset here.
    void TearDown() override { sprLayoutReset(); }
};

TEST_F(ArrowSlots, DepthsBelowTheFloorRiseToItAndDeeperOnesStay) {
    mmArrowSlotCreate(3, 2);
    ASSERT_NE(ArrowSlotTable[3], nullptr);
    EXPECT_EQ(sprLayoutIsVisible(ArrowSlotTable[3]), 0) << "a made slot starts hidden";
    EXPECT_EQ(sprLayoutGetZ(ArrowSlotTable[3]), MM_ARROW_DEPTH_FLOOR) << "made at depth 0";
    struct Case {
        float depth, want;
    };
    // 1499.9 and 1500 stand on both sides of the floor. NAN compares false with every number, so a
    // plain "below the floor" check would let it through; it has to rise to 1500 too.
    const Case cases[] = {{200.0f, 1500.0f}, {1499.9f, 1500.0f}, {1500.0f, 1500.0f}, {2000.0f, 2000.0f},
                          {NAN, 1500.0f}};
    for (const Case& c : cases) {
        // The depth is put straight on the layout, so the move on the next line is what applies
        // the floor.
        sprLayoutSetZ(ArrowSlotTable[3], c.depth);
        mmArrowSlotSetXY(3, 12.0f, -7.0f);
        EXPECT_EQ(sprLayoutGetZ(ArrowSlotTable[3]), c.want) << "from " << c.depth;
    }
    float x = 0, y = 0;
    mmArrowSlotGetXY(3, &x, &y);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, -7.0f);
    EXPECT_EQ(mmArrowSlotIsVisible(3), 1) << "a slot moved by x and y is shown";
}

TEST_F(ArrowSlots, IndexesOutsideTheTableAreRefused) {
    // One below the table, the first index past it, and 255, which is also what -1 becomes in an
    // unsigned byte.
    for (int slot : {-1, MM_ARROW_SLOTS, 255}) {
        mmArrowSlotCreate(slot, 0);
        mmArrowSlotCreateAtAnchor(slot, 0, nullptr, 0);
        mmArrowSlotShow(slot, 1);
        mmArrowSlotSetXY(slot, 1.0f, 2.0f);
        mmArrowSlotCopyStep(slot, 0);
        mmArrowSlotRewind(slot);
        mmArrowSlotFree(slot);
        EXPECT_EQ(mmArrowSlotIsVisible(slot), 0) << slot;
        // Starting from 9, a 0 read back shows that the getter writes its result even for a
        // refused slot.
        float x = 9, y = 9;
        mmArrowSlotGetXY(slot, &x, &y);
        EXPECT_EQ(x, 0.0f) << slot;
    }
    EXPECT_EQ(sprLayoutLiveCount(), 0) << "nothing was made for a refused slot";
}

TEST_F(ArrowSlots, CopyStepRewindPlayAndFreeAll) {
    mmArrowSlotCreate(0, 2);
    mmArrowSlotCreate(1, 3);
    sprLayoutSetStep(ArrowSlotTable[0], 17);
    // The destination comes first: slot 1 takes step 17 from slot 0.
    mmArrowSlotCopyStep(1, 0);
    EXPECT_EQ(sprLayoutGetStep(ArrowSlotTable[1]), 17) << "two arrows blink in step";
    mmArrowSlotRewind(1);
    EXPECT_EQ(sprLayoutGetStep(ArrowSlotTable[1]), 0);
    EXPECT_EQ(sprLayoutGetPlayState(ArrowSlotTable[1]), 0);
    mmArrowSlotPlay(1);
    EXPECT_EQ(sprLayoutGetPlayState(ArrowSlotTable[1]), 2);
    // Freeing has to clear the table entries as well as the layouts, or later calls would reach
    // freed memory through them.
    mmArrowSlotFreeAll();
    EXPECT_EQ(ArrowSlotTable[0], nullptr);
    EXPECT_EQ(ArrowSlotTable[1], nullptr);
    EXPECT_EQ(sprLayoutLiveCount(), 0);
}

// With no text to measure, both arrows are placed from the part's left edge. For a gap of -6 they
// stand at left - 3 and left + 9, both at the part's top.
TEST_F(ArrowSlots, PairAroundAnEmptyTextSitsGapAndFifteenPastTheLeft) {
    mmArrowSlotCreate(0, 2);
    mmArrowSlotCreate(1, 3);
    Layout2D* layout = sprLayoutCreate(sprLayoutDefFind(kHelpLayout));
    ASSERT_NE(layout, nullptr);
    // Slot 1 belongs to this sequence, so it is chosen before the slot's rectangle is asked for.
    sprLayoutSetSequence(layout, 1);
    const float at[4] = {40.0f, 30.0f, 0.0f, 1.0f};
    sprLayoutSetPosition(layout, at);
    float r[4];
    ASSERT_NE(sprLayoutGetPartRect(layout, 1, r), nullptr);
    const float left = r[0], top = r[1];
    mmArrowSlotPlaceAroundText(0, 1, layout, 1, nullptr, -6.0f);
    float lx, ly, rx, ry;
    mmArrowSlotGetXY(0, &lx, &ly);
    mmArrowSlotGetXY(1, &rx, &ry);
    EXPECT_EQ(lx, left - 3.0f);
    EXPECT_EQ(ly, top);
    EXPECT_EQ(rx, left - 6.0f + 15.0f);
    EXPECT_EQ(ry, top);
    EXPECT_EQ(mmArrowSlotIsVisible(0), 1);
    EXPECT_EQ(mmArrowSlotIsVisible(1), 1);
}

// The step returns 1 when finished and 0 while it still has work. Guide 4 is set beforehand so
// that a change to it would show.
TEST(SaveSteps, AutoSaveNotDueEndsAtOnceTouchingNothing) {
    c9Reset();
    mmSetButtonGuide(4);
    EXPECT_EQ(mmAutoSaveStep(3), 1u);
    EXPECT_EQ(svInterimLastOperation(), 0u) << "no request";
    EXPECT_EQ(mmGuidePreset, 4) << "the guide stays";
    EXPECT_EQ(mmAutoSaveStepByte, 0);
}

// Four calls walk the whole step: ask the service, take its answer, wait for the files, finish.
// The last one puts the step byte back to 0, ready for the next save.
TEST(SaveSteps, AutoSaveDueAsksOperation44AndEmptiesTheGuide) {
    c9Reset();
    svInterimSetAutoSaveDue(1);
    EXPECT_EQ(mmAutoSaveStep(2), 0u);
    EXPECT_EQ(svInterimLastOperation(), 44u);
    EXPECT_EQ(svInterimLastArgument(), 2u) << "the location";
    EXPECT_EQ(svInterimKeepButtonGuide(), 1);
    EXPECT_EQ(mmGuidePreset, 26);
    EXPECT_EQ(mmAutoSaveStep(2), 0u) << "the service answers; the menu group is asked for";
    EXPECT_EQ(mmAutoSaveStepByte, 2);
    // Static, because a failed assert below could leave the test with the request still queued and
    // its buffer in use.
    static uint8_t buffer[64];
    // A queued request keeps the file queues busy; with them idle, the third call would have
    // nothing to wait for.
    ASSERT_NE(fileRequestSimple(0x10021, nullptr, buffer, sizeof buffer), 0);
    ASSERT_FALSE(fileQueuesIdle());
    EXPECT_EQ(mmAutoSaveStep(2), 0u) << "the menu group's files on the way";
    while (!fileQueuesIdle()) fileQueueStep();
    EXPECT_EQ(mmAutoSaveStep(2), 1u) << "files idle: done";
    EXPECT_EQ(mmAutoSaveStepByte, 0);
}

// What an operation does on the first call: keepsGuide leaves preset 4 in place, otherwise it
// becomes 27; setsFlags expects 1 in the second flag word.
struct PendingCase {
    uint32_t op;
    bool keepsGuide, setsFlags;
};

TEST(SaveSteps, PendingOperationKeepsOrClosesTheGuideAndRestartsThePadLayer) {
    // Operations 2 and 16 both close the guide and set the flag, while 34 and 7 close it without
    // the flag.
    const PendingCase cases[] = {{46, true, false}, {0, true, false},  {48, true, false}, {57, true, false},
                                 {34, false, false}, {2, false, true}, {16, false, true}, {7, false, false}};
    for (const PendingCase& c : cases) {
        c9Reset();
        Mdsl_PadInit();
        mmSetButtonGuide(4);
        mmPendingSaveOp = c.op;
        // The 99 must not reach the service: the argument recorded after the second call is 0.
        EXPECT_EQ(mmPendingSaveStep(99), 0u);
        EXPECT_EQ(mmGuidePreset, c.keepsGuide ? 4 : 27) << c.op;
        uint32_t flags[2];
        svInterimOpFlags(flags);
        EXPECT_EQ(flags[1], c.setsFlags ? 1u : 0u) << c.op;
        EXPECT_EQ(mdslActive, 0u) << "the pad layer stops through the operation";
        EXPECT_EQ(mmPendingSaveStep(0), 0u);
        EXPECT_EQ(svInterimLastOperation(), c.op);
        EXPECT_EQ(svInterimLastArgument(), 0u);
        EXPECT_EQ(mmPendingSaveStep(0), 0u);
        EXPECT_EQ(mmPendingSaveStep(0), 1u);
        // Whether the guide was kept or closed, the fourth call ends on preset 2 with the pad
        // layer running again.
        EXPECT_EQ(mmGuidePreset, 2) << c.op;
        EXPECT_EQ(mdslActive, 1u);
        EXPECT_EQ(mmPendingSaveStepByte, 0);
        Mdsl_PadExit();
    }
}

// The entry board's stored profile: its operation asked with the guide
// kept, done once the service has answered, and asked afresh the next time.
TEST(SaveSteps, AKeptGuideOperationAsksOnceThenEndsOnTheAnswer) {
    c9Reset();
    mmSetButtonGuide(4);
    EXPECT_EQ(mmKeptGuideSaveStep(70), 0u);
    EXPECT_EQ(svInterimLastOperation(), 70u);
    EXPECT_EQ(svInterimKeepButtonGuide(), 1);
    EXPECT_EQ(mmGuidePreset, 4) << "the guide stays";
    svRequest(5, 0);  // another operation in between marks the last one asked
    EXPECT_EQ(mmKeptGuideSaveStep(70), 1u) << "answered";
    EXPECT_EQ(svInterimLastOperation(), 5u) << "not asked twice";
    EXPECT_EQ(mmKeptGuideSaveStep(71), 0u) << "the next call asks again";
    EXPECT_EQ(svInterimLastOperation(), 71u);
}

// The count is signed, and -1 must clear nothing; taken as an unsigned size it would run far past
// the buffer.
TEST(ZeroBytes, ClearsExactlyTheCount) {
    struct Case {
        int32_t count;
        int cleared;
    };
    for (const Case& c : {Case{7, 7}, Case{0, 0}, Case{-1, 0}, Case{1, 1}}) {
        uint8_t b[10];
        std::memset(b, 0xAB, sizeof b);
        mmZeroBytes(b, c.count);
        // For a count of 7, bytes 0 to 6 become 0 and bytes 7 to 9 keep 0xAB, so a clear rounded
        // up to whole words would fail.
        for (int i = 0; i < 10; i++) EXPECT_EQ(b[i], i < c.cleared ? 0 : 0xAB) << c.count << " byte " << i;
    }
}

}  // namespace
