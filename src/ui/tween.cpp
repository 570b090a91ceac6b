#include "ui/tween.h"

void ovlTweenSetTarget(Tween* t, int16_t target) {
    if (!t) return;
    t->target = target;
    t->counter = 0;
}

void ovlTweenSetSteps(Tween* t, int16_t steps) {
    if (!t) return;
    t->steps = steps;
    t->counter = 0;
}

int16_t ovlTweenStep(Tween* t) {
    if (!t) return 0;
    // 32-bit arithmetic on the sign-extended fields: a distance of two i16
    // values may not fit in 16 bits.
    const int32_t c = int32_t(t->counter) + 1;
    if (c >= int32_t(t->steps)) {
        t->value = t->target;  // the counter stays where it was
        return t->value;
    }
    const int32_t target = t->target;
    const int32_t delta = (target - int32_t(t->value)) / (int32_t(t->steps) - c);
    int32_t v = int32_t(t->value) + delta;
    if ((delta < 0 && v < target) || (delta > 0 && v > target)) v = target;
    t->value = int16_t(v);
    t->counter = int16_t(c);
    return t->value;
}

int ovlTweenIsMoving(const Tween* t) { return t && t->value != t->target ? 1 : 0; }
int16_t ovlTweenGet(const Tween* t) { return t ? t->value : 0; }
