// The restart calls: the throw-in tracker, node 29's line as play restarts
// with its bits from the events before it, and node 30's throw-in and the
// foul at the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/playlog.h"
#include "commentary/restartcalls.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/squad.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/records.h"
#include "support/reset.h"

namespace {

// SetUp builds the phrase table from this list and said() passes the same one to the listening
// helper, so the two agree on which groups a test can hear.
constexpr uint32_t kGroups[] = {CMT_GROUP_RESTART_CALL, CMT_GROUP_THROW_IN, CMT_GROUP_FOUL_RESTART};
// Event kinds as event() writes them into PlayCaseBlock::code. The plain play that follows a throw
// or a cross is written as a bare 1 in the tests.
constexpr uint32_t kEvThrow = 3, kEvKeeper = 7, kEvContact = 9;

// The table tests call SetUp and TearDown themselves for each case, inside the pair that gtest
// runs around the test body, so both run several times in one test.
struct RestartCalls : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    // Number of the last event made. event() raises it before use, so the first event carries 101,
    // and since SetUp leaves it alone the numbers go on rising across the cases of a table.
    uint32_t frame = 100;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtTestWorkStart();
        cmtRestartWatchReset(&CmtWork.restart);
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        // Persons 1 to 11 become side 0 with squad slots 0 to 10, and from person 12 on side 1
        // starts again at slot 0. So person 6 has slot 5 and person 15 has slot 3. Person 0 wraps
        // to slot 255, and no test here uses it.
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i - 1);
        }
        // Height 0 still counts as up for the throw-in tracker, so a throw stays tracked until a
        // test lowers the ball or another event arrives.
        mtBall->pos[1] = 0.0f;
        held();
        void* const events[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context};
        cmtCreatePlayEventWatch(events);
        // Links are found by position, so restartBits() has to list the same six in the same order
        // for its probe to see what the real nodes see.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.shot,     &CmtWork.playLog, &CmtWork.marks,
                                            &CmtWork.standing, &CmtWork.context, &CmtWork.restart};
        cmtCreateRestartCalls(links);
    }
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    // The stage is in play but the situation is two past open play. This is the state in which the
    // restart line is spoken; under open() the same event gives none.
    static void held() {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY + 2);
    }
    static void open() {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    // Puts a new event at the front of the history, where index 0 is the newest. Entries 0 to 8
    // move to 1 to 9 and the last of the ten is dropped. The reference returned is to slot 0
    // itself, so extra fields must be set through it before the next tick, and after another
    // event() it refers to that newer event.
    PlayCaseBlock& event(uint32_t kind, int person, uint8_t code = 0, uint8_t detail = 0) {
        std::memmove(&mtPlayCase->history[1], &mtPlayCase->history[0], sizeof(PlayCaseBlock) * 9);
        PlayCaseBlock& b = mtPlayCase->history[0];
        b = PlayCaseBlock{};
        b.code = kind, b.person = uint8_t(person), b.frameNo = ++frame;
        plCaseSetU8(&b, CASE_ARG0, code);
        plCaseSetU8(&b, CASE_ARG1, detail);
        return b;
    }
    // A finished node can still be linked in the list, so it is passed over. The answer is null
    // when no live node has the id, and the tests use the result unchecked, so the node must exist
    // there.
    static CmtNode* node(uint32_t id) {
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next)
            if (p->id == id && !p->finished) return p;
        return nullptr;
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static int count(const std::vector<uint32_t>& v, uint32_t g) { return int(std::count(v.begin(), v.end(), g)); }
    // Group 26's bits for the events now in the log.
    static std::vector<uint32_t> restartBits() {
        // A node on the stack, never scheduled, carries the links, so the bits can be read without
        // speaking a line or moving the real node's step.
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.shot,     &CmtWork.playLog, &CmtWork.marks,
                                            &CmtWork.standing, &CmtWork.context, &CmtWork.restart};
        cmtNodeSetArgs(&probe, links);
        // Two words, because bits as high as 56 are tested and one 32-bit word ends at 31.
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_RESTART_CALL, w);
        cmtRestartCallBits(&probe, &set);
        // Filled from bit 0 upwards. The callers look up single bits in it and do not compare the
        // whole list.
        std::vector<uint32_t> on;
        for (uint32_t b = 0; b < CMT_BITS_RESTART_CALL; b++)
            if (cmtVarGet(&set, b)) on.push_back(b);
        return on;
    }
};

TEST_F(RestartCalls, TheThrowInTrackerFollowsTheThrowUntilItLandsOrIsPlayed) {
    CmtRestartWatch& w = CmtWork.restart;
    open();  // the throw puts the ball back in play
    said(1);
    EXPECT_EQ(w.restartStep, cmtThrowInWait);
    // One tick is enough for the tracker to take the throw: it moves from waiting to held and
    // marks the throw seen, while the fresh mark stays 0.
    event(kEvThrow, 4);
    said(1);
    EXPECT_EQ(w.restartStep, cmtThrowInHeld);
    EXPECT_EQ(w.throwInSeen, 1);
    EXPECT_EQ(w.throwInFresh, 0);
    said(3);
    EXPECT_EQ(w.restartStep, cmtThrowInHeld) << "the ball still up";
    // The comparison is strict: at exactly the drop height the throw is still held, and half a
    // unit lower it has landed.
    mtBall->pos[1] = CMT_THROW_IN_DROP_Y;
    said(1);
    EXPECT_EQ(w.restartStep, cmtThrowInHeld) << "at the height, not below it";
    mtBall->pos[1] = CMT_THROW_IN_DROP_Y - 0.5f;
    said(1);
    EXPECT_EQ(w.restartStep, cmtThrowInWait);
    EXPECT_EQ(w.throwInSeen, 0) << "landed";
    // Played on before it lands: back to waiting, still marked seen.
    mtBall->pos[1] = 0.0f;
    event(kEvThrow, 4);
    said(1);
    ASSERT_EQ(w.restartStep, cmtThrowInHeld);
    // Any other event also ends the hold, but by another way than landing: landing clears
    // throwInSeen, while playing on leaves it at 1 for the restart line to read.
    event(1, 5);
    said(1);
    EXPECT_EQ(w.restartStep, cmtThrowInWait);
    EXPECT_EQ(w.throwInSeen, 1);
}

TEST_F(RestartCalls, PlayRestartingIsCalledOncePerEventWhileHeld) {
    // The situation and the state bytes are separate reasons for silence. The last three cases
    // stay in the held situation, where the line would be due, and set just one of bytes 5, 6 and
    // 10.
    struct Case {
        const char* what;
        bool inPlay;
        int stateByte;  // 0 none
        bool said;
    } const cases[] = {
        {"a restart", false, 0, true},
        {"open play", true, 0, false},
        {"a corner watched", false, 5, false},
        {"a goal kick watched", false, 6, false},
        {"a restart held", false, 10, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.inPlay) open();
        if (c.stateByte) cmtStateSet(c.stateByte, 1);
        event(1, 6);
        EXPECT_EQ(count(said(1), CMT_GROUP_RESTART_CALL), c.said ? 1 : 0) << c.what;
        // The step has to agree with the speech: a spoken line moves the node to cmtRestartNext,
        // and a silent case must not.
        EXPECT_EQ(node(CMT_NODE_RESTART_CALL)->step == cmtRestartNext, c.said) << c.what;
        TearDown();
    }
    SetUp();
    event(1, 6);
    said(1);
    EXPECT_EQ(count(said(5), CMT_GROUP_RESTART_CALL), 0) << "nothing new";
    // After a call the node waits for a new event. Person 7's event serves to end that wait and
    // its own speech is not checked; person 8's event must then give exactly one line.
    event(1, 7);
    said(1);
    event(1, 8);
    EXPECT_EQ(count(said(1), CMT_GROUP_RESTART_CALL), 1) << "the next event after the wait";
}

TEST_F(RestartCalls, TheRestartLineReadsTheEventsBeforeIt) {
    // One history entry, with trailing fields defaulted so that a case spells out only what it is
    // about. second goes to spinCode and flags2 to CASE_FLAGSB.
    struct Ev {
        uint32_t kind;
        int person;
        uint8_t code, detail;
        uint8_t second = 0, flags2 = 0;  // the sub-code byte, the second flags
        float x = 0.0f;                  // where it happened, along the pitch
    };
    struct Case {
        const char* what;
        std::vector<Ev> events;  // oldest first
        uint16_t playerId;       // of the newest event's person
        // Both lists are partial: a bit found in neither is not checked. The save cases show the
        // use of off: at 255.9 along the pitch from the restart bit 55 is set and 56 is not, and
        // at 256.0 the two swap, so the limit itself belongs to the far side.
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"after a throw", {{kEvThrow, 4, 0, 0}, {1, 6, 0, 0}}, 0, {4}, {25, 51, 52, 47, 55, 56}},
        {"after a cross", {{1, 15, 0, 7}, {1, 6, 0, 0}}, 0, {25, 51}, {4, 52}},
        {"after a set kick", {{1, 15, 0, 16}, {1, 6, 0, 0}}, 0, {25, 52}, {51}},
        {"a restart of detail 3", {{1, 15, 0, 0}, {1, 6, 0, 3}}, 0, {47}, {}},
        {"a cross, a throw, then the restart", {{1, 15, 0, 8}, {kEvThrow, 4, 0, 0}, {1, 6, 0, 0}}, 0, {4, 26}, {25}},
        {"a named player", {{1, 15, 0, 0}, {1, 6, 0, 0}}, 599, {8}, {7, 9, 10}},
        {"another named player", {{1, 15, 0, 0}, {1, 6, 0, 0}}, 990, {10}, {7, 8, 9}},
        {"a keeper's save before it", {{kEvKeeper, 12, 2, 0}, {1, 6, 0, 0}}, 0, {55}, {56}},
        {"fresh from a defender's contact", {{kEvContact, 3, 0, 0}, {1, 6, 0, 0}}, 0, {48, 50}, {}},
        {"after a midfielder's contact", {{kEvContact, 8, 0, 0}, {1, 6, 0, 0}}, 0, {}, {48, 50}},
        {"a sub-code 16 before it", {{1, 15, 0, 0, 16}, {1, 6, 0, 0}}, 0, {16}, {}},
        {"a sub-code 17 before it", {{1, 15, 0, 0, 17}, {1, 6, 0, 0}}, 0, {}, {16}},
        {"detail 2 after a marked throw", {{kEvThrow, 4, 0, 0, 0, 1}, {1, 6, 0, 2}}, 0, {22}, {}},
        {"detail 2 after an unmarked throw", {{kEvThrow, 4, 0, 0, 0, 0}, {1, 6, 0, 2}}, 0, {}, {22}},
        {"detail 1 after a marked throw", {{kEvThrow, 4, 0, 0, 0, 1}, {1, 6, 0, 1}}, 0, {}, {22}},
        {"a save just short of 256 away", {{kEvKeeper, 12, 2, 0, 0, 0, 255.9f}, {1, 6, 0, 0}}, 0, {55}, {56}},
        {"a save 256 away", {{kEvKeeper, 12, 2, 0, 0, 0, 256.0f}, {1, 6, 0, 0}}, 0, {56}, {55}},
        {"nothing before it", {{1, 6, 0, 0}}, 0, {}, {4, 16, 25, 26, 51, 52, 55, 56}},
    };
    for (const Case& c : cases) {
        SetUp();
        // With each position at 0 first, only persons 3 and 8 have a telling slot. A contact by 3
        // sets bits 48 and 50, and one by 8 sets neither.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].formationPos = 0;
        mtPersons[3].formationPos = 1;  // a defender's slot
        mtPersons[8].formationPos = 10;  // a midfielder's
        // In each case the newest event belongs to person 6, so his squad record is the one that
        // decides the named-player bits: 599 gives bit 8 and 990 gives bit 10.
        mtSquadRecord(0, mtPersons[6].squadSlot)->playerId = c.playerId;
        for (const Ev& e : c.events) {
            PlayCaseBlock& b = event(e.kind, e.person, e.code, e.detail);
            b.spinCode = e.second, b.x = e.x;
            plCaseSetU8(&b, CASE_FLAGSB, e.flags2);
            // Each event gets its own tick, so the commentary takes the events one by one. Added
            // all at once, the older ones would only be seen as history behind the newest.
            said(1);
        }
        const std::vector<uint32_t> on = restartBits();
        for (uint32_t b : c.on) EXPECT_NE(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        // Bit 50 and the tracker's fresh mark must agree after the probe has run.
        EXPECT_EQ(CmtWork.restart.throwInFresh, std::find(on.begin(), on.end(), 50u) != on.end() ? 1 : 0) << c.what;
        TearDown();
    }
}

// The taker's own bits of the restart line, after a throw by a team-mate
// (person 4) and the restart by person 6 (side 0): the keeper's hold with a
// flagged restart (15), the throw's second person with the throw still
// tracked (35), the taker's squad field (38) and packed bit 0 against the
// throw's sub-code (39..42), the side's kick-record flag (48), and the goals
// (shots) of his side past three a clock-speed step while the other side has
// no goal (53).
TEST_F(RestartCalls, TheRestartLineReadsItsTakerAndTheScore) {
    // owner is the person holding the ball, where 1 and 12 are the two keepers. throwSecond
    // becomes the throw's spinCode and is read in two ways: as a person for bit 35 and as a
    // sub-code for bits 39 to 42. Sub-code 13 goes with packed bit 0 clear and 12 with it set; the
    // crossed pairs give none of the four. For bit 53 the limit is 3 shots at clock speed 0 and 6
    // at speed 1, so 4 shots pass only the first and 7 pass the second.
    struct Case {
        const char* what;
        uint8_t owner, flags, throwSecond, throwSeen, field3, packedBit0, sideFlag;
        int shots, clockSpeed;
        uint32_t noGoalOther;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"plain", 5, 1, 0, 0, 4, 0, 0, 0, 0, 1, {}, {15, 35, 38, 39, 40, 41, 42, 48, 53}},
        {"the keeper holds, flagged", 1, 1, 0, 0, 4, 0, 0, 0, 0, 1, {15}, {}},
        {"the other keeper holds, flagged", 12, 1, 0, 0, 4, 0, 0, 0, 0, 1, {15}, {}},
        {"the keeper holds, unflagged", 1, 0, 0, 0, 4, 0, 0, 0, 0, 1, {}, {15}},
        {"a tracked throw to person 2", 5, 0, 2, 1, 4, 0, 0, 0, 0, 1, {35}, {}},
        {"an untracked throw to person 2", 5, 0, 2, 0, 4, 0, 0, 0, 0, 1, {}, {35}},
        {"a tracked throw to person 4", 5, 0, 4, 1, 4, 0, 0, 0, 0, 1, {}, {35}},
        {"squad field 3", 5, 0, 0, 0, 3, 0, 0, 0, 0, 1, {38}, {}},
        {"sub-code 13, bit 0 clear", 5, 0, 13, 0, 4, 0, 0, 0, 0, 1, {39, 40, 41}, {42}},
        {"sub-code 13, bit 0 set", 5, 0, 13, 0, 4, 1, 0, 0, 0, 1, {}, {39, 40, 41, 42}},
        {"sub-code 12, bit 0 set", 5, 0, 12, 0, 4, 1, 0, 0, 0, 1, {39, 40, 42}, {41}},
        {"sub-code 12, bit 0 clear", 5, 0, 12, 0, 4, 0, 0, 0, 0, 1, {}, {39, 40, 41, 42}},
        {"the side's kick flag", 5, 0, 0, 0, 4, 0, 1, 0, 0, 1, {48}, {50}},
        {"four shots, the other side no goal", 5, 0, 0, 0, 4, 0, 0, 4, 0, 1, {53}, {}},
        {"three shots", 5, 0, 0, 0, 4, 0, 0, 3, 0, 1, {}, {53}},
        {"four shots, the other side has a goal", 5, 0, 0, 0, 4, 0, 0, 4, 0, 0, {}, {53}},
        {"four shots at clock speed 1", 5, 0, 0, 0, 4, 0, 0, 4, 1, 1, {}, {53}},
        {"seven shots at clock speed 1", 5, 0, 0, 0, 4, 0, 0, 7, 1, 1, {53}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        BallOwner = c.owner;
        MatchTimeOption = uint8_t(c.clockSpeed);
        KickRecordTeamFlag[0] = c.sideFlag;
        SquadParamRecord* r = mtSquadRecord(0, mtPersons[6].squadSlot);
        r->ability[8] = c.field3, r->ability[9] = c.packedBit0;
        // The recorder is emptied first, so that the shots appended below are all that the side's
        // count holds.
        recPlayersReset();
        recStatsInit();
        // The side's event count of kind 0 is its shots: a shot sequence of one shooter each.
        const int slot = mtPersons[6].squadSlot;
        recTestGiveIndex(0, slot);
        for (int g = 0; g < c.shots; g++) {
            // Byte 2 rises with g, so no two of the units are alike.
            const uint8_t shot[8] = {17, uint8_t(slot), uint8_t(10 + g), 1, 2, uint8_t(slot), 0, 0};
            recTestAppend(shot, 2);
        }
        // Guards the set-up: if the recorder did not count the shots, a wrong bit 53 would point
        // at the wrong code.
        ASSERT_EQ(cmtMvTeamEvents(0, 0), c.shots) << c.what;
        CmtWork.standing.noGoal[1] = c.noGoalOther;
        PlayCaseBlock& t = event(kEvThrow, 4, 0, 0);
        t.spinCode = c.throwSecond;
        said(1);
        // The tracker has just handled the throw and set its own mark, so the wanted value is
        // forced in after the tick.
        CmtWork.restart.throwInSeen = c.throwSeen;
        event(1, 6, 0, 0).heightFlags = c.flags;
        said(1);
        // Forced a second time because the restart line clears the mark when it is spoken, and the
        // probe below has to see it.
        CmtWork.restart.throwInSeen = c.throwSeen;
        const std::vector<uint32_t> on = restartBits();
        for (uint32_t b : c.on) EXPECT_NE(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        TearDown();
    }
    // Bit 44: more shots than the other side and a score code above level.
    struct Lead {
        // Both conditions are needed. With 2 shots to 1, code 16 sets the bit and 15 does not;
        // with code 16, neither 2 to 2 nor 1 to 2 is enough.
        int mine, theirs;
        uint32_t code;
        bool b44;
    } const leads[] = {{2, 1, 16, true}, {2, 1, 15, false}, {2, 2, 16, false}, {1, 2, 16, false}};
    for (const Lead& l : leads) {
        SetUp();
        recPlayersReset();
        recStatsInit();
        auto shots = [](int team, int slot, int n) {
            recTestGiveIndex(team, slot);
            for (int g = 0; g < n; g++) {
                // The team goes into bit 7 above the slot: person 15, slot 3 of side 1, is written
                // as 131, and person 6 as plain 5.
                const uint8_t u[8] = {17, uint8_t(team << 7 | slot), uint8_t(10 + g), 1, 2, uint8_t(team << 7 | slot), 0, 0};
                recTestAppend(u, 2);
            }
        };
        shots(0, mtPersons[6].squadSlot, l.mine);
        shots(1, mtPersons[15].squadSlot, l.theirs);
        ASSERT_EQ(cmtMvTeamEvents(1, 0), l.theirs);
        CmtWork.standing.score[0] = l.code;
        event(kEvThrow, 4, 0, 0);
        said(1);
        event(1, 6, 0, 0);
        said(1);
        const std::vector<uint32_t> on = restartBits();
        EXPECT_EQ(std::find(on.begin(), on.end(), 44u) != on.end(), l.b44) << l.mine << ":" << l.theirs << " code " << l.code;
        TearDown();
    }
}

TEST_F(RestartCalls, TheRestartLineClearsTheThrowInMarks) {
    open();
    event(kEvThrow, 4);
    said(1);
    ASSERT_EQ(CmtWork.restart.throwInSeen, 1);
    // The throw has to be tracked under open play first. Only then does the held situation let the
    // next event speak the restart line, which uses up the marks.
    held();
    event(1, 6);
    said(1);
    EXPECT_EQ(CmtWork.restart.throwInSeen, 0);
    EXPECT_EQ(CmtWork.restart.throwInFresh, 0);
}

TEST_F(RestartCalls, AThrowInIsCalledWhenItsTakerPlaysIt) {
    // What came before matters as much as the event itself: a keeper's catch counts after a throw
    // or a cross (detail 7) but not after a pass (detail 1). Contact code 2 counts after a throw
    // and code 1 does not.
    struct Case {
        const char* what;
        uint32_t before, beforeDetail;
        uint32_t kind;
        uint8_t code;
        bool said;
    } const cases[] = {
        {"a keeper's catch after a throw", kEvThrow, 0, kEvKeeper, 2, true},
        {"a contact after a throw", kEvThrow, 0, kEvContact, 2, true},
        {"a keeper's catch after a cross", 1, 7, kEvKeeper, 3, true},
        {"a keeper's catch after a pass", 1, 1, kEvKeeper, 2, false},
        {"an ordinary contact after a throw", kEvThrow, 0, kEvContact, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        open();
        // Person 15 of the other side makes the earlier event and it gets a tick of its own, so
        // that it already lies behind when person 4 plays the ball.
        event(c.before, 15, 0, uint8_t(c.beforeDetail));
        said(1);
        event(c.kind, 4, c.code);
        EXPECT_EQ(count(said(1), CMT_GROUP_THROW_IN), c.said ? 1 : 0) << c.what;
        EXPECT_EQ(node(CMT_NODE_THROW_IN_CALL)->step == cmtRestartFollow, c.said) << c.what;
        TearDown();
    }
}

TEST_F(RestartCalls, AfterTheThrowInAFoulAtTheRestartIsCalledAndANewEventEndsTheWait) {
    open();
    event(kEvThrow, 15);
    said(1);
    event(kEvKeeper, 12, 2);
    said(1);
    CmtNode* n = node(CMT_NODE_THROW_IN_CALL);
    ASSERT_EQ(n->step, cmtRestartFollow);
    // While the node follows the throw-in, state byte 5 going up gives the foul line, and the node
    // returns to watching in the same tick.
    cmtStateSet(5, 1);
    EXPECT_EQ(count(said(1), CMT_GROUP_FOUL_RESTART), 1);
    EXPECT_EQ(n->step, cmtThrowInWatch);
    // Lowered again so that the second round tests the other way out, a new event and no foul.
    cmtStateSet(5, 0);
    event(kEvThrow, 15);
    said(1);
    event(kEvKeeper, 12, 2);
    said(1);
    ASSERT_EQ(n->step, cmtRestartFollow);
    event(1, 5);
    EXPECT_EQ(count(said(1), CMT_GROUP_FOUL_RESTART), 0);
    EXPECT_EQ(n->step, cmtThrowInWatch) << "a new event sends it back";
}

TEST_F(RestartCalls, TheThrowInLineReadsTheCodeAndTheDirection) {
    // Bits 7 and 8 exclude each other: codes 14 and 18 set 7, codes 0, 1 and 6 set 8, and 2 and 16
    // set neither. Detail 3 sets bit 5 for a keeper's event but not for a contact.
    struct Case {
        const char* what;
        uint32_t kind;
        uint8_t code, detail;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"code 14", kEvKeeper, 14, 0, {7, 12, 13}, {8, 14}},
        {"code 18", kEvKeeper, 18, 0, {7, 13}, {8}},
        {"code 16", kEvKeeper, 16, 0, {}, {7, 8, 12}},
        {"code 6", kEvKeeper, 6, 0, {8, 12, 14}, {7, 13}},
        {"code 0", kEvKeeper, 0, 0, {8, 14}, {}},
        {"code 1", kEvKeeper, 1, 0, {8, 14}, {7}},
        {"code 2", kEvKeeper, 2, 0, {}, {7, 8, 12}},
        {"a keeper's detail 3", kEvKeeper, 2, 3, {5}, {}},
        {"a contact's detail 3", kEvContact, 2, 3, {}, {5}},
    };
    for (const Case& c : cases) {
        SetUp();
        open();
        event(kEvThrow, 15);
        said(1);
        event(c.kind, 4, c.code, c.detail);
        said(1);
        CmtNode probe{};
        // Two links are enough for these bits; the remaining entries of the array are null.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog};
        cmtNodeSetArgs(&probe, links);
        // A single word is enough here, since the highest bit read is 14.
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_THROW_IN, &w);
        cmtThrowInBits(&probe, &set);
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << c.what << " bit " << b;
        EXPECT_EQ(cmtVarGet(&set, 6), 1) << c.what << ": the direction 0 is straight on";
        TearDown();
    }
}

}  // namespace
