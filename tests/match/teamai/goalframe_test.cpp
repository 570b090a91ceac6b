#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <vector>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/goal.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include "match/teamai/framesteps.h"
#include <cstdint>
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/refcalls.h"
#include "net/transport/transport.h"
#include "support/reset.h"
#include "support/scripteddraws.h"
#include "goalpitch.h"

namespace {

class GoalFrameChecks : public GoalPitch {
protected:
    static void ballAt(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        mtBall->goalLinePoint[0] = x < 0.0f ? -13465.0f : 13465.0f;
        mtBall->goalLinePoint[1] = y;
        mtBall->goalLinePoint[2] = z;
    }
};

// Person 3 attacks +x (flag 0), person 14 attacks -x (flag 1).
TEST_F(GoalFrameChecks, BallOutClassified) {
    struct Case {
        const char* what;
        uint8_t last;
        float x, y, z;
        uint16_t kind;
        int want;
    } cases[] = {
        {"on the touch line", 3, 0.0f, 0.0f, 8754.0f, 4, 0},
        {"25 units past the painted line still in", 3, 0.0f, 0.0f, -8754.9f, 4, 0},
        {"over the touch line, flag 0 last", 3, 0.0f, 0.0f, 8755.0f, 4, 2},
        {"over the touch line, flag 1 last", 14, 0.0f, 0.0f, -8755.0f, 4, 1},
        {"a ball being thrown in is never out", 3, 0.0f, 0.0f, 9000.0f, 6, 0},
        {"behind the line is not yet out", 3, 13490.0f, 0.0f, 3000.0f, 4, 0},
        {"wide of the posts at the end flag 0 attacks", 3, 13600.0f, 0.0f, 3000.0f, 4, 4},
        {"wide of the posts at the end flag 1 defends", 14, 13600.0f, 0.0f, 3000.0f, 4, 5},
        {"wide at the -x end, flag 0 last", 3, -13600.0f, 0.0f, 3000.0f, 4, 6},
        {"wide at the -x end, flag 1 last", 14, -13600.0f, 0.0f, 3000.0f, 4, 3},
        {"a goal at +x", 3, 13600.0f, -100.0f, 0.0f, 4, 7},
        {"a goal at -x", 14, -13600.0f, -100.0f, 0.0f, 4, 8},
        {"over the bar", 3, 13600.0f, -700.0f, 0.0f, 4, 4},
    };
    for (const Case& c : cases) {
        taiGoalLineReset();
        LastToucherHistory[0] = c.last;
        SetPieceSecond = c.last;
        ballAt(c.x, c.y, c.z);
        mtBall->touchKind = c.kind;
        EXPECT_EQ(taiClassifyBallOut(), c.want) << c.what;
    }
    ReceptionGuard = 1;
    ballAt(0.0f, 0.0f, 9000.0f);
    EXPECT_EQ(taiClassifyBallOut(), 0) << "not while the ball is played high by its holder";
    ReceptionGuard = 0;
}

TEST_F(GoalFrameChecks, PostsCrossbarAndThePostLine) {
    struct Case {
        float x, y, z;
        int want;
    } cases[] = {
        {13480.0f, -100.0f, 951.0f, 1},   // the post's surface
        {13481.0f, -100.0f, 951.0f, 0},   // past it only the crossing line counts
        {-13440.0f, -660.0f, 0.0f, 1},    // the crossbar
        {13440.0f, -700.0f, 0.0f, 0},     // over it
        {13400.0f, -100.0f, 951.0f, 0},   // in front of the frame nothing is tested
    };
    ballAt(0.0f, 0.0f, 0.0f);
    for (const Case& c : cases) EXPECT_EQ(taiIsPointInGoalFrame(c.x, c.y, c.z), c.want) << c.x << " " << c.z;
}

// The same point asked about with the ball elsewhere gets a fresh answer.
TEST_F(GoalFrameChecks, CacheKeyedOnPointAndBall) {
    ballAt(13000.0f, 0.0f, 0.0f);
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 0);
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 0);
    mtBall->pos[0] = 13460.0f;  // now its way to the point passes the post's line behind the goal
    EXPECT_EQ(taiIsPointInGoalFrame(13460.0f, -300.0f, 1500.0f), 1);
}

TEST_F(GoalFrameChecks, GoalDetectedInTheSituationsThatCount) {
    for (uint8_t s : {0, 1, 6, 8, 10, 12, 15, 20, 23, 25, 26, 27}) {
        taiGoalFrameReset();
        mtSetSeqState(SEQ_1_SITUATION, s);
        ballAt(13491.0f, -100.0f, 0.0f);
        taiCheckGoalLine();
        EXPECT_EQ(GoalLineFlag, 1) << int(s);
    }
    for (uint8_t s : {2, 3, 4, 9, 24}) {
        taiGoalFrameReset();
        mtSetSeqState(SEQ_1_SITUATION, s);
        taiCheckGoalLine();
        EXPECT_EQ(GoalLineFlag, 0) << int(s);
    }
    taiGoalFrameReset();
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    ballAt(13490.0f, -100.0f, 0.0f);
    taiCheckGoalLine();
    EXPECT_EQ(GoalLineFlag, 0) << "not until 25 units past the line";
}

// Out at the last toucher's own end: the other side's corner (situation 4);
// out at the end he attacks: the other side's goal kick (situation 9).
TEST_F(GoalFrameChecks, CornerOrGoalKickByWhoTouchedLast) {
    struct Case {
        uint8_t last;
        float x;
        uint8_t situation, kicker;
        int posted;
    } cases[] = {
        {3, 13600.0f, SIT_9_GOAL_KICK, 12, 2},
        {14, 13600.0f, SIT_4_CORNER, 1, 1},
        {3, -13600.0f, SIT_4_CORNER, 12, 1},
        {14, -13600.0f, SIT_9_GOAL_KICK, 1, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceSecond = c.last;
        LastToucherHistory[0] = c.last;
        ballAt(c.x, 0.0f, 3000.0f);
        mtRestartByte = 0;
        taiSetupCornerOrGoalKick();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << int(c.last) << " " << c.x;
        EXPECT_EQ(SetPieceKicker, c.kicker) << int(c.last) << " " << c.x;
        EXPECT_EQ(mtPostedRestartKind, c.posted) << int(c.last) << " " << c.x;
        EXPECT_FLOAT_EQ(RestartPoint[0], c.x);
        EXPECT_EQ(mtRestartByte, 1);
    }
}

// The set-up keeps how the ball went out for the restart record, and a
// corner's second taker is the newer of the two last touchers who plays for
// the corner-taking side; a goal kick leaves the second taker alone.
TEST_F(GoalFrameChecks, CornerSecondTakerAndTheSavedBall) {
    struct Case {
        const char* what;
        uint8_t atLine, newest, older;  // atLine: the toucher as it reached the line
        float x;
        uint8_t partner;
    } cases[] = {
        {"the newest plays for the other side", 3, 3, 14, -13600.0f, 14},
        {"the newest plays for the corner side", 3, 15, 14, -13600.0f, 15},
        {"neither does", 3, 3, 4, -13600.0f, MT_PERSON_NONE},
        {"one toucher only", 3, 3, MT_PERSON_NONE, -13600.0f, MT_PERSON_NONE},
        {"the other end, side 0's corner", 14, 14, 5, 13600.0f, 5},
        {"a goal kick names none", 3, 3, 4, 13600.0f, 77},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceSecond = c.atLine;
        LastToucherHistory[0] = c.newest;
        LastToucherHistory[1] = c.older;
        SetPiecePartner = 77;
        ballAt(c.x, 0.0f, 3000.0f);
        mtBall->touchKind = 9;
        mtBall->speed = 12345;
        BallRestartPlayKind = 0;
        BallRestartSpeed = 0;
        taiSetupCornerOrGoalKick();
        EXPECT_EQ(SetPiecePartner, c.partner) << c.what;
        EXPECT_EQ(BallRestartPlayKind, 9) << c.what;
        EXPECT_EQ(BallRestartSpeed, 12345) << c.what;
    }
}

// In game mode 5 the corner is taken by the first of persons 12..22 whose
// motion is active, and a goal kick posts no restart kind.
TEST_F(GoalFrameChecks, ModeFiveCornerAndGoalKick) {
    MotionCtrl ctrl[MT_PERSONS]{};
    // Person 14 touched it last; side 0's first active player is 3, the
    // first active of 12..22 is 14.
    struct Case {
        float x;
        uint8_t situation, kicker;
        int posted;
    } cases[] = {
        {13600.0f, SIT_4_CORNER, 14, 1},
        {-13600.0f, SIT_9_GOAL_KICK, 3, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < MT_PERSONS; ++i) {
            ctrl[i].active = (i >= 3 && i <= 11) || i >= 14 ? 1 : 0;
            mtPersons[i].motion = &ctrl[i];
        }
        mtGameModeWord = 5;
        SetPieceSecond = LastToucherHistory[0] = 14;
        ballAt(c.x, 0.0f, 3000.0f);
        taiSetupCornerOrGoalKick();
        mtGameModeWord = 0;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.x;
        EXPECT_EQ(SetPieceKicker, c.kicker) << c.x;
        EXPECT_EQ(mtPostedRestartKind, c.posted) << c.x;
    }
    for (PersonRecord& p : mtPersons) p.motion = nullptr;
}

TEST_F(GoalFrameChecks, ThrowInToTheOtherSide) {
    for (uint8_t last : {3, 14}) {
        SetUp();
        LastToucherHistory[0] = last;
        SetPieceSecond = last;
        ballAt(-2000.0f, 0.0f, 8800.0f);
        mtRestartByte = 0;
        taiSetupThrowIn();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_3_THROW_IN);
        EXPECT_EQ(mtRestartByte, 1) << "the ball went out of play";
        // An outfield player of the side that did not touch it last throws.
        ASSERT_GE(SetPieceKicker, 1);
        ASSERT_LE(SetPieceKicker, 22);
        EXPECT_EQ(mtPersons[SetPieceKicker].side, last == 3 ? 1 : 0) << int(last);
        EXPECT_NE(SetPieceKicker, last == 3 ? 12 : 1) << "never the keeper";
        EXPECT_EQ(mtPostedRestartKind, 0);
        EXPECT_FLOAT_EQ(RestartPoint[2], 8800.0f);
        for (int i = 1; i < 23; i++) EXPECT_EQ(mtPersons[i].behaviour, BEH_55_SCENE_HELD) << i;
    }
}

// The out-of-play entry turns each class into its restart; a network client
// leaves that to the host and sees the ball as in play.
TEST_F(GoalFrameChecks, BallOutEntryRunsTheRestartOfItsClass) {
    struct Case {
        const char* what;
        float x, y, z;
        int role;
        int want;
        uint8_t situation;
    } cases[] = {
        {"in play", 2000.0f, 0.0f, 3000.0f, 0, 0, SIT_1_OPEN_PLAY},
        {"over the touch line", 2000.0f, 0.0f, 8800.0f, 0, 2, SIT_3_THROW_IN},
        {"wide of the posts", 13600.0f, 0.0f, 3000.0f, 0, 4, SIT_9_GOAL_KICK},
        {"over the own goal line", -13600.0f, 0.0f, 3000.0f, 0, 6, SIT_4_CORNER},
        {"in the goal", 13600.0f, -100.0f, 0.0f, 0, 7, SIT_7_SCRIPTED_STOPPAGE},
        {"the host decides", 2000.0f, 0.0f, 8800.0f, 1, 2, SIT_3_THROW_IN},
        {"a client does not", 2000.0f, 0.0f, 8800.0f, 2, 0, SIT_1_OPEN_PLAY},
    };
    for (const Case& c : cases) {
        SetUp();
        netInterimReset();
        netInterimSetRole(c.role);
        LastToucherHistory[0] = 3;
        SetPieceSecond = 3;
        ballAt(c.x, c.y, c.z);
        mtBall->touchKind = 4;
        EXPECT_EQ(taiCheckBallOut(), c.want) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        for (int i = 1; i < 23; i++) EXPECT_EQ(mtPersons[i].behaviour, c.want ? 55 : 0) << c.what << " " << i;
    }
    netInterimReset();
}

// A ball scripted along one step's path (prevPos -> pos) against the goal
// frame, the corner flags and the back stanchions.
class FrameStrike : public GoalPitch {
protected:
    static constexpr uint32_t kSeed = 12345;
    static constexpr int32_t kRebound = INT32_MIN;
    struct Ball {
        float from[3], to[3];
        uint16_t dir;
        int32_t speed;
        float vertSpeed;
    };
    static void script(const Ball& s) {
        BallRecord& b = *mtBall;
        for (int c = 0; c < 3; c++) {
            b.prevPos[c] = s.from[c];
            b.pos[c] = s.to[c];
        }
        b.dir = s.dir;
        b.speed = s.speed;
        b.vertSpeed = s.vertSpeed;
        b.spin = 777;
        b.curveCounter = 55;
        b.curveSide = 0;
        b.touchKind = 4;
        mtGoal.frameHitCode = 0;
        mtFlagHitByte = 0;
        mtSetRandomSeed(kSeed);
    }
    static int drawsSince(uint32_t seed) { return c9DrawsSince(seed, 64); }
    static bool untouched(const Ball& s) {
        const BallRecord& b = *mtBall;
        return b.pos[0] == s.to[0] && b.pos[1] == s.to[1] && b.pos[2] == s.to[2] && b.dir == s.dir &&
               b.speed == s.speed && b.vertSpeed == s.vertSpeed && b.spin == 777 && b.touchKind == 4 &&
               mtGoal.frameHitCode == 0 && mtGetRandomSeed() == kSeed;
    }
};

// The paths run along x at a fixed height and z, so the first of the 128
// points within reach is worked out by hand (given as "at"). A post or bar
// hit reflects the ball about the surface: what meets it square is sent
// back, what runs along it keeps its line and loses 4/10 to the rub; then the
// rebound (two draws) and 7/10 of the speed off a post.
TEST_F(FrameStrike, PostsAndCrossbar) {
    struct Case {
        const char* what;
        Ball ball;
        float at[3];       // where the ball ends (exact)
        uint16_t dir;      // and its new direction, within dirSlack
        uint16_t dirSlack;
        int32_t speed;
        uint32_t hit;
        uint16_t curveCounter;
        uint8_t curveSide;
        int32_t spin;      // kRebound: the rebound's own spread stays
    } cases[] = {
        // Square on the post: back along -x, pushed 4 out of the contact at 13400.3125.
        {"square on a post", {{13300, -100, 951}, {13420, -100, 951}, 0, 8000, 0},
         {13396.3125f, -100, 951}, 32768, 0, 8000 * 7 / 10, 1, 92, 0, 0},
        // Touching the post's side at its full radius (40): it keeps its line.
        {"along a post's side", {{13300, -100, 991}, {13440, -100, 991}, 0, 8000, 0},
         {13440, -100, 995}, 0, 0, 4800 * 7 / 10, 1, 0, 0, 0},
        // At 45 degrees on the post's pitch side: off to -z at 104 degrees, a left-hand curve.
        {"a post at 45 degrees", {{13300, -100, 923}, {13420, -100, 923}, 0, 8000, 0},
         {13411.5625f - 3, -100, 923 - 3}, 18944, 40, 6596 * 7 / 10, 1, 86, 1, 0},
        // Starting inside the post: pushed out to 44 units along its new direction.
        {"from inside the post", {{13440, -100, 951}, {13398, -100, 951}, 32768, 8000, 0},
         {13484, -100, 951}, 0, 0, 8000 * 7 / 10, 1, 92, 0, 0},
        // Square on the middle of the bar: straight back with full backspin, no side curve.
        {"square on the bar", {{13300, -640, 0}, {13420, -640, 0}, 0, 8000, 0},
         {13396.3125f, -640, 0}, 32768, 0, 8000, 2, 144, 0, -10240},
        // At the joint: |y| against |z| - 311 (639 at z 950) decides post or bar.
        {"the joint, just under the split: post", {{13300, -638.5f, 950}, {13420, -638.5f, 950}, 0, 8000, 0},
         {13396.3125f, -638.5f, 949}, 32378, 160, 8000 * 7 / 10, 1, 92, 1, 0},
        {"the joint, just over the split: bar", {{13300, -639.5f, 950}, {13420, -639.5f, 950}, 0, 8000, 0},
         {13396.3125f, -639.5f, 950}, 32768, 0, 8000, 2, 144, 0, -10240},
        // The bar at a slant: back over the line, 3/5 of the sideways way kept, a weak left curve.
        {"the bar at a slant", {{13300, -640, 0}, {13420, -640, 0}, 4096, 8000, 0},
         {13396.3125f, -640, 0}, 30208, 64, 7618, 2, 93, 1, -10240},
        // Starting inside the bar above its middle: pushed 4 up, still within 40, then 12 more;
        // it skims the bar's top at 6/10 and keeps the rebound's spin.
        {"from inside the bar", {{13440, -645, 0}, {13398, -645, 0}, 32768, 8000, 0},
         {13439.671875f, -661, 0}, 32768, 0, 4800, 2, 144, 0, kRebound},
    };
    mtSetRandomSeed(kSeed);
    const int32_t reboundSpin = mtRandomSpread(2048);
    for (const Case& c : cases) {
        SetUp();
        script(c.ball);
        taiBallFrameCollisions();
        const BallRecord& b = *mtBall;
        EXPECT_FLOAT_EQ(b.pos[0], c.at[0]) << c.what;
        EXPECT_FLOAT_EQ(b.pos[1], c.at[1]) << c.what;
        EXPECT_FLOAT_EQ(b.pos[2], c.at[2]) << c.what;
        EXPECT_LE(mtAngleDiff(b.dir, c.dir), c.dirSlack) << c.what << " dir " << b.dir;
        EXPECT_NEAR(b.speed, c.speed, 12) << c.what;
        EXPECT_EQ(mtGoal.frameHitCode, c.hit) << c.what;
        EXPECT_EQ(b.curveCounter, c.curveCounter) << c.what;
        EXPECT_EQ(b.curveSide, c.curveSide) << c.what;
        EXPECT_EQ(b.touchKind, 13) << c.what;
        EXPECT_EQ(b.contactCountdown, 1) << c.what << ": the rebound holds off the players";
        EXPECT_EQ(drawsSince(kSeed), 2) << c.what << ": the rebound's spread only";
        EXPECT_EQ(BallHolder, 0) << c.what;
        // Off the bar the vertical turn is the spin (backspin off its underside, at most 10240).
        EXPECT_EQ(b.spin, c.spin == kRebound ? reboundSpin : c.spin) << c.what;
    }
}

// A ball grazing the post turns a little: below an eighth of a turn that
// turn becomes its spin and the curve counter is the rebound's 0.
TEST_F(FrameStrike, GlancingPostTurnBecomesSpin) {
    struct Case {
        float z;
        int32_t lo, hi;  // the turn (to the right), about 19 and 33 degrees
    } cases[] = {{990.5f, -4500, -2500}, {989.5f, -7500, -5000}};
    for (const Case& c : cases) {
        SetUp();
        script({{13300, -100, c.z}, {13440, -100, c.z}, 0, 8000, 0});
        taiBallFrameCollisions();
        const BallRecord& b = *mtBall;
        const int32_t turn = int16_t(uint16_t(b.dir - 0));
        EXPECT_GE(turn, c.lo) << c.z;
        EXPECT_LE(turn, c.hi) << c.z;
        EXPECT_EQ(b.spin, turn) << c.z;
        EXPECT_EQ(b.curveCounter, 0) << c.z;
        EXPECT_EQ(mtGoal.frameHitCode, 1u) << c.z;
    }
}

// Off the upright post the fall goes on at 6/10 (the rub); a ball falling
// slower than 1024 first gets 1024 more. Off the top of the bar it bounces
// up with 2048 added to its speed, at 7/10, and goes nowhere sideways.
TEST_F(FrameStrike, VerticalSpeedOffPostAndBar) {
    struct Case {
        float vertSpeed, fallIn;
    } cases[] = {{0, 1024}, {500, 1524}, {-500, 524}, {1024, 1024}, {-1500, -1500}};
    for (const Case& c : cases) {
        SetUp();
        script({{13300, -100, 951}, {13420, -100, 951}, 0, 8000, c.vertSpeed});
        taiBallFrameCollisions();
        // The sine table's 1/512 turn steps leave about 100 either way at this speed.
        EXPECT_NEAR(mtBall->vertSpeed, 0.6f * c.fallIn, 150.0f) << c.vertSpeed;
    }
    SetUp();
    // Dropping onto the bar: contact at y -679.53125, pushed 4 up.
    script({{13440, -760, 0}, {13440, -660, 0}, 0, 0, 3000});
    taiBallFrameCollisions();
    const BallRecord& b = *mtBall;
    EXPECT_FLOAT_EQ(b.vertSpeed, -5048.0f * 0.7f);
    EXPECT_FLOAT_EQ(b.pos[1], -683.53125f);
    EXPECT_FLOAT_EQ(b.pos[0], 13440.0f);
    EXPECT_EQ(b.speed, 0) << "the rebound's 2048 gives way to the horizontal speed";
    EXPECT_EQ(b.spin, -10240);
    EXPECT_EQ(b.curveCounter, 144) << "no sideways turn: the weakest curve, no side";
    EXPECT_EQ(mtGoal.frameHitCode, 2u);
}

// Flags and stanchions: the ball is turned away with its own draws, noted as
// touched by nobody (13) and reported; a stanchion only between rebounds.
TEST_F(FrameStrike, CornerFlagTurnsTheBallBack) {
    struct Case {
        const char* what;
        float z, toX;
        float atX;  // the first point within 32 of the flag, by hand
        std::vector<ScriptedDraw> draws;
    } cases[] = {
        {"square on the flag", 8729, 13450, 13433.203125f, {}},
        {"the flag 20 to its right", 8709, 13450, 13440.234375f, {}},
        // turn + draw past 18432, and the least bend (13) so the cap shows.
        {"the flag 31 to its right", 8698, 13470, 13457.421875f, {drawIs(11, 0), drawIn(8192, 6000, 8191)}},
        {"the flag 20 to its left", 8749, 13450, 13440.234375f, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        script({{13400, -28, c.z}, {c.toX, -28, c.z}, 0, 6000, 0});
        const uint32_t seed = c.draws.empty() ? kSeed : seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.what;
        const uint32_t toFlag = mtAngleTo(c.atX, c.z, 13465.0f, 8729.0f);
        const uint32_t turn = mtAngleDiff(0, toFlag);
        mtSetRandomSeed(seed);
        const int32_t bend = mtRandom(11) + 13;
        const int32_t r = mtRandom(8192);
        mtSetRandomSeed(seed);
        const int32_t swing = std::min(18432, int32_t(turn) + r);
        // Turned 4096 away from the flag first (left when it is dead ahead),
        // then toward the way back.
        const uint32_t away = c.z <= 8729 ? 4096 : 65536 - 4096;
        const uint32_t dir = mtAngleApproach(32768, away, uint32_t(bend * swing / 10));
        const int32_t speed = 6000 - int32_t(6000.0f * (float(turn) / 28672.0f));
        taiBallFrameCollisions();
        const BallRecord& b = *mtBall;
        EXPECT_EQ(b.dir, dir) << c.what;
        EXPECT_EQ(b.speed, speed) << c.what;
        EXPECT_FLOAT_EQ(b.pos[0], c.atX + float(mtCosMul(dir, 3))) << c.what;
        EXPECT_FLOAT_EQ(b.pos[2], c.z + float(mtNegSinMul(dir, 3))) << c.what;
        EXPECT_EQ(mtFlagHitByte, 2) << c.what;
        EXPECT_EQ(mtGoal.frameHitCode, 3u) << c.what;
        EXPECT_EQ(b.touchKind, 13) << c.what;
        EXPECT_EQ(b.spin, 777) << c.what << ": no rebound";
        EXPECT_EQ(drawsSince(seed), 2) << c.what;
    }
}

TEST_F(FrameStrike, BackStanchionOnlyBetweenRebounds) {
    struct Case {
        const char* what;
        float from[3], to[3];
        float atX;      // first point within 40
        int draws;      // 4096, then 4 below 28672, then 6144 above 20480
        std::vector<ScriptedDraw> script;
    } cases[] = {
        {"square on", {14100, -28, 1112}, {14180, -28, 1112}, 14160.0f, 2, {}},
        {"the stanchion 30 to the left", {14100, -28, 1142}, {14180, -28, 1142}, 14173.75f, 3, {}},
        {"the stanchion 38 to the left", {14150, -28, 1150}, {14210, -28, 1150}, 14187.96875f, 2, {}},
        // Scaled to just past 20480 (x 1.4): replaced all the same.
        {"the stanchion 10 to the left", {14100, -28, 1122}, {14180, -28, 1122}, 14161.875f, 3,
         {drawIn(4096, 3200, 4000), drawIs(4, 0)}},
    };
    for (const Case& c : cases) {
        SetUp();
        script({{c.from[0], c.from[1], c.from[2]}, {c.to[0], c.to[1], c.to[2]}, 0, 4000, 0});
        const uint32_t seed = c.script.empty() ? kSeed : seedForDraws(c.script);
        ASSERT_NE(seed, 0u) << c.what;
        const int32_t toward = int16_t(uint16_t(mtAngleTo(c.atX, c.from[2], 14200.0f, 1112.0f)));
        mtSetRandomSeed(seed);
        int32_t deflection = 6144 + mtRandom(4096) + 2 * toward;
        if (deflection < 28672) deflection = deflection * (mtRandom(4) + 14) / 10;
        if (deflection > 20480) deflection = 20480 + mtRandom(6144);
        mtSetRandomSeed(seed);
        const uint16_t dir = uint16_t(deflection);
        taiBallFrameCollisions();
        const BallRecord& b = *mtBall;
        EXPECT_EQ(b.dir, dir) << c.what;
        EXPECT_EQ(b.speed, 4000 * std::abs(toward) / 32768) << c.what;
        EXPECT_EQ(b.curveCounter, 144 - (deflection >> 8)) << c.what;
        EXPECT_EQ(b.curveSide, uint8_t(144 - (deflection >> 8))) << c.what;
        EXPECT_FLOAT_EQ(b.pos[0], c.atX + float(mtCosMul(dir, 4))) << c.what;
        EXPECT_FLOAT_EQ(b.pos[2], c.from[2] + float(mtNegSinMul(dir, 4))) << c.what;
        EXPECT_EQ(b.contactCountdown, 2) << c.what;
        EXPECT_EQ(mtGoal.frameHitCode, 4u) << c.what;
        EXPECT_EQ(b.touchKind, 13) << c.what;
        EXPECT_EQ(drawsSince(seed), c.draws) << c.what;
    }
    SetUp();
    const Ball held = {{14100, -28, 1112}, {14180, -28, 1112}, 0, 4000, 0};
    script(held);
    mtBall->contactCountdown = 1;
    taiBallFrameCollisions();
    EXPECT_TRUE(untouched(held)) << "not while the last rebound holds";
}

// Each pair: the edge case that strikes, and one a unit (or less) beyond it
// that passes untouched, with no draws.
TEST_F(FrameStrike, MissesByAUnit) {
    struct Case {
        const char* what;
        Ball ball;
        uint32_t hit;  // 0: nothing
    } cases[] = {
        {"post side at radius 40", {{13300, -100, 991}, {13440, -100, 991}, 0, 8000, 0}, 1},
        {"post side just past 40", {{13300, -100, 991.5f}, {13440, -100, 991.5f}, 0, 8000, 0}, 0},
        {"post top just under 676", {{13300, -675, 990}, {13440, -675, 990}, 0, 8000, 0}, 1},
        {"post top at 676", {{13300, -676, 990}, {13440, -676, 990}, 0, 8000, 0}, 0},
        {"the joint split itself", {{13300, -639, 950}, {13420, -639, 950}, 0, 8000, 0}, 0},
        {"bar at radius 40", {{13300, -680, 0}, {13440, -680, 0}, 0, 8000, 0}, 2},
        {"bar just past 40", {{13300, -680.5f, 0}, {13440, -680.5f, 0}, 0, 8000, 0}, 0},
        {"x truncated to 13398", {{13440, -100, 951}, {13398.9f, -100, 951}, 32768, 8000, 0}, 1},
        {"x truncated to 13397", {{13440, -100, 951}, {13397.9f, -100, 951}, 32768, 8000, 0}, 0},
        {"x truncated to -13398", {{-13440, -100, 951}, {-13398.9f, -100, 951}, 0, 8000, 0}, 1},
        {"flag at radius 32", {{13400, -28, 8697}, {13465, -28, 8697}, 0, 6000, 0}, 3},
        {"flag just past 32", {{13400, -28, 8696.5f}, {13465, -28, 8696.5f}, 0, 6000, 0}, 0},
        {"flag just under 384", {{13400, -383, 8729}, {13450, -383, 8729}, 0, 6000, 0}, 3},
        {"flag at 384", {{13400, -384, 8729}, {13450, -384, 8729}, 0, 6000, 0}, 0},
        {"stanchion at radius 40", {{14100, -28, 1152}, {14200, -28, 1152}, 0, 4000, 0}, 4},
        {"stanchion just past 40", {{14100, -28, 1152.5f}, {14200, -28, 1152.5f}, 0, 4000, 0}, 0},
        {"stanchion just under 704", {{14100, -703, 1112}, {14180, -703, 1112}, 0, 4000, 0}, 4},
        {"stanchion at 704", {{14100, -704, 1112}, {14180, -704, 1112}, 0, 4000, 0}, 0},
        {"the other corner's stanchion", {{-14100, -28, -1112}, {-14180, -28, -1112}, 32768, 4000, 0}, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        script(c.ball);
        taiBallFrameCollisions();
        if (c.hit) EXPECT_EQ(mtGoal.frameHitCode, c.hit) << c.what;
        else EXPECT_TRUE(untouched(c.ball)) << c.what;
    }
    // A carried ball goes through the post with its carrier.
    SetUp();
    const Ball carried = {{13300, -100, 951}, {13420, -100, 951}, 0, 8000, 0};
    script(carried);
    BallOwner = 5;
    taiBallFrameCollisions();
    EXPECT_TRUE(untouched(carried));
    BallOwner = 0;
}

}  // namespace
