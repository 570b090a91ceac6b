// Cluster weight curves: curve evaluation, stepping a bound set, the slot
// pool and the set check.
#include "ui/cluster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/memory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Assembles curve sets as raw bytes and runs them through evaluation, stepping and checking. A key
// is one 16-bit word with the frame in the low 11 bits and the value in the 5 above, so key(10,
// 31) is 10 + 63488 = 63498, and a value counts in 32nds of full weight. Keys go into a curve,
// copies of the curve into a set, and a set is bound to a pool slot whose steps write the weights.
// A slot points at the set's bytes, so each test keeps the vector alive while it steps.
uint16_t key(int frame, int value) { return uint16_t(frame | value << 11); }

// The key count comes first and then the keys, each as two bytes with the low byte first. An empty
// list still gives the two-byte count of zero.
Bytes curve(std::initializer_list<uint16_t> keys) {
    Bytes b;
    const uint16_t n = uint16_t(keys.size());
    b.push_back(uint8_t(n));
    b.push_back(uint8_t(n >> 8));
    for (uint16_t k : keys) {
        b.push_back(uint8_t(k));
        b.push_back(uint8_t(k >> 8));
    }
    return b;
}

// A set of `curves` copies of one curve, of `frames` frames.
Bytes curveSet(uint8_t type, uint8_t curves, uint16_t frames, const Bytes& c) {
    // Eight head bytes and one 16-bit offset per curve; the first four bytes stay zero. Offsets
    // count from the start of the set: two curves of two keys start at 12 and 18, since each takes
    // 2 + 4 bytes.
    Bytes b(8 + 2 * curves);
    b[4] = type;
    b[5] = curves;
    std::memcpy(b.data() + 6, &frames, 2);
    for (uint8_t i = 0; i < curves; i++) {
        // Taken before the insert, while the size is still the start of this copy. The insert may
        // move the buffer, so data() is asked for again on each pass.
        const uint16_t at = uint16_t(b.size());
        std::memcpy(b.data() + 8 + 2 * i, &at, 2);
        b.insert(b.end(), c.begin(), c.end());
    }
    return b;
}

TEST(ClusterCurveEval, KeysBeforeBetweenAndAfter) {
    // Frame 5 of the ramp is 31 * 5 / 10 = 15.5, and 15.5 / 32 = 0.484375. Before a first key that
    // comes late, the previous weight counts: at frame 2, with 0.5 before and a key of 0 at frame
    // 4, the result is 0.25. Past the last key its value holds.
    const Bytes ramp = curve({key(0, 0), key(10, 31)});
    const Bytes late = curve({key(4, 16)});
    const Bytes lateZero = curve({key(4, 0), key(8, 8)});
    const Bytes three = curve({key(0, 0), key(10, 10), key(20, 30)});
    struct Case { const Bytes* c; int f; float prev; float want; } const cases[] = {
        {&ramp, 5, 0, 0.484375f},   {&ramp, 0, 0.7f, 0.0f},   {&ramp, 10, 0, 31 / 32.0f}, {&ramp, 11, 0, 31 / 32.0f},
        {&late, 2, 0.5f, 0.5f},     {&late, 9, 0.1f, 0.5f},   {&lateZero, 2, 0.5f, 0.25f}, {&three, 15, 0, 20 / 32.0f},
        {&three, 10, 0, 10 / 32.0f}, {&three, 19, 0, 28 / 32.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(clusterCurveEval(c.c->data(), c.f, c.prev), c.want) << c.f;
    const Bytes empty = curve({});
    // With no key to aim at the result is 0, not the previous weight of 0.5.
    EXPECT_EQ(clusterCurveEval(empty.data(), 3, 0.5f), 0.0f);
    EXPECT_EQ(clusterCurveEval(nullptr, 3, 0.5f), 0.0f);
}

// The pool is shared by the tests, and some leave their slots taken, so it is reset on both sides
// of each one.
struct ClusterSlots : ::testing::Test {
    void SetUp() override {
        memInit();
        clusterWorkPoolReset();
    }
    void TearDown() override { clusterWorkPoolReset(); }
};

TEST_F(ClusterSlots, ThirtyFramesWithoutLoop) {
    // The keys make the value equal to the frame number, so a weight of i / 32 tells which frame
    // was evaluated.
    const Bytes set = curveSet(CLUSTER_CURVE_LINEAR, 2, 30, curve({key(0, 0), key(29, 29)}));
    ASSERT_TRUE(clusterSetCheck(set.data(), uint32_t(set.size())));
    ClusterWork* s = clusterWorkAlloc(2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(clusterWorkBind(s, set.data()), s);
    EXPECT_EQ(clusterWorkFrameCount(s), 30u);
    // The first step evaluates frame 0 without advancing, so 29 steps cover frames 0 to 28. The
    // 30th reaches the last frame, 29, and reports the end; further steps stay there.
    for (int i = 0; i < 29; i++) {
        EXPECT_EQ(clusterWorkStep(s, 0), 0) << i;
        EXPECT_EQ(s->frame, i);
        EXPECT_FLOAT_EQ(s->weights[1], float(i) / 32.0f) << i;
    }
    EXPECT_EQ(clusterWorkStep(s, 0), 1);
    EXPECT_EQ(clusterWorkStep(s, 0), 1);
    EXPECT_EQ(s->frame, 29);
    float out[2];
    clusterWorkCopyWeights(s, out);
    EXPECT_FLOAT_EQ(out[0], 29 / 32.0f);
    // Looping: the last frame starts again at 0, evaluated by the next step.
    EXPECT_EQ(clusterWorkStep(s, 1), 0);
    EXPECT_EQ(s->frame, 0);
    clusterWorkStep(s, 1);
    EXPECT_EQ(s->frame, 0);
    EXPECT_EQ(s->weights[0], 0.0f);
    // The next step evaluates the frame that was set instead of moving past it: 12 / 32, not 13 /
    // 32.
    clusterWorkSetFrame(s, 12);
    clusterWorkStep(s, 1);
    EXPECT_FLOAT_EQ(s->weights[0], 12 / 32.0f);
}

TEST_F(ClusterSlots, BindRulesAndOtherCurveTypes) {
    // One key of 16 at frame 0 gives 0.5 on the whole curve, which tells an evaluated weight from
    // a cleared one.
    const Bytes three = curveSet(CLUSTER_CURVE_LINEAR, 3, 10, curve({key(0, 16)}));
    const Bytes two = curveSet(CLUSTER_CURVE_LINEAR, 2, 10, curve({key(0, 16)}));
    const Bytes step = curveSet(2, 2, 10, curve({key(0, 16)}));
    ClusterWork* s = clusterWorkAlloc(2);
    EXPECT_EQ(clusterWorkStep(s, 0), 1);  // unbound
    // The slot is returned even though the set is refused, so only the set field tells whether the
    // binding took hold.
    EXPECT_EQ(clusterWorkBind(s, three.data()), s);
    EXPECT_EQ(s->set, nullptr);  // three curves for two weights: ignored
    clusterWorkBind(s, two.data());
    clusterWorkStep(s, 0);
    EXPECT_FLOAT_EQ(s->weights[0], 0.5f);
    clusterWorkBind(s, step.data());
    clusterWorkStep(s, 0);
    EXPECT_EQ(s->weights[0], 0.0f);  // not a piecewise-linear set
    clusterWorkBind(s, two.data());
    clusterWorkStep(s, 0);
    // Unbinding clears the weights too: weights[1] was 0.5 from the step before.
    EXPECT_EQ(clusterWorkBind(s, nullptr), nullptr);
    EXPECT_EQ(s->weights[1], 0.0f);
    EXPECT_EQ(clusterWorkFrameCount(s), 0u);
    EXPECT_EQ(clusterWorkStep(nullptr, 0), 1);
    clusterWorkFree(s);
    EXPECT_EQ(clusterWorkStep(s, 0), 1);  // a free slot
}

TEST_F(ClusterSlots, PoolOf105) {
    std::vector<ClusterWork*> got;
    for (int i = 0; i < CLUSTER_WORK_SLOTS; i++) {
        got.push_back(clusterWorkAlloc(uint8_t(i % 4)));
        ASSERT_NE(got.back(), nullptr) << i;
    }
    EXPECT_EQ(clusterWorkAlloc(1), nullptr);  // the 106th
    EXPECT_EQ(got[0]->weights, nullptr);      // no weights for no clusters
    // Slot 17 was taken for 17 % 4 = 1 weight. It is the only free one, so the next request must
    // get it, now with room for three.
    clusterWorkFree(got[17]);
    ClusterWork* again = clusterWorkAlloc(3);
    EXPECT_EQ(again, got[17]);
    EXPECT_EQ(again->count, 3);
    EXPECT_EQ(again->weights[2], 0.0f);
    clusterWorkFree(nullptr);
}

TEST(ClusterSetCheck, RefusesWhatDoesNotFit) {
    const Bytes good = curveSet(CLUSTER_CURVE_LINEAR, 2, 10, curve({key(0, 1), key(5, 2), key(9, 3)}));
    ASSERT_TRUE(clusterSetCheck(good.data(), uint32_t(good.size())));
    // The set is exactly 8 + 4 + 2 * 8 = 28 bytes, so each length from 0 to 27 cuts off something
    // it needs.
    for (uint32_t n = 0; n < good.size(); n++) EXPECT_FALSE(clusterSetCheck(good.data(), n)) << n;
    const Bytes equal = curveSet(CLUSTER_CURVE_LINEAR, 1, 10, curve({key(0, 1), key(5, 2), key(5, 3)}));
    EXPECT_FALSE(clusterSetCheck(equal.data(), uint32_t(equal.size())));
    // The frames rise from the first pair of keys on.
    const Bytes firstPair = curveSet(CLUSTER_CURVE_LINEAR, 1, 10, curve({key(3, 1), key(3, 2), key(9, 3)}));
    EXPECT_FALSE(clusterSetCheck(firstPair.data(), uint32_t(firstPair.size())));
    // An empty curve whose count word ends the set fits it exactly.
    const Bytes empty = curveSet(CLUSTER_CURVE_LINEAR, 1, 10, curve({}));
    EXPECT_EQ(clusterSetCheck(empty.data(), uint32_t(empty.size())), 1);
    EXPECT_EQ(clusterSetCheck(empty.data(), uint32_t(empty.size()) - 1), 0);
    // Other curve types read no curve: the head and offsets alone decide.
    const Bytes other = curveSet(2, 1, 10, curve({key(5, 1), key(5, 2)}));
    EXPECT_EQ(clusterSetCheck(other.data(), uint32_t(other.size())), 1);
    EXPECT_EQ(clusterSetCheck(other.data(), CLUSTER_SET_HEAD + 1), 0) << "its offset table cut";
    Bytes far = good;
    // The low byte of the first curve's offset, which turns 12 into 240, far past the 28 bytes of
    // the set.
    far[8] = 0xF0;
    EXPECT_FALSE(clusterSetCheck(far.data(), uint32_t(far.size())));
    EXPECT_FALSE(clusterSetCheck(nullptr, 100));
}

}  // namespace
