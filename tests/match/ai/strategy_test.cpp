// Strategy roles and line runs: the role exit, the wide roles' drop back
// onside, the post runner's side, the run behind mirrored for both sides and
// the line runner's landing-point run.
#include <gtest/gtest.h>
#include "match/setpiece/strategybits.h"

#include "behpitch.h"
#include "match/ai/shape.h"
#include "match/ai/strategy.h"
#include "match/core/behaviours.h"
#include "match/teamai/formplace.h"

namespace {

// Fixture for testing one person's behaviour in isolation: a test places lines, ball and persons,
// writes the starting step, calls the handler by hand, then reads the step, the target or the
// shared aiPointX and aiPointZ. These are globals, so a check must come before the next call that
// may rewrite them.
class StrategyBeh : public BehPitch {
protected:
    static void run(int person, int calls = 1) {
        // The handler is looked up again on each pass, so if one call changes the person's
        // behaviour the next goes to the new behaviour's handler, not the old one.
        for (int k = 0; k < calls; k++) aiBehaviourHandler(mtPersons[person].behaviour)(person);
    }
};

// The role test both answers and acts: when it reports the role lost it has also taken the person
// out of the behaviour, so each row checks the return value and the behaviour together.
TEST_F(StrategyBeh, StrategyRoleLostWhenHoldingFirstOrNextToALineRunner) {
    struct Case {
        const char* name;
        bool holds, first, codeMatches, runnerNear;
        int level;
        bool lost;
        // Rows that don't name a slot get 2. The rows for slots 0 and 3 show that the search
        // covers both ends of the four codes.
        int codeSlot = 2;  // which of the four active codes holds his role's code
    };
    const Case cases[] = {
        {"free", false, false, false, false, 0, false},
        {"holds the ball", true, false, true, false, 0, true},
        {"first active person", false, true, true, false, 0, true},
        {"line runner within 1280, no code", false, false, false, true, 0, true},
        {"line runner near, but his code is active", false, false, true, true, 0, false},
        {"line runner near, his code in the first slot", false, false, true, true, 0, false, 0},
        {"line runner near, his code in the last slot", false, false, true, true, 0, false, 3},
        {"line runner near, level 4", false, false, false, true, 4, false},
    };
    for (const Case& c : cases) {
        // Each row starts from a newly set up pitch, because the rows write shared words such as
        // BallHolder and the active codes only when their flag is set and never clear them.
        SetUp();
        KeyAttackers[0] = 9;
        PersonRecord& p = put(9, 3000.0f, -6000.0f, 9, 2);
        if (c.holds) BallHolder = 9;
        if (c.first) taiSideActivePair[0][0] = 9;
        if (c.codeMatches) ActiveStrategyCodes[p.team & 1][c.codeSlot] = 4;
        SideTacticLevel[p.team & 1] = uint8_t(c.level);
        // Both stand at z -6000, so the gap is purely in x: 800 for the near runner, inside 1280,
        // and 3000 for the far one.
        PersonRecord& r = put(10, c.runnerNear ? 3800.0f : 6000.0f, -6000.0f, 18, 4);
        (void)r;
        EXPECT_EQ(aiStrategyRoleLost(9), c.lost) << c.name;
        EXPECT_EQ(p.behaviour != BEH_9_WIDE_ROLE_A, c.lost) << c.name;
    }
}

// Follows one wide man through steps 2, 3 and 0 and out of the behaviour. The drop-back target is
// the opposing line less 1024, but at least his own side's midline: 2976 against a midline of
// -2000 stays 2976, while a midline of 3500 wins.
TEST_F(StrategyBeh, WideRoleCaughtBeyondTheLineDropsBackOnside) {
    lines(1, 4000.0f, 0.0f, 0.0f);
    lines(0, -8000.0f, -2000.0f, 0.0f);
    KeyAttackers[0] = 9;
    ball(0.0f, -3000.0f);
    PersonRecord& p = put(9, 5000.0f, -7000.0f, 9, 2);
    // The first call only has its change from step 2 to 3 checked; the target is read after the
    // second, when step 3 itself has run.
    run(9);
    EXPECT_EQ(p.behaviourSub, 3);
    run(9);
    EXPECT_EQ(p.targetX, 4000.0f - 1024.0f);
    EXPECT_EQ(p.targetZ, -7000.0f);
    EXPECT_EQ(p.behaviourSub, 3);
    // Not deeper than the own midline.
    lines(0, -8000.0f, 3500.0f, 0.0f);
    run(9);
    EXPECT_EQ(p.targetX, 3500.0f);
    stand(9, 3900.0f, -7000.0f);  // onside again: back to the step-0 choice
    refresh();
    run(9);
    EXPECT_EQ(p.behaviourSub, 0);
    // Without the role byte the behaviour ends.
    KeyAttackers[0] = 0;
    run(9);
    EXPECT_NE(p.behaviour, BEH_9_WIDE_ROLE_A);
}

// Here k is the test asked for and step the mode he is already in. When the two match, test 4 asks
// for 512 less distance, which keeps him from flipping in and out at the limit: 8300 passes in
// mode 4 but would fail the 8729 needed to enter it.
TEST_F(StrategyBeh, WideRoleTests) {
    lines(1, 4000.0f, 0.0f, 0.0f);
    PersonRecord& p = put(9, 1000.0f, -7000.0f, 9, 0);
    struct Case {
        const char* name;
        float ballZ;
        int k, step;
        bool want;
    };
    const Case cases[] = {
        {"ball far across", 2000.0f, 4, 0, true},            // 9000 > 8729
        {"ball just within", 1700.0f, 4, 0, false},          // 8700
        {"same mode: 512 less needed", 1300.0f, 4, 4, true},  // 8300 > 8217
        {"same half", -2000.0f, 8, 0, true},
        {"other half", 2000.0f, 8, 0, false},
        {"other half for 9", 2000.0f, 9, 0, true},
        {"onside for 3", 0.0f, 3, 0, false},
        {"7 needs the ball's half", 2000.0f, 7, 0, false},
        {"7 needs the ball's half, also in mode 7", 2000.0f, 7, 7, false},
    };
    for (const Case& c : cases) {
        ball(0.0f, c.ballZ);
        p.behaviourSub = uint8_t(c.step);
        EXPECT_EQ(aiWideRoleTest(9, c.k), c.want) << c.name;
    }
    // 100 past the line at 4000, so test 3, which failed for him at x 1000, now holds.
    p.pos[0] = 4100.0f;
    EXPECT_TRUE(aiWideRoleTest(9, 3)) << "beyond the predicted line";
}

// The ball's side of the pitch picks the post: the target z has the opposite sign to the ball's.
// In x he stands 128 onside of the line, or 256 if he is already beyond it. Persons above 11
// attack toward -x, so their offsets change sign.
TEST_F(StrategyBeh, PostRunnerStandsInLineWithThePostAwayFromTheBall) {
    struct Case {
        const char* name;
        int person;
        float ballZ, x;
        float wantX, wantZ;
    };
    const Case cases[] = {
        {"side 0, ball at -z", 9, -2000.0f, 3000.0f, 6000.0f - 128.0f, 747.0f},
        {"side 0, ball at +z", 9, 2000.0f, 3000.0f, 6000.0f - 128.0f, -747.0f},
        {"side 0 beyond the line", 9, 2000.0f, 6500.0f, 6000.0f - 256.0f, -747.0f},
        {"side 1, ball at -z", 20, -2000.0f, -3000.0f, -6000.0f + 128.0f, 747.0f},
        {"side 1 beyond the line", 20, 2000.0f, -6500.0f, -6000.0f + 256.0f, -747.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        possession(c.person <= 11 ? 0 : 1);
        lines(1, 6000.0f, 0.0f, 0.0f);
        lines(0, -6000.0f, 0.0f, 0.0f);
        ball(0.0f, c.ballZ);
        // He starts at z 0, so his own position favours neither post and only the ball can decide.
        PersonRecord& p = put(c.person, c.x, 0.0f, 26);
        run(c.person);
        EXPECT_EQ(p.targetX, c.wantX) << c.name;
        EXPECT_EQ(p.targetZ, c.wantZ) << c.name;
    }
}

// The factor s mirrors every x, so both sides must give the same steps and mirrored targets. For
// side 1 the line is at -6000 and the held target at -4976.
TEST_F(StrategyBeh, RunBehindDepthTestIsTheSameForBothSides) {
    for (int side = 0; side < 2; side++) {
        SetUp();
        const float s = side ? -1.0f : 1.0f;
        const int me = side ? 20 : 9;
        possession(side);
        lines(side ^ 1, 6000.0f * s, 0.0f, 0.0f);
        lines(side, -6000.0f * s, 0.0f, 0.0f);
        ball(1000.0f * s, 0.0f);  // the focus in the attacked half: the run goes on
        PickForBehaviour30 = uint8_t(me);
        // 100 short of the line, within k = 1024 of it: held 1024 onside.
        PersonRecord& p = put(me, 5900.0f * s, 3000.0f, 30);
        run(me);
        EXPECT_EQ(p.behaviourSub, 1) << "side " << side;
        EXPECT_EQ(p.targetX, (6000.0f - 1024.0f) * s) << "side " << side;
        // Further back he aims 2048 beyond the line.
        stand(me, 2000.0f * s, 3000.0f);
        refresh();
        run(me);
        EXPECT_EQ(p.targetX, (6000.0f + 2048.0f) * s) << "side " << side;
        // Beyond the line: step 2, 1024 onside of it.
        stand(me, 6100.0f * s, 3000.0f);
        refresh();
        // After two calls he is settled in step 2. His z stays 3000: he comes back straight,
        // without changing lane.
        run(me, 2);
        EXPECT_EQ(p.behaviourSub, 2) << "side " << side;
        EXPECT_EQ(p.targetX, (6000.0f - 1024.0f) * s) << "side " << side;
        EXPECT_EQ(p.targetZ, 3000.0f) << "side " << side;
    }
}

// Both passes share the same pitch and differ only in the touch kind, so that alone decides
// between the ball's landing x and the predicted line at 6000.
TEST_F(StrategyBeh, LineRunnerTakesTheLandingPointOnlyAfterAKindThreeTouch) {
    for (int kind : {3, 1}) {
        SetUp();
        lines(1, 6000.0f, 0.0f, 0.0f);
        lines(0, -6000.0f, -1000.0f, 0.0f);
        ball(0.0f, -2000.0f);
        BallLandingPoint[0] = 7000;
        mtBall->touchKind = uint16_t(kind);
        PersonRecord& p = put(9, 3000.0f, -4000.0f, 18, 1);
        run(9);
        if (kind == 3) {
            EXPECT_EQ(aiPointX, 7000.0f);
            EXPECT_EQ(aiPointZ, -8729.0f);
        } else {
            // nobody holds the ball and the way is open: on the predicted line
            EXPECT_EQ(aiPointX, 6000.0f);
            EXPECT_EQ(aiPointZ, -4000.0f);
        }
        // The end test of the run fails on this pitch: the behaviour ends next call.
        EXPECT_EQ(p.behaviourSub, 6) << kind;
        EXPECT_FALSE(moved(p));
        run(9);
        EXPECT_NE(p.behaviour, BEH_18_LINE_RUNNER);
    }
}

// The field zone moves him between steps while the box run flag is up: zone 3 gives step 1, zone 4
// gives step 2. Dropping the flag ends the behaviour whatever the step. The target x must lie
// between his own 9500 and 11744, which is 256 short of the line.
TEST_F(StrategyBeh, BoxStrikerTakesTheGoalAreaWidthAndEndsWithTheBoxRun) {
    lines(1, 12000.0f, 0.0f, 0.0f);
    aiBoxRunFlag = 1;
    PersonRecord& p = put(10, 9500.0f, -1500.0f, 32);
    p.fieldZone = 3;
    run(10);
    EXPECT_EQ(p.behaviourSub, 1);
    EXPECT_EQ(p.targetZ, -2344.0f);
    EXPECT_GE(p.targetX, 9500.0f) << "in the box the point is not behind him";
    EXPECT_LE(p.targetX, 12000.0f - 256.0f);
    p.fieldZone = 4;
    run(10);
    EXPECT_EQ(p.behaviourSub, 2);
    aiBoxRunFlag = 0;
    run(10);
    EXPECT_NE(p.behaviour, BEH_32_BOX_STRIKER);
}

}  // namespace

namespace {

// Adds nothing to its base; it gives the tests of computed points a suite name of their own, since
// gtest ties a suite to one fixture class.
class StrategyPoints : public StrategyBeh {};

// The narrowing begins one call after entry. With the shape's z at 1330 the target is about 222 in
// zone 4 and about 166 in zone 5. The checks compare with aiPointZ, so they must read it after
// aiAttackPoint.
TEST_F(StrategyPoints, StayUpForwardOnTheLineNarrowedByHisLane) {
    lines(1, 6000.0f, 0.0f, 0.0f);
    KeyAttackers[2] = 10;
    PersonRecord& p = put(10, 3000.0f, 4000.0f, 11);
    p.fieldZone = 4;
    FormationPairTable[p.team & 1][10 + 8] = 60;  // his place at z 1330, inside the touchlines
    run(10);
    aiAttackPoint(10, 0);
    EXPECT_EQ(p.targetX, 6000.0f - 128.0f);
    EXPECT_FLOAT_EQ(p.targetZ, aiPointZ) << "the entry frame keeps the shape's z";
    run(10);
    aiAttackPoint(10, 0);
    EXPECT_FLOAT_EQ(p.targetZ, aiPointZ / 6.0f) << "lane class 4: a sixth";
    p.fieldZone = 5;
    run(10);
    aiAttackPoint(10, 0);
    EXPECT_FLOAT_EQ(p.targetZ, aiPointZ / 8.0f);
}

// One striker is carried through the whole behaviour, so the order matters: the plan step count at
// the end relies on the earlier entries into steps 1 and 3. The waiting point at x 4976 lies
// between the ball at 3000 and the line at 6000.
TEST_F(StrategyPoints, StrikerBetweenLineAndBallAndItsOpenRun) {
    lines(1, 6000.0f, 0.0f, 0.0f);
    ball(3000.0f, 0.0f);
    PersonRecord& p = put(10, 4000.0f, 4000.0f, 23);
    p.fieldZone = 2;
    p.aiTargetPerson = 7;
    run(10);
    EXPECT_EQ(p.behaviourSub, 1);
    EXPECT_EQ(p.aiTargetPerson, 0u) << "the entry clears his mark";
    EXPECT_EQ(p.targetX, 6000.0f - 1024.0f);
    EXPECT_EQ(p.targetZ, 1792.0f) << "1792 from the ball toward his own z";
    p.threatLevel = 2;  // not the top threat: no run
    run(10);
    EXPECT_EQ(p.behaviourSub, 1);
    // A top threat near the ball in x with the way open: the run onto the line.
    p.threatLevel = 3;
    // This call only picks the run; its target, 128 short of the line and closer to the ball's z
    // than before, is read after the next one.
    run(10);
    EXPECT_EQ(p.behaviourSub, 3);
    run(10);
    EXPECT_EQ(p.targetX, 6000.0f - 128.0f);
    EXPECT_EQ(p.targetZ, 1664.0f);
    EXPECT_EQ(p.aiPlanStep, 2u) << "mode changes counted: the entry into 1, then 3";
    // Too far across from the ball: the end test takes him out.
    stand(10, 4000.0f, 6000.0f);
    refresh();
    run(10);
    EXPECT_NE(p.behaviour, BEH_23_STRIKER_LINE);
}


TEST_F(StrategyPoints, LineRunnerLaneByStepZoneAndTouchline) {
    struct Case {
        const char* name;
        int step, zone;
        float z;
        bool mateOnLane;
        float wantZ;
    };
    const Case cases[] = {
        {"step 1 keeps his z", 1, 0, -4000.0f, false, -4000.0f},
        {"step 4 comes 1536 toward the centre", 4, 0, -4000.0f, false, -4000.0f + 1536.0f},
        {"step 4 with a mate on that lane: only 768", 4, 0, -4000.0f, true, -4000.0f + 768.0f},
        // (2 * -7000 + 8 * -5160) / 10
        {"past 5160: eight tenths of the way back to it", 1, 0, -7000.0f, false, -5528.0f},
        // 0.8 * -7000 = -5600, then (2 * -5600 + 8 * -5160) / 10
        {"zone 4 narrows first", 1, 4, -7000.0f, false, -5248.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        lines(1, 6000.0f, 0.0f, 0.0f);
        lines(0, -6000.0f, -1000.0f, 0.0f);
        ball(0.0f, -2000.0f);
        // A touch of kind 3 could send him to the landing point, whose z is not his lane, so
        // another kind is set.
        mtBall->touchKind = 1;
        // The mate at -2300 is 164 from the full shift's lane at -2464, which blocks it, and 932
        // from the half shift's lane at -3232.
        if (c.mateOnLane) put(8, 3000.0f, -2300.0f, 0);
        PersonRecord& p = put(9, 3000.0f, c.z, 18, c.step);
        p.fieldZone = uint8_t(c.zone);
        run(9);
        EXPECT_FLOAT_EQ(aiPointZ, c.wantZ) << c.name;
    }
}

TEST_F(StrategyPoints, LineRunnerEntryClearsHisMarkAndTakesTheFrontLineLane) {
    lines(1, 6000.0f, 0.0f, 0.0f);
    lines(0, -6000.0f, -1000.0f, 1464.0f);
    ball(0.0f, -2000.0f);
    mtBall->touchKind = 1;
    PersonRecord& p = put(9, 3000.0f, -4000.0f, 18, 0);
    p.aiTargetPerson = 7;
    run(9);
    EXPECT_EQ(p.aiTargetPerson, 0u);
    // Within 1536 of the own front line (1792 in step 4) and no mate on the lane.
    struct Case {
        const char* name;
        float x;
        int step;
        bool want;
    };
    // The front line is at 1464 and the limits are strict: 2999 is 1535 away and passes, 3000 is
    // 1536 away and fails. In step 4 the rows put the limit 512 further out, at 2048.
    const Case cases[] = {
        {"1535 from the front line", 2999.0f, 0, true},
        {"exactly 1536 from it", 3000.0f, 0, false},
        {"2047 from it in step 4", 3511.0f, 4, true},
        {"2048 from it in step 4", 3512.0f, 4, false},
    };
    for (const Case& c : cases) {
        stand(9, c.x, -4000.0f);
        p.behaviourSub = uint8_t(c.step);
        // Position and step are both written before the refresh, so the test sees this row's
        // state; the lines and the ball carry over from the top.
        refresh();
        EXPECT_EQ(aiLineRunnerTest(9, 4), c.want) << c.name;
    }
}

// The narrow point needs step 8, zone 4, a holder and no opponent pressing him, all at once. The
// rows each break one of these and fall back to a wider z. The sign is negative because he plays
// on the -z flank.
TEST_F(StrategyPoints, WideRoleCrossingPointNarrowsForAFreeHolderInZoneFour) {
    struct Case {
        const char* name;
        int step, zone;
        bool holder, holderMarked;
        float wantZ;  // flank -1, attacking +x
    };
    const Case cases[] = {
        {"step 8, zone 4, free holder", 8, 4, true, false, -2344.0f},
        {"step 8, zone 3", 8, 3, true, false, -5928.0f},
        {"step 8, zone 4, no holder", 8, 4, false, false, -5928.0f},
        {"step 8, zone 4, holder pressed", 8, 4, true, true, -5928.0f},
        {"step 7, zone 3", 7, 3, true, false, -7720.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        lines(1, 6000.0f, 0.0f, 0.0f);
        lines(0, -6000.0f, -1000.0f, 0.0f);
        KeyAttackers[0] = 9;
        ball(0.0f, -3000.0f);
        PersonRecord& h = put(5, 0.0f, -3000.0f, 0);
        (void)h;
        if (c.holder) BallHolder = 5;
        // An opponent 500 from the holder, at the same z, is close enough to count as pressing.
        if (c.holderMarked) put(15, 500.0f, -3000.0f, 0);
        PersonRecord& p = put(9, 1000.0f, -7000.0f, 9, c.step);
        p.fieldZone = uint8_t(c.zone);
        run(9);
        EXPECT_FLOAT_EQ(aiPointZ, c.wantZ) << c.name;
    }
}

TEST_F(StrategyPoints, RunBehindAimsBeyondTheLineTwentyTwoFramesAhead) {
    possession(0);
    lines(1, 6000.0f, 0.0f, 0.0f);
    lines(0, -6000.0f, 0.0f, 0.0f);
    // The second deepest defender steps up 10 a frame: the line 22 frames on.
    stand(13, 5000.0f, 3000.0f);
    mtPersons[13].actionState = ACT_1_RUN;
    // Over 22 frames this gives -220, so the line is expected at 4780 and the target at 6828.
    mtPersons[13].vel[0] = -10.0f;
    refresh();
    ball(1000.0f, 0.0f);
    PickForBehaviour30 = 9;
    // At x 1000 he is 3780 short of that predicted line, well outside the 1024 band where he would
    // be held onside instead of sent beyond it.
    PersonRecord& p = put(9, 1000.0f, -3000.0f, 30);
    run(9);
    EXPECT_EQ(p.behaviourSub, 1);
    EXPECT_EQ(p.targetX, 5000.0f - 220.0f + 2048.0f);
}

}  // namespace
