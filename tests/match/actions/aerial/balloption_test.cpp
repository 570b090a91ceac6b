// The first-time action choice: in his own half only the shot request (10)
// or nothing; from the halfway line on the strike starters in their order,
// the volley and jumping strike only off the straight line to goal.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/balloption.h"
#include "match/actions/basic/strikeentry.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/squad.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/volleyseams.h"
#include "support/fallpersons.h"

namespace {

class FirstTimeAction : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        taiStrikeInterimReset();
        taiStrikeInterim.contestAnswer = countContests;
        jumpCalls() = volleyCalls() = 0;
        volleyStarts() = 0;  // the volley stops at its contest test: asked, never started
    }
    void TearDown() override {
        taiStrikeInterimReset();
        FallsTest::TearDown();
    }
    // The volley is asked when its contest test (over 256 units, right after
    // its marking test, which nobody near spoils) runs; the jumping strike
    // when its own contest test does (over 576; a jumper of 90, so he gets
    // that far).
    int volleyAsked() const { return volleyCalls(); }
    static int& jumpCalls() {
        static int n = 0;
        return n;
    }
    static int& volleyCalls() {
        static int n = 0;
        return n;
    }
    static int& volleyStarts() {
        static int on = 0;
        return on;
    }
    int jumpAsked() const { return jumpCalls(); }
    // The height-matched strike motions, all of one length and strike frame.
    void volleyMotions(int frames, int event) {
        for (int id : {902, 903, 904, 906, 907}) motion(id, frames, event);
    }
    static int countContests(int, int, uint32_t r2) {
        if (r2 == 576u * 576u) ++jumpCalls();
        if (r2 != 256u * 256u) return 0;
        ++volleyCalls();
        return volleyStarts() ? 0 : 1;  // contested: no volley
    }
    void jumper(PersonRecord& p) {
        SquadParamRecord* sq = mtPersonSquad(&p);
        ASSERT_NE(sq, nullptr);
        sq->abilityBase[0] = (sq->abilityBase[0] & ~(127u << 16)) | (90u << 16);
    }
    // Person 5 (side 0) at (x, 0) facing +x; the ball 300 from him along
    // `at`, running along `dir` at `perStep`, `h` high.
    PersonRecord& scene(float x, uint16_t at = 0, uint16_t dir = 32768, float perStep = 40.0f, float h = 28.0f,
                        int who = 5) {
        PersonRecord& p = place(who, x, 0.0f, 0, 0, 0);
        p.actionState = ACT_1_RUN;
        p.resumeState = MT_RESUME_NONE;
        p.controlByte = 0;
        p.heldWord = 0;
        BallRecord& b = *mtBall;
        b.pos[0] = x + float(mtCosMul(at, 300));
        b.pos[1] = -h;
        b.pos[2] = float(mtNegSinMul(at, 300));
        b.dir = dir;
        b.speed = int32_t(perStep * 256.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = b.pos[0];  // the path held on the ball: only its speed and way count here
            b.predZ[i] = b.pos[2];
            b.predY[i] = -h;
        }
        p.distSqToBall = 90000;
        p.ballDist = 300;
        p.angleToBall = at;
        p.oppGoalDist2 = 100000000u;  // far from goal: no volley refusal for nearness
        BallTouchTimer = 100.0f;
        return p;
    }
};

// The own half (x' < 0): kick kind 4 refuses, a selected person gets the
// shot request, the others only near the ball, allowed, with the held bit.
TEST_F(FirstTimeAction, OwnHalfGivesTheShotRequestOrNothing) {
    struct Case {
        const char* name;
        float x;
        void (*setup)(PersonRecord&);
        uint8_t allowSelf;
        int result;
        float h;  // ball height: 1000 is out of play's reach, 200 playable
    };
    const Case cases[] = {
        {"selected", -2000, [](PersonRecord& p) { p.controlByte = 1; }, 0, 10, 1000},
        {"selected but kicking (kind 4)", -2000, [](PersonRecord& p) { p.controlByte = 1; p.actionState = ACT_4_SHOT; }, 0, -1, 1000},
        {"the held bit, allowed", -2000, [](PersonRecord& p) { p.heldWord = 1u << 15; }, 1, 10, 200},
        {"the held bit, not allowed", -2000, [](PersonRecord& p) { p.heldWord = 1u << 15; }, 0, -1, 200},
        {"allowed without the bit", -2000, [](PersonRecord&) {}, 1, -1, 200},
        {"3072 from the ball", -2000, [](PersonRecord& p) { p.heldWord = 1u << 15; p.distSqToBall = 9437184; }, 1, 10, 200},
        {"past 3072", -2000, [](PersonRecord& p) { p.heldWord = 1u << 15; p.distSqToBall = 9437185; }, 1, -1, 200},
        // A ball too high to play: near him (within 1024) the shot request, farther
        // only while it is above the second height.
        {"unplayable high ball, near", -2000, [](PersonRecord&) {}, 0, 10, 1000},
        {"unplayable high ball, far", -2000, [](PersonRecord& p) { p.distSqToBall = 1048577; }, 0, 10, 1000},
        {"unplayable, far and below the second height", -2000, [](PersonRecord& p) { p.distSqToBall = 1048577; }, 0, -1, 300},
        {"another holds the ball", -2000, [](PersonRecord& p) { p.controlByte = 1; BallOwner = 7; }, 0, -1, 1000},
        // On the halfway line he is in the attacking half: a high ball there gives nothing.
        {"x' = -1 selected, high ball", -1, [](PersonRecord& p) { p.controlByte = 1; }, 0, 10, 1000},
        {"x' = 0 selected, high ball", 0, [](PersonRecord& p) { p.controlByte = 1; }, 0, -1, 1000},
    };
    for (const Case& c : cases) {
        PersonRecord& p = scene(c.x, 0, 32768, 40.0f, c.h);
        BallOwner = 0;
        mtBall->vertSpeed = 0.0f;
        c.setup(p);
        EXPECT_EQ(actChooseFirstTimeAction(5, c.allowSelf), c.result) << c.name;
        EXPECT_EQ(volleyAsked() + jumpAsked(), 0) << c.name;
    }
    BallOwner = 0;
}

// The attacking half: the volley and the jumping strike by sector and by the
// straight line to goal (both refuse here, so each one asked shows).
TEST_F(FirstTimeAction, VolleyAndJumpStrikeBySectorAndGoalLine) {
    struct Case {
        const char* name;
        uint16_t at, dir, facing;
        int volley, jump;  // asked
    };
    const Case cases[] = {
        {"ahead (sector 0): the volley, no jump strike", 0, 32768, 0, 1, 0},
        {"beside (sector 4): the volley, then the jump strike", 16384, 32768, 0, 1, 1},
        {"sector 2 is outer", 3 * 4096 - 1, 32768, 0, 1, 0},
        {"sector 3 is inner", 3 * 4096, 32768, 0, 1, 1},
        // The ball and he both on the line to goal: neither is tried in the inner sectors.
        {"on the goal line, facing it", 16384, 0, 0, 0, 0},
        {"on the goal line, facing 24 off", 16384, 0, 24 * 256, 1, 1},
        {"24 off the goal line, facing it", 16384, 24 * 256, 0, 0, 0},
        {"25 off the goal line, facing it", 16384, 25 * 256, 0, 1, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& p = scene(2000.0f, c.at, c.dir, 40.0f);
        jumper(p);
        mtBall->pos[2] = 0.0f;  // on the middle: the goal straight along +x
        p.facing = c.facing;
        volleyCalls() = 0;
        jumpCalls() = 0;
        EXPECT_EQ(actChooseFirstTimeAction(5, 0), -1) << c.name;
        EXPECT_EQ(volleyAsked(), c.volley) << c.name;
        EXPECT_EQ(jumpAsked(), c.jump) << c.name;
    }
}

// A volley that starts answers 30 before the jumping strike is asked.
TEST_F(FirstTimeAction, StartedVolleyAnswersThirty) {
    PersonRecord& p = scene(2000.0f, 0, 32768, 40.0f);
    jumper(p);
    volleyMotions(60, 20);  // the strike line 29 off his facing
    mtBall->pos[2] = 0.0f;
    volleyStarts() = 1;
    taiStrikeInterim.strikeAccepts = [](int, int, int, int, int, uint32_t) { return 1; };
    EXPECT_EQ(actChooseFirstTimeAction(5, 0), 30);
    EXPECT_EQ(p.actionState, ACT_30_HEIGHT_STRIKE);
    EXPECT_EQ(jumpAsked(), 0);
}

// The volley's strike line: the goal aim turned a quarter turn to the body,
// then back by the part of the motion's 145-degree turn done by its strike
// frame. Here the goal lies straight ahead (+x) and the ball comes back at
// him, so the body faces 49152 and the line lies that share past it.
TEST_F(FirstTimeAction, VolleyStrikeLineIsTheMotionsTurnToItsStrike) {
    struct Case {
        const char* name;
        int frames, event;
        uint16_t facing;
        int started;
        uint16_t line;  // wantDir when started
    };
    const Case cases[] = {
        // 20 of 60 frames: 145 x 182 x 20 / 60 = 8796 past the body.
        {"a third of the turn, facing the goal", 60, 20, 0, 1, 57948},
        {"a third of the turn, facing the line", 60, 20, 57948, 1, 57948},
        {"a third of the turn, facing the whole turn back", 60, 20, 10006, 0, 0},
        // 40 of 60 frames: 17593 past the body, just left of the goal.
        {"two thirds of the turn, facing the goal", 60, 40, 0, 1, 1209},
        {"two thirds of the turn, facing 49 past the line", 60, 40, 1209 + 49 * 256, 0, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = scene(2000.0f, 0, 32768, 40.0f);
        jumper(p);
        mtBall->pos[2] = 0.0f;
        p.facing = c.facing;
        volleyMotions(c.frames, c.event);
        volleyStarts() = 1;
        taiStrikeInterim.strikeAccepts = [](int, int, int, int, int, uint32_t) { return 1; };
        EXPECT_EQ(actChooseFirstTimeAction(5, 0) == 30, c.started == 1) << c.name;
        EXPECT_EQ(p.actionState == ACT_30_HEIGHT_STRIKE, c.started == 1) << c.name;
        if (c.started) {
            EXPECT_EQ(p.wantDir, c.line) << c.name;
            EXPECT_EQ(p.facing, 49152) << c.name << ": side-on to the goal";
        }
    }
}

// Side B's sectors are turned half a turn: the ball ahead of him toward -x
// lies in an outer sector, where the jump strike is not tried.
TEST_F(FirstTimeAction, SideBSectorsTurnWithHisGoal) {
    PersonRecord& p = scene(-2000.0f, 32768, 0, 40.0f, 28.0f, 16);
    ASSERT_EQ(p.side, 1);
    jumper(p);
    mtBall->pos[2] = 0.0f;
    p.facing = 32768;
    EXPECT_EQ(actChooseFirstTimeAction(16, 0), -1);
    EXPECT_EQ(volleyAsked(), 1);
    EXPECT_EQ(jumpAsked(), 0);
    // Beside him (sector 12 turned to 4) the jump strike is tried.
    PersonRecord& q = scene(-2000.0f, 49152, 0, 40.0f, 28.0f, 16);
    jumper(q);
    mtBall->pos[2] = 0.0f;
    volleyCalls() = 0;
    EXPECT_EQ(actChooseFirstTimeAction(16, 0), -1);
    EXPECT_EQ(volleyAsked(), 1);
    EXPECT_EQ(jumpAsked(), 1);
}

}  // namespace
