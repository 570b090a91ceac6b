// Ball-control routines: turn rates that end with the motion, control and
// header motions by the ball's height, the first touch and the side-step
// with their random draws, and where the ball is.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/receive/receivestate.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/motionpoints.h"
#include "match/core/random.h"
#include "support/turnfixture.h"

namespace {

class BallControl : public TurnFixture {
protected:
    // Draws taken between two seed words (-1 when more than 64).
    static int drawsSince(uint32_t before, uint32_t after) {
        mtSetRandomSeed(before);
        for (int n = 0; n <= 64; n++) {
            if (mtGetRandomSeed() == after) return n;
            mtRandom(1);
        }
        return -1;
    }
    // The motion's contact height becomes h: its frame point on body node
    // `node`, that node scaled so.
    void contactHeight(int motionId, uint8_t node, float h) {
        header(motionId, 0, node);
        uint8_t n = 0;
        const float y0 = float(motFramePoint(motionId, 0, &n)[1]);
        ASSERT_NE(y0, 0.0f);
        obj.boneScales[node][3] = h / (y0 * 8.0f);
    }
};

TEST_F(BallControl, SetTurnRateNeverUnderTwoFrames) {
    struct Case {
        int frames;
        float frame;
        uint16_t target;
        uint16_t rate;
    };
    const Case cases[] = {
        {30, 0.0f, 28000, 1000},   // 30 - 0 - 2 = 28 frames
        {30, 7.9f, 26000, 1000},   // the frame truncated: 30 - 7 - 2 = 21 ... 26000 / 21
        {10, 8.0f, 1000, 500},     // 0 frames left: 2
        {10, 9.0f, 1000, 500},     // past the end: 2
        {0, 0.0f, 1000, 500},      // no length at all: 2
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->frameCount[300] = c.frames;
        sysMotionStart(&motion, 300, 0);
        motion.frame = c.frame;
        p->facing = 0;
        actSetTurnRate(5, c.target);
        const uint16_t want = c.frames == 30 && c.frame > 7.0f ? uint16_t(26000 / 21) : c.rate;
        EXPECT_EQ(p->turnRate, want) << c.frames << " " << c.frame;
    }
}

TEST_F(BallControl, TurnRatesOverTheMotionLength) {
    sysMotionBankPtr->frameCount[53] = 40;
    header(53, 15);
    EXPECT_EQ(motTurnRateForDegrees(53, 14, 135), 135 * 14 * 182 / 40);
    EXPECT_EQ(motTurnRateToEvent(53, 90), 15 * 90 * 364 / 40);
    EXPECT_EQ(motTurnRateForFrames(12, 12, 45), 45 * 12 * 182 / 12);
    // Motions without a length give no turn rather than a trap.
    sysMotionBankPtr->frameCount[53] = 0;
    EXPECT_EQ(motTurnRateForDegrees(53, 14, 135), 0);
    EXPECT_EQ(motTurnRateToEvent(53, 90), 0);
    EXPECT_EQ(motTurnRateForFrames(0, 12, 45), 0);
    EXPECT_EQ(motTurnRateForFrames(-3, 12, 45), 0);
}

TEST_F(BallControl, TrapMotionByBallHeightBand) {
    contactHeight(820, 1, -20.0f);
    contactHeight(871, 2, -60.0f);
    contactHeight(875, 3, -100.0f);
    contactHeight(863, 4, -140.0f);
    struct Case {
        float y;
        int motion;
    };
    const Case cases[] = {
        {-10.0f, 820}, {-39.0f, 820}, {-40.0f, 820} /* a tie: the first */, {-41.0f, 871},
        {-80.0f, 871}, {-81.0f, 875}, {-119.0f, 875}, {-120.0f, 875}, {-121.0f, 863}, {-300.0f, 863},
    };
    for (const Case& c : cases) {
        ballAt(100.0f, 0.0f, c.y);
        EXPECT_EQ(motPickTrapByHeight(5, 3), c.motion) << c.y;
    }
}

TEST_F(BallControl, HeaderByHeight) {
    // Every header but 864 and 882 at the height 0; 864 and 882 where the ball is.
    for (int m : {877, 835, 841, 840, 799}) contactHeight(m, 1, -0.001f);
    contactHeight(864, 2, -100.0f);
    contactHeight(882, 3, -100.0f);
    ballAt(100.0f, 0.0f, -55.0f);
    EXPECT_EQ(motPickHeaderByHeight(5, 2), 799) << "a ball lower than 56 units";
    ballAt(100.0f, 0.0f, -100.0f);
    EXPECT_EQ(motPickHeaderByHeight(5, 2), 882) << "882 matches by 0 + 32 against 100";
    ballAt(100.0f, 0.0f, -60.0f);
    EXPECT_EQ(motPickHeaderByHeight(5, 2), 877) << "882's 40 + 32 against 60";
    setBits(6, 0, 6, 88);  // rescaled 80: 864 may be taken
    ballAt(100.0f, 0.0f, -100.0f);
    EXPECT_EQ(motPickHeaderByHeight(5, 2), 864);
    setBits(6, 0, 6, 87);  // rescaled 78
    EXPECT_EQ(motPickHeaderByHeight(5, 2), 882);
}

TEST_F(BallControl, FirstTouchDrawsInOrder) {
    struct Case {
        const char* name;
        int32_t lift, limit;
        float touchTimer;
        float ballVy;
        uint8_t posCode;
        int draws;
        uint16_t kind;
    };
    // The spin word (1), the spread of a miscontrolled touch (2), the lift
    // share (1), its sign when the ball drops (1), the spin again (1), the
    // freeing timer of an outfield miss (1), the curve (1).
    const Case cases[] = {
        {"clean touch", 10, 20, 64.0f, 0.0f, 0, 2, 5},
        {"miss, late touch of a slow ball", 40, 20, 41.0f, 0.0f, 0, 4, 5},
        {"miss by an outfield player frees the ball", 40, 20, 41.0f, 0.0f, 3, 5, 11},
        {"miss, early touch", 40, 20, 10.0f, 0.0f, 0, 6, 5},
        {"miss, early touch of a dropping ball", 40, 20, 10.0f, 100.0f, 0, 7, 5},
        {"a lift above the limit below 32 is no miss", 31, 20, 10.0f, 0.0f, 0, 2, 5},
    };
    for (const Case& c : cases) {
        ballAt(30.0f, 0.0f);
        mtBall->vertSpeed = c.ballVy;
        BallTouchTimer = c.touchTimer;
        p->formationPos = c.posCode;
        mtSetRandomSeed(12345);
        actFirstTouchKick(5, 0, 4000, c.lift, c.limit);
        EXPECT_EQ(drawsSince(12345, mtGetRandomSeed()), c.draws) << c.name;
        EXPECT_EQ(mtBall->touchKind, c.kind) << c.name;
        EXPECT_EQ(BallHolder, c.kind == 11 ? 0 : 5) << c.name;
        EXPECT_EQ(mtBall->state, BALL_RELEASED) << c.name;
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[4]) << c.name;
    }
}

TEST_F(BallControl, FirstTouchLiftNeverBelowMinus48) {
    auto vyFor = [&](int32_t lift) {
        ballAt(30.0f, 0.0f);
        BallTouchTimer = 64.0f;
        mtSetRandomSeed(7);
        actFirstTouchKick(5, 0, 4000, lift, 100);
        return mtBall->vertSpeed;
    };
    const float at48 = vyFor(-48);
    EXPECT_EQ(vyFor(-100), at48);
    EXPECT_NE(vyFor(-47), at48);
}

TEST_F(BallControl, SidestepChancesDrawInOrder) {
    PersonRecord* o = &mtPersons[14];
    presentPerson(14);  // a playing opponent has his controller (else he is busy)
    auto place = [&](uint8_t state) {
        o->pos[0] = p->pos[0] + 300.0f;
        o->pos[2] = p->pos[2];
        o->facing = o->moveDir = 32768;  // toward the runner
        o->runSpeed = 5000;
        o->actionState = state;
        senses();
    };
    struct Case {
        const char* name;
        uint16_t runnerMotion;
        uint8_t state;
        uint32_t agility;  // param[1] bits 0-6 raw
        int answer, draws;
    };
    const Case cases[] = {
        {"a pass state, both chances fail", 554, 5, 0, 0, 2},
        {"a pass state, the first chance holds", 554, 5, 100, 1, 1},
    };
    for (const Case& c : cases) {
        place(c.state);
        sysMotionStart(&motion, c.runnerMotion, 0);
        SquadParamRecord* osq = mtPersonSquad(o);
        osq->ability[1] = (osq->ability[1] & ~127u) | c.agility;
        mtSetRandomSeed(99);
        EXPECT_EQ(actOpponentSidestep(5, 14), c.answer) << c.name;
        EXPECT_EQ(drawsSince(99, mtGetRandomSeed()), c.draws) << c.name;
    }
    // Running into the lunge 768: one chance in three and nothing else.
    mtSquad[o->team * 32 + o->squadSlot].ability[1] &= ~127u;
    for (uint32_t seed = 1; seed < 40; seed++) {
        place(1);
        sysMotionStart(&motion, 768, 0);
        mtSetRandomSeed(seed);
        const bool third = mtRandom(3) == 0;
        mtSetRandomSeed(seed);
        EXPECT_EQ(actOpponentSidestep(5, 14), third ? 1 : 0) << seed;
        EXPECT_EQ(drawsSince(seed, mtGetRandomSeed()), 1) << seed;
    }
    // Any other state: the one in three first, then the two ability chances.
    for (uint32_t seed = 1; seed < 40; seed++) {
        place(1);
        sysMotionStart(&motion, 554, 0);
        mtSetRandomSeed(seed);
        const bool third = mtRandom(3) == 0;
        mtSetRandomSeed(seed);
        EXPECT_EQ(actOpponentSidestep(5, 14), 0) << seed;
        EXPECT_EQ(drawsSince(seed, mtGetRandomSeed()), third ? 3 : 1) << seed;
    }
    // Too slow or too far: nothing is drawn.
    place(5);
    o->runSpeed = 4863;
    mtSetRandomSeed(5);
    EXPECT_EQ(actOpponentSidestep(5, 14), 0);
    EXPECT_EQ(mtGetRandomSeed(), 5u);
}

TEST_F(BallControl, BallHighOrFar) {
    const int k10 = FrameStepTable[10], k18 = FrameStepTable[18];
    ballAt(100.0f, 0.0f, -769.0f);
    EXPECT_EQ(actBallHighOrFar(5), 1);
    mtBall->predY[k18] = -768.0f;
    EXPECT_EQ(actBallHighOrFar(5), 0) << "-768 is not above the reach";
    // Far: more than 896 now and 768 or more from both future points.
    ballAt(900.0f, 0.0f);
    EXPECT_EQ(actBallHighOrFar(5), 1);
    mtBall->predX[k10] = p->pos[0] + 767.0f;
    EXPECT_EQ(actBallHighOrFar(5), 0);
    ballAt(896.0f, 0.0f);
    EXPECT_EQ(actBallHighOrFar(5), 0) << "896 is not far";
}

TEST_F(BallControl, SteerOffTheTouchLine) {
    // The ball 500 from the touch line z = +8729 (z grows toward 49152).
    ballAt(0.0f, 8229.0f - p->pos[2]);
    // Straight at the line (49152, +z): 896 along it is out; 49152 turns toward 0.
    EXPECT_EQ(actSteerOffTouchLine(49152, 2048), 49152u + 2048u);
    // 16385..49151 turn toward 32768.
    EXPECT_EQ(actSteerOffTouchLine(49151, 2048), 49151u - 2048u);
    // Along the line: nothing to steer.
    EXPECT_EQ(actSteerOffTouchLine(0, 2048), 0u);
    // 1000 from the line: only the 1280 point is out, half the step.
    ballAt(0.0f, 7729.0f - p->pos[2]);
    EXPECT_EQ(actSteerOffTouchLine(49152, 2048), 49152u + 1024u);
    ballAt(0.0f, 7400.0f - p->pos[2]);
    EXPECT_EQ(actSteerOffTouchLine(49152, 2048), 49152u);
}

}  // namespace

namespace {

class ControlMotion : public TurnFixture {};

TEST_F(ControlMotion, StartStepFollowsTheMotion) {
    // The touch leaves the run speed that brings the contact point (here the
    // person's position) to the ball in the 7 steps to entry 6: a ball d
    // ahead along +x gives d x 256 / 7 and the run direction 0.
    struct Case {
        int motion;
        float ahead;
        uint16_t dir;  // against that run direction
        int wantMotion, state, step;
    };
    const Case cases[] = {
        {793, 27, 0, 793, 14, 8},      {854, 27, 0, 854, 14, 8},   {801, 27, 0, 801, 14, 16},
        {859, 27, 0, 859, 14, 16},     {826, 27, 0, 826, 14, 160}, {833, 27, 0, 833, 14, 160},
        {842, 27, 0, 842, 14, 18},     {843, 27, 0, 843, 14, 18},  {870, 27, 0, 870, 14, 16},
        {870, 57, 12288, 793, 14, 8},  // running (2084), within 48 of the run: knocked on with 793
        {870, 57, 12544, 870, 14, 16},
        {870, 56, 12288, 870, 14, 16},  // 2048 is not running
        {799, 71, 24576, 800, 14, 16},  // 2596, 96 off the run: 800
        {799, 71, 16384, 798, 14, 16},  // 64 off: 798
        {799, 70, 24576, 799, 14, 16},  // 2560: not fast enough for either
        {848, 27, 0, 848, 2, 210},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        ballAt(c.ahead, 0.0f);
        ContactSpeed = 3333;
        ContactDir = 777;
        EXPECT_EQ(actStartControlMotion(5, c.dir, c.motion, 99, 2, 6, 1, 0), 1);
        EXPECT_EQ(motion.motionId, c.wantMotion) << c.motion << " " << c.ahead;
        EXPECT_EQ(int(motion.frame), 8) << "frame 10 less the offset";
        EXPECT_EQ(p->actionState, c.state) << c.motion;
        EXPECT_EQ(p->actionStep, c.step) << c.motion << " " << c.ahead;
        if (c.motion == 848) {
            EXPECT_EQ(p->runSpeed, 3333);
            EXPECT_EQ(p->moveDir, 777);
            EXPECT_EQ(p->oppFacingGap, 99);
            EXPECT_EQ(p->holderAtStart, 6u);
        }
    }
    EXPECT_EQ(p->touchMode, 3);
}

TEST_F(ControlMotion, EndOfTheControlMotion) {
    struct Case {
        const char* name;
        uint8_t holder, last;
        float ballDx;
        int32_t ballSpeed;
        int state, step;
    };
    const Case cases[] = {
        {"the holder runs on", 5, 255, 50.0f, 0, 1, 18},
        {"the last toucher runs on", 0, 5, 50.0f, 0, 1, 0},
        {"anyone else chases", 0, 255, 50.0f, 0, 24, 0},
        {"the ball ran away faster: the dash", 0, 255, 400.0f, 2000, 3, 2},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 802, 0);
        motion.playCount = MOTION_ENDED;
        p->runSpeed = 1000;
        p->resumeState = MT_RESUME_NONE;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.last;
        ballAt(c.ballDx, 0.0f, -28.0f, c.ballSpeed);
        actEndControlMotion(5);
        EXPECT_EQ(p->actionState, c.state) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
    }
    // Still playing: nothing changes.
    sysMotionStart(&motion, 802, 0);
    p->actionState = ACT_14_RECEIVE;
    actEndControlMotion(5);
    EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
}

// The traps on the run of step 17 knock the ball on ahead of the runner, so
// past their run-on frame (839: above 34; 845: from 28) the holder goes on
// running after it, his run along his facing; before it he stays in the trap.
// Anywhere else the motion played out to its end and left him standing
// while the ball ran off him.
TEST_F(ControlMotion, TrapOnTheRunRunsOnWithTheBall) {
    struct Case {
        int motion;
        float frame;
        bool runsOn;
    };
    const Case cases[] = {
        {839, 35.0f, true}, {839, 34.0f, false}, {845, 28.0f, true}, {845, 27.0f, false},
    };
    for (const Case& c : cases) {
        header(c.motion, 5);
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        p->actionState = ACT_14_RECEIVE;
        p->actionStep = 17;
        p->facing = 4096;
        p->moveDir = 0;
        p->runSpeed = 4000;
        BallHolder = 5;
        LastToucherHistory[0] = 5;
        ballAt(80.0f, 0.0f, -28.0f, 4000);
        st14Update(5);
        EXPECT_EQ(p->actionState, c.runsOn ? ACT_1_RUN : ACT_14_RECEIVE) << c.motion << " at " << c.frame;
        if (c.runsOn) {
            EXPECT_EQ(p->moveDir, 4096) << c.motion << ": runs on along his facing";
        } else {
            EXPECT_EQ(motion.motionId, c.motion) << "still in the trap";
        }
    }
}

TEST_F(ControlMotion, Receive802) {
    struct Case {
        const char* name;
        float dx, y;
        uint8_t owner, holder;
        int ok;
    };
    const Case cases[] = {
        {"at the feet", 20.0f, -28.0f, 0, 0, 1},
        {"the owner", 20.0f, -28.0f, 5, 5, 0},
        {"a ball higher than h(96)", 20.0f, -78.0f, 0, 0, 0},
        {"h(96) itself is too high", 20.0f, -77.0f, 0, 0, 0},
        {"straight ahead, too far for a trap", 40.0f, -28.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->runSpeed = 1000;
        BallOwner = c.owner;
        BallHolder = c.holder;
        ballAt(c.dx, 0.0f, c.y);
        EXPECT_EQ(actTryReceive802(5), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(motion.motionId, 802);
            EXPECT_EQ(int(motion.frame), 2);
            EXPECT_EQ(p->actionState, ACT_14_RECEIVE);
            EXPECT_EQ(p->actionStep, 48);
            EXPECT_EQ(p->runSpeed, 20 * 256 / 5) << "20 units in 4 + 1 steps";
        }
    }
}

TEST_F(ControlMotion, ChoiceByTheRunAndTheBall) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t ballDir;
        int32_t predSpeed, predVy;
        int motion;
    };
    const Case cases[] = {
        {"running with the ball: 871", 5000, 0, 3000, 0, 871},
        {"slower than 4352: 876", 4351, 0, 3000, 0, 876},
        {"the ball comes against a slow person: 877", 1000, 32768, 3000, 0, 877},
        {"a steep slow ball: 886", 1000, 32768, 3000, 3601, 886},
        {"not steep enough: 877", 1000, 32768, 3000, 3600, 877},
        {"a steep fast ball: 885", 1000, 32768, 9000, 10801, 885},
    };
    for (const Case& c : cases) {
        p->runSpeed = c.speed;
        p->facing = p->moveDir = 0;
        ballAt(60.0f, 0.0f, -28.0f, c.predSpeed, c.ballDir);
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predVertSpeed[i] = c.predVy;
        EXPECT_EQ(actChooseControlMotion(5, 0, 0, 0, 0, 0, 6, 0, 0), c.motion) << c.name;
    }
}

// The ball comes against a slow person whose wanted way lies 32 or more off
// the ball's reverse (d a quarter turn off it): the take against the run
// (879) answers the side of the body the ball comes to, whatever its height;
// the height only parts the two others, 878 and the higher 881 (878's
// contact height plus 16 short of the ball's height word). A ball at the feet and one
// arriving 350 up both give 879 on that side: a ball too high for it is
// the contact test's to refuse.
TEST_F(BallControl, TakeAgainstTheRunByTheSideNotTheHeight) {
    contactHeight(878, 2, -100.0f);
    struct Case {
        const char* name;
        float dz, y;
        int motion;
        uint32_t mirror;
    };
    const Case cases[] = {
        {"at the feet, on the other side: 879", -30.0f, -28.0f, 879, 0},
        {"350 up, on the other side: 879 all the same", -30.0f, -350.0f, 879, 0},
        {"at the feet, on the near side: 881, lower than 878's contact", 30.0f, -28.0f, 881, 1},
        {"350 up, on the near side: 878", 30.0f, -350.0f, 878, 1},
    };
    for (const Case& c : cases) {
        p->runSpeed = 1000;
        p->facing = p->moveDir = 0;
        ballAt(60.0f, c.dz, c.y, 3000, 32768);
        EXPECT_EQ(actChooseControlMotion(5, 16384, 0, 0, 0, 0, 6, 0, 0), c.motion) << c.name;
        EXPECT_EQ(TouchChoiceMirror, c.mirror) << c.name;
    }
}

}  // namespace

namespace {

class ControlTests : public TurnFixture {};

TEST_F(ControlTests, RunningStraightAndSlow) {
    struct Case {
        int32_t speed;
        uint8_t tired;
        uint16_t facing;  // moveDir 0
        int straight;
    };
    const Case cases[] = {
        {4865, 0, 0, 1}, {4864, 0, 0, 0}, {4745, 10, 0, 1}, {4744, 10, 0, 0},
        {5000, 0, 32 * 256 + 255, 1}, {5000, 0, 33 * 256, 0},
    };
    for (const Case& c : cases) {
        p->runSpeed = c.speed;
        p->tiredness = c.tired;
        p->facing = c.facing;
        p->moveDir = 0;
        EXPECT_EQ(actRunningStraight(5), c.straight) << c.speed << " " << int(c.tired) << " " << c.facing;
    }
    p->tiredness = 0;
    struct Slow {
        int32_t speed;
        uint16_t motion;
        float frame;
        uint16_t facing;
        int slow;
    };
    const Slow slows[] = {
        {1535, 554, 0.0f, 0, 1}, {1536, 554, 0.0f, 0, 0}, {3000, 0, 0.0f, 0, 1},
        {3000, 200, 18.0f, 0, 1}, {3000, 200, 17.9f, 0, 0}, {3000, 191, 0.0f, 8192, 1},
        {3000, 303, 0.0f, 8191, 0},
    };
    for (const Slow& c : slows) {
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        p->runSpeed = c.speed;
        p->facing = c.facing;
        p->moveDir = 0;
        EXPECT_EQ(actSlowOrStopped(5), c.slow) << c.speed << " " << c.motion << " " << c.frame;
    }
}

TEST_F(ControlTests, TurnNeeded) {
    struct Case {
        const char* name;
        int32_t speed;
        uint32_t held;
        uint16_t facing, motion, ballDir, dir;
        int want;
    };
    // moveDir 0 throughout.
    const Case cases[] = {
        {"top speed", 6400, 0, 8192, 554, 16384, 0, 0},
        {"command 512", 3000, 512, 8192, 554, 16384, 0, 0},
        {"facing the run", 3000, 0, 4096, 554, 16384, 0, 0},
        {"in 193", 3000, 0, 8192, 193, 0, 0, 1},
        {"ball 32 off the run", 3000, 0, 8192, 554, 8192, 0, 1},
        {"ball 96 off the run", 3000, 0, 8192, 554, 24576, 0, 1},
        {"ball with the run, dir 33 off it", 3000, 0, 8192, 554, 0, 33 * 256, 1},
        {"ball with the run, dir 32 off it", 3000, 0, 8192, 554, 0, 32 * 256, 0},
        {"ball with the run, dir 112 off it", 3000, 0, 8192, 554, 0, 112 * 256, 0},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        p->runSpeed = c.speed;
        p->heldWord = c.held;
        p->facing = c.facing;
        p->moveDir = 0;
        mtBall->dir = c.ballDir;
        EXPECT_EQ(actTurnNeededTest(5, c.dir), c.want) << c.name;
    }
}

TEST_F(ControlTests, GoalMouthAndOpponentBehind) {
    // Side 0 defends x = -13465: 100 short of the line and 100 past it.
    EXPECT_EQ(actPointInGoalMouth(5, 32768, -13000.0f, 0.0f, 365), 0);
    EXPECT_EQ(actPointInGoalMouth(5, 32768, -13000.0f, 0.0f, 565), 1);
    EXPECT_EQ(actPointInGoalMouth(5, 32768, -13000.0f, 938.0f, 565), 1);
    EXPECT_EQ(actPointInGoalMouth(5, 32768, -13000.0f, 939.0f, 565), 0);
    p->side = 1;  // side 1 defends the other end
    EXPECT_EQ(actPointInGoalMouth(5, 32768, -13000.0f, 0.0f, 565), 0);
    EXPECT_EQ(actPointInGoalMouth(5, 0, 13000.0f, 0.0f, 565), 1);
    p->side = 0;
    // The opposing active person 300 behind and then beside the person.
    PersonRecord* o = &mtPersons[12];
    o->pos[0] = p->pos[0] - 300.0f;
    o->pos[2] = p->pos[2];
    senses();
    EXPECT_EQ(actOppCloseBehind(5), 1);
    o->pos[0] = p->pos[0] - 330.0f;
    senses();
    EXPECT_EQ(actOppCloseBehind(5), 0) << "320 or more away";
    o->pos[0] = p->pos[0];
    o->pos[2] = p->pos[2] - 300.0f;  // 64 off the facing
    senses();
    EXPECT_EQ(actOppCloseBehind(5), 0);
}

}  // namespace
