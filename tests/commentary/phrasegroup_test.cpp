// The phrase engine on trees laid out by hand: node tests, the select
// modes, the repeat guard and the pauses a line is queued with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/core/match.h"
#include "sound/driver/speech.h"
#include "support/reset.h"

namespace {

// All three level bits are set, so a node built here passes at levels 2 and 3, the two speaking
// levels the tests use. Level 0 still silences it.
constexpr uint32_t kAllLevels = 7u << PHRASE_LEVEL_SHIFT;
// Two speed bits: a request passes with mtDoubleStepByte at 0 or 1 and is refused at 2.
constexpr uint32_t kBothSpeeds = 3u;

// The default condition lets a node speak for a request that carries no conditions, such as the
// fixture's none. Overlap is on by default so that a busy channel does not refuse the request; a
// test of that refusal must clear the bit itself.
uint32_t nodeFlags(uint32_t kind, uint32_t mode, uint32_t condition = PHRASE_COND_ALWAYS) {
    return kBothSpeeds | PHRASE_FIXED_BITS | mode << PHRASE_MODE_SHIFT | PHRASE_OVERLAP | condition << PHRASE_COND_SHIFT |
           kind << PHRASE_KIND_SHIFT | kAllLevels;
}

// Builds phrase trees straight into the global cmtPhrases tables. Children come before their
// parents, because a branch stores the indexes that earlier calls returned. The items of one node
// must lie side by side, since a node knows them only by firstItem and count.
struct Tree {
    // Adds a leaf of fixed clips, or a branch over earlier nodes; answers its index.
    uint32_t leaf(uint32_t mode, std::vector<int32_t> clips, uint8_t chance = 100, uint8_t last = 255) {
        PhraseNodeRec n{};
        n.flags = nodeFlags(PHRASE_KIND_LEAF, mode);
        // These two pauses are behind most of the expected numbers: with the line's first gap of
        // 40, a first clip waits 100 + 40 = 140, and its tail is 300.
        n.leadBaseMs = 100, n.tailBaseMs = 300;
        // For mode 8, last decides whether the cycle ends: 0 makes the node spent after one round,
        // while 255 lets it go round again.
        n.chance = chance, n.last = last, n.count = uint8_t(clips.size());
        // Taken before the loop appends anything, so that it names the node's own first item.
        n.firstItem = cmtPhrases.itemCount;
        for (int32_t c : clips) {
            PhraseLineRec l{};
            l.layout = PHRASE_LINE_ON | 1u << PHRASE_ORDER_SHIFT;
            l.gap1Ms = 40;
            l.extras = 100u << PHRASE_PRECHANCE_SHIFT;  // without a prefix the main clip takes the prefix's chance
            l.element = uint32_t(c);
            cmtPhrases.lines[cmtPhrases.lineCount] = l;
            // A leaf's item is a line index. Items and lines are counted apart, because branches
            // add items without adding lines.
            cmtPhrases.items[cmtPhrases.itemCount++] = cmtPhrases.lineCount++;
        }
        cmtPhrases.nodes[cmtPhrases.nodeCount] = n;
        return cmtPhrases.nodeCount++;
    }
    // A branch's items are node indexes, kept in the same array as the line indexes of the leaves;
    // only the kind in the node's flags tells which table an item points into.
    uint32_t branch(uint32_t mode, std::vector<uint32_t> children, uint8_t last = 255) {
        PhraseNodeRec n{};
        n.flags = nodeFlags(PHRASE_KIND_BRANCH, mode);
        n.chance = 100, n.last = last, n.count = uint8_t(children.size());
        n.firstItem = cmtPhrases.itemCount;
        for (uint32_t c : children) cmtPhrases.items[cmtPhrases.itemCount++] = c;
        cmtPhrases.nodes[cmtPhrases.nodeCount] = n;
        return cmtPhrases.nodeCount++;
    }
    // Hangs a root under group g for speech set 0, the set that SetUp selects. A request made with
    // another set does not find it.
    void group(uint32_t g, uint32_t root) {
        cmtPhrases.groupIndex[g][0] = cmtPhrases.rootCount;
        cmtPhrases.roots[0][cmtPhrases.rootCount++] = root;
    }
};

// The engine, its queue and the sound options are global, so each test starts from emptied tables,
// a cleared queue and a fixed seed, and TearDown undoes the changes. Tests lay out their trees
// after SetUp, in tables that hold no nodes.
struct PhraseGroups : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    // The storage behind none's single condition word. The set keeps a pointer to it, so it has to
    // live as long as none does.
    uint32_t always = 0;
    CmtVariantSet none{};
    Tree t;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        std::memset(&cmtPhrases, 0, sizeof cmtPhrases);
        // Zero is a valid root index, the very one the first group() call stores, so the cleared
        // table must be filled with the no-group mark or every group would seem to have a root.
        for (auto& row : cmtPhrases.groupIndex)
            for (uint32_t& c : row) c = PHRASE_NO_GROUP;
        cmtPhrases.loaded = 1;
        savedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = block.data();
        level(2);
        mtDoubleStepByte = 0;
        cmtSpeechSet = 0;
        cmtSpeechQueueClear();
        // Forgets which group and leaf spoke last, so that the repeat guard cannot carry over from
        // an earlier test.
        cmtLastGroupReset();
        cmtRandSeed(42);
        cmtVarInit(&none, 1, &always);
    }
    void TearDown() override {
        // The global must let go of block before the fixture, and the vector with it, is
        // destroyed.
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSpeechQueueClear();
        c9Reset();
    }
    void level(uint8_t l) { dbGetSoundOptions()[1] = l; }
    // The clips queued since the last call, in order; the queue starts
    // afresh (it never takes the clip written last twice in a row).
    static std::vector<CmtSpeechEntry> queued() {
        // Entries are copied out of the ring by hand from readIndex, which wraps at
        // CMT_SPEECH_ENTRIES, so nothing has to play for a test to see what was queued.
        std::vector<CmtSpeechEntry> out;
        CmtSpeechQueue& q = cmtSpeechQueue;
        while (q.count > 0) {
            out.push_back(q.entries[q.readIndex]);
            q.readIndex = (q.readIndex + 1) % CMT_SPEECH_ENTRIES;
            q.count--;
        }
        cmtSpeechQueueClear();
        return out;
    }
};

// With a chance of 0 the first child fails on every draw, so a mode-4 branch has to move on to the
// second. Draining the queue in each round matters here: 5001 comes up every time, and the queue
// would refuse it twice running.
TEST_F(PhraseGroups, AChanceOfZeroFallsThroughToTheNextChild) {
    const uint32_t never = t.leaf(1, {5000}, 0), sure = t.leaf(1, {5001});
    t.group(30, t.branch(4, {never, sure}));
    for (int i = 0; i < 20; i++) {
        ASSERT_EQ(cmtRequestGroup(30, &none), 1);
        const std::vector<CmtSpeechEntry> q = queued();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].clip, 5001);
        EXPECT_EQ(q[0].leadMs, 140) << "the node's lead and the line's first gap";
        EXPECT_EQ(q[0].tailMs, 300);
    }
}

TEST_F(PhraseGroups, LevelZeroOrAnotherLogicSpeedSaysNothing) {
    t.group(30, t.leaf(1, {5000}));
    level(0);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0);
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
    level(3);
    mtDoubleStepByte = 2;
    EXPECT_EQ(cmtRequestGroup(30, &none), 0);
    mtDoubleStepByte = 1;
    EXPECT_EQ(cmtRequestGroup(30, &none), 1) << "both speeds allowed";
    EXPECT_EQ(cmtRequestGroup(31, &none), 0) << "no such group";
    EXPECT_EQ(cmtRequestGroup(128, &none), 1) << "group 128 answers at once";
    cmtSpeechSet = 5;
    EXPECT_EQ(cmtRequestGroup(30, &none), 0) << "a speech set without phrases";
}

TEST_F(PhraseGroups, AConditionBitMustBeSet) {
    const uint32_t root = t.leaf(1, {5000});
    // Replaces the always condition with condition 3, so the leaf depends on what the caller's set
    // holds.
    cmtPhrases.nodes[root].flags = nodeFlags(PHRASE_KIND_LEAF, 1, 3);
    t.group(30, root);
    uint32_t words[1];
    CmtVariantSet c{};
    // Eight conditions fit in the one word. The word is not initialised here, so the refusal that
    // follows also relies on cmtVarInit clearing it.
    cmtVarInit(&c, 8, words);
    EXPECT_EQ(cmtRequestGroup(30, &c), 0);
    cmtVarPut(&c, 3, 1);
    EXPECT_EQ(cmtRequestGroup(30, &c), 1);
}

TEST_F(PhraseGroups, ModeOneNeverRepeatsALineAndOneLineRepeats) {
    const uint32_t three = t.leaf(1, {5000, 5001, 5002}), one = t.leaf(1, {6000});
    t.group(30, three);
    t.group(31, one);
    int32_t previous = -1;
    std::set<int32_t> seen;
    for (int i = 0; i < 30; i++) {
        ASSERT_EQ(cmtRequestGroup(30, &none), 1);
        const int32_t c = queued()[0].clip;
        EXPECT_NE(c, previous) << i;
        previous = c;
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 3u);
    // A leaf with a single line has no other to turn to, so the no-repeat rule must give way or
    // the group would fall silent after its first request.
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(cmtRequestGroup(31, &none), 1);
        EXPECT_EQ(queued()[0].clip, 6000);
    }
}

TEST_F(PhraseGroups, ModeEightIsSpentAfterOneCycleOnlyWithAStop) {
    const uint32_t stops = t.leaf(8, {5000, 5001}, 100, 0), endless = t.leaf(8, {6000, 6001});
    t.group(30, stops);
    t.group(31, endless);
    // The two clips differ, so both can wait in the queue undrained: the requests give 5000, then
    // 5001, and the third finds the node spent.
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0) << "spent";
    std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].clip, 5000);
    EXPECT_EQ(q[1].clip, 5001);
    for (int i = 0; i < 7; i++) EXPECT_EQ(cmtRequestGroup(31, &none), 1) << i;
    q = queued();
    for (size_t i = 0; i < q.size(); i++) EXPECT_EQ(q[i].clip, int32_t(6000 + i % 2));
}

// Nodes of no items or one: nothing to say is said as nothing, one line is
// said once, and a branch never reaches past its own children.
TEST_F(PhraseGroups, NodesOfNoItemsOrOne) {
    const uint32_t sure = t.leaf(1, {5001});  // node 0: what an item past a list would name
    const uint32_t sure2 = t.leaf(1, {5002});
    t.group(30, t.leaf(7, {}));
    EXPECT_EQ(cmtRequestGroup(30, &none), 0) << "mode 7 over no lines";
    EXPECT_TRUE(queued().empty());
    t.group(31, t.leaf(8, {5003}, 100, 0));
    EXPECT_EQ(cmtRequestGroup(31, &none), 1) << "mode 8 says its one line";
    EXPECT_EQ(cmtRequestGroup(31, &none), 0) << "and is spent after the cycle";
    std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].clip, 5003);
    EXPECT_EQ(q[0].spare, 0) << "the spare word is always 0";
    const int32_t nothing = int32_t(12u << 24);  // an element of no kind resolves to nothing
    t.group(32, t.leaf(9, {nothing, nothing}));
    EXPECT_EQ(cmtRequestGroup(32, &none), 0) << "mode 9 tries each of its lines once";
    EXPECT_TRUE(queued().empty());
    t.group(33, t.branch(10, {sure2, sure}));
    EXPECT_EQ(cmtRequestGroup(33, &none), 1);
    q = queued();
    ASSERT_EQ(q.size(), 2u) << "both children, nothing after them";
    EXPECT_EQ(q[0].clip, 5002);
    EXPECT_EQ(q[1].clip, 5001);
}

// The node's lead of 100 is added for the first line only: the leads are 100 + 40, then 40 and 40.
// The tail of 300 goes with every line.
TEST_F(PhraseGroups, ASequenceWaitsOnlyBeforeItsFirstLine) {
    t.group(30, t.leaf(2, {5000, 5001, 5002}));
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    const std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].leadMs, 140);
    EXPECT_EQ(q[1].leadMs, 40);
    EXPECT_EQ(q[2].leadMs, 40);
    for (const CmtSpeechEntry& e : q) EXPECT_EQ(e.tailMs, 300);
}

TEST_F(PhraseGroups, TheRepeatGuardSkipsTheLeafSaidLast) {
    const uint32_t a = t.leaf(1, {5000}), b = t.leaf(1, {5001});
    t.group(21, t.branch(7, {a, b}));
    t.group(30, t.leaf(1, {7000}));
    // A pick of the leaf said last says nothing; any other speaks.
    int32_t previous = -1;
    int spoke = 0;
    for (int i = 0; i < 30; i++) {
        // The branch may pick the leaf it said last; the guard then turns the whole request down
        // instead of picking again, so a 0 is expected here and must leave the queue empty.
        if (!cmtRequestGroup(21, &none)) {
            EXPECT_TRUE(queued().empty());
            continue;
        }
        const int32_t c = queued()[0].clip;
        EXPECT_NE(c, previous) << "group 21 never says its last leaf again, " << i;
        previous = c;
        spoke++;
    }
    EXPECT_GT(spoke, 5);
    // Another group said in between lets the same leaf speak again.
    int same = 0;
    for (int i = 0; i < 20; i++) {
        if (!cmtRequestGroup(21, &none)) continue;
        const int32_t first = queued()[0].clip;
        ASSERT_EQ(cmtRequestGroup(30, &none), 1);
        // Throws away group 30's clip, so that the first entry read next belongs to group 21.
        queued();
        if (cmtRequestGroup(21, &none)) same += queued()[0].clip == first;
    }
    EXPECT_GT(same, 0);
}

TEST_F(PhraseGroups, ABranchInModeNineIsSpentOnceAChildSpeaks) {
    const uint32_t quiet = t.leaf(1, {5000}, 0), sure = t.leaf(1, {5001});
    const uint32_t once = t.branch(9, {quiet});
    t.group(30, once);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0) << "tried again: its only child still fails";
    // The failed requests did not spend the branch, so raising the child's chance in place is
    // enough to make it speak; that success is what spends it.
    cmtPhrases.nodes[quiet].chance = 100;
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0) << "spent";
    t.group(31, t.branch(2, {sure, t.leaf(1, {5002})}));
    EXPECT_EQ(cmtRequestGroup(31, &none), 1);
    queued();
}

TEST_F(PhraseGroups, SilenceQueuesTheStopMarker) {
    // The element's top byte is its kind. Kind 2 gives a command entry without a clip, unlike the
    // plain clip numbers used elsewhere.
    t.group(0, t.leaf(1, {int32_t(2u << 24)}));
    EXPECT_EQ(cmtSaySilence(1), 1);
    const std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].command, 13u);
    EXPECT_EQ(q[0].clip, 0);
}

}  // namespace

namespace {

TEST_F(PhraseGroups, PausesTakeTheirRandomPartWithinItsRange) {
    const uint32_t leaf = t.leaf(1, {5000});
    cmtPhrases.nodes[leaf].leadRandMs = 50;
    cmtPhrases.nodes[leaf].tailRandMs = 200;
    t.group(30, leaf);
    // The bounds start inside out, so the first draw replaces all four.
    int32_t leadLo = 1 << 30, leadHi = -1, tailLo = 1 << 30, tailHi = -1;
    for (int i = 0; i < 60; i++) {
        ASSERT_EQ(cmtRequestGroup(30, &none), 1);
        const CmtSpeechEntry e = queued()[0];
        leadLo = std::min(leadLo, e.leadMs), leadHi = std::max(leadHi, e.leadMs);
        tailLo = std::min(tailLo, e.tailMs), tailHi = std::max(tailHi, e.tailMs);
    }
    // Lead: 100 + 0..49 and the first gap of 40; tail: 300 + 0..199.
    EXPECT_GE(leadLo, 140);
    EXPECT_LT(leadHi, 190);
    EXPECT_GT(leadHi, leadLo);
    EXPECT_GE(tailLo, 300);
    EXPECT_LT(tailHi, 500);
    EXPECT_GT(tailHi, tailLo + 50);
}

TEST_F(PhraseGroups, ABranchPlaysEachOfItsChildrenOnly) {
    const uint32_t a = t.leaf(1, {5000}), b = t.leaf(1, {5001});
    const uint32_t both = t.branch(2, {a, b});
    // The branch owns items 2 and 3. This leaf's lines take items 4 and 5, and item 4 holds line
    // index 2, which read as a node would be the branch itself.
    t.leaf(1, {5002, 5003});  // its lines follow the branch's children in the item list
    t.group(30, both);
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    const std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].clip, 5000);
    EXPECT_EQ(q[1].clip, 5001);
}

TEST_F(PhraseGroups, WithoutOverlapANodeWaitsForTheChannel) {
    const uint32_t leaf = t.leaf(1, {5000});
    cmtPhrases.nodes[leaf].flags &= ~PHRASE_OVERLAP;
    t.group(30, leaf);
    sndSpeech.channels[0].voiceState[0] = 1;  // a clip set up on the channel
    EXPECT_EQ(cmtRequestGroup(30, &none), 0);
    cmtPhrases.nodes[leaf].flags |= PHRASE_OVERLAP;
    EXPECT_EQ(cmtRequestGroup(30, &none), 1) << "a node that may overlap speaks over it";
    queued();
    cmtPhrases.nodes[leaf].flags &= ~PHRASE_OVERLAP;
    sndSpeech.channels[0].voiceState[0] = 0;
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
}

TEST_F(PhraseGroups, TheSideRuleRefusesAPhraseAboutTheOtherSide) {
    const uint32_t leaf = t.leaf(1, {5000});
    cmtPhrases.nodes[leaf].flags |= 1u << PHRASE_SIDE_SHIFT;
    t.group(30, leaf);
    uint32_t w = 0;
    CmtVariantSet c{};
    struct Case {
        uint8_t subject;
        int8_t favoured;
        int said;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {0, -1, 1}, {0xFF, 1, 1}, {1, 0, 0}};
    for (const Case& k : cases) {
        cmtVarInit(&c, 1, &w);
        c.subjectSide = k.subject, c.favouredSide = k.favoured;
        EXPECT_EQ(cmtRequestGroup(30, &c), k.said) << int(k.subject) << "/" << int(k.favoured);
        queued();
    }
}

TEST_F(PhraseGroups, ABranchInModeNineTriesAnotherChildAfterOneFails) {
    const uint32_t quiet = t.leaf(1, {5000}, 0), sure = t.leaf(1, {5001});
    t.group(30, t.branch(9, {quiet, sure}));
    int said = 0;
    for (int seed = 0; seed < 20; seed++) {
        cmtRandSeed(uint32_t(seed));
        // A mode-9 branch is spent once it has spoken, so the spent bit and last are put back on
        // every node before each seed; otherwise only the first round could speak.
        for (PhraseNodeRec* n = cmtPhrases.nodes; n < cmtPhrases.nodes + cmtPhrases.nodeCount; n++) n->flags &= ~PHRASE_SPENT, n->last = 255;
        said += cmtRequestGroup(30, &none);
        queued();
    }
    EXPECT_EQ(said, 20) << "the second try takes the other child";
}

}  // namespace

namespace {

TEST_F(PhraseGroups, LinesThatAreOffOrResolveToNothingSayNothing) {
    const uint32_t off = t.leaf(1, {5000}), empty = t.leaf(1, {int32_t(5u << 24)});
    cmtPhrases.lines[cmtPhrases.items[cmtPhrases.nodes[off].firstItem]].layout &= ~(1u << 2);
    t.group(30, off);
    t.group(31, empty);
    EXPECT_EQ(cmtRequestGroup(30, &none), 0);
    EXPECT_EQ(cmtRequestGroup(31, &none), 0);
    EXPECT_TRUE(queued().empty());
}

// Orders 2 and 3 with the main clip alone: it waits the second gap, or the start delay.
TEST_F(PhraseGroups, TheOrderPlacesTheMainClip) {
    const uint32_t two = t.leaf(1, {5000}), three = t.leaf(1, {5001}), never = t.leaf(1, {5002});
    // Follows a node through its first item to the line and returns a reference, so an assignment
    // changes the table itself. It reaches only a leaf's first line.
    auto layoutOf = [](uint32_t node) -> uint32_t& {
        return cmtPhrases.lines[cmtPhrases.items[cmtPhrases.nodes[node].firstItem]].layout;
    };
    layoutOf(two) = PHRASE_LINE_ON | 2u << PHRASE_ORDER_SHIFT;
    layoutOf(three) = PHRASE_LINE_ON | 3u << PHRASE_ORDER_SHIFT;
    layoutOf(never) = PHRASE_LINE_ON;
    cmtPhrases.lines[cmtPhrases.items[cmtPhrases.nodes[two].firstItem]].gap2Ms = 70;
    t.group(30, two);
    t.group(31, three);
    t.group(32, never);
    ASSERT_EQ(cmtRequestGroup(30, &none), 1);
    std::vector<CmtSpeechEntry> q = queued();
    ASSERT_EQ(q.size(), 1u);
    // Order 2 waits just gap2, here 70, without the node's lead of 100. Order 3 below waits that
    // lead of 100 without the first gap of 40.
    EXPECT_EQ(q[0].leadMs, 70);
    EXPECT_EQ(q[0].tailMs, 300);
    ASSERT_EQ(cmtRequestGroup(31, &none), 1);
    q = queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].leadMs, 100);
    EXPECT_EQ(q[0].tailMs, 0) << "order 3 keeps the tail for the suffix";
    EXPECT_EQ(cmtRequestGroup(32, &none), 0) << "order 0";
}

TEST_F(PhraseGroups, ModeSevenFallsBackToItsCurrentLineAndModeTenAnswersItsFirst) {
    // Mode 7 over lines that never speak but one: the fall-back steps through current.
    const uint32_t seven = t.leaf(7, {5000, 5001});
    t.group(30, seven);
    EXPECT_EQ(cmtRequestGroup(30, &none), 1);
    EXPECT_FALSE(queued().empty());
    // A mode-10 branch: the first child's answer, the rest while they speak.
    const uint32_t quiet = t.leaf(1, {6000}, 0), sure = t.leaf(1, {6001});
    // The first child speaks and so settles the answer as 1; the quiet second one ends the run,
    // and the third is never reached. In group 32 the quiet child comes first, so the answer is 0
    // and nothing is queued.
    t.group(31, t.branch(10, {sure, quiet, sure}));
    t.group(32, t.branch(10, {quiet, sure}));
    EXPECT_EQ(cmtRequestGroup(31, &none), 1);
    EXPECT_EQ(queued().size(), 1u) << "stopped at the quiet child";
    EXPECT_EQ(cmtRequestGroup(32, &none), 0);
    EXPECT_TRUE(queued().empty());
    // Modes 3 and 8 of a branch play nothing.
    t.group(33, t.branch(3, {sure}));
    EXPECT_EQ(cmtRequestGroup(33, &none), 0);
}

TEST_F(PhraseGroups, SilenceTakesItsFlagAsConditionBitZero) {
    const uint32_t root = t.leaf(1, {int32_t(2u << 24)});
    // Swaps the always condition for bit 0, the bit cmtSaySilence fills from its argument, so the
    // same root refuses 0 and speaks for 1.
    cmtPhrases.nodes[root].flags = nodeFlags(PHRASE_KIND_LEAF, 1, 0);
    t.group(0, root);
    t.group(22, t.leaf(1, {5000}));
    EXPECT_EQ(cmtSaySilence(0), 0);
    EXPECT_EQ(cmtSaySilence(1), 1);
    EXPECT_EQ(cmtRequestGroup22(1), 1);
}

}  // namespace
