// The ball and marking behaviours: where the marker goes when it leaves and
// for how long it pauses, the marking step its mode starts in, the first
// chaser's call for the ball, and the second chaser's cover of a long ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/ballbeh.h"
#include "match/ai/markpos.h"
#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/core/openplay.h"
#include "match/core/ballowner.h"
#include "match/core/seqstate.h"
#include "match/setpiece/teamstep.h"
#include "teamfixture.h"

namespace {

class BallBehTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        BallHolder = 0;
        LastToucherHistory[0] = 5;  // side 0 touched last: the reset sees it in possession too
        KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
        mtBall->touchKind = 0;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            mtPersons[i].markTarget = 0;
            mtPersons[i].aiPauseTimer = 0;
        }
    }
    static PersonRecord& P(int i) { return mtPersons[i]; }
};

TEST_F(BallBehTest, LeavingAMarkGivesTheSituationsBehaviourAndAPauseByLine) {
    struct Case {
        int situation, behaviour, formPos, markLevel;
        int next, pause;
        bool requestKept;
    };
    const Case cases[] = {
        {1, 39, 9, 0, 40, 1, false},   // open play: the pause, one step for the back line
        {1, 39, 10, 0, 40, 2, false},  // midfield two
        {1, 39, 23, 1, 40, 2, false},
        {1, 39, 24, 0, 40, 4, false},  // forwards four
        {1, 39, 9, 2, 40, 0, false},   // a close marker gets no pause
        {2, 39, 9, 0, 2, 1, false},    // free kick set-up
        {3, 39, 9, 0, 3, 1, false},
        {4, 39, 9, 0, 1, 1, false},    // corner set-up
        {9, 39, 9, 0, 4, 1, false},
        {1, 41, 30, 0, 41, 1, false},  // a chaser keeps its behaviour, paused one step
        {1, 14, 30, 2, 14, 1, true},   // and keeps a close mark request
        {1, 37, 30, 1, 37, 1, false},
        {1, 38, 30, 3, 38, 1, true},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        PersonRecord& p = P(14);
        p.behaviour = uint8_t(c.behaviour);
        p.formationPos = uint8_t(c.formPos);
        p.markLevel = uint8_t(c.markLevel);
        p.markTarget = 7;
        p.aiPauseTimer = 0;
        aiLeaveMark(14, 0);
        EXPECT_EQ(p.behaviour, c.next) << c.situation << " " << c.behaviour << " " << c.formPos;
        EXPECT_EQ(p.aiPauseTimer, c.pause) << c.situation << " " << c.formPos << " " << c.markLevel;
        EXPECT_EQ(p.markTarget, c.requestKept ? 7 : 0) << c.behaviour;
    }
}

TEST_F(BallBehTest, LeavingAMarkAheadOfThePointFallsBackToShapeOrRunsOn) {
    // Side 0 has the ball: a marker behind its last point goes to its shape point.
    PersonRecord& a = P(5);
    stand(5, 0.0f, 0.0f);
    a.behaviour = BEH_39_MARK;
    a.targetX = 2000.0f;
    a.targetZ = 300.0f;
    a.aiHomeX = -1500.0f;
    a.aiHomeZ = 900.0f;
    aiLeaveMark(5, 1);
    EXPECT_FLOAT_EQ(a.targetX, -1500.0f);
    EXPECT_FLOAT_EQ(a.targetZ, 900.0f);
    // Without the clamp the last point stays (the move above made the
    // shape point his last one: put the earlier point back).
    a.behaviour = BEH_39_MARK;
    a.targetX = 2000.0f;
    a.targetZ = 300.0f;
    aiLeaveMark(5, 0);
    EXPECT_FLOAT_EQ(a.targetX, 2000.0f);
    // Side 1 lacks the ball: it runs on along its velocity while its mark is not a top threat.
    PersonRecord& d = P(15);
    stand(15, 0.0f, 0.0f);
    d.behaviour = BEH_39_MARK;
    d.vel[0] = -10.0f;
    d.vel[1] = 5.0f;
    d.targetX = -3000.0f;  // ahead of it (side 1 attacks toward -x)
    d.targetZ = 0.0f;
    d.aiTargetPerson = 7;
    P(7).threatLevel = 2;
    aiLeaveMark(15, 1);
    EXPECT_FLOAT_EQ(d.targetX, -110.0f);  // 11 steps of its velocity
    EXPECT_FLOAT_EQ(d.targetZ, 55.0f);
    // A top threat keeps the last point.
    d.behaviour = BEH_39_MARK;
    d.targetX = -3000.0f;
    d.targetZ = 0.0f;
    P(7).threatLevel = 3;
    aiLeaveMark(15, 1);
    EXPECT_FLOAT_EQ(d.targetX, -3000.0f);
}

TEST_F(BallBehTest, MarkingStartsInTheStepOfItsMarkMode) {
    // The target is the other side's first active person with a threat: the
    // restart flag keeps the mark, so the step chosen on entry stays.
    taiSideActivePair[0][0] = 5;
    stand(5, -2000.0f, 0.0f);
    P(5).threatLevel = 2;
    const int expected[5] = {1, 5, 7, 6, 10};
    for (int mode = 0; mode <= 4; mode++) {
        PersonRecord& m = P(16);
        stand(16, -2500.0f, 0.0f);
        m.behaviour = BEH_39_MARK;
        m.behaviourSub = 0;
        m.aiTargetPerson = 5;
        m.markMode = uint8_t(mode);
        m.flagWord = 1u << 3;
        aiBehMark(16);
        EXPECT_EQ(m.behaviour, BEH_39_MARK) << mode;
        EXPECT_EQ(m.behaviourSub, expected[mode]) << mode;
        EXPECT_EQ(m.aiPlanTimer, 40u) << "tenacity of a player without style";
    }
    // A thrown-in restart goes to the goal-side step and moves no further this frame.
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    P(16).behaviourSub = 0;
    aiBehMark(16);
    EXPECT_EQ(P(16).behaviourSub, 2);
}

TEST_F(BallBehTest, MarkingEndsWhenTheTargetIsNoLongerAThreat) {
    taiSideActivePair[0][0] = 0;
    stand(6, -1000.0f, 500.0f);
    P(6).threatLevel = 0;  // bit 3 is cleared and no request holds it
    PersonRecord& m = P(17);
    stand(17, -1500.0f, 500.0f);
    m.behaviour = BEH_39_MARK;
    m.behaviourSub = 1;
    m.aiTargetPerson = 6;
    m.markTarget = 6;
    m.flagWord = 1u << 3;
    m.formationPos = 5;
    aiBehMark(17);
    EXPECT_EQ(m.behaviour, BEH_40_MARK_PAUSE);
    EXPECT_EQ(m.flagWord & (1u << 3), 0u);
    // The pause behaviour hands the person back to the reset once it runs.
    aiBehMarkPause(17);
    EXPECT_EQ(m.behaviour, BEH_36_DEFEND_SHAPE);
}

TEST_F(BallBehTest, FirstChaserTurnedAwayFarOutCallsForTheBall) {
    struct Case {
        float x;
        uint16_t facing;
        uint8_t holder, state;
        bool call;
    };
    const Case cases[] = {
        {0.0f, 32768, 0, 4, true},
        {0.0f, 16000, 0, 4, false},   // within a quarter turn of the goal
        {0.0f, 16385, 0, 4, true},
        {9000.0f, 32768, 0, 4, false},  // 4465 from the goal line centre
        {8800.0f, 32768, 0, 4, true},   // 4665: beyond 4608
        {0.0f, 32768, 9, 4, false},     // somebody holds the ball
        {0.0f, 32768, 0, 1, false},     // not in the shot state
    };
    taiSideActivePair[0][0] = 5;
    for (const Case& c : cases) {
        PersonRecord& p = P(5);
        stand(5, c.x, 0.0f);
        p.facing = c.facing;
        p.oppGoalDir = 0;
        p.actionState = c.state;
        p.behaviour = BEH_14_CHASE_OWN;
        p.behaviourSub = 0;
        p.commandWord = p.kickRequest = 0;
        BallHolder = c.holder;
        aiBehChaseOwn(5);
        EXPECT_EQ((p.commandWord & 0x200) != 0, c.call) << c.x << " " << c.facing;
        EXPECT_EQ((p.kickRequest & 0x200) != 0, c.call) << c.x << " " << c.facing;
        EXPECT_EQ(p.behaviour, BEH_14_CHASE_OWN) << "the side's first active person keeps chasing";
        EXPECT_EQ(p.behaviourSub, 1);
    }
    BallHolder = 0;
    // No longer a lead person: the chase ends with the reset (the side has the ball).
    taiSideActivePair[0][0] = 6;
    aiBehChaseOwn(5);
    EXPECT_EQ(P(5).behaviour, BEH_8_ATTACK_SHAPE);
    // Out of open play the winning chase ends too.
    taiSideActivePair[1][0] = 14;
    P(14).behaviour = BEH_37_WIN_BALL;
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    aiBehWinBall(14);
    EXPECT_NE(P(14).behaviour, BEH_37_WIN_BALL);
}

TEST_F(BallBehTest, ChaseCountdownClearsOnEntryAndFallsByOne) {
    taiSideActivePair[1][0] = 14;
    PersonRecord& p = P(14);
    p.behaviour = BEH_37_WIN_BALL;
    p.behaviourSub = 1;
    p.aiCountdown[0] = 3;
    aiBehWinBall(14);
    EXPECT_EQ(p.aiCountdown[0], 2);
    p.behaviourSub = 0;
    p.aiCountdown[0] = 9;
    p.aiCountdown[1] = 4;
    aiBehWinBall(14);
    EXPECT_EQ(p.aiCountdown[0], 0);
    EXPECT_EQ(p.aiCountdown[1], 1) << "cleared on entry; the chase then starts closing down";
}

TEST_F(BallBehTest, SecondChaserCoversGoalSideOfTheFirstDuringALongBall) {
    struct Case {
        float firstX, landX, landZ;
        float x, z;
    };
    const Case cases[] = {
        {1000.0f, 0.0f, 0.0f, 3560.0f, 1800.0f},         // ball z 2000 pulled a tenth to the middle
        {8000.0f, 0.0f, 0.0f, 9241.0f, 1800.0f},         // never deeper than 9241
        {1000.0f, 500.0f, 4000.0f, 3560.0f, 2340.0f},    // halfway to its own z 1200, then a tenth in
    };
    for (const Case& c : cases) {
        pitch::ballStill(0.0f, 2000.0f);
        taiSideActivePair[1][0] = 13;
        taiSideActivePair[1][1] = 15;
        stand(13, c.firstX, 0.0f);
        stand(15, 0.0f, 1200.0f);
        KickLandingPoint[0] = c.landZ != 0.0f ? int32_t(c.landX) : BALL_POINT_NONE;
        KickLandingPoint[1] = int32_t(c.landZ);
        mtBall->touchKind = 7;
        PersonRecord& p = P(15);
        p.behaviour = BEH_41_SECOND_CHASER;
        p.behaviourSub = 2;
        aiBehSecondChaser(15);
        EXPECT_NEAR(p.targetX, c.x, 0.01f) << c.firstX;
        EXPECT_NEAR(p.targetZ, c.z, 0.01f) << c.landZ;
        EXPECT_EQ(p.behaviourSub, 2) << "the long ball still travels";
    }
    // The touch is over: back to covering.
    mtBall->touchKind = 1;
    aiBehSecondChaser(15);
    EXPECT_EQ(P(15).behaviourSub, 1);
}

TEST_F(BallBehTest, SecondChaserTestRefusesWhileTheBallTargetLiesInTheAttackedHalf) {
    PersonRecord& p = P(15);  // side 1 attacks toward -x
    stand(15, 500.0f, 0.0f);
    p.fieldZone = 0;
    p.distSqToBall = 100;  // within 512: the default rule holds
    p.behaviour = BEH_41_SECOND_CHASER;
    TeamFocusPoint[0] = 2000.0f;  // the half it defends
    pitch::ballStill(3000.0f, 0.0f);
    const bool own = aiSecondChaserTest(15);
    TeamFocusPoint[0] = -10.0f;   // the half it attacks
    EXPECT_FALSE(aiSecondChaserTest(15));
    TeamFocusPoint[0] = 2000.0f;
    p.distSqToBall = 512u * 512u;  // not within 512
    EXPECT_FALSE(aiSecondChaserTest(15));
    EXPECT_TRUE(own);
}

}  // namespace

namespace {

double fromSpot(const PersonRecord& p) {
    return std::hypot(double(p.targetX) - RestartPoint[0], double(p.targetZ) - RestartPoint[2]);
}

}  // namespace

// A free kick on the edge of the box: the depth limit keeps a marker's point
// 1561 behind the ball, inside the circle nobody may wait in, and the
// restart zone only stops men walking in from outside. A marker who stood by
// the ball when the whistle went walks out to the circle's edge, else the
// kick never comes. Once the taker is set the lanes round the run-up rule.
TEST_F(BallBehTest, AMarkerInsideAFreeKicksCircleWalksOutOfIt) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    RestartPoint[0] = -8935.0f;
    RestartPoint[2] = 247.0f;
    mtBall->pos[0] = RestartPoint[0];
    mtBall->pos[2] = RestartPoint[2];
    SetPieceKicker = 3;
    stand(3, -9100.0f, 150.0f);
    P(3).actionState = ACT_253_STOPPAGE_STAND;
    taiSideActivePair[0][0] = 0;
    stand(5, -11500.0f, -300.0f);  // the marked man, deep in the box
    P(5).threatLevel = 3;
    PersonRecord& m = P(16);
    stand(16, -10000.0f, 0.0f);  // 1093 from the spot
    m.behaviour = BEH_39_MARK;
    m.behaviourSub = 1;
    m.aiTargetPerson = 5;
    m.markTarget = 5;
    m.flagWord = 1u << 3;
    aiBehMark(16);
    ASSERT_LT(std::hypot(double(MarkPointX) - RestartPoint[0], double(MarkPointZ) - RestartPoint[2]), 2560.0)
        << "the mark point lies inside the circle";
    EXPECT_EQ(m.behaviour, BEH_39_MARK) << "he keeps his man";
    EXPECT_NEAR(fromSpot(m), 2688.0, 2.0) << "out to the circle's edge";
    EXPECT_LT(m.targetX, RestartPoint[0]) << "on the goal side, along the line from the spot";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    SetPieceKicker = MT_PERSON_NONE;
}
