// The small pitch tests of the team AI: the holder's ball at his feet, the
// held play's ball, the attacking half, the ring round a restart spot and the
// chase's veto after a failed strike.
#include <gtest/gtest.h>

#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/halves.h"
#include "match/teamai/holdertest.h"
#include "match/teamai/holdplay.h"
#include <cstdint>
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/setpiece/strategybits.h"  // ActiveStrategyCodes
#include "match/teamai/restartkeep.h"  // taiTooCloseToRestart
#include "match/teamai/runveto.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

// The tests write positions, distances and the restart state straight into the globals and ask one
// small yes-or-no question per row. Person 6 does the asking in most of them, with 4 on his side
// and 15 on the other. The restart globals are put back here, before the base class clears up,
// with 255 meaning that no restart waits.
class HolderTests : public FallsTest {
protected:
    void TearDown() override {
        SetPieceKicker = 255;
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;
        FallsTest::TearDown();
    }
};

TEST_F(HolderTests, HolderOnBallWantsTheBallLowAndWithinHisReach) {
    // Both limits are tried from each side: a height of -64 is low enough and -65 is not, since
    // upward is negative, and a distance of 159 is within reach while 160 is not.
    struct Case {
        const char* what;
        uint8_t holder;
        float ballY;
        uint32_t holderDist;
        int want;
    };
    const Case cases[] = {
        {"at his feet", 15, -28.0f, 100, 1},
        {"at the shin", 15, -64.0f, 159, 1},
        {"above the shin", 15, -65.0f, 100, 0},
        {"out of his reach", 15, -28.0f, 160, 0},
        {"nobody holds", 0, -28.0f, 100, 0},
        {"the tackler holds it", 6, -28.0f, 100, 0},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        mtBall->pos[1] = c.ballY;
        // The distance goes to the holder's record, because it is his reach that counts and not
        // that of person 6, who asks. When 6 holds the ball himself the answer is 0 even at 100.
        if (c.holder) mtPersons[c.holder].ballDist = c.holderDist;
        EXPECT_EQ(taiHolderOnBall(6), c.want) << c.what;
    }
    BallHolder = 0;
}

TEST_F(HolderTests, HeldPlayBallDeepTowardTheSidesEndOrPlayedBack) {
    // Person 15 (side 1) touched last; his side attacks toward -x.
    LastToucherHistory[0] = 15;
    // His goal lies toward -x, so a ball counts as played back when its direction is more than a
    // quarter turn off 32768. Direction 16384 is exactly a quarter off and gives 0; 16384 - 256 =
    // 16128 is 16640 off and gives 1.
    mtPersons[15].oppGoalDir = 32768;
    struct Case {
        const char* what;
        int sign;
        float x;
        int32_t speed;
        uint16_t dir;
        int want;
    };
    const Case cases[] = {
        {"deep in side 0's attacking half", 1, 6733.0f, 0, 0, 1},
        {"at the quarter line", 1, 6732.5f, 0, 0, 0},
        {"deep for side 1 is the other end", -1, 6733.0f, 0, 0, 0},
        {"deep in side 1's attacking half", -1, -6733.0f, 0, 0, 1},
        {"played back, away from his goal", 1, 0.0f, 4000, 0, 1},
        {"played square is not back", 1, 0.0f, 4000, 16384, 0},
        {"just past square", 1, 0.0f, 4000, 16384 - 256, 1},
        {"played forward", 1, 0.0f, 4000, 32768, 0},
        {"a still ball goes nowhere", 1, 0.0f, 0, 0, 0},
    };
    // Two separate reasons can give 1. The rows about depth keep the ball still so that the place
    // decides, and the rows about play put it at x = 0 so that the movement decides. The still
    // ball in the last row points back, but without speed that does not count.
    for (const Case& c : cases) {
        mtBall->pos[0] = c.x;
        mtBall->speed = c.speed;
        mtBall->dir = c.dir;
        EXPECT_EQ(taiHoldPlayBallTest(c.sign), c.want) << c.what;
    }
}

TEST_F(HolderTests, AttackingHalfBySide) {
    struct Case {
        int person;
        float x;
        int want;
    };
    // Side 0 attacks toward +x and side 1 toward -x. The halfway line itself belongs to neither
    // attacking half, so x = 0 gives 0 for both.
    const Case cases[] = {{4, 1.0f, 1}, {4, 0.0f, 0}, {4, -1.0f, 0}, {15, -1.0f, 1}, {15, 0.0f, 0}, {15, 1.0f, 0}};
    for (const Case& c : cases) {
        mtPersons[c.person].pos[0] = c.x;
        EXPECT_EQ(taiInAttackingHalf(c.person), c.want) << c.person << " at " << c.x;
    }
}

TEST_F(HolderTests, TooCloseToRestartUsesTheSituationsRing) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    RestartPoint[0] = 3000.0f;
    RestartPoint[2] = 1000.0f;
    SetPieceKicker = 4;
    struct Case {
        const char* what;
        uint8_t situation;
        uint8_t defending;
        float dx;
        bool want;
    };
    const Case cases[] = {
        {"free kick, inside ten yards", SIT_2_FREE_KICK, 1, 2559.0f, true},
        {"free kick, at the ring", SIT_2_FREE_KICK, 1, 2560.0f, false},
        {"throw-in, thrower's side", SIT_3_THROW_IN, 0, 1791.0f, true},
        {"throw-in, thrower's side outside", SIT_3_THROW_IN, 0, 1792.0f, false},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        // The flag is set for the side of person 6, who is being asked about, not for the kicker's
        // side as such.
        SideOutOfPossession[mtPersons[6].team & 1] = c.defending;
        float x = 0.0f, z = 0.0f;
        // Asked again for each row, after the situation is set, and dx is measured from the spot
        // it returns. The rings are open at their edge: 2560 for the free kick and 1792 for the
        // throw-in are already outside.
        taiGetRestartSpot(&x, &z, SetPieceKicker);
        mtPersons[6].pos[0] = x + c.dx;
        mtPersons[6].pos[2] = z;
        EXPECT_EQ(taiTooCloseToRestart(6), c.want) << c.what;
    }
    SetPieceKicker = 255;
    // He stands on the restart point itself, as close as can be, so the missing kicker is the
    // reason for the refusal.
    mtPersons[6].pos[0] = RestartPoint[0];
    EXPECT_FALSE(taiTooCloseToRestart(6)) << "no restart waits";
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
}

TEST_F(HolderTests, RunVetoWhileTheSidesActivePersonIsFreeAndNearer) {
    taiSideActivePair[0][0] = 4;
    // The distances are squared and are just compared with each other. The active person must be
    // strictly nearer, so 2000 against 2000 gives no veto.
    struct Case {
        const char* what;
        uint8_t active;
        uint8_t activeState;
        uint32_t activeDist2, ownDist2;
        int want;
    };
    const Case cases[] = {
        {"the active person is nearer", 4, 1, 1000, 2000, 1},
        {"as near as he is", 4, 1, 2000, 2000, 0},
        {"farther", 4, 1, 3000, 2000, 0},
        {"the active person is down", 4, 16, 1000, 2000, 0},
        {"he is the active person", 6, 1, 1000, 2000, 0},
        {"no active person", 255, 1, 1000, 2000, 0},
    };
    for (const Case& c : cases) {
        taiSideActivePair[0][0] = c.active;
        // Person 4 gets his state and distance even when he is not the active person. In the last
        // two rows he is nearer than 6 and still brings no veto, which shows that the active pair
        // decides and not the nearest man.
        mtPersons[4].actionState = c.activeState;
        mtPersons[4].distSqToBall = c.activeDist2;
        mtPersons[6].distSqToBall = c.ownDist2;
        if (c.active == 6) mtPersons[6].distSqToBall = c.ownDist2;
        EXPECT_EQ(taiRunVeto(6), c.want) << c.what;
    }
}

}  // namespace
