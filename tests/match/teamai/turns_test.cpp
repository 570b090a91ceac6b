// Turns: the turn rate a turn motion spreads over its frames (a two-frame
// motion has none to turn in), the quick turn out of a run and the steer
// away from a touchline.
#include "match/teamai/turns.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include "match/actions/common/shared.h"
#include "match/control/padcommand.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/random.h"
#include "match/setpiece/teamstep.h"
#include "match/teamai/runlook.h"
#include "match/teamai/steeraround.h"
#include "match/teamai/teamai.h"
#include "match/teamai/touchcalls.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

class Turns : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        sysMotionStart(&motion, 17, 0);
        motion.active = 1;
    }
};

TEST_F(Turns, TurnRateOverFrameCounts) {
    struct Case {
        int32_t frames;
        uint32_t angle;
        uint16_t want;
    };
    // frames - 2 frames to turn in at the plain step of 1.
    const Case cases[] = {{0, 8192, 0}, {1, 8192, 0}, {2, 8192, 0}, {3, 8192, 8192}, {4, 8192, 4096}, {12, 8000, 800}};
    for (const Case& c : cases) {
        sysMotionBankPtr->frameCount[899] = uint16_t(c.frames);
        EXPECT_EQ(taiTurnRateOver(c.angle, 899, 1.0f), c.want) << c.frames << " frames";
    }
}

TEST_F(Turns, QuickTurnRateGuardedAtTwoFrames) {
    for (int frames : {2, 3}) {
        SetUp();
        sysMotionBankPtr->frameCount[193] = uint16_t(frames);
        p->runSpeed = 6000;
        p->facing = 0;
        p->moveDir = 0;
        ASSERT_EQ(taiTryQuickTurn(5, 16384, 16384), 1) << frames;
        EXPECT_EQ(motion.motionId, 193);
        if (frames == 2)
            EXPECT_EQ(p->turnRate, 0) << "no frames to turn in: no turn rate";
        else
            EXPECT_EQ(p->turnRate, uint16_t(int16_t(uint16_t(p->turnGoal - p->facing)))) << "one frame takes the whole turn";
    }
    // Too slow, or a turn of 29/256 or less, starts nothing.
    SetUp();
    p->runSpeed = 4352;
    EXPECT_EQ(taiTryQuickTurn(5, 16384, 16384), 0);
    p->runSpeed = 6000;
    EXPECT_EQ(taiTryQuickTurn(5, 29 * 256, 0), 0);
}

TEST_F(Turns, SteerFromTouchlineLimits) {
    struct Case {
        float z;
        uint32_t dir, step, want;
    };
    const Case cases[] = {
        {-7194.0f, 0, 4096, 49152 + 61440 - 49152},  // near the -z line heading along it: turned 4096 toward +z
        {-7194.0f, 32768, 4096, 32768 + 4096},       // the step limit holds
        {-7194.0f, 32769, 4096, 32769},              // already heading away
        {-7193.0f, 0, 4096, 0},                      // on the mark: not near
        {7194.0f, 32768, 4096, 32768 - 4096},
        {7194.0f, 32767, 4096, 32767},
        {7194.0f, 40000, 65535, 16384},              // a large step reaches the away direction
        {0.0f, 12345, 4096, 12345},
    };
    for (const Case& c : cases) {
        p->pos[2] = c.z;
        EXPECT_EQ(taiSteerFromTouchline(5, c.dir, c.step), c.want & 0xFFFFu) << c.z << " " << c.dir;
    }
}

// The running turn needs 1536 of speed and a turn of 33/256 or more.
TEST_F(Turns, RunTurnGates) {
    struct Case {
        int32_t speed;
        uint32_t target;
        int want, motion;
    };
    const Case cases[] = {
        {1535, 32768, 0, 17}, {1536, 32768, 1, 189}, {6000, 32768, 1, 188}, {6000, 32 * 256, 0, 17},
        {6000, 33 * 256, 1, 193}, {6000, 95 * 256, 1, 193}, {6000, 96 * 256, 1, 188},
    };
    for (const Case& c : cases) {
        SetUp();
        p->runSpeed = c.speed;
        p->facing = p->moveDir = 0;
        EXPECT_EQ(taiStartRunTurn(5, c.target), c.want) << c.speed << " " << c.target;
        EXPECT_EQ(int(motion.motionId), c.motion) << c.speed << " " << c.target;
    }
}

TEST_F(Turns, SceneBallClaimThresholdsAndOnePlayerAtATime) {
    MotionHeader standing{};  // class 0
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].distSqToBall = 0xFFFFFFFFu;
    sysMotionBankPtr->headers[17] = &standing;
    struct Case {
        uint32_t dist2;
        uint16_t facing;
        int32_t speed;
        int want;
    };
    const Case cases[] = {
        {2359295, 0, 6000, 1}, {2359296, 0, 6000, 0}, {100, 4096, 6000, 1}, {100, 4097, 6000, 0},
        {589824, 0, 0, 1},     {589825, 0, 0, 0},     {589825, 0, 4864, 1},
    };
    for (const Case& c : cases) {
        p->actionState = ACT_1_RUN;
        p->distSqToBall = c.dist2;
        p->facing = c.facing;
        p->angleToBall = 0;
        p->runSpeed = c.speed;
        EXPECT_EQ(taiClaimBallForScene(5), c.want) << c.dist2 << " " << c.facing << " " << c.speed;
        EXPECT_EQ(p->actionState, c.want ? 251 : 1);
    }
    p->actionState = ACT_1_RUN;
    p->distSqToBall = 100;
    p->facing = 0;
    mtPersons[9].actionState = ACT_251_FORCED_SHOT;
    EXPECT_EQ(taiClaimBallForScene(5), 0) << "another player holds the scene ball";
    mtPersons[9].actionState = ACT_1_RUN;
    mtPersons[9].motion = &others[9];
    sysMotionStart(&others[9], 17, 0);
    mtPersons[9].distSqToBall = 99;
    EXPECT_EQ(taiClaimBallForScene(5), 0) << "a nearer player on his feet";
    MotionHeader kicking{};
    kicking.kindByte = 3 * 2;
    sysMotionBankPtr->headers[18] = &kicking;
    sysMotionStart(&others[9], 18, 0);
    EXPECT_EQ(taiClaimBallForScene(5), 1) << "a nearer player in a kick does not count";
    sysMotionStart(&motion, 18, 0);
    p->actionState = ACT_1_RUN;
    EXPECT_EQ(taiClaimBallForScene(5), 0) << "nor can a kicking player claim it";
}

TEST_F(Turns, MotionFollowUps) {
    MotionHeader h{};
    h.spare3 = 10;  // end frame 20
    sysMotionBankPtr->headers[492] = &h;
    sysMotionStart(&motion, 492, 0);
    motion.frame = 20.0f;
    p->runSpeed = 900;
    EXPECT_EQ(taiChainMotionStep(5), 0) << "at its end frame, not past it";
    motion.frame = 21.0f;
    EXPECT_EQ(taiChainMotionStep(5), 1);
    EXPECT_EQ(motion.motionId, 0);
    EXPECT_EQ(p->runSpeed, 0);
    sysMotionStart(&motion, 881, 0);
    motion.mirror = 0;
    EXPECT_EQ(taiChainMotionStep(5), 0) << "still playing";
    motion.playCount = MOTION_ENDED;
    EXPECT_EQ(taiChainMotionStep(5), 1);
    EXPECT_EQ(motion.motionId, 554);
    EXPECT_FLOAT_EQ(motion.frame, 10.0f);
    EXPECT_EQ(motion.mirror, 1);
    for (int m : {816, 817, 818}) {
        sysMotionStart(&motion, m, 0);
        motion.playCount = MOTION_ENDED;
        p->runSpeed = 900;
        EXPECT_EQ(taiChainMotionStep(5), 1);
        EXPECT_EQ(motion.motionId, 0) << m;
        EXPECT_EQ(p->runSpeed, 0) << m;
    }
    MotionHeader chained{};
    chained.followId = 447;
    sysMotionBankPtr->headers[836] = &chained;
    sysMotionStart(&motion, 836, 0);
    motion.playCount = MOTION_ENDED;
    p->facing = 1234;
    EXPECT_EQ(taiChainMotionStep(5), 1);
    EXPECT_EQ(motion.motionId, 447) << "the header's follow-on motion";
    EXPECT_EQ(p->turnGoal, 1234);
    // The turn jump of 275.
    for (uint8_t mirror : {0, 1}) {
        sysMotionStart(&motion, 275, 0);
        motion.mirror = mirror;
        p->facing = 1000;
        taiApplyTurnJump(5);
        EXPECT_EQ(p->facing, uint16_t(1000 + (mirror ? 51200 : 14336))) << int(mirror);
    }
    sysMotionStart(&motion, 274, 0);
    taiApplyTurnJump(5);
    EXPECT_EQ(p->facing, uint16_t(1000 + 51200)) << "only in 275";
}

TEST_F(Turns, FeintMarkNeedsSkillStickAndTheQuarterTurn) {
    SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    struct Case {
        uint32_t ability;
        uint32_t forced;
        uint8_t mirror;
        uint16_t look;
        int motion;
        int want;
    };
    // Stick direction code 0x10 points along angle 0 in the pad table.
    const uint16_t stick = taiPadDirToAngle(0x10);
    const Case cases[] = {
        {127, 0x10, 0, uint16_t(stick + 8192), 17, 1},
        {127, 0x10, 1, uint16_t(stick + 57344), 17, 1},
        {127, 0x10, 0, uint16_t(stick + 57344), 17, 0},  // the wrong side for the mirror
        {127, 0x10, 0, uint16_t(stick + 8192), 85, 0},
        {127, 0x10, 0, uint16_t(stick + 8192), 86, 0},
        {0, 0x10, 0, uint16_t(stick + 8192), 17, 0},     // not skilled enough
    };
    for (const Case& c : cases) {
        sq->ability[2] = c.ability << 14;
        ForcedDirCode = c.forced;
        sysMotionStart(&motion, c.motion, 0);
        motion.mirror = c.mirror;
        p->lookDir = c.look;
        p->moveDelay = 0;
        taiCheckFeintInput(5);
        EXPECT_EQ(p->moveDelay, c.want) << c.ability << " mirror " << int(c.mirror) << " motion " << c.motion;
    }
    ForcedDirCode = 0;
}

TEST_F(Turns, SteerAroundBallBendsOnlyWhenTheBallCutsAcross) {
    // Running at 0 toward a ball 40/256 off to the left that moves along 0,
    // 0.8 x 300 = 240 away (below 8 x 40): the run bends toward where the ball
    // will be by (2 x 40 + 1024) x 40 / 16.
    p->pos[0] = p->pos[2] = 0.0f;
    p->moveDir = 0;
    p->angleToBall = 40 * 256;
    p->ballDist = 300;
    p->runDir = 0;
    p->runSpeed = 3000;
    mtBall->dir = 0;
    mtBall->speed = 0;
    mtBall->touchKind = 0;
    for (int k = 0; k < BALL_PREDICT_STEPS; k++) {
        mtBall->predX[k] = 500.0f;
        mtBall->predZ[k] = -500.0f;  // counter-clockwise of the run
    }
    p->ballActionPending = 7;
    EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t((2 * 40 + 1024) * 40 / 16));
    EXPECT_EQ(p->ballActionPending, 0);
    for (int k = 0; k < BALL_PREDICT_STEPS; k++) mtBall->predZ[k] = 500.0f;
    EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t(65536 - (2 * 40 + 1024) * 40 / 16)) << "the ball's point on the right";
    // A run already leaning 4..24/256 to one side keeps bending that way.
    for (uint16_t lean : {uint16_t(4 * 256), uint16_t(24 * 256)}) {
        p->runDir = lean;
        EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t((2 * 40 + 1024) * 40 / 16)) << "lean " << lean;
    }
    p->runDir = 25 * 256;
    EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t(65536 - (2 * 40 + 1024) * 40 / 16)) << "a wider lean: the ball's point decides";
    p->runDir = 0;
    mtBall->touchKind = 1;
    EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t(65536 - (2 * 40 + 1024) * 32 / 16)) << "ball kind 1 bends less";
    mtBall->touchKind = 0;
    p->ballDist = 150;  // 120 away, nearer than 4 x 40: the bend grows by 160 - 120
    EXPECT_EQ(taiSteerAroundBall(5, 0), uint32_t(65536 - (2 * 40 + 1024 + 160 - 120) * 40 / 16));
    p->ballDist = 300;
    // A fast ball passes before he gets there: the run stays.
    mtBall->speed = 3000 + 2049;
    p->ballActionPending = 7;
    EXPECT_EQ(taiSteerAroundBall(5, 0), 0u);
    EXPECT_EQ(p->ballActionPending, 7);
    mtBall->speed = 0;
    p->ballDist = 400;  // 320 = 8 x 40: far enough
    EXPECT_EQ(taiSteerAroundBall(5, 0), 0u);
    p->ballDist = 300;
    sysMotionStart(&motion, 183, 0);
    EXPECT_EQ(taiSteerAroundBall(5, 0), 0u) << "a dribble turn keeps its angle";
    sysMotionStart(&motion, 17, 0);
    p->angleToBall = 31 * 256;  // C below 32: no bend
    EXPECT_EQ(taiSteerAroundBall(5, 0), 0u);
}

// A standing turn (897, 898, 899) somebody started plays to its end through
// the turn toward an angle: each call steps the facing by turnRate toward the
// mirrored side, and the call of the frame the motion ends stands the person
// in motion 0.
TEST_F(Turns, StandingTurnPlaysToItsEnd) {
    struct Case {
        int motion;
        uint8_t mirror;
        int32_t step;
    };
    const Case cases[] = {{897, 1, 1600}, {898, 0, -1600}, {899, 1, 1600}, {899, 0, -1600}};
    for (const Case& k : cases) {
        SetUp();
        sysMotionBankPtr->frameCount[k.motion] = 12;
        sysMotionStart(&motion, k.motion, 0);
        motion.mirror = k.mirror;
        p->facing = 20000;
        p->turnRate = 1600;
        p->runSpeed = 0;
        int calls = 0;
        while (int(motion.motionId) == k.motion && calls < 40) {
            sysMotionStep(&motion);
            EXPECT_EQ(taiTurnTowards(5, 0, 1), 1) << k.motion << " call " << calls;
            ++calls;
        }
        EXPECT_GE(calls, 10) << k.motion;
        EXPECT_LT(calls, 14) << k.motion;
        EXPECT_EQ(motion.motionId, 0u) << k.motion;
        EXPECT_EQ(p->runSpeed, 0) << k.motion;
        EXPECT_EQ(p->facing, uint16_t(20000 + k.step * calls)) << k.motion;
        EXPECT_EQ(p->savedFacing, uint16_t(20000 + k.step * (calls - 1))) << k.motion << ": kept while standing";
    }
}

}  // namespace

namespace {

// The standing turn toward an angle. Every motion is 40 frames long at the
// plain step, so a turn spreads over motFramesAtSpeed(38) steps.
class StandingTurn : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        sysMotionStart(&motion, 0, 0);
        motion.active = 1;
        motion.mirror = 0;
        p->actionState = ACT_0_STAND;
        p->facing = 0;
        p->runSpeed = 0;
        BallHolder = 0;
        BallTouchTimer = 200.0f;  // long after the last kick
        mtGameModeWord = 0;
        mtSetRandomSeed(4242);
    }
    void TearDown() override {
        mtGameModeWord = 0;
        OnePersonTest::TearDown();
    }
};

// The size of the turn picks the motion: up to an eighth of a turn none, then
// the small turn at a random pace, from a quarter the medium turn, from
// three eighths the large turn that jumps the body 10240 toward the turn at
// once. The mirror turns toward the target.
TEST_F(StandingTurn, TheSizeOfTheTurnPicksTheMotion) {
    struct Case {
        uint16_t target;
        int want;        // the answer
        int motion;      // the motion afterwards
        int frame;       // its start frame
        uint8_t mirror;
        uint16_t facing; // the facing afterwards
        int draws;       // random draws made
    };
    const Case cases[] = {
        {6144, 0, 0, 0, 0, 0, 0},                  // an eighth exactly: no turn
        {6145, 1, 897, 0, 1, 0, 1},
        {65536 - 6145, 1, 897, 0, 0, 0, 1},        // to the right: mirror clear
        {12287, 1, 897, 0, 1, 0, 1},
        {12288, 1, 899, 0, 1, 0, 0},
        {65536 - 24575, 1, 899, 0, 0, 0, 0},
        {24576, 1, 898, 8, 1, 10240, 0},
        {65536 - 30000, 1, 898, 8, 0, 65536 - 10240, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const uint32_t before = mtGetRandomSeed();
        EXPECT_EQ(taiTurnTowards(5, c.target, 1), c.want) << c.target;
        EXPECT_EQ(int(motion.motionId), c.motion) << c.target;
        if (c.want) {
            EXPECT_EQ(int(motion.frame), c.frame) << c.target;
            EXPECT_EQ(motion.mirror, c.mirror) << c.target;
            EXPECT_EQ(p->turnGoal, c.target) << c.target;
        }
        EXPECT_EQ(p->facing, c.facing) << c.target;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(before);
        for (int i = 0; i < c.draws; i++) mtRandom(50);
        EXPECT_EQ(after, mtGetRandomSeed()) << c.target << ": " << c.draws << " draws";
    }
}

// The turn rate spreads the turn over the motion's frames less two at its
// pace: the medium turn at the plain pace, the small turn at the pace it
// drew (100 to 149 percent), the large turn half a turn over the whole motion.
TEST_F(StandingTurn, TheTurnRateReachesTheTargetByTheEnd) {
    EXPECT_EQ(taiTurnTowards(5, 16384, 1), 1);
    EXPECT_EQ(p->turnRate, uint16_t(16384 / motFramesAtSpeed(38.0f, motion.speed)));
    SetUp();
    const uint32_t seed = mtGetRandomSeed();
    const int32_t pace = 100 + mtRandom(50);
    mtSetRandomSeed(seed);
    EXPECT_EQ(taiTurnTowards(5, 10000, 1), 1);
    EXPECT_FLOAT_EQ(motion.speed, 1.0f * float(pace) * 0.01f);
    EXPECT_EQ(p->turnRate, uint16_t(10000 / motFramesAtSpeed(38.0f, motion.speed)));
    SetUp();
    EXPECT_EQ(taiTurnTowards(5, 30000, 1), 1);
    EXPECT_EQ(p->turnRate, uint16_t(180 * 182 / motFramesAtSpeed(40.0f, motion.speed)));
}

// A running standing turn plays to its end: the facing follows the turn rate
// toward the mirror's side, and at the end he stands in motion 0 with no speed.
TEST_F(StandingTurn, ARunningTurnPlaysToItsEndAndStands) {
    ASSERT_EQ(taiTurnTowards(5, 16384, 1), 1);
    const uint16_t rate = p->turnRate;
    int frames = 0;
    while (motion.motionId == 899 && frames < 100) {
        sysMotionStep(&motion);
        const uint16_t before = p->facing;
        EXPECT_EQ(taiTurnTowards(5, 16384, 1), 1) << "frame " << frames;
        if (motion.motionId == 899) {
            EXPECT_EQ(uint16_t(p->facing - before), rate) << "frame " << frames;
        }
        frames++;
    }
    EXPECT_EQ(motion.motionId, 0);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_LE(mtAngleDiff(p->facing, 16384), uint32_t(2 * rate)) << p->facing;
    // Facing the target now: no new turn; the stand slows him and his run
    // takes the facing once he stands.
    p->runSpeed = 1500;
    p->moveDir = 40000;
    EXPECT_EQ(taiTurnTowards(5, p->facing, 1), 0);
    EXPECT_EQ(p->runSpeed, 1500 - 1024);
    EXPECT_EQ(p->moveDir, 40000);
    EXPECT_EQ(taiTurnTowards(5, p->facing, 1), 0);
    EXPECT_EQ(p->runSpeed, 0);
    EXPECT_EQ(p->moveDir, p->facing);
}

// No turn just after a loose kick (the ball may come back): within 12 frames'
// steps of it only a held ball or a receive (state 11) lets the turn start.
// Without a turn the stop flag sends any motion but 0 and 274 to motion 0.
TEST_F(StandingTurn, NoTurnJustAfterALooseKick) {
    struct Case {
        float sinceKick;
        uint8_t holder, state;
        int want;
    };
    const Case cases[] = {
        {12.0f, 0, 0, 0}, {13.0f, 0, 0, 1}, {12.0f, 9, 0, 1}, {12.0f, 0, 11, 1}, {0.0f, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, 17, 0);
        BallTouchTimer = c.sinceKick;
        BallHolder = c.holder;
        p->actionState = c.state;
        EXPECT_EQ(taiTurnTowards(5, 16384, 1), c.want) << c.sinceKick << " " << int(c.holder) << " " << int(c.state);
        EXPECT_EQ(int(motion.motionId), c.want ? 899 : 0) << c.sinceKick;
    }
    for (int m : {0, 274, 17}) {
        SetUp();
        BallTouchTimer = 0.0f;
        sysMotionStart(&motion, m, 0);
        taiTurnTowards(5, 16384, 0);
        EXPECT_EQ(int(motion.motionId), m) << "no stop flag";
        taiTurnTowards(5, 16384, 1);
        EXPECT_EQ(int(motion.motionId), m == 17 ? 0 : m) << m;
    }
}

// In game mode 5's first sub-mode nothing turns (its step record's value 4
// would let it, but no step record reaches the turn).
TEST_F(StandingTurn, ModeFiveHoldsTheTurn) {
    mtGameModeWord = 5;
    mtMode5SetSubMode(1);
    EXPECT_EQ(taiTurnTowards(5, 16384, 1), 0);
    EXPECT_EQ(motion.motionId, 0);
    mtMode5SetSubMode(0);
    EXPECT_EQ(taiTurnTowards(5, 16384, 1), 1) << "sub-mode 0 turns";
    EXPECT_EQ(motion.motionId, 899);
}

}  // namespace

namespace {

// The spin turn on the run (motion 3) that the run step asks with the speed
// 3072: the facing more than 79/256 off the new run, the movement within
// 48/256 of it, and more than 3072 of speed. The body spins the short way
// toward the run (the far side from the look when the run lies nearly
// behind), faces away from the run at once and unwinds onto it.
TEST_F(Turns, SpinTurnOnTheRun) {
    struct Case {
        const char* what;
        uint16_t facing, moveDir, to, from;
        int32_t speed;
        int want;
        uint8_t mirror;
    };
    const Case cases[] = {
        {"three eighths left", 0, 24576, 24576, 0, 4000, 1, 1},
        {"three eighths right", 0, 40960, 40960, 0, 4000, 1, 0},
        {"at 3072: too slow", 0, 24576, 24576, 0, 3072, 0, 0},
        {"at 3073", 0, 24576, 24576, 0, 3073, 1, 1},
        {"facing 79/256 off: no spin", 0, 79 * 256, 79 * 256, 0, 4000, 0, 0},
        {"facing 80/256 off", 0, 80 * 256, 80 * 256, 0, 4000, 1, 1},
        {"movement 49/256 off the run", 0, 24576 - 49 * 256, 24576, 0, 4000, 0, 0},
        {"movement 48/256 off", 0, 24576 - 48 * 256, 24576, 0, 4000, 1, 1},
        // Nearly behind (28672 and more off): the look picks the side.
        {"behind, looking right", 0, 30000, 30000, 60000, 4000, 1, 0},
        {"behind, looking left", 0, 30000, 30000, 5000, 4000, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        motion.mirror = 7;  // untouched when no spin starts
        p->facing = c.facing;
        p->moveDir = c.moveDir;
        p->runSpeed = c.speed;
        p->savedFacing = 123;
        EXPECT_EQ(taiTryTurnStart(5, c.from, c.to, 3072), c.want) << c.what;
        if (!c.want) {
            EXPECT_EQ(motion.motionId, 17) << c.what;
            EXPECT_EQ(motion.mirror, 7) << c.what;
            EXPECT_EQ(p->facing, c.facing) << c.what;
            continue;
        }
        EXPECT_EQ(motion.motionId, 3) << c.what;
        EXPECT_EQ(int(motion.frame), 0) << c.what;
        EXPECT_FLOAT_EQ(motion.speed, 1.2f) << c.what;
        EXPECT_EQ(motion.mirror, c.mirror) << c.what;
        EXPECT_EQ(p->facing, uint16_t(c.to - 32768)) << c.what;
        EXPECT_EQ(p->turnGoal, c.to) << c.what;
        EXPECT_EQ(p->savedFacing, c.moveDir) << c.what;
    }
}

}  // namespace
