// Scene contexts, person marks and the framework's small accessors.
#include <gtest/gtest.h>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "runtime/resslot.h"

namespace {

// Checks the scene framework's accessors against the globals behind them: the persons, the actor
// array, the mark mask, CelebrationState and resource slot 5. Tests write a global directly and
// read it back through an accessor, or the other way round. Because this state outlives a test,
// the fixture resets it before and after each one, and empties the resource slots at the end.
class SceneActorRecords : public ::testing::Test {
protected:
    void SetUp() override { scrSceneStateReset(); scrRegisterScenes(); }
    void TearDown() override { scrSceneStateReset(); resSlotsReset(); }
};

TEST_F(SceneActorRecords, ContextsPairPersonAndActorByIndex) {
    for (uint32_t i = 0; i < 23; i++) {
        EXPECT_EQ(scrGetContext(i)->person, &mtPersons[i]) << i;
        EXPECT_EQ(scrGetContext(i)->actor, &scrGetActorArray()[i]) << i;
    }
    // Indexes from data or a peer: 255 is person 1, the rest wrap at 23.
    struct Case { uint32_t asked; int person; };
    // 255 needs its own case: a plain wrap would give 255 % 23 = 2, not 1. 45 wraps to 22, the
    // last person.
    const Case kCases[] = {{255, 1}, {23, 0}, {45, 22}, {24, 1}, {254, 254 % 23}, {0xFFFFFFFFu, int(0xFFFFFFFFu % 23)}};
    for (const Case& c : kCases) EXPECT_EQ(scrGetContext(c.asked)->person, &mtPersons[c.person]) << c.asked;
}

TEST_F(SceneActorRecords, MarksSetAndClearOnePersonsBit) {
    scrSetPersonMark(22, 1);
    EXPECT_EQ(ScenePersonMask, 1u << 22);
    // Any nonzero value means on: 5 sets bit 3 alone, where shifting 5 itself by 3 would set bits
    // 3 and 5.
    scrSetPersonMark(3, 5);
    scrSetPersonMark(255, 1);  // person 1
    EXPECT_EQ(ScenePersonMask, (1u << 22) | (1u << 3) | (1u << 1));
    scrSetPersonMark(3, 0);
    EXPECT_EQ(ScenePersonMask, (1u << 22) | (1u << 1));
    EXPECT_EQ(scrIsPersonMarked(22), 1);
    EXPECT_EQ(scrIsPersonMarked(3), 0);
    EXPECT_EQ(scrIsPersonMarked(24), 1);  // 24 is person 1
}

TEST_F(SceneActorRecords, CountRoleLeavesTheRefereeOut) {
    scrGetActorArray()[0].role = 7;
    scrGetActorArray()[5].role = 7;
    scrGetActorArray()[22].role = 7;
    EXPECT_EQ(scrCountRole(7), 2);
    // 23 records less the referee at 0 leave 22; two of those hold role 7, so 20 still have the
    // reset's role 0.
    EXPECT_EQ(scrCountRole(0), 20);
}

TEST_F(SceneActorRecords, SceneMotionsReadyWhenNoneWantedOrSlotFiveHolds) {
    EXPECT_EQ(scrSceneMotionsReady(), 1);  // 160 after the reset: none wanted
    CelebrationState.sceneMotionFile = 117;
    EXPECT_EQ(scrSceneMotionsReady(), 0);
    static uint8_t block[16];
    resSlots[5].data = block;
    // A non-null data pointer is enough; the slot's file id is never set here.
    EXPECT_EQ(scrSceneMotionsReady(), 1);
    resSlots[5].data = nullptr;
}

TEST_F(SceneActorRecords, ClearsTouchOnlyTheirBlocks) {
    CelebrationState.sceneKind = 6;
    CelebrationState.celebFrame = 99;
    CelebrationState.work.joinMax = 4;
    EXPECT_EQ(scrClearCelebrationHead(), 0);
    EXPECT_EQ(scrGetSceneKind(), 0);
    EXPECT_EQ(CelebrationState.celebFrame, 99u);  // counters stay
    EXPECT_EQ(CelebrationState.work.joinMax, 4u);
    EXPECT_EQ(scrSetSceneSubKind(3), 3);
    EXPECT_EQ(scrGetSceneSubKind(), 3);
    EXPECT_EQ(scrClearSceneWork(), 0);
    EXPECT_EQ(CelebrationState.work.joinMax, 0u);
    EXPECT_EQ(scrGetSceneSubKind(), 3);
}

}  // namespace
