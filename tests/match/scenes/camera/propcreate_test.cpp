// Scene props by prop type: which engine model each type builds (skinned or
// rigid, with its second part), what the descriptor's vector becomes (node
// colours or scale), the material word, the set-up routine the type names
// and the model entries the parameter picks.
#include <gtest/gtest.h>

#include <cstring>

#include "match/core/person.h"
#include "match/scenes/camera/propcreate.h"
#include "match/scenes/framework/props.h"
#include "match/scenes/framework/resources.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "support/propmodels.h"
#include "support/reset.h"

namespace {

constexpr float kVector[4] = {0.5f, 0.25f, 2.0f, 0.75f};
constexpr int kColourValues = int(OBJ_MODEL_SCALED_NODES) * 4;

class PropCreate : public ::testing::Test {
protected:
    ScenePropRecord record{};
    PropModelSet set;
    MotionCtrl motion{};
    ObjModel personModel{};
    EngineObject personObj{};
    void SetUp() override {
        c9Reset();
        memInit();
        meshNodeStateReset();
    }
    void TearDown() override {
        scrPropFree(&record);
        PropModelSet::forget(0);
        PropModelSet::forget(1);
        mtPersons[6].motion = nullptr;
    }
    // Person 6, whose display model is lit by light scene 77.
    void person() {
        personModel.lightScene = 77;
        personObj.model = &personModel;
        motion.object = &personObj;
        mtPersons[6].motion = &motion;
    }
    const MeshNodeState* node(int node) const {
        const ObjModel* m = record.model;
        if (!m) return nullptr;
        const MeshInstance* inst = m->partCount ? m->parts[0].inst : m->meshCount ? m->meshes[0].inst : nullptr;
        return meshNodeState(inst, node);
    }
};

TEST_F(PropCreate, EachTypeBuildsItsModelAndAppliesTheVector) {
    // kind: 0 no model, 1 skinned (colours), 2 rigid (scale); files: parts
    // or meshes; light: the material word a skinned type gives.
    struct Case { uint8_t type; int kind; int files; uint32_t light; };
    const Case kCases[] = {
        {0, 0, 0, 0},  {1, 2, 1, 0},  {2, 2, 2, 0}, {3, 1, 1, 1}, {4, 1, 2, 1},
        {5, 2, 1, 0},  {6, 1, 1, 2},  {7, 1, 1, 2}, {8, 1, 1, 3}, {9, 1, 1, 0},
        {10, 2, 1, 0}, {11, 1, 1, 3}, {12, 2, 2, 0},
        {13, 0, 0, 0},   // past the table
        {255, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        for (int withVector = 0; withVector < 2; withVector++) {
            const float* v = withVector ? kVector : nullptr;
            record.number = 3;
            scrPropCreate(&record, 0, c.type, 0x0600u, v);
            SCOPED_TRACE(testing::Message() << "type " << int(c.type) << (v ? " with vector" : " without"));
            EXPECT_EQ(record.kind, c.type);
            EXPECT_EQ(record.number, 3);  // the list's numbering is kept
            EXPECT_EQ(record.param, 0x0600u);
            EXPECT_EQ(record.passCount, 0u);
            EXPECT_EQ(record.motion, -1);
            if (c.kind == 0) {
                EXPECT_EQ(record.model, nullptr);
                continue;
            }
            const ObjModel* m = record.model;
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->drawn, 0);
            EXPECT_EQ(m->linked, 1);
            EXPECT_EQ(m->list, 0);
            EXPECT_EQ(m->pos[0], 0.0f);
            EXPECT_EQ(m->world[0], 1.0f);
            EXPECT_EQ(m->world[12], 0.0f);
            if (c.kind == 1) {
                EXPECT_EQ(m->partCount, c.files);
                EXPECT_EQ(m->meshCount, 0);
                EXPECT_GT(m->skeletonCount, 0);
                ASSERT_NE(m->nodeScales, nullptr);
                EXPECT_EQ(record.colours, m->nodeScales);  // the prop owns them
                EXPECT_EQ(m->lightScene, c.light);
                for (int i = 0; i < kColourValues; i++)
                    ASSERT_EQ(m->nodeScales[i], v ? v[i % 4] : 1.0f) << "colour value " << i;
                EXPECT_EQ(m->base[0], 1.0f);  // no scale for a skinned type
            } else {
                EXPECT_EQ(m->meshCount, c.files);
                EXPECT_EQ(m->partCount, 0);
                EXPECT_EQ(m->nodeScales, nullptr);
                EXPECT_EQ(record.colours, nullptr);
                EXPECT_EQ(m->base[0], v ? v[0] : 1.0f);
                EXPECT_EQ(m->base[5], v ? v[1] : 1.0f);
                EXPECT_EQ(m->base[10], v ? v[2] : 1.0f);
                EXPECT_EQ(m->base[15], 1.0f);
            }
            scrPropFree(&record);
            EXPECT_EQ(record.model, nullptr);
            EXPECT_EQ(record.colours, nullptr);
        }
    }
}

TEST_F(PropCreate, TheParameterPicksTheModelEntryAndTheSecondPartTheNext) {
    set.build(4, 3);
    ASSERT_EQ(set.install(0), 1);
    ASSERT_EQ(set.install(1), 1);  // the same set in slot 1
    struct Case { const char* what; int slot; uint8_t type; uint32_t param; int first, second; };
    // first / second: the model entry each file is, -1 none.
    const Case kCases[] = {
        {"rigid, entry 0", 0, 1, 0x0500u, 0, -1},
        {"rigid, entry 2", 0, 1, 0x0002u, 2, -1},
        {"skinned, entry 1 of slot 1", 1, 3, 0x0001u, 1, -1},
        {"second part: the next entry", 0, 4, 0x0001u, 1, 2},
        {"rigid second part", 1, 12, 0x0000u, 0, 1},
        {"the next entry is unsound: an empty part", 0, 2, 0x0002u, 2, -1},
        {"an unsound entry: an empty part", 0, 1, 0x0003u, -1, -1},
        {"past the list", 0, 1, 0x0009u, -1, -1},
        {"not a model set", 2, 1, 0x0000u, -1, -1},
    };
    for (const Case& c : kCases) {
        scrPropCreate(&record, c.slot, c.type, c.param, nullptr);
        ASSERT_NE(record.model, nullptr) << c.what;
        const ObjModel* m = record.model;
        const bool skinned = m->partCount > 0;
        const int files = skinned ? m->partCount : m->meshCount;
        for (int f = 0; f < files; f++) {
            const MdlFile* got = skinned ? m->parts[f].file : m->meshes[f].file;
            const int want = f == 0 ? c.first : c.second;
            EXPECT_EQ(got, want < 0 ? nullptr : scrSlotModelFile(c.slot, want)) << c.what << " file " << f;
        }
        scrPropFree(&record);
    }
    EXPECT_EQ(scrSlotModelFile(0, 3), nullptr);   // its length runs off the block
    EXPECT_EQ(scrSlotModelFile(0, 40), nullptr);  // past the table
    EXPECT_EQ(scrSlotModelFile(-1, 0), nullptr);
    ASSERT_NE(scrSlotModelFile(0, 2), nullptr);
    EXPECT_EQ(scrSlotModelFile(0, 2)->size, set.fileLength);
}

TEST_F(PropCreate, TheTypesSetUpRoutineRunsOnlyBelowType11) {
    set.build(2);
    ASSERT_EQ(set.install(0), 1);
    person();
    // look: 0 none, 1 face and number, 2 also the kit node (blank without
    // the kit texture); light: the model's light-scene word afterwards.
    struct Case { uint8_t type; int look; uint32_t light; };
    const Case kCases[] = {
        {1, 0, 0},  {2, 0, 0}, {3, 1, 1},   {4, 1, 1},  {5, 2, 0}, {6, 2, 2},  {7, 1, 2},
        {8, 1, 77},  // a figure is lit as the person it stands for
        {9, 2, 0},  {10, 0, 0},
        {11, 0, 3},  // names the figure's routine, which never runs from type 11 up
        {12, 0, 0},
    };
    for (const Case& c : kCases) {
        meshNodeStateReset();
        scrPropCreate(&record, 0, c.type, 0x0600u, nullptr);
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        ASSERT_NE(record.model, nullptr);
        EXPECT_EQ(record.model->lightScene, c.light);
        const MeshNodeState* face = node(104);
        const MeshNodeState* number = node(106);
        const MeshNodeState* kit = node(124);
        if (c.look == 0) {
            EXPECT_EQ(face, nullptr);
            EXPECT_EQ(number, nullptr);
        } else {
            ASSERT_NE(face, nullptr);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(face->valueA, 4000u);  // person 6 has no appearance record bound
            EXPECT_EQ(face->valueB, 4025u);
            EXPECT_EQ(number->valueA, 9406u);  // his own number texture
            EXPECT_EQ(number->valueB, 9490u);
        }
        if (c.look == 2) {
            ASSERT_NE(kit, nullptr);
            EXPECT_EQ(kit->valueA, 9101u);
            EXPECT_EQ(kit->valueB, 9101u);
        } else {
            EXPECT_EQ(kit, nullptr);
        }
        scrPropFree(&record);
    }
}

TEST_F(PropCreate, ThePersonOfTheParameterIsOneFor255AndElseModulo23) {
    set.build(1);
    ASSERT_EQ(set.install(0), 1);
    struct Case { uint32_t param; uint32_t number; };
    const Case kCases[] = {{0x0000u, 9400u}, {0x1600u, 9422u}, {0x1700u, 9400u}, {0x1E00u, 9407u}, {0xFF00u, 9401u}};
    for (const Case& c : kCases) {
        meshNodeStateReset();
        scrPropCreate(&record, 0, 3, c.param, nullptr);
        const MeshNodeState* number = node(106);
        ASSERT_NE(number, nullptr) << c.param;
        EXPECT_EQ(number->valueA, c.number) << c.param;
        scrPropFree(&record);
    }
}

}  // namespace
