// The holder's pass and run tests: the lane of the run, plan 1 busy with the
// ball, the give-and-go with a team-mate and the first-time strike of an
// arriving ball.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/plans.h"
#include "match/core/seqstate.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/core/situation.h"
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/holderchecks.h"  // aiRunLaneFree
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/runangle.h"
#include "support/fallpersons.h"

namespace {

// The tests start from a pitch where all persons are parked in a row along z = 8000, put down the
// two to four who matter, and call nextFrame() before asking about lanes. The functions under test
// then read that shared state: person records, the ball and BallHolder. Skipping the frame step
// after moving somebody could return the sector answer kept from before the move.
class HolderChecks : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        // Everybody well out of the way on the far touch line.
        for (int i = 1; i < MT_PERSONS; ++i) place(i, float(-10000 + 800 * i), 8000.0f, 0, 0, 0);
    }
    // A fresh frame: the sector test keeps its answer for one frame.
    static void nextFrame() { ++mtFrameCounter; }
};

TEST_F(HolderChecks, RunLaneFreeUntilAnOpponentStandsOnTheRun) {
    place(4, 0.0f, 0.0f, 0, 0, 3000);
    geometry();
    nextFrame();
    EXPECT_EQ(aiRunLaneFree(4), 1);
    // The angle is asked from the run code itself, so the opponent lands on the run whichever way
    // it points. Person 4 stands at (0, 0), so the cosine and sine products are pitch positions
    // without adding his own.
    const uint16_t a = taiChooseRunAngle(4, 0);
    place(15, float(mtCosMul(a, 1500)), float(mtNegSinMul(a, 1500)), 0, 0, 0);
    nextFrame();
    EXPECT_EQ(aiRunLaneFree(4), 0) << "an opponent 1500 along the run";
    place(15, float(mtCosMul(a, 2100)), float(mtNegSinMul(a, 2100)), 0, 0, 0);
    nextFrame();
    EXPECT_EQ(aiRunLaneFree(4), 1) << "beyond the lane's range";
    // Person 15 still stands at 2100, beyond the range, so person 7 is the one body on the run at
    // the distance that blocked it before.
    place(7, float(mtCosMul(a, 1500)), float(mtNegSinMul(a, 1500)), 0, 0, 0);
    nextFrame();
    EXPECT_EQ(aiRunLaneFree(4), 1) << "a team-mate is no block";
}

TEST_F(HolderChecks, Plan1BusyWhileTheHolderWorksTheBall) {
    // Plan, step and timer are written to the holder's record, not to the person asked about.
    // Steps 4, 8, 10 and 11 of plan 1 count as busy while time is left, and a timer of 1 is still
    // time left.
    struct Case {
        const char* what;
        uint8_t holder;
        uint16_t plan;
        uint32_t step, timer;
        int want;
    };
    const Case cases[] = {
        {"holding the ball", 4, 1, 4, 5, 1},
        {"backing off", 4, 1, 8, 5, 1},
        {"holding up", 4, 1, 10, 1, 1},
        {"settling", 4, 1, 11, 5, 1},
        {"the step's time is up", 4, 1, 4, 0, 0},
        {"dribbling on", 4, 1, 1, 5, 0},
        {"cutting in", 4, 1, 2, 5, 0},
        {"another plan", 4, 3, 4, 5, 0},
        {"the other side holds", 15, 1, 4, 5, 0},
        {"nobody holds", 0, 1, 4, 5, 0},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        // Holder 0 means nobody, so no record is written for that row.
        if (c.holder) {
            PersonRecord& h = mtPersons[c.holder];
            h.plan = c.plan;
            h.aiPlanStep = c.step;
            h.aiPlanTimer = c.timer;
        }
        EXPECT_EQ(aiPlan1Busy(4), c.want) << c.what;
        // Person 6 gets the same answer as 4 because the holder's plan decides for his side. With
        // 15 holding on the same plan and step, both get 0.
        EXPECT_EQ(aiPlan1Busy(6), c.want) << c.what << ", asked for a team-mate";
    }
    BallHolder = 0;
}

TEST_F(HolderChecks, OneTwoNeedsBothLanesAndAFreeMate) {
    struct Case {
        const char* what;
        float oppX, oppZ;  // an opponent, 15
        int mate;
        int want;
    };
    // Holder 4 at the centre facing +x, mate 6 at (1500, 1500): the lay-off
    // goes back to (1024, 0), ahead of the holder.
    const Case cases[] = {
        {"both lanes open", -5000.0f, -5000.0f, 6, 1},
        {"an opponent in the pass lane", 750.0f, 750.0f, 6, 0},
        {"the mate is marked", 1500.0f, 1900.0f, 6, 0},
        {"an opponent in the lay-off lane", 1100.0f, 250.0f, 6, 0},
        {"an opponent is no mate", -5000.0f, -5000.0f, 16, 0},
        {"not himself", -5000.0f, -5000.0f, 4, 0},
    };
    for (const Case& c : cases) {
        place(4, 0.0f, 0.0f, 0, 0, 0);
        place(6, 1500.0f, 1500.0f, 0, 0, 0);
        place(16, 1500.0f, 1500.0f, 0, 0, 0);
        // Two rows put him on a lane: (750, 750) is the middle of the pass, and (1100, 250) is
        // about 3 off the lay-off line, which crosses z = 250 near x = 1103. At (1500, 1900) he is
        // 400 from the mate, which counts as marked.
        place(15, c.oppX, c.oppZ, 0, 0, 0);
        // Person 16 shares the mate's spot just when he is the one asked for. In the other rows he
        // must leave, or he would mark person 6 and turn the answer off.
        if (c.mate != 16) place(16, 6000.0f, -6000.0f, 0, 0, 0);
        geometry();
        nextFrame();
        // A successful test changes the plan and the target, so both are put back for each row.
        // Otherwise the 10 left by the first row would still be there when a refused row checks
        // for plan 1.
        mtPersons[4].plan = 1;
        mtPersons[4].aiTargetPerson = 0;
        EXPECT_EQ(aiOneTwoTest(4, c.mate), c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(mtPersons[4].plan, PLAN_10_TARGET_PASS) << "the give starts the pass";
            EXPECT_EQ(mtPersons[4].aiTargetPerson, uint32_t(c.mate));
        } else {
            EXPECT_EQ(mtPersons[4].plan, PLAN_1_DRIBBLE) << c.what;
        }
    }
}

TEST_F(HolderChecks, StrikeOnArrivalWantsALowBallComingInRangeOfGoal) {
    struct Case {
        const char* what;
        float meetX;
        uint16_t facing;
        float meetY;
        uint8_t holder;
        int32_t comingOff;  // the ball's line off the line at him
        int want;
    };
    // Goal centre (13465, 0); range 4608 ends at x = 8857 on the axis.
    const Case cases[] = {
        {"low, in range, facing goal", 10000.0f, 0, -28.0f, 0, 0, 1},
        {"just inside the range", 8858.0f, 0, -28.0f, 0, 0, 1},
        {"at the range", 8857.0f, 0, -28.0f, 0, 0, 0},
        {"at the hip", 10000.0f, 0, -77.0f, 0, 0, 1},
        {"above the hip", 10000.0f, 0, -78.0f, 0, 0, 0},
        {"the goal a quarter turn off", 10000.0f, 16384, -28.0f, 0, 0, 1},
        {"more than a quarter turn off", 10000.0f, 16384 + 256, -28.0f, 0, 0, 0},
        {"somebody holds it", 10000.0f, 0, -28.0f, 15, 0, 0},
        {"the ball comes at him off its line", 10000.0f, 0, -28.0f, 0, 48 * 256, 1},
        {"the ball passes him by", 10000.0f, 0, -28.0f, 0, 49 * 256, 0},
    };
    for (const Case& c : cases) {
        // He stands on the meet point itself, so meetX moves man and ball together. Height runs
        // negative upward: -77 is still accepted, -78 is too high.
        PersonRecord& p = place(9, c.meetX, 0.0f, c.facing, c.facing, 2000);
        levelBallAt(c.meetX, c.meetY, 3000.0f, 0, 8000);
        mtBall->meetX = c.meetX;
        mtBall->meetZ = 0.0f;
        mtBall->meetSteps = 12;
        p.angleToBall = uint16_t(mtAngleTo(p.pos[0], p.pos[2], mtBall->pos[0], mtBall->pos[2]));
        // Adding 32768, half of the 65536 turn, reverses the line from him to the ball, so an
        // offset of 0 sends the ball straight at him. The cast wraps the sum: 49152 + 32768
        // becomes 16384. An offset of 48 * 256 = 12288 still counts as coming at him, 49 * 256 =
        // 12544 does not. The angle to the ball has to be stored first.
        mtBall->dir = uint16_t(p.angleToBall + 32768 + c.comingOff);
        BallHolder = c.holder;
        EXPECT_EQ(actTryStrikeOnArrival(9), c.want) << c.what;
    }
    BallHolder = 0;
}

}  // namespace
