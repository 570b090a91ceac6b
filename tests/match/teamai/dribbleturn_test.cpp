// The turn out of a dribble or run: which persons it leaves alone, when it
// hands the frame to the run step, a committed move or the stop step, and
// the turn motions it starts (19, 700, 193, 183/187) with their fields.
#include "match/teamai/dribbleturn.h"

#include <gtest/gtest.h>

#include <ostream>

#include "match/control/control.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/special.h"
#include "match/control/motion/stop.h"
#include "match/core/random.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

// n/256 of a turn; negative n turns the other way.
constexpr uint16_t c8(int n) { return uint16_t(uint32_t(n * 256) & 0xFFFFu); }

constexpr int kRun = 692;         // a run cycle the turns start from
constexpr int kTurningRun = 182;  // a run whose body swings 7168 before a turn
constexpr uint16_t kUnsetGoal = 0x1234;
constexpr uint16_t kUnsetRate = 77;

// The person's situation. Every motion is 40 frames long, so a turn started
// at frame 4 spreads over the 34 frames left.
struct Scene {
    int motion = kRun;
    int32_t speed = 5000;
    uint8_t tired = 0;
    uint16_t facing = 0, moveDir = 0, saved = 0, ball = 0;
    uint16_t a = 0, b = 0;  // turn toward a, the ball played along b
    int32_t d = 4096;
    uint8_t holder = 0;
    bool kind1 = false;     // the motion's header is of class 1
};

// What the person's record and motion show after a call.
struct Shot {
    int motion;
    float frame, pace;
    int mirror;
    uint16_t facing, moveDir, turnGoal, faceGoal, turnRate, runDir;
    int32_t runSpeed, motionSpeed;
    int specialMove;
    uint32_t seed;
    bool operator==(const Shot&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Shot& s) {
    return o << "motion " << s.motion << " frame " << s.frame << " pace " << s.pace << " mirror " << s.mirror
             << " facing " << s.facing << " moveDir " << s.moveDir << " turnGoal " << s.turnGoal << " faceGoal "
             << s.faceGoal << " turnRate " << s.turnRate << " runDir " << s.runDir << " speed " << s.runSpeed
             << " motionSpeed " << s.motionSpeed << " special " << s.specialMove << " seed " << s.seed;
}

class DribbleTurn : public OnePersonTest {
protected:
    MotionHeader kind1{};
    float plainPace = 0.0f;

    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        motion.active = 1;
        kind1.kindByte = 1 * 2;
    }
    void place(const Scene& s) {
        sysMotionBankPtr->headers[s.motion] = s.kind1 ? &kind1 : nullptr;
        sysMotionStart(&motion, s.motion, 0);
        plainPace = motion.speed;
        motion.mirror = 0;
        p->runSpeed = s.speed;
        p->tiredness = s.tired;
        p->topSpeed = 6400;  // the committed move's quick cut stays out of these scenes
        p->facing = s.facing;
        p->moveDir = s.moveDir;
        p->runDir = s.moveDir;
        p->savedFacing = s.saved;
        p->angleToBall = s.ball;
        p->motionSpeed = 0;
        p->turnGoal = p->faceGoal = kUnsetGoal;
        p->turnRate = kUnsetRate;
        p->specialMove = 0;
        p->subStep = 0;
        p->holdTimer = 0;
        BallHolder = s.holder;
        mtSetRandomSeed(777);
    }
    Shot shot() const {
        return Shot{int(motion.motionId), motion.frame,   motion.speed,  int(motion.mirror), p->facing,
                    p->moveDir,           p->turnGoal,    p->faceGoal,   p->turnRate,        p->runDir,
                    p->runSpeed,          p->motionSpeed, p->specialMove, mtGetRandomSeed()};
    }
};

// Where the routine starts nothing of its own: it leaves the person alone
// (result 0), or hands the frame to the run step toward a (at the top speed,
// 512 ahead), to the committed move of a run that swings from the saved
// facing, or to the stop step (result 1). The handed-on frame must be
// exactly the one that routine makes by itself, and it must change the run.
// From the choice of a turn on (the stop step, the refused sharp turn) the
// run's speed is kept as the motion's reference speed; before it, nothing.
enum class Hand { Nothing, RunStep, Committed, Stop };

TEST_F(DribbleTurn, LeavesAloneOrHandsTheFrameOn) {
    struct Case {
        const char* what;
        Scene s;
        int want;
        Hand hand;
        bool keeps = false;  // a refusal after the run's speed was kept
    };
    const Case cases[] = {
        {"slow and 768 from the point", {.speed = 2047, .a = c8(56), .d = 768}, 0, Hand::Nothing},
        {"slow while someone holds the ball", {.speed = 2047, .a = c8(56), .holder = 9}, 0, Hand::Nothing},
        {"slow and facing within 56 of a", {.speed = 2047, .a = c8(55), .d = 769}, 0, Hand::Nothing},
        {"slow, 769 from the point, facing 56 off a", {.speed = 2047, .a = c8(56), .d = 769}, 1, Hand::RunStep},
        {"2048 is past the slow gate", {.speed = 2048, .d = 768}, 1, Hand::Stop},
        {"a motion of class 1", {.a = c8(17), .b = c8(-16), .kind1 = true}, 0, Hand::Nothing},
        {"not a turnable run: moving 33 off the facing",
         {.motion = 285, .moveDir = c8(33), .saved = c8(33), .a = c8(33), .b = c8(33)}, 0, Hand::Nothing},
        {"a turnable run: moving 32 off the facing",
         {.motion = 285, .moveDir = c8(32), .saved = c8(32), .a = 0, .b = c8(32)}, 1, Hand::Stop},
        {"the ball 64 from the saved facing: the committed move takes it",
         {.speed = 6500, .b = c8(64)}, 1, Hand::Committed},
        {"sharp turn refused: the ball 81 from a, measured from b below (320 - p) x 12",
         {.speed = 3840, .saved = c8(81), .b = c8(81)}, 0, Hand::Nothing, true},
        {"the same refusal when tired: (320 - 10) x 12",
         {.speed = 3720, .tired = 10, .saved = c8(81), .b = c8(81)}, 0, Hand::Nothing, true},
        {"(576 - p) x 12 is not quick enough for the body swing",
         {.speed = 6912, .saved = c8(32), .a = c8(40), .b = c8(32)}, 1, Hand::Stop},
        {"the run 33 off the ball: no body swing",
         {.speed = 6913, .saved = c8(33), .a = c8(40), .b = c8(33)}, 1, Hand::Stop},
        {"facing 41 off a: no sharp turn", {.saved = c8(40), .a = c8(41), .b = c8(40)}, 1, Hand::Stop},
        {"the ball 39 off the run: no sharp turn", {.saved = c8(39), .a = c8(40), .b = c8(39)}, 1, Hand::Stop},
        {"a and b 32 apart: no side cut", {.saved = c8(-16), .a = c8(16), .b = c8(-16)}, 1, Hand::Stop},
        {"behind the run but nearer the point than speed / 64 + 256",
         {.speed = 5000, .a = c8(112), .d = 5000 / 64 + 255}, 1, Hand::Stop},
    };
    for (const Case& c : cases) {
        place(c.s);
        const Shot before = shot();
        Shot want = before;
        if (c.hand != Hand::Nothing) {
            switch (c.hand) {
            case Hand::RunStep:
                plRunMotionStep(5, c.s.a, c.s.a, 6400 - 12 * int32_t(c.s.tired), 512);
                break;
            case Hand::Committed:
                ASSERT_EQ(plStartSpecialMove(5, c.s.b, mtAngleDiffAbs(c.s.b, c.s.saved), c.s.d), 1) << c.what;
                break;
            default:
                p->motionSpeed = p->runSpeed;
                plStopStepDone(5, 0);
                break;
            }
            want = shot();
            EXPECT_NE(want.motion, before.motion) << c.what << ": the handed-on frame changes the run";
            place(c.s);
        }
        EXPECT_EQ(taiStartDribbleTurn(5, c.s.a, c.s.b, c.s.d), c.want) << c.what;
        const Shot got = shot();
        if (c.keeps) want.motionSpeed = c.s.speed;
        EXPECT_EQ(got, want) << c.what;
    }
}

// The turn motions. The turn rate is the facing's way to its goal over the
// frames left (actSetTurnRate): |facing - a| / 34 from frame 4; the sharp
// turn sets none. No random draws.
TEST_F(DribbleTurn, StartsTheTurnMotions) {
    struct Case {
        const char* what;
        Scene s;
        int motion, frame, mirror;
        bool fastPace;  // the sharp turn's playback speed of 4.0
        uint16_t turnGoal, faceGoal, turnRate, facing;
    };
    constexpr uint16_t U = kUnsetGoal, R = kUnsetRate;
    const Case cases[] = {
        // (i) quick, the run along the ball: the body swings toward a while
        // the run bends toward b by at most 4096.
        {"body swing above (576 - p) x 12", {.speed = 6913, .saved = c8(32), .a = c8(40), .b = c8(32)},
         19, 4, 0, false, c8(40), 4096, 10240 / 34, 0},
        {"body swing the other way", {.speed = 6913, .saved = c8(32), .a = c8(-40), .b = c8(32)},
         19, 4, 1, false, c8(-40), 4096, 10240 / 34, 0},
        {"body swing when tired: (576 - 10) x 12", {.speed = 6793, .tired = 10, .saved = c8(32), .a = c8(40), .b = c8(32)},
         19, 4, 0, false, c8(40), 4096, 10240 / 34, 0},
        // (ii) facing within 41 of a, the ball 40 or more off the run.
        {"sharp turn at pace", {.saved = c8(40), .a = c8(40), .b = c8(40)}, 700, 0, 1, false, c8(40), U, R, 0},
        {"sharp turn to the right", {.saved = c8(-40), .a = c8(40), .b = c8(-40)}, 700, 0, 0, false, c8(-40), U, R, 0},
        {"sharp turn below 4352 - 12p plays at 4.0", {.speed = 4351, .saved = c8(40), .a = c8(40), .b = c8(40)},
         700, 0, 1, true, c8(40), U, R, 0},
        {"sharp turn at 4352 plays at its own pace", {.speed = 4352, .saved = c8(40), .a = c8(40), .b = c8(40)},
         700, 0, 1, false, c8(40), U, R, 0},
        {"tired: 4.0 below 4352 - 120", {.speed = 4231, .tired = 10, .saved = c8(40), .a = c8(40), .b = c8(40)},
         700, 0, 1, true, c8(40), U, R, 0},
        {"tired: own pace from 4352 - 120", {.speed = 4232, .tired = 10, .saved = c8(40), .a = c8(40), .b = c8(40)},
         700, 0, 1, false, c8(40), U, R, 0},
        {"a ball 81 from a, measured from the run above (320 - p) x 12", {.speed = 3841, .saved = c8(81), .b = c8(81)},
         700, 0, 1, true, c8(81), U, R, 0},
        {"the same when tired", {.speed = 3721, .tired = 10, .saved = c8(81), .b = c8(81)},
         700, 0, 1, true, c8(81), U, R, 0},
        {"the ball 80 from a: still a sharp turn", {.speed = 3840, .saved = c8(80), .b = c8(80)},
         700, 0, 1, true, c8(80), U, R, 0},
        {"the ball 63 from the saved facing: no committed move", {.speed = 6500, .b = c8(63)},
         700, 0, 1, false, c8(63), U, R, 0},
        {"the committed move refuses: the turn goes on", {.speed = 3000, .ball = c8(48), .b = c8(64)},
         700, 0, 1, true, c8(64), U, R, 0},
        // (iii) a and b more than 32 apart: the side cut, the run bending
        // toward b by at most 2048.
        {"side cut", {.saved = c8(-16), .a = c8(17), .b = c8(-16)}, 193, 4, 0, false, c8(17), c8(-8), 4352 / 34, 0},
        {"side cut the other way", {.saved = c8(16), .a = c8(-17), .b = c8(16)}, 193, 4, 1, false, c8(-17), c8(8), 4352 / 34, 0},
        {"side cut out of a turning run: the body swings first",
         {.motion = kTurningRun, .saved = c8(-16), .a = c8(17), .b = c8(-16)}, 193, 4, 1, false, c8(17), c8(-8),
         (7168 - 4352) / 34, 7168},
        // Step 4's gate: r > 96 with the facing more than 80 off a turns back.
        {"r 96, facing 81 off a: side cut", {.facing = c8(15), .a = c8(96)}, 193, 4, 0, false, c8(96), 0, 20736 / 34, c8(15)},
        {"r 97, facing 80 off a: side cut", {.facing = c8(17), .a = c8(97)}, 193, 4, 0, false, c8(97), 0, 20480 / 34, c8(17)},
        {"r 80, facing 96 off a: side cut", {.moveDir = c8(16), .saved = c8(16), .a = c8(96), .b = c8(16)},
         193, 4, 0, false, c8(96), c8(16), 24576 / 34, 0},
        // Behind: the turn-back, facing toward a, the run kept.
        {"r 97, facing 81 off a: turn back", {.facing = c8(16), .a = c8(97)}, 183, 4, 0, false, 0, c8(97), 20736 / 34, c8(16)},
        {"r 81, facing 97 off a: turn back", {.moveDir = c8(16), .saved = c8(16), .a = c8(97), .b = c8(16)},
         183, 4, 0, false, c8(16), c8(97), 24832 / 34, 0},
        {"turn back at speed / 64 + 256 from the point", {.speed = 5000, .a = c8(112), .d = 5000 / 64 + 256},
         183, 4, 0, false, 0, c8(112), 28672 / 34, 0},
        {"turn back the other way", {.a = c8(-112)}, 183, 4, 1, false, 0, c8(-112), 28672 / 34, 0},
        {"slow turn back at 4864 - 12p", {.speed = 4864, .a = c8(112)}, 187, 4, 0, false, 0, c8(112), 28672 / 34, 0},
        {"fast turn back above it", {.speed = 4865, .a = c8(112)}, 183, 4, 0, false, 0, c8(112), 28672 / 34, 0},
        {"tired: fast turn back above 4864 - 120", {.speed = 4745, .tired = 10, .a = c8(112)},
         183, 4, 0, false, 0, c8(112), 28672 / 34, 0},
        {"turn back out of a turning run: the swing sets the mirror", {.motion = kTurningRun, .a = c8(144)},
         183, 4, 0, false, 0, c8(144), (36864 - 7168) / 34, 7168},
    };
    for (const Case& c : cases) {
        place(c.s);
        EXPECT_EQ(taiStartDribbleTurn(5, c.s.a, c.s.b, c.s.d), 1) << c.what;
        EXPECT_EQ(int(motion.motionId), c.motion) << c.what;
        EXPECT_EQ(int(motion.frame), c.frame) << c.what;
        EXPECT_EQ(int(motion.mirror), c.mirror) << c.what;
        EXPECT_FLOAT_EQ(motion.speed, c.fastPace ? 4.0f : plainPace) << c.what;
        EXPECT_EQ(p->turnGoal, c.turnGoal) << c.what;
        EXPECT_EQ(p->faceGoal, c.faceGoal) << c.what;
        EXPECT_EQ(p->turnRate, c.turnRate) << c.what;
        EXPECT_EQ(p->facing, c.facing) << c.what;
        EXPECT_EQ(p->motionSpeed, c.s.speed) << c.what << ": the run's speed kept for the motion";
        EXPECT_EQ(p->runSpeed, c.s.speed) << c.what;
        EXPECT_EQ(mtGetRandomSeed(), 777u) << c.what << ": no draws";
    }
}

// The guarded run asks for the turn before its own run motions: a diagonal
// run at speed becomes a side cut, a run looking back a turn-back, and a
// forward run (285 takes every look within 36/256 as 31 off) the stop step.
TEST_F(DribbleTurn, TheGuardedRunTurnsThroughIt) {
    constexpr uint16_t U = kUnsetGoal;
    struct Case {
        const char* what;
        int from;
        uint16_t faceTo;
        int motion;
        uint16_t turnGoal, faceGoal;
        int32_t speed;
    };
    const Case cases[] = {
        {"looking 40 off the run", kRun, c8(40), 193, c8(40), 0, 5000},
        {"looking back", kRun, c8(112), 183, 0, c8(112), 5000},
        {"looking 16 off the forward run", 285, c8(16), 0, U, U, 5000 * 9 / 10},
    };
    for (const Case& c : cases) {
        place({.motion = c.from});
        plRunStepGuarded(5, 0, c.faceTo, 5000, 4096);
        EXPECT_EQ(int(motion.motionId), c.motion) << c.what;
        EXPECT_EQ(p->turnGoal, c.turnGoal) << c.what;
        EXPECT_EQ(p->faceGoal, c.faceGoal) << c.what;
        EXPECT_EQ(p->runSpeed, c.speed) << c.what;
    }
}

}  // namespace
