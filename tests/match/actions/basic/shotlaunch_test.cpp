// The shot launch: the speed range at its edges, the full gauge of the forced
// shot, the draws of a seeded shot, and the shot state's strike at the step's
// contact frame.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/handlers.h"
#include "match/actions/shot/shotstate.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/setup.h"
#include "match/core/shotclock.h"
#include "match/teamai/kickhelpers.h"
#include "support/shotsetup.h"

namespace {

class ShotLaunch : public ShotSetup {
protected:
    void SetUp() override {
        ShotSetup::SetUp();
        p->actionState = ACT_4_SHOT;
        p->actionStep = 34;
        layBall(8100.0f, -28.0f, 0.0f);
    }
    // The striking foot's last point on the ball.
    static void footAtBall() {
        BodyPoint[0] = mtBall->pos[0];
        BodyPoint[1] = mtBall->pos[1];
        BodyPoint[2] = mtBall->pos[2];
    }
    // One launch from a fresh ball at the kicker's feet.
    int32_t launch(int32_t power, uint32_t seed, int32_t lift = 8) {
        layBall(8100.0f, -28.0f, 0.0f);
        mtBall->speed = 0;
        mtBall->curveCounter = 0;
        footAtBall();
        mtSetRandomSeed(seed);
        actShotLaunch(5, power, 0, lift);
        return mtBall->speed;
    }
};

// The speed never leaves 8192..45056: from no power and no run to a full
// gauge, the hardest power and a huge base speed, for every sub-kind and for
// the forced shot.
TEST_F(ShotLaunch, SpeedStaysInRangeAtTheEdges) {
    struct Case {
        const char* name;
        uint8_t state, subKind, gauge;
        int32_t power;
        uint16_t base;
        uint8_t hurried;
        int32_t lo, hi;  // where the case must land inside the range
    };
    const Case cases[] = {
        // A weak shot is lifted to the kick motions' least speed, 12288.
        {"no power, empty gauge", 4, 0, 0, 0, 0, 0, 12288, 12288},
        {"no power, hurried", 4, 0, 0, 0, 0, 1, 12288, 12288},
        {"hardest power, huge base", 4, 0, 128, 400, 60000, 0, 45056, 45056},
        {"hardest power, huge base, hurried", 4, 0, 128, 400, 60000, 1, 45056, 45056},
        {"middle power", 4, 0, 64, 240, 0, 0, 8192, 45056},
        // A player as the match sets him up, at the shot state's powers: a
        // shot, not a pass.
        {"set-up base, full gauge", 4, 0, 128, 224, MT_KICK_BASE_SPEED, 0, 16384, 45056},
        {"set-up base, forced shot", 251, 0, 0, 212, MT_KICK_BASE_SPEED, 0, 16384, 45056},
        {"lofted, empty gauge", 4, 1, 0, 0, 0, 0, 8192, 45056},
        {"lofted, full gauge", 4, 1, 128, 400, 60000, 0, 8192, 45056},
        {"chip, full gauge", 4, 2, 128, 400, 60000, 0, 8192, 45056},
        {"forced shot, no power", 251, 0, 0, 0, 0, 0, 12288, 12288},
        {"forced shot, hardest power", 251, 0, 0, 400, 60000, 0, 45056, 45056},
    };
    for (const Case& c : cases) {
        for (uint32_t k = 0; k < 8; ++k) {
            p->actionState = c.state;
            p->kickAlter = c.subKind;
            p->kickPower = c.gauge;
            p->kickBaseSpeed = c.base;
            p->passFlags = c.hurried;
            const int32_t v = launch(c.power, spreadSeed(k));
            EXPECT_GE(v, 8192) << c.name << " seed " << k;
            EXPECT_LE(v, 45056) << c.name << " seed " << k;
            EXPECT_GE(v, c.lo) << c.name << " seed " << k;
            EXPECT_LE(v, c.hi) << c.name << " seed " << k;
            EXPECT_EQ(mtBall->state, BALL_RELEASED) << c.name;
            EXPECT_EQ(ShotClock, taiFramesToSteps(200)) << c.name;
        }
    }
}

// The forced shot takes the full gauge whatever the person's gauge holds:
// the same seed gives the same ball; in state 4 the gauge changes it.
TEST_F(ShotLaunch, ForcedShotUsesTheFullGauge) {
    p->kickBaseSpeed = 20000;
    p->actionState = ACT_251_FORCED_SHOT;
    p->kickPower = 0;
    const int32_t empty = launch(256, kSeed);
    EXPECT_GT(empty, 12288);  // above the floor, where the gauge would show
    p->actionState = ACT_251_FORCED_SHOT;
    p->kickPower = 128;
    EXPECT_EQ(launch(256, kSeed), empty);
    p->actionState = ACT_4_SHOT;
    p->actionStep = 34;
    p->kickPower = 0;
    const int32_t shotEmpty = launch(256, kSeed);
    p->actionState = ACT_4_SHOT;
    p->kickPower = 128;
    EXPECT_NE(launch(256, kSeed), shotEmpty);
}

// A seeded shot replays: the same draws, the same flight.
TEST_F(ShotLaunch, SeededShotReplaysDrawsAndBall) {
    struct Run {
        int draws;
        int32_t speed;
        uint16_t dir;
        float vy;
        int32_t spin;
    };
    auto once = [&] {
        p->actionState = ACT_4_SHOT;
        p->actionStep = 34;
        p->kickAlter = 0;
        p->kickPower = 72;
        p->kickBaseSpeed = 2048;
        launch(264, kSeed);
        return Run{drawsBetween(kSeed, mtGetRandomSeed()), mtBall->speed, mtBall->dir, mtBall->vertSpeed, mtBall->spin};
    };
    const Run a = once();
    const Run b = once();
    EXPECT_GT(a.draws, 20);  // the power shot draws at every rule it passes
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.dir, b.dir);
    EXPECT_EQ(a.vy, b.vy);
    EXPECT_EQ(a.spin, b.spin);
}

// The chip's backspin comes from a negative bound: -64 less a draw of -63..0.
TEST_F(ShotLaunch, ChipBackspinFromNegativeBound) {
    for (uint32_t k = 0; k < 16; ++k) {
        p->actionState = ACT_4_SHOT;
        p->kickAlter = 2;
        p->kickPower = 64;
        launch(256, spreadSeed(k));
        // The common end leaves the curve words alone for the chip.
        EXPECT_GE(mtBall->spin, -64) << k;
        EXPECT_LE(mtBall->spin, -1) << k;
    }
}

// The outside-foot choice is open only for a shot turned less than 10240
// from its aim to its meet direction, the signed turn the shot start left; a
// leftover in the contact word (a receive run's 32767, a cross's facing) must
// not close it, nor a small word open it. Open: the ability chance is drawn.
TEST_F(ShotLaunch, OutsideFootOnlyForASmallTurnOfTheShot) {
    struct Case {
        int32_t turn, stale;
        bool open;
    };
    const Case cases[] = {
        {0, 32767, true}, {10239, 32767, true}, {-12000, 32767, true},
        {10240, 0, false}, {24576, 0, false},
    };
    for (const Case& c : cases) {
        p->stateWordC = uint32_t(c.turn);
        p->contactDist = c.stale;
        mtSetRandomSeed(kSeed);
        actShotOutsideFoot(5, 0);
        EXPECT_EQ(drawsBetween(kSeed, mtGetRandomSeed()) > 0, c.open) << "turn " << c.turn;
    }
}

// The shot state: a step strikes once at its contact frame (step 34: frame
// 16) and the ball leaves toward +x.
class ShotSteps : public ShotLaunch {
protected:
    int strikes = 0, strikeFrame = -1;
    void play(int frames) {
        int32_t before = mtBall->speed;
        for (int f = 0; f < frames; ++f) {
            const float fr = motion.frame;
            actShotState(5);
            if (mtBall->speed != before && mtBall->speed > 0) {
                ++strikes;
                strikeFrame = int(fr);
                before = mtBall->speed;
            }
            footAtBall();
            sysMotionStep(&motion);
        }
    }
};

TEST_F(ShotSteps, StepStrikesOnceAtItsContactFrame) {
    struct Case {
        uint16_t step;
        int contact;
    };
    const Case cases[] = {{34, 16}, {16, 24}, {21, 16}, {18, 10}};
    for (const Case& c : cases) {
        strikes = 0;
        strikeFrame = -1;
        layBall(8100.0f, -28.0f, 0.0f);
        mtBall->speed = 0;
        sysMotionStart(&motion, 240, 0);
        p->actionState = ACT_4_SHOT;
        p->actionStep = c.step;
        p->kickAlter = 0;
        p->strikeSpeed = 264;
        p->heldWord = p->commandWord = 0;
        play(40);
        EXPECT_EQ(strikes, 1) << "step " << c.step;
        EXPECT_EQ(strikeFrame, c.contact) << "step " << c.step;
        EXPECT_GE(mtBall->speed, 8192) << "step " << c.step;
        EXPECT_LT(mtAngleDiff(mtBall->dir, 0), 8192u) << "toward the goal at +x, step " << c.step;
    }
}

// The gauge never passes 128 at the end of a frame, however long the button is held.
TEST_F(ShotSteps, GaugeCappedAt128) {
    sysMotionStart(&motion, 240, 0);
    p->actionState = ACT_4_SHOT;
    p->actionStep = 0;
    p->heldWord = 0x8000u;
    BallHolder = 7;  // someone else holds it: the held button keeps the shooter waiting
    for (int f = 0; f < 30; ++f) {
        actShotState(5);
        EXPECT_LE(p->kickPower, 128) << f;
        if (p->actionState != ACT_4_SHOT) break;
    }
    BallHolder = 0;
}

// Step 21 asks for the late challenge after frame 20: an opponent running in
// who comes within reach at frame 21 knocks the shooter down there; one who
// came within reach at frame 20 was already at him when the check began.
TEST_F(ShotSteps, LateChallengeAfterTheStepsBlockFrame) {
    constexpr int kOpp = 14;
    const float perFrame = 5000.0f / 256.0f;
    for (int arrive : {20, 21, 26}) {
        layBall(8100.0f, -28.0f, 0.0f);
        mtBall->speed = 0;
        sysMotionStart(&motion, 240, 0);
        motion.active = 1;  // the shooter in play, so the challenge may knock him down
        p->actionState = ACT_4_SHOT;
        p->actionStep = 21;
        p->strikeSpeed = 264;
        p->heldWord = p->commandWord = 0;
        p->vel[0] = p->vel[1] = 0.0f;
        presentPerson(kOpp);
        PersonRecord& o = mtPersons[kOpp];
        sysMotionStart(&others[kOpp], 17, 0);
        o.actionState = ACT_1_RUN;
        o.facing = o.moveDir = 32768;
        o.runSpeed = 5000;
        o.vel[0] = -perFrame;
        o.vel[1] = 0.0f;
        mtPersonSquad(&o)->ability[1] = 127;  // steadier than the shooter: the contest goes his way
        // 182 from the shooter at the arrival frame, 201.5 a frame before.
        const float x0 = p->pos[0] + 182.0f + perFrame * float(arrive);
        int downAt = -1;
        for (int f = 0; f < 40 && p->actionState == ACT_4_SHOT; ++f) {
            o.pos[0] = x0 - perFrame * float(f);
            o.pos[2] = 0.0f;
            refresh();
            const int fr = int(motion.frame);
            actShotState(5);
            if (p->actionState == ACT_16_KNOCKED_DOWN) downAt = fr;
            footAtBall();
            sysMotionStep(&motion);
        }
        EXPECT_EQ(downAt, arrive > 20 ? arrive : -1) << "arriving at frame " << arrive;
        if (arrive > 20) { EXPECT_EQ(p->strikerIndex, kOpp) << arrive; }
        p->actionState = ACT_4_SHOT;
        p->strikerIndex = 255;
        o.pos[0] = -9000.0f;
    }
}

// States 4 and 251 are served by the shot handler.
TEST(ShotHandlers, StatesFourAnd251Registered) {
    EXPECT_EQ(actStateHandler(ACT_4_SHOT), &actShotState);
    EXPECT_EQ(actStateHandler(ACT_251_FORCED_SHOT), &actShotState);
}

}  // namespace
