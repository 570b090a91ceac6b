// The chase and close-down tests: the ball's zone from both sides, the
// reaction gates at their thresholds, the trap delay by level, the cut-off
// search and the pressing opponent.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/defend/chasedecide.h"
#include "match/core/keeperbytes.h"
#include "match/core/later.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/level.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class ChaseDecide : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        LevelSetting = 0;
        BallHolder = 0;
        BallTouchTimer = 0.0f;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        setTackle(p, 20);  // rescales to 0
    }
    static void setTackle(PersonRecord* q, uint32_t v) {
        SquadParamRecord* r = mtPersonSquad(q);
        r->ability[0] = (r->ability[0] & ~(127u << 23)) | ((v & 127u) << 23);
    }
    static void setChase(PersonRecord* q, uint32_t v) {
        SquadParamRecord* r = mtPersonSquad(q);
        r->ability[2] = (r->ability[2] & ~127u) | (v & 127u);
    }
    static void ballAt(float x, float z) {
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = z;
            mtBall->predY[i] = -28.0f;
        }
    }
};

TEST_F(ChaseDecide, BallZoneFromBothSides) {
    struct Case { float x, z; uint32_t zone; };
    // x as seen by side 0 (attacking +x); side 1 sees the mirror image.
    const Case cases[] = {
        {-9300.0f, 0.0f, 4},    {-9300.0f, 5159.0f, 4}, {-9300.0f, 5160.0f, 3}, {-9300.0f, -6000.0f, 3},
        {-9241.0f, 0.0f, 2},    {-5000.0f, 0.0f, 2},    {-4096.0f, 0.0f, 1},    {-1.0f, 0.0f, 1},
        {0.0f, 0.0f, 0},        {9300.0f, 0.0f, 0},
    };
    PersonRecord* other = &mtPersons[16];
    ASSERT_EQ(p->side, 0);
    ASSERT_EQ(other->side, 1);
    for (const Case& c : cases) {
        ballAt(c.x, c.z);
        EXPECT_EQ(ballZoneOf(5), c.zone) << "side 0 x " << c.x << " z " << c.z;
        ballAt(-c.x, c.z);
        EXPECT_EQ(ballZoneOf(16), c.zone) << "side 1 x " << -c.x << " z " << c.z;
    }
}

TEST_F(ChaseDecide, BallZoneReadsTheAheadPointTheCaseFlagAndThePassAim) {
    ballAt(5000.0f, 0.0f);
    mtBall->predX[0] = -9500.0f;  // only the point ten frames ahead counts
    EXPECT_EQ(ballZoneOf(5), 0u);
    mtBall->predX[plSteps(10)] = -9500.0f;
    EXPECT_EQ(ballZoneOf(5), 4u);

    ballAt(500.0f, 0.0f);
    mtPlayCase->sideFlag[1] = 1;  // the opposing side's flag pulls the ball 1024 back
    EXPECT_EQ(ballZoneOf(5), 1u);
    mtPlayCase->sideFlag[1] = 0;
    mtPlayCase->sideFlag[0] = 1;  // the own side's flag does nothing
    EXPECT_EQ(ballZoneOf(5), 0u);
    mtPlayCase->sideFlag[0] = 0;

    // A pass on its way counts where it is aimed, not where play last restarted.
    RestartPoint[0] = 9900.0f;
    PassTarget[0] = -9900;
    mtBall->touchKind = 1;
    mtBall->meetSteps = 1;  // one predicted frame left: the path still counts
    EXPECT_EQ(ballZoneOf(5), 0u);
    mtBall->meetSteps = 2;
    EXPECT_EQ(ballZoneOf(5), 4u);
    mtBall->touchKind = 2;
    EXPECT_EQ(ballZoneOf(5), 0u);
    PassTarget[0] = 0;
    RestartPoint[0] = 0.0f;
}

TEST_F(ChaseDecide, ReactionDelayByLevelAndControl) {
    struct Case { uint8_t control, level; uint32_t tackle; float timer; int delayed; };
    // The delay is the level's frames (18 for a pad) plus (99 - tackle) / 20.
    const Case cases[] = {
        {1, 0, 20, 83.0f, 1},  {1, 0, 20, 84.0f, 0},   // 80 + 4
        {1, 1, 20, 43.0f, 1},  {1, 1, 20, 44.0f, 0},   // 40 + 4
        {1, 5, 20, 21.0f, 1},  {1, 5, 20, 22.0f, 0},   // 18 + 4
        {1, 5, 100, 17.0f, 1}, {1, 5, 100, 18.0f, 0},  // skill 100: 18 + 0
        {1, 5, 120, 16.0f, 1}, {1, 5, 120, 17.0f, 0},  // above 99 the term goes negative
        {0, 0, 20, 21.0f, 1},  {0, 0, 20, 22.0f, 0},   // pad: 18 + 4 at every level
        {1, 9, 20, 21.0f, 1},  {1, 9, 20, 22.0f, 0},   // a level past the table reads as 5
    };
    p->facing = 0;
    p->moveDir = 32768;  // not running straight
    for (const Case& c : cases) {
        p->controlByte = c.control;
        LevelSetting = c.level;
        setTackle(p, c.tackle);
        BallTouchTimer = c.timer;
        EXPECT_EQ(actInReactionDelay(5), c.delayed)
            << "control " << int(c.control) << " level " << int(c.level) << " timer " << c.timer;
    }
}

TEST_F(ChaseDecide, ReactionDelayEndsForAHeldBallOrAStraightRun) {
    p->controlByte = 1;
    BallTouchTimer = 0.0f;
    p->facing = p->moveDir = p->angleToBall = 0;
    p->runSpeed = 4352;
    EXPECT_EQ(actInReactionDelay(5), 0);
    p->runSpeed = 4351;  // too slow for the straight-run exemption
    EXPECT_EQ(actInReactionDelay(5), 1);
    p->tiredness = 1;    // the cap drops by 12 a class
    p->runSpeed = 4340;
    EXPECT_EQ(actInReactionDelay(5), 0);
    p->angleToBall = 65 * 256;  // the ball off to the side
    EXPECT_EQ(actInReactionDelay(5), 1);
    BallHolder = 9;
    EXPECT_EQ(actInReactionDelay(5), 0);
}

TEST_F(ChaseDecide, ChaseReactStepsRescaleTheChaseAbility) {
    struct Case { uint32_t v; int32_t steps; };
    const Case cases[] = {{50, 0}, {51, 0}, {70, 4}, {100, 10}, {127, 15}};
    for (const Case& c : cases) {
        setChase(p, c.v);
        EXPECT_EQ(actChaseReactSteps(5), c.steps) << "ability " << c.v;
    }
}

TEST_F(ChaseDecide, ChaseReactsAfterTheLevelsFrames) {
    PersonRecord* k = &mtPersons[16];
    k->facing = 32768;  // the opponent faces the other way
    p->angleTo[16] = 0;
    p->distTo[16] = 300u * 300u;
    p->facing = 0;
    p->angleToBall = 0;
    p->distSqToBall = 600u * 600u;
    struct Case { uint8_t control, level; float timer; int reacts; };
    const Case cases[] = {
        {1, 0, 15.0f, 0}, {1, 0, 16.0f, 1},  // computer level 0: 16 frames
        {1, 2, 9.0f, 0},  {1, 2, 10.0f, 1},
        {1, 5, 7.0f, 0},  {1, 5, 8.0f, 1},
        {0, 0, 7.0f, 0},  {0, 0, 8.0f, 1},   // pad: 8 frames
    };
    for (const Case& c : cases) {
        p->controlByte = c.control;
        LevelSetting = c.level;
        BallTouchTimer = c.timer;
        EXPECT_EQ(st15ChaseReacts(5), c.reacts) << "control " << int(c.control) << " level " << int(c.level)
                                                << " timer " << c.timer;
    }
    // Close to the ball four more frames; turned away from it as well.
    p->controlByte = 0;
    p->distSqToBall = 255u * 255u;
    BallTouchTimer = 11.0f;
    EXPECT_EQ(st15ChaseReacts(5), 0);
    BallTouchTimer = 12.0f;
    EXPECT_EQ(st15ChaseReacts(5), 1);
    p->distSqToBall = 600u * 600u;
    p->angleToBall = 96 * 256;
    BallTouchTimer = 11.0f;
    EXPECT_EQ(st15ChaseReacts(5), 0);
    p->angleToBall = 95 * 256;
    EXPECT_EQ(st15ChaseReacts(5), 1);
    // Lined up behind the opponent, who faces the same way: at once.
    p->angleToBall = 0;
    BallTouchTimer = 0.0f;
    k->facing = 48 * 256;
    EXPECT_EQ(st15ChaseReacts(5), 1);
    k->facing = 49 * 256;
    EXPECT_EQ(st15ChaseReacts(5), 0);
    k->facing = 0;
    p->distTo[16] = 255u * 255u;
    EXPECT_EQ(st15ChaseReacts(5), 0);
}

TEST_F(ChaseDecide, KeepPressingTheHolder) {
    PersonRecord* k = &mtPersons[16];
    MotionCtrl km{};
    k->motion = &km;
    km.motionId = 100;
    BallHolder = 16;
    k->angleTo[5] = 0;
    k->facing = 32768;
    p->moveDir = 0;
    p->facing = 0;
    p->distTo[16] = 400u * 400u;
    mtBall->dir = 0;
    mtBall->prevDir = 0;
    struct Case { uint32_t ballDist; uint32_t bA; uint32_t facing; int presses; };
    const Case cases[] = {
        {447, 0, 0, 1},                // at the ball
        {448, 0, 0, 1},                // the ball runs his way and he faces it
        {448, 48 * 256, 0, 0},         // the ball travels off his line
        {448, 47 * 256, 48 * 256, 0},  // he faces off the ball's line
        {448, 47 * 256, 47 * 256, 1},
    };
    for (const Case& c : cases) {
        p->distSqToBall = c.ballDist * c.ballDist;
        p->facing = uint16_t(c.facing);
        EXPECT_EQ(st15KeepPressing(5, c.bA), c.presses) << "dist " << c.ballDist << " bA " << c.bA;
    }
    p->facing = uint16_t(32768 + 32 * 256);  // faces as the holder does, close behind him
    p->distSqToBall = 900u * 900u;
    p->distTo[16] = 351u * 351u;
    EXPECT_EQ(st15KeepPressing(5, 48 * 256), 1);
    p->distTo[16] = 352u * 352u;  // 123904: no longer close behind
    EXPECT_EQ(st15KeepPressing(5, 48 * 256), 0);
    p->distTo[16] = 400u * 400u;
    p->distSqToBall = 100u * 100u;
    p->moveDir = 16385;  // running past a quarter turn off the line to him
    EXPECT_EQ(st15KeepPressing(5, 0), 0);
    p->moveDir = 16384;
    EXPECT_EQ(st15KeepPressing(5, 0), 1);
    km.motionId = 111;
    EXPECT_EQ(st15KeepPressing(5, 0), 0);
    km.motionId = 100;
    taiSideActivePair[0][0] = 6;  // only the first active presses
    EXPECT_EQ(st15KeepPressing(5, 0), 0);
    taiSideActivePair[0][0] = 5;
    BallHolder = 0;  // a free ball: never below level 4
    LevelSetting = 3;
    EXPECT_EQ(st15KeepPressing(5, 0), 0);
    LevelSetting = 4;
    mtBall->pos[0] = 10.0f;  // the ball ahead of him
    p->pos[0] = 0.0f;
    EXPECT_EQ(st15KeepPressing(5, 0), 1);
    mtBall->pos[0] = -10.0f;
    EXPECT_EQ(st15KeepPressing(5, 0), 0);
    k->motion = nullptr;
}

TEST_F(ChaseDecide, TrapDelayByLevel) {
    p->motion->motionId = 100;  // not a stance motion
    p->facing = 0;
    p->angleToBall = 40 * 256;
    p->moveDir = 0;
    mtBall->dir = 16384;        // no ball-line shortening
    p->runSpeed = 4352;         // neither slow nor faster than the cap
    p->distSqToBall = 100u * 100u;
    p->tiredness = 0;
    // n = 0 / 4 + 2 + 99 / 20 = 6
    struct Case { uint8_t control, level; int32_t steps; };
    const Case cases[] = {
        {1, 0, 20}, {1, 1, 14}, {1, 2, 6}, {1, 3, 5}, {1, 4, 4}, {1, 5, 3}, {0, 0, 6},
    };
    for (const Case& c : cases) {
        p->controlByte = c.control;
        LevelSetting = c.level;
        EXPECT_EQ(st22TrapDelay(5), c.steps) << "control " << int(c.control) << " level " << int(c.level);
    }
}

TEST_F(ChaseDecide, TrapDelayTermsAndShortcuts) {
    p->controlByte = 0;
    p->motion->motionId = 100;
    p->facing = 0;
    p->moveDir = 0;
    mtBall->dir = 16384;
    p->distSqToBall = 100u * 100u;
    // Running slowly straight at a far ball: no wait.
    p->runSpeed = 1000;
    p->angleToBall = 40 * 256;
    p->distSqToBall = 257u * 257u;
    EXPECT_EQ(st22TrapDelay(5), 0);
    p->distSqToBall = 256u * 256u;
    EXPECT_EQ(st22TrapDelay(5), 6);
    // Faster than the cap adds a step per 768; turned away adds the ball line's turn / 16.
    p->runSpeed = 4352 + 1536;
    EXPECT_EQ(st22TrapDelay(5), 8);
    p->angleToBall = 80 * 256;  // moveDir 0 lies 64 off the ball's line: +4
    EXPECT_EQ(st22TrapDelay(5), 12);
    // The stance motion cuts it to n x 6 / 10 - 4, none at 4 or less.
    p->motion->motionId = 302;
    EXPECT_EQ(st22TrapDelay(5), 0);  // 12 x 6 / 10 - 4 = 3
    p->moveDir = uint16_t(16384 + 96 * 256);  // 96 off the line: n = 14, 14 x 6 / 10 - 4 = 4
    EXPECT_EQ(st22TrapDelay(5), 0);
    p->moveDir = uint16_t(16384 + 112 * 256);  // n = 15: 5 steps
    EXPECT_EQ(st22TrapDelay(5), 5);
    p->moveDir = 0;
    p->tiredness = 40;                // n = 10 + 2 + 4 + (1536 + 480) / 768 + 4 = 22
    p->runSpeed = 4352 + 1536;
    EXPECT_EQ(st22TrapDelay(5), 22 * 6 / 10 - 4);
}

// Ahead of the opponent for a rolling ball he does not run after (facing off
// its line, or the ball coming at him), or for a held one. A free ball lying
// still keeps the direction it last rolled in and comes to nobody: he is not
// ahead for it, or the closer would jockey beside it for good.
TEST_F(ChaseDecide, AheadOfTheOpponent) {
    PersonRecord* o = &mtPersons[16];
    struct Case { uint32_t mine, his; uint8_t holder; int32_t ballSpeed; uint32_t facing, ballAngle; int ahead; };
    const Case cases[] = {
        {500, 400, 0, 4096, 0, 0, 0},           // he is nearer: never
        {400, 500, 9, 4096, 0, 0, 1},           // a holder: ahead
        {400, 500, 9, 0, 0, 0, 1},              // also when the held ball stands
        {400, 500, 0, 4096, 60 * 256, 0, 1},    // facing away from the ball's line
        {400, 500, 0, 4096, 59 * 256, 0, 0},
        {400, 500, 0, 4096, 0, 96 * 256, 1},    // the ball comes at him
        {400, 500, 0, 4096, 0, 95 * 256, 0},
        {1024, 1100, 0, 4096, 0, 96 * 256, 0},  // too far for that
        {400, 500, 0, 1, 60 * 256, 0, 1},       // the slowest roll still has a line
        {400, 500, 0, 0, 60 * 256, 0, 0},       // lying still: no line to face off
        {400, 500, 0, 0, 0, 96 * 256, 0},       // nor one it comes along
        {400, 500, 0, 0, 128 * 256, 128 * 256, 0},
    };
    mtBall->dir = 0;
    for (const Case& c : cases) {
        p->distSqToBall = c.mine * c.mine;
        o->distSqToBall = c.his * c.his;
        BallHolder = c.holder;
        mtBall->speed = c.ballSpeed;
        p->facing = uint16_t(c.facing);
        p->angleToBall = uint16_t(c.ballAngle);
        EXPECT_EQ(st22AheadOfOpp(5), c.ahead) << "mine " << c.mine << " holder " << int(c.holder) << " speed "
                                              << c.ballSpeed << " facing " << c.facing << " ball " << c.ballAngle;
    }
}

TEST_F(ChaseDecide, OpponentPressesTheReceiver) {
    PersonRecord* o = &mtPersons[16];
    o->facing = 32768;
    o->runSpeed = 5000;
    p->facing = 16384;
    p->moveDir = 32768;  // turned: no straight run
    p->runSpeed = 0;
    p->angleTo[16] = 0;
    p->angleToBall = 32768;
    mtBall->dir = 32768;
    mtBall->speed = 0;
    mtBall->predY[0] = -28.0f;
    struct Case { uint32_t dO; int32_t d; int presses; };
    const Case cases[] = {
        {383u * 383u, 300, 1},
        {147456u, 300, 1},   // 384 x 384 is still within
        {147457u, 300, 0},
        {100u * 100u, 513, 1},  // far, yet lined up with him
    };
    for (const Case& c : cases) {
        p->distTo[16] = c.dO;
        EXPECT_EQ(actOppPressesReceiver(5, 0, 0, c.d), c.presses) << "dO " << c.dO << " d " << c.d;
    }
    p->distTo[16] = 100u * 100u;
    EXPECT_EQ(actOppPressesReceiver(5, 16 * 256, 0, 513), 0);  // far and off his line
    BallHolder = 5;
    EXPECT_EQ(actOppPressesReceiver(5, 0, 0, 300), 0);  // never for the holder
    BallHolder = 16;
    EXPECT_EQ(actOppPressesReceiver(5, 0, 0, 300), 0);  // a holder who faces away
    o->facing = 16384 + 31 * 256;
    EXPECT_EQ(actOppPressesReceiver(5, 0, 0, 300), 1);
    o->runSpeed = 5889;  // a fast opponent who runs the person's way
    EXPECT_EQ(actOppPressesReceiver(5, 0, 0, 300), 0);
}

TEST_F(ChaseDecide, CutOffStartsAt64AndNeverPasses4096) {
    PersonRecord* r = &mtPersons[16];
    mtBall->dir = 0;  // half a turn off the goalward line: no turn toward it
    ballAt(0.0f, 0.0f);
    BallHolder = 16;
    r->pos[0] = 0.0f;
    r->pos[2] = 0.0f;
    // Standing on the first point: the start value.
    p->pos[0] = -64.0f;
    p->pos[2] = 0.0f;
    p->angleToBall = 32768;  // the ball toward the own goal's line
    p->runSpeed = 0;
    EXPECT_EQ(st22CutOffDistance(5, 16, 80), 64);
    // Far off the line, the search runs to its end and is capped.
    p->pos[0] = 0.0f;
    p->pos[2] = 8000.0f;
    p->angleToBall = 16384 + 32768;  // 64 off the goalward line
    const int32_t far = st22CutOffDistance(5, 16, 80);
    EXPECT_GT(far, 64);
    EXPECT_LE(far, 4096);
    EXPECT_EQ(st22CutOffDistance(5, 16, 4000), 4096);
    // Behind the ball (the goal line half a turn from it): 64 at once.
    p->angleToBall = 32768 - 119 * 256;
    EXPECT_GT(st22CutOffDistance(5, 16, 4000), 64);
    p->angleToBall = 32768 - 120 * 256;
    EXPECT_EQ(st22CutOffDistance(5, 16, 4000), 64);
}

TEST_F(ChaseDecide, CutOffGrowsWithTheRunnersLead) {
    PersonRecord* r = &mtPersons[16];
    mtBall->dir = 0;
    ballAt(0.0f, 0.0f);
    BallHolder = 16;
    r->pos[0] = 0.0f;
    r->pos[2] = 0.0f;
    p->angleToBall = 32768;
    p->runSpeed = 5120;  // 20 units a step
    // Standing 600 back on the goalward line he meets the search point where
    // 20 x k + 96 covers the gap: the farther away, the longer the search.
    p->pos[0] = -600.0f;
    p->pos[2] = 300.0f;
    const int32_t nearer = st22CutOffDistance(5, 16, 16);
    p->pos[2] = 1500.0f;
    const int32_t farther = st22CutOffDistance(5, 16, 16);
    EXPECT_EQ(nearer, 64 + 16 * 9);   // stops at k = 20 frames, 208 along the line
    EXPECT_EQ(farther, 64 + 16 * 31); // never reached: the search's last point
    p->runSpeed = 10240;               // twice as fast cuts him off sooner
    EXPECT_LT(st22CutOffDistance(5, 16, 16), farther);
}

// Beside the pitch the search compares squared distances with
// ((k + e)^2 + 32) x 2048, e being the runner's distance to a free ball's
// meet point / 32. For a runner 46120 off (e = 1441) that bound passes 32 bits
// at k = 8 frames (1449^2 x 2048 is about 4.3e9): the person 35000 off the
// point is within it and the search stops there (three steps of 80 on from
// 64). Cut to 32 bits the bound would wrap to about 5e6 and the search run on.
TEST_F(ChaseDecide, CutOffBoundBesideThePitchIsNotCutTo32Bits) {
    PersonRecord* r = &mtPersons[16];
    ASSERT_EQ(plSteps(2), 2);
    ASSERT_EQ(plSteps(8), 8);
    mtBall->dir = 0;  // half a turn off the goalward line: no turn toward it
    ballAt(0.0f, 0.0f);
    BallHolder = 0;
    mtBall->meetX = 30120.0f;  // the search starts from the meet point, off the pitch
    mtBall->meetZ = 0.0f;
    r->pos[0] = -16000.0f;
    r->pos[2] = 0.0f;
    p->pos[0] = -5000.0f;
    p->pos[2] = 0.0f;
    p->angleToBall = 32768;
    p->runSpeed = 0;  // 20 units a step
    EXPECT_EQ(st22CutOffDistance(5, 16, 80), 64 + 3 * 80);
}

}  // namespace
