// The dribbling plans' turn limit: the run swings at most a quarter turn off
// the carrier's facing, on the side the wanted direction lies.
#include <gtest/gtest.h>

#include "match/control/queries/turnlimit.h"
#include <cstdint>
#include "support/oneperson.h"

namespace {

struct TurnLimit : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
    }
};

TEST_F(TurnLimit, SharpTurnsStopAQuarterTurnOff) {
    struct Case {
        uint16_t facing, dir, want;
    };
    const Case cases[] = {
        {0, 8192, 8192},       // within the quarter: as asked
        {0, 16384, 16384},     // exactly a quarter
        {0, 16385, 16384},     // just past it
        {0, 30000, 16384},
        {0, 40000, 49152},     // the other way round is the shorter
        {0, 49151, 49152},
        {60000, 20000, 10848}, // across zero: 60000 + 16384 wraps
        {32768, 0, 16384},     // straight back: the turn goes one way
    };
    for (const Case& c : cases) {
        p->facing = c.facing;
        EXPECT_EQ(plLimitTurnDir(5, c.dir), c.want) << c.facing << " " << c.dir;
    }
}

}  // namespace
