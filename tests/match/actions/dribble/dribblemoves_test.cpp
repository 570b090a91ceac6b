// The dribble moves' touches at their frames: direction, speed, lift and
// spin worked from the abilities, the random draws in their order, and the
// loss of the ball in a feint.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/core/situation.h"
#include "support/contactball.h"

#include "match/actions/dribble/dribble.h"
#include "match/actions/dribble/moverequest.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/padcommand.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/padsettings.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/object.h"
#include "support/oneperson.h"

namespace {

constexpr uint16_t kMotions[] = {89, 98, 99, 304, 461, 568, 712, 923};
constexpr int kEvent = 10;  // the contact at frame 20

// Abilities: ball control 64 (rescaled 40), dribbling 70 and 100 (50 and 100).
constexpr int32_t kR = 40, kQ2 = 50, kQ3 = 100;

class DribbleMoves : public OnePersonTest {
protected:
    MotionHeader headers[sizeof kMotions / sizeof kMotions[0]]{};
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        padSettingsReset();
        padCommandReset();
        actMoveGesturesReset();
        taiKickCallsReset();
        allMotionFrames(60);
        for (size_t i = 0; i < sizeof kMotions / sizeof kMotions[0]; ++i) {
            headers[i] = MotionHeader{};
            headers[i].eventFrame = kEvent;
            sysMotionBankPtr->headers[kMotions[i]] = &headers[i];
        }
        attachPerson();
        p->controllerSlot = 8;
        p->controlByte = 2;
        p->facing = p->moveDir = 0;
        p->runSpeed = 0;  // the motion facing keeps still
        p->resumeState = MT_RESUME_NONE;
        p->tiredness = 2;
        p->kickBoost = 1000;
        p->moveAbilityA = 100;
        SquadParamRecord* sq = mtPersonSquad(p);
        ASSERT_NE(sq, nullptr);
        sq->ability[6] = 64;
        sq->ability[2] = (70u << 14) | (100u << 21);
        BallHolder = BallOwner = 5;
        mtBall->pos[0] = 40.0f;
        mtBall->pos[1] = -28.0f;
        mtBall->speed = 0;
        for (int i = 12; i <= 22; ++i) mtPersons[i].pos[0] = 12000.0f;
    }
    void TearDown() override {
        for (uint16_t id : kMotions) sysMotionBankPtr->headers[id] = nullptr;
        OnePersonTest::TearDown();
    }
    void at(uint16_t step, uint16_t m, float frame, uint8_t mirror) {
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->actionStep = step;
        sysMotionStart(&motion, m, 0);
        motion.frame = frame;
        motion.mirror = mirror;
        motion.speed = 1.0f;
        motion.changed = motion.startFlag = motion.blendFrames = 0;
        motion.playCount = 1;
        ballOnContactPoint(p, frame);  // where the touch meets it
    }
    // The three draws every touch of a move starts with.
    int32_t jitter() const {
        int32_t v = mtRandom(((99 - kR) / 10 + 4) * 128);
        v += mtRandom((99 - kQ2) * 18);
        return v + mtRandom(int32_t(p->tiredness) * 256);
    }
};

TEST_F(DribbleMoves, PullBackTouchAtTheContactFrame) {
    for (uint8_t mirror : {0, 1}) {
        SetUp();
        at(6, 304, 2.0f * kEvent, mirror);
        mtSetRandomSeed(777);
        jitter();
        const int32_t speed = 3328 + mtRandom(512), lift = 4 + mtRandom(2);
        const uint32_t seedAfter = mtGetRandomSeed();
        mtSetRandomSeed(777);
        actDribbleMoveState(5);
        // 4608 back across the body toward the mirror side.
        EXPECT_EQ(mtBall->dir, mirror ? 4608 : 65536 - 4608);
        EXPECT_EQ(mtBall->speed, speed);
        EXPECT_EQ(mtBall->vertSpeed, float(lift * -188));
        EXPECT_EQ(mtBall->spin, -7 * kQ2 - 2048);
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[4]);
        EXPECT_EQ(BallHolder, 5);
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << "five draws: three of the touch, speed, lift";
    }
    // Off the contact frame nothing is drawn and the ball stays.
    SetUp();
    at(6, 304, 2.0f * kEvent - 3, 0);
    mtSetRandomSeed(777);
    actDribbleMoveState(5);
    EXPECT_EQ(mtGetRandomSeed(), 777u);
    EXPECT_EQ(mtBall->speed, 0);
}

// The touch ahead while running pushes the ball on only when it is at the feet
// (32 units or nearer): the carrier's push, at least the carry speed less the
// tiredness, with the dribbler's backspin.
TEST_F(DribbleMoves, TouchAheadPushesTheBallAtTheFeet) {
    struct Case {
        uint32_t ballDist;
        int32_t runSpeed;
        bool pushed;
    };
    const Case cases[] = {{32, 3000, true}, {0, 3000, true}, {33, 3000, false}, {32, 6000, true}};
    for (const Case& c : cases) {
        SetUp();
        at(1, 568, 5.0f, 0);
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->runSpeed = c.runSpeed;
        p->ballDist = c.ballDist;
        BallHolder = 0;
        actDribbleMoveState(5);
        // Below (448 - 2) x 12 the speed gains a tenth, and the push is at least 4864 - 24.
        const int32_t k = c.runSpeed >= 446 * 12 ? c.runSpeed + 1024 : std::max(c.runSpeed * 110 / 100 + 1024, 4840);
        if (c.pushed) {
            EXPECT_EQ(mtBall->speed, k) << c.ballDist << " " << c.runSpeed;
            EXPECT_EQ(mtBall->spin, -1536 - 7 * kQ2) << c.ballDist;
            EXPECT_EQ(BallHolder, 5) << c.ballDist;
        } else {
            EXPECT_EQ(mtBall->speed, 0) << c.ballDist;
            EXPECT_EQ(BallHolder, 0) << c.ballDist;
        }
    }
}

TEST_F(DribbleMoves, FeintTouchesTurnTowardTheMirrorSide) {
    struct Case {
        uint16_t step, motion;
        uint8_t mirror;
        int32_t turn, boost, liftBase, liftRange;
    };
    const Case cases[] = {
        {2, 98, 0, 6144, 3072, 4, 2},
        {2, 98, 1, -6144, 3072, 4, 2},
        {3, 99, 0, -8192, 512, 8, 3},
        {3, 99, 1, 8192, 512, 8, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        at(c.step, c.motion, 2.0f * kEvent, c.mirror);
        p->wantDir = 10000;
        const uint16_t dir = uint16_t(10000 + c.turn);
        // The contact makes him the last toucher before the strength is drawn.
        LastToucherHistory[0] = 5;
        mtSetRandomSeed(4242);
        const int32_t rnd = jitter();
        const int32_t speed = plKickStrengthVary(5, dir, rnd + c.boost + p->kickBoost);
        const int32_t lift = c.liftBase + mtRandom(c.liftRange);
        const uint32_t seedAfter = mtGetRandomSeed();
        mtSetRandomSeed(4242);
        actDribbleMoveState(5);
        EXPECT_EQ(mtBall->dir, dir) << c.motion << " mirror " << int(c.mirror);
        EXPECT_EQ(mtBall->speed, speed) << c.motion;
        EXPECT_EQ(mtBall->vertSpeed, float(lift * -188)) << c.motion;
        EXPECT_EQ(mtBall->state, 4) << c.motion;
        EXPECT_EQ(mtBall->spin, -7 * kQ2 - 2048) << c.motion;
        EXPECT_EQ(p->wantDir, dir) << c.motion;
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << c.motion;
    }
}

TEST_F(DribbleMoves, FeintLossCheckAtFrame17) {
    struct Case {
        uint16_t step, motion;
        uint8_t ability;
        bool lost;
        uint8_t blend;
    };
    const Case cases[] = {
        {2, 98, 0, true, 4},
        {3, 99, 0, true, 8},
        {2, 98, 100, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        at(c.step, c.motion, 17.0f, 0);
        p->moveAbilityA = c.ability;
        p->contactFlag = 1;
        p->runSpeed = 0;
        actDribbleMoveState(5);
        EXPECT_EQ(p->actionState, c.lost ? 16 : 64) << c.motion << " ability " << int(c.ability);
        if (!c.lost) continue;
        EXPECT_EQ(p->actionStep, 51);
        EXPECT_EQ(BallHolder, 0);
        EXPECT_EQ(motion.motionId, 923);
        EXPECT_EQ(motion.blendFrames, c.blend);
    }
}

// The sole roll at frame 16: a good touch, or a misfire off to the side; the
// chance (15 here: ball control 40 less 25) is drawn after the lift.
TEST_F(DribbleMoves, SoleRollTouchOrMisfire) {
    bool seen[2] = {false, false}, edge = false;
    for (uint32_t seed = 1; seed < 3000 && !(seen[0] && seen[1] && edge); ++seed) {
        SetUp();
        at(8, 461, 16.0f, 0);
        p->auxDir = 20000;
        mtSetRandomSeed(seed);
        jitter();
        int32_t speed = 1000 * 6 / 10 + (kQ3 - kQ2) * 5 + 2432;  // 3282
        int32_t lift = 12 + mtRandom(4);
        // A seed whose draw separates a chance of 15 from one of 16 holds the value.
        const uint32_t s0 = mtGetRandomSeed();
        const bool c16 = mtChance(16);
        mtSetRandomSeed(s0);
        const bool misfire = !mtChance(int16_t(kR - 25));
        edge = edge || (misfire && c16);
        uint16_t dir = 20000;
        if (misfire) {
            dir = uint16_t(dir - 20480 - uint32_t(mtRandomSpread(4096)));
            speed += mtRandom(6144) - 2048;
            lift += mtRandom(8);
        }
        const uint32_t seedAfter = mtGetRandomSeed();
        seen[misfire] = true;
        mtSetRandomSeed(seed);
        actDribbleMoveState(5);
        EXPECT_EQ(mtBall->dir, dir) << seed;
        EXPECT_EQ(mtBall->speed, speed) << seed;
        EXPECT_EQ(mtBall->vertSpeed, float(lift * -188)) << seed;
        EXPECT_EQ(BallHolder, misfire ? 0 : 5) << seed;
        EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[8])) << seed;
        EXPECT_EQ(p->wantDir, 20000) << seed;
        EXPECT_EQ(mtGetRandomSeed(), seedAfter) << seed;
    }
    EXPECT_TRUE(seen[0] && seen[1] && edge);
}

TEST_F(DribbleMoves, RotationTurnsAtFrame10AndTouchesAtFrame18) {
    at(4, 89, 10.0f, 1);
    p->facing = 1000;
    actDribbleMoveState(5);
    EXPECT_EQ(p->wantDir, uint16_t(1000 - 20480)) << "20480 toward mirror side 1";
    EXPECT_EQ(p->turnRate, 1092) << "base step 1.0 x 1092";
    EXPECT_EQ(BallOwner, 5);

    SetUp();
    at(4, 89, 18.0f, 0);
    mtPersonSquad(p)->ability[8] |= 1u << 20;  // the skill flag: he keeps the ball without a draw
    p->auxDir = 30000;
    p->turnRate = 1000;
    mtSetRandomSeed(99);
    const int32_t rnd = jitter();
    const int32_t speed = plKickStrengthVary(5, 30000, rnd + 1024 + p->kickBoost);
    const int32_t lift = mtRandom(3);
    const uint32_t seedAfter = mtGetRandomSeed();
    mtSetRandomSeed(99);
    actDribbleMoveState(5);
    EXPECT_EQ(mtBall->dir, 30000);
    EXPECT_EQ(mtBall->speed, speed);
    EXPECT_EQ(mtBall->vertSpeed, float(lift * -188));
    EXPECT_EQ(mtBall->spin, -7 * kQ2 - 1536);
    EXPECT_EQ(p->wantDir, 30000);
    EXPECT_EQ(p->turnRate, 1050) << "x 105 / 100";
    EXPECT_EQ(mtGetRandomSeed(), seedAfter);
}

// Between the turn and the touch the owner rolls the drawn ball under his
// sole: its model turns by runSpeed / 10240 rad about the horizontal axis
// across his facing, while the ball itself stays where it was and nothing is
// drawn; a player who is not the owner leaves the model alone.
TEST_F(DribbleMoves, RotationRollsTheBallModelUnderTheSole) {
    struct Case {
        uint16_t facing;
        int32_t runSpeed;
        uint8_t owner;
        float axis[3];  // the turn's axis; all zero: no turn
    };
    const Case cases[] = {
        {0, 3328, 5, {0.0f, 0.0f, 1.0f}},       // along +x: about z
        {16384, 3328, 5, {-1.0f, 0.0f, 0.0f}},  // a quarter turn: about -x
        {32768, 6400, 5, {0.0f, 0.0f, -1.0f}},
        {0, 3328, 7, {0.0f, 0.0f, 0.0f}},       // another owner
        {0, 0, 5, {0.0f, 0.0f, 0.0f}},          // standing: no roll
    };
    for (const Case& c : cases) {
        SetUp();
        at(4, 89, 14.0f, 0);
        ObjModel model{};
        model.quat[3] = 1.0f;
        mtBall->model = &model;
        p->facing = c.facing;
        p->runSpeed = c.runSpeed;
        BallOwner = c.owner;
        const float before[3] = {mtBall->pos[0], mtBall->pos[1], mtBall->pos[2]};
        mtSetRandomSeed(31);
        actDribbleMoveState(5);
        mtBall->model = nullptr;
        const double h = c.runSpeed / 10240.0 / 2.0;
        const bool turns = c.axis[0] != 0.0f || c.axis[1] != 0.0f || c.axis[2] != 0.0f;
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(model.quat[i], turns ? c.axis[i] * std::sin(h) : 0.0, 1e-5) << "facing " << c.facing << " axis " << i;
        EXPECT_NEAR(model.quat[3], turns ? std::cos(h) : 1.0, 1e-5) << "facing " << c.facing;
        for (int i = 0; i < 3; i++) EXPECT_EQ(mtBall->pos[i], before[i]) << "facing " << c.facing << ": the ball stays";
        EXPECT_EQ(mtGetRandomSeed(), 31u) << "facing " << c.facing;
    }
}

TEST_F(DribbleMoves, FlickTakesTheBallAt16AndPassesAt19) {
    at(5, 712, 16.0f, 0);
    BallOwner = 0;
    actDribbleMoveState(5);
    EXPECT_EQ(BallOwner, 5);
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtBall->holdSmoothing, 7);
    EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
    // At the motion's end the run goes on (state 1 step 32).
    SetUp();
    at(5, 712, 40.0f, 0);
    motion.playCount = MOTION_ENDED;
    actDribbleMoveState(5);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->actionStep, 32);
}

// Step 0 of a feint: every start frame up to moveDelay, and never fewer than
// five; the ball's side picks the outside touch (98) or the inside one (99).
TEST_F(DribbleMoves, FeintTriesAtLeastFiveStartFramesAndPicksItsMotion) {
    struct Case {
        uint8_t delay;
        int answer;
        float ballZ;
        uint32_t calls;
        uint16_t step, motion;
        uint8_t mirror;
    };
    const Case cases[] = {
        {0, 0, -20.0f, 5, 0, 0, 0},  {4, 0, -20.0f, 5, 0, 0, 0},  {6, 0, -20.0f, 7, 0, 0, 0},
        {0, 1, -20.0f, 1, 2, 98, 0}, {0, 1, 20.0f, 1, 3, 99, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        p->actionState = ACT_64_DRIBBLE_MOVE;
        p->actionStep = 0;
        p->kickMode = 1;
        p->stateAux = 0;  // side 0, the preferred foot
        p->moveDelay = c.delay;
        p->runSpeed = 3000;
        BallOwner = 0;
        LastToucherHistory[0] = 5;
        BallTouchTimer = 64.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 40.0f;
            mtBall->predZ[i] = c.ballZ;
        }
        taiInterimStrikeAnswer = c.answer;
        actDribbleMoveState(5);
        EXPECT_EQ(taiInterimStrikeCalls, c.calls) << int(c.delay) << " answer " << c.answer;
        EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
        EXPECT_EQ(p->actionStep, c.step) << int(c.delay) << " answer " << c.answer;
        if (c.motion) {
            EXPECT_EQ(motion.motionId, c.motion) << c.ballZ;
            EXPECT_EQ(motion.mirror, c.mirror) << c.ballZ;
        }
    }
}

}  // namespace
