// The person predicates by family: action-state gates, motion lists and the
// facing-to-movement test, each a table of state and motion inputs.
#include "match/core/situation.h"
#include "match/teamai/predicates.h"
#include "match/core/actionstates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "match/camera/aireads/bodyangle.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "runtime/motionfile.h"
#include "match/core/ballowner.h"
#include <cstdint>
#include "match/teamai/personstate.h"
#include "match/teamai/runlook.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"
#include "support/stadiumbounds.h"
#include "support/locked.h"

namespace {

class Predicates : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        motion.active = 1;
        sysMotionStart(&motion, 0, 0);
    }
    void TearDown() override {
        mtGameModeWord = 0;
        OnePersonTest::TearDown();
    }
};

TEST_F(Predicates, ActionStateGates) {
    struct Case {
        uint8_t state;
        uint16_t step;
        int air, free, chase;
    };
    const Case cases[] = {
        // The chase gate of 46, 225, 16, 24 (his side without the ball) and
        // 131 is the lock, which holds in those states.
        {46, 0, 1, 1, 0},   {225, 0, 1, 1, 0}, {45, 0, 0, 1, 1},  {16, 0, 0, 0, 0}, {24, 0, 0, 0, 0},
        {69, 0, 0, 0, 1},   {4, 3, 0, 1, 1},   {4, 4, 0, 1, 0},   {36, 1, 0, 1, 1}, {36, 2, 0, 1, 0},
        {15, 9, 0, 1, 1},   {67, 9, 0, 1, 1},  {130, 0, 0, 1, 1}, {131, 0, 0, 1, 0}, {3, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        p->actionState = c.state;
        p->actionStep = c.step;
        EXPECT_EQ(taiIsInAirState(5), c.air) << int(c.state);
        EXPECT_EQ(taiIsActionFree(5), c.free) << int(c.state);
        EXPECT_EQ(taiIsReadyForChase(5), c.chase) << int(c.state) << " step " << c.step;
    }
    // Other states ask the lock; 15 and 67 never do.
    c9LockInMotion(5);
    p->actionState = ACT_45_GOAL_KICK_TAKER;
    EXPECT_EQ(taiIsReadyForChase(5), 0);
    p->actionState = ACT_15_CHASE_BALL;
    EXPECT_EQ(taiIsReadyForChase(5), 1);
    c9LockInMotion(5, false);
}

// Locked: an idle controller, a motion that holds the body whatever the
// state, then the state: a listed one, the carrier's steps of 5 (free in
// the steps that may be called away, and as the passer of a one-two), the
// chaser of 24 held while his side lacks the ball, 48 freed only by mode
// five's kind 1, and any unlisted state from 131 up.
TEST_F(Predicates, PersonLockedByControllerMotionAndState) {
    struct Case {
        const char* what;
        uint8_t active;
        uint16_t motion;
        uint8_t state;
        uint16_t step;
        uint8_t lastToucher, secondToucher;  // 16: the other side
        uint16_t prevKind;
        uint32_t mode, subKind;
        int locked;
    };
    const Case cases[] = {
        {"standing, state 1", 1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"idle controller", 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
        {"reaction motion 1132", 1, 1132, 1, 0, 0, 0, 0, 0, 0, 1},
        {"throw-in motion 362", 1, 362, 1, 0, 0, 0, 0, 0, 0, 1},
        {"motion 1131 is not listed", 1, 1131, 1, 0, 0, 0, 0, 0, 0, 0},
        {"volley 30", 1, 0, 30, 0, 0, 0, 0, 0, 0, 1},
        {"volley 34", 1, 0, 34, 0, 0, 0, 0, 0, 0, 1},
        {"35 is free", 1, 0, 35, 0, 0, 0, 0, 0, 0, 0},
        {"header 36", 1, 0, 36, 0, 0, 0, 0, 0, 0, 1},
        {"42", 1, 0, 42, 0, 0, 0, 0, 0, 0, 1},
        {"43 is free", 1, 0, 43, 0, 0, 0, 0, 0, 0, 0},
        {"2", 1, 0, 2, 0, 0, 0, 0, 0, 0, 1},
        {"3 is free", 1, 0, 3, 0, 0, 0, 0, 0, 0, 0},
        {"8", 1, 0, 8, 0, 0, 0, 0, 0, 0, 1},
        {"7 is free", 1, 0, 7, 0, 0, 0, 0, 0, 0, 0},
        {"20", 1, 0, 20, 0, 0, 0, 0, 0, 0, 1},
        {"21 is free", 1, 0, 21, 0, 0, 0, 0, 0, 0, 0},
        {"66", 1, 0, 66, 0, 0, 0, 0, 0, 0, 1},
        {"69 is free", 1, 0, 69, 0, 0, 0, 0, 0, 0, 0},
        {"82 down injured", 1, 0, 82, 0, 0, 0, 0, 0, 0, 1},
        {"carrying 5, step 0", 1, 0, 5, 0, 0, 0, 0, 0, 0, 1},
        {"carrying 5, step 1", 1, 0, 5, 1, 0, 0, 0, 0, 0, 0},
        {"carrying 5, step 144", 1, 0, 5, 144, 0, 0, 0, 0, 0, 0},
        {"carrying 5, step 131", 1, 0, 5, 131, 0, 0, 0, 0, 0, 1},
        {"5: the one-two's passer", 1, 0, 5, 2, 6, 5, 1, 0, 0, 0},
        {"5: second toucher of another kind", 1, 0, 5, 2, 6, 5, 2, 0, 0, 1},
        {"5: newest toucher of a pass", 1, 0, 5, 2, 5, 6, 1, 0, 0, 1},
        {"24, side without the ball", 1, 0, 24, 0, 16, 0, 0, 0, 0, 1},
        {"24, nobody touched it", 1, 0, 24, 0, 0, 0, 0, 0, 0, 1},
        {"24, his side has it", 1, 0, 24, 0, 6, 0, 0, 0, 0, 0},
        {"24, without it, run motion 36", 1, 36, 24, 0, 16, 0, 0, 0, 0, 0},
        {"24, without it, motion 709", 1, 709, 24, 0, 16, 0, 0, 0, 0, 0},
        {"27 receiving", 1, 0, 27, 0, 0, 0, 0, 0, 0, 0},
        {"130 keeper", 1, 0, 130, 0, 0, 0, 0, 0, 0, 0},
        {"157 keeper", 1, 0, 157, 0, 0, 0, 0, 0, 0, 0},
        {"253 set piece", 1, 0, 253, 0, 0, 0, 0, 0, 0, 0},
        {"48", 1, 0, 48, 0, 0, 0, 0, 0, 0, 1},
        {"48, mode five kind 1", 1, 0, 48, 0, 0, 0, 0, 5, 1, 0},
        {"48, mode five kind 2", 1, 0, 48, 0, 0, 0, 0, 5, 2, 1},
        {"48, kind 1 outside mode five", 1, 0, 48, 0, 0, 0, 0, 0, 1, 1},
        {"131", 1, 0, 131, 0, 0, 0, 0, 0, 0, 1},
        {"132 unlisted, from 131 up", 1, 0, 132, 0, 0, 0, 0, 0, 0, 1},
        {"139 unlisted", 1, 0, 139, 0, 0, 0, 0, 0, 0, 1},
        {"127 unlisted, below", 1, 0, 127, 0, 0, 0, 0, 0, 0, 0},
        {"254 unlisted", 1, 0, 254, 0, 0, 0, 0, 0, 0, 1},
        {"255", 1, 0, 255, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        motion.active = c.active;
        motion.motionId = c.motion;
        p->actionState = c.state;
        p->actionStep = c.step;
        LastToucherHistory[0] = c.lastToucher;
        LastToucherHistory[1] = c.secondToucher;
        mtBall->prevTouchKinds[0] = c.prevKind;
        mtGameModeWord = c.mode;
        mtMode5 = {};
        mtMode5SetSubMode(0);
        mtMode5SetSubKind(c.subKind);
        EXPECT_EQ(taiIsPersonLocked(5), c.locked) << c.what;
    }
    mtMode5 = {};
    mtGameModeWord = 0;
}

TEST_F(Predicates, MotionLists) {
    struct Case {
        uint16_t motion;
        int dribble, step;
    };
    const Case cases[] = {{20, 1, 0}, {52, 1, 0}, {53, 0, 0}, {692, 1, 0}, {39, 0, 1}, {379, 0, 1}, {380, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        EXPECT_EQ(taiIsDribbleCycle(5), c.dribble) << c.motion;
        EXPECT_EQ(taiIsStepMotion(5), c.step) << c.motion;
    }
}

// The kick, header and tackle motions read the body's own angle at the hips
// (node 0) or at the chest (node 6); every other motion is the facing.
TEST_F(Predicates, BodyAngleNodeByMotion) {
    const struct {
        uint16_t motion;
        int node;  // -1: the facing, no node asked
    } cases[] = {{3, 0},    {46, 0},  {193, 0},  {304, 0},  {780, 0}, {28, 6},  {99, 6},  {552, 6},
                 {910, 6},  {0, -1},  {2, -1},   {27, -1},  {100, -1}, {781, -1}, {911, -1}};
    p->facing = 12345;
    for (const auto& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        plBodyAngleNodeAsked = -1;
        EXPECT_EQ(taiGetBodyAngle(5), 12345u) << c.motion;
        EXPECT_EQ(plBodyAngleNodeAsked, c.node) << c.motion;
    }
}

TEST_F(Predicates, TurnWithBallByMotionOrFacingGap) {
    struct Case {
        uint16_t motion, facing;
        int want;
    };
    const Case cases[] = {{46, 0, 1}, {193, 0, 1}, {17, 31 * 256, 0}, {17, 32 * 256, 1}, {17, 96 * 256, 1}, {17, 97 * 256, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        p->moveDir = 0;
        p->facing = c.facing;
        EXPECT_EQ(taiCanTurnWithBall(5), c.want) << c.motion << " at " << c.facing;
    }
}

TEST_F(Predicates, OutOfReachBySpeedAndMotion) {
    struct Case {
        uint16_t motion;
        int32_t speed;
        uint8_t tired;
        int want;
    };
    const Case cases[] = {{0, 6656, 0, 0}, {0, 6657, 0, 1}, {0, 6645, 1, 1}, {17, 0, 0, 1}, {190, 0, 0, 1}, {24, 0, 0, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        p->runSpeed = c.speed;
        p->tiredness = c.tired;
        EXPECT_EQ(taiIsOutOfReach(5), c.want) << c.motion << " " << c.speed;
    }
}

TEST_F(Predicates, ModeFiveParticipation) {
    EXPECT_EQ(taiIsPersonEnabled(5), 1) << "outside mode five everyone plays";
    mtGameModeWord = 5;
    mtMode5SetSubMode(0);
    Mode5ParticipationMask[p->team & 1] = uint16_t(~(1u << 4));
    EXPECT_EQ(taiIsPersonEnabled(5), 0) << "bit 4 is person 5 of its side";
    Mode5ParticipationMask[p->team & 1] = 1u << 4;
    EXPECT_EQ(taiIsPersonEnabled(5), 1);
    // Sub-mode 1 restricts only its guided steps of kind 5 and 6.
    Mode5ParticipationMask[p->team & 1] = 0;
    mtMode5SetSubMode(1);
    for (uint32_t kind : {0u, 4u, 5u, 6u, 7u}) {
        mtMode5SetTask(kind);
        mtMode5SetSubKind(5);  // the sub-kind word is not the guided step's kind
        EXPECT_EQ(taiIsPersonEnabled(5), kind == 5 || kind == 6 ? 0 : 1) << "guided step kind " << kind;
    }
    mtMode5 = {};
    Mode5ParticipationMask[p->team & 1] = 0xFFFF;
}

// A fast ball (8192 and up) counts as coming at him once his line to it is
// more than 47 off its travel.
TEST_F(Predicates, BallComingFastBySpeedAndAngle) {
    struct Case {
        uint16_t toBall;
        int32_t speed;
        int want;
    };
    const Case cases[] = {{48 * 256, 8192, 1}, {47 * 256, 8192, 0}, {48 * 256, 8191, 0}, {128 * 256, 20000, 1}};
    mtBall->dir = 0;
    for (const Case& c : cases) {
        p->angleToBall = c.toBall;
        mtBall->speed = c.speed;
        EXPECT_EQ(taiIsBallComingFast(5), c.want) << c.toBall << " " << c.speed;
    }
}

// The loose ball: held by another, too fresh, in the air or on its way in
// after his own side's hard pass; a ball running into his own goal area is
// his to take once s(16) has passed whoever touched it.
TEST_F(Predicates, LooseBallByHolderTimerAndKind) {
    const float s16 = float(FrameStepTable[16]), s24 = float(FrameStepTable[24]);
    const float s48 = float(taiFramesToSteps(48));
    struct Case {
        const char* what;
        uint8_t holder, owner, guard, last;
        float timer;
        uint16_t kind;
        int32_t speed;
        float predX;  // the whole predicted path's x
        int want;
    };
    const Case cases[] = {
        {"loose, opponent touched it long ago", 0, 0, 0, 14, s24, 7, 0, 0.0f, 1},
        {"another holds it", 6, 0, 0, 14, s24, 7, 0, 0.0f, 0},
        {"he holds it", 5, 0, 0, 14, s24, 7, 0, 0.0f, 1},
        {"another holds it, into his goal area", 6, 0, 0, 14, s24, 7, 0, -13400.0f, 0},
        {"carried", 0, 6, 0, 14, s24, 7, 0, 0.0f, 0},
        {"carried, but into his goal area", 0, 6, 0, 14, s24, 7, 0, -13400.0f, 1},
        {"ball in the air", 0, 0, 1, 14, s24, 7, 0, 0.0f, 0},
        {"before s(16)", 0, 0, 0, 7, s16 - 1.0f, 7, 0, 0.0f, 0},
        {"before s(16), into his goal area", 0, 0, 0, 7, s16 - 1.0f, 7, 0, -13400.0f, 0},
        {"at s(16), his side", 0, 0, 0, 7, s16, 7, 0, 0.0f, 1},
        {"at s(16), the other side", 0, 0, 0, 14, s16, 7, 0, 0.0f, 0},
        {"at s(16), the other side, into his goal area", 0, 0, 0, 14, s16, 7, 0, -13400.0f, 1},
        {"kind 13 before s(24)", 0, 0, 0, 7, s24 - 1.0f, 13, 0, 0.0f, 0},
        {"kind 13 at s(24)", 0, 0, 0, 7, s24, 13, 0, 0.0f, 1},
        {"his side's hard kind-4 ball, fresh", 0, 0, 0, 7, s48 - 1.0f, 4, 20481, 0.0f, 0},
        {"his side's kind-4 ball at 20480", 0, 0, 0, 7, s48 - 1.0f, 4, 20480, 0.0f, 1},
        {"his side's hard kind-4 ball after 48 frames", 0, 0, 0, 7, s48, 4, 20481, 0.0f, 1},
        {"the other side's hard kind-4 ball", 0, 0, 0, 14, s48 - 1.0f, 4, 20481, 0.0f, 1},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        BallOwner = c.owner;
        ReceptionGuard = c.guard;
        LastToucherHistory[0] = c.last;
        BallTouchTimer = c.timer;
        mtBall->touchKind = c.kind;
        mtBall->speed = c.speed;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = c.predX;
            mtBall->predZ[k] = 0.0f;
        }
        EXPECT_EQ(taiMayTakeLooseBall(5), c.want) << c.what;
    }
    BallHolder = BallOwner = ReceptionGuard = 0;
}

// Blocked ahead: only a point off the pitch asks the stadium, and the
// stadium answers by its bounds (a point on them is inside).
TEST_F(Predicates, BlockedAheadOnlyPastThePitchLines) {
    PitchLineStadium stands;
    struct Case {
        const char* what;
        float x, z;
        uint16_t moveDir;
        int32_t distance;
        int16_t maxX;  // the stands' goal-line bound at +x
        int16_t valid;
        int want;
    };
    const Case cases[] = {
        {"ahead still on the pitch", 13300.0f, 0.0f, 0, 164, 0, 1, 0},
        {"ahead on the goal line, bound short of it", 13300.0f, 0.0f, 0, 165, 13400, 1, 1},
        {"ahead on the goal line and the bound", 13300.0f, 0.0f, 0, 165, 13465, 1, 0},
        {"ahead past the goal line and the bound", 13300.0f, 0.0f, 0, 166, 13465, 1, 1},
        {"a stadium without bounds", 13300.0f, 0.0f, 0, 400, 13465, 0, 0},
        {"toward -z past the touch line", 0.0f, -8600.0f, 16384, 256, 13465, 1, 1},
        {"toward +z past the touch line", 0.0f, 8600.0f, 49152, 256, 13465, 1, 1},
        {"away from the touch line", 0.0f, 8600.0f, 16384, 256, 13465, 1, 0},
        {"distance 0 on the pitch", 0.0f, 0.0f, 0, 0, 13465, 1, 0},
        // A run that carried him past the bounds: the way back toward the
        // pitch is open, any way that does not bring him nearer is not.
        {"past the bound, back toward the goal line", 15853.0f, 0.0f, 32768, 256, 13465, 1, 0},
        {"past the bound, on out", 15853.0f, 0.0f, 0, 256, 13465, 1, 1},
        {"past the bound, along it", 15853.0f, 0.0f, 16384, 256, 13465, 1, 1},
        {"past the bound beyond a corner, back in along x only", 15853.0f, 9500.0f, 32768, 256, 13465, 1, 0},
        {"inside the bounds himself, a step nearer the pitch past them", 14000.0f, 8700.0f, 37611, 224, 14500, 1, 1},
    };
    for (const Case& c : cases) {
        stands.bounds.maxX = c.maxX;
        stands.bounds.valid = c.valid;
        p->pos[0] = c.x;
        p->pos[1] = 0.0f;
        p->pos[2] = c.z;
        p->moveDir = c.moveDir;
        EXPECT_EQ(taiIsBlockedAhead(5, c.distance), c.want) << c.what;
    }
    // A point on the pitch is never put to the stadium, even to one whose
    // bounds leave only the centre free.
    stands.bounds = {1, -10, -10, 10, 10, 0, 0, 0, 0};
    p->pos[0] = 5000.0f;
    p->pos[2] = 0.0f;
    p->moveDir = 0;
    EXPECT_EQ(taiIsBlockedAhead(5, 256), 0);
}

}  // namespace

// The run family turns whatever the body does; other motions only outside
// motion class 1 and with facing and movement less than 33 apart.
TEST_F(Predicates, RunTurnableByFamilyClassAndFacingGap) {
    MotionHeader classOne{}, classTwo{};
    classOne.kindByte = 2;
    classTwo.kindByte = 4;
    sysMotionBankPtr->headers[500] = &classOne;
    sysMotionBankPtr->headers[501] = &classTwo;
    sysMotionBankPtr->headers[196] = &classOne;
    struct Case {
        uint16_t motion, moveDir;
        int want;
    };
    const Case cases[] = {
        {3, 0x8000, 1},   {23, 0x8000, 1},  {196, 0x8000, 1}, {704, 0x8000, 1}, {24, 0x8000, 0},
        {201, 0x8000, 0}, {500, 0, 0},      {501, 32 * 256, 1}, {501, 33 * 256, 0}, {0, 32 * 256, 1},
        {0, 33 * 256, 0}, {697, 0, 1},      {697, 0x8000, 0},
    };
    p->facing = 0;
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        p->moveDir = c.moveDir;
        EXPECT_EQ(taiIsRunTurnable(5), c.want) << c.motion << " moving " << c.moveDir;
    }
    sysMotionBankPtr->headers[500] = sysMotionBankPtr->headers[501] = sysMotionBankPtr->headers[196] = nullptr;
}

// Finished motions: only in open play with the ball on the ground; standing
// and the standing turns at once, the run turn from frame 15, any other motion
// from its end frame (header byte 3 x 2) unless it keeps none.
TEST_F(Predicates, MotionFinishedBySituationMotionAndEndFrame) {
    MotionHeader ends{};
    ends.spare3 = 10;  // end frame 20
    MotionHeader noEnd{};
    sysMotionBankPtr->headers[500] = &ends;
    sysMotionBankPtr->headers[501] = &noEnd;
    sysMotionBankPtr->headers[188] = &noEnd;
    struct Case {
        const char* what;
        uint8_t situation, inAir;
        uint16_t motion;
        float frame;
        int want;
    };
    const Case cases[] = {
        {"standing in open play", 1, 0, 0, 0.0f, 1},
        {"standing at a restart", 2, 0, 0, 0.0f, 0},
        {"standing, ball in the air", 1, 1, 0, 0.0f, 0},
        {"standing still", 1, 0, 447, 3.0f, 1},
        {"turn 897", 1, 0, 897, 0.0f, 1},
        {"turn 899", 1, 0, 899, 0.0f, 1},
        {"turn 900", 1, 0, 900, 0.0f, 1},
        {"turn 898 has no end frame", 1, 0, 898, 30.0f, 0},
        {"run turn before frame 15", 1, 0, 188, 14.9f, 0},
        {"run turn at frame 15", 1, 0, 188, 15.0f, 1},
        {"run turn at a restart", 3, 0, 188, 20.0f, 0},
        {"before the end frame", 1, 0, 500, 19.9f, 0},
        {"at the end frame", 1, 0, 500, 20.0f, 1},
        {"at the end frame, restart", 4, 0, 500, 20.0f, 0},
        {"no end frame kept", 1, 0, 501, 39.0f, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        ReceptionGuard = c.inAir;
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        EXPECT_EQ(taiIsMotionFinished(5), c.want) << c.what;
    }
    ReceptionGuard = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    sysMotionBankPtr->headers[500] = sysMotionBankPtr->headers[501] = sysMotionBankPtr->headers[188] = nullptr;
}

// The ball in reach by motion family: d the ball's distance, r the base
// reach, s the run speed; the play section of the section motions ends at
// frame 10. Each row sits on one edge of a threshold.
TEST_F(Predicates, BallInReachByMotionSpeedAndDistance) {
    MotionHeader section{};
    section.sectionEnd = 5;  // frame 10
    for (int id : {1, 2, 276, 282, 978}) sysMotionBankPtr->headers[id] = &section;
    struct Case {
        const char* what;
        uint16_t motion;
        float frame;
        int32_t s, d;
        int r;
        uint8_t facingGap, ballGap;  // coarse: facing off the line to the ball, ball travel off it
        uint8_t special;
        int want;
    };
    const Case cases[] = {
        {"192 never reaches", 192, 5, 0, 0, 100, 0, 0, 0, 0},
        {"699 never reaches", 699, 5, 0, 0, 100, 0, 0, 0, 0},
        {"200 at r + 256", 200, 5, 0, 356, 100, 0, 0, 0, 1},
        {"200 past r + 256", 200, 5, 0, 357, 100, 0, 0, 0, 0},
        {"111 at r + 256", 111, 5, 0, 356, 100, 0, 0, 0, 1},
        {"922 past r + 256", 922, 5, 0, 357, 100, 0, 0, 0, 0},
        {"188 at r + 256, however special", 188, 5, 0, 356, 100, 0, 0, 1, 1},
        {"run cycle, ball head-on within s/64 + 256", 17, 5, 6400, 355, 40, 10, 96, 0, 1},
        {"run cycle, head-on past s/64 + 256: reach 256 for 2R", 17, 5, 6400, 356, 40, 10, 96, 0, 1},
        {"run cycle, facing 11 off the ball", 17, 5, 6400, 355, 40, 11, 96, 0, 0},
        {"run cycle, ball travel 95 off", 36, 5, 6400, 355, 40, 10, 95, 0, 0},
        {"run cycle within s/64 + 320", 18, 5, 6400, 419, 200, 0, 0, 0, 1},
        {"run cycle at s/64 + 320", 18, 5, 6400, 420, 200, 0, 0, 0, 0},
        {"run cycle at 2R", 19, 5, 0, 80, 40, 0, 0, 0, 1},
        {"run cycle past 2R", 19, 5, 0, 81, 40, 0, 0, 0, 0},
        {"at s/128 + 2R", 500, 5, 64000, 520, 10, 0, 0, 0, 1},
        {"past s/128 + 2R", 500, 5, 64000, 521, 10, 0, 0, 0, 0},
        {"a special move takes no ball", 500, 5, 0, 0, 100, 0, 0, 1, 0},
        {"any motion within s/80 + r", 500, 5, 8000, 199, 100, 0, 0, 0, 1},
        {"any motion at s/80 + r", 500, 5, 8000, 200, 100, 0, 0, 0, 0},
        {"standing within s/80 + r + 32", 1, 0, 8000, 331, 200, 0, 0, 0, 1},
        {"standing at s/80 + r + 32", 107, 0, 8000, 332, 200, 0, 0, 0, 0},
        {"short reach within s/80 + 32", 297, 5, 8000, 131, 200, 0, 0, 0, 1},
        {"short reach at s/80 + 32", 420, 5, 8000, 132, 200, 0, 0, 0, 0},
        {"276 early: reach 16", 276, 9, 0, 15, 100, 0, 0, 0, 1},
        {"276 early at 16", 276, 9, 0, 16, 100, 0, 0, 0, 0},
        {"276 from the section end: reach r", 276, 10, 0, 16, 100, 0, 0, 0, 1},
        {"282 early at 16", 282, 9, 0, 16, 100, 0, 0, 0, 0},
        {"282 from the section end", 282, 10, 0, 16, 100, 0, 0, 0, 1},
        {"276 late, short reach, at 3R/2", 276, 10, 0, 30, 20, 0, 0, 0, 1},
        {"276 late, short reach, past 3R/2", 276, 10, 0, 31, 20, 0, 0, 0, 0},
        {"276 late, reach 40, within 2R", 276, 10, 0, 50, 40, 0, 0, 0, 1},
        {"276 early, within 2R", 276, 9, 0, 20, 40, 0, 0, 0, 0},
        {"1 past the play section", 1, 11, 0, 82, 50, 0, 0, 0, 1},
        {"1 at the play section end", 1, 10, 0, 82, 50, 0, 0, 0, 0},
        {"1 past the play section at 2R", 1, 11, 0, 100, 50, 0, 0, 0, 1},
        {"1 past the play section, running, past 2R", 1, 11, 1280, 105, 50, 0, 0, 0, 0},
        {"978 past the play section", 978, 11, 0, 60, 50, 0, 0, 0, 1},
        {"978 at the play section end", 978, 10, 0, 60, 50, 0, 0, 0, 0},
        {"standing at r", 0, 5, 0, 100, 100, 0, 0, 0, 0},
        {"706 early, running", 706, 7, 6400, 121, 40, 0, 0, 0, 1},
        {"706 late, at 3R", 706, 8, 6400, 120, 40, 0, 0, 0, 1},
        {"706 late, past 3R", 706, 8, 6400, 121, 40, 0, 0, 0, 0},
        {"707 late, past 3R", 707, 8, 6400, 121, 40, 0, 0, 0, 0},
        {"708 running, out of the near reach", 708, 8, 0, 60, 50, 0, 0, 0, 1},
    };
    p->angleToBall = 0x1000;
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        motion.playCount = 1;
        ASSERT_EQ(sysMotionEnded(&motion), 0) << c.what;
        p->runSpeed = c.s;
        p->facing = uint16_t(p->angleToBall + c.facingGap * 256);
        mtBall->dir = uint16_t(p->angleToBall - c.ballGap * 256);
        p->specialMove = c.special;
        EXPECT_EQ(taiIsBallInReach(5, c.d, c.r), c.want) << c.what;
        EXPECT_EQ(motion.motionId, c.motion) << c.what << ": a running motion is kept";
    }
    for (int id : {1, 2, 276, 282, 978}) sysMotionBankPtr->headers[id] = nullptr;
}

// A finished 708 or 706 puts the person back to standing, blended from his
// pose, and the ball is not his.
TEST_F(Predicates, BallInReachEndedMotionStandsAgain) {
    struct Case {
        uint16_t motion;
        float frame;
        int32_t d;
        int want;
        uint16_t after;
    };
    const Case cases[] = {{708, 8, 60, 0, 0}, {706, 7, 60, 0, 0}, {707, 7, 30, 1, 707}, {708, 8, 30, 1, 708}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        motion.playCount = MOTION_ENDED;
        p->runSpeed = 0;
        p->specialMove = 0;
        EXPECT_EQ(taiIsBallInReach(5, c.d, 50), c.want) << c.motion << " at " << c.d;
        EXPECT_EQ(motion.motionId, c.after) << c.motion << " at " << c.d;
        if (c.after == 0) {
            EXPECT_EQ(motion.frame, 0.0f);
            EXPECT_NE(motion.blendFrames | motion.poseBlend, 0) << "blended from the pose";
        }
    }
}

// Whether someone else gets to the ball's point t steps ahead first: the
// goalkeeper in question (the opponents' with the ball in the person's
// attacking half, else his own) answers 2 within the radius plus 4096, now
// or on along his run, unless the point lies behind his goal line; then the
// two opponents nearest the point answer 1 when one is inside the radius,
// stands in the person's line to a point the person is more than 4096
// (squared) farther from, or runs into it; an opponent running at a person
// nearer the ball leaves it to him (0). The point is (6000, 0), the radius
// squared 10000 and t 10 steps; the person stands at the centre spot.
class BallContested : public Predicates {
protected:
    static constexpr float kBx = 6000.0f;
    static constexpr int kO = 16;   // the opponent the cases move
    static constexpr int kO2 = 17;  // a second one, for the order of the pair
    void SetUp() override {
        Predicates::SetUp();
        for (int i = 1; i < MT_PERSONS; ++i)
            if (i != 5) presentPerson(i);
        // Everybody else far out on the halfway line, standing.
        for (int i = 1; i < MT_PERSONS; ++i) put(i, 0.0f, float(i % 2 ? 1 : -1) * (6000.0f + 100.0f * float(i)));
        put(5, 0.0f, 0.0f);
        put(1, -12800.0f, 0.0f);
        put(12, 12800.0f, 0.0f);
        mtBall->pos[0] = kBx;
        pointAt(kBx);
    }
    static void put(int i, float x, float z, float vx = 0.0f, float vz = 0.0f) {
        PersonRecord& q = mtPersons[i];
        q.pos[0] = x;
        q.pos[2] = z;
        q.vel[0] = vx;
        q.vel[1] = vz;
        q.ballDist = 0;
        q.distSqToBall = 0;
    }
    static void pointAt(float x) {
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = x;
            mtBall->predZ[k] = 0.0f;
        }
    }
    // The angle tables the person step keeps, for the person and the opponent.
    static void angles() {
        for (int a : {5, kO, kO2})
            for (int b : {5, kO, kO2})
                mtPersons[a].angleTo[b] =
                    uint16_t(mtAngleTo(mtPersons[a].pos[0], mtPersons[a].pos[2], mtPersons[b].pos[0], mtPersons[b].pos[2]));
    }
    // The opponent runs onto the point from the side (out of the person's line).
    static void runsIn(uint32_t turnFromPerson, uint32_t personD2, uint32_t oppD2) {
        put(kO, kBx, 5000.0f, 0.0f, -495.0f);  // at (6000, 50) after 10 steps
        angles();
        mtPersons[kO].moveDir = uint16_t(mtPersons[kO].angleTo[5] + turnFromPerson);
        mtPersons[5].distSqToBall = personD2;
        mtPersons[kO].distSqToBall = oppD2;
    }
};

TEST_F(BallContested, KeeperThenTheNearestOpponents) {
    struct Case {
        const char* what;
        void (*set)();
        int want;
    };
    const Case cases[] = {
        {"nobody near", [] {}, 0},
        // The opponents' keeper, the ball being in the person's attacking half.
        {"keeper inside the radius plus 4096", [] { put(12, kBx + 100.0f, 63.0f); }, 2},  // 13969
        {"keeper at it", [] { put(12, kBx + 100.0f, 64.0f); }, 0},                        // 14096
        {"keeper reaching it on his run", [] { put(12, kBx + 1000.0f, 0.0f, -95.0f); }, 2},
        {"keeper not in play", [] { put(12, kBx, 0.0f); mtPersons[12].motion->active = 0; }, 0},
        // In his own half the person's own keeper is the one asked.
        {"own keeper, ball in the own half", [] { mtBall->pos[0] = -kBx; pointAt(-12000.0f); put(1, -12000.0f, 0.0f); }, 2},
        {"own half: the opponents' keeper is not asked", [] { mtBall->pos[0] = -kBx; put(12, kBx, 0.0f); }, 0},
        {"point on the keeper's line", [] { mtBall->pos[0] = -kBx; pointAt(-13401.0f); put(1, -13401.0f, 0.0f); }, 0},
        {"point just in front of it", [] { mtBall->pos[0] = -kBx; pointAt(-13400.0f); put(1, -13400.0f, 0.0f); }, 2},
        // The opponents nearest the point.
        // (The person beside the point, so that the opponent is not in his line.)
        {"opponent inside the radius", [] { put(5, kBx - 50.0f, 0.0f); put(kO, kBx + 99.0f, 0.0f); }, 1},
        {"opponent at the radius", [] { put(5, kBx - 50.0f, 0.0f); put(kO, kBx + 100.0f, 0.0f); }, 0},
        {"opponent in the line, the person farther by more than 4096",
         [] { put(5, kBx - 1025.0f, 0.0f); put(kO, kBx + 1022.0f, 0.0f); angles(); }, 1},  // 6141
        {"opponent in the line, the person farther by 4096",
         [] { put(5, kBx - 1025.0f, 0.0f); put(kO, kBx + 1023.0f, 0.0f); angles(); }, 0},
        {"opponent nearer the point in the line", [] { put(kO, 3000.0f, 0.0f); angles(); }, 1},
        {"opponent nearer the point off the line", [] { put(kO, 3000.0f, 1500.0f); angles(); }, 0},  // 19 off
        {"opponent running into the point", [] { runsIn(0x8000u, 0, 0); }, 1},
        {"opponent running at a person nearer the ball", [] { runsIn(0, 100, 200); }, 0},
        {"running 32 off him", [] { runsIn(0x2000u, 100, 200); }, 0},
        {"running 33 off him", [] { runsIn(0x2100u, 100, 200); }, 1},
        {"running at a person not nearer the ball", [] { runsIn(0, 200, 200); }, 1},
        // With every opponent out of play the search leaves its fill-in, the
        // side's first outfield person, in the pair: he is not asked.
        {"opponents out of play", [] {
             for (int i = 13; i < MT_PERSONS; ++i) mtPersons[i].motion->active = 0;
             put(13, kBx, 0.0f);
         }, 0},
        // The nearer opponent runs at the person, who is nearer the ball: the
        // second, running into the point, is never asked.
        {"the first of the pair leaves it: the second is not asked", [] {
             put(5, kBx - 200.0f, 0.0f);
             put(kO, kBx, 250.0f);
             put(kO2, kBx, -1000.0f, 0.0f, 95.0f);  // at (6000, -50) after 10 steps
             angles();
             mtPersons[kO].moveDir = mtPersons[kO].angleTo[5];
             mtPersons[kO2].moveDir = uint16_t(mtPersons[kO2].angleTo[5] + 0x8000u);
             mtPersons[5].distSqToBall = 100;
             mtPersons[kO].distSqToBall = 200;
             mtPersons[kO2].distSqToBall = 300;
         }, 0},
        {"the first of the pair stands off: the second runs into it", [] {
             put(5, kBx - 200.0f, 0.0f);
             put(kO, kBx, 250.0f);
             put(kO2, kBx, -1000.0f, 0.0f, 95.0f);
             angles();
             mtPersons[kO].moveDir = uint16_t(mtPersons[kO].angleTo[5] + 0x8000u);
             mtPersons[kO2].moveDir = uint16_t(mtPersons[kO2].angleTo[5] + 0x8000u);
         }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        EXPECT_EQ(taiCheckBallContested(5, 10, 10000), c.want) << c.what;
        TearDown();
    }
}

// Whether a person can start no new action now: an idle controller, the
// motions that hold the body, the window of motion 239 from its event frame
// to its end (both included; always without an end frame), then the action
// state. The window's motion has its event at frame 10 and its end at 20.
TEST_F(Predicates, BusyByControllerMotionAndState) {
    MotionHeader window{};
    window.eventFrame = 5;  // frame 10
    window.spare3 = 10;     // frame 20
    MotionHeader noEnd{};
    noEnd.eventFrame = 5;
    struct Case {
        const char* what;
        uint8_t active;
        uint16_t motion;
        const MotionHeader* header;  // for motion 239
        float frame;
        uint8_t state;
        uint16_t step;
        int want;
    };
    const Case cases[] = {
        {"standing", 1, 0, nullptr, 0.0f, 0, 0, 0},
        {"idle controller", 0, 0, nullptr, 0.0f, 0, 0, 1},
        {"window motion before its event", 1, 239, &window, 9.9f, 0, 0, 0},
        {"window motion at its event", 1, 239, &window, 10.0f, 0, 0, 1},
        {"window motion at its end", 1, 239, &window, 20.0f, 0, 0, 1},
        {"window motion past its end", 1, 239, &window, 20.1f, 0, 0, 0},
        {"window motion without an end", 1, 239, &noEnd, 0.0f, 0, 0, 1},
        {"window motion out of it, busy state", 1, 239, &window, 5.0f, 12, 0, 1},
        {"state 11", 1, 0, nullptr, 0.0f, 11, 0, 0},
        {"state 14 (below 128, not listed)", 1, 0, nullptr, 0.0f, 14, 0, 0},
        {"state 127", 1, 0, nullptr, 0.0f, 127, 0, 0},
        {"state 36 step 1", 1, 0, nullptr, 0.0f, 36, 1, 0},
        {"state 36 step 2", 1, 0, nullptr, 0.0f, 36, 2, 1},
        {"state 37 step 1", 1, 0, nullptr, 0.0f, 37, 1, 0},
        {"state 37 step 2", 1, 0, nullptr, 0.0f, 37, 2, 1},
        {"state 128", 1, 0, nullptr, 0.0f, 128, 0, 1},
        {"state 131", 1, 0, nullptr, 0.0f, 131, 0, 1},
        {"state 156", 1, 0, nullptr, 0.0f, 156, 0, 1},
        {"state 158", 1, 0, nullptr, 0.0f, 158, 0, 1},
        {"state 254", 1, 0, nullptr, 0.0f, 254, 0, 1},
        {"state 255", 1, 0, nullptr, 0.0f, 255, 0, 1},
    };
    for (const Case& c : cases) {
        sysMotionBankPtr->headers[239] = c.header;
        sysMotionStart(&motion, c.motion, 0);
        motion.frame = c.frame;
        motion.active = c.active;
        p->actionState = c.state;
        p->actionStep = c.step;
        EXPECT_EQ(taiIsPersonBusy(5), c.want) << c.what;
    }
    sysMotionBankPtr->headers[239] = nullptr;
    motion.active = 1;

    // Every motion that holds the body, whatever the state, and its
    // neighbours that do not.
    const uint16_t holding[] = {9,   12,  205, 398, 584, 585, 644,  674,  689, 690,
                                733, 774, 775, 776, 778, 868, 882, 1099, 1109};
    p->actionState = ACT_0_STAND;
    for (uint16_t m : holding) {
        for (int d = -1; d <= 1; d++) {
            const uint16_t id = uint16_t(m + d);
            const bool listed = std::find(std::begin(holding), std::end(holding), id) != std::end(holding);
            sysMotionStart(&motion, id, 0);
            EXPECT_EQ(taiIsPersonBusy(5), listed ? 1 : 0) << "motion " << id;
        }
    }
    // The states by list: 0..11 free, the busy list, the free high states.
    const uint8_t busyStates[] = {12, 13, 16, 17, 18, 20, 31, 32, 33, 34, 41,
                                  44, 48, 50, 51, 53, 55, 66, 68, 70, 71};
    const uint8_t freeHigh[] = {38, 39, 40, 130, 157, 253};
    sysMotionStart(&motion, 0, 0);
    for (int s = 0; s < 256; s++) {
        p->actionState = uint8_t(s);
        p->actionStep = 0;
        const bool listed = std::find(std::begin(busyStates), std::end(busyStates), s) != std::end(busyStates);
        const bool free = std::find(std::begin(freeHigh), std::end(freeHigh), s) != std::end(freeHigh);
        const int want = s <= 11 || free ? 0 : listed ? 1 : (s == 36 || s == 37) ? 0 : s >= 128 ? 1 : 0;
        EXPECT_EQ(taiIsPersonBusy(5), want) << "state " << s;
    }
    // A test may hold a person busy whatever he does.
    p->actionState = ACT_0_STAND;
    taiBusyForced[5] = 1;
    EXPECT_EQ(taiIsPersonBusy(5), 1);
    taiBusyForced[5] = 0;
    EXPECT_EQ(taiIsPersonBusy(5), 0);
}
