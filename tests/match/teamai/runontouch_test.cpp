// The run-on touch of a running computer player: with the default motion
// bank's touch motions, a low ball rolling on ahead of him along his run is
// played on in his stride (action state 14, step 112); each condition of the
// touch refuses it on its own.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/basic/geometry.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/runontouch.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/runonball.h"

namespace {

constexpr int kRunner = 9;

// Open play on the default bank; everybody else on the touchlines; the runner
// at the centre running along +x at speed, the ball rolling on ahead of him.
struct RunOnTouch : ::testing::Test {
    PersonRecord* p = nullptr;
    void SetUp() override { p = c9RunnerBehindRollingBall(kRunner); }
};

TEST_F(RunOnTouch, PlaysTheBallOnInHisStrideUnlessAConditionRefuses) {
    struct Case {
        const char* what;
        std::function<void(PersonRecord*)> change;
        int starts;
    };
    const float s16 = float(FrameStepTable[16]);
    // His low reach grows with his stature, 148 cm plus the 6 bits at 14 of
    // word 9: (-148 - a) x 48 / 183, upward negative; 0 gives -38.
    const SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    const int32_t a = int32_t((sq->ability[9] >> 14) & 63u);
    ASSERT_GT(a, 0) << "a generated player";
    const float low = float((-148 - a) * 48 / 183);
    const Case cases[] = {
        {"the ball rolling on ahead", [](PersonRecord*) {}, 1},
        {"the pad asks for a turn back and a dash", [](PersonRecord* q) { q->heldWord = 0xA00; }, 0},
        {"the dash alone", [](PersonRecord* q) { q->heldWord = 0x800; }, 1},
        {"touch kind 12", [](PersonRecord*) { mtBall->touchKind = 12; }, 0},
        {"a team-mate holds it", [](PersonRecord*) { BallHolder = 8; }, 0},
        {"his own ball", [](PersonRecord*) { BallHolder = kRunner; }, 1},
        {"the other side's ball, not his side's first man",
         [](PersonRecord*) { LastToucherHistory[0] = 15; taiSideActivePair[0][0] = 8; }, 0},
        {"the other side's ball, his side's first man", [](PersonRecord*) { LastToucherHistory[0] = 15; }, 1},
        {"a computer player on the receive run: it plays the ball", [](PersonRecord* q) { q->actionState = ACT_27_RECEIVE_RUN; }, 0},
        {"a person a controller drives, on the receive run",
         [](PersonRecord* q) { q->controlByte = 0; q->actionState = ACT_27_RECEIVE_RUN; }, 1},
        {"the ball touched s(16) steps ago", [s16](PersonRecord*) { BallTouchTimer = s16; }, 0},
        {"one step more", [s16](PersonRecord*) { BallTouchTimer = s16 + 1.0f; }, 1},
        {"no touch kind and touched s(28) steps ago",
         [](PersonRecord*) { mtBall->touchKind = 0; BallTouchTimer = float(FrameStepTable[28]); }, 0},
        {"the ball rising too fast at the contact",
         [](PersonRecord*) { for (int32_t& v : mtBall->predVertSpeed) v = 1505; }, 0},
        {"rising just slow enough", [](PersonRecord*) { for (int32_t& v : mtBall->predVertSpeed) v = 1504; }, 1},
        {"the ball above his low reach", [low](PersonRecord*) { for (float& y : mtBall->predY) y = low - 1.0f; }, 0},
        {"the ball at his low reach", [low](PersonRecord*) { for (float& y : mtBall->predY) y = low; }, 1},
        {"an opponent nearer the ball", [](PersonRecord* q) {
             taiSideActivePair[1][0] = 15;
             mtPersons[15].distSqToBall = q->distSqToBall - 1;
         }, 0},
        {"an opponent as near", [](PersonRecord* q) {
             taiSideActivePair[1][0] = 15;
             mtPersons[15].distSqToBall = q->distSqToBall;
             mtPersons[15].facing = 0;  // running the same way: no threat to the touch
         }, 1},
        {"more than his top speed needed", [](PersonRecord* q) { q->topSpeed = 2000; }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(p);
        const uint8_t before = p->actionState;
        EXPECT_EQ(taiTryRunOntoBall(kRunner, 0), c.starts) << c.what;
        if (!c.starts) {
            EXPECT_EQ(p->actionState, before) << c.what;
            continue;
        }
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.what;
        EXPECT_EQ(p->actionStep, 112) << c.what;
        EXPECT_EQ(p->motion->motionId, 47) << c.what;
        EXPECT_EQ(p->kickDir, 0) << c.what;
    }
}

// The stride: 47 at a run, 48 above 4352 less the tiredness, 372 out of the
// turn motion 46 (on its own side). The ball rolls 160 ahead: far enough that
// the contact point of a stride at the fast-run line, itself some 60 ahead of
// him, still meets it, near enough for a run of 3000.
TEST_F(RunOnTouch, StrideByRunSpeedAndMotion) {
    struct Case {
        const char* what;
        int32_t speed;
        uint8_t tired;
        int from;
        int motion;
    };
    const Case cases[] = {
        {"a run", 3000, 0, 1, 47},
        {"at the fast-run line", 4352, 0, 1, 47},
        {"over it", 4353, 0, 1, 48},
        {"over it when tired", 4000, 30, 1, 48},
        {"out of the turn", 3000, 0, 46, 372},
    };
    for (const Case& c : cases) {
        p = c9RunnerBehindRollingBall(kRunner, 160.0f);
        sysMotionStart(p->motion, c.from, 0);
        p->runSpeed = p->motionSpeed = c.speed;
        p->tiredness = c.tired;
        EXPECT_EQ(taiTryRunOntoBall(kRunner, 0), 1) << c.what;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.what;
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.what;
    }
}

}  // namespace
