// The intercept decision: the gates that leave everything as found, and the
// cut in front of an opponent on the person's line, moved back toward the
// own goal with the person's own meet frames put back.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/interpreter_kit.h"
#include "match/actions/kickcalls.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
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
        o->actionState = 1;
        o->oppGoalDist2 = 9000u * 9000u;
        p->controlByte = 1;
        p->actionState = 15;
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
        ReachRecord* r = taiReachRecordOf(16);
        r->state = 0;
        r->stamp = mtFrameCounter;
        r->ownPoint[0] = r->otherPoint[0] = -1000.0f;
        r->ownPoint[1] = r->otherPoint[1] = -28.0f;
        r->ownPoint[2] = r->otherPoint[2] = 1500.0f;
        r->ownTime = r->otherTime = 20;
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
        EXPECT_EQ(p->actionState, 15) << c.what;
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
    EXPECT_EQ(p->actionState, 15);  // flag 1: never switched here
}

}  // namespace
