// The small team words the shape, the passes and the switching read, from
// their writers: the shape's frame counter, the backs' step-up mode, the
// sides' lead ball players, the restart's target, and the team AI worked out
// again when an attacking level changes.
#include <gtest/gtest.h>

#include "match/ai/shape.h"
#include "match/ai/shaperoles.h"
#include "match/ai/sidelead.h"
#include "match/ai/plans/plan.h"
#include "match/camera/aireads/aiflags.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/aistart.h"
#include "match/teamai/kickoffsit.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"
#include "pacekit.h"

namespace {

using ShapeWriters = PaceScene;

// One frame more in open play only, held at the top value.
TEST_F(ShapeWriters, ShapeRunFramesCountOpenPlayFrames) {
    struct Case {
        uint8_t situation;
        uint16_t before, after;
    };
    const Case cases[] = {
        {1, 0, 1}, {1, 15, 16}, {1, 0xFFFE, 0xFFFF}, {1, 0xFFFF, 0xFFFF},
        {0, 7, 7}, {3, 7, 7}, {4, 0, 0},
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        ShapeRunFrames = c.before;
        aiShapeRunFramesStep();
        EXPECT_EQ(ShapeRunFrames, c.after) << "situation " << int(c.situation) << " from " << c.before;
    }
}

// The back line's limits wait again for the shape after every kick-off.
TEST_F(ShapeWriters, KickOffRunStartsTheShapeCountAgain) {
    ShapeRunFrames = 900;
    taiKickOffRun();
    EXPECT_EQ(ShapeRunFrames, 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    for (int f = 0; f < 16; f++) aiShapeRunFramesStep();
    EXPECT_EQ(ShapeRunFrames, 16);
}

// The attacking shape turns the step-up mode on for a player of a team at
// its all-forward level and off for any other, whatever it stood at.
TEST_F(ShapeWriters, StepUpModeFollowsTheAttackingLevel) {
    struct Case {
        int person;
        uint8_t level, before, want;
    };
    const Case cases[] = {
        {3, 0, 1, 0}, {3, 2, 1, 0}, {3, 3, 1, 0}, {3, 4, 0, 1}, {3, 5, 0, 1},
        {14, 3, 1, 0}, {14, 4, 0, 1},
    };
    for (const Case& c : cases) {
        const int team = mtPersons[c.person].team & 1;
        SideTacticLevel[team] = c.level;
        SideTacticLevel[team ^ 1] = c.level >= 4 ? 0 : 4;  // the other team's level plays no part
        ShapeModeFlag = c.before;
        mtPersons[c.person].formationPos = 4;
        aiAttackPoint(c.person, 0);
        EXPECT_EQ(ShapeModeFlag, c.want) << "person " << c.person << " level " << int(c.level);
    }
    taiTacticLevelReset();
}

// Each side's lead ball player is the first of its active pair (255 none).
TEST_F(ShapeWriters, SideLeadIsTheFirstOfTheActivePair) {
    struct Case {
        uint8_t first0, first1;
        uint8_t want0, want1;
    };
    const Case cases[] = {{4, 15, 4, 15}, {255, 13, 255, 13}, {9, 255, 9, 255}, {255, 255, 255, 255}};
    for (const Case& c : cases) {
        taiSideActivePair[0][0] = c.first0;
        taiSideActivePair[1][0] = c.first1;
        taiSideActivePair[0][1] = 6;
        taiSideActivePair[1][1] = 17;
        SideLeadPlayer[0] = SideLeadPlayer[1] = 77;
        aiSideLeadStep();
        EXPECT_EQ(SideLeadPlayer[0], c.want0) << int(c.first0);
        EXPECT_EQ(SideLeadPlayer[1], c.want1) << int(c.first1);
    }
    aiSideLeadReset();
    EXPECT_EQ(SideLeadPlayer[0], 255);
    EXPECT_EQ(SideLeadPlayer[1], 255);
}

// A changed attacking level of either team works the team AI out again (its
// start halves the countdown word, clears the side codes and draws for the
// players' run cells and the key players); an unchanged one leaves it.
TEST_F(ShapeWriters, AttackLevelChangeWorksTheTeamAiOutAgain) {
    struct Case {
        uint8_t level0, level1;
        bool recomputed;
    };
    const Case cases[] = {{2, 2, false}, {3, 2, true}, {2, 0, true}, {4, 4, true}};
    for (const Case& c : cases) {
        taiTacticLevelReset();
        recPlayFlagsReset();  // the copies the change is seen against
        SideTacticLevel[0] = c.level0;
        SideTacticLevel[1] = c.level1;
        aiCountdownWord = 100;
        aiSideCode[0] = aiSideCode[1] = 5;
        const uint32_t seed = mtGetRandomSeed();
        recUpdateForwardWatch();
        EXPECT_EQ(aiCountdownWord, c.recomputed ? 50u : 100u) << int(c.level0) << "/" << int(c.level1);
        EXPECT_EQ(aiSideCode[0], c.recomputed ? 0 : 5);
        EXPECT_EQ(aiSideCode[1], c.recomputed ? 0 : 5);
        EXPECT_EQ(mtGetRandomSeed() != seed, c.recomputed);
        // Seen once: the next frame has nothing new.
        aiCountdownWord = 100;
        recUpdateForwardWatch();
        EXPECT_EQ(aiCountdownWord, 100u);
    }
    taiTacticLevelReset();
}

// The set-piece receiver choice names the restart's target for the
// switching: the chosen receiver, or nobody for a kick into space.
TEST_F(ShapeWriters, RestartTargetIsTheChosenReceiver) {
    struct Case {
        uint8_t situation, partner, want;
    };
    const Case cases[] = {
        {SIT_4_CORNER, 7, 7}, {SIT_9_GOAL_KICK, 9, 9},
        {SIT_4_CORNER, kMe, 0},  // himself: into space
    };
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        SetPiecePartner = c.partner;
        SetPieceTarget = 20;
        spChooseReceiver(kMe);
        EXPECT_EQ(SetPieceTarget, c.want) << "situation " << int(c.situation) << " partner " << int(c.partner);
        EXPECT_EQ(mtPersons[kMe].passTarget, c.want);
    }
    SetPiecePartner = 255;
}

}  // namespace
