// Model files as the content tools write them, read back through the checked
// reader; damaged copies are refused with the file's name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "mdlwrite.h"
#include "render/model/mdlfile.h"

namespace {

// Checks the model reader against files built in memory by mdlwBuild: sizes, node matrices,
// texture lookup and what mdlCheck refuses. A test fills an MdlwModel, usually through skinned,
// turns it into bytes with build, and may then patch or cut those bytes at positions worked out
// from the header's 32-bit words, which offset reads. check turns the verdict into one string, so
// a test can compare it with "ok" or the exact error line. The patched positions depend on the
// order and size of what the writer emits, so a change to that layout has to be followed here.
MdlwVertex vert(float x, float y, float z, uint8_t bone = 0) {
    MdlwVertex v{};
    v.pos[0] = x;
    v.pos[1] = y;
    v.pos[2] = z;
    v.bone[0] = v.bone[1] = bone;
    v.weight[0] = 255;
    v.normal[2] = 1;
    return v;
}

// Nodes form a chain, each the child of the one before, with 0xFFFF marking the root. Texture
// numbers rise by 3 from 10, which leaves gaps for lookups to miss. The one triangle uses a
// two-bone palette with its second vertex on bone 1. Tests below rely on these counts: 3 vertices,
// 3 indices, 2 palette bones.
MdlwModel skinned(int nodes, int textures) {
    MdlwModel m;
    for (int i = 0; i < nodes; i++) {
        m.nodes.push_back({{0, 0, 0}, {float(i), 0, 0}});
        m.parents.push_back(i == 0 ? 0xFFFF : uint16_t(i - 1));
    }
    m.materials.push_back({MDLW_LIT, {}, {}, {}, 0});
    for (int i = 0; i < textures; i++) m.textures.push_back(uint16_t(10 + 3 * i));
    m.format = MDLW_SKINNED_LIT;
    m.bonesPerVertex = 2;
    MdlwPart p;
    p.palette = {0, uint8_t(nodes > 1 ? 1 : 0)};
    p.cullBox = true;
    p.vertices = {vert(0, 0, 0), vert(1, 0, 0, 1), vert(0, 1, 0)};
    p.triangles = {0, 1, 2};
    m.parts.push_back(p);
    m.groups = 2;
    return m;
}

// A failed build is reported but does not stop the test, so the caller may go on with empty bytes.
PackBytes build(const MdlwModel& m) {
    std::string error;
    PackBytes b = mdlwBuild(m, &error);
    EXPECT_FALSE(b.empty()) << error;
    return b;
}

std::string check(const PackBytes& b) {
    char error[128] = "";
    return mdlCheck(b.data(), uint32_t(b.size()), "ball.mdl", error, sizeof error) ? "ok" : error;
}

// As the callers use them, word 1 is the node table, 3 the textures, 4 the clusters, 5 the index
// data, 6 the commands, 7 the morphs and 8 the bound. memcpy reads a word whatever the alignment
// of the bytes.
uint32_t offset(const PackBytes& b, int field) {
    uint32_t v;
    std::memcpy(&v, b.data() + 4 * field, 4);
    return v;
}

TEST(ModelFile, WrittenFilesCheckAndReadBack) {
    const PackBytes b = build(skinned(3, 4));
    EXPECT_EQ(check(b), "ok");
    EXPECT_EQ(mdlIsValid(b.data()), 1);
    EXPECT_EQ(mdlGetNodeCount(b.data()), 3);
    EXPECT_EQ(mdlGetMorphCount(b.data()), 0);
    EXPECT_EQ(mdlGetGroupCount(b.data()), 2);
    const uint16_t* parents = mdlGetNodeParents(b.data());
    EXPECT_EQ(parents[0], 0xFFFF);
    EXPECT_EQ(parents[2], 1);
    // 96 + 64N + ((T + 7) >> 3) + 64T + 4C + 2G + 66 + 5K
    EXPECT_EQ(mdlInstanceSize(b.data()), 96u + 192 + 1 + 256 + 4 + 4 + 66);
    // That is 452 bytes. The 4 in the third term is not the texture count: the next test has no
    // textures and expects the same term.
    EXPECT_EQ(mdlSharedSize(b.data()), 96u + 192 + 4 * (1 + 24) + 64);
    float m[16];
    mdlNodeMatrix(b.data(), 2, m);
    // Node 2 has x = 2 in its own record and its parent has x = 1. A result of 2, not 3, shows
    // that the matrix is not accumulated down the chain.
    EXPECT_FLOAT_EQ(m[12], 2.0f);
    EXPECT_FLOAT_EQ(m[0], 1.0f);
}

TEST(ModelFile, NoNodesReadsAsOneIdentityRoot) {
    MdlwModel mdl = skinned(0, 0);
    mdl.format = MDLW_RIGID_LIT;
    mdl.bonesPerVertex = 1;
    mdl.parts[0].palette.clear();
    const PackBytes b = build(mdl);
    EXPECT_EQ(check(b), "ok");
    EXPECT_EQ(mdlGetNodeParents(b.data())[0], 0xFFFF);
    // A file with no nodes is sized as if it had one, hence the 64. With no textures both texture
    // terms vanish, since (0 + 7) >> 3 is 0.
    EXPECT_EQ(mdlInstanceSize(b.data()), 96u + 64 + 4 + 4 + 66);
    EXPECT_EQ(mdlSharedSize(b.data()), 96u + 64 + 4 * (1 + 24) + 64);
    float m[16];
    mdlNodeMatrix(b.data(), 0, m);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(m, identity, sizeof m), 0);
}

TEST(ModelFile, RestMatrixAppliesXThenYThenZ) {
    MdlwModel mdl = skinned(1, 0);
    // Two quarter turns tell the orders apart: with Z first, (0, 1, 0) would go to (-1, 0, 0),
    // which X then leaves alone.
    mdl.nodes[0] = {{float(M_PI / 2), 0, float(M_PI / 2)}, {0, 0, 0}};
    const PackBytes b = build(mdl);
    float m[16];
    mdlNodeMatrix(b.data(), 0, m);
    // (0, 1, 0): X takes it to (0, 0, 1), Z leaves that alone.
    const float p[3] = {m[4], m[5], m[6]};
    EXPECT_NEAR(p[0], 0, 1e-6);
    EXPECT_NEAR(p[1], 0, 1e-6);
    EXPECT_NEAR(p[2], 1, 1e-6);
    // (1, 0, 0): X leaves it, Z takes it to (0, 1, 0).
    EXPECT_NEAR(m[0], 0, 1e-6);
    EXPECT_NEAR(m[1], 1, 1e-6);
}

// Three angles at once match the product of the three rotations taken apart.
TEST(ModelFile, RestMatrixIsTheProductOfItsRotations) {
    const float ax = 0.3f, ay = -0.7f, az = 1.1f;
    // Each row is the image of one axis, so vectors multiply from the left and the leftmost factor
    // of rx ry rz acts first.
    const float rx[9] = {1, 0, 0, 0, std::cos(ax), std::sin(ax), 0, -std::sin(ax), std::cos(ax)};
    const float ry[9] = {std::cos(ay), 0, -std::sin(ay), 0, 1, 0, std::sin(ay), 0, std::cos(ay)};
    const float rz[9] = {std::cos(az), std::sin(az), 0, -std::sin(az), std::cos(az), 0, 0, 0, 1};
    auto mul = [](const float* a, const float* b, float* out) {
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 3; c++) out[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
    };
    float xy[9], want[9];
    mul(rx, ry, xy);
    mul(xy, rz, want);
    MdlwModel mdl = skinned(1, 0);
    mdl.nodes[0] = {{ax, ay, az}, {4, 5, 6}};
    const PackBytes b = build(mdl);
    float m[16];
    mdlNodeMatrix(b.data(), 0, m);
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) EXPECT_NEAR(m[4 * r + c], want[3 * r + c], 1e-6) << r << c;
        EXPECT_EQ(m[4 * r + 3], 0.0f);
        // The translation must come through exactly as given, while the rotation gets a tolerance
        // for rounding.
        EXPECT_EQ(m[12 + r], float(4 + r));
    }
    EXPECT_EQ(m[15], 1.0f);
}

TEST(ModelFile, TextureLookupLinearBelowSixBinaryFrom) {
    for (int t : {5, 6, 9}) {
        const PackBytes b = build(skinned(2, t));
        for (int i = 0; i < t; i++) EXPECT_EQ(mdlFindTexture(b.data(), uint16_t(10 + 3 * i)), i) << t;
        // A number that is not in the table gives the table's size, one past the last index. The
        // three misses fall between two entries, below the first and above the last.
        EXPECT_EQ(mdlFindTexture(b.data(), 11), t);
        EXPECT_EQ(mdlFindTexture(b.data(), 0), t);
        EXPECT_EQ(mdlFindTexture(b.data(), 0xFFFF), t);
    }
}

TEST(ModelFile, NullOrWrongMagicIsInvalid) {
    EXPECT_EQ(mdlIsValid(nullptr), 0);
    EXPECT_EQ(mdlInstanceSize(static_cast<const void*>(nullptr)), 96u);
    PackBytes b = build(skinned(2, 1));
    b[0] ^= 1;
    EXPECT_EQ(mdlIsValid(b.data()), 0);
    EXPECT_EQ(mdlInstanceSize(b.data()), 96u);
    EXPECT_EQ(check(b), "ball.mdl: not a model file");
}

// Every damage a file can carry, refused with its own line.
TEST(ModelFile, DamagedFilesAreRefused) {
    const PackBytes good = build(skinned(3, 2));
    const uint32_t nodes = offset(good, 1), textures = offset(good, 3), clusters = offset(good, 4);
    const uint32_t indexData = offset(good, 5), commands = offset(good, 6), bound = offset(good, 8);
    // Commands: material, texture, palette (two bones: 8 bytes), cluster, cull box, list.
    const uint32_t cmMaterial = commands, cmTexture = commands + 4, cmPalette = commands + 8;
    // The cluster command takes bytes 16 to 19 and the cull box the 28 bytes from 20, so the list
    // begins at 48.
    const uint32_t cmCluster = commands + 16, cmList = commands + 20 + 28;
    const uint32_t cluster = clusters + 4 + 4;  // the first record follows its one offset
    struct Case {
        const char* what;
        // The cases hold plain function pointers, so the lambdas cannot capture the offsets and
        // take them as an argument instead.
        void (*damage)(PackBytes&, const uint32_t*);
        const char* line;
    };
    // The lambdas pick these by position, so the order here cannot change alone: o[0] is the node
    // table, o[10] the cluster record. Past a 4-byte head the three nodes take 72 bytes, so o[0] +
    // 4 + 72 + 2 is the parent of node 1, and writing 2 there makes it point forward.
    const uint32_t o[] = {nodes, textures, clusters, indexData, cmMaterial, cmTexture, cmPalette, cmCluster, cmList, bound, cluster};
    static const Case cases[] = {
        {"table offset 0", [](PackBytes& b, const uint32_t*) { std::memset(b.data() + 12, 0, 4); }, "a table offset is 0 or past the end"},
        {"129 nodes", [](PackBytes& b, const uint32_t* o) { uint16_t v = 129; std::memcpy(b.data() + o[0], &v, 2); }, "more than 128 nodes"},
        {"parent after child", [](PackBytes& b, const uint32_t* o) { uint16_t v = 2; std::memcpy(b.data() + o[0] + 4 + 72 + 2, &v, 2); }, "a node's parent is not an earlier node"},
        {"textures not ascending", [](PackBytes& b, const uint32_t* o) { uint16_t v = 10; std::memcpy(b.data() + o[1] + 4, &v, 2); }, "texture numbers not ascending"},
        {"material past table", [](PackBytes& b, const uint32_t* o) { uint16_t v = 1; std::memcpy(b.data() + o[4] + 2, &v, 2); }, "a command names a material past the table"},
        {"texture past table", [](PackBytes& b, const uint32_t* o) { uint16_t v = 2; std::memcpy(b.data() + o[5] + 2, &v, 2); }, "a command names a texture past the table"},
        {"palette bone past nodes", [](PackBytes& b, const uint32_t* o) { b[o[6] + 3] = 3; }, "a palette bone past the nodes"},
        {"20 palette bones", [](PackBytes& b, const uint32_t* o) { b[o[6] + 2] = 20; }, "more than 19 bones in a palette"},
        {"vertex bone past palette", [](PackBytes& b, const uint32_t* o) { b[o[6] + 2] = 1; }, "a vertex bone past its palette"},
        {"cluster past table", [](PackBytes& b, const uint32_t* o) { uint16_t v = 1; std::memcpy(b.data() + o[7] + 2, &v, 2); }, "a command names a cluster past the table"},
        {"cluster vertices past end", [](PackBytes& b, const uint32_t* o) { uint16_t v = 0xFFFF; std::memcpy(b.data() + o[10], &v, 2); }, "a cluster's vertices past the end"},
        {"narrow stride", [](PackBytes& b, const uint32_t* o) { b[o[10] + 2] = 20; }, "a draw's vertex format is wider than its cluster"},
        {"list past index data", [](PackBytes& b, const uint32_t* o) { uint16_t v = 2; std::memcpy(b.data() + o[8] + 2, &v, 2); }, "a draw's indices past the index data"},
        {"vertex range past cluster", [](PackBytes& b, const uint32_t* o) { uint16_t v = 4; std::memcpy(b.data() + o[8] + 6, &v, 2); }, "a draw's vertex range past its cluster"},
        {"index outside range", [](PackBytes& b, const uint32_t* o) { uint16_t v = 3; std::memcpy(b.data() + o[3] + 2, &v, 2); }, "an index outside its draw's vertex range"},
        {"last index outside range", [](PackBytes& b, const uint32_t* o) { uint16_t v = 3; std::memcpy(b.data() + o[3] + 6, &v, 2); }, "an index outside its draw's vertex range"},
        {"hull past end", [](PackBytes& b, const uint32_t* o) { b[o[9]] = 3; uint16_t v = 100; std::memcpy(b.data() + o[9] + 4, &v, 2); }, "hull points past the end"},
    };
    for (const Case& c : cases) {
        PackBytes b = good;
        c.damage(b, o);
        EXPECT_EQ(check(b), std::string("ball.mdl: ") + c.line) << c.what;
    }
    // Cut anywhere, the file is refused, never read past its end.
    for (size_t n = 0; n < good.size(); n += 3) {
        PackBytes cut(good.begin(), good.begin() + long(n));
        char error[128];
        EXPECT_EQ(mdlCheck(cut.data(), uint32_t(cut.size()), "cut", error, sizeof error), 0) << n;
    }
}

// Bone indices are a packed colour: the first bone is its x (byte 2), the
// second its y (byte 1); with two bones a vertex, bytes 0 and 3 go unread.
TEST(ModelFile, VertexBonesAreReadAsThePackedColoursComponents) {
    const PackBytes good = build(skinned(3, 2));
    // The sum is 4 bytes of table head, 4 for the one offset, 8 of record head, then 16 bytes into
    // the vertex.
    const uint32_t bones = offset(good, 4) + 4 + 4 + 8 + 16;  // vertex 0 of the first cluster
    ASSERT_EQ(good[bones + 2], 0);
    struct Case {
        int byte;
        uint8_t value;
        const char* want;
    };
    // The palette has two bones, so 2 is the first index past it. The 9 would be refused too if
    // byte 0 or 3 were read.
    const Case cases[] = {{2, 2, "ball.mdl: a vertex bone past its palette"},
                          {1, 2, "ball.mdl: a vertex bone past its palette"},
                          {0, 9, "ok"},
                          {3, 9, "ok"}};
    for (const Case& c : cases) {
        PackBytes b = good;
        b[bones + size_t(c.byte)] = c.value;
        EXPECT_EQ(check(b), c.want) << "byte " << c.byte;
    }
}

// A hull of one point ending the file exactly checks; one byte less does not.
TEST(ModelFile, HullRecordEndingTheFile) {
    PackBytes b = build(skinned(2, 1));
    const uint32_t bound = offset(b, 8);
    std::memcpy(b.data() + 36, b.data() + 28, 4);  // the group count read from the empty morph table
    b.resize(bound + 24);
    b[bound] = 3;
    const uint16_t one = 1;
    std::memcpy(b.data() + bound + 4, &one, 2);
    EXPECT_EQ(check(b), "ok");
    b.pop_back();
    EXPECT_EQ(check(b), "ball.mdl: hull points past the end");
}

// Two parts: the second's commands are found only by the first's exact lengths.
TEST(ModelFile, TwoPartsAreWalkedCommandByCommand) {
    MdlwModel mdl = skinned(2, 2);
    MdlwPart second = mdl.parts[0];
    second.texture = 1;
    second.palette = {1, 0, 1};
    second.cullBox = false;
    mdl.parts.push_back(second);
    PackBytes b = build(mdl);
    EXPECT_EQ(check(b), "ok");
    // The second part's index past its range is found after the first part's list.
    const uint32_t indexData = offset(b, 5);
    // Each part has 3 indices and the index data a 2-byte head, so index 5 is the last of the
    // second part, and 3 is past its vertices 0 to 2.
    const uint16_t bad = 3;
    std::memcpy(b.data() + indexData + 2 + 2 * 5, &bad, 2);
    EXPECT_EQ(check(b), "ball.mdl: an index outside its draw's vertex range");
}

// A box or sphere record holds 28 bytes; a file cut inside one is refused.
TEST(ModelFile, BoundRecordsCutShort) {
    for (uint8_t kind : {uint8_t(0), uint8_t(1)}) {
        PackBytes b = build(skinned(2, 1));
        const uint32_t bound = offset(b, 8);
        // The cut below drops the bytes after the bound, so the group count is pointed at the
        // morph table, whose zero count stays inside the file.
        std::memcpy(b.data() + 36, b.data() + 28, 4);
        b[bound] = kind;
        b.resize(bound + 28);
        EXPECT_EQ(check(b), "ok") << int(kind);
        b.pop_back();
        EXPECT_EQ(check(b), "ball.mdl: bound past the end") << int(kind);
    }
}

// A morph list appended to the file: one entry naming vertex 2 of three.
TEST(ModelFile, MorphListsAreCheckedEntryByEntry) {
    PackBytes good = build(skinned(2, 1));
    const uint32_t clusters = offset(good, 4), record = clusters + 8, morphs = offset(good, 7);
    const uint32_t list = uint32_t(good.size());
    // The deltas begin at 20 and take 12 bytes for each of 3 vertices: 20 + 36 = 56.
    good.resize(list + 56, 0);  // room for a delta per vertex at +20
    auto put16 = [](PackBytes& b, uint32_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
    auto put32 = [](PackBytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    put16(good, morphs, 1);
    // This offset counts from the cluster record, while those inside the list count from the list
    // itself.
    put32(good, record + 4, list - record);
    put16(good, list, 1);
    put16(good, list + 4, 0);       // morph target 0
    put16(good, list + 6, 1);       // one delta
    put32(good, list + 8, 16);      // its vertex index
    put32(good, list + 12, 20);     // its delta
    put16(good, list + 16, 2);
    EXPECT_EQ(check(good), "ok");
    struct Case {
        uint32_t at;
        int bytes;
        uint32_t value;
        const char* line;
    };
    // Two values miss by a single byte: a delta at 45 and an index at 55 both end at 57, past the
    // 56 bytes. Five entries need 4 + 5 * 12 = 64. 0x7FFFFFF0 plus the record's position exceeds
    // the largest signed 32-bit value, so the check has to hold for sums that big.
    const Case cases[] = {
        {list, 2, 5, "a morph list past the end"},
        {list + 4, 2, 1, "a morph entry names no morph target"},
        {list + 6, 2, 4, "a morph entry of more deltas than vertices"},
        {list + 12, 4, 45, "morph deltas past the end"},
        {list + 8, 4, 55, "a morph index list past the end"},
        {list + 16, 2, 3, "a morph index past its cluster"},
        {record + 4, 4, 0x7FFFFFF0, "a morph list past the end"},
    };
    for (const Case& c : cases) {
        PackBytes b = good;
        if (c.bytes == 2) put16(b, c.at, uint16_t(c.value));
        else put32(b, c.at, c.value);
        EXPECT_EQ(check(b), std::string("ball.mdl: ") + c.line) << c.at - list;
    }
    // A delta per vertex needs no index list.
    put16(good, list + 6, 3);
    // This offset would be refused if it were read. The 3 deltas end exactly at 56, so dropping
    // one byte below cuts into the last.
    put32(good, list + 8, 0x7FFFFFF0);
    EXPECT_EQ(check(good), "ok");
    good.pop_back();
    EXPECT_EQ(check(good), "ball.mdl: morph deltas past the end");
}

TEST(ModelFile, StreamEndsAtFirstOpcodeAboveEighteen) {
    MdlwModel mdl = skinned(2, 1);
    PackBytes b = build(mdl);
    const uint32_t commands = offset(b, 6);
    // A stream of one unknown opcode and no end: nothing after it is read.
    b[commands] = 19;
    EXPECT_EQ(check(b), "ok");
    // Opcode 0 ends the stream at once, so a model that draws nothing still checks.
    b[commands] = 0;
    EXPECT_EQ(check(b), "ok");
}

}  // namespace
