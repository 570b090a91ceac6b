// Scene props: placements built backwards into their slots, placed, turned and
// scaled on draw list 1; missing meshes and bad indexes leave their slots
// empty; blocks that do not fit their size build nothing; the point list.
#include "runtime/propmodels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/propmeshes.h"

namespace {

// Fixture that builds placement blocks in memory and a three-entry mesh table over the inherited
// mesh files. Index 1 is a hole and index 3 is the first one outside the table.
class Props : public C9PropMeshes {
protected:
    // A block of the placements, its point list after them.
    static std::vector<uint8_t> block(const std::vector<PropPlacement>& ps, uint32_t count = ~0u) {
        // The head is 12 bytes: the count, the placements' offset, then the point list's offset.
        // One placement takes 40 bytes, so a single one puts the points at 52 in a block of 56.
        PropPlacementHead h{count == ~0u ? uint32_t(ps.size()) : count, 12, uint32_t(12 + 40 * ps.size())};
        std::vector<uint8_t> b(sizeof h + 40 * ps.size() + 4, 0);
        std::memcpy(b.data(), &h, sizeof h);
        // An empty vector may hand out a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (!ps.empty()) std::memcpy(b.data() + 12, ps.data(), 40 * ps.size());
        return b;
    }
    static PropPlacement at(int32_t mesh, float x, float y, float z) {
        return PropPlacement{mesh, {x, y, z}, {0, 0, 0}, {1, 1, 1}};
    }
    // Compares addresses along the linked list, so it finds this very model and not merely an
    // equal one.
    static bool onList1(const ObjModel* m) {
        for (const ObjModel* l = objModelListHead(1); l; l = l->next)
            if (l == m) return true;
        return false;
    }
    const MdlFile* meshes[3] = {&files[0], nullptr, &files[2]};  // mesh 1 is missing
    PropMeshTable table{3, meshes};
};

// Placement i of n lands in slot n - 1 - i. Positions come out scaled by 0.2 with x negated, so
// (10, 20, 30) becomes (-2, 4, 6).
TEST_F(Props, SlotsFilledFromTheLastPlacementPlacedTurnedAndScaled) {
    PropPlacement third = at(2, 1, 1, 1);
    third.angles[1] = 1.0f;
    third.scale[0] = 2.0f;
    third.scale[1] = 3.0f;
    third.scale[2] = 4.0f;
    const std::vector<uint8_t> b = block({at(0, 10, 20, 30), at(2, 5, 0, 0), third});
    // With no array passed in, the build allocates one, which this test releases itself with
    // memFree after the models are gone.
    ObjModel** models = propModelsBuild(nullptr, b.data(), uint32_t(b.size()), &table);
    ASSERT_NE(models, nullptr);
    ObjModel* p0 = models[2];
    ASSERT_NE(p0, nullptr) << "placement 0 ends in the last slot";
    EXPECT_FLOAT_EQ(p0->pos[0], -2.0f);
    EXPECT_FLOAT_EQ(p0->pos[1], 4.0f);
    EXPECT_FLOAT_EQ(p0->pos[2], 6.0f);
    EXPECT_EQ(p0->rotationMode, 1);
    EXPECT_FLOAT_EQ(p0->quat[0], 0.0f);
    EXPECT_FLOAT_EQ(p0->quat[1], 0.0f);
    EXPECT_FLOAT_EQ(p0->quat[2], 0.0f);
    EXPECT_FLOAT_EQ(p0->quat[3], 1.0f);
    EXPECT_EQ(p0->drawn, 1);
    EXPECT_EQ(p0->meshCount, 1);
    EXPECT_EQ(p0->partCount, 0) << "a model of one mesh entry only";
    EXPECT_EQ(p0->skinnedCount, 0);
    EXPECT_EQ(p0->skeletonCount, 0);
    EXPECT_EQ(p0->meshes[0].file, &files[0]);
    EXPECT_EQ(p0->meshes[0].shown, 1u);
    EXPECT_EQ(p0->shadowCount, 0) << "no secondary entry unless asked for";
    EXPECT_TRUE(onList1(p0));
    EXPECT_FLOAT_EQ(models[1]->pos[0], -1.0f) << "placement 1 in the middle";
    ObjModel* p2 = models[0];
    // A turn of 1 radian about y gives a quaternion of half that angle, with w stored last.
    EXPECT_FLOAT_EQ(p2->quat[1], std::sin(0.5f));
    EXPECT_FLOAT_EQ(p2->quat[3], std::cos(0.5f));
    // The scale sits on the diagonal of the base matrix, apart from the rotation and position.
    const float base[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(p2->base[i], base[i]) << "base element " << i;
    propModelsFree(models, b.data(), uint32_t(b.size()));
    EXPECT_EQ(objModelListHead(1), nullptr) << "every prop unlinked";
    memFree(models);
}

// The third case fixes the order: turning about x first and then y gives z = -0.5, while the
// opposite order would give +0.5.
TEST_F(Props, QuaternionOfTheThreeAnglesXThenYThenZ) {
    struct Case {
        float rx, ry, rz;
        float q[4];
    };
    // Sine and cosine of 45 degrees, half of the quarter turn.
    const float h = std::sqrt(0.5f);
    for (const Case& c : {Case{3.14159265f, 0, 0, {1, 0, 0, 0}}, Case{0, 0, 3.14159265f / 2, {0, 0, h, h}},
                          Case{3.14159265f / 2, 3.14159265f / 2, 0, {0.5f, 0.5f, -0.5f, 0.5f}}}) {
        float q[4];
        mathQuatFromEuler(q, c.rx, c.ry, c.rz);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(q[i], c.q[i], 1e-6f) << c.rx << " " << c.ry << " " << c.rz << " [" << i << "]";
    }
}

// With five placements the slots run backwards: mesh 1 belongs to slot 4, 3 to slot 3, -1 to slot
// 2, 2 to slot 1 and the most negative index to slot 0.
TEST_F(Props, MissingMeshesAndIndexesOutsideTheTableLeaveTheirSlotsEmpty) {
    const std::vector<uint8_t> b = block({at(1, 0, 0, 0), at(3, 0, 0, 0), at(-1, 0, 0, 0), at(2, 0, 0, 0),
                                          at(int32_t(0x80000000u), 0, 0, 0)});
    ObjModel* array[PROP_MAX_MODELS] = {};
    EXPECT_EQ(propModelsBuild(array, b.data(), uint32_t(b.size()), &table), array) << "the caller's array";
    EXPECT_EQ(array[4], nullptr) << "a missing mesh";
    EXPECT_EQ(array[3], nullptr) << "the table's count";
    EXPECT_EQ(array[2], nullptr) << "a negative index";
    EXPECT_NE(array[1], nullptr) << "the others are still built";
    EXPECT_EQ(array[0], nullptr) << "the most negative index";
    propModelsFree(array, b.data(), uint32_t(b.size()));
    EXPECT_EQ(propModelsBuild(array, b.data(), uint32_t(b.size()), nullptr), array) << "no mesh table: nothing";
    ObjModel* none[PROP_MAX_MODELS] = {};
    propModelsFree(none, b.data(), uint32_t(b.size()));  // all null: nothing happens
}

TEST_F(Props, EmptyCappedAndShortBlocks) {
    ObjModel* array[PROP_MAX_MODELS] = {};
    const std::vector<uint8_t> empty = block({});
    EXPECT_EQ(propModelsBuild(array, empty.data(), uint32_t(empty.size()), &table), array);
    // A caller's array comes back even when there is nothing to build, so null appears only when
    // the build would have had to make its own.
    EXPECT_EQ(propModelsBuild(nullptr, empty.data(), uint32_t(empty.size()), &table), nullptr) << "count 0: no array made";
    EXPECT_EQ(objModelListHead(1), nullptr);

    std::vector<PropPlacement> many(60, at(0, 0, 0, 0));
    // The last placement uses another mesh, so slot 0 would show file 2 if the reversal ran from
    // the uncapped count of 60.
    many[59] = at(2, 1, 0, 0);
    const std::vector<uint8_t> big = block(many);
    EXPECT_EQ(propBlockCount(big.data(), uint32_t(big.size())), PROP_MAX_MODELS) << "capped at the array's 50";
    // Longer than the cap, so that a write to slot 50 would be seen instead of landing outside the
    // array.
    std::vector<ObjModel*> wide(64, nullptr);
    propModelsBuild(wide.data(), big.data(), uint32_t(big.size()), &table);
    EXPECT_NE(wide[49], nullptr);
    EXPECT_EQ(wide[50], nullptr) << "nothing past the 50th slot";
    // Reversal works on the capped count: placement 0 goes to slot 49 and placement 49 to slot 0.
    EXPECT_EQ(wide[0]->meshes[0].file, &files[0]) << "placements past the 50th are not read";
    propModelsFree(wide.data(), big.data(), uint32_t(big.size()));

    const std::vector<uint8_t> b = block({at(0, 0, 0, 0), at(0, 0, 0, 0)});
    // Two placements end at byte 92 of the 96-byte block; a size of 91 cuts the last one by a
    // byte.
    EXPECT_EQ(propBlockCount(b.data(), uint32_t(b.size()) - 4 - 1), 0u) << "the array past the block's end";
    EXPECT_EQ(propBlockCount(b.data(), 11), 0u) << "no whole head";
    EXPECT_EQ(propBlockCount(nullptr, 100), 0u);
    std::vector<uint8_t> far = b;
    // Written over the placements' offset at byte 4. Adding the 80 bytes of placements in 32 bits
    // would wrap to 64, which looks as if it fits in 96.
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(far.data() + 4, &huge, 4);
    EXPECT_EQ(propBlockCount(far.data(), uint32_t(far.size())), 0u) << "an offset that would wrap";
    EXPECT_EQ(propModelsBuild(array, far.data(), uint32_t(far.size()), &table), array);
    EXPECT_EQ(array[0], nullptr);
}

TEST_F(Props, SecondaryEntryOnTheSameMeshWhenSwitchedOn) {
    // Set before the build, because that is when the secondary entry is made.
    propSetSecondaryInstances(1);
    const std::vector<uint8_t> b = block({at(0, 0, 0, 0)});
    ObjModel* array[PROP_MAX_MODELS] = {};
    propModelsBuild(array, b.data(), uint32_t(b.size()), &table);
    ObjModel* m = array[0];
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->shadowCount, 1);
    EXPECT_EQ(m->shadows[0].file, &files[0]);
    EXPECT_EQ(m->curShadow, &m->shadows[0]);
    EXPECT_EQ(m->shadows[0].body, m->meshes[0].inst) << "linked to the mesh entry's instance";
    propModelsFree(array, b.data(), uint32_t(b.size()));
}

TEST_F(Props, PointListAtItsOffsetInsideTheBlock) {
    const std::vector<uint8_t> b = block({at(0, 0, 0, 0)});
    EXPECT_EQ(propBlockPointList(b.data(), uint32_t(b.size())), b.data() + 52);
    // The offset must lie strictly below the size: 52 in a block of 52 is refused.
    EXPECT_EQ(propBlockPointList(b.data(), 52), nullptr) << "the offset at the block's end";
    EXPECT_EQ(propBlockPointList(b.data(), 8), nullptr) << "no whole head";
    // A point offset of 11 names the last byte of a 12-byte block. It lies inside the head, yet is
    // accepted because it is below the size.
    const PropPlacementHead head{0, 12, 11};
    uint8_t bare[12];
    std::memcpy(bare, &head, sizeof bare);
    EXPECT_EQ(propBlockPointList(bare, sizeof bare), bare + 11) << "a block of its head alone";
}

}  // namespace
