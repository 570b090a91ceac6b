// Value tweens: an integer that walks to its target over a number of steps,
// each step an equal share of the distance left. The owner embeds the record.
#pragma once
#include <cstdint>

struct Tween {
    int16_t value;
    int16_t target;
    int16_t counter;  ///< steps taken
    int16_t steps;    ///< steps to take
};
static_assert(sizeof(Tween) == 8, "four i16 fields");

// Setters ignore a null tween; queries answer 0 for it.
void ovlTweenSetTarget(Tween* tween, int16_t target);  // restarts the counter
void ovlTweenSetSteps(Tween* tween, int16_t steps);    // restarts the counter
int16_t ovlTweenStep(Tween* tween);                     // the new value
int ovlTweenIsMoving(const Tween* tween);               // 1 while value and target differ
int16_t ovlTweenGet(const Tween* tween);
