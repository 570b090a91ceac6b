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
#include "match/core/person.h"
#include "match/core/scene.h"
#include "match/core/squad.h"
#include "match/scenes/framework/winner.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// Runs the introduction's nodes against a shell made of six static values. The fixture swaps
// entries of cmtAsks for functions that read those values, so a test sets a phase, runs some ticks
// and compares the group numbers said. The tests of condition bits call the bit functions directly
// on a context built by hand, except for the key players, whose bits are found by running the
// node. The hooks are global, so SetUp saves them before replacing them and TearDown puts them
// back.
constexpr uint32_t kGroups[] = {0, 87, 88, 89, 90, 91, 92, 93, 119};

struct Intro : ::testing::Test {
  public:
    // The hooks are lambdas without captures, which cannot reach a fixture object, so their
    // answers have to be static. Static values outlive a test, which is why SetUp sets them to 0
    // each time.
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
        // A fixed seed makes random choices come out the same on each run.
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
            // Each phase is held for four ticks, so the nodes have time to notice it and speak.
            // The phases share one result list, which makes wrong order and repeats visible.
            sPhase = p;
            for (uint32_t g : said(4)) out.push_back(g);
        }
        return out;
    }
    static int live(uint32_t id) {
        int n = 0;
        // Head and tail are the ends of the list and not nodes to count. A finished node can still
        // be linked, so the flag is checked as well as the id.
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
    // Once the phase is done, 93 comes and then 91. Going back to 6 and 15 repeats nothing, and 28
    // does not bring 119, which the walk without a shell ends with.
    EXPECT_EQ(walk({19, 19, 20, 20, 6, 15, 28}), (std::vector<uint32_t>{93, 91}));
    // The flag ends at 1, the same value that holds back group 91 when it is set before the
    // introduction begins.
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
    // One tick is enough for the skip to queue group 0 and end both nodes. The later walk through
    // phases that would otherwise speak shows that nothing was left waiting.
    const std::vector<uint32_t> cut = said(1);
    EXPECT_EQ(cut, (std::vector<uint32_t>{0})) << "the stop marker";
    EXPECT_EQ(live(CMT_NODE_INTRO), 0);
    EXPECT_EQ(live(CMT_NODE_INTRO_CUT), 0);
    EXPECT_TRUE(walk({6, 15, 19, 20}).empty());
}

TEST_F(Intro, TheAttackNodeIsHeldForTheIntroductionAndTheEndKillsItsNodes) {
    // The step does nothing and returns 0, which leaves the node alive, so its pause and its
    // survival can both be checked.
    CmtNode* attack = cmtNodeCreate(CMT_NODE_ATTACK_PHRASE, [](CmtNode*) -> uint32_t { return 0; }, 4);
    sShell = 1;
    cmtIntroBegin();
    EXPECT_EQ(attack->paused, 1);
    said(2);
    cmtIntroEnd();
    // The pause is lifted inside cmtIntroEnd itself, before another tick runs. The attack node
    // must outlive the introduction's nodes, so the end cannot simply clear the whole list.
    EXPECT_EQ(attack->paused, 0);
    said(1);
    EXPECT_EQ(live(CMT_NODE_INTRO), 0);
    EXPECT_EQ(live(CMT_NODE_INTRO_CUT), 0);
    EXPECT_EQ(live(CMT_NODE_ATTACK_PHRASE), 1);
}

std::vector<uint32_t> bitsOf(const CmtVariantSet& set, uint32_t n) {
    std::vector<uint32_t> on;
    for (uint32_t b = 0; b < n; b++)
        if (cmtVarGet(&set, b)) on.push_back(b);
    return on;
}

// The cases fill this by position, so the order of the fields is part of the tables below. The leg
// is cut to 8 bits when it goes into the context, so 255 is the largest value that survives.
struct Opening {
    uint32_t kind, stage, roundClass, leg, comp;
    int stageCode, rule26;
    uint8_t weather;
};
std::vector<uint32_t> openingBits(const Opening& o, uint32_t from = 0, uint32_t to = 166) {
    CmtMatchContext ctx{};
    ctx.kind = o.kind, ctx.stage = o.stage, ctx.roundClass = o.roundClass;
    ctx.leg = uint8_t(o.leg), ctx.compId = o.comp;
    ctx.kind1Count = 5;  // not the first match of its kind
    // The stage code and the rule bit are not part of the context. The bit function gets them
    // through the hooks, so they must be set before it is called.
    Intro::sStage = o.stageCode, Intro::sRule26 = o.rule26;
    mtSceneOptions.weather = o.weather;
    // Six words hold 192 bits, enough for the 166 of this set. The range asked for is half open:
    // 30 to 92 returns bits 30..91.
    uint32_t words[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 166, words);
    cmtIntroOpeningBits(&ctx, &set);
    std::vector<uint32_t> out;
    for (uint32_t b : bitsOf(set, 166))
        if (b >= from && b < to) out.push_back(b);
    return out;
}

// The opening's bits from the context: the stage code, the competition, the
// kind and stage, the leg and the weather; every bit the case sets, no more.
TEST_F(Intro, TheOpeningsBitsFollowTheContext) {
    // Some inputs can be followed through the lists: rule26 0 goes with bit 52 and 1 with bit 53,
    // while weather 0 goes with 147, weather 1 with 148 and weather 2 with neither.
    struct Case {
        Opening o;
        std::vector<uint32_t> bits;
    } const cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0},
         {3, 6, 9, 10, 11, 38, 39, 52, 91, 92, 93, 94, 98, 103, 107, 117, 124, 140, 141, 144, 147}},
        {{10, 3, 0, 1, 10, 1, 1, 1}, {4,  7,  9,  10, 14,  27,  28,  29,  42,  45,  53,  92,  93,
                                      94, 98, 99, 103, 104, 108, 111, 116, 117, 118, 124, 125, 148}},
        {{11, 3, 0, 1, 10, 13, 0, 0}, {3,  6,   9,   10,  26,  29,  42,  45,  52,  92,  93,  94,
                                       98, 100, 103, 105, 108, 111, 116, 117, 119, 124, 126, 147}},
        {{8, 4, 2, 2, 8, 0, 0, 2}, {2, 4, 7, 9, 10, 11, 27, 28, 52, 92, 93, 94, 98, 103, 109, 117, 123, 124}},
        {{12, 5, 0, 255, 40, 0, 0, 0}, {2, 3, 6, 10, 11, 35, 52, 92, 93, 94, 97, 102, 122, 129, 130, 132, 147}},
        {{7, 8, 0, 0, 41, 15, 0, 0}, {3, 6, 36, 52, 92, 93, 94, 98, 103, 107, 117, 124, 131, 132, 140, 147}},
        {{7, 1, 0, 0, 9, 2, 0, 0},
         {3, 6, 9, 10, 15, 27, 28, 38, 41, 52, 92, 93, 94, 96, 98, 103, 106, 107, 111, 117, 124, 140, 141, 144,
          147}},
        {{4, 0, 0, 0, 5, 3, 0, 0}, {3, 6, 9, 10, 16, 49, 52, 92, 93, 94, 98, 103, 107, 117, 124, 132, 133, 134,
                                    140, 141, 144, 147}},
        {{5, 0, 0, 0, 1, 0, 1, 0}, {3, 6, 9, 10, 11, 42, 44, 53, 92, 93, 94, 98, 103, 107, 117, 124, 132, 133,
                                    135, 140, 141, 144, 147}},
    };
    for (const Case& c : cases) EXPECT_EQ(openingBits(c.o), c.bits) << "comp " << c.o.comp << " kind " << c.o.kind;
}

// The round bits 30..91 by the competition id, with rule bit 26 clear and set.
TEST_F(Intro, EachCompetitionNamesItsRoundBits) {
    // Competition 0 shows the pattern: 38 stays, while the rule bit turns 39 and 52 into 40 and
    // 53. Competitions 1 and 16 swap 43 for 44 and 55 for 56 in the same way. Competition 8 has
    // nothing but 52, so the game mode checks below use it to show what the mode adds.
    struct Case {
        uint32_t comp;
        int rule26;
        std::vector<uint32_t> bits;
    } const cases[] = {
        {0, 0, {38, 39, 52}},  {0, 1, {38, 40, 53}},  {44, 0, {38, 39, 52}}, {9, 0, {38, 41, 52}},
        {45, 0, {38, 41, 52}}, {1, 0, {42, 43, 52}},  {1, 1, {42, 44, 53}},  {10, 0, {42, 45, 52}},
        {2, 0, {46, 52}},      {7, 0, {51, 52}},      {16, 0, {52, 54, 55}}, {16, 1, {53, 54, 56}},
        {17, 0, {52, 54, 57}}, {21, 0, {52, 58}},     {27, 0, {52, 59}},     {19, 0, {52, 60}},
        {25, 0, {52, 61}},     {23, 0, {52, 62}},     {12, 0, {52, 63}},     {14, 0, {52, 63}},
        {36, 0, {52, 64}},     {37, 0, {52, 64}},     {38, 0, {52, 64}},     {39, 0, {52, 65, 68}},
        {29, 0, {52, 66}},     {33, 0, {52, 67}},     {46, 0, {52, 73}},     {15, 0, {52, 75}},
        {18, 0, {52, 76}},     {20, 0, {52, 77}},     {22, 0, {52, 78}},     {26, 0, {52, 79}},
        {24, 0, {52, 80}},     {11, 0, {52, 81}},     {13, 0, {52, 81}},     {28, 0, {52, 83}},
        {31, 0, {52, 83}},     {32, 0, {52, 84}},     {35, 0, {52, 84}},     {42, 0, {30, 37, 52}},
        {43, 0, {31, 37, 52}}, {40, 0, {35, 52}},     {41, 0, {36, 52}},     {8, 0, {52}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openingBits({0, 0, 0, 0, c.comp, 0, c.rule26, 0}, 30, 92), c.bits) << "comp " << c.comp;
    mtGameModeWord = 14;
    EXPECT_EQ(openingBits({0, 0, 0, 0, 8, 0, 0, 0}, 30, 92), (std::vector<uint32_t>{34, 52}));
    mtGameModeWord = 4;
    // The first case of the test above, also of kind 1, has bit 91 but not 90, so 90 is the bit to
    // watch for this mode.
    EXPECT_EQ(openingBits({1, 0, 0, 0, 8, 0, 0, 0}, 30, 92), (std::vector<uint32_t>{52, 90, 91}));
    mtGameModeWord = 0;
}

TEST_F(Intro, TheFirstStandingBitNeedsTheTeamInTheTable) {
    // The range 140 to 141 picks out a single bit. It stays clear while the hook finds the team in
    // the table and is set when the hook answers 0. The cases above with leg 0 have it even for a
    // known team, so a later leg is needed here for the hook to matter.
    const Opening o{6, 4, 0, 3, 8, 0, 0, 0};
    EXPECT_TRUE(openingBits(o, 140, 141).empty()) << "a later leg, a known team";
    cmtAskTeamInTable = [](uint32_t) { return 0; };
    EXPECT_EQ(openingBits(o, 140, 141), std::vector<uint32_t>{140});
}

// The key players: only the picked side's first person is looked at (flag
// A), then side 0's keeper (flag B).
TEST_F(Intro, TheKeyPlayersLineNamesTheSidesFirstPersonOrTheKeeper) {
    // Bit 21 of the ability word is flag A and gives bit 2; bit 29 is flag B and gives bit 5. In
    // the third case side 1 is picked, yet person 1 is named, because flag B is read from side 0's
    // keeper whichever side is picked.
    struct Case {
        uint32_t first0, first1;  // the packed ability words of persons 1 and 12
        int side;
        std::vector<uint32_t> bits;
        uint8_t picked;
    } const cases[] = {
        {1u << 21, 0, 0, {2}, 1},
        {0, 1u << 21, 1, {2}, 12},
        {1u << 29, 0, 1, {5}, 1},
        {(1u << 21) | (1u << 29), 0, 0, {2, 5}, 1},
        {0, 0, 0, {}, 99},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i == 0 ? 0 : i - 1);
        }
        mtSquadRecord(0, 0)->ability[9] = c.first0;
        mtSquadRecord(1, 0)->ability[9] = c.first1;
        MatchControlledSides = c.side + 1;  // the favoured side is the side picked
        // 99 stands for no pick. It is set once for each case and not for each probe, so it is
        // still there at the end if none of the eight runs picked a person.
        cmtBank.pickedPerson = 99;
        uint32_t got = 0;
        // The node does not hand out its bits, so they are found from outside: the row of group 93
        // is made to require bit b, and if the node then speaks, that bit was set. With both flags
        // the eight runs build 1 << 2 | 1 << 5 = 36.
        for (uint32_t b = 0; b < 8; b++) {
            cmtTestPhraseTable(kGroups);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[93][0]]];
            // The 14 condition bits are cleared before b goes in, and the row's other flags are
            // kept. The reference writes into the loaded table itself, so the node sees the
            // change.
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            // Each probe starts with an empty schedule and one new node, so nothing from the probe
            // before can speak and be counted for this bit.
            cmtSchedClear();
            cmtSchedInit(CmtWork.pool, CMT_NODES);
            CmtNode* n = cmtNodeCreate(CMT_NODE_INTRO_KEY_PLAYERS, cmtIntroKeyPlayers, 3);
            cmtNodeSetArg(n, &CmtWork.context, 0);
            if (!said(1).empty()) got |= 1u << b;
        }
        uint32_t want = 0;
        for (uint32_t b : c.bits) want |= 1u << b;
        EXPECT_EQ(got, want) << "side " << c.side;
        EXPECT_EQ(cmtBank.pickedPerson, c.picked) << "side " << c.side;
    }
    MatchControlledSides = 0;
}

// The second line's side bits: its status code, the earlier legs (none kept
// here: 32767 against 0), the stage flag and the strength of the two sides.
TEST_F(Intro, TheSecondLinesBitsFollowTheSidesStatus) {
    // The bits are asked for side 1, so status is that side's own and other belongs to side 0. Bit
    // 125 depends on the strengths: 50 against 65 sets it, 50 against 70 does not. The other
    // side's status counts too: 4 against 4 adds bit 67, and 7 against 7 loses 108.
    struct Case {
        uint32_t status, other, comp;
        uint8_t stageFlag, cfgTop;
        uint32_t strength0, strength1;
        std::vector<uint32_t> bits;  // of 1..137
    } const cases[] = {
        {14, 14, 0, 0, 0, 50, 70, {}},
        {14, 14, 0, 0, 0, 50, 65, {125}},
        {4, 14, 0, 0, 0, 90, 100, {59, 62, 81, 125, 137}},
        {4, 4, 0, 0, 0, 0, 0, {59, 62, 67, 81, 125}},
        {10, 14, 0, 0, 0, 0, 0, {59, 62, 63, 125}},
        {11, 14, 41, 0, 0, 0, 0, {55, 59, 62, 125}},
        {11, 14, 40, 1, 1, 0, 0, {59, 62, 104, 120, 125}},
        {3, 14, 0, 0, 0, 0, 0, {72, 125}},
        {5, 14, 0, 0, 0, 0, 0, {76, 125}},
        {7, 14, 0, 0, 0, 0, 0, {108, 125}},
        {7, 7, 0, 0, 0, 0, 0, {125}},
        {9, 14, 0, 0, 0, 0, 0, {112, 125}},
    };
    for (const Case& c : cases) {
        CmtMatchContext ctx{};
        ctx.sideStatus[1] = c.status, ctx.sideStatus[0] = c.other;
        ctx.compId = c.comp, ctx.stageFlag = c.stageFlag, ctx.cfgTop = c.cfgTop;
        ctx.strength[0] = c.strength0, ctx.strength[1] = c.strength1;
        uint32_t words[6] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 178, words);
        cmtIntroSecondBits(&ctx, 1, &set);
        std::vector<uint32_t> got;
        // Reading 138 bits and dropping bit 0 leaves 1..137. The set is 178 bits wide, and the
        // rest is not compared.
        for (uint32_t b : bitsOf(set, 138))
            if (b >= 1) got.push_back(b);
        EXPECT_EQ(got, c.bits) << "status " << c.status << " comp " << c.comp;
    }
}

}  // namespace
