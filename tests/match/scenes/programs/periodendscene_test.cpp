// The period-end scene: the result it reads, the reactions it gives each
// side, the scene it plays and where it hands the match on.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <vector>

#include "match/camera/records/records.h"
#include "match/core/hud.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/periodendreactions.h"
#include "match/setpiece/restart.h"
#include "support/match.h"

namespace {

struct Setting {
    uint8_t period = 1;
    uint8_t kind = 3;  // the period-end outcome the scene starts from
    uint8_t score0 = 0, score1 = 0;
    bool forced = false;
    uint8_t forcedWinner = 0;  // 1: side 1 wins
    int conditionSide = -1;    // the side whose tie record (condition 0) is active
    bool twoLeg = false;
    bool noPersonal = false;
};

void apply(const Setting& s) {
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    std::memset(&mtSideConfig, 0, sizeof mtSideConfig);
    PeriodEndWork.kind = s.kind;
    mtPeriod = s.period;
    recGetTeamRecord(0)->goals = s.score0;
    recGetTeamRecord(1)->goals = s.score1;
    mtForcedResultFlag = s.forced ? 1 : 0;
    mtForcedWinner = s.forcedWinner;
    MatchNoPersonalCelebration = s.noPersonal ? 1 : 0;
    if (s.conditionSide >= 0) {
        // A knockout tie: the side's record wins when it leads on aggregate.
        mtSideConfig.mode = 2;
        mtSideConfig.rules.tie.records[s.conditionSide].kind = 2;
        mtSideConfig.rules.tie.records[s.conditionSide].condA = 1;
        mtSideConfig.rules.tie.twoLeg = s.twoLeg ? 1 : 0;
        mtSideConfig.rules.tie.firstLegPlayed = 1;
    }
}

void clearSetting() {
    apply(Setting{});
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
}

// Classification, reaction codes, the motion set's masks and the length,
// as the run's sub-states 0 and 1 take them in turn.
TEST(PeriodEnd, ResultKindsReactionCodesAndSceneLengths) {
    struct Case {
        const char* what;
        Setting s;
        uint8_t kind, deciding, code0, code1, heading;
        uint32_t routineMask;  // of the motion set chosen (0 none)
        bool setReady;         // nothing to load, or nothing wanted
        uint32_t seconds;
    } cases[] = {
        {"half-time: kind 0, both sides 2", {0, 5, 1, 0}, 0, 2, 2, 2, 4, 0x1e00, false, 16},
        {"extra time next: as half-time", {1, 6, 1, 1}, 0, 2, 2, 2, 4, 0x1e00, false, 16},
        {"kind 0 in the last period heads to the places, 10 s", {2, 4, 0, 0}, 0, 2, 2, 2, 5, 0x1e00, false, 10},
        {"a forced result: kind 2, codes 14, no set, 10 s", {1, 0, 3, 0, true, 1}, 2, 2, 14, 14, 4, 0, true, 10},
        {"full time, side 0 wins", {1, 0, 2, 1}, 1, 2, 3, 4, 4, 0x1e3f, false, 20},
        {"full time, side 1 wins", {1, 1, 0, 2}, 1, 2, 4, 3, 4, 0x1e3f, false, 20},
        {"full time level", {1, 3, 1, 1}, 1, 2, 5, 5, 4, 0x1e3f, false, 20},
        {"no personal celebration: the short scene", {1, 3, 1, 1, false, 0, -1, false, true}, 1, 2, 5, 5, 4, 0x1e3f, false, 16},
        {"side 1 met its condition 0: code 8, 22 s", {1, 1, 0, 2, false, 0, 1}, 3, 1, 14, 8, 4, 0, false, 22},
        {"side 0 met it in a two-leg tie: the other side 6", {1, 0, 1, 0, false, 0, 0, true}, 3, 0, 8, 6, 4, 0, false, 22},
    };
    for (const Case& c : cases) {
        apply(c.s);
        mtRandomReset();
        scrPeriodEndClassify();
        scrPeriodEndReactions();
        scrPeriodEndReactionSet();
        scrPeriodEndLength();
        const PeriodEndWorkRecord& w = PeriodEndWork;
        EXPECT_EQ(w.resultKind, c.kind) << c.what;
        EXPECT_EQ(w.decidingSide, c.deciding) << c.what;
        EXPECT_EQ(w.reaction[0], c.code0) << c.what;
        EXPECT_EQ(w.reaction[1], c.code1) << c.what;
        EXPECT_EQ(w.heading[0], c.heading) << c.what;
        EXPECT_EQ(w.heading[1], c.heading) << c.what;
        if (c.routineMask) {
            EXPECT_EQ(w.routineMask, c.routineMask) << c.what;
        }
        EXPECT_EQ((w.flags & PE_FLAG_SET_READY) != 0, c.setReady) << c.what;
        EXPECT_EQ(w.length, 60u * c.seconds) << c.what;
    }
    clearSetting();
}

// Condition 0 met: code 8 takes one of the three sets 150-152 by the draw;
// the set decides the masks the players' reactions read.
TEST(PeriodEnd, DecidedSideTakesOneOfThreeMotionSets) {
    bool seen[3] = {};
    for (uint32_t seed = 1; seed < 200; seed++) {
        apply({1, 0, 1, 0, false, 0, 0});
        mtSetRandomSeed(seed);
        scrPeriodEndClassify();
        scrPeriodEndReactions();
        const uint32_t before = mtGetRandomSeed();
        scrPeriodEndReactionSet();
        EXPECT_NE(mtGetRandomSeed(), before) << "one draw for the set";
        ASSERT_GE(PeriodEndWork.motionSet, 150u);
        ASSERT_LE(PeriodEndWork.motionSet, 152u);
        const uint32_t want[3] = {0x54040, 0x68040, 0x2c040};
        EXPECT_EQ(PeriodEndWork.routineMask, want[PeriodEndWork.motionSet - 150]);
        EXPECT_EQ(PeriodEndWork.actionMask, 0xfu);
        EXPECT_EQ(PeriodEndWork.variantMask, PeriodEndWork.motionSet == 151 ? 0x40000u : 0u);
        seen[PeriodEndWork.motionSet - 150] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    clearSetting();
}

TEST(PeriodEnd, WinnerSideOnlyForAHumanSideThatDecidedIt) {
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    PeriodEndWork.resultKind = 3;
    PeriodEndWork.decidingSide = 1;
    PeriodEndWork.humanSides = 2;
    EXPECT_EQ(scrPeriodEndWinnerSide(), 2);
    PeriodEndWork.humanSides = 1;
    EXPECT_EQ(scrPeriodEndWinnerSide(), 0) << "the computer's side decided it";
    PeriodEndWork.humanSides = 3;
    PeriodEndWork.resultKind = 1;
    EXPECT_EQ(scrPeriodEndWinnerSide(), 0) << "no condition decided it";
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
}

// The camera director's view of a person: a reaction's id, a routine's kind,
// or the plain walk.
TEST(PeriodEnd, PersonShotNamesTheReactionOrTheRoutine) {
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
    std::memset(SceneActors, 0, sizeof SceneActors);
    int kind = -1, value = -1;
    SceneActors[4].role = 37;
    scrPeriodEndPersonShot(4, &kind, &value);
    EXPECT_EQ(kind, 50);
    EXPECT_EQ(value, 37);
    SceneActors[4].role = 74;
    scrPeriodEndPersonShot(4, &kind, &value);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(value, 73);
    SceneActors[4].work84 = 2;
    PeriodEndWork.slot[1].state = 1;
    PeriodEndWork.slot[1].kind = 7;
    scrPeriodEndPersonShot(4, &kind, &value);
    EXPECT_EQ(kind, 90);
    EXPECT_EQ(value, 0x107);
    PeriodEndWork.slot[1].state = 0;
    scrPeriodEndPersonShot(4, &kind, &value);
    EXPECT_EQ(kind, 0) << "a routine still gathering";
    SceneActors[0].role = 37;
    scrPeriodEndPersonShot(0, &kind, &value);
    EXPECT_EQ(kind, 0) << "the referee";
    std::memset(SceneActors, 0, sizeof SceneActors);
    std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
}

// A match stopped in open play, the period just ended.
void startScene(const Setting& s) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    apply(s);
    mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
}

struct SceneTrace {
    uint32_t frames = 0;
    uint32_t firstInReactions[23] = {};  // frame a player entered state 46, 0 never
    std::vector<uint32_t> seeds;
    std::vector<float> xs;
    bool captionBegun = false, captionDone = false;
    bool stepSeen[0x70] = {};  // steps of the reactions any player stood at
};

SceneTrace runScene(uint32_t cap) {
    SceneTrace t;
    MatchRun run;
    while (t.frames < cap && mtGetSeqState(SEQ_1_SITUATION) == SIT_10_SCRIPTED_RESTART) {
        c9MatchFrame(run);
        t.frames++;
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            if (p.actionState != ACT_46_PERIOD_END_REACTION) continue;
            if (!t.firstInReactions[i]) t.firstInReactions[i] = t.frames;
            if (p.actionStep < 0x70) t.stepSeen[p.actionStep] = true;
        }
        const uint32_t w37 = mtHudWord(37);
        if (w37 & (1u << 6)) t.captionBegun = true;
        if (w37 & (1u << 4)) t.captionDone = true;
        t.seeds.push_back(mtGetRandomSeed());
        t.xs.push_back(mtPersons[7].pos[0] + mtPersons[18].pos[2]);
    }
    return t;
}

// Half-time from its whistle to the highlights: every player is handed to
// his reactions, the caption runs, the scene lasts its 16 seconds and a fade,
// and everybody stands, hidden, at the end.
TEST(PeriodEndScene, HalfTimeRunsToTheHighlights) {
    startScene({0, 5, 1, 0});
    // The scene's draws from seed 4: on some seeds every player comes to a
    // stand before his delay runs out, so none is handed over on his first
    // strides; 18 of seeds 1-40 show one, and when a change of play has seed
    // 4 stop showing one, take another of them.
    mtSetRandomSeed(4);
    const SceneTrace t = runScene(60 * 40);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_14_HIGHLIGHTS) << "after " << t.frames << " frames";
    EXPECT_EQ(PeriodEndWork.resultKind, 0);
    EXPECT_GT(t.frames, 60u * 16);
    EXPECT_LT(t.frames, 60u * 16 + 200) << "the length and the fade out";
    for (int i = 1; i <= 22; i++) {
        EXPECT_GT(t.firstInReactions[i], 0u) << "player " << i;
        EXPECT_LE(t.firstInReactions[i], 60u * 4 + 10) << "player " << i << " waited past four seconds";
        EXPECT_EQ(mtPersons[i].motion->motionId, MOTION_STAND) << "player " << i;
    }
    EXPECT_FALSE(t.captionBegun) << "the result caption only when the match is decided";
    // The players wait out their first strides, then walk the way their
    // side heads and react on the way.
    EXPECT_TRUE(t.stepSeen[1]);
    EXPECT_TRUE(t.stepSeen[20] || t.stepSeen[21]);
    EXPECT_TRUE(t.stepSeen[17] || t.stepSeen[18]);
    EXPECT_TRUE(t.captionDone);
    EXPECT_EQ(PeriodEndWork.subState, 0);
}

// A forced result: everyone in at once, no caption, ten seconds.
TEST(PeriodEndScene, ForcedResultIsShortAndHasNoCaption) {
    startScene({1, 0, 0, 0, true, 0});
    const SceneTrace t = runScene(60 * 40);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_14_HIGHLIGHTS);
    EXPECT_EQ(PeriodEndWork.resultKind, 2);
    EXPECT_LT(t.frames, 60u * 10 + 200);
    for (int i = 1; i <= 22; i++) EXPECT_LE(t.firstInReactions[i], 3u) << "player " << i;
    EXPECT_FALSE(t.captionBegun);
    clearSetting();
}

TEST(PeriodEndScene, OnceDoneForTheMatchTheSceneDoesNothing) {
    startScene({0, 5, 0, 0});
    MatchResultSceneDone = 1;
    const SceneTrace t = runScene(300);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0) << "never started";
    MatchResultSceneDone = 0;
}

// The same start and seed give the same scene, draw for draw.
TEST(PeriodEndScene, ASeededSceneReplaysTheSameTrace) {
    startScene({1, 0, 2, 0});
    const SceneTrace a = runScene(60 * 40);
    startScene({1, 0, 2, 0});
    const SceneTrace b = runScene(60 * 40);
    ASSERT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.seeds, b.seeds);
    EXPECT_EQ(a.xs, b.xs);
    EXPECT_GT(a.seeds.front(), 0u);
    EXPECT_NE(a.seeds.front(), a.seeds.back()) << "the reactions draw as they go";
    EXPECT_TRUE(a.captionBegun) << "full time shows the result caption";
}

// The hand-over after the highlights: the result hook runs, the scene marks
// itself done for the match.
TEST(PeriodEndScene, HandOverMarksTheResultSceneDone) {
    startScene({1, 0, 1, 0});
    mtSetSeqState(SEQ_2_STEP, 2);
    MatchRun run;
    c9MatchFrame(run);
    EXPECT_EQ(MatchResultSceneDone, 1u);
    MatchResultSceneDone = 0;
}

// A whole headless match: each half ends in the scene, played from the
// referee's whistle to its hand-over to the highlights (its length and the
// fade out, every player handed to his reactions on the way); half-time
// then leads to the second half's kick-off, full time ends the match.
// Seed 15: the reset's seed (0) showed it until the run turns kept the
// runner's pace and the carry's touches their own words, when a goal in its
// second half gave a second kick-off; then 2 (of 15 in 0-20: 2, 4, 5, 7, 8,
// 9 and 11-20); then 3 (of 2-15 all but 2 and 13) once a chaser's settled
// chase choice ran out, when seed 2 scored in its second half; then 5 (of
// 0-20 all but 3, 4 and 17) once the keeper's readings and the last-man
// bytes were built, when seed 3 scored in its second half; then 7 (of 0-20
// all but 5, 6, 12, 14 and 18) once the shot and keeper tests were built,
// when seed 5 scored in its second half; then 8 (of 0-12 all but 7) once a
// running person played a ground ball on the run, when seed 7 scored in its
// second half; then 9 (of 0-20 all but 8, 14, 16 and 20) once the guarded
// runs kept their run and the move driver's cruise step ran under its end
// routine, when seed 8 scored in its second half; then 10 (of 0-20 all but
// 3, 7, 8 and 9) once every play situation's pickers waited for its first
// threat ratings, when seed 9 scored in its second half; then 12 (of 11-16:
// 12, 13 and 14) once the restart takers came from the side's set-piece
// roles, when seed 10 scored in its second half; then 13 (of 13-15) once the
// keeper's loose-ball threat was picked by the ball, when seed 12 scored in
// its second half; then 14 (of 14-18 all but 17) once the keepers stayed at
// their places until a free kick was taken, when seed 13 scored in its
// second half; then 15 (of 15-24 all) once a restart's hidden walk to the
// places ran in a few frames, when seed 14 scored in its second half; then
// 16 once the header's jump and the receives on the run were mended, when
// seed 15 scored in its second half.
TEST(PeriodEndInMatch, EachHalfPlaysTheSceneToItsHandOver) {
    c9MatchStart(0, 1);
    mtSetRandomSeed(16);
    MatchRun run;
    struct End {
        uint32_t frames = 0;    // frames the match stood in the scene
        uint32_t length = 0;    // the scene's length in frames
        uint32_t inReactions = 0;
        bool timeWasUp = false;
        bool toHighlights = false;
        bool countedThere = false;  // the period counted as ended on that frame
    };
    std::vector<End> ends;
    uint32_t kickoffsAfterHalfTime = 0;
    uint32_t last = mtGetSeqState(SEQ_1_SITUATION);
    while (!run.fullTime && run.frames < 80000) {
        const uint32_t ended = run.periodsEnded, kickoffs = run.kickoffs;
        c9MatchFrame(run);
        const uint32_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (sit == SIT_10_SCRIPTED_RESTART && last != SIT_10_SCRIPTED_RESTART) {
            ends.push_back(End{});
            ends.back().timeWasUp = mtRegularTimeOver && mtRemainingTicks == 0 && mtAddedTicks == 0;
        }
        if (!ends.empty() && sit == SIT_10_SCRIPTED_RESTART) {
            End& e = ends.back();
            e.frames++;
            uint32_t n = 0;
            for (int i = 1; i <= 22; i++) n += mtPersons[i].actionState == ACT_46_PERIOD_END_REACTION;
            if (n > e.inReactions) e.inReactions = n;
        }
        if (!ends.empty() && last == SIT_10_SCRIPTED_RESTART && sit != SIT_10_SCRIPTED_RESTART) {
            End& e = ends.back();
            e.toHighlights = sit == SIT_14_HIGHLIGHTS;
            e.countedThere = run.periodsEnded == ended + 1;
            e.length = PeriodEndWork.length;
        }
        if (ends.size() == 1 && mtPeriod == 1 && run.kickoffs != kickoffs) kickoffsAfterHalfTime++;
        last = sit;
    }
    ASSERT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    ASSERT_EQ(ends.size(), 2u);
    for (size_t k = 0; k < ends.size(); k++) {
        const End& e = ends[k];
        EXPECT_TRUE(e.timeWasUp) << "period " << k;
        EXPECT_TRUE(e.toHighlights) << "period " << k;
        EXPECT_TRUE(e.countedThere) << "period " << k;
        EXPECT_GE(e.length, 60u * 10) << "period " << k;
        EXPECT_GT(e.frames, e.length) << "period " << k << ": the scene plays its length and fades out";
        EXPECT_LT(e.frames, e.length + 240) << "period " << k;
        EXPECT_EQ(e.inReactions, 22u) << "period " << k;
    }
    EXPECT_EQ(kickoffsAfterHalfTime, 1u) << "the second half kicks off once";
}

}  // namespace
