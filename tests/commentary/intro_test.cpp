// The introduction before kick-off from a scripted shell: the phrases said
// as the shell's presentation moves through its phases, each once, the
// skip that cuts it, the attack node held off meanwhile, and the opening's
// condition bits from the match context. Every case runs a bounded number
// of ticks: the nodes wait on the shell and have no time-out of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/asks.h"
#include "commentary/intro.h"
#include "commentary/lifecycle.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/speechq.h"
#include "match/core/scene.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kGroups[] = {0, 87, 88, 89, 90, 91, 92, 93, 119};

struct Intro : ::testing::Test {
    static inline int sShell, sPhase, sDone, sSkipped, sStage, sRule26;
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    CmtAskFn savedAsks[CMT_ASKS] = {};
    int (*savedInTable)(uint32_t) = nullptr;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtRandSeed(3);
        cmtTestWorkStart();
        std::memcpy(savedAsks, cmtAsks, sizeof cmtAsks);
        sShell = sPhase = sDone = sSkipped = sStage = sRule26 = 0;
        cmtAsks[CMT_ASK_SHELL_MATCH] = [] { return sShell; };
        cmtAsks[CMT_ASK_SHELL_PHASE] = [] { return sPhase; };
        cmtAsks[CMT_ASK_PHASE_DONE] = [] { return sDone; };
        cmtAsks[CMT_ASK_INTRO_SKIPPED] = [] { return sSkipped; };
        cmtAsks[CMT_ASK_STAGE_CODE] = [] { return sStage; };
        cmtAsks[CMT_ASK_RULE_BIT26] = [] { return sRule26; };
        savedInTable = cmtAskTeamInTable;
        cmtAskTeamInTable = [](uint32_t) { return 1; };  // both teams in the table
    }
    void TearDown() override {
        std::memcpy(cmtAsks, savedAsks, sizeof cmtAsks);
        cmtAskTeamInTable = savedInTable;
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    // The groups said while the shell walks through the phases, a few ticks each.
    static std::vector<uint32_t> walk(std::initializer_list<int> phases) {
        std::vector<uint32_t> out;
        for (int p : phases) {
            sPhase = p;
            for (uint32_t g : said(4)) out.push_back(g);
        }
        return out;
    }
    static int live(uint32_t id) {
        int n = 0;
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next) n += p->id == id && !p->finished;
        return n;
    }
};

TEST_F(Intro, WithoutAShellTheOpeningTheSecondLineTheTeamsAndTheEndAreSaidOnce) {
    // A presentation that is no match shell (the demonstration's) still moves its phases.
    cmtIntroBegin();
    const std::vector<uint32_t> heard = walk({0, 6, 7, 9, 15, 19, 20, 6, 28, 28});
    EXPECT_EQ(heard, (std::vector<uint32_t>{87, 88, 89, 119}));
}

TEST_F(Intro, WithAShellEachPhaseHasItsPhraseOnce) {
    sShell = 1;
    cmtIntroBegin();
    sPhase = 3;
    EXPECT_EQ(said(3), (std::vector<uint32_t>{87, 88}));
    const std::vector<uint32_t> heard = walk({6, 8, 15, 16, 19});
    EXPECT_EQ(heard, (std::vector<uint32_t>{89, 90, 92})) << "the key players wait for their phase to be done";
    sDone = 1;
    EXPECT_EQ(walk({19, 19, 20, 20, 6, 15, 28}), (std::vector<uint32_t>{93, 91}));
    EXPECT_EQ(CmtWork.context.introFlag, 1);
}

TEST_F(Intro, TheSecondLineIsNotSaidOnceTheShellHasMovedOn) {
    sShell = 1;
    sPhase = 6;
    cmtIntroBegin();
    EXPECT_EQ(walk({6, 7}), (std::vector<uint32_t>{87, 89, 90}));
}

TEST_F(Intro, TheFinalLineWaitsForTheContextsFlagToBeClear) {
    sShell = 1;
    CmtWork.context.introFlag = 1;
    cmtIntroBegin();
    sDone = 1;
    const std::vector<uint32_t> heard = walk({2, 20, 20});
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 91u), 0);
}

TEST_F(Intro, ASkipCutsTheSentenceAndNothingMoreIsQueued) {
    sShell = 1;
    cmtIntroBegin();
    said(3);
    sSkipped = 1;
    const std::vector<uint32_t> cut = said(1);
    EXPECT_EQ(cut, (std::vector<uint32_t>{0})) << "the stop marker";
    EXPECT_EQ(live(CMT_NODE_INTRO), 0);
    EXPECT_EQ(live(CMT_NODE_INTRO_CUT), 0);
    EXPECT_TRUE(walk({6, 15, 19, 20}).empty());
}

TEST_F(Intro, TheAttackNodeIsHeldForTheIntroductionAndTheEndKillsItsNodes) {
    CmtNode* attack = cmtNodeCreate(CMT_NODE_ATTACK_PHRASE, [](CmtNode*) -> uint32_t { return 0; }, 4);
    sShell = 1;
    cmtIntroBegin();
    EXPECT_EQ(attack->paused, 1);
    said(2);
    cmtIntroEnd();
    EXPECT_EQ(attack->paused, 0);
    said(1);
    EXPECT_EQ(live(CMT_NODE_INTRO), 0);
    EXPECT_EQ(live(CMT_NODE_INTRO_CUT), 0);
    EXPECT_EQ(live(CMT_NODE_ATTACK_PHRASE), 1);
}

// The opening's bits from the context: the stage code, the competition, the
// kind and stage, the leg and the weather.
TEST_F(Intro, TheOpeningsBitsFollowTheContext) {
    struct Case {
        uint32_t kind, stage, roundClass, leg, comp;
        int stageCode, rule26;
        uint8_t weather;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {1, 0, 0, 0, 0, 0, 0, 0, {3, 6, 9, 10, 11, 38, 39, 52, 91, 92, 93, 94, 140, 141, 144, 147},
         {4, 7, 14, 27, 40, 53, 148}},
        {10, 3, 0, 1, 10, 1, 1, 1, {4, 7, 9, 14, 27, 28, 29, 42, 45, 53, 99, 104, 108, 116, 118, 148},
         {3, 11, 52, 140, 147}},
        {11, 3, 0, 1, 10, 13, 0, 0, {26, 29, 100, 105, 119, 126}, {27, 28, 25}},
        {8, 4, 2, 2, 8, 0, 0, 2, {2, 4, 7, 9, 27, 28, 109, 123, 124}, {3, 48, 147, 148}},
        {12, 5, 0, 255, 40, 0, 0, 0, {2, 35, 97, 102, 122, 129, 130, 132}, {9, 98, 106, 141, 144}},
    };
    for (const Case& c : cases) {
        CmtMatchContext ctx{};
        ctx.kind = c.kind, ctx.stage = c.stage, ctx.roundClass = c.roundClass;
        ctx.leg = uint8_t(c.leg), ctx.compId = c.comp;
        ctx.kind1Count = 5;  // not the first match of its kind
        sStage = c.stageCode, sRule26 = c.rule26;
        mtSceneOptions.weather = c.weather;
        uint32_t words[6] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 166, words);
        cmtIntroOpeningBits(&ctx, &set);
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << "comp " << c.comp << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << "comp " << c.comp << " bit " << b;
        EXPECT_EQ(cmtVarGet(&set, 12), 0);
        EXPECT_EQ(cmtVarGet(&set, 13), 0);
    }
}

TEST_F(Intro, TheSecondLinesLegBitsCompareTheEarlierLegs) {
    CmtMatchContext ctx{};
    ctx.sideStatus[0] = 14;
    uint32_t words[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 178, words);
    cmtIntroSecondBits(&ctx, 0, &set);
    for (uint32_t b : {55u, 59u, 60u, 61u, 62u, 63u, 67u}) EXPECT_EQ(cmtVarGet(&set, b), 0) << b;
    ctx.sideStatus[0] = ctx.sideStatus[1] = 4;
    ctx.strength[0] = 90, ctx.strength[1] = 100;
    std::memset(words, 0, sizeof words);
    cmtIntroSecondBits(&ctx, 0, &set);
    EXPECT_EQ(cmtVarGet(&set, 67), 1) << "both sides in a second leg";
    EXPECT_EQ(cmtVarGet(&set, 81), 1);
    EXPECT_EQ(cmtVarGet(&set, 125), 1) << "within 15";
    EXPECT_EQ(cmtVarGet(&set, 137), 1) << "90 + 100 >= 180";
    EXPECT_EQ(cmtVarGet(&set, 59) + cmtVarGet(&set, 60) + cmtVarGet(&set, 61), 1) << "one comparison";
}

}  // namespace
