// The moving state's shadow step: a person who stood aside for a passer or
// for his keeper watches there and leaves by the ball, the keepers and his
// wait, and never stays while the ball lies in the keeper's arms.
#include <gtest/gtest.h>

#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/movingstate.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

// Checks when a person in the shadow step of state 24 stays there and when he leaves for the run
// or for his place. Each test first plays a real match into open play, then standInShadow
// overwrites the mate, both keepers and the ball with a quiet scene in which nothing makes him
// leave. A row changes a few of those values and calls taiState24 once, so the state and step it
// leaves come from that change. The last two tests use the same scene to check the stop motion,
// whom he watches and the pace of his motion.
constexpr int kMate = 5;  // a home outfield player
constexpr int kOwnKeeper = 1, kOppKeeper = 12;

struct ShadowStep : ::testing::Test {
    MatchRun run;
    void SetUp() override {
        c9MatchStart(0, 1);
        // Frames are played until the match itself reaches open play, with 2000 as the limit so
        // that a match that gets stuck ends in the failed assertion below and not in an endless
        // loop.
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
                                        mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY);
             f++)
            c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
        ASSERT_EQ(mtGroupFirstPerson(0), kOwnKeeper);
        ASSERT_EQ(mtGroupFirstPerson(1), kOppKeeper);
    }
    // The mate standing still in step 7 with the given wait, his keeper ready
    // far off, the ball loose 2000 ahead of him and nearer him than the keeper.
    static PersonRecord& standInShadow(uint8_t wait) {
        PersonRecord& p = mtPersons[kMate];
        PersonRecord& k = mtPersons[kOwnKeeper];
        p.actionState = ACT_24_MOVING;
        p.actionStep = TAI_S24_SHADOW;
        p.stateTimer = wait;
        p.runSpeed = 0;
        p.facing = 0;
        p.angleToBall = 0;
        p.ballDist = 2000;
        p.distTo[kOwnKeeper] = 4000u * 4000u;
        p.distTo[kOppKeeper] = 9000u * 9000u;
        k.actionState = GK_130_READY;
        k.ballDist = 5000;
        mtPersons[kOppKeeper].actionState = GK_130_READY;
        BallHolder = 0;
        BallOwner = 0;
        LastToucherHistory[0] = 255;
        mtBall->touchKind = 0;
        mtBall->dir = 0;
        return p;
    }
};

// Each way out of the step, and the cases that keep him in it.
TEST_F(ShadowStep, LeavesByTheKeepersTheBallAndTheWait) {
    const int fps = mtFramesPerSecond;
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the frame rate, known
        // at run time, is handed in as an argument.
        void (*set)(PersonRecord& p, PersonRecord& k, int fps);
        uint8_t wantState;
        uint8_t wantStep;
    };
    const Case cases[] = {
        {"nothing happens: he stays", [](PersonRecord&, PersonRecord&, int) {}, ACT_24_MOVING, TAI_S24_SHADOW},
        {"the wait runs out: back to his place", [](PersonRecord& p, PersonRecord&, int) { p.stateTimer = 0; },
         ACT_7_MOVE_TO_POSITION, 0},
        {"the other keeper holds the ball: the run",
         [](PersonRecord&, PersonRecord&, int) { mtPersons[kOppKeeper].actionState = GK_131_GATHER_BALL; }, ACT_1_RUN, 0},
        {"his own keeper holds the ball: the run",
         [](PersonRecord&, PersonRecord& k, int) { k.actionState = GK_158_RECOVER; }, ACT_1_RUN, 0},
        {"his keeper comes out beside him: he waits past his time",
         [](PersonRecord& p, PersonRecord& k, int) {
             // The wait is already 0, which would send him back to his place; the keeper coming
             // out within 256 is what holds him. The next row moves the keeper from 255 to exactly
             // 256, and the wait counts again.
             k.actionState = GK_157_COME_OUT;
             p.distTo[kOwnKeeper] = 255u * 255u;
             p.stateTimer = 0;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"his keeper comes out 256 away: the wait counts",
         [](PersonRecord& p, PersonRecord& k, int) {
             k.actionState = GK_157_COME_OUT;
             p.distTo[kOwnKeeper] = 256u * 256u;
             p.stateTimer = 0;
         },
         ACT_7_MOVE_TO_POSITION, 0},
        {"the other side holds it once his wait is short: the run",
         [](PersonRecord& p, PersonRecord&, int fps) {
             // The opponents' hold matters once the wait has dropped more than 10 frames below one
             // second's worth. At 50 frames a second a wait of 39 lets him go, and 40 in the next
             // row keeps him.
             p.stateTimer = uint8_t(fps - 11);
             BallHolder = 20;
             LastToucherHistory[0] = 20;
         },
         ACT_1_RUN, 0},
        {"the other side holds it early in his wait: he stays",
         [](PersonRecord& p, PersonRecord&, int fps) {
             p.stateTimer = uint8_t(fps - 10);
             BallHolder = 20;
             LastToucherHistory[0] = 20;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"his side holds it: he stays",
         [](PersonRecord& p, PersonRecord&, int fps) {
             p.stateTimer = uint8_t(fps - 30);
             BallHolder = 7;
             LastToucherHistory[0] = 7;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"his keeper played it on and went on to other work: the run",
         [](PersonRecord&, PersonRecord& k, int) {
             k.actionState = ACT_10_CLEAR;
             LastToucherHistory[0] = kOwnKeeper;
             mtBall->touchKind = 11;
         },
         ACT_1_RUN, 0},
        {"his keeper played it on but is back at the ready: he stays",
         [](PersonRecord&, PersonRecord&, int) {
             LastToucherHistory[0] = kOwnKeeper;
             mtBall->touchKind = 11;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"his keeper played it on but is nearer it: he stays",
         [](PersonRecord& p, PersonRecord& k, int) {
             // Both distances are now 2000, so a tie goes to the keeper: the mate must be strictly
             // nearer to run. The state and the touch are those of the row in which he does run.
             k.actionState = ACT_10_CLEAR;
             k.ballDist = p.ballDist;
             LastToucherHistory[0] = kOwnKeeper;
             mtBall->touchKind = 11;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"a loose ball near him crossing his look: the run",
         [](PersonRecord& p, PersonRecord&, int fps) {
             // Three things must hold together: a wait of fps - 11, a ball nearer than 512, and a
             // ball direction at least 96 / 256 of a turn from his facing of 0. The two rows after
             // this one take away the angle, with 95, and then the distance, with 512.
             p.stateTimer = uint8_t(fps - 11);
             p.ballDist = 511;
             mtBall->dir = 96 * 256;
         },
         ACT_1_RUN, 0},
        {"a loose ball near him coming nearly along his look: he stays",
         [](PersonRecord& p, PersonRecord&, int fps) {
             p.stateTimer = uint8_t(fps - 11);
             p.ballDist = 511;
             mtBall->dir = 95 * 256;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
        {"a loose ball crossing his look 512 away: he stays",
         [](PersonRecord& p, PersonRecord&, int fps) {
             p.stateTimer = uint8_t(fps - 11);
             p.ballDist = 512;
             mtBall->dir = 128 * 256;
         },
         ACT_24_MOVING, TAI_S24_SHADOW},
    };
    for (const Case& c : cases) {
        // Rows alter keeper states, the holder and the touch history, and the call itself can
        // change his state, so each row starts again from a fresh match.
        SetUp();
        PersonRecord& p = standInShadow(uint8_t(fps));
        c.set(p, mtPersons[kOwnKeeper], fps);
        taiState24(kMate);
        EXPECT_EQ(int(p.actionState), int(c.wantState)) << c.name;
        EXPECT_EQ(int(p.actionStep), int(c.wantStep)) << c.name;
    }
}

// Sent aside at full pace he pulls up in the stop motion first.
TEST_F(ShadowStep, AtFullPaceHePullsUpFirst) {
    PersonRecord& p = standInShadow(uint8_t(mtFramesPerSecond));
    p.speedCap = 5000;
    // Running at his cap, he goes to the stop step in place of standing. The motion speed must
    // take over his 5000, so the pull-up starts at the pace he had.
    p.runSpeed = 5000;
    p.facing = p.moveDir = 0;
    taiState24(kMate);
    EXPECT_EQ(int(p.actionState), int(ACT_24_MOVING));
    EXPECT_EQ(int(p.actionStep), int(TAI_S24_STOP));
    EXPECT_EQ(int(p.motion->motionId), 36);
    EXPECT_EQ(p.motionSpeed, 5000);
}

// Standing aside he looks at the other keeper when that one is near, and
// the motion's pace is spread about its base without running away.
TEST_F(ShadowStep, WatchesTheNearKeeperAndKeepsItsPaceNearItsBase) {
    PersonRecord& p = standInShadow(255);
    // 2048 is the first distance at which the keeper is not watched. It is tried before 2047
    // because a target set by the nearer case could still be there afterwards and spoil the check.
    p.distTo[kOppKeeper] = 2048u * 2048u;
    taiState24(kMate);
    EXPECT_NE(int(mtPersonGetAttendTarget(kMate)), kOppKeeper) << "2048 away";
    p.distTo[kOppKeeper] = 2047u * 2047u;
    taiState24(kMate);
    EXPECT_EQ(int(mtPersonGetAttendTarget(kMate)), kOppKeeper);
    const float base = sysMotionBaseStep();
    float lo = base * 10.0f, hi = 0.0f;
    for (int f = 0; f < 200; f++) {
        // Renewed before each call so that the wait cannot run out during the 200 frames and take
        // him out of the step whose pace is being measured.
        p.stateTimer = 255;
        taiState24(kMate);
        ASSERT_EQ(int(p.actionStep), int(TAI_S24_SHADOW));
        lo = std::min(lo, p.motion->speed);
        hi = std::max(hi, p.motion->speed);
    }
    // The pace must stay within 0.6 to 1.4 of the base, with a sliver for float rounding. A change
    // that built on the previous frame's pace would drift out of this band over 200 calls. The two
    // checks below demand real spread, past 0.9 and 1.1, so a constant pace fails too.
    EXPECT_GE(lo, base * 0.6f - 1e-6f);
    EXPECT_LE(hi, base * 1.4f + 1e-6f);
    EXPECT_LT(lo, base * 0.9f) << "the pace is spread";
    EXPECT_GT(hi, base * 1.1f) << "the pace is spread";
}

}  // namespace
