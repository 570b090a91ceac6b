// A whole match on the default data folder: the scenes find their data. The
// foul stoppage stages its cut-scene and plays it to its end, the goal
// scene loads its celebration's motion set, and nobody stands frozen.
#include <gtest/gtest.h>

#include "match/core/level.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/teamai/goalline.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/scenefiles.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "matchrun_stats.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "support/longclaim.h"

namespace {

struct Seen {
    int cutScenesStaged = 0, cutScenesEnded = 0;  // foul stoppages past their stage and fade-out steps
    int cutSceneKind = 0;                          // the first staged one's kind
    int handedOnTo = -1;                           // the situation after that one
    int celebrationsWanting = 0;                   // goal scenes whose celebration has a motion set
    int celebrationsLoaded = 0;                    // and of them those whose set arrived in slot 5
    int goals = 0;
    int ownGoals = 0;                              // goals of them a side scored against itself
    bool fullTime = false;
    double longestStill = 0.0;
};

// The first match of a range at the computer level of a new game's settings
// that stages one foul cut-scene, of a free kick the referee runs in to (kind
// 9; a carded foul's scene is another), and scores a goal, none of them an
// own goal (not celebrated, so it loads no motions), one of whose
// celebrations wants a motion set of its own (some, such as 14 and 15 of a
// first goal, play on the match's motions and load none). Seeds 70-190 ->
// 200-260: once a foul's injured victim stayed down for treatment and a held
// play kept the stoppage's armed byte, 164 was the one of 70-190 with the
// scene and a goal, and its first goal's celebration (14) wants no motions;
// of 1-260 only 236 shows the event. Seeds 200-260 -> 261-320: once the
// run touches with no direction held leaned on the facing's octant, none of
// 200-260 showed it (82, 179 and 262 are the first that do of 1-120,
// 121-240 and 261-380). Seeds 261-320 -> 201-330: once the guarded runs took
// the turn out of a run, none of 261-320 (nor of 371-420) showed it; 224 and
// 246 of 201-260 and 325 of 321-370 do.
// A foul is punished with a free kick to which the referee runs in
// (cut-scene kind 9). The referee shows no card in these matches yet: the
// card scenes' own tests stage one.
Seen playSeed(uint32_t seed) {
    Seen s;
    // The data folder the tools write, with the match's scene file table.
    c9MatchStart(0, 1, &generatedSceneFiles());
    scrInstallDefaultSceneFiles();
    LevelSetting = 2;
    mtSetRandomSeed(seed);
    MatchFigures f;
    msReset(f);
    MatchRun run;
    int lastStep = -1;
    bool inGoal = false, counted = false, watching = false, ownGoal = false;
    // The set the goal scene's celebration wants, read once its first step
    // has chosen it (later steps clear the celebration head).
    uint32_t wanted = SCENE_MOTIONS_NONE;
    bool chosen = false;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0);
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(f);
        const int sit = mtGetSeqState(SEQ_1_SITUATION), step = mtGetSeqState(SEQ_2_STEP);
        if (sit == SIT_6_FOUL_WHISTLE) {
            if (step != lastStep && step == 4 && FoulSceneState.kind) {
                if (!s.cutScenesStaged) s.cutSceneKind = FoulSceneState.kind, watching = true;
                s.cutScenesStaged++;
            }
            if (step != lastStep && step == 6 && lastStep == 5) s.cutScenesEnded++;
            lastStep = step;
        } else {
            if (watching) s.handedOnTo = sit, watching = false;
            lastStep = -1;
        }
        if (sit == SIT_7_SCRIPTED_STOPPAGE) {
            if (!chosen && step > 0) {
                wanted = CelebrationState.sceneMotionFile;
                chosen = true;
                if (wanted < SCENE_MOTIONS_NONE) s.celebrationsWanting++;
            }
            const uint32_t set = wanted;
            if (!counted && set < SCENE_MOTIONS_NONE && set < MOTION_FILE_TABLE &&
                resGetLoadedFileId(5) == sysMotionBankFileId(int(set))) {
                s.celebrationsLoaded++;
                counted = true;
            }
            if (!inGoal) ownGoal = false;
            if (OwnGoalFlag && !ownGoal) s.ownGoals++, ownGoal = true;
            inGoal = true;
        } else if (inGoal) {
            inGoal = counted = chosen = false;
            wanted = SCENE_MOTIONS_NONE;
        }
    }
    s.fullTime = run.fullTime;
    s.goals = int(f.side[0].goals + f.side[1].goals);
    int who = 0;
    s.longestStill = msLongestOutfieldStill(f, &who);
    return s;
}

// The match is searched for: a foul cut-scene of kind 9 staged once in a
// match that scores (without an own goal) is rare, and moved by every change
// of play: since the header's jump and the receives on the run were mended
// none of 960-1089 serves and 1107 is the first from 1090, so the search
// starts at 1090 (it started at 650 until the guarded runs forward and half
// turned kept their run and the move driver's cruise step ran under its end
// routine, then at 840, and at 960 once the forward walk went under its
// hand-over to the run).
TEST(SceneData, AWholeMatchPlaysItsFoulCutSceneToTheEndAndLoadsItsCelebrations) {
    C9_LONG_CLAIM();
    const auto found = firstSeedWith(1090, 1219, playSeed, [](const Seen& m) {
        return m.cutScenesStaged == 1 && m.cutSceneKind == 9 && m.goals >= 1 && m.ownGoals == 0 &&
               m.celebrationsWanting >= 1;
    });
    ASSERT_TRUE(found.found()) << found.none() << " stages one foul cut-scene and scores a goal";
    SCOPED_TRACE(found.trace());
    const Seen& s = found.results[0];
    EXPECT_TRUE(s.fullTime);
    EXPECT_EQ(s.cutScenesStaged, 1);
    EXPECT_EQ(s.cutScenesEnded, 1);  // through its fade-out to the finish
    EXPECT_EQ(s.cutSceneKind, 9);
    EXPECT_EQ(s.handedOnTo, SIT_2_FREE_KICK);
    ASSERT_GE(s.goals, 1);
    EXPECT_EQ(s.celebrationsLoaded, s.celebrationsWanting) << "each goal's celebration loads the motions it wants";
    EXPECT_LT(s.longestStill, 20.0);
}



}  // namespace
