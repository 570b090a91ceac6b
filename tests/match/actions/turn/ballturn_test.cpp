// The turns with the ball: the chooser's gates and stages, the special
// turning moves and the sprint turn and steering touch, by angle and speed band.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/turn/closeturn.h"
#include "match/actions/turn/sharpturn.h"
#include "match/actions/turn/sprintturn.h"
#include "match/core/random.h"
#include "support/turnfixture.h"

namespace {

class BallTurn : public TurnFixture {
protected:
    TurnCtx ctx(uint32_t dir, uint32_t d, int M) {
        TurnCtx t;
        t.person = 5;
        t.p = p;
        t.c = &motion;
        t.dir = dir;
        t.d = d;
        t.M = M;
        t.s = 1.0f;
        t.forced = true;
        t.foot = false;
        t.G = true;
        t.a = p->angleToBall;
        t.L4 = p->kickBoost * 108 / 100;
        return t;
    }
};

// The sharp-turn test marks S; with G 0 and no pad direction it ends there.
TEST_F(BallTurn, SharpTurnNeeds84WithAHolderAnd80Without) {
    struct Case {
        const char* name;
        bool holder;
        uint32_t d;
        int32_t ballSpeed;
        uint16_t ballDir;
        bool sharp;
    };
    const Case cases[] = {
        {"holder, 83", true, 83, 0, 0, false},
        {"holder, 84", true, 84, 0, 0, true},
        {"loose, 79", false, 79, 0, 0, false},
        {"loose, 80", false, 80, 0, 0, true},
        {"loose, 80, fast ball the commanded way, facing far off it", false, 80, 10241, 20480, false},
        {"loose, 80, a ball of 10240 is not fast", false, 80, 10240, 20480, true},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder ? 5 : 0;
        ballAt(40.0f, 0.0f, -28.0f, c.ballSpeed, c.ballDir);
        TurnCtx t = ctx(20480, c.d, 1);
        t.forced = false;
        t.G = false;
        t.fb = c.ballSpeed < 4096 ? 0 : mtAngleDiffAbs(p->facing, c.ballDir);
        EXPECT_EQ(actSharpTurnStage(t), 0) << c.name;
        EXPECT_EQ(t.S, c.sharp) << c.name;
    }
}

TEST_F(BallTurn, TurnLevelFromTheTurnAbilityOrPressure) {
    struct Case {
        uint32_t raw;  // param[2] bits 14-20
        int level;
    };
    // rescale(v, 40) = (v - 40) x 100 / 60: 82 -> 70, 83 -> 71, 87 -> 78, 88 -> 80, 100 -> 100.
    const Case cases[] = {{0, 0}, {82, 0}, {83, 0}, {87, 1}, {88, 1}, {92, 2}, {100, 4}};
    for (const Case& c : cases) {
        setBits(2, 14, 20, c.raw);
        EXPECT_EQ(actBallTurnLevel(5), c.level) << c.raw;
    }
    setBits(2, 14, 20, 0);
    for (uint16_t m : {38, 50, 51, 52, 64, 68}) {
        sysMotionStart(&motion, m, 0);
        EXPECT_EQ(actBallTurnLevel(5), 4) << m;
    }
    sysMotionStart(&motion, 554, 0);
    // An opponent within 256 of the ball's point 8 frames ahead.
    ballAt(300.0f, 0.0f);
    presentPerson(14);
    mtPersons[14].pos[0] = p->pos[0] + 300.0f + 255.0f;
    mtPersons[14].pos[2] = p->pos[2];
    senses();
    EXPECT_EQ(actBallTurnLevel(5), 4);
    mtPersons[14].pos[0] += 2.0f;
    senses();
    EXPECT_EQ(actBallTurnLevel(5), 0);
}

TEST_F(BallTurn, ClampTurnLimitsSmallTurnsOnly) {
    p->moveDir = 10000;
    EXPECT_EQ(actClampTurn(5, 10000 + 1000, 500, 4096), 1500u);   // whole turn, positive side
    EXPECT_EQ(actClampTurn(5, 10000 - 5000, 500, 4096), 500u - 4096u + 65536u);  // capped at maxTurn
    EXPECT_EQ(actClampTurn(5, 10000 + 6143, 0, 8192), 6143u);
    EXPECT_EQ(actClampTurn(5, 10000 + 6144, 77, 8192), 77u);      // above 6143: the base itself
}

// The sole drag lifts the ball with 507 from frame 0 when it is at least
// h(64) high (-51 for body size 0), and rolls it with 744 from frame 4 below.
TEST_F(BallTurn, SoleDragMotionByBallHeight) {
    BallHolder = 5;
    struct Case {
        float y;
        uint16_t motion;
        int frame;
    };
    const Case cases[] = {{-51.0f, 507, 0}, {-50.0f, 744, 4}, {-28.0f, 744, 4}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        ballAt(30.0f, 0.0f, c.y);
        ASSERT_EQ(actTrySoleDrag(5, 16384, 0, 1.0f), 1) << c.y;
        EXPECT_EQ(motion.motionId, c.motion) << c.y;
        EXPECT_EQ(int(motion.frame), c.frame) << c.y;
        EXPECT_EQ(motion.mirror, 1) << "the mirror flips";
        EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH);
        EXPECT_EQ(p->actionStep, 208);
        EXPECT_EQ(p->flickPower, 6u);
    }
    // A foot 64 or more from the ball does not reach it (56 for anyone but the controller).
    sysMotionStart(&motion, 554, 0);
    ballAt(64.0f, 0.0f);
    EXPECT_EQ(actTrySoleDrag(5, 16384, 0, 1.0f), 0);
    BallHolder = 0;
    ballAt(56.0f, 0.0f);
    EXPECT_EQ(actTrySoleDrag(5, 16384, 0, 1.0f), 0);
    ballAt(55.0f, 0.0f);
    EXPECT_EQ(actTrySoleDrag(5, 16384, 0, 1.0f), 1);
}

TEST_F(BallTurn, FlickTurnNeverInTheOwnDefensiveArea) {
    setBits(16, 0, 6, 90);
    BallHolder = 5;
    ballAt(20.0f, 0.0f, -28.0f);
    BallTouchTimer = float(FrameStepTable[12]) + 1.0f;
    p->pos[0] = -4097.0f;
    ballAt(20.0f, 0.0f);
    EXPECT_EQ(actTryFlickTurn(5, 16384, 0, 1.0f, 0), 0);
    p->side = 1;  // the same spot is deep in the other half for side 1
    EXPECT_EQ(actTryFlickTurn(5, 16384, 0, 1.0f, 0), 1);
    EXPECT_EQ(motion.motionId, 59);
    EXPECT_EQ(int(motion.frame), 8) << "strike frame 4 starts at frame 8";
    EXPECT_EQ(p->actionStep, 81);
    p->side = 0;
    p->pos[0] = -4096.0f;
    ballAt(20.0f, 0.0f);
    sysMotionStart(&motion, 554, 0);
    EXPECT_EQ(actTryFlickTurn(5, 16384, 0, 1.0f, 0), 1);
    // Neither skill at 80: no flick.
    setBits(16, 0, 6, 79);
    setBits(12, 14, 20, 79);
    EXPECT_EQ(actTryFlickTurn(5, 16384, 0, 1.0f, 0), 0);
}

// A pad turn of 64 with the ball close at the holder's feet ends in the sole drag;
// the chooser runs once per handler call.
TEST_F(BallTurn, ChooserStartsOnlyOncePerHandlerCall) {
    BallHolder = 5;
    p->runSpeed = 1000;
    ballAt(30.0f, 0.0f);
    padDir(16384);
    ASSERT_EQ(actTryBallTurn(5), 1);
    EXPECT_EQ(motion.motionId, 744);
    EXPECT_EQ(p->actionStep, 208);
    sysMotionStart(&motion, 554, 0);
    p->actionState = ACT_1_RUN;
    EXPECT_EQ(actTryBallTurn(5), 0) << "second call in the same handler call";
    EXPECT_EQ(motion.motionId, 554);
    PersonStepFlags = 0;  // the next handler call
    EXPECT_EQ(actTryBallTurn(5), 1);
}

TEST_F(BallTurn, ChooserGates) {
    BallHolder = 5;
    p->runSpeed = 1000;
    ballAt(30.0f, 0.0f);
    padDir(16384);
    struct Case {
        const char* name;
        void (*apply)(PersonRecord*, MotionCtrl*);
    };
    const Case cases[] = {
        {"motion 111", [](PersonRecord*, MotionCtrl* c) { sysMotionStart(c, 111, 0); }},
        {"a shot state", [](PersonRecord* q, MotionCtrl*) { q->actionState = ACT_4_SHOT; }},
        {"a buffered kick", [](PersonRecord* q, MotionCtrl*) { q->resumeState = ACT_8_PASS; }},
        {"not the active person", [](PersonRecord*, MotionCtrl*) { taiSideActivePair[0][0] = 6; }},
        {"ball far", [](PersonRecord* q, MotionCtrl*) { q->ballDist = 2049; }},
        {"in a drag-back", [](PersonRecord*, MotionCtrl* c) { sysMotionStart(c, 69, 0); }},
        {"a pad turn below 14", [](PersonRecord*, MotionCtrl*) { ForcedDirCode = taiAngleToPadDir(0); }},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 5;
        p->runSpeed = 1000;
        ballAt(30.0f, 0.0f);
        padDir(16384);
        c.apply(p, &motion);
        EXPECT_EQ(actTryBallTurn(5), 0) << c.name;
        EXPECT_NE(p->actionState, ACT_2_FIRST_TOUCH) << c.name;
    }
    // The owner turning at 2048 with the ball not at rest.
    SetUp();
    BallHolder = BallOwner = 5;
    p->runSpeed = 2048;
    ballAt(30.0f, 0.0f);
    mtBall->state = BALL_HELD;
    padDir(16384);
    EXPECT_EQ(actTryBallTurn(5), 0);
}

TEST_F(BallTurn, SteerTouchMotionByAngleBand) {
    struct Case {
        const char* name;
        uint16_t facing, moveDir, dir;
        bool bit200;
        uint16_t motion;
        int frame, step;
    };
    // Holder at 1000 with the ball at his feet; d8 of dir against facing and moveDir.
    const Case cases[] = {
        {"straight on: 90", 0, 0, 0, true, 90, 2, 240},
        {"23: 90", 2304, 0, 8192, true, 90, 2, 240},
        {"24, toward the run: 94", 2048, 0, 8192, true, 94, 2, 240},
        {"32, toward the run: 94", 0, 0, 8192, true, 94, 2, 240},
        {"32, against the run: 95", 0, 32768, 8192, true, 95, 2, 240},
        {"64, run 64 off: 848", 0, 0, 16384, true, 848, 0, 210},
        {"96, run 96 off: 92", 0, 0, 24576, true, 92, 0, 240},
        {"96, run 32 off: 91", 0, 16384, 24576, true, 91, 0, 240},
        {"80, run 32 off: 91", 4096, 16384, 24576, true, 91, 0, 240},
        {"back, with 0x200: the turn-back 93", 0, 0, 32768, true, 93, 4, 241},
    };
    for (const Case& c : cases) {
        SetUp();
        header(93, 10);
        BallHolder = 5;
        p->runSpeed = 1000;
        p->facing = c.facing;
        p->moveDir = c.moveDir;
        p->heldWord = c.bit200 ? 0x200u : 0u;
        p->waitCount = 9;
        ballAt(10.0f, 0.0f);
        padDir(c.dir);
        ASSERT_EQ(actBallSteerTouch(5), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(int(motion.frame), c.frame) << c.name;
        EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        if (c.motion == 93) {
            EXPECT_EQ(p->waitCount, 0) << c.name;
        }
    }
    // 64 with the run within 64: the short touch, only out of 46, 73 and 79.
    SetUp();
    BallHolder = 5;
    p->runSpeed = 1000;
    p->moveDir = 8192;
    p->heldWord = 0x200u;
    ballAt(10.0f, 0.0f);
    padDir(16384);
    EXPECT_EQ(actBallSteerTouch(5), 0);
    sysMotionStart(&motion, 73, 0);
    p->wantDir = 0;
    EXPECT_EQ(actBallSteerTouch(5), 1);
    EXPECT_EQ(motion.motionId, 96);
    EXPECT_EQ(int(motion.frame), 22);
    EXPECT_EQ(p->flickPower, 0u);
    // Back without 0x200: handed to the chooser.
    SetUp();
    BallHolder = 5;
    p->runSpeed = 1000;
    ballAt(10.0f, 0.0f);
    padDir(32768);
    actBallSteerTouch(5);
    EXPECT_TRUE(PersonStepFlags & 2u) << "the chooser ran";
}

TEST_F(BallTurn, SprintTurnBands) {
    BallHolder = 5;
    p->topSpeed = 8000;
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t dir;
        int foot;
        int want;  // 0 nothing, else the motion
        int step;
    };
    const Case cases[] = {
        {"below top speed", 6399, 8192, 0, 0, 0},
        {"a turn below 8", 6400, 1024, 0, 0, 0},
        {"the side off the foot: 29", 6400, 8192, 0, 29, 24},
        {"the foot's side: 30", 6400, 57344, 0, 30, 25},
        {"left-footed, the other way: 29", 6400, 57344, 1, 29, 24},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 5;
        p->topSpeed = 8000;
        setBits(0, 0, 0, uint32_t(c.foot));
        p->runSpeed = c.speed;
        ballForNeed(0, 6400, 12);
        padDir(c.dir);
        const int r = actTrySprintTurn(5);
        EXPECT_EQ(r, c.want ? 1 : 0) << c.name;
        if (c.want) {
            EXPECT_EQ(motion.motionId, c.want) << c.name;
            EXPECT_EQ(p->actionStep, c.step) << c.name;
            EXPECT_EQ(p->flickPower, 12u) << c.name;
            EXPECT_EQ(p->runSpeed, 6400) << c.name;
        }
    }
    // 80 or more goes to the chooser.
    SetUp();
    BallHolder = 5;
    p->runSpeed = 6400;
    ballForNeed(0, 6400, 12);
    padDir(24576);
    actTrySprintTurn(5);
    EXPECT_TRUE(PersonStepFlags & 2u);
}

TEST_F(BallTurn, CloseTurnsBySizeOfTheTurn) {
    header(71, 10);
    header(77, 10);
    BallHolder = 5;
    p->kickBoost = 2000;
    struct Case {
        const char* name;
        uint32_t dir, d;
        int M;
        float dist;
        int32_t speed;
        uint16_t motion;
        int step, mirror;
    };
    // Right-footed (foot 0). Small turns take the side touches: 742 off the foot
    // (M flipped), 743 on it; from 50 the touch turn 71 (M off the foot or
    // d 70 and more) or the last turn 77. The larger turns run faster than
    // the knock-on bonus (no big turn) and at 2048 or more (the holder's
    // failed sole drag would end the search); 172 units is a need of 2201.
    const Case cases[] = {
        {"d 40, M 1: side touch 742", 10240, 40, 1, 27.0f, 1000, 742, 4, 0},
        {"d 40, M 0: side touch 743", 55296, 40, 0, 27.0f, 1000, 743, 0, 0},
        {"d 64, M 1: touch turn 71", 16384, 64, 1, 172.0f, 2100, 71, 48, 0},
        {"d 64, M 0: last turn 77", 49152, 64, 0, 172.0f, 2100, 77, 40, 0},
        {"d 72, M 0: touch turn 71", 47104, 72, 0, 172.0f, 2100, 71, 48, 1},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->facing = p->moveDir = 0;
        p->runSpeed = c.speed;
        ballAt(c.dist, 0.0f);
        TurnCtx t = ctx(c.dir, c.d, c.M);
        ASSERT_EQ(actCloseTurnStage(t), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(motion.mirror, c.mirror) << c.name;
    }
}

// A holder running at 6400 commanded 32/256 off his facing: too fast for the
// side touches, he takes the stop turn 65 toward his preferred foot's side
// (M 0 for foot 0) and the reverse turn 61 toward the other, both from frame
// 4 (the ball's point lies within 384 of where his run takes him) aimed 4
// steps ahead. Neither may ask for more run than he has (above both runSpeed
// and kickBoost + 4 x the turn ability, 4160): a ball 118 ahead needs 6041
// and turns, a ball 150 ahead (7680, under runSpeed + 2048) and one 215
// ahead (11008, over it) do not; so a carrier whose ball runs well ahead
// does not turn with it.
TEST_F(BallTurn, FastSmallTurnsNeedTheBallWithinTheRunSpeed) {
    header(61, 10);
    header(65, 10);
    BallHolder = 5;
    struct Case {
        const char* name;
        uint32_t dir;
        int M;
        float dist;
        int started;
        uint16_t motion;
        int step, mirror;
    };
    const Case cases[] = {
        {"off the foot, ball 118 ahead: reverse turn 61", 8192, 1, 118.0f, 1, 61, 8, 0},
        {"off the foot, ball 150 ahead: nothing", 8192, 1, 150.0f, 0, 554, 0, 0},
        {"off the foot, ball 215 ahead: nothing", 8192, 1, 215.0f, 0, 554, 0, 0},
        {"on the foot, ball 118 ahead: stop turn 65", 57344, 0, 118.0f, 1, 65, 16, 0},
        {"on the foot, ball 150 ahead: nothing", 57344, 0, 150.0f, 0, 554, 0, 0},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        motion.mirror = 0;
        p->actionState = ACT_1_RUN;
        p->actionStep = 0;
        p->facing = p->moveDir = 0;
        p->runSpeed = 6400;
        ballAt(c.dist, 0.0f);
        TurnCtx t = ctx(c.dir, 32, c.M);
        EXPECT_EQ(actCloseTurnStage(t), c.started) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(p->actionState, c.started ? 2 : 1) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(motion.mirror, c.mirror) << c.name;
        if (c.started) {
            EXPECT_EQ(p->runSpeed, int32_t(c.dist) * 256 / 5) << c.name;
            EXPECT_EQ(motion.frame, 4.0f) << c.name;
        }
    }
}

// Motions without an event frame never reach it: a turn measured by the
// event need does not start, and nothing divides by the empty time.
TEST_F(BallTurn, NoEventFrameNoEventTurn) {
    BallHolder = 5;
    p->kickBoost = 2000;
    p->runSpeed = 2100;
    ballAt(172.0f, 0.0f);
    TurnCtx t = ctx(16384, 64, 1);
    EXPECT_EQ(actCloseTurnStage(t), 0);
    EXPECT_NE(p->actionState, ACT_2_FIRST_TOUCH);
    EXPECT_EQ(bt::needEvent(5, 200.0f, 71, 0, 10, 1.0f), bt::kNeedNone);
    EXPECT_EQ(bt::needEvent(5, 200.0f, 71, 0, 10, 0.0f), bt::kNeedNone);
}

}  // namespace

namespace {

class TurnMoves : public TurnFixture {};

// The drag-back: 69, or 70 for a person well faster than the touch needs,
// and nothing when even 70 leaves him too fast.
TEST_F(TurnMoves, DragBackMotionBySpeed) {
    struct Case {
        const char* name;
        uint16_t startMotion;
        int32_t speed, need;
        int want;
    };
    const Case cases[] = {
        {"the touch's own speed: 69", 554, 3000, 3000, 69},
        {"up to 1024 over it: still 69", 554, 4000, 3000, 69},
        {"more than 1024 over it: 70", 554, 4100, 3000, 70},
        {"more than 2560 over it: too fast", 554, 5700, 3000, 0},
        {"already dragging the ball", 61, 3000, 3000, 0},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, c.startMotion, 0);
        p->actionState = ACT_1_RUN;
        p->facing = p->moveDir = 0;
        BallHolder = 5;
        p->runSpeed = c.speed;
        ballForNeed(0, c.need, 8);
        const int r = actTryDragBackTurn(5, 16384, 0);
        EXPECT_EQ(r, c.want ? 1 : 0) << c.name;
        if (c.want) {
            EXPECT_EQ(motion.motionId, c.want) << c.name;
            EXPECT_EQ(motion.mirror, 1) << c.name;
            EXPECT_EQ(p->actionStep, 8) << c.name;
            EXPECT_EQ(p->stateWordC, 8u) << c.name;
            EXPECT_NEAR(p->runSpeed, c.need, 40) << c.name;
            EXPECT_EQ(p->wantDir, 1820) << "the ball's way turned toward dir by 1820";
        }
    }
}

TEST_F(TurnMoves, TurnTowardPressure) {
    setBits(12, 14, 20, 60);
    padDir(8192);
    // The ball's point 4 frames after the step lies past the goal line.
    ballAt(13500.0f - p->pos[0], 0.0f);
    EXPECT_EQ(actTurnTowardPressure(5, 6, 36), 1) << "a small turn keeps the ball in";
    EXPECT_EQ(actTurnTowardPressure(5, 6, 37), 0) << "37: the opponent test, nobody facing back";
    setBits(12, 14, 20, 59);
    EXPECT_EQ(actTurnTowardPressure(5, 6, 36), 0) << "skill below 60";
    setBits(12, 14, 20, 60);
    ForcedDirCode = 0;
    EXPECT_EQ(actTurnTowardPressure(5, 6, 36), 0) << "no pad direction";
    // An opponent right behind the ball facing the person, farther from it than the person.
    padDir(8192);
    ballAt(200.0f, 0.0f);
    PersonRecord* o = &mtPersons[14];
    presentPerson(14);
    o->pos[0] = p->pos[0] + 300.0f;
    o->pos[2] = p->pos[2];
    o->facing = o->moveDir = 32768;
    o->vel[0] = o->vel[1] = 0.0f;
    senses();
    o->distSqToBall = 100u * 100u;
    p->distSqToBall = 200u * 200u;
    EXPECT_EQ(actTurnTowardPressure(5, 6, 40), 0) << "the opponent is nearer the ball";
    o->distSqToBall = 250u * 250u;
    EXPECT_EQ(actTurnTowardPressure(5, 6, 40), 1);
}

}  // namespace

namespace {

class QuickTurns : public TurnFixture {};

// A pad turn of 96 at 3500 (past the slow sharp turns, no touch 53 without
// the turn skill): the quick turns 55 (on the preferred foot's side, limit
// L4 = 4320) and 54 (limit 3 x 0 + 6400 - 425), at the speed they need.
TEST_F(QuickTurns, QuickTurnByFootAndNeed) {
    header(54, 10);
    header(55, 10);
    struct Case {
        const char* name;
        int M;
        float dist;  // need = (dist + 4) x 256 x 256 / (21 x 256): the event 20 frames on is 21 frames of time
        int result;
        uint16_t motion;
        uint8_t countdown;
    };
    const Case cases[] = {
        {"foot side, need 3072: 55", 0, 248.0f, 1, 55, 0},
        {"other side, need 3072: 54", 1, 248.0f, 1, 54, 0},
        {"need below 3072: nothing; no more than the run asks", 0, 200.0f, 0, 554, 0},
        {"need 3070: still below 3072", 0, 247.9f, 0, 554, 0},
        {"need 4505 over L4: the holder keeps the ball close", 0, 365.6f, 0, 554, 1},
        {"need 4505 within 54's limit", 1, 365.6f, 1, 54, 0},
    };
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->facing = p->moveDir = 0;
        p->runSpeed = 3500;
        BallHolder = 5;
        ballAt(c.dist, 0.0f);
        mtBall->reachCountdown = 0;
        TurnCtx t;
        t.person = 5;
        t.p = p;
        t.c = &motion;
        t.dir = c.M ? 24576 : 40960;
        t.d = 96;
        t.M = c.M;
        t.forced = true;
        t.G = false;
        t.L4 = p->kickBoost * 108 / 100;
        t.a = p->angleToBall;
        mtSetRandomSeed(3);
        EXPECT_EQ(actSharpTurnStage(t), c.result) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), 3u) << "no draws";
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(mtBall->reachCountdown, c.countdown) << c.name;
        if (c.result) {
            EXPECT_EQ(p->actionStep, 64) << c.name;
            EXPECT_EQ(motion.mirror, 0) << c.name;
            EXPECT_NEAR(p->motionSpeed, int32_t((c.dist + 4.0f) * 256.0f / 21.0f), 2) << c.name;
            // 54 and 55 are contact motions: the start leaves the run speed to
            // their movement, which takes the need at once up to the event.
            EXPECT_EQ(p->runSpeed, p->motionSpeed) << c.name;
        }
    }
}

}  // namespace

namespace {

class TurnBack : public TurnFixture {};

// Command 0x200 without a pad direction turns the holder back toward the
// attacked goal with 58; a ball too far for it clears the touch mode instead.
TEST_F(TurnBack, TurnBackTowardTheAttackedGoal) {
    header(58, 10);
    struct Case {
        const char* name;
        float dist;  // ahead of the facing (toward the own goal)
        int result;
    };
    const Case cases[] = {{"need 1280 within the run + 1024", 100.0f, 1}, {"need 2560 over it", 200.0f, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->facing = p->moveDir = 32768;
        p->runSpeed = 1000;
        p->heldWord = 0x200u;
        p->touchMode = 3;
        BallHolder = 5;
        ballAt(-c.dist, 0.0f);
        PersonStepFlags = 0;
        mtSetRandomSeed(11);
        EXPECT_EQ(actTryBallTurn(5), c.result) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), 11u) << "the chooser draws nothing";
        if (c.result) {
            EXPECT_EQ(motion.motionId, 58);
            EXPECT_EQ(p->actionStep, 82);
            EXPECT_EQ(p->lookDir, 0) << "the attacked goal's direction";
            EXPECT_EQ(p->flickPower, 10u);
        } else {
            EXPECT_EQ(motion.motionId, 554);
            EXPECT_EQ(p->touchMode, 0);
        }
    }
    // Already facing the attacked goal within 24 and standing with a still ball: nothing.
    sysMotionStart(&motion, 554, 0);
    p->actionState = ACT_1_RUN;
    p->facing = 5000;
    p->runSpeed = 0;
    ballAt(50.0f, 0.0f);
    PersonStepFlags = 0;
    EXPECT_EQ(actTryBallTurn(5), 0);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    // No 0x200 and no pad direction: no turn.
    p->facing = 32768;
    p->heldWord = 0;
    PersonStepFlags = 0;
    EXPECT_EQ(actTryBallTurn(5), 0);
}

}  // namespace

namespace {

class WideTurn : public TurnFixture {};

// A holder running at 5400 commands a turn right back: too slow for the
// pick-up turn, the drag-back family is skipped (fast, the ball's way
// far off the facing), and the wide turn 57 takes it when its need fits.
TEST_F(WideTurn, WideTurnForAFullTurnBack) {
    header(57, 10);
    struct Case {
        const char* name;
        float dist;
        int result;
    };
    // A knock-on bonus of 5000: no pick-up turn below 5500, and L4 = 5400.
    // need = dist x 256 / 21: the event 20 frames on is 21 frames of time.
    const Case cases[] = {{"need 3657", 300.0f, 1}, {"need 2438 is below 3072", 200.0f, 0}, {"need 5485 over L4", 450.0f, 0}};
    for (const Case& c : cases) {
        sysMotionStart(&motion, 554, 0);
        p->actionState = ACT_1_RUN;
        p->facing = p->moveDir = 0;
        p->runSpeed = 5400;
        p->kickBoost = 5000;
        BallHolder = 5;
        ballAt(c.dist, 0.0f, -28.0f, 0, 32768);
        mtBall->reachCountdown = 0;
        padDir(32768);
        PersonStepFlags = 0;
        EXPECT_EQ(actTryBallTurn(5), c.result) << c.name;
        if (c.result) {
            EXPECT_EQ(motion.motionId, 57);
            EXPECT_EQ(p->actionStep, 80);
            EXPECT_NEAR(p->runSpeed, int32_t(c.dist * 256.0f / 21.0f), 2);
            EXPECT_EQ(p->motionSpeed, p->runSpeed);
            EXPECT_EQ(p->moveDelay, 0) << "16 - the step 16 aimed at";
            EXPECT_EQ(p->flickPower, 16u);
            EXPECT_EQ(p->wantDir, 0);
            EXPECT_EQ(p->auxDir, 32768);
            EXPECT_EQ(p->stateWordB, 0);
        } else {
            EXPECT_EQ(motion.motionId, 554) << c.name;
            EXPECT_EQ(mtBall->reachCountdown, 1) << "the holder keeps the ball close";
        }
    }
}

}  // namespace
