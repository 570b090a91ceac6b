// The receive helpers the neighbouring states call: the one-touch play of
// the arriving ball (the run-on touch the way the stick points), the end of
// the dummy when an opponent has the ball, and the quick touch kept off the
// touchline.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/command/command.h"
#include "match/actions/receive/receivecalls.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/runonball.h"

namespace {

constexpr int kRunner = 9;

// Open play on the default bank, everybody else on the touchlines: the
// runner at the centre along +x, a low ball rolling on ahead of him (the
// run-on touch along +x starts from here).
struct ReceiveCalls : ::testing::Test {
    PersonRecord* p = nullptr;
    void SetUp() override {
        p = c9RunnerBehindRollingBall(kRunner);
        p->wantDir = 0;
        p->resumeState = MT_RESUME_NONE;
        ForcedDirCode = 0;
        PersonStepFlags = 0;
    }
    void TearDown() override { ForcedDirCode = 0; }
};

// The play starts only when the stick (or the run-off bit) asks for one, at
// most once per handler call, and never from the stand turn, a kick state or
// with a kick waiting in the resume state.
TEST_F(ReceiveCalls, OneTouchPlayRunsTheBallOnWhereTheStickPoints) {
    struct Case {
        const char* what;
        std::function<void(PersonRecord*)> change;
        int starts;
    };
    const Case cases[] = {
        {"the stick along the run", [](PersonRecord*) { ForcedDirCode = uint32_t(PadDirTable[0]); }, 1},
        {"nothing asks for a play", [](PersonRecord*) {}, 0},
        {"the run-off bit alone: along the wanted run", [](PersonRecord* q) { q->heldWord = CMD_TURN; }, 1},
        {"the stick back the other way: no touch fits", [](PersonRecord*) { ForcedDirCode = uint32_t(PadDirTable[4]); }, 0},
        {"already tried in this handler call",
         [](PersonRecord*) { ForcedDirCode = uint32_t(PadDirTable[0]); PersonStepFlags |= RCV_TRY_ONE_TOUCH; }, 0},
        {"in the stand turn",
         [](PersonRecord* q) { ForcedDirCode = uint32_t(PadDirTable[0]); sysMotionStart(q->motion, 111, 0); }, 0},
        {"in kick state 5", [](PersonRecord* q) { ForcedDirCode = uint32_t(PadDirTable[0]); q->actionState = ACT_5_KICK; }, 0},
        {"in kick state 65", [](PersonRecord* q) { ForcedDirCode = uint32_t(PadDirTable[0]); q->actionState = ACT_65_CLEAR_OTHER_KIND; }, 0},
        {"in state 7 (not a kick state)",
         [](PersonRecord* q) { ForcedDirCode = uint32_t(PadDirTable[0]); q->actionState = ACT_7_MOVE_TO_POSITION; }, 1},
        {"a kick waits in the resume state",
         [](PersonRecord* q) { ForcedDirCode = uint32_t(PadDirTable[0]); q->resumeState = ACT_5_KICK; }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(p);
        const uint8_t before = p->actionState;
        EXPECT_EQ(actTryOneTouchPlay(kRunner), c.starts) << c.what;
        EXPECT_NE(PersonStepFlags & RCV_TRY_ONE_TOUCH, 0u) << c.what;
        if (!c.starts) {
            EXPECT_EQ(p->actionState, before) << c.what;
            continue;
        }
        EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.what;
        EXPECT_EQ(p->actionStep, 112) << c.what;
        EXPECT_EQ(p->kickDir, 0) << c.what;
        // Asked again in the same handler call: nothing more.
        SetUp();
        c.change(p);
        PersonStepFlags |= RCV_TRY_ONE_TOUCH;
        EXPECT_EQ(actTryOneTouchPlay(kRunner), 0) << c.what;
    }
}

// The dummy goes on while the ball runs loose or a team-mate has it; once an
// opponent holds it the person runs on (state 1 step 0) at once.
TEST_F(ReceiveCalls, DummyEndsWhenAnOpponentHasTheBall) {
    struct Case {
        uint8_t holder;
        int ends;
    };
    const Case cases[] = {{0, 0}, {8, 0}, {kRunner, 0}, {15, 1}, {12, 1}};
    for (const Case& c : cases) {
        SetUp();
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 131;
        BallHolder = c.holder;
        EXPECT_EQ(actDummyEnd(kRunner), c.ends) << int(c.holder);
        EXPECT_EQ(p->actionState, c.ends ? 1 : 14) << int(c.holder);
        EXPECT_EQ(p->actionStep, c.ends ? 0 : 131) << int(c.holder);
    }
}

// The quick touch toward a touchline the ball is near turns by up to 1/8
// turn toward the line's direction (half that a little farther off); along
// the line, away from it or in midfield it stays as asked.
TEST_F(ReceiveCalls, QuickTouchIsTurnedOffTheTouchline) {
    struct Case {
        float z;      // the ball's z now
        uint32_t dir, want;
    };
    // z shrinks along 16384 and grows along 49152.
    const Case cases[] = {
        {0.0f, 16384, 16384},      {0.0f, 0x12345, 0x2345},  // midfield; one turn round
        {-8000.0f, 16384, 8192},   {-8000.0f, 20480, 28672},  // 896 ahead is off the pitch
        {8000.0f, 49152, 57344},   {8000.0f, 45056, 36864},
        {-7600.0f, 16384, 12288},  // only 1280 ahead is off: half the turn
        {-7400.0f, 16384, 16384},  // neither
        {-8000.0f, 49152, 49152},  // away from the line
        {-8000.0f, 0, 0},          // along it
    };
    for (const Case& c : cases) {
        for (float& z : mtBall->predZ) z = c.z;
        EXPECT_EQ(actQuickTouchDir(kRunner, c.dir), c.want) << c.z << " " << c.dir;
    }
}

}  // namespace
