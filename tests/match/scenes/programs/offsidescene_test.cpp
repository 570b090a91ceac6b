// The offside flag scenes: where the assistant stands and signals, the
// players' reactions to the disallowed goal, and the hand-back to the
// replay with the referee dressed and standing again.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/core/dressing.h"
#include "match/core/frame.h"
#include "match/core/offside.h"
#include "match/core/officials.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/scenes/programs/offsideplayers.h"
#include "match/teamai/teamai.h"
#include "runtime/object.h"
#include "support/match.h"

namespace {

// Each scene program answers its own hook word, and only that one.
TEST(SceneHooks, EachProgramSitsAtItsOwnWord) {
    scrRegisterScenes();
    struct Case {
        int state;
        int installed;
    } states[] = {{81, 1}, {77, 1}, {78, 1}, {226, 1}, {50, 1}, {72, 1}, {225, 1}, {70, 1}, {60, 0}};
    for (const Case& c : states) EXPECT_EQ(scrStateWordInstalled(scrStateWord(c.state)), c.installed) << "state " << c.state;
    struct Sit {
        int situation;
        int installed;
    } sits[] = {{23, 1}, {27, 1}, {15, 1}, {16, 1}, {30, 1}, {32, 1}, {17, 1}, {18, 0}};
    for (const Sit& c : sits) EXPECT_EQ(mtSceneSituationInstalled(c.situation), c.installed) << "situation " << c.situation;
}

TEST(OffsideFlag, TheAssistantStandsOnTheTouchLineLevelWithTheLine) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    struct Case {
        float line;
        int situation;
        float z;
        uint16_t facing;
        uint8_t state, step;
    } cases[] = {
        {3000.0f, SIT_23_POST_STOPPAGE_SCENE, 8985.0f, 16384, 81, 16},
        {0.0f, SIT_23_POST_STOPPAGE_SCENE, 8985.0f, 16384, 81, 16},
        {-2500.0f, SIT_23_POST_STOPPAGE_SCENE, -8985.0f, 49152, 81, 16},  // facing the other touch line
        {-2500.0f, SIT_27_RANDOM_POST_STOPPAGE, -8985.0f, 49152, 71, 12},
    };
    for (const Case& c : cases) {
        refOffside.savedLineX = c.line;
        PersonRecord& a = mtPersons[0];
        a.waitCount = 0;
        while (!fileQueuesIdle()) c9ServeFiles();
        ASSERT_EQ(scrPlaceAssistant(c.situation), 1);
        EXPECT_FLOAT_EQ(a.pos[0], c.line);
        EXPECT_FLOAT_EQ(a.pos[2], c.z) << "line " << c.line;
        EXPECT_EQ(a.facing, c.facing) << "line " << c.line;
        EXPECT_EQ(a.moveDir, c.facing);
        EXPECT_EQ(a.actionState, c.state);
        EXPECT_EQ(a.actionStep, c.step);
        EXPECT_EQ(a.waitCount, c.situation == SIT_27_RANDOM_POST_STOPPAGE ? 1 : 0);
        EXPECT_EQ(a.motion->motionId, 1434);
    }
}

// Step 0 of the players: who runs off, who follows, who appeals.
TEST(OffsidePlayers, FirstStepByRelationToTheScorer) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    const int k = 9;
    SetPieceKicker = k;
    PersonRecord& kp = mtPersons[k];
    const int own = kp.side, other = own ^ 1;
    // K's lists: the scorer's own side first entries, then the opponents'.
    int mates[5], opps[5];
    int nm = 0, no = 0;
    for (int i = 1; i <= 22; i++) {
        if (i == k) continue;
        if (mtPersons[i].side == own && nm < 5) mates[nm++] = i;
        if (mtPersons[i].side == other && no < 5) opps[no++] = i;
    }
    ASSERT_EQ(nm, 5);
    ASSERT_EQ(no, 5);
    std::memset(kp.nearest, 255, sizeof kp.nearest);
    for (int i = 0; i < 5; i++) {
        kp.nearest[own][i] = uint8_t(mates[i]);
        kp.nearest[other][i] = uint8_t(opps[i]);
    }
    struct Case {
        int person;
        uint32_t variant;
        int draw;  // the opponents' draw, -1 none
        uint16_t step;
    } cases[] = {
        {k, 0, -1, 1},
        {mates[0], 0, -1, 4},
        {mates[0], 4, -1, 7},   // the first mate pairs with him
        {mates[3], 4, -1, 4},
        {mates[4], 0, -1, 13},  // fifth: straight home
        {opps[0], 0, 1, 10},
        {opps[2], 0, 0, 13},    // lost the draw
        {opps[4], 0, -1, 13},   // not among the four: no draw
    };
    for (const Case& c : cases) {
        scrSetFlagSceneVariant(c.variant);
        PersonRecord& p = mtPersons[c.person];
        p.actionState = ACT_81_OFFSIDE_PLAYER;
        p.actionStep = 0;
        const uint32_t seed = mtGetRandomSeed();
        uint32_t want = seed;
        if (c.draw >= 0) {
            // Find a seed whose draw of 2 is the one wanted.
            for (uint32_t s = 1; s < 1000; s++) {
                mtSetRandomSeed(s);
                if (mtRandom(2) == c.draw) {
                    want = mtGetRandomSeed();
                    mtSetRandomSeed(s);
                    break;
                }
            }
        }
        scrOffsidePlayerStart(scrGetContext(uint32_t(c.person)));
        EXPECT_EQ(p.actionStep, c.step) << "person " << c.person << " variant " << c.variant;
        if (c.draw < 0) {
            EXPECT_EQ(mtGetRandomSeed(), seed) << "person " << c.person << ": no draw";
        } else {
            EXPECT_EQ(mtGetRandomSeed(), want) << "person " << c.person << ": one draw";
        }
    }
}

// The scorer's run-off wait (seconds and frames while he is inside the
// touch lines) is counted by the program alone: through the person step,
// which lowers its own countdowns after the handler, it lasts its frames.
TEST(OffsidePlayers, TheScorersWaitLastsItsFramesThroughThePersonStep) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    const int k = 9;
    SetPieceKicker = k;
    PersonRecord& p = mtPersons[k];
    struct Case {
        uint8_t seconds, frames;
    } cases[] = {{1, 30}, {2, 0}, {0, 7}};
    for (const Case& c : cases) {
        p.actionState = ACT_81_OFFSIDE_PLAYER;
        p.actionStep = 2;
        p.pos[0] = 0.0f;
        p.pos[2] = 0.0f;
        p.targetX = 12000.0f;
        p.targetZ = 7449.0f;
        p.sceneTimer = c.seconds;
        p.sceneWait = c.frames;
        const uint32_t want = uint32_t(c.seconds) * mtFramesPerSecond + c.frames;
        uint32_t n = 0;
        while ((p.sceneTimer || p.sceneWait) && n < 1000) {
            p.pos[2] = 0.0f;  // held inside the touch lines
            taiStepPerson(k);
            n++;
        }
        EXPECT_EQ(n, want) << int(c.seconds) << " s " << int(c.frames) << " frames";
        EXPECT_EQ(p.actionStep, 2);
    }
}

struct FlagRun {
    uint32_t frames = 0;
    bool raised = false;        // the assistant stood with his flag
    bool dressedAssistant = false;
    int playersIn81 = 0;        // most players seen in state 81 in one frame
    bool scorerRanOff = false;  // the scorer reached his run (step 2)
};

// The object carries the official's look block and nothing of his profile.
bool looksLike(const EngineObject* o, int official) {
    EngineObject want{};
    taiSetOfficialLookParams(&want, official);
    return o && std::memcmp(o->params, want.params, OBJ_PARAM_BYTES) == 0;
}

// Profiles that would show if the dressing read past the look blocks.
struct MarkedProfiles {
    MarkedProfiles() {
        for (int n = 0; n < 3; n++) std::memset(recGetOfficialProfile(n), 0x77, sizeof OfficialSlot::profile);
    }
    ~MarkedProfiles() {
        for (int n = 0; n < 3; n++) std::memset(recGetOfficialProfile(n), 0, sizeof OfficialSlot::profile);
    }
};

FlagRun playFlagScene(int situation) {
    FlagRun r;
    MatchRun run;
    mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
    mtSetSeqState(SEQ_2_STEP, 0);
    const EngineObject* o = mtPersons[0].motion ? mtPersons[0].motion->object : nullptr;
    for (; r.frames < 4000 && mtGetSeqState(SEQ_1_SITUATION) == situation; r.frames++) {
        c9MatchFrame(run);
        // The camera director runs the scene camera's modes (19 to 21).
        scrCamModeStep(mtGetCameraMode());
        const PersonRecord& a = mtPersons[0];
        if ((a.actionState == ACT_81_OFFSIDE_PLAYER && a.actionStep == 16) || (a.actionState == ACT_71_REACTION && a.actionStep == 12)) r.raised = true;
        if (looksLike(o, 1) || looksLike(o, 2)) r.dressedAssistant = true;
        int n = 0;
        for (int i = 1; i <= 22; i++) n += mtPersons[i].actionState == ACT_81_OFFSIDE_PLAYER;
        if (n > r.playersIn81) r.playersIn81 = n;
        const PersonRecord& k = mtPersons[SetPieceKicker];
        if (k.actionState == ACT_81_OFFSIDE_PLAYER && k.actionStep == 2) r.scorerRanOff = true;
    }
    return r;
}

void expectHandedBack(const FlagRun& r, const char* what) {
    EXPECT_LT(r.frames, 4000u) << what << ": the scene ends (step " << int(mtGetSeqState(SEQ_2_STEP)) << ", camera " << int(mtGetCameraMode()) << ")";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_11_REPLAY) << what;
    EXPECT_EQ(mtReplayKind, 1) << what;
    EXPECT_EQ(mtReplayReturn[0], SIT_12_FOUL_STOPPAGE) << what << ": the replay comes back to the free kick";
    EXPECT_EQ(mtReplayReturn[1], 2) << what;
    EXPECT_EQ(mtPersons[0].actionState, ACT_224_REFEREE) << what << ": the referee stands again";
    const EngineObject* o = mtPersons[0].motion ? mtPersons[0].motion->object : nullptr;
    if (o) {
        EXPECT_TRUE(looksLike(o, 0)) << what << ": dressed as the referee again";
        EXPECT_NE(mtPersons[0].motion->active, 0) << what << ": and shown";
    }
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        if (p.actionState == ACT_255_INACTIVE) continue;
        EXPECT_EQ(p.actionState, ACT_0_STAND) << what << ": person " << i << " back in the match's states";
    }
}

TEST(OffsideFlag, TheDisallowedGoalSceneRaisesTheFlagAndHandsBackToTheReplay) {
    const MarkedProfiles marked;
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    SetPieceKicker = 9;
    mtPersons[9].pos[0] = 9000.0f;
    mtPersons[9].pos[2] = 1500.0f;  // x times z above 0: variant 0 or 1
    refOffside.savedLineX = 7000.0f;
    const FlagRun r = playFlagScene(SIT_23_POST_STOPPAGE_SCENE);
    EXPECT_TRUE(r.scorerRanOff);
    EXPECT_GE(r.playersIn81, 10) << "the settled players react";
    EXPECT_TRUE(r.raised) << "the assistant was shown with his flag";
    expectHandedBack(r, "situation 23");
}

TEST(OffsideFlag, TheShortSignalSceneRaisesTheFlagAndHandsBackToTheReplay) {
    const MarkedProfiles marked;
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    SetPieceKicker = 9;
    refOffside.savedLineX = -4000.0f;
    const FlagRun r = playFlagScene(SIT_27_RANDOM_POST_STOPPAGE);
    EXPECT_TRUE(r.raised);
    EXPECT_EQ(r.playersIn81, 0) << "the players play on underneath";
    expectHandedBack(r, "situation 27");
}

}  // namespace
