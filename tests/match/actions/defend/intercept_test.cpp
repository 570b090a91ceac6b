// The intercept decision: the gates that leave everything as found, and the
// cut in front of an opponent on the person's line, moved back toward the
// own goal with the person's own meet frames put back.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/defend/chasedecide.h"
#include "match/actions/command/interpreter_kit.h"
#include "match/actions/common/kickcalls.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "support/freshreach.h"
#include "support/oneperson.h"

namespace {

class Intercept : public OnePersonTest {
protected:
    PersonRecord* o = nullptr;
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        motion.active = 1;  // ready to act
        taiReachRecordsReset();
        BallHolder = 0;
        BallTouchTimer = 100.0f;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 12000.0f;  // the other side far off
        presentPerson(16);  // the nearest-pair search finds him
        o = &mtPersons[16];
        o->pos[0] = 0.0f;
        o->pos[2] = 2500.0f;
        o->actionState = ACT_1_RUN;
        o->oppGoalDist2 = 9000u * 9000u;
        p->controlByte = 1;
        p->actionState = ACT_15_CHASE_BALL;
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        p->oppGoalDist2 = 10000u * 10000u;
        p->ownGoalDist2 = 10000u * 10000u;
        p->angleTo[16] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o->pos[0], o->pos[2]));
        p->distTo[16] = 3000u * 3000u + 2500u * 2500u;
        // The person's own meeting: (-1000, 1500) in 30 frames.
        mtBall->meetX = -1000.0f;
        mtBall->meetY = -28.0f;
        mtBall->meetZ = 1500.0f;
        mtBall->meetFrames = 30;
        // The opponent's, fresh this step: the same point in 20.
        c9FreshReach(16, 20, -1000.0f, -28.0f, 1500.0f);
    }
    void TearDown() override {
        taiReachRecordsReset();
        OnePersonTest::TearDown();
    }
};

TEST_F(Intercept, GatesLeaveTheMeetPointAsFound) {
    struct Case { const char* what; uint32_t attackDist; float touch; };
    const Case cases[] = {
        {"near the attacked goal", 6144, 100.0f},
        {"ball just played", 10000, float(plSteps(32))},
    };
    for (const Case& c : cases) {
        p->oppGoalDist2 = c.attackDist * c.attackDist;
        BallTouchTimer = c.touch;
        EXPECT_EQ(actPickState22Run(5, 1), 0) << c.what;
        EXPECT_FLOAT_EQ(mtBall->meetX, -1000.0f) << c.what;
        EXPECT_FLOAT_EQ(mtBall->meetZ, 1500.0f) << c.what;
        EXPECT_EQ(mtBall->meetFrames, 30) << c.what;
        EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL) << c.what;
    }
}

TEST_F(Intercept, CutsInFrontOfTheReceiverTowardTheOwnGoal) {
    ASSERT_EQ(actPickState22Run(5, 1), 1);
    // 384 (the least shift; 10 frames ahead x 20 is less) back from the point
    // along the line from the own goal centre.
    const uint32_t gA = mtAngleTo(-13465.0f, 0.0f, -1000.0f, 1500.0f);
    const uint32_t back = (gA + 0x8000u) & 0xFFFFu;
    EXPECT_NEAR(mtBall->meetX, -1000.0f + float(mtCosMul(back, 384)), 1.0f);
    EXPECT_NEAR(mtBall->meetZ, 1500.0f + float(mtNegSinMul(back, 384)), 1.0f);
    EXPECT_EQ(mtBall->meetFrames, 30);  // his own frames back
    EXPECT_EQ(p->contestMark, plSteps(4) + 20);
    EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL);  // flag 1: never switched here
}

// The shift back toward the own goal is the cut-off distance + 128, but at
// most (mf0 - of) x 20 taken unsigned, and at least 384: with the opponent
// close on the person's line he may be up to 8 frames later than him, and
// then the negative difference wraps to a huge bound that never limits.
TEST_F(Intercept, ShiftBoundByTheFrameGapWrapsWhenTheOpponentIsLater) {
    o->pos[0] = -1600.0f;  // 1750 along the person's line to the meet point
    o->pos[2] = 1050.0f;
    p->angleTo[16] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], o->pos[0], o->pos[2]));
    p->distTo[16] = 1750u * 1750u;
    p->angleToBall = 32768;  // the ball on his own goal's side: the cut-off search runs
    const int32_t cut = st22CutOffDistance(5, 16, 80);
    ASSERT_GT(cut + 128, 800) << "the cut-off must be the larger bound here";
    struct Case {
        uint8_t mf0;
        int32_t shift;
    };
    const Case cases[] = {
        {15, cut + 128},  // (15 - 20) x 20 wraps: the cut-off decides
        {34, 384},        // 280: the least shift
        {60, 800},        // 40 frames later than O: 800
    };
    const uint32_t gA = mtAngleTo(-13465.0f, 0.0f, -1000.0f, 1500.0f);
    const uint32_t back = (gA + 0x8000u) & 0xFFFFu;
    for (const Case& c : cases) {
        mtBall->meetX = -1000.0f;
        mtBall->meetZ = 1500.0f;
        mtBall->meetFrames = c.mf0;
        ASSERT_EQ(actPickState22Run(5, 1), 1) << int(c.mf0);
        EXPECT_NEAR(mtBall->meetX, -1000.0f + float(mtCosMul(back, c.shift)), 1.0f) << int(c.mf0);
        EXPECT_NEAR(mtBall->meetZ, 1500.0f + float(mtNegSinMul(back, c.shift)), 1.0f) << int(c.mf0);
        EXPECT_EQ(mtBall->meetFrames, c.mf0);
    }
}

}  // namespace
