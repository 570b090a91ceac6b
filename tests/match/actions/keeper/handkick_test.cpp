// The keeper's kick from the hands: the motion his kicking style and his
// place choose, the launch at the motion's event frame with the speed, lift,
// curve and direction of the kick's row, the draw of the base lift in every
// frame before it, and the hand-back to ready at the motion's end.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/handkick.h"
#include "match/control/abilities.h"
#include "match/core/actionstates.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "support/keepers.h"

namespace {

constexpr int kEvent = 20;  // the event frame every kicking motion gets here

class KeeperHandKick : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        for (int m : {641, 642, 998, 999, 629, 344}) motion(m, 60, kEvent);
    }
    // Keeper 1 (a computer keeper) with the ball, kicking style k and kicking ability raw.
    PersonRecord& kicker(float x, uint32_t style, uint32_t kickAbility = 0, uint32_t foot = 0) {
        PersonRecord& k = place(1, x, 0.0f, 0, 0, 0);
        k.actionState = GK_148_KICK_FROM_HANDS;
        k.actionStep = 0;
        k.controlByte = 1;
        k.wantDir = k.facing = 0;
        SquadParamRecord* r = mtPersonSquad(&k);
        r->ability[0] = (r->ability[0] & ~(3u << 10) & ~1u) | (style << 10) | foot;
        ability(1, 4, 7, kickAbility);
        play(1, 344, 50.0f);
        BallOwner = BallHolder = 1;
        geometry();
        return k;
    }
};

TEST_F(KeeperHandKick, StyleAndPlaceChooseTheKick) {
    struct Case {
        float x;
        uint32_t style;
        int before;
        int motion;
        uint16_t step;
        float frame;
    };
    const Case cases[] = {
        {-11000.0f, 2, 344, 641, 16, 0.0f},  {-11000.0f, 3, 344, 641, 16, 0.0f},
        {-11000.0f, 0, 344, 999, 32, 0.0f},  {-11000.0f, 1, 344, 999, 32, 0.0f},
        {-11000.0f, 2, 629, 641, 16, 20.0f}, {-11000.0f, 0, 629, 999, 32, 32.0f},
        {-9000.0f, 2, 344, 642, 128, 0.0f},  {-9000.0f, 3, 629, 642, 128, 0.0f},
        {-9000.0f, 0, 344, 998, 145, 0.0f},  {-10009.0f, 1, 344, 999, 32, 0.0f},
    };
    for (const Case& c : cases) {
        PersonRecord& k = kicker(c.x, c.style, 0, 1);
        k.holdTimer = 0;
        play(1, c.before, 30.0f);
        mtBall->holdSmoothing = 0;
        gkState148KickFromHands(1);
        EXPECT_EQ(int(ctrl[1].motionId), c.motion) << c.x << " style " << c.style;
        EXPECT_EQ(k.actionStep, c.step) << c.x << " style " << c.style;
        EXPECT_EQ(ctrl[1].frame, c.frame) << c.x << " style " << c.style;
        EXPECT_EQ(ctrl[1].mirror, 1) << "the foot bit mirrors the kick";
        EXPECT_EQ(BallOwner, 1) << "the ball stays in his hands";
        EXPECT_EQ(k.holdTimer, c.step >= 128 ? gkkit::F(16) : 0);
    }
    // Wide of the box (|z| over 4648) counts as outside.
    PersonRecord& k = kicker(-11000.0f, 2);
    k.pos[2] = 4700.0f;
    gkState148KickFromHands(1);
    EXPECT_EQ(int(ctrl[1].motionId), 642);
}

// A computer keeper aims within 3072 of his clearing direction.
TEST_F(KeeperHandKick, ComputerAimSpreadAroundTheClearingDirection) {
    for (uint32_t seed : {1u, 99u, 12345u, 777777u}) {
        PersonRecord& k = kicker(-11000.0f, 2);
        k.refDir = 1000;
        mtSetRandomSeed(seed);
        gkState148KickFromHands(1);
        mtSetRandomSeed(seed);
        EXPECT_EQ(k.wantDir, uint16_t(1000 + mtRandomSpread(3072))) << seed;
    }
}

// The base lift is drawn in every kicking frame, also before the event frame;
// the ball stays in his hands until then.
TEST_F(KeeperHandKick, BaseLiftDrawnEachFrameBeforeTheKick) {
    for (uint16_t step : {uint16_t(16), uint16_t(32), uint16_t(128), uint16_t(145)}) {
        PersonRecord& k = kicker(-11000.0f, 2);
        const int m = step == 16 ? 641 : step == 32 ? 999 : step == 128 ? 642 : 998;
        play(1, m, float(kEvent - 6));
        k.actionStep = step;
        const int32_t speed = mtBall->speed = 0;
        mtSetRandomSeed(4242);
        gkState148KickFromHands(1);
        EXPECT_EQ(drawsSince(4242), 1) << step;
        EXPECT_EQ(BallOwner, 1) << step;
        EXPECT_EQ(mtBall->speed, speed);
    }
}

// The launch, by the kick's row: golden values replayed from the draws in
// the order the kick makes them.
TEST_F(KeeperHandKick, LaunchAtTheEventFrame) {
    struct Case {
        uint16_t step;
        int motion;
        uint32_t style;
        uint32_t kickAbility;  // raw
    };
    const Case cases[] = {
        {16, 641, 2, 0},   {16, 641, 3, 0},   {16, 641, 2, 127}, {128, 642, 2, 0}, {128, 642, 3, 127},
        {32, 999, 0, 0},   {32, 999, 1, 0},   {32, 999, 0, 127}, {145, 998, 0, 0}, {145, 998, 1, 127},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {5u, 31337u}) {
            PersonRecord& k = kicker(c.step == 128 || c.step == 145 ? -9000.0f : -11000.0f, c.style, c.kickAbility);
            play(1, c.motion, float(kEvent));
            ctrl[1].speed = 1.0f;
            k.actionStep = c.step;
            k.facing = k.wantDir = 2000;
            mtBall->speed = 0;
            const int32_t a = int32_t(plRescalePercent(c.kickAbility, 30));
            const bool punt = c.step == 16 || c.step == 128;
            // The replay.
            mtSetRandomSeed(seed);
            const int32_t base = punt ? 56 + mtRandom(8) : 44 + mtRandom(4);
            int32_t S;
            if (c.step == 16) S = a >= 80 ? 30640 + a : 30720;
            else if (c.step == 128) S = a >= 80 ? (a + 144) * 128 : 28672;
            else if (c.step == 32) S = 220 + (a >= 80 ? a - 80 : 0);
            else S = a >= 80 ? a + 140 : 220;
            const int32_t curveRate = punt ? -3584 - mtRandom(1024) : 0;
            const int32_t side = punt ? 0 : mtRandom(2);
            const int32_t curveTime = punt ? 128 - mtRandom(64) : 144 - mtRandom(48);
            const int32_t r = mtRandom(c.step == 128 ? 16 : 8);
            int32_t L = base + r;
            const int32_t s2 = c.step == 128 ? S + (r * -188) / 2 : S + (r * -188 / 128) / 2;
            int32_t V = punt ? s2 - (mtRandom(s2 >> 3) + mtRandomSpread(1536)) : s2 - mtRandom(s2 >> 3);
            if (punt && c.style == 3) L = L * 9 / 10, V = V * 11 / 10;
            if (!punt && c.style == 1) L = L * 13 / 10, V = V * 10 / 12;
            const uint16_t dir = uint16_t(2000 + mtRandomSpread(c.step == 16 ? 2048 : 4096));
            int32_t speed = V, lift = L;
            if (c.step == 16) speed = V + mtRandomSpread(1536);
            if (!punt) speed = (V + mtRandomSpread(12)) * 128, lift = 2 * L;

            mtSetRandomSeed(seed);
            gkState148KickFromHands(1);
            const BallRecord& b = *mtBall;
            EXPECT_EQ(b.speed, speed) << c.motion << " style " << c.style << " a " << a;
            EXPECT_FLOAT_EQ(b.vertSpeed, float(lift * -188)) << c.motion << " style " << c.style;
            EXPECT_EQ(b.dir, dir) << c.motion;
            EXPECT_EQ(b.curveCounter, uint16_t(curveTime)) << c.motion;
            EXPECT_EQ(b.curveSide, punt ? 0 : side) << c.motion;
            (void)curveRate;
            EXPECT_EQ(b.state, 4) << "the ball leaves his foot";
            EXPECT_EQ(BallOwner, 0);
            EXPECT_EQ(b.contactCountdown, gkkit::F(16));
            // The figures of the kicks: a punt near 30720 with a low lift, a
            // drop kick near 220 x 128 with twice the lift.
            if (c.step == 16 && c.style == 2 && a < 80) {
                EXPECT_GE(lift, 56);
                EXPECT_LE(lift, 70);
                EXPECT_GT(speed, 30720 - 30720 / 8 - 3 * 1536 - 100);
                EXPECT_LT(speed, 30720 + 3 * 1536);
            }
            if (c.step == 32 && c.style == 0 && a < 80) {
                EXPECT_GE(lift, 2 * 44);
                EXPECT_LE(speed, (220 + 12) * 128);
                EXPECT_GE(speed, (220 - 220 / 8 - 5 - 12) * 128);
            }
        }
    }
}

TEST_F(KeeperHandKick, MotionEndReturnsToReadyOrFieldStateAtASetPiece) {
    PersonRecord& k = kicker(-11000.0f, 0);
    play(1, 999, 59.0f);
    ctrl[1].playCount = MOTION_ENDED;
    k.actionStep = 32;
    gkState148KickFromHands(1);
    EXPECT_EQ(k.actionState, GK_130_READY);
    EXPECT_EQ(k.actionStep, 0);

    PersonRecord& k2 = kicker(-11000.0f, 0);
    play(1, 999, 59.0f);
    ctrl[1].playCount = MOTION_ENDED;
    k2.actionStep = 32;
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    gkState148KickFromHands(1);
    EXPECT_EQ(k2.actionState, ACT_51_CELEBRATION);
    EXPECT_EQ(k2.actionStep, 0);
}

}  // namespace
