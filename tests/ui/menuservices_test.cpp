// The menu services started and stopped as one block, and the resource
// lists: requests by kind, loaded-checks that stop at the first missing
// entry, a list's step that answers 0 once before it answers 1.
#include "ui/menuservices.h"

#include <gtest/gtest.h>

#include "runtime/memory.h"
#include "support/menuarchive.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/arrow.h"
#include "ui/btnguide.h"
#include "ui/drawlayer.h"
#include "ui/easyhelp.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

// Each test runs against a mounted archive of menu layouts and two small text packs. Requests only
// fill the file queues, so a test calls c9RunQueue before it expects a resource to be there.
// TearDown stops the services first, while the layouts they use are still registered, and then
// empties both registries for the next test.
class MenuServices : public ::testing::Test {
protected:
    void SetUp() override {
        C9Files files = c9WithMenuLayouts({});
        // A text id carries the group in its upper half and the entry in its lower half: group 11,
        // entry 1 is read back as 0x000B0001, and group 12, entry 1 as 0x000C0001.
        files[mnLangFileId(1)] = fixture::packFile({fixture::groupFile(11, {{1, 0, "base"}})});
        files[mnLangFileId(2)] = fixture::packFile({fixture::groupFile(12, {{1, 0, "common"}})});
        files.erase(0x1001E);  // a layout the archive lacks
        c9MountMenuFiles(files);
        mnCoreInit();
        mnBtnGuideInit();
    }
    void TearDown() override {
        mnMenuServicesStop();
        mnBtnGuideTerm();
        sprLayoutReset();
        sprResPackReset();
    }
};

TEST_F(MenuServices, TheCommonListLoadsTheTextPackAndTheFourLayouts) {
    EXPECT_EQ(mnMenuCommonLoaded(), 0);
    mnMenuLoadCommon();
    c9RunQueue();
    EXPECT_EQ(mnMenuCommonLoaded(), 1);
    for (uint32_t id : {0x1001Au, 0x1001Cu, 0x10020u, 0x1001Du}) EXPECT_NE(sprLayoutDefFind(id), nullptr) << std::hex << id;
    EXPECT_STREQ(sprTextGet(0x000C0001), "common");
    EXPECT_EQ(sprTextGet(0x000B0001), nullptr) << "the base list is the data start-up's";
    mnMenuLoadBase();
    c9RunQueue();
    EXPECT_STREQ(sprTextGet(0x000B0001), "base");
    // One release takes back both kinds the list holds, the layouts and the text pack.
    mnResRelease(mnCommonList, MN_COMMON_LIST_COUNT);
    EXPECT_EQ(sprLayoutDefFind(0x10020), nullptr);
    EXPECT_EQ(sprTextGet(0x000C0001), nullptr);
}

TEST_F(MenuServices, AListStopsAtItsFirstMissingEntry) {
    // The same two entries in both orders: the lacking layout must fail the check whether it comes
    // first or last.
    const MnResEntry missingFirst[] = {{MN_RES_ENTRY_LAYOUT, 0x1001E, 2}, {MN_RES_ENTRY_LAYOUT, 0x1001C, 2}};
    const MnResEntry missingLast[] = {{MN_RES_ENTRY_LAYOUT, 0x1001C, 2}, {MN_RES_ENTRY_LAYOUT, 0x1001E, 2}};
    const MnResEntry present[] = {{MN_RES_ENTRY_LAYOUT, 0x1001C, 2}, {9, 5, 2}};
    mnResRequest(missingFirst, 2);
    c9RunQueue();
    // The request itself does not stop at the lacking entry: the layout after it was still loaded.
    EXPECT_NE(sprLayoutDefFind(0x1001C), nullptr);
    EXPECT_EQ(mnResAreLoaded(missingFirst, 2), 0);
    EXPECT_EQ(mnResAreLoaded(missingLast, 2), 0);
    EXPECT_EQ(mnResAreLoaded(present, 2), 1) << "kinds past the table are skipped";
    EXPECT_EQ(mnResAreLoaded(nullptr, 3), 1);
    EXPECT_EQ(mnResRequest(nullptr, 3), 0);
    MnResList* l = mnResListCreate(missingFirst, 2);
    ASSERT_NE(l, nullptr);
    for (int i = 0; i < 5; i++) EXPECT_EQ(mnResListLoadStep(l), 0) << "a missing entry never times out";
    // Releasing the list also releases what its entries name, so the layout that had loaded is
    // gone afterwards.
    mnResListRelease(l);
    EXPECT_EQ(sprLayoutDefFind(0x1001C), nullptr);
    // A null list answers 1, so a caller that polls until it gets 1 does not hang on a list that
    // was never made.
    EXPECT_EQ(mnResListLoadStep(nullptr), 1);
}

TEST_F(MenuServices, TheListStepAnswersZeroThenOneEvenWhenAllIsLoaded) {
    const MnResEntry one[] = {{MN_RES_ENTRY_LAYOUT, 0x1001C, 2}};
    mnResRequest(one, 1);
    c9RunQueue();
    const int heap = memGetCurrentHeap();
    // Counted before the list record is created, so an equal count at the end shows that the
    // record is gone.
    const uint32_t live = memGetHeapLiveCount(heap);
    MnResList* l = mnResListCreate(one, 1);
    EXPECT_EQ(mnResListLoadStep(l), 0);
    // The answer 1 frees the record, so the list pointer must not be stepped or released after it.
    EXPECT_EQ(mnResListLoadStep(l), 1);
    EXPECT_EQ(memGetHeapLiveCount(heap), live) << "the record freed itself";
}

TEST_F(MenuServices, KindsAreRequestedAndReleasedEachTheirWay) {
    sprTextFontsInstall();
    const MnResEntry fonts[] = {{MN_RES_ENTRY_TEXT_FONT, 23, 1}, {MN_RES_ENTRY_FONT, 25, 1}};
    EXPECT_EQ(mnResAreLoaded(fonts, 2), 0);
    mnResRequest(fonts, 2);
    EXPECT_FALSE(fileQueuesIdle()) << "the fonts are asked for";
    // This entry is never requested. Its answer follows the queues alone: 0 while the fonts are
    // pending, 1 once they are drained.
    const MnResEntry pack[] = {{MN_RES_ENTRY_TEXPACK, 0, 1}};
    EXPECT_EQ(mnResAreLoaded(pack, 1), 0) << "a texture pack counts as loaded once the file queues are idle";
    c9RunQueue();
    EXPECT_EQ(mnResAreLoaded(pack, 1), 1);
}

TEST_F(MenuServices, StartAndStopTheServicesAsOneBlock) {
    mnMenuLoadCommon();
    c9RunQueue();
    mnMenuServicesStart();
    // The started tasks need one pass of the update list before their work can be checked.
    taskRunUpdateList();
    EXPECT_NE(mnNowloadingWork(), nullptr);
    EXPECT_NE(mnEasyHelp.task, nullptr);
    EXPECT_EQ(mnBtnGuideBar() != nullptr, true) << "the guide bar is prepared";
    struct Zone { int n; float z; uint64_t filter; };
    for (const Zone zone : {Zone{0, MN_FILTER_ZONE_FAR, 97}, Zone{1, MN_FILTER_ZONE_NEAR, 1}}) {
        DrawStateNode* d = mnFilterZoneNode(zone.n);
        ASSERT_NE(d, nullptr) << zone.n;
        EXPECT_EQ(d->sortKey, zone.z);
        // The filter word has 64 bits; the mask compares just the lower 32 with the zone's value.
        EXPECT_EQ(d->filterWord & 0xffffffffu, zone.filter) << zone.n;
        EXPECT_EQ(d->enabled, 0) << "left disabled";
    }
    EXPECT_EQ(mnFilterZoneNode(2), nullptr);
    mnFilterZoneEnable(1);
    EXPECT_EQ(mnFilterZoneNode(1)->enabled, 1);
    Layout2D* arrow = mnArrowCreate(0);
    ASSERT_NE(arrow, nullptr);
    // Counted with the arrow alive. The test never releases the arrow, so the drop by one after
    // the stop is the services' doing.
    const int layouts = sprLayoutLiveCount();
    mnMenuServicesStop();
    EXPECT_EQ(mnNowloadingWork(), nullptr);
    EXPECT_EQ(mnEasyHelp.task, nullptr);
    EXPECT_EQ(mnFilterZoneNode(0), nullptr);
    EXPECT_EQ(sprLayoutLiveCount(), layouts - 1) << "the arrows went";
    mnMenuServicesStart();
    taskRunUpdateList();
    EXPECT_NE(mnNowloadingWork(), nullptr) << "started again after a stop";
}

}  // namespace
