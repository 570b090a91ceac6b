// The team AI's readings of the keeper against a threat: whether he may act
// on it, how much of the ground to it he makes up, and whether an outfield
// player blocks the free ball before it gets to him.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/ballowner.h"
#include "match/teamai/blocktest.h"
#include "match/teamai/keeperready.h"
#include "support/keepers.h"

namespace {

// Each test starts from a neutral pitch, with everybody running at the far touch line, nobody
// holding the ball and no last toucher, and then changes only what its case names. The tables call
// SetUp again for every case, so nothing placed for one case can decide the next. The readings are
// taken from the shared person records, the ball's path and the holder and toucher globals.
class KeeperReadings : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        // Everybody well out of the way on the far touch line.
        for (int i = 1; i < MT_PERSONS; ++i) {
            // Persons stand 800 apart in x, from -9200 for person 1, all at z 8000. That is far
            // beyond the 256 reach of a ball rolling along z 0, so an unplaced person cannot block
            // it.
            place(i, float(-10000 + 800 * i), 8000.0f, 0, 0, 0);
            mtPersons[i].actionState = ACT_1_RUN;
        }
        BallHolder = 0;
        LastToucherHistory[0] = 255;
    }
    void TearDown() override {
        // These globals outlive the fixture, so they are put back for whichever test runs next.
        BallHolder = 0;
        LastToucherHistory[0] = 255;
        KeepersTest::TearDown();
    }
};

TEST_F(KeeperReadings, ReadyOnHisFeetAgainstAnOpponentInPlay) {
    struct Case {
        const char* what;
        uint8_t keeperState;
        int threat;
        // Holder 1 is the keeper himself and 0 is nobody.
        uint8_t holder;
        uint8_t threatState;
        // Index 38 wraps by 23 to 15. The same wrap would turn 255 into 2, a team-mate and so no
        // threat, which is why a result of 1 shows that 255 is taken as person 1 instead.
        int want;
    } const kCases[] = {
        {"ready against an opponent", GK_130_READY, 15, 0, 1, 1},
        {"coming out", GK_157_COME_OUT, 15, 0, 1, 1},
        {"gathering a loose ball", GK_131_GATHER_BALL, 15, 0, 1, 1},
        {"back up from a dive", GK_132_DIVE_RECOVER, 15, 0, 1, 1},
        {"in a dive save", GK_138_DIVE_SAVE, 15, 0, 1, 0},
        {"on the ground", GK_156_GROUNDED, 15, 0, 1, 0},
        {"holding the ball", GK_129_HOLD_BALL, 15, 0, 1, 0},
        {"ready but he holds the ball", GK_130_READY, 15, 1, 1, 0},
        {"a team-mate is no threat", GK_130_READY, 5, 0, 1, 0},
        {"himself: his own state decides", GK_130_READY, 1, 0, 1, 1},
        {"himself, 255 being person 1", GK_130_READY, 255, 0, 1, 1},
        {"himself in a dive save", GK_138_DIVE_SAVE, 1, 0, 1, 0},
        {"himself holding the ball", GK_130_READY, 1, 1, 1, 0},
        {"nor the referee", GK_130_READY, 0, 0, 1, 0},
        {"an opponent out of play", GK_130_READY, 15, 0, 255, 0},
        {"the index wraps to the persons: 38 is 15", GK_130_READY, 38, 0, 1, 1},
    };
    for (const Case& c : kCases) {
        SetUp();
        mtPersons[1].actionState = c.keeperState;
        // The state always goes to person 15, so it has no bearing on the cases whose threat is
        // somebody else.
        mtPersons[15].actionState = c.threatState;
        BallHolder = c.holder;
        EXPECT_EQ(plKeeperReady(1, c.threat), c.want) << c.what;
    }
}

TEST_F(KeeperReadings, ReachIsHisShareOfTheGroundToTheThreat) {
    struct Case {
        const char* what;
        float tx, tz;
        int threat, pct;
        // For 3000 by 4000 the distance is 5000, and 80 per cent of it is 4000. Across the pitch
        // the squared distance is 400,000,000, which fits 32 bits, but 80 times that does not, so
        // in 32 bits the share has to be taken after the root.
        int32_t want;
    } const kCases[] = {
        {"5000 away at 80 per cent", 3000.0f, 4000.0f, 15, 80, 4000},
        {"all of it", 3000.0f, 4000.0f, 15, 100, 5000},
        {"none", 3000.0f, 4000.0f, 15, 0, 0},
        {"a share below 0 is none", 3000.0f, 4000.0f, 15, -20, 0},
        {"across the pitch", 20000.0f, 0.0f, 15, 80, 16000},
        {"on top of him", 0.0f, 0.0f, 15, 80, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        place(1, 0.0f, 0.0f, 0, 0, 0);
        place(15, c.tx, c.tz, 0, 0, 0);
        geometry();
        EXPECT_EQ(plReachEstimate(1, c.threat, c.pct), c.want) << c.what;
    }
    // 255 is person 1 himself.
    SetUp();
    place(1, 0.0f, 0.0f, 0, 0, 0);
    geometry();
    // Person 2 stands at (-8400, 8000) after SetUp, 11600 away, so reading 255 as him would give
    // 9280 rather than 0.
    EXPECT_EQ(plReachEstimate(1, 255, 80), 0);
}

TEST_F(KeeperReadings, BlockWhenAnOutfieldPlayerStandsOnTheLowBallsPath) {
    struct Case {
        const char* what;
        // 0 places nobody and leaves everyone at the touch line.
        int who;
        float x, z;
        float ballH;      // the ball's height above the ground all along
        float perStep;    // how far it runs a step toward -x from (-8000, 0)
        uint8_t state;    // the blocker's action state
        uint8_t toucher;  // the last toucher
        // At 200 a step the ball is exactly at x -9000 on step 5, so a blocker's z there is his
        // distance from it: 256 blocks, 257 does not. The look-ahead of 44 steps would carry it
        // past -13800, so that case is refused for lying behind the goal line. The slow ball gets
        // to -10200: the man at -10100 is on its path, while the one at -10500 is 300 past its
        // end, more than his reach.
        int want;
    } const kCases[] = {
        {"nobody near", 0, 0.0f, 0.0f, 28.0f, 200.0f, 1, 255, 0},
        {"on the path", 5, -9000.0f, 100.0f, 28.0f, 200.0f, 1, 255, 1},
        {"at his reach of it", 5, -9000.0f, 256.0f, 28.0f, 200.0f, 1, 255, 1},
        {"beyond his reach", 5, -9000.0f, 257.0f, 28.0f, 200.0f, 1, 255, 0},
        {"an opponent blocks too", 18, -9000.0f, 100.0f, 28.0f, 200.0f, 1, 255, 1},
        {"a keeper is no block", 12, -9000.0f, 100.0f, 28.0f, 200.0f, 1, 255, 0},
        {"the ball just left him", 5, -9000.0f, 100.0f, 28.0f, 200.0f, 1, 5, 0},
        {"out of play", 5, -9000.0f, 100.0f, 28.0f, 200.0f, 255, 255, 0},
        {"over his head", 5, -9000.0f, 100.0f, 600.0f, 200.0f, 1, 255, 0},
        {"just inside the goal line", 5, -13400.0f, 0.0f, 28.0f, 200.0f, 1, 255, 1},
        {"behind the goal line", 5, -13800.0f, 0.0f, 28.0f, 200.0f, 1, 255, 0},
        // A slow ball runs 44 x 50 = 2200 over the look-ahead.
        {"slow ball, within the look-ahead", 5, -10100.0f, 0.0f, 28.0f, 50.0f, 1, 255, 1},
        {"slow ball, beyond it", 5, -10500.0f, 0.0f, 28.0f, 50.0f, 1, 255, 0},
    };
    for (const Case& c : kCases) {
        // Without this the opponent placed at (-9000, 100) would still be standing there in the
        // next case and block the ball in place of the keeper.
        SetUp();
        ballPath(-8000.0f, 0.0f, 32768, c.perStep, c.ballH);
        if (c.who) {
            place(c.who, c.x, c.z, 0, 0, 0);
            mtPersons[c.who].actionState = c.state;
        }
        // This has to follow SetUp, which resets the toucher to 255. With 5 here, the same man who
        // blocks in the second case no longer does.
        LastToucherHistory[0] = c.toucher;
        EXPECT_EQ(plBlockTest(), c.want) << c.what;
    }
}

}  // namespace
