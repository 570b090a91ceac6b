// The curve allowance of an aim: turned against the ball's curve side by
// (896 + a draw below 64) x k / curve amount, untouched (and no draw) for a
// ball without curve.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/camera/aireads/kickaim.h"
#include "match/core/ball.h"
#include "match/core/random.h"
#include "support/reset.h"

namespace {

struct SpinCase {
    const char* name;
    uint16_t curve;
    uint8_t side;
    uint32_t dir;
    int32_t k;
    int32_t sign;  // +1 turned up, -1 turned down, 0 untouched
};

constexpr SpinCase kCases[] = {
    {"no curve keeps the aim", 0, 1, 12345, 40, 0},
    {"curve side 0 turns up", 8, 0, 16384, 24, +1},
    {"curve side 1 turns down", 8, 1, 16384, 24, -1},
    {"any nonzero side byte turns down", 3, 7, 30000, 10, -1},
    {"turning down past 0 wraps", 2, 1, 100, 6, -1},
    {"turning up past a whole turn wraps", 1, 0, 65500, 4, +1},
    {"a negative k turns the other way", 5, 0, 20000, -15, -1},
};

TEST(RecBallSpinAngle, TurnsAgainstTheCurveByTheDrawnAmount) {
    for (const SpinCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c9Reset();
        mtBall->curveCounter = c.curve;
        mtBall->curveSide = c.side;
        mtSetRandomSeed(0x1234567u);
        const uint32_t got = recBallSpinAngle(c.dir, c.k);
        const uint32_t after = mtGetRandomSeed();
        if (c.sign == 0) {
            EXPECT_EQ(got, c.dir);
            EXPECT_EQ(after, 0x1234567u) << "a ball without curve draws nothing";
            continue;
        }
        mtSetRandomSeed(0x1234567u);
        const int32_t r = mtRandom(64);
        EXPECT_EQ(after, mtGetRandomSeed()) << "one draw of the generator";
        const int32_t move = (r + 896) * c.k / int32_t(c.curve);
        const int32_t turn = c.sign * (move < 0 ? -move : move);
        EXPECT_EQ(got, (c.dir + uint32_t(turn)) & 0xffffu);
        EXPECT_LE(got, 0xffffu);
    }
}

// The drawn part spans 896 .. 959: over many draws the turn of a k = c kick
// stays inside it and reaches both ends' neighbourhoods.
TEST(RecBallSpinAngle, DrawSpansItsRange) {
    c9Reset();
    mtBall->curveCounter = 4;
    mtBall->curveSide = 0;
    mtSetRandomSeed(99u);
    int32_t lo = 1 << 30, hi = -1;
    for (int i = 0; i < 2000; i++) {
        const int32_t t = int32_t(recBallSpinAngle(1000, 4)) - 1000;
        lo = t < lo ? t : lo;
        hi = t > hi ? t : hi;
    }
    EXPECT_EQ(lo, 896);
    EXPECT_EQ(hi, 959);
}

}  // namespace
