// The goal call: what the goal record keeps of a goal, the condition bits
// the groups are asked with, and which groups a goal's nodes ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrases.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "database/database.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/squad.h"
#include "match/core/situation.h"
#include "match/teamai/goalline.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/paths.h"
#include "support/reset.h"

namespace {

// Runs the goal watcher tick by tick over match state set by hand and compares the phrase groups
// it asks for, through the clip each group queues, with the expected order. The fixture rebuilds
// the shared work area, scheduler, phrase table and random seed for each test, since nearly all
// the state is global. Other tests skip the ticks and call the analysis of the play history or the
// bit builders directly, then look at the record or at the bits turned on. The bit tables start
// each case from one plain goal and change a few facts of it. The last tests check match getters,
// the match context and event predicates without the fixture.
constexpr uint32_t kGroups[] = {CMT_GROUP_OPENING, CMT_GROUP_MAIN, CMT_GROUP_AFTER, CMT_GROUP_OWN_GOAL,
                                CMT_GROUP_UNCOUNTED};
// Each group of the fixture says one clip of its own.

struct GoalCall : ::testing::Test {
    // Memory for database block 0 during a test. It belongs to the fixture, so the global pointer
    // must go back to the saved one before the fixture dies, or it would dangle.
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    CmtNode* watch = nullptr;
    // The order matters: the block is in place before the sound options are written, and the work
    // area is cleared before anything is built in it.
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        savedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = block.data();
        dbGetSoundOptions()[1] = 2;  // commentary level 2
        mtDoubleStepByte = 0;
        cmtSpeechSet = 0;
        cmtSpeechQueueClear();
        cmtLastGroupReset();
        cmtStateClear();
        // A fixed seed gives every run the same draws; a test that needs other draws seeds again
        // after SetUp.
        cmtRandSeed(7);
        // The node pool and the records lie inside CmtWork, so this clearing must come before the
        // scheduler takes the pool and before the watcher is created; done later it would wipe
        // live nodes.
        std::memset(&CmtWork, 0, sizeof CmtWork);
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        cmtContextBuild(&CmtWork.context);
        cmtGoalRecordInit(&CmtWork.goal);
        // The standing takes the kind of match from the context, so the context has to be built
        // first.
        cmtStandingReset(&CmtWork.standing, 1, int(CmtWork.context.kind));
        // Goal, standing and context fill the first three links and the rest start null. The time
        // marks are not linked here; the test that reads the clock adds them itself.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.goal, &CmtWork.standing, &CmtWork.context};
        watch = cmtGoalWatchCreate(links);
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        // Persons 0 to 11 get side 0 and those from 12 on side 1. So scorers 9 and 4 belong to
        // side 0 and scorer 15 to side 1.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
    }
    // Also called in the middle of a test that needs a fresh start. It must run before another
    // SetUp, because SetUp would otherwise save the fixture's own block as the one to restore.
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    // Sets who scored and how, then enters the situation. The goals in recTeams are left alone: a
    // test raises them first for a goal that counts, and leaves them for one that does not count
    // yet.
    static void goalBy(int scorer, int ownGoal, uint8_t situation = SIT_7_SCRIPTED_STOPPAGE) {
        SetPieceKicker = uint8_t(scorer);
        OwnGoalFlag = uint8_t(ownGoal);
        mtSetSeqState(SEQ_1_SITUATION, situation);
    }
};

// Follows one counted goal from its first tick to the wait for the next. The first tick may say
// the opening only; the main call and the remark must both come within the next thirty, in that
// order and once each.
TEST_F(GoalCall, ACountedGoalIsOpenedCalledAndRemarkedOnOnce) {
    recTeams[0].goals = 1;
    goalBy(9, 0);
    const std::vector<uint32_t> first = said(1);
    EXPECT_EQ(first, (std::vector<uint32_t>{CMT_GROUP_OPENING})) << "the opening line at once";
    EXPECT_EQ(cmtStateGet(CMT_STATE_GOAL), 1);
    EXPECT_EQ(CmtWork.goal.side, 0);
    EXPECT_EQ(CmtWork.goal.scorer, 9);
    const std::vector<uint32_t> rest = said(30);
    EXPECT_EQ(rest, (std::vector<uint32_t>{CMT_GROUP_MAIN, CMT_GROUP_AFTER})) << "the main call, then the remark";
    // The scene ends: the watcher waits for the next goal.
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    // A few ticks let the watcher see that the situation has changed. The goal state drops to 0
    // while the record still holds called as 1, so the end of the scene does not wipe the record.
    said(3);
    EXPECT_EQ(cmtStateGet(CMT_STATE_GOAL), 0);
    EXPECT_EQ(CmtWork.goal.called, 1);
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_GOAL_WATCH, cmtGoalWatch));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch)) << "the kick-off after the goal is awaited";
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICKOFF), 1);
    // The score is still 1 and the scorer is still set, so silence here shows that a goal already
    // called is not called again.
    EXPECT_TRUE(said(10).empty()) << "no goal, nothing said";
}

// On the game's own English script: a goal that makes it 2-1 is called with
// one of the opening's cries, then the main call names the scorer and the
// score. The main call picks one of its lines by chance, so a few of the
// commentator's draws are tried for the one that names him.
TEST_F(GoalCall, TheScriptCallsGoalTheScorersNameAndTheScore) {
    std::ifstream f(c9BuildPath("/dat/phrases.bin"), std::ios::binary);
    // The whole script is held in memory here and outlives the loop, which loads it again from the
    // same bytes for every draw.
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(f), {}};
    std::map<std::string, int32_t> clipOf;
    std::ifstream list(c9BuildPath("/dat/speech/e_clips.txt"));
    // Each line of the list is a hexadecimal clip number, a tab and the text said. strtoul stops
    // at the tab, so the line needs no cutting, and emplace leaves an earlier entry as it is.
    for (std::string line; std::getline(list, line);) {
        const size_t tab = line.find('\t');
        // A text said in two forms (the scores) keeps its first clip.
        if (tab != std::string::npos) clipOf.emplace(line.substr(tab + 1), int32_t(std::strtoul(line.c_str(), nullptr, 16)));
    }
    // Checked before the lookups below, because operator[] on a map enters a missing text with
    // clip 0 instead of failing. A list that cannot be opened leaves the map empty and stops the
    // test here.
    ASSERT_TRUE(clipOf.count("Goal!") && clipOf.count("scores!") && clipOf.count("2 1"));
    const std::vector<int32_t> cries = {clipOf["Goal!"], clipOf["It is in!"], clipOf["Goal, goal!"]};
    constexpr int32_t kName = 0x21946;  // the scorer's recorded family name
    // The slot differs from the person's number, so a lookup by the wrong one of the two would not
    // read the name words filled in below.
    constexpr int kScorer = 9, kSlot = 8;
    bool named = false;
    // Seeds 1 to 40 are tried in turn and the loop ends at the first one whose lines contain the
    // name.
    for (uint32_t draw = 1; draw <= 40 && !named; draw++) {
        // Every draw needs a match in which no goal has been called yet. The pair is balanced with
        // the framework's own calls: its SetUp is closed here, and its TearDown closes the last
        // SetUp made in the loop.
        TearDown();
        SetUp();
        // SetUp has loaded the small test table, which must go before the real script is loaded.
        // The seed is also set after SetUp, which puts its own seed in place.
        cmtPhraseFileUnload();
        ASSERT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 1);
        cmtRandSeed(draw);
        mtPersons[kScorer].squadSlot = kSlot;
        // All the words of the slot get the same clip, so the name is recognised whichever of its
        // recorded forms the line picks.
        for (int w = 0; w < CMT_NAME_WORDS; w++) cmtNameClips[0][kSlot][w] = kName;
        LastToucherHistory[0] = kScorer;
        recTeams[0].goals = 2;
        recTeams[1].goals = 1;
        goalBy(kScorer, 0);
        std::vector<int32_t> clips;
        // The queue is emptied by hand after each tick, so clips are gathered in the order they
        // were queued, across all forty ticks.
        for (int t = 0; t < 40; t++) {
            cmtSchedTick();
            CmtSpeechQueue& q = cmtSpeechQueue;
            // The queue is a ring: the read index wraps at CMT_SPEECH_ENTRIES and count tells how
            // many entries are left. q is a reference, so the loop really uses the queue up. Only
            // entries whose command is 0 give a clip.
            for (; q.count > 0; q.count--, q.readIndex = (q.readIndex + 1) % CMT_SPEECH_ENTRIES)
                if (q.entries[q.readIndex].command == 0) clips.push_back(q.entries[q.readIndex].clip);
            cmtSpeechQueueClear();
        }
        const auto at = std::find(clips.begin(), clips.end(), kName);
        // This draw picked a line without the name, so there is nothing to compare; go on to the
        // next seed.
        if (at == clips.end()) continue;
        named = true;
        ASSERT_FALSE(clips.empty());
        EXPECT_NE(std::find(cries.begin(), cries.end(), clips[0]), cries.end()) << "the opening cry first";
        // The name, the verb and the score must all be there before at[1] and at[2] are read, or
        // the reads would run past the end.
        ASSERT_GE(clips.end() - at, 3);
        EXPECT_EQ(at[1], clipOf["scores!"]) << "draw " << draw;
        EXPECT_EQ(at[2], clipOf["2 1"]) << "the score, the leader first";
        // Scores are numbered with the leader's goals first: 0 0, 1 0, 1 1, 2 0, 2 1 and so on.
        // For 2 1 that is 2 * 3 / 2 = 3, plus 1, so the clip is the fourth after the base.
        EXPECT_EQ(at[2], 0x20ADF + 3 + 1) << "the first score form: its base, a(a + 1) / 2, then b";
    }
    // Without this the test would pass with nothing compared if all forty draws left the name out.
    EXPECT_TRUE(named) << "no draw named the scorer";
}

// The first tick says the opening and its result is dropped. The next five ticks must be silent
// and the one after them, the seventh, must bring the main call. Scorer 15 also makes this the
// check for a goal of side 1.
TEST_F(GoalCall, TheMainCallWaitsForTheOpeningToBeSaid) {
    recTeams[1].goals = 1;
    goalBy(15, 0);
    said(1);
    for (int t = 0; t < 5; t++) EXPECT_TRUE(said(1).empty()) << "tick " << t << ": five ticks at least";
    EXPECT_EQ(said(1), (std::vector<uint32_t>{CMT_GROUP_MAIN}));
    EXPECT_EQ(CmtWork.goal.side, 1);
    EXPECT_EQ(cmtBank.subjectSide, 1) << "the scoring side is what the lines speak of";
}

// The goal is credited to side 1 although person 4 plays for side 0. Over the whole thirty ticks
// the own goal group is the only one asked: no opening, no main call and no remark.
TEST_F(GoalCall, AnOwnGoalAsksForItsOwnGroup) {
    recTeams[1].goals = 1;
    goalBy(4, 1);  // side 0's player into his own net
    EXPECT_EQ(said(30), (std::vector<uint32_t>{CMT_GROUP_OWN_GOAL}));
    EXPECT_EQ(CmtWork.goal.side, 1);
    EXPECT_EQ(CmtWork.goal.ownGoalRun[0], 1u);
    EXPECT_EQ(CmtWork.goal.ownGoalScored[0], 1);
}

// The goals in recTeams stay at 0 here, so the goal is seen before it counts. The record's score
// pair already shows 1, while the side stays at 0xFF, its value for not known.
TEST_F(GoalCall, AGoalNotYetCountedIsOpenedThenDoubted) {
    goalBy(9, 0, SIT_23_POST_STOPPAGE_SCENE);
    EXPECT_EQ(said(30), (std::vector<uint32_t>{CMT_GROUP_OPENING, CMT_GROUP_UNCOUNTED}));
    EXPECT_EQ(CmtWork.goal.uncounted, 1);
    EXPECT_EQ(CmtWork.goal.side, 0xFF) << "the side and minutes wait for the goal to count";
    EXPECT_EQ(CmtWork.goal.score[0], 1) << "the score pair holds it";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // A counted goal leaves a watch for the kick-off when its scene ends; one that never counted
    // must not, since play simply goes on.
    said(3);
    EXPECT_FALSE(cmtNodeIdAtStep(CMT_NODE_KICKOFF_WATCH, cmtKickoffWatch)) << "no kick-off watch for it";
}

// The score and the scorer are both set as for a real goal, so the situation alone keeps the
// watcher quiet.
TEST_F(GoalCall, NoLinesOutsideTheGoalSituations) {
    recTeams[0].goals = 1;
    SetPieceKicker = 9;
    for (uint8_t s : {SIT_0_KICKOFF, SIT_1_OPEN_PLAY, SIT_4_CORNER, SIT_8_SHOOTOUT}) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        EXPECT_TRUE(said(5).empty()) << int(s);
    }
    EXPECT_EQ(cmtStateGet(CMT_STATE_GOAL), 0);
}

// A pass of a kick kind (code 3 here: case 1, its kind in the second
// argument byte, its sub-code in the spin byte) or a kick with no code of
// its own (code 2 here: case 3) in the history, newest first.
void event(int i, uint32_t code, int person, uint8_t detail, float z, uint8_t second = 0) {
    PlayCaseBlock& b = mtPlayCase->history[i];
    // Clears the entry first, so nothing of an earlier case stays in the fields not written below.
    // Entry 0 is the newest play and higher numbers are older.
    b = PlayCaseBlock{};
    b.code = code == 3 ? 1 : 3, b.person = uint8_t(person), b.z = z;
    b.spinCode = second;
    plCaseSetU8(&b, CASE_ARG1, detail);
}

// The assist comes out as 5 beyond the positive line, 6 beyond the negative one and 7 between
// them. The edges are not alike: at 6110.3 the cross is still inside, while at -6110.3 it already
// counts as from the wing.
TEST_F(GoalCall, ACrossIsFromTheWingOnlyBeyondItsLine) {
    struct Case {
        float crossZ;
        uint8_t assist;
    } const cases[] = {{6110.3f, 7}, {6111.0f, 5}, {-6110.3f, 6}, {0.0f, 7}};
    for (const Case& c : cases) {
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        // 300 is inside the goal mouth, so the relation must be 3 in every row, wherever the cross
        // came from.
        event(0, 2, 9, 5, 300.0f);      // the scorer's finish
        event(1, 3, 10, 7, c.crossZ);   // a team-mate's cross
        // The analysis looks for this person in the history, so the scorer has to be set before
        // the call.
        CmtWork.goal.scorer = 9;
        cmtGoalAnalyse(&CmtWork.goal);
        EXPECT_EQ(CmtWork.goal.assist, c.assist) << c.crossZ;
        EXPECT_EQ(CmtWork.goal.crossRelation, 3) << "a finish inside the goal mouth is central";
    }
}

// Entries 0 and 1 are both the scorer's. Looking only one play back would find the scorer himself;
// the assist must come from entry 2, the first play by someone else, whose detail 16 gives assist
// 3.
TEST_F(GoalCall, TheScorersRunOfTouchesIsSkippedBeforeTheAssist) {
    event(0, 2, 9, 5, 2000.0f);
    event(1, 2, 9, 5, 2000.0f);
    event(2, 3, 10, 16, 0.0f);  // a through ball
    CmtWork.goal.scorer = 9;
    cmtGoalAnalyse(&CmtWork.goal);
    EXPECT_EQ(CmtWork.goal.assist, 3);
    EXPECT_EQ(CmtWork.goal.finish, 0) << "a play's own code as the finish";
}

// Relation 1 means that finish and cross have the same sign of z, 2 that the signs differ. A
// finish near the middle gives 3 before the signs count: -962 and 3000 are on opposite sides and
// still give 3, while 2000 is far enough out to be compared.
TEST_F(GoalCall, ACrossAndItsFinishOnOneWingOrBoth) {
    struct Case {
        float finishZ, crossZ;
        uint8_t relation;
    } const cases[] = {{2000.0f, 3000.0f, 1}, {-2000.0f, -3000.0f, 1}, {2000.0f, -3000.0f, 2}, {-962.0f, 3000.0f, 3}};
    for (const Case& c : cases) {
        // Both entries in use are rewritten for every case, so the history needs no clearing
        // between cases.
        event(0, 2, 9, 5, c.finishZ);
        event(1, 3, 10, 7, c.crossZ);
        CmtWork.goal.scorer = 9;
        cmtGoalAnalyse(&CmtWork.goal);
        EXPECT_EQ(CmtWork.goal.crossRelation, c.relation) << c.finishZ << " " << c.crossZ;
    }
}

// The only play belongs to person 10, so the search for scorer 9 finds nothing. The call then
// returns 0 and leaves finish and assist at their empty values instead of crediting the play it
// did find.
TEST_F(GoalCall, AScorerMissingFromTheHistoryLeavesNoAnalysis) {
    event(0, 3, 10, 4, 0.0f);
    CmtWork.goal.scorer = 9;
    EXPECT_EQ(cmtGoalAnalyse(&CmtWork.goal), 0);
    EXPECT_EQ(CmtWork.goal.finish, 0);
    EXPECT_EQ(CmtWork.goal.assist, CMT_ASSIST_NONE);
}

// Detail 12 gives finish 10 and the other details here give 9. Clean can come from either byte:
// details 6, 16 and 12 have it by themselves, while detail 3 has it only when the second byte is
// 12.
TEST_F(GoalCall, AKickFinishByItsKind) {
    struct Case {
        uint8_t detail, second, finish, clean;
    } const cases[] = {{6, 0, 9, 1}, {16, 0, 9, 1}, {12, 0, 10, 1}, {3, 0, 9, 0}, {3, 12, 9, 1}};
    for (const Case& c : cases) {
        event(0, 3, 9, c.detail, 0.0f, c.second);
        CmtWork.goal.scorer = 9;
        cmtGoalAnalyse(&CmtWork.goal);
        EXPECT_EQ(CmtWork.goal.finish, c.finish) << int(c.detail);
        EXPECT_EQ(CmtWork.goal.clean, c.clean) << int(c.detail) << "/" << int(c.second);
    }
}

// Runs one bit builder on an empty set and returns the numbers of the bits it turned on, in rising
// order. The result is a list of its own, so it stays valid after the local words are gone.
std::vector<uint32_t> bitsOf(void (*build)(const CmtNode*, CmtVariantSet*), const CmtNode* node, uint32_t count) {
    // Twelve words of 32 bits have room for 384 bits; the highest bit asked for in these tests is
    // 375. A larger count would need a larger array.
    uint32_t words[12] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, count, words);
    build(node, &set);
    std::vector<uint32_t> on;
    for (uint32_t b = 0; b < count; b++)
        if (cmtVarGet(&set, b)) on.push_back(b);
    return on;
}
// A bit number at or above the count given to bitsOf is never in the list, so a check that it is
// off would pass without testing anything. The count must be the one of the builder.
bool has(const std::vector<uint32_t>& v, uint32_t b) { return std::find(v.begin(), v.end(), b) != v.end(); }

// A start frame of 0 means a stopped clock. Then one goal in minute 45 turns on bits 11, 22 and 31
// together, although the period is 0, while none of the minute bits 2 to 10 may be on.
TEST_F(GoalCall, AMinute45GoalOnAStoppedClockTellsAllThreePeriodsStopped) {
    CmtWork.goal.side = 0;
    CmtWork.goal.scorer = 9;
    // The first index is the side and the second counts back from its newest goal, so [0][0] is
    // the minute of the goal being called.
    CmtWork.goal.minutes[0][0] = 45;
    mtClockStartFrame = 0;
    mtPeriod = 0;
    const std::vector<uint32_t> on = bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN);
    for (uint32_t b : {11u, 22u, 31u}) EXPECT_TRUE(has(on, b)) << b;
    for (uint32_t b = 2; b <= 10; b++) EXPECT_FALSE(has(on, b)) << b;
    EXPECT_FALSE(has(on, 372)) << "the clock is not running";
    mtClockStartFrame = 100;
    EXPECT_TRUE(has(bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN), 372));
}

// The main call's bits that read the commentary's clock: a minute of in-play
// ticks since the match began, since the period's first kick-off, and
// whether the scoring side has kicked off since the period began.
TEST_F(GoalCall, TheMainCallReadsTheClockOfTheTimeMarks) {
    // SetUp leaves this link null, so it has to be set before the builder is asked for the bits
    // that depend on the clock.
    watch->args[CMT_GOAL_LINK_MARKS] = &CmtWork.marks;
    cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
    // A minute of play is counted in ticks scaled to the match length, so the limits below are
    // built from this value and not from a fixed number.
    const uint32_t minute = uint32_t(cmtMatchLenScaled(60.0f));
    CmtWork.goal.side = 0;
    CmtWork.goal.scorer = 9;
    CmtWork.goal.minutes[0][0] = 50;
    CmtWork.goal.minutes[1][0] = 47;
    recTeams[0].goals = 1, recTeams[1].goals = 1;  // 1:1 before side 0 scores again
    mtPeriod = 1;
    struct Case {
        uint32_t periodStart, ticks;
        bool kickedOff;
        bool b114, b228, b261;
    } const cases[] = {
        {0, minute, false, true, true, false},
        {0, minute + 1, false, false, false, false},
        {1000, 1000 + minute, true, true, false, true},
        {1000, 1001 + minute, true, false, false, true},
    };
    // Bit 114 counts from the start of the period and bit 228 from the start of the match, and
    // both still hold at exactly one minute. With a period start of 1000 and 1000 + minute ticks,
    // 114 is on but 228 is off; one tick more turns 114 off as well.
    for (const Case& c : cases) {
        // Marks are reset for each row, so a kick-off marked in one row cannot turn on bit 261 in
        // the next.
        cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
        // The clock stands at the period's start while the kick-off is marked and is moved on to
        // the row's ticks only afterwards.
        CmtWork.marks.ticksInPlay = c.periodStart;
        // Marking the kick-off of side 0 is what bit 261 reads. In rows without one, only the
        // start of period 1, the period being played, is written by hand.
        if (c.kickedOff) cmtTimeMarkPeriod(&CmtWork.marks, 0);
        else CmtWork.marks.periodStart[1] = c.periodStart;
        CmtWork.marks.ticksInPlay = c.ticks;
        // 2:1 after the goal: one ahead with both sides on the sheet.
        recTeams[0].goals = 2;
        const int16_t goals[2] = {2, 1};
        // The standing does not follow recTeams by itself, so it is brought up to date with the
        // same score before the bits are built.
        cmtStandingUpdate(&CmtWork.standing, goals, 1);
        const std::vector<uint32_t> on = bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN);
        EXPECT_EQ(has(on, 114), c.b114) << c.periodStart << "+" << c.ticks;
        EXPECT_EQ(has(on, 228), c.b228) << c.ticks;
        EXPECT_EQ(has(on, 261), c.b261) << "a kick-off of the side marked: " << c.kickedOff;
    }
    // A second goal of a 2:0 inside the first minute of play.
    recTeams[1].goals = 0;
    const int16_t twoNil[2] = {2, 0};
    cmtStandingUpdate(&CmtWork.standing, twoNil, 1);
    // Bit 41 has a stricter limit than 114 and 228: it is on one tick short of a minute and
    // already off at the full minute.
    CmtWork.marks.ticksInPlay = minute - 1;
    EXPECT_TRUE(has(bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN), 41));
    CmtWork.marks.ticksInPlay = minute;
    EXPECT_FALSE(has(bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN), 41)) << "a minute is too late";
}

// Only the score pair in the goal record is set, which shows that the opening reads that pair. For
// three goals both the general bit 45 and the exact bit 47 are on.
TEST_F(GoalCall, TheOpeningKnowsTheScoreWithTheGoal) {
    CmtWork.goal.side = 1;
    CmtWork.goal.score[0] = 0, CmtWork.goal.score[1] = 3;
    const std::vector<uint32_t> on = bitsOf(cmtGoalOpeningBits, watch, CMT_BITS_OPENING);
    EXPECT_TRUE(has(on, 2));
    EXPECT_TRUE(has(on, 45)) << "two or more";
    EXPECT_TRUE(has(on, 47)) << "three";
    EXPECT_FALSE(has(on, 46));
    EXPECT_FALSE(has(on, 17)) << "not level";
}

// The list goes by the player's id, so the same person is new again once his slot holds another
// id. Adding returns 1 for a new scorer and 0 for one already listed, and starting a new goal
// record empties the list too.
TEST_F(GoalCall, AScorerIsCalledByNameOnceAMatch) {
    mtSquad[9].playerId = 1234;  // person 9's slot 9 of side 0
    mtPersons[9].squadSlot = 9;
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 1);
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 0) << "listed already";
    cmtGoalRecordInit(&CmtWork.goal);
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 1) << "a new match starts a new list";
    // Thirty different ids are offered on top of the one already listed, which is more than the
    // list can take; the count must stop at its limit.
    for (uint32_t id = 0; id < 30; id++) {
        mtSquad[9].playerId = uint16_t(2000 + id);
        cmtScorerListAdd(&CmtWork.goal, 9);
    }
    EXPECT_EQ(cmtScorers.count, 20) << "the list holds twenty";
}

// There is no fixture here, so the test resets the shared state both before and after itself.
TEST(CmtMatchView, PersonBytesAndOrientation) {
    c9Reset();
    mtPersons[1].team = 0, mtPersons[0].team = 1;
    EXPECT_EQ(cmtMvPerson(255), 1);
    EXPECT_EQ(cmtMvPerson(23), 0) << "23 reads the referee";
    EXPECT_EQ(cmtMvPerson(24), 1);
    // Both persons stand on the same raw spot. Side 0 reads it unchanged, while side 1 gets both x
    // and z with the sign turned, a half turn of the pitch.
    mtPersons[2].side = 0, mtPersons[2].pos[0] = 100.0f, mtPersons[2].pos[2] = 50.0f;
    mtPersons[13].side = 1, mtPersons[13].pos[0] = 100.0f, mtPersons[13].pos[2] = 50.0f;
    EXPECT_EQ(cmtMvPosX(2), 100.0f);
    EXPECT_EQ(cmtMvPosX(13), -100.0f) << "forward is positive x for both";
    EXPECT_EQ(cmtMvPosZ(13), -50.0f);
    // Side 0's players start at person 1 and side 1's at person 12; person 0 belongs to neither
    // range.
    EXPECT_EQ(cmtMvSideFirst(13), 12);
    EXPECT_EQ(cmtMvOtherSideFirst(13), 1);
    c9Reset();
}

// The getters over a person's formation code, action state and name, the
// side's goals per period and the commentary level.
TEST(CmtMatchView, SlotStateNameAndLevel) {
    c9Reset();
    std::vector<uint8_t> block(1024, 0);
    // The block below is a local vector, so the old pointer is kept and put back before the test
    // returns.
    uint8_t* const saved = dbBlocks.block[0];
    dbBlocks.block[0] = block.data();
    // Team 1 and slot 3 choose the name word, which is why the recording below is written to
    // cmtNameClips[1][3].
    mtPersons[14].team = 1, mtPersons[14].side = 1, mtPersons[14].squadSlot = 3;
    mtPersons[14].formationPos = 9;
    mtPersons[14].pos[0] = 200.0f, mtPersons[14].pos[2] = -30.0f;
    EXPECT_EQ(cmtMvSlotCode(14), 9);
    EXPECT_EQ(cmtMvLine(14), mtSlotToLine(9));
    float x = 0, z = 0;
    EXPECT_EQ(cmtMvPos(14, &x, &z), 1);
    EXPECT_EQ(x, -200.0f) << "turned to the goal he attacks";
    EXPECT_EQ(z, 30.0f);
    mtPersons[14].actionState = 20;
    EXPECT_EQ(cmtMvStateIs20(14), 1);
    EXPECT_EQ(cmtMvStateIs(14, 20), 1);
    EXPECT_EQ(cmtMvStateIs(14, 21), 0);
    mtPersons[14].actionState = 19;
    EXPECT_EQ(cmtMvStateIs20(14), 0);
    cmtNameClips[1][3][0] = 0x21946;
    EXPECT_EQ(cmtMvSquadWordSet(14), 1) << "a recorded name, names on";
    // Option byte 6 decides whether names are said: 0 and 2 let the name word count, 1 hides it
    // even though the recording is there.
    dbGetSoundOptions()[6] = 1;
    EXPECT_EQ(cmtMvSquadWordSet(14), 0) << "names off";
    dbGetSoundOptions()[6] = 2;
    EXPECT_EQ(cmtMvSquadWordSet(14), 1) << "shirt numbers still leave the name word";
    dbGetSoundOptions()[6] = 0;
    // A clip of -1 marks a name without a recording, so the answer is 0 even with names switched
    // on.
    cmtNameClips[1][3][0] = -1;
    EXPECT_EQ(cmtMvSquadWordSet(14), 0) << "no recording";
    dbGetSoundOptions()[1] = 3;
    EXPECT_EQ(cmtMvCommentaryLevel(), 3);
    dbGetSoundOptions()[1] = 0;
    EXPECT_EQ(cmtMvCommentaryLevel(), 0);
    dbBlocks.block[0] = saved;
    c9Reset();
}

// One context is rebuilt for mode after mode without being cleared, so each check also shows that
// a build replaces what the mode before it left. The count of friendlies is the exception: it adds
// up over the builds.
TEST(CmtMatchContext, AMatchOutsideACompetitionIsAFriendly) {
    c9Reset();
    CmtMatchContext c{};
    mtGameModeWord = 0;
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind, 1u) << "a friendly";
    EXPECT_EQ(c.leg, 0xFF);
    EXPECT_EQ(c.compId, uint32_t(CMT_CTX_NO_COMPETITION));
    EXPECT_EQ(c.lastLeg[0], 4u);
    EXPECT_EQ(c.teamCode[1], 1u);
    EXPECT_EQ(c.kind1Count, 1u);
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind1Count, 2u) << "counted at every build of one run";
    // The competition's id is asked only in the modes that play one.
    for (uint32_t mode : {1u, 2u, 4u, 14u}) {
        mtGameModeWord = mode;
        cmtContextBuild(&c);
        EXPECT_EQ(c.compId, 0u) << mode;
    }
    // Together with the rows above this gives three answers for the id: no competition in mode 0,
    // 0 in modes 1, 2, 4 and 14, and 47 in modes 3, 6 and 10.
    for (uint32_t mode : {3u, 6u, 10u}) {
        mtGameModeWord = mode;
        cmtContextBuild(&c);
        EXPECT_EQ(c.compId, 47u) << mode;
    }
    mtGameModeWord = 14;
    // In mode 14 team 53 gets code 2 and the other team 3, where a friendly gave code 1.
    mtMatchSetup.teamId[0] = 53, mtMatchSetup.teamId[1] = 7;
    cmtContextBuild(&c);
    EXPECT_EQ(c.teamCode[0], 2u) << "the mode's own team";
    EXPECT_EQ(c.teamCode[1], 3u);
    mtGameModeWord = 5;
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind, 3u) << "mode five";
    EXPECT_EQ(c.rows[19].teamId, 0xFFFF) << "no table";
    c9Reset();
}

// Each class includes its lower edge: 9 and above is class 1, from 4.5 class 2, from -4.5 class 3,
// from -9 class 4 and anything lower class 5. The second rating is 0, so the first is the gap
// itself.
TEST(CmtMatchContext, StrengthClassesByTheRatingGap) {
    struct Case {
        float gap;
        uint32_t cls;
    } const cases[] = {{9.0f, 1}, {8.9f, 2}, {4.5f, 2}, {4.4f, 3}, {-4.5f, 3}, {-4.6f, 4}, {-9.0f, 4}, {-9.1f, 5}};
    for (const Case& c : cases) EXPECT_EQ(cmtContextStrengthOf(c.gap, 0.0f), c.cls) << c.gap;
}

}  // namespace

namespace {

// One fact of a goal changed from a plain one (side 0 leads 1-0 in minute
// 30 of the first half, the clock running), and the bits it must turn on
// and off.
struct BitCase {
    // Text for the failure message only; set makes the change, and on and off list the bits to
    // check. A bit in neither list is not checked, so a case need not name everything the builder
    // turns on. set is a plain function pointer, so its lambda can capture nothing and works on
    // the globals.
    const char* what;
    void (*set)();
    std::vector<uint32_t> on, off;
};
void minute(int m) { CmtWork.goal.minutes[0][0] = uint8_t(m); }
// Sets the standing of side 0 as a code, not as a goal difference. In the cases below 13 is level,
// 16 and 17 are one and two ahead, 15 and 11 are ahead and behind on the tie-break, and 10 and
// lower are behind.
void aggregate(uint32_t a) { CmtWork.standing.aggregate[0] = a; }

struct GoalBits : GoalCall {
    // Puts back the facts the cases change most. The period is 1, which the cases treat as the
    // second half: the one named so changes nothing. Of the standing only the aggregate is set, so
    // a case that changes another field of it leaves that change for the cases after it.
    void plain() {
        cmtGoalRecordInit(&CmtWork.goal);
        cmtContextBuild(&CmtWork.context);
        CmtWork.goal.side = 0;
        CmtWork.goal.scorer = 9;
        CmtWork.goal.score[0] = 1, CmtWork.goal.score[1] = 0;
        // The score is kept in two places. Cases for the main call and the remark change recTeams,
        // those for the opening change the record's pair, so both must start out equal.
        recTeams[0].goals = 1, recTeams[1].goals = 0;
        minute(30);
        aggregate(16);
        mtPeriod = 1;
        mtClockStartFrame = 100;
    }
    // The order inside the loop is fixed: plain state, then the one change, then the build.
    // Failures do not stop the loop, so one run reports every wrong bit together with the name of
    // its case.
    void check(void (*build)(const CmtNode*, CmtVariantSet*), uint32_t count, const BitCase* cases, size_t n) {
        for (size_t i = 0; i < n; i++) {
            const BitCase& c = cases[i];
            plain();
            c.set();
            const std::vector<uint32_t> on = bitsOf(build, watch, count);
            for (uint32_t b : c.on) EXPECT_TRUE(has(on, b)) << c.what << ": bit " << b;
            for (uint32_t b : c.off) EXPECT_FALSE(has(on, b)) << c.what << ": bit " << b;
        }
    }
};

// Many cases come in pairs around a limit. Bit 40 needs the first goal by minute 3 and is off in
// minute 4, and bit 21 holds in minute 89 but not in 90. Others need two facts at once: bit 267
// wants aggregate 18 and three goals, so 18 with two goals leaves only 68 on.
TEST_F(GoalBits, TheMainCallsTimeStandingScorerAndMoment) {
    // The cases that set aggregateComeback stand last because plain() does not restore that field;
    // each of them sets the value it needs. A new case that relies on the starting value belongs
    // above them.
    static const BitCase cases[] = {
        {"minute 10", [] { minute(10); }, {3}, {2, 4}},
        {"minute 12", [] { minute(12); }, {}, {3, 4}},
        {"minute 87", [] { minute(87); }, {21}, {20}},
        {"minute 89", [] { minute(89); }, {21}, {}},
        {"minute 90", [] { minute(90); }, {}, {21}},
        {"first half", [] { mtPeriod = 0; }, {1, 115}, {12, 116}},
        {"second half", [] {}, {12, 116}, {1, 23, 27}},
        {"first extra period", [] { mtPeriod = 2; }, {23}, {12, 27}},
        {"second extra period", [] { mtPeriod = 3; }, {27}, {23}},
        {"level", [] { aggregate(13); }, {39, 45, 57, 197, 216, 239, 255}, {37, 44, 78}},
        {"two ahead", [] { aggregate(17); }, {37, 78, 79}, {44, 80}},
        {"one ahead", [] { aggregate(16); }, {44, 78, 252}, {37, 79}},
        {"one behind", [] { aggregate(10); }, {71, 72, 202}, {189}},
        {"behind on the tie-break", [] { aggregate(11); }, {71, 189, 344, 348, 351}, {72, 202}},
        {"ahead on the tie-break", [] { aggregate(15); }, {44, 344, 347, 350}, {348}},
        {"four behind", [] { aggregate(9); }, {75, 370}, {76}},
        {"five behind", [] { aggregate(8); }, {76, 373}, {75, 77}},
        {"six behind", [] { aggregate(7); }, {77}, {76}},
        {"seven behind", [] { aggregate(6); }, {219}, {77}},
        {"a header", [] { CmtWork.goal.finish = 8; }, {153, 262}, {0, 35}},
        {"a kick finish", [] { CmtWork.goal.finish = 10; }, {98, 301, 0, 35}, {153}},
        {"another finish", [] { CmtWork.goal.finish = 11; }, {}, {98, 301}},
        {"the stopped clock", [] { mtClockStartFrame = 0; }, {11, 22, 31}, {}},
        {"third of a match at 18", [] { aggregate(18), recTeams[0].goals = 3; }, {267, 68}, {234}},
        {"18 with two", [] { aggregate(18), recTeams[0].goals = 2; }, {68}, {267}},
        {"two at 17", [] { aggregate(17), recTeams[0].goals = 2; }, {234}, {267}},
        {"17 with three", [] { aggregate(17), recTeams[0].goals = 3; }, {}, {234}},
        {"minute 89 ahead", [] { minute(89); }, {154}, {}},
        {"minute 89 level", [] { minute(89), aggregate(13); }, {}, {154}},
        {"minute 89 on the tie-break", [] { minute(89), aggregate(15); }, {154}, {}},
        {"on the same wing", [] { CmtWork.goal.crossRelation = 1; }, {124, 290}, {125, 126}},
        {"on the other wing", [] { CmtWork.goal.crossRelation = 2; }, {125}, {124, 290}},
        {"a cross from the wing", [] { CmtWork.goal.assist = 5; }, {123, 133, 299, 364}, {127}},
        {"a through ball", [] { CmtWork.goal.assist = 3; }, {127, 128, 134}, {129, 365}},
        {"a pass on", [] { CmtWork.goal.assist = 1; }, {127, 129, 135, 366}, {128}},
        {"the first goal of the match", [] {}, {56, 211, 229, 242, 194}, {}},
        {"the second goal", [] { recTeams[1].goals = 1; }, {}, {56, 211, 194}},
        {"a late first goal", [] { minute(70); }, {46, 117}, {}},
        {"a loose ball", [] { CmtWork.goal.loose = 3; }, {93, 96, 272, 273, 274}, {275}},
        {"a first goal in minute 3", [] { minute(3); }, {40}, {}},
        {"a first goal in minute 4", [] { minute(4); }, {}, {40}},
        {"level late", [] { minute(80), aggregate(13); }, {190}, {}},
        {"ahead late", [] { minute(80); }, {}, {190}},
        {"finish 6", [] { CmtWork.goal.finish = 6; }, {137, 306}, {138}},
        {"finish 2, mark C clear", [] { CmtWork.goal.finish = 2, CmtWork.goal.markCZero = 1; }, {132, 296, 367, 374}, {375}},
        {"finish 2, mark C set", [] { CmtWork.goal.finish = 2; }, {132}, {374}},
        {"crossed", [] { CmtWork.goal.cross = 1; }, {283}, {}},
        {"not crossed", [] {}, {}, {283}},
        {"golden rule ahead", [] { CmtWork.context.extraRule = 2, mtPeriod = 2, aggregate(15); }, {53}, {}},
        {"golden rule in the half", [] { CmtWork.context.extraRule = 2, aggregate(15); }, {}, {53}},
        {"the mode's own team", [] { CmtWork.context.teamCode[0] = 2; }, {65}, {36}},
        {"the comeback's lead", [] { CmtWork.standing.aggregateComeback = 0; }, {216, 247, 38, 61}, {64}},
        {"the other's comeback", [] { CmtWork.standing.aggregateComeback = 1; }, {64}, {216, 247, 38}},
        {"two up after a comeback", [] { CmtWork.standing.aggregateComeback = 0, aggregate(17); }, {}, {247, 216}},
    };
    check(cmtGoalMainBits, CMT_BITS_MAIN, cases, std::size(cases));
}

// Bit 83 needs the side's previous goal less than five minutes back and in the same half, with no
// goal of the other side between. Minutes 30 and 27 pass and 30 and 25 do not. Minutes 46 and 44
// are only two apart but lie on both sides of half time.
TEST_F(GoalBits, TheScorersLineAndTwoGoalsInFiveMinutes) {
    static const BitCase cases[] = {
        {"a quick second", [] { CmtWork.goal.prevSide = 0, CmtWork.goal.minutes[0][1] = 27; }, {83}, {}},
        {"five minutes on", [] { CmtWork.goal.prevSide = 0, CmtWork.goal.minutes[0][1] = 25; }, {}, {83}},
        {"over half time", [] { CmtWork.goal.prevSide = 0, minute(46), CmtWork.goal.minutes[0][1] = 44; }, {}, {83}},
        {"the other side's", [] { CmtWork.goal.prevSide = 1, CmtWork.goal.minutes[0][1] = 27; }, {}, {83}},
    };
    check(cmtGoalMainBits, CMT_BITS_MAIN, cases, std::size(cases));
    // The last case above left its changes in the record, so the plain goal is set again before
    // the scorer's line is read.
    plain();
    const int line = cmtMvLine(9);
    const std::vector<uint32_t> on = bitsOf(cmtGoalMainBits, watch, CMT_BITS_MAIN);
    for (int l = 1; l <= 3; l++) EXPECT_EQ(has(on, uint32_t(143 - l)), l == line) << "line " << l;
}

TEST_F(GoalBits, TheOpeningAndTheRemark) {
    // Exact score bits end at five: 5 turns on 45 and 49, while 6 leaves only the general bit 45.
    // Partner codes 13, 12 and 16 turn on bits 9, 10 and 11, but an uncounted goal keeps 11 off.
    // Bit 16 for a 2-0 is on in period 1 and off in period 0.
    static const BitCase opening[] = {
        {"five", [] { CmtWork.goal.score[0] = 5; }, {45, 49}, {46, 47, 48}},
        {"six", [] { CmtWork.goal.score[0] = 6; }, {45}, {46, 47, 48, 49}},
        {"a header", [] { CmtWork.goal.finish = 8; }, {6}, {}},
        {"partner 16", [] { CmtWork.goal.partner = 16; }, {11}, {9, 10, 12}},
        {"partner 12", [] { CmtWork.goal.partner = 12; }, {10}, {9, 11}},
        {"partner 13", [] { CmtWork.goal.partner = 13; }, {9}, {10, 11}},
        {"uncounted", [] { CmtWork.goal.partner = 16, CmtWork.goal.uncounted = 1; }, {}, {11}},
        {"two clear late", [] { CmtWork.goal.score[0] = 2, mtPeriod = 0; }, {}, {15, 16}},
        {"two clear", [] { CmtWork.goal.score[0] = 2; }, {16}, {17}},
    };
    check(cmtGoalOpeningBits, CMT_BITS_OPENING, opening, std::size(opening));
    // Bit 3 goes with having any remark to make. At aggregate 18 in minute 80 with a goal on each
    // side it is off; the same state with assist 1 turns on bit 26, and bit 3 with it.
    static const BitCase after[] = {
        {"the first goal", [] {}, {3, 5}, {10, 14}},
        {"level", [] { recTeams[1].goals = 1, aggregate(13); }, {3, 14}, {5}},
        {"a second goal, one up", [] { recTeams[0].goals = 2, recTeams[1].goals = 1; }, {3, 10}, {5}},
        {"a through ball", [] { CmtWork.goal.assist = 3; }, {26, 31, 35}, {32}},
        {"nothing to say", [] { recTeams[1].goals = 1, aggregate(18), minute(80); }, {}, {3, 5, 18}},
        {"two up early", [] { recTeams[1].goals = 1, aggregate(17), minute(20); }, {3, 18}, {}},
        {"one behind", [] { recTeams[1].goals = 1, aggregate(10), minute(80); }, {3, 22}, {}},
        {"a pass on", [] { recTeams[1].goals = 1, aggregate(18), minute(80), CmtWork.goal.assist = 1; }, {3, 26}, {}},
    };
    check(cmtAfterGoalBits, CMT_BITS_AFTER, after, std::size(after));
}

// Bit 5 is on in both cases and bit 4 is added for competition 20 alone. The second case depends
// on plain() building the context again, which drops the id set by the first.
TEST_F(GoalBits, TheOwnGoalsCompetitionBit) {
    static const BitCase cases[] = {
        {"the competition 20", [] { CmtWork.context.compId = 20; }, {4, 5}, {}},
        {"a friendly", [] {}, {5}, {4}},
    };
    check(cmtOwnGoalBits, CMT_BITS_OWN_GOAL, cases, std::size(cases));
}

TEST_F(GoalCall, AGoalStopsTheCommentsOfPriorities4To12) {
    // Kept as one function pointer because a node is found by its id together with its step, so
    // creation and lookup must use the same pointer.
    static uint32_t (*idle)(CmtNode*) = [](CmtNode*) -> uint32_t { return 1; };
    // The ids are 100 plus the priority: 104 and 112 are the two ends of the range that a goal
    // stops, and 113 is just above it.
    for (int32_t p : {4, 12, 13}) cmtNodeCreate(uint32_t(100 + p), idle, p);
    recTeams[0].goals = 1;
    goalBy(9, 0);
    said(1);
    EXPECT_FALSE(cmtNodeIdAtStep(104, idle));
    EXPECT_FALSE(cmtNodeIdAtStep(112, idle));
    // This node still being there also shows that an idle step does not end by itself, so it was
    // the goal that removed the other two.
    EXPECT_TRUE(cmtNodeIdAtStep(113, idle));
}

// Calls the record's update directly, without running ticks. The id in the slot changes between
// the two calls, so the newest code, 78, must go to the front and push 77 one place back.
TEST_F(GoalCall, TheRecordTakesTheScorerAndHisCodes) {
    mtSquad[9].playerId = 77;
    mtPersons[9].squadSlot = 9;
    recTeams[0].goals = 1;
    goalBy(9, 0);
    EXPECT_EQ(cmtGoalRecordUpdate(watch, 0), 1);
    mtSquad[9].playerId = 78;
    EXPECT_EQ(cmtGoalRecordUpdate(watch, 0), 1);
    EXPECT_EQ(CmtWork.goal.scorerCodes[0], 78);
    EXPECT_EQ(CmtWork.goal.scorerCodes[1], 77);
    EXPECT_EQ(CmtWork.goal.scorerCodes[2], 0);
    // The same goal in a situation where it has not counted yet: the update returns 0 and must not
    // touch the codes already stored.
    mtSetSeqState(SEQ_1_SITUATION, SIT_23_POST_STOPPAGE_SCENE);
    EXPECT_EQ(cmtGoalRecordUpdate(watch, 0), 0) << "not counted yet";
    EXPECT_EQ(CmtWork.goal.scorerCodes[0], 78) << "kept";
}

}  // namespace

namespace {

// The ball-event predicates by kind, detail, flags and second person; a
// missing event answers 0.
TEST(CmtEventPredicates, KindsDetailsAndFlags) {
    // The fields are filled by position in the table: kind, second, flags, detail, flags2. Each
    // row sets only what its predicate reads and leaves the others at 0.
    struct Ev {
        uint32_t kind;
        uint8_t second, flags, detail, flags2;
    };
    // Rows are paired so that each condition fails on its own. The second code passes for 2, 3, 12
    // and 13 and fails for the neighbours 4 and 11; kick 16 needs both kind 1 and detail 16; the
    // kind 3 bit test needs both the kind and bit 0 of flags2.
    struct Case {
        const char* what;
        CmtEvPredicate test;
        Ev event;
        int is;
    } const cases[] = {
        {"flag", cmtEvHasFlag, {1, 0, 1, 0, 0}, 1},
        {"flag bit 1 only", cmtEvHasFlag, {1, 0, 2, 0, 0}, 0},
        {"kind 2", cmtEvKind2, {2, 0, 0, 0, 0}, 1},
        {"kind 3 is not 2", cmtEvKind2, {3, 0, 0, 0, 0}, 0},
        {"second 2", cmtEvCodeIn4, {1, 2, 0, 0, 0}, 1},
        {"second 3", cmtEvCodeIn4, {1, 3, 0, 0, 0}, 1},
        {"second 12", cmtEvCodeIn4, {1, 12, 0, 0, 0}, 1},
        {"second 13", cmtEvCodeIn4, {1, 13, 0, 0, 0}, 1},
        {"second 4", cmtEvCodeIn4, {1, 4, 0, 0, 0}, 0},
        {"second 11", cmtEvCodeIn4, {1, 11, 0, 0, 0}, 0},
        {"kind 4", cmtEvKind4or5, {4, 0, 0, 0, 0}, 1},
        {"kind 5", cmtEvKind4or5, {5, 0, 0, 0, 0}, 1},
        {"kind 6", cmtEvKind4or5, {6, 0, 0, 0, 0}, 0},
        {"kind 3 with bit 0", cmtEvKind3Bit0, {3, 0, 0, 0, 1}, 1},
        {"kind 3 without it", cmtEvKind3Bit0, {3, 0, 0, 0, 2}, 0},
        {"kind 1 with bit 0", cmtEvKind3Bit0, {1, 0, 0, 0, 1}, 0},
        {"kind 3", cmtEvKind3, {3, 0, 0, 0, 0}, 1},
        {"kind 1 is not 3", cmtEvKind3, {1, 0, 0, 0, 0}, 0},
        {"kick 16", cmtEvKick16, {1, 0, 0, 16, 0}, 1},
        {"kick 15", cmtEvKick16, {1, 0, 0, 15, 0}, 0},
        {"kind 3 detail 16", cmtEvKick16, {3, 0, 0, 16, 0}, 0},
    };
    for (const Case& c : cases) {
        CmtBallEvent e{};
        e.kind = c.event.kind, e.second = c.event.second, e.flags = c.event.flags;
        e.detail = c.event.detail, e.flags2 = c.event.flags2;
        EXPECT_EQ(c.test(&e), c.is) << c.what;
        // Asked for every row, so each predicate is called with no event at least once and must
        // answer 0 instead of reading through the null pointer.
        EXPECT_EQ(c.test(nullptr), 0) << c.what << ": no event";
    }
}

}  // namespace
