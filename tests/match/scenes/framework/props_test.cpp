// Scene props: the animation player (wrap or hold at the end, the end and
// frame tests), animations from resource slot 2's set and from the bank,
// and building and freeing a prop's model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "match/scenes/framework/props.h"
#include "match/scenes/framework/resources.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/objmodel.h"
#include "support/reset.h"

namespace {

// Puts a prop record into a known state, calls the prop functions on it and reads the outcome from
// its fields. The step, end and speed tests fill the animation by hand through running(), while
// the start tests prepare a block or a bank entry and let the play calls fill it. The memory heaps
// and the motion bank are global, so SetUp renews them before each test.
class SceneProps : public ::testing::Test {
protected:
    ScenePropRecord prop{};
    MotionHeader header{};
    void SetUp() override {
        c9Reset();
        memInit();
        sysMotionBankReset();
    }
    // Slot 2 may still point into a test's local block, which is gone by now, so the whole record
    // is cleared.
    void TearDown() override { SceneResourceSlots[2] = SceneResourceSlot{}; }
    // Sets up an animation in mid-play without a play call. The header is all zero; only its
    // address matters, since an animation without one counts as ended.
    void running(float frame, float speed, float end) {
        prop.anim = ScenePropAnim{};
        prop.anim.active = 1;
        prop.anim.frame = frame;
        prop.anim.speed = speed;
        prop.anim.endFrame = end;
        prop.anim.header = &header;
    }
};

TEST_F(SceneProps, AnimStepWrapsInModeOneAndHoldsOtherwise) {
    struct Case { const char* what; uint8_t active; int mode; float frame, speed; float want; uint8_t ended; };
    // With the end at 100, 99.5 + 1 gives 100.5: mode 1 restarts at exactly 0 and drops the extra
    // 0.5, the other modes clamp to 100 and set ended. The end itself counts as reached, so 99 + 1
    // wraps too.
    const Case kCases[] = {
        {"mid animation", 1, 1, 10.0f, 1.0f, 11.0f, 0},
        {"mode 1 past the end wraps to 0", 1, 1, 99.5f, 1.0f, 0.0f, 0},
        {"mode 1 onto the end wraps", 1, 1, 99.0f, 1.0f, 0.0f, 0},
        {"mode 0 past the end holds it", 1, 0, 99.5f, 1.0f, 100.0f, 1},
        {"mode 2 holds as well", 1, 2, 99.5f, 2.0f, 100.0f, 1},
        {"held at the end stays", 1, 0, 100.0f, 1.0f, 100.0f, 1},
        {"inactive does not move", 0, 1, 10.0f, 1.0f, 10.0f, 0},
    };
    for (const Case& c : kCases) {
        running(c.frame, c.speed, 100.0f);
        // Must follow running(), which sets active to 1.
        prop.anim.active = c.active;
        scrPropAnimStep(&prop, c.mode);
        EXPECT_FLOAT_EQ(prop.anim.frame, c.want) << c.what;
        EXPECT_EQ(prop.anim.ended, c.ended) << c.what;
    }
}

TEST_F(SceneProps, EndedAtAndSpeedTests) {
    struct Case { const char* what; bool data; float frame; int ended; };
    const Case kCases[] = {
        {"frame 0 counts as ended", true, 0.0f, 1},
        {"no data counts as ended", false, 50.0f, 1},
        {"before the end", true, 99.0f, 0},
        {"at the end", true, 100.0f, 1},
    };
    for (const Case& c : kCases) {
        running(c.frame, 1.0f, 100.0f);
        if (!c.data) prop.anim.header = nullptr;
        EXPECT_EQ(scrPropAnimEnded(&prop), c.ended) << c.what;
    }
    // At speed 2 half a step is 1 frame, so from frame 40 both 39 and 41 still match, limits
    // included, and 41.5 does not.
    running(40.0f, 2.0f, 100.0f);
    EXPECT_EQ(scrPropAnimAt(&prop, 41.0f), 1);  // within half a step
    EXPECT_EQ(scrPropAnimAt(&prop, 39.0f), 1);
    EXPECT_EQ(scrPropAnimAt(&prop, 41.5f), 0);
    scrPropSetAnimSpeed(&prop, 0.5f);
    EXPECT_EQ(prop.anim.speed, 0.5f);
    prop.anim.active = 0;
    scrPropSetAnimSpeed(&prop, 3.0f);  // only while active
    EXPECT_EQ(prop.anim.speed, 0.5f);
}

TEST_F(SceneProps, SlotAnimationsStartFromTheSetsEntriesAndRefuseBadOnes) {
    // Slot 2's block: entry at 16 is a header whose track (2.5 s) follows it.
    std::vector<uint8_t> block(64, 0);
    MotionHeader h{};
    // The offset counts from the header, not from the block: the track lies at 16 +
    // sizeof(MotionHeader).
    h.trackOffset = sizeof(MotionHeader);
    std::memcpy(block.data() + 16, &h, sizeof h);
    MotionTrack t{2.5f, 0, 0};
    std::memcpy(block.data() + 16 + sizeof h, &t, sizeof t);
    SceneResourceSlot& s = SceneResourceSlots[2];
    s.data = block.data();
    s.size = uint32_t(block.size());
    s.entries[3] = block.data() + 16;
    // The bank's base step becomes the speed of a started animation; the end frame is not scaled
    // by it.
    sysMotionBankPtr->baseFrameStep = 1.2f;

    scrPropPlaySlotAnim(&prop, 3, 12.0f);
    EXPECT_EQ(prop.anim.active, 1);
    EXPECT_EQ(prop.anim.frame, 12.0f);
    EXPECT_FLOAT_EQ(prop.anim.speed, 1.2f);
    EXPECT_FLOAT_EQ(prop.anim.endFrame, 150.0f);  // 2.5 s of 60 frames
    // -1 marks an animation that is no bank motion; a bank start stores its number here.
    EXPECT_EQ(prop.motion, -1);

    struct Case { const char* what; int index; uint32_t size; uint16_t trackOffset; };
    // Offsets are checked from the header at 16: 44 puts the track at 60, with only 4 of the 64
    // bytes left, and 26 puts it at 42, no multiple of 4. A size of 30 leaves 14 bytes for the
    // header.
    const Case kCases[] = {
        {"empty entry", 4, 64, sizeof(MotionHeader)},
        {"index past the table", SCENE_RES_ENTRIES, 64, sizeof(MotionHeader)},
        {"negative index", -1, 64, sizeof(MotionHeader)},
        {"track past the block", 3, 64, 44},
        {"track off its word boundary", 3, 64, 26},
        {"header past the block", 3, 30, sizeof(MotionHeader)},
    };
    for (const Case& c : kCases) {
        prop.anim = ScenePropAnim{};
        // Only the recorded size shrinks, the vector keeps its 64 bytes, so the refusal must come
        // from the slot's size.
        s.size = c.size;
        h.trackOffset = c.trackOffset;
        std::memcpy(block.data() + 16, &h, sizeof h);
        scrPropPlaySlotAnim(&prop, c.index, 5.0f);
        EXPECT_EQ(prop.anim.active, 0) << c.what;
    }
}

TEST_F(SceneProps, BankMotionsStartWithTheirLength) {
    MotionBank& b = *sysMotionBankPtr;
    b.headers[1284] = &header;
    // A bank motion takes its end from this count directly, not from a track's seconds.
    b.frameCount[1284] = 180;
    scrPropPlayMotion(&prop, 1284, 20.0f);
    EXPECT_EQ(prop.anim.active, 1);
    EXPECT_EQ(prop.anim.endFrame, 180.0f);
    EXPECT_EQ(prop.anim.frame, 20.0f);
    EXPECT_EQ(prop.motion, 1284);
    ScenePropRecord other{};
    scrPropPlayMotion(&other, 1300, 0.0f);  // no data: nothing starts
    EXPECT_EQ(other.anim.active, 0);
}

TEST_F(SceneProps, DescriptorModelsAreBuiltSwitchedOffAndFreedWithTheProp) {
    ScenePropModelDesc d{};
    d.parts = 2;
    ObjModel* m = scrBuildDescriptorModel(&d);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->drawn, 0);
    EXPECT_EQ(m->partCount, 2);
    prop.model = m;
    // Linked so that freeing the prop must also take the model off its list, or the head would
    // still name a freed model.
    objModelLinkList(m, 1);
    EXPECT_EQ(objModelListHead(1), m);
    running(5.0f, 1.0f, 10.0f);
    scrPropFree(&prop);
    EXPECT_EQ(prop.model, nullptr);
    EXPECT_EQ(objModelListHead(1), nullptr);
    EXPECT_EQ(prop.anim.active, 0);
    scrPropFree(&prop);  // twice is harmless
    EXPECT_EQ(scrBuildDescriptorModel(nullptr), nullptr);
}

}  // namespace
