// The tackle state: the body meeting's outcome, the ball won from its
// holder, the contact test's gates and the hand-overs of its steps.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "match/core/actionstates.h"

#include "match/actions/common/joints.h"
#include "match/actions/defend/tackle.h"
#include "match/actions/defend/tacklestart.h"
#include "match/actions/defend/tacklesteps.h"
#include "match/actions/handlers.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/angles.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/core/sharedwords.h"
#include "match/core/level.h"
#include "match/core/situation.h"
#include "match/teamai/refcalls.h"
#include "support/fallpersons.h"

namespace {

class TackleTest : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int i = 0; i < MT_PERSONS; ++i) taiBusyForced[i] = 0;
        for (int id : {0, 692, 751, 762, 765, 768, 788, 923, 1106, 1122, 203, 541}) motion(id, 30, 8);
    }
    // A seed whose first chance draw lands on the given percent value.
    static uint32_t seedForChance(int lo, int hi) {
        for (uint32_t s = 1; s < 100000; ++s) {
            mtSetRandomSeed(s);
            int v = -1;
            for (int p = 0; p <= 100; ++p) {
                mtSetRandomSeed(s);
                if (mtChance(int16_t(p))) {
                    v = p - 1;
                    break;
                }
            }
            if (v >= lo && v <= hi) return s;
        }
        return 0;
    }
    void challenger(int i, int step, int target) {
        PersonRecord& p = mtPersons[i];
        p.actionState = ACT_12_TACKLE;
        p.actionStep = uint16_t(step);
        p.targetPerson = uint8_t(target);
        p.stateWordB = 1;
        p.stateWordD = 0;
    }
};

TEST_F(TackleTest, DribbleStepsAreTheListedStepsOfStateTwo) {
    struct Case { uint8_t state; uint16_t step; int want; };
    const Case cases[] = {{2, 8, 1}, {2, 25, 1}, {2, 57, 1}, {2, 152, 1}, {2, 9, 0}, {2, 0, 0}, {3, 8, 0}, {2, 153, 0}};
    for (const Case& c : cases) {
        mtPersons[5].actionState = c.state;
        mtPersons[5].actionStep = c.step;
        EXPECT_EQ(actIsDribbleStep(5), c.want) << int(c.state) << "/" << c.step;
    }
}

// The chance of a body contact is 18 % against a moving opponent and 1 % against
// one standing still or in the challenger's own goal zone; a flag or a close
// fast opponent forces it; a keeper-held ball never gives one.
TEST_F(TackleTest, BodyContactChanceAndForcedContacts) {
    const uint32_t mid = seedForChance(1, 17);  // passes 18 %, fails 1 %
    ASSERT_NE(mid, 0u);
    struct Case { int32_t oppSpeed; float ballX; uint16_t touchKind; uint32_t q; int flag; int want; };
    const Case cases[] = {
        {1000, 0.0f, 0, 10000, 0, 1},      // moving: k = 18
        {0, 0.0f, 0, 10000, 0, 0},         // standing: k = 1
        {1000, -9000.0f, 0, 10000, 0, 0},  // own goal zone of side 0: k = 1
        {1000, 9000.0f, 0, 10000, 0, 1},   // the far goal zone is not his own
        {0, 0.0f, 0, 10000, 1, 1},         // the flag forces it
        {3000, -9000.0f, 0, 2304, 0, 1},   // close and fast forces it
        {3000, -9000.0f, 0, 2305, 0, 0},   // just beyond the close limit
        {2048, -9000.0f, 0, 2304, 0, 0},   // close but not faster than 2048
        {1000, 0.0f, 4, 10000, 1, 0},      // keeper-held ball: nothing at all
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 3000);
        PersonRecord& o = place(14, 100.0f, 0.0f, 32768, 32768, c.oppSpeed);
        (void)p;
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = 0.0f;
        mtBall->touchKind = c.touchKind;
        mtSetRandomSeed(mid);
        const int got = actTackleBodyContact(2, 14, c.q, c.flag);
        EXPECT_EQ(got, c.want) << "speed " << c.oppSpeed << " x " << c.ballX << " q " << c.q;
        if (c.touchKind == 4) {
            EXPECT_EQ(mtPersons[2].stateWordD, 0);
            EXPECT_EQ(mtGetRandomSeed(), mid) << "no draw for a keeper-held ball";
        } else if (!got) {
            EXPECT_EQ(mtPersons[2].stateWordD, 1) << "a refused meeting is remembered";
            EXPECT_EQ(o.contactFlag, 8);
        }
    }
}

TEST_F(TackleTest, BodyContactFromTheStepTackleSendsTheChallengerDown) {
    place(2, 0.0f, 0.0f, 0, 0, 3000);
    place(14, 100.0f, 0.0f, 32768, 32768, 1000);
    play(2, 765, 10.0f, 0);
    EXPECT_EQ(actTackleBodyContact(2, 14, 100, 1), 1);
    EXPECT_EQ(mtPersons[2].actionState, ACT_50_FOUL_OFFENDER);
    EXPECT_EQ(mtPersons[2].actionStep, 0);
    EXPECT_TRUE(ctrl[2].motionId == 1106 || ctrl[2].motionId == 1122);
    EXPECT_EQ(ctrl[2].mirror, 1) << "motion 765's mirror flips";
}

TEST_F(TackleTest, ContactTestRunsOnlyForALiveChallengeInOpenPlay) {
    place(2, 0.0f, 0.0f, 0, 0, 3000);
    place(14, 2000.0f, 0.0f, 32768, 32768, 1000);
    mtBall->predY[0] = -5000.0f;  // far above the stature line
    struct Case { int32_t live; uint8_t seq; uint8_t high; uint8_t want; };
    const Case cases[] = {{1, 1, 0, 3}, {0, 1, 0, 7}, {1, 2, 0, 7}, {1, 1, 1, 7}};
    for (const Case& c : cases) {
        challenger(2, 0, 14);
        mtPersons[2].stateWordB = c.live;
        mtPersons[2].touchMode = 7;
        mtSetSeqState(SEQ_1_SITUATION, c.seq);
        BallHighFlag = c.high;
        actTackleContact(2, 0);
        EXPECT_EQ(mtPersons[2].touchMode, c.want) << "live " << c.live << " seq " << int(c.seq) << " high " << int(c.high);
    }
    BallHighFlag = 0;
}

// The ball's speed after any challenge stays within 4096..22528 and a shielding
// holder of 20 steps loses the ball without a kick.
TEST_F(TackleTest, WonBallSpeedIsClampedAndShieldingHolderIsFreed) {
    struct Case { int32_t ballSpeed; int32_t runSpeed; int32_t lo, hi; };
    const Case cases[] = {{0, 0, 4096, 4096}, {400000, 7000, 22528, 22528}, {8000, 3000, 4096, 22528}};
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, c.runSpeed);
        place(14, 100.0f, 0.0f, 32768, 32768, 1000);
        play(2, 692, 10.0f);
        BallHolder = BallOwner = 14;
        mtBall->speed = c.ballSpeed;
        BallTouchTimer = 100.0f;  // no late-play variation
        KickMomentTimer = 0;
        mtSetRandomSeed(77);
        actTackleWinBall(2, 14, 1);
        EXPECT_GE(mtBall->speed, c.lo) << c.ballSpeed;
        EXPECT_LE(mtBall->speed, c.hi) << c.ballSpeed;
        EXPECT_EQ(mtBall->state, 4);
        EXPECT_EQ(BallTouchTimer, -float(plSteps(8)));
        EXPECT_EQ(KickMomentTimer, plSteps(6)) << "the kick moment of the won ball";
        EXPECT_GE(mtBall->curveCounter, 32);
        EXPECT_LT(mtBall->curveCounter, 64);
    }
    for (uint16_t steps : {uint16_t(19), uint16_t(20)}) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 3000);
        place(14, 100.0f, 0.0f, 32768, 32768, 1000);
        motion(111, 60, 8);
        play(14, 111, 10.0f);
        ctrl[14].playCount = steps;
        BallHolder = BallOwner = 14;
        mtBall->speed = 5000;
        mtBall->state = 3;
        actTackleWinBall(2, 14, 1);
        if (steps == 20) {
            EXPECT_EQ(mtBall->state, 0);
            EXPECT_EQ(BallHolder, 0);
            EXPECT_EQ(SideOutOfPossession[mtPersons[2].team & 1], 0);
            EXPECT_EQ(SideOutOfPossession[mtPersons[14].team & 1], 1);
        } else {
            EXPECT_EQ(mtBall->state, 4) << "19 steps of shielding: the ball is kicked";
        }
    }
}

// Step 0's ending: with nobody holding, the first active chases, anyone else
// recovers; with a holder the challenger runs on.
TEST_F(TackleTest, StepZeroEndingHandsOver) {
    struct Case { uint8_t holder; bool first; uint8_t state; };
    const Case cases[] = {{0, true, 27}, {0, false, 7}, {14, true, 1}};
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 0, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        challenger(2, 0, 14);
        mtPersons[2].stateWordB = 0;
        taiSideActivePair[mtPersons[2].side][0] = c.first ? 2 : 3;
        BallHolder = c.holder;
        ctrl[2].playCount = MOTION_ENDED;
        st12Tackle(2);
        EXPECT_EQ(mtPersons[2].actionState, c.state) << int(c.holder) << " " << c.first;
        if (c.state == 27) {
            EXPECT_EQ(mtPersons[2].actionStep, 0);
            EXPECT_EQ(mtPersons[2].timerB, plSteps(8));
            EXPECT_EQ(mtPersons[2].entryStep, 255u);
        }
    }
}

// Step 1 (the turning challenge): from its mark frame the turn rate is a
// quarter turn and a half (24576) over the motion's frames less 2, turned
// against the mirror; at the motion's end he runs (state 1 from step 0).
TEST_F(TackleTest, StepOneTurnsOverItsMotionAndRunsAtItsEnd) {
    struct Case {
        float frame;
        uint8_t mark;
        bool ended;
        uint16_t turnRate;  // from 100
        uint8_t state;
        uint16_t step;
    };
    const uint16_t rate = uint16_t(24576 / (sysMotionLength(762) - 2));
    const Case cases[] = {
        {10.0f, 5, false, rate, ACT_12_TACKLE, 1},
        {4.0f, 5, false, 100, ACT_12_TACKLE, 1},
        {29.0f, 5, true, rate, ACT_1_RUN, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 1000, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        challenger(2, 1, 14);
        mtPersons[2].stateWordB = 0;
        mtPersons[2].markFrame = c.mark;
        mtPersons[2].turnRate = 100;
        play(2, 762, c.frame);
        if (c.ended) ctrl[2].playCount = MOTION_ENDED;
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        st12Tackle(2);
        const int row = int(&c - cases);
        EXPECT_EQ(mtPersons[2].turnRate, c.turnRate) << row;
        EXPECT_EQ(int(mtPersons[2].actionState), int(c.state)) << row;
        EXPECT_EQ(mtPersons[2].actionStep, c.step) << row;
        if (!c.ended) {
            EXPECT_EQ(mtPersons[2].facing, uint16_t(1000 - c.turnRate)) << row << ": turned against the unmirrored motion";
        }
    }
}

// Step 18's ending: the last toucher, or anyone while nobody holds the ball,
// runs on along his facing when he is his side's first active man (the run
// state's timer at 8 frames) and else goes back to his place; with another
// man's holder and touch he runs on (state 1 from its start). Out of open
// play, so that no receive decision takes him first.
TEST_F(TackleTest, StepEighteenEndingByTheTouchAndTheHolder) {
    struct Case {
        uint8_t holder;
        bool touched, first;
        uint8_t state;
        bool alongFacing;
    };
    const Case cases[] = {
        {14, true, true, ACT_1_RUN, true},  {14, true, false, ACT_7_MOVE_TO_POSITION, true},
        {0, false, false, ACT_7_MOVE_TO_POSITION, true}, {0, false, true, ACT_1_RUN, true},
        {14, false, false, ACT_1_RUN, false},
    };
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 3000, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        challenger(2, 18, 14);
        mtPersons[2].stateWordB = 0;
        mtPersons[2].facing = 1000;
        mtPersons[2].moveDir = 3000;
        taiSideActivePair[mtPersons[2].side][0] = c.first ? 2 : 3;
        BallHolder = c.holder;
        mtPushLastToucher(c.touched ? 2 : 5);
        ctrl[2].playCount = MOTION_ENDED;
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        st12Tackle(2);
        const int row = int(&c - cases);
        EXPECT_EQ(mtPersons[2].actionState, c.state) << row;
        EXPECT_EQ(mtPersons[2].actionStep, 0) << row;
        EXPECT_EQ(mtPersons[2].moveDir == mtPersons[2].facing, c.alongFacing) << row;
        if (c.state == ACT_1_RUN && c.alongFacing) {
            EXPECT_EQ(mtPersons[2].timerB, plSteps(8)) << row;
        }
    }
}

// Step 96's ending: the last toucher chases the ball, anyone else holds off for
// 48 - skill / 5 + random(12) frames (skill floored at 20).
TEST_F(TackleTest, StepNinetySixHoldsOffOrChases) {
    struct Case { bool touched; uint32_t skill; };
    const Case cases[] = {{true, 0}, {false, 0}, {false, 127}};
    for (const Case& c : cases) {
        SetUp();
        const int lo = 48 - int(plRescalePercent(c.skill, 20)) / 5;
        place(2, 0.0f, 0.0f, 0, 0, 0);
        ability(2, 0, 23, c.skill);
        challenger(2, 96, 14);
        mtPersons[2].stateWordB = 0;
        play(2, 762, 29.0f);
        ctrl[2].playCount = MOTION_ENDED;
        taiSideActivePair[mtPersons[2].side][0] = 2;
        if (c.touched) mtPushLastToucher(2);
        st12Tackle(2);
        if (c.touched) {
            EXPECT_EQ(mtPersons[2].actionState, ACT_27_RECEIVE_RUN);
            continue;
        }
        EXPECT_EQ(mtPersons[2].actionState, ACT_12_TACKLE);
        EXPECT_EQ(mtPersons[2].actionStep, 48);
        EXPECT_EQ(mtPersons[2].touchMode, 3);
        EXPECT_GE(mtPersons[2].stateTimer, taiFramesToSteps(lo)) << c.skill;
        EXPECT_LE(mtPersons[2].stateTimer, taiFramesToSteps(lo + 11)) << c.skill;
    }
}

// Step 32's ending for a challenger who did not win the ball while the
// holder keeps it: the step challenge 765 stands at once even when turned
// away from the ball (the test reads the challenge's own motion, not the
// motion 0 it chained into); 448 turned away holds off (step 48), and 448
// facing the ball stands.
TEST_F(TackleTest, StepThirtyTwoEndingStandsAfterTheStepChallenge) {
    struct Case {
        int motionId;
        float ballX, ballZ;  // the ball's first predicted point; (3000, 0) lies ahead
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {{765, 0.0f, 3000.0f, 0, 0}, {448, 0.0f, 3000.0f, ACT_12_TACKLE, 48}, {448, 3000.0f, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        motion(448, 30, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 6000.0f, 0.0f, 0, 0, 0);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = c.ballX;
            mtBall->predZ[k] = c.ballZ;
        }
        challenger(2, 32, 14);
        d.stateWordB = 0;
        play(2, c.motionId, 29.0f);
        ctrl[2].playCount = MOTION_ENDED;
        BallHolder = BallOwner = 14;
        mtPushLastToucher(14);
        d.runDir = 4321;
        st12Tackle(2);
        EXPECT_EQ(d.runDir, d.moveDir) << c.motionId << ": the frame closes after the ending";
        EXPECT_EQ(ctrl[2].motionId, 0) << c.motionId << ": chained on";
        EXPECT_EQ(d.actionState, c.state) << c.motionId << " " << c.ballZ;
        EXPECT_EQ(d.actionStep, c.step) << c.motionId << " " << c.ballZ;
        EXPECT_EQ(d.touchMode, 3) << c.motionId;
    }
}

// Mid-way through step 32 the turning challenges 359 and 368 are done with
// the ball (touch mode 3), while 448 and 765 keep their contact test open
// (touch mode 0) until they end.
TEST_F(TackleTest, StepThirtyTwoTouchModeByTheChallenge) {
    struct Case {
        int motionId;
        uint8_t touch;
    };
    const Case cases[] = {{359, 3}, {368, 3}, {448, 0}, {765, 0}};
    for (const Case& c : cases) {
        SetUp();
        for (int id : {359, 368, 448}) motion(id, 30, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 6000.0f, 0.0f, 0, 0, 0);
        challenger(2, 32, 14);
        play(2, c.motionId, 2.0f);
        play(14, 0, 0.0f);
        BallHolder = BallOwner = 14;
        mtPushLastToucher(14);
        d.touchMode = 7;
        st12Tackle(2);
        EXPECT_EQ(d.touchMode, c.touch) << c.motionId;
        EXPECT_EQ(d.actionState, ACT_12_TACKLE) << c.motionId;
        EXPECT_EQ(d.actionStep, 32) << c.motionId;
    }
}

// Step 32's ending for the challenger who touched the ball last: his
// side's first active man chases after the tackle (state 27) unless his
// team is the one waiting for the ball, when he runs on (state 1); anybody
// else runs on. Side 1's man, so that his team's own flag is the one read.
TEST_F(TackleTest, StepThirtyTwoEndingChasesUnlessHisTeamAwaitsTheBall) {
    struct Case {
        bool awaits, first;
        uint8_t state;
    };
    const Case cases[] = {{false, true, ACT_27_RECEIVE_RUN}, {true, true, ACT_1_RUN}, {false, false, ACT_1_RUN}};
    for (const Case& c : cases) {
        SetUp();
        motion(448, 30, 8);
        PersonRecord& d = place(15, 0.0f, 0.0f, 0, 0, 0);
        place(3, 6000.0f, 0.0f, 0, 0, 0);
        challenger(15, 32, 3);
        d.stateWordB = 0;
        play(15, 448, 29.0f);
        ctrl[15].playCount = MOTION_ENDED;
        BallHolder = BallOwner = 0;
        mtPushLastToucher(15);
        SideOutOfPossession[d.team & 1] = c.awaits ? 1 : 0;
        SideOutOfPossession[(d.team & 1) ^ 1] = c.awaits ? 0 : 1;
        taiSideActivePair[d.side & 1][0] = c.first ? 15 : 16;
        st12Tackle(15);
        EXPECT_EQ(d.actionState, c.state) << c.awaits << c.first;
        EXPECT_EQ(d.actionStep, 0) << c.awaits << c.first;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
    }
}

// The hold-off after the stand challenge reloads its wait by the match level
// for the computer; a pad-driven person leaves without a new wait.
TEST_F(TackleTest, StepSeventeenReloadsByLevel) {
    struct Case { uint8_t level; uint8_t controlByte; int32_t want; };
    const Case cases[] = {{0, 2, 32}, {1, 2, 16}, {6, 2, 4}, {9, 2, 4}, {0, 0, -1}};
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 100000.0f, 0.0f, 0, 0, 0);
        geometry();
        challenger(2, 17, 14);
        mtPersons[2].controlByte = c.controlByte;
        mtPersons[2].stateTimer = 0;
        mtBall->speed = 3000;
        BallTouchTimer = 0.0f;  // no commanded slide
        LevelSetting = c.level;
        st12Tackle(2);
        EXPECT_EQ(mtPersons[2].actionState, ACT_1_RUN) << int(c.level);
        if (c.want < 0)
            EXPECT_EQ(mtPersons[2].stateTimer, 0);
        else
            EXPECT_EQ(mtPersons[2].stateTimer, taiFramesToSteps(c.want)) << int(c.level);
    }
    LevelSetting = 0;
}

// The turning run-outs spread 110, 150 and 180 degrees over the motion; a
// motion of two frames turns nothing instead of dividing by zero.
TEST_F(TackleTest, TurningRunOutRates) {
    struct Case { uint16_t step; int frames; int32_t want; };
    const Case cases[] = {{203, 30, 20024 / 28}, {204, 30, 27306 / 28}, {205, 34, 32768 / 32}, {203, 2, 0}};
    for (const Case& c : cases) {
        SetUp();
        motion(541, c.frames, 4);
        place(2, 0.0f, 0.0f, 1000, 0, 0);
        play(2, 541, 3.0f);
        challenger(2, c.step, 14);
        st12Tackle(2);
        EXPECT_EQ(mtPersons[2].turnRate, c.want) << c.step;
        const int32_t turned = int32_t(uint16_t(mtPersons[2].facing - 1000));
        const int32_t expect = c.step == 205 ? int32_t(uint16_t(-c.want)) : c.want;
        EXPECT_EQ(turned, expect) << c.step;
    }
}

TEST_F(TackleTest, StandingUpToAShootingOpponentEnds) {
    for (uint8_t oppState : {uint8_t(5), uint8_t(4), uint8_t(6), uint8_t(3)}) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 200.0f, 0.0f, 32768, 0, 0);
        mtBall->predX[0] = 150.0f;
        mtBall->predZ[0] = 0.0f;
        geometry();
        taiSideActivePair[mtPersons[14].side][0] = 14;
        mtPersons[14].actionState = oppState;
        motion(766, 60, 8);
        play(2, 766, 10.0f);
        challenger(2, 80, 14);
        mtPersons[2].subStep = 0;
        mtPersons[2].stateTimer = 5;
        mtPersons[2].ownGoalDist2 = 0xFFFFFFFFu;
        BallHolder = 14;
        st12Tackle(2);
        if (oppState == 3)
            EXPECT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << "the stand goes on";
        else
            EXPECT_EQ(mtPersons[2].actionState, ACT_0_STAND) << int(oppState);
    }
}

// A defender in the step challenge meets the dribbler's ball at his contact
// point: the ball leaves the dribbler, kicked by the defender, and the
// challenge is over.
TEST_F(TackleTest, DefenderTacklesDribblerAndTakesTheBall) {
    PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 2000);
    PersonRecord& h = place(14, 300.0f, 0.0f, 32768, 32768, 1500);
    h.actionState = ACT_2_FIRST_TOUCH;
    h.actionStep = 8;
    play(2, 692, 10.0f);
    challenger(2, 18, 14);
    BallHolder = BallOwner = 14;
    mtPushLastToucher(14);
    BallTouchTimer = 100.0f;
    mtMotionContactPointAt(&d, 692, 10.0f, d.facing, 0);
    const float cx = BodyPoint[0] + d.vel[0], cz = BodyPoint[2] + d.vel[1];
    mtBall->pos[0] = cx + 30.0f;
    mtBall->pos[2] = cz;
    mtBall->pos[1] = -28.0f;
    for (int k = 0; k < 8; ++k) {
        mtBall->predX[k] = cx + 4.0f;
        mtBall->predY[k] = -28.0f;
        mtBall->predZ[k] = cz;
    }
    mtBall->speed = 2000;
    mtBall->state = 3;
    geometry();
    const uint32_t seed = mtGetRandomSeed();
    actStateHandler(ACT_12_TACKLE)(2);
    EXPECT_EQ(d.stateWordB, 0) << "the challenge can win the ball once";
    EXPECT_EQ(d.touchMode, 3);
    EXPECT_EQ(mtBall->state, 4);
    EXPECT_EQ(mtBall->touchKind, 15);
    EXPECT_NE(BallHolder, 14);
    EXPECT_GE(mtBall->speed, 4096);
    EXPECT_LE(mtBall->speed, 22528);
    // pushed out 40 units from the contact point toward the ball, then launched from there
    EXPECT_NEAR(mtBall->pos[0], cx + 40.0f, 0.5f);
    EXPECT_NEAR(mtBall->pos[2], cz, 0.5f);
    EXPECT_NE(mtGetRandomSeed(), seed);
}

// A step challenge from behind that meets the holder's body instead of the
// ball: the forced contact (within 48 units of a holder faster than 2048) is
// recorded by the referee as a direct foul of the challenger on the holder,
// and the whistle comes after the reaction delay. The same challenge whose
// contact point ends 64 units short of the holder touches nobody.
TEST_F(TackleTest, StepChallengeIntoTheHoldersBackIsAFoul) {
    struct Case {
        float gap;  // holder's distance past the contact point
        bool foul;
    };
    const Case cases[] = {{0.0f, true}, {40.0f, true}, {64.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        refReset();
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 3000);
        play(2, 765, 5.0f);
        challenger(2, 32, 14);
        mtMotionContactPointAt(&d, 765, 5.0f, d.facing, 0);
        const float cx = BodyPoint[0] + d.vel[0], cz = BodyPoint[2] + d.vel[1];
        // Both run toward +x: the challenger comes from straight behind.
        PersonRecord& h = place(14, cx + c.gap, cz, 0, 0, 3000);
        h.actionState = ACT_2_FIRST_TOUCH;
        h.actionStep = 8;
        BallHolder = BallOwner = 14;
        mtPushLastToucher(14);
        BallTouchTimer = 100.0f;
        // The ball runs on 400 units ahead of the holder, out of the challenger's reach.
        for (int k = 0; k < 8; ++k) {
            mtBall->predX[k] = cx + 400.0f;
            mtBall->predY[k] = -28.0f;
            mtBall->predZ[k] = cz;
        }
        mtBall->pos[0] = cx + 400.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = cz;
        geometry();
        actStateHandler(ACT_12_TACKLE)(2);
        if (!c.foul) {
            EXPECT_EQ(refFoul.delay, REF_NO_FOUL) << c.gap;
            EXPECT_EQ(BallHolder, 14) << c.gap;
            continue;
        }
        ASSERT_NE(refFoul.delay, REF_NO_FOUL) << c.gap;
        EXPECT_EQ(refFoul.kind, 0) << c.gap;
        EXPECT_EQ(refFoul.offender, 2) << c.gap;
        EXPECT_EQ(refFoul.victim, 14) << c.gap;
        EXPECT_FLOAT_EQ(RestartPoint[0], h.pos[0]) << "the free kick is taken where the holder was";
        const int32_t delay = refFoul.delay;
        for (int32_t f = 0; f < delay && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; ++f) refStep();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6) << "the whistle after " << delay << " frames";
        EXPECT_EQ(refFoulFlag, 1) << c.gap;
    }
}

// The hold-off turns in step 48 and runs step 49 in the same frame; a side that
// does not await the ball ends it at once when someone holds the ball.
TEST_F(TackleTest, HoldOffEndsAtOnceWhenTheSideHasTheBall) {
    for (uint8_t awaits : {uint8_t(0), uint8_t(1)}) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        mtBall->pos[0] = 0.0f;
        mtBall->pos[2] = 3000.0f;  // a quarter turn off the facing
        for (int k = 0; k < 40; ++k) {
            mtBall->predX[k] = 0.0f;
            mtBall->predZ[k] = 3000.0f;
        }
        geometry();
        challenger(2, 48, 14);
        mtPersons[2].controlByte = 2;
        mtPersons[2].stateTimer = 50;
        mtBall->speed = 0;
        BallHolder = 14;
        SideOutOfPossession[mtPersons[2].team & 1] = awaits;
        st12Tackle(2);
        if (!awaits) {
            EXPECT_EQ(mtPersons[2].actionState, ACT_0_STAND);
            EXPECT_EQ(mtPersons[2].stateTimer, plSteps(2)) << "a still ball: two frames";
        } else {
            EXPECT_EQ(mtPersons[2].actionState, ACT_12_TACKLE);
            EXPECT_EQ(mtPersons[2].actionStep, 49) << "step 49 took over in the same frame";
            EXPECT_EQ(mtPersons[2].stateTimer, 50);
        }
    }
}

// Step 49 holds off while no turn runs: with the ball within an eighth of a
// turn of his facing (too little to turn for) he stops to idle and sees his
// wait out, the ball near him or his side on it; only while a turn runs do
// those end the wait at once (the ball within 16/256 of his facing and 288
// of him, or his side on it).
TEST_F(TackleTest, HoldOffWithoutATurnSeesItsWaitOut) {
    constexpr int kStandTurn = 897;  // the small standing turn, part-played
    struct Case { const char* what; uint16_t facing; bool turning; uint32_t dist; uint8_t holder, awaits; bool ends; };
    const Case cases[] = {
        {"facing 10/256 off the ball, near, loose", 10 * 256, false, 200, 0, 1, false},
        {"facing the ball, near, loose", 0, false, 200, 0, 1, false},
        {"facing 10/256 off, his side on it", 10 * 256, false, 200, 14, 0, false},
        {"a quarter off, his side on it: the turn starts", 16384, false, 200, 14, 0, true},
        {"turning, 16/256 off, the ball at 288", 16 * 256, true, 288, 0, 1, true},
        {"turning, 16/256 off, the ball at 289", 16 * 256, true, 289, 0, 1, false},
        {"turning, 17/256 off, the ball at 288", 17 * 256, true, 288, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, c.facing, c.facing, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        levelBallAt(200.0f, -28.0f, 0.0f, 0, 0);  // straight along +x: angle 0
        geometry();
        p.ballDist = c.dist;
        if (c.turning) {
            play(2, kStandTurn, 5.0f);
            p.turnRate = 0;  // the turn holds the facing the case gives
        }
        challenger(2, 49, 14);
        p.controlByte = 2;
        p.stateTimer = 50;
        BallHolder = c.holder;
        SideOutOfPossession[p.team & 1] = c.awaits;
        st12Tackle(2);
        if (c.ends) {
            EXPECT_EQ(p.actionState, ACT_0_STAND) << c.what;
            EXPECT_EQ(p.actionStep, 0) << c.what;
        } else {
            EXPECT_EQ(p.actionState, ACT_12_TACKLE) << c.what;
            EXPECT_EQ(p.actionStep, 49) << c.what;
            EXPECT_EQ(p.stateTimer, 50) << c.what << ": the wait goes on";
        }
    }
}

// The challenge 368 goes in only when the tackler faces within 16/256 of the
// holder as he will stand at the challenge's event frame: his position moved
// on by the event frame's whole frames of his velocity (motion 368's header
// here keeps 4 half-frames: 8 frames). Across the tackler's facing at 300
// units, 10 a frame takes him 80 on (15 degrees off), inside; 20 a frame 160
// (28 degrees), outside; 10 a frame over 16 frames would be outside too.
// Turned 12/256 toward +z (angles grow toward -z), he takes the holder who
// runs that way and not the one who runs the other; a holder who also comes
// back 30 a frame stands 60 ahead and 80 across, far outside.
TEST_F(TackleTest, Challenge368AimsAtTheHolderAsHeStandsAtTheEventFrame) {
    struct Case { uint16_t facing; float back, across; int want; };
    const Case cases[] = {
        {0, 0.0f, 10.0f, 1}, {0, 0.0f, 20.0f, 0}, {0, 0.0f, -10.0f, 1},
        {uint16_t(65536 - 12 * 256), 0.0f, 10.0f, 1}, {uint16_t(65536 - 12 * 256), 0.0f, -10.0f, 0},
        {0, -30.0f, 10.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(368, 30, 8);
        PersonRecord& p = place(2, 0.0f, 0.0f, c.facing, 0, 20000);  // fast enough for any need
        PersonRecord& h = place(14, 300.0f, 0.0f, 0, 0, 2000);
        h.vel[0] = c.back;
        h.vel[1] = c.across;
        geometry();
        const char* what = c.facing ? "turned" : "straight";
        EXPECT_EQ(actTryChallenge368(2, 14), c.want) << what << " back " << c.back << " across " << c.across;
        if (c.want) {
            EXPECT_EQ(ctrl[2].motionId, 368u) << c.across;
            EXPECT_EQ(p.actionStep, 32) << c.across;
        }
    }
}

TEST_F(TackleTest, HandlerIsRegistered) { EXPECT_EQ(actStateHandler(ACT_12_TACKLE), &st12Tackle); }

// The stand challenge ends in the press state when a slide still pays: the
// challenger is within the margin of the holder's own ball distance, the
// margin growing with the tenths of his rescaled tackle skill (6: 2304,
// 7: 3136, 8: 4096, 9: 5184, any other 1936). One unit outside it he holds
// off at step 17.
TEST_F(TackleTest, StandChallengeSlideMarginByTackleSkill) {
    struct Case {
        uint32_t raw;    // 7-bit skill; rescaled (raw - 20) x 100 / 80
        int32_t margin;
    };
    const Case cases[] = {{60, 1936}, {72, 2304}, {80, 3136}, {88, 4096}, {96, 5184}, {100, 1936}, {0, 1936}};
    constexpr uint32_t kDist = 9000000;  // the challenger's squared ball distance
    for (const Case& c : cases) {
        for (int inside : {1, 0, 2, 3}) {
            // 2: just inside while the ball is high: no slide, the hold-off.
            // 3: at the margin, pad-driven with the slide button held: the
            // sliding tackle (state 13 step 0) before the ending.
            SetUp();
            BallHighFlag = inside == 2 ? 1 : 0;
            motion(760, 30, 8);
            PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
            PersonRecord& h = place(14, 3000.0f, 0.0f, 0, 0, 0);
            mtBall->pos[0] = mtBall->predX[0] = 3100.0f;
            mtBall->pos[2] = mtBall->predZ[0] = 0.0f;
            for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
                mtBall->predX[k] = 3100.0f;
                mtBall->predY[k] = -28.0f;
                mtBall->predZ[k] = 0.0f;
            }
            ability(2, 0, 23, c.raw);
            challenger(2, 8, 14);
            play(2, 760, 29.0f);
            ctrl[2].playCount = MOTION_ENDED;
            BallHolder = BallOwner = 14;
            mtPushLastToucher(14);
            BallTouchTimer = 100.0f;
            geometry();
            d.distSqToBall = kDist;
            h.distSqToBall = kDist - uint32_t(c.margin) + uint32_t(inside == 1 || inside == 2 ? 1 : 0);
            d.controlByte = 0;
            if (inside == 3) d.heldWord = 0x20000u;
            st12Tackle(2);
            if (inside == 3) {
                EXPECT_EQ(d.actionState, ACT_13_STRIKE) << c.raw << " the pad's slide";
                EXPECT_EQ(d.actionStep, 0) << c.raw << " the pad's slide";
                continue;
            }
            BallHighFlag = 0;
            const char* what = inside == 1 ? "just inside" : inside == 2 ? "just inside, ball high" : "at the margin";
            if (inside == 1) {
                EXPECT_EQ(d.actionState, ACT_15_CHASE_BALL) << c.raw << " " << what;
            } else {
                EXPECT_EQ(d.actionState, ACT_12_TACKLE) << c.raw << " " << what;
                EXPECT_EQ(d.actionStep, 17) << c.raw << " " << what;
            }
        }
    }
}

}  // namespace

namespace {

// On course in the stand challenge the challenger's reference speed climbs
// toward the closing speed at the pace of his second tiredness byte less a
// tenth of his rescaled acceleration, plus 40, times 3 / 2 frames: a share of
// 9000 a frame. His ball-keeping percentage plays no part in it.
TEST_F(TackleTest, StandChallengeClosesAtThePaceOfTheAccelerationByte) {
    struct Case {
        uint8_t pace;     // the second tiredness byte
        uint32_t accel;   // 7-bit acceleration (word 1 bits 21-27); rescaled from 50
        int32_t climb;    // 9000 / ((pace - accel' / 10 + 40) x 3 / 2)
    };
    const Case cases[] = {
        {0, 0, 150},     // 60 frames
        {20, 0, 100},    // 90 frames
        {0, 100, 200},   // accel' 100: 45 frames
        {129, 0, 35},    // the reset value: 253 frames
    };
    for (const Case& c : cases) {
        SetUp();
        motion(760, 30, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 6400);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        levelBallAt(3100.0f, -28.0f, 0.0f, 0, 0);
        ability(2, 1, 21, c.accel);
        d.paceRate = c.pace;
        d.moveAbilityA = 80;  // a keeping percentage unlike any pace above
        d.topSpeed = 12000;
        d.controlByte = 1;
        challenger(2, 8, 14);
        play(2, 760, 5.0f);
        BallHolder = BallOwner = 14;
        mtPushLastToucher(14);
        BallTouchTimer = 100.0f;
        geometry();
        d.stateWordC = 9000;
        d.motionSpeed = 6400;
        st12Tackle(2);
        EXPECT_EQ(d.motionSpeed, 6400 + c.climb) << "pace " << int(c.pace) << " accel " << c.accel;
    }
}

// The stand challenger who touched the ball last closes at the ball's own
// speed while it is no faster than his tired 6400 and lies within 320
// (squared 102400), else at the tired 6400 itself; the common end then keeps
// at least the tired 5120.
TEST_F(TackleTest, StandChallengeLastToucherPacesOnTheBall) {
    struct Case {
        const char* what;
        int32_t ballSpeed;
        uint32_t d2;
        bool ballPace;  // the ball's speed, else the tired 6400
    };
    const Case cases[] = {
        {"a slow ball at 320", 6000, 102400, true},
        {"a slow ball beyond 320", 6000, 102401, false},
        {"a very slow ball beyond 320", 1000, 102401, false},
        {"a ball faster than him within 320", 7000, 90000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(760, 30, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 6400);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        levelBallAt(320.0f, -28.0f, 0.0f, 0, c.ballSpeed);
        d.tiredness = 10;
        d.topSpeed = 12000;
        d.controlByte = 1;
        challenger(2, 8, 14);
        play(2, 760, 5.0f);
        BallHolder = BallOwner = 0;
        mtPushLastToucher(2);
        BallTouchTimer = 100.0f;
        geometry();
        d.distSqToBall = c.d2;
        mtBall->speed = c.ballSpeed;
        d.stateWordC = 9000;
        st12Tackle(2);
        const int32_t pace = c.ballPace ? c.ballSpeed : mtTiredSpeed(&d, 6400);
        EXPECT_EQ(int32_t(d.stateWordC), std::max(pace, mtTiredSpeed(&d, 5120))) << c.what;
    }
}

// A challenge that takes the ball off a shielding holder (no kick, so none of
// the kick's own offside bookkeeping) in contact kinds 1, 2 and 3 runs the
// referee's deflection checks: the touch by the other side ends the holder's
// side's armed offside marks. Kind 3 meeting the ball at its contact point
// and kind 0 win without those checks, so the marks stay for the next touch.
TEST_F(TackleTest, BallWonOffTheBodyRunsTheDeflectionChecks) {
    struct Case { int kind; float ballX; bool checked; };
    // The contact point of motion 692 at frame 10 lies 152 units ahead, 160
    // once moved by a frame of the run; the ball at 10 is at the feet.
    const Case cases[] = {{1, 10.0f, true}, {2, 10.0f, true}, {3, 10.0f, true}, {3, 160.0f, false}, {0, 160.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        motion(111, 60, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 2000);
        place(14, 300.0f, 0.0f, 32768, 32768, 1500);
        play(2, 692, 10.0f);
        play(14, 111, 10.0f);
        ctrl[14].playCount = 20;
        challenger(2, 18, 14);
        BallHolder = BallOwner = 14;
        mtPushLastToucher(14);
        levelBallAt(c.ballX, -28.0f, 0.0f, 0, 2000);
        mtBall->state = 3;
        // Person 16 of the holder's side marked by the holder's pass.
        refOffside.markedDir = 1;
        refOffside.markMask = uint16_t(1u << (16 - 12));
        refOffside.savedLineX = -5000.0f;
        geometry();
        actTackleContact(2, c.kind);
        ASSERT_EQ(BallHolder, 0) << "the holder lost the ball, kind " << c.kind;
        ASSERT_EQ(d.stateWordB, 0) << c.kind;
        if (c.checked) {
            EXPECT_EQ(refOffside.markMask, 0u) << "kind " << c.kind << " ball at " << c.ballX;
            EXPECT_EQ(refOffside.markedDir, REF_NO_MARKS) << "kind " << c.kind;
        } else {
            EXPECT_EQ(refOffside.markMask, 1u << 4) << "kind " << c.kind << " ball at " << c.ballX;
            EXPECT_EQ(refOffside.markedDir, 1) << "kind " << c.kind;
        }
        EXPECT_FALSE(refOffsideIsPending()) << c.kind;
    }
}

}  // namespace

// The sliding challenge turns into the fall 358 only as a standing tackle
// (header byte 13 of 30, or 31 for its mirrored twin) and only from its
// event frame on, with the target close on the side it leans to.
TEST_F(TackleTest, FallOutOfTheSlidingChallengeNeedsAStandingTackleAtItsEvent) {
    struct Case { uint8_t kindByte; float frame; float tz; int want; float ballX = 1500.0f, ballZ = 0.0f; };
    const Case cases[] = {
        {30, 14.0f, 60.0f, 1},   // kind 15 at frame 14, past its event 10
        {31, 14.0f, 60.0f, 1},   // its mirrored twin
        {30, 10.0f, 60.0f, 1},   // at the event itself
        {30, 8.0f, 60.0f, 0},    // before the event
        {32, 14.0f, 60.0f, 0},   // a sliding tackle (kind 16) is no standing one
        {60, 14.0f, 60.0f, 0},   // byte 60: kind 30 read off the byte, not a tackle
        {2, 14.0f, 60.0f, 0},    // a plain kind-1 motion
        {30, 14.0f, -60.0f, 0},  // the target on the other side of the lean
        // The ball's point 10 frames on, seen from the foot, lies a quarter
        // turn off his facing (more than 40/256): no fall.
        {30, 14.0f, 60.0f, 0, 0.0f, 1500.0f},
        {30, 14.0f, 60.0f, 1, 1500.0f, 1000.0f},  // 34/256 off: still within 40
    };
    for (const Case& c : cases) {
        SetUp();
        motion(750, 48, 10);
        heads[750].h.kindByte = c.kindByte;
        motion(358, 40, 8);
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 3000);
        place(14, 300.0f, c.tz, 32768, 32768, 1000);
        play(2, 750, c.frame, 0);
        challenger(2, 36, 14);
        levelBallAt(c.ballX, -28.0f, c.ballZ, 0, 0);
        geometry();
        const int got = actTryFallChallenge358(2);
        EXPECT_EQ(got, c.want) << "byte " << int(c.kindByte) << " frame " << c.frame << " z " << c.tz << " ball z " << c.ballZ;
        if (got) {
            EXPECT_EQ(ctrl[2].motionId, 358u);
            EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN);
            EXPECT_EQ(p.actionStep, 19);
        } else {
            EXPECT_EQ(ctrl[2].motionId, 750u);
            EXPECT_EQ(p.actionState, ACT_12_TACKLE);
        }
    }
}

namespace {

// Step 96's hold-off waits 48 - skill / 5 plus a draw below 12 frames: over
// many seeds both ends of the range come up, and nothing past them.
TEST_F(TackleTest, StepNinetySixHoldOffSpansItsWholeDraw) {
    for (const uint32_t skill : {0u, 127u}) {
        const int lo = 48 - int(plRescalePercent(skill, 20)) / 5;
        int least = 1000, most = -1;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            SetUp();
            place(2, 0.0f, 0.0f, 0, 0, 0);
            ability(2, 0, 23, skill);
            challenger(2, 96, 14);
            mtPersons[2].stateWordB = 0;
            play(2, 762, 29.0f);
            ctrl[2].playCount = MOTION_ENDED;
            mtSetRandomSeed(seed);
            st12Tackle(2);
            ASSERT_EQ(mtPersons[2].actionStep, 48) << seed;
            least = std::min(least, int(mtPersons[2].stateTimer));
            most = std::max(most, int(mtPersons[2].stateTimer));
        }
        EXPECT_EQ(least, taiFramesToSteps(lo)) << skill;
        EXPECT_EQ(most, taiFramesToSteps(lo + 11)) << skill;
    }
}

// Step 64's ending (the blocking challenges): the last toucher, or anyone
// whose side is not waiting for the ball, chases as his side's first active
// man or else goes back to his place; one whose side waits is done with the
// ball (touch mode 3) and runs on when he faces the ball within 32, else holds
// off. The motion starts again from motion 0.
TEST_F(TackleTest, StepSixtyFourEndingByTheTouchTheWaitAndTheFacing) {
    struct Case {
        bool touched, sideWaits, first;
        uint16_t facing;  // the ball lies at angle 0; the limit is 32 (x 256)
        uint8_t state;
        uint16_t step;
        uint8_t touchMode;  // 255: not checked
    };
    const Case cases[] = {
        {true, true, true, 0, ACT_27_RECEIVE_RUN, 0, 255},
        {true, true, false, 0, ACT_7_MOVE_TO_POSITION, 0, 255},
        {false, false, true, 0, ACT_27_RECEIVE_RUN, 0, 255},
        {false, false, false, 0, ACT_7_MOVE_TO_POSITION, 0, 255},
        {false, true, true, 32 * 256, ACT_1_RUN, 0, 3},
        {false, true, true, 33 * 256, ACT_12_TACKLE, 48, 3},
        {false, true, true, uint16_t(65536 - 32 * 256), ACT_1_RUN, 0, 3},
        {false, true, true, uint16_t(65536 - 33 * 256), ACT_12_TACKLE, 48, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, c.facing, c.facing, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, 64, 14);
        mtPersons[2].stateWordB = 0;
        mtPersons[2].angleToBall = 0;
        mtPersons[2].touchMode = 0;
        play(2, 762, 29.0f);
        ctrl[2].playCount = MOTION_ENDED;
        taiSideActivePair[mtPersons[2].side][0] = c.first ? 2 : 3;
        SideOutOfPossession[mtPersons[2].team & 1] = c.sideWaits ? 1 : 0;
        mtPushLastToucher(c.touched ? 2 : 5);
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        st12Tackle(2);
        const int row = int(&c - cases);
        EXPECT_EQ(int(mtPersons[2].actionState), int(c.state)) << row;
        EXPECT_EQ(mtPersons[2].actionStep, c.step) << row;
        if (c.touchMode != 255) {
            EXPECT_EQ(mtPersons[2].touchMode, c.touchMode) << row;
        }
        EXPECT_EQ(ctrl[2].motionId, 0u) << row << ": motion 0 at the end";
    }
}

// A step that did not end the frame early closes it: the run direction takes
// the movement direction. Steps 0, 96 and 206 mid-motion are also no longer about
// to strike (touch mode 0), whatever the mode before; 1 and 18 leave it.
TEST_F(TackleTest, StepsThatCarryOnCloseTheFrame) {
    struct Case {
        uint16_t step;
        int motionId;
        uint8_t touchMode;
    };
    const Case cases[] = {{0, 762, 0}, {1, 762, 3}, {18, 762, 3}, {96, 762, 0}, {206, 762, 0}, {144, 762, 3}, {160, 762, 3}};
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 1000, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, c.step, 14);
        mtPersons[2].stateWordB = 0;
        mtPersons[2].markFrame = 50;  // step 1 keeps its turn rate
        mtPersons[2].turnRate = 0;
        mtPersons[2].touchMode = 3;
        play(2, c.motionId, 10.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        mtPersons[2].runDir = 4321;
        st12Tackle(2);
        ASSERT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << c.step;
        EXPECT_EQ(mtPersons[2].runDir, mtPersons[2].moveDir) << "step " << c.step;
        EXPECT_NE(mtPersons[2].runDir, 4321) << "step " << c.step;
        EXPECT_EQ(mtPersons[2].touchMode, c.touchMode) << "step " << c.step;
    }
}


// The two reaction steps 10 and 11 mark the touch done (touch state 3) from
// their motion's second frame on, not before.
TEST_F(TackleTest, StepsTenAndElevenMarkTheTouchDoneFromFrameTwo) {
    for (const uint16_t step : {10, 11}) {
        for (const float frame : {1.0f, 2.0f}) {
            SetUp();
            place(2, 0.0f, 0.0f, 1000, 1000, 0);
            place(14, 3000.0f, 3000.0f, 0, 0, 0);
            challenger(2, step, 14);
            mtPersons[2].stateWordB = 0;
            mtPersons[2].touchMode = 0;
            play(2, 762, frame);
            mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
            st12Tackle(2);
            ASSERT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << step << " frame " << frame;
            EXPECT_EQ(mtPersons[2].touchMode, frame >= 2.0f ? 3 : 0) << "step " << step << " frame " << frame;
        }
    }
}

// Step 224 holds the opponent's first active man back while he is within
// 224 (squared 50176): no faster than the challenger's speed less 50 and
// the challenger's balance, plus his own.
TEST_F(TackleTest, StepTwoTwentyFourHoldsTheOpponentBackWithin224) {
    for (const uint32_t d2 : {50176u, 50177u}) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 3000);
        PersonRecord& o = place(14, 200.0f, 0.0f, 0, 0, 9000);
        challenger(2, 224, 14);
        play(2, 762, 10.0f);
        play(14, 762, 10.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        taiSideActivePair[1][0] = 14;
        geometry();
        p.distTo[14] = d2;
        p.runSpeed = 3000;
        o.runSpeed = 9000;
        ability(2, 1, 0, 60);  // balance: 60 for him, 100 for the opponent
        ability(14, 1, 0, 100);
        const int32_t held = 3000 - 50 - int32_t(plRescalePercent(60, 50)) + int32_t(plRescalePercent(100, 50));
        st12Tackle(2);
        EXPECT_EQ(o.runSpeed, d2 <= 50176u ? held : 9000) << d2;
    }
}

// Past its event frame (8 here, so from frame 12) the turning challenge 359
// asks the receive decision once more when the man he challenges stands 48
// or more off the ball's direction; 368 never does. Out of open play the
// decision says no but is still asked, so the asks count it.
TEST_F(TackleTest, StepThirtyTwoTurningChallengeAsksForTheBallOffTheTargetsLine) {
    struct Case {
        int motionId;
        int extraAsks;  // asked with the ball 64 off the target, beyond those with it on his line
    };
    const Case cases[] = {{359, 1}, {368, 0}};
    for (const Case& c : cases) {
        int asks[2] = {0, 0};
        for (int wide = 0; wide < 2; ++wide) {
            SetUp();
            for (int id : {359, 368}) motion(id, 30, 8);
            PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
            place(14, 3000.0f, 0.0f, 0, 0, 0);
            challenger(2, 32, 14);
            play(2, c.motionId, 14.0f);
            play(14, 0, 0.0f);
            d.angleTo[14] = 0;
            d.angleToBall = wide ? 16384 : 0;
            mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
            const int before = taiReceiveDecisionCalls;
            st12Tackle(2);
            asks[wide] = taiReceiveDecisionCalls - before;
            EXPECT_EQ(d.actionState, ACT_12_TACKLE) << c.motionId;
            EXPECT_EQ(d.wantDir, 0) << c.motionId << ": turns toward the man he challenges";
            EXPECT_EQ(d.turnRate, 512) << c.motionId;
        }
        EXPECT_EQ(asks[1] - asks[0], c.extraAsks) << c.motionId;
    }
}

// Step 40 turns with its motion and, from frame 19 on, asks the receive
// decision (its answer unused) unless the challenger touched the ball last.
TEST_F(TackleTest, StepFortyAsksForTheBallFromFrameNineteen) {
    struct Case {
        float frame;
        bool lastToucher;
        int extraAsks;  // beyond those of frame 18
    };
    const Case cases[] = {{19.0f, false, 1}, {25.0f, false, 1}, {19.0f, true, 0}, {18.0f, false, 0}};
    auto asksAt = [&](float frame, bool lastToucher) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        challenger(2, 40, 14);
        play(2, 762, frame);
        play(14, 0, 0.0f);
        mtPushLastToucher(lastToucher ? 2 : 14);
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        const int before = taiReceiveDecisionCalls;
        st12Tackle(2);
        EXPECT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << frame;
        return taiReceiveDecisionCalls - before;
    };
    const int base = asksAt(18.0f, false);
    for (const Case& c : cases) {
        EXPECT_EQ(asksAt(c.frame, c.lastToucher) - base, c.extraAsks) << c.frame << (c.lastToucher ? " last toucher" : "");
    }
}

// Step 0's contact is the standing challenge's: with the ball above his
// stature line he cannot play it and is done striking (touch mode 3), the
// man he challenges near or far; the step itself had cleared the mode.
TEST_F(TackleTest, StepZeroAtABallAboveHisStatureIsNoStrike) {
    for (const float manX : {400.0f, 3000.0f}) {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 1000, 0);
        place(14, manX, 0.0f, 0, 0, 0);
        challenger(2, 0, 14);  // a live challenge in open play: the contact test runs
        mtPersons[2].touchMode = 7;
        play(2, 762, 10.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        levelBallAt(1500.0f, -400.0f, 0.0f, 0, 0);
        st12Tackle(2);
        ASSERT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << manX;
        EXPECT_EQ(mtPersons[2].touchMode, 3) << "the man at " << manX;
    }
}

// The challenge goes on while the ball is fresh from a touch, while he faces
// it within 56, or (out of body contact) while the man is more than 320 away;
// the answer is 1 or 0.
TEST_F(TackleTest, ChallengeGoesOnByTheTouchTheFacingAndTheGap) {
    struct Case { const char* what; float timerFrames; uint16_t facing, toBall; uint8_t contact; uint32_t dist2; int want; };
    // Tackle skill 0: the touch is fresh for 25 frames.
    const Case cases[] = {
        {"the touch 25 frames old", 25, 0, 20000, 1, 100, 1},
        {"the touch 24 frames old", 24, 0, 20000, 1, 100, 0},
        {"facing the ball within 56", 0, 0, 56 * 256, 1, 100, 1},
        {"facing 57 off it", 0, 0, 57 * 256, 1, 200000, 0},
        {"no contact, the man 321 away", 0, 0, 20000, 0, 102401, 1},
        {"no contact, the man 320 away", 0, 0, 20000, 0, 102400, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, c.facing, c.facing, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        ability(2, 0, 23, 0);
        BallTouchTimer = float(taiFramesToSteps(int(c.timerFrames)));
        p.angleToBall = c.toBall;
        p.contactFlag = c.contact;
        p.distTo[14] = c.dist2;
        EXPECT_EQ(actChallengeCanGoOn(2, 14), c.want) << c.what;
    }
}

// Step 36 (the sliding challenge 750): at its frame 14 a ball gone past the
// leading foot on the motion's side (the foot line turned back by a quarter,
// for an unmirrored motion) turns the challenge into 751: step 198, wanting
// the facing turned back by about that quarter, and the frame ends there (touch mode and run
// direction as they were). On the other side nothing turns and the step
// carries on (touch mode 3 past frame 10).
TEST_F(TackleTest, StepThirtySixTurnsAtFrameFourteenForABallBehindTheFoot) {
    for (const bool behind : {true, false}) {
        SetUp();
        motion(750, 48, 10);
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        play(2, 750, 14.0f, 0);
        challenger(2, 36, 14);
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // no body contact test
        BallHolder = 0;
        actBoneWorldPos(2, 13);
        const float p1x = BodyPoint[0], p1z = BodyPoint[2];
        actBoneWorldPos(2, 12);
        const uint32_t a = mtAngleTo(BodyPoint[0], BodyPoint[2], p1x, p1z);
        const uint32_t toBall = (a + (behind ? 49152u : 16384u)) & 0xFFFFu;
        levelBallAt(p1x + float(mtCosMul(toBall, 300)), -28.0f, p1z + float(mtNegSinMul(toBall, 300)), 0, 0);
        geometry();
        p.touchMode = 7;
        p.runDir = 4321;
        st12Tackle(2);
        const char* what = behind ? "behind the foot" : "ahead of the foot";
        if (behind) {
            EXPECT_EQ(p.actionStep, 198) << what;
            EXPECT_EQ(ctrl[2].motionId, 751u) << what;
            // The ball a quarter turn off the foot line, as the motion stands at the call.
            EXPECT_NEAR(double(int16_t(uint16_t(p.facing - p.wantDir))), 16384.0, 512.0) << what;
            EXPECT_EQ(p.touchMode, 7) << what << ": the frame ends at once";
            EXPECT_EQ(p.runDir, 4321) << what;
        } else {
            EXPECT_EQ(p.actionStep, 36) << what;
            EXPECT_EQ(ctrl[2].motionId, 750u) << what;
            EXPECT_EQ(p.touchMode, 3) << what;
        }
    }
}

// The turning challenge after the sliding one reaches a loose ball only
// while its point 10 frames on lies within 512 (squared 262144, truncated
// differences) of him; a held ball is reached at any distance.
TEST_F(TackleTest, TurnChallengeReachesALooseBallWithin512) {
    struct Case {
        const char* what;
        float dist;
        uint8_t holder;
        int want;
    };
    const Case cases[] = {
        {"a loose ball at 512", 512.0f, 0, 1},
        {"a loose ball at 512.9 (truncated to 512)", 512.9f, 0, 1},
        {"a loose ball at 513", 513.0f, 0, 0},
        {"a held ball at 513", 513.0f, 14, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(750, 48, 10);
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        play(2, 750, 14.0f, 0);
        challenger(2, 36, 14);
        BallHolder = c.holder;
        actBoneWorldPos(2, 13);
        const float p1x = BodyPoint[0], p1z = BodyPoint[2];
        actBoneWorldPos(2, 12);
        const uint32_t a = mtAngleTo(BodyPoint[0], BodyPoint[2], p1x, p1z);
        // Behind the foot, on the axis nearest a quarter turn past its line.
        const uint32_t axis = ((a + 49152u + 8192u) & 0xFFFFu) / 16384u;
        const float ax[4] = {1.0f, 0.0f, -1.0f, 0.0f}, az[4] = {0.0f, -1.0f, 0.0f, 1.0f};
        levelBallAt(ax[axis] * c.dist, -28.0f, az[axis] * c.dist, 0, 0);
        geometry();
        EXPECT_EQ(actTryTurnChallenge751(2), c.want) << c.what;
        EXPECT_EQ(p.actionStep, c.want ? 198 : 36) << c.what;
        EXPECT_EQ(ctrl[2].motionId, c.want ? 751u : 750u) << c.what;
    }
}

// Step 1 (the turning challenge) costs 300 of stamina on top of the 400
// every frame of the state costs: the running total grows by both.
TEST_F(TackleTest, StepOneCostsItsOwnFatigueOnTopOfTheFrames) {
    auto stage = [&] {
        SetUp();
        place(2, 0.0f, 0.0f, 1000, 1000, 2000);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, 1, 14);
        mtPersons[2].stateWordB = 0;
        mtPersons[2].markFrame = 50;
        play(2, 762, 10.0f);
        mtPersonSquad(&mtPersons[2])->stamina = 1000000;
        mtPersonSquad(&mtPersons[2])->summedCost = 0;
    };
    stage();
    plAddFatigue(2, -400);
    plAddFatigue(2, -300);
    const uint32_t want = mtPersonSquad(&mtPersons[2])->summedCost;
    ASSERT_NE(want, 0u) << "open play, running: the costs count";
    stage();
    st12Tackle(2);
    ASSERT_EQ(mtPersons[2].actionState, ACT_12_TACKLE);
    EXPECT_EQ(mtPersonSquad(&mtPersons[2])->summedCost, want);
}

// Step 32's hold-off (a challenge other than 765 ending off the ball's line
// while another man holds it) waits 16 - skill / 10 plus a draw below 8
// frames: over many seeds both ends of the range come up, and nothing past.
TEST_F(TackleTest, StepThirtyTwoHoldOffSpansItsWholeDraw) {
    for (const uint32_t skill : {0u, 127u}) {
        const int lo = 16 - int(plRescalePercent(skill, 20)) / 10;
        int least = 1000, most = -1;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            SetUp();
            motion(448, 30, 8);
            PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
            place(14, 6000.0f, 0.0f, 0, 0, 0);
            ability(2, 0, 23, skill);
            for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
                mtBall->predX[k] = 0.0f;
                mtBall->predZ[k] = 3000.0f;
            }
            challenger(2, 32, 14);
            d.stateWordB = 0;
            play(2, 448, 29.0f);
            ctrl[2].playCount = MOTION_ENDED;
            BallHolder = BallOwner = 14;
            mtPushLastToucher(14);
            mtSetRandomSeed(seed);
            st12Tackle(2);
            ASSERT_EQ(d.actionStep, 48) << seed;
            least = std::min(least, int(d.stateTimer));
            most = std::max(most, int(d.stateTimer));
        }
        EXPECT_EQ(least, taiFramesToSteps(lo)) << skill;
        EXPECT_EQ(most, taiFramesToSteps(lo + 7)) << skill;
    }
}

// Mid-way through a step-32 challenge other than 359 and 368, against a man
// busy in a motion of his own (any but 0, 111 and 819), the late receive
// decision takes the ball once the challenge is past its get-up frames (here
// 8); the run direction follows the movement direction. Beside a man in
// motion 0, or at frame 8, the challenge goes on.
TEST_F(TackleTest, StepThirtyTwoLateReceiveTakesTheBallBesideABusyMan) {
    struct Case {
        float frame;
        int targetMotion;
        bool takes;
    };
    const Case cases[] = {{20.0f, 762, true}, {9.0f, 762, true}, {8.0f, 762, false}, {20.0f, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        motion(448, 30, 8, 0, 0, 8);
        PersonRecord& d = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 0.0f, 0, 0, 0);
        challenger(2, 32, 14);
        d.stateWordB = 0;
        d.formationPos = 5;
        play(2, 448, c.frame);
        play(14, c.targetMotion, 5.0f);
        BallHolder = BallOwner = 0;
        levelBallAt(1500.0f, -28.0f, 0.0f, 0, 0);
        geometry();
        d.angleToBall = d.facing;
        d.runDir = 4321;
        st12Tackle(2);
        const int row = int(&c - cases);
        EXPECT_EQ(d.actionState != ACT_12_TACKLE, c.takes) << row;
        EXPECT_EQ(d.runDir, d.moveDir) << row;
    }
}

}  // namespace

namespace {

// Kind 0 (steps 0, 36 and 206) meets the ball at the contact point of the
// whole frame that the motion's frame plus 0.4 truncates to: frames 10 and
// 10.5 use frame 10's point, 10.7 frame 11's. A ball 39 units from that
// point (inside the 40 of e < 1600) is won; it is placed on the side away
// from the point a wrong frame would give (a point blended 0.4 on toward the
// next frame, or frame 10.7 cut to 10), from which it lies 40 or more away.
// At 40 units (e = 1600) or more from the right point nothing is won.
TEST_F(TackleTest, KindZeroMeetsTheBallAtTheWholeFrameOfFramePlusPointFour) {
    struct Case { float frame; int whole; float wrong; float gap; bool won; };
    const Case cases[] = {
        {10.0f, 10, 10.4f, 39.0f, true}, {10.5f, 10, 10.9f, 39.0f, true}, {10.7f, 11, 10.0f, 39.0f, true},
        {10.0f, 10, 10.4f, 40.0f, false}, {10.0f, 10, 10.4f, 41.0f, false}, {10.7f, 11, 10.0f, 41.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 0);
        // One frame's move takes the contact point clear of his own feet.
        p.vel[0] = 100.0f;
        p.vel[1] = 0.0f;
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, 206, 14);
        play(2, 927, c.frame, 0);
        BallHolder = 0;
        mtMotionContactPoint(&p, 927, c.whole, p.facing, 0);
        const float cx = BodyPoint[0] + p.vel[0], cz = BodyPoint[2] + p.vel[1];
        mtMotionContactPointAt(&p, 927, c.wrong, p.facing, 0);
        const float dx = cx - (BodyPoint[0] + p.vel[0]), dz = cz - (BodyPoint[2] + p.vel[1]);
        const float apart = std::sqrt(dx * dx + dz * dz);
        ASSERT_GT(apart, 2.0f) << c.frame << ": the motion's points must move between frames";
        // Whole units from the point's whole units (the test's squared
        // distances truncate the coordinates), so that they are the gap's own.
        const float bx = std::trunc(cx) + std::round(c.gap * dx / apart), bz = std::trunc(cz) + std::round(c.gap * dz / apart);
        levelBallAt(bx, -28.0f, bz, 0, 0);
        mtBall->pos[0] = bx + 100.0f * dx / apart;  // the push-out's way: on past the point
        mtBall->pos[2] = bz + 100.0f * dz / apart;
        ASSERT_GE(mtDistSqInt(0.0f, 0.0f, bx, bz), 4096) << "clear of his own feet";
        geometry();
        actTackleContact(2, 0);
        EXPECT_EQ(p.stateWordB == 0, c.won) << "frame " << c.frame << " gap " << c.gap << " apart " << apart;
    }
}

}  // namespace

namespace {

// A challenger on the pad slides (state 13 step 0) when he holds the slide
// button, once someone holds the ball or the touch is more than 8 frames old;
// a loose ball must also come within 1024 in the next 10 frames. Without the
// button nothing starts.
TEST_F(TackleTest, PadCommandedSlideNeedsTheButtonAndTheBallInReach) {
    constexpr uint32_t kSlide = 0x20000;
    struct Case {
        const char* what;
        uint8_t holder;
        float touchFrames;  // the touch timer, in frames
        float ballX;        // the loose ball's point, on the x axis
        uint32_t held;
        int want;
    };
    const Case cases[] = {
        {"held ball, button", 14, 0, 3000.0f, kSlide, 1},
        {"held ball, no button", 14, 100, 3000.0f, 0, 0},
        {"loose ball within 1024", 0, 9, 1024.0f, kSlide, 1},
        {"loose ball past 1024", 0, 9, 1025.0f, kSlide, 0},
        {"loose ball, fresh touch", 0, 8, 100.0f, kSlide, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 2000);
        place(14, 300.0f, 0.0f, 0, 0, 0);
        challenger(2, 17, 14);
        p.controlByte = 0;
        p.heldWord = c.held;
        BallHolder = c.holder;
        levelBallAt(c.ballX, -28.0f, 0.0f, 0, 0);
        BallTouchTimer = float(taiFramesToSteps(int(c.touchFrames)));
        EXPECT_EQ(actTryCommandState13(2), c.want) << c.what;
        if (c.want) {
            EXPECT_EQ(p.actionState, ACT_13_STRIKE) << c.what;
            EXPECT_EQ(p.actionStep, 0) << c.what;
        } else {
            EXPECT_EQ(p.actionState, ACT_12_TACKLE) << c.what;
            EXPECT_EQ(p.actionStep, 17) << c.what;
        }
    }
}

// Step 36's ending goes after the ball only when the challenge knocked it
// loose (touch kind 11) or he was the last to play it (kind 15): the first
// active man chases, anyone else takes up his position; otherwise he runs on,
// done with the ball.
TEST_F(TackleTest, StepThirtySixEndingByTheBallsTouchKind) {
    struct Case {
        uint16_t touchKind;
        bool lastToucher, first;
        uint8_t state;
    };
    const Case cases[] = {
        {11, false, true, ACT_27_RECEIVE_RUN},  {11, false, false, ACT_7_MOVE_TO_POSITION},
        {15, true, true, ACT_27_RECEIVE_RUN},   {15, true, false, ACT_7_MOVE_TO_POSITION},
        {15, false, true, ACT_1_RUN},           {2, true, true, ACT_1_RUN},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, 36, 14);
        p.touchMode = 0;
        play(2, 762, 29.0f);
        ctrl[2].playCount = MOTION_ENDED;
        taiSideActivePair[p.side][0] = c.first ? 2 : 3;
        mtPushLastToucher(c.lastToucher ? 2 : 5);
        mtBall->touchKind = c.touchKind;
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        st12Tackle(2);
        const int row = int(&c - cases);
        EXPECT_EQ(int(p.actionState), int(c.state)) << row;
        EXPECT_EQ(p.actionStep, 0) << row;
        if (c.state == ACT_1_RUN) {
            EXPECT_EQ(p.touchMode, 3) << row;
        }
    }
}

// From level 2 up a computer challenger who stays within 512 of his man
// (squared 262144) goes straight back on the run without a reload wait; one
// step farther away he waits as at the lower levels.
TEST_F(TackleTest, StepSeventeenSkipsTheReloadCloseToHisManFromLevelTwo) {
    struct Case { uint8_t level; uint32_t dist2; int32_t want; };
    const Case cases[] = {{6, 262144, -1}, {6, 262145, 4}, {2, 262144, -1}, {1, 262144, 16}};
    for (const Case& c : cases) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 100000.0f, 0.0f, 0, 0, 0);
        geometry();
        challenger(2, 17, 14);
        mtPersons[2].controlByte = 2;
        mtPersons[2].stateTimer = 0;
        mtPersons[2].distTo[14] = c.dist2;
        mtBall->speed = 3000;
        BallTouchTimer = 0.0f;
        LevelSetting = c.level;
        st12Tackle(2);
        EXPECT_EQ(mtPersons[2].actionState, ACT_1_RUN) << int(c.level) << " " << c.dist2;
        if (c.want < 0)
            EXPECT_EQ(mtPersons[2].stateTimer, 0) << int(c.level) << " " << c.dist2;
        else
            EXPECT_EQ(mtPersons[2].stateTimer, taiFramesToSteps(c.want)) << int(c.level) << " " << c.dist2;
    }
    LevelSetting = 0;
}

// The fall out of a standing tackle needs his man closer than 512 (squared
// 262144) and less than 56/256 of a turn off his facing, on the side the
// motion leans to.
TEST_F(TackleTest, FallOutOfTheStandingTackleNeedsTheManWithin56OfHisFacing) {
    struct Case { float units; uint32_t dist2; int want; };
    const Case cases[] = {{55.5f, 0, 1}, {56.5f, 0, 0}, {20.5f, 262143, 1}, {20.5f, 262144, 0}};
    for (const Case& c : cases) {
        SetUp();
        motion(750, 48, 10);
        heads[750].h.kindByte = 30;
        motion(358, 40, 8);
        place(2, 0.0f, 0.0f, 0, 0, 3000);
        const uint32_t at = uint32_t(65536 - int(c.units * 256.0f));
        place(14, float(mtCosMul(at, 300)), float(mtNegSinMul(at, 300)), 32768, 32768, 1000);
        play(2, 750, 14.0f, 0);
        challenger(2, 36, 14);
        levelBallAt(1500.0f, -28.0f, 0.0f, 0, 0);
        geometry();
        ASSERT_EQ(mtAngleDiffAbs(mtPersons[2].facing, mtPersons[2].angleTo[14]), uint32_t(c.units)) << c.units;
        if (c.dist2) mtPersons[2].distTo[14] = c.dist2;  // 300 away otherwise
        EXPECT_EQ(actTryFallChallenge358(2), c.want) << c.units << " " << c.dist2;
    }
}

}  // namespace

namespace {

// The challenger's own goal zone, where a body contact comes only 1 % of the
// time: the ball more than 8473 toward his own goal line and within 5416 of
// the middle, read by his attack direction.
TEST_F(TackleTest, BodyContactOwnGoalZoneEdges) {
    const uint32_t mid = seedForChance(1, 17);  // passes 18 %, fails 1 %
    ASSERT_NE(mid, 0u);
    struct Case { int challenger, opponent; float ballX, ballZ; int want; };
    const Case cases[] = {
        {2, 14, -8474.0f, 5415.0f, 0},  {2, 14, -8474.0f, -5415.0f, 0}, {2, 14, -8474.0f, 5416.0f, 1},
        {2, 14, -8473.0f, 0.0f, 1},     {14, 2, 8474.0f, 0.0f, 0},      {14, 2, -8474.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        place(c.challenger, 0.0f, 0.0f, 0, 0, 3000);
        place(c.opponent, 100.0f, 0.0f, 32768, 32768, 1000);
        ASSERT_NE(mtPersons[c.challenger].side, mtPersons[c.opponent].side);
        mtBall->pos[0] = c.ballX;
        mtBall->pos[2] = c.ballZ;
        mtBall->touchKind = 0;
        mtSetRandomSeed(mid);
        EXPECT_EQ(actTackleBodyContact(c.challenger, c.opponent, 10000, 0), c.want)
            << c.challenger << " ball " << c.ballX << "," << c.ballZ;
    }
}

// A body contact out of the step tackles 757 and 765 is the challenger's
// foul: he goes into the offender's state with one of its two motions (765's
// mirror flipped first); out of any other challenge he plays on.
TEST_F(TackleTest, BodyContactMakesAFoulerOfTheStepTacklesOnly) {
    struct Case { int motionId; bool fouler; uint8_t mirror; };
    const Case cases[] = {{765, true, 1}, {757, true, 0}, {762, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        motion(757, 30, 8);
        place(2, 0.0f, 0.0f, 0, 0, 3000);
        place(14, 100.0f, 0.0f, 32768, 32768, 1000);
        challenger(2, 0, 14);
        play(2, c.motionId, 10.0f, 0);
        EXPECT_EQ(actTackleBodyContact(2, 14, 100, 1), 1) << c.motionId;
        if (c.fouler) {
            EXPECT_EQ(mtPersons[2].actionState, ACT_50_FOUL_OFFENDER) << c.motionId;
            EXPECT_TRUE(ctrl[2].motionId == 1106 || ctrl[2].motionId == 1122) << c.motionId;
            EXPECT_EQ(ctrl[2].mirror, c.mirror) << c.motionId;
        } else {
            EXPECT_EQ(mtPersons[2].actionState, ACT_12_TACKLE) << c.motionId;
            EXPECT_EQ(ctrl[2].motionId, uint32_t(c.motionId)) << c.motionId;
        }
    }
}

}  // namespace

namespace {

// Step 40 reads the pad as a stumbling run (command mode 3), not as the fast
// run: the fast run's look-around count is left as it was.
TEST_F(TackleTest, StepFortyReadsThePadAsTheStumblingRun) {
    place(2, 0.0f, 0.0f, 0, 0, 0);
    place(14, 3000.0f, 0.0f, 0, 0, 0);
    challenger(2, 40, 14);
    play(2, 762, 12.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    mtPersons[2].lookDir = 3;
    st12Tackle(2);
    ASSERT_EQ(mtPersons[2].actionState, ACT_12_TACKLE);
    EXPECT_EQ(mtPersons[2].lookDir, 3);
}

}  // namespace

namespace {

// Kind 4 (the poke at the event frame) wins the ball only when it lies
// closer than 48 to the contact point (squared 2304, whole units).
TEST_F(TackleTest, PokeAtTheEventFrameReachesTheBallWithin48) {
    for (const int gap : {47, 48}) {
        SetUp();
        place(2, 0.0f, 0.0f, 0, 0, 0);
        place(14, 3000.0f, 3000.0f, 0, 0, 0);
        challenger(2, 0, 14);
        play(2, 762, 8.0f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallHighFlag = 0;
        mtPersons[14].aerialSkill = 0;
        mtMotionContactPointAt(&mtPersons[2], 762, 8.0f, mtPersons[2].facing, 0);
        const float cx = std::trunc(BodyPoint[0]), cz = std::trunc(BodyPoint[2]);
        levelBallAt(cx + float(gap), -28.0f, cz, 0, 0);
        geometry();
        actTackleContact(2, 4);
        EXPECT_EQ(mtPersons[2].stateWordB, gap < 48 ? 0 : 1) << gap;
    }
}

}  // namespace
