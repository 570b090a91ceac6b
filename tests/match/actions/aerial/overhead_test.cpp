// The overhead kick: the start gates and plans, the strike back over the
// head at the planned frame (lofted for a ball at the foot, driven down for
// a lower one), and a miss that still lands the person.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/angles.h"
#include "match/core/random.h"

#include "match/actions/aerial/overhead.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/core/framepoint.h"
#include "match/teamai/strikecalls.h"
#include "support/meetanswer.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class Overhead : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtRandomReset();  // the shot's aim error is drawn: every run from the same stream
        mtFrameRateFactor = 256.0f;
        motion(689, 60, 30);
        motion(690, 60, 30);
        taiStrikeInterimReset();
        c9MeetAnswer(1);
        gate(90);
    }
    static void gate(uint32_t v) {
        SquadParamRecord* r = mtPersonSquad(&mtPersons[kP]);
        r->abilityBase[0] = (r->abilityBase[0] & ~(127u << 16)) | (v << 16);  // word 10 bits 16-22
    }
    // Back to the goal at +x, the ball hanging in front of him.
    PersonRecord& scene() {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 32768, 32768, 2000);
        p.topSpeed = 6000;
        p.actionState = ACT_1_RUN;
        geometry();
        p.oppGoalDist2 = 12000000;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 9700.0f;
            mtBall->predY[i] = -200.0f;
            mtBall->predZ[i] = 0.0f;
            mtBall->predVertSpeed[i] = 0;
        }
        mtBall->speed = 0x3001;
        mtBall->dir = 0;
        return p;
    }
};

TEST_F(Overhead, StartGates) {
    struct Case {
        const char* name;
        uint32_t gate, goalDist2;
        int32_t speed;
        uint16_t facing;
        int32_t vertSpeed;
        int contested;
        bool starts;
    };
    const Case cases[] = {
        {"plain", 90, 12000000, 2000, 32768, 0, 0, true},
        {"gate 75", 75, 12000000, 2000, 32768, 0, 0, true},
        {"gate 74", 74, 12000000, 2000, 32768, 0, 0, false},
        {"4608 from goal", 90, 21233664, 2000, 32768, 0, 0, true},
        {"farther", 90, 21233665, 2000, 32768, 0, 0, false},
        {"running at 4352", 90, 12000000, 4352, 32768, 0, 0, true},
        {"faster", 90, 12000000, 4353, 32768, 0, 0, false},
        {"contested", 90, 12000000, 2000, 32768, 0, 1, false},
        {"turned 64/256 off the reverse", 90, 12000000, 2000, 32768 + 64 * 256, 0, 0, true},
        {"turned 67/256 off it", 90, 12000000, 2000, 32768 + 67 * 256, 0, 0, false},
        {"ball rising at 1504", 90, 12000000, 2000, 32768, -1504, 0, true},
        {"ball rising faster: all plans off", 90, 12000000, 2000, 32768, -1505, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene();
        gate(c.gate);
        p.oppGoalDist2 = c.goalDist2;
        p.runSpeed = c.speed;
        p.facing = c.facing;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predVertSpeed[i] = c.vertSpeed;
        taiStrikeInterim.ballContested = c.contested;
        EXPECT_EQ(st32TryStart(kP), c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionState, c.starts ? 32 : 1) << c.name;
        if (c.starts) {
            EXPECT_EQ(p.actionStep, 0) << c.name;
            EXPECT_EQ(p.touchMode, 0) << c.name;
            EXPECT_EQ(p.markFrame, 16) << c.name;  // the first plan, n = 16 from frame 0
            EXPECT_LE(p.runSpeed, c.speed + 1024) << c.name;
        }
    }
}

TEST_F(Overhead, LaterPlansOnlyWhenEarlierFail) {
    // A refused reach tries all three plans; each plan draws the contact
    // lowering chance once.
    for (uint8_t answer : {0, 1}) {
        SetUp();
        scene();
        c9MeetAnswer(answer);
        EXPECT_EQ(st32TryStart(kP), answer);
        if (answer) {
            EXPECT_EQ(ctrl[kP].playCount, 0);
        }
    }
    // A fast ball still climbing at the first plan's frame calls off the later plans too.
    SetUp();
    scene();
    mtBall->predVertSpeed[16] = -1505;
    EXPECT_EQ(st32TryStart(kP), 0);
    mtBall->predVertSpeed[16] = -1504;
    EXPECT_EQ(st32TryStart(kP), 1);
}

class OverheadStrike : public Overhead {
protected:
    // In state 32 step 1 with motion m at its planned frame, the ball off the
    // contact point by dy (down) and dz.
    PersonRecord& striking(int m, float dy, float dz = 0.0f) {
        PersonRecord& p = place(kP, 10000.0f, 0.0f, 32768, 32768, 2000);
        p.actionState = ACT_32_OVERHEAD;
        p.actionStep = 1;
        p.wantDir = p.facing;
        p.turnRate = 0;
        p.markFrame = 16;
        p.velY = 0.0f;
        play(kP, m, 16.0f);
        ctrl[kP].playCount = 16;
        mtMotionContactPoint(&p, m, 16, p.facing, 0);
        mtBall->pos[0] = mtBall->predX[0] = BodyPoint[0];
        mtBall->pos[1] = mtBall->predY[0] = BodyPoint[1] + dy;
        mtBall->pos[2] = mtBall->predZ[0] = BodyPoint[2] + dz;
        mtBall->speed = 3000;
        mtBall->state = 1;
        BallHolder = kP;
        return p;
    }
};

TEST_F(OverheadStrike, BackOverTheHeadAtTheMarkedFrame) {
    struct Case {
        const char* name;
        int motion;
        float dy;
        int32_t speedLo, speedHi;
        float vertLo, vertHi;  // lift x -188, the kick doubling a lift of at most 50
    };
    const Case cases[] = {
        {"at the foot: lofted", 689, 0.0f, 18432, 19456, -2 * 50 * 188.0f, 2 * 2 * 188.0f},
        {"16 below: still lofted", 689, 16.0f, 18432, 19456, -2 * 50 * 188.0f, 2 * 2 * 188.0f},
        {"lower: driven down", 689, 17.0f, 19456, 20480, 2 * 10 * 188.0f, 2 * 13 * 188.0f},
        // (the low form meets no ball more than 4 under its contact point)
        {"the low form lofts it slower", 690, 4.0f, 18432 - 8064 - 7 * 188 - 60 * 50 * 188 / 100, 19456 - 8064,
         -2 * 50 * 188.0f, -2 * 20 * 188.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = striking(c.motion, c.dy);
        st32OverheadKick(kP);
        EXPECT_EQ(mtBall->touchKind, 4) << c.name;
        EXPECT_GE(mtBall->speed, c.speedLo) << c.name;
        EXPECT_LT(mtBall->speed, c.speedHi) << c.name;
        // the aim (the reverse of the facing for the overhead) with the shot's random error
        EXPECT_LT(mtAngleDiff(mtBall->dir, 0), 4096u) << c.name;
        EXPECT_GE(mtBall->vertSpeed, c.vertLo) << c.name;
        EXPECT_LE(mtBall->vertSpeed, c.vertHi) << c.name;
        EXPECT_EQ(p.actionStep, 2) << c.name;
        EXPECT_EQ(p.touchMode, 3) << c.name;
        EXPECT_EQ(BallHolder, 0) << c.name;
    }
}

TEST_F(OverheadStrike, NotBeforeTheMarkedFrame) {
    striking(689, 0.0f);
    ctrl[kP].playCount = 15;
    st32OverheadKick(kP);
    EXPECT_EQ(mtBall->speed, 3000);
    EXPECT_EQ(mtPersons[kP].actionStep, 1);
}

TEST_F(OverheadStrike, AMissStillLands) {
    heads[689].h.sectionEnd = 20;  // play section ends at frame 40
    PersonRecord& p = striking(689, 0.0f, 200.0f);
    p.pos[1] = -30.0f;
    st32OverheadKick(kP);
    EXPECT_EQ(mtBall->speed, 3000);  // untouched
    EXPECT_EQ(p.touchMode, 3);
    EXPECT_EQ(BallHolder, 0);
    ASSERT_EQ(p.actionStep, 2);
    // Coming down: never below the ground, standing once past the section.
    p.velY = -40.0f;
    ctrl[kP].frame = 30.0f;
    st32OverheadKick(kP);
    EXPECT_FLOAT_EQ(p.pos[1], 0.0f);
    EXPECT_EQ(p.actionStep, 2);
    ctrl[kP].frame = 41.0f;
    st32OverheadKick(kP);
    EXPECT_EQ(p.actionStep, 3);
}

}  // namespace
