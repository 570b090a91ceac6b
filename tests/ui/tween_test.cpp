// Value tweens: equal shares of the distance left, the target reached on the
// last step and kept, jumps for 0 or 1 steps, restarts, null tweens.
#include "ui/tween.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns the value after each of count calls. The target is set before the steps here and after
// them in the second test: both setters restart the counter, so either order works.
std::vector<int> walk(int16_t from, int16_t to, int16_t steps, int count) {
    Tween t{from, from, 0, 0};
    ovlTweenSetTarget(&t, to);
    ovlTweenSetSteps(&t, steps);
    std::vector<int> out;
    for (int i = 0; i < count; i++) out.push_back(ovlTweenStep(&t));
    return out;
}

// In the rows with 3 or more steps the distance left is divided by the calls left, and the target
// is reached on call steps - 1. From 0 to 10 with 4 steps: 10 / 3 = 3, then 7 / 2 = 3 gives 6,
// then 4 / 1 lands on 10.
TEST(Tweens, WalkInEqualSharesOfWhatIsLeft) {
    struct Case {
        const char* what;
        int16_t from, to, steps;
        std::vector<int> values;
    };
    const Case kCases[] = {
        {"0 to 10 in 4 steps", 0, 10, 4, {3, 6, 10, 10, 10}},
        {"downwards, truncating toward zero", 10, 0, 4, {7, 4, 0, 0}},
        {"negative to positive", -5, 5, 3, {0, 5, 5}},
        {"one step jumps", 3, 9, 1, {9, 9}},
        {"no steps jump", 3, -9, 0, {-9}},
        {"negative steps jump", 3, 8, -2, {8}},
        {"a share below one waits, then lands", 0, 2, 5, {0, 0, 1, 2, 2}},
        {"the whole i16 range: a distance past 16 bits", -32768, 32767, 3, {-1, 32767, 32767}},
    };
    // The row's length sets the number of calls, so entries after the first arrival check that the
    // value stays put.
    for (const Case& c : kCases) EXPECT_EQ(walk(c.from, c.to, c.steps, int(c.values.size())), c.values) << c.what;
}

TEST(Tweens, SettersRestartTheCounterAndMovingFollowsTheValue) {
    Tween t{0, 0, 0, 0};
    EXPECT_EQ(ovlTweenIsMoving(&t), 0);
    ovlTweenSetSteps(&t, 4);
    ovlTweenSetTarget(&t, 10);
    EXPECT_EQ(ovlTweenIsMoving(&t), 1);
    EXPECT_EQ(ovlTweenStep(&t), 3);
    EXPECT_EQ(t.counter, 1);
    ovlTweenSetTarget(&t, 0);  // a new target: four steps again from 3
    EXPECT_EQ(t.counter, 0);
    EXPECT_EQ(ovlTweenStep(&t), 2);
    EXPECT_EQ(ovlTweenStep(&t), 1);
    EXPECT_EQ(ovlTweenStep(&t), 0);
    EXPECT_EQ(ovlTweenIsMoving(&t), 0);
    EXPECT_EQ(t.counter, 3) << "the landing step keeps the counter";
    EXPECT_EQ(ovlTweenGet(&t), 0);
    // A nonzero counter set by hand, so the 0 below can only come from ovlTweenSetSteps.
    t.counter = 2;
    ovlTweenSetSteps(&t, 6);
    EXPECT_EQ(t.steps, 6);
    EXPECT_EQ(t.counter, 0);
    // A null tween is ignored and reads as 0.
    ovlTweenSetTarget(nullptr, 5);
    ovlTweenSetSteps(nullptr, 5);
    EXPECT_EQ(ovlTweenStep(nullptr), 0);
    EXPECT_EQ(ovlTweenIsMoving(nullptr), 0);
    EXPECT_EQ(ovlTweenGet(nullptr), 0);
}

}  // namespace
