// The headed first-time pass planned when the air strike finds nothing: the
// motion frame counts 4, 6, 8 and 10 tried in order, the first the meeting
// accepts wins; none accepted leaves the person as he was.
#include <gtest/gtest.h>

#include "match/actions/aerial/firststrike.h"
#include "match/actions/aerial/onetouchplan.h"
#include "match/core/angles.h"
#include "match/core/random.h"
#include "match/actions/pending_aerial.h"
#include "match/actions/shared.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;  // side 0, attacks +x

class StrikeFallback : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        for (int m : {17, 133, 134, 135}) motion(m, 40, 10);
        taiSideActivePair[0][0] = kP;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        actInterimMeetAnswer = 2;
    }
    void TearDown() override {
        actInterimMeetAnswer = 2;
        FallsTest::TearDown();
    }
    // The person at the centre facing +x, running slowly; the ball coming
    // head-on at the height of the headed pass's contact at frame 10.
    PersonRecord& scene(float dy) {
        PersonRecord& p = place(kP, 0.0f, 0.0f, 0, 0, 2000);
        p.actionState = 1;
        p.actionStep = 0;
        play(kP, 17, 0.0f);
        geometry();
        p.angleToBall = 0;
        mtMotionContactPoint(&p, 133, 10, 0, 0);
        const float y = BodyPoint[1] + dy;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0] + 40.0f;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = BodyPoint[0] + 40.0f;
        mtBall->pos[1] = y;
        mtBall->pos[2] = 0.0f;
        mtBall->dir = 32768;
        mtBall->speed = 3000;
        return p;
    }
};

TEST_F(StrikeFallback, FirstFrameCountTheMeetingTakes) {
    const float step = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    struct Case {
        const char* name;
        float dy;
        uint8_t meet;
        int shot;
        int planned;
        uint8_t state;
    };
    const Case cases[] = {
        {"at the contact height: the first count", 0.0f, 2, 0, 1, 38},
        {"the shot form", 0.0f, 2, 1, 1, 39},
        {"47 below the contact", 47.0f, 2, 0, 1, 38},
        {"49 below: no count fits", 49.0f, 2, 0, 0, 1},
        {"80 above", -80.0f, 2, 0, 1, 38},
        {"81 above: none", -81.0f, 2, 0, 0, 1},
        {"the meeting refused every time", 0.0f, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = scene(c.dy);
        actInterimMeetAnswer = c.meet;
        EXPECT_EQ(actPlanStrikeFallback(kP, 0, c.shot), c.planned) << c.name;
        EXPECT_EQ(p.actionState, c.state) << c.name;
        if (c.planned) {
            EXPECT_EQ(p.actionStep, 3) << c.name;
            EXPECT_EQ(int32_t(p.stateWordC), motFramesAtSpeed(4.0f, step)) << "four motion frames first: " << c.name;
            EXPECT_EQ(ctrl[kP].motionId, 133) << "straight at the aim: " << c.name;
            EXPECT_EQ(ctrl[kP].frame, 6.0f) << "started four frames before the contact: " << c.name;
            EXPECT_EQ(p.stateWordB, 0) << c.name;
            EXPECT_EQ(p.contactDist, 4096) << c.name;
            EXPECT_LE(p.velY, 0.0f) << c.name;
            EXPECT_GE(p.velY, -5.0f) << c.name;
        } else {
            EXPECT_EQ(ctrl[kP].motionId, 17) << c.name;
        }
    }
}

// The planned headed pass played through the strike state: at its contact
// the ball leaves toward the attacked goal, the same way from the same seed.
TEST_F(StrikeFallback, PlannedStrikeLeavesTowardGoal) {
    uint16_t dirs[2];
    int32_t speeds[2];
    for (int run = 0; run < 2; ++run) {
        SetUp();
        PersonRecord& p = scene(0.0f);
        p.pos[0] = 8000.0f;  // in the attacking half, the goal straight ahead
        geometry();
        p.angleToBall = 0;
        mtMotionContactPoint(&p, 133, 10, 0, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = BodyPoint[0] + 40.0f;
        mtBall->pos[0] = BodyPoint[0] + 40.0f;
        mtBall->state = 1;
        BallTouchTimer = 100.0f;
        mtSetRandomSeed(0x5EED1234u);
        ASSERT_EQ(actPlanStrikeFallback(kP, 0, 0), 1);
        ASSERT_EQ(p.actionState, 38);
        p.targetPerson = 255;
        for (int f = 0; f < 40 && mtBall->state != 4; ++f) {
            sysMotionStep(&ctrl[kP]);
            st38FirstTimeStrike(kP);
        }
        ASSERT_EQ(mtBall->state, 4) << "struck at the contact";
        EXPECT_LT(mtAngleDiff(mtBall->dir, 0), 8192u) << "toward the goal";
        EXPECT_GT(mtBall->speed, 0);
        EXPECT_EQ(p.kickBytes[0], 1);
        dirs[run] = mtBall->dir;
        speeds[run] = mtBall->speed;
    }
    EXPECT_EQ(dirs[0], dirs[1]) << "fixed by the seed";
    EXPECT_EQ(speeds[0], speeds[1]) << "fixed by the seed";
}

}  // namespace
