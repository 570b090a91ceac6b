// The block decision: the goal-line clearance at its limits, the level gate
// of the computer, a team-mate's slide and the kick filters before the
// interception strike, each threshold on both sides.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>
#include <vector>

#include "match/actions/defend/blockkick.h"
#include "match/actions/fall/downcalls.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// Runs the block decision for person 5 against kicker 16, with the calls it makes to other actions
// replaced by stubs. The stubs capture nothing, so their answers and call counts live here at file
// scope. SetUp builds a scene that ends in the interception strike, and a row then changes just
// what it is about. The outcome is read from the person: the clear state at step 7 is the strike,
// the same state at step 16 the goal-line clearance.
int strikeAnswer, pressAnswer, pressCalls, cpuSlideCalls;
uint8_t keeperAnswer;

class BlockKick : public OnePersonTest {
public:
    // Row changes reach the scene through a BlockKick&. A test body is a class derived from this
    // one, and C++ refuses it protected members through a base reference, so whatever the rows
    // touch has to be public.
    PersonRecord* me() { return p; }
    MotionCtrl& mc() { return motion; }
    MotionCtrl kickerMotion{}, mateMotion{};
    PersonRecord* k = nullptr;  // the kicker, 16
    PersonRecord* m = nullptr;  // the team-mate, 6
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(60);
        attachPerson();
        motion.motionId = 1;
        k = &mtPersons[16];
        k->motion = &kickerMotion;
        m = &mtPersons[6];
        m->motion = &mateMotion;
        strikeAnswer = 1;
        pressAnswer = pressCalls = cpuSlideCalls = 0;
        keeperAnswer = 1;
        // The reset comes before the stubs go in; after them it would throw them away.
        actBlockCallsReset();
        actBlockCalls.ballHighOrFar = [](int) { return 0; };
        actBlockCalls.chaseTackle = [](int) { return 0; };
        // The comma counts the call and still answers 0, so the decision carries on past the
        // slide.
        actBlockCalls.cpuSlide = [](int) { return ++cpuSlideCalls, 0; };
        actBlockCalls.pressBall = [](int, int, int) { return ++pressCalls, pressAnswer; };
        actBlockCalls.contested = [](int, int, uint32_t) { return 0; };
        actBlockCalls.keeperReach = [](int, int) { return keeperAnswer; };
        actBlockCalls.strikeAt = [](int, int, uint32_t, uint32_t, int) { return strikeAnswer; };
        actBlockCalls.controlState = [](int) { return 0; };
        LevelSetting = 3;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 6;
        taiSideActivePair[1][0] = 16;
        taiSideActivePair[1][1] = 17;
        // Person 5 (pad, side 0) at the origin facing +x; the kicker 16
        // holds the ball 800 on, facing him, in the shot state.
        p->controlByte = 0;
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->ownGoalDist2 = 10000u * 10000u;
        // Everybody starts 5000 off and half a turn away, so no team-mate is in the way unless a
        // row moves him. The kicker's own entries are written after these loops, which would
        // otherwise overwrite them.
        for (auto& d : p->distTo) d = 5000u * 5000u;
        for (auto& a : p->angleTo) a = 32768;
        p->distTo[16] = 800u * 800u;
        p->angleTo[16] = 0;
        BallHolder = 16;
        BallTouchTimer = 64.0f;
        k->pos[0] = 800.0f;
        k->facing = 32768;
        k->actionState = ACT_4_SHOT;
        k->actionStep = 0;
        k->angleTo[5] = 32768;
        k->oppGoalDir = 32768;
        ballAt(700.0f, 0.0f, -28.0f);
        // ballAt fills only the predicted path. The person's stored distance and angle to the ball
        // are separate fields and must be kept in agreement by hand, here and in passKick.
        p->distSqToBall = 700u * 700u;
        p->angleToBall = 0;
    }
    void TearDown() override {
        actBlockCallsReset();
        // Both motions belong to the fixture while the person records are global, so the pointers
        // must not outlive it.
        k->motion = m->motion = nullptr;
        OnePersonTest::TearDown();
    }
    // The kicker's pass just away: nobody holds, the ball 500 off at 12288.
    void passKick() {
        k->actionState = ACT_8_PASS;
        BallHolder = 0;
        BallTouchTimer = 20.0f;
        mtBall->speed = 12288;
        ballAt(500.0f, 0.0f, -28.0f);
        p->distSqToBall = 500u * 500u;
    }
    // Height comes last and grows downward, so a ball 623 up is passed as -623. The whole path
    // gets one point, which makes the result independent of how many steps ahead the code looks.
    static void ballAt(float x, float z, float y) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
            mtBall->predY[i] = y;
        }
    }
};

TEST_F(BlockKick, InterceptionStrikeOnTheKicksLine) {
    ASSERT_EQ(actTryBlockKick(5, 0), 1);
    EXPECT_EQ(p->actionState, ACT_10_CLEAR);
    EXPECT_EQ(p->actionStep, 7);
    EXPECT_EQ(p->stateWordA, 0);
    EXPECT_EQ(p->stateWordB, 0);
    EXPECT_EQ(p->stateWordD, 0);
}

// Each threshold on the path to the strike, just inside and just past it.
TEST_F(BlockKick, ThresholdsBeforeTheStrike) {
    struct Case {
        const char* what;
        std::function<void(BlockKick&)> change;
        bool strikes;
    };
    // Angles are written as n x 256, n being 256ths of a turn. Where two rows differ by one unit,
    // the pair fixes which side the limit itself falls on: 1280 x 1280 still strikes, one more
    // does not.
    const std::vector<Case> cases = {
        {"ball 623 up", [](BlockKick&) { ballAt(700.0f, 0.0f, -623.0f); }, true},
        {"ball 624 up", [](BlockKick&) { ballAt(700.0f, 0.0f, -624.0f); }, false},
        {"ball 1280 away", [](BlockKick& t) { t.me()->distSqToBall = 1280u * 1280u; }, true},
        {"ball past 1280", [](BlockKick& t) { t.me()->distSqToBall = 1280u * 1280u + 1u; }, false},
        {"kicker 55/256 off the ball's line",
         [](BlockKick& t) { t.me()->angleTo[16] = 55 * 256; }, false},
        {"the keeper cannot reach the kick: no block", [](BlockKick&) { keeperAnswer = 0; }, false},
        {"kicker in the dribble move at step 2", [](BlockKick& t) { t.k->actionState = ACT_64_DRIBBLE_MOVE; t.k->actionStep = 2; }, true},
        {"kicker in the dribble move at step 1", [](BlockKick& t) { t.k->actionState = ACT_64_DRIBBLE_MOVE; t.k->actionStep = 1; }, false},
        {"kicker just running, slow ball", [](BlockKick& t) { t.k->actionState = ACT_1_RUN; }, false},
        {"kicker just running, ball at 22529",
         [](BlockKick& t) {
             t.k->actionState = ACT_1_RUN;
             mtBall->speed = 22529;
         },
         true},
        {"kicker in the pass state, defender at 4353 less tiredness",
         [](BlockKick& t) {
             t.passKick();
             t.me()->runSpeed = 4353;
         },
         false},
        {"kicker in the pass state, defender at 4352",
         [](BlockKick& t) {
             // 4352 is the last speed that still strikes; the row before fails at 4353 with the
             // same pass.
             t.passKick();
             t.me()->runSpeed = 4352;
         },
         true},
        {"team-mate nearer and in the ball's line",
         [](BlockKick& t) {
             // 300 puts him nearer than both the ball at 700 and the kicker at 800. At 32/256 off
             // the ball's line he still stops the strike, at 33/256 no longer.
             t.me()->distTo[6] = 300u * 300u;
             t.me()->angleTo[6] = 32 * 256;
         },
         false},
        {"team-mate nearer, 33/256 off the line",
         [](BlockKick& t) {
             t.me()->distTo[6] = 300u * 300u;
             t.me()->angleTo[6] = 33 * 256;
         },
         true},
        {"team-mate sliding for two frames",
         [](BlockKick& t) {
             // The pair is swapped so that the team-mate comes first and person 5 second. The
             // slide holds the strike back at frame 2 and lets it go at frame 3, with the
             // team-mate still 5000 off.
             taiSideActivePair[0][0] = 6;
             taiSideActivePair[0][1] = 5;
             t.m->actionState = ACT_13_STRIKE;
             t.mateMotion.frame = 2.0f;
         },
         false},
        {"team-mate sliding for three frames, far off",
         [](BlockKick& t) {
             taiSideActivePair[0][0] = 6;
             taiSideActivePair[0][1] = 5;
             t.m->actionState = ACT_13_STRIKE;
             t.mateMotion.frame = 3.0f;
         },
         true},
        {"far receiver not of the pair",
         [](BlockKick& t) {
             // These changes are tested together: the row shows that the combination refuses, not
             // what each of them does alone.
             t.me()->formationPos = 1;
             t.me()->ballDist = 2049;
             taiSideActivePair[0][0] = 7;
             taiSideActivePair[0][1] = 8;
         },
         false},
        {"computer at level 1", [](BlockKick& t) { t.me()->controlByte = 1; LevelSetting = 1; }, false},
        {"computer at level 2", [](BlockKick& t) { t.me()->controlByte = 1; LevelSetting = 2; }, true},
    };
    for (const Case& c : cases) {
        // The framework has run SetUp once for the whole test; calling it again for each row
        // undoes the previous row's changes to the pair, the level and the stub answers.
        SetUp();
        c.change(*this);
        actTryBlockKick(5, 0);
        // Step 7 is needed beside the state, because the goal-line clearance enters the same state
        // at step 16.
        const bool struck = p->actionState == ACT_10_CLEAR && p->actionStep == 7;
        EXPECT_EQ(struck, c.strikes) << c.what;
    }
}

// The computer presses near his goal when the kicker faces past 72/256 from him.
TEST_F(BlockKick, ComputerPressesNearHisGoal) {
    struct Case {
        uint32_t goal2;
        uint16_t kickerFacing;
        int presses;
    };
    // The limit is 4608 from his goal, itself excluded. The facing 32768 is 128/256, well past
    // 72/256; exactly 72 does not press and 73 does.
    const Case cases[] = {{4607u * 4607u, 32768, 1}, {4608u * 4608u, 32768, 0}, {4607u * 4607u, 72 * 256, 0},
                          {4607u * 4607u, 73 * 256, 1}};
    for (const Case& c : cases) {
        SetUp();
        p->controlByte = 1;
        p->ownGoalDist2 = c.goal2;
        k->facing = c.kickerFacing;
        pressAnswer = 1;
        // The rows that do not press answer 1 as well, so only the call count tells the two apart.
        EXPECT_EQ(actTryBlockKick(5, 0), 1);
        EXPECT_EQ(pressCalls, c.presses) << c.goal2 << " " << c.kickerFacing;
    }
}

// Off the own goal line: the ball's point 16 frames on near the line, between
// the posts and near the person; a computer at level 0 still clears.
TEST_F(BlockKick, GoalLineClearance) {
    struct Case {
        const char* what;
        float lineGap, z, y16, personGap;
        bool clears;
    };
    const Case cases[] = {
        {"on the line", 300.0f, 0.0f, -28.0f, 400.0f, true},
        {"512 from the line", 512.0f, 0.0f, -28.0f, 400.0f, true},
        {"513 from the line", 513.0f, 0.0f, -28.0f, 400.0f, false},
        {"beside the post", 300.0f, 939.0f, -28.0f, 400.0f, false},
        {"inside the post", 300.0f, 938.0f, -28.0f, 400.0f, true},
        {"too high 16 steps on", 300.0f, 0.0f, -624.0f, 400.0f, false},
        {"person 513 from the point", 300.0f, 0.0f, -28.0f, 513.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 0;
        p->controlByte = 1;
        // Level 0 is below the level 2 a computer needs for the strike, so a row that fails to
        // clear answers 0 instead of falling through to a strike.
        LevelSetting = 0;
        // The own goal line of side 0 lies at x = -13465; a gap of 512 puts the ball at -12953,
        // the last distance that clears.
        const float x = -13465.0f + c.lineGap;
        ballAt(x, c.z, -28.0f);
        // Written after ballAt, which fills every step. Only the height 16 steps on changes, so
        // the too-high row is refused although the ball is low at all other steps.
        mtBall->predY[16] = c.y16;
        // He shares the ball's z, so personGap is his exact distance from the point.
        p->pos[0] = x + c.personGap;
        p->pos[2] = c.z;
        EXPECT_EQ(actTryBlockKick(5, 0), c.clears ? 1 : 0) << c.what;
        EXPECT_EQ(p->actionState == ACT_10_CLEAR && p->actionStep == 16, c.clears) << c.what;
        // The slide is asked once in every row, also in those that clear.
        EXPECT_EQ(cpuSlideCalls, 1) << c.what;
        // Moving pos leaves ownGoalDist2 at the scene's 10000, outside the 4608 within which a
        // computer presses.
        EXPECT_EQ(pressCalls, 0) << c.what;
    }
}

}  // namespace
