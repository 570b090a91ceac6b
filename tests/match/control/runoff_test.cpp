// The run-off: the motion a person is sent running with, and the knock of
// the ball ahead for the ball holder.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/dribble/moverequest.h"
#include "match/camera/camera.h"
#include "match/control/motion/runoff.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

// Places one person beside the ball, calls plStartRunMotion and reads back the motion, the state
// and step, and what became of the ball. A test first picks the playing motion, run speed, style
// and foot with set(), makes him the holder with give() if he needs the ball, adjusts single
// fields after that, and then makes the call. Person, ball and random seed are shared state, so
// the table loops that alter more than set() rewrites run SetUp() again for each row.
constexpr uint32_t kStyleShift = 8;  // param[0] bits 8-9: the run-off style

// Person 5, 100 from the ball, the opposing active person far away,
// dribbling abilities 61 and 90 (rescaled from 40: 35 and 83).
class RunOff : public OnePersonTest {
protected:
    SquadParamRecord* sq = nullptr;
    // Also called by hand from the table loops, with no TearDown() in between, so it has to
    // rebuild the whole starting position by itself. The squad slot is set before mtPersonSquad()
    // is asked for the record, and sq is fetched anew each time.
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        allMotionFrames(120);
        attachPerson();
        p->squadSlot = 4;
        sq = mtPersonSquad(p);
        ASSERT_NE(sq, nullptr);
        sq->ability[1] = 90;  // balance: the contact draw's bound is 1
        // Two ability values packed seven bits apart, at bits 14 and 21. The rescaled figures
        // agree with (v - 40) x 5 / 3 cut to a whole number: 21 x 5 / 3 = 35 and 50 x 5 / 3 = 83.
        sq->ability[2] = 61u << 14 | 90u << 21;
        taiSideActivePair[1][0] = 12;
        p->distTo[12] = 4000000;
        recPitchWeatherWord = 0;
        KeeperReleaseKind = 0;
        p->pos[0] = 1000.0f;
        p->pos[2] = -500.0f;
        mtBall->pos[0] = 1040.0f;
        mtBall->pos[2] = -500.0f;
        mtBall->vertSpeed = 0.0f;
        p->ballDist = 100;
        p->angleToBall = 12345;
        p->facing = 3000;
        p->moveDir = 0;
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 2;
        mtSetRandomSeed(31337);
    }
    void TearDown() override {
        // The active pair is a global that outlives the fixture; 255 takes person 12 out of it
        // again before the next test.
        taiSideActivePair[1][0] = 255;
        OnePersonTest::TearDown();
    }
    void give() { ballSetHolder(5); }
    // ability[0] is replaced whole, so neither style nor foot of the row before stays behind:
    // style 3 with foot 1 gives 3 << 8 | 1 = 769. Clearing the mirror lets a test see whether the
    // call set it.
    void set(uint16_t motionId, int32_t speed, uint32_t style = 0, uint32_t foot = 0) {
        sysMotionStart(&motion, motionId, 0);
        motion.mirror = 0;
        p->runSpeed = speed;
        sq->ability[0] = style << kStyleShift | foot;
    }
};

TEST_F(RunOff, MotionByPlayingMotionSpeedAndStyle) {
    struct Case {
        const char* name;
        uint16_t motion;
        int32_t speed;
        uint32_t style;
        uint16_t want;
        int frame;
    };
    // Speed picks the starting frame of the ordinary motions: 0 up to 1536, 5 from 1537 to 3072,
    // 10 above that. Style 3 ends in 555, style 2 in 562, styles 0 and 1 in 554. The last three
    // rows depart from this: 190 at 3071 gets 554 despite its style 2, and 554 and 109 are left
    // playing.
    const Case cases[] = {
        {"standing 447, style 3: 274 first, then 555", 447, 0, 3, 555, 0},
        {"standing, style 2: 562", 447, 0, 2, 562, 0},
        {"standing, style 1: 554", 447, 0, 1, 554, 0},
        {"standing, style 0: 554", 0, 0, 0, 554, 0},
        {"any motion below 1024 starts from 274", 190, 1023, 3, 555, 0},
        {"103 at 1024: no 274, frame 0", 103, 1024, 0, 554, 0},
        {"799 at 1536: frame 0", 799, 1536, 0, 554, 0},
        {"274 at 1537: frame 5", 274, 1537, 2, 562, 5},
        {"447 at 3072: frame 5", 447, 3072, 0, 554, 5},
        {"447 at 3073: frame 10", 447, 3073, 3, 555, 10},
        {"the switch group below 3072: 554 at 10", 190, 3071, 2, 554, 10},
        {"554 below 1024 is not restarted", 554, 500, 3, 554, 0},
        {"the knock-on group keeps its motion", 109, 5000, 3, 109, 0},
    };
    for (const Case& c : cases) {
        set(c.motion, c.speed, c.style);
        // State 7 and step 2 come from SetUp(), which is not run between these rows, so they have
        // to survive all the calls made so far.
        plStartRunMotion(5, 0);
        EXPECT_EQ(motion.motionId, c.want) << c.name;
        EXPECT_EQ(int(motion.frame), c.frame) << c.name;
        EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION) << c.name << ": without setState the state stays";
        EXPECT_EQ(p->actionStep, 2) << c.name;
    }
}

TEST_F(RunOff, RunOffGroupRunsAtTheBallWithATargetAhead) {
    set(447, 0, 3);
    give();
    const uint32_t seed = mtGetRandomSeed();
    plStartRunMotion(5, 1);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->actionStep, 55);
    EXPECT_EQ(p->moveDir, 12345) << "toward the ball";
    // The target is laid along the facing 3000, not along the new moveDir 12345: about 491 in x
    // and 145 toward -z from (1000, -500), so near (1491, -645).
    EXPECT_FLOAT_EQ(p->targetX, 1000.0f + float(mtCosMul(3000, 512)));
    EXPECT_FLOAT_EQ(p->targetZ, -500.0f + float(mtNegSinMul(3000, 512)));
    // The sine table's steps: about 512 along the facing (ahead in x, toward -z).
    EXPECT_NEAR(p->targetX, 1000.0f + 512.0f * 0.9590f, 4.0f);
    EXPECT_NEAR(p->targetZ, -500.0f - 512.0f * 0.2835f, 4.0f);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no knock: nothing drawn";
    EXPECT_EQ(BallOwner, 5) << "the ball stays at the feet";
}

TEST_F(RunOff, StepBySwitchGroupAndHolder) {
    struct Case {
        const char* name;
        uint16_t motion;
        int32_t speed;
        bool holder;
        uint16_t wantStep;
        uint8_t wantMirror;
    };
    const Case cases[] = {
        {"switch below 3072, holder: 55", 190, 3071, true, 55, 1},
        {"switch below 3072, no ball: 0", 190, 3071, false, 0, 1},
        {"switch at 3072 knocks on, holder: 18", 190, 3072, true, 18, 1},
        {"switch at 3072, no ball: 0", 190, 3072, false, 0, 1},
        {"knock-on 109, holder: 18", 109, 5000, true, 18, 0},
        {"knock-on 106, no ball: 0", 106, 5000, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Rows without the ball follow rows that gave it, so they count on SetUp() leaving person
        // 5 without it.
        SetUp();
        set(c.motion, c.speed, 0, 1);
        // A marker value: the run at the ball has to bring it back to 0.
        p->touchMode = 9;
        if (c.holder) give();
        plStartRunMotion(5, 1);
        EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
        EXPECT_EQ(p->actionStep, c.wantStep) << c.name;
        // Foot 1 shows up as mirror 1 only where 190 gives way to a new motion; 109 and 106 play
        // on and keep the 0 from set().
        EXPECT_EQ(motion.mirror, c.wantMirror) << c.name << ": the run-off foot";
        if (c.speed < 3072) {
            EXPECT_EQ(p->touchMode, 0) << c.name;
        } else {
            EXPECT_EQ(motion.motionId, c.motion == 190 ? 554 : c.motion) << c.name;
            EXPECT_EQ(p->stateTimer, FrameStepTable[5]) << c.name;
            EXPECT_EQ(p->moveDir, 3000) << c.name << ": along the facing";
        }
    }
}

// The run-off 106 goes on into the dribble moves: the move request is
// cleared and the run waits in its step 64.
TEST_F(RunOff, KnockOnFrom106ClearsTheMoveRequest) {
    set(106, 5000);
    // The values planted after this are all non-zero, so the zeros checked below can only come
    // from the call.
    give();
    p->stateWordA = 0x22;
    p->repeatTimer = 9;
    p->stickHoldTimer = 7;
    MoveGestureState.stick[MG_FLICK].stage = 2;
    plStartRunMotion(5, 1);
    // The other knock-on motions tried with the ball, 109 and 190 at 3072, wait in step 18
    // instead.
    EXPECT_EQ(p->actionStep, 64);
    EXPECT_EQ(p->repeatTimer, 0);
    EXPECT_EQ(p->stateWordA, 0);
    EXPECT_EQ(p->stickHoldTimer, 0);
    EXPECT_EQ(MoveGestureState.stick[MG_FLICK].stage, 0);
}

// Abilities 61 and 90: (1280 - 35 + 83) x 2 = 2656. kickBoost 1001 and
// runSpeed 5000: (6001 / 2 + 2656) x 8 / 10 = 5656 x 8 / 10 = 4524.
TEST_F(RunOff, KnockOnStrengthFromSpeedAndDribbling) {
    struct Case {
        const char* name;
        int32_t kickBoost, speed;
        uint32_t ballDist;
        int32_t want;
    };
    // Both divisions drop the remainder: 6001 / 2 is 3000, and 5656 x 8 / 10 is 4524, not 4524.8.
    // The 1024 for a ball nearer than 64 is added after that scaling, so it arrives in full: 4524
    // + 1024 = 5548.
    const Case cases[] = {
        {"worked by hand", 1001, 5000, 100, 4524},
        {"63 from the ball: 1024 more", 1001, 5000, 63, 5548},
        {"64 from the ball: no bonus", 1001, 5000, 64, 4524},
        {"no boost, 6400: (3200 + 2656) x 8 / 10", 0, 6400, 100, 4684},
    };
    for (const Case& c : cases) {
        SetUp();
        set(554, c.speed);
        give();
        p->kickBoost = c.kickBoost;
        p->ballDist = c.ballDist;
        EXPECT_EQ(plStartRunMotion(5, 1), 1) << c.name;
        EXPECT_EQ(mtBall->speed, c.want) << c.name;
        // give() leaves holder and owner both at 5; the knock takes away the ownership alone, so
        // code that asks who has the ball must pick the right one of the two words.
        EXPECT_EQ(BallHolder, 5) << c.name;
        EXPECT_EQ(BallOwner, 0) << c.name << ": the ball runs ahead";
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[6]) << c.name;
        EXPECT_EQ(BallTouchTimer, 0.0f) << c.name;
        EXPECT_EQ(mtPlayCase->current.code, 4u) << c.name;
    }
    // Other abilities move it: 40 and 40 rescale to 0, (1280 x 2 + 3000) x 8 / 10.
    SetUp();
    set(554, 5000);
    give();
    sq->ability[2] = 40u << 14 | 40u << 21;
    p->kickBoost = 1001;
    // With setState 0 the knock still happens: the argument decides about the person's state, not
    // about the ball.
    plStartRunMotion(5, 0);
    EXPECT_EQ(mtBall->speed, 4448);
}

TEST_F(RunOff, KnockOnDirectionAndLift) {
    struct Case {
        const char* name;
        int32_t speed;
        uint8_t tiredness;
        uint16_t want;
    };
    // Facing 3000 and no pad direction: plGetDir8 gives the octant 0.
    const Case cases[] = {
        {"below the top: turned by 2048 toward the pad", 6400, 0, 952},
        {"above the top: the facing", 6401, 0, 3000},
        {"tired: the top is lower", 6281, 10, 3000},
    };
    // With tiredness 0 the top lies at 6400, since 6401 already counts as above it. With tiredness
    // 10 even 6281 does, so the top has dropped by at least 120.
    for (const Case& c : cases) {
        SetUp();
        set(562, c.speed);
        give();
        p->tiredness = c.tiredness;
        mtBall->vertSpeed = -3000.0f;  // lift 3 (3000 / 752 truncated)
        mtPersonSetAttention(5, 1);
        plStartRunMotion(5, 0);
        EXPECT_EQ(mtBall->dir, c.want) << c.name;
        // The old vertical speed is not kept but rebuilt from the whole lift steps: 3 x -188 =
        // -564.
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, -564.0f) << c.name;
        EXPECT_EQ(mtPersonGetAttention(5), 0) << c.name;
    }
}

// A person without the ball in the knock-on group only gets his direction,
// timer and step, but the strength is still worked out, draws and all.
TEST_F(RunOff, NoKickWithoutTheBallButTheDrawsStillHappen) {
    struct Case {
        const char* name;
        bool wet, contact;
        int draws;
    };
    // The first-touch term adds its own draws to the strength's: for the
    // ball at rest the base error, the control chance and the jitter, and in
    // body contact the 0..19 % more.
    const Case cases[] = {
        {"dry, free", false, false, 3},
        {"wet", true, false, 4},
        {"in contact", false, true, 5},
        {"wet and in contact", true, true, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        set(555, 5000);
        BallOwner = BallHolder = 0;
        mtBall->speed = 0;
        // A wet pitch costs one draw more and body contact two, and the costs add up: 3 + 1 + 2 =
        // 6.
        recPitchWeatherWord = c.wet ? 1 : 0;
        p->contactFlag = c.contact ? 3 : 0;
        mtSetRandomSeed(55);
        // Makes the expected number of draws by hand and keeps the seed they lead to. Seeding with
        // 55 again and running the call must end on that same seed, which catches a draw too many
        // or too few.
        for (int i = 0; i < c.draws; ++i) mtRandom(2);
        const uint32_t want = mtGetRandomSeed();
        mtSetRandomSeed(55);
        EXPECT_EQ(plStartRunMotion(5, 1), 0) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
        EXPECT_EQ(mtBall->speed, 0) << c.name << ": the ball is not kicked";
        EXPECT_EQ(p->actionStep, 0) << c.name;
        EXPECT_EQ(p->stateTimer, FrameStepTable[5]) << c.name;
        EXPECT_EQ(p->moveDir, 3000) << c.name;
        EXPECT_EQ(mtPlayCase->current.code, 0u) << c.name;
    }
}

// Owning the ball makes the kick; the step follows the holder.
TEST_F(RunOff, HolderWithoutOwnershipGetsTheRunStep) {
    set(692, 5000);
    // Holder and owner are written directly because give() would set both. The return value 0 and
    // the ball at rest follow the missing owner, the step 18 follows the holder.
    BallHolder = 5;
    BallOwner = 0;
    mtBall->speed = 0;
    EXPECT_EQ(plStartRunMotion(5, 1), 0);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(p->actionStep, 18);
}

}  // namespace
