// The receive mode choice: one table of situations (distance, run speed,
// angles, the ball's height and speed) against the mode, each row near one
// threshold of one rule; the re-plan's cheaper choice and the approach kind.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/runon/recvmode.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// Drives three decisions for person 5: actPickReceiveMode, which returns a mode, and
// st27ChooseReceiveMode and st27UpdateApproachKind, whose results are read back from the person's
// fields. Inputs reach them partly as arguments and partly through shared state: the person record
// p, the ball mtBall with its predicted path, and match-wide words such as BallTouchTimer. The
// fixture writes a neutral baseline into that state, and each case then changes only what its rule
// looks at. Both table tests run the baseline again for each row, so rows don't depend on their
// order. Angles are written in 1/256 turn and scaled to 16 bits, so 128 becomes 32768, half a
// turn.
constexpr uint32_t deg(uint32_t k) { return (k * 256u) & 0xFFFFu; }  // k/256 of a turn

class ReceiveMode : public OnePersonTest {
protected:
    // The table tests also call this directly between rows, with no TearDown in between. A field
    // that a row changes must therefore be reset here or set by the loop itself, or it leaks into
    // the next row.
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        p->pos[0] = p->pos[1] = p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;
        p->tiredness = 0;
        p->angleToBall = 0;
        p->ballDist = 5000;
        // This is the square of ballDist (5000 x 5000) and matches the ball placed at x 5000
        // below. The two are separate fields, so a test that changes one must decide about the
        // other.
        p->distSqToBall = 25000000u;
        // Squared distances, about 31623 to either goal.
        p->ownGoalDist2 = p->oppGoalDist2 = 1000000000u;
        p->receiveMode = 0;
        p->modeTimer = 0;
        p->topSpeed = 9000;
        p->refDir = 0;
        p->aimTurn = 0;
        p->approachKind = 2;
        p->kickDir = 0;
        // Older than the touch windows of 16 and 32 frames that the table rows probe, so a recent
        // touch counts only where a row asks for it.
        BallTouchTimer = 100.0f;
        BallHolder = 0;
        // Anything but 5 here means the tested person was not the last to touch the ball; the rule
        // 3 rows put 5 in.
        LastToucherHistory[0] = 255;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        p->distTo[16] = 90000000u;  // the opposing active person far off
        ballAt(5000.0f, 28.0f, 0.0f, 4096);
    }
    // Ball and path at (x, height, z) going along +x at the speed.
    static void ballAt(float x, float h, float z, int32_t speed) {
        mtBall->pos[0] = x;
        // Height is stored negated: a ball 73 up has -73 here and in predY.
        mtBall->pos[1] = -h;
        mtBall->pos[2] = z;
        mtBall->dir = 0;
        mtBall->speed = speed;
        mtBall->vertSpeed = 0.0f;
        // Every predicted step gets the same point, even for a moving ball. Whichever step a rule
        // looks up, it finds the row's place, height and speed.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = -h;
            mtBall->predZ[i] = z;
            mtBall->predSpeed[i] = speed;
        }
    }
    void TearDown() override {
        ReactWaitFrames = MT_REACT_WAIT_FRAMES;  // the wait every restart leaves, for the tests after this one
        OnePersonTest::TearDown();
    }
};

// One row of the mode table. Members with a default are those most rows leave alone, so a row
// names only what moves it off the baseline.
struct ModeCase {
    const char* what;
    // Both go straight in as arguments; v is separate from the speed member below, which is
    // written to the person's runSpeed.
    int32_t d, v;
    uint32_t A, B;      // in 1/256 turn
    uint32_t m = 0;     // the mode in force
    int runFlag = 1;
    int32_t speed = 0;  // the person's run speed
    // In 1/256 turn like A and B. The value 128 also makes the test loop bring ballDist down to
    // 1023, so a new row using it gets a near ball as well.
    uint32_t ballDir = 0;
    int32_t ballSpeed = 4096;
    float ballH = 28.0f;
    float btt = 100.0f;
    // Goes to distSqToBall only. The rule 5 rows sit on either side of 512 squared: 0x40000 is
    // 262144, and 0x3FFFF is one less.
    uint32_t D0 = 25000000u;
    uint8_t last = 255;
    int32_t n = 100;
    // Has no default, but a row that leaves it out still compiles and expects 0, which is a real
    // mode.
    int want;
};

// Baseline (d 2000, v 8000, everything on the ball's line) falls to rule 11: 0.
const ModeCase kModeCases[] = {
    {.what = "baseline: on the line, far and fast", .d = 2000, .v = 8000, .A = 0, .B = 0, .want = 0},
    {.what = "rule 1: run below 3072", .d = 2000, .v = 3071, .A = 0, .B = 0, .want = 4},
    {.what = "rule 1: run at 3072", .d = 2000, .v = 3072, .A = 0, .B = 0, .want = 0},
    {.what = "rule 1: guarded kept below 3584", .d = 2000, .v = 3583, .A = 0, .B = 0, .m = 4, .want = 4},
    {.what = "rule 1: guarded at 3584", .d = 2000, .v = 3584, .A = 0, .B = 0, .m = 4, .want = 0},
    {.what = "rule 2: fast ball struck back at him", .d = 2000, .v = 8000, .A = 0, .B = 0, .ballDir = 128, .ballSpeed = 0x3001, .btt = 32.0f,
     .want = 4},
    {.what = "rule 2: not faster than 0x3000", .d = 2000, .v = 8000, .A = 0, .B = 0, .ballDir = 128, .ballSpeed = 0x3000, .btt = 32.0f,
     .want = 0},
    {.what = "rule 2: touch older than 32 frames", .d = 2000, .v = 8000, .A = 0, .B = 0, .ballDir = 128, .ballSpeed = 0x3001, .btt = 33.0f,
     .want = 0},
    {.what = "rule 3: last player runs straight", .d = 1000, .v = 5000, .A = 40, .B = 40, .last = 5, .want = 0},
    {.what = "rule 3: rule 1 still first", .d = 1000, .v = 3071, .A = 40, .B = 40, .last = 5, .want = 4},
    {.what = "rule 4: off to the side, 40", .d = 1000, .v = 5000, .A = 40, .B = 40, .want = 3},
    {.what = "rule 4: 39 is not off to the side", .d = 1000, .v = 5000, .A = 39, .B = 39, .want = 2},
    {.what = "rule 4: run at L(5888) is too fast", .d = 1000, .v = 5888, .A = 40, .B = 40, .want = 2},
    {.what = "rule 4: guarded kept below 768", .d = 700, .v = 5000, .A = 40, .B = 40, .m = 4, .want = 4},
    {.what = "rule 4: near and on the ball", .d = 200, .v = 5000, .A = 40, .B = 40, .want = 4},
    {.what = "rule 4: at 256 direction select kept", .d = 256, .v = 5000, .A = 40, .B = 40, .m = 3, .want = 3},
    {.what = "rule 4: at 256 otherwise guarded", .d = 256, .v = 5000, .A = 40, .B = 40, .want = 4},
    {.what = "rule 5: slow ball", .d = 511, .v = 6144, .A = 40, .B = 0, .ballSpeed = 0x1FFF, .want = 3},
    {.what = "rule 5: walk in, t below 113", .d = 511, .v = 5888, .A = 40, .B = 0, .ballSpeed = 0x2000, .want = 4},
    {.what = "rule 5: far ball", .d = 511, .v = 6144, .A = 40, .B = 0, .ballSpeed = 0x2000, .D0 = 0x40000, .want = 3},
    {.what = "rule 5: ball near", .d = 511, .v = 6144, .A = 40, .B = 0, .ballSpeed = 0x2000, .D0 = 0x3FFFF, .want = 4},
    {.what = "rule 6.1: slow low ball, run flag clear", .d = 2000, .v = 8000, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x27FF, .want = 2},
    {.what = "rule 6.1: ball 72 up", .d = 2000, .v = 6900, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x27FF, .ballH = 72.0f, .want = 2},
    {.what = "rule 6.1: ball 73 up", .d = 2000, .v = 6900, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x27FF, .ballH = 73.0f, .want = 3},
    {.what = "rule 6.2: fast run, ball at 160", .d = 2000, .v = 6913, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x2800, .ballH = 160.0f,
     .want = 2},
    {.what = "rule 6.3: run at L(6912)", .d = 2000, .v = 6912, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x2800, .want = 3},
    {.what = "rule 6.4: ball turned 80 from A", .d = 700, .v = 6000, .A = 28, .B = 0, .runFlag = 0, .ballDir = 108, .ballSpeed = 0x2800,
     .want = 4},
    {.what = "rule 6.4: and t above 96", .d = 700, .v = 6000, .A = 97, .B = 0, .runFlag = 0, .ballDir = 177, .ballSpeed = 0x2800, .want = 3},
    {.what = "rule 6.5: alternative step near", .d = 700, .v = 4000, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x2800, .want = 1},
    {.what = "rule 6.5: beyond 768", .d = 769, .v = 4000, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x2800, .want = 3},
    {.what = "rule 6.5: run above L(4096)", .d = 700, .v = 4097, .A = 0, .B = 0, .runFlag = 0, .ballSpeed = 0x2800, .want = 3},
    {.what = "rule 7: slow run, touch older than 16", .d = 1200, .v = 5000, .A = 0, .B = 0, .want = 2},
    {.what = "rule 7: touch within 16 frames", .d = 1200, .v = 5000, .A = 0, .B = 0, .btt = 16.0f, .want = 3},
    {.what = "rule 7: below 512", .d = 511, .v = 6200, .A = 0, .B = 0, .want = 3},
    {.what = "rule 7: held alt step", .d = 700, .v = 5375, .A = 0, .B = 0, .m = 1, .want = 1},
    {.what = "rule 11: 48 off the meet line", .d = 1000, .v = 8000, .A = 48, .B = 0, .ballDir = 48, .want = 2},
    {.what = "rule 11: 47 is not enough", .d = 1000, .v = 8000, .A = 47, .B = 0, .ballDir = 47, .want = 0},
    {.what = "rule 12: motion step by default", .d = 600, .v = 9000, .A = 41, .B = 0, .ballDir = 80, .n = 100, .want = 2},
    {.what = "rule 12: direction select soon", .d = 600, .v = 8703, .A = 41, .B = 0, .ballDir = 80, .n = 24, .want = 3},
    {.what = "rule 12: fast runner, 41 off", .d = 600, .v = 9000, .A = 41, .B = 0, .speed = 6401, .ballDir = 80, .want = 4},
    {.what = "rule 12: runner at L(6400)", .d = 600, .v = 9000, .A = 41, .B = 0, .speed = 6400, .ballDir = 80, .want = 2},
};

TEST_F(ReceiveMode, TableOfSituations) {
    for (const ModeCase& c : kModeCases) {
        // Also puts modeTimer back to 0. Doubling 0 leaves 0, so the timer effect of rule 6.1
        // can't show in this table and has its own test below.
        SetUp();
        p->receiveMode = uint16_t(c.m);
        p->runSpeed = c.speed;
        p->distSqToBall = c.D0;
        p->ballDist = 5000;
        p->angleToBall = 0;
        BallTouchTimer = c.btt;
        LastToucherHistory[0] = c.last;
        ballAt(5000.0f, c.ballH, 0.0f, c.ballSpeed);
        // Must follow ballAt, which sets the direction to 0.
        mtBall->dir = uint16_t(deg(c.ballDir));
        if (c.ballDir == 128) p->ballDist = 1023;  // rule 2 wants the ball within 1024
        EXPECT_EQ(actPickReceiveMode(5, c.d, c.v, deg(c.A), deg(c.B), c.n, c.runFlag), c.want) << c.what;
    }
}

// Both calls answer 2, so only the timer tells the two rules apart. The choice writes to the
// person besides returning a mode, which is why the timer is set again before the second call.
TEST_F(ReceiveMode, SlowLowBallDoublesTheModeTimer) {
    p->modeTimer = 5;
    // One below 0x2800, the speed at which rule 6.1 stops applying. The height of 28 comes from
    // the baseline.
    mtBall->speed = 0x27FF;
    EXPECT_EQ(actPickReceiveMode(5, 2000, 8000, 0, 0, 100, 0), 2);
    EXPECT_EQ(p->modeTimer, 10);
    p->modeTimer = 5;  // rule 6.2 gives 2 without the doubling
    mtBall->speed = 0x2800;
    EXPECT_EQ(actPickReceiveMode(5, 2000, 6913, 0, 0, 100, 0), 2);
    EXPECT_EQ(p->modeTimer, 5);
}

TEST_F(ReceiveMode, LowBallNearGoalGivesDirectionSelect) {
    // Rule 9: the ball sixteen frames on within 2048 and 96 off the meet line.
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 1000.0f;
    // Stays at 96 for both calls; only the angle argument drops to 95. The answer then is 2, as in
    // the table's rule 11 row with the same distance and speed.
    mtBall->dir = uint16_t(deg(96));
    EXPECT_EQ(actPickReceiveMode(5, 1000, 8000, deg(96), 0, 100, 1), 3);
    // t 95 is not enough.
    EXPECT_EQ(actPickReceiveMode(5, 1000, 8000, deg(95), 0, 100, 1), 2);
}

// Rows of this type are filled by position, so a member added or moved here shifts the values in
// every row below.
struct ChooseCase {
    const char* what;
    int32_t d, v;
    uint32_t g;
    uint16_t aimTurn;
    uint8_t approachKind;
    uint32_t ballDir;      // 1/256 turn against refDir 0
    int32_t lastSpeed;
    uint16_t wantMode, wantKickDir;
};

// Neighbouring rows often differ in one input. The first two both want mode 0 and differ only in
// the ball's angle, 24 against 25, which shows in kickDir alone.
const ChooseCase kChooseCases[] = {
    {"into space after a fast ball", 600, 6401, 0, 0, 0, 24, 0x3001, 0, 1},
    {"ball 25 off the clearing line", 600, 6401, 0, 0, 0, 25, 0x3001, 0, 0},
    {"far meet point", 2049, 3000, 0, 0, 2, 100, 0, 0, 1},
    {"cutting in at speed", 600, 6401, 0, 3, 2, 100, 0, 0, 0},
    {"fast run: straight", 600, 6913, 0, 0, 2, 100, 0, 0, 0},
    {"long slow run with a sub-mode: motion step", 1409, 6399, 4096, 1, 2, 100, 0, 2, 0},
    {"the same at g 4095", 1409, 6399, 4095, 1, 2, 100, 0, 0, 0},
    {"fast near on the clearing line: falls through", 1100, 6913, 0, 0, 2, 32, 6400, 2, 0},
    {"the same with a fast ball on: straight", 1100, 6913, 0, 0, 2, 32, 6401, 0, 0},
    {"slow run with a sub-mode", 600, 4000, 0, 1, 2, 100, 0, 2, 0},
    {"slow run, no sub-mode: full choice", 600, 3071, 0, 0, 2, 100, 0, 4, 0},
};

TEST_F(ReceiveMode, ReplanChoice) {
    for (const ChooseCase& c : kChooseCases) {
        SetUp();
        p->aimTurn = c.aimTurn;
        p->approachKind = c.approachKind;
        p->kickDir = 0;
        // No row expects 9, so a call that leaves the mode unwritten fails.
        p->receiveMode = 9;
        ballAt(5000.0f, 28.0f, 0.0f, 4096);
        mtBall->dir = uint16_t(deg(c.ballDir));
        // Comes after ballAt, which fills these with 4096. The ball's present speed stays 4096;
        // only the predicted speeds take the row's value.
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predSpeed[i] = c.lastSpeed;
        // A and B 40 apart from the facing: the full choice gives 4 (rule 5, near and slow) or
        // 2 (rule 7 at a faster run) from here.
        st27ChooseReceiveMode(5, c.d, c.v, deg(40), 0, c.g, 100, 1);
        EXPECT_EQ(p->receiveMode, c.wantMode) << c.what;
        EXPECT_EQ(p->kickDir, c.wantKickDir) << c.what;
    }
}

TEST_F(ReceiveMode, ApproachKindNearGoalAndAway) {
    // Not a multiple of 16, so the kind may change; the last step of this test uses 32 to stop
    // that.
    mtFrameCounter = 1;
    p->pos[0] = 8800.0f;  // beyond 8729: near-goal test runs
    p->pos[2] = 2343.0f;
    p->approachKind = 0;
    BallTouchTimer = 100.0f;
    // With no reaction wait, a touch 100 frames old can't count as recent, which leaves the angle
    // alone to decide. The angle to the ball is 0, so the ball's direction is itself the offset:
    // 49 changes the kind and 48 does not.
    ReactWaitFrames = 0;
    mtBall->dir = uint16_t(deg(49));  // moving 49 off the ball's line
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 1);

    p->approachKind = 0;
    mtBall->dir = uint16_t(deg(48));
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 0) << "48 off and an old touch";
    // Equal to BallTouchTimer, so the wait includes its last frame.
    ReactWaitFrames = 100;
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 1) << "a touch within the reaction wait";

    // Kind 1 holds out to 5160 from the long axis; past it, with the
    // opposing active person within 2048, it becomes 2.
    p->pos[2] = 5159.0f;
    // distTo holds squares. The opponent is already close enough here, so only the 5159 keeps kind
    // 1.
    p->distTo[16] = 2047u * 2047u;
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 1);
    p->pos[2] = 5160.0f;
    // Now the place allows the change but the distance does not: exactly 2048 is still too far.
    // Kind 1 carries over from call to call, so it isn't set again.
    p->distTo[16] = 2048u * 2048u;
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 1) << "opponent at 2048";
    p->distTo[16] = 2047u * 2047u;
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 2);

    // Every 16th frame keeps the kind.
    p->approachKind = 0;
    p->pos[2] = 0.0f;
    // The wait of 100 and the ball's direction still stand from above, where they turned kind 0
    // into 1 on frame 1.
    mtFrameCounter = 32;
    st27UpdateApproachKind(5);
    EXPECT_EQ(p->approachKind, 0);
}

}  // namespace
