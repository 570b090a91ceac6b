// The ball carrier's tests: the turn he is steered into, the ball run ahead
// of him and an opponent in his way.
#include <gtest/gtest.h>

#include "match/control/padcommand.h"
#include "match/teamai/runcalls.h"
#include "support/fallpersons.h"

namespace {

constexpr int kCarrier = 5;  // group 0, attacking +x

class CarrierTests : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        ForcedDirCode = 0;
        PersonRecord& p = mtPersons[kCarrier];
        p.facing = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            p.distTo[i] = 4000000000u;  // everybody far away
            p.angleTo[i] = 32768;
        }
    }
    void TearDown() override {
        ForcedDirCode = 0;
        FallsTest::TearDown();
    }
};

// The pad's eight directions from right anticlockwise; facing 0 is right.
TEST_F(CarrierTests, ATurnIsWantedBeyondAnEighthOffTheFacing) {
    struct Case {
        uint16_t facing;
        uint32_t padDir;  // the direction bits, 0 none
        int want;
    } cases[] = {
        {0, 0, 0},                   // no command: he runs where he faces
        {0, PAD_RIGHT, 0},           // straight on
        {0, PAD_RIGHT | PAD_UP, 0},  // an eighth: not yet a turn
        {0, PAD_UP, 1},
        {0, PAD_LEFT, 1},
        {57344, PAD_RIGHT | PAD_UP, 1},  // a quarter from facing -8192
        {57344, PAD_RIGHT, 0},
    };
    for (const Case& c : cases) {
        mtPersons[kCarrier].facing = c.facing;
        ForcedDirCode = c.padDir;
        EXPECT_EQ(plCarrierWantsTurn(kCarrier), c.want) << c.facing << " " << c.padDir;
    }
    EXPECT_EQ(plCarrierWantsTurn(0), 0) << "the referee carries nothing";
}

TEST_F(CarrierTests, TheBallAheadIsInFrontAndOutOfATouch) {
    struct Case {
        uint16_t angleToBall;
        uint32_t distSq;
        int want;
    } cases[] = {
        {0, 193 * 193, 1},
        {0, 192 * 192, 0},  // still at his feet
        {8192, 400 * 400, 1},
        {8193, 400 * 400, 0},
        {57344, 400 * 400, 1},
        {32768, 400 * 400, 0},  // behind him
    };
    for (const Case& c : cases) {
        mtPersons[kCarrier].angleToBall = c.angleToBall;
        mtPersons[kCarrier].distSqToBall = c.distSq;
        EXPECT_EQ(plCarrierBallAhead(kCarrier), c.want) << c.angleToBall << " " << c.distSq;
    }
}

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
        SetUp();
        mtPersons[kCarrier].angleTo[c.other] = c.angle;
        mtPersons[kCarrier].distTo[c.other] = c.distSq;
        EXPECT_EQ(taiOpponentAhead(kCarrier), c.want) << c.what;
    }
    SetUp();
    mtPersons[kCarrier].angleTo[15] = 0;
    mtPersons[kCarrier].distTo[15] = 100 * 100;
    mtPersons[15].actionState = 255;
    EXPECT_EQ(taiOpponentAhead(kCarrier), 0) << "an opponent out of the play";
}

}  // namespace
