// The resource-load queue: one request a frame and only while the file
// queues are idle, reordering and readiness in the main menu only, release
// by kind; the menu wrappers; the screen fade beside the now-loading screen.
#include "ui/resqueue.h"

#include <gtest/gtest.h>

#include "render/fade.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "runtime/modestack.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/nowloading.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// Drives resource items from mnResQueueAdd through mnResQueueStep and the file queue to a loaded
// layout, text pack or data group, and back out through release. An add takes two records from one
// pool: a pending one, which the step consumes, and an issued one, which stays so that release can
// find the item. A step asks for a file only when the file queues are idle, so the tests alternate
// it with fileQueueStep or c9RunQueue. The later tests cover the layout and colour wrappers and
// sprScreenFade, whose answer depends on whether the now-loading task is active.
constexpr uint32_t kEasyHelp = 0x1001C, kNowLoading = 0x10020, kArrows = 0x1001A;
constexpr FileId kPack = 0x30002;  // language data 1

class ResQueue : public ::testing::Test {
protected:
    // The mounted pack holds group 4 with entry 1, which is read back as text id 0x00040001: group
    // in the high half, entry in the low half. Mode 4 is the main menu, without which readiness
    // and reordering could not be tested.
    void SetUp() override {
        c9MountMenuFiles(c9WithMenuLayouts({{kPack, fixture::packFile({fixture::groupFile(4, {{1, 0, "four"}})})}}));
        sysModeSet(0, 4);
    }
    void TearDown() override { sprLayoutReset(); }
    // The resource step comes first, so a request it makes can be worked on by the file queue in
    // the same frame.
    static void frame() {
        mnResQueueStep();
        sndKitServer();
        fileQueueStep();
    }
};

TEST_F(ResQueue, TwoItemsQueuedInAFrameAreRequestedInTwoFramesEachWhenIdle) {
    ASSERT_EQ(mnResQueueAdd(MN_RES_LAYOUT_FILE, kEasyHelp, 0, nullptr), 1);
    ASSERT_EQ(mnResQueueAdd(MN_RES_LAYOUT_FILE, kNowLoading, 0, nullptr), 1);
    EXPECT_EQ(mnResQueuePendingCount(), 2);
    // Both issued records exist from the moment of the add, before any file has been asked for.
    EXPECT_EQ(mnResQueueIssuedCount(), 2);
    EXPECT_EQ(mnResQueueIdle(), 0);
    mnResQueueStep();
    EXPECT_EQ(fileIdNotQueued(kEasyHelp), 0) << "the first is asked for";
    EXPECT_EQ(fileIdNotQueued(kNowLoading), 1);
    EXPECT_EQ(mnResQueueIsReady(kEasyHelp), 0);
    EXPECT_EQ(mnResQueueIsReady(kNowLoading), 0) << "still pending";
    mnResQueueStep();
    EXPECT_EQ(fileIdNotQueued(kNowLoading), 1) << "the file queues are busy: nothing more is asked";
    // The limit of 1000 turns a stalled queue into a failed check instead of an endless loop.
    int frames = 0;
    while (fileIdNotQueued(kNowLoading) && frames < 1000) frame(), frames++;
    EXPECT_NE(sprLayoutDefFind(kEasyHelp), nullptr) << "the first was read before the second was asked for";
    c9RunQueue();
    EXPECT_NE(sprLayoutDefFind(kNowLoading), nullptr);
    EXPECT_EQ(mnResQueueIdle(), 1);
    EXPECT_EQ(mnResQueueIsReady(kNowLoading), 1);
    EXPECT_EQ(mnResQueuePendingCount(), 0);
    EXPECT_EQ(mnResQueueIssuedCount(), 2) << "the issued copies stay for the release";
}

TEST_F(ResQueue, APausedQueueAsksNothing) {
    mnResQueueAdd(MN_RES_LAYOUT_FILE, kEasyHelp, 0, nullptr);
    mnResQueueSetPause(1);
    mnResQueueStep();
    EXPECT_TRUE(fileQueuesIdle());
    // The item stayed pending through the pause, so the next step can ask for it without a second
    // add.
    mnResQueueSetPause(0);
    mnResQueueStep();
    EXPECT_FALSE(fileQueuesIdle());
}

TEST_F(ResQueue, PrioritiseAndReadinessOnlyInTheMainMenu) {
    for (uint32_t id : {kEasyHelp, kNowLoading, kArrows}) mnResQueueAdd(MN_RES_LAYOUT_FILE, id, 0, nullptr);
    sysModeSet(0, 7);
    EXPECT_EQ(mnResQueuePrioritise(kArrows), nullptr) << "outside mode 4 nothing moves";
    EXPECT_EQ(mnResQueueIsReady(kArrows), 1) << "outside mode 4 everything counts as ready";
    // The step itself still works outside the main menu, and takes kEasyHelp because the refused
    // call left the order alone.
    mnResQueueStep();
    EXPECT_EQ(fileIdNotQueued(kEasyHelp), 0);
    // Empties the file queues. While they are busy the step further down would ask for nothing,
    // whatever the order of the items.
    c9RunQueue();
    sysModeSet(0, 4);
    ResLoadItem* it = mnResQueuePrioritise(kArrows);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->id, kArrows);
    EXPECT_EQ(mnResQueuePrioritise(0x12345), nullptr);
    mnResQueueStep();
    EXPECT_EQ(fileIdNotQueued(kArrows), 0) << "the prioritised item goes first";
    EXPECT_EQ(fileIdNotQueued(kNowLoading), 1);
}

TEST_F(ResQueue, ReleaseUnloadsByKindAndALayoutTakesItsInstances) {
    mnResQueueAdd(MN_RES_LAYOUT_FILE, kEasyHelp, 1, nullptr);
    mnResQueueAdd(MN_RES_TEXT_PACK, kPack, 0, nullptr);
    // Each round asks for at most one item and then lets its file finish, so two items need at
    // least two rounds.
    for (int i = 0; i < 4; i++) frame(), c9RunQueue();
    ASSERT_NE(sprLayoutDefFind(kEasyHelp), nullptr);
    ASSERT_NE(sprResPackFind(kPack), nullptr);
    EXPECT_STREQ(mnTextGet(0x00040001), "four");
    Layout2D* a = mnLayoutCreate(sprLayoutDefFind(kEasyHelp), 1, 0, LAYOUT_PLAYING, LAYOUT_FORWARD, 1);
    ASSERT_NE(a, nullptr);
    // Counted with the instance alive, so the drop of one after the release can be put down to
    // that instance.
    const int live = sprLayoutLiveCount();
    mnResQueueRelease(kEasyHelp);
    EXPECT_EQ(sprLayoutDefFind(kEasyHelp), nullptr);
    EXPECT_EQ(sprLayoutLiveCount(), live - 1) << "its instance went with it";
    // The record left is the text pack's; releasing one id does not touch the others.
    EXPECT_EQ(mnResQueueIssuedCount(), 1);
    mnResQueueRelease(0x999);  // never issued: nothing
    EXPECT_EQ(mnResQueueIssuedCount(), 1);
    mnResQueueReleaseAll();
    EXPECT_EQ(sprResPackFind(kPack), nullptr);
    EXPECT_EQ(mnResQueueIssuedCount(), 0);
}

TEST_F(ResQueue, ItemsLoadIntoTheHeapsTheyWereQueuedWith) {
    // Picks a heap that is sure to differ from the current one: 2 normally, or 1 when 2 is
    // current. Otherwise the two modes would give the same result.
    const int other = memGetCurrentHeap() == 2 ? 1 : 2;
    ASSERT_EQ(memIsHeapOpen(other), 1);
    const uint32_t heaps[3] = {uint32_t(other), uint32_t(memGetCurrentHeap()), MN_RES_NO_HEAP};
    // Mode 1 takes the first heap of the list. The next item gets the same list, yet lands in the
    // current heap.
    mnResQueueAdd(MN_RES_LAYOUT_FILE, kEasyHelp, 1, heaps);
    mnResQueueAdd(MN_RES_LAYOUT_FILE, kNowLoading, 0, heaps);  // mode 0: the current heap
    for (int i = 0; i < 3; i++) frame(), c9RunQueue();
    ASSERT_NE(sprLayoutDefFind(kEasyHelp), nullptr);
    ASSERT_NE(sprLayoutDefFind(kNowLoading), nullptr);
    EXPECT_EQ(memFindHeap(sprLayoutDefFind(kEasyHelp)->file), other);
    EXPECT_EQ(memFindHeap(sprLayoutDefFind(kNowLoading)->file), memGetCurrentHeap());
}

TEST_F(ResQueue, UnlistedKindsAndModesAreDroppedWithoutARequest) {
    struct Case { uint32_t kind, mode; };
    // A pair can fail by its kind or by its mode alone. Whether the add or the step turns it down,
    // nothing may be left pending, or it would hold up the items behind it.
    for (const Case c : {Case{0, 0}, Case{2, 5}, Case{3, 2}, Case{4, 0}, Case{6, 1}, Case{9, 0}}) {
        mnResQueueAdd(c.kind, kEasyHelp, c.mode, nullptr);
        mnResQueueStep();
        EXPECT_TRUE(fileQueuesIdle()) << "kind " << c.kind << " mode " << c.mode;
        EXPECT_EQ(mnResQueuePendingCount(), 0);
    }
    mnResQueueAdd(MN_RES_LAYOUT_FILE, kEasyHelp, 0, nullptr);
    mnResQueueClear();
    EXPECT_EQ(mnResQueuePendingCount(), 0);
    EXPECT_EQ(mnResQueueIdle(), 1);
}

TEST_F(ResQueue, ADataGroupIsActivatedAndItsSlotClearedOnRelease) {
    sysGroupInit();
    const int group = 21;
    const int slot = int(sysGroupGetSlot(group));
    // For this kind the id is a group number, not a file id. The step alone fills the slot, before
    // the file queue has run.
    mnResQueueAdd(MN_RES_DATA_GROUP, uint32_t(group), 3, nullptr);
    mnResQueueStep();
    EXPECT_EQ(sysGroupSlotGetGroup(slot), group);
    c9RunQueue();
    mnResQueueRelease(uint32_t(group));
    EXPECT_EQ(sysGroupSlotGetGroup(slot), -1);
}

// Worked through from a full pool: the first step frees one record, the refused add must hand that
// one back, and the second step frees another. That makes the two records the last add needs; had
// the refused add kept its half, only one would be free.
TEST_F(ResQueue, TheFullPoolRefusesAndLosesNothing) {
    int added = 0;
    while (mnResQueueAdd(MN_RES_LAYOUT_FILE, 0x10000u + uint32_t(added), 0, nullptr)) added++;
    EXPECT_EQ(added, MN_RES_ITEMS / 2) << "each item holds a pending and an issued record";
    EXPECT_EQ(mnResQueuePendingCount(), added);
    mnResQueueStep();  // one pending record freed: room for half an item
    EXPECT_EQ(mnResQueuePendingCount(), added - 1);
    EXPECT_EQ(mnResQueueAdd(MN_RES_LAYOUT_FILE, 0x1234, 0, nullptr), 0) << "half an item is no item";
    EXPECT_EQ(mnResQueuePendingCount(), added - 1);
    EXPECT_EQ(mnResQueueIssuedCount(), added);
    // The first step's request keeps the file queues busy, and a second step would free no record
    // until they are idle.
    c9RunQueue();
    mnResQueueStep();
    EXPECT_EQ(mnResQueueAdd(MN_RES_LAYOUT_FILE, 0x1234, 0, nullptr), 1) << "the half taken was given back";
}

TEST_F(ResQueue, LayoutWrappersSetInOrderAndPlaceAtASlot) {
    c9RunQueue();
    // Loads the definitions directly, without the resource queue, since only the wrappers are
    // under test here.
    sprLayoutDefLoad(kNowLoading);
    sprLayoutDefLoad(kEasyHelp);
    c9RunQueue();
    LayoutDef* def = sprLayoutDefFind(kNowLoading);
    ASSERT_NE(def, nullptr);
    Layout2D* l = mnLayoutCreate(def, 1, 3, LAYOUT_PLAYING, LAYOUT_BACKWARD, 1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(mnLayoutGetStep(l), 3);
    EXPECT_EQ(mnLayoutGetPlayState(l), LAYOUT_PLAYING);
    EXPECT_EQ(l->endMode, LAYOUT_BACKWARD) << "the end mode is set after the sequence, so it stays";
    EXPECT_EQ(l->visible, 1);
    EXPECT_EQ(mnLayoutCreate(nullptr, 0, 0, 0, 0, 1), nullptr);
    // Destroy returns null even for a live layout, so a caller can assign the result straight back
    // to its pointer.
    EXPECT_EQ(mnLayoutDestroy(l), nullptr);
    EXPECT_EQ(mnLayoutDestroy(nullptr), nullptr);
    EXPECT_EQ(mnLayoutAddTextPart(nullptr, 0), nullptr);
    Layout2D* n = mnLayoutCreate(def, 0, 0, 0, 0, 1);
    EXPECT_EQ(mnLayoutAddTextPart(n, -1), nullptr);
    EXPECT_EQ(mnLayoutAddTextPart(n, 0), nullptr) << "no loaded pack holds the label's text";
    uint32_t colour = mnColourGet(9);
    // Read byte by byte, so the check is on the order in memory and not on the word's numeric
    // value.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&colour);
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 120);
    // An index outside the table returns what the last valid call left, here colour 9, so the
    // result depends on call order.
    EXPECT_EQ(mnColourGet(99), colour) << "a colour outside the table leaves the shared word";
}

class ScreenFade : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        sysFadeInit();
        // Starts from a level that is not clear, so that the effect of sprFadeClear can be seen.
        grFadeSetLevel(128.0f);
    }
};

TEST_F(ScreenFade, WithoutTheNowLoadingScreenTheRuntimeFadeAnswers) {
    EXPECT_EQ(sprScreenFade(1, 255), 0) << "started";
    sysFadeStep();
    // The same call both starts a fade and polls it: 0 while it is under way, 1 once done. Here a
    // step of 255 finishes in a single sysFadeStep.
    EXPECT_EQ(sprScreenFade(1, 255), 1);
    EXPECT_EQ(sprFadeIsIdle(), 1);
    sprFadeClear();
    EXPECT_EQ(grFadeIsClear(), 1);
    EXPECT_EQ(sprFadeScreenShown(), 1);
    EXPECT_EQ(sprScreenFade(0, 37), 1) << "a fade-in with no now-loading task: clear already";
}

TEST_F(ScreenFade, AFadeOutWhileTheNowLoadingScreenIsActiveStartsNoFade) {
    mnCoreInit();
    mnNowloadingMainInit();
    mnNowloadingSetPictureMode(2);
    taskRunUpdateList();
    mnNowloadingSetPictureMode(2);
    mnNowloadingOpen(0);
    for (int i = 0; i < 3; i++) taskRunUpdateList();
    ASSERT_EQ(mnNowloadingIsActive(), 1);
    // A copy, not a reference, so that a fade started by the next call would show as a difference.
    const FadeState before = sysFadeState;
    // With the screen active the answer follows its own state: 1 only at state 0, otherwise 0 and
    // the caller has to ask again.
    EXPECT_EQ(sprScreenFade(1, 32), mnNowloadingGetState() == 0 ? 1 : 0);
    EXPECT_EQ(sysFadeState.state, before.state) << "no fade was started";
    EXPECT_EQ(sysFadeState.mode, before.mode);
    EXPECT_EQ(sprScreenFade(0, 20), 0) << "kind 0 asks the screen to close";
    EXPECT_NE(mnNowloadingWork()->flags & MN_NL_CLOSE_ASKED, 0u);
    // The step passed to sprScreenFade is handed on to the now-loading screen for its own closing
    // fade.
    EXPECT_EQ(mnNowloadingWork()->fadeStep, 20);
}

}  // namespace
