// The ability class of the goal check, the ball over a goal line and the
// reaction delay drawn from the abilities.
#include <gtest/gtest.h>

#include "match/actions/common/meetaim.h"
#include "match/control/condition.h"
#include "match/control/motion/touch.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/openplay.h"
#include "match/core/squad.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;

class MeetAim : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        refFoul.delay = REF_NO_FOUL;
        for (SquadAbsenceState& a : mtSquadAbsence) a.sqCurlClass = 2;
    }
    void TearDown() override {
        for (SquadAbsenceState& a : mtSquadAbsence) a.sqCurlClass = 0;
        refFoul.delay = REF_NO_FOUL;
        FallsTest::TearDown();
    }
};

// r = (v - 20) x 100 / 80: the band edges 50/51, 80/81, 90/91, 95/96.
TEST_F(MeetAim, AbilityClassAtTheBandEdges) {
    struct Case {
        uint32_t v;
        int r, want;
    };
    const Case cases[] = {{60, 50, 5}, {61, 51, 2}, {84, 80, 2}, {85, 81, 1}, {92, 90, 1},
                          {93, 91, 0}, {96, 95, 0}, {97, 96, -1}, {0, 0, 5}, {127, 133, -1}};
    for (const Case& c : cases) {
        ability(kP, 6, 21, c.v);
        EXPECT_EQ(actAbilityClass24(kP), c.want) << "v " << c.v << " (r " << c.r << ")";
    }
}

TEST_F(MeetAim, BallOverGoalLineBySituationAndPendingCall) {
    struct Case {
        const char* name;
        uint8_t situation;
        float x;
        uint16_t motion;
        uint8_t kicker;
        int want;
    };
    const Case cases[] = {
        {"open play at 13529", 1, 13529, 0, 0, 1},
        {"open play at 13528", 1, 13528, 0, 0, 0},
        {"open play the other line", 1, -13529, 0, 0, 1},
        {"open play in a get-up motion 590", 1, 13600, 590, 0, 0},
        {"open play in motion 595", 1, 13600, 595, 0, 1},
        {"situation 7 the kicker", 7, 0, 0, kP, 1},
        {"situation 7 another", 7, 13600, 0, 6, 0},
        {"situation 7 kicker 255 reads person 1", 7, 0, 0, 255, 0},
        {"situation 2", 2, 13600, 0, kP, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = c.x;
        play(kP, c.motion, 0.0f);
        SetPieceKicker = c.kicker;
        refFoul.delay = REF_NO_FOUL;
        EXPECT_EQ(actBallOverGoalLine(kP), c.want) << c.name;
        refFoul.delay = 30;  // a decision pending: never
        EXPECT_EQ(actBallOverGoalLine(kP), 0) << c.name << " with a call pending";
    }
    SetPieceKicker = 255;
}

// a = rescale(param[2] bits 0-6, 50), b = a / 4 by the condition, c = b for a
// rescaled param[6] bits 21-27 (floor 20) of 75 or more, e = (99 - a) / 4
// under 20, else 6. Two draws always: the chance, then the spread.
TEST_F(MeetAim, ReactionDelayFromAbilitiesAndCondition) {
    struct Case {
        const char* name;
        uint32_t control, reaction;
        uint8_t condition;
        int32_t c, e;
    };
    const Case cases[] = {
        // v 90: a = 80, b = 20; v 80: r = 75 so c = b; e = 19 / 4 = 4.
        {"quick and neutral", 90, 80, 2, 20, 4},
        {"condition 0 adds 10", 90, 80, 0, 30, 4},
        {"condition 1 adds 2", 90, 80, 1, 22, 4},
        {"condition 3 takes 10", 90, 80, 3, 10, 4},
        {"condition 4 leaves nothing", 90, 80, 4, 0, 4},
        {"reaction below 75 gives no c", 90, 79, 2, 0, 4},
        // v 70: a = 40, 99 - 40 = 59: e = 6.
        {"slow hands", 70, 80, 2, 10, 6},
    };
    for (const Case& k : cases) {
        ability(kP, 2, 0, k.control);
        ability(kP, 6, 21, k.reaction);
        mtAbsenceOf(mtSquadRecord(mtPersons[kP].team, mtPersons[kP].squadSlot))->sqCurlClass = k.condition;
        for (uint32_t seed : {1u, 77u, 4242u}) {
            mtSetRandomSeed(seed);
            const bool quick = mtChance(int16_t(k.c / 4));
            const int32_t r = mtRandom((35 - k.c) / 4);
            const int want = taiFramesToSteps(r + k.e + (quick ? 2 : 4));
            mtSetRandomSeed(seed);
            EXPECT_EQ(aiReactionFrames(kP), want) << k.name << " seed " << seed;
            EXPECT_EQ(drawsSince(seed), 2) << k.name;
        }
    }
    // Condition 4 never draws the quick chance: 35 / 4 = 8 wide, + 4.
    ability(kP, 2, 0, 90);
    mtAbsenceOf(mtSquadRecord(mtPersons[kP].team, mtPersons[kP].squadSlot))->sqCurlClass = 4;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        mtSetRandomSeed(seed);
        const int v = aiReactionFrames(kP);
        EXPECT_GE(v, 8);
        EXPECT_LE(v, 15);
    }
}

// The strike's approach: need = the distance from the motion's contact
// point (frame 12) to the ball at step 10, x 256 / 11. Too fast a run for
// a small need, the run-up motions 944/945 needing more than the run gives,
// a need past 4096 and the run + 1024, or past topSpeed - 256 all refuse.
TEST_F(MeetAim, StrikeApproachLimits) {
    struct Case {
        const char* name;
        int32_t motion, run, top;
        float dist;
        int want;
        bool meetTested;  // the motion reached the meeting test
    };
    const Case cases[] = {
        {"a sprint needing almost nothing", 500, 6000, 9000, 1, 0, false},
        // Past the sprint limit the meeting test itself judges the motion,
        // and it refuses a need this far under the run.
        {"a run at 5376 goes on to the meeting test", 500, 5376, 9000, 1, 0, true},
        {"3002 needed at 3000", 500, 3000, 5000, 129, 1, true},
        {"3002 at a top of 3258 - 256", 500, 3000, 3258, 129, 1, true},
        {"3002 past a top of 3257 - 256", 500, 3000, 3257, 129, 0, true},
        {"4654 past 4096 and 3000 + 1024", 500, 3000, 9000, 200, 0, true},
        {"4654 within 4000 + 1024", 500, 4000, 9000, 200, 1, true},
        {"motion 944 needs no more than 9/10 of the run", 944, 4000, 9000, 200, 0, false},
        {"motion 945 as well", 945, 4000, 9000, 200, 0, false},
    };
    PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 0);
    // The contact (frame 12) is the strike motions' event.
    MotionHeader strike{};
    strike.eventFrame = 6;
    for (int m : {500, 944, 945}) sysMotionBankPtr->headers[m] = &strike;
    for (const Case& c : cases) {
        p.runSpeed = c.run;
        p.topSpeed = c.top;
        p.wantDir = 0;
        p.kickRunSpeed = c.motion;
        p.flickPower = 32768;
        mtBall->dir = 32768;
        mtBall->speed = 1000;
        mtMotionContactPoint(&p, c.motion, 24, 0, 1);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0] + c.dist;
            mtBall->predZ[i] = BodyPoint[2];
        }
        ctrl[kP].mirror = 0;
        ContactSpeed = -1;
        EXPECT_EQ(aiStrikeApproachOk(kP, 10, 1), c.want) << c.name;
        EXPECT_EQ(ContactSpeed != -1, c.meetTested) << c.name;
        if (c.want) {
            EXPECT_EQ(ctrl[kP].mirror, 1) << c.name << ": the motion takes the mirror";
        }
        EXPECT_EQ(p.wantDir, 0) << c.name;
    }
}

// The holder faces the ball's point at the step; nobody else is turned there
// unless the meet rules say so.
TEST_F(MeetAim, KeeperFacesTheBallAsHolder) {
    PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 0);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = 0.0f;
        mtBall->predZ[i] = -500.0f;
    }
    BallHolder = kP;
    kpFaceBallDir(kP, 8);
    EXPECT_EQ(p.wantDir, 16384);
}

}  // namespace
