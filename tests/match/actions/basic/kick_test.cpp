// The kick states' flight values, the charge of an aimed kick, the ball roll,
// the launch of an unaimed and a lofted kick and the hand-over.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "support/contactball.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/actions/basic/kickflight.h"
#include "match/actions/basic/kicklaunch.h"
#include "match/actions/basic/kicksetup.h"
#include "match/actions/basic/simroll.h"
#include "match/actions/handlers.h"
#include "match/actions/basic/kickstate.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/core/tally.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"
#include "support/locked.h"

namespace {

// The direction from the ball to where its predicted path first passes
// distance d from it (or where the path ends).
uint32_t lineAtLength(float d) {
    const float x0 = mtBall->pos[0], z0 = mtBall->pos[2];
    ballPredictPath(BALL_PREDICT_STEPS);
    int k = 0;
    while (k < BALL_PREDICT_STEPS - 1 && std::hypot(mtBall->predX[k] - x0, mtBall->predZ[k] - z0) < d) k++;
    return mtAngleTo(x0, z0, mtBall->predX[k], mtBall->predZ[k]);
}

class Kick : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        ballPlace(0.0f, 0.0f);
        p->pos[0] = p->pos[2] = 0.0f;
        motion.mirror = 0;  // the preferred foot (style bit 0 clear)
    }
    SquadParamRecord* sq() { return mtPersonSquad(p); }
    // Ability 7-bit field of word k at bit lo.
    void setAbility(int k, int lo, uint32_t v) {
        uint32_t& w = k < 10 ? sq()->ability[k] : sq()->abilityBase[k - 10];  // words 10 on: the second copy
        w = (w & ~(127u << lo)) | (v << lo);
    }
    void setWeakGrade(uint32_t g) { sq()->ability[7] = (sq()->ability[7] & ~(7u << 13)) | (g << 13); }
};

// The foot's power: 30 P with the preferred foot; with the weak foot 320 P
// over the grade's scale of 16 (x130..101/100): never a divide by nothing.
TEST_F(Kick, FootPowerByFootAndWeakFootGrade) {
    setAbility(3, 7, 100);  // P = 100 after the floor of 50
    EXPECT_EQ(actKickFootPower(5), 3000);
    motion.mirror = 1;  // the other foot
    struct Case { uint32_t grade; int32_t power; };
    const Case cases[] = {{0, 1600}, {1, 1684}, {2, 1882}, {3, 1882}, {4, 2000}, {5, 2000}, {6, 2000}, {7, 2000}};
    for (const Case& c : cases) {
        setWeakGrade(c.grade);
        EXPECT_EQ(actKickFootPower(5), c.power) << "grade " << c.grade;
    }
}

// The lift: a fast-falling ball is knocked down without a draw; short kicks
// lift 2, motion 232 at least 48; long kicks are capped by the kick motion.
TEST_F(Kick, LiftRules) {
    setAbility(3, 0, 100);  // A = 100: the draw mtRandom(-1) gives 0
    struct Case { float vy; int32_t distance; MotionId motion; int32_t lift; int draws; };
    const Case cases[] = {
        {7520.0f, 9000, 0, -20, 0},     // falling fast: -vy / 376
        {0.0f, 2047, 0, 2, 1},          // short
        {0.0f, 2047, 232, 48, 1},       // short, the chip motion
        {0.0f, 2048, 0, 2048 / 384 + 2, 1},
        {0.0f, 40000, 0, 28, 1},        // long: the common cap
        {0.0f, 40000, 207, 24, 1},
        {0.0f, 40000, 606, 24, 1},
        {0.0f, 40000, 211, 22, 1},
        {0.0f, 40000, 586, 22, 1},
    };
    for (const Case& c : cases) {
        mtBall->vertSpeed = c.vy;
        motion.motionId = c.motion;
        mtSetRandomSeed(77);
        uint32_t seed = 77;
        EXPECT_EQ(actKickLift(5, c.distance, 384), c.lift) << "motion " << c.motion << " distance " << c.distance;
        for (int i = 0; i < c.draws; ++i) {
            mtSetRandomSeed(seed);
            mtRandom(1);
            seed = mtGetRandomSeed();
        }
        mtSetRandomSeed(77);
        actKickLift(5, c.distance, 384);
        EXPECT_EQ(mtGetRandomSeed(), seed) << "draws of motion " << c.motion;
    }
}

// Rising fast the lift grows by (50 + r) x -vy / 18800 and takes no cap.
TEST_F(Kick, LiftOfARisingBall) {
    setAbility(3, 0, 100);
    mtBall->vertSpeed = -18800.0f;
    mtSetRandomSeed(3);
    const int32_t lift = actKickLift(5, 40000, 384);
    EXPECT_GE(lift, 40000 / 384 + 2 + 50);
    EXPECT_LE(lift, 40000 / 384 + 2 + 69);
}

// The aimed kick's charge: +512 and +8 a frame to 8192 and 128, then 0.
TEST_F(Kick, ChargeStopsAtTheTop) {
    p->controllerSlot = 8;
    p->heldWord = 0x4;  // the aimed-kick command
    p->stick2Power = 1;
    p->kickDist = 0;
    p->kickPower = 0;
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(actChargeKickSpeed(5), 1) << i;
        EXPECT_EQ(p->kickDist, 512 * i);
        EXPECT_EQ(p->kickPower, 8 * i);
    }
    EXPECT_EQ(actChargeKickSpeed(5), 0);
    EXPECT_EQ(p->kickDist, 8192);
    EXPECT_EQ(p->kickPower, 128);
    EXPECT_EQ(actChargeKickSpeed(5), 0) << "answers 0 from then on";
    p->heldWord = 0;
    p->kickDist = 0;
    EXPECT_EQ(actChargeKickSpeed(5), 0) << "without the command";
    EXPECT_EQ(p->kickDist, 0);
}

// The turn the lane steering may give: 8388608 / d held to the range, the
// widest for a kick aimed at the ball itself (no length).
TEST_F(Kick, TurnLimitIsAGuardedDivide) {
    struct Case { int32_t d; uint32_t lo, hi, limit; };
    const Case cases[] = {{0, 3072, 4096, 4096}, {-7, 3072, 4096, 4096}, {1, 2048, 4096, 4096},
                          {2048, 2048, 4096, 4096}, {2600, 2048, 4096, 3226}, {4096, 2048, 4096, 2048},
                          {4096, 3072, 4096, 3072}, {100000, 3072, 4096, 3072}};
    for (const Case& c : cases) EXPECT_EQ(actKickTurnLimit(c.d, c.lo, c.hi), c.limit) << c.d;
}

// The roll stops on the ground once it has come as far as the point, when
// it slows below 2048, or at the pitch's edges.
TEST_F(Kick, SimulateRollStopRules) {
    struct Case { float bx, bz; uint32_t dir; int32_t speed; int32_t x, z; const char* why; };
    const Case cases[] = {
        {0.0f, 0.0f, 0, 16000, 3000, 0, "the point's distance"},
        {0.0f, 0.0f, 0, 2000, 30000, 0, "slowed below 2048"},
        {13200.0f, 0.0f, 0, 30000, 60000, 0, "past the goal line"},
        {0.0f, 8000.0f, 49152, 30000, 0, 60000, "the touchline"},
    };
    for (const Case& c : cases) {
        ballPlace(c.bx, c.bz);
        mtBall->state = BALL_ROLLING;  // the roll keeps the ball's state
        actSimulateRoll(c.dir, c.dir, c.speed, c.x, c.z, 0, 0, 0);
        const BallRecord& b = *mtBall;
        const double moved = std::hypot(double(b.scratch.x) - c.bx, double(b.scratch.z) - c.bz);
        EXPECT_EQ(b.meetSteps, int32_t(b.possessionCountdown)) << c.why;
        EXPECT_FLOAT_EQ(b.meetX, b.scratch.x) << c.why;
        switch (&c - cases) {
            case 0:
                EXPECT_GE(moved, 3000.0) << c.why;
                EXPECT_LT(moved, 3000.0 + 16000.0 / 256.0 * 2) << c.why << ": stops at the first step past it";
                break;
            case 1: EXPECT_EQ(b.meetSteps, 1) << c.why; break;
            case 2:
                EXPECT_GT(std::fabs(b.scratch.x), 13337.0f) << c.why;
                EXPECT_LT(std::fabs(b.scratch.x), 13337.0f + 30000.0f / 256.0f + 1.0f) << c.why;
                break;
            default:
                EXPECT_GE(std::fabs(b.scratch.z), 8473.0f) << c.why;
                EXPECT_LT(std::fabs(b.scratch.z), 8473.0f + 30000.0f / 256.0f + 1.0f) << c.why;
                break;
        }
    }
}

// With no speed that carries the ball so far the search answers 65280; a
// found speed lies on the grid start + 256 + n x 2048.
TEST_F(Kick, CarrySpeedSearch) {
    // The lift of a kick past 2048 draws: the rows below fly from a fresh start's draws.
    mtSetRandomSeed(0);
    EXPECT_EQ(actKickSpeedForCarry(5, 2000000, 8192, 0), 65280);
    const int32_t v = actKickSpeedForCarry(5, 4096, 8192, 0);
    EXPECT_LT(v, 65280);
    EXPECT_EQ((v - 8192 - 256) % 2048, 0);
    EXPECT_GT(v, 8192);
    // Longer kicks need more speed; the grid steps are 2048 (rows settled by
    // flying the default ball: 1000 takes two steps above the first try).
    struct Row { int32_t d, v; };
    const Row rows[] = {{1000, 12544}, {2000, 14592}, {3000, 14592}, {4000, 18688}, {12000, 30976}};
    int32_t prev = 0;
    for (const Row& r : rows) {
        const int32_t got = actKickSpeedForCarry(5, r.d, 8192, 0);
        EXPECT_EQ(got, r.v) << r.d;
        EXPECT_GE(got, prev) << r.d;
        prev = got;
    }
}

// The pass speed search: a start that still arrives fast enough is taken at
// once; one that stops short climbs by 4096 until it is held to the maximum;
// the end point and its steps are left for the hand-over.
TEST_F(Kick, PassSpeedSearch) {
    PersonRecord& r = mtPersons[8];
    r.pos[0] = 3000.0f;
    ballPlace(0.0f, 0.0f);
    mtBall->state = BALL_ROLLING;
    PassTarget[0] = PassTarget[1] = 0;
    const int32_t v = actKickSpeedForReceiver(5, 8, 0, 0, 30000, 4096, 6400, 20000, 3000, 10, 0, 0);
    EXPECT_EQ(v, 20000) << "arrives above 4096";
    EXPECT_GE(PassTarget[0], 3000);
    EXPECT_LT(PassTarget[0], 3000 + 20000 / 256 + 1) << "the first step at the distance";
    EXPECT_GT(mtBall->possessionCountdown, 0);
    const int32_t capped = actKickSpeedForReceiver(5, 8, 0, 0, 9000, 60000, 6400, 4096, 20000, 10, 0, 0);
    EXPECT_EQ(capped, 9000) << "short of 20000 at every try: the maximum";
    // A ground ball from 4096 rolls about 520 before it slows to 2048, from
    // 8192 about 1775, from 12288 about 3000.
    ballPlace(0.0f, 0.0f);
    mtBall->state = BALL_ROLLING;
    EXPECT_EQ(actKickSpeedForReceiver(5, 8, 0, 0, 30000, 2049, 6400, 4096, 1000, 10, 0, 0), 8192)
        << "short at the start: one climb of 4096";
    EXPECT_EQ(actKickSpeedForReceiver(5, 8, 0, 0, 9000, 2049, 6400, 4096, 2500, 10, 0, 0), 9000)
        << "the climb past the maximum is held to it, not tried";
}

// A kick without a receiver (mode 2) goes as the automatic kick: 16384 over
// 4096, with a spin rate of 88 + random(40) and the kicked-ball state.
TEST_F(Kick, UnaimedKickLaunchesAsTheAutomaticKick) {
    int32_t lo = 1000, hi = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        ballPlace(0.0f, 0.0f);
        mtBall->predY[0] = mtBall->pos[1];
        p->kickMode = 2;
        p->targetPerson = 255;
        p->kickDirWord = 0;
        mtSetRandomSeed(seed);
        actKickLaunch(5);
        EXPECT_EQ(p->kickMode, 6) << seed;
        EXPECT_EQ(mtBall->speed, 16384) << seed;
        EXPECT_EQ(p->kickDist, 4096) << seed;
        EXPECT_GE(mtBall->curveCounter, 88) << seed;
        EXPECT_LE(mtBall->curveCounter, 127) << seed;
        EXPECT_EQ(mtBall->state, BALL_RELEASED) << seed;
        EXPECT_EQ(p->poseClass, 3) << seed;
        EXPECT_FLOAT_EQ(BallTouchTimer, -float(FrameStepTable[2])) << seed;
        lo = std::min<int32_t>(lo, mtBall->curveCounter);
        hi = std::max<int32_t>(hi, mtBall->curveCounter);
    }
    EXPECT_LT(lo, 96) << "the spin rate spreads over its whole range";
    EXPECT_GE(hi, 120);
}

// A lofted strike's lift is held to 24..80: a short one by a kicker of top
// abilities (no speed or lift error) lifts exactly 24 to 80 for any draws.
TEST_F(Kick, LoftedStrikeLiftRange) {
    sq()->ability[3] = 100u | (100u << 7) | (100u << 14) | (100u << 21);  // A, P, L1, L2 all 100
    setAbility(13, 0, 127);                                               // R: the higher lift rule
    PersonRecord& r = mtPersons[8];
    for (int i = 1; i < MT_PERSONS; ++i)  // nobody near to challenge the kicker
        if (i != 5 && i != 8) mtPersons[i].pos[0] = -20000.0f;
    int clamped = 0;
    for (uint32_t seed : {1u, 7u, 31u, 555u, 9001u, 17u, 23u, 4096u}) {
        ballPlace(0.0f, 0.0f);
        mtBall->predY[0] = mtBall->pos[1];
        r.pos[0] = 1000.0f;
        r.pos[2] = 0.0f;
        p->kickMode = 3;
        p->targetPerson = 8;
        p->passTargetX = 1000;
        p->passTargetZ = 0;
        p->kickDirWord = 0;
        mtSetRandomSeed(seed);
        actKickLaunch(5);
        const float lift = -mtBall->vertSpeed / 188.0f;
        EXPECT_GE(lift, 24.0f) << seed;
        EXPECT_LE(lift, 80.0f) << seed;
        clamped += lift == 24.0f;
        EXPECT_EQ(KickStrikeKind, 16) << seed;
    }
    EXPECT_GT(clamped, 0) << "some draws fall below the floor";
}

// A pass aimed at the ball's own point has no length: the steering's limit
// must not divide by it.
TEST_F(Kick, PassAimedAtTheBallItself) {
    PersonRecord& r = mtPersons[8];
    r.pos[0] = 3000.0f;
    p->kickMode = 0;
    p->targetPerson = 8;
    p->passTargetX = 0;
    p->passTargetZ = 0;
    mtBall->predX[0] = 0.0f;
    mtBall->predZ[0] = 0.0f;
    mtSetRandomSeed(12);
    actKickLaunch(5);
    EXPECT_GT(mtBall->speed, 0);
    EXPECT_EQ(p->kickMode, 0);
}

// Every kick launched to a receiver is tallied as a pass by its kicker, with
// its receiver: also one played straight after an opponent's touch, which the
// play record notes as the ball won rather than as a pass. A long kick
// (mode 5) goes to nobody and is no pass.
TEST_F(Kick, ALaunchToAReceiverIsTalliedAsAPass) {
    struct Case {
        const char* what;
        uint8_t mode;
        int lastPlay;      // the person of the last committed play
        uint32_t code;     // what the play record makes of the launch
        uint32_t passes;   // passes tallied for the kicker's group
    };
    const Case cases[] = {
        {"a pass after a mate's play", 0, 7, 1, 1},
        {"a pass straight after an opponent's play", 0, 15, 10, 1},
        {"a lofted pass after an opponent's play", 3, 15, 10, 1},
        {"a one-two after an opponent's play", 11, 15, 10, 1},
        {"a long kick", 5, 7, 3, 0},
    };
    PersonRecord& r = mtPersons[8];
    for (const Case& c : cases) {
        ballPlace(0.0f, 0.0f);
        mtBall->predY[0] = mtBall->pos[1];
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        std::memset(&mtTally, 0, sizeof mtTally);
        mtPlayCase->history[0].person = uint8_t(c.lastPlay);
        mtPlayCase->history[0].code = 1;
        r.pos[0] = 3000.0f;
        r.pos[2] = 0.0f;
        p->kickMode = c.mode;
        p->targetPerson = 8;
        p->passTargetX = 3000;
        p->passTargetZ = 0;
        p->kickDirWord = 0;
        mtSetRandomSeed(3);
        actKickLaunch(5);
        EXPECT_EQ(mtPlayCase->current.code, c.code) << c.what;
        EXPECT_EQ(mtTally.count[TALLY_PASS][0], c.passes) << c.what;
        EXPECT_EQ(mtTally.count[TALLY_PASS][1], 0u) << c.what;
        if (c.passes == 0) continue;
        EXPECT_EQ(mtTally.lastPasser, 5) << c.what;
        EXPECT_EQ(mtTally.lastReceiver, p->targetPerson) << c.what << ": the final receiver";
        EXPECT_EQ(mtTally.lastReceiver, 8) << c.what;
    }
}

// Every kick leaves with a curl (a spin rate of 88..127 on the side its turn
// off the facing gives), and the launch bends the aim against it: a pass by
// a kicker who makes no direction error comes back onto the line to its aim
// point and reaches that point's distance on it. Aimed straight, the curl
// carries a pass of 4000-6500 some 3 to 5 degrees (512-864) off its line.
TEST_F(Kick, APassIsAimedAgainstItsCurlAndArrivesOnItsLine) {
    sq()->ability[3] = 100u | (100u << 7);  // A and P 100: no direction error
    PersonRecord& r = mtPersons[8];
    presentPerson(8);
    for (int i = 1; i < MT_PERSONS; ++i)  // nobody near to challenge the kicker or block the lane
        if (i != 5 && i != 8) mtPersons[i].pos[0] = -20000.0f;
    struct Case {
        uint16_t facing;  // the kicker's facing; the aim's side of it gives the curl's side
        float x, z;       // the aim point, the receiver standing on it
    };
    const Case cases[] = {
        {0, 4000.0f, 0.0f},           // along the facing: the motion's foot gives the side
        {0, 3000.0f, -3500.0f},       // counter-clockwise of the facing: side 1
        {0, 3000.0f, 3500.0f},        // clockwise: side 0
        {32768, -3000.0f, -5500.0f},  // long, clockwise of the facing
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {3u, 41u, 977u}) {
            ballPlace(0.0f, 0.0f);
            mtBall->predX[0] = mtBall->predZ[0] = 0.0f;
            mtBall->predY[0] = mtBall->pos[1];
            p->facing = p->refDir = c.facing;
            r.pos[0] = c.x;
            r.pos[2] = c.z;
            p->kickMode = 0;
            p->targetPerson = 8;
            p->passTargetX = int32_t(c.x);
            p->passTargetZ = int32_t(c.z);
            const uint32_t aim = mtAngleTo(0.0f, 0.0f, c.x, c.z);
            p->kickDirWord = aim;
            mtSetRandomSeed(seed);
            actKickLaunch(5);
            ASSERT_GE(mtBall->curveCounter, 88) << seed;
            const float d = std::hypot(c.x, c.z);
            const uint32_t arrived = lineAtLength(d);
            ASSERT_GE(std::hypot(mtBall->predX[BALL_PREDICT_STEPS - 1], mtBall->predZ[BALL_PREDICT_STEPS - 1]), d)
                << seed << ": the pass is long enough";
            const int off = std::abs(int(int16_t(uint16_t(arrived - aim))));
            EXPECT_LE(off, 96) << "facing " << c.facing << " aim (" << c.x << " " << c.z << ") seed " << seed
                               << ": off the line by " << int16_t(uint16_t(arrived - aim));
            const int bent = int16_t(uint16_t(mtBall->dir - aim));
            EXPECT_NE(bent, 0) << seed << ": launched off the line";
            EXPECT_EQ(bent < 0, mtBall->curveSide == 1)
                << "facing " << c.facing << " seed " << seed << ": bent against the curl's side";
        }
    }
}

// The hand-over: only while the kick-delay clock is at most 8 frames and
// the touch kind is a kick's; the receiver gets the state of the kick's mode.
TEST_F(Kick, HandOverGivesTheReceiverItsState) {
    struct Case { uint8_t mode; uint8_t state; uint16_t step; uint32_t word; };
    const Case cases[] = {{0, 11, 0, 0}, {2, 11, 0, 2}, {9, 11, 0, 3}, {5, 27, 0, 1}};
    presentPerson(8);  // the receiver on a controller of his own: free to take the ball
    for (const Case& c : cases) {
        PersonRecord& r = mtPersons[8];
        r.actionState = ACT_1_RUN;
        r.actionStep = 7;
        r.receiveStep = 0;
        r.stateWordC = 99;
        LastToucherHistory[0] = 5;
        mtBall->touchKind = 1;
        BallTouchTimer = float(FrameStepTable[8]);
        p->kickMode = c.mode;
        p->targetPerson = 8;
        actKickHandOver(5);
        EXPECT_EQ(r.actionState, c.state) << "mode " << int(c.mode);
        EXPECT_EQ(r.actionStep, c.step) << "mode " << int(c.mode);
        EXPECT_EQ(c.state == 27 ? r.receiveStep : r.stateWordC, c.word) << "mode " << int(c.mode);
        EXPECT_EQ(p->targetPerson, 255) << "mode " << int(c.mode);
    }
}

TEST_F(Kick, HandOverWaitsAndRefuses) {
    PersonRecord& r = mtPersons[8];
    presentPerson(8);  // free to take the ball unless a case locks him
    auto reset = [&] {
        r.actionState = ACT_1_RUN;
        LastToucherHistory[0] = 5;
        mtBall->touchKind = 1;
        BallTouchTimer = float(FrameStepTable[8]);
        p->kickMode = 0;
        p->targetPerson = 8;
    };
    reset();
    BallTouchTimer = float(FrameStepTable[8]) + 1.0f;
    actKickHandOver(5);
    EXPECT_EQ(r.actionState, ACT_1_RUN) << "a clock older than 8 frames: the kick never met the ball";
    reset();
    BallTouchTimer = -float(FrameStepTable[2]) + 1.0f;
    actKickHandOver(5);
    EXPECT_EQ(r.actionState, ACT_11_PASS_RECEIVER) << "the step after the launch, with the clock still below zero";
    reset();
    mtBall->touchKind = 3;
    actKickHandOver(5);
    EXPECT_EQ(r.actionState, ACT_1_RUN) << "a later touch than the kick";
    reset();
    r.actionState = ACT_16_KNOCKED_DOWN;
    actKickHandOver(5);
    EXPECT_EQ(r.actionState, ACT_16_KNOCKED_DOWN) << "a knocked-down receiver is never woken";
    EXPECT_EQ(p->kickMode, 0);
}

// The run on after a pass (step 130) goes on only while the runner stays in
// play: toward the attacked goal it ends beyond x 13337, and beyond 12057
// in front of the goal's mouth (|z| below 2344); a run back toward his own
// goal ends by the other tests alone.
TEST_F(Kick, RunOnAfterThePassEndsShortOfTheGoalLine) {
    struct Case {
        float x, z;
        uint8_t back;  // 1: the run back toward his own goal
        uint8_t state;
    };
    const Case cases[] = {
        {13000.0f, 5000.0f, 0, 5}, {13337.0f, 5000.0f, 0, 5}, {13338.0f, 5000.0f, 0, 24},
        {12057.0f, 2343.0f, 0, 5}, {12058.0f, 2343.0f, 0, 24}, {12058.0f, -2344.0f, 0, 5},
        {14000.0f, 0.0f, 1, 5},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    for (const Case& c : cases) {
        p->pos[0] = float(p->side & 1 ? -1 : 1) * c.x;
        p->pos[2] = c.z;
        ballPlace(p->pos[0] - 3000.0f, c.z);
        p->actionState = ACT_5_KICK;
        p->actionStep = 130;
        p->moveDelay = c.back;
        p->wantDir = p->facing = p->moveDir = c.back ? p->ownGoalDir : p->oppGoalDir;
        p->stateTimer = 200;
        LastToucherHistory[0] = uint8_t(5);
        SideOutOfPossession[p->team & 1] = 0;
        actKickState(5);
        EXPECT_EQ(p->actionState, c.state) << c.x << ", " << c.z << (c.back ? " back" : "");
    }
}

TEST(KickStates, FiveAndSixShareTheHandler) {
    EXPECT_EQ(actStateHandler(ACT_5_KICK), &actKickState);
    EXPECT_EQ(actStateHandler(ACT_6_KICK_OTHER_KIND), &actKickState);
}

}  // namespace

namespace {

// The kick step with its contact at frame 10: the launch at that frame sets
// the ball going, the hand-over one step on wakes the team-mate nearest
// the roll; a missed contact still takes the after-kick pose.
class KickStep : public Kick {
protected:
    void SetUp() override {
        Kick::SetUp();
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = -20000.0f;
        p->pos[0] = p->pos[2] = 0.0f;
        presentPerson(8);
        mtPersons[8].pos[0] = 4500.0f;
        mtPersons[8].pos[2] = 0.0f;
        mtPersons[8].actionState = ACT_1_RUN;
        motion.motionId = 300;
        motion.speed = 1.0f;
        p->actionState = ACT_5_KICK;
        p->actionStep = 17;
        p->kickMode = 2;
        p->targetPerson = 255;
        p->kickDirWord = 0;
        p->facing = 0;
        p->controlByte = 2;
    }
    void at(float frame) {
        motion.frame = frame;
        motion.blendFrames = 0;
        motion.startFlag = 0;
        actKickState(5);
    }
};

TEST_F(KickStep, LaunchAtTheContactFrameAndHandOverOneStepOn) {
    ballPlace(50.0f, 0.0f);
    mtSetRandomSeed(8);
    at(9.0f);
    EXPECT_EQ(mtBall->speed, 0) << "no contact before frame 10";
    ballOnContactPoint(p, 10.0f);
    at(10.0f);
    EXPECT_EQ(mtBall->speed, 16384) << "the automatic kick";
    // Along 0, the aim bent against the curl: off 0 at the launch, back on
    // the line at the kick's 4096.
    EXPECT_NE(mtBall->dir, 0);
    EXPECT_EQ(int16_t(mtBall->dir) < 0, mtBall->curveSide == 1);
    EXPECT_LE(std::abs(int(int16_t(lineAtLength(4096.0f)))), 96);
    EXPECT_EQ(p->poseClass, 3);
    EXPECT_EQ(LastToucherHistory[0], 5);
    EXPECT_EQ(mtPersons[8].actionState, ACT_1_RUN) << "no hand-over at the contact frame";
    BallTouchTimer += 1.0f;  // the clock the match step runs, still below zero
    at(11.0f);
    EXPECT_EQ(mtPersons[8].actionState, ACT_27_RECEIVE_RUN) << "the nearest team-mate runs for the roll";
    EXPECT_EQ(mtPersons[8].actionStep, 0);
    EXPECT_EQ(mtPersons[8].receiveStep, 2u);
}

// The hand-over frame of each kick step is a frame of the motion, one step
// past the listed frame, not a count after the contact: a row whose contact
// falls at frame 16 hands over at 17, and nothing is handed over at the
// frame ten steps past the contact.
TEST_F(KickStep, HandOverFallsOneStepPastTheListedFrame) {
    struct Case { uint16_t step; float contact; };
    const Case cases[] = {{17, 10.0f}, {19, 10.0f}, {33, 10.0f}, {49, 16.0f}, {56, 16.0f}, {65, 16.0f}};
    for (const Case& c : cases) {
        for (const float hand : {c.contact + 1.0f, c.contact + 11.0f}) {
            SetUp();
            p->actionStep = c.step;
            ballPlace(50.0f, 0.0f);
            mtSetRandomSeed(8);
            ballOnContactPoint(p, c.contact);
            at(c.contact);
            ASSERT_GT(mtBall->speed, 0) << "step " << c.step;
            BallTouchTimer += 1.0f;
            p->actionState = ACT_5_KICK;
            p->actionStep = c.step;
            at(hand);
            const bool woken = mtPersons[8].actionState == ACT_27_RECEIVE_RUN;
            EXPECT_EQ(woken, hand == c.contact + 1.0f) << "step " << c.step << " frame " << hand;
        }
    }
}

TEST_F(KickStep, MissedContactStillTakesThePose) {
    ballPlace(3000.0f, 0.0f);
    at(10.0f);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(p->poseClass, 3);
}

// A turn kick (step 80) that missed the ball leaves the kick state when its
// motion ends, and not before; it had no end of its own and held the kicker
// standing by a still ball for good.
TEST_F(KickStep, MissedTurnKickEndsWithItsMotion) {
    ballPlace(3000.0f, 0.0f);
    p->actionStep = 80;
    p->kickMode = 0;
    at(40.0f);
    EXPECT_EQ(p->actionState, ACT_5_KICK) << "the motion still runs";
    EXPECT_EQ(p->actionStep, 80);
    motion.playCount = MOTION_ENDED;
    at(50.0f);
    EXPECT_NE(p->actionState, ACT_5_KICK) << "the ended motion names the next state";
}

}  // namespace

namespace {

// The hand-over's last steps: the team-mates nearest the ball's path are
// alerted, and the opposing keeper or the opposing pair nearest the landing
// point take over. The pass goes along +x from the centre to person 8, who
// stands out of the path.
class HandOverAlert : public Kick {
protected:
    static constexpr int kMate = 7;
    void SetUp() override {
        Kick::SetUp();
        for (int i = 1; i < MT_PERSONS; ++i) mtPersons[i].pos[0] = -20000.0f;
        p->pos[0] = -200.0f;
        p->pos[2] = 0.0f;
        p->vel[0] = p->vel[1] = 0.0f;
        p->refDir = 0;
        p->kickDist = 6000;
        presentPerson(8);
        mtPersons[8].pos[0] = 0.0f;
        mtPersons[8].pos[2] = 5000.0f;
        mtPersons[8].actionState = ACT_1_RUN;
        mtBall->dir = 0;
        mtBall->speed = 12000;
        PassTarget[0] = 6000;
        PassTarget[1] = 0;
        KickLandingPoint[0] = BALL_POINT_NONE;
    }
    void handOver(uint8_t mode) {
        LastToucherHistory[0] = 5;
        mtBall->touchKind = 1;
        BallTouchTimer = float(FrameStepTable[8]);
        p->kickMode = mode;
        p->targetPerson = 8;
        actKickHandOver(5);
    }
    // The team-mate at (x, z), running to his point (tx, tz) in a behaviour.
    void mate(float x, float z, float tx, float tz, uint8_t behaviour, uint8_t formPos = 10, uint8_t state = 1) {
        presentPerson(kMate);
        PersonRecord& m = mtPersons[kMate];
        m.pos[0] = x;
        m.pos[2] = z;
        m.vel[0] = m.vel[1] = 0.0f;
        m.targetX = tx;
        m.targetZ = tz;
        m.behaviour = behaviour;
        m.formationPos = formPos;
        m.actionState = state;
        m.actionStep = 3;
        m.poseClass = 2;
        p->angleTo[kMate] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z));
    }
};

// A team-mate near the path runs for the ball (state 27 step 64, pose 0)
// unless he goes his own way: a default behaviour, off the ball's line by
// more than 12, his point on his side of the line and over 512 away.
TEST_F(HandOverAlert, MatesNearThePathRunForTheBall) {
    struct Case { const char* name; float x, z, tx, tz; uint8_t beh, formPos, state; bool alerted; float kickerVz = 0; };
    const Case cases[] = {
        {"own way: stays", 2000, -800, 3000, -3000, 8, 10, 1, false},
        {"a behaviour of his own", 2000, -800, 3000, -3000, 3, 10, 1, true},
        {"on the ball's line", 2000, -380, 3000, -3000, 8, 10, 1, true},
        {"12 off the kicker's line", 2000, -697, 3000, -3000, 8, 10, 1, true},
        {"13 off it", 2000, -757, 3000, -3000, 8, 10, 1, false},
        // The kicker running across: his lead point 16 frames on is off the line too.
        {"12 off, his lead point 17 off", 2000, -697, 3000, -3000, 8, 10, 1, true, -20},
        {"13 off, his lead point 7 off", 2000, -757, 3000, -3000, 8, 10, 1, true, 20},
        {"13 off, his lead point 12 off", 2000, -757, 3000, -3000, 8, 10, 1, true, 3.75f},
        {"his point across the line", 2000, -800, 3000, 3000, 8, 10, 1, true},
        {"at his point", 2000, -800, 2000, -1300, 8, 10, 1, true},
        {"just over 512 from it", 2000, -800, 2000, -1313, 8, 10, 1, false},
        {"the goalkeeper", 2000, -800, 3000, 3000, 3, 0, 1, false},
        {"already receiving", 2000, -800, 3000, 3000, 3, 10, 27, false},
    };
    for (const Case& c : cases) {
        mate(c.x, c.z, c.tx, c.tz, c.beh, c.formPos, c.state);
        p->vel[1] = c.kickerVz;
        handOver(0);
        const PersonRecord& m = mtPersons[kMate];
        EXPECT_EQ(m.actionState == ACT_27_RECEIVE_RUN && m.actionStep == 64, c.alerted) << c.name;
        EXPECT_EQ(m.poseClass, c.alerted ? 0 : 2) << c.name;
    }
    // A locked team-mate is left alone.
    p->vel[1] = 0.0f;
    mate(2000, -800, 3000, 3000, 3);
    c9LockInMotion(kMate);
    handOver(0);
    c9LockInMotion(kMate, false);
    EXPECT_EQ(mtPersons[kMate].actionState, ACT_1_RUN);
}

// The opposing keeper is left the kick toward his goal or one with a kept
// point; otherwise the opposing pair nearest the landing point becomes the
// opposing active pair (the second the second nearest when both were one).
// Lofted strikes and long kicks end before it.
TEST_F(HandOverAlert, OpposingKeeperOrPairTakeOver) {
    presentPerson(15);
    presentPerson(16);
    mtPersons[15].pos[0] = 6000.0f;
    mtPersons[15].pos[2] = 300.0f;
    mtPersons[16].pos[0] = 6000.0f;
    mtPersons[16].pos[2] = 900.0f;
    struct Case { const char* name; uint8_t mode, keeperCtrl; uint16_t ballDir; int32_t kept; uint8_t pair0, pair1; uint8_t out0, out1; };
    const Case cases[] = {
        {"toward his goal: the keeper's", 0, 0, 0, BALL_POINT_NONE, 20, 21, 20, 21},
        {"79 off the heading", 0, 0, 79 * 256 + 255, BALL_POINT_NONE, 20, 21, 20, 21},
        {"80 off: the pair", 0, 0, 80 * 256, BALL_POINT_NONE, 20, 21, 15, 21},
        {"a kept point: the keeper's", 0, 0, 32768, 5000, 20, 21, 20, 21},
        {"a user's keeper: the pair", 0, 1, 0, BALL_POINT_NONE, 20, 21, 15, 21},
        {"both one: the second nearest", 0, 0, 32768, BALL_POINT_NONE, 20, 15, 15, 16},
        // The lofted strike and the long kick end before it: their pairs are
        // those of the race for the landing (LongBallsAreRacedForByBothSides).
        {"lofted strike: the race's pair", 3, 0, 32768, BALL_POINT_NONE, 20, 21, 16, 15},
        {"long kick: the race's pair", 5, 0, 32768, BALL_POINT_NONE, 20, 21, 15, 16},
    };
    for (const Case& c : cases) {
        mtPersons[12].controlByte = c.keeperCtrl;
        mtBall->dir = c.ballDir;
        KickLandingPoint[0] = c.kept;
        taiSideActivePair[1][0] = c.pair0;
        taiSideActivePair[1][1] = c.pair1;
        handOver(c.mode);
        EXPECT_EQ(taiSideActivePair[1][0], c.out0) << c.name;
        EXPECT_EQ(taiSideActivePair[1][1], c.out1) << c.name;
    }
    // Without a receiver the hand-over goes straight to the keeper's step.
    mtPersons[12].controlByte = 1;
    taiSideActivePair[1][0] = 20;
    taiSideActivePair[1][1] = 21;
    LastToucherHistory[0] = 5;
    mtBall->touchKind = 1;
    p->kickMode = 0;
    p->targetPerson = 255;
    actKickHandOver(5);
    EXPECT_EQ(taiSideActivePair[1][0], 15) << "no receiver";
}

// The receiver stands on the ball's line, so he is one of the two nearest
// its path: the alert that sends the other one aside leaves him receiving,
// whether he is the pass's own target (mode 0) or the mate the driven kick
// finds nearest its landing point (mode 1).
TEST_F(HandOverAlert, TheReceiverOnThePathKeepsReceiving) {
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        mate(2000, -380, 3000, -3000, 3);
        PersonRecord& r = mtPersons[8];
        r.pos[0] = 3000.0f;
        r.pos[2] = 0.0f;
        r.behaviour = BEH_3_THROW_IN;  // a behaviour of his own: no own way keeps him out of the alert
        r.formationPos = 10;
        r.actionState = ACT_1_RUN;
        p->angleTo[8] = uint16_t(mtAngleTo(p->pos[0], p->pos[2], r.pos[0], r.pos[2]));
        handOver(mode);
        EXPECT_EQ(r.actionState, ACT_11_PASS_RECEIVER) << "mode " << int(mode);
        EXPECT_EQ(mtPersons[kMate].actionState, ACT_27_RECEIVE_RUN) << "mode " << int(mode) << ": the other one is alerted";
        EXPECT_EQ(mtPersons[kMate].actionStep, 64) << "mode " << int(mode);
    }
}

// The long kick (mode 5) is a race: its receiver is made the side's active
// person, and the opponent nearest the line of its landing runs for it too
// (state 27 step 0, receive timer 1) with his side's second nearest as its
// second active person; the lofted long ball (modes 3 and 7) sends the
// opposing pair nearest its landing point for it; the automatic kick (mode
// 6) makes the team-mate nearest its roll the side's second active person.
TEST_F(HandOverAlert, LongBallsAreRacedForByBothSides) {
    auto opponents = [&] {
        for (int i : {15, 16}) {
            presentPerson(i);
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].formationPos = 5;
        }
        mtPersons[15].pos[0] = 5600.0f;
        mtPersons[15].pos[2] = 400.0f;
        mtPersons[16].pos[0] = 4800.0f;
        mtPersons[16].pos[2] = -900.0f;
    };
    // Mode 5.
    opponents();
    taiSideActivePair[0][0] = taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
    handOver(5);
    EXPECT_EQ(mtPersons[8].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[8].receiveStep, 1u);
    EXPECT_EQ(taiSideActivePair[0][0], 8) << "the receiver is his side's active person";
    EXPECT_EQ(mtPersons[15].actionState, ACT_27_RECEIVE_RUN) << "the nearest opponent races for it";
    EXPECT_EQ(mtPersons[15].actionStep, 0);
    EXPECT_EQ(mtPersons[15].receiveStep, 1u);
    EXPECT_EQ(taiSideActivePair[1][0], 15);
    EXPECT_EQ(taiSideActivePair[1][1], 16) << "the second nearest is the second active person";
    EXPECT_EQ(mtPersons[16].actionState, ACT_1_RUN);
    // Modes 3 and 7: the pair nearest the landing point.
    for (uint8_t mode : {uint8_t(3), uint8_t(7)}) {
        SetUp();
        opponents();
        BallLandingPoint[0] = 4700;
        BallLandingPoint[1] = -1000;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        handOver(mode);
        EXPECT_EQ(taiSideActivePair[1][0], 16) << int(mode);
        EXPECT_EQ(mtPersons[16].actionState, ACT_27_RECEIVE_RUN) << int(mode) << ": the nearest to the landing runs for it";
        EXPECT_EQ(mtPersons[15].actionState, ACT_1_RUN) << int(mode);
    }
    // Mode 6: the team-mate nearest the roll is the second active person.
    SetUp();
    mate(5000.0f, 300.0f, 5000.0f, 300.0f, 3);
    mtPersons[8].pos[0] = -20000.0f;  // the pass's own target far from the roll
    taiSideActivePair[0][1] = 255;
    handOver(6);
    EXPECT_EQ(mtPersons[kMate].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[kMate].receiveStep, 2u);
    EXPECT_EQ(taiSideActivePair[0][1], kMate);
}

// A lay-off (a flick, back-heel or short drop) played to an outfield target
// far from the ball: the side's nearest pair chase it and the nearest
// team-mate takes the reception; a target near the ball, or any other kick,
// keeps it.
TEST_F(HandOverAlert, LayOffFarFromItsTargetGoesToTheNearestMate) {
    struct Case {
        const char* what;
        uint32_t motion;
        uint32_t targetBallDist;
        int receiver;
    } cases[] = {
        {"a back-heel, the target far", 223, 5000, kMate},
        {"a lay-off, the target 1024 away", 870, 1024, kMate},
        {"a lay-off, the target near", 870, 1023, 8},
        {"an ordinary pass", 713, 5000, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        mate(300.0f, 900.0f, 300.0f, 900.0f, 3);
        mtPersons[8].formationPos = 9;
        mtPersons[8].ballDist = c.targetBallDist;
        motion.motionId = c.motion;
        handOver(0);
        EXPECT_EQ(mtPersons[c.receiver].actionState, ACT_11_PASS_RECEIVER) << c.what;
        EXPECT_EQ(mtPersons[c.receiver].actionStep, 0) << c.what;
        const int other = c.receiver == 8 ? kMate : 8;
        EXPECT_NE(mtPersons[other].actionState, ACT_11_PASS_RECEIVER) << c.what;
    }
}

}  // namespace
