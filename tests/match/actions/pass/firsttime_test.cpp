// The ground strike of the small-turn tier: the motion by turn, distance,
// reach, run speed and foot, and the strike plan words it leaves.
#include <gtest/gtest.h>

#include "match/actions/ballcontrol.h"
#include "match/actions/pass/firsttime.h"
#include "match/teamai/kickcalls.h"
#include "match/teamai/strikecalls.h"
#include "support/passpitch.h"

namespace {

constexpr int kKicker = 5;
int gReach = 1, gStrike = 1;
int reachAnswer(int, int, int, int) { return gReach; }
int strikeAnswer(int, int, int, int, int, uint32_t) { return gStrike; }

class GroundStrikeTest : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kKicker];
    void SetUp() override {
        PassPitch::SetUp();
        taiStrikeInterimReset();
        taiStrikeInterim.reachAccepts = reachAnswer;
        taiStrikeInterim.strikeAccepts = strikeAnswer;
    }
    void TearDown() override {
        taiStrikeInterimReset();
        PassPitch::TearDown();
    }
};

TEST_F(GroundStrikeTest, MotionAndPlanByTurnReachAndFoot) {
    const int32_t r207 = motTurnRateToEvent(207, 30), r211 = motTurnRateToEvent(211, 10);
    const int32_t r395 = motTurnRateToEvent(395, 98), r210 = motTurnRateToEvent(210, 15);
    struct Case {
        const char* what;
        uint32_t T;
        int32_t dist, speed;
        uint16_t facing;
        int reach, strike, pf, sideKnown, j;
        bool high;
        int motion;
        uint32_t mirror;
        uint16_t moveDir;
        int32_t ready;
    } const kCases[] = {
        {"turned, near: 211 at the run", 8000, 3000, 0, 0, 1, 1, 0, 1, 6, false, 211, 0, 0, 0},
        {"turned, far: 207 turned back", 8000, 6000, 0, 0, 1, 1, 0, 1, 6, false, 207, 0, uint16_t(-r207), 0},
        {"out of reach, slow, near: 225", 8000, 3000, 0, 0, 0, 1, 0, 1, 6, false, 225, 0, uint16_t(r211), 0},
        {"out of reach, slow, far: 228", 8000, 6000, 0, 0, 0, 1, 0, 1, 6, false, 228, 0, 0, 0},
        {"out of reach, fast and straight: kept", 8000, 3000, 5000, 0, 0, 1, 0, 1, 6, false, 211, 0, 0, 0},
        {"out of reach, 4000 and facing 64 off: 395", 8000, 3000, 4000, 64 * 256, 0, 1, 0, 1, 6, false, 395, 0,
         uint16_t(64 * 256 + r395), 0},
        {"ball high: 222", 8000, 3000, 0, 0, 1, 1, 0, 1, 6, true, 222, 0, 0, 0},
        {"a turn of 4096 is small: own foot, committed: 224", 4096, 3000, 0, 0, 1, 1, 0, 1, 6, false, 224, 0, 0, 1},
        {"small turn, other foot known: 227 on it", 4096, 3000, 0, 0, 1, 1, 1, 1, 6, false, 227, 1, 0, 1},
        {"small turn, not committed, out of reach: none", 3000, 3000, 0, 0, 0, 0, 0, 1, 6, false, 0, 0, 0, 0},
        {"small turn, not committed, at 5120: 210", 1500, 5120, 0, 0, 1, 0, 0, 1, 6, false, 210, 0, 0, 0},
        {"beyond 5120: 206", 1500, 5121, 0, 0, 1, 0, 0, 1, 6, false, 206, 0, 0, 0},
        {"other foot, late start: 214 turned", 1500, 3000, 0, 0, 1, 0, 1, 1, 4, false, 214, 1, uint16_t(r210), 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        P.runSpeed = c.speed;
        P.facing = c.facing;
        P.moveDir = 0;
        ability(kKicker, 0, 0, uint32_t(c.pf), 1);
        if (c.high) mtBall->predY[10] = -300.0f;
        gReach = c.reach;
        gStrike = c.strike;
        TouchChoiceMirror = 9;
        TouchChoiceGap = 9;
        planMoveDir = 12345;
        const int m = actPickGroundStrike(kKicker, c.T, c.T, 0, c.T, 0, 10, 0, 1.0f, c.dist, c.j, c.sideKnown);
        EXPECT_EQ(m, c.motion) << c.what;
        EXPECT_EQ(TouchChoiceGap, c.ready) << c.what;
        if (c.motion != 0) {
            EXPECT_EQ(TouchChoiceMirror, c.mirror) << c.what;
            EXPECT_EQ(planMoveDir, c.moveDir) << c.what;
        }
    }
}

}  // namespace
