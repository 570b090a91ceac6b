// The receive helpers the neighbouring states call: the end of the dummy
// when an opponent has the ball, and the quick touch kept off the touchline.
#include <gtest/gtest.h>

#include <functional>

#include "match/actions/ballcontrol.h"
#include "match/actions/ballturn.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/command.h"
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
        p->resumeState = 255;
        ForcedDirCode = 0;
        PersonStepFlags = 0;
    }
    void TearDown() override { ForcedDirCode = 0; }
};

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
        p->actionState = 14;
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
