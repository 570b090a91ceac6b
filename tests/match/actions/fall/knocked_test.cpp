// States 16 and 20 played through the action switch: the fall or stagger
// runs, the person gets up (or lies) and goes back to play; the ball he had
// escapes; the early get-up to play the ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "support/sceneprobe.h"
#include "support/fallpersons.h"
#include "match/actions/fall/knocked.h"
#include "match/control/queries/playcase.h"
#include "match/core/later.h"
#include "match/teamai/personstate.h"

namespace {

class Knocked : public FallsTest {
protected:
    // Runs the person's action switch and motion until he leaves the state; the frames taken.
    int runUntilLeft(int i, uint8_t state, int cap = 300) {
        for (int f = 0; f < cap; ++f) {
            taiStepPerson(i);
            if (mtPersons[i].actionState != state) return f;
        }
        return cap;
    }
};

TEST_F(Knocked, Fall923GetsUpByRoleAndSituation) {
    struct Case {
        const char* name;
        int person;
        uint8_t situation;
        uint8_t state;
        uint32_t motion;
    };
    const Case cases[] = {
        {"outfield player in open play: the chase", 3, 1, 24, 0},
        {"goalkeeper in open play: the ready stance", 1, 1, 130, 302},
        {"goalkeeper outside open play: the chase", 1, 3, 24, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(923, 40, 10, 0, 0, 30);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& p = place(c.person, 0, 0, 4096, 0, 0);
        p.actionState = ACT_16_KNOCKED_DOWN;
        p.actionStep = 16;
        play(c.person, 923, 0.0f);
        geometry();  // the ball 7000 away: too far to go for once up
        const int frames = runUntilLeft(c.person, 16);
        EXPECT_LT(frames, 300) << c.name;
        EXPECT_GE(frames, 20) << c.name << ": the fall plays out first";
        EXPECT_EQ(p.actionState, c.state) << c.name;
        EXPECT_EQ(ctrl[c.person].motionId, c.motion) << c.name;
        EXPECT_EQ(p.runSpeed, 0);
        EXPECT_EQ(p.moveDir, p.facing);
        if (c.state == 24) { EXPECT_EQ(p.actionStep, 2); }
    }
}

TEST_F(Knocked, Fall923MayGoForTheBallOnceUp) {
    // Past the get-up frame, with the ball near: asked unless a team-mate holds it.
    struct Case {
        const char* name;
        float frame;
        int holder;
        bool asked;
    };
    const Case cases[] = {
        {"loose ball, past the get-up frame", 31, 0, true},
        {"at the get-up frame", 30, 0, false},
        {"a team-mate holds it", 31, 4, false},
        {"an opponent holds it", 31, 14, true},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(923, 60, 10, 0, 0, 30);
        PersonRecord& p = place(3, 0, 0, 0, 0, 0);
        p.actionState = ACT_16_KNOCKED_DOWN;
        p.actionStep = 16;
        play(3, 923, c.frame);
        mtBall->pos[0] = 500.0f;
        mtBall->pos[2] = 0.0f;
        geometry();
        BallHolder = uint8_t(c.holder);
        taiReceiveDecisionCalls = 0;
        actDownState(3);
        EXPECT_EQ(taiReceiveDecisionCalls, c.asked ? 1 : 0) << c.name;
    }
}

TEST_F(Knocked, GetUp924DrawsItsPlaybackSpeedEachFrame) {
    // Step 97: playback 100 % + mtRandomSpread(40) (two draws) every frame.
    motion(924, 60, 10, 0, 0, 0);
    PersonRecord& p = place(3, 0, 0, 0, 0, 0);
    p.actionState = ACT_16_KNOCKED_DOWN;
    p.actionStep = 97;
    play(3, 924, 14.0f);
    for (uint32_t seed : {5u, 6u}) {
        mtSetRandomSeed(seed);
        actDownState(3);
        EXPECT_EQ(drawsSince(seed), 2) << seed;
    }
    EXPECT_EQ(p.actionState, ACT_16_KNOCKED_DOWN);
}

TEST_F(Knocked, DownAfterASlide) {
    // Step 48 at the end of the motion: facing the ball he runs on (state
    // 1), facing away he chases (24); having touched it last he goes to
    // receive it where it will be 8 frames on (27).
    struct Case {
        const char* name;
        uint16_t facing;
        bool last;
        uint8_t state;
    };
    const Case cases[] = {
        {"facing the ball within 65", 65 * 256, false, 1},
        {"facing 66 off", 66 * 256 + 128, false, 24},
        {"the last toucher", 66 * 256 + 128, true, 27},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, c.facing, c.facing, 0);
        p.actionState = ACT_16_KNOCKED_DOWN;
        p.actionStep = 48;
        play(3, 816, 59.0f);
        ctrl[3].playCount = MOTION_ENDED;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f + float(i);
            mtBall->predZ[i] = 20000.0f;  // beyond the touch line: the target is kept on the pitch
        }
        mtBall->predZ[0] = 0.0f;
        if (c.last) LastToucherHistory[0] = 3;
        actDownState(3);
        EXPECT_EQ(p.actionState, c.state) << c.name;
        EXPECT_EQ(p.actionStep, 0) << c.name;
        if (c.state == 1) { EXPECT_EQ(p.stateTimer, FrameStepTable[3]) << c.name; }
        if (c.state == 27) {
            EXPECT_EQ(p.timerB, 8);
            EXPECT_EQ(p.receiveStep, 255u);
            EXPECT_FLOAT_EQ(p.targetX, 1000.0f + float(FrameStepTable[8]));
            EXPECT_FLOAT_EQ(p.targetZ, 8713.0f);
        }
    }
}

TEST_F(Knocked, AFallenBallOwnerLosesTheBall) {
    // At 1024: speed 3072 + random(2048), within 8192 of the facing.
    for (uint32_t seed : {1u, 7u, 19u, 23u}) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, 8000, 8000, 1024);
        p.actionState = ACT_16_KNOCKED_DOWN;
        p.actionStep = 33;
        play(3, 916, 0.0f);
        mtBall->pos[0] = 30.0f;
        mtBall->pos[2] = 0.0f;
        BallOwner = BallHolder = 3;
        const int32_t r = firstRandom(seed, 2048);
        mtSetRandomSeed(seed);
        actDownState(3);
        EXPECT_EQ(mtBall->speed, 3072 + r) << seed;
        EXPECT_GE(mtBall->speed, 3072) << seed;
        EXPECT_LE(mtBall->speed, 5119) << seed;
        EXPECT_LE(mtAngleDiff(mtBall->dir, 8000), 8192u) << seed;
        EXPECT_EQ(mtPlayCase->current.code, 6u);
        EXPECT_EQ(BallTouchTimer, 0.0f);
    }
    // Only at his feet: the ball runs free.
    SetUp();
    PersonRecord& p = place(3, 0, 0, 0, 0, 0);
    p.actionState = ACT_16_KNOCKED_DOWN;
    p.actionStep = 33;
    play(3, 916, 0.0f);
    BallHolder = 3;
    actDownState(3);
    EXPECT_EQ(BallHolder, 0);
    EXPECT_EQ(BallFreeTime, 60.0f);
    EXPECT_EQ(BallTouchTimer, float(FrameStepTable[12]));
    EXPECT_EQ(p.touchMode, 3);
    // Still down: his target is where his slide carries him in 32 frames.
    p.pos[0] = 100.0f;
    p.runSpeed = 768;
    p.moveDir = 16384;
    mtPersonApplyVelocity(&p);  // the last frame's move left his velocity
    actDownState(3);
    ASSERT_LT(p.vel[1], 0.0f);
    EXPECT_FLOAT_EQ(p.targetX, p.pos[0] + p.vel[0] * float(FrameStepTable[32]));
    EXPECT_FLOAT_EQ(p.targetZ, p.pos[2] + p.vel[1] * float(FrameStepTable[32]));
}

TEST_F(Knocked, ASlideThatEndsBeyondTheGoalLine) {
    for (float x : {13465.0f, 13464.0f}) {
        SetUp();
        motion(459, 30, 20, 6, 2000);
        PersonRecord& p = place(3, x, 2000, 0, 0, 0);
        p.actionState = ACT_16_KNOCKED_DOWN;
        p.actionStep = 64;
        play(3, 459, 29.0f);
        ctrl[3].playCount = MOTION_ENDED;
        actDownState(3);
        if (x >= 13465.0f) {
            EXPECT_EQ(p.actionState, ACT_253_STOPPAGE_STAND);
            EXPECT_EQ(p.actionStep, 30);
        } else {
            EXPECT_TRUE(p.actionState == ACT_1_RUN || p.actionState == ACT_24_MOVING) << "got up: " << int(p.actionState);
        }
    }
}

TEST_F(Knocked, StaggersEndOnTheirFeetOrLying) {
    // 388 goes to the ground at its frame 18 and lies there (state 70);
    // 386 ends lying in 901 without speed.
    motion(388, 40, 10, 17, 4000);
    motion(386, 40, 10, 17, 3000);
    {
        const SceneStateProbe lying(70, SCR_STATE_FOULED_PLAYER);
        PersonRecord& p = place(3, 0, 0, 0, 0, 5000);
        actStagger388(3);
        EXPECT_EQ(p.runSpeed, 5000);
        EXPECT_EQ(p.actionState, ACT_20_STAGGER);
        EXPECT_LT(runUntilLeft(3, 20), 300);
        EXPECT_EQ(p.actionState, ACT_70_FOULED_PLAYER);
        EXPECT_EQ(p.actionStep, 0);
        EXPECT_EQ(ctrl[3].motionId, 388u);
    }
    // Without the scene that would get him up he stays on his feet.
    const SceneStateAbsence noLying(70);
    SetUp();
    motion(388, 40, 10, 17, 4000);
    PersonRecord& up = place(3, 0, 0, 0, 0, 5000);
    actStagger388(3);
    EXPECT_LT(runUntilLeft(3, 20), 300);
    EXPECT_NE(up.actionState, ACT_70_FOULED_PLAYER);

    SetUp();
    motion(386, 40, 10, 17, 3000);
    PersonRecord& q = place(4, 0, 0, 0, 0, 3000);
    actStagger386(4);
    EXPECT_EQ(q.actionStep, 52);
    for (int f = 0; f < 200 && ctrl[4].motionId != 901; ++f) {
        taiStepPerson(4);
    }
    EXPECT_EQ(ctrl[4].motionId, 901u);
    EXPECT_EQ(q.runSpeed, 0);
    // Lying in 901 he leaves the stagger: down for his lying time (no
    // injury scene is installed), not 901 again and again in state 20.
    EXPECT_LT(runUntilLeft(4, 20), 300) << "still staggering in step " << q.actionStep << " motion " << ctrl[4].motionId;
    EXPECT_EQ(q.actionState, ACT_17_DOWN_GET_UP);
    // A stagger started slow is raised to 4608.
    SetUp();
    motion(388, 40, 10, 17, 4000);
    PersonRecord& r = place(5, 0, 0, 0, 0, 1000);
    actStagger388(5);
    EXPECT_EQ(r.runSpeed, 4608);
    EXPECT_EQ(r.motionSpeed, 4608);
}

TEST_F(Knocked, AStaggeringOwnerKnocksTheBallAway) {
    PersonRecord& p = place(3, 0, 0, 0, 0, 3000);
    actStagger386(3);
    mtBall->pos[0] = 20.0f;
    mtBall->pos[2] = 0.0f;
    BallOwner = BallHolder = 3;
    SideOutOfPossession[p.team] = 0;
    actStaggerState(3);
    EXPECT_EQ(mtBall->speed, 9216);
    EXPECT_LE(mtAngleDiff(mtBall->dir, 0), 8192u);
    EXPECT_EQ(SideOutOfPossession[p.team], 1);
    EXPECT_EQ(ContactLossTimer, 120);
    EXPECT_EQ(ContactLossPerson, 3);
    EXPECT_EQ(mtBall->touchKind, 14);
}

TEST_F(Knocked, TheLastToucherDoesNotDeflectABallLyingStill) {
    PersonRecord& p = place(3, 0, 0, 0, 0, 3000);
    actStagger386(3);
    LastToucherHistory[0] = 3;
    mtBall->pos[0] = 10.0f;
    mtBall->pos[1] = -28.0f;
    mtBall->pos[2] = 0.0f;
    mtBall->speed = 0;
    mtBall->vertSpeed = 0.0f;
    ContactLossTimer = 0;
    const uint32_t seed = mtGetRandomSeed();
    actStaggerState(3);
    EXPECT_EQ(ContactLossTimer, 0);
    EXPECT_EQ(mtBall->speed, 0);
    EXPECT_EQ(mtBall->pos[0], 10.0f);
    EXPECT_EQ(drawsSince(seed), 0);
    (void)p;
}

TEST_F(Knocked, EarlyGetUpInAStaggerByFacing) {
    // Kind-17 motions: facing 40..71 coarse units off the ball's way ahead
    // gives the chase, 72 or more nothing.
    struct Case {
        const char* name;
        uint32_t off;
        float frame;
        float touchTimer;
        uint8_t situation;
        uint32_t result;
    };
    const float t10 = float(FrameStepTable[10]);
    const Case cases[] = {
        {"40 off: the chase", 40, 20, 100, 1, 1},
        {"71 off: the chase", 71, 20, 100, 1, 1},
        {"72 off: nothing", 72, 20, 100, 1, 0},
        {"before the get-up frame", 50, 19, 100, 1, 0},
        {"the ball just touched", 50, 20, t10, 1, 0},
        {"outside open play", 50, 20, 100, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(386, 60, 10, 17, 3000, 20);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        const uint16_t facing = uint16_t(c.off * 256u + 128u);
        PersonRecord& p = place(3, 0, 0, facing, facing, 0);
        ability(3, 2, 0, 127);
        balanceOf(3, 127);
        play(3, 386, c.frame);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 1000.0f;
            mtBall->predZ[i] = 0.0f;
        }
        BallTouchTimer = c.touchTimer;
        p.actionState = ACT_20_STAGGER;
        EXPECT_EQ(actRecoverForBall(3, 20), c.result) << c.name;
        EXPECT_EQ(p.actionState, c.result ? 24 : 20) << c.name;
        if (c.result) { EXPECT_EQ(p.actionStep, 16) << c.name; }
    }
}

TEST_F(Knocked, GettingUpTurnsToTheBall) {
    for (uint16_t facing : {uint16_t(40 * 256), uint16_t(41 * 256)}) {
        SetUp();
        PersonRecord& p = place(3, 0, 0, facing, facing, 0);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 1000.0f, mtBall->predZ[i] = 0.0f;
        actFallGetUp(3);
        EXPECT_EQ(p.actionState, facing <= 40 * 256 ? 1 : 24) << facing;
        EXPECT_EQ(p.stateTimer, FrameStepTable[3]);
    }
    // A saved state comes back.
    SetUp();
    PersonRecord& p = place(3, 0, 0, 0, 0, 0);
    p.resumeState = ACT_7_MOVE_TO_POSITION;
    actFallGetUp(3);
    EXPECT_EQ(p.actionState, ACT_7_MOVE_TO_POSITION);
}

}  // namespace
