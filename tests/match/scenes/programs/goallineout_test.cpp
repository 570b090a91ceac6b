// The goal-line ball-out scene (situation 26): when it plays at all, how
// long it runs at either frame rate, who takes part, and the restart it
// hands back to with every player standing for it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/goallineout.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

// What one pass through the scene looked like from outside. play() fills it, and the tests compare
// it with the expected length and line-up.
struct OutRun {
    // Counts calls of the scene routine. A value of 2000 means play() hit its cap and the scene
    // never left situation 26.
    uint32_t frames = 0;
    uint32_t runFrames = 0;  // frames in step 2
    // Latched: it stays true once two or more persons have been in the reaction state, at step 10
    // or later, in the same frame.
    bool matesIn71 = false;
};

class GoalLineOut : public ::testing::Test {
protected:
    MatchRun run;
    void SetUp() override { ASSERT_TRUE(c9StillOpenPlay(run)); }
    // Replaces bit 0 of the player's first ability word and keeps the other bits. foot must be 0
    // or 1, because the whole value is ORed in.
    static void setFoot(int person, int foot) {
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[person]);
        ASSERT_NE(sq, nullptr);
        sq->ability[0] = (sq->ability[0] & ~1u) | uint32_t(foot);
    }
    // Plays the scene from step 0 until it changes the situation itself. The cap turns a scene
    // that never ends into a failed check instead of a hang.
    OutRun play() {
        OutRun r;
        mtSetSeqState(SEQ_1_SITUATION, SIT_26_CORNER_SCENE);
        mtSetSeqState(SEQ_2_STEP, 0);
        for (; r.frames < 2000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_26_CORNER_SCENE; r.frames++) {
            // Files are served before the scene runs, so that its load step can see them arrive.
            c9ServeFiles();
            // Read before the call, since the scene may change the step. The call that enters step
            // 2 is therefore not counted and the one that leaves it is, which makes the count
            // exact.
            const uint8_t step = mtGetSeqState(SEQ_2_STEP);
            scrGoalLineOutScene();
            if (step == 2) r.runFrames++;
            int mates = 0;
            for (int i = 1; i <= 22; i++) mates += mtPersons[i].actionState == ACT_71_REACTION && mtPersons[i].actionStep >= 10;
            if (mates >= 2) r.matesIn71 = true;
            sysFadeStep();
        }
        return r;
    }
};

TEST_F(GoalLineOut, TheTakerPlaysOnlyWithTheFootThatSuitsTheCorner) {
    struct Case {
        float x, z;
        int foot;
        bool plays;
    } cases[] = {
        {13465.0f, 5000.0f, 1, false},   // same signs: a set foot skips
        {13465.0f, 5000.0f, 0, true},
        {-13465.0f, -5000.0f, 1, false},
        {13465.0f, -5000.0f, 0, false},  // opposite signs: a clear foot skips
        {-13465.0f, 5000.0f, 1, true},
    };
    // The sign of x times z picks the foot that plays: 13465 and 5000 give a positive product, so
    // bit 0 must be clear, while -13465 and 5000 need it set.
    for (const Case& c : cases) {
        OutCulprit = 14;
        SetPieceKicker = 9;
        sysMotionStart(mtPersons[14].motion, MOTION_STAND, 0);
        setFoot(9, c.foot);
        mtBall->goalLinePoint[0] = c.x;
        mtBall->goalLinePoint[2] = c.z;
        // Set again for each case, because a skipped case leaves the situation at the corner.
        mtSetSeqState(SEQ_1_SITUATION, SIT_26_CORNER_SCENE);
        mtSetSeqState(SEQ_2_STEP, 0);
        // Compared after a skip to show that this path leaves the random sequence untouched.
        const uint32_t seed = mtGetRandomSeed();
        scrGoalLineOutScene();
        if (c.plays) {
            EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_26_CORNER_SCENE) << c.x << ", " << c.z << " foot " << c.foot;
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), LINEOUT_1_LOAD);
        } else {
            EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_4_CORNER) << c.x << ", " << c.z << " foot " << c.foot << ": the corner at once";
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), CORNER_13_START);
            EXPECT_EQ(mtGetRandomSeed(), seed) << "no draws";
        }
    }
}

TEST_F(GoalLineOut, EachVariantRunsItsTimeAndHandsBackToItsRestart) {
    struct Case {
        uint16_t culpritMotion;
        uint32_t fps;
        // Length of step 2 alone, without loading or fades: 4 seconds is 240 frames at 60 and 200
        // at 50.
        uint32_t seconds;
        uint8_t situation, step;
    } cases[] = {
        {MOTION_STAND, 60, 3, SIT_4_CORNER, CORNER_13_START},  // the taker carries the ball to the corner
        {MOTION_STAND, 50, 3, SIT_4_CORNER, CORNER_13_START},  // 150 frames at 50
        {1187, 60, 4, SIT_9_GOAL_KICK, GOAL_KICK_4_FADE},         // one mate: the goal kick follows
        {1165, 60, 4, SIT_4_CORNER, CORNER_2_FADE},         // two mates: the corner follows
        {1165, 50, 4, SIT_4_CORNER, CORNER_2_FADE},
    };
    for (const Case& c : cases) {
        // Stages open play afresh, since the case before ended in a restart with everybody
        // standing for it.
        SetUp();
        mtFramesPerSecond = c.fps;
        OutCulprit = 14;
        SetPieceKicker = 9;
        // A clear foot bit with x and z both positive is a pairing that plays. With the bit set,
        // the standing-culprit cases would go straight to the corner and count no run frames.
        setFoot(9, 0);
        mtBall->goalLinePoint[0] = 13465.0f;
        mtBall->goalLinePoint[2] = 3000.0f;
        sysMotionStart(mtPersons[14].motion, c.culpritMotion, 0);
        const OutRun r = play();
        EXPECT_LT(r.frames, 2000u) << "motion " << c.culpritMotion;
        EXPECT_EQ(r.runFrames, c.seconds * c.fps) << "motion " << c.culpritMotion << " at " << c.fps;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << "motion " << c.culpritMotion;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), c.step) << "motion " << c.culpritMotion;
        if (c.culpritMotion == 1165) {
            EXPECT_TRUE(r.matesIn71) << "the culprit and his two mates play the scene";
        }
        for (int i = 1; i <= 22; i++) {
            const SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            // Persons without a squad record, or whose record is not usable or is marked
            // unavailable, are not held to the stand.
            if (sq && sq->usable && !sq->unavailable) {
                EXPECT_EQ(mtPersons[i].actionState, ACT_253_STOPPAGE_STAND) << "person " << i << ": nobody is left in the scene";
            }
        }
        mtFramesPerSecond = 60;
    }
}

// The culprit's gesture is run to its end at once to place his mates: a
// gesture that never ends (speed 0) stops the run rather than the match.
TEST_F(GoalLineOut, AGestureThatNeverEndsDoesNotHoldTheSetUp) {
    OutCulprit = 14;
    SetPieceKicker = 9;
    PersonRecord& c = mtPersons[14];
    sysMotionStart(c.motion, 1165, 0);
    // The step belongs to the shared motion bank, so it is saved here and put back before the
    // checks.
    const float step = sysMotionBankPtr->baseFrameStep;
    sysMotionBankPtr->baseFrameStep = 0.0f;
    sysMotionStart(c.motion, 1165, 0);  // at speed 0
    // Called directly rather than through the scene. Returning at all is half of the test; the
    // checks below show the culprit still reaches his place in the reaction.
    scrGoalLineOutCulpritWithTwo(scrGetContext(14));
    sysMotionBankPtr->baseFrameStep = step;
    EXPECT_EQ(c.actionState, ACT_71_REACTION);
    EXPECT_EQ(c.actionStep, 10);
}

}  // namespace
