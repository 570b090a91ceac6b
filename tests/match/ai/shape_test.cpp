// The attacking and defending shape points of a computer player.
#include <gtest/gtest.h>

#include "modes/teamsetup/matchside.h"
#include "modes/teamsetup/teamsetup.h"

#include "match/ai/behaviour.h"
#include "match/ai/shape.h"
#include "match/ai/shaperoles.h"
#include "match/control/queries/areas.h"
#include "match/core/ballowner.h"
#include "match/core/proximity.h"
#include "pacekit.h"

namespace {

// The ball focus the formation places follow, through the stored landing
// point of open play (it comes before the holder and the prediction).
void focusAt(int32_t x, int32_t z) {
    mtBall->touchKind = 0;
    KickLandingPoint[0] = x;
    KickLandingPoint[1] = z;
}

// The grid codes of a person's outfield slot.
void codes(const PersonRecord* p, uint8_t a, uint8_t b) {
    const int slot = (int(p->index) - 2 + 11) % 11 % 10;
    FormationPairTable[p->team & 1][slot] = a;
    FormationPairTable[p->team & 1][10 + slot] = b;
}

// Person 9 (group 0) a forward at x 5000; the opponents' line at 6000, no
// opponent running. Style byte 60 (r = 50), ability G7 of 40 (r = 0). His
// code 31 leaves x to the line rules in duties 0 and 1 (codes 29 and 30
// drop toward the middle line there) and narrows z to six sevenths. His grid
// codes 64 and 60 give him the formation point (8206, 1330) with the focus on
// the centre spot: x between 3077 and 13335, z on 1330.
class Shape : public PaceScene {
protected:
    PersonRecord* fw = nullptr;
    void SetUp() override {
        PaceScene::SetUp();
        fw = &mtPersons[9];
        codes(fw, 64, 60);
        focusAt(0, 0);
        fw->pos[0] = 5000.0f;
        fw->pos[2] = 1000.0f;
        fw->formationPos = 31;
        fw->fieldZone = 0;
        fw->aiRole[0] = 3;  // role class 1
        TeamLines[1].rearLine2 = 6000.0f;
        // The block line (the focus x, 0) 5000 behind him: the zone margin stands.
        SquadParamRecord* sq = mtPersonSquad(fw);
        sq->ability[0] = 60u << 16;
        sq->ability[6] = 40u << 7;
        sq->ability[4] = 0;
        FrameStepTable[1] = 1;
    }
    void ballTravel(float dx) { mtBall->predX[FrameStepTable[1]] = mtBall->predX[0] + dx; }
};

TEST_F(Shape, AttackerKeepsTheZoneMarginShortOfTheLine) {
    struct Case {
        uint8_t zone;
        float want;
    };
    // class 0: 1024 - 3r; 1: 512 - 3r; 4, 5: 2 (128 - r); others 3 (128 - r).
    const Case cases[] = {{0, 6000 - 874}, {1, 6000 - 362}, {4, 6000 - 156}, {5, 6000 - 156}, {2, 6000 - 234}};
    for (const Case& c : cases) {
        fw->fieldZone = c.zone;
        aiAttackPoint(9, 0);
        EXPECT_EQ(aiPointX, c.want) << int(c.zone);
        EXPECT_EQ(aiAttackSign, 1.0f);
    }
}

TEST_F(Shape, ARunningDefenderPushesTheLineOut) {
    PersonRecord& d = mtPersons[14];
    d.pos[0] = 6600.0f;
    d.targetX = 6900.0f;  // (2 x 6600 + 6900) / 3 = 6700
    d.runSpeed = 100;
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 6700.0f - 874.0f);
    d.runSpeed = 0;
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 6000.0f - 874.0f);
}

TEST_F(Shape, ABallPlayedForwardLetsTheAttackerStandBeyondTheLine) {
    focusAt(4000, 0);  // the block line within 4096 of him, and within 2048
    mtPersons[14].pos[0] = 5500.0f;  // an opponent near him
    mtPersons[14].pos[2] = 1000.0f;
    fw->nearest[1][0] = 14;
    fw->distTo[14] = 500u * 500u;
    ballTravel(20.0f);
    fw->pos[0] = 5900.0f;  // his point (9573 + 2304, capped 11769) lies past every margin
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 6000.0f + 1024.0f);  // M = -5 x 0 - 1024
    mtPersonSquad(fw)->ability[4] = 0x80000000u;  // the quick-runner bit
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 6000.0f + 2048.0f);
    ballTravel(19.0f);  // not forward enough: the ordinary margin by role
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 6000.0f - 16.0f * ((4 - 1) * 2 - 0));
}

TEST_F(Shape, AttackerInThePenaltyAreaStaysLevel) {
    TeamLines[1].rearLine2 = 10500.0f;
    fw->pos[0] = 10000.0f;
    fw->pos[2] = 0.0f;
    focusAt(9000, 0);  // his formation point 11625, pushed past the cap
    ballTravel(40.0f);
    ASSERT_TRUE(plInAttackedPenaltyArea(9));
    aiAttackPoint(9, 0);
    EXPECT_EQ(aiPointX, 10500.0f);
}

TEST_F(Shape, AttackerBeyondTheLineStepsBackSixteenShortOfIt) {
    fw->pos[0] = 6500.0f;
    fw->pos[2] = 2000.0f;
    const int rear = 13;  // the opponents' rearmost outfield player
    for (int i = 13; i <= 22; i++) mtPersons[i].pos[0] = 4000.0f;
    mtPersons[rear].pos[0] = 5500.0f;
    mtPersons[rear].vel[0] = 2.0f;
    ASSERT_EQ(mtGroupRearmost(1), rear);
    FrameStepTable[22] = 22;
    fw->aiOffsideTimer = 0;
    aiAttackPoint(9, 0);
    EXPECT_EQ(fw->aiOffsideTimer, 1);
    EXPECT_EQ(aiPointX, 6000.0f - 16.0f + 22.0f * 2.0f);
    // (formation z + his z) / 2, the formation z narrowed by his role.
    EXPECT_EQ(aiPointZ, (1330.0f * 6.0f / 7.0f + 2000.0f) / 2.0f);
}

// The attacking point starts 2304 ahead of the formation place, which
// follows the ball's focus, not from where he stands.
TEST_F(Shape, ThePointFollowsTheBallUpThePitch) {
    KickLandingPoint[0] = KickLandingPoint[1] = 32767;  // none: the ball's prediction leads
    BallHolder = 0;
    codes(fw, 0, 52);
    // The team's push off (value 0 at level 2), so the place alone moves the point.
    tsSideSetupRecord(fw->team)[TS_SIDE_PARAMS36 + 3] = 0;
    tsSideSetupRecord(fw->team)[TS_SIDE_PARAMS36 + 34] = 2;
    struct Case {
        float ballX, wantX;
    };
    const Case cases[] = {
        {0.0f, -8207.0f + 2304.0f},      // (30 x -13337 + 30 x -3077) / 60
        {-5000.0f, -10088.0f + 2304.0f},  // t = -11: (41 x -13337 + 19 x -3077) / 60
        {-4000.0f, -10088.0f + 2304.0f},  // moved less than 1536: the place keeps
        {0.0f, -8207.0f + 2304.0f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = c.ballX;
        aiAttackPoint(9, 0);
        EXPECT_EQ(aiPointX, c.wantX) << c.ballX;
        fw->pos[0] -= 2000.0f;  // wherever he stands
    }
}

TEST_F(Shape, AttackerAtTheLineWithMoveIsSentThere) {
    aiAttackPoint(9, 1);
    EXPECT_EQ(fw->targetX, 6000.0f - 874.0f);
    EXPECT_EQ(fw->targetZ, 1330.0f * 6.0f / 7.0f);
}

// Person 3 (group 0) a centre back, code 4, with the level that leaves out
// the pull to the own line. His grid codes 0 and 22 put his formation x
// between -13337 and -3077 by the ball's focus, his z around -4988. Duty 0
// of his code and the back line's limits held off (the shape's first
// frames) leave the point that the shape steps make to them while it stays
// 1024 or more inside his own half.
class DefendShape : public PaceScene {
protected:
    PersonRecord* df = nullptr;
    void SetUp() override {
        PaceScene::SetUp();
        df = &mtPersons[3];
        df->formationPos = 4;
        df->fieldZone = 0;
        ShapeRunFrames = 0;
        codes(df, 0, 22);
        focusAt(0, 0);
        SideTacticLevel[0] = 4;  // no pull to the own line
        SideHoldLineX[0] = -13465;
        SideHoldWeight[0] = 0;
        aiHoldTime = 0;
    }
    void TearDown() override {
        ShapeRunFrames = 0xFFFF;
        ShapeHoldFlag = 0;
        PaceScene::TearDown();
    }
};

TEST_F(DefendShape, NeverAheadOfTheOpponentsSecondLastPlayer) {
    // Far up the pitch: a holding midfielder (code 10, role class 2, duty 1)
    // whose adjuster leaves x where the shape put it, points held.
    df->formationPos = 10;
    df->aiRole[1] = 2;
    df->fieldZone = 1;
    ShapeHoldFlag = 1;
    codes(df, 64, 22);
    focusAt(13000, 0);  // his formation x (2 x 3077 + 58 x 13335) / 60 = 12993
    df->pos[0] = 9000.0f;
    df->pos[2] = 0.0f;
    TeamLines[1].rearLine2 = 7000.0f;
    aiDefendPoint(3, 0);
    EXPECT_EQ(aiPointX, 7000.0f);
    df->pos[0] = 12000.0f;
    TeamLines[1].rearLine2 = 13000.0f;
    aiDefendPoint(3, 0);
    EXPECT_EQ(aiPointX, 11545.0f);
}

TEST_F(DefendShape, PulledBackToTheHoldLineByItsWeight) {
    df->pos[0] = -9000.0f;
    mtBall->pos[0] = 3000.0f;
    ASSERT_FALSE(plFocusInOwnHalf(3));
    SideHoldLineX[0] = -6000;
    SideHoldWeight[df->team & 1] = 50;
    // His formation x -8207 (the focus on the centre spot: midway), half way
    // to -6000, the half unit kept.
    aiDefendPoint(3, 0);
    EXPECT_EQ(aiPointX, -7103.5f);
    SideHoldWeight[df->team & 1] = 0;
    aiDefendPoint(3, 0);
    EXPECT_EQ(aiPointX, -8207.0f);
}

TEST_F(DefendShape, TheBlockNarrowsFastestWithTheBallDeepInTheOwnHalf) {
    focusAt(0, 4000);  // the block's lateral centre on 4000
    df->pos[2] = -4000.0f;
    df->pos[0] = -5000.0f;
    // His formation z with the focus at z 4000: ((20 + 7)(-4988 + 2048) + (20 - 7)(-4988 - 2048)) / 40.
    const int32_t z0 = -4271;
    // In the opponents' half the centre stands: d = 8271 over 2048 - 150 steps pulls 4 per cent.
    mtBall->pos[0] = 3000.0f;
    aiDefendPoint(3, 0);
    EXPECT_FLOAT_EQ(aiPointZ, float(96 * z0 + 4 * 4000) / 100.0f);
    struct Case {
        float ballX, want;
    };
    // w = (b - 6732.5) / 64, / 128, / 256 by how deep the ball is, kept with
    // its fraction; the pull is the whole gap over 1898, and the blends
    // ((100 - t) a + t b) / 100 keep their fractions.
    const Case cases[] = {
        {-10000.0f, -4084.1356f},  // w 51.05: centre 1957.81, pull 6228 / 1898 = 3
        {-9000.0f, -4044.1278f},   // w 17.71: centre 3291.41, pull 7562 / 1898 = 3
        {-7000.0f, -3941.8319f},   // w 1.04: centre 3958.20, pull 8229 / 1898 = 4
    };
    for (const Case& c : cases) {
        mtBall->pos[0] = c.ballX;
        ASSERT_TRUE(plFocusInOwnHalf(3)) << c.ballX;
        aiDefendPoint(3, 0);
        EXPECT_NEAR(aiPointZ, c.want, 0.01f) << c.ballX;
    }
}

// The shape points start from the formation place, which follows the ball's
// focus: with the ball on the centre spot the defender stands midway between
// his two grid x points, with it 5000 up the pitch 11 sixtieths further on.
// His own spot plays no part.
TEST_F(DefendShape, ThePointFollowsTheBallUpThePitch) {
    KickLandingPoint[0] = KickLandingPoint[1] = 32767;  // none: the ball's prediction leads
    BallHolder = 0;
    df->pos[0] = -9000.0f;
    df->pos[2] = 1000.0f;
    struct Case {
        float ballX, wantX;
    };
    const Case cases[] = {
        {0.0f, -8207.0f},     // (30 x -13337 + 30 x -3077) / 60
        {5000.0f, -6326.0f},  // t = 11: (19 x -13337 + 41 x -3077) / 60
        {6000.0f, -6326.0f},  // moved less than 1536: the place keeps
        // t = -11: (41 x -13337 + 19 x -3077) / 60 = -10088, then in the own half
        // pulled 38 x 5000 / 13465 = 14.11 per cent toward the own goal line.
        {-5000.0f, -10564.517f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = c.ballX;
        aiDefendPoint(3, 0);
        EXPECT_NEAR(aiPointX, c.wantX, 0.01f) << c.ballX;
        df->pos[0] += 3000.0f;  // wherever he stands
    }
}

}  // namespace
