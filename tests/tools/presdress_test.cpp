// The presentation dressing: the prop checker refuses every kind of bad
// block; a written block stands where the game's own loader puts it; the
// written node clip drives the flag's cloth through the game's track player;
// the shipped dressing passes its checker.
#include "presdress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "render/animtrack.h"
#include "runtime/propmodels.h"
#include "support/propmeshes.h"

namespace {

// Overwrites four bytes in place with no bounds check, so `at + 4` must lie inside the built
// block. The memcpy also lets `at` be unaligned.
void set32(PackBytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void setF(PackBytes& b, uint32_t at, float v) { std::memcpy(b.data() + at, &v, 4); }

// One `p` serves both placements, so the second keeps whatever the first had in the fields not set
// again. The scale is never set here and stays at its default, which the "as written" case needs
// to be acceptable.
PropwBlock twoProps() {
    PropwBlock b;
    PropwPlacement p;
    p.mesh = 0;
    p.pos = {10, 20, 30};
    b.placements.push_back(p);
    p.mesh = 1;
    p.pos = {-500, 0, 700};
    p.angles = {0, 1.5f, 0};
    b.placements.push_back(p);
    b.points = {{1, 2, 3}, {4, 5, 6}};
    return b;
}

TEST(PropwCheck, RefusesEveryBadBlockAndPassesAGoodOne) {
    // The offsets follow the writer's layout: head, two placements, then the point list. In the
    // head, the count is at 0, the placement offset at 4 and the point list offset at 8. In a
    // placement, the mesh is at 0, the position at 4, the angles at 16 and the scale at 28. Points
    // are 12 bytes each after a 4-byte count, so `kPoints + 4 + 12 + 8` is the second point's z.
    constexpr uint32_t kFirst = PROPW_HEAD, kPoints = PROPW_HEAD + 2 * PROPW_PLACEMENT;
    struct Case {
        const char* what;
        std::function<void(PackBytes&)> spoil;
        bool sound;
    } const cases[] = {
        {"as written", [](PackBytes&) {}, true},
        {"cut inside the head", [](PackBytes& b) { b.resize(8); }, false},
        {"count past the scene's array", [](PackBytes& b) { set32(b, 0, PROPW_MAX + 1); }, false},
        {"placements past the end", [](PackBytes& b) { set32(b, 0, 3); }, false},
        {"placement offset near 2^32", [](PackBytes& b) { set32(b, 4, 0xFFFFFFF0u); }, false},
        {"placement offset unaligned", [](PackBytes& b) { set32(b, 4, 13); }, false},
        {"point list past the end", [](PackBytes& b) { set32(b, 8, uint32_t(b.size())); }, false},
        {"point count past the end", [](PackBytes& b) { set32(b, kPoints, 3); }, false},
        {"point not a number", [](PackBytes& b) { setF(b, kPoints + 4, NAN); }, false},
        {"last point's depth outside", [](PackBytes& b) { setF(b, kPoints + 4 + 12 + 8, -2 * PROPW_REACH); }, false},
        {"point at the stadium's reach", [](PackBytes& b) { setF(b, kPoints + 4 + 12 + 8, PROPW_REACH); }, true},
        {"position at the stadium's reach", [](PackBytes& b) { setF(b, kFirst + 4, -PROPW_REACH); }, true},
        {"negative mesh", [](PackBytes& b) { set32(b, kFirst, 0xFFFFFFFFu); }, false},
        {"mesh equal to the table's count", [](PackBytes& b) { set32(b, kFirst, 2); }, false},
        {"position not a number", [](PackBytes& b) { setF(b, kFirst + 8, NAN); }, false},
        {"position outside the stadium", [](PackBytes& b) { setF(b, kFirst + 12, 2 * PROPW_REACH); }, false},
        {"angle infinite", [](PackBytes& b) { setF(b, kFirst + 20, INFINITY); }, false},
        {"scale zero", [](PackBytes& b) { setF(b, kFirst + 28, 0.0f); }, false},
        {"scale negative", [](PackBytes& b) { setF(b, kFirst + PROPW_PLACEMENT + 36, -1.0f); }, false},
        {"scale infinite", [](PackBytes& b) { setF(b, kFirst + 32, INFINITY); }, false},
    };
    for (const Case& c : cases) {
        // Each case spoils a newly built block, so one case's damage can't hide or cause another's
        // fault.
        PackBytes b = propwBuild(twoProps());
        c.spoil(b);
        // The mesh table is given as two entries long, so indices 0 and 1 pass and the case that
        // writes 2 sits exactly on the refused edge.
        const std::vector<std::string> faults = propwCheck(b.data(), uint32_t(b.size()), 2);
        EXPECT_EQ(faults.empty(), c.sound) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    }
    // A null block of length zero must come back as a fault, not as an empty and therefore valid
    // scene.
    EXPECT_FALSE(propwCheck(nullptr, 0, 2).empty());
    // Fifty placements are what the scene keeps: the checker passes them.
    PropwBlock full;
    // The placements are all defaults and the table below has one entry, so this also needs the
    // default mesh index to be 0. The block carries no points, which must pass too.
    full.placements.resize(PROPW_MAX);
    const PackBytes b = propwBuild(full);
    EXPECT_TRUE(propwCheck(b.data(), uint32_t(b.size()), 1).empty());
}

class PropwLoad : public C9PropMeshes {
protected:
    // These are borrowed pointers into the fixture's `files`, so a table built on them is good
    // only while the fixture lives.
    const MdlFile* meshes[2] = {&files[0], &files[1]};
};

TEST_F(PropwLoad, AWrittenBlockStandsWhereTheLoaderPutsIt) {
    const PackBytes b = propwBuild(twoProps());
    ASSERT_TRUE(propwCheck(b.data(), uint32_t(b.size()), 2).empty());
    const PropMeshTable table{2, meshes};
    ObjModel* slots[PROPW_MAX] = {};
    // On success the loader hands back the slot array it was given. It fills from the end: with
    // two placements, placement 0 lands in slot 1 and placement 1 in slot 0.
    ASSERT_EQ(propModelsBuild(slots, b.data(), uint32_t(b.size()), &table), slots);
    // Placement 0 fills the last slot: (10, 20, 30) stands at (-2, 4, 6), unturned.
    ASSERT_NE(slots[1], nullptr);
    EXPECT_FLOAT_EQ(slots[1]->pos[0], -2.0f);
    EXPECT_FLOAT_EQ(slots[1]->pos[1], 4.0f);
    EXPECT_FLOAT_EQ(slots[1]->pos[2], 6.0f);
    // Element 3 is the quaternion's scalar part, and 1 there means no rotation.
    EXPECT_FLOAT_EQ(slots[1]->quat[3], 1.0f);
    ASSERT_NE(slots[0], nullptr);
    // Positions shrink to a fifth and x changes sign: -500 becomes 100, and 700 becomes 140.
    EXPECT_FLOAT_EQ(slots[0]->pos[0], 100.0f);
    EXPECT_FLOAT_EQ(slots[0]->pos[2], 140.0f);
    // A quaternion holds the half angle, so a turn of 1.5 about y gives sin(0.75) in the y
    // element.
    EXPECT_NEAR(slots[0]->quat[1], std::sin(0.75f), 1e-6f);
    // The point list the writer put after the placements is the one the block names.
    const uint8_t* points = propBlockPointList(b.data(), uint32_t(b.size()));
    ASSERT_NE(points, nullptr);
    uint32_t n;
    float second[3];
    std::memcpy(&n, points, 4);
    // Skips the count and the first point to read the second, (4, 5, 6), whose z is the 6 expected
    // below.
    std::memcpy(second, points + 4 + 12, 12);
    EXPECT_EQ(n, 2u);
    EXPECT_FLOAT_EQ(second[2], 6.0f);
    // Freeing takes the same block again, so its bytes must be kept until the slots are released.
    propModelsFree(slots, b.data(), uint32_t(b.size()));
}

TEST_F(PropwLoad, TheWalkOutPropsAllStandOnTheGround) {
    const PackBytes b = propwBuild(presWalkOutProps());
    // The table claims PRES_MESHES entries but the fixture supplies two pointers, so the constant
    // can't grow past 2 without more meshes there.
    const PropMeshTable table{PRES_MESHES, meshes};
    ObjModel* slots[PROPW_MAX] = {};
    propModelsBuild(slots, b.data(), uint32_t(b.size()), &table);
    // The props fill slots 0 to n - 1. The loader's reversed order doesn't matter here because
    // every slot faces the same bounds.
    const uint32_t n = uint32_t(presWalkOutProps().placements.size());
    ASSERT_GT(n, 0u);
    for (uint32_t i = 0; i < n; i++) {
        ASSERT_NE(slots[i], nullptr) << i;
        EXPECT_FLOAT_EQ(slots[i]->pos[1], 0.0f) << i;
        // Behind the near touchline, inside the ground: the scene stands at a
        // fifth of the pitch's units.
        EXPECT_GT(slots[i]->pos[2], 8729.0f * 0.2f) << i;
        // In scene units the allowed band runs from 1745.8 to 2104.2, with both ends excluded.
        EXPECT_LT(slots[i]->pos[2], 10521.0f * 0.2f) << i;
    }
    propModelsFree(slots, b.data(), uint32_t(b.size()));
}

// The flag: a still root at the post's head and the cloth below it.
struct Flag {
    // The links set in the constructor point into this array, so a copied Flag would still refer
    // to the nodes of the one it came from.
    AnimNode nodes[PRES_FLAG_NODES]{};
    AnimTrack track{};
    PackBytes clip;
    explicit Flag(const ClipwNodeClip& c) : clip(clipwNodeBuild(c)) {
        nodes[0].flags = ANIM_NODE_ROOT;
        // `next` gives the list order that the clip's nodes are matched to, while `parent` is what
        // carries the root's transform down to the cloth.
        nodes[0].next = &nodes[1];
        nodes[1].parent = &nodes[0];
        track.first = &nodes[0];
    }
    // Poses the nodes at time `t`, or returns false if the builder wrote nothing or the game's
    // check refuses the clip for this node list.
    bool at(float t) {
        if (clip.empty() || !animClipCheck(clip.data(), uint32_t(clip.size()), track.first)) return false;
        track.clip = clip.data();
        // The clip's length is the float at byte 8 of its header.
        std::memcpy(&track.duration, clip.data() + 8, 4);
        track.time = t;
        track.started = 0;
        // A step of 0 samples the pose at `t` without moving time on. World transforms come after
        // it because they are built from the local ones it writes.
        animStep(&track, 0);
        animBuildWorld(&track);
        return true;
    }
};

TEST(ClipwNode, TheFlagClipDrivesTheClothThroughThePlayer) {
    // Keys of the raise: 0 at -60, 90 at -480, 120 at -500, 150 at -500.
    struct Case { float t, y; } const cases[] = {
        {0, -60}, {45, -270}, {90, -480}, {105, -490}, {150, -500}, {400, -500}, {-5, -60},
    };
    // Values between keys are linear: 45 is halfway from -60 to -480, giving -270. Times outside
    // the clip hold the nearest end, so 400 reads -500 and -5 reads -60.
    for (const Case& c : cases) {
        Flag f(presFlagRaise());
        ASSERT_TRUE(f.at(c.t)) << c.t;
        EXPECT_NEAR(f.nodes[1].localPos[1], c.y, 1e-3f) << c.t;
        // World and local heights agree only because the root stays at the origin.
        EXPECT_NEAR(f.nodes[1].worldPos[1], c.y, 1e-3f) << c.t;
        EXPECT_FLOAT_EQ(f.nodes[0].localPos[1], 0.0f) << c.t;
    }
    // The swing at the top: turned about y by 0.15 at frame 90, back to none at 150.
    Flag f(presFlagRaise());
    ASSERT_TRUE(f.at(90));
    // Half of the 0.15 turn goes into the quaternion, hence sin(0.075).
    EXPECT_NEAR(f.nodes[1].localRot[1], std::sin(0.075f), 1e-5f);
    ASSERT_TRUE(f.at(150));
    EXPECT_NEAR(f.nodes[1].localRot[1], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(f.track.duration, 150.0f);
}

TEST(ClipwNode, PosesAndTimesThatDisagreeWriteNothing) {
    // A sound clip has one more pose than it has end times, since the first pose stands at time 0.
    // The last case cuts the poses to one to keep that balance, so it is refused for having no
    // segment at all.
    const ClipwNodeClip good = presFlagRaise();
    struct Case {
        const char* what;
        std::function<void(ClipwNodeClip&)> spoil;
    } const cases[] = {
        {"no nodes", [](ClipwNodeClip& c) { c.nodes = 0; }},
        {"a pose short", [](ClipwNodeClip& c) { c.keys.pop_back(); }},
        {"a node short", [](ClipwNodeClip& c) { c.keys[1].pop_back(); }},
        {"times not rising", [](ClipwNodeClip& c) { c.endTimes[1] = c.endTimes[0]; }},
        {"first segment of length 0", [](ClipwNodeClip& c) { c.endTimes[0] = 0.0f; }},
        {"no times", [](ClipwNodeClip& c) { c.endTimes.clear(); c.keys.resize(1); }},
    };
    for (const Case& c : cases) {
        ClipwNodeClip clip = good;
        c.spoil(clip);
        EXPECT_TRUE(clipwNodeBuild(clip).empty()) << c.what;
    }
    // A clip for two nodes does not fit a list of three: the game's check refuses it.
    const PackBytes b = clipwNodeBuild(good);
    AnimNode three[3]{};
    three[0].flags = ANIM_NODE_ROOT;
    three[0].next = &three[1];
    three[1].next = &three[2];
    // The three-node tree is otherwise properly linked, leaving the node count as the mismatch.
    three[1].parent = three[2].parent = &three[0];
    EXPECT_FALSE(animClipCheck(b.data(), uint32_t(b.size()), &three[0]));
}

// Each prop mesh stands on its placement's ground (y up is negative), rises
// above it, and writes as a model file.
TEST(PresDress, ThePropMeshesStandOnTheGround) {
    for (int mesh = 0; mesh < PRES_MESHES; mesh++) {
        const MdlwModel m = presPropModel(PresMesh(mesh));
        // With up negative, the largest y is the lowest point, so `low` gathers the maximum and
        // `high` the minimum. A mesh with no vertices keeps these starting values and fails both
        // checks.
        float low = -1e9f, high = 1e9f;
        for (const MdlwPart& p : m.parts)
            for (const MdlwVertex& v : p.vertices) {
                low = std::max(low, v.pos[1]);
                high = std::min(high, v.pos[1]);
            }
        EXPECT_FLOAT_EQ(low, 0.0f) << mesh;
        EXPECT_LT(high, -50.0f) << mesh;
        EXPECT_FALSE(mdlwBuild(m).empty()) << mesh;
    }
}

TEST(PresDress, TheShippedDressingPassesItsChecker) {
    int checks = 0;
    const std::vector<std::string> faults = presDressCheck(&checks);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0]);
    // An empty fault list would also result if nothing had been examined, so the number of checks
    // run is pinned as well.
    EXPECT_EQ(checks, 3);
}

}  // namespace
