#include <gtest/gtest.h>

#include "match/camera/camrandom.h"
#include "match/core/random.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"

namespace {

// The camera's draws follow the match generator's rule (0..n-1, n+1..0 for
// a negative n) from their own seed word, and neither the match's seed nor
// the display stream (the shake's) moves by them.
TEST(CameraRandom, DrawsOnItsOwnSeedAndLeavesTheMatchAndTheDisplayStreamAlone) {
    mtSetRandomSeed(4242);
    sysRandomSeed(0, 777);
    camSetRandomSeed(99);
    int seenHigh = 0;
    for (int i = 0; i < 2000; i++) {
        const int32_t a = camRandom(7), b = camRandom(-5);
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 7);
        ASSERT_LE(b, 0);
        ASSERT_GT(b, -5);
        seenHigh |= a == 6;
    }
    EXPECT_TRUE(seenHigh) << "the top value is drawn";
    EXPECT_EQ(camRandom(0), 0);
    EXPECT_EQ(mtGetRandomSeed(), 4242u);
    EXPECT_EQ(sysRandomState(0), 777u);
    // One seed, one sequence.
    camSetRandomSeed(99);
    const int32_t first = camRandom(1000);
    camSetRandomSeed(99);
    EXPECT_EQ(camRandom(1000), first);
    EXPECT_NE(camGetRandomSeed(), 99u);
}

// Offline the reseed changes nothing; online the camera takes the session's
// shared seed and the match's seed word stays as it was.
TEST(CameraRandom, OnlineReseedTakesTheSharedSeedWithoutTouchingTheMatch) {
    mtSetRandomSeed(31);
    camSetRandomSeed(5);
    NetSharedSeed = 5151;
    netInterimSetActive(0);
    camReseedOnline();
    EXPECT_EQ(camGetRandomSeed(), 5u);
    netInterimSetActive(1);
    camReseedOnline();
    EXPECT_EQ(camGetRandomSeed(), 5151u);
    EXPECT_EQ(mtGetRandomSeed(), 31u);
    netInterimSetActive(0);
}

}  // namespace
