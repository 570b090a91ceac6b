// The guarded run: its classes by the angle between the run and the facing
// wanted, the turn-around of the backward class, and the runs of the
// generated bank kept in their loop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "motiongen.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"
#include "support/reset.h"

namespace {

class RunGuarded : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        KeeperReleaseKind = 0;
        BallTouchTimer = 200.0f;
        allMotionFrames(40);
        attachPerson();
        mtSetRandomSeed(4242);
    }
    void set(uint16_t motionId, int32_t speed, uint16_t facing, uint16_t moveDir) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        p->facing = facing;
        p->moveDir = moveDir;
        p->runDir = 0;  // the run is not swinging: no committed move starts
        p->specialMove = 0;
        p->tiredness = 0;
    }
};

// A standing person (motion 0) looking where he is told to look: the class
// of the angle picks the run motion.
TEST_F(RunGuarded, ClassBorders) {
    struct Case {
        const char* name;
        uint32_t turn;
        int32_t speed, dist;
        uint16_t want;
    };
    const Case cases[] = {
        {"32 is forward: shuffle 285", 32, 6400, 1000, 285},
        {"33 is diagonal: 286 fast and far", 33, 6400, 1000, 286},
        {"diagonal near: 301", 33, 6400, 224, 301},
        {"48 is still diagonal", 48, 6400, 1000, 286},
        {"49 is sideways: 287 above T(2816)", 49, 6400, 1000, 287},
        {"sideways slow and near: 420", 49, 2816, 224, 420},
        {"sideways slow and far: 287", 49, 2816, 225, 287},
        {"80 is still sideways", 80, 6400, 1000, 287},
        {"81 is back-diagonal: 284 far", 81, 6400, 1000, 284},
        {"back-diagonal near and slow: 298", 81, 3328, 512, 298},
        {"112 is back-diagonal", 112, 6400, 1000, 284},
        {"113 is the backward run: 283 far", 113, 6400, 1000, 283},
        {"backward run near and slow: 296", 113, 3072, 512, 296},
    };
    for (const Case& c : cases) {
        set(0, 0, uint16_t(c.turn * 256), 0);
        plRunStepGuarded(5, 0, c.turn * 256, c.speed, c.dist);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), 4242u) << c.name;
    }
}

// Facing wanted opposite the run: the turn-around when the body is far from
// it and moves along the run, else the backward run.
TEST_F(RunGuarded, TurnAroundOrBackwardRun) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t facing, moveDir;
        int32_t dist;
        uint16_t want;
    };
    const Case cases[] = {
        {"above T(4864): 183", 4865, 0, 0, 1000, 183},
        {"at T(4864): 187", 4864, 0, 0, 1000, 187},
        {"body 18432 off the facing wanted: turn-around", 3000, 32768 - 18432, 0, 1000, 187},
        {"body 18431 off: backward run", 3000, 32768 - 18431, 0, 1000, 283},
        {"moving 64/256 off the run: turn-around", 3000, 0, 64 * 256, 1000, 187},
        {"moving 65/256 off: backward run", 3000, 0, 65 * 256, 1000, 283},
    };
    for (const Case& c : cases) {
        set(5, c.speed, c.facing, c.moveDir);
        plRunStepGuarded(5, 0, 32768, 6400, c.dist);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        if (c.want == 183 || c.want == 187) {
            EXPECT_EQ(int(motion.frame), 4) << c.name;
            EXPECT_EQ(p->faceGoal, 32768) << c.name;
        }
    }
}

// Close to the point (D below 384) the turn-around waits for the stop step.
TEST_F(RunGuarded, NearTurnAroundStopsFirst) {
    set(5, 3000, 0, 0);
    plRunStepGuarded(5, 0, 32768, 6400, 383);
    EXPECT_NE(motion.motionId, 187);
    EXPECT_NE(motion.motionId, 283);
    set(5, 3000, 0, 0);
    plRunStepGuarded(5, 0, 32768, 6400, 384);
    EXPECT_EQ(motion.motionId, 187);
}

// Table remaps keep a playing motion through a class border.
TEST_F(RunGuarded, PlayingMotionRemaps) {
    struct Case {
        const char* name;
        uint16_t motionId;
        uint32_t turn;
        uint16_t want;
    };
    const Case cases[] = {
        {"285 stays forward up to 36", 285, 36, 285},
        {"285 at 37 is diagonal", 285, 37, 286},
        {"283 at 108 is the backward run", 283, 108, 283},
        {"283 at 107 is back-diagonal", 283, 107, 284},
        {"284 at 76 is back-diagonal", 284, 76, 284},
        {"284 at 75 is sideways", 284, 75, 287},
    };
    for (const Case& c : cases) {
        set(c.motionId, 3000, uint16_t(c.turn * 256), 0);
        plRunStepGuarded(5, 0, c.turn * 256, 6400, 1000);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
    }
}

// The position step: forward only up to 16, the shuffle motions, the
// diagonal 300, the sideways 421/978 and a backward choice without D.
TEST_F(RunGuarded, PositionStepClasses) {
    struct Case {
        const char* name;
        uint32_t turn;
        int32_t speed, dist;
        uint8_t q;  // keeper waiting for a kick of style 8
        uint16_t want;
    };
    const Case cases[] = {
        {"16 is forward: 299 when far and fast", 16, 6400, 160, 0, 299},
        {"forward near: 422", 16, 6400, 159, 0, 422},
        {"forward slow: 422", 16, 2047, 1000, 0, 422},
        {"17 is diagonal: 286 far", 17, 6400, 1000, 0, 286},
        {"diagonal middle: 300", 17, 6400, 512, 0, 300},
        {"diagonal near: 301", 17, 6400, 224, 0, 301},
        {"diagonal at T(4352): 301", 17, 4352, 1000, 0, 301},
        {"sideways near: 420", 49, 6400, 128, 0, 420},
        {"sideways middle: 421", 49, 6400, 512, 0, 421},
        {"sideways far: 978", 49, 6400, 513, 0, 978},
        {"sideways far, keeper waiting for the kick: 421", 49, 6400, 513, 1, 421},
        {"back-diagonal near: 298", 81, 6400, 224, 0, 298},
        {"back-diagonal far and fast: 284", 81, 6400, 225, 0, 284},
        {"backward ignores D: 296 below 3073", 113, 3072, 1000, 0, 296},
        {"backward at 3073: 283", 113, 3073, 100, 0, 283},
    };
    for (const Case& c : cases) {
        PersonRecord* k = &mtPersons[1];
        k->motion = &motion;
        sysMotionStart(&motion, 0, 0);
        motion.mirror = 0;
        k->runSpeed = 0;
        k->facing = uint16_t(c.turn * 256);
        k->moveDir = k->runDir = 0;
        k->specialMove = 0;
        k->formationPos = c.q ? 0 : 5;
        mtBall->touchKind = 4;
        // The corner taker (another side's player) kicks with style 8.
        SetPieceKicker = 14;
        mtPersons[14].setPieceStyle = 8;
        plPositionStep(1, 0, c.turn * 256, c.speed, c.dist);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        k->motion = nullptr;
    }
    mtPersons[14].setPieceStyle = 0;
    SetPieceKicker = MT_PERSON_NONE;
}

// A keeper in his positioning state waiting for kick kind 3 shuffles in 643
// at up to 4096 along his facing.
TEST_F(RunGuarded, KeeperShuffle) {
    for (uint8_t kickMode : {3, 2}) {
        PersonRecord* k = &mtPersons[1];
        k->motion = &motion;
        sysMotionStart(&motion, 0, 0);
        k->runSpeed = 0;
        k->facing = 1000;
        k->moveDir = k->runDir = 0;
        k->formationPos = 0;
        k->actionState = GK_157_COME_OUT;
        k->kickMode = kickMode;
        plPositionStep(1, 0, 1000, 6400, 1000);
        EXPECT_EQ(motion.motionId, kickMode == 3 ? 643 : 299) << int(kickMode);
        if (kickMode == 3) {
            EXPECT_EQ(k->moveDir, 1000);
            EXPECT_GT(k->runSpeed, 0);
            EXPECT_LE(k->runSpeed, 4096);
        }
        k->motion = nullptr;
    }
}

// The guarded runs as the generated bank has them: their lengths, loops and
// movement tables. A run the step keeps choosing is kept in its loop, so a
// person held in it for three times its length runs on at the speed asked;
// had the motion come to its end he would stand at its last frame, his
// movement gone. From 2048 up a body within 33/256 of the run hands a forward
// or diagonal run to the turn out of a run (its stop step or side cut): the
// forward run's 285, whose body turns to the run and whose table keeps it
// above 2048, and the diagonal run 286, whose table holds the body 32/256 off
// the run, are motions of class 1 in the bank, which that turn leaves alone;
// the position step's diagonals look 40/256 off the run.
class RunGuardedOnTheBank : public RunGuarded {
protected:
    std::vector<PackBytes> files;  // the bank points into them
    void SetUp() override {
        RunGuarded::SetUp();
        sysSetFrameTimeScale(60.0f);
        for (int id : {283, 284, 285, 286, 287, 296, 299, 300, 301, 422}) {
            const MotionGenMotion m = motionGenFor(id);
            files.push_back(motionFileWrite({m}, true));
            const PackBytes& f = files.back();
            uint32_t size = 0;
            std::memcpy(&size, f.data() + 4, 4);
            ASSERT_EQ(sysMotionBankEnter(f.data() + MOTION_FILE_HEAD, size, uint32_t(id)), 1) << id;
        }
    }
};

TEST_F(RunGuardedOnTheBank, HeldRunsKeepMovingPastTheirLength) {
    struct Case {
        const char* name;
        bool position;  // the position step, else the guarded run
        uint16_t motionId;
        uint32_t turn;
        int32_t speed, dist;
    };
    const Case cases[] = {
        {"forward 285", false, 285, 16, 4608, 1000},
        {"diagonal 286", false, 286, 40, 6400, 1000},
        {"sideways 287", false, 287, 64, 6400, 1000},
        {"back-diagonal 284", false, 284, 96, 6400, 1000},
        {"backward 283", false, 283, 120, 6400, 1000},
        {"position forward 299", true, 299, 8, 6400, 1000},
        {"position forward near 422", true, 422, 8, 6400, 100},
        {"position diagonal 300", true, 300, 40, 6400, 500},
        {"position diagonal near 301", true, 301, 40, 6400, 200},
        {"position backward 296", true, 296, 120, 3000, 1000},
    };
    for (const Case& c : cases) {
        const uint16_t F = uint16_t(c.turn * 256);
        set(c.motionId, 3584, F, 0);
        const int length = sysMotionLength(c.motionId);
        ASSERT_GT(length, 0) << c.name;
        int wraps = 0;
        for (int i = 0; i < 3 * length; ++i) {
            const float before = motion.frame;
            sysMotionStep(&motion);
            if (motion.frame < before) ++wraps;
            if (c.position)
                plPositionStep(5, 0, F, c.speed, c.dist);
            else
                plRunStepGuarded(5, 0, F, c.speed, c.dist);
            ASSERT_EQ(motion.motionId, c.motionId) << c.name << " frame " << i;
        }
        EXPECT_GE(wraps, 2) << c.name << ": came to its end";
        // 3072 is the slowest of them, the near diagonal's cap.
        EXPECT_GE(p->runSpeed, 3072) << c.name << ": stood still";
    }
}

}  // namespace

// A runner sent after a ball rolling away from him, looking at it a little
// off his run: the guarded run takes him into its forward run 285, which the
// turn out of a run leaves alone, so he stays in it, its stride goes on and
// he runs at its pace until he is on the ball. (Had the turn stopped him in
// it, he would stand one frame and run the next, losing pace every other
// frame, and the ball would keep ahead of him.)
TEST_F(RunGuardedOnTheBank, AForwardRunCatchesTheBallItRunsAfter) {
    constexpr float kBallPace = 17.0f;  // units a frame, away from him along +x
    constexpr int kFrames = 400;
    set(0, 3584, 0, 0);
    p->pos[0] = p->pos[2] = 0.0f;
    float ballX = 300.0f;
    int frames = 0, fresh = 0, outOfRun = 0, slowest = 1 << 30;
    for (; frames < kFrames && ballX - p->pos[0] > 64.0f; ++frames) {
        const float before = motion.frame;
        const uint16_t playing = motion.motionId;
        sysMotionStep(&motion);
        const uint16_t A = uint16_t(mtAngleTo(p->pos[0], p->pos[2], ballX, 0.0f));
        plRunStepGuarded(5, A, uint16_t(A + 8 * 256), 6400, int(ballX - p->pos[0]));
        if (p->holdTimer) --p->holdTimer;  // as the action switch lowers it
        if (frames > 0) {
            if (motion.motionId != 285) ++outOfRun;
            if (playing == 285 && motion.motionId == 285 && motion.frame == before) ++fresh;
            if (p->runSpeed < slowest) slowest = p->runSpeed;
        }
        p->pos[0] += float(mtCosMul(p->moveDir, p->runSpeed)) / 256.0f;
        p->pos[2] += float(mtNegSinMul(p->moveDir, p->runSpeed)) / 256.0f;
        ballX += kBallPace;
    }
    EXPECT_LT(frames, kFrames) << "never reached the ball: " << ballX - p->pos[0] << " short";
    EXPECT_EQ(outOfRun, 0) << "frames out of the forward run";
    EXPECT_EQ(fresh, 0) << "the stride stood still";
    EXPECT_GE(slowest, 4864) << "the run lost its pace";
}
