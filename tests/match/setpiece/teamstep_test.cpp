// The team step's ball pairs, the nearest-pair searches, the sides' lines
// and the behaviour setters and blends, on a pitch of 22 players who may all
// take part.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/control/padcontrol.h"
#include "match/ai/shaperoles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/frame.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/control/padinput.h"
#include "match/core/openplay.h"
#include "match/teamai/teamroutines.h"
#include "match/core/seqstate.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/teamstep.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

class TeamStep : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
        ballAt(0.0f, 0.0f);
    }
    // A ball lying still at (x, z), its whole prediction there.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = z;
        }
    }
    static bool ofSide(uint8_t person, int side) { return person >= side * 11 + 1 && person <= side * 11 + 11; }
};

// Whatever the pairs held before and whatever the situation, after a team
// step of each parity both sides' pairs are two persons of their own side.
TEST_F(TeamStep, ActivePairAlwaysHoldsPersonsOfItsSide) {
    struct Case {
        const char* name;
        uint8_t before[2][2];
        uint8_t holder;
        int situation;
        bool landing;
        bool sideZeroOff;  // side 0's outfield players all off the pitch
    };
    const Case cases[] = {
        {"fresh match, none chosen", {{255, 255}, {255, 255}}, 0, 1, false, false},
        {"stale indexes of the other side", {{14, 30}, {3, 3}}, 0, 1, false, false},
        {"a holder of side 0", {{255, 255}, {255, 255}}, 6, 1, false, false},
        {"a ball in flight", {{2, 2}, {13, 13}}, 0, 1, true, false},
        {"a restart keeps the choice", {{0, 255}, {23, 200}}, 0, 2, false, false},
        {"nobody of side 0 can play", {{255, 255}, {255, 255}}, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 2; ++k) taiSideActivePair[s][k] = c.before[s][k];
        BallHolder = c.holder;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        if (c.landing) BallLandingPoint[0] = BallLandingPoint[1] = 500;
        if (c.sideZeroOff)
            for (int i = 2; i <= 11; ++i) ctrl[i].active = 0;
        geometry();
        for (uint32_t frame : {7u, 8u}) {
            mtFrameCounter = frame;
            taiTeamStep(0);
            for (int s = 0; s < 2; ++s) {
                EXPECT_TRUE(ofSide(taiSideActivePair[s][0], s)) << c.name << " side " << s << " frame " << frame;
                EXPECT_TRUE(ofSide(taiSideActivePair[s][1], s)) << c.name << " side " << s << " frame " << frame;
                EXPECT_NE(taiSideActivePair[s][0], taiSideActivePair[s][1]) << c.name << " side " << s;
            }
        }
    }
}

// A team step before the match has filled its frame-step table fills it
// first: its schedules take remainders by those entries.
TEST_F(TeamStep, FillsAnEmptyFrameStepTableFirst) {
    for (uint8_t& e : FrameStepTable) e = 0;
    geometry();
    mtFrameCounter = 13;
    taiTeamStep(0);
    EXPECT_EQ(FrameStepTable[1], 1);
    EXPECT_EQ(FrameStepTable[10], 10);
    EXPECT_EQ(FrameStepTable[20], 20);
    for (int s = 0; s < 2; ++s) EXPECT_TRUE(ofSide(taiSideActivePair[s][0], s)) << s;
}

// The point the team works around: a pass kicked along (kind 1) with two or
// more frames still to run puts it where the pass is aimed, ahead of a
// landing point; otherwise the ball's point steps(4) ahead.
TEST_F(TeamStep, FocusIsThePassAimWhileThePassRuns) {
    struct Case {
        const char* name;
        uint8_t kind;
        int framesLeft;
        bool landing;
        bool wantAim;
    };
    const Case cases[] = {
        {"a pass with 30 frames to run", 1, 30, false, true},
        {"two frames left", 1, 2, false, true},
        {"one frame left", 1, 1, false, false},
        {"a pass going to land", 1, 30, true, true},
        {"another kind of ball", 2, 30, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        geometry();
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 100.0f + 10.0f * float(i);
            mtBall->predZ[i] = -50.0f - 10.0f * float(i);
        }
        mtBall->touchKind = c.kind;
        mtBall->possessionCountdown = uint16_t(c.framesLeft);
        PassTarget[0] = 4321;
        PassTarget[1] = -1234;
        BallLandingPoint[0] = BallLandingPoint[1] = c.landing ? 600 : BALL_POINT_NONE;
        FocusRefreshCounter = 3;
        mtFrameCounter = 8;
        taiTeamStep(0);
        if (c.wantAim) {
            EXPECT_EQ(TeamFocusPoint[0], 4321.0f) << c.name;
            EXPECT_EQ(TeamFocusPoint[1], -1234.0f) << c.name;
            EXPECT_EQ(FocusRefreshCounter, 3) << c.name << ": the flight count is left alone";
        } else {
            const int k = mtSteps(4);
            EXPECT_EQ(TeamFocusPoint[0], mtBall->predX[k]) << c.name;
            EXPECT_EQ(TeamFocusPoint[1], mtBall->predZ[k]) << c.name;
            EXPECT_EQ(FocusRefreshCounter, 0) << c.name;
        }
    }
}

// A loose ball: two runners for it at the same distance, the later one
// chases; the earlier is second man. The holder's side: the holder chases.
TEST_F(TeamStep, LooseBallChaserIsTheNearestLaterOnATie) {
    place(4, -300.0f, 0.0f, 0, 0, 0).actionState = ACT_15_CHASE_BALL;
    place(9, 300.0f, 0.0f, 0, 0, 0).actionState = ACT_15_CHASE_BALL;
    geometry();
    mtFrameCounter = 7;  // odd: the side of person 2
    taiChooseActivePair(2);
    EXPECT_EQ(taiSideActivePair[0][0], 9);
    EXPECT_EQ(taiSideActivePair[0][1], 4);
    // The present chaser keeps the place against a nearer man by the bonus.
    place(4, -250.0f, 0.0f, 0, 0, 0);
    geometry();
    taiChooseActivePair(2);
    EXPECT_EQ(taiSideActivePair[0][0], 9);

    BallHolder = 6;
    taiChooseActivePair(2);
    EXPECT_EQ(taiSideActivePair[0][0], 6);
}

TEST_F(TeamStep, SupportPairNearestWithin512OutsideTheActivePair) {
    taiSideActivePair[0][0] = 2;
    taiSideActivePair[0][1] = 3;
    place(2, 10.0f, 0.0f, 0, 0, 0);
    place(3, 20.0f, 0.0f, 0, 0, 0);
    place(5, 400.0f, 0.0f, 0, 0, 0);
    place(7, 0.0f, 511.0f, 0, 0, 0);
    place(8, 200.0f, 0.0f, 0, 0, 0);
    place(10, 512.0f, 0.0f, 0, 0, 0);  // exactly 512: not within
    geometry();
    taiChooseSupportPair(2);
    EXPECT_EQ(taiSidePairB[0][0], 8);
    EXPECT_EQ(taiSidePairB[0][1], 5);
    place(5, 3000.0f, 0.0f, 0, 0, 0);
    place(7, 3000.0f, 100.0f, 0, 0, 0);
    place(8, 3000.0f, 200.0f, 0, 0, 0);
    geometry();
    taiChooseSupportPair(2);
    EXPECT_EQ(taiSidePairB[0][0], 255) << "nobody within 512";
    EXPECT_EQ(taiSidePairB[0][1], 255);
}

TEST_F(TeamStep, NearestPairSearchesTieToTheLaterCandidate) {
    place(3, 100.0f, 0.0f, 0, 0, 0);
    place(7, -100.0f, 0.0f, 0, 0, 0);
    geometry();
    spSortSideByDistTo(0, 0.0f, 0.0f, 0);
    EXPECT_EQ(SideNearestPair[0][0], 7);
    EXPECT_EQ(SideNearestPair[0][1], 3);
    spPickNearestPairPredicted(0, 0.0f, 0.0f, 0);
    EXPECT_EQ(SideNearestPair[0][0], 7);
    spPickNearestPairByTarget(0, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(SideNearestPair[0][0], 7);
    // Kind 3 passes over the central defenders, kind 2 doubles their value.
    mtPersons[3].formationPos = 10;
    mtPersons[7].formationPos = 3;
    spPickNearestPairCore(0, 0.0f, 0.0f, 0, 3);
    EXPECT_EQ(SideNearestPair[0][0], 3);
    spPickNearestPairCore(0, 0.0f, 0.0f, 0, 2);
    EXPECT_EQ(SideNearestPair[0][0], 3);
    spPickNearestPairCore(0, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ(SideNearestPair[0][0], 7);
}

TEST_F(TeamStep, NearestPairEdgeCases) {
    // All ten outfield players in state 44: both entries stay on the first.
    for (int i = 2; i <= 11; ++i) mtPersons[i].actionState = ACT_44_THROW_IN;
    spSortSideByDistTo(0, 0.0f, 0.0f, 0);
    EXPECT_EQ(SideNearestPair[0][0], 2);
    EXPECT_EQ(SideNearestPair[0][1], 2);
    // The cone with nobody within the distance.
    EXPECT_EQ(spPickNearestPairInCone(1, 0.0f, 0.0f, 0, 128, 10000), 255);
    EXPECT_EQ(SideNearestPair[1][1], 255);
    // The interceptor search with one candidate leaves the second at 255.
    for (int i = 13; i <= 22; ++i) mtPersons[i].actionState = ACT_53_WALL;
    mtPersons[15].actionState = ACT_1_RUN;
    spPickInterceptPair(13, 1, 0.0f, 0.0f, 0);
    EXPECT_EQ(SideNearestPair[1][0], 15);
    EXPECT_EQ(SideNearestPair[1][1], 255);
}

TEST_F(TeamStep, HeadingTargetsRankedBySpringLineAndRole) {
    // One side's outfield players 2..11 (or 13..22): formation code, the
    // 6-bit spring of ability word 9 and the second role byte (0 is the
    // role class that adds 20).
    struct Player { uint8_t slot, spring, role; };
    // Equal scores stand in index order, so each bonus below is held by a
    // tie with a later player who reaches the same score another way.
    const Player line[10] = {
        {5, 20, 0},   // a defender of role class 0: (148 + 20 + 20) / 2 = 94
        {8, 0, 1},    // code 8: no change, 148
        {9, 10, 1},   // code 9: no change, 158
        {10, 0, 1},   // midfield from 10: 198
        {28, 5, 1},   // midfield up to 28: 203
        {29, 0, 1},   // a forward: 248 with a bonus left, else 148
        {30, 0, 1},   // a forward: 248 with a bonus left, else 148
        {12, 30, 0},  // midfield of role class 0: 248
        {7, 40, 1},   // below 8: 188 / 2 = 94
        {9, 50, 1},   // 198 when he takes part
    };
    struct Case {
        const char* what;
        int side;
        uint8_t supportByte;
        int unusable;  // offset 0..9 into the line, -1 none
        uint8_t kicker;  // mode 5's set-piece kicker offset, 255 outside mode 5
        uint8_t want[10];  // offsets into the line, 255 padding
    } cases[] = {
        // One man short: the side keeps one man up, the first forward listed.
        {"one out, one bonus", 0, 0, 9, 255, {5, 7, 4, 3, 2, 1, 6, 0, 8, 255}},
        // Nobody out and a low support level: no bonus, ties keep index order.
        {"no bonus", 0, 0, -1, 255, {7, 4, 3, 9, 2, 1, 5, 6, 0, 8}},
        // Support level 4 keeps one man up without anybody out.
        {"support level 4", 1, 4, -1, 255, {5, 7, 4, 3, 9, 2, 1, 6, 0, 8}},
        // Mode 5 leaves the set-piece kicker out.
        {"mode 5 kicker", 1, 0, 9, 7, {5, 4, 3, 2, 1, 6, 0, 8, 255, 255}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int first = c.side ? 13 : 2;
        for (int k = 0; k < 10; ++k) {
            PersonRecord& p = mtPersons[first + k];
            p.squadSlot = uint8_t(1 + k);  // a squad record of his own
            p.formationPos = line[k].slot;
            p.aiRole[1] = line[k].role;
            SquadParamRecord* r = mtPersonSquad(&p);
            r->ability[9] = uint32_t(line[k].spring) << 14 | 0x3FFFu;  // the bits below are no spring
            r->usable = k == c.unusable ? 0 : 1;
        }
        teamSupportByte = c.supportByte;
        mtGameModeWord = c.kicker == 255 ? 0 : 5;
        SetPieceKicker = c.kicker == 255 ? 255 : uint8_t(first + c.kicker);
        uint8_t out[10];
        std::memset(out, 0xAB, sizeof out);
        spRankHeadingTargets(out, c.side ? 7 : 0);
        for (int k = 0; k < 10; ++k) {
            const int want = c.want[k] == 255 ? 255 : first + c.want[k];
            EXPECT_EQ(out[k], want) << c.what << ", place " << k;
        }
    }
    mtGameModeWord = 0;
    teamSupportByte = 0;
}

// In mode five's sub-modes 1 and 2 the team step ends before the pads'
// mentality buttons; in sub-mode 0 and in a match they are read.
TEST_F(TeamStep, ModeFiveDrillsEndBeforeTheMentalityButtons) {
    struct Case { const char* name; uint32_t mode, subMode; int want; };
    const Case cases[] = {
        {"a match", 0, 0, 3}, {"sub-mode 0", 5, 0, 3}, {"sub-mode 1", 5, 1, 2},
        {"sub-mode 2", 5, 2, 2}, {"sub-mode 4", 5, 4, 3},
    };
    for (const Case& c : cases) {
        teamMentality[0] = teamMentality[1] = 2;
        teamMainPad[0] = 2;
        teamMainPad[1] = 255;
        padLock = 0;
        MatchInputBlock[2].pressed = 0x10000000u;  // mentality up
        mtGameModeWord = c.mode;
        mtMode5.subMode = c.subMode;
        taiTeamStep(0);
        mtGameModeWord = 0;
        mtMode5.subMode = 0;
        EXPECT_EQ(teamMentality[0], c.want) << c.name;
    }
    MatchInputBlock[2].pressed = 0;
    teamMainPad[0] = 255;
    teamMentality[0] = teamMentality[1] = 2;
}

TEST_F(TeamStep, BehaviourSetAndChange) {
    PersonRecord& p = *mtPerson(7);
    p.behaviour = BEH_12_BALL_PLANS;
    p.behaviourSub = 5;
    p.flagWord = 0;
    aiChangeBehaviour(7, BEH_12_BALL_PLANS);
    EXPECT_EQ(p.behaviourSub, 5) << "the same behaviour keeps its step";
    EXPECT_EQ(p.flagWord & 1u, 0u);
    aiChangeBehaviour(7, BEH_36_DEFEND_SHAPE);
    EXPECT_EQ(p.behaviour, BEH_36_DEFEND_SHAPE);
    EXPECT_EQ(p.behaviourSub, 0);
    EXPECT_EQ(p.flagWord & 1u, 1u);
    aiSetBehaviourStep(7, BEH_4_RESTART_PLACE, 3);
    EXPECT_EQ(p.behaviour, BEH_4_RESTART_PLACE);
    EXPECT_EQ(p.behaviourSub, 3);
    p.flagWord = 0;
    aiSetBehaviour(255, BEH_9_WIDE_ROLE_A);  // 255 reads as person 1
    EXPECT_EQ(mtPerson(1)->behaviour, BEH_9_WIDE_ROLE_A);
    EXPECT_EQ(mtPerson(1)->flagWord & 1u, 1u);
}

TEST_F(TeamStep, BehaviourBlends) {
    // Both blends work in fractions: weights, ends and results keep their
    // fractional part (a caller that needs whole units truncates).
    struct Case { float a, b, t, want; };
    const Case lerp10[] = {{3, 8, 10, 8},     {3, 8, -1, 3},      {3, 8, 0, 3},          {0, 100, 3, 30},
                           {100, 0, 11, 0},   {0, 100, 1.5f, 15}, {0, 100, 0.5f, 5},     {1, 2, 5, 1.5f},
                           {0, 100, 9.99f, 99.9f}};
    for (const Case& c : lerp10) EXPECT_FLOAT_EQ(mtLerp10(c.a, c.b, c.t), c.want) << c.t;
    const Case lerp100[] = {{0, 1641, 50, 820.5f},   {10, 20, 100, 20},     {10, 20, 150, 20} /* past 100: b */,
                            {10, 20, -5, 10},        {10, 20, 0, 10},       {0, 100, 2.5f, 2.5f},
                            {0.5f, 1.5f, 50, 1.0f},  {-7, -3, 25, -6},      {0, 100, 99.5f, 99.5f},
                            {100, 0, 0.25f, 99.75f}};
    for (const Case& c : lerp100) EXPECT_FLOAT_EQ(mtLerp100(c.a, c.b, c.t), c.want) << c.a << " " << c.t;
    struct Step { float target, current, step, want; };
    const Step steps[] = {{10, 0, 4, 4}, {10, 8, 4, 10}, {0, 10, 4, 6}, {0, 3.9f, 4, 0}, {0, 4.0f, 4, 0}, {0, 4.5f, 4, 0.5f}};
    for (const Step& s : steps) EXPECT_FLOAT_EQ(mtStepToward(s.target, s.current, s.step), s.want) << s.current;
}

// Every team step takes each side's line again where its rearmost outfield
// player stands now (side 0 defends -x, side 1 +x), not only at a stoppage;
// the keepers behind them do not count.
TEST_F(TeamStep, KeepsTheSidesLinesFromWhereThePlayersStand) {
    for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = 0.0f;
    mtPersons[1].pos[0] = -13000.0f;
    mtPersons[12].pos[0] = 13000.0f;
    mtPersons[4].pos[0] = -3000.0f;
    mtPersons[15].pos[0] = 2500.0f;
    taiTeamStep(0);
    EXPECT_EQ(DirectionLine[0], -3000.0f);
    EXPECT_EQ(DirectionLine[1], 2500.0f);
    mtPersons[4].pos[0] = 500.0f;  // he steps up past his team-mates
    mtPersons[15].pos[0] = -100.0f;
    mtFrameCounter++;
    taiTeamStep(0);
    EXPECT_EQ(DirectionLine[0], 0.0f);
    EXPECT_EQ(DirectionLine[1], 0.0f);
}

}  // namespace

namespace {

// A side whose only players on the pitch are the given ones; every style
// byte set where the marking classes add nothing (class 3).
class PairChoice : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
        for (int i = 1; i < MT_PERSONS; ++i) {
            mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
            mtPersons[i].fieldZone = 6;
            mtPersons[i].controlByte = 2;
            mtPersons[i].markTarget = 0;
        }
        for (int i = 1; i <= 22; ++i) ctrl[i].active = 0;
        LevelSetting = 2;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        for (uint8_t& h : PersonSwitchCooldown) h = 0;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = mtBall->predZ[i] = 0.0f;
        mtBall->speed = 0;
        mtBall->meetSteps = 0;
        mtBall->possessionCountdown = 1;
        RestartPoint[0] = RestartPoint[2] = 0.0f;
        PassTarget[0] = PassTarget[1] = 0;
        mtFrameCounter = 7;
    }
    PersonRecord& on(int i, float x, float z, int state = 1) {
        ctrl[i].active = 1;
        PersonRecord& p = place(i, x, z, 0, 0, 0);
        p.actionState = uint8_t(state);
        return p;
    }
    static void pairIs(uint8_t c, uint8_t s) {
        taiSideActivePair[0][0] = c;
        taiSideActivePair[0][1] = s;
    }
};

// A loose ball after a touch: the chaser by score1, the fresh-ball divide,
// the current chaser's lead, and the kick gate. While the pass still has two
// or more frames to run the target is where it is aimed, not the ball, and
// the other men's lead addition is the larger one; below steps(16) frames
// left the present pair's scores are divided by 16.
TEST_F(PairChoice, LooseBallAfterATouchScoresTheChaser) {
    struct Case {
        const char* name;
        float x4, x9;        // on the long axis, the ball at 0
        uint8_t chaser;      // before
        int passFrames;      // frames the pass has still to run
        int32_t aimX;        // where it is aimed
        float sinceKick;     // in steps; -1: steps(2), -2: steps(2) - 1
        uint8_t want;
    };
    const Case cases[] = {
        {"nearer wins", 1000, 1100, 2, 0, 0, -1, 4},
        // 9 chases: 8180^2 / 16 < 0 + 4194304 (the other's lead addition).
        {"fresh ball: chaser divided by 16, wins", 0, 8180, 9, 0, 0, -1, 9},
        {"fresh ball: chaser divided by 16, loses", 0, 8200, 9, 0, 0, -1, 4},
        // steps(16) frames left: no divide; the other adds 9437184 at the aim point.
        {"aim point target, chaser keeps", 5000, 8000, 9, 16, 5000, -1, 9},
        {"aim point target, other nearer", 5000, 8100, 9, 16, 5000, -1, 4},
        // 15 left: still the divide (9's 3100^2 / 16 beats 4's 0 + 9437184).
        {"aim point, divide below steps(16)", 5000, 8100, 9, 15, 5000, -1, 9},
        // 2 left: the aim point. 4 stands on it: 0 + 9437184 against 9's
        // 13000^2 / 16 = 10562500. At the ball 9 would keep it (4000000
        // against 4's 25000000 + 4194304).
        {"two frames left: the aim point", 5000, -8000, 9, 2, 5000, -1, 4},
        {"one frame left: the ball", 5000, -8000, 9, 1, 5000, -1, 9},
        // 2 left, 9 10000 off the aim: 10000^2 / 16 = 6250000 lies between
        // 4's 0 + 4194304 and its 0 + 9437184.
        {"two frames left: the larger lead addition", 5000, -5000, 9, 2, 5000, -1, 9},
        {"counter 1 keeps the ball point", 1000, 5000, 2, 1, 5000, -1, 4},
        {"kick too fresh: unchanged", 1000, 1100, 9, 0, 0, -2, 9},
        {"after steps(48) only the others count", 1000, 1100, 2, 0, 0, 49, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        on(4, c.x4, 0.0f);
        on(9, c.x9, 0.0f);
        geometry();
        mtBall->touchKind = 1;
        mtBall->possessionCountdown = uint16_t(c.passFrames);
        PassTarget[0] = c.aimX;
        PassTarget[1] = 0;
        // A set piece's float point is not the pass's aim.
        RestartPoint[0] = -c.aimX;
        BallTouchTimer = c.sinceKick == -1.0f   ? float(mtSteps(2))
                         : c.sinceKick == -2.0f ? float(mtSteps(2)) - 1.0f
                                                : float(mtSteps(int(c.sinceKick)));
        pairIs(c.chaser, 3);
        taiChooseActivePair(2);
        if (c.want == 255) {
            EXPECT_EQ(taiSideActivePair[0][0], 2) << c.name << ": nobody scored, the first stays";
        } else {
            EXPECT_EQ(taiSideActivePair[0][0], c.want) << c.name;
        }
    }
}

// The pressing classes of a side without the ball, left out for a runner.
TEST_F(PairChoice, LooseBallAdditionsOfTheSideWithoutTheBall) {
    struct Case {
        const char* name;
        bool untouched;
        bool ahead4;  // 4 stands ahead of the ball: class 2 at level 1, else 3
        int state4;
        float x9;
        uint8_t want;
    };
    // 4 at 1500: 2250000 + 4194304; 9 at 2000: 4000000 + 4194304 (neither chases).
    const Case cases[] = {
        {"in possession: nearer", false, true, 1, -2000, 4},
        {"class 2 adds 2359296", true, true, 1, -2000, 9},
        {"class 3 adds nothing", true, false, 1, -2000, 4},
        // 4 runs for the ball: 549 + 4194304 against 9's 10000 + 4194304.
        {"a runner for the ball adds nothing", true, true, 15, -100, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        LevelSetting = 1;
        on(4, c.ahead4 ? 1500.0f : -1500.0f, 0.0f, c.state4).controlByte = 1;
        on(9, c.x9, 0.0f);
        geometry();
        SideOutOfPossession[0] = c.untouched ? 1 : 0;
        mtBall->touchKind = 1;
        BallTouchTimer = float(mtSteps(2));
        pairIs(2, 3);
        ASSERT_EQ(taiMarkCodeB(9), 3) << c.name;
        ASSERT_EQ(taiMarkCodeB(4), c.ahead4 ? 2 : 3) << c.name;
        taiChooseActivePair(2);
        EXPECT_EQ(taiSideActivePair[0][0], c.want) << c.name;
    }
}

// The loose ball's pressing-class table: what each class adds to the
// chaser's and the second man's score.
TEST(TeamPairTables, LoosePressingClassAdditions) {
    struct Case { int cls; int64_t chase, second; };
    const Case cases[] = {
        {0, 67108864, 67108864}, {16, 67108864, 67108864}, {1, 9437184, 9437184}, {2, 2359296, 2359296},
        {17, 9437184, 67108864}, {18, 2359296, 67108864}, {3, 0, 0}, {19, 0, 0},
    };
    for (const Case& c : cases) {
        int64_t a = 0, b = 0;
        taiLoosePressAdd(c.cls, a, b);
        EXPECT_EQ(a, c.chase) << "class " << c.cls;
        EXPECT_EQ(b, c.second) << "class " << c.cls;
    }
}

// The pressing pair's class table: classes 0..2 add 8192, 3072 and 1536
// (4096, 512 and 256 while the override byte is set), others nothing.
TEST(TeamPairTables, PressingClassAdditions) {
    struct Case { int cls; bool reduced; int64_t add; };
    const Case cases[] = {
        {0, false, 8192}, {1, false, 3072}, {2, false, 1536}, {3, false, 0}, {-1, false, 0},
        {0, true, 4096},  {1, true, 512},   {2, true, 256},   {3, true, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(taiPressClassAdd(c.cls, c.reduced), c.add) << c.cls << " " << c.reduced;
}

// A held ball of the other side: the pressing pair. The present chaser's
// score is divided by 3; the second man's halving and the small-angle
// reduction toward the own goal.
TEST_F(PairChoice, PressingPairChaserAndSecondMan) {
    struct Case {
        const char* name;
        float x4, z4, x7, x9;
        uint32_t frame;
        uint8_t chaser, second;
    };
    const Case cases[] = {
        {"chaser kept by the divide by 3", 3000, 0, -20000, 1001, 7, 4, 9},
        {"a nearer man replaces him", 3000, 0, -20000, 999, 7, 9, 4},
        // 7 is the present second man: 600 halved to 300 against 9's 350.
        {"present second halves", 200, 0, 600, -700, 7, 4, 7},
        // 9 behind the ball toward the own goal, below 768: 767 / 2 = 383 < 390.
        {"small angle reduction below 768", 200, 0, 780, -767, 7, 4, 9},
        {"no reduction at 768", 200, 0, 780, -768, 7, 4, 7},
        // In the first steps(2) of the cycle the present second is not halved.
        {"no halving early in the cycle", 200, 0, 600, -700, 21, 4, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        on(4, c.x4, c.z4);
        on(7, c.x7, 0.0f);
        on(9, c.x9, 0.0f);
        on(15, 0.0f, 0.0f);
        geometry();
        BallHolder = 15;
        SideOutOfPossession[0] = 1;
        mtFrameCounter = c.frame;
        pairIs(4, 7);
        for (int i : {4, 7, 9}) ASSERT_GT(taiMarkCodeC(i), 2) << c.name << ": a support class that adds nothing";
        taiChooseActivePair(2);
        EXPECT_EQ(taiSideActivePair[0][0], c.chaser) << c.name;
        EXPECT_EQ(taiSideActivePair[0][1], c.second) << c.name;
    }
}

// A second man in state 67 stays second unless the new choice picks him.
TEST_F(PairChoice, SecondManInState67Stays) {
    for (int state : {67, 1}) {
        SetUp();
        on(4, 100, 0.0f);
        on(7, 5000, 0.0f, state);
        on(9, 300, 0.0f);
        geometry();
        pairIs(4, 7);
        taiChooseActivePair(2);  // a loose ball of kind 0: nearest
        EXPECT_EQ(taiSideActivePair[0][0], 4) << state;
        EXPECT_EQ(taiSideActivePair[0][1], state == 67 ? 7 : 9) << state;
    }
}

// A loose ball of no kind: each rule on a near man (4, the present chaser)
// against a far one (9). The forwards hold back while the shape has just
// formed, a marking defender takes the fixed score while the style keeps him
// marking, a downed man high off the pitch sits out the first steps of each
// window, state 17 counts only for the support pair, and a pad-assisted man
// takes no additions.
TEST_F(PairChoice, LooseBallScoresOfTheNearMan) {
    struct Case {
        const char* what;
        uint8_t slot = 20, marks = 0, oppChaser = 13, style = 6, state = 1;
        bool oppCase = false;
        uint16_t shapeFrames = 0xFFFF;
        float height = 0.0f;
        bool inWindow = false;
        uint8_t support[2] = {255, 255};
        bool pad = false;
        uint8_t chaser;
    };
    const uint16_t shaped = mtSteps(8);
    const Case cases[] = {
        {.what = "nobody held back", .chaser = 4},
        {.what = "a forward while the shape forms", .slot = 29, .shapeFrames = uint16_t(shaped - 1), .chaser = 9},
        {.what = "a forward once it has formed", .slot = 29, .shapeFrames = shaped, .chaser = 4},
        {.what = "a midfielder while it forms", .slot = 28, .shapeFrames = 0, .chaser = 4},
        {.what = "a marking defender, style 0", .slot = 9, .marks = 15, .style = 0, .chaser = 9},
        {.what = "a marking defender, style 1", .slot = 1, .marks = 15, .style = 1, .chaser = 9},
        {.what = "style 2 without their play case", .slot = 5, .marks = 15, .style = 2, .chaser = 9},
        {.what = "style 3 with their play case", .slot = 5, .marks = 15, .style = 3, .oppCase = true, .chaser = 4},
        {.what = "style 4", .slot = 5, .marks = 15, .style = 4, .chaser = 4},
        {.what = "marking their chaser", .slot = 5, .marks = 15, .oppChaser = 15, .style = 0, .chaser = 4},
        {.what = "marking nobody", .slot = 5, .style = 0, .chaser = 4},
        {.what = "a marker of slot 10", .slot = 10, .marks = 15, .style = 0, .chaser = 4},
        {.what = "a mark of 255 is a mark", .slot = 5, .marks = 255, .style = 0, .chaser = 9},
        {.what = "downed and high in the window", .state = 16, .height = 257.0f, .inWindow = true, .chaser = 9},
        {.what = "downed and high after it", .state = 16, .height = 257.0f, .chaser = 4},
        {.what = "downed at 256 in the window", .state = 16, .height = 256.0f, .inWindow = true, .chaser = 4},
        {.what = "state 17 outside the support pair", .state = 17, .chaser = 9},
        {.what = "state 17 first of the support pair", .state = 17, .support = {4, 255}, .chaser = 4},
        {.what = "state 17 second of the support pair", .state = 17, .support = {7, 4}, .chaser = 4},
        {.what = "pad-assisted far away, no additions", .pad = true, .chaser = 4},
    };
    const PadControlRecord kept = PadControlRecords[0];
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& near = on(4, c.pad ? 5000.0f : 100.0f, 0.0f, c.state);
        PersonRecord& far = on(9, 1000.0f, 0.0f);
        on(15, 2000.0f, 0.0f);
        near.formationPos = c.slot;
        near.markTarget = c.marks;
        near.pos[1] = c.height;
        far.formationPos = 20;
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].fieldZone = c.style;
        mtPlayCase->sideFlag[1] = c.oppCase ? 1 : 0;
        taiSideActivePair[1][0] = c.oppChaser;
        taiSidePairB[0][0] = c.support[0];
        taiSidePairB[0][1] = c.support[1];
        ShapeRunFrames = c.shapeFrames;
        mtFrameCounter = 3u * mtSteps(60) + (c.inWindow ? 0u : mtSteps(2));
        if (c.pad) {
            PadControlRecords[0].padSlot = 0;
            PadControlRecords[0].person = 4;
            PadControlRecords[0].assistSetting = 1;
        }
        geometry();
        pairIs(c.pad ? 9 : 4, c.pad ? 4 : 9);
        taiChooseActivePair(2);
        EXPECT_EQ(taiSideActivePair[0][0], c.chaser) << c.what;
        PadControlRecords[0] = kept;
    }
    ShapeRunFrames = 0xFFFF;
    mtPlayCase->sideFlag[1] = 0;
}

}  // namespace
