/*
 * Checks three groups of helpers: a 16-bit angle taken from an integer vector, normalising and
 * square root, and a check on blocks that hold a table of offsets. The angle tests go from the
 * table's entries to exact vectors and then to a sweep against atan2. The block tests build small
 * byte images, pass them to sysRelocateOffsets, and then resolve offsets with sysBlockRef.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/mathlib.h"

// Entry i is atan(i/256) in 4096ths of a turn, floored, then times 16. For i = 256 that is 512 x
// 16 = 8192. The 1e-9 keeps a value that should be exactly 512 from flooring to 511.
TEST(MathAngle, AtanTableStepsOfSixteen) {
    for (int i = 0; i <= 256; i++) {
        long double x = std::atan(static_cast<long double>(i) / 256) * 4096 / (2 * 3.14159265358979323846L);
        uint16_t want = static_cast<uint16_t>(16 * static_cast<int>(std::floor(x + 1e-9L)));
        EXPECT_EQ(sysAtanTable[i], want) << "entry " << i;
    }
    EXPECT_EQ(sysAtanTable[256], 8192) << "one eighth of a turn";
}

// Angles run from the b axis towards a, 65536 to the turn, so (5, 0) is 16384. For (4, 1000) the
// index is 4 x 256 / 1000 = 1, whose entry is 32; mirroring a gives 65536 - 32 = 65504. (-1, 1000)
// has index 0 and must come out as 0, not 65536.
TEST(MathAngle, AnglesOfVectors) {
    struct Case {
        int32_t a, b;
        uint16_t angle;
    };
    const Case cases[] = {
        {0, 0, 0},          {0, 5, 0},          {5, 0, 16384},     {0, -5, 32768},        {-5, 0, 49152},
        {5, 5, 8192},       {-1, 1000, 0},      {5, -5, 24576},    {-5, -5, 40960},       {-5, 5, 57344},
        {4, 1000, 32},      {1000, 4, 16352},   {1000, -4, 16416}, {4, -1000, 32736},     {-4, -1000, 32800},
        {-1000, -4, 49120}, {-1000, 4, 49184},  {-4, 1000, 65504},
        // Components too large for small x 256 are halved together.
        {INT32_MAX, INT32_MAX, 8192}, {INT32_MIN, 0, 49152}, {0, INT32_MIN, 32768},
        {INT32_MIN, INT32_MIN, 40960},
    };
    for (const Case& c : cases) EXPECT_EQ(sysAngleOfVector(c.a, c.b), c.angle) << c.a << ", " << c.b;
    // Scaling both components far past 2^24 keeps the angle.
    EXPECT_EQ(sysAngleOfVector(300, 700), sysAngleOfVector(300 << 20, 700 << 20));
}

TEST(MathAngle, WithinOneTableIndexOfTheTrueAngle) {
    const double turn = 65536.0 / (2 * 3.14159265358979323846);
    // deg counts tenths of a degree, so the sweep covers one turn in steps of 0.7 degrees.
    for (int deg = 0; deg < 3600; deg += 7) {
        double r = deg * 3.14159265358979323846 / 1800;
        int32_t a = static_cast<int32_t>(std::lround(std::sin(r) * 1e6));
        int32_t b = static_cast<int32_t>(std::lround(std::cos(r) * 1e6));
        double want = std::atan2(static_cast<double>(a), static_cast<double>(b)) * turn;
        // atan2 gives -32768 to 32768 here; the negative half moves up to match the unsigned
        // angle.
        if (want < 0) want += 65536;
        double diff = std::fabs(want - sysAngleOfVector(a, b));
        // Angles on either side of 0 are close: 65530 against 0 differs by 6, not 65530.
        if (diff > 32768) diff = 65536 - diff;
        // One index step (about 41 units near 0) plus the table's 16-unit floor.
        EXPECT_LE(diff, 58.0) << "tenth degree " << deg;
    }
}

TEST(MathVector, NormaliseAndRoot) {
    // The nines show that a zero vector still gets its result written.
    float out[3] = {9, 9, 9};
    const float zero[3] = {0, 0, 0};
    EXPECT_EQ(sysVecNormalize(out, zero), 0.0f);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    const float v[3] = {3, 0, -4};
    EXPECT_FLOAT_EQ(sysVecNormalize(out, v), 5.0f);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_FLOAT_EQ(out[2], -0.8f);
    // Squares that vanish: the length comes out 0 and nothing is divided by it.
    const float tiny[3] = {1e-30f, 0, 0};
    // out[0] is 0.6 from the call before; the 9 makes sure the 0 comes from this one.
    out[0] = 9;
    EXPECT_EQ(sysVecNormalize(out, tiny), 0.0f);
    EXPECT_EQ(out[0], 0.0f);
    float same[3] = {0, 2, 0};
    EXPECT_FLOAT_EQ(sysVecNormalize(same, same), 2.0f) << "in place";
    EXPECT_FLOAT_EQ(same[1], 1.0f);
    EXPECT_DOUBLE_EQ(sysSqrtF(2.25f), 1.5);
}

namespace {
// A raw byte image; put copies a 32-bit word to a byte offset and needs at + 4 to lie within
// bytes.
struct Block {
    std::vector<uint8_t> bytes;
    void put(size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
};
// count, table offset, then the table at 8 and payload after it.
Block makeBlock(uint32_t count, uint32_t table, std::vector<uint32_t> refs, size_t size) {
    Block b{std::vector<uint8_t>(size, 0xee)};
    b.put(0, count);
    b.put(4, table);
    // Writes the refs given, not count of them, so a case can claim a longer table than it holds:
    // count 4 at 56 claims 72 bytes of a 64-byte block.
    for (size_t i = 0; i < refs.size(); i++) b.put(table + 4 * i, refs[i]);
    return b;
}
}  // namespace

TEST(BlockRelocation, ReferencesInsideTheBlockOnly) {
    struct Case {
        const char* name;
        uint32_t count, table;
        std::vector<uint32_t> refs;
        size_t size;
        bool accepted;
    };
    // The wrapping count times 4 is 0x100000004, which cut to 32 bits is 4 and would seem to fit.
    const Case cases[] = {
        {"refs inside, one null", 3, 8, {20, 0, 63}, 64, true},
        {"no references", 0, 8, {}, 8, true},
        {"ref at the end", 2, 8, {20, 64}, 64, false},
        {"ref far outside", 1, 8, {0x7fffffff}, 64, false},
        {"table runs past the end", 4, 56, {20, 20}, 64, false},
        {"table starts outside", 1, 100, {}, 64, false},
        {"count wraps the bound", 0x40000001, 8, {20}, 64, false},
        {"header cut short", 0, 0, {}, 4, false},
    };
    for (const Case& c : cases) {
        // Four bytes cannot hold the two header words, so that case skips makeBlock.
        Block b = c.size >= 8 ? makeBlock(c.count, c.table, c.refs, c.size) : Block{std::vector<uint8_t>(c.size, 0)};
        const std::vector<uint8_t> before = b.bytes;
        void* r = sysRelocateOffsets(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        EXPECT_EQ(r, c.accepted ? b.bytes.data() : nullptr) << c.name;
        EXPECT_EQ(b.bytes, before) << c.name << ": nothing written through the references";
    }
    EXPECT_EQ(sysRelocateOffsets(nullptr, 64), nullptr);
}

TEST(BlockRelocation, ReferencesResolveToAddresses) {
    Block b = makeBlock(2, 8, {20, 0}, 64);
    uint8_t* base = b.bytes.data();
    ASSERT_EQ(sysRelocateOffsets(base, 64), base);
    // The table keeps offsets; an address is made on request, and 63 is the last offset a 64-byte
    // block can resolve.
    EXPECT_EQ(sysBlockRef(base, 64, 20), base + 20);
    EXPECT_EQ(sysBlockRef(base, 64, 0), nullptr) << "0 stays null";
    EXPECT_EQ(sysBlockRef(base, 64, 63), base + 63);
    EXPECT_EQ(sysBlockRef(base, 64, 64), nullptr);
    EXPECT_EQ(sysBlockRef(nullptr, 64, 8), nullptr);
}
