// The move-value tables agree with the generated motion bank: outside the
// tuned rows and the named zeros every value is its motion's nominal speed
// in whole units (a still motion moving at the smallest, the slowest
// high-table motions at none).
#include <gtest/gtest.h>

#include <set>

#include "motionbank.h"
#include "ui/ui.h"

namespace {

TEST(MoveValuesAndTheBank, EachValueIsItsMotionsSpeed) {
    const std::set<int> kTuned = {1,   2,   3,   4,   111, 451,  677,  681,  953,  955,  164,  683,
                                  874, 352, 351, 1007, 1008, 1010, 1011, 1012, 1013, 1412, 1388, 1403};
    auto namedZero = [](int id) {
        return id == 0 || id == 16 || id == 25 || (id >= 400 && id <= 418) || (id >= 519 && id <= 540) ||
               (id >= 1001 && id <= 1006) || id == 1014 || id == 1018 || (id >= 1310 && id <= 1312) ||
               (id >= 1325 && id <= 1332) || id >= 1426;
    };
    int stillMoving = 0, slowStill = 0;
    for (int id = 0; id <= 1433; id++) {
        if (kTuned.count(id)) continue;
        const uint32_t v = id <= 1006 ? sysMotionMoveValueLow(id) : sysMotionMoveValueHigh(id);
        if (namedZero(id)) {
            EXPECT_EQ(v, 0u) << id;
            continue;
        }
        const int speed = motionBankPlan(id).speedWord;
        const uint32_t largest = id <= 1006 ? 65 : 35;
        uint32_t whole = uint32_t(speed + 128) / 256;
        if (whole > largest) whole = largest;
        if (speed == 0 && v == 256) {
            stillMoving++;
        } else if (id >= 1007 && v == 0 && speed <= 768) {
            slowStill++;
        } else {
            EXPECT_EQ(v, whole << 8) << id << " at speed " << speed;
        }
    }
    EXPECT_LT(stillMoving, 40);
    EXPECT_LT(slowStill, 40);
}

}  // namespace
