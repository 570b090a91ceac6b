// The fixed camera positions measured against a person and ranked.
#include "ui/campos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "match/core/person.h"

namespace {

constexpr int kPerson = 5;

void place(float x, float z, uint16_t facing) {
    mtPersonsReset();
    mtPersons[kPerson].pos[0] = x;
    mtPersons[kPerson].pos[2] = z;
    mtPersons[kPerson].facing = facing;
}

int at(const uint8_t order[CAM_POS_COUNT], int n) {
    return int(std::find(order, order + CAM_POS_COUNT, uint8_t(n)) - order);
}

struct Spot {
    float x, z;
    uint16_t facing, angle;
};
constexpr Spot kSpots[] = {{0, 0, 0, 0},         {0, 0, 16384, 40000}, {-5000, 3000, 49152, 100},
                           {12000, -8000, 300, 65535}, {-13000, 9000, 32768, 20000}};

TEST(CameraPositions, EveryOrderRisesByKeyWithPositionsZeroAndTwoTogether) {
    for (const Spot& s : kSpots) {
        place(s.x, s.z, s.facing);
        uint8_t byAngle[CAM_POS_COUNT], byFacing[CAM_POS_COUNT], byDistance[CAM_POS_COUNT];
        camPosSortByAngle(kPerson, s.angle, byAngle);
        camPosSortByFacing(kPerson, s.angle, byFacing);
        camPosSortByDistance(kPerson, byDistance);
        auto angleKey = [&](int n) { return std::abs(int(s.angle) - int(camPosAngleFrom(kPerson, n))); };
        auto facingKey = [&](int n) { return std::abs(int(s.angle) - int(uint16_t(camPosFacingDiff(kPerson, n)))); };
        auto distKey = [&](int n) { return camPosDistance(kPerson, n); };
        const uint8_t* orders[] = {byAngle, byFacing, byDistance};
        for (int k = 0; k < 3; k++) {
            const uint8_t* o = orders[k];
            for (int i = 1; i < CAM_POS_COUNT; i++) {
                const int a = o[i - 1], b = o[i];
                const int ka = k == 0 ? angleKey(a) : k == 1 ? facingKey(a) : distKey(a);
                const int kb = k == 0 ? angleKey(b) : k == 1 ? facingKey(b) : distKey(b);
                ASSERT_TRUE(ka < kb || (ka == kb && a < b)) << "order " << k << " at " << i << " spot " << s.x;
            }
            // Position 1 stands over the same ground as 0 and 2 (only higher),
            // so the three sort as one run, 0 first.
            EXPECT_EQ(at(o, 1), at(o, 0) + 1) << "order " << k << " spot " << s.x << "," << s.z;
            EXPECT_EQ(at(o, 2), at(o, 0) + 2) << "order " << k << " spot " << s.x << "," << s.z;
        }
    }
}

TEST(CameraPositions, MeasuresFromTheCentreSpot) {
    place(0, 0, 0);
    EXPECT_EQ(camPosDistance(kPerson, 0), 16640);
    EXPECT_EQ(camPosDistance(kPerson, 10), 19968);
    EXPECT_EQ(camPosDistance(kPerson, 0), camPosDistance(kPerson, 18));
    // Straight ahead of and behind the centre spot, a half turn apart.
    EXPECT_EQ(uint16_t(camPosAngleFrom(kPerson, 0) - camPosAngleFrom(kPerson, 18)), 32768);
    EXPECT_EQ(uint16_t(camPosAngleFrom(kPerson, 10) - camPosAngleFrom(kPerson, 14)), 32768);
    // The facing difference is the direction less the facing, signed.
    place(0, 0, 16384);
    for (int n : {0, 10, 14, 18})
        EXPECT_EQ(camPosFacingDiff(kPerson, n), int16_t(uint16_t(camPosAngleFrom(kPerson, n) - 16384))) << n;
}

TEST(CameraPositions, AnglesDoNotWrapRound) {
    // The position whose direction lies just below a full turn is the
    // farthest from angle 0, not one of the nearest.
    place(100, 0, 0);
    int high = 0, low = 0;
    for (int n = 0; n < CAM_POS_COUNT; n++) {
        if (camPosAngleFrom(kPerson, n) > camPosAngleFrom(kPerson, high)) high = n;
        if (camPosAngleFrom(kPerson, n) < camPosAngleFrom(kPerson, low)) low = n;
    }
    ASSERT_GT(camPosAngleFrom(kPerson, high), 49152) << "a direction in the last quarter";
    uint8_t order[CAM_POS_COUNT];
    auto angle = [](int n) { return camPosAngleFrom(kPerson, n); };
    camPosSortByAngle(kPerson, 0, order);
    EXPECT_EQ(angle(order[0]), angle(low));
    EXPECT_EQ(angle(order[CAM_POS_COUNT - 1]), angle(high));
    camPosSortByAngle(kPerson, 65535, order);
    EXPECT_EQ(angle(order[0]), angle(high));
    EXPECT_EQ(angle(order[CAM_POS_COUNT - 1]), angle(low));
    // The facing key takes the signed difference as an unsigned one: a
    // position just to the right (-1) is 65535 away from 0.
    place(100, 0, uint16_t(camPosAngleFrom(kPerson, high) + 1));
    EXPECT_EQ(camPosFacingDiff(kPerson, high), -1);
    camPosSortByFacing(kPerson, 0, order);
    EXPECT_EQ(camPosFacingDiff(kPerson, order[CAM_POS_COUNT - 1]), -1);
    EXPECT_GE(at(order, high), CAM_POS_COUNT - 2) << "with position 27 on the same line";
}

}  // namespace
