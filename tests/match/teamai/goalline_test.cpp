/*
 * Checks what happens when the ball passes a goal line at x = 13465 or -13465: whether it went in,
 * where it crossed, who scored or assisted, how it rebounds and which restart follows. The rules
 * under test keep their state in globals such as mtBall, LastToucherHistory and SetPieceSecond. A
 * test therefore writes those inputs, calls a rule and reads the globals back. The fixture's SetUp
 * puts the pitch back into open play before each test, but cases looped inside one test share
 * state, so their order can matter.
 */
#include <gtest/gtest.h>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include <cstdint>
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "support/reset.h"
#include "goalpitch.h"

namespace {

class GoalLine : public GoalPitch {
protected:
    // Sets the current position only. prevPos, speed and goalLinePoint keep their values, so a
    // test that needs a path sets prevPos itself.
    static void ballAt(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
    }
    // Writes the stored crossing point directly, so the goal mouth check can be tested without
    // first moving the ball over the line.
    static void linePoint(float x, float y, float z) {
        mtBall->goalLinePoint[0] = x;
        mtBall->goalLinePoint[1] = y;
        mtBall->goalLinePoint[2] = z;
    }
};

// Inside the posts up to |z| 939 and under the bar while |y| is below 625.
TEST_F(GoalLine, GoalMouthEdges) {
    struct Case {
        float x, y, z;
        int want;
    } cases[] = {
        {13465.0f, 0.0f, 939.0f, 1},   {13465.0f, 0.0f, 939.5f, 0},    {13465.0f, -624.9f, 0.0f, 1},
        {13465.0f, -625.0f, 0.0f, 0},  {13464.9f, 0.0f, 0.0f, 0},      {-13500.0f, -10.0f, -939.0f, 1},
        {-13500.0f, -10.0f, -940.0f, 0},
    };
    // The ball stays beyond the +x line for all the cases, even those with a point at x = -13500,
    // so the answer has to follow the stored point and not the ball's own position.
    ballAt(13600.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        linePoint(c.x, c.y, c.z);
        EXPECT_EQ(taiIsBallInGoalMouth(), c.want) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(GoalLine, CrossingPointOnThePath) {
    BallRecord& b = *mtBall;
    b.prevPos[0] = 13400.0f;
    b.prevPos[1] = -100.0f;
    b.prevPos[2] = 0.0f;
    // From prevPos the ball moves 128 units on each axis. The line is 65 units along x, so y is
    // -100 - 65 = -165 and z is 0 + 65 = 65.
    ballAt(13528.0f, -228.0f, 128.0f);
    float q[3];
    taiFindGoalLinePoint(q);
    EXPECT_FLOAT_EQ(q[0], 13465.0f);
    EXPECT_FLOAT_EQ(q[1], -165.0f);
    EXPECT_FLOAT_EQ(q[2], 65.0f);
    // A path that never reaches the line gives the ball's own position.
    b.prevPos[0] = 0.0f;
    ballAt(100.0f, -5.0f, 7.0f);
    taiFindGoalLinePoint(q);
    EXPECT_FLOAT_EQ(q[0], 100.0f);
    EXPECT_FLOAT_EQ(q[1], -5.0f);
    EXPECT_FLOAT_EQ(q[2], 7.0f);
}

TEST_F(GoalLine, CrossingNotedOncePerCrossing) {
    BallRecord& b = *mtBall;
    // The crossing also remembers who touched the ball last as it reached
    // the line (the scorer, the goal-line restart's side); later touchers
    // beyond the line do not change him.
    struct Step {
        // The rows form one sequence and build on each other: short of the line, over it, still
        // beyond, back in play, over again. The frame flag is 1 only in the two crossing rows,
        // while overLine stays 1 until the ball is back.
        float prevX, x;
        uint8_t toucher;
        uint32_t frameFlag;
        uint8_t over, remembered;
    } steps[] = {{13300.0f, 13400.0f, 5, 0, 0, 255},  {13400.0f, 13528.0f, 5, 1, 1, 5},
                 {13528.0f, 13600.0f, 16, 0, 1, 5},   {13600.0f, 13000.0f, 16, 0, 0, 5},
                 {13000.0f, 13500.0f, 16, 1, 1, 16}};
    // 255 is no toucher in the table, so finding it still there after the first step shows that
    // nothing is remembered before a crossing.
    SetPieceSecond = 255;
    for (const Step& s : steps) {
        b.prevPos[0] = s.prevX;
        ballAt(s.x, 0.0f, 0.0f);
        LastToucherHistory[0] = s.toucher;
        taiNoteGoalLineCrossing();
        EXPECT_EQ(GoalLineFrameFlag, s.frameFlag) << s.x;
        EXPECT_EQ(b.overLine, s.over) << s.x;
        EXPECT_EQ(SetPieceSecond, s.remembered) << s.x;
    }
    // The last path is 500 units long, so one of 128 steps covers about 3.9 units, which is why
    // the tolerance is 4.
    EXPECT_NEAR(b.goalLinePoint[0], 13465.0f, 4.0f) << "the last crossing's point, in 128 steps of the path";
}

// Persons 3 and 4 attack +x, 12 and 14 attack -x.
TEST_F(GoalLine, ScorerAssistAndOwnGoal) {
    struct Case {
        const char* what;
        uint8_t second;
        uint16_t kind, prev;
        uint8_t l1, l2, holder;
        uint8_t scorer, own, assist, reason;
    } cases[] = {
        {"a header from a team-mate's pass", 3, 4, 0, 4, 5, 0, 3, 0, 4, 0},
        {"a credit-one kind drops the assist", 3, 1, 0, 4, 5, 0, 3, 0, 255, 0},
        {"the keeper's own goal", 12, 1, 0, 3, 5, 0, 12, 1, 255, 0},
        {"an outfield own goal", 14, 4, 0, 3, 5, 0, 14, 1, 255, 0},
        {"a deflection goes to the shooter", 14, 14, 0, 3, 5, 0, 3, 0, 5, 0},
        {"scored while a person controls the ball", 3, 4, 0, 4, 5, 4, 3, 0, 255, 17},
    };
    // The ball is behind the +x line, the goal that 3 and 4 attack. A goal credited to 12 or 14
    // here is therefore an own goal.
    mtBall->pos[0] = 13600.0f;
    for (const Case& c : cases) {
        // Reset before the inputs are written, so that it cannot overwrite any of them.
        taiGoalLineReset();
        SetPieceSecond = c.second;
        mtBall->touchKind = c.kind;
        mtBall->prevTouchKinds[0] = c.prev;
        // The newest toucher is the same person as SetPieceSecond, and l1 and l2 are the two
        // before him. In the deflection case 14 is newest, so the goal goes to l1 = 3 and the
        // assist to l2 = 5.
        LastToucherHistory[0] = c.second;
        LastToucherHistory[1] = c.l1;
        LastToucherHistory[2] = c.l2;
        BallHolder = c.holder;
        // This call has to come first, because it also fills in the own goal flag, the assist and
        // the reason read below.
        EXPECT_EQ(taiGoalScorer(), c.scorer) << c.what;
        EXPECT_EQ(OwnGoalFlag, c.own) << c.what;
        EXPECT_EQ(GoalAssist, c.assist) << c.what;
        EXPECT_EQ(GoalReasonByte, c.reason) << c.what;
    }
}

TEST_F(GoalLine, ReboundKeepsTheBallMoving) {
    BallRecord& b = *mtBall;
    b.speed = 1000;
    b.touchKind = 4;
    b.curveCounter = 300;
    BallHolder = 7;
    taiBallRebound();
    // 2048 is the least speed after a rebound: 1000 is raised to it, while 9000 further down is
    // left alone.
    EXPECT_EQ(b.speed, 2048);
    // The kind from before the rebound is kept here, since touchKind itself becomes 13.
    EXPECT_EQ(ReboundPlayKind, 4);
    EXPECT_EQ(b.touchKind, 13);
    EXPECT_EQ(BallTouchTimer, 8.0f);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(b.curveCounter, 0);
    b.speed = 9000;
    taiBallRebound();
    EXPECT_EQ(b.speed, 9000) << "a faster ball keeps its speed";
}

// Straight at the surface the ball comes straight back at its speed (hard
// balls lose three tenths above 12288); along it, it keeps its way with six
// tenths of the speed.
TEST_F(GoalLine, ReflectionOffASurface) {
    // Angles are 65536 to a full turn, so the ball meets the surface a quarter turn off its line
    // and should leave at 16384 + 32768 = 49152.
    uint16_t d = 16384, s = 32768;
    int32_t v = 20000;
    taiReflectOffSurface(d, 0.0f, s, v);
    EXPECT_LE(mtAngleDiff(d, 49152), 64u);
    // Only the part above 12288 is reduced: 7712 * 7 / 10 = 5398, which gives 17686.
    EXPECT_NEAR(v, (20000 - 12288) * 7 / 10 + 12288, 2);
    EXPECT_EQ(s, 32768) << "the surface angle is given back unturned";
    // The call changes direction and speed in place, so both are set again before the next
    // reflection.
    d = 16384;
    v = 4096;
    taiReflectOffSurface(d, 0.0f, s, v);
    EXPECT_NEAR(v, 4096, 2) << "no loss below 12288";
    d = 0;
    v = 4096;
    taiReflectOffSurface(d, 0.0f, s, v);
    EXPECT_LE(mtAngleDiff(d, 0), 64u);
    EXPECT_NEAR(v, 4096 * 6 / 10, 2);
    // More than a half turn apart: both are turned for the sum and s comes back as given.
    d = 0;
    s = 40000;
    taiReflectOffSurface(d, 0.0f, s, v);
    EXPECT_EQ(s, 40000);
}

TEST_F(GoalLine, GoalLineRestarts) {
    ballAt(13600.0f, -50.0f, 3000.0f);
    taiSetupGoalLineRestart();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_9_GOAL_KICK);
    EXPECT_EQ(SetPieceKicker, 12) << "the side defending +x kicks";
    // The restart point is pulled back from 13600 onto the line, while z keeps the place where the
    // ball went out.
    EXPECT_FLOAT_EQ(RestartPoint[0], 13465.0f);
    EXPECT_FLOAT_EQ(RestartPoint[2], 3000.0f);
    ballAt(-13600.0f, -50.0f, 3000.0f);
    taiSetupGoalLineRestart();
    EXPECT_EQ(SetPieceKicker, 1);
    EXPECT_FLOAT_EQ(RestartPoint[0], -13465.0f);

    // The goal kicks above left another situation set, so open play is restored before the corner
    // is tested.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    ballAt(-13600.0f, 0.0f, -3000.0f);
    taiSetupSituation4Restart();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_4_CORNER);
    EXPECT_EQ(SetPieceKicker, 1);
    ballAt(13600.0f, 0.0f, -3000.0f);
    taiSetupSituation4Restart();
    EXPECT_EQ(SetPieceKicker, 12);
}

TEST_F(GoalLine, KeeperHandlingHandsTheRestartOver) {
    KeeperHandled = 1;
    KeeperHandledBy = 12;
    LastToucherHistory[0] = 12;
    mtBall->touchKind = 4;
    EXPECT_EQ(taiSwapKeeperHandling(), 0) << "only a ball the keeper handled (kind 11)";
    // The refused call must have left KeeperHandled set, because only the touch kind changes
    // before the swap is tried again.
    mtBall->touchKind = 11;
    EXPECT_EQ(taiIsKeeperHandled(), 1);
    EXPECT_EQ(taiSwapKeeperHandling(), 1);
    EXPECT_EQ(KeeperHandled, 0);
    // The keeper moves down to second newest as the new player takes the front of the history.
    EXPECT_EQ(LastToucherHistory[1], 12);
    EXPECT_LE(LastToucherHistory[0], 11) << "the other side's leading player";
    EXPECT_GE(LastToucherHistory[0], 1);
    EXPECT_EQ(SetPieceSecond, LastToucherHistory[0]);
}

}  // namespace

namespace {

// A goal is the scorer's alone when the ball had been his for more than four
// seconds: no pass sets it up.
TEST_F(GoalLine, TheGoalIsHisAloneAfterFourSecondsOnTheBall) {
    struct Case {
        // The age counts frames, so four seconds is 240 at 60 frames per second and 200 at 50.
        // Exactly that many is not yet enough; 241 and 201 are.
        uint8_t fps;
        uint8_t last;
        uint32_t age;
        int want;
    } cases[] = {
        {60, 7, 241, 1}, {60, 7, 240, 0}, {50, 7, 201, 1}, {50, 7, 200, 0},
        {60, 8, 1000, 0},  // the ball was another's last
        {60, 255, 1000, 0},
    };
    for (const Case& c : cases) {
        mtFramesPerSecond = c.fps;
        LastToucherHistory[0] = c.last;
        LastToucherAges[0] = c.age;
        EXPECT_EQ(plGoalCreditTest(7), c.want) << int(c.fps) << " " << int(c.last) << " " << c.age;
    }
    // Person 0 is the last toucher with an age well past the limit, so only his number can make
    // the result 0.
    LastToucherHistory[0] = 0;
    LastToucherAges[0] = 1000;
    EXPECT_EQ(plGoalCreditTest(0), 0) << "the referee scores nothing";
    // The frame rate is a global that the cases change, so it is left at 60 for whatever runs
    // next.
    mtFramesPerSecond = 60;
}

}  // namespace
