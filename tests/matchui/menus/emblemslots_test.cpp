// The pre-match screens' shared emblem sprites: a team's picture is loaded
// into the list once however often it is asked for, the ids that stand for
// no team hide their slot, a missing picture falls back to the plain
// texture, and a freed set starts again from nothing.
#include "matchui/menus/emblemslots.h"

#include <gtest/gtest.h>

#include "database/dbtest.h"
#include "runtime/memory.h"
#include "support/emblematlas.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

// Every test works on the one global mmEmblemSlots, so SetUp builds the runtime, database and
// atlases first, then a fresh set on top. A failed ASSERT here ends SetUp and gtest skips the test
// body, but TearDown still runs.
class EmblemSlotsRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_GT(startDatabase(nullptr), 0);
        ASSERT_TRUE(fixture::storeEmblemAtlases());
        sprEmblemInit();
        // The global outlives each fixture object, so pointers and counts left by an earlier test
        // are wiped before the set is initialised again.
        mmEmblemSlots = EmblemSlots{};
        ASSERT_NE(mmEmblemSlotsInit(), nullptr);
    }
    void TearDown() override {
        mmEmblemSlotsFree();
        // Checked after the free, so a test that leaves an emblem list alive fails here even if
        // its own expectations held.
        EXPECT_EQ(sprEmblemListLiveCount(), 0);
    }
    // The counts are one flat table with a row of MM_EMBLEM_LIST_SIZE teams per size class. The
    // index is not checked, so a team past the row would read another row's count or run off the
    // table.
    static uint32_t refs(int kind, uint32_t team) { return mmEmblemSlots.refs[kind * MM_EMBLEM_LIST_SIZE + team]; }
};

TEST_F(EmblemSlotsRun, ATeamsPictureIsLoadedOnceAndCounted) {
    mmEmblemRef(EMB_SIZE_BIG, 12, 1);
    mmEmblemRef(EMB_SIZE_BIG, 12, 1);
    EXPECT_EQ(refs(EMB_SIZE_BIG, 12), 2u);
    EXPECT_EQ(mmEmblemSlots.loaded, 1u) << "one picture for both asks";
    EXPECT_EQ(sprEmblemListCount(mmEmblemSlots.list), 1);
    mmEmblemRef(EMB_SIZE_SMALL, 12, 1);
    EXPECT_EQ(refs(EMB_SIZE_SMALL, 12), 1u) << "another size class is another picture";
    EXPECT_EQ(mmEmblemSlots.loaded, 2u);
    // Neither id has a count of its own to read through refs(), so the unchanged number of loaded
    // pictures is the evidence.
    mmEmblemRef(EMB_SIZE_BIG, 65535, 1);
    mmEmblemRef(EMB_SIZE_BIG, 406, 1);  // past the counts: nothing
    EXPECT_EQ(mmEmblemSlots.loaded, 2u);
}

TEST_F(EmblemSlotsRun, SlotsShowTheirTeamAndHideTheIdsOfNoTeam) {
    mmEmblemSlotCreate(0, EMB_SIZE_BIG, 12, 40, -20, 300.0f);
    ASSERT_NE(mmEmblemSlots.group, nullptr);
    Sprite2D* s = mmEmblemSlots.slots[0];
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->visible);
    float at[4];
    sprGetPosition(s, at);
    EXPECT_FLOAT_EQ(at[0], 40);
    EXPECT_FLOAT_EQ(at[1], -20);
    for (uint32_t none : {229u, 231u, 65535u}) {
        mmEmblemSlotSetTeam(0, EMB_SIZE_BIG, none, 1);
        EXPECT_FALSE(s->visible) << none;
        EXPECT_EQ(mmEmblemSlots.slots[0], s) << "the slot keeps its sprite";
    }
    mmEmblemSlotSetTeam(0, EMB_SIZE_BIG, 12, 1);
    EXPECT_TRUE(s->visible);
    EXPECT_EQ(refs(EMB_SIZE_BIG, 12), 1u) << "set to a team not yet counted, its picture is put in the list";
    const uint32_t number = sprEmblemListGetTeamTexNumber(mmEmblemSlots.list, 12, 1, nullptr);
    // Checked before the comparison, so that it cannot pass on a lookup of number 0.
    ASSERT_NE(number, 0u);
    EXPECT_EQ(s->texture, sprTexFind(number));
    // Slots differ from mmEmblemRef here: two mmEmblemRef calls for a team give 2, while setting
    // the slot to team 12 again leaves 1.
    mmEmblemSlotSetTeam(0, EMB_SIZE_BIG, 12, 1);
    EXPECT_EQ(refs(EMB_SIZE_BIG, 12), 1u) << "a counted team is not counted again by a slot";

    mmEmblemSlotCreate(1, EMB_SIZE_BIG, 231, 0, 0, 300.0f);
    EXPECT_FALSE(mmEmblemSlots.slots[1]->visible) << "created for no team: hidden";
    // The flag means normal, not highlighted: 1 gives colour 128 and 0 gives 255.
    mmEmblemSlotSetNormal(0, 1);
    EXPECT_EQ(s->colours[0][0], 128);
    mmEmblemSlotSetNormal(0, 0);
    EXPECT_EQ(s->colours[0][0], 255) << "highlighted";
    mmEmblemSlotSetSize(0, 24, 18);
    EXPECT_FLOAT_EQ(s->corners[3].x, 24);
    EXPECT_FLOAT_EQ(s->corners[3].y, 18);
    mmEmblemSlotShow(0, 0);
    EXPECT_FALSE(s->visible);
    mmEmblemSlotRemove(0);
    EXPECT_EQ(mmEmblemSlots.slots[0], nullptr);
    // This call and the next have no expectation; they pass by returning. MM_EMBLEM_SLOTS is the
    // first index past the last slot.
    mmEmblemSlotShow(0, 1);  // an empty slot: nothing
    mmEmblemSlotCreate(MM_EMBLEM_SLOTS, EMB_SIZE_BIG, 12, 0, 0, 0.0f);  // past the slots: nothing
}

TEST_F(EmblemSlotsRun, ATeamWithoutAPictureShowsThePlainTexture) {
    // No list: nothing can provide a picture.
    sprEmblemListFree(mmEmblemSlots.list);
    // The list was freed by hand, so the pointer is cleared to keep the create below and the free
    // in TearDown off released memory.
    mmEmblemSlots.list = nullptr;
    mmEmblemSlotCreate(2, EMB_SIZE_BIG, 12, 0, 0, 100.0f);
    ASSERT_NE(mmEmblemSlots.slots[2], nullptr);
    EXPECT_EQ(mmEmblemSlots.slots[2]->texture, sprTexFind(MM_EMBLEM_FALLBACK_TEXTURE));
}

TEST_F(EmblemSlotsRun, AFreedSetStartsAgainWithANewGroupAndNoCounts) {
    mmEmblemRef(EMB_SIZE_BIG, 30, 1);
    mmEmblemSlotCreate(0, EMB_SIZE_BIG, 30, 0, 0, 100.0f);
    // Slot 5 leaves a gap after slot 0, so the removal has to reach past empty slots.
    mmEmblemSlotCreate(5, EMB_SIZE_BIG, 31, 0, 0, 100.0f);
    EXPECT_EQ(mmEmblemSlots.group->mode, 1u) << "textured sprites";
    mmEmblemSlotsRemoveAll();
    for (Sprite2D* slot : mmEmblemSlots.slots) EXPECT_EQ(slot, nullptr) << "no slot points into the gone group";
    EXPECT_EQ(mmEmblemSlots.group, nullptr);
    // The 1 comes from the mmEmblemRef above: the slot made for team 30 added nothing, and
    // removing it took nothing off.
    EXPECT_EQ(refs(EMB_SIZE_BIG, 30), 1u) << "taking the sprites away keeps the list and its counts";
    mmEmblemSlotsFree();
    EXPECT_EQ(mmEmblemSlots.group, nullptr);
    EXPECT_EQ(mmEmblemSlots.list, nullptr);
    EXPECT_EQ(refs(EMB_SIZE_BIG, 30), 0u);
    EXPECT_EQ(mmEmblemSlots.loaded, 0u);
    // The free left no list, so without this the new slot could only get the plain texture.
    ASSERT_NE(mmEmblemSlotsInit(), nullptr);
    mmEmblemSlotCreate(0, EMB_SIZE_BIG, 30, 0, 0, 100.0f);
    EXPECT_NE(mmEmblemSlots.group, nullptr) << "a new group";
    EXPECT_NE(mmEmblemSlots.slots[0], nullptr);
}

}  // namespace
