// The plan dispatch's steps for a dribbler (action state 2), a turning
// holder (state 3) and a shooter (state 4): when they keep the held run and
// end the frame, and when the plan runs.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/actions/basic/geometry.h"
#include "match/ai/plans/plan.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/plandispatch.h"
#include "support/holderpitch.h"

namespace {

constexpr int kHolder = 5;

class DispatchSteps : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        for (uint8_t& t : ThreatMap) t = 0;
        PersonRecord& h = mtPersons[kHolder];
        h.pos[0] = h.pos[2] = 0.0f;
        mtBall->pos[0] = 300.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = 300.0f;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        BallHolder = BallOwner = kHolder;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
};

TEST_F(DispatchSteps, DribblerOffHisRunLineKeepsTheRunAngle) {
    struct Case {
        const char* name;
        uint16_t step, facing;
        int32_t speed;
        uint32_t held;
        int stops;
        uint32_t pad;  // the command word after
    };
    // The run angle of a held ball in state 2 at these steps is kickDir = 0.
    const Case cases[] = {
        {"on his line", 9, 0, 3000, 0x90, 0, 0x1234},
        {"off his line with a held run: kept", 9, 8192, 3000, 0x90, 1, 0x90},
        {"off his line, nothing held: the run angle", 9, 8192, 3000, 0, 1, 0x20},
        {"standing, off his line", 9, 8192, 512, 0x90, 0, 0x1234},
        {"step 88 whatever his speed", 88, 0, 0, 0x40, 1, 0x40},
    };
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_2_FIRST_TOUCH;
    h.storedAngles[0] = 0;
    for (const Case& c : cases) {
        h.actionStep = c.step;
        h.facing = c.facing;
        h.runSpeed = c.speed;
        h.aiHeldCmd = c.held;
        h.heldWord = 0x1234;
        aiPlanChanged[0] = 0;
        EXPECT_EQ(plBreakAway(kHolder), c.stops) << c.name;
        EXPECT_EQ(h.heldWord, c.pad) << c.name;
        EXPECT_EQ(aiPlanChanged[0], c.stops) << c.name;
    }
}

TEST_F(DispatchSteps, TurningHolderFarOffTheSideRunLetsGoOfTheStick) {
    struct Case { const char* name; uint8_t holder, timer; uint16_t facing; int stops; };
    // The side's last run octant is 0.
    const Case cases[] = {
        {"turning far off the run", kHolder, 3, 24576, 1},
        {"turning just short of it", kHolder, 3, 24575, 0},
        {"the turn's timer has run out", kHolder, 0, 32768, 0},
        {"he no longer holds the ball", 0, 3, 32768, 0},
    };
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_3_DRIBBLE;
    for (const Case& c : cases) {
        BallHolder = c.holder;
        h.stateTimer = c.timer;
        h.facing = c.facing;
        aiRunOctantDir[0] = 0;
        h.heldWord = h.aiHeldCmd = 0x20;
        aiPlanChanged[0] = 0;
        EXPECT_EQ(plTurnToGoal(kHolder), c.stops) << c.name;
        EXPECT_EQ(h.heldWord, c.stops ? 0u : 0x20u) << c.name;
        EXPECT_EQ(aiPlanChanged[0], c.stops) << c.name;
    }
}

// The holder looks around before his plans: the octant threats are built
// from the persons around him, whatever map an earlier decision (a tackle
// elsewhere, the other side's holder) left behind.
TEST_F(DispatchSteps, TheHolderLooksAroundBeforeHisPlans) {
    struct Case {
        const char* name;
        uint8_t stale;     // every octant before the frame
        float ox, oz;      // an opponent (person 14) standing, x > 20000 none
        uint8_t ahead;     // octant 0 after the frame: at least
        uint8_t aheadMax;  // and at most
        uint8_t behind;    // octant 4 after the frame
    };
    const Case cases[] = {
        {"a shut map left behind, nobody near: every way open", 99, 99999, 0, 0, 0, 0},
        {"an open map left behind, an opponent 600 ahead: the way ahead shut", 0, 600, 0, 80, 99, 0},
        {"an opponent 600 behind: the way back shut, ahead open", 0, -600, 0, 0, 0, 80},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.ox < 20000) {
            mtPersons[14].pos[0] = c.ox;
            mtPersons[14].pos[2] = c.oz;
            taiSideActivePair[1][0] = 14;  // the other side's first active person
            for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
            plSectorCacheReset();
        }
        for (uint8_t& t : ThreatMap) t = c.stale;
        PersonRecord& h = mtPersons[kHolder];
        h.plan = 1;
        h.aiPlanStep = 0;
        h.actionState = ACT_1_RUN;
        aiStepBallHolderPlan(kHolder);
        EXPECT_GE(ThreatMap[0], c.ahead) << c.name;
        EXPECT_LE(ThreatMap[0], c.aheadMax) << c.name;
        if (c.behind) {
            EXPECT_GE(ThreatMap[4], c.behind) << c.name;
        } else {
            EXPECT_EQ(ThreatMap[4], 0) << c.name << ": the way back stays open";
        }
        taiSideActivePair[1][0] = 0;
        TearDown();
    }
}

// Through the dispatch: a step that stops leaves the plan unrun.
TEST_F(DispatchSteps, AStoppingStepEndsTheHoldersFrame) {
    PersonRecord& h = mtPersons[kHolder];
    h.plan = 1;
    h.aiPlanStep = 0;
    h.actionState = ACT_3_DRIBBLE;
    h.stateTimer = 5;
    h.facing = 32768;
    aiRunOctantDir[0] = 0;
    const uint32_t before = aiPlanRuns[1];
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(aiPlanRuns[1], before) << "the turning holder's step stopped the frame";
    EXPECT_EQ(h.heldWord, 0u);
    h.stateTimer = 0;
    aiStepBallHolderPlan(kHolder);
    EXPECT_EQ(aiPlanRuns[1], before + 1) << "with the turn over the plan runs";
}


// A buffered action (resume state) pre-empts the plan: in open play the held
// command is re-applied; a buffered shot (4) facing away from a far goal
// also turns a quarter off the facing with the turn button.
TEST_F(DispatchSteps, ResumeStateReappliesAndABufferedShotTurnsAway) {
    struct Case {
        const char* name;
        uint8_t resume;
        uint8_t seq;       // play situation: 1 open play
        uint8_t holder;
        uint16_t facing;   // the attacked goal lies at 0
        float x;
        uint32_t pad;      // command word after (held command 0x30)
        bool planRuns;
    };
    const Case cases[] = {
        {"resume state 7, loose ball, facing away: no turn", 7, 1, 0, 32768, 0, 0x30, false},
        {"resume state 7 at a restart", 7, 2, kHolder, 0, 0, 0x1234, false},
        {"a buffered shot while he holds the ball", 4, 1, kHolder, 32768, 0, 0x30, false},
        {"a buffered shot, loose ball, facing the goal", 4, 1, 0, 0, 0, 0x30, false},
        {"a buffered shot, loose ball, facing away", 4, 1, 0, 32768, 0, 0x4000 | 0x10, false},
        {"a buffered shot near the goal", 4, 1, 0, 32768, 10500, 0x30, false},
        {"no resume state: the plan runs", 255, 1, kHolder, 0, 0, 0, true},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        h.pos[0] = c.x;
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        h.facing = c.facing;
        h.resumeState = c.resume;
        h.actionState = ACT_0_STAND;
        h.plan = 1;
        h.aiPlanStep = 0;
        h.aiHeldCmd = 0x30;
        h.heldWord = 0x1234;
        BallHolder = c.holder;
        mtSetSeqState(SEQ_1_SITUATION, c.seq);
        ThreatMap[6] = 50;  // facing + 16384 (octant 6) is busier: the turn takes facing - 16384
        const uint32_t before = aiPlanRuns[1];
        aiStepBallHolderPlan(kHolder);
        EXPECT_EQ(aiPlanRuns[1] != before, c.planRuns) << c.name;
        if (!c.planRuns) {
            EXPECT_EQ(h.heldWord, c.pad) << c.name;
        }
        if (c.pad & 0x4000u) {
            EXPECT_EQ(h.aiHeldCmd, c.pad) << c.name << ": the turn is held";
        }
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    h.resumeState = MT_RESUME_NONE;
}

// Opponent 14 alone near the holder (at the holder's x + dx, on his z), the
// rest of the pitch far off; the holder faces along +x.
void placeOpponent(float dx) {
    mtPersons[14].pos[0] = mtPersons[kHolder].pos[0] + dx;
    mtPersons[14].pos[2] = mtPersons[kHolder].pos[2];
    for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    plSectorCacheReset();
}

// The shooter's step. Turn angles are the size of the difference from the
// goal direction, either way round (the match core's angle difference), so a
// facing of 45055 is as far off as 20481. The dribble command does not ask
// for the side-step's conditions: its own 2304-unit test would be moot inside
// them.
TEST_F(DispatchSteps, ShooterSideStepsAndKeepsTheDribbleWhenTurnedAway) {
    struct Case {
        const char* name;
        uint8_t alter;
        uint16_t step, facing, refDir;
        uint32_t goal2;
        float opp;  // opponent 14 this far ahead
        bool sideStep;
        uint32_t held;  // aiHeldCmd after (0x30 before)
    };
    const Case cases[] = {
        {"a quarter and one off, far out", 0, 0, 16385, 0, 0x900001, 5000, true, 0x30},
        {"a quarter off", 0, 0, 16384, 0, 0x900001, 5000, false, 0x30},
        {"3/16 and one off, restart direction 1/8 and one off", 0, 2, 12289, 8193, 0x900001, 5000, true, 0x30},
        {"restart direction 1/8 off", 0, 2, 12289, 8192, 0x900001, 5000, false, 0x30},
        {"3/16 off", 0, 2, 12288, 16000, 0x900001, 5000, false, 0x30},
        {"the restart direction counts either way round", 0, 2, 53247, 57343, 0x900001, 5000, true, 0x30},
        {"past step 2", 0, 3, 20000, 0, 0x900001, 5000, false, 0x30},
        {"a dribble move runs", 3, 0, 20000, 0, 0x900001, 5000, false, 0x30},
        {"3072 out", 0, 0, 20000, 0, 0x900000, 5000, false, 0x30},
        {"5/16 and one off, nobody near", 0, 0, 20481, 0, 0x900001, 5000, true, 0x4000},
        {"as far off the other way", 0, 0, 45055, 0, 0x900001, 5000, true, 0x4000},
        {"5/16 off", 0, 0, 20480, 0, 0x900001, 5000, true, 0x30},
        {"an opponent within 1024", 0, 0, 20481, 0, 0x900001, 1000, true, 0x30},
        {"an opponent at 1024", 0, 0, 20481, 0, 0x900001, 1024, true, 0x4000},
        {"2304 out at step 5: only the dribble", 0, 5, 20481, 0, 0x510001, 5000, false, 0x4000},
        {"2304 out, a dribble move runs: only the dribble", 3, 0, 20481, 0, 0x510001, 5000, false, 0x4000},
        {"2304 out", 0, 5, 20481, 0, 0x510000, 5000, false, 0x30},
    };
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_4_SHOT;
    for (const Case& c : cases) {
        placeOpponent(c.opp);
        h.kickAlter = c.alter;
        h.actionStep = c.step;
        h.facing = c.facing;
        h.refDir = c.refDir;
        h.oppGoalDir = 0;
        h.oppGoalDist2 = c.goal2;
        h.heldWord = 0x10;
        h.aiHeldCmd = 0x30;
        const uint32_t seed = mtGetRandomSeed();
        plSideStepCheck(kHolder);
        EXPECT_EQ(h.heldWord, c.sideStep ? 0x210u : 0x10u) << c.name;
        EXPECT_EQ(h.aiHeldCmd, c.held) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": no draw";
    }
}

// The dribble move's step (action state 64). The holder faces +x; opponent 14
// stands dx ahead of him (behind for dx < 0). At its first step the move goes
// on only with nobody within 256 and nobody in the 1024 ahead; the side-step
// move (kick alteration 3) then turns a quarter to the freer side and keeps
// the frame without a draw.
TEST_F(DispatchSteps, DribbleMoveKeepsTheFrameOnlyWithRoomAtItsFirstStep) {
    struct Case {
        const char* name;
        uint16_t step;
        float opp;
        int stops;
        bool turns;  // a quarter turn was steered
    };
    const Case cases[] = {
        {"first step, an opponent 200 ahead", 1, 200, 0, false},
        {"first step, an opponent 200 behind", 1, -200, 0, false},
        {"first step, an opponent 800 ahead", 1, 800, 0, false},
        {"first step, the opponent 1100 ahead", 1, 1100, 1, true},
        {"first step, the opponent 800 behind", 1, -800, 1, true},
        {"a later step, an opponent 200 ahead", 2, 200, 1, true},
    };
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_64_DRIBBLE_MOVE;
    for (const Case& c : cases) {
        placeOpponent(c.opp);
        h.facing = 0;
        h.kickAlter = 3;
        h.actionStep = c.step;
        h.heldWord = h.aiHeldCmd = 0x30;
        aiRunOctantDir[0] = 1;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(plDodgeChance(kHolder), c.stops) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": no draw";
        if (c.turns) {
            EXPECT_TRUE(aiRunOctantDir[0] == 16384 || aiRunOctantDir[0] == 49152) << c.name << ": " << aiRunOctantDir[0];
            EXPECT_NE(h.aiHeldCmd, 0x30u) << c.name;
        } else {
            EXPECT_EQ(h.aiHeldCmd, 0x30u) << c.name << ": no steering";
        }
    }
}

// Any other dribble move lets the plan in on one draw in 32 - A / 5, A the
// dribble ability (ability word 2, bits 14..20, rescaled from 40).
TEST_F(DispatchSteps, DribbleMoveLetsThePlanInMoreOftenForTheBetterDribbler) {
    struct Case { const char* name; uint32_t raw; int lo, hi; };
    // 6000 frames: 1/32 gives 187 plans, 1/22 273, 1/3 2000.
    const Case cases[] = {
        {"ability at the floor", 40, 140, 235},
        {"ability 70 (A 50)", 70, 236, 320},
        {"ability 127 (A 145)", 127, 1800, 2200},
    };
    placeOpponent(-3000);
    PersonRecord& h = mtPersons[kHolder];
    h.actionState = ACT_64_DRIBBLE_MOVE;
    h.actionStep = 1;
    h.kickAlter = 0;
    h.facing = 0;
    SquadParamRecord* sq = mtPersonSquad(&h);
    ASSERT_NE(sq, nullptr);
    for (const Case& c : cases) {
        sq->ability[2] = (c.raw << 14) | 0x3Fu;  // the neighbouring fields must not count
        sq->ability[3] = 127u << 14;
        mtSetRandomSeed(12345);
        int plans = 0;
        for (int i = 0; i < 6000; ++i) {
            const uint32_t before = mtGetRandomSeed();
            if (plDodgeChance(kHolder) == 0) plans++;
            EXPECT_NE(mtGetRandomSeed(), before) << c.name << ": one draw each frame";
            if (HasFailure()) break;
        }
        EXPECT_GE(plans, c.lo) << c.name;
        EXPECT_LE(plans, c.hi) << c.name;
    }
}

}  // namespace

// The side-step turns a quarter to the right (facing + 16384) when that side
// is strictly freer by the crowding of the holder's map, else to the left.
TEST_F(DispatchSteps, SideStepTurnsToTheFreerSideLeftOnATie) {
    struct Case {
        uint16_t facing;
        uint8_t right, left;
        uint32_t turn;
    };
    const Case cases[] = {
        {0, 10, 20, 16384}, {0, 20, 10, 49152}, {0, 15, 15, 49152}, {8192, 0, 1, 24576}, {8192, 1, 0, 57344},
    };
    PersonRecord& h = mtPersons[kHolder];
    for (const Case& c : cases) {
        h.facing = c.facing;
        plThreatMapFor(kHolder);
        ThreatMap[((uint16_t(c.facing + 16384) + 4096) >> 13) & 7] = c.right;
        ThreatMap[((uint16_t(c.facing - 16384) + 4096) >> 13) & 7] = c.left;
        aiRunOctantDir[0] = 1;
        plSideStep(kHolder);
        EXPECT_EQ(aiRunOctantDir[0], c.turn) << "facing " << c.facing << " right " << int(c.right) << " left " << int(c.left);
    }
}
