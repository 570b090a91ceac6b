// The carrier's turn and ball-ahead tests and the receive gates, each a table
// over its branches: person 5 at the origin facing +x, the ball laid by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/control/padcommand.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

constexpr int kMe = 5;
constexpr int kMate = 3;
constexpr int kOpp = 16;

class CarrierGates : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        motion.active = 1;
        sysMotionStart(&motion, 554, 0);
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 3000;
        p->tiredness = 0;
        ForcedDirCode = 0;
        BallTouchTimer = 60.0f;
        mtPersons[kOpp].side = uint8_t(1 - (p->side & 1));
        mtPersons[kMate].side = p->side;
    }
    void TearDown() override {
        ForcedDirCode = 0;
        OnePersonTest::TearDown();
    }
    // The ball at (x, z) rolling along dir, its path a straight line on.
    static void ballAt(float x, float z, uint16_t dir, int32_t speed, float y = -28.0f) {
        BallRecord& b = *mtBall;
        b.pos[0] = x;
        b.pos[1] = y;
        b.pos[2] = z;
        b.dir = dir;
        b.speed = speed;
        b.vertSpeed = 0.0f;
        const float step = float(speed) / 256.0f;
        const bool alongX = dir == 0 || dir == 32768;
        const float sx = alongX ? (dir == 0 ? step : -step) : 0.0f;
        const float sz = alongX ? 0.0f : (dir == 16384 ? step : -step);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            b.predX[k] = x + sx * float(k);
            b.predY[k] = y;
            b.predZ[k] = z + sz * float(k);
        }
    }
};

// He wants a turn when his steer lies more than a notch off the line his
// touches play the ball along (his facing to the nearest eighth) while he
// runs faster than the carry's pace (4352, less 12 a point of tiredness);
// no steer or somebody else's ball is no turn of his.
TEST_F(CarrierGates, TheCarrierWantsATurnWhenSteeredOffHisLineAtPace) {
    struct Case {
        const char* name;
        uint8_t holder;
        uint32_t steer;  // angle, 65535 none
        uint16_t facing;
        int32_t runSpeed;
        uint8_t tiredness;
        int want;
    };
    const Case cases[] = {
        {"steered a quarter off", kMe, 16384, 0, 5000, 0, 1},
        {"steered behind him", kMe, 32768, 0, 5000, 0, 1},
        {"steered along his facing", kMe, 0, 0, 5000, 0, 0},
        {"steered one notch off: his line still", kMe, 8192, 0, 5000, 0, 0},
        {"a notch on from a facing just short of it", kMe, 16384, 7976, 5000, 0, 0},
        {"a quarter on from a facing just past a notch", kMe, 24576, 8400, 5000, 0, 1},
        {"read off his facing: turned a quarter, a quarter steer", kMe, 16384, 16384, 5000, 0, 0},
        {"at the carry's pace", kMe, 16384, 0, 4352, 0, 0},
        {"just past the carry's pace", kMe, 16384, 0, 4353, 0, 1},
        {"tired: past his lower pace", kMe, 16384, 0, 4300, 10, 1},
        {"fresh at the same speed", kMe, 16384, 0, 4300, 0, 0},
        {"standing on the ball", kMe, 32768, 0, 0, 0, 0},
        {"no steer", kMe, 65535, 0, 5000, 0, 0},
        {"a team-mate's ball", kMate, 16384, 0, 5000, 0, 0},
        {"nobody's ball", 0, 16384, 0, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        ForcedDirCode = c.steer == 65535 ? 0 : taiAngleToPadDir(c.steer);
        p->facing = p->moveDir = c.facing;
        p->runSpeed = c.runSpeed;
        p->tiredness = c.tiredness;
        ballAt(60.0f, 0.0f, 0, 2000);
        EXPECT_EQ(plCarrierWantsTurn(kMe), c.want) << c.name;
    }
}

// The ball runs ahead when its point 4 frames on lies in front within an
// eighth, past 256, and it rolls faster than his top speed (his run word, or
// 6400 less 12 a point of tiredness without one): a ball a touch sent on a
// little faster than he runs is no ball ahead.
TEST_F(CarrierGates, TheBallRunsAheadInFrontBeyondHisStrideFasterThanHisTopSpeed) {
    struct Case {
        const char* name;
        uint8_t holder;
        float x, z;  // the ball's point 4 frames on
        int32_t ballSpeed, top, runSpeed;
        uint8_t tiredness;
        int want;
    };
    const Case cases[] = {
        {"300 on in front, faster than his top", kMe, 300.0f, 0.0f, 4000, 3000, 3000, 0, 1},
        {"250 on in front: within his stride", kMe, 250.0f, 0.0f, 4000, 3000, 3000, 0, 0},
        {"256 on in front: the edge of it", kMe, 256.0f, 0.0f, 4000, 3000, 3000, 0, 0},
        {"258 on in front: past it", kMe, 258.0f, 0.0f, 4000, 3000, 3000, 0, 1},
        {"at his top", kMe, 300.0f, 0.0f, 4000, 4000, 3000, 0, 0},
        {"faster than he runs, not than his top", kMe, 300.0f, 0.0f, 4000, 5000, 3000, 0, 0},
        {"no run word: past 6400", kMe, 300.0f, 0.0f, 6401, 0, 3000, 0, 1},
        {"no run word: at 6400", kMe, 300.0f, 0.0f, 6400, 0, 3000, 0, 0},
        {"no run word, tired: past his lower top", kMe, 300.0f, 0.0f, 6300, 0, 3000, 10, 1},
        {"off to the side, 45 degrees and more", kMe, 240.0f, 260.0f, 4000, 3000, 3000, 0, 0},
        {"a little off his line", kMe, 300.0f, 100.0f, 4000, 3000, 3000, 0, 1},
        {"behind him", kMe, -300.0f, 0.0f, 4000, 3000, 3000, 0, 0},
        {"a team-mate's ball", kMate, 300.0f, 0.0f, 4000, 3000, 3000, 0, 0},
        {"nobody's ball", 0, 300.0f, 0.0f, 4000, 3000, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        p->kickBoost = c.top;
        p->runSpeed = c.runSpeed;
        p->tiredness = c.tiredness;
        // Laid back by its run over the 4 frames (speed/256 a step), so the case names where it will be.
        const float on = float(c.ballSpeed) / 256.0f * float(taiFramesToSteps(4));
        ballAt(c.x - on, c.z, 0, c.ballSpeed);
        EXPECT_EQ(plCarrierBallAhead(kMe), c.want) << c.name;
    }
}

// The receive gate: a ball another holds at his feet, the ball just leaving
// the person's own kick, or one an opponent has at his feet while the person
// is well off it shut it; everything else lets him receive.
TEST_F(CarrierGates, TheReceiveGateShutsOnlyABallSomebodyElseHas) {
    MotionCtrl oppMotion{};
    struct Case {
        const char* name;
        uint8_t holder;
        uint32_t holderBallDist;
        uint8_t lastToucher;
        float touchTimer;
        int32_t ballSpeed;
        uint32_t myDistSq, oppDistSq;
        uint8_t oppState;
        int want;
    };
    const Case cases[] = {
        {"a free ball", 0, 0, 255, 60.0f, 3000, 90000, 4000000, 0, 1},
        {"his own ball", kMe, 0, kMe, 60.0f, 3000, 90000, 4000000, 0, 1},
        {"a team-mate has it at 383", kMate, 383, kMate, 60.0f, 3000, 90000, 4000000, 0, 0},
        {"a team-mate's ball got 384 away", kMate, 384, kMate, 60.0f, 3000, 90000, 4000000, 0, 1},
        {"his own kick leaving him", 0, 0, kMe, -2.0f, 3000, 90000, 4000000, 0, 0},
        {"his own kick, the window over", 0, 0, kMe, 0.0f, 3000, 90000, 4000000, 0, 1},
        {"his own kick, the ball already still", 0, 0, kMe, -2.0f, 0, 90000, 4000000, 0, 1},
        {"somebody else's kick leaving", 0, 0, kMate, -2.0f, 3000, 90000, 4000000, 0, 1},
        {"an opponent has it at his feet", 0, 0, 255, 60.0f, 3000, 90000, 2304, 0, 0},
        {"an opponent 49 off it", 0, 0, 255, 60.0f, 3000, 90000, 2401, 0, 1},
        {"an opponent at it, the person as near as 128", 0, 0, 255, 60.0f, 3000, 16384, 100, 0, 1},
        {"an opponent at it, the person past 128", 0, 0, 255, 60.0f, 3000, 16385, 2304, 0, 0},
        {"an opponent at it, but crossing it away", 0, 0, 255, 60.0f, 3000, 90000, 100, 9, 1},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        mtPersons[kMate].ballDist = c.holderBallDist;
        LastToucherHistory[0] = c.lastToucher;
        BallTouchTimer = c.touchTimer;
        ballAt(100.0f, 0.0f, 0, c.ballSpeed);
        p->distSqToBall = c.myDistSq;
        PersonRecord& o = mtPersons[kOpp];
        o.motion = &oppMotion;
        o.distSqToBall = c.oppDistSq;
        o.actionState = c.oppState;
        EXPECT_EQ(taiMayReceiveNow(kMe), c.want) << c.name;
        o.motion = nullptr;
    }
    // An opponent off the pitch's controllers (no motion) is nobody.
    BallHolder = 0;
    LastToucherHistory[0] = 255;
    BallTouchTimer = 60.0f;
    mtPersons[kOpp].distSqToBall = 100;
    EXPECT_EQ(taiMayReceiveNow(kMe), 1);
}

// The touch on the run: a ball on the ground (below 160, bouncing under 3760
// either way) that no other holder has within 384, while his stride keeps it
// in reach (not past 6656 less tiredness, not in a motion that takes it away).
TEST_F(CarrierGates, TheTouchOnTheRunTakesAGroundBallInHisStride) {
    struct Case {
        const char* name;
        int motion;
        int32_t runSpeed;
        uint8_t tiredness;
        float y, vertSpeed;
        uint8_t holder;
        uint32_t holderBallDist;
        int want;
    };
    const Case cases[] = {
        {"a ground ball in his stride", 554, 3000, 0, -28.0f, 0.0f, 0, 0, 1},
        {"running at 6656", 554, 6656, 0, -28.0f, 0.0f, 0, 0, 1},
        {"running past 6656", 554, 6657, 0, -28.0f, 0.0f, 0, 0, 0},
        {"tired, past 6656 less 12 a point", 554, 6537, 10, -28.0f, 0.0f, 0, 0, 0},
        {"tired, at 6656 less 12 a point", 554, 6536, 10, -28.0f, 0.0f, 0, 0, 1},
        {"a stride that takes it away (17)", 17, 3000, 0, -28.0f, 0.0f, 0, 0, 0},
        {"a stride that takes it away (190)", 190, 3000, 0, -28.0f, 0.0f, 0, 0, 0},
        {"159 high", 554, 3000, 0, -159.0f, 0.0f, 0, 0, 1},
        {"160 high", 554, 3000, 0, -160.0f, 0.0f, 0, 0, 0},
        {"bouncing at 3759", 554, 3000, 0, -28.0f, 3759.0f, 0, 0, 1},
        {"bouncing at 3760", 554, 3000, 0, -28.0f, 3760.0f, 0, 0, 0},
        {"dropping at 3760", 554, 3000, 0, -28.0f, -3760.0f, 0, 0, 0},
        {"dropping at 3759", 554, 3000, 0, -28.0f, -3759.0f, 0, 0, 1},
        {"a team-mate has it at 383", 554, 3000, 0, -28.0f, 0.0f, kMate, 383, 0},
        {"a team-mate's ball got 384 away", 554, 3000, 0, -28.0f, 0.0f, kMate, 384, 1},
        {"his own ball", 554, 3000, 0, -28.0f, 0.0f, kMe, 0, 1},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        p->runSpeed = c.runSpeed;
        p->tiredness = c.tiredness;
        ballAt(100.0f, 0.0f, 0, 3000, c.y);
        mtBall->vertSpeed = c.vertSpeed;
        BallHolder = c.holder;
        mtPersons[kMate].ballDist = c.holderBallDist;
        p->ballDist = 100;
        EXPECT_EQ(taiMayTouchOnRun(kMe), c.want) << c.name;
    }
}

}  // namespace
