// The crowd reaction props: the pool's first prop armed with the kind's
// descriptor by variant, the layouts of kinds 3 and 4, the touchline banner
// of kind 2, the worn and held props of kinds 0 and 1 that follow their
// person, stepping only the running kind, and the stop that frees the pool
// and the crowd scene's sets.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/person.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/resources.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/reset.h"

namespace {

constexpr int kPerson = 9;

class CrowdProps : public ::testing::Test {
protected:
    MotionCtrl motion{};
    ObjModel personModel{};
    EngineObject personObj{};
    PersonRecord* p = nullptr;
    SceneContext ctx{};
    void SetUp() override {
        c9Reset();
        memInit();
        p = &mtPersons[kPerson];
        *p = PersonRecord{};
        p->index = kPerson;
        p->pos[0] = 2000.0f, p->pos[1] = -10.0f, p->pos[2] = -1500.0f;
        p->facing = 16384;
        personModel.lightScene = 42;
        personObj.model = &personModel;
        personObj.visible = 1;
        motion.active = 1;
        motion.frame = 30.0f;
        motion.speed = 1.0f;
        motion.object = &personObj;
        p->motion = &motion;
        ctx.person = p;
    }
    void TearDown() override {
        scrCrowdFxStop();
        p->motion = nullptr;
    }
    static float x(int i) { return CrowdFxProps[i].matrix[12]; }
    static float y(int i) { return CrowdFxProps[i].matrix[13]; }
    static float z(int i) { return CrowdFxProps[i].matrix[14]; }
};

TEST_F(CrowdProps, StartArmsThePoolsFirstPropWithTheKindsDescriptor) {
    // type: the prop type of the kind's descriptor; entry: its model entry by
    // variant; props: the pool's props in use (the layouts of kinds 3 and 4).
    struct Case { const char* what; int kind, variant; bool context; int runs; uint8_t type; uint32_t entry; int props; };
    const Case kCases[] = {
        {"worn", 0, 0, true, 0, 3, 0, 1},
        {"worn, second variant", 0, 1, true, 0, 3, 1, 1},
        {"held", 1, 0, true, 1, 4, 2, 1},
        {"held, second variant", 1, 1, true, 1, 4, 4, 1},
        {"banner", 2, 0, true, 2, 5, 6, 1},
        {"banner, second variant", 2, 1, true, 2, 5, 7, 1},
        {"stand flags without a person", 3, 0, false, 3, 6, 8, 6},
        {"stand flags, second variant", 3, 1, true, 3, 6, 9, 6},
        {"end figures", 4, 0, true, 4, 7, 10, 4},
        {"end figures, second variant", 4, 1, true, 4, 7, 11, 4},
        {"a variant past the table takes the first", 2, 2, true, 2, 5, 6, 1},
        {"a negative variant takes the first", 4, -1, true, 4, 7, 10, 4},
        {"kind 5 is none", 5, 0, true, -1, 0, 0, 0},
        {"a negative kind", -1, 0, true, -1, 0, 0, 0},
        {"worn without a person", 0, 0, false, -1, 0, 0, 0},
        {"held without a person", 1, 0, false, -1, 0, 0, 0},
        {"banner without a person", 2, 0, false, -1, 0, 0, 0},
        {"end figures without a person", 4, 0, false, -1, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        scrCrowdFxStop();
        scrCrowdFxStart(c.kind, c.variant, c.context ? &ctx : nullptr);
        SCOPED_TRACE(c.what);
        if (c.runs < 0) {
            EXPECT_EQ(CrowdFx.kind, CROWD_FX_NONE);
            EXPECT_EQ(CrowdFx.props, 0);
            EXPECT_EQ(CrowdFxProps[0].kind, 0);
            continue;
        }
        EXPECT_EQ(CrowdFx.kind, c.runs);
        EXPECT_EQ(CrowdFx.props, c.props);
        const uint32_t person = c.context ? uint32_t(kPerson) : 0u;
        for (int i = 0; i < CROWD_FX_PROPS; i++) {
            const ScenePropRecord& r = CrowdFxProps[i];
            if (i >= c.props) {
                EXPECT_EQ(r.kind, 0) << "prop " << i;
                EXPECT_EQ(r.model, nullptr) << "prop " << i;
                continue;
            }
            EXPECT_EQ(r.kind, c.type) << "prop " << i;
            EXPECT_EQ(r.number, i) << "numbered within the kind";
            EXPECT_EQ(r.param, c.entry | person << 8) << "prop " << i;
            ASSERT_NE(r.model, nullptr) << "prop " << i;
        }
    }
}

TEST_F(CrowdProps, TheBannerStandsAtTheTouchlineOfThePersonsTarget) {
    // Model units: x mirrored, times 0.2. Facing 16384 (T.z <= 0) or 49152
    // as a rotation about the vertical axis: half a turn, or none.
    struct Case { float tx, tz; float wantX, wantZ, cosY; };
    const Case kCases[] = {
        {500.0f, -300.0f, -2019.75f, -1797.0f, -1.0f},
        {-500.0f, 300.0f, 2019.75f, 1797.0f, 1.0f},
        {0.0f, 0.0f, 2019.75f, -1797.0f, -1.0f},  // at 0: the negative side
        {0.5f, 0.5f, -2019.75f, 1797.0f, 1.0f},
    };
    for (const Case& c : kCases) {
        scrCrowdFxStop();
        p->targetX = c.tx, p->targetZ = c.tz;
        scrCrowdFxStart(2, 0, &ctx);
        EXPECT_NEAR(x(0), c.wantX, 0.01f) << c.tx << "," << c.tz;
        EXPECT_NEAR(y(0), 0.0f, 0.001f);
        EXPECT_NEAR(z(0), c.wantZ, 0.01f) << c.tx << "," << c.tz;
        EXPECT_NEAR(CrowdFxProps[0].matrix[0], c.cosY, 1e-5f) << c.tx << "," << c.tz;
        EXPECT_EQ(CrowdFxProps[0].model->drawn, 1);
    }
    // Each step places it again on the person's target of that frame.
    p->targetX = -1.0f, p->targetZ = -1.0f;
    scrCrowdFxStep(2, &ctx);
    EXPECT_NEAR(x(0), 2019.75f, 0.01f);
    EXPECT_NEAR(z(0), -1797.0f, 0.01f);
}

TEST_F(CrowdProps, TheLayoutsStandInTheStandAndBehindThePersonsGoalLine) {
    scrCrowdFxStart(3, 0, nullptr);
    for (int i = 0; i < CROWD_FX_FLAGS; i++) {
        EXPECT_NEAR(x(i), -(-6400.0f + 2560.0f * float(i)) * 0.2f, 0.01f) << "flag " << i;
        EXPECT_NEAR(y(i), -768.0f * 0.2f, 0.01f) << "flag " << i;
        EXPECT_NEAR(z(i), -10265.0f * 0.2f, 0.01f) << "flag " << i;
        EXPECT_EQ(CrowdFxProps[i].model->drawn, 1) << "flag " << i;
    }
    struct Case { float px; uint8_t endSide; float figureX; };
    const Case kCases[] = {{2000.0f, 1, 14233.0f}, {0.0f, 1, 14233.0f}, {-0.5f, 0, -14233.0f}};
    for (const Case& c : kCases) {
        scrCrowdFxStop();
        p->pos[0] = c.px;
        scrCrowdFxStart(4, 0, &ctx);
        EXPECT_EQ(CrowdFx.endSide, c.endSide) << c.px;
        EXPECT_EQ(CrowdFx.person, kPerson);
        for (int i = 0; i < CROWD_FX_FIGURES; i++) {
            EXPECT_NEAR(x(i), -c.figureX * 0.2f, 0.01f) << c.px << " figure " << i;
            EXPECT_NEAR(z(i), (-2304.0f + 1536.0f * float(i)) * 0.2f, 0.01f) << c.px << " figure " << i;
        }
        // The figures stay at the end they started at when he runs across.
        p->pos[0] = -c.px - 100.0f;
        scrCrowdFxStep(4, &ctx);
        EXPECT_NEAR(x(0), -c.figureX * 0.2f, 0.01f) << c.px;
    }
}

TEST_F(CrowdProps, WornAndHeldPropsFollowTheirPersonAndAreLitAsHeIs) {
    scrCrowdFxStart(0, 0, &ctx);
    ScenePropRecord& worn = CrowdFxProps[0];
    EXPECT_NEAR(worn.matrix[12], -2000.0f * 0.2f, 0.01f);
    EXPECT_NEAR(worn.matrix[13], -10.0f * 0.2f, 0.01f);
    EXPECT_NEAR(worn.matrix[14], -1500.0f * 0.2f, 0.01f);
    EXPECT_EQ(worn.model->lightScene, 42u);
    EXPECT_EQ(worn.model->drawn, 1);
    EXPECT_EQ(worn.stepCount, 1u);
    // He moves on; the step follows him, and another kind's step does not.
    p->pos[0] = 1000.0f;
    scrCrowdFxStep(1, &ctx);
    EXPECT_NEAR(worn.matrix[12], -400.0f, 0.01f);
    scrCrowdFxStep(0, &ctx);
    EXPECT_NEAR(worn.matrix[12], -200.0f, 0.01f);
    // Without a context the step keeps to the person it started on.
    p->pos[0] = 500.0f;
    scrCrowdFxStep(0, nullptr);
    EXPECT_NEAR(worn.matrix[12], -100.0f, 0.01f);
    // He leaves the scene: the prop is switched off.
    motion.active = 0;
    scrCrowdFxStep(0, &ctx);
    EXPECT_EQ(worn.model->drawn, 0);

    // Held: the hand's offset from his position, lit as he is now.
    motion.active = 1;
    personModel.lightScene = 7;
    scrCrowdFxStart(1, 0, &ctx);
    ScenePropRecord& held = CrowdFxProps[0];
    EXPECT_EQ(held.kind, 4);
    EXPECT_EQ(held.model->lightScene, 7u);
    EXPECT_NEAR(held.matrix[12], -12.0f - 500.0f * 0.2f, 0.01f);
    EXPECT_NEAR(held.matrix[13], -60.0f - 10.0f * 0.2f, 0.01f);
    EXPECT_NEAR(held.matrix[14], 8.0f - 1500.0f * 0.2f, 0.01f);
    p->pos[2] = 0.0f;
    scrCrowdFxStep(1, &ctx);
    EXPECT_NEAR(held.matrix[14], 8.0f, 0.01f);
}

TEST_F(CrowdProps, StopFreesThePoolAndReleasesTheCrowdScenesSets) {
    scrCrowdFxStart(3, 1, nullptr);
    ASSERT_EQ(CrowdFx.props, CROWD_FX_FLAGS);
    // A restart frees the layout before it arms the new kind.
    scrCrowdFxStart(0, 0, &ctx);
    EXPECT_EQ(CrowdFx.props, 1);
    for (int i = 1; i < CROWD_FX_PROPS; i++) EXPECT_EQ(CrowdFxProps[i].model, nullptr) << i;
    for (int s = 0; s < SCENE_RES_SLOTS; s++) SceneResourceSlots[s].fileId = FileId(100 + s);
    scrCrowdFxStop();
    EXPECT_EQ(CrowdFx.kind, CROWD_FX_NONE);
    EXPECT_EQ(CrowdFx.props, 0);
    for (const ScenePropRecord& r : CrowdFxProps) {
        EXPECT_EQ(r.model, nullptr);
        EXPECT_EQ(r.kind, 0);
    }
    const FileId want[SCENE_RES_SLOTS] = {0, 101, 0, 103, 104, 105, 106};
    for (int s = 0; s < SCENE_RES_SLOTS; s++) EXPECT_EQ(SceneResourceSlots[s].fileId, want[s]) << "slot " << s;
    for (int s = 0; s < SCENE_RES_SLOTS; s++) SceneResourceSlots[s].fileId = 0;
    // Nothing runs: a step does nothing.
    scrCrowdFxStep(0, &ctx);
    EXPECT_EQ(CrowdFxProps[0].model, nullptr);
}

}  // namespace
