// The restart behaviours: the corner roles and their spots, the free-kick
// spacing from the ball and the kicker, the fixed-length exits and the
// time-sliced wait.
#include <gtest/gtest.h>

#include "behpitch.h"
#include "match/ai/restartbeh.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/situation.h"
#include "match/teamai/referee.h"
#include "support/formationcodes.h"

namespace {

class RestartBeh : public BehPitch {
protected:
    void SetUp() override {
        BehPitch::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);  // the corner
    }
    void TearDown() override {
        // A case moves the hold lines off the pitch; a match run later in
        // this process would keep its defenders there.
        SideHoldLineX[0] = -13465;
        SideHoldLineX[1] = 13465;
        BehPitch::TearDown();  // the persons' motions point into this fixture
    }
    static void run(int person, int calls) {
        for (int k = 0; k < calls; k++) aiBehaviourHandler(mtPersons[person].behaviour)(person);
    }
};

TEST_F(RestartBeh, CornerPostPlayersStandOnTheBallsPost) {
    struct Case {
        const char* name;
        int person;
        int level;
        float ballX, ballZ;
        int step;
        float destX, destZ;
    };
    const Case cases[] = {
        {"near post, ball at +x +z", 5, 0, 13465.0f, 8000.0f, 4, 13369.0f, 803.0f},
        {"near post, ball at -x -z", 5, 0, -13465.0f, -8000.0f, 4, -13369.0f, -803.0f},
        {"far post of the defending forward", 14, 0, 13465.0f, 8000.0f, 5, 13369.0f, -803.0f},
        {"far post, other corner", 14, 0, 13465.0f, -8000.0f, 5, 13369.0f, 803.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        ball(c.ballX, c.ballZ);
        CornerPostDefenders[1] = 5;
        SideTacticLevel[0] = SideTacticLevel[1] = uint8_t(c.level);
        PersonRecord& p = put(c.person, 9000.0f, 0.0f, 1);
        p.formationPos = 30;
        p.markTarget = 7;
        // The point an earlier action left him (a chase to the flag): the
        // post is the point he walks to instead.
        p.targetX = c.ballX;
        p.targetZ = c.ballZ;
        run(c.person, 3);
        EXPECT_EQ(p.behaviour, BEH_1_CORNER_SETUP) << c.name;
        EXPECT_EQ(p.behaviourSub, c.step) << c.name;
        EXPECT_EQ(p.targetX, c.destX) << c.name;
        EXPECT_EQ(p.targetZ, c.destZ) << c.name;
        EXPECT_EQ(p.targetX, c.destX) << c.name;
        EXPECT_EQ(p.targetZ, c.destZ) << c.name;
        EXPECT_EQ(p.markTarget, 0) << c.name;
    }
}

TEST_F(RestartBeh, OnlyOneDefendingForwardTakesTheFarPost) {
    ball(13465.0f, 8000.0f);
    PersonRecord& a = put(14, 9000.0f, 1000.0f, 1);
    PersonRecord& b = put(15, 9000.0f, -1000.0f, 1);
    PersonRecord& back = put(16, 9000.0f, -3000.0f, 1);
    a.formationPos = b.formationPos = 30;
    back.formationPos = 20;  // not a forward
    run(14, 2);
    run(15, 2);
    run(16, 2);
    EXPECT_EQ(a.behaviourSub, 5);
    EXPECT_EQ(b.behaviourSub, 1);
    EXPECT_EQ(back.behaviourSub, 1);
    // Any other level sends the far-post player back to his restart place.
    SideTacticLevel[mtPersons[14].team & 1] = 1;
    run(14, 1);
    EXPECT_EQ(a.behaviourSub, 1);
}

TEST_F(RestartBeh, CornerSpecialPersonAndTheTakersAssistant) {
    ball(13465.0f, 8000.0f);
    SetPiecePartner = 7;
    CornerPostDefenders[0] = 8;
    PersonRecord& k = put(7, 12000.0f, 3000.0f, 1);
    PersonRecord& a = put(8, 11000.0f, 2000.0f, 1);
    run(7, 3);
    EXPECT_EQ(k.behaviourSub, 2);
    EXPECT_EQ(k.aiReactTimer, 48u);
    EXPECT_EQ(k.targetX, 10649.0f - 512.0f);  // the first spot, before the penalty spot
    EXPECT_EQ(k.targetZ, 4096.0f);
    run(8, 3);
    EXPECT_EQ(a.behaviourSub, 3);
    EXPECT_FLOAT_EQ(a.targetX, 12000.0f - 768.0f - (13465.0f - 12000.0f) / 8.0f);
    EXPECT_EQ(a.targetZ, 3000.0f - 512.0f);
    // On the first spot the special person stops, then walks to the second.
    stand(7, 10649.0f - 512.0f, 4096.0f);
    run(7, 1);
    EXPECT_EQ(k.aiReactTimer, 50u);
    k.runSpeed = 0;
    run(7, 2);
    EXPECT_EQ(k.aiReactTimer, 51u);
    EXPECT_EQ(k.targetX, 10649.0f);
    EXPECT_EQ(k.targetZ, 6184.0f);
}

TEST_F(RestartBeh, CornerExitsWhenTheSituationEnds) {
    ball(0.0f, 0.0f);
    CornerPostDefenders[1] = 5;
    PickForBehaviour15[0] = 6;
    PersonRecord& post = put(5, 9000.0f, 0.0f, 1, 4);
    PersonRecord& role15 = put(6, 9000.0f, 2000.0f, 1, 1);
    PersonRecord& other = put(7, 9000.0f, -2000.0f, 1, 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    post.aiPauseTimer = 3;
    run(5, 1);
    run(6, 1);
    run(7, 1);
    EXPECT_EQ(post.behaviour, BEH_1_CORNER_SETUP) << "the near-post player stays while paused";
    EXPECT_EQ(role15.behaviour, BEH_15_MIDFIELD_RUN);
    EXPECT_EQ(other.behaviour, BEH_8_ATTACK_SHAPE) << "the restart exit: no kick point kept";
    // The exit keeps a player while a kick's point is held in a goal quarter.
    PersonRecord& stay = put(9, 9000.0f, -4000.0f, 1, 1);
    KickLandingPoint[0] = 10000;
    ball(9000.0f, 0.0f);
    run(9, 1);
    EXPECT_EQ(stay.behaviour, BEH_1_CORNER_SETUP);
    ball(6000.0f, 0.0f);  // the ball out of the quarter
    run(9, 1);
    EXPECT_EQ(stay.behaviour, BEH_8_ATTACK_SHAPE);
}

TEST_F(RestartBeh, FreeKickPointsKeepOutOfTheBallsCircleAndOffTheKicker) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    struct Case {
        const char* name;
        int person;
        float x, z;  // where he stands
        // His formation codes: with the focus on the spot (the centre) his
        // formation place, the place before the spacing, is the grid point
        // next to where he stands (x the mean of codes a's and a + 40's, z
        // code b's): (2052, 0), (0, 1497), (1025, 0), (769, 0).
        uint8_t a, b;
        int level;
        float wantX, wantZ;
        // The defenders' rear line: a back-line defender's free-kick place lies
        // halfway to it (and at least 2560 from the spot).
        float rear = 20000.0f;
    };
    const Case cases[] = {
        // place within 2984 of the ball: out to radius 2856 (the place: (2726, 0))
        {"defender near the ball", 14, 2000.0f, 0.0f, 24, 52, 0, 2856.0f, 0.0f, -120.0f},
        // (the place: (0, 674) pushed to (0, 2560))
        {"defender near the ball, across", 14, 0.0f, 1500.0f, 32, 43, 0, 0.0f, 2856.0f, -3520.0f},
        // the attacker's place pulled to his front line lies outside 2984: radius 3368
        {"attacker whose point lies outside", 4, 1000.0f, 0.0f, 36, 52, 4, 3368.0f, 0.0f},
        // standing on a kicker at the ball (at 500): 1024 beyond him along the
        // ball-to-player line would still be inside the ball's circle, where
        // the kick waits for good: out to the circle on that line
        {"on the kicker at the ball", 4, 700.0f, 0.0f, 35, 52, 0, 2856.0f, 0.0f},
        // a kicker just inside the circle (at 1500): 1024 beyond him is 2524
        // from the ball, still inside its 2984: out to the circle
        {"on the kicker inside the circle", 4, 1700.0f, 0.0f, 35, 52, 0, 2856.0f, 0.0f},
        // a kicker back from the ball (at 3000): 1024 beyond him
        {"on the kicker back from the ball", 4, 3200.0f, 0.0f, 35, 52, 0, 4024.0f, 0.0f},
    };
    FormationCodes codes;
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        ball(0.0f, 0.0f);
        lines(0, -20000.0f, 0.0f, 20000.0f);
        lines(1, c.rear, 0.0f, -20000.0f);
        SideHoldLineX[0] = -20000;
        SideHoldLineX[1] = 20000;
        SideTacticLevel[0] = SideTacticLevel[1] = uint8_t(c.level);
        if (c.person == 4 && (c.x == 700.0f || c.x == 1700.0f || c.x == 3200.0f)) {
            put(3, c.x - 200.0f, 0.0f, 2);
            SetPieceKicker = 3;
        }
        PersonRecord& p = put(c.person, c.x, c.z, 2);
        restartFocus[0] = restartFocus[1] = 0.0f;
        FormationCodes::place(c.person, c.a, c.b);
        // defenders of the back line keep their place; midfielders lean to the front line
        p.formationPos = c.person > 11 ? 5 : 20;
        // the free-kick sub-mode's chance is drawn each frame: keep it off
        ability(c.person, 6, 7, 0);
        run(c.person, 1);
        EXPECT_NEAR(p.targetX, c.wantX, 2.0f) << c.name;
        EXPECT_NEAR(p.targetZ, c.wantZ, 2.0f) << c.name;
        EXPECT_EQ(p.behaviour, BEH_2_FREE_KICK_SETUP) << c.name;
    }
}

TEST_F(RestartBeh, FreeKickOutsideItsSituationTakesTheRestartExit) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    PersonRecord& p = put(14, 4000.0f, 3000.0f, 2);
    run(14, 1);
    EXPECT_FALSE(moved(p));
    EXPECT_EQ(p.behaviour, BEH_36_DEFEND_SHAPE);  // its side lacks the ball
}

TEST_F(RestartBeh, RestartNineOutsideItsSituationLastsFourCalls) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    PersonRecord& p = put(6, 0.0f, 3000.0f, 4);
    run(6, 3);
    EXPECT_EQ(p.behaviour, BEH_4_RESTART_PLACE);
    EXPECT_EQ(p.behaviourSub, 3);
    run(6, 1);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE);
    // In its situation it holds the behaviour and, on its think frame, moves
    // to the placement plus the wander of choice 0 (512 along x).
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    TeamLines[0].rearLine2 = TeamLines[1].rearLine2 = 13000.0f;  // no onside limit in the way
    PersonRecord& q = put(7, 100.0f, 200.0f, 4);
    const float startX = q.targetX;
    mtFrameCounter = 8;  // person 8's frame, not 7's
    run(7, 5);
    EXPECT_EQ(q.behaviour, BEH_4_RESTART_PLACE);
    EXPECT_EQ(q.targetX, startX) << "off its think frame it only repeats its command";
    mtFrameCounter = 7;
    run(7, 1);
    spPlaceForRestart(7);
    EXPECT_FLOAT_EQ(q.targetX, MarkPointX + 512.0f) << "the restart placement's point";
    EXPECT_FLOAT_EQ(q.targetZ, MarkPointZ);
    EXPECT_NE(q.targetX, 100.0f);
}

TEST_F(RestartBeh, ShootoutWaitThinksOnItsOwnFrameOnly) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    PersonRecord& p = put(6, 300.0f, 400.0f, 5);
    const uint32_t every = 20u * FrameStepTable[22];
    mtFrameCounter = every * 3 + 5;  // another person's frame
    run(6, 1);
    EXPECT_FALSE(moved(p));
    mtFrameCounter = every * 3 + 6;
    run(6, 1);
    EXPECT_TRUE(moved(p));
    EXPECT_EQ(p.behaviour, BEH_5_SHOOTOUT_WAIT);
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    run(6, 1);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE);
    // The penalty wait steps every frame and ends with situation 24.
    PersonRecord& q = put(7, 300.0f, 400.0f, 6);
    run(7, 1);
    EXPECT_TRUE(moved(q));
    EXPECT_EQ(q.behaviour, BEH_6_PENALTY_WAIT);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    run(7, 1);
    EXPECT_EQ(q.behaviour, BEH_8_ATTACK_SHAPE);
}

TEST_F(RestartBeh, RestartShapeEndsAndRunsToItsLastDestination) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    PersonRecord& p = put(6, 0.0f, 3000.0f, 7);
    p.targetX = 1234.0f;
    p.targetZ = -567.0f;
    run(6, 1);  // no keeper holds the ball: step 6
    EXPECT_EQ(p.behaviourSub, 6);
    const float lastX = p.targetX, lastZ = p.targetZ;
    run(6, 1);
    EXPECT_EQ(p.behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_EQ(p.targetX, lastX);
    EXPECT_EQ(p.targetZ, lastZ);
    // The ball holder goes straight to the end step.
    PersonRecord& h = put(5, 0.0f, 0.0f, 7);
    BallHolder = 5;
    h.targetX = 42.0f;
    run(5, 1);
    EXPECT_EQ(h.behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_EQ(h.targetX, 42.0f);
}

TEST_F(RestartBeh, BoxSpotFreeUnlessAMateGuardsTheGoal) {
    ball(-9000.0f, 0.0f);  // side 0's own third
    PersonRecord& p = put(4, -8000.0f, 2000.0f, 2);
    p.formationPos = 10;
    EXPECT_TRUE(aiBoxSpotFree(4));
    PersonRecord& m = put(3, -10000.0f, 500.0f, 2);
    EXPECT_FALSE(aiBoxSpotFree(4));
    m.markTarget = 14;  // a marker does not guard the spot
    EXPECT_TRUE(aiBoxSpotFree(4));
    m.markTarget = 0;
    m.pos[0] = -9500.0f;  // the front of the guarded band
    EXPECT_FALSE(aiBoxSpotFree(4));
    m.pos[0] = -9200.0f;  // out of the band
    EXPECT_TRUE(aiBoxSpotFree(4));
    m.pos[0] = -10000.0f;
    m.pos[2] = 1000.0f;  // wide of the goal
    EXPECT_TRUE(aiBoxSpotFree(4));
    p.formationPos = 30;  // forwards never
    EXPECT_FALSE(aiBoxSpotFree(4));
    p.formationPos = 10;
    ball(-6000.0f, 0.0f);  // not the own third
    EXPECT_FALSE(aiBoxSpotFree(4));
}

// Which team has the ball at a restart is the possession byte that the
// restart's set-up writes, not the last touch: a corner or a goal kick comes
// off a touch by the team that now defends. Each case has the last touch
// against the byte, so a handler that asked the last touch would pick the
// other team's steps.
TEST_F(RestartBeh, RestartSidesByThePossessionByteNotTheLastTouch) {
    struct Case {
        const char* name;
        int situation, behaviour, calls;
        bool hasBall;  // what the byte says of person 14's team
        int firstStep, lastStep;
    };
    const Case cases[] = {
        {"corner, defending: the forward takes the far post", 4, 1, 2, false, 5, 5},
        {"corner, kicking: the forward keeps his place", 4, 1, 2, true, 1, 1},
        {"free kick, kicking", 2, 2, 1, true, 1, 1},
        {"free kick, defending", 2, 2, 1, false, 2, 3},
        {"keeper's ball, his team: the attacking steps", 1, 7, 1, true, 4, 5},
        {"keeper's ball, the other team: the defending steps", 1, 7, 1, false, 2, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        ball(13465.0f, 8000.0f);
        SideTacticLevel[0] = SideTacticLevel[1] = 0;
        const int team = mtPersons[14].team & 1;
        SideOutOfPossession[team] = c.hasBall ? 0 : 1;
        SideOutOfPossession[team ^ 1] = c.hasBall ? 1 : 0;
        LastToucherHistory[0] = c.hasBall ? 5 : 16;  // the other group's touch, or his own
        // Keeper 1 holds the ball up, for the restart shape.
        BallOwner = 1;
        ReceptionGuard = 1;
        PersonRecord& p = put(14, 9000.0f, 1000.0f, c.behaviour);
        p.formationPos = 30;
        run(14, c.calls);
        EXPECT_EQ(p.behaviour, c.behaviour) << c.name;
        EXPECT_GE(p.behaviourSub, c.firstStep) << c.name;
        EXPECT_LE(p.behaviourSub, c.lastStep) << c.name;
        BallOwner = 0;
        ReceptionGuard = 0;
    }
}

}  // namespace
