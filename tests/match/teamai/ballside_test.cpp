// Whether a player waits for the ball or goes, and whether a receiver may let
// it run on: one table each over the ball's time since its last event, its
// speed and height, and the player's run and facing.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/level.h"
#include "match/core/squad.h"
#include "match/teamai/ballside.h"
#include "match/teamai/chasecalls.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "../ai/teamfixture.h"
#include "support/pitchplace.h"

namespace {

// P = 5 of side 0 (attacking +x) 2000 or 3000 behind a ball at the centre
// spot that travels along +x; the reaction ability is 0 (rescaled 0), so the
// late-wait limits are 28, 44 and 52 steps at 60 frames a second.
class BallSideTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        for (uint8_t& t : LastToucherHistory) t = 255;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[1][0] = 16;
    }
    static void setBall(int32_t speed, float y, float vertSpeed, uint16_t dir = 0) {
        pitch::ballStill(0.0f, 0.0f);
        mtBall->pos[1] = y;
        mtBall->speed = speed;
        mtBall->dir = dir;
        mtBall->vertSpeed = vertSpeed;
        for (int32_t& v : mtBall->predVertSpeed) v = 0;
    }
};

TEST_F(BallSideTest, WaitForBallByTimeDistanceAndRun) {
    struct Case {
        const char* what;
        float x;             // P's x on the ball's line
        float timer;         // steps since the ball's last event
        int32_t speed;
        float y, vy;
        uint8_t slot;        // formation slot: 0 the keeper
        int32_t run;
        uint16_t facing, turn;
        uint8_t last;        // the last toucher
        uint32_t keeping;    // the keeper's pristine ability (word 6 bits 21-27)
        int32_t predVy;
        int want;
    };
    const Case cases[] = {
        {"a near ball after 16 steps: wait whatever else", -2000, 17, 9000, -28, -800, 9, 0, 0, 0, 5, 0, 0, 1},
        {"a near ball at 16 steps: a fast rising ball is gone for", -2000, 16, 9000, -28, -800, 9, 0, 0, 0, 5, 0, 0,
         0},
        {"a far fast rising ball is gone for", -3000, 40, 9000, -28, -800, 9, 0, 0, 0, 5, 0, 0, 0},
        {"running fast along the ball's line: wait", -3000, 10, 9000, -200, 0, 9, 6000, 0, 0, 5, 0, 0, 1},
        {"not quite fast enough: go", -3000, 10, 9000, -200, 0, 9, 5880, 0, 0, 5, 0, 0, 0},
        {"the other side's ball against the turn: wait", -3000, 10, 9000, -200, 0, 9, 0, 0, 32768, 16, 0, 0, 1},
        {"own side's ball against the turn: go", -3000, 10, 9000, -200, 0, 9, 0, 0, 32768, 5, 0, 0, 0},
        {"a slow low ball after 16 steps: wait", -3000, 17, 4000, -28, 0, 9, 0, 0, 0, 5, 0, 0, 1},
        {"a slow high ball after 16 steps: go", -3000, 17, 4000, -200, 0, 9, 0, 0, 0, 5, 0, 0, 0},
        {"a sharp keeper with the ball coming across: wait", -3000, 30, 9000, -200, 0, 0, 0, 0, 0, 5, 90, -3000, 1},
        {"a keeper not sharp enough: go", -3000, 30, 9000, -200, 0, 0, 0, 0, 0, 5, 80, -3000, 0},
        {"slow runner past 44 steps: wait", -3000, 45, 9000, -200, 0, 9, 1000, 0, 0, 5, 0, 0, 1},
        {"slow runner at 44 steps: go", -3000, 44, 9000, -200, 0, 9, 1000, 0, 0, 5, 0, 0, 0},
        {"a runner at 52 steps: go", -3000, 52, 9000, -200, 0, 9, 3000, 0, 0, 5, 0, 0, 0},
        {"a runner past 52 steps: wait", -3000, 53, 9000, -200, 0, 9, 3000, 0, 0, 5, 0, 0, 1},
        {"a ball still rising fast later on: go", -3000, 53, 9000, -200, 0, 9, 3000, 0, 0, 5, 0, -2300, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool keeper = c.slot == 0;
        const int who = keeper ? 1 : 5;
        stand(who, c.x, 0.0f);
        // The keeper case: the ball comes back towards him along -x.
        setBall(c.speed, c.y, c.vy, keeper ? 32768 : 0);
        refresh();
        PersonRecord& P = mtPersons[who];
        P.formationPos = c.slot;
        P.runSpeed = c.run;
        P.facing = c.facing;
        P.moveDir = 0;
        P.turnGoal = c.turn;
        LastToucherHistory[0] = c.last;
        mtPersonSquad(&P)->abilityBase[6] = c.keeping << 21;
        mtBall->predVertSpeed[0] = c.predVy;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiShouldWaitForBall(who), c.want) << c.what;
    }
}

TEST_F(BallSideTest, LetBallRunByKindTimeAndWhoPlayedItLast) {
    struct Case {
        const char* what;
        uint16_t kind;
        int32_t speed;
        float timer;
        uint8_t last;
        uint16_t facing;
        int32_t run;
        float keeperX;       // the opposing keeper's x on the ball's line
        uint16_t oppFacing;
        float oppX;          // the other side's chaser's x on the ball's line
        int want;
    };
    // With the ball at 8192: early 10 steps, settled 16, the own side's wait 14.
    const Case cases[] = {
        {"kind 12 always runs", 12, 8192, 0, 5, 0, 0, 12000, 0, 6000, 1},
        {"kind 6 always runs", 6, 8192, 0, 5, 0, 0, 12000, 0, 6000, 1},
        {"a slow ball at the opposing keeper is played", 2, 3000, 40, 16, 0, 0, 100, 0, 6000, 0},
        {"a hard kick early on is played", 4, 15000, 20, 16, 0, 0, 12000, 0, 6000, 0},
        {"their kind-1 ball faced after 4 steps runs", 1, 8192, 5, 16, 0, 5000, 12000, 0, 6000, 1},
        {"their kind-1 ball not faced, early: played", 1, 8192, 5, 16, 32768, 5000, 12000, 0, 6000, 0},
        {"their ball before it settles: played", 2, 8192, 11, 16, 32768, 5000, 12000, 0, 6000, 0},
        {"their ball, slow runner after 16 steps: runs", 2, 8192, 17, 16, 32768, 1000, 12000, 0, 6000, 1},
        {"their ball, fast runner after 16 steps: played", 2, 8192, 17, 16, 32768, 5000, 12000, 0, 6000, 0},
        {"their kind-10 ball after 16 steps runs", 10, 8192, 17, 16, 32768, 5000, 12000, 0, 6000, 1},
        {"our ball early: played", 2, 8192, 10, 5, 32768, 5000, 12000, 32768, 6000, 0},
        {"our ball, their chaser facing away: runs", 2, 8192, 11, 5, 32768, 5000, 12000, 32768, 6000, 1},
        {"our ball, their chaser at it: played", 2, 8192, 20, 5, 32768, 5000, 12000, 0, 100, 0},
        {"our ball before our wait, even slow and facing it: played", 2, 8192, 14, 5, 0, 1000, 12000, 0, 6000, 0},
        {"our ball, slow runner facing it: runs", 2, 8192, 15, 5, 0, 1000, 12000, 0, 6000, 1},
        {"our ball before it settles: played", 2, 8192, 16, 5, 32768, 5000, 12000, 0, 6000, 0},
        {"our ball once settled: runs", 2, 8192, 17, 5, 32768, 5000, 12000, 0, 6000, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -2000.0f, 0.0f);
        stand(12, c.keeperX, 0.0f);
        stand(16, c.oppX, 0.0f);
        setBall(c.speed, -28.0f, 0.0f);
        mtBall->touchKind = c.kind;
        refresh();
        mtPersons[5].facing = c.facing;
        mtPersons[5].runSpeed = c.run;
        mtPersons[16].facing = c.oppFacing;
        LastToucherHistory[0] = c.last;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiMayLetBallRun(5), c.want) << c.what;
    }
}

// The covering second man (6) behind his lead (5) presses a loose ball only
// once s(16) has passed and his lead is not at it; against a holder (16) he
// goes when nearest or close, and otherwise when the ball's point s(16) on
// lies past the line across his own penalty area.
TEST_F(BallSideTest, PressHolderByLeadHolderAndBallPoint) {
    const float s16 = float(FrameStepTable[16]);
    constexpr uint16_t kAway = 36864;  // about the holder's line to (-5000, 3000)
    constexpr uint16_t kAtHim = 5000;  // about his line to a ball at the centre spot
    struct Case {
        const char* what;
        bool held;          // 16 holds the ball
        float timer;
        float leadX;        // the lead's x (z 0)
        float meX, meZ;     // the second man
        uint16_t meMove;    // his run direction
        uint8_t state;
        uint16_t passDir;     // the ball's second direction word
        float ballX, ballZ;   // where the ball lies
        float pointX, pointZ; // its predicted point s(16) on
        uint8_t guard;        // the ball is in the air
        int want;
    };
    const Case cases[] = {
        {"loose, too fresh", false, s16, -3000, -5000, 3000, 0, 1, 0, -9600, 0, -9600, 0, 0, 0},
        {"loose, past the line", false, s16 + 1, -3000, -5000, 3000, 0, 1, 0, -9600, 0, -9600, 0, 0, 1},
        {"loose, the lead is at it", false, s16 + 1, -9300, -5000, 3000, 0, 1, 0, -9600, 0, -9600, 0, 0, 0},
        {"loose, beside the lead", false, s16 + 1, -5000, -5000, 500, 0, 1, 0, -9600, 0, -9600, 0, 0, 0},
        {"loose, short of the line", false, s16 + 1, -3000, -5000, 3000, 0, 1, 0, -9300, 0, -9300, 0, 0, 0},
        {"loose, at the line", false, s16 + 1, -3000, -5000, 3000, 0, 1, 0, -9497, 0, -9497, 0, 0, 0},
        {"loose, wide of the area", false, s16 + 1, -3000, -5000, 3000, 0, 1, 0, -9600, 3624, -9600, 3624, 0, 0},
        {"loose, within 512 of him", false, s16 + 1, -3000, -5000, 3000, 0, 1, 0, -5000, 2600, 0, 0, 0, 1},
        {"held, nearest of the three", true, 0, -3000, -1000, 1000, 0, 1, 0, -600, 600, 0, 0, 0, 1},
        {"held, nearest but the ball is up", true, 0, -3000, -1000, 1000, 0, 1, 0, -600, 600, 0, 0, 1, 0},
        {"held, within 384 of the ball", true, 0, -600, -300, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1},
        {"held, past the penalty line", true, 0, -3000, -5000, 3000, kAway, 1, 0, 0, 0, -9300, 0, 0, 1},
        {"held, off the holder's line to him", true, 0, -3000, -5000, 3000, 0, 1, 0, 0, 0, -9300, 0, 0, 0},
        {"held, covering toward the pass", true, 0, -3000, -5000, 3000, kAway, 23, kAtHim, 0, 0, -9300, 0, 0, 0},
        {"held, covering, the pass elsewhere", true, 0, -3000, -5000, 3000, kAway, 23, 32768, 0, 0, -9300, 0, 0, 1},
        {"held, short of the penalty line", true, 0, -3000, -5000, 3000, kAway, 1, 0, 0, 0, -9200, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = 6;
        stand(5, c.leadX, 0.0f);
        stand(6, c.meX, c.meZ);
        stand(16, 200.0f, 0.0f);
        pitch::ballStill(c.ballX, c.ballZ);
        for (int k = 1; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = c.pointX;
            mtBall->predZ[k] = c.pointZ;
        }
        mtBall->prevDir = c.passDir;
        refresh();
        PersonRecord& P = mtPersons[6];
        P.moveDir = c.meMove;
        P.actionState = c.state;
        BallHolder = c.held ? 16 : 0;
        LastToucherHistory[0] = 16;
        ReceptionGuard = c.guard;
        BallTouchTimer = c.timer;
        EXPECT_EQ(taiShouldPressHolder(6), c.want) << c.what;
    }
    BallHolder = 0;
    ReceptionGuard = 0;
}

}  // namespace

// The block line from a still ball at the centre spot toward a point 6000
// along +x: the other side's man on it is named when he stands within the
// look of the line (24/256 of a turn, 8 while their keeper holds the ball; a
// player with a controller byte reads it by his ability, or 15 and 6 at the
// top levels). With nobody on it P's work point takes the point's z.
TEST_F(BallSideTest, BlockLineLooksAsFarAsTheGameIsRead) {
    struct Case {
        const char* what;
        bool held;           // the other side's keeper holds the ball
        uint8_t control;     // P's controller byte
        uint8_t level;
        uint32_t reading;    // bits 0-6 of ability word 4
        uint32_t angle;      // the other man's angle off the line, 256ths
        bool named;
    };
    const Case cases[] = {
        {"computer, at the edge of the look", false, 0, 0, 0, 24, true},
        {"computer, just outside it", false, 0, 0, 0, 25, false},
        {"keeper holding, at the edge", true, 0, 0, 0, 8, true},
        {"keeper holding, just outside", true, 0, 0, 0, 9, false},
        {"controller, no reading: as the computer", false, 1, 0, 0, 24, true},
        {"controller, a little reading: one less", false, 1, 3, 40, 23, true},
        {"controller, a little reading: outside", false, 1, 3, 40, 24, false},
        {"controller, full reading: at the edge", false, 1, 3, 100, 14, true},
        {"controller, full reading: outside", false, 1, 3, 100, 15, false},
        {"controller, full reading, keeper holding", true, 1, 3, 100, 5, true},
        {"controller, full reading, keeper holding: outside", true, 1, 3, 100, 6, false},
        {"top level: at the edge", false, 2, 4, 100, 15, true},
        {"top level: outside", false, 2, 4, 100, 16, false},
        {"top level, keeper holding: at the edge", true, 2, 4, 0, 6, true},
        {"top level, keeper holding: outside", true, 2, 4, 0, 7, false},
    };
    const uint8_t level = LevelSetting;
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& P = mtPersons[5];
        stand(5, -1000.0f, 0.0f);
        P.controlByte = c.control;
        SquadParamRecord* sq = mtPersonSquad(&P);
        ASSERT_NE(sq, nullptr);
        sq->ability[4] = (sq->ability[4] & ~127u) | c.reading;
        LevelSetting = c.level;
        mtPersons[12].actionState = c.held ? 48 : 0;
        const double t = (double(c.angle) * 256.0 + 128.0) * 2.0 * 3.14159265358979 / 65536.0;
        stand(16, float(2000.0 * std::cos(t)), float(-2000.0 * std::sin(t)));
        refresh();
        P.stateWordB = 777;
        EXPECT_EQ(taiSetBlockLine(5, 6000.0f, 0.0f), 1u) << c.what << ": the line along angle 0 answers 1";
        EXPECT_EQ(SideNearestPair[1][0] == 16, c.named) << c.what;
        EXPECT_EQ(P.stateWordB, c.named ? 777 : 0) << c.what;
    }
    LevelSetting = level;
}

TEST_F(BallSideTest, BlockLineAnswersItsAngleAndReachesOnlyAsFarAsThePoint) {
    PersonRecord& P = mtPersons[5];
    stand(16, 3500.0f, 0.0f);  // on the line, beyond 3072 only straight on it
    refresh();
    P.stateWordB = 777;
    EXPECT_EQ(taiSetBlockLine(5, 6000.0f, 0.0f), 1u);
    EXPECT_EQ(SideNearestPair[1][0], 16) << "on the line short of the point";
    EXPECT_EQ(P.stateWordB, 777);
    EXPECT_EQ(taiSetBlockLine(5, 3000.0f, 0.0f), 1u);
    EXPECT_EQ(SideNearestPair[1][0], 255) << "beyond the point";
    EXPECT_EQ(P.stateWordB, 0);
    const uint32_t up = mtAngleTo(0.0f, 0.0f, 0.0f, -6000.0f) & 0xFFFFu;
    EXPECT_EQ(taiSetBlockLine(5, 0.0f, -6000.0f), up);
    EXPECT_EQ(P.stateWordB, -6000) << "nobody on that line";
}
