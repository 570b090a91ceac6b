// The ball carrier's test of an opponent in his way.
#include <gtest/gtest.h>

#include "match/teamai/runcalls.h"
#include "support/fallpersons.h"

namespace {

constexpr int kCarrier = 5;  // group 0, attacking +x

// By default everybody is both far off and behind, so a case has to set only one person's angle
// and distance to bring him into the test.
class CarrierTests : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        PersonRecord& p = mtPersons[kCarrier];
        p.facing = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            p.distTo[i] = 4000000000u;  // everybody far away
            p.angleTo[i] = 32768;
        }
    }
};

// Both limits are exclusive. With the facing at 0, 49153 is 16383 to the other side and counts,
// while 16384 does not. Distances are squared, so 768 x 768 - 1 is the largest that passes.
TEST_F(CarrierTests, AnOpponentInTheHalfAheadAndNearStandsInTheWay) {
    struct Case {
        const char* what;
        int other;
        uint16_t angle;
        uint32_t distSq;
        int want;
    } cases[] = {
        {"straight ahead", 15, 0, 500 * 500, 1},
        {"just inside the quarter", 15, 16383, 500 * 500, 1},
        {"at the quarter", 15, 16384, 500 * 500, 0},
        {"the other side's quarter", 15, 49153, 500 * 500, 1},
        {"behind", 15, 32768, 100 * 100, 0},
        {"just within 768", 15, 0, 768 * 768 - 1, 1},
        {"at 768", 15, 0, 768 * 768, 0},
        {"the other keeper counts", 12, 0, 500 * 500, 1},
        {"a team-mate never", 7, 0, 100 * 100, 0},
    };
    for (const auto& c : cases) {
        // Wipes the entry the case before has planted, which could otherwise answer for this one.
        SetUp();
        mtPersons[kCarrier].angleTo[c.other] = c.angle;
        mtPersons[kCarrier].distTo[c.other] = c.distSq;
        EXPECT_EQ(taiOpponentAhead(kCarrier), c.want) << c.what;
    }
    SetUp();
    mtPersons[kCarrier].angleTo[15] = 0;
    mtPersons[kCarrier].distTo[15] = 100 * 100;
    // At 100 straight ahead he would count, so state 255 alone makes the answer 0.
    mtPersons[15].actionState = 255;
    EXPECT_EQ(taiOpponentAhead(kCarrier), 0) << "an opponent out of the play";
}

}  // namespace
