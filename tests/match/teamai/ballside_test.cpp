// Whether a player waits for the ball or goes, and whether a receiver may let
// it run on: one table each over the ball's time since its last event, its
// speed and height, and the player's run and facing.
#include <gtest/gtest.h>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/ballside.h"
#include "match/teamai/teamai.h"
#include "../ai/teamfixture.h"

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

}  // namespace
