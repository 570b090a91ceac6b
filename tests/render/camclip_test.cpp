// Camera clip player: the clip check, time wrapping, key segments, the
// compact encodings and the rotation interpolation shared with node clips.
#include "render/camclip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "clipwrite.h"
#include "runtime/fade.h"

namespace {

// Byte 16 of the header holds the offset of the key table, counted from the start of the clip. The
// bytes are copied out because a byte buffer can't be read through a uint32_t pointer.
uint32_t readTable(const PackBytes& b) {
    uint32_t t;
    std::memcpy(&t, b.data() + 16, 4);
    return t;
}

// Eye from (0, 0, 0) at time 0 to (100, 0, 0) at 100, field of view 0.5 to 1.5.
PackBytes straightClip(bool loop, uint32_t mask = CLIPW_POS | CLIPW_FOV) {
    ClipwClip c;
    c.loop = loop;
    c.mask = mask;
    // One end time makes one segment and takes two key records: n end times go with n + 1 records.
    c.endTimes = {100.0f};
    c.keys.resize(2);
    c.keys[0].fov = 0.5f;
    c.keys[1].pos[0] = 100.0f;
    c.keys[1].fov = 1.5f;
    return clipwBuild(c);
}

struct CamClipTest : ::testing::Test {
    CamClipPlayer pl{};
    // The frame time scale is global state. Without the reset, the scale of 2 that one test sets
    // would halve the advance in the tests that run after it.
    void SetUp() override { sysResetFrameTimeScale(); }
    // Checks the clip, then starts it and hands back the start's result. A failed check is
    // recorded but does not stop the test. The caller keeps the bytes alive while it steps the
    // player.
    int startAt(const PackBytes& b, float t) {
        EXPECT_TRUE(camClipCheck(b.data(), uint32_t(b.size())));
        return camClipStart(&pl, b.data(), t);
    }
};

// Time is 100 units long and the eye moves 100 along x, so the eye's x equals the time. Looping
// wraps the start time into the clip: 130 becomes 30 and -10 becomes 90. Without looping it is
// clamped to 0 or 100, and the step returns 1 once the time stands at the end, even when it
// started exactly there.
TEST_F(CamClipTest, WrapsLoopsAndHoldsEndsByMode) {
    struct Case { bool loop; float start; float time; int result; } const cases[] = {
        {true, 130.0f, 30.0f, 0}, {true, -10.0f, 90.0f, 0}, {true, 40.0f, 40.0f, 0},
        {false, 130.0f, 100.0f, 1}, {false, -10.0f, 0.0f, 0}, {false, 100.0f, 100.0f, 1},
    };
    for (const Case& c : cases) {
        const PackBytes b = straightClip(c.loop);
        // Each case needs an empty player. The new buffer may land at the address of the previous
        // one, and a start on the clip already playing keeps the old time.
        pl = CamClipPlayer{};
        // A valid clip that does not loop also returns 0 here, so 0 from the start does not by
        // itself mean a refused clip.
        EXPECT_EQ(startAt(b, c.start), c.loop ? 1 : 0);
        EXPECT_EQ(camClipStep(&pl, c.loop), c.result) << c.start;
        EXPECT_FLOAT_EQ(pl.time, c.time) << c.start;
        // The view follows the eye: at x the last row is -x.
        EXPECT_NEAR(pl.view[12], -c.time, 1e-3f) << c.start;
    }
}

// The first step shows 95 without advancing. The second would reach 105, is held at 100 and
// returns 1; the third returns 1 again, so the result is a state and not a one-time event.
TEST_F(CamClipTest, EndedClipReportsEveryStepAndStays) {
    const PackBytes b = straightClip(false);
    startAt(b, 95.0f);
    pl.speed = 10.0f;
    EXPECT_EQ(camClipStep(&pl, 0), 0);
    EXPECT_EQ(camClipStep(&pl, 0), 1);
    EXPECT_EQ(camClipStep(&pl, 0), 1);
    EXPECT_FLOAT_EQ(pl.time, 100.0f);
}

// The first step after a start shows the start time unchanged, so the first frame is not lost.
// Later steps add speed / frame scale: 20 + 6 / 2 = 23.
TEST_F(CamClipTest, FirstStepShowsStartTimeThenSpeedOverFrameScale) {
    const PackBytes b = straightClip(true);
    startAt(b, 20.0f);
    pl.speed = 6.0f;
    sysSetFrameTimeScale(2.0f);
    camClipStep(&pl, 1);
    EXPECT_FLOAT_EQ(pl.time, 20.0f);
    camClipStep(&pl, 1);
    EXPECT_FLOAT_EQ(pl.time, 23.0f);
    // Setting the time acts like a start: the next step shows exactly 50 and adds no speed. Half
    // way through the clip, fov is 0.5 + 0.5 * (1.5 - 0.5) = 1.
    camClipSetTime(&pl, 50.0f);
    camClipStep(&pl, 1);
    EXPECT_FLOAT_EQ(pl.time, 50.0f);
    EXPECT_FLOAT_EQ(pl.fov, 1.0f);
    EXPECT_NEAR(pl.view[12], -50.0f, 1e-3f);
}

TEST_F(CamClipTest, RestartOfThePlayingClipKeepsItsTime) {
    const PackBytes b = straightClip(true);
    startAt(b, 20.0f);
    camClipStep(&pl, 1);
    // The player already holds this clip, so the start time of 70 is ignored and playback goes on
    // from 20. To really restart a clip, clear the player first or set its time.
    EXPECT_EQ(camClipStart(&pl, b.data(), 70.0f), 1);
    EXPECT_FLOAT_EQ(pl.time, 20.0f);
    EXPECT_EQ(pl.started, 1);
}

TEST_F(CamClipTest, StillMaskPlaysTheStaticRecord) {
    ClipwClip c;
    // With no bit in the mask no channel is animated, so every value must come from the static
    // record, which the writer fills from key 0. Time 5 therefore changes nothing.
    c.mask = 0;
    c.endTimes = {10.0f};
    c.keys.resize(2);
    c.keys[0].pos[0] = 1.0f;
    c.keys[0].pos[1] = 2.0f;
    c.keys[0].pos[2] = 3.0f;
    c.keys[0].fov = 0.7f;
    c.keys[0].nearClip = 12.0f;
    c.keys[0].farClip = 9000.0f;
    c.keys[0].v8 = 4.0f;
    const PackBytes b = clipwBuild(c);
    startAt(b, 5.0f);
    camClipStep(&pl, 0);
    EXPECT_FLOAT_EQ(pl.fov, 0.7f);
    EXPECT_FLOAT_EQ(pl.nearClip, 12.0f);
    EXPECT_FLOAT_EQ(pl.farClip, 9000.0f);
    EXPECT_FLOAT_EQ(pl.value8, 4.0f);
    // The orientation is the identity, so the last row of the view is just the negated eye
    // position.
    const float last[4] = {-1.0f, -2.0f, -3.0f, 1.0f};
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(pl.view[12 + i], last[i]) << i;
    EXPECT_FLOAT_EQ(pl.view[0], 1.0f);
}

TEST_F(CamClipTest, MiddleSegmentOfThreeAndEqualTimesHoldKeyA) {
    ClipwClip c;
    c.mask = CLIPW_FOV;
    // Three segments: 0 to 10, 10 to 20 and 20 to 40. Time 30 falls in the last, between records 2
    // and 3, so it is 10 past key A in a span of 20 and fov is 2 + (4 - 2) * 10 / 20 = 3.
    c.endTimes = {10.0f, 20.0f, 40.0f};
    c.keys.resize(4);
    const float fovs[4] = {0.0f, 1.0f, 2.0f, 4.0f};
    for (int i = 0; i < 4; i++) c.keys[i].fov = fovs[i];
    PackBytes b = clipwBuild(c);
    startAt(b, 30.0f);
    camClipStep(&pl, 0);
    EXPECT_FLOAT_EQ(pl.sinceKeyA, 10.0f);
    EXPECT_FLOAT_EQ(pl.keySpan, 20.0f);
    EXPECT_FLOAT_EQ(pl.fov, 3.0f);
    // The last two end times equal (10, 20, 20) under a duration of 40: past
    // them the last segment has no span and shows its key A.
    const uint32_t table = readTable(b);
    const float twenty = 20.0f;
    // The table starts with the 4-byte count, so the end times sit at +4, +8 and +12, and this
    // overwrites the third. The check still passes: end times may repeat, but not fall.
    std::memcpy(b.data() + table + 12, &twenty, 4);
    ASSERT_TRUE(camClipCheck(b.data(), uint32_t(b.size())));
    // The patched clip lives in the same buffer, so without a cleared player the next start would
    // count as a restart of the playing clip.
    pl = CamClipPlayer{};
    camClipStart(&pl, b.data(), 30.0f);
    camClipStep(&pl, 0);
    EXPECT_FLOAT_EQ(pl.keySpan, 0.0f);
    EXPECT_FLOAT_EQ(pl.fov, 2.0f);
    // Dividing by the zero span would put infinities or NaNs into the view.
    EXPECT_TRUE(std::isfinite(pl.view[0]));
}

// Wrapping a time into a length of 0 has no meaningful remainder. Both the start time of 7 and the
// speed of 1 must end at exactly 0, not at NaN, and the looping step goes on returning 0.
TEST_F(CamClipTest, LoopingClipOfNoLengthStaysAtZero) {
    ClipwClip c;
    c.loop = true;
    c.mask = CLIPW_FOV;
    c.endTimes = {0.0f};
    c.keys.resize(2);
    c.keys[0].fov = 0.25f;
    c.keys[1].fov = 9.0f;
    const PackBytes b = clipwBuild(c);
    startAt(b, 7.0f);
    pl.speed = 1.0f;
    EXPECT_EQ(camClipStep(&pl, 1), 0);
    EXPECT_EQ(pl.time, 0.0f);
    camClipStep(&pl, 1);
    EXPECT_EQ(pl.time, 0.0f);
    // End time 0: record 0 is both keys.
    EXPECT_FLOAT_EQ(pl.fov, 0.25f);
}

TEST_F(CamClipTest, CompactEncodingDecodesHalvesAndShorts) {
    // Head, static record (orientation 4 i16, near/far/v6/v7/v8 halves) then the
    // key table with one end time and two records of eye (3 f32), second (3 halves), fov (half).
    const uint32_t mask = CLIPW_POS | CLIPW_SECOND | CLIPW_FOV;
    // Leaves 24 bytes for the header, which is copied in last because the table offset is known
    // only after the static record is written.
    PackBytes b(24);
    // These writers append the low byte first, and they put no padding between fields.
    auto put16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i))); };
    auto putF = [&](float f) { uint32_t v; std::memcpy(&v, &f, 4); put32(v); };
    put16(0); put16(0); put16(0); put16(32767);         // orientation (0, 0, 0, 1)
    put16(0x4900); put16(0x6400); put16(0); put16(0x3C00); put16(0xC000);  // near 10, far 1024, 6, 7, 8
    // 24 header bytes, 8 of orientation and 5 halves put the table at offset 42. That is not a
    // multiple of four, so the count and the floats of the table are read from unaligned offsets.
    const uint32_t table = uint32_t(b.size());
    put32(1);
    putF(8.0f);
    for (int k = 0; k < 2; k++) {
        putF(k ? 8.0f : 0.0f); putF(0.0f); putF(0.0f);
        put16(0x3C00); put16(0x3800); put16(0);        // second (1, 0.5, 0)
        put16(k ? 0x3C00 : 0);                         // fov 0 then 1
    }
    // The record size is 12 + 6 + 2 = 20: the eye stays in full floats even in the compact
    // encoding, while the second vector and fov are halves.
    const CamClipFile h{CAMCLIP_MAGIC, CAMCLIP_COMPACT, 8.0f, 0, 12 + 6 + 2, table, mask};
    std::memcpy(b.data(), &h, sizeof h);
    // Time 4 of 8 is half way: the eye is at x = 4 and fov at 0.5. The channels outside the mask
    // come from the static record.
    startAt(b, 4.0f);
    camClipStep(&pl, 0);
    EXPECT_FLOAT_EQ(pl.nearClip, 10.0f);
    EXPECT_FLOAT_EQ(pl.farClip, 1024.0f);
    EXPECT_FLOAT_EQ(pl.value7, 1.0f);
    EXPECT_FLOAT_EQ(pl.value8, -2.0f);
    EXPECT_FLOAT_EQ(pl.second[0], 1.0f);
    EXPECT_FLOAT_EQ(pl.second[1], 0.5f);
    EXPECT_FLOAT_EQ(pl.fov, 0.5f);
    EXPECT_NEAR(pl.view[12], -4.0f, 1e-5f);
    EXPECT_NEAR(pl.view[15], 1.0f, 1e-6f);
    // Every shorter length is refused whole.
    for (uint32_t n = 0; n < b.size(); n++) EXPECT_FALSE(camClipCheck(b.data(), n)) << n;
}

// A half has a sign bit, 5 exponent bits with a bias of 15 and 10 fraction bits. 0x4900 has
// exponent 18 and fraction 256, so it is 2^3 * (1 + 256 / 1024) = 10. Every value here is exact in
// a float, hence the exact comparison.
TEST(CamClipHalf, WordsToFloats) {
    struct Case { uint16_t h; float f; } const cases[] = {
        {0x3C00, 1.0f}, {0x0000, 0.0f}, {0x3800, 0.5f}, {0xC000, -2.0f}, {0x4900, 10.0f}, {0x3E00, 1.5f},
    };
    for (const Case& c : cases) EXPECT_EQ(animHalfToFloat(c.h), c.f) << std::hex << c.h;
}

TEST(CamClipCheck, RefusesBrokenClips) {
    const PackBytes good = straightClip(false);
    ASSERT_TRUE(camClipCheck(good.data(), uint32_t(good.size())));
    for (uint32_t n = 0; n < good.size(); n++) EXPECT_FALSE(camClipCheck(good.data(), n)) << n;
    EXPECT_FALSE(camClipCheck(nullptr, 100));
    const uint32_t table = readTable(good);
    // Each case overwrites one 32-bit word of a good clip. The record size is the upper half of
    // the word at 12, and 4 bytes can't hold an eye and a fov, which take 16. The table offset and
    // the key count are chosen so that 32-bit sums and products overflow: 0x40000000 end times of
    // 4 bytes would come out as 0 bytes.
    struct Case { const char* what; uint32_t at; uint32_t word; } const cases[] = {
        {"magic", 0, 0x20011208u},
        {"duration nan", 8, 0x7FC00000u},
        {"duration negative", 8, 0xBF800000u},
        {"record size", 12, 4u << 16},
        {"table past the end", 16, 0xFFFFFFF0u},
        {"key count", table, 0x40000000u},
        {"end time nan", table + 4, 0x7FC00000u},
    };
    for (const Case& c : cases) {
        PackBytes b = good;
        std::memcpy(b.data() + c.at, &c.word, 4);
        EXPECT_FALSE(camClipCheck(b.data(), uint32_t(b.size()))) << c.what;
    }
    // Null is an accepted argument for these calls: it is simply not a valid clip, and its
    // duration is 0.
    EXPECT_FALSE(camClipIsValid(nullptr));
    EXPECT_EQ(animClipDuration(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(animClipDuration(good.data()), 100.0f);
}

TEST(CamClipCheck, FallingEndTimesAreRefused) {
    ClipwClip c;
    c.mask = CLIPW_FOV;
    c.endTimes = {10.0f, 20.0f};
    c.keys.resize(3);
    PackBytes b = clipwBuild(c);
    const uint32_t table = readTable(b);
    const float five = 5.0f;
    // Offset +8 is the second end time, so the times become 10 then 5. The key search relies on
    // times that never fall.
    std::memcpy(b.data() + table + 8, &five, 4);
    EXPECT_FALSE(camClipCheck(b.data(), uint32_t(b.size())));
}

// A key record holds at least the animated channels in their encoding: one
// channel animated, the record exactly its bytes fits, a byte less does not.
TEST(CamClipCheck, KeyRecordOfEachChannelByEncoding) {
    // Bytes per channel, in the order of the mask bits. The compact row halves all of them except
    // the eye, which keeps its 12 bytes.
    const uint32_t full[CLIPW_CHANNELS] = {16, 12, 12, 4, 4, 4, 4, 4, 4};
    const uint32_t compact[CLIPW_CHANNELS] = {8, 12, 6, 2, 2, 2, 2, 2, 2};
    for (int packed = 0; packed < 2; packed++)
        for (int ch = 0; ch < CLIPW_CHANNELS; ch++) {
            const uint32_t mask = 1u << ch, bytes = packed ? compact[ch] : full[ch];
            uint32_t still = 0;
            // The static record holds just the channels that are not animated, so its size is the
            // sum of all the others.
            for (int o = 0; o < CLIPW_CHANNELS; o++) still += o == ch ? 0 : packed ? compact[o] : full[o];
            for (uint32_t record : {bytes, bytes - 1}) {
                PackBytes b(CAMCLIP_HEADER_SIZE + still, 0);
                const uint32_t table = uint32_t(b.size());
                // The file is sized to fit a count, one end time and two records of the size under
                // test. A record one byte short is thus refused for its size and not because the
                // file is cut off. For compact fov, 2 passes and 1 fails.
                b.resize(table + 4 + 4 + 2 * record, 0);
                const uint32_t one = 1;
                const float end = 1.0f;
                std::memcpy(b.data() + table, &one, 4);
                std::memcpy(b.data() + table + 4, &end, 4);
                const CamClipFile h{CAMCLIP_MAGIC, packed ? CAMCLIP_COMPACT : 0u, 1.0f, 0, uint16_t(record), table, mask};
                std::memcpy(b.data(), &h, sizeof h);
                EXPECT_EQ(camClipCheck(b.data(), uint32_t(b.size())), record == bytes ? 1 : 0)
                    << "channel " << ch << (packed ? " compact" : " full") << ", record of " << record;
            }
        }
}

// A refused start does not leave the old clip running: the player's clip becomes null, and a step
// on such a player does nothing harmful and returns 0.
TEST(CamClipStart, InvalidClipDropsThePlayingOne) {
    const PackBytes b = straightClip(true);
    CamClipPlayer pl{};
    EXPECT_EQ(camClipStart(&pl, b.data(), 0.0f), 1);
    PackBytes bad = b;
    bad[0] ^= 1;
    EXPECT_EQ(camClipStart(&pl, bad.data(), 0.0f), 0);
    EXPECT_EQ(pl.clip, nullptr);
    EXPECT_EQ(camClipStep(&pl, 1), 0);
}

// The result is the first index whose time is not less than t, capped at the last index. Time 2
// gives 2, the first of the two equal entries; 4 gives 4, the entry at 5; 13 and 99 give 7, though
// 13 is below the last time and 99 is above it.
TEST(AnimKeySearch, ScanAndBisectionAgree) {
    const float times[8] = {0.0f, 1.0f, 2.0f, 2.0f, 5.0f, 9.0f, 12.0f, 20.0f};
    const uint8_t* base = reinterpret_cast<const uint8_t*>(times);
    struct Case { float t; uint32_t k; } const cases[] = {
        {-1.0f, 0}, {0.0f, 0}, {0.5f, 1}, {2.0f, 2}, {4.0f, 4}, {12.0f, 6}, {13.0f, 7}, {99.0f, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(animSearchKeys(8, base, 4, c.t), c.k) << c.t;
    // Fewer than six: the scan, with the same answers (past the last, the last).
    const uint32_t scan[] = {0, 0, 1, 2, 4, 4, 4, 4};
    // Only the first five times count here, so everything past 5 answers 4.
    for (size_t i = 0; i < std::size(cases); i++) EXPECT_EQ(animSearchKeys(5, base, 4, cases[i].t), scan[i]) << cases[i].t;
    EXPECT_EQ(animSearchKeys(1, base, 4, 99.0f), 0u);
    // With no keys the answer is still 0, so a caller must know there is a key before it reads
    // that entry.
    EXPECT_EQ(animSearchKeys(0, base, 4, 99.0f), 0u);
}

TEST(AnimQuatInterp, ArcsSumsAndEnds) {
    const float a[4] = {0, 0, 0, 1};
    // Quaternions are stored x, y, z, w. A turn by an angle holds the sine and cosine of half of
    // it, so a quarter turn has sin 45° and cos 45°, and the eighth turn expected below has those
    // of π / 8.
    const float quarterY[4] = {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)};
    float out[4];
    // Half-way to a quarter turn is an eighth turn.
    animQuatInterp(a, quarterY, 5.0f, 10.0f, out);
    EXPECT_NEAR(out[1], std::sin(0.125f * 3.14159265f), 1e-6f);
    EXPECT_NEAR(out[3], std::cos(0.125f * 3.14159265f), 1e-6f);
    // d = 0.999995: a plain weighted sum, not renormalised.
    const float nearB[4] = {0, std::sqrt(1.0f - 0.999995f * 0.999995f), 0, 0.999995f};
    // The fraction is 1 / 4, so a weighs 0.75 and b 0.25. The result is very slightly shorter than
    // a unit quaternion.
    animQuatInterp(a, nearB, 1.0f, 4.0f, out);
    EXPECT_FLOAT_EQ(out[3], 0.75f + 0.25f * 0.999995f);
    EXPECT_FLOAT_EQ(out[1], 0.25f * nearB[1]);
    // d < 0 takes the shorter arc, and the end is -b.
    const float negB[4] = {0, -quarterY[1], 0, -quarterY[3]};
    // negB is the same rotation as quarterY with all signs flipped. Its dot product with a is
    // negative, so b is negated first and the result matches the first case.
    animQuatInterp(a, negB, 5.0f, 10.0f, out);
    EXPECT_NEAR(out[1], std::sin(0.125f * 3.14159265f), 1e-6f);
    EXPECT_GT(out[3], 0.9f);
    animQuatInterp(a, negB, 10.0f, 10.0f, out);
    for (int i = 0; i < 4; i++) EXPECT_FLOAT_EQ(out[i], -negB[i]) << i;
    // A general pair: a quarter turn about y and one about z (d = 0.5), half
    // way is their normalised sum.
    const float quarterZ[4] = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};
    animQuatInterp(quarterY, quarterZ, 2.0f, 4.0f, out);
    const float mid[4] = {0, std::sqrt(0.5f), std::sqrt(0.5f), 2 * std::sqrt(0.5f)};
    for (int i = 0; i < 4; i++) EXPECT_NEAR(out[i], mid[i] / std::sqrt(3.0f), 1e-6f) << i;
    // Every component in play: the arc a quarter of the way, against the
    // textbook form sin((1 - f)θ) a + sin(fθ) b over sin θ.
    const double n = std::sqrt(30.0);
    // Both are unit quaternions, as 1 + 4 + 9 + 16 = 30. Their dot product is 28 / 30, far enough
    // from 1 to take the arc and not the plain sum.
    const float ga[4] = {float(1 / n), float(2 / n), float(3 / n), float(4 / n)};
    const float gb[4] = {float(2 / n), float(1 / n), float(4 / n), float(3 / n)};
    animQuatInterp(ga, gb, 1.0f, 4.0f, out);
    double dot = 0;
    for (int i = 0; i < 4; i++) dot += double(ga[i]) * gb[i];
    const double th = std::acos(dot), ka = std::sin(0.75 * th) / std::sin(th), kb = std::sin(0.25 * th) / std::sin(th);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(out[i], ka * ga[i] + kb * gb[i], 1e-5) << i;
    // d = 0 (a half turn apart) is not negative: b keeps its sign.
    const float halfX[4] = {1, 0, 0, 0};
    // Were b negated at d = 0, out[0] would come out as -0.707.
    animQuatInterp(a, halfX, 5.0f, 10.0f, out);
    EXPECT_NEAR(out[0], std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(out[3], std::sqrt(0.5f), 1e-6f);
    // No span or no time: a.
    animQuatInterp(a, quarterY, 3.0f, 0.0f, out);
    EXPECT_EQ(out[3], 1.0f);
    animQuatInterp(a, quarterY, 0.0f, 5.0f, out);
    EXPECT_EQ(out[3], 1.0f);
}

}  // namespace
