// The close-down state and its engage decision: standing when no opponent is
// active, the give-up of a closer who is not the side's first, the jockey
// once inside the hold distance, the challenge mark by level and time, the
// engagement modes at level 0 and 1, the challenge mark only while the side
// holds, and the closer by a free ball that has
// come to lie still, and the jockey beside a ball at rest who goes for it;
// on the generated motion bank, the closer who has overrun the ball and runs
// on slows out of it instead of backing off for good.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/defend/closedown.h"
#include "match/actions/defend/coverdecide.h"
#include "match/actions/defend/engage.h"
#include "match/actions/handlers.h"
#include "match/actions/command/statecalls.h"
#include "match/core/level.h"
#include "match/core/motionctl.h"
#include "match/core/sidedefence.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/teamai.h"
#include "support/clock.h"
#include "support/motiondata.h"
#include "support/oneperson.h"
#include "support/pitchplace.h"

namespace {

class CloseDown : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(40);
        attachPerson();
        situation();
    }
    // The closer (person 5) in open play against side 1's active person 16.
    void situation() {
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play
        LevelSetting = 0;
        BallHolder = 0;
        BallTouchTimer = 0.0f;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 5;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        SideDefenceFlag[0] = SideDefenceFlag[1] = 0;
        TeamAiMatchFlag = 0;
        p->controlByte = 1;
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 1;
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        // As the person step keeps it: his squared distance to his own goal centre.
        const float own = p->side ? 13465.0f : -13465.0f;
        p->ownGoalDist2 = uint32_t((p->pos[0] - own) * (p->pos[0] - own));
        ballAt(0.0f, 0.0f);
    }
    void TearDown() override {
        SideDefenceFlag[0] = SideDefenceFlag[1] = 0;
        OnePersonTest::TearDown();
    }
    static void ballAt(float x, float z) { pitch::ballStill(x, z); }
    // An opponent holding the ball, the closer behind him for it.
    void holderAhead() {
        BallHolder = 16;
        PersonRecord* h = &mtPersons[16];
        h->distSqToBall = 10;
        p->distSqToBall = 900u * 900u;
        p->ballDist = 900;
    }
};

TEST_F(CloseDown, StateTwentyTwoIsTheCloseDown) { EXPECT_EQ(actStateHandler(ACT_22_CLOSE_DOWN), &st22CloseDown); }

TEST_F(CloseDown, NoActiveOpponentStands) {
    taiSideActivePair[1][0] = 0;
    st22CloseDown(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    EXPECT_EQ(p->actionStep, 0);
}

TEST_F(CloseDown, SecondCloserGivesUpWithoutPlayCaseOrMatchFlag) {
    taiSideActivePair[0][0] = 2;  // somebody else leads
    p->holderAtEntry = 0;
    p->vel[0] = 2.0f;
    st22CloseDown(5);
    EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION);
    // At the entry step, or with a hold-off count, he stays on.
    for (int k = 0; k < 2; ++k) {
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = uint16_t(k == 0 ? 0 : 1);
        p->holderAtEntry = uint8_t(k == 0 ? 0 : 5);
        st22CloseDown(5);
        EXPECT_NE(p->actionState, ACT_7_MOVE_TO_POSITION) << k;
    }
}

TEST_F(CloseDown, JockeysInsideTheHoldDistance) {
    struct Case { uint8_t level; int32_t away; uint16_t step; int32_t holdFrames; };
    const Case cases[] = {
        {0, 40, 2, 10}, {3, 40, 2, 6}, {5, 40, 2, 4},
        {0, 3000, 1, -1},  // far off with no contest: he runs on
    };
    for (const Case& c : cases) {
        LevelSetting = c.level;
        holderAhead();
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 1;
        p->facing = 0;
        mtBall->dir = 0;
        p->runSpeed = 5000;  // running along the ball's line: the target is kept
        p->stateWordD = int32_t(p->pos[0]) + c.away;
        p->stateWordE = 0;
        p->waitCount = 0;
        const int32_t h = st22HoldDistance(5);
        ASSERT_GT(h, 40);
        st22CloseDown(5);
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << int(c.level);
        EXPECT_EQ(p->actionStep, c.step) << int(c.level) << " away " << c.away;
        if (c.holdFrames >= 0) {
            EXPECT_EQ(p->waitCount, taiFramesToSteps(c.holdFrames)) << int(c.level);
            EXPECT_EQ(p->stateWordG, h) << int(c.level);
        }
    }
}

// The engage decision past its early phase, with a holder in front.
class Engage : public CloseDown {
protected:
    void SetUp() override {
        CloseDown::SetUp();
        holderAhead();
        SideDefenceFlag[0] = 1;
        p->fieldZone = 5;  // no hold-off for the thin cover
        p->facing = 0;
        mtBall->speed = 0;
        p->stateFrames = 1300;  // past 20 seconds
        p->challengeOpp = 0;
        p->contestMark = 0;
        p->stateTimer = 0;
    }
};

TEST_F(Engage, LevelZeroNeverEngagesLevelOneChasesInTheBox) {
    ballAt(-11000.0f, 0.0f);
    LevelSetting = 0;
    EXPECT_EQ(st22TryEngage(5, 0), 0);
    EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN);
    LevelSetting = 1;
    p->challengeOpp = 0;
    EXPECT_EQ(st22TryEngage(5, 0), 1);
    EXPECT_EQ(p->actionState, ACT_15_CHASE_BALL);
    EXPECT_EQ(p->actionStep, 0);
    // Outside the danger zone the level-1 closer stays on when the ball
    // runs along his facing.
    p->actionState = ACT_22_CLOSE_DOWN;
    ballAt(-6000.0f, 0.0f);
    mtBall->prevDir = 0;
    EXPECT_EQ(st22TryEngage(5, 0), 0);
    EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN);
}

TEST_F(Engage, ChallengeMarkedAfterTheLevelsTime) {
    struct Case { uint8_t level; int32_t seconds; };
    const Case cases[] = {{0, 15}, {1, 12}, {2, 5}, {3, 4}, {4, 3}, {5, 3}};
    ballAt(-6000.0f, 6000.0f);  // wide: no early tackle
    for (const Case& c : cases) {
        LevelSetting = c.level;
        const int32_t t = taiFramesToSteps(c.seconds * 60);
        for (int32_t frames : {t, t + 1}) {
            p->actionState = ACT_22_CLOSE_DOWN;
            p->challengeOpp = 0;
            p->stateFrames = frames;
            st22TryEngage(5, 0);
            EXPECT_EQ(p->challengeOpp, frames > t ? 1 : 0) << "level " << int(c.level) << " frames " << frames;
        }
    }
}

// A closer jockeying long past his level's time, his side's defence byte
// clear, so the own-half hold always stands. While his side holds (the ball
// due deep in his half, or level early in a plain match) he goes on to mark
// his challenge; once it would go forward instead, the hold's tackle try
// answers first and he never marks it: a holder standing off him is left be.
TEST_F(Engage, ChallengeMarkedWhileTheSideHolds) {
    struct Case { const char* what; float ballX; int minute; int marked; };
    const Case cases[] = {
        {"level, minute 30", -6000.0f, 30, 1},
        {"level, minute 50", -6000.0f, 50, 0},
        {"minute 50, ball due deep", -9500.0f, 50, 1},
        {"minute 50, ball short of deep", -8900.0f, 50, 0},
    };
    SideDefenceFlag[0] = 0;
    p->fieldZone = 1;
    LevelSetting = 0;
    for (const Case& c : cases) {
        ballAt(c.ballX, 6000.0f);  // wide: no early tackle
        setMatchMinute(c.minute);
        p->actionState = ACT_22_CLOSE_DOWN;
        p->challengeOpp = 0;
        p->stateFrames = taiFramesToSteps(15 * 60) + 1;
        EXPECT_EQ(st22TryEngage(5, 0), 0) << c.what;
        EXPECT_EQ(p->challengeOpp, c.marked) << c.what;
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << c.what;
    }
}

// A closer jockeying by a free ball with the opponent far off. While the ball
// rolls on past his facing he is ahead of the opponent for it and goes on
// holding off (1: not driven on this frame); once it lies still its
// direction is only the one it last rolled in, and he goes on with the
// engage decision (0 at level 0), so the close-down plays the ball.
TEST_F(Engage, CloserByAFreeBallGoesOnOnceItLiesStill) {
    struct Case { int32_t ballSpeed; int answer; };
    const Case cases[] = {{4096, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        BallHolder = 0;
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 2;
        ballAt(-2926.0f, 0.0f);  // 74 ahead of him
        mtBall->speed = c.ballSpeed;
        mtBall->dir = 24576;  // rolled in across his facing
        p->facing = 0;
        p->angleToBall = 0;
        p->distSqToBall = 74u * 74u;
        p->ballDist = 74;
        mtPersons[16].distSqToBall = 5000u * 5000u;
        const int r = st22TryEngage(5, 0);
        EXPECT_EQ(r, c.answer) << "ball speed " << c.ballSpeed;
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << "ball speed " << c.ballSpeed;
    }
}

// A closer jockeying with the challenge marked, 141 from the ball, the
// opponent holding it standing 295 off it (a touch that ran away from him).
// Ahead of a holder the closer waits for him; but when the holder stands and
// the ball lies at rest, nobody would ever move again (the holder's plan
// found no way on with the closer in it): so, nearer that ball than its
// holder, he goes for it (state 15). While the ball rolls, while the holder
// runs, or with the holder nearer it, the wait ahead of him stands.
TEST_F(Engage, CloserNearerAStillBallThanItsStandingHolderGoesForIt) {
    struct Case { const char* what; int32_t ballSpeed; int32_t holderSpeed; uint32_t holderDist; int answer; uint8_t state; };
    const Case cases[] = {
        {"ball and holder still", 0, 0, 295, 1, ACT_15_CHASE_BALL},
        {"ball rolling", 512, 0, 295, 1, ACT_22_CLOSE_DOWN},
        {"holder running", 0, 2048, 295, 1, ACT_22_CLOSE_DOWN},
    };
    LevelSetting = 5;
    for (const Case& c : cases) {
        holderAhead();
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 2;
        p->challengeOpp = 1;
        BallTouchTimer = 500.0f;
        ballAt(-2859.0f, 0.0f);  // 141 ahead of him
        mtBall->speed = c.ballSpeed;
        mtBall->dir = 0;
        p->facing = 0;
        p->angleToBall = 0;
        p->distSqToBall = 141u * 141u;
        p->ballDist = 141;
        mtPersons[16].runSpeed = c.holderSpeed;
        mtPersons[16].distSqToBall = c.holderDist * c.holderDist;
        const int r = st22TryEngage(5, 0);
        EXPECT_EQ(r, c.answer) << c.what;
        EXPECT_EQ(p->actionState, c.state) << c.what;
    }
}

// A closer jockeying (step 2) 96 off a free ball, the ball his own target.
// Once his jockey frames are over and the ball lies at rest, nothing would
// ever end the hold: it never comes to him and there is no holder to run at
// him, so he goes for it (the chase, state 15). While it still rolls, while
// his jockey frames run, or with somebody on the ball, he holds on.
TEST_F(CloseDown, JockeyBesideABallAtRestGoesForIt) {
    struct Case { const char* what; int32_t ballSpeed; uint16_t holdFrames; uint8_t holder; uint8_t state; uint16_t step; };
    const Case cases[] = {
        {"at rest", 0, 0, 0, 15, 0},
        {"rolling", 512, 0, 0, 22, 2},
        {"jockey frames left", 0, 5, 0, 22, 2},
        {"a holder on it", 0, 0, 16, 22, 2},
    };
    for (const Case& c : cases) {
        BallHolder = c.holder;
        BallTouchTimer = 600.0f;  // last touched ten seconds ago
        mtPersons[16].pos[0] = 3000.0f;  // the holder, when there is one, well away
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 2;
        p->waitCount = c.holdFrames;
        p->stateWordG = 160;
        p->stateWordD = -2904;
        p->stateWordE = 0;
        p->runSpeed = 0;
        p->facing = p->moveDir = 0;
        ballAt(-2904.0f, 0.0f);
        mtBall->speed = c.ballSpeed;
        mtBall->meetX = -2904.0f;
        mtBall->meetZ = 0.0f;
        p->angleToBall = 0;
        p->distSqToBall = 96u * 96u;
        p->ballDist = 96;
        mtPersons[16].distSqToBall = 3000u * 3000u;
        st22CloseDown(5);
        EXPECT_EQ(p->actionState, c.state) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
    }
}

// The close-down on the motion bank the match plays: a closer sprinting
// away from a holder behind him (he has overrun the ball) runs on (step 5),
// his body turning round to the ball, at 95 in 100 of his pace a frame until
// he is slow enough to go back at it. The run-on backs off once the body has
// turned, so the back-pedal must give the pace it is asked for: at more than
// that he never slowed out of it and ran on off the pitch.
class CloseDownOnTheBank : public CloseDown {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        c9MountMotionFiles(generatedMotionFiles());
        resSlotsReset();
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        for (int slot = 0; slot < 4; slot++) c9LoadSlot(slot);
        attachPerson();
        p->index = 5;  // as the boot numbers him: he is his side's first active person
        situation();
    }
};

TEST_F(CloseDownOnTheBank, ARunOnAwayFromTheBallSlowsOutOfIt) {
    struct Case { const char* what; int32_t speed; uint16_t run; };
    const Case cases[] = {
        {"sprinting up the touchline", 6000, 16384},
        {"at top pace toward the far touchline", 6400, 49152},
        {"just fast enough to run on", 5900, 16384},
    };
    for (const Case& c : cases) {
        holderAhead();
        PersonRecord* h = &mtPersons[16];
        h->pos[0] = p->pos[0];
        h->pos[2] = c.run == 16384 ? 3000.0f : -3000.0f;  // behind him (a quarter turn runs toward -z)
        motion = MotionCtrl{};
        sysMotionStart(&motion, 17, 0);
        mtMotionCtrlSetInPlay(&motion, 1);
        p->pos[0] = -3000.0f;
        p->pos[2] = 0.0f;
        p->actionState = ACT_22_CLOSE_DOWN;
        p->actionStep = 5;
        p->runSpeed = p->motionSpeed = c.speed;
        p->facing = p->moveDir = p->runDir = c.run;
        p->tiredness = 0;
        p->stateTimer = 200;  // the chase target is kept: he is not re-aimed
        p->stateWordD = int32_t(h->pos[0]);
        p->stateWordE = int32_t(h->pos[2]);
        int frames = 0;
        float ran = 0.0f;
        while (p->actionState == ACT_22_CLOSE_DOWN && p->actionStep == 5 && frames < 600) {
            const float x0 = p->pos[0], z0 = p->pos[2];
            p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], h->pos[0], h->pos[2]));
            const float dx = h->pos[0] - p->pos[0], dz = h->pos[2] - p->pos[2];
            p->distSqToBall = uint32_t(dx * dx + dz * dz);
            p->ballDist = uint32_t(std::sqrt(dx * dx + dz * dz));
            st22CloseDown(5);
            mtPersonApplyVelocity(p);
            sysMotionStep(&motion);
            ran += std::hypot(p->pos[0] - x0, p->pos[2] - z0);
            frames++;
        }
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << c.what << " after " << frames << " frames";
        EXPECT_NE(p->actionStep, 5) << c.what << ": still running on after " << frames << " frames, " << ran;
        EXPECT_LT(frames, 90) << c.what;
        EXPECT_LT(ran, 2048.0f) << c.what << ": ran on " << ran;
        EXPECT_LT(p->runSpeed, 4352) << c.what;
    }
}

// The give-up of a closer who is not his side's first (person 2 leads).
// With the opposing side's play-case flag and the match flag both clear he
// lets go at once; with either set he keeps on only while the ball runs
// within a limit of the line from the leader to it (80 with the leader
// nearer than 1024, 88 nearer than 1536, else 96, in 256ths of the turn)
// and fewer than three of his side close down.
TEST_F(CloseDown, SecondCloserKeepsOnByTheLeadersLineToTheBall) {
    struct Case { const char* what; uint8_t oppFlag, ownFlag, matchFlag; uint32_t leaderDist; uint32_t off; int others; bool givesUp; };
    const Case cases[] = {
        {"no flags", 0, 0, 0, 3000, 0, 0, true},
        {"only his own side's flag", 0, 1, 0, 3000, 0, 0, true},
        {"the opposing side's flag", 1, 0, 0, 3000, 0, 0, false},
        {"the match flag", 0, 0, 1, 3000, 0, 0, false},
        {"leader near, 80 off", 1, 0, 0, 1000, 80 * 256 + 255, 0, false},
        {"leader near, 81 off", 1, 0, 0, 1000, 81 * 256, 0, true},
        {"leader at 1024, 88 off", 1, 0, 0, 1024, 88 * 256 + 255, 0, false},
        {"leader at 1024, 89 off", 1, 0, 0, 1024, 89 * 256, 0, true},
        {"leader at 1536, 96 off", 1, 0, 0, 1536, 96 * 256 + 255, 0, false},
        {"leader at 1536, 97 off", 1, 0, 0, 1536, 97 * 256, 0, true},
        {"two others close down too", 1, 0, 0, 3000, 0, 2, true},
        {"one other closes down too", 1, 0, 0, 3000, 0, 1, false},
    };
    for (const Case& c : cases) {
        situation();
        taiSideActivePair[0][0] = 2;
        PersonRecord* m = &mtPersons[2];
        m->distSqToBall = c.leaderDist * c.leaderDist;
        m->angleToBall = 0;
        mtBall->prevDir = uint16_t(c.off);
        mtPlayCase->sideFlag[1] = c.oppFlag;
        mtPlayCase->sideFlag[0] = c.ownFlag;
        TeamAiMatchFlag = c.matchFlag;
        for (int i = 0; i < 2; ++i) {
            mtPersons[6 + i].actionState = i < c.others ? ACT_22_CLOSE_DOWN : ACT_7_MOVE_TO_POSITION;
            if (i < c.others) presentPerson(6 + i);
        }
        motion.active = 1;  // he counts among those closing down
        p->holderAtEntry = 0;
        p->actionStep = 1;
        p->vel[0] = 2.0f;
        st22CloseDown(5);
        if (c.givesUp) {
            EXPECT_EQ(p->actionState, ACT_7_MOVE_TO_POSITION) << c.what;
            EXPECT_EQ(p->targetX, p->pos[0] + 2.0f * float(plSteps(32))) << c.what;
        } else {
            EXPECT_NE(p->actionState, ACT_7_MOVE_TO_POSITION) << c.what;
        }
        for (int i = 0; i < 2; ++i) mtPersons[6 + i].actionState = ACT_7_MOVE_TO_POSITION;
    }
    TeamAiMatchFlag = 0;
}

// A closer behind the holder whose chase target is kept (the holder's
// reaction does not count yet: the ball was touched just now and the holder
// faces away): the sprint steps. The sprint (3) ends back in the approach
// once its timer is out and the sprint is not wanted (never at level 0);
// the run-on (5) once he has slowed below 4352. Each frame counts one more
// frame of the state, the jockey (2) one more again.
TEST_F(CloseDown, SprintStepsEndInTheApproach) {
    struct Case { const char* what; uint16_t step; uint8_t sprintTimer; int32_t speed; uint16_t after; int32_t frames; };
    const Case cases[] = {
        {"sprint, timer out", 3, 0, 2000, 1, 11},
        {"sprint, timer running", 3, 5, 2000, 3, 11},
        {"run-on, slow", 5, 0, 3000, 1, 11},
        {"run-on, fast", 5, 0, 6000, 5, 11},
        {"jockey", 2, 0, 0, 2, 12},
    };
    for (const Case& c : cases) {
        situation();
        holderAhead();
        mtPersons[16].facing = 32768;
        p->facing = p->moveDir = 0;
        p->angleToBall = 0;
        mtBall->dir = mtBall->prevDir = 0;
        p->actionStep = c.step;
        p->sprintTimer = c.sprintTimer;
        p->runSpeed = p->motionSpeed = c.speed;
        p->actByteA = 2;
        p->stateFrames = 10;
        p->waitCount = 5;  // the jockey holds on
        p->stateWordD = int32_t(p->pos[0]) + 40;
        p->stateWordE = 0;
        st22CloseDown(5);
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << c.what;
        EXPECT_EQ(p->actionStep, c.after) << c.what;
        EXPECT_EQ(p->stateFrames, c.frames) << c.what;
    }
}

// The chase target against a holder is kept while he runs fast (above 4352)
// along the ball's line close to it; the kept target marks no contest and
// sets the touch wait. At exactly 4352 it is looked at again.
TEST_F(CloseDown, ChaseTargetKeptOnlyAboveTheRunSpeed) {
    for (int32_t speed : {4352, 4353}) {
        situation();
        holderAhead();
        BallTouchTimer = 6000.0f;  // long ago: the chase reacts
        p->facing = p->moveDir = 0;
        p->angleToBall = 0;
        mtBall->dir = mtBall->prevDir = 0;
        p->runSpeed = p->motionSpeed = speed;
        p->timerB = 0;
        p->stateWordD = int32_t(p->pos[0]) + 40;
        p->stateWordE = 0;
        st22CloseDown(5);
        if (speed > 4352)
            EXPECT_GE(p->timerB, taiFramesToSteps(8)) << speed;
        else
            EXPECT_EQ(p->timerB, 0) << speed;
    }
}

// On the kept target, running fast with the ball gone well past the line he
// is on (112 or more off), he aims two steps ahead of himself instead:
// unless the ball runs fast (4096 or more) within 64 of his run.
TEST_F(CloseDown, KeptTargetTwoStepsAheadWhenTheBallHasTurned) {
    struct Case { const char* what; int32_t ballSpeed; uint32_t ballOff; uint16_t prevOff; bool ahead; };
    const Case cases[] = {
        {"fast ball along his run", 4096, 63 * 256 + 255, 112 * 256, false},
        {"fast ball 64 off his run", 4096, 64 * 256, 112 * 256, true},
        {"slower ball along his run", 4095, 0, 112 * 256, true},
        {"ball only 111 off his line", 4095, 0, 111 * 256 + 255, false},
    };
    for (const Case& c : cases) {
        situation();
        holderAhead();
        mtPersons[16].facing = 32768;
        p->facing = p->moveDir = 0;
        p->angleToBall = 0;
        p->vel[0] = 30.0f;
        p->vel[1] = 0.0f;
        p->runSpeed = p->motionSpeed = 6000;
        mtBall->speed = c.ballSpeed;
        mtBall->dir = uint16_t(c.ballOff);
        mtBall->prevDir = c.prevOff;
        p->stateWordD = int32_t(p->pos[0]) + 2000;
        p->stateWordE = 0;
        st22CloseDown(5);
        EXPECT_FLOAT_EQ(p->targetX, c.ahead ? p->pos[0] + 30.0f * float(plSteps(2)) : float(p->stateWordD)) << c.what;
    }
}

// Turned right away from his target and running fast, the approach runs on
// (step 5) on the plain run (slow kind 2) and sets the sprint timer. The
// run's kind and the meet point are picked again only once the mode timer
// is out: then the timer is half of eight steps and the meet point the
// target.
TEST_F(CloseDown, ApproachTurnedAwayRunsOn) {
    struct Case { uint8_t modeTimer; uint8_t timerAfter; bool meetIsTarget; };
    const Case cases[] = {{0, uint8_t(plSteps(8) / 2), true}, {3, 3, false}};
    for (const Case& c : cases) {
        situation();
        holderAhead();
        mtPersons[16].facing = 32768;
        p->angleToBall = 0;
        mtBall->dir = mtBall->prevDir = 0;
        mtBall->meetX = mtBall->meetZ = 5000.0f;
        p->stateWordD = int32_t(p->pos[0]) + 40;
        p->stateWordE = 0;
        const uint16_t toTarget = uint16_t(mtAngleTo(p->pos[0], p->pos[2], float(p->stateWordD), 0.0f));
        p->facing = p->moveDir = uint16_t(toTarget + 32768);
        p->runSpeed = p->motionSpeed = 6000;
        p->actionStep = 1;
        p->sprintTimer = 0;
        p->modeTimer = c.modeTimer;
        p->slowKind = 4;
        st22CloseDown(5);
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << int(c.modeTimer);
        EXPECT_EQ(p->actionStep, 5) << int(c.modeTimer);
        EXPECT_EQ(p->slowKind, 2) << int(c.modeTimer);
        EXPECT_EQ(p->sprintTimer, plSteps(8)) << int(c.modeTimer);
        EXPECT_EQ(p->modeTimer, c.timerAfter) << int(c.modeTimer);
        EXPECT_EQ(mtBall->meetX == float(p->stateWordD), c.meetIsTarget) << int(c.modeTimer);
    }
}

// The entry (step 0, and 4 or any step without code of its own) sets the
// chase target 32 steps ahead along his run, clears the state's counters,
// and for a computer-controlled closer takes the contest mark as his
// hold-off count; the approach runs in the same frame. A closer behind the
// holder keeps that target this frame: his run target is it too.
TEST_F(CloseDown, EntrySetsTheChaseTargetAheadAndClearsTheCounters) {
    for (uint16_t step : {0, 4, 7}) {
        situation();
        holderAhead();
        mtPersons[16].facing = 32768;
        p->angleToBall = 0;
        mtBall->dir = mtBall->prevDir = 0;
        p->facing = p->moveDir = 0;
        p->actionStep = step;
        p->vel[0] = 3.0f;
        p->vel[1] = -1.0f;
        p->runSpeed = p->motionSpeed = 768;
        p->stateFrames = 50;
        p->waitCount = 9;
        p->actAngleWord = 0;
        p->challengeOpp = 1;
        p->contestMark = 3;
        p->holderAtEntry = 0;
        p->resumeState = 0;
        const float x = p->pos[0] + 3.0f * float(plSteps(32)), z = p->pos[2] - float(plSteps(32));
        st22CloseDown(5);
        EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << step;
        EXPECT_NE(p->actionStep, step) << step;
        EXPECT_EQ(p->stateWordD, int32_t(x)) << step;
        EXPECT_EQ(p->stateWordE, int32_t(z)) << step;
        EXPECT_EQ(p->targetX, float(int32_t(x))) << step;
        EXPECT_EQ(p->targetZ, float(int32_t(z))) << step;
        EXPECT_EQ(p->stateFrames, 0) << step;
        EXPECT_EQ(p->actAngleWord, 256) << step;
        EXPECT_EQ(p->challengeOpp, 0) << step;
        EXPECT_EQ(p->holderAtEntry, 3) << step;
        EXPECT_EQ(p->resumeState, MT_RESUME_NONE) << step;
    }
}

}  // namespace
