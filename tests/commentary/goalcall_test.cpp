// The goal call: what the goal record keeps of a goal, the condition bits
// the groups are asked with, and which groups a goal's nodes ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrases.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "database/database.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/squad.h"
#include "match/core/situation.h"
#include "match/teamai/goalline.h"
#include "sound/driver/speech.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kGroups[] = {CMT_GROUP_OPENING, CMT_GROUP_MAIN, CMT_GROUP_AFTER, CMT_GROUP_OWN_GOAL,
                                CMT_GROUP_UNCOUNTED};
// Each group of the fixture says one clip of its own.
int32_t clipOf(uint32_t group) { return int32_t(0x20600 + group); }

struct GoalCall : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    CmtNode* watch = nullptr;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        std::memset(&cmtPhrases, 0, sizeof cmtPhrases);
        for (auto& row : cmtPhrases.groupIndex)
            for (uint32_t& c : row) c = PHRASE_NO_GROUP;
        for (uint32_t g : kGroups) group(g);
        cmtPhrases.loaded = 1;
        savedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = block.data();
        dbGetSoundOptions()[1] = 2;  // commentary level 2
        mtDoubleStepByte = 0;
        cmtSpeechSet = 0;
        cmtSpeechQueueClear();
        cmtLastGroupReset();
        cmtStateClear();
        cmtRandSeed(7);
        std::memset(&CmtWork, 0, sizeof CmtWork);
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        cmtContextBuild(&CmtWork.context);
        cmtGoalRecordInit(&CmtWork.goal);
        cmtStandingReset(&CmtWork.standing, 1, int(CmtWork.context.kind));
        void* const links[CMT_NODE_ARGS] = {&CmtWork.goal, &CmtWork.standing, &CmtWork.context};
        watch = cmtGoalWatchCreate(links);
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
    }
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static void group(uint32_t g) {
        PhraseLineRec& l = cmtPhrases.lines[cmtPhrases.lineCount];
        l.layout = PHRASE_LINE_ON | 1u << PHRASE_ORDER_SHIFT;
        l.extras = 100u << PHRASE_PRECHANCE_SHIFT;
        l.element = uint32_t(clipOf(g));
        cmtPhrases.items[cmtPhrases.itemCount] = cmtPhrases.lineCount++;
        PhraseNodeRec& n = cmtPhrases.nodes[cmtPhrases.nodeCount];
        n.flags = 3u | PHRASE_FIXED_BITS | 1u << PHRASE_MODE_SHIFT | PHRASE_OVERLAP | PHRASE_COND_ALWAYS << PHRASE_COND_SHIFT |
                  PHRASE_KIND_LEAF << PHRASE_KIND_SHIFT | 7u << PHRASE_LEVEL_SHIFT;
        n.chance = 100, n.last = 255, n.count = 1, n.firstItem = cmtPhrases.itemCount++;
        cmtPhrases.groupIndex[g][0] = cmtPhrases.rootCount;
        cmtPhrases.roots[0][cmtPhrases.rootCount++] = cmtPhrases.nodeCount++;
    }
    // The groups said over n ticks, in order (each tick's queue taken whole).
    static std::vector<uint32_t> said(int n) {
        std::vector<uint32_t> out;
        for (int t = 0; t < n; t++) {
            cmtSchedTick();
            CmtSpeechQueue& q = cmtSpeechQueue;
            while (q.count > 0) {
                for (uint32_t g : kGroups)
                    if (q.entries[q.readIndex].clip == clipOf(g)) out.push_back(g);
                q.readIndex = (q.readIndex + 1) % CMT_SPEECH_ENTRIES;
                q.count--;
            }
            cmtSpeechQueueClear();
        }
        return out;
    }
    static void goalBy(int scorer, int ownGoal, uint8_t situation = SIT_7_SCRIPTED_STOPPAGE) {
        SetPieceKicker = uint8_t(scorer);
        OwnGoalFlag = uint8_t(ownGoal);
        mtSetSeqState(SEQ_1_SITUATION, situation);
    }
};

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
    said(3);
    EXPECT_EQ(cmtStateGet(CMT_STATE_GOAL), 0);
    EXPECT_EQ(CmtWork.goal.called, 1);
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_GOAL_WATCH, cmtGoalWatch));
    EXPECT_TRUE(said(10).empty()) << "no goal, nothing said";
}

TEST_F(GoalCall, TheMainCallWaitsForTheOpeningToBeSaid) {
    recTeams[1].goals = 1;
    goalBy(15, 0);
    said(1);
    for (int t = 0; t < 5; t++) EXPECT_TRUE(said(1).empty()) << "tick " << t << ": five ticks at least";
    EXPECT_EQ(said(1), (std::vector<uint32_t>{CMT_GROUP_MAIN}));
    EXPECT_EQ(CmtWork.goal.side, 1);
    EXPECT_EQ(cmtBank.subjectSide, 1) << "the scoring side is what the lines speak of";
}

TEST_F(GoalCall, AnOwnGoalAsksForItsOwnGroup) {
    recTeams[1].goals = 1;
    goalBy(4, 1);  // side 0's player into his own net
    EXPECT_EQ(said(30), (std::vector<uint32_t>{CMT_GROUP_OWN_GOAL}));
    EXPECT_EQ(CmtWork.goal.side, 1);
    EXPECT_EQ(CmtWork.goal.ownGoalRun[0], 1u);
    EXPECT_EQ(CmtWork.goal.ownGoalScored[0], 1);
}

TEST_F(GoalCall, AGoalNotYetCountedIsOpenedThenDoubted) {
    goalBy(9, 0, SIT_23_POST_STOPPAGE_SCENE);
    EXPECT_EQ(said(30), (std::vector<uint32_t>{CMT_GROUP_OPENING, CMT_GROUP_UNCOUNTED}));
    EXPECT_EQ(CmtWork.goal.uncounted, 1);
    EXPECT_EQ(CmtWork.goal.side, 0xFF) << "the side and minutes wait for the goal to count";
    EXPECT_EQ(CmtWork.goal.score[0], 1) << "the score pair holds it";
}

TEST_F(GoalCall, NoLinesOutsideTheGoalSituations) {
    recTeams[0].goals = 1;
    SetPieceKicker = 9;
    for (uint8_t s : {SIT_0_KICKOFF, SIT_1_OPEN_PLAY, SIT_4_CORNER, SIT_8_SHOOTOUT}) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        EXPECT_TRUE(said(5).empty()) << int(s);
    }
    EXPECT_EQ(cmtStateGet(CMT_STATE_GOAL), 0);
}

// A kick (case 3) or a ball play (case 2) in the history, newest first.
void event(int i, uint32_t code, int person, uint8_t detail, float z, uint8_t second = 0) {
    PlayCaseBlock& b = mtPlayCase->history[i];
    b = PlayCaseBlock{};
    b.code = code, b.person = uint8_t(person), b.z = z;
    plCaseSetU8(&b, CASE_ARG0, detail);
    plCaseSetU8(&b, CASE_ARG1, second);
}

TEST_F(GoalCall, ACrossIsFromTheWingOnlyBeyondItsLine) {
    struct Case {
        float crossZ;
        uint8_t assist;
    } const cases[] = {{6110.3f, 7}, {6111.0f, 5}, {-6110.3f, 6}, {0.0f, 7}};
    for (const Case& c : cases) {
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        event(0, 2, 9, 5, 300.0f);      // the scorer's finish
        event(1, 3, 10, 7, c.crossZ);   // a team-mate's cross
        CmtWork.goal.scorer = 9;
        cmtGoalAnalyse(&CmtWork.goal);
        EXPECT_EQ(CmtWork.goal.assist, c.assist) << c.crossZ;
        EXPECT_EQ(CmtWork.goal.crossRelation, 3) << "a finish inside the goal mouth is central";
    }
}

TEST_F(GoalCall, TheScorersRunOfTouchesIsSkippedBeforeTheAssist) {
    event(0, 2, 9, 5, 2000.0f);
    event(1, 2, 9, 5, 2000.0f);
    event(2, 3, 10, 16, 0.0f);  // a through ball
    CmtWork.goal.scorer = 9;
    cmtGoalAnalyse(&CmtWork.goal);
    EXPECT_EQ(CmtWork.goal.assist, 3);
    EXPECT_EQ(CmtWork.goal.finish, 0) << "a play's own code as the finish";
}

TEST_F(GoalCall, AScorerMissingFromTheHistoryLeavesNoAnalysis) {
    event(0, 3, 10, 4, 0.0f);
    CmtWork.goal.scorer = 9;
    EXPECT_EQ(cmtGoalAnalyse(&CmtWork.goal), 0);
    EXPECT_EQ(CmtWork.goal.finish, 0);
    EXPECT_EQ(CmtWork.goal.assist, CMT_ASSIST_NONE);
}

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

std::vector<uint32_t> bitsOf(void (*build)(const CmtNode*, CmtVariantSet*), const CmtNode* node, uint32_t count) {
    uint32_t words[12] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, count, words);
    build(node, &set);
    std::vector<uint32_t> on;
    for (uint32_t b = 0; b < count; b++)
        if (cmtVarGet(&set, b)) on.push_back(b);
    return on;
}
bool has(const std::vector<uint32_t>& v, uint32_t b) { return std::find(v.begin(), v.end(), b) != v.end(); }

TEST_F(GoalCall, AMinute45GoalOnAStoppedClockTellsAllThreePeriodsStopped) {
    CmtWork.goal.side = 0;
    CmtWork.goal.scorer = 9;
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

TEST_F(GoalCall, AScorerIsCalledByNameOnceAMatch) {
    mtSquad[9].playerId = 1234;  // person 9's slot 9 of side 0
    mtPersons[9].squadSlot = 9;
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 1);
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 0) << "listed already";
    cmtGoalRecordInit(&CmtWork.goal);
    EXPECT_EQ(cmtScorerListAdd(&CmtWork.goal, 9), 1) << "a new match starts a new list";
    for (uint32_t id = 0; id < 30; id++) {
        mtSquad[9].playerId = uint16_t(2000 + id);
        cmtScorerListAdd(&CmtWork.goal, 9);
    }
    EXPECT_EQ(cmtScorers.count, CMT_SCORERS) << "the list holds twenty";
}

TEST(CmtMatchView, PersonBytesAndOrientation) {
    c9Reset();
    mtPersons[1].team = 0, mtPersons[0].team = 1;
    EXPECT_EQ(cmtMvPerson(255), 1);
    EXPECT_EQ(cmtMvPerson(23), 0) << "23 reads the referee";
    EXPECT_EQ(cmtMvPerson(24), 1);
    mtPersons[2].side = 0, mtPersons[2].pos[0] = 100.0f, mtPersons[2].pos[2] = 50.0f;
    mtPersons[13].side = 1, mtPersons[13].pos[0] = 100.0f, mtPersons[13].pos[2] = 50.0f;
    EXPECT_EQ(cmtMvPosX(2), 100.0f);
    EXPECT_EQ(cmtMvPosX(13), -100.0f) << "forward is positive x for both";
    EXPECT_EQ(cmtMvPosZ(13), -50.0f);
    EXPECT_EQ(cmtMvSideFirst(13), 12);
    EXPECT_EQ(cmtMvOtherSideFirst(13), 1);
    c9Reset();
}

TEST(CmtMatchContext, AMatchOutsideACompetitionIsAFriendly) {
    c9Reset();
    CmtMatchContext c{};
    mtGameModeWord = 0;
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind, uint32_t(CMT_CTX_FRIENDLY));
    EXPECT_EQ(c.leg, 0xFF);
    EXPECT_EQ(c.compId, uint32_t(CMT_CTX_NO_COMPETITION));
    EXPECT_EQ(c.lastLeg[0], 4u);
    EXPECT_EQ(c.teamCode[1], 1u);
    EXPECT_EQ(c.kind1Count, 1u);
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind1Count, 2u) << "counted at every build of one run";
    mtGameModeWord = 5;
    cmtContextBuild(&c);
    EXPECT_EQ(c.kind, uint32_t(CMT_CTX_MODE_FIVE));
    EXPECT_EQ(c.rows[19].teamId, 0xFFFF) << "no table";
    c9Reset();
}

TEST(CmtMatchContext, StrengthClassesByTheRatingGap) {
    struct Case {
        float gap;
        uint32_t cls;
    } const cases[] = {{9.0f, 1}, {8.9f, 2}, {4.5f, 2}, {4.4f, 3}, {-4.5f, 3}, {-4.6f, 4}, {-9.0f, 4}, {-9.1f, 5}};
    for (const Case& c : cases) EXPECT_EQ(cmtContextStrengthOf(c.gap, 0.0f), c.cls) << c.gap;
}

}  // namespace
