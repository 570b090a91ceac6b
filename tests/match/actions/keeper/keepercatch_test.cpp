// Saves: the ball glancing off a body, the keeper's save and catch events,
// the catch itself and the lift of a parry.
#include <gtest/gtest.h>

#include "match/actions/keeper/keepercatch.h"
#include "match/actions/pass/passkick.h"
#include "match/core/keeperrelease.h"
#include "match/core/framepoint.h"
#include "match/core/later.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;    // an outfielder of side 0
constexpr int kKeeper = 1;

class Saves : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        SaveEventFlag = SaveEventLevel = CatchEventFlag = CatchEventLevel = 0;
        LastKickKind = 255;
        BallRecord& b = *mtBall;
        b.pos[0] = -9000.0f;
        b.pos[1] = -100.0f;
        b.pos[2] = 7000.0f;
        b.dir = 0;
        b.vertSpeed = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = -9000.0f + float(i);
            b.predY[i] = -100.0f;
            b.predZ[i] = 7000.0f;
        }
    }
};

// Worked by hand: kind 3 keeps 9/10 of 10000 = 9000; along its own way
// the ball loses nothing to the turn; lift 10 wants -1880 against a flat
// ball, so it loses 1880 x 7 / 10 = 1316; + 500 asked: 8184.
TEST_F(Saves, DeflectionKeepsSpeedLosesTurnAndLift) {
    mtBall->speed = 10000;
    mtSetRandomSeed(99);
    actDeflectBall(kP, 0, 10, 500, 3);
    EXPECT_EQ(mtBall->speed, 8184);
    EXPECT_EQ(mtBall->dir, 0);
    EXPECT_FLOAT_EQ(mtBall->vertSpeed, -1880.0f);
    EXPECT_EQ(drawsSince(99), 5) << "turn loss, curve rate, curve and its spread (two)";
    EXPECT_EQ(mtBall->curveSide, 1);
    EXPECT_GE(mtBall->curveCounter, 34);
    EXPECT_LE(mtBall->curveCounter, 67);
    EXPECT_LE(mtBall->spin, -1024 + 512);
    EXPECT_EQ(LastToucherHistory[0], kP);
    EXPECT_EQ(mtPlayCase->current.code, 6u) << "the contact is noted";

    // A quarter turn (64/256) of a fast ball long untouched: the loss
    // (r + 5) x 64 / 10 is not halved; a soft kind (0) keeps 60..89 %.
    for (uint32_t seed : {3u, 500u}) {
        SetUp();
        mtBall->speed = 10000;
        mtBall->vertSpeed = 0.0f;
        BallTouchTimer = 100.0f;
        mtSetRandomSeed(seed);
        const int32_t keep = mtRandom(30), r = mtRandom(6);
        const int32_t kept = 10000 * (60 + keep) / 100;
        const int32_t loss = (r + 5) * 64 / 10;
        const int32_t want = kept * 128 / (loss + 128);
        mtSetRandomSeed(seed);
        actDeflectBall(kP, 16384, 0, 0, 0);
        EXPECT_EQ(mtBall->speed, want) << "seed " << seed;
        EXPECT_EQ(mtBall->curveSide, 0) << "the ball turned to its left";
        EXPECT_EQ(drawsSince(seed), 6);
        // The same just after a touch: the loss is halved.
        SetUp();
        mtBall->speed = 10000;
        BallTouchTimer = 8.0f;
        mtSetRandomSeed(seed);
        actDeflectBall(kP, 16384, 0, 0, 0);
        EXPECT_EQ(mtBall->speed, kept * 128 / (loss / 2 + 128)) << "seed " << seed;
    }
}

TEST_F(Saves, DeflectionLimitsAndTheLandingPoint) {
    // A slow ball sent back keeps half its speed whatever is asked.
    mtBall->speed = 300;
    actDeflectBall(kP, 32768, 0, -5000, 3);
    EXPECT_EQ(mtBall->speed, 150);
    // 18432 at most; the lift at most 80.
    SetUp();
    mtBall->speed = 20000;
    actDeflectBall(kP, 0, 200, 20000, 3);  // 18000 - 10528 for the steep lift + 20000
    EXPECT_EQ(mtBall->speed, 18432);
    EXPECT_FLOAT_EQ(mtBall->vertSpeed, -80.0f * 188.0f);
    // Lift below 16 forgets the landing point; 16 keeps the flight's.
    SetUp();
    mtBall->speed = 8000;
    actDeflectBall(kP, 0, 15, 0, 3);
    EXPECT_EQ(BallLandingPoint[0], BALL_POINT_NONE);
    SetUp();
    mtBall->speed = 8000;
    actDeflectBall(kP, 0, 16, 0, 3);
    EXPECT_NE(BallLandingPoint[0], BALL_POINT_NONE);
}

TEST_F(Saves, SaveEventOfAHardBallReachingTheKeeper) {
    struct Case {
        const char* name;
        uint8_t state;
        int32_t speed;
        uint8_t kick;
        uint16_t motion;
        uint8_t flag, level;
    };
    const Case cases[] = {
        {"16384 is not hard", 130, 16384, 255, 0, 0, 0},
        {"not in a keeper state", 127, 30000, 255, 0, 0, 0},
        {"20000: 27 + 3616 / 1536", 130, 20000, 255, 0, 1, 29},
        {"after a kick of kind 8", 130, 20000, 8, 0, 1, 39},
        {"40000 stops at 40", 130, 40000, 255, 0, 1, 40},
        {"a dive save motion 620", 130, 20000, 255, 620, 1, 70},
        {"dive save 997", 130, 20000, 255, 997, 1, 70},
        {"978 is not one", 130, 20000, 255, 978, 1, 29},
    };
    for (const Case& c : cases) {
        SaveEventFlag = SaveEventLevel = 0;
        mtPersons[kKeeper].actionState = c.state;
        play(kKeeper, c.motion, 0.0f);
        mtBall->speed = c.speed;
        LastKickKind = c.kick;
        actNoteKeeperSave(kKeeper);
        EXPECT_EQ(SaveEventFlag, c.flag) << c.name;
        EXPECT_EQ(SaveEventLevel, c.level) << c.name;
    }
    // A keeper's deflection notes the save first; an outfielder's never.
    SaveEventFlag = 0;
    mtPersons[kP].actionState = GK_130_READY;
    mtBall->speed = 20000;
    actDeflectBall(kP, 0, 0, 0, 3);
    EXPECT_EQ(SaveEventFlag, 0);
    mtBall->speed = 20000;
    actDeflectBall(kKeeper, 0, 0, 0, 3);
    EXPECT_EQ(SaveEventFlag, 1);
}

TEST_F(Saves, CatchEventByPaceAndArrival) {
    struct Case {
        const char* name;
        uint16_t flight;
        int32_t speed;
        float timer;
        uint8_t flag, level;
    };
    const Case cases[] = {
        {"a hard shot: 2 + 3072 / 1536", 4, 25600, 100, 1, 4},
        {"at 22529", 4, 22529, 100, 1, 2},
        {"at 22528 and long on its way", 4, 22528, 100, 0, 0},
        {"arrived within 80: + (80 - 40) / 16", 4, 25600, 40, 1, 6},
        {"a slow shot arrived at once", 4, 8000, 0, 1, 7},
        {"not a shot", 2, 30000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        CatchEventFlag = 9;
        mtBall->touchKind = c.flight;
        mtBall->speed = c.speed;
        BallTouchTimer = c.timer;
        kpCatchBall(kKeeper);
        EXPECT_EQ(CatchEventFlag, c.flag) << c.name;
        if (c.flag) {
            EXPECT_EQ(CatchEventLevel, c.level) << c.name;
        }
        EXPECT_FLOAT_EQ(BallFreeTime, 60.0f);
        EXPECT_EQ(KickMomentTimer, 16u);
        EXPECT_EQ(BallTouchTimer, 0.0f);
    }
    // A keeper already holding it: no event, no timers.
    SetUp();
    BallOwner = kKeeper;
    CatchEventFlag = 9;
    BallTouchTimer = 33.0f;
    kpCatchBall(kKeeper);
    EXPECT_EQ(CatchEventFlag, 9);
    EXPECT_EQ(BallTouchTimer, 33.0f);
}

TEST_F(Saves, CatchHoldsTheBallAtItsNextPoint) {
    const int team = mtPersons[kKeeper].team & 1;
    for (uint16_t m : {601, 969, 602}) {
        SetUp();
        play(kKeeper, m, 0.0f);
        mtPlayCase->current.code = 0;
        KeeperReleaseKind = 3;
        mtPersons[kKeeper].stateWordE = 77;
        SideOutOfPossession[team] = 1;
        mtBall->speed = 9000;
        kpCatchBall(kKeeper);
        EXPECT_EQ(BallOwner, kKeeper);
        EXPECT_EQ(BallHolder, kKeeper);
        EXPECT_EQ(LastToucherHistory[0], kKeeper);
        EXPECT_EQ(SideOutOfPossession[team], 0);
        EXPECT_EQ(SideOutOfPossession[team ^ 1], 1);
        EXPECT_EQ(mtBall->state, BALL_HELD);
        EXPECT_EQ(mtBall->pos[0], mtBall->predX[0]) << "at the next point of its path";
        EXPECT_EQ(mtBall->holdSmoothing, m == 602 ? 7 : 0) << m;
        EXPECT_EQ(mtPlayCase->current.code, 7u) << "the keeper's play is noted";
        EXPECT_EQ(mtPersons[kKeeper].stateWordE, 0) << "the held-frames count starts again";
        EXPECT_EQ(KeeperReleaseKind, 0);
    }
    // A ball already held is not noted again.
    SetUp();
    mtBall->state = BALL_HELD;
    mtPlayCase->current.code = 3;
    kpCatchBall(kKeeper);
    EXPECT_EQ(mtPlayCase->current.code, 3u);
}

// k = velY / 188 truncated.
TEST_F(Saves, ParryLiftByClimbAndHeight) {
    struct Case {
        const char* name;
        float vy, y;
        int32_t speed;
        int32_t lo, hi;
        int draws;
    };
    const Case cases[] = {
        // k = -21: spread(-5) - k.
        {"climbing hard, high, not fast", -4000, -400, 15000, 16, 26, 2},
        // -((r + 80) x -21 / 100): 16..41.
        {"climbing hard, high, fast", -4000, -400, 25000, 16, 41, 1},
        // k = -5 + spread(15000 / 192 = 78).
        {"gentle and low", -1000, -100, 15000, -64, 64, 2},
        // k = -30 away from 0 by up to 15.
        {"climbing hard but low", -5640, -100, 15000, -45, -30, 1},
        // k = 40 dropping: 40..55.
        {"dropping fast", 7520, -100, 15000, 40, 55, 1},
        // k = -74: limited to -64.
        {"steep climb at head height", -14000, -100, 15000, -64, -64, 1},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {5u, 1234u, 98765u}) {
            mtBall->vertSpeed = c.vy;
            mtBall->pos[1] = c.y;
            mtBall->speed = c.speed;
            mtSetRandomSeed(seed);
            const int32_t v = kpParryLift();
            EXPECT_GE(v, c.lo) << c.name;
            EXPECT_LE(v, c.hi) << c.name;
            EXPECT_EQ(drawsSince(seed), c.draws) << c.name;
        }
    }
}

// The parry places the ball between the two hands: the point the reach
// test left in BodyPoint and the keeper's motion contact point now; a ball
// turned by 64/256 or more goes to the second one. The curve takes the
// parry's side and the landing point is the ball's meet point.
TEST_F(Saves, ParryBetweenTheHandsCurvingToItsSide) {
    struct Case {
        const char* name;
        uint16_t prevDir;
        float vy;
        bool between;
        uint16_t curveSide;
    };
    const Case cases[] = {
        {"a small turn, climbing hard", 60 << 8, -4000, true, 1},
        {"a big turn, dropping", 65536 - (64 << 8), 1000, false, 0},
    };
    PersonRecord& k = place(kKeeper, -12000.0f, 100.0f, 0, 0, 0);
    play(kKeeper, 0, 0.0f);
    mtMotionContactPoint(&k, 0, 0, k.facing, 0);
    const float second[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
    const float first[3] = {second[0] + 40.0f, second[1] - 60.0f, second[2] + 20.0f};
    for (const Case& c : cases) {
        mtBall->pos[1] = -300.0f;
        mtBall->dir = 0;
        mtBall->prevDir = c.prevDir;
        mtBall->vertSpeed = c.vy;
        mtBall->meetX = 1234.7f;
        mtBall->meetZ = -55.2f;
        for (int i = 0; i < 3; ++i) BodyPoint[i] = first[i];
        kpParryBall(kKeeper);
        if (c.between) {
            EXPECT_FLOAT_EQ(mtBall->pos[0], (first[0] + second[0]) / 2) << c.name;
            EXPECT_FLOAT_EQ(mtBall->pos[2], (first[2] + second[2]) / 2) << c.name;
            EXPECT_FLOAT_EQ(mtBall->pos[1], (first[1] + second[1]) / 2) << c.name;
        } else {
            EXPECT_FLOAT_EQ(mtBall->pos[0], second[0]) << c.name;
            EXPECT_FLOAT_EQ(mtBall->pos[2], second[2]) << c.name;
            EXPECT_FLOAT_EQ(mtBall->pos[1], (second[1] - 300.0f) / 2) << c.name;
        }
        EXPECT_EQ(mtBall->curveSide, c.curveSide) << c.name;
        EXPECT_LE(mtBall->spin, -1024) << c.name;
        EXPECT_EQ(mtBall->state, BALL_RELEASED);
        EXPECT_EQ(mtBall->touchKind, 11);
        EXPECT_EQ(BallLandingPoint[0], 1234);
        EXPECT_EQ(BallLandingPoint[1], -55);
        EXPECT_EQ(SideOutOfPossession[k.team & 1], 1);
        EXPECT_EQ(SideOutOfPossession[(k.team & 1) ^ 1], 0);
    }
}

// The dive aims from the ball's point at the step toward the post of the
// flag's side, never more than 18432 off the line q to the keeper's side of
// the area; then turns toward q by 4096 + r(4096) (a slow ball: always).
// A ball low enough and coming along refDir gives 48, else the ball's
// difference to the aim + 2.
TEST_F(Saves, DiveAimAtTheNearPost) {
    PersonRecord& k = place(kKeeper, -13000.0f, 0.0f, 0, 0, 0);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = -12000.0f;
        mtBall->predY[i] = -28.0f;
        mtBall->predZ[i] = -500.0f;
    }
    mtBall->speed = 0;
    mtBall->dir = 32768;
    k.refDir = 32768;  // refDir along the ball
    k.flickPower = 32768;    // the kept direction's reverse is 0: far from the ball's way
    const uint32_t q = mtAngleTo(-13000.0f, 0.0f, -10400.0f, 8729.0f);
    const uint32_t post = mtAngleTo(-12000.0f, -500.0f, -13465.0f, -971.0f);
    ASSERT_GT(mtAngleDiff(post, q), 18432u) << "the post lies beyond the limit: the aim is held at it";
    const uint32_t held = (q - 18432u) & 0xFFFFu;
    mtSetRandomSeed(21);
    mtChance(1);
    const int32_t turn = 4096 + mtRandom(4096);
    mtSetRandomSeed(21);
    EXPECT_EQ(kpDiveAim(kKeeper, 1, 5), 48);
    EXPECT_EQ(k.auxDir, uint16_t(held + uint32_t(turn)));
    EXPECT_EQ(drawsSince(21), 2);
    // A ball above the reach height (64 - 148 x 592 / 180 = -422): the difference + 2.
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -423.0f;
    mtSetRandomSeed(21);
    EXPECT_EQ(kpDiveAim(kKeeper, 1, 5), int32_t(mtAngleDiffAbs(32768, held)) + 2);
}

}  // namespace
