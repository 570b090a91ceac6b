// The header state: no strike before frame 12, the strike on contact, the
// backward and diving headers' limits, the lift by the height of the ball
// against the head, and the landing steps.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/aerial/header.h"
#include "match/core/framepoint.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;

class Header : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {118, 119, 121, 125, 613}) motion(m, 40, 16);
        mtPushLastToucher(9);
    }
    // State 34 step 1 in motion m at the frame, the meeting planned at contact;
    // the ball on the head (or off it by gap along z), arriving at speed bs.
    PersonRecord& heading(int m, float frame, int contact, float gap = 0.0f, int32_t bs = 12000) {
        PersonRecord& p = place(kP, 5000, 0, 0, 0, 3000);
        p.actionState = ACT_34_HEADER;
        p.actionStep = 1;
        p.auxDir = uint16_t(contact);
        p.stateWordC = 16;
        p.kickDir = 0;
        play(kP, m, frame);
        mtMotionContactPoint(&p, m, int(frame), p.facing, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0];
            mtBall->predY[i] = BodyPoint[1];
            mtBall->predZ[i] = BodyPoint[2] + gap;
        }
        mtBall->pos[0] = BodyPoint[0];
        mtBall->pos[1] = BodyPoint[1];
        mtBall->pos[2] = BodyPoint[2] + gap;
        mtBall->dir = 32768;  // coming at him
        mtBall->speed = bs;
        mtBall->state = 1;
        return p;
    }
};

TEST_F(Header, StruckFromFrameTwelveOnContact) {
    struct Case {
        const char* name;
        float frame;
        int contact;
        float gap;
        bool struck;
    };
    const Case cases[] = {
        {"frame 11 at the planned contact", 11, 11, 0, false},
        {"frame 12 at the planned contact", 12, 12, 0, true},
        {"closing in before the planned frame", 12, 16, 0, true},
        {"the head off the ball", 12, 12, 80, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = heading(121, c.frame, c.contact, c.gap);
        st34Header(kP);
        EXPECT_EQ(mtBall->state == 4, c.struck) << c.name;
        if (c.struck) {
            EXPECT_GE(mtBall->speed, 10000) << c.name;
            // Aimed along the facing: the right-foot header 121 plays it at
            // most 4096 off its natural line 6144 to the right.
            EXPECT_EQ(p.wantDir, 65536 - 2048) << c.name;
        }
        // At the planned frame the body starts down whether or not it met the ball.
        EXPECT_EQ(p.actionStep, c.frame >= 12 && c.frame == c.contact ? 2 : 1) << c.name;
    }
}

TEST_F(Header, BackwardAndDivingHeaderLimits) {
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        for (int32_t bs : {9000, 17000}) {
            SetUp();
            PersonRecord& p = heading(119, 12, 12, 0, bs);
            p.runSpeed = 5000;  // running on along the aim: the power the caps hold back
            mtSetRandomSeed(seed);
            st34Header(kP);
            ASSERT_EQ(mtBall->state, 4);
            EXPECT_LE(mtBall->speed, bs + (bs > 16384 ? 4096 : 8192)) << seed << " " << bs;
        }
        SetUp();
        heading(613, 12, 12, 0, 4000);
        mtSetRandomSeed(seed);
        st34Header(kP);
        ASSERT_EQ(mtBall->state, 4);
        // The lift routine caps at 48, then the dive lifts it to 32..64.
        EXPECT_LE(mtBall->vertSpeed, -32.0f * 188.0f) << seed;
        EXPECT_GE(mtBall->vertSpeed, -64.0f * 188.0f) << seed;
    }
}

// A header struck off the motion's event frame loses a tenth of its power
// before the random cut: from the same seeds the off-event headers (frame
// 12, the meeting planned there) leave slower than those at the event
// frame 16, by about that tenth on the whole. (Everything else is alike:
// the ball lies on the head in both.)
TEST_F(Header, StruckOffTheEventFrameLosesATenth) {
    int64_t on = 0, off = 0;
    int slower = 0;
    constexpr int kSeeds = 48;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        int32_t speed[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            SetUp();
            heading(121, k == 0 ? 16.0f : 12.0f, k == 0 ? 16 : 12);
            mtSetRandomSeed(seed);
            st34Header(kP);
            ASSERT_EQ(mtBall->state, 4) << seed << (k == 0 ? " at the event" : " off it");
            speed[k] = mtBall->speed;
        }
        on += speed[0];
        off += speed[1];
        if (speed[1] < speed[0]) slower++;
    }
    // The random cut that follows draws from the smaller power, so a seed
    // may now and then leave the off-event header as fast.
    EXPECT_GT(slower, kSeeds * 3 / 4);
    EXPECT_NEAR(double(off) / double(on), 0.9, 0.04);
}

TEST_F(Header, LiftFollowsTheBallAgainstTheHead) {
    struct Case {
        const char* name;
        float above;      // the ball's height over the head point
        float vertSpeed;  // the ball's own
        int32_t lo, hi;
    };
    const Case cases[] = {
        {"a ball well above the head goes up", 30, 0, 24, 47},
        {"a ball well below goes down hard", -40, 0, -99, -32},
        {"a ball a little below goes down by half of it", -16, 0, -99, -8},
        {"level with a fast falling ball", 0, 3100, -13, -8},
        {"level with a fast rising ball", 0, -3100, 8, 13},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SetUp();
            PersonRecord& p = heading(121, 12, 12);
            p.oppGoalDist2 = 4000u * 4000u;
            mtBall->predY[0] = BodyPoint[1] - c.above;
            mtBall->vertSpeed = c.vertSpeed;
            mtBall->dir = 0;  // toward the aim
            mtSetRandomSeed(seed);
            const int32_t lift = actHeaderLift(kP, 0);
            EXPECT_GE(lift, c.lo) << c.name << " " << seed;
            EXPECT_LE(lift, c.hi) << c.name << " " << seed;
        }
    }
}

TEST_F(Header, ComingDownAndLanding) {
    heads[118].h.sectionEnd = 12;  // the play section ends at frame 24
    PersonRecord& p = heading(118, 20, 30, 400);
    p.actionStep = 2;
    p.pos[1] = -40.0f;
    p.velY = -10.0f;
    p.runSpeed = 4000;
    st34Header(kP);
    EXPECT_EQ(p.actionStep, 2);
    EXPECT_EQ(p.runSpeed, 3920);         // 98 in 100 a frame
    EXPECT_FLOAT_EQ(p.pos[1], -30.0f);  // the landing speed taken whole
    ctrl[kP].frame = 24;
    st34Header(kP);
    EXPECT_EQ(p.actionStep, 3);
    EXPECT_EQ(p.pos[1], 0.0f);
    EXPECT_EQ(p.motionSpeed, 3920 * 98 / 100 * 95 / 100);
    // Landed: a plain motion slows the man down.
    const int32_t before = p.runSpeed;
    ctrl[kP].frame = 30;
    st34Header(kP);
    EXPECT_EQ(p.runSpeed, before * 9 / 10);
}

TEST_F(Header, VelocityClampsAndLateReceive) {
    PersonRecord& p = mtPersons[kP];
    for (float v : {-600.0f, 600.0f, 100.0f}) {
        p.velY = v;
        actClampVelY512(kP);
        EXPECT_EQ(p.velY, v < -512 ? -512.0f : v > 512 ? 512.0f : v);
    }
    sysMotionBankPtr->baseFrameStep = 2.0f;
    p.velY = -11.0f;
    actClampVelYToStep(kP);
    EXPECT_EQ(p.velY, -10.0f);
    p.velY = 5.0f;
    actClampVelYToStep(kP);
    EXPECT_EQ(p.velY, 4.0f);
    for (uint16_t kind : {4, 8}) {
        mtBall->touchKind = kind;
        EXPECT_EQ(actTryLateReceive(kP), 0) << kind;
    }
}

}  // namespace
