// A headless match: a person the ball comes to takes his first touch through
// the touch steps of the state and goes on as the steps say (running on or
// dribbling), the same way each time from the same seed.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/basic/firsttouch.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/match.h"

namespace {

constexpr int kPerson = 9;
constexpr int k = 6;  // the touch meets the ball this many steps on

struct Trace {
    std::vector<uint16_t> steps;  // the first-touch step of each frame in the state
    uint8_t nextState = 255;
    uint16_t nextStep = 0;
    bool touched = false;         // the person played the ball during the touch
    uint32_t touchFrame = 0;      // the frame he first did
    uint32_t frames = 0;
    float ballX = 0.0f, ballZ = 0.0f;
    uint32_t seedAfter = 0;
    bool operator==(const Trace&) const = default;
};

// Open play with everyone spread out; the ball rolls to person 9 as a pass
// would, and he starts a push into space the way the touch choosers leave a
// person: the motion started, the contact k steps on, the touch directions.
Trace playTouch(uint32_t seed, uint16_t step, int motionId, uint8_t resume) {
    c9MatchStart(64, 65);
    // The touch motion and the run it chains to: a 48-frame touch meeting
    // the ball at frame 16, then the run cycle.
    static MotionHeader touch{}, cycle{};
    touch = MotionHeader{};
    touch.eventFrame = 8;  // half frames
    touch.followId = 554;
    cycle = MotionHeader{};
    for (int id = 0; id < 1200; ++id) {
        if (sysMotionBankPtr->frameCount[id] <= 0) sysMotionBankPtr->frameCount[id] = 48;
        if (!sysMotionBankPtr->headers[id]) sysMotionBankPtr->headers[id] = &cycle;
    }
    sysMotionBankPtr->headers[motionId] = &touch;
    mtAssignPersonSides();
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& q = mtPersons[i];
        q.squadSlot = uint8_t((i - 1) % 11);
        q.controlByte = 1;
        q.actionState = ACT_1_RUN;
        q.pos[0] = i < 12 ? -2000.0f - 300.0f * float(i) : 2000.0f + 300.0f * float(i - 11);
        q.pos[2] = float((i % 5) * 900) - 1800.0f;
        if (q.motion) q.motion->active = 1;
    }
    c9KeepersInGoal();
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtSetSeqState(SEQ_2_STEP, 0);
    mtSetRandomSeed(seed);

    PersonRecord& p = mtPersons[kPerson];
    p.pos[0] = 0.0f;
    p.pos[2] = 0.0f;
    p.facing = p.moveDir = p.wantDir = 0;
    p.runSpeed = p.motionSpeed = 3000;
    p.resumeState = resume;
    // The ball where the touch's foot meets it: at frame 16 the foot is some
    // 150 ahead of where he stands now (he runs on at 3000 meanwhile), the
    // ball rolling in to it.
    ballPlace(160.0f, 0.0f);
    mtBall->dir = 32768;  // toward him
    mtBall->speed = 1000;
    mtBall->state = 2;
    ballPredictPath(224);
    BallHolder = BallOwner = 0;
    BallTouchTimer = 100.0f;
    sysMotionStart(p.motion, motionId, 0);
    p.motion->speed = actFramesToEventPer(kPerson, k);
    p.auxDir = 4096;   // the touch direction
    p.lookDir = 4096;  // the onward direction
    p.turnRate = 512;
    ftContactDist(&p) = uint32_t(k);
    ftDashFrames(&p) = 0;
    p.actionState = ACT_2_FIRST_TOUCH;
    p.actionStep = step;

    Trace t;
    MatchRun run;
    while (run.frames < 400) {
        c9MatchFrame(run);
        if (!t.touched && (BallHolder == kPerson || LastToucherHistory[0] == kPerson)) {
            t.touched = true;
            t.touchFrame = run.frames;
        }
        if (p.actionState != ACT_2_FIRST_TOUCH) break;
        t.steps.push_back(p.actionStep);
    }
    t.nextState = p.actionState;
    t.nextStep = p.actionStep;
    t.frames = run.frames;
    t.ballX = mtBall->pos[0];
    t.ballZ = mtBall->pos[2];
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(FirstTouchInPlay, AReceiverTouchesAndGoesOnTheSameWayFromASeed) {
    struct Case {
        const char* name;
        uint16_t step;
        uint8_t resume;  // a kick the command reader buffered, 255 none
        uint8_t state;   // where the touch hands him on
        uint16_t next;   // 65535: any step of it
        bool touches;    // the touch itself plays the ball
    };
    const Case cases[] = {
        {"push into space, then the run", 8, 255, 1, 19, true},
        {"lay-off on the ground, then the run", 69, 255, 1, 19, true},
        {"short push, then the run", 52, 255, 1, 19, true},
        // the buffered kick check of the step hands him to the kick at once
        {"a buffered kick goes first", 8, 5, 5, 65535, false},
    };
    for (const Case& c : cases) {
        const Trace a = playTouch(4242, c.step, 61, c.resume);
        EXPECT_EQ(a.touched, c.touches) << c.name;
        if (c.touches) {
            ASSERT_FALSE(a.steps.empty()) << c.name;
            EXPECT_EQ(a.steps.front(), c.step) << c.name;
            EXPECT_EQ(a.touchFrame, uint32_t(k)) << c.name << ": the touch on its contact step";
        }
        EXPECT_EQ(a.nextState, c.state) << c.name;
        if (c.next != 65535) {
            EXPECT_EQ(a.nextStep, c.next) << c.name;
        }
        const Trace b = playTouch(4242, c.step, 61, c.resume);
        EXPECT_EQ(a, b) << c.name << ": the same from the same seed";
    }
}

}  // namespace
