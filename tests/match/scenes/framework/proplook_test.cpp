// Scene prop looks: the face, number and kit nodes a side's look sets on a
// prop model, the kit image's fallback and second layer, and the model word
// a prop takes from the display object it follows.
#include <gtest/gtest.h>

#include <cstring>

#include "match/scenes/framework/proplook.h"
#include "match/scenes/framework/props.h"
#include "render/person.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"
#include "support/modelfile.h"
#include "support/reset.h"

namespace {

// Dresses a small two-part prop model and reads back what each call left in the global table of
// mesh node states. SetUp builds one model file in memory and attaches it to both parts, so every
// look can be checked on each of them. A node nobody has set has no state and reads as null, which
// is how the tests tell an untouched node from a dressed one. The node states and the texture
// registry outlive a single call, so tests that loop over cases clear them in between.
class PropLook : public ::testing::Test {
protected:
    // The file record only points into these bytes, so they are kept as a member and stay in place
    // while the parts are attached.
    std::vector<uint8_t> bytes;
    MdlFile file{};
    ScenePropRecord prop{};
    void SetUp() override {
        c9Reset();
        memInit();
        meshNodeStateReset();
        texRegistryTerm();
        TestModelFile f;
        f.nodes.resize(4);
        f.triangle = true;
        bytes = f.build();
        file = {bytes.data(), uint32_t(bytes.size())};
        // Two parts: every part takes the look.
        prop.model = objModelCreate(0, 2, 0, 0, 0);
        ASSERT_NE(prop.model, nullptr);
        ASSERT_EQ(objModelAttachPart(prop.model, 0, &file), 0);
        ASSERT_EQ(objModelAttachPart(prop.model, 1, &file), 0);
    }
    void TearDown() override {
        // This prop is the fixture's own and not a record of the scene pool, so freeing the pool
        // would not reach it and it has to be freed here.
        scrPropFree(&prop);
        texRegistryTerm();
    }
    // The state is looked up by node number, and numbers such as 104 or 124 work although the test
    // file has only four nodes.
    const MeshNodeState* node(int part, int n) const { return meshNodeState(prop.model->parts[part].inst, n); }
    // The look code finds a texture by its number once it has been added to the registry. The
    // helper returns void because ASSERT_NE needs that, and a failure leaves only this helper, not
    // the calling test.
    static void registerTexture(uint32_t number) {
        void* t = texCreate(nullptr, number, TEXK_8BIT, 8, 8);
        ASSERT_NE(t, nullptr);
        TexAdd(t);
    }
};

// The first parameter word holds the bits of a float. Copying the bytes reads them as they are,
// where a plain assignment from an integer word would convert its value.
float opacity(const MeshNodeState* s) {
    float f;
    std::memcpy(&f, &s->params[0], sizeof f);
    return f;
}

TEST_F(PropLook, FaceAndNumberNodesTakeTheSidesAppearanceValues) {
    struct Case { ScenePropTeam team; uint32_t faceA, faceB, numberA, numberB; };
    // The face values are 4000 and 4025 plus the appearance. The number values are 9400 plus the
    // shirt number and 9490 plus the appearance, so appearance 3 with number 7 gives 4003, 4028,
    // 9407 and 9493.
    const Case kCases[] = {
        {{0, 0, 0, 0}, 4000, 4025, 9400, 9490},
        {{3, 7, 0, 0}, 4003, 4028, 9407, 9493},
        {{1, 22, 1, 0}, 4001, 4026, 9422, 9491},
    };
    for (int full = 0; full < 2; full++) {
        for (const Case& c : kCases) {
            // The states are cleared for each case, so that a value left by the case before cannot
            // pass for one set by this call.
            meshNodeStateReset();
            if (full) scrPropSetTeamLook(&prop, &c.team);
            else scrPropSetTeamLookSimple(&prop, &c.team);
            for (int part = 0; part < 2; part++) {
                SCOPED_TRACE(testing::Message() << (full ? "full" : "simple") << " appearance " << int(c.team.appearance)
                                                << " part " << part);
                const MeshNodeState* face = node(part, 104);
                const MeshNodeState* number = node(part, 106);
                ASSERT_NE(face, nullptr);
                ASSERT_NE(number, nullptr);
                EXPECT_EQ(face->valueA, c.faceA);
                EXPECT_EQ(face->valueB, c.faceB);
                EXPECT_EQ(number->valueA, c.numberA);
                EXPECT_EQ(number->valueB, c.numberB);
                // Only the full look dresses the kit node.
                EXPECT_EQ(node(part, 124) != nullptr, full == 1);
            }
        }
    }
}

TEST_F(PropLook, TheKitNodeTakesTheKitImageOrTheBlankWhenItIsMissing) {
    // registered: the textures there; want A, B: node 124's values; layer:
    // whether the second layer's half opacity is set.
    struct Case { const char* what; std::vector<uint32_t> registered; uint8_t reduced; uint32_t wantA, wantB; bool layer; };
    const Case kCases[] = {
        {"no kit texture: blank", {}, 0, 9101, 9101, false},
        {"the full kit image and its next", {9940, 9941}, 0, 9940, 9941, true},
        {"the reduced kit image and its next", {9942, 9943}, 1, 9942, 9943, true},
        {"reduced asked, only the full one there: blank", {9940, 9941}, 1, 9101, 9101, false},
        {"full asked, only the reduced one there: blank", {9942}, 0, 9101, 9101, false},
    };
    for (const Case& c : kCases) {
        // The registry is emptied first, since a kit texture left from an earlier case would be
        // found and hide the fallback to the blank.
        texRegistryTerm();
        meshNodeStateReset();
        for (uint32_t n : c.registered) registerTexture(n);
        const ScenePropTeam team{2, 5, c.reduced, 0};
        scrPropSetTeamLook(&prop, &team);
        // Part 1 is read, so the case also shows that the kit reaches beyond the first part.
        const MeshNodeState* kit = node(1, 124);
        ASSERT_NE(kit, nullptr) << c.what;
        EXPECT_EQ(kit->valueA, c.wantA) << c.what;
        EXPECT_EQ(kit->valueB, c.wantB) << c.what;
        EXPECT_EQ(opacity(kit), c.layer ? 0.5f : 0.0f) << c.what;
    }
}

TEST_F(PropLook, NoPropModelOrTeamChangesNothing) {
    const ScenePropTeam team{1, 1, 0, 0};
    scrPropSetTeamLook(&prop, nullptr);
    scrPropSetTeamLookSimple(nullptr, &team);
    EXPECT_EQ(node(0, 104), nullptr);
    // A record without a model is a different case from a null record, and both must return before
    // they touch any part.
    ScenePropRecord empty{};
    scrPropSetTeamLook(&empty, &team);  // no model: nothing to dress
    EXPECT_EQ(node(0, 104), nullptr);
}

TEST_F(PropLook, ThePropTakesTheLightSceneWordOfTheObjectsModel) {
    ObjModel personModel{};
    personModel.lightScene = 5;
    EngineObject obj{};
    obj.model = &personModel;
    prop.model->lightScene = 1;
    scrPropCopyModelWord(prop.model, &obj);
    EXPECT_EQ(prop.model->lightScene, 5u);
    // An object without a model, or none at all, leaves the word.
    EngineObject bare{};
    // The source word is changed to 9 first. If one of the next three calls did copy it, the prop
    // would no longer hold 5.
    personModel.lightScene = 9;
    scrPropCopyModelWord(prop.model, &bare);
    scrPropCopyModelWord(prop.model, nullptr);
    scrPropCopyModelWord(nullptr, &obj);
    EXPECT_EQ(prop.model->lightScene, 5u);
}

// A value set on the prop reaches every node of every part that has a
// file, in both value slots, and nothing else.
TEST_F(PropLook, TheNodeValueReachesEveryNodeOfEveryPart) {
    struct Case {
        const char* what;
        bool secondPartFile;
        uint32_t value;
    };
    const Case kCases[] = {
        {"both parts with a file", true, 9101u},
        {"the second part without its file", false, 4025u},
    };
    for (const Case& c : kCases) {
        meshNodeStateReset();
        // Nothing attaches the part again, so the case without the second file has to stay last in
        // the table.
        if (!c.secondPartFile) objModelDetachPart(prop.model, 1);
        scrPropSetNode(&prop, c.value);
        for (int part = 0; part < 2; part++) {
            const bool hasFile = part == 0 || c.secondPartFile;
            if (!hasFile) {
                EXPECT_EQ(prop.model->parts[part].inst, nullptr) << c.what;
                continue;
            }
            const uint32_t nodes = prop.model->parts[part].inst->nodeCount;
            // The four nodes come from the file built in SetUp. The loop below would prove nothing
            // if this count were 0.
            ASSERT_EQ(nodes, 4u) << c.what;
            for (uint32_t n = 0; n < nodes; n++) {
                const MeshNodeState* s = node(part, int(n));
                ASSERT_NE(s, nullptr) << c.what << " part " << part << " node " << n;
                EXPECT_EQ(s->valueA, c.value) << c.what << " part " << part << " node " << n;
                EXPECT_EQ(s->valueB, c.value) << c.what << " part " << part << " node " << n;
            }
            // Node 4 is the first number past the file's nodes 0 to 3. It must have no state,
            // which shows that the call stops at the part's own node count.
            EXPECT_EQ(node(part, int(nodes)), nullptr) << c.what << ": past the part's nodes";
        }
    }
    ScenePropRecord empty{};
    scrPropSetNode(&empty, 1u);  // no model: nothing to set
    scrPropSetNode(nullptr, 1u);
}

}  // namespace
