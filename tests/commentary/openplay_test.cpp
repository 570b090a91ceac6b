// Commentary of open play from scripted match state: the play log's one-tick
// new-event flag, the keeper's save calls, the pass dispatch and its chain,
// the pass, shot and kick-off groups with their condition bits, and the
// break series' request lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commentary/attack.h"
#include "commentary/breaks.h"
#include "commentary/context.h"
#include "commentary/expect.h"
#include "commentary/goalcall.h"
#include "commentary/holders.h"
#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/playlog.h"
#include "commentary/restartcalls.h"
#include "commentary/shots.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/timemarks.h"
#include "database/database.h"
#include "match/actions/attacktests.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/records.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/teamai.h"
#include "matchui/matchsides.h"
#include "sound/driver/speech.h"
#include "support/clock.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// One list serves two calls: SetUp builds the phrase table from it and said() passes it on when it
// reports what was spoken, so a group a test expects to hear has to be in here. The Attack fixture
// further down has a list of its own and rebuilds the table from that.
constexpr uint32_t kGroups[] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 115, 116, 117, 118, 48, 49, 50, 68, 83, 84, 85, 86, 127};

// Ticks in which the probe at priority 5 and the one at priority 31 found the new-event flag up.
// They are plain globals that SetUp leaves alone, so a test zeroes the ones it reads.
uint32_t gSeen5, gSeen31;
// A step function receives nothing but its node, so the probes reach the play log through this
// pointer instead of a link argument.
CmtPlayLog* gProbeLog;
// Adds one for each run that finds the flag up: a flag left standing for two ticks would read 2,
// not 1. It does not finish its node, so one probe covers a whole stretch of ticks. Many tests
// also pass it to cmtNodeCreate as a harmless step when they only want to know whether a priority
// is open.
uint32_t probe5(CmtNode*) {
    gSeen5 += gProbeLog->newEvent ? 1 : 0;
    return 1;
}
uint32_t probe31(CmtNode*) {
    gSeen31 += gProbeLog->newEvent ? 1 : 0;
    return 1;
}
// The last answer cmtRequestGroup gave askPass. A test presets it to -1, so that 0, a refused
// request, can be told from a node that did not run.
int gProbeAsked;
// Asks for group 2 a single time and finishes its node, so a test has to create a new node for
// every request it wants to make. The return value of the request is kept, which lets a test see a
// refusal directly and not merely a phrase that stayed unsaid.
uint32_t askPass(CmtNode* n) {
    uint32_t w = 1;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &w);
    gProbeAsked = cmtRequestGroup(2, &set);
    return cmtNodeFinish(n);
}

// Shared state for the tests. The usual path is event(), which puts a play case on the match's
// history, then said(), which runs ticks and reports the groups spoken; tests of a single bit
// function skip both, fill CmtWork by hand and call it on a bare node. Table tests call SetUp()
// again for each row, so it has to be repeatable within one test.
struct OpenPlay : ::testing::Test {
    // Zeroed memory that database block 0 points at while a test runs. It belongs to the fixture
    // object, so it lives as long as the test does.
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    // Frame number of the last event made. event() raises it before use, so the first case gets
    // 101, and SetUp does not set it back: events stay in rising, distinct frame order across all
    // rows of a table.
    uint32_t frame = 100;
    // Builds a quiet match in open play: nobody has touched the ball, everyone stands on the
    // centre spot, the history is empty and nothing is queued or scheduled. Rows of a table test
    // depend on this wiping the row before, so state a new test changes belongs here or must be
    // put back by that test.
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        savedBlock = dbBlocks.block[0];
        dbBlocks.block[0] = block.data();
        dbGetSoundOptions()[1] = 3;  // commentary level 3
        mtDoubleStepByte = 0;
        // The tick counts in the tests are seconds at this rate: 180 ticks are three seconds, and
        // the kick-off test takes cmtMatchLenScaled(4.0f) to be 240.
        mtFramesPerSecond = 60;
        cmtSpeechSet = 0;
        cmtSpeechQueueClear();
        cmtLastGroupReset();
        cmtStateClear();
        cmtBreakClear();
        // A fixed seed makes the random choices repeat from run to run, and since it is planted at
        // every SetUp a table row does not depend on how many numbers the earlier rows drew.
        cmtRandSeed(7);
        cmtTestWorkStart();
        cmtShotRecordReset(&CmtWork.shot, 1);
        cmtKeeperWatchReset(&CmtWork.keeper);
        gProbeLog = &CmtWork.playLog;  // the probes read this test's log, whatever ran before
        // Empties the ten history entries along with the rest of the record. Tests rely on the
        // person byte of an unused entry being 0, for example when they count copied events by a
        // person other than 0.
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        for (int i = 0; i < MT_PERSONS; i++) {
            // Persons 0 to 11 go to side 0 and the rest to side 1, with 12 as the first man of
            // side 1. Team and side start out equal; a test that needs them to differ, such as the
            // through-ball one, changes the side byte alone.
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].actionState = ACT_0_STAND;
            place(i, 0.0f, 0.0f);
        }
        // 255 means nobody. Left at zero the history would name person 0 as the last toucher, and
        // with him side 0.
        for (uint8_t& t : LastToucherHistory) t = 255;
        // Stage and situation together make open play. The kick-off tests step the situation back
        // to the kick-off and forward again, since it is that change the kick-off watcher answers.
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        // The phrase file, the scheduled nodes, the speech queue and the series state are globals
        // that outlive the fixture object, so they are emptied here for whichever test runs next.
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        cmtBreakClear();
        c9Reset();
    }
    // Runs n ticks and returns the groups spoken in them, in the order they came, so a test can
    // compare against a literal list when order matters and use has() when it does not. Attack
    // hides this with a version for its own groups.
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static bool has(const std::vector<uint32_t>& v, uint32_t g) { return std::find(v.begin(), v.end(), g) != v.end(); }
    // Writes x and z as the match stores them, without turning them to a side's direction of
    // attack, and leaves the height alone. Side 0 attacks towards positive x and side 1 towards
    // negative: the row "side 1's chance" puts person 18 at -9000 to mean what 9000 means for side
    // 0.
    static void place(int person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
    // A committed play case on top of the history.
    PlayCaseBlock& event(uint32_t kind, int person, uint8_t code = 0, uint8_t detail = 0) {
        // Shifts the nine newer entries down by one, which drops the tenth, so that entry 0 is
        // free for the new case. The ranges overlap, hence memmove. A reference returned by an
        // earlier call therefore names a different event after the next one.
        std::memmove(&mtPlayCase->history[1], &mtPlayCase->history[0], sizeof(PlayCaseBlock) * 9);
        PlayCaseBlock& b = mtPlayCase->history[0];
        // Clears what the shift left in entry 0; otherwise arguments and flags of the previous
        // event would show through in the fields not written below.
        b = PlayCaseBlock{};
        // The naming crosses over here: the block's own code field takes the kind of event, while
        // the parameter called code goes into argument 0 further down. The frame number is raised
        // first, so two events in a row differ even when everything else in them is the same.
        b.code = kind, b.person = uint8_t(person), b.frameNo = ++frame;
        // The position is taken from the person at this moment, so place() has to come before
        // event(). The modulo keeps a person byte such as 255 inside the array.
        b.x = mtPersons[person % MT_PERSONS].pos[0], b.z = mtPersons[person % MT_PERSONS].pos[2];
        // Argument 0 is read by kind: for a pass the tests put the receiver's number here, for a
        // kick at goal its shot code, and for a ball out the way it went out. Argument 1 is the
        // detail, which for a pass is its kick kind.
        plCaseSetU8(&b, CASE_ARG0, code);
        plCaseSetU8(&b, CASE_ARG1, detail);
        plCaseSetU8(&b, CASE_DIST2A, 1);  // an open lane
        return b;
    }
    // Starts the watcher that copies the newest play case from the history into the play log and
    // raises the new-event flag. Slots beyond the two links given are null. Tests that call
    // cmtOnPassEvent themselves keep the returned node, because that function takes its links from
    // it.
    static CmtNode* playEvents() {
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context};
        return cmtCreatePlayEventWatch(links);
    }
    // Counts the nodes of one id between the list's two end markers. A node that has finished may
    // still be linked in, so the finished ones are passed over; without that test a node done in
    // this very tick would still count.
    static int count(uint32_t id) {
        int n = 0;
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next) n += p->id == id && !p->finished;
        return n;
    }
    // Lists the set bits below n in rising order, so the literal lists it is compared with have to
    // be sorted too. Comparing the whole list catches a bit set too many as well as one missing.
    static std::vector<uint32_t> bitsOf(const CmtVariantSet& set, uint32_t n) {
        std::vector<uint32_t> on;
        for (uint32_t b = 0; b < n; b++)
            if (cmtVarGet(&set, b)) on.push_back(b);
        return on;
    }
};

// Four ticks run after one event while each probe must count exactly 1, so the flag may be neither
// lowered before the late priority 31 has looked nor left up into the second tick. Priorities 5
// and 31 stand near the two ends of the range under test.
TEST_F(OpenPlay, ANewEventIsSeenForOneTickByEveryWatcherBelowPriority32) {
    playEvents();
    gProbeLog = &CmtWork.playLog;
    gSeen5 = gSeen31 = 0;
    cmtNodeCreate(90, probe5, 5);
    cmtNodeCreate(91, probe31, 31);
    event(CMT_EV_TOUCH, 9);
    said(4);
    EXPECT_EQ(gSeen5, 1u);
    EXPECT_EQ(gSeen31, 1u);
    EXPECT_EQ(CmtWork.playLog.newEvent, 0) << "cleared at the end of the tick";
    EXPECT_EQ(CmtWork.playLog.events[0].person, 9);
    EXPECT_EQ(CmtWork.playLog.events[0].kind, CMT_EV_TOUCH);
}

// Does nothing and does not finish, so its node goes on occupying a place in the pool.
uint32_t idleStep(CmtNode*) { return 1; }

// With every node of the pool taken there is no node to lower the flag at the
// end of the tick: the event waits in the history until a node is free, then
// is seen for one tick only, and once.
TEST_F(OpenPlay, ANewEventWaitsForAFreeNodeRatherThanBeingSeenTwice) {
    playEvents();
    gSeen5 = 0;
    cmtNodeCreate(90, probe5, 5);
    std::vector<CmtNode*> fillers;
    while (CmtNode* n = cmtNodeCreate(92, idleStep, 20)) fillers.push_back(n);
    // The loop above stops at the first null from cmtNodeCreate, which is how a full pool shows.
    // back() is called on this list below, so an empty list has to stop the test here.
    ASSERT_FALSE(fillers.empty());
    // The event arrives while the pool is full. The watcher then has to leave both the flag and
    // the log untouched, which the next three checks look at.
    event(CMT_EV_TOUCH, 9);
    said(3);
    EXPECT_EQ(gSeen5, 0u) << "not taken while no node can clear it";
    EXPECT_EQ(CmtWork.playLog.newEvent, 0);
    EXPECT_NE(CmtWork.playLog.events[0].person, 9);
    // Frees one single place, which is enough: the watcher can now make the node that lowers the
    // flag and so may take the waiting event.
    cmtNodeFinish(fillers.back());
    said(4);
    EXPECT_EQ(gSeen5, 1u) << "taken once a node is free, for one tick";
    EXPECT_EQ(CmtWork.playLog.newEvent, 0);
    EXPECT_EQ(CmtWork.playLog.events[0].person, 9);
    // Entry 1 is still in its starting state. Had the waiting event been taken in two ticks,
    // person 9 would have moved down into it.
    EXPECT_EQ(CmtWork.playLog.events[1].person, 0) << "copied once";
}

// Ticks once after every event, so that each is the newest entry when the watcher looks. Two runs
// in a row give one copy, but run, touch, run gives three: only a run directly after another run
// counts as the same event.
TEST_F(OpenPlay, OnlyEventsWorthSayingAreCopied) {
    struct Case {
        std::vector<uint32_t> kinds;
        uint8_t quiet;
        int copies;
    } const cases[] = {
        {{CMT_EV_TOUCH, CMT_EV_TACKLE}, 0, 2},
        {{CMT_EV_DEFAULT}, 0, 0},
        {{CMT_EV_RUN, CMT_EV_RUN}, 0, 1},  // a run that goes on is one event
        {{CMT_EV_RUN, CMT_EV_TOUCH, CMT_EV_RUN}, 0, 3},
        {{CMT_EV_TOUCH}, 1, 0},  // state byte 11 holds every event off
    };
    for (const Case& c : cases) {
        // Each row starts from an empty log, or the copies of the row before would be counted
        // again.
        SetUp();
        playEvents();
        cmtStateSet(CMT_STATE_QUIET, c.quiet);
        for (uint32_t k : c.kinds) {
            event(k, 5);
            said(1);
        }
        int copies = 0;
        // event() is called here with person 5 and the unused entries hold person 0, so a person
        // other than 0 marks a copied event.
        for (const CmtBallEvent& e : CmtWork.playLog.events) copies += e.person != 0;
        EXPECT_EQ(copies, c.copies) << c.kinds.size() << " events, quiet " << int(c.quiet);
    }
}

// Person i plays: a controller in play and a usable squad record, so the
// match core's tests of a side's players near the ball see him.
void presentAt(MotionCtrl& ctrl, int i, float x, float z) {
    ctrl.active = 1;
    // The person keeps a pointer to the caller's controller, which is a local variable, so the
    // caller sets motion back to null before that variable goes out of scope.
    mtPersons[i].motion = &ctrl;
    if (SquadParamRecord* r = mtPersonSquad(&mtPersons[i])) r->usable = 1, r->unavailable = 0;
    mtPersons[i].pos[0] = x, mtPersons[i].pos[2] = z;
    // The ball is moved to him as well, and his squared distance to it set to zero. A test that
    // wants him further off writes distSqToBall after this call.
    mtBall->pos[0] = x, mtBall->pos[2] = z;
    mtPersons[i].distSqToBall = 0;
}

// The gap has to be more than 1200 ticks. The first call is at 50, the dive at 1250 is exactly
// 1200 later and stays unsaid, and the one at 1251 is 1201 later and is called. The silent dive
// must not become the new reference, or 1251 would lie one tick after it.
TEST_F(OpenPlay, AFirstDiveIsCalledAndASecondWithin1200TicksIsNot) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog};
    cmtCreateKeeperWatch(links);
    // A side-1 player goes in at the ball in his own half, outside his area.
    MotionCtrl ctrl{};
    // Person 15 belongs to side 1, whose own half is the one with positive x, so 6000 is in front
    // of his own goal but short of the area.
    presentAt(ctrl, 15, 6000.0f, 0.0f);
    struct Step {
        uint32_t now;
        bool call;
    } const steps[] = {{50, true}, {50 + 1200, false}, {50 + 1201, true}};
    for (const Step& s : steps) {
        CmtWork.marks.ticksTotal = s.now;
        // State and step are set together for each pass of the loop, because the watch answers to
        // the pair. He is put back to standing below, so the next pass is a new dive and not the
        // old one continued.
        mtPersons[15].actionState = ACT_12_TACKLE, mtPersons[15].actionStep = 8;
        const std::vector<uint32_t> got = said(2);
        EXPECT_EQ(has(got, CMT_GROUP_DIVE), s.call) << "at " << s.now;
        EXPECT_EQ(CmtWork.keeper.keeperState, CMT_KEEPER_DIVING);
        mtPersons[15].actionState = ACT_0_STAND;
        said(2);
        EXPECT_EQ(CmtWork.keeper.keeperState, CMT_KEEPER_IDLE) << "released once he leaves the state";
    }
    // The last call of the loop is the one remembered, not the silent one at 1250.
    EXPECT_EQ(CmtWork.keeper.lastDiveCall, 1251u);
    EXPECT_EQ(CmtWork.keeper.keeper, 15);
    mtPersons[15].motion = nullptr;
}

// The watch's dive is action state 12 at its steps 8, 10, 96 and 201 within
// 512 of the ball; its block is action state 13 within 1024, called when he
// touches the ball next. A keeper's own save states (138, 140 ...) are
// neither, and inside his area nothing is called.
TEST_F(OpenPlay, TheKeeperWatchCallsTheSidesPlayerAtTheBallByHisActionState) {
    struct Case {
        const char* what;
        int person;
        uint8_t state;
        uint16_t step;
        float x;
        // Squared distance to the ball. 262144 is 512 times 512 and still counts for the dive,
        // 262145 does not; for state 13 the limit is 1048576, which is 1024 times 1024.
        uint32_t dist2;
        uint8_t watch;  // the keeper state the watch takes
        // Whether the phrase is spoken, which is a separate matter from the state taken: a
        // challenge in his own area still puts the watch into the diving state but is not called,
        // while state 13 in his own area leaves it idle.
        bool dive, block;
        uint8_t touch0 = 0, touch1 = 0;  // the sides' play-case flags: side 0's at 1 looks at side 0
    } const cases[] = {
        {"challenge step 8", 15, ACT_12_TACKLE, 8, 6000.0f, 262144u, CMT_KEEPER_DIVING, true, false},
        {"step 10", 15, ACT_12_TACKLE, 10, 6000.0f, 0, CMT_KEEPER_DIVING, true, false},
        {"step 96", 15, ACT_12_TACKLE, 96, 6000.0f, 0, CMT_KEEPER_DIVING, true, false},
        {"step 201", 15, ACT_12_TACKLE, 201, 6000.0f, 0, CMT_KEEPER_DIVING, true, false},
        {"step 9 is no dive", 15, ACT_12_TACKLE, 9, 6000.0f, 0, CMT_KEEPER_IDLE, false, false},
        {"beyond 512", 15, ACT_12_TACKLE, 8, 6000.0f, 262145u, CMT_KEEPER_IDLE, false, false},
        {"in his own area", 15, ACT_12_TACKLE, 8, 10000.0f, 0, CMT_KEEPER_DIVING, false, false},
        {"in the far end", 15, ACT_12_TACKLE, 8, -4000.0f, 0, CMT_KEEPER_DIVING, false, false},
        {"the keeper's dive state", 12, GK_138_DIVE_SAVE, 0, 6000.0f, 0, CMT_KEEPER_IDLE, false, false},
        {"the keeper's block state", 12, GK_140_BLOCK, 0, 6000.0f, 0, CMT_KEEPER_IDLE, false, false},
        {"state 13 at 1024", 15, ACT_13_STRIKE, 0, 6000.0f, 1048576u, CMT_KEEPER_BLOCKING, false, true},
        {"state 13 beyond 1024", 15, ACT_13_STRIKE, 0, 6000.0f, 1048577u, CMT_KEEPER_IDLE, false, false},
        {"state 13 in his own area", 15, ACT_13_STRIKE, 0, 10000.0f, 0, CMT_KEEPER_IDLE, false, false},
        {"state 13 of the side in touch", 4, ACT_13_STRIKE, 0, -6000.0f, 0, CMT_KEEPER_IDLE, false, false},
        {"side 0's player once its case is open", 4, ACT_12_TACKLE, 8, -6000.0f, 0, CMT_KEEPER_DIVING, true, false, 1, 0},
        {"side 1's player then", 15, ACT_12_TACKLE, 8, 6000.0f, 0, CMT_KEEPER_IDLE, false, false, 1, 0},
        {"side 1's flag alone", 15, ACT_12_TACKLE, 8, 6000.0f, 0, CMT_KEEPER_DIVING, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        void* const links[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog};
        cmtCreateKeeperWatch(links);
        CmtNode* n4 = playEvents();
        (void)n4;
        CmtWork.marks.ticksTotal = 100;
        MotionCtrl ctrl{};
        presentAt(ctrl, c.person, c.x, 0.0f);
        // Written after presentAt(), which has just set this distance to zero.
        mtPersons[c.person].distSqToBall = c.dist2;
        mtPersons[c.person].actionState = c.state, mtPersons[c.person].actionStep = c.step;
        // With side 0's flag at 1 the watch turns to side 0's players, so person 4 is seen and
        // person 15 is not. Side 1's flag by itself changes nothing.
        mtPlayCase->sideFlag[0] = c.touch0, mtPlayCase->sideFlag[1] = c.touch1;
        std::vector<uint32_t> got = said(2);
        EXPECT_EQ(CmtWork.keeper.keeperState, c.watch) << c.what;
        EXPECT_EQ(has(got, CMT_GROUP_DIVE), c.dive) << c.what;
        // The block waits for his next touch of the ball.
        EXPECT_FALSE(has(got, CMT_GROUP_BLOCK)) << c.what;
        // His next touch is what lets a block be spoken. Before it, the check above finds no row
        // with the block group in it.
        event(CMT_EV_TOUCH, c.person);
        got = said(2);
        EXPECT_EQ(has(got, CMT_GROUP_BLOCK), c.block) << c.what;
        // The controller is local to this pass of the loop and is about to go away.
        mtPersons[c.person].motion = nullptr;
    }
}

// The test has to work by difference. In the third line the last call is only 240 ticks old, so
// nothing is due; adding 1200 to 0xFFFFFF00 in 32 bits would wrap round to 944 and make it look
// long past. The value for never is an exception that is due even at clock 0.
TEST_F(OpenPlay, TheKeeperCallsTimeOfNeverIsAlwaysDue) {
    EXPECT_TRUE(cmtKeeperCallDue(CMT_KEEPER_NEVER, 0));
    EXPECT_TRUE(cmtKeeperCallDue(CMT_KEEPER_NEVER, 5));
    EXPECT_FALSE(cmtKeeperCallDue(0xFFFFFF00u, 0xFFFFFFF0u)) << "no wrap past the top of the clock";
    EXPECT_FALSE(cmtKeeperCallDue(100, 1300));
    EXPECT_TRUE(cmtKeeperCallDue(100, 1301));
}

// A pass may start three things: a phrase node, a follow-up node and an outcome node, picked by
// kick kind and by the lane value. Kind 9 and a lane value of 3 drop just the phrase, while kinds
// 7 and 8 start none of the three. The bookkeeping of kicks runs for every row all the same.
TEST_F(OpenPlay, APassStartsItsPhraseAndFollowUpsByKickKind) {
    struct Case {
        uint8_t detail, height;
        uint32_t phrase, follow;
        bool outcome;
    } const cases[] = {
        {1, 1, CMT_NODE_PHRASE_PASS, CMT_NODE_FOLLOW_PASS, true},
        {3, 1, CMT_NODE_PHRASE_KICK3, CMT_NODE_FOLLOW_KICK3, true},
        {4, 1, CMT_NODE_PHRASE_KICK4, CMT_NODE_FOLLOW_KICK4, true},
        {9, 1, 0, CMT_NODE_FOLLOW_PASS, true},
        {1, 3, 0, CMT_NODE_FOLLOW_PASS, true},  // a lane closed: no phrase node
        {7, 1, 0, 0, false},
        {8, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        CmtNode* n4 = playEvents();
        PlayCaseBlock& b = event(CMT_EV_PASS, 3, 4, c.detail);
        // Replaces the value 1 that event() stored, since this byte decides both whether a phrase
        // node is made and whether the pass counts into the chain.
        plCaseSetU8(&b, CASE_DIST2A, c.height);
        // Copies the newest case into the log directly. No tick runs in this test, so the watcher
        // has not done it, and cmtOnPassEvent works from the log.
        cmtMvBallEvent(0, &CmtWork.playLog.events[0]);
        // Taken before the call, so that for kinds 7 and 8 the number of active nodes can be shown
        // not to have moved, whatever id a new node might have had.
        const int before = cmtSched.activeCount;
        EXPECT_EQ(cmtOnPassEvent(n4), c.detail == 7 || c.detail == 8 ? 0 : 1) << int(c.detail);
        for (uint32_t id : {uint32_t(CMT_NODE_PHRASE_PASS), uint32_t(CMT_NODE_PHRASE_KICK3),
                            uint32_t(CMT_NODE_PHRASE_KICK4)})
            EXPECT_EQ(count(id), id == c.phrase ? 1 : 0) << int(c.detail) << " phrase " << std::hex << id;
        for (uint32_t id : {uint32_t(CMT_NODE_FOLLOW_PASS), uint32_t(CMT_NODE_FOLLOW_KICK3),
                            uint32_t(CMT_NODE_FOLLOW_KICK4)})
            EXPECT_EQ(count(id), id == c.follow ? 1 : 0) << int(c.detail) << " follow " << id;
        EXPECT_EQ(count(CMT_NODE_PASS_OUTCOME), c.outcome ? 1 : 0) << int(c.detail);
        if (!c.outcome) {
            EXPECT_EQ(cmtSched.activeCount, before) << "kick kinds 7 and 8 start nothing";
        }
        // Every kick is counted, its kicker kept and the chain carried on.
        EXPECT_EQ(CmtWork.playLog.kicksBySide[0], 1u) << int(c.detail);
        EXPECT_EQ(CmtWork.playLog.lastKickers[0], 3) << int(c.detail);
        EXPECT_EQ(CmtWork.playLog.chainLength, c.height == 1 ? 1u : 0u) << int(c.detail);  // the lane word is the chain's
    }
}

// Follows the chain pass by pass. Passers 2, 3, 2 give lengths 1, 2, 3 with 1, 2 and again 2
// different men, because the third pass brings nobody new. Person 14 is of the other side, so his
// pass opens a chain of length 1. The last pass has class 2, which empties the chain altogether.
TEST_F(OpenPlay, APassChainEndsWhenTheOtherSidePasses) {
    CmtPlayLog& log = CmtWork.playLog;
    struct Step {
        uint8_t person;
        uint32_t passClass;
        uint32_t length;
        // The last column is entry 0 of the passers, which holds the latest passer: 2, then 3,
        // then 2 again. 255 marks an empty entry.
        uint8_t distinct, first;
    } const steps[] = {
        {2, 1, 1, 1, 2}, {3, 1, 2, 2, 3}, {2, 1, 3, 2, 2}, {14, 1, 1, 1, 14}, {15, 1, 2, 2, 15}, {16, 2, 0, 0, 255},
    };
    for (const Step& s : steps) {
        CmtBallEvent e{};
        e.kind = CMT_EV_PASS, e.person = s.person, e.passClass = s.passClass;
        cmtUpdatePassChain(&log, &e);
        EXPECT_EQ(log.chainLength, s.length) << "passer " << int(s.person);
        EXPECT_EQ(log.chainDistinct, s.distinct) << "passer " << int(s.person);
        EXPECT_EQ(log.chainPassers[0], s.first) << "passer " << int(s.person);
    }
    EXPECT_EQ(log.chainPassers[1], 255) << "the reset empties the passers";
}

// A return is a pass whose receiver was the previous kicker. After 2 to 3, the ball from 3 to 2
// makes one, 2 to 3 again makes two, and 3 to 5 sets the count back to 0. The number of kicks goes
// on rising regardless, to 4.
TEST_F(OpenPlay, APassBackToTheKickerBeforeLastCountsAReturn) {
    CmtNode* n4 = playEvents();
    struct Step {
        uint8_t kicker, receiver;
        uint32_t returns;
    } const steps[] = {{2, 3, 0}, {3, 2, 1}, {2, 3, 2}, {3, 5, 0}};
    for (const Step& s : steps) {
        event(CMT_EV_PASS, s.kicker, s.receiver, 1);
        // The log entry is filled by hand, since the pass is handed to cmtOnPassEvent without
        // running a tick.
        cmtMvBallEvent(0, &CmtWork.playLog.events[0]);
        cmtOnPassEvent(n4);
        EXPECT_EQ(CmtWork.playLog.returnPassCount, s.returns) << int(s.kicker) << " to " << int(s.receiver);
    }
    EXPECT_EQ(CmtWork.playLog.kicksBySide[0], 4u);
}

TEST_F(OpenPlay, AReceiverOnTheAreaLineIsNeitherWide) {
    struct Case {
        float z;
        bool b28, b29;
    } const cases[] = {{5160.0f, false, false}, {5160.5f, true, false}, {-5160.0f, false, false}, {-5161.0f, false, true}};
    for (const Case& c : cases) {
        place(4, 0.0f, c.z);
        CmtPlayLog& log = CmtWork.playLog;
        // Two log entries make a received pass: the newest is the touch by person 4, the one
        // before it the pass by person 3 whose code names 4 as the receiver.
        log.events[0] = CmtBallEvent{};
        log.events[0].kind = CMT_EV_TOUCH, log.events[0].person = 4;
        log.events[1] = CmtBallEvent{};
        log.events[1].kind = CMT_EV_PASS, log.events[1].person = 3, log.events[1].code = 4;
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_PASS_RECEIVED, w);
        cmtPassReceivedBits(&log, &set);
        EXPECT_EQ(cmtVarGet(&set, 28), c.b28) << c.z;
        EXPECT_EQ(cmtVarGet(&set, 29), c.b29) << c.z;
        EXPECT_EQ(cmtVarGet(&set, 30), c.b28 || c.b29) << c.z;
        EXPECT_EQ(cmtVarGet(&set, 0), 1) << "outside the final zone";
    }
}

// Three sources of bits are taken in turn: the receiver's formation code, his ability words, and
// the length of the pass together with his name. Before each part the other sources are held at
// values that add nothing, so the list returned belongs to the source being varied.
TEST_F(OpenPlay, TheReceiverIsCalledByHisPlaceInTheFormationAndHisAbilities) {
    CmtPlayLog& log = CmtWork.playLog;
    // Rebuilds the log and the bit words from nothing at each call, so a caller only has to change
    // the one thing it wants to vary. It reports a chosen list of bits and passes over the others.
    auto bits = [&] {
        log.events[0] = CmtBallEvent{};
        log.events[0].kind = CMT_EV_TOUCH, log.events[0].person = 4;
        log.events[1] = CmtBallEvent{};
        log.events[1].kind = CMT_EV_PASS, log.events[1].person = 3, log.events[1].code = 4;
        log.events[1].length = 50000000;  // a long ball
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_PASS_RECEIVED, w);
        cmtPassReceivedBits(&log, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {5u, 6u, 9u, 10u, 11u, 12u, 14u, 15u, 16u, 18u, 19u, 20u, 21u, 22u, 23u, 24u, 44u, 45u, 46u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        return on;
    };
    struct Slot {
        uint8_t code;
        std::vector<uint32_t> on;
    } const slots[] = {
        {38, {9, 12}}, {30, {10, 12}}, {29, {11, 12}}, {26, {14}}, {12, {15, 16}}, {19, {16}}, {1, {18}},
        {2, {18}},     {6, {18}},      {7, {18}},      {3, {18, 21, 23}}, {9, {19, 21}}, {8, {20}}, {5, {22}},
        {4, {24}},     {0, {}},        {10, {}},       {39, {}},
    };
    // Slot 4 ties person 4 to the squad record and to the name clip used below, both of which are
    // looked up by side and slot.
    mtPersons[4].squadSlot = 4;
    cmtNameClips[0][4][0] = -1;  // no name to say
    for (const Slot& c : slots) {
        mtPersons[4].formationPos = c.code;
        EXPECT_EQ(bits(), c.on) << int(c.code);
    }
    mtPersons[4].formationPos = 0;
    // His abilities: a rating of 90 is top class, 89 is not.
    SquadParamRecord* sq = mtSquadRecord(0, 4);
    // The first word holds two ratings side by side, one shifted by 7 and one by 14; each gives
    // its bit at 90 and not at 89. Of the other word just bit 29 matters: the row with everything
    // set except that bit yields nothing.
    struct Ability {
        uint32_t word0, packed;
        std::vector<uint32_t> on;
    } const abilities[] = {
        {90u << 7, 0, {44}}, {89u << 7, 0, {}}, {90u << 14, 0, {45}}, {89u << 14, 0, {}}, {0, 1u << 29, {46}},
        {0, ~(1u << 29), {}},
    };
    for (const Ability& a : abilities) {
        sq->ability[0] = a.word0, sq->ability[9] = a.packed;
        EXPECT_EQ(bits(), a.on) << std::hex << a.word0 << " " << a.packed;
    }
    // The next checks expect a single bit, so the abilities must add none of theirs.
    sq->ability[0] = sq->ability[9] = 0;
    // A short pass, or the ball's touch kind 1, is short; his name said is bit 6.
    mtBall->touchKind = 1;
    // The pass is still the long one from the lambda, so bit 5 can come only from the ball's touch
    // kind here.
    EXPECT_EQ(bits(), std::vector<uint32_t>{5});
    mtBall->touchKind = 0;
    cmtNameClips[0][4][0] = 0x20100;
    EXPECT_EQ(bits(), std::vector<uint32_t>{6});
    cmtNameClips[0][4][0] = -1;
}

// First shows whose team code is read, then what the place of the ball and a stoppage do to bits
// 3, 4, 9 and 10.
TEST_F(OpenPlay, TheThroughBallsResultTellsTheContextOfTheKickersSide) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    CmtPlayLog& log = CmtWork.playLog;
    log.events[0] = CmtBallEvent{};
    log.events[0].kind = CMT_EV_TOUCH, log.events[0].person = 15;
    // Bit 6 wants a 2 in the team code picked by the kicker's side byte, not by his number: person
    // 3 with that byte at 1 reads entry 1. In the last row the kicker is 255 and the side byte of
    // person 1 is used.
    struct Case {
        uint8_t kicker;
        uint8_t attackDir;
        uint32_t code0, code1;
        bool on;
    } const cases[] = {
        {3, 0, 2, 0, true}, {3, 0, 0, 2, false}, {3, 1, 0, 2, true}, {3, 1, 2, 0, false},
        {255, 0, 2, 0, true},  // no kicker: person 1 is read
    };
    for (const Case& c : cases) {
        log.events[1] = CmtBallEvent{};
        log.events[1].kind = CMT_EV_PASS, log.events[1].person = c.kicker, log.events[1].code = 4;
        mtPersons[c.kicker == 255 ? 1 : c.kicker].side = c.attackDir;  // the side byte is the attack direction
        CmtWork.context.teamCode[0] = c.code0, CmtWork.context.teamCode[1] = c.code1;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICK4_RESULT, &w);
        cmtKick4ResultBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 6), c.on) << int(c.kicker) << " dir " << int(c.attackDir);
        // Sets back the side byte of the very person changed above, using the same rule for 255,
        // so the following rows and the second table see him on side 0 again.
        mtPersons[c.kicker == 255 ? 1 : c.kicker].side = 0;
    }
    // Play stopped, or the ball beyond the receiver the pass was meant for.
    CmtWork.context.teamCode[0] = CmtWork.context.teamCode[1] = 0;
    log.events[1].person = 3, log.events[1].code = 4;
    place(4, 5000.0f, 0.0f);
    // The receiver stands at 5000. Bit 4 means play goes on, bit 10 that the ball has not got past
    // him, and bits 3 and 9 come when either is otherwise: play stopped, or the ball beyond him.
    // So a ball at 6000 in running play gives 3, 4 and 9, and one at 4000 gives 4 and 10.
    struct Result {
        bool stopped;
        float ballX;
        std::vector<uint32_t> on;  // of 3, 4, 9, 10
    } const results[] = {
        {false, 4000.0f, {4, 10}}, {false, 6000.0f, {3, 4, 9}}, {true, 4000.0f, {3, 9, 10}}, {true, 6000.0f, {3, 9}},
    };
    for (const Result& r : results) {
        cmtStateSet(CMT_STATE_STOPPED, r.stopped ? 1 : 0);
        mtBall->pos[0] = r.ballX;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICK4_RESULT, &w);
        cmtKick4ResultBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {3u, 4u, 9u, 10u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, r.on) << r.stopped << " ball at " << r.ballX;
    }
    cmtStateSet(CMT_STATE_STOPPED, 0);
}

// The same pass is described twice, with nothing but the kicker's place changed. From 9000, in the
// final zone, bit 0 is the whole answer; from midfield the bits for a short ball and for its
// backward direction join it, which shows they were held back by the zone and not by the pass.
TEST_F(OpenPlay, APassFromTheFinalZoneSetsOnlyItsFlightBit) {
    place(9, 9000.0f, 100.0f);  // the kicker in the final zone
    place(10, 5000.0f, -6000.0f);
    CmtPlayLog& log = CmtWork.playLog;
    log.events[0] = CmtBallEvent{};
    log.events[0].kind = CMT_EV_PASS, log.events[0].person = 9, log.events[0].code = 10;
    log.events[0].heightClass = 1, log.events[0].direction = 0x8000, log.events[0].length = 1000;
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_PASS, &w);
    cmtPassBits(&log, &set);
    EXPECT_EQ(bitsOf(set, CMT_BITS_PASS), std::vector<uint32_t>{0});
    place(9, 0.0f, 100.0f);  // from midfield, short and square back
    cmtPassBits(&log, &set);
    EXPECT_EQ(bitsOf(set, CMT_BITS_PASS), (std::vector<uint32_t>{0, 8, 17}));
}

// The call must come in the very tick that takes the event. Afterwards a null from cmtNodeCreate
// shows that priority 11 is closed; this is how several tests here look for a hold.
TEST_F(OpenPlay, APassIsCalledWhenItIsPlayed) {
    playEvents();
    place(3, 0.0f, 0.0f);
    place(4, 2000.0f, 0.0f);
    event(CMT_EV_PASS, 3, 4, 1);
    const std::vector<uint32_t> got = said(1);
    EXPECT_EQ(got, std::vector<uint32_t>{CMT_GROUP_PASS});
    EXPECT_EQ(cmtNodeCreate(95, probe5, 11), nullptr) << "the pass phrase holds priority 11 off";
}

// The watcher answers the change from the kick-off situation to open play, so the test goes
// through both. Whether a goal had been called decides between the two groups, and the mark is
// cleared in either case.
TEST_F(OpenPlay, TheKickoffLineAfterACalledGoalIsGroup50ElseGroup49) {
    for (int called : {0, 1}) {
        SetUp();
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                            &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     nullptr};
        cmtKickoffWatchStart(links);
        CmtWork.goal.called = uint8_t(called);
        CmtWork.goal.side = 0;
        // The last toucher settles who kicked off: person 14 is of side 1, and that is what the
        // log is asked for below.
        LastToucherHistory[0] = 14;
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        said(2);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        const std::vector<uint32_t> got = said(2);
        EXPECT_EQ(got, std::vector<uint32_t>{called ? 50u : 49u}) << "called " << called;
        EXPECT_EQ(CmtWork.goal.called, 0);
        EXPECT_EQ(CmtWork.playLog.kickoffSide, 1);
        EXPECT_EQ(count(CMT_NODE_SHOT_WATCH), 1) << "the in-play watchers made at the kick-off";
        EXPECT_EQ(count(CMT_NODE_KEEPER_WATCH), 1);
    }
}

// Priorities 7 to 12 have to stay shut for the whole span and open again on the right tick, while
// priority 6 is free throughout.
TEST_F(OpenPlay, AfterTheKickoffLineOrdinaryPhrasesWaitFourSeconds) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     nullptr};
    cmtKickoffWatchStart(links);
    LastToucherHistory[0] = 3;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
    said(1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    said(1);  // the kick-off: the line is asked and the priorities blocked
    // The kick-off's own tick counts as the first of the 240.
    const int quiet = cmtMatchLenScaled(4.0f);
    for (int t = 2; t < quiet; t++) said(1);
    for (int32_t p = 7; p <= 12; p++) EXPECT_EQ(cmtNodeCreate(96, probe5, p), nullptr) << "priority " << p;
    EXPECT_NE(cmtNodeCreate(96, probe5, 6), nullptr) << "priority 6 is not held";
    said(1);
    for (int32_t p = 7; p <= 12; p++) EXPECT_NE(cmtNodeCreate(96, probe5, p), nullptr) << "priority " << p;
}

// Starts the kick-off call alone, without its watcher, to look at its own delay. After 5 ticks the
// pending word is still clear; the 10 that follow bring the total to 15, which is past the wait.
TEST_F(OpenPlay, TheKickoffCallSetsThePendingWordOnceTheLineIsSaid) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode* n = cmtNodeCreate(CMT_NODE_KICKOFF_CALL, cmtPhraseKickoff, 4);
    cmtNodeSetArgs(n, links);
    said(5);
    EXPECT_EQ(CmtWork.expect.pending, 0u) << "the call waits 10 ticks";
    said(10);
    EXPECT_EQ(CmtWork.expect.pending, 1u);
}

// The limit is 299 ticks: a shot at 1000 after one at 701 is a double, after one at 700 it is not.
// An earlier shot by the other side does not count even when it is only 100 ticks old, and neither
// does a time that stands for no shot at all.
TEST_F(OpenPlay, ASecondShotWithin299TicksIsADouble) {
    struct Case {
        uint32_t newest, previous;
        uint8_t previousSide;
        bool twice;
    } const cases[] = {
        {1000, 701, 0, true}, {1000, 700, 0, false}, {1000, 900, 1, false}, {1000, CMT_SHOT_NEVER, 255, false}};
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_SHOT, cmtPhraseShot, 6);
    cmtNodeSetArgs(n, links);
    CmtWork.playLog.events[0].kind = CMT_EV_KICK, CmtWork.playLog.events[0].person = 9;
    for (const Case& c : cases) {
        CmtWork.shot.shotTimes[0][0] = c.newest, CmtWork.shot.shotTimes[0][1] = c.previous;
        CmtWork.shot.shooterSide = 0, CmtWork.shot.previousShooterSide = c.previousSide;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT, &w);
        cmtShotBits(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 2), c.twice) << c.newest - c.previous;
    }
}

// One of bits 4, 5 and 6 comes on, chosen by the stage word: 6 gives bit 4, 5 gives bit 5 and 4
// gives bit 6, while 7 gives none. Most of the remaining rows break a single condition of the
// first row, so a failing row points to the condition that is no longer kept.
TEST_F(OpenPlay, ALateShotInATieOneGoalUpOnAggregateTellsTheStage) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    CmtWork.playLog.events[0] = CmtBallEvent{};
    CmtWork.playLog.events[0].kind = CMT_EV_KICK, CmtWork.playLog.events[0].person = 9;
    struct Case {
        uint32_t kind, next, agg;
        int minute;
        // Minute 85 is late enough and 84 is not. Minute 95 counts with the extra rule at 1 or
        // with the clock's start frame at 0, and not otherwise.
        uint32_t extraRule, clockStart, stageWord;
        int bit;  // 4, 5 or 6 when late, else -1
    } const cases[] = {
        {11, 16, 16, 86, 0, 5, 6, 4},   {11, 16, 16, 86, 0, 5, 5, 5},  {11, 16, 16, 86, 0, 5, 4, 6},
        {11, 16, 16, 85, 0, 5, 6, 4},   {11, 16, 16, 84, 0, 5, 6, -1}, {10, 16, 16, 86, 0, 5, 6, -1},
        {11, 16, 15, 86, 0, 5, 6, -1},  {11, 13, 13, 86, 0, 5, 6, -1}, {11, 16, 16, 86, 0, 5, 7, -1},
        {11, 16, 16, 95, 0, 5, 6, -1},  {11, 16, 16, 95, 1, 5, 6, 4},  {11, 16, 16, 95, 0, 0, 6, 4},
    };
    for (const Case& c : cases) {
        CmtWork.context.kind = c.kind;
        CmtWork.context.extraRule = c.extraRule;
        CmtWork.context.stagePhrase = c.stageWord;
        // The column called next is the projected aggregate and agg the present one. The first row
        // has both at 16; with the present one at 15, or both at 13, the bits stay clear.
        CmtWork.standing.projAggregate[0] = c.next;
        CmtWork.standing.aggregate[0] = c.agg;
        setMatchMinute(c.minute);
        mtClockStartFrame = c.clockStart;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT, &w);
        cmtShotBits(&n, &set);
        for (int b = 4; b <= 6; b++)
            EXPECT_EQ(cmtVarGet(&set, uint32_t(b)), b == c.bit)
                << "kind " << c.kind << " next " << c.next << " agg " << c.agg << " minute " << c.minute << " bit " << b;
    }
}

// The shooter comes from the last shooter's number, and his side picks the entries of the standing
// and of the context. Two checks run on that: rows for a side-0 shooter, and one for person 20
// with the same kind of values stored under side 1.
TEST_F(OpenPlay, TheShotSummaryTellsTheStandingAndTheContextOfTheShootersSide) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_END, cmtPhraseShotEnd, 3);
    cmtNodeSetArgs(n, links);
    struct Case {
        uint8_t shooter, code;
        uint8_t aggregateMark;
        // Bit 72 appears in the rows with status 5 and an aggregate of 12; with 13 it is gone.
        // Bits 120 and 123 follow team codes 2 and 3. Bit 49 gives way to 48 when the shot code is
        // 8.
        uint32_t next, agg, status, teamCode;
        std::vector<uint32_t> on;  // of 48, 49, 72, 120, 123
    } const cases[] = {
        {9, 8, CMT_STAND_NONE, 14, 13, 0, 1, {48}},
        {9, 3, 0, 14, 13, 0, 1, {49}},
        {9, 3, 1, 14, 13, 0, 1, {}},
        {9, 3, CMT_STAND_NONE, 13, 13, 0, 1, {49}},
        {9, 3, CMT_STAND_NONE, 14, 12, 5, 1, {72}},
        {9, 3, CMT_STAND_NONE, 14, 13, 5, 1, {}},
        {9, 3, CMT_STAND_NONE, 14, 12, 4, 2, {120}},
        {9, 3, CMT_STAND_NONE, 14, 13, 0, 3, {123}},
        {20, 3, 1, 14, 12, 5, 3, {49, 72, 123}},  // the other side's shooter reads its own side
    };
    for (const Case& c : cases) {
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        // The history was cleared just before, so this kick at goal is the single event that the
        // summary can find.
        event(CMT_EV_KICK, c.shooter, c.code);
        cmtLastShooter = c.shooter;
        const int side = c.shooter >= 12 ? 1 : 0;
        CmtWork.standing.aggregateMark = c.aggregateMark;
        // The opposing side gets fixed values of its own, so that a function reading the wrong
        // side would show in the bits.
        CmtWork.standing.projAggregate[side] = c.next, CmtWork.standing.projAggregate[side ^ 1] = 14;
        CmtWork.standing.aggregate[side] = c.agg, CmtWork.standing.aggregate[side ^ 1] = 13;
        CmtWork.context.sideStatus[side] = c.status, CmtWork.context.sideStatus[side ^ 1] = 0;
        CmtWork.context.teamCode[side] = c.teamCode, CmtWork.context.teamCode[side ^ 1] = 1;
        uint32_t w[6] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT_END, w);
        cmtShotEndBits(n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {48u, 49u, 72u, 120u, 123u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << "shooter " << int(c.shooter) << " code " << int(c.code);
    }
    // Without a kick at goal in the history these bits stay clear.
    std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
    event(CMT_EV_TOUCH, 9);
    uint32_t w[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SHOT_END, w);
    cmtShotEndBits(n, &set);
    for (uint32_t b : {48u, 49u, 72u, 120u, 123u}) EXPECT_EQ(cmtVarGet(&set, b), 0) << b;
}

// The first row meets every condition: language 5, not started from node 9, play held and no
// restart of the kind in state byte 5. Each later row alters one of the four and must leave the
// node where it was.
TEST_F(OpenPlay, AnUnsaidSummaryInLanguage5GivesWayToTheRestartLine) {
    struct Case {
        uint32_t language, fromNode9;
        bool held, restart5;
        bool handsOver;
    } const cases[] = {
        {5, 0, true, false, true}, {0, 0, true, false, false}, {5, 1, true, false, false},
        {5, 0, false, false, false}, {5, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                            &CmtWork.context};
        cmtSpeechSet = c.language;
        // Unloads the table that SetUp has just built, so that the summary cannot be spoken; an
        // unsaid summary is what this test starts from. It has to come after SetUp for that
        // reason.
        cmtPhraseFileUnload();  // nothing can be said
        mtSetSeqState(SEQ_1_SITUATION, c.held ? SIT_0_KICKOFF : SIT_1_OPEN_PLAY);
        cmtStateSet(CMT_STATE_RESTART5, c.restart5 ? 1 : 0);
        CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_END, cmtPhraseShotEnd, 3);
        cmtNodeSetArgs(n, links);
        cmtNodeSetLocal(n, 3, c.fromNode9);
        cmtSchedTick();
        // Handing over means that the same node, under the same id, now stands at the restart
        // phrase. No second node is looked for.
        EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_PHRASE_SHOT_END, cmtPhraseRestart), c.handsOver)
            << "language " << c.language << " from node 9 " << c.fromNode9 << " held " << c.held;
        cmtSpeechSet = 0;
    }
}

// Runs a shot from the kick to the summary. The call comes in the tick of the event and the
// shooter is noted in two places; the state byte then says how it ended, and the next 40 ticks
// have to bring the outcome first and the summary after it.
TEST_F(OpenPlay, AShotIsCalledThenItsOutcomeThenItsSummary) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    playEvents();
    cmtCreateShotWatcher(links);
    place(9, 8000.0f, 0.0f);
    event(CMT_EV_KICK, 9, 4);
    std::vector<uint32_t> got = said(1);
    EXPECT_EQ(got, std::vector<uint32_t>{CMT_GROUP_SHOT});
    EXPECT_EQ(CmtWork.shot.shooter, 9);
    EXPECT_EQ(cmtLastShooter, 9);
    cmtStateSet(CMT_STATE_RESTART6, 1);  // wide: a goal kick
    // 40 ticks leave room for the 25 the outcome node needs, so both groups fall into one list and
    // their order can be compared.
    got = said(40);
    EXPECT_EQ(got, (std::vector<uint32_t>{CMT_GROUP_SHOT_RESULT, CMT_GROUP_SHOT_END}))
        << "the summary waits for the outcome node, 25 ticks away";
}

// With no kick at goal in the history the summary looks for the newest save or ball out. A touch
// made after it does not hide it, as the second row shows; ten touches leave nothing to find, and
// a kick at goal newer than the ball out takes these bits away.
TEST_F(OpenPlay, TheSummaryWithoutAKickAtGoalReadsTheNewestSaveOrBallOut) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_SHOT_END, cmtPhraseShotEnd, 3);
    cmtNodeSetArgs(n, links);
    struct Case {
        std::vector<std::pair<uint32_t, uint8_t>> events;  // kind, code, oldest first
        std::vector<uint32_t> on;                          // of 36..39 and 182
    } const cases[] = {
        {{{CMT_EV_TOUCH, 0}, {CMT_EV_OUT, 2}}, {36, 182}},
        {{{CMT_EV_OUT, 1}, {CMT_EV_TOUCH, 0}}, {36, 39}},
        {{{CMT_EV_OUT, 6}, {CMT_EV_OUT, 1}}, {36, 39}},  // the newer of the two
        {{{CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0},
          {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}, {CMT_EV_TOUCH, 0}},
         {}},
        {{{CMT_EV_OUT, 2}, {CMT_EV_KICK, 0}}, {}},  // a kick at goal: its own bits instead
    };
    for (const Case& c : cases) {
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        // The row is written oldest first and each event() pushes the earlier ones down, so the
        // last pair of the row ends up as entry 0.
        for (const auto& [kind, code] : c.events) event(kind, 5, code);
        uint32_t w[6] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT_END, w);
        cmtShotEndBits(n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {36u, 37u, 38u, 39u, 182u, 183u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << c.events.size() << " events";
    }
    // A save in the own area by a defender.
    std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
    mtPersons[5].formationPos = 2;
    place(5, -10000.0f, 0.0f);
    event(9, 5);
    uint32_t w[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SHOT_END, w);
    cmtShotEndBits(n, &set);
    EXPECT_EQ(cmtVarGet(&set, 36), 1);
    // The expected value is worked out from the line that formation code 2 maps to, so the check
    // follows that mapping and does not repeat it.
    EXPECT_EQ(cmtVarGet(&set, 38), cmtMvLine(5) == 1 ? 1 : 0);
}

// Follows the four phrases of a series and checks, around them, when another request is let
// through. While a series phrase has spoken in a tick, a pass request of that tick must be
// refused, yet the lock may not outlast the tick, and after the series the same request has to
// succeed.
TEST_F(OpenPlay, ASeriesPhraseLocksEveryOtherRequestOfItsTick) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    CmtNode* n = cmtCreateBreakWatcher(links);
    // Puts the watcher straight at the speaking step with a period of one tick, so the series runs
    // without a cross and a clearance having been played first.
    cmtNodeSetNext(n, cmtBreakSpeak);
    cmtNodeSetPeriod(n, 1);
    said(1);  // the scan step gives way to the series
    cmtNodeCreate(97, askPass, 10);
    // Preset to -1, so the 0 expected below proves that the request was made and turned down.
    gProbeAsked = -1;
    std::vector<uint32_t> got = said(1);
    EXPECT_EQ(got, std::vector<uint32_t>{CMT_GROUP_BREAK1});
    EXPECT_EQ(gProbeAsked, 0) << "the pass request of the same tick is refused";
    EXPECT_EQ(cmtRequestsLocked(), 0) << "node 55 lifts the lock at the end of the tick";
    cmtNodeCreate(97, askPass, 10);
    got = said(1);
    // A second pass request again goes unheard beside the second phrase, so the lock is taken anew
    // with each phrase and not just with the first.
    EXPECT_TRUE(has(got, CMT_GROUP_BREAK2));
    EXPECT_FALSE(has(got, CMT_GROUP_PASS));
    got = said(3);
    EXPECT_EQ(got, (std::vector<uint32_t>{CMT_GROUP_BREAK3, CMT_GROUP_BREAK4}));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_BREAK_WATCH, cmtBreakScan)) << "the series over, the scan again";
    EXPECT_EQ(n->delayed, 1) << "paused for 60 ticks";
    cmtNodeCreate(97, askPass, 10);
    said(1);
    EXPECT_EQ(gProbeAsked, 1) << "with no series phrase the request goes through";
}

// Side 0 cleared the ball, and person 15 of side 1 touched it last. Within a second and two ticks
// the watcher has to be scanning again without having spoken.
TEST_F(OpenPlay, LosingTheBallBeforeTheBreakEndsTheSeriesUnsaid) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    CmtNode* n = cmtCreateBreakWatcher(links);
    cmtNodeSetNext(n, cmtBreakWatch);
    cmtNodeSetPeriod(n, 1);
    said(1);
    n->locals[1] = 0;  // side 0 cleared it
    // A value other than zero, so that the check at the end can tell a cleared word from one that
    // was never filled.
    cmtBreak.word = 0xFF;
    LastToucherHistory[0] = 15;
    const std::vector<uint32_t> got = said(cmtMatchLenScaled(1.0f) + 2);
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_BREAK_WATCH, cmtBreakScan));
    EXPECT_EQ(cmtBreak.word, 0u) << "the analysis cleared";
}

// The runner covers 3000 in the rows that test the zone, and 2000 in the last. A run from 3169 to
// 6169 is called and one from 3200 to 6200 is not; near his own goal the change lies between the
// runs starting at -9000 and at -9200.
TEST_F(OpenPlay, ARunIsCalledForGroundMadeOnlyAwayFromGoal) {
    struct Case {
        float fromX, toX;
        bool call;
    } const cases[] = {{1000.0f, 4000.0f, true}, {3169.0f, 6169.0f, true}, {3200.0f, 6200.0f, false},
                       {-9000.0f, -6000.0f, true}, {-9200.0f, -6200.0f, false},
                       {2000.0f, 4000.0f, true}};  // facing goal is enough; ground made only colours the bits
    for (const Case& c : cases) {
        SetUp();
        // Sends everybody else to the far ends, side 0 to -12000 and side 1 to 12000, so that
        // nobody stands around the runner.
        for (int p = 1; p < MT_PERSONS; p++) place(p, p < 12 ? -12000.0f : 12000.0f, 0.0f);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.run};
        cmtCreateRunWatcher(links);
        BallHolder = 9;
        LastToucherHistory[0] = 9;
        mtPersons[9].facing = 0;  // straight at goal
        place(9, c.fromX, 100.0f);
        // The first tick fixes the starting point, so he must be moved after it and not before;
        // the second tick then sees the ground he has made.
        said(1);  // the run starts where he took the ball
        place(9, c.toX, 100.0f);
        const std::vector<uint32_t> got = said(1);
        EXPECT_EQ(has(got, CMT_GROUP_RUN), c.call) << c.fromX << " to " << c.toX;
        EXPECT_EQ(CmtWork.run.runPhrases, c.call ? 1u : 0u);
        if (c.call) {
            EXPECT_EQ(CmtWork.run.forwardClass, 0u) << "the phrase spends the progress";
            // A further tick with nothing changed must be silent, since the phrase has moved the
            // watcher on to its after-run step.
            EXPECT_FALSE(has(said(1), CMT_GROUP_RUN)) << "one phrase a run";
            EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_RUN_WATCH, cmtRunAfter)) << "the run ends with its phrase";
        }
    }
}

// A run ends when the runner loses the ball, to nobody or to a man who
// takes it straight off him, or when play stops: the ground he covers after
// that is not called.
TEST_F(OpenPlay, ARunEndsWhenTheRunnerLosesTheBallOrPlayStops) {
    // Every row begins with the same run by person 9 and ends it in a different way: another
    // holder, no holder, a state byte, or a situation other than open play.
    struct Case {
        const char* what;
        uint8_t holder;
        uint8_t stateByte3;
        uint8_t situation;
        uint8_t nextRunner;  // 0: no run starts again
    } const cases[] = {
        {"taken off him, no loose ball between", 20, 0, SIT_1_OPEN_PLAY, 20},
        {"loose", 0, 0, SIT_1_OPEN_PLAY, 0},
        {"a restart is called", 9, 1, SIT_1_OPEN_PLAY, 9},
        {"play stopped", 9, 0, SIT_3_THROW_IN, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int p = 1; p < MT_PERSONS; p++) place(p, p < 12 ? -12000.0f : 12000.0f, 0.0f);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.run};
        cmtCreateRunWatcher(links);
        BallHolder = 9;
        LastToucherHistory[0] = 9;
        mtPersons[9].facing = 0;
        place(9, 1000.0f, 100.0f);
        said(1);
        // Without a run under way the silence checked below would prove nothing, so the test stops
        // here if none has begun.
        ASSERT_EQ(CmtWork.run.runner, 9) << c.what;
        BallHolder = c.holder;
        cmtStateSet(3, c.stateByte3);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        // Person 20 is put close to where the ball is taken, so the change of holder happens with
        // no loose ball in between.
        place(20, 1200.0f, 100.0f);
        mtPersons[20].facing = 0x8000;  // he turns back with it
        // From 1000 to 4000 is ground that would be called if the run still counted, as the first
        // row of the test before this one shows.
        place(9, 4000.0f, 100.0f);      // the first man runs on
        EXPECT_FALSE(has(said(3), CMT_GROUP_RUN)) << c.what;
        EXPECT_EQ(CmtWork.run.runPhrases, 0u) << c.what;
        if (c.nextRunner == 20) {
            EXPECT_EQ(CmtWork.run.runner, 20) << c.what << ": the next run is the new holder's";
        }
        cmtStateSet(3, 0);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
}

// Works directly on the run record, which keeps a moving reference point and a deepest point. 2559
// of ground is too little and 2560 gives class 2. With the reference moved to 2000, a man at 2600
// is 600 from it but 2600 from the deepest point, and that gives class 1.
TEST_F(OpenPlay, ARunTurnedBackMeasuresFromItsDeepestPoint) {
    CmtRunRecord& r = CmtWork.run;
    r.refX = r.backX = 0.0f, r.refZ = r.backZ = 0.0f;
    r.maxZ = r.minZ = 0.0f;
    EXPECT_EQ(cmtRunTurnTest(&r, 0, 2559.0f, 0.0f), 1) << "facing forward answers";
    EXPECT_EQ(r.forwardClass, 0u) << "short of the ground";
    EXPECT_EQ(cmtRunTurnTest(&r, 0, 2560.0f, 0.0f), 1);
    EXPECT_EQ(r.forwardClass, 2u);
    r.forwardClass = 0;
    r.refX = 2000.0f;  // the reference moved on, the back point stayed
    EXPECT_EQ(cmtRunTurnTest(&r, 0, 2600.0f, 0.0f), 1);
    EXPECT_EQ(r.forwardClass, 1u);
    // The class is left standing by the function, so it is set back by hand before each check that
    // reads it.
    r.forwardClass = 0;
    EXPECT_EQ(cmtRunTurnTest(&r, 0x8000, 5000.0f, 0.0f), 0) << "facing back";
    // He was 3000 out and is now at 300, facing along the z axis: that counts as cutting inside
    // and is kept in a field of its own.
    r.maxZ = 3000.0f;
    EXPECT_EQ(cmtRunTurnTest(&r, 0x4000, 0.0f, 300.0f), 1) << "back inside from the wide point";
    EXPECT_EQ(r.cutInside, 1u);
    // Facing back answered 0 a few lines above; with this byte set the same facing answers 1.
    r.valueB = 1;
    EXPECT_EQ(cmtRunTurnTest(&r, 0x8000, 0.0f, 0.0f), 1);
}

// The ball is played by person 14 of side 1, so the time mark has to be found under side 1. The
// in-play clock is set to 500 beforehand and the mark must carry that value.
TEST_F(OpenPlay, ABallIntoTheBoxIsMarkedAndCalled) {
    playEvents();
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks};
    cmtCreateKick78Watcher(links);
    CmtWork.marks.ticksInPlay = 500;
    event(CMT_EV_PASS, 14, 20, 7);
    const std::vector<uint32_t> got = said(1);
    EXPECT_TRUE(has(got, CMT_GROUP_KICK78));
    uint32_t t = 0;
    cmtTimeMarkGet(&CmtWork.marks, CMT_MARK_KICK78, 1, &t);
    EXPECT_EQ(t, 500u) << "marked for the kicker's side";
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_KICK78_WATCH, cmtKick78After));
}

// Bit 1 needs a second ball less than 420 ticks after the first, which is seven seconds, and the
// caller value 1: 419 passes, 420 does not, and 60 ticks with caller 2 does not either.
TEST_F(OpenPlay, ASecondBallIntoTheBoxSoonAfterIsMarkedOnlyFromTheWatcher) {
    struct Case {
        uint32_t gap, caller;
        bool bit1;
    } const cases[] = {{60, 1, true}, {60, 2, false}, {419, 1, true}, {420, 1, false}};
    CmtPlayLog& log = CmtWork.playLog;
    log.events[0] = CmtBallEvent{};
    log.events[0].kind = CMT_EV_PASS, log.events[0].person = 4, log.events[0].detail = 8;
    for (const Case& c : cases) {
        // Wipes the marks of the row before, so the two times set below are the pair that gets
        // compared.
        cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
        CmtWork.marks.ticksInPlay = 1000;
        // The gap is read between two marks, the newest and the one before it. That is why a first
        // mark is made at 1000 and a second at 1000 plus the gap before the bits are asked for.
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KICK78, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtWork.marks.ticksInPlay = 1000 + c.gap;
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KICK78, 0, CMT_MARK_TICKS_IN_PLAY);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks};
        CmtNode n{};
        cmtNodeSetArgs(&n, links);
        // Local 2 carries who asks. It is set by hand here because no watcher has started this
        // node.
        n.locals[0] = 0, n.locals[1] = 1, n.locals[2] = c.caller;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICK78, &w);
        cmtKick78Bits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 1), c.bit1) << c.gap << " ticks, caller " << c.caller;
        EXPECT_EQ(cmtVarGet(&set, 5), 1) << "a kick of kind 8";
    }
}

// Open play with the expectation watcher running beside the play-event watcher. The watcher's node
// is kept, since tests copy its links to a phrase node or pass it to the deep-hold functions.
struct Expect : OpenPlay {
    CmtNode* watch = nullptr;
    void SetUp() override {
        OpenPlay::SetUp();
        cmtExpectReset(&CmtWork.expect, 1);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.expect, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing};
        watch = cmtCreateExpectWatcher(links);
        playEvents();
    }
    // A pass with the arguments in reading order: the receiver goes into the event's code and the
    // kind into its detail.
    void passBy(int kicker, int receiver, uint8_t kind) { event(CMT_EV_PASS, kicker, uint8_t(receiver), kind); }
};

TEST_F(Expect, ADeepHoldNeedsADefenderOfTheFirstSideBeyondItsOwnThird) {
    struct Case {
        uint8_t toucher, line;
        float ballX;
        bool hold;
    } const cases[] = {
        {2, 1, -7000.0f, true}, {2, 1, -6000.0f, false}, {2, 2, -7000.0f, false}, {14, 1, -7000.0f, false},
    };
    for (const Case& c : cases) {
        cmtExpectReset(&CmtWork.expect, 1);
        mtPersons[c.toucher].formationPos = 0;
        // Tries formation codes from 0 upwards until one maps to the line the row asks for, so the
        // test does not depend on which code that is. The assertion after it stops the row if none
        // of the 64 does.
        for (int f = 0; f < 64 && cmtMvLine(c.toucher) != c.line; f++) mtPersons[c.toucher].formationPos = uint8_t(f);
        ASSERT_EQ(cmtMvLine(c.toucher), c.line);
        LastToucherHistory[0] = c.toucher;
        mtBall->pos[0] = -1000.0f;
        cmtExpectDeepStart(&CmtWork.expect, watch);  // arms the hold in the own half
        mtBall->pos[0] = c.ballX;
        // The step may be null when the start did not arm anything, so it is checked before the
        // call.
        if (CmtWork.expect.deepStep) CmtWork.expect.deepStep(&CmtWork.expect, watch);
        EXPECT_EQ(CmtWork.expect.deepHold, c.hold ? 1u : 0u) << int(c.toucher) << " line " << int(c.line) << " " << c.ballX;
    }
    // A touch by the second side clears a hold at once.
    LastToucherHistory[0] = 14;
    if (CmtWork.expect.deepStep) CmtWork.expect.deepStep(&CmtWork.expect, watch);
    EXPECT_EQ(CmtWork.expect.deepHold, 0u);
}

// A pass alone is not enough: the watcher sits in its waiting step until the pending word is set,
// which is the kick-off call's work and is done by hand here. The pass made earlier is still good
// for the phrase in the tick after that.
TEST_F(Expect, NothingIsExpectedAloudBeforeTheKickoffLineIsSaid) {
    LastToucherHistory[0] = 3;
    passBy(3, 4, 1);
    EXPECT_FALSE(has(said(2), 20));
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_EXPECT_WATCH, cmtExpectWait));
    CmtWork.expect.pending = 1;
    EXPECT_EQ(said(1), std::vector<uint32_t>{20u}) << "said once the kick-off line is";
    EXPECT_EQ(CmtWork.expect.spoken[0], 1);
}

// One pass could bring both its own phrase and an expectation. Only the expectation may be heard,
// which the comparison with a one-entry list shows. Once the hold has run out, a second pass
// brings group 118 because group 20 has had its turn.
TEST_F(Expect, AnExpectationSpokenSilencesThePassOfTheSameTick) {
    CmtWork.expect.pending = 1;
    LastToucherHistory[0] = 3;
    passBy(3, 4, 1);
    EXPECT_EQ(said(1), std::vector<uint32_t>{20u}) << "the pass's own phrase killed";
    said(4);  // the expectation's hold on priority 11 ends
    passBy(4, 5, 1);
    EXPECT_EQ(said(1), std::vector<uint32_t>{118u}) << "group 20 is said once; the ungated group then";
}

TEST_F(Expect, TheUngatedGroupIsTriedLast) {
    CmtWork.expect.pending = 1;
    // A null gate can no longer let its group through, which leaves the later ones to be tried.
    CmtWork.expect.poll[0] = nullptr;  // the opening phase over: group 20's gate shut
    CmtWork.expect.poll[4] = cmtExpectChance80;
    // This gate may turn a pass down, so up to 20 passes are played and a silent one is simply
    // followed by the next. The test ends at the first phrase heard and fails if there is none.
    for (int i = 0; i < 20 && !has(said(0), 118); i++) {
        passBy(3, 4, 5);
        const std::vector<uint32_t> got = said(1);
        if (got.empty()) continue;
        EXPECT_EQ(got, std::vector<uint32_t>{118u});
        EXPECT_EQ(CmtWork.expect.spoken[4], 1);
        return;
    }
    ADD_FAILURE() << "group 118 never tried";
}

// The gates are tried in a fixed order and the first open one speaks. The first row has them all
// open and each following row shuts one more, so the expected group moves along from 20 through
// 115, 116 and 117 to the ungated 118.
TEST_F(Expect, EachGroupSpeaksOnlyThroughItsGate) {
    struct Case {
        bool opening, afterRestart, chain, restart;
        uint32_t group;
    } const cases[] = {
        {true, true, true, true, 20},     {false, true, true, true, 115}, {false, false, true, true, 116},
        {false, false, false, true, 117}, {false, false, false, false, 118},
    };
    place(3, 0.0f, 0.0f);  // the passer in midfield
    for (const Case& c : cases) {
        cmtExpectReset(&CmtWork.expect, 1);
        CmtExpectation& r = CmtWork.expect;
        if (!c.opening) r.poll[0] = nullptr;
        r.afterRestart = c.afterRestart;
        r.restartFlag = c.restart;
        // Three different passers in a chain of four open the gate of group 116; a chain of
        // nothing keeps it shut.
        CmtWork.playLog.chainDistinct = c.chain ? 3 : 0;
        CmtWork.playLog.chainLength = c.chain ? 4 : 0;
        CmtWork.playLog.events[0] = CmtBallEvent{};
        CmtWork.playLog.events[0].kind = CMT_EV_PASS, CmtWork.playLog.events[0].person = 3;
        // The phrase node is made directly and given the watcher's links, so no pass has to be
        // played and the watcher's own waiting step does not come into it.
        CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_EXPECT, cmtPhraseExpectation, CMT_EXPECT_PRIORITY);
        cmtNodeCopyArgs(n, watch);
        const std::vector<uint32_t> got = said(1);
        EXPECT_EQ(got, std::vector<uint32_t>{c.group});
        // Group 20 has place 0 in the spoken counts, and 115 to 118 have places 1 to 4, which is
        // what subtracting 114 gives.
        const uint32_t index = c.group == 20 ? 0 : c.group - 114;
        EXPECT_EQ(r.spoken[index], 1) << c.group;
        // Lets the priority hold of this phrase run out before the next row creates its node.
        said(4);
    }
}

// The two counts add up to 100, so they read as percentages. Touched by side 0 in midfield, 54
// gives bit 48, 55 adds bit 50 and 70 adds bit 49; an even share gives none. When the side with 30
// has the ball the answer is bit 61, and in the final zone bit 48 falls away.
TEST_F(Expect, ThePossessionShareOfTheTouchersSideAgainstTheOther) {
    struct Case {
        uint32_t held0, held1;  // territory counts of the two sides
        uint8_t toucher;
        float x;  // the passer's place: the middle third or the final zone
        std::vector<uint32_t> on;  // of 48, 49, 50, 61
    } const cases[] = {
        {70, 30, 3, 0.0f, {48, 49, 50}},  {70, 30, 14, 0.0f, {61}}, {55, 45, 3, 0.0f, {48, 50}},
        {54, 46, 3, 0.0f, {48}},          {50, 50, 3, 0.0f, {}},    {70, 30, 3, 12000.0f, {49, 50}},
        {30, 70, 3, 12000.0f, {}},
    };
    void* const links[CMT_NODE_ARGS] = {&CmtWork.expect, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    for (const Case& c : cases) {
        // The whole count is put into one cell for each side, which is enough to set the share.
        recTeams[0].territory[0][0][0] = c.held0;
        recTeams[1].territory[0][0][0] = c.held1;
        LastToucherHistory[0] = c.toucher;
        // Side 1 attacks the other way, so the sign is turned and the same x in the table means
        // the same zone for both sides.
        place(c.toucher, c.toucher < 12 ? c.x : -c.x, 0.0f);
        CmtWork.playLog.events[0] = CmtBallEvent{};
        CmtWork.playLog.events[0].kind = CMT_EV_PASS, CmtWork.playLog.events[0].person = c.toucher;
        uint32_t w[3] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_EXPECT, w);
        cmtExpectBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {48u, 49u, 50u, 61u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << c.held0 << ":" << c.held1 << " by " << int(c.toucher) << " at " << c.x;
    }
    recTeams[0].territory[0][0][0] = recTeams[1].territory[0][0][0] = 0;
}

// The pending word is set first, so that nothing but the kick kind can be what keeps kinds 2, 3, 4
// and 9 silent. The pass of kind 1 at the end shows that the phrase was available all along.
TEST_F(Expect, OnlyPassesOfKinds1And5StartThePhrase) {
    CmtWork.expect.pending = 1;
    for (uint8_t kind : {2, 3, 4, 9}) {
        passBy(3, 4, kind);
        EXPECT_EQ(count(CMT_NODE_PHRASE_EXPECT), 0);
        EXPECT_FALSE(has(said(1), 20)) << int(kind);
    }
    passBy(3, 4, 1);
    EXPECT_TRUE(has(said(1), 20));
}

// Pins both sides of every limit. A full turn is 65536; sector 0 lies across the start of the
// circle, from 59393 up through 65535 and on from 0 to 6143, so it needs two ranges. Sector 3 runs
// from 24576 to 40959, around straight back at 32768.
TEST_F(OpenPlay, DirectionsAndLanesByTheirEdges) {
    struct Sector {
        uint32_t dir;
        int sector;
    } const sectors[] = {{0, 0},     {6143, 0},  {6144, 1},  {12287, 1}, {12288, 2}, {24575, 2}, {24576, 3},
                         {40959, 3}, {40960, 4}, {53247, 4}, {53248, 5}, {59392, 5}, {59393, 0}, {65535, 0}};
    for (const Sector& c : sectors) EXPECT_EQ(cmtDirectionSector(c.dir), c.sector) << c.dir;
    // Lanes are numbered from low z to high. A limit belongs to the lane above it: -5160 is
    // already lane 3 and 5160 already lane 6, while -5161 and 5159 are still lanes 2 and 5.
    struct Lane {
        float z;
        int zone;
    } const lanes[] = {{-8218.0f, 1}, {-8217.0f, 2}, {-5161.0f, 2}, {-5160.0f, 3}, {-2345.0f, 3}, {-2344.0f, 4},
                       {2343.0f, 4},  {2344.0f, 5},  {5159.0f, 5},  {5160.0f, 6},  {8217.0f, 6},  {8218.0f, 7}};
    for (const Lane& c : lanes) EXPECT_EQ(cmtLateralZone(c.z), c.zone) << c.z;
}

// The type of a shot comes from the event before it. After a pass its kick kind decides: 7 or 8
// gives type 4 from the centre, 2 or 3 from a wing; 4 and 13 give 5; 6 and 16 give 6 or 7 by the
// side the ball came from. A touch with detail 4 gives the ordinary type 10, as the kick kinds are
// read from passes.
TEST_F(OpenPlay, AShotIsTypedByThePlayBeforeIt) {
    place(3, 0.0f, 6000.0f);   // a winger above
    place(4, 0.0f, -6000.0f);  // and below
    place(5, 0.0f, 100.0f);    // central
    struct Case {
        uint32_t kind;
        uint8_t person, detail;
        // Where the earlier ball was played. Its sign parts type 6 from type 7: 10 gives 6, while
        // -10 and exactly 0 give 7.
        float z;
        // The shot's own code matters in the last two rows, where the event before has no person:
        // 8 gives type 8 and 9 gives the ordinary type.
        uint8_t shotCode, type;
    } const cases[] = {
        {CMT_EV_PASS, 5, 4, 0, 0, 5},     {CMT_EV_PASS, 5, 13, 0, 0, 5},  {CMT_EV_PASS, 5, 6, 10.0f, 0, 6},
        {CMT_EV_PASS, 5, 16, -10.0f, 0, 7}, {CMT_EV_PASS, 5, 6, 0.0f, 0, 7}, {CMT_EV_PASS, 5, 7, 0, 0, 4},
        {CMT_EV_PASS, 3, 8, 0, 0, 2},     {CMT_EV_PASS, 4, 7, 0, 0, 3},   {CMT_EV_PASS, 5, 12, 0, 0, 9},
        {CMT_EV_PASS, 5, 1, 0, 0, 10},    {CMT_EV_TOUCH, 5, 4, 0, 0, 10}, {CMT_EV_TOUCH, 255, 0, 0, 8, 8},
        {CMT_EV_TOUCH, 255, 0, 0, 9, 10},
    };
    for (const Case& c : cases) {
        CmtBallEvent shot{}, prev{};
        shot.kind = CMT_EV_KICK, shot.person = 9, shot.code = c.shotCode;
        prev.kind = c.kind, prev.person = c.person, prev.detail = c.detail, prev.z = c.z;
        EXPECT_EQ(cmtShotTypeOf(&shot, &prev), c.type) << c.kind << "/" << int(c.detail) << " by " << int(c.person);
    }
}

// The distance part moves person 9 about in front of goal. At x 9000 he is class 1 in the middle
// but class 5 at z 2344, and from 8985 back to 7962 he is class 2.
TEST_F(OpenPlay, AShotsDistanceAndPlacementByTheirLimits) {
    struct Dist {
        float x, z;
        uint32_t cls;
    } const dists[] = {{9000.0f, 0.0f, 1}, {9000.0f, 2344.0f, 5}, {8985.0f, 0.0f, 2}, {7962.0f, 0.0f, 2}, {7449.0f, 0.0f, 3}};
    for (const Dist& d : dists) {
        place(9, d.x, d.z);
        EXPECT_EQ(cmtShotDistanceClass(9), d.cls) << d.x << "," << d.z;
    }
    CmtShotRecord& r = CmtWork.shot;  // limits 3011, 1731, 1160, 904
    struct Place {
        int32_t aimZ;
        float height;
        // h is a band that needs both the width and the height inside its limits: up to 1731 wide
        // and 904 high is 1, up to 3011 and 1160 is 2, beyond either is 3. So 1000 wide at 1161
        // high is 3 although the width alone would do for 1. sc tells the part of the goal: 1 the
        // middle up to 962, 3 and 4 the two sides, 0 for balls that are too high.
        uint32_t h, sc;
    } const places[] = {
        {0, 500.0f, 1, 1},     {962, 500.0f, 1, 1},   {963, 500.0f, 1, 3},   {-963, 500.0f, 1, 4},
        {1000, 904.0f, 1, 0},  {1000, 905.0f, 2, 0},  {1000, 1160.0f, 2, 0}, {1000, 1161.0f, 3, 0},
        {1731, 100.0f, 1, 3},  {1732, 100.0f, 2, 3},  {3011, 100.0f, 2, 3},  {3012, 100.0f, 3, 3},
        {-2000, 647.0f, 2, 4}, {-2000, 648.0f, 2, 0},
    };
    for (const Place& p : places) {
        BallAimPoint[1] = p.aimZ;
        // Height is stored with up as negative, so the positive height of the table is turned
        // round here.
        mtBall->pos[1] = -p.height;
        uint32_t h = 0, sc = 0;
        cmtShotPlacement(&r, 9, &h, &sc);
        EXPECT_EQ(h, p.h) << p.aimZ << " at " << p.height;
        EXPECT_EQ(sc, p.sc) << p.aimZ << " at " << p.height;
    }
}

// The placement pair is fed in through the node's locals. The band picks the block of bits, 17 to
// 24, 26 to 29 or 31 to 34, and the second number adds the bit for the side within it. The later
// parts vary the speed, the way the ball went out, a save and the time since the last rebound.
TEST_F(OpenPlay, TheOutcomeTellsWhereTheShotWent) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    CmtWork.playLog.events[0].kind = CMT_EV_OUT, CmtWork.playLog.events[0].person = 9;
    // A slow shot, so the bit for a hard one stays out of the lists in the table; the value 30001
    // below brings it in.
    CmtWork.shot.shotSpeed = 100;
    struct Case {
        uint32_t h, sc;
        std::vector<uint32_t> on;  // of 15..34
    } const cases[] = {
        {1, 3, {17, 20, 22, 24}}, {1, 4, {18, 20, 23, 24}}, {1, 1, {19, 20, 24}}, {1, 0, {20, 24}},
        {2, 3, {26, 29}},         {2, 4, {27, 29}},         {2, 1, {28, 29}},     {2, 0, {29}},
        {3, 3, {31, 34}},         {3, 4, {32, 34}},         {3, 1, {33, 34}},     {3, 0, {34}},
    };
    for (const Case& c : cases) {
        n.locals[0] = c.h, n.locals[1] = c.sc;
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
        cmtShotResultBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b = 15; b <= 34; b++)
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << c.h << "/" << c.sc;
    }
    CmtWork.shot.shotSpeed = 30001;
    n.locals[0] = 1, n.locals[1] = 0;
    uint32_t w[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
    cmtShotResultBits(&n, &set);
    EXPECT_EQ(cmtVarGet(&set, 15), 1) << "a low shot struck hard";
    struct Out {
        uint8_t code;
        bool b6, b7, b8;
    } const outs[] = {{1, true, false, true}, {2, false, true, true}, {3, false, false, false}};
    for (const Out& o : outs) {
        CmtWork.playLog.events[0].code = o.code;
        // Starts each pass with a newly prepared set over the same words, so bits of the code
        // before are not read as this one's.
        cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
        cmtShotResultBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 6), o.b6) << int(o.code);
        EXPECT_EQ(cmtVarGet(&set, 7), o.b7) << int(o.code);
        EXPECT_EQ(cmtVarGet(&set, 8), o.b8) << int(o.code);
    }
    // The keeper reaching the shot before it goes out (a kind-7 event, no
    // placement given) sets none of the frame, out and placement bits: the
    // phrase tables speak the save on exactly that.
    CmtWork.playLog.events[0].kind = 7, CmtWork.playLog.events[0].person = 12, CmtWork.playLog.events[0].code = 1;
    // No placement, which is how the node stands when a keeper has reached the ball first.
    n.locals[0] = n.locals[1] = 0;
    cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
    cmtShotResultBits(&n, &set);
    for (uint32_t b : {6u, 7u, 8u, 11u, 13u})
        EXPECT_EQ(cmtVarGet(&set, b), 0) << "a save, bit " << b;
    for (uint32_t b = 15; b <= 34; b++) EXPECT_EQ(cmtVarGet(&set, b), 0) << "a save, bit " << b;
    // Goes back to a low shot that went out, because the rebound bit below is read from such an
    // event.
    CmtWork.playLog.events[0].kind = CMT_EV_OUT, CmtWork.playLog.events[0].person = 9;
    n.locals[0] = 1, n.locals[1] = 0;
    // Bit 5: off target out of play again within 480 ticks of the side's last rebound.
    CmtWork.playLog.events[0].code = 1;
    CmtWork.shot.shooterSide = 1;
    // 1000 less 600 is 400 ticks and counts; 1000 less 520 is exactly 480 and does not. A missing
    // earlier rebound must not be taken for a very old or a very near one.
    struct Rebound {
        uint32_t newest, before;
        bool b5;
    } const rebounds[] = {{1000, 600, true}, {1000, 520, false}, {1000, CMT_SHOT_NEVER, false}};
    for (const Rebound& r : rebounds) {
        CmtWork.shot.reboundTimes[1][0] = r.newest;
        CmtWork.shot.reboundTimes[1][1] = r.before;
        // The other side has no times at all, so a bit that is set can only have come from side
        // 1's pair.
        CmtWork.shot.reboundTimes[0][0] = CmtWork.shot.reboundTimes[0][1] = CMT_SHOT_NEVER;
        cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
        cmtShotResultBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 5), r.b5) << r.before;
    }
}

// The shot's code selects a small group of bits, and the rows list the complete choice among those
// watched. Codes 8, 9 and 10 each lose one of the two bits 1 and 9 that codes 2 to 6 have
// together.
TEST_F(OpenPlay, TheShotCallReadsTheShotsCodeWord) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    CmtWork.playLog.events[0].kind = CMT_EV_KICK, CmtWork.playLog.events[0].person = 9;
    CmtWork.shot.distanceClass = 2;
    struct Case {
        uint8_t code;
        std::vector<uint32_t> on;  // of 1, 9, 11..18, 25
    } const cases[] = {
        {2, {1, 9, 12, 13, 17, 25}}, {3, {1, 9, 15, 16, 17}}, {4, {1, 9, 14, 16, 17}}, {5, {1, 9, 11, 17}},
        {6, {1, 9, 18}},             {8, {9, 17}},            {9, {1, 17}},            {10, {9, 17}},
    };
    for (const Case& c : cases) {
        CmtWork.playLog.events[0].code = c.code;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT, &w);
        cmtShotBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {1u, 9u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 25u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << int(c.code);
    }
    // Bits 22 and 23: whether the kick's direction has a high byte.
    for (uint16_t dir : {uint16_t(0x00FF), uint16_t(0x0100), uint16_t(0xC000)}) {
        CmtWork.playLog.events[0].direction = dir;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT, &w);
        cmtShotBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 22), dir < 0x100 ? 1 : 0) << dir;
        EXPECT_EQ(cmtVarGet(&set, 23), dir < 0x100 ? 0 : 1) << dir;
    }
}

// Every period has two bits of its own, and the list holds the pairs of all four, so a period that
// also lit a neighbour's bit would fail.
TEST_F(OpenPlay, TheKickoffLineNamesItsPeriod) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    struct Case {
        uint8_t period;
        std::vector<uint32_t> on;  // of 2, 22, 25, 29, 31, 80, 123, 134
    } const cases[] = {{0, {2, 31}}, {1, {22, 80}}, {2, {25, 123}}, {3, {29, 134}}};
    for (const Case& c : cases) {
        mtPeriod = c.period;
        uint32_t w[5] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICKOFF, w);
        cmtKickoffBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {2u, 22u, 25u, 29u, 31u, 80u, 123u, 134u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << int(c.period);
        EXPECT_EQ(cmtVarGet(&set, 53) && cmtVarGet(&set, 56) && cmtVarGet(&set, 78), 1);
        EXPECT_EQ(cmtVarGet(&set, 135), 1) << "no goal yet";
        // Which of the two sides comes up is left to chance, so the test asks for exactly one of
        // the bits and not for a particular one.
        EXPECT_EQ(cmtVarGet(&set, 40) + cmtVarGet(&set, 44), 1) << "one of the coin's sides";
    }
}

// Outfield men of a side set to lines by their slot codes: defenders,
// midfielders and forwards from person 2 (13) on, the rest without a line.
void lineUp(int side, int defence, int midfield, int forwards) {
    // One formation code stands for each line. The last one maps to no line, so a man given it is
    // left out of all three counts.
    constexpr uint8_t kDefence = 1, kMidfield = 10, kAttack = 29, kNone = 0;
    // Starts at the second man of the side, leaving out persons 1 and 12, whom the tests treat as
    // keepers. The loop then covers ten men; with 3, 4 and 2 asked for, the tenth gets the code
    // without a line.
    const int first = side ? 13 : 2;
    for (int i = 0; i < 10; i++)
        mtPersons[first + i].formationPos = i < defence                       ? kDefence
                                            : i < defence + midfield            ? kMidfield
                                            : i < defence + midfield + forwards ? kAttack
                                                                                : kNone;
}

// Counts the lines for each shape, then checks that the kick-off bits tell the same code. Shapes
// that have no code of their own give 0, and so does no other: 3-7-0 and 6-2-2 are examples. The
// last row has nine men in lines and is still 3-4-2 by count, with the code of 3-4-3 for its three
// and four.
TEST_F(OpenPlay, TheKickoffLineNamesTheFormationByItsLines) {
    struct Case {
        int defence, midfield, forwards;
        uint32_t code;
    } const cases[] = {
        {2, 5, 3, 1}, {2, 8, 0, 1}, {3, 3, 4, 1}, {3, 4, 3, 2}, {3, 5, 2, 3}, {3, 6, 1, 4}, {3, 7, 0, 0},
        {3, 2, 5, 0}, {4, 2, 4, 5}, {4, 3, 3, 6}, {4, 4, 2, 7}, {4, 5, 1, 8}, {4, 6, 0, 0}, {4, 1, 5, 0},
        {5, 2, 3, 9}, {5, 3, 2, 10}, {5, 4, 1, 11}, {5, 5, 0, 0}, {5, 1, 4, 0}, {1, 6, 3, 0}, {6, 2, 2, 0},
        {3, 4, 2, 2},  // a man without a line counts for neither
    };
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    // The code told by bit 58 plus the index, and again by bit 67 plus the index. The last three
    // run backwards: index 6 is code 11 and index 8 is code 9.
    constexpr uint32_t kCodeOfBit[] = {2, 3, 4, 6, 7, 8, 11, 10, 9};
    for (int side = 0; side < 2; side++) {
        MatchControlledSides = uint8_t(side + 1);  // the favoured side is the picked one
        for (const Case& c : cases) {
            lineUp(side, c.defence, c.midfield, c.forwards);
            // The opponents stand in a fixed 4-4-2, so in most rows a count taken from the wrong
            // side would differ.
            lineUp(side ^ 1, 4, 4, 2);
            int counts[4] = {};
            EXPECT_EQ(cmtLineCount(side, counts), c.code) << c.defence << "-" << c.midfield << "-" << c.forwards;
            EXPECT_EQ(counts[1], c.defence);
            EXPECT_EQ(counts[2], c.midfield);
            EXPECT_EQ(counts[3], c.forwards);
            uint32_t w[5] = {};
            CmtVariantSet set{};
            cmtVarInit(&set, CMT_BITS_KICKOFF, w);
            cmtKickoffBits(&n, &set);
            const std::string at = std::to_string(side) + ": " + std::to_string(c.defence) + "-" +
                                   std::to_string(c.midfield) + "-" + std::to_string(c.forwards);
            EXPECT_EQ(cmtVarGet(&set, 41), c.forwards == 1) << at;
            EXPECT_EQ(cmtVarGet(&set, 42), c.forwards == 2) << at;
            EXPECT_EQ(cmtVarGet(&set, 43), c.forwards == 3) << at;
            EXPECT_EQ(cmtVarGet(&set, 45), c.defence == 3) << at;
            EXPECT_EQ(cmtVarGet(&set, 48), c.defence == 4) << at;
            EXPECT_EQ(cmtVarGet(&set, 49), c.defence == 5) << at;
            for (uint32_t i = 0; i < 9; i++) {
                EXPECT_EQ(cmtVarGet(&set, 58 + i), c.code == kCodeOfBit[i]) << at << " bit " << 58 + i;
                EXPECT_EQ(cmtVarGet(&set, 67 + i), c.code == kCodeOfBit[i]) << at << " bit " << 67 + i;
            }
            // No earlier formation is noted: a coded shape differs from it.
            EXPECT_EQ(cmtVarGet(&set, 54), c.code != 0) << at;
            EXPECT_EQ(cmtVarGet(&set, 55), c.code == 0) << at;
            EXPECT_EQ(cmtVarGet(&set, 51), 0) << at;
        }
    }
}

// Three forwards answer 1 for team 53, and so do two forwards when the player in slot 4 has id
// 1222. One forward with id 1221 is not enough, and teams 52 and 54 get 0 whatever their line-up.
TEST_F(OpenPlay, ThreeForwardsAreNamedOnlyForTeam53) {
    struct Case {
        uint32_t team;
        int forwards;
        uint16_t star;  // player id of person 5's (16's) slot
        int want;
    } const cases[] = {
        {53, 3, 0, 1}, {53, 2, 0, 0}, {53, 4, 0, 0}, {53, 2, 1222, 1}, {53, 1, 1221, 0}, {54, 3, 1222, 0}, {52, 3, 0, 0},
    };
    for (int side = 0; side < 2; side++)
        for (const Case& c : cases) {
            mtMatchSetup.teamId[side] = c.team;
            // The opponents are given team 53 and three forwards, so looking at the wrong side
            // would answer 1 in the rows that want 0.
            mtMatchSetup.teamId[side ^ 1] = 53;
            lineUp(side, 4, 6 - c.forwards, c.forwards);
            lineUp(side ^ 1, 4, 3, 3);
            // The fourth outfield man, who is a defender in this line-up. That shows the id is
            // looked for among men outside the forward line too.
            const int p = side ? 16 : 5;
            mtPersons[p].squadSlot = 4;
            mtSquadRecord(side, 4)->playerId = c.star;
            EXPECT_EQ(cmtSideHasThreeForwards(side), c.want) << side << ": team " << c.team << ", " << c.forwards;
            mtSquadRecord(side, 4)->playerId = 0;
        }
}

// Compares three goals: the first of the match by side 0, an equaliser by side 1, and the first of
// the match by side 1. Bits 8 and 41 come with period 0 and bits 4 and 75 with period 1, while 64,
// 77, 92, 101, 120 and 175 come when the goal is the only one so far.
TEST_F(OpenPlay, TheKickoffAfterAGoalTellsTheScoreAndTheTime) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    struct Case {
        uint8_t side;
        uint16_t goals0, goals1;
        uint8_t period;
        std::vector<uint32_t> on;  // of 4, 8, 41, 64, 75, 77, 92, 101, 120, 175
    } const cases[] = {
        {0, 1, 0, 0, {8, 41, 64, 77, 92, 101, 120, 175}},
        {1, 1, 1, 1, {4, 75}},
        {1, 0, 1, 1, {4, 64, 75, 77, 92, 101, 120, 175}},
    };
    for (const Case& c : cases) {
        CmtWork.goal.side = c.side;
        recTeams[0].goals = c.goals0, recTeams[1].goals = c.goals1;
        mtPeriod = c.period;
        // The side that conceded kicks off, so the last toucher is taken from the side opposite
        // the scorer.
        LastToucherHistory[0] = c.side ? 3 : 14;
        uint32_t w[9] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICKOFF_AFTER_GOAL, w);
        cmtKickoffAfterGoalBits(&n, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {4u, 8u, 41u, 64u, 75u, 77u, 92u, 101u, 120u, 175u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << int(c.side) << " " << c.goals0 << "-" << c.goals1;
        EXPECT_EQ(cmtVarGet(&set, 169), 1);
    }
}

// Works through one function's many bits in four parts: the clock, the goals carried over from the
// first leg, the aggregate code of the picked side, and a comeback on aggregate. Only the state a
// part is about is changed in it.
TEST_F(OpenPlay, TheKickoffAfterAGoalTellsTheClockTheCarriedGoalsAndThePickedSidesAggregate) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    // Prepares fresh words for every call and returns all the bits that are set, so one call
    // serves many checks.
    auto bits = [&] {
        uint32_t w[9] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICKOFF_AFTER_GOAL, w);
        cmtKickoffAfterGoalBits(&n, &set);
        return bitsOf(set, CMT_BITS_KICKOFF_AFTER_GOAL);
    };
    auto on = [](const std::vector<uint32_t>& v, uint32_t b) { return std::find(v.begin(), v.end(), b) != v.end(); };
    MatchControlledSides = 1;  // side 0 is the picked side of every role
    CmtWork.goal.side = 0;
    LastToucherHistory[0] = 14;
    // The clock: before it starts, the stoppage word tells an early goal.
    struct Clock {
        uint32_t start;
        uint16_t word;
        bool early, late;
    } const clocks[] = {{0, 0, true, false}, {0, 360, true, false}, {0, 361, false, true}, {5, 100, false, false}};
    for (const Clock& c : clocks) {
        mtClockStartFrame = c.start, MatchStoppageTime = c.word;
        const std::vector<uint32_t> v = bits();
        EXPECT_EQ(on(v, 25), c.early) << c.start << " " << c.word;
        EXPECT_EQ(on(v, 28), c.late) << c.start << " " << c.word;
        EXPECT_EQ(on(v, 63), c.start == 0);
    }
    // The carried goals against the scoring side's: 1 more, 2 fewer, 3 level.
    struct Carried {
        uint16_t carried0, carried1;
        uint8_t scorer;
        uint32_t relation;
    } const carried[] = {{1, 0, 0, 1}, {1, 0, 1, 2}, {0, 2, 0, 2}, {0, 2, 1, 1}, {0, 0, 0, 3}, {1, 1, 1, 3}};
    for (const Carried& c : carried) {
        // The carried goals go in with side 1's first and side 0's second, the reverse of the
        // table's columns.
        mtCfgInitTwoLeg(1, 1, c.carried1, c.carried0, 0);
        CmtWork.goal.side = c.scorer;
        const std::vector<uint32_t> v = bits();
        for (uint32_t r = 1; r <= 3; r++) {
            // The relation is told twice, by bits 5 to 7 and by bits 9 to 11, which is what adding
            // 4 and 8 to the numbers 1 to 3 gives.
            EXPECT_EQ(on(v, 4 + r), r == c.relation) << c.carried0 << "-" << c.carried1 << " by " << int(c.scorer);
            EXPECT_EQ(on(v, 8 + r), r == c.relation) << c.carried0 << "-" << c.carried1 << " by " << int(c.scorer);
        }
    }
    // The two-leg setting is global and would otherwise carry goals into the parts that follow.
    mtCfgInitTwoLeg(0, 0, 0, 0, 0);
    // The picked side's aggregate code, each to its own pair of bits; the
    // scorer's side against the picked one.
    constexpr uint32_t kAggs[] = {15, 13, 11, 16, 17, 18, 19, 10, 9, 8, 7};
    constexpr uint32_t kFirst[] = {182, 185, 188, 192, 195, 198, 201, 205, 208, 211, 214};
    constexpr uint32_t kAgain[] = {218, 221, 224, 228, 231, 234, 237, 241, 244, 247, 250};
    for (uint8_t scorer = 0; scorer < 2; scorer++)
        for (uint32_t i = 0; i < 11; i++) {
            CmtWork.goal.side = scorer;
            CmtWork.standing.aggregate[0] = kAggs[i];
            CmtWork.standing.aggregate[1] = 12;
            const std::vector<uint32_t> v = bits();
            // The inner loop looks at all eleven pairs for each code, so it proves that the other
            // ten are clear as well as that the right one is set.
            for (uint32_t j = 0; j < 11; j++) {
                EXPECT_EQ(on(v, kFirst[j]), i == j) << kAggs[i] << " bit " << kFirst[j];
                EXPECT_EQ(on(v, kAgain[j]), i == j) << kAggs[i] << " bit " << kAgain[j];
            }
            // Two families of bits split by who scored: the first is set when it was the picked
            // side 0, the second when it was side 1.
            for (uint32_t b : {181u, 191u, 204u, 271u, 279u}) EXPECT_EQ(on(v, b), scorer == 0) << b;
            for (uint32_t b : {217u, 227u, 240u, 275u, 283u}) EXPECT_EQ(on(v, b), scorer == 1) << b;
            EXPECT_EQ(on(v, 270), kAggs[i] == 17);
            EXPECT_EQ(on(v, 278), kAggs[i] == 18);
            EXPECT_EQ(on(v, 98), scorer == 0) << "the role-0 side scored";
            EXPECT_EQ(on(v, 99), scorer == 1);
            // Parts the codes at 14, and since side 0 is the picked side it is its code that
            // counts, even in the rows where side 1 scored.
            EXPECT_EQ(on(v, 65), kAggs[i] >= 14) << kAggs[i];
            EXPECT_EQ(on(v, 67), kAggs[i] < 14) << kAggs[i];
        }
    // A comeback on aggregate by the picked side, or by the other.
    struct Comeback {
        uint8_t mark;
        uint32_t agg;
        bool mine, theirs;
    } const comebacks[] = {{0, 16, true, false}, {0, 15, true, false}, {0, 17, false, false}, {1, 10, false, true},
                           {1, 11, false, true}, {1, 12, false, false}, {CMT_STAND_NONE, 10, false, false}};
    CmtWork.goal.side = 0;
    for (const Comeback& c : comebacks) {
        CmtWork.standing.aggregateComeback = c.mark;
        CmtWork.standing.aggregate[0] = c.agg;
        const std::vector<uint32_t> v = bits();
        EXPECT_EQ(on(v, 262), c.mine) << int(c.mark) << " " << c.agg;
        EXPECT_EQ(on(v, 266), c.theirs) << int(c.mark) << " " << c.agg;
        EXPECT_EQ(on(v, 82), c.mine) << "the scorer's comeback";
        EXPECT_EQ(on(v, 89), c.mine);
        EXPECT_EQ(on(v, 140), c.mine && c.agg == 16);
    }
}

// Takes the bits for timing, tie, stage, extra time and the clock one after another. Each part
// leaves the goal record, the standing and the match record in the state the next one needs, so
// the resets between the parts matter as much as the tables.
TEST_F(OpenPlay, TheKickoffAfterAGoalTellsTheTimingTheTieAndExtraTime) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    // Answers for one bit only and recomputes everything for it, so the state can be changed
    // freely between two calls.
    auto bit = [&](uint32_t b) {
        uint32_t w[9] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICKOFF_AFTER_GOAL, w);
        cmtKickoffAfterGoalBits(&n, &set);
        return cmtVarGet(&set, b) != 0;
    };
    MatchControlledSides = 1;  // side 0 is the picked side of every role
    LastToucherHistory[0] = 14;
    // Bit 24: the picked side's aggregate of 10 or 16 when it scored, not an own goal.
    struct Timing {
        uint8_t scorer, ownGoal;
        uint32_t agg0;
        bool on;
    } const timings[] = {{0, 0, 10, true}, {0, 0, 16, true}, {1, 0, 10, false}, {1, 0, 16, false},
                         {0, 1, 10, false}, {0, 0, 13, false}};
    for (const Timing& t : timings) {
        CmtWork.goal.side = t.scorer, CmtWork.goal.ownGoal = t.ownGoal;
        CmtWork.standing.aggregate[0] = t.agg0, CmtWork.standing.aggregate[1] = 13;
        EXPECT_EQ(bit(24), t.on) << int(t.scorer) << " " << int(t.ownGoal) << " " << t.agg0;
        // The scorer's own code has to be 13. When side 1 scores that is the 13 stored for it one
        // line up, and when side 0 scores it is the row's value, which leaves just the last row.
        EXPECT_EQ(bit(95), (t.scorer == 0 ? t.agg0 : 13u) == 13u) << "the scorer level on aggregate";
    }
    CmtWork.goal.side = 0, CmtWork.goal.ownGoal = 0;
    // Bit 2: side 0 carries more into a tie with a carried result, the scorer 15 or 11 up.
    struct Tie {
        uint32_t kind;
        uint16_t carried0, carried1;
        uint32_t agg;
        bool on;
    } const ties[] = {{11, 1, 0, 15, true}, {11, 1, 0, 11, true}, {11, 1, 0, 14, false}, {11, 0, 1, 15, false},
                      {11, 0, 0, 15, false}, {10, 1, 0, 15, false}};
    for (const Tie& t : ties) {
        mtCfgInitTwoLeg(1, 1, t.carried1, t.carried0, 0);
        CmtWork.context.kind = t.kind;
        CmtWork.standing.aggregate[0] = t.agg;
        EXPECT_EQ(bit(2), t.on) << t.kind << " " << t.carried0 << "-" << t.carried1 << " " << t.agg;
    }
    mtCfgInitTwoLeg(0, 0, 0, 0, 0);
    // Bit 39: the first goal of a tie's fifth stage, 15 up or more.
    struct Stage {
        uint32_t kind, stage;
        uint16_t goals0;
        uint32_t agg;
        bool on;
    } const stages[] = {{11, 5, 1, 15, true}, {12, 5, 1, 16, true}, {11, 4, 1, 15, false}, {11, 5, 2, 15, false},
                        {11, 5, 1, 14, false}, {6, 5, 1, 15, false}};
    for (const Stage& t : stages) {
        CmtWork.context.kind = t.kind, CmtWork.context.stage = t.stage;
        recTeams[0].goals = t.goals0, recTeams[1].goals = 0;
        CmtWork.standing.aggregate[0] = t.agg;
        EXPECT_EQ(bit(39), t.on) << t.kind << " stage " << t.stage << " " << t.goals0 << " " << t.agg;
    }
    recTeams[0].goals = 0;
    // Bits 253 and 256: extra time under rule 2 with the picked side 17 or 16 up.
    struct Extra {
        uint32_t rule;
        uint8_t period;
        uint32_t agg;
        bool b253, b256;
    } const extras[] = {{2, 2, 17, true, false}, {2, 3, 16, false, true}, {2, 1, 17, false, false},
                        {1, 2, 17, false, false}, {2, 2, 15, false, false}};
    for (const Extra& t : extras) {
        CmtWork.context.extraRule = t.rule;
        mtPeriod = t.period;
        CmtWork.standing.aggregate[0] = t.agg;
        EXPECT_EQ(bit(253), t.b253) << t.rule << " period " << int(t.period) << " " << t.agg;
        EXPECT_EQ(bit(256), t.b256) << t.rule << " period " << int(t.period) << " " << t.agg;
        EXPECT_EQ(bit(107), t.period >= 2 && t.rule == 2);
    }
    // Ends extra time again, since the clock checks below are about ordinary play.
    mtPeriod = 0, CmtWork.context.extraRule = 0;
    // Bits 100 and 76: within a minute of the match's, and of the period's, start.
    const int32_t minute = cmtMatchLenScaled(60.0f);
    // Bit 100 counts from the start of the match and bit 76 from the start of the period. With a
    // period begun at 500, the tick one minute and 499 later is still inside the period's first
    // minute, and one tick further it is not. The limit itself is already outside.
    struct Clock {
        uint32_t inPlay, periodStart;
        bool b100, b76;
    } const clocks[] = {{uint32_t(minute - 1), 0, true, true}, {uint32_t(minute), 0, false, false},
                        {uint32_t(minute + 500), 500, false, false}, {uint32_t(minute + 499), 500, false, true}};
    for (const Clock& c : clocks) {
        CmtWork.marks.ticksInPlay = c.inPlay;
        CmtWork.marks.periodStart[0] = c.periodStart;
        EXPECT_EQ(bit(100), c.b100) << c.inPlay;
        EXPECT_EQ(bit(76), c.b76) << c.inPlay << " from " << c.periodStart;
    }
    // Bit 170: a goal soon after the kick-off side's previous kick-off, not set up or an own goal.
    struct Quick {
        uint32_t gap;
        uint8_t assist, finish, ownGoal;
        bool on;
    } const quick[] = {{100, 12, 0, 0, true},  {100, 1, 0, 0, false}, {100, 3, 0, 0, false}, {100, 4, 0, 0, true},
                       {100, 12, 8, 0, false}, {100, 12, 10, 0, false}, {100, 12, 9, 0, true},
                       {100, 12, 0, 1, false}, {uint32_t(minute), 12, 0, 0, false}};
    CmtWork.playLog.kickoffSide = 0;
    for (const Quick& q : quick) {
        CmtWork.marks.ticksInPlay = 1000;
        // Two kick-off marks are made, because the function has to measure from the previous
        // kick-off and not from the one that has just restarted play.
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KICKOFF, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtWork.marks.ticksInPlay = 1000 + q.gap;
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KICKOFF, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtWork.goal.assist = q.assist, CmtWork.goal.finish = q.finish, CmtWork.goal.ownGoal = q.ownGoal;
        EXPECT_EQ(bit(170), q.on) << q.gap << " assist " << int(q.assist) << " finish " << int(q.finish);
    }
}

// He came on in minute 49. Minutes 55 and 58 still count, 59 does not, so ten minutes are already
// too many. The newest goal must also be his, and a man who started the match is not meant.
TEST_F(OpenPlay, AScorerWhoCameOnLateIsNamedAgain) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, nullptr,
                                        &CmtWork.context, &CmtWork.tally,  &CmtWork.goal,     &CmtWork.expect};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    LastToucherHistory[0] = 14;
    CmtWork.goal.side = 0, CmtWork.goal.scorer = 9;
    // Slot 20 joins three things: the person on the pitch, his player id, and the substitution
    // entry made below.
    mtPersons[9].squadSlot = 20;
    mtSquadRecord(0, 20)->playerId = 700;
    recSetSlotStats(0, 20, 4);
    struct Case {
        int onAt;       // the minute his substitution was made, -1 a starter
        int minute;     // now
        uint16_t code;  // the goal record's newest scorer code
        bool on;
    } const cases[] = {{49, 55, 700, true}, {49, 58, 700, true}, {49, 59, 700, false}, {49, 55, 701, false},
                       {-1, 55, 700, false}};
    for (const Case& c : cases) {
        mtTeamBlockReset();
        mtSubsDone[0] = 0;
        if (c.onAt >= 0) {
            mtTeamBlock[0].subs[0] = SubstitutionEntry{20, 6, {uint8_t(c.onAt)}};
            mtSubsDone[0] = 1;
        }
        // The second code is 700 in every row. The row with 701 as the newest therefore shows that
        // an earlier goal of his is not enough.
        CmtWork.goal.scorerCodes[0] = c.code, CmtWork.goal.scorerCodes[1] = 700;
        setMatchMinute(c.minute);
        // Preset to nobody, so the check below can see that the subject is set together with the
        // bit and left alone without it.
        cmtBank.phrasePerson = 255;
        uint32_t w[9] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KICKOFF_AFTER_GOAL, w);
        cmtKickoffAfterGoalBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 116), c.on) << "on at " << c.onAt << ", minute " << c.minute << ", code " << c.code;
        EXPECT_EQ(cmtBank.phrasePerson, c.on ? 9 : 255) << "the subject is the scorer";
    }
    mtSubsDone[0] = 0;
    mtTeamBlockReset();
}

// Bit 0 is set in each row, and bits 1 and 2 are taken over from the same places of the series
// word. Bit 0 of the word has no say: a word of 1 gives the same answer as 0.
TEST_F(OpenPlay, TheFirstSeriesPhraseTellsTheClearancesStart) {
    CmtNode n{};
    struct Case {
        uint32_t word;
        std::vector<uint32_t> on;
    } const cases[] = {{0, {0}}, {1u << 1, {0, 1}}, {1u << 2, {0, 2}}, {(1u << 1) | (1u << 2), {0, 1, 2}}, {1u, {0}}};
    for (const Case& c : cases) {
        cmtBreak.word = c.word;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_BREAK1, &w);
        cmtPhraseBreak1(&n, &set);
        EXPECT_EQ(bitsOf(set, CMT_BITS_BREAK1), c.on) << std::hex << c.word;
    }
    cmtBreak.word = 0;
}

// Side 0 cleared the ball. If it still has it, bit 1 is set, if side 1 has it, bit 2, and without
// any toucher neither. Bit 3 needs side 1 on the ball, its score standing at 12 and an earlier
// break marked; the rows with 13 and without marks each lose it.
TEST_F(OpenPlay, TheLastSeriesPhraseTellsWhoHasTheBall) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    n.locals[1] = 0;  // the clearing side
    struct Case {
        uint8_t toucher;
        uint32_t otherStanding;
        bool marked;
        std::vector<uint32_t> on;
    } const cases[] = {
        {4, 12, true, {1, 4}}, {15, 12, true, {2, 3, 4}}, {15, 13, true, {2, 4}}, {15, 12, false, {2, 4}}, {255, 12, true, {4}},
    };
    for (const Case& c : cases) {
        LastToucherHistory[0] = c.toucher;
        CmtWork.standing.score[1] = c.otherStanding;
        cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
        if (c.marked) {
            // Two marks ten ticks apart, so there is a break before the present one. A single mark
            // would be the present break itself.
            CmtWork.marks.ticksInPlay = 10;
            cmtTimeMark(&CmtWork.marks, CMT_MARK_BREAK, 0, CMT_MARK_TICKS_IN_PLAY);
            CmtWork.marks.ticksInPlay = 20;
            cmtTimeMark(&CmtWork.marks, CMT_MARK_BREAK, 0, CMT_MARK_TICKS_IN_PLAY);
        }
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_BREAK4, &w);
        cmtPhraseBreak4(&n, &set);
        EXPECT_EQ(bitsOf(set, CMT_BITS_BREAK4), c.on) << int(c.toucher);
        EXPECT_EQ(cmtBank.subjectSide, 0);
    }
}

// Plays the two events of a break by hand, scanning after each. The first scan has to remember the
// cross, because by the time the ball is won the men in the box and the crosser's wing can no
// longer be read from the event; the second turns both into the series word.
TEST_F(OpenPlay, AClearanceAfterACrossIsAnalysedIntoTheSeriesWord) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    CmtNode* n = cmtCreateBreakWatcher(links);
    // Side 1 crosses from its left wing with two men in the box.
    place(14, -7000.0f, 6000.0f);
    place(15, -11000.0f, 0.0f);
    place(16, -10000.0f, 1000.0f);
    event(CMT_EV_PASS, 14, 3, 7);
    cmtBreakScan(n);
    EXPECT_EQ(cmtBreak.boxCount, 2);
    EXPECT_EQ(cmtBreak.crossWing, 4) << "his oriented z is negative";
    // Side 0 wins it deep with a tackle and breaks, over side 1's front
    // line pushed up into its half.
    place(3, -9000.0f, 0.0f);
    // Side 1's front line is far up in side 0's half, the state in which a break past it is worth
    // telling.
    TeamLines[1].foreLine = -8000.0f;
    PlayCaseBlock& b = event(CMT_EV_TACKLE, 3);
    // Three flags of the tackle, which come back in the word as bits 3, 5 and 6.
    plCaseSetU8(&b, CASE_ARG2, 0x08 | 0x04 | 0x02);
    cmtBreakScan(n);
    EXPECT_TRUE(cmtNodeIdAtStep(CMT_NODE_BREAK_WATCH, cmtBreakScan)) << "the step moves on at the tick's end";
    // The scan was called directly and not by the scheduler, so the change of step is only noted
    // for now; the check before this one shows the old step still in place.
    EXPECT_EQ(n->nextStep, cmtBreakWatch);
    // The tackle's bits (16, 3, 5, 6), a cross cleared (1, 10, 11, 17, 29, 30, 20), two in the box (14 and
    // with it 12, not 13 or 15), from the wing below (18).
    const uint32_t want = 1u << 16 | 1u << 3 | 1u << 5 | 1u << 6 | 1u << 1 | 1u << 11 | 1u << 17 | 1u << 29 | 1u << 30 |
                          1u << 14 | 1u << 12 | 1u << 18 | 1u << 20 | 1u << 10;
    EXPECT_EQ(cmtBreak.word, want) << std::hex << cmtBreak.word;
    EXPECT_EQ(cmtBreak.word2, 2u) << "two in the box";
    EXPECT_EQ(cmtBreak.subject, 14) << "the crosser";
    EXPECT_EQ(n->locals[0], 3u);
    EXPECT_EQ(n->locals[1], 0u);
    uint32_t t = 0;
    cmtTimeMarkGet(&CmtWork.marks, CMT_MARK_BREAK, 1, &t);
    EXPECT_NE(t, CMT_MARK_NEVER) << "marked for the other side";
    uint32_t w[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_BREAK2, w);
    cmtBreakBits(n, 1, &set);
    std::vector<uint32_t> on;
    for (uint32_t bit = 0; bit < CMT_BITS_BREAK2; bit++)
        if (cmtVarGet(&set, bit)) on.push_back(bit);
    EXPECT_EQ(on, (std::vector<uint32_t>{0, 1, 3, 4, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 20, 21, 22, 24, 25, 29, 32}));
    // The same words are prepared again for the third phrase, which has fewer bits, and the list
    // is emptied before it is filled.
    cmtVarInit(&set, CMT_BITS_BREAK3, w);
    cmtBreakBits(n, 2, &set);
    on.clear();
    for (uint32_t bit = 0; bit < CMT_BITS_BREAK3; bit++)
        if (cmtVarGet(&set, bit)) on.push_back(bit);
    EXPECT_EQ(on, (std::vector<uint32_t>{3, 4, 7, 9}));
    // The front line is global state that other tests read through cmtLongBallFromDeep and the
    // pass bits.
    TeamLines[1] = TeamLinesRecord{};
}

// The flags of the run event tell what was beaten, and the two locals how many men are ahead and
// how many of them close. With none ahead bit 18 is set; one gives 11 and 12, two give 11 and 13,
// three add 14, and two close men give 16.
TEST_F(OpenPlay, TheSupportPhraseNamesWhatTheRunBeat) {
    CmtNode n{};
    void* const links[CMT_NODE_ARGS] = {&CmtWork.run};
    cmtNodeSetArgs(&n, links);
    place(7, 0.0f, 0.0f);
    struct Case {
        uint8_t flags2;
        uint32_t ahead, close;
        std::vector<uint32_t> on;  // of 1, 4, 7, 8, 9, 11..14, 16, 18, 19
    } const cases[] = {
        {0x01, 0, 0, {1, 18}},     {0x40, 1, 0, {4, 11, 12}}, {0x08, 2, 0, {7, 9, 11, 13}},
        {0x10, 3, 2, {7, 8, 11, 13, 14, 16}}, {0x02, 0, 0, {18, 19}}, {0x18, 0, 0, {7, 8, 9, 18}},
    };
    for (const Case& c : cases) {
        std::memset(mtPlayCase->history, 0, sizeof mtPlayCase->history);
        PlayCaseBlock& b = event(CMT_EV_RUN, 7);
        plCaseSetU8(&b, CASE_FLAGSB, c.flags2);
        n.locals[0] = c.ahead, n.locals[1] = c.close, n.locals[2] = 0;
        // Starts every row with no support phrase on record, so the order of the rows has no
        // effect.
        std::memset(CmtWork.run.spokenSupport, 0, sizeof CmtWork.run.spokenSupport);
        CmtBallEvent e;
        // Reads the event back from the history through the function the run watcher's data comes
        // from. The test cannot go on without it, as e would be unset.
        ASSERT_TRUE(cmtMvNthDistinctEvent(0, &e));
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_RUN_SUPPORT, &w);
        cmtRunSupportBits(&n, &e, &set);
        std::vector<uint32_t> on;
        for (uint32_t bit : {1u, 4u, 7u, 8u, 9u, 11u, 12u, 13u, 14u, 16u, 18u, 19u})
            if (cmtVarGet(&set, bit)) on.push_back(bit);
        EXPECT_EQ(on, c.on) << std::hex << int(c.flags2);
    }
}

// The pass names nobody as its receiver. A ball out gives result 2 and a stoppage result 3 in the
// first tick looked at; otherwise the wait is three seconds, so 180 ticks say nothing and the
// 181st gives result 1.
TEST_F(OpenPlay, APassToNobodyIsJudgedAfterThreeSecondsOrAtOnceWhenTheBallIsOut) {
    struct Case {
        uint8_t restart6, stopped;
        int ticks;
        uint32_t result;
    } const cases[] = {{1, 0, 1, 2}, {0, 1, 1, 3}, {0, 0, 180, 0}, {0, 0, 181, 1}};
    for (const Case& c : cases) {
        SetUp();
        CmtPlayLog& log = CmtWork.playLog;
        log.events[0] = CmtBallEvent{};
        log.events[0].kind = CMT_EV_PASS, log.events[0].person = 3, log.events[0].code = 255, log.events[0].detail = 1;
        cmtOnLooseBallEvent(&log);
        cmtStateSet(CMT_STATE_RESTART6, c.restart6);
        cmtStateSet(CMT_STATE_STOPPED, c.stopped);
        said(2);  // its delay
        std::vector<uint32_t> got;
        // Ticks one at a time and collects what was said, so the number of ticks in the row is
        // exact.
        for (int t = 0; t < c.ticks; t++)
            for (uint32_t g : said(1)) got.push_back(g);
        EXPECT_EQ(has(got, CMT_GROUP_PASS_OUTCOME), c.result != 0) << c.ticks;
        // The node has to be gone once it has judged the pass, and still be waiting in the row
        // with 180 ticks.
        EXPECT_EQ(count(CMT_NODE_PASS_OUTCOME), c.result || c.restart6 || c.stopped ? 0 : 1) << c.ticks;
        if (c.result) {
            EXPECT_EQ(log.outcomeResult, c.result) << c.ticks;
            EXPECT_EQ(log.outcomeClass, 1u) << "not a kick of kind 5";
        }
    }
}

// The receiver is called after 121 ticks if he has stayed less than 1536 from where he took the
// ball: 1535 counts and 1536 does not. With 60 ticks it is too early for a call even though he has
// hardly moved.
TEST_F(OpenPlay, AThroughBallsReceiverIsCalledOnlyWhileHeKeepsCloseToWhereHeTookIt) {
    struct Case {
        float moveTo;
        int wait;
        bool call;
        uint32_t cls;
    } const cases[] = {{100.0f, 121, true, 1}, {1535.0f, 121, true, 1}, {1536.0f, 121, false, 0}, {100.0f, 60, false, 0}};
    for (const Case& c : cases) {
        SetUp();
        CmtPlayLog& log = CmtWork.playLog;
        log.events[1] = CmtBallEvent{};
        log.events[1].kind = CMT_EV_PASS, log.events[1].person = 3, log.events[1].detail = 4, log.events[1].code = 16;
        log.events[0] = CmtBallEvent{};
        log.events[0].kind = CMT_EV_TOUCH, log.events[0].person = 16;  // the other side took it
        place(16, 0.0f, 0.0f);
        CmtNode* n = cmtNodeCreate(CMT_NODE_FOLLOW_KICK4, cmtFollowKick4, 4);
        cmtNodeSetArg(n, &log, 0);
        // No play-event watcher runs in this test, so the flag is raised and lowered by hand
        // around one tick, as the follow-up node needs to see an event arrive.
        log.newEvent = 1;
        said(1);
        log.newEvent = 0;
        ASSERT_TRUE(cmtNodeIdAtStep(CMT_NODE_FOLLOW_KICK4, cmtFollowKick4Run));
        // He is moved only after the node has noted where he took the ball, or the new place would
        // be its starting point.
        place(16, c.moveTo, 0.0f);
        std::vector<uint32_t> got;
        for (int t = 0; t < c.wait; t++)
            for (uint32_t g : said(1)) got.push_back(g);
        EXPECT_EQ(has(got, CMT_GROUP_KICK4_RESULT), c.call) << c.moveTo << " after " << c.wait;
    }
}

// The follow-up waits for the next event and then does one of three things. A touch by the
// passer's side calls the receiver, unless the pass was of kind 9, 12 or 14; a tackle by the other
// side after kind 1 starts the foul watch; a plain touch by the other side does nothing.
TEST_F(OpenPlay, ThePassFollowUpCallsTheReceiverOrWatchesTheFoul) {
    struct Case {
        uint8_t passDetail;
        uint32_t nextKind;
        uint8_t nextPerson;
        bool received, foulWatch;
    } const cases[] = {
        {1, CMT_EV_TOUCH, 4, true, false},    {9, CMT_EV_TOUCH, 4, false, false},  {12, CMT_EV_TOUCH, 4, false, false},
        {14, CMT_EV_TOUCH, 4, false, false},  {10, CMT_EV_TOUCH, 4, true, false},  {1, CMT_EV_TACKLE, 15, false, true},
        {10, CMT_EV_TACKLE, 15, false, false}, {1, CMT_EV_TOUCH, 15, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        CmtPlayLog& log = CmtWork.playLog;
        log.events[1] = CmtBallEvent{};
        log.events[1].kind = CMT_EV_PASS, log.events[1].person = 3, log.events[1].detail = c.passDetail;
        log.events[0] = CmtBallEvent{};
        log.events[0].kind = c.nextKind, log.events[0].person = c.nextPerson;
        CmtNode* n = cmtNodeCreate(CMT_NODE_FOLLOW_PASS, cmtFollowPass, 8);
        cmtNodeSetArg(n, &log, 0);
        // A tick without a new event, to show that the node does not judge the pass by the events
        // already in the log.
        said(1);
        EXPECT_EQ(count(CMT_NODE_FOLLOW_PASS), 1) << "waits for the next event";
        log.newEvent = 1;
        cmtSchedTick();
        log.newEvent = 0;
        EXPECT_EQ(count(CMT_NODE_FOLLOW_PASS), 0);
        EXPECT_EQ(count(CMT_NODE_PASS_RECEIVED), 0) << "the received call ran in the same tick";
        EXPECT_EQ(count(CMT_NODE_FOUL_AFTER_PASS), c.foulWatch ? 1 : 0) << int(c.passDetail) << "/" << c.nextKind;
        // Looks at the queue and not at what was spoken, because a single raw tick was run here.
        // The queue is emptied afterwards for the next row.
        EXPECT_EQ(cmtSpeechQueue.count > 0, c.received) << int(c.passDetail) << "/" << c.nextKind;
        cmtSpeechQueueClear();
    }
}

// The lane he is in and the one he came from, his progress and whether he has cut inside all feed
// the same set. The rows vary those fields with the surroundings fixed; the last part then varies
// a team-mate's marking.
TEST_F(OpenPlay, TheRunPhraseTellsItsLaneAndItsCut) {
    for (int p = 1; p < MT_PERSONS; p++) place(p, p < 12 ? -12000.0f : 12000.0f, 0.0f);
    CmtRunRecord& r = CmtWork.run;
    r.runner = 9, r.side = 0;
    r.runX = 0.0f, r.runZ = -6000.0f;  // on the wing below: no team-mate subject
    // His three nearest team-mates, none pressed by the opposing active person
    // (with none named, the keeper 12).
    taiSideActivePair[1][0] = 255;
    std::memset(mtPersons[9].nearest, 255, sizeof mtPersons[9].nearest);
    for (int i = 0; i < 4; i++) {
        mtPersons[9].nearest[0][i] = uint8_t(2 + i);
        // The largest distance there is, so no team-mate counts as pressed until the loop at the
        // end brings one close.
        for (uint32_t& d : mtPersons[2 + i].distTo) d = 0xFFFFFFFFu;
    }
    struct Case {
        uint32_t forward, current, previous, cut, valueB, phrases;
        std::vector<uint32_t> on;  // of 1..4, 6..8, 10, 13, 15..17, 19..21, 24, 27
    } const cases[] = {
        {2, 3, 4, 0, 0, 0, {1, 15, 16, 19}}, {2, 4, 3, 0, 0, 0, {2, 6, 15, 17, 20}}, {2, 7, 0, 0, 0, 0, {10, 21}},
        {1, 3, 4, 0, 0, 1, {24}},           {0, 3, 0, 1, 0, 0, {27}},              {2, 3, 0, 0, 1, 1, {1, 13, 16, 19, 24}},
    };
    for (const Case& c : cases) {
        r.forwardClass = c.forward, r.cutInside = c.cut, r.valueB = uint8_t(c.valueB), r.runPhrases = c.phrases;
        r.lanes[0] = CmtRunLanes{c.current, c.previous, 0};
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_RUN, &w);
        cmtRunBits(&r, &set);
        std::vector<uint32_t> on;
        for (uint32_t b : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 10u, 13u, 15u, 16u, 17u, 19u, 20u, 21u, 24u, 27u})
            if (cmtVarGet(&set, b)) on.push_back(b);
        EXPECT_EQ(on, c.on) << c.forward << " lane " << c.current << " after " << c.previous;
        EXPECT_EQ(cmtVarGet(&set, 28), 1) << "nobody near him";
    }
    // A team-mate pressed: the fourth nearest is not looked at, the third is.
    for (const auto& [mate, on] : {std::pair{5, 1}, std::pair{4, 0}}) {
        // One below 1536 times 1536. Person 4 is third in the near list and clears bit 28, person
        // 5 is fourth and leaves it set.
        mtPersons[mate].distTo[12] = 2359295u;  // just within 1536
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_RUN, &w);
        cmtRunBits(&r, &set);
        EXPECT_EQ(cmtVarGet(&set, 28), on) << "mate " << mate;
        mtPersons[mate].distTo[12] = 0xFFFFFFFFu;
    }
}

// 255 is a case of its own: modulo 23 it would be person 2, but it has to read person 1. Other
// bytes wrap, so 24 is person 1 and 26 is person 3. Persons 1 and 3 stand at different places, so
// a wrong person would show in the position.
TEST_F(OpenPlay, APersonByteOf255ReadsPersonOneOthersModulo23) {
    place(1, 1234.0f, 5.0f);
    place(3, -77.0f, 6.0f);
    mtPersons[1].team = 0;
    struct Case {
        int byte, person;
    } const cases[] = {{255, 1}, {1, 1}, {24, 1}, {26, 3}, {23, 0}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(cmtMvPerson(c.byte), c.person) << c.byte;
        EXPECT_EQ(cmtMvPosX(c.byte), cmtMvPosX(c.person)) << c.byte;
        EXPECT_EQ(cmtMvSide(c.byte), cmtMvSide(c.person)) << c.byte;
    }
    EXPECT_EQ(cmtSideOf(255), 0);
    EXPECT_EQ(cmtSideOf(12), 1);
}

}  // namespace

namespace {

// Group 2 is in the list although it belongs to the passes: one test has to show that a waiting
// pass phrase is dropped, and for that the group must be sayable.
constexpr uint32_t kAttackGroups[] = {2, 6, 13, 18, 22, 25, 38, 39, 40, 41, 42, 78};
// Groups in the order they were requested. Set beside said() it separates a request from a phrase
// that was spoken, which the tests of repeat times depend on.
std::vector<uint32_t> gAsked;
void noteAsked(uint32_t group, int) { gAsked.push_back(group); }

// Open play with a phrase table for the attacking groups and a trace of the requests. The tests
// either look at a function's bits or tie a group's single line to one bit and then listen for it.
struct Attack : OpenPlay {
    void SetUp() override {
        OpenPlay::SetUp();
        // Replaces the table OpenPlay::SetUp() has just built, so it has to come after that call.
        cmtTestPhraseTable(kAttackGroups);
        mtClockStartFrame = 0;  // the clock not started, whatever ran before
        gAsked.clear();
        cmtRequestTrace = noteAsked;
    }
    void TearDown() override {
        // The hook is a global pointer. It is taken away before the base class clears up, so that
        // other tests do not go on filling the list.
        cmtRequestTrace = nullptr;
        OpenPlay::TearDown();
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kAttackGroups); }
    static int asked(uint32_t group) { return int(std::count(gAsked.begin(), gAsked.end(), group)); }
    // The group's one line speaks only when the asking step sets the bit.
    static void speaksOnlyIf(uint32_t group, uint32_t bit) {
        // Goes from the group to its first root in phrase set 0, which is the set OpenPlay::SetUp
        // selects.
        PhraseNodeRec& n = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[group][0]]];
        // Replaces the 14-bit condition field of the line's flags by the number of the wanted bit
        // and leaves the remaining flags as they are. SetUp builds the table anew and undoes this,
        // so a test calls it after SetUp in each row.
        n.flags = (n.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | bit << PHRASE_COND_SHIFT;
    }
    // Builds a log entry without going through the history. Mind the order: detail comes before
    // code here, while event() takes code before detail.
    static CmtBallEvent ev(uint32_t kind, uint8_t person, uint8_t detail = 0, uint8_t code = 0) {
        CmtBallEvent e{};
        e.kind = kind, e.person = person, e.detail = detail, e.code = code;
        return e;
    }
    // Reads the scheduler's list of holds. Unlike the attempt to create a node used by the earlier
    // tests, this leaves no node behind when the priority turns out to be open.
    static bool blocked(int32_t priority) {
        for (int i = 0; i < cmtSched.blockedCount; i++)
            if (cmtSched.blocked[i].priority == priority && cmtSched.blocked[i].ticks > 0) return true;
        return false;
    }
    // Fills the link slots in order and leaves the rest null. What belongs in which slot differs
    // from one watcher to the next, so the order of the pointers at each call matters.
    static CmtNode* watcher(CmtNode* (*create)(void* const*), void* a, void* b = nullptr, void* c = nullptr,
                            void* d = nullptr) {
        void* const links[CMT_NODE_ARGS] = {a, b, c, d};
        return create(links);
    }
};

// The ball goes from person 4 to person 14, or in one row back to 4 himself. Touches and a run by
// the other man are called, a tackle is not. The sub-code then colours the phrase: 0, 6 and 10
// give bit 1, 5 and 12 bit 2, and 11 neither.
TEST_F(Attack, ADuelIsCalledWhenTheBallChangesFeet) {
    struct Case {
        uint32_t kind;
        int second;  // the person of the newest event; 4 touched just before
        uint8_t sub;
        bool call;
        std::vector<uint32_t> bits;
    } const cases[] = {
        {CMT_EV_TOUCH, 14, 0, true, {1}},
        {CMT_EV_RUN, 14, 3, true, {2}},
        {CMT_EV_TOUCH, 14, 11, true, {}},
        {CMT_EV_TOUCH, 14, 6, true, {1}},
        {CMT_EV_TOUCH, 14, 10, true, {1}},
        {CMT_EV_TOUCH, 14, 5, true, {2}},
        {CMT_EV_TOUCH, 14, 12, true, {2}},
        {CMT_EV_TOUCH, 4, 0, false, {}},   // the same man again
        {CMT_EV_TACKLE, 14, 0, false, {}},  // not a touch
    };
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        watcher(cmtCreateDuelWatch, &CmtWork.playLog);
        event(CMT_EV_TOUCH, 4);
        said(1);
        // Clears holds left by the first touch, so the check on priority 11 below sees the duel's
        // own hold.
        cmtBlockClear();
        event(c.kind, c.second);
        // Set after event(), which has no parameter for it, and before the tick that copies the
        // case into the log.
        mtPlayCase->history[0].spinCode = c.sub;
        const std::vector<uint32_t> got = said(1);
        EXPECT_EQ(has(got, CMT_GROUP_DUEL), c.call) << "kind " << c.kind << " by " << c.second;
        EXPECT_EQ(blocked(11), c.call) << "pass phrases held off after the call";
        if (!c.call) continue;
        CmtNode probe{};
        probe.args[0] = &CmtWork.playLog;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 3, &w);
        cmtDuelBits(&probe, &set);
        EXPECT_EQ(bitsOf(set, 3), c.bits) << "sub-code " << int(c.sub);
    }
}

// The first call is at 1000. A new watcher at 1300 is exactly 300 ticks later and stays silent; at
// 1301 it speaks. Since a watcher ends when it has spoken, the time of the last call has to
// survive in the pressure record and not in the node.
TEST_F(Attack, PressureIsCalledOnceAndNotAgainWithin300Ticks) {
    cmtPressureReset(&CmtWork.pressure);
    watcher(cmtCreatePressureWatch, &CmtWork.pressure, &CmtWork.marks);
    // Side 0 holds the ball deep in side 1's half.
    place(9, 9000.0f, 0.0f);
    mtBall->pos[0] = 9000.0f;
    BallHolder = 9;
    LastToucherHistory[0] = 9;
    CmtWork.marks.ticksTotal = 1000;
    EXPECT_TRUE(has(said(2), CMT_GROUP_PRESSURE));
    EXPECT_EQ(cmtLastPressureCall(&CmtWork.pressure), 1000u);
    EXPECT_EQ(count(CMT_NODE_PRESSURE_WATCH), 0) << "the watcher ends once it has spoken";
    // A new watcher within the gap stays silent; past it, it speaks.
    struct Step {
        uint32_t now;
        bool call;
    } const steps[] = {{1300, false}, {1301, true}};
    for (const Step& s : steps) {
        cmtSpeechQueueClear();
        watcher(cmtCreatePressureWatch, &CmtWork.pressure, &CmtWork.marks);
        CmtWork.marks.ticksTotal = s.now;
        EXPECT_EQ(has(said(2), CMT_GROUP_PRESSURE), s.call) << "at " << s.now;
    }
    // The ball in the own half is no threat.
    SetUp();
    cmtPressureReset(&CmtWork.pressure);
    watcher(cmtCreatePressureWatch, &CmtWork.pressure, &CmtWork.marks);
    place(9, -9000.0f, 0.0f);
    mtBall->pos[0] = -9000.0f;
    BallHolder = 9;
    LastToucherHistory[0] = 9;
    CmtWork.marks.ticksTotal = 1000;
    EXPECT_FALSE(has(said(3), CMT_GROUP_PRESSURE));
}

// Following begins when the newest event is a play by a man in a shooting state. Two states count
// as such, and a keeper's play does not. A blocked pass does not start it, and neither does a kick
// after a tackle when the event before that tackle was itself a kick.
TEST_F(Attack, AnAttemptIsFollowedOnlyFromAShootersEvent) {
    struct Case {
        std::vector<uint32_t> kinds;  // oldest first; the newest by person 9
        uint8_t state;
        bool follows;
    } const cases[] = {
        {{CMT_EV_KICK}, ACT_4_SHOT, true},
        {{CMT_EV_KICK}, ACT_39_FIRST_TIME_SHOT, true},
        {{CMT_EV_KICK}, 0, false},                        // not shooting
        {{7}, ACT_4_SHOT, false},                         // a keeper's play
        {{CMT_EV_PASS, CMT_EV_TACKLE}, ACT_4_SHOT, false},  // a blocked pass
        {{CMT_EV_KICK, CMT_EV_TACKLE, CMT_EV_KICK}, ACT_4_SHOT, false},
        {{CMT_EV_TOUCH, CMT_EV_TACKLE, CMT_EV_KICK}, ACT_4_SHOT, true},
    };
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        CmtNode* n = watcher(cmtCreateAttemptWatch, &CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog, &CmtWork.context);
        for (size_t i = 0; i < c.kinds.size(); i++) {
            // The last event of the row goes to person 9 and the earlier ones to 3, 4 and so on,
            // so no two neighbours share a man.
            event(c.kinds[i], i + 1 == c.kinds.size() ? 9 : int(3 + i));
            // The shooting state is given only with the last event; set earlier, he might be
            // followed before the row is complete.
            if (i + 1 == c.kinds.size()) mtPersons[9].actionState = c.state;
            said(1);
        }
        EXPECT_EQ(n->step == cmtAttemptFollow, c.follows) << c.kinds.size() << " events, state " << int(c.state);
        if (c.follows) {
            EXPECT_EQ(n->locals[0], 9u);
        }
    }
}

// As long as the shooter was the last to touch the ball the attempt is open; once person 20 has
// touched it, the outcome is none and the watcher waits again without having called anything.
TEST_F(Attack, AnAttemptGoesBackToWaitingWhenAnotherManHasTheBall) {
    playEvents();
    CmtNode* n = watcher(cmtCreateAttemptWatch, &CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog, &CmtWork.context);
    event(CMT_EV_KICK, 9);
    mtPersons[9].actionState = ACT_4_SHOT;
    LastToucherHistory[0] = 9;
    said(1);
    ASSERT_EQ(n->step, cmtAttemptFollow);
    // Starts at 7 so that the 0 expected below has to be written by the function.
    uint32_t detail = 7;
    EXPECT_EQ(plShotOutcome(9, &detail), PL_SHOT_PENDING) << "the ball still his and flying wide";
    EXPECT_EQ(detail, 0u);
    LastToucherHistory[0] = 20;
    EXPECT_EQ(plShotOutcome(9, &detail), PL_SHOT_NONE);
    said(1);
    EXPECT_EQ(n->step, cmtAttemptWait);
    EXPECT_EQ(count(CMT_NODE_PHRASE_ATTEMPT), 0) << "nothing to call";
}

// The bits depend on where he stands, on the detail of the outcome and on the time since his
// side's last attempt. 100 ticks is soon and gives bits 3 and 12, 180 is not; detail 1 gives bit
// 4, and 13 with it for a long shot.
TEST_F(Attack, AnAttemptsBitsAndItsLastShotTime) {
    struct Case {
        float x;
        uint32_t detail;
        uint32_t lastShot;  // frames before the event
        std::vector<uint32_t> on;
    } const cases[] = {
        // In the final zone on target, the first attempt of the side.
        {10000.0f, 1, CMT_ATTEMPT_NEVER, {1, 2, 4, 17}},
        // From his own half: a long shot, and one soon after the last.
        {-2000.0f, 0, 100, {2, 3, 10, 12, 14, 16, 17}},
        {-2000.0f, 1, 180, {2, 4, 10, 13, 14, 16, 17}},  // three seconds is not soon
        {0.0f, 0, CMT_ATTEMPT_NEVER, {2, 10, 14, 17}},          // halfway is not behind it
        {-10000.0f, 0, CMT_ATTEMPT_NEVER, {2, 16, 17}},         // too deep to be a shot
        {5000.0f, 0, CMT_ATTEMPT_NEVER, {2, 6, 17}},            // the attacking middle
    };
    for (const Case& c : cases) {
        SetUp();
        place(9, c.x, 0.0f);
        event(CMT_EV_PASS, 9, 0, 1);
        cmtMvBallEvent(0, &CmtWork.playLog.events[0]);
        const uint32_t t = CmtWork.playLog.events[0].time;
        // The earlier attempt is placed relative to this event's own time, because the frame
        // counter goes on rising from row to row. The value for none is kept as it is and not
        // subtracted from.
        CmtWork.keeper.lastShotTime[0] = c.lastShot == CMT_ATTEMPT_NEVER ? CMT_ATTEMPT_NEVER : t - c.lastShot;
        CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_ATTEMPT, cmtPhraseAttempt, CMT_ATTEMPT_PRIORITY);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog, &CmtWork.context};
        cmtNodeSetArgs(n, links);
        cmtNodeSetLocal(n, 0, c.detail);
        cmtNodeSetLocal(n, 1, 9);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_ATTEMPT, &w);
        cmtAttemptBits(n, &set);
        std::vector<uint32_t> on = bitsOf(set, CMT_BITS_ATTEMPT);
        // Bit 0 depends on whether anything is being said and not on the row, so it is taken out
        // here and checked separately below.
        on.erase(std::remove(on.begin(), on.end(), 0u), on.end());  // the speech gate
        EXPECT_EQ(on, c.on) << "x " << c.x << " detail " << c.detail;
        // A side the context ranks as code 2 adds bit 7, and 11 with a long shot.
        CmtWork.context.teamCode[0] = 2;
        // Zeroing the word clears the set that is laid over it, which saves preparing it again
        // between the calls.
        w = 0;
        cmtAttemptBits(n, &set);
        EXPECT_TRUE(cmtVarGet(&set, 7)) << c.x;
        EXPECT_EQ(cmtVarGet(&set, 11), cmtVarGet(&set, 10)) << c.x;
        CmtWork.context.teamCode[0] = 0;
        mtClockStartFrame = 5;
        w = 0;
        cmtAttemptBits(n, &set);
        EXPECT_FALSE(cmtVarGet(&set, 2)) << "the clock has started";
        mtClockStartFrame = 0;
        // Works out the gate from its two parts in the present state. State bytes 3 and 11 must
        // each close it, whatever this value is.
        const int open = cmtSpeechIdleFor(240000) && !cmtMvPlayHeld();
        for (int b : {-1, 3, 11}) {
            if (b >= 0) cmtStateSet(b, 1);
            w = 0;
            cmtAttemptBits(n, &set);
            EXPECT_EQ(cmtVarGet(&set, 0), b < 0 ? open : 0) << "state byte " << b;
            if (b >= 0) cmtStateSet(b, 0);
        }
        // A pass phrase is left waiting at priority 11, behind the attempt, to see that the
        // attempt's call removes it.
        cmtNodeCreate(CMT_NODE_PHRASE_PASS, askPass, 11);
        const std::vector<uint32_t> got = said(1);
        EXPECT_TRUE(has(got, CMT_GROUP_ATTEMPT));
        EXPECT_FALSE(has(got, CMT_GROUP_PASS)) << "the pass phrase waiting is dropped";
        // The time of the attempt is stored when the phrase is spoken, and it is the event's time,
        // not the clock of the moment. The next attempt is measured against it.
        EXPECT_EQ(CmtWork.keeper.lastShotTime[0], t);
    }
}

// The first table line is the full case and the others move one value past its limit. 2359295 is
// one less than 1536 times 1536, so a mate at that distance is within reach and one at 2359296 is
// not; the ball has to be nearer than 512.
TEST_F(Attack, AnAttemptHasTimeAndRoomOnlyWithTheBallAtHisFeetAndHisNearestMatesFree) {
    // Shooter 9 of side 0; the opposing active person is 15; his near list
    // holds his team-mates 2, 3, 4, 5 in that order.
    constexpr uint32_t kFree = 0xFFFFFFFFu, kPressed = 2359295u;  // just within 1536 units
    struct Case {
        const char* what;
        int pressed;      // the near-list entry standing close to 15, -1 none
        uint32_t dist2;   // how close it stands
        uint32_t atBall;  // the shooter's distance to the ball
        bool on;
    } const cases[] = {
        {"free, on the ball", -1, kPressed, 100, true},
        {"his nearest mate pressed", 0, kPressed, 100, false},
        {"his third mate pressed", 2, kPressed, 100, false},
        {"only the first three are looked at", 3, kPressed, 100, true},
        {"1536 exactly is not within", 0, kPressed + 1, 100, true},
        {"the ball a step away", -1, kPressed, 512, false},
        {"the ball just at his feet", -1, kPressed, 511, true},
    };
    const uint8_t mates[] = {2, 3, 4, 5};
    for (const Case& c : cases) {
        SetUp();
        // Person 15 is the opponent whose distance to each of the mates is read, which is why the
        // table writes to entry 15 of their distances.
        taiSideActivePair[1][0] = 15;
        std::memset(mtPersons[9].nearest, 255, sizeof mtPersons[9].nearest);
        for (int i = 0; i < 4; i++) {
            mtPersons[9].nearest[0][i] = mates[i];
            mtPersons[mates[i]].distTo[15] = i == c.pressed ? c.dist2 : kFree;
        }
        mtPersons[9].ballDist = c.atBall;
        place(9, 10000.0f, 0.0f);
        event(CMT_EV_PASS, 9, 0, 1);
        cmtMvBallEvent(0, &CmtWork.playLog.events[0]);
        CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_ATTEMPT, cmtPhraseAttempt, CMT_ATTEMPT_PRIORITY);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.keeper, &CmtWork.marks, &CmtWork.playLog, &CmtWork.context};
        cmtNodeSetArgs(n, links);
        cmtNodeSetLocal(n, 1, 9);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_ATTEMPT, &w);
        cmtAttemptBits(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 18) != 0, c.on) << c.what;
        EXPECT_EQ(cmtAnyNearBelow(9, 0, 0xFFFFFFFFu), 0) << "an empty look finds nobody";
        // Looks at four entries, so here the fourth mate does count. The limit is exclusive, hence
        // the 1 added to let the pressed distance through.
        EXPECT_EQ(cmtAnyNearBelow(9, 4, kPressed + 1), c.pressed >= 0 && c.dist2 <= kPressed) << c.what;
    }
    // Entry 1 of the list is the second mate, person 3. Positions outside the list must answer 255
    // and not read beyond it.
    EXPECT_EQ(cmtMvNearList(9, 1), 3);
    EXPECT_EQ(cmtMvNearList(9, 10), 255) << "the list's last entry";
    EXPECT_EQ(cmtMvNearList(9, 11), 255) << "past the list";
    EXPECT_EQ(cmtMvNearList(9, -1), 255);
    mtPersons[14].nearest[1][0] = 17;
    EXPECT_EQ(cmtMvNearList(14, 0), 17) << "a person of side 1 reads his own side's list";
    taiSideActivePair[1][0] = 255;
}

// One event of kind 2 has three effects in the same tick: the phrase, a time mark for the side,
// and a cross node that then waits for the next touch. Bit 1 or bit 15 tells whether the ball was
// played near his own goal.
TEST_F(Attack, AClearanceIsMarkedCalledAndStartsTheCrossNode) {
    struct Case {
        float x;
        bool own;
    } const cases[] = {{-12000.0f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        watcher(cmtCreateKind2Watch, &CmtWork.playLog, &CmtWork.marks, &CmtWork.context, &CmtWork.standing);
        place(6, c.x, 0.0f);
        CmtWork.marks.ticksInPlay = 700;
        event(2, 6);
        EXPECT_TRUE(has(said(1), CMT_GROUP_KIND2)) << c.x;
        uint32_t when = 0;
        EXPECT_TRUE(cmtTimeMarkGet(&CmtWork.marks, CMT_MARK_KIND2, 0, &when));
        EXPECT_EQ(when, 700u);
        EXPECT_EQ(count(CMT_NODE_ATTACK_CROSS), 1) << "waits for the next touch";
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
        cmtNodeSetArgs(&probe, links);
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KIND2, w);
        cmtKind2Bits(&probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 1), c.own ? 1 : 0) << c.x;
        EXPECT_EQ(cmtVarGet(&set, 15), c.own ? 0 : 1) << c.x;
        EXPECT_EQ(cmtVarGet(&set, 29), 1) << "the other side has no goal";
    }
}

// Puts three log entries together by hand: the clearance, the event before it and the one before
// that. The rows show what the two earlier ones add, and the clearance's own sub-code, flag and
// length.
TEST_F(Attack, AClearancesBitsReadTheEventsBeforeIt) {
    struct Case {
        const char* what;
        CmtBallEvent e1, e2;
        uint8_t sub, flags;
        uint32_t length;
        std::vector<uint32_t> on;  // of 3..37; 15 and 29 are on in every case
    } const cases[] = {
        {"after a cross", ev(CMT_EV_PASS, 3, 7), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {7}},
        {"a cross headed out", ev(CMT_EV_PASS, 3, 7), ev(CMT_EV_TOUCH, 4), 16, 0, 2000000, {6, 7, 24}},
        {"after a ball to the far post", ev(CMT_EV_PASS, 3, 8), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {7, 10}},
        {"close to the last touch", ev(CMT_EV_TOUCH, 3), ev(CMT_EV_TOUCH, 4), 0, 0, 1000, {3, 25, 31}},
        {"a flagged one", ev(CMT_EV_TOUCH, 3), ev(CMT_EV_TOUCH, 4), 0, 1, 2000000, {35}},
        {"after the keeper's parry", ev(7, 3, 0, 2), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {34}},
        {"after his catch dropped", ev(7, 3, 0, 3), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {34}},
        {"after a block", ev(9, 3, 0, 2), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {34}},
        {"not a parry", ev(9, 3, 0, 3), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {}},
        {"a parry of a penalty", ev(7, 3, 0, 2), ev(CMT_EV_KICK, 4, 0, 8), 0, 0, 2000000, {}},
        {"after a plain ball behind", ev(CMT_EV_PASS, 3, 4), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {37}},
        {"after a flagged ball behind", [] {
             // ev() has no parameter for the flags, so this entry is finished by hand inside the
             // table.
             CmtBallEvent e = ev(CMT_EV_PASS, 3, 4);
             e.flags = 1;
             return e;
         }(), ev(CMT_EV_TOUCH, 4), 0, 0, 2000000, {36}},
    };
    for (const Case& c : cases) {
        SetUp();
        CmtPlayLog& log = CmtWork.playLog;
        log.events[0] = ev(2, 6);
        log.events[0].second = c.sub, log.events[0].flags = c.flags, log.events[0].length = c.length;
        log.events[1] = c.e1;
        log.events[2] = c.e2;
        mtBall->dir = 0x4000;  // he faces across the ball: no clear sight ahead
        CmtWork.marks.ticksInPlay = 3000;  // the watcher marks each clearance before its phrase
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KIND2, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&log, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
        cmtNodeSetArgs(&probe, links);
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KIND2, w);
        cmtKind2Bits(&probe, &set);
        // Bits 15 and 29 hold in every row because of where he stands and since nobody has scored;
        // adding them here keeps the table to what each row is about.
        std::vector<uint32_t> want = c.on;
        for (uint32_t b : {15u, 29u}) want.push_back(b);
        std::sort(want.begin(), want.end());
        std::vector<uint32_t> on = bitsOf(set, CMT_BITS_KIND2);
        // Bits 1 and 2 are no concern of this table. Bit 0 is read into a variable first and
        // removed afterwards, as it depends on the speech state too.
        on.erase(std::remove_if(on.begin(), on.end(), [](uint32_t b) { return b < 3 && b != 0; }), on.end());
        const bool sight = cmtVarGet(&set, 0) != 0;
        on.erase(std::remove(on.begin(), on.end(), 0u), on.end());
        EXPECT_EQ(on, want) << c.what;
        // The sight bit needs a length below 1638400, so just the row with length 1000 can have
        // it, and a quiet line besides.
        EXPECT_EQ(sight, c.length < 1638400 && cmtSpeechIdleFor(240000)) << c.what;
    }
    // Bit 4: a cross headed out by a side whose kick record is flagged.
    struct Flagged {
        uint8_t flag, kick, sub;
        bool on;
    } const flagged[] = {{1, 7, 16, true}, {0, 7, 16, false}, {1, 7, 0, false}, {1, 4, 16, false}, {1, 8, 16, true}};
    for (const Flagged& f : flagged) {
        SetUp();
        CmtPlayLog& log = CmtWork.playLog;
        log.events[0] = ev(2, 6);
        log.events[0].second = f.sub, log.events[0].length = 2000000;
        log.events[1] = ev(CMT_EV_PASS, 14, f.kick);
        log.events[2] = ev(CMT_EV_TOUCH, 15);
        // The other side gets the opposite flag, so a function reading the passer's side and not
        // the clearing side would give the reverse answer.
        KickRecordTeamFlag[0] = f.flag, KickRecordTeamFlag[1] = uint8_t(f.flag ^ 1);
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&log, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
        cmtNodeSetArgs(&probe, links);
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KIND2, w);
        cmtKind2Bits(&probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 4), f.on) << int(f.flag) << " kick " << int(f.kick) << " sub " << int(f.sub);
        KickRecordTeamFlag[0] = KickRecordTeamFlag[1] = 0;
    }
}

// The limit is fifteen seconds: 899 ticks is quick and 900 is not. The gap is taken between two
// marks, the clearance's own and the one before, so both are made here.
TEST_F(Attack, ASecondClearanceSoonAfterIsMarkedQuick) {
    struct Case {
        uint32_t gap;
        bool quick;
    } const cases[] = {{100, true}, {uint32_t(15 * 60 - 1), true}, {15 * 60, false}};
    for (const Case& c : cases) {
        SetUp();
        CmtWork.marks.ticksInPlay = 1000;
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KIND2, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtWork.marks.ticksInPlay = 1000 + c.gap;
        cmtTimeMark(&CmtWork.marks, CMT_MARK_KIND2, 0, CMT_MARK_TICKS_IN_PLAY);
        CmtWork.playLog.events[0] = ev(2, 6);
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
        cmtNodeSetArgs(&probe, links);
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_KIND2, w);
        cmtKind2Bits(&probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 17), c.quick ? 1 : 0) << "gap " << c.gap;
        EXPECT_EQ(cmtVarGet(&set, 18), 0);
        EXPECT_EQ(cmtVarGet(&set, 2), 0);
        CmtWork.context.teamCode[0] = 2;
        // The second call runs over the set of the first with only the team code changed, and bit
        // 2 is the one that has to come on.
        cmtKind2Bits(&probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 2), 1) << "a code-2 side";
        EXPECT_EQ(cmtVarGet(&set, 3), 0);
    }
}

// Each start function leaves a node that waits for the next event and speaks if that event fits.
// The line of the group is tied to one bit, so hearing it proves both that the event was accepted
// and that the bit was set.
TEST_F(Attack, EachAttackNodeSpeaksOnTheTouchThatFollows) {
    struct Case {
        const char* what;
        // One common signature for all five starters. Those without a person to follow are wrapped
        // in a lambda that drops the second argument.
        CmtNode* (*start)(CmtPlayLog*, int);
        int follows;        // node 34's person
        uint32_t kind;
        int person;
        float x, z;         // where he touches it, unoriented
        uint8_t detail;
        float beforeZ;      // the toucher before him (person 3), 0 none
        uint32_t group, bit;
        bool said;
    } const cases[] = {
        {"a cross played in", [](CmtPlayLog* l, int) { return cmtStartAttack33(l); }, 0, CMT_EV_TOUCH, 7, 5000.0f, 0.0f, 2, 0, CMT_GROUP_CROSS, 0, true},
        {"a cross not into the middle", [](CmtPlayLog* l, int) { return cmtStartAttack33(l); }, 0, CMT_EV_TOUCH, 7, 0.0f, 0.0f, 2, 0, CMT_GROUP_CROSS, 0, false},
        {"a crossed ball run on", [](CmtPlayLog* l, int) { return cmtStartAttack33(l); }, 0, 15, 7, 5000.0f, 0.0f, 2, 0, CMT_GROUP_CROSS, 0, true},
        {"a chance for his team-mate", cmtStartAttack34, 8, CMT_EV_PASS, 7, 9000.0f, 0.0f, 1, 0, CMT_GROUP_CHANCE, 0, true},
        {"a chance for the other side", cmtStartAttack34, 14, CMT_EV_PASS, 7, 9000.0f, 0.0f, 1, 0, CMT_GROUP_CHANCE, 0, false},
        {"side 1's chance", cmtStartAttack34, 14, CMT_EV_PASS, 18, -9000.0f, 0.0f, 1, 0, CMT_GROUP_CHANCE, 0, true},
        {"a chance from just short of the zone", cmtStartAttack34, 8, CMT_EV_PASS, 7, 7000.0f, 0.0f, 1, 0, CMT_GROUP_CHANCE, 0, true},
        {"a chance from too far", cmtStartAttack34, 8, CMT_EV_PASS, 7, 5000.0f, 0.0f, 1, 0, CMT_GROUP_CHANCE, 0, false},
        {"a chance played as a cross", cmtStartAttack34, 8, CMT_EV_PASS, 7, 9000.0f, 0.0f, 7, 0, CMT_GROUP_CHANCE, 0, false},
        {"through in the final zone", [](CmtPlayLog* l, int) { return cmtStartAttack35(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 4000.0f, 0, 0, CMT_GROUP_THROUGH, 0, true},
        {"through into the box", [](CmtPlayLog* l, int) { return cmtStartAttack35(l); }, 0, CMT_EV_TOUCH, 7, 10000.0f, 0.0f, 0, 0, CMT_GROUP_THROUGH, 1, true},
        {"through, wide of the box", [](CmtPlayLog* l, int) { return cmtStartAttack35(l); }, 0, CMT_EV_TOUCH, 7, 10000.0f, 6000.0f, 0, 0, CMT_GROUP_THROUGH, 1, false},
        {"through, in front of goal", [](CmtPlayLog* l, int) { return cmtStartAttack35(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 2000.0f, 0, 0, CMT_GROUP_THROUGH, 3, true},
        {"one on one near goal", [](CmtPlayLog* l, int) { return cmtStartAttack36(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 0.0f, 0, 0, CMT_GROUP_ONE_ON_ONE, 0, true},
        {"one on one, far out", [](CmtPlayLog* l, int) { return cmtStartAttack36(l); }, 0, CMT_EV_TOUCH, 7, 5000.0f, 0.0f, 0, 0, CMT_GROUP_ONE_ON_ONE, 0, false},
        {"switched to the left", [](CmtPlayLog* l, int) { return cmtStartAttack37(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 3000.0f, 0, -3000.0f, CMT_GROUP_ATTACK, 3, true},
        {"kept on the left", [](CmtPlayLog* l, int) { return cmtStartAttack37(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 3000.0f, 0, 3000.0f, CMT_GROUP_ATTACK, 3, false},
        {"switched to the right", [](CmtPlayLog* l, int) { return cmtStartAttack37(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, -3000.0f, 0, 3000.0f, CMT_GROUP_ATTACK, 4, true},
        {"switched in his own half", [](CmtPlayLog* l, int) { return cmtStartAttack37(l); }, 0, CMT_EV_TOUCH, 7, -8000.0f, -3000.0f, 0, 3000.0f, CMT_GROUP_ATTACK, 2, false},
        {"in front of goal", [](CmtPlayLog* l, int) { return cmtStartAttack37(l); }, 0, CMT_EV_TOUCH, 7, 8000.0f, 1000.0f, 0, 0, CMT_GROUP_ATTACK, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        // After SetUp, which rebuilds the table, and before the node is started.
        speaksOnlyIf(c.group, c.bit);
        c.start(&CmtWork.playLog, c.follows);
        // The node has to be waiting before the touch comes, so it gets two ticks first.
        said(2);
        place(3, 7000.0f, c.beforeZ);
        // The man before him is needed for a switch of sides, which compares the two men's z. A
        // zero in the table stands for nobody.
        LastToucherHistory[1] = c.beforeZ != 0.0f ? 3 : 255;
        place(c.person, c.x, c.z);
        BallHolder = uint8_t(c.person);
        event(c.kind, c.person, 255, c.detail);
        EXPECT_EQ(has(said(1), c.group), c.said) << c.what;
    }
}

// The answers depend on where the last outfield men of both sides stand. At 8000 with side 1's
// last man at 9000 and his own at 0 he is nearer the opponent, 1000 against 8000; with 10000 and
// 6000 it is 2000 on both sides, and level is not enough.
TEST_F(Attack, TheThroughAndOneOnOneBitsReadTheLinesAroundTheReceiver) {
    struct Case {
        const char* what;
        uint32_t group, bit;
        float x, z;          // the receiver's touch
        float oppLast;       // side 1's last outfield man, 0 where all stand
        float ownLast;       // side 0's last outfield man, 0 where all stand
        // Taken over side 1's outfield men. For his own side the deepest outfield man counts: at
        // 7500 he would be nearer his own, but one mate back at 2000 turns the answer round, while
        // the keeper at -12000 does not.
        uint16_t facing;
        uint8_t lineFlag;    // the play log's line flag from the pass
        bool said;
        float deepestMate = 0;  // his team-mate 2 alone deeper, 0 with the rest
        uint32_t motion = 0;    // run in action state 2, 0 none
        uint16_t ballDir = 0;
    } const cases[] = {
        {"through outside the box past the line", CMT_GROUP_THROUGH, 5, 8000.0f, 6000.0f, 0, 0, 0, 1, true},
        {"through outside the box, the line not beaten", CMT_GROUP_THROUGH, 5, 8000.0f, 6000.0f, 0, 0, 0, 0, false},
        {"through into the box past the line", CMT_GROUP_THROUGH, 5, 10000.0f, 0.0f, 0, 0, 0, 1, false},
        {"nearer the last man than his own", CMT_GROUP_ONE_ON_ONE, 1, 8000.0f, 0.0f, 9000.0f, 0, 0, 0, true},
        {"nearer his own last man", CMT_GROUP_ONE_ON_ONE, 1, 8000.0f, 0.0f, 12000.0f, 7000.0f, 0, 0, false},
        {"one team-mate left far behind", CMT_GROUP_ONE_ON_ONE, 1, 8000.0f, 0.0f, 9000.0f, 7500.0f, 0, 0, true, 2000.0f},
        {"his keeper far behind does not count", CMT_GROUP_ONE_ON_ONE, 1, 8000.0f, 0.0f, 9000.0f, 7500.0f, 0, 0, false},
        {"level between the two", CMT_GROUP_ONE_ON_ONE, 1, 8000.0f, 0.0f, 10000.0f, 6000.0f, 0, 0, false},
        {"between the lines, turned back", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 32768, 0, true},
        {"between the lines, just turned", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 24577, 0, true},
        {"between the lines, facing on", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 24576, 0, false},
        {"between the lines, turned right round", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 45056, 0, false},
        {"turned back, past the last man", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 7000.0f, 0, 32768, 0, false},
        {"taking his man on, the ball ahead", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 0, 0, true, 0, 88, 0},
        {"taking his man on, the ball just ahead", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 0, 0, true, 0, 88, 8191},
        {"taking his man on, the ball wide", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 0, 0, false, 0, 88, 8192},
        {"another run", CMT_GROUP_ONE_ON_ONE, 2, 8000.0f, 0.0f, 9000.0f, 0, 0, 0, false, 0, 87, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        speaksOnlyIf(c.group, c.bit);
        if (c.group == CMT_GROUP_THROUGH) cmtStartAttack35(&CmtWork.playLog);
        else cmtStartAttack36(&CmtWork.playLog);
        said(2);
        if (c.oppLast != 0.0f) place(15, c.oppLast, 0.0f);
        for (int q = 2; q <= 11; q++)
            if (c.ownLast != 0.0f) place(q, c.ownLast, 0.0f);
        if (c.deepestMate != 0.0f) place(2, c.deepestMate, 0.0f);
        place(1, -12000.0f, 0.0f);  // the keeper in his goal
        // Has to follow the loop above, since person 7 is among the ten men it moves.
        place(7, c.x, c.z);
        mtPersons[7].facing = c.facing;
        mtBall->dir = c.ballDir;
        mtPersons[7].actionState = c.motion ? 2 : 0;
        mtPersons[7].motion = c.motion ? mtMotionCtrl(5) : nullptr;
        // The controller carries the kind of run. 88 counts as taking a man on while the ball's
        // direction stays below 8192, and 87 does not.
        if (c.motion) mtMotionCtrl(5)->motionId = c.motion;
        CmtWork.playLog.lineFlag = c.lineFlag;
        BallHolder = 7;
        event(CMT_EV_TOUCH, 7);
        EXPECT_EQ(has(said(1), c.group), c.said) << c.what;
    }
}

// The limits for the ball's direction are exclusive at both ends: bit 1 begins at 53249, and bit 3
// runs from 20481 to 45055. Bit 4 depends on the place instead, being set at 10000 and clear at
// 9000.
TEST_F(Attack, AChancesBitsReadTheBallsDirection) {
    struct Case {
        uint16_t dir;
        float x;  // the kicker's, in the final zone either way
        uint32_t bit;
        bool on;
    } const cases[] = {
        {53249, 9000.0f, 1, true}, {53248, 9000.0f, 1, false},
        {12287, 9000.0f, 2, false},  // bit 2 wants x below 0
        {20481, 9000.0f, 3, true}, {20480, 9000.0f, 3, false}, {45055, 9000.0f, 3, true}, {45056, 9000.0f, 3, false},
        {0, 9000.0f, 1, false}, {0, 10000.0f, 4, true}, {0, 9000.0f, 4, false},
    };
    for (const Case& c : cases) {
        SetUp();
        playEvents();
        speaksOnlyIf(CMT_GROUP_CHANCE, c.bit);
        cmtStartAttack34(&CmtWork.playLog, 8);
        said(2);
        place(7, c.x, 0.0f);
        PlayCaseBlock& b = event(CMT_EV_PASS, 7, 255, 1);
        // The direction sits in argument 4 of the play case, which event() leaves at zero, and it
        // has to be there before the tick that copies the case.
        plCaseSetU16(&b, CASE_ARG4, c.dir);
        EXPECT_EQ(has(said(1), CMT_GROUP_CHANCE), c.on) << "direction " << c.dir << " bit " << c.bit;
    }
}

// The code 2 is stored for side 1 alone, so bit 2 must come on for person 16 and stay off for
// person 5.
TEST_F(Attack, TheContextsCodeIsReadForTheSideOfThePerson) {
    CmtWork.context.teamCode[1] = 2;
    CmtWork.playLog.events[0] = ev(2, 16);
    CmtNode probe{};
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.context, &CmtWork.standing};
    cmtNodeSetArgs(&probe, links);
    uint32_t w[2] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_KIND2, w);
    cmtKind2Bits(&probe, &set);
    EXPECT_EQ(cmtVarGet(&set, 2), 1) << "person 16 plays for side 1";
    CmtWork.playLog.events[0] = ev(2, 5);
    w[0] = w[1] = 0;
    cmtKind2Bits(&probe, &set);
    EXPECT_EQ(cmtVarGet(&set, 2), 0) << "person 5 plays for side 0";
}

// Runs two events through the whole chain. The pass straight at goal starts the attack node and
// the one-on-one node; the touch that follows would suit both, but the attack call comes first,
// notes itself in the log and so keeps the other silent. Both nodes are gone afterwards.
TEST_F(Attack, AForwardPassStartsTheAttackNodesAndAnAttackCallSilencesTheOneOnOne) {
    playEvents();
    place(3, 2000.0f, 0.0f);
    PlayCaseBlock& b = event(CMT_EV_PASS, 3, 7, 1);
    plCaseSetU16(&b, CASE_ARG4, 0x0100);  // straight at goal
    said(1);
    EXPECT_EQ(count(CMT_NODE_ATTACK), 1);
    EXPECT_EQ(count(CMT_NODE_ATTACK_ONE_ON_ONE), 1);
    place(7, 9000.0f, 0.0f);
    LastToucherHistory[1] = 3;
    event(CMT_EV_TOUCH, 7);
    const std::vector<uint32_t> got = said(1);
    EXPECT_TRUE(has(got, CMT_GROUP_ATTACK));
    EXPECT_FALSE(has(got, CMT_GROUP_ONE_ON_ONE)) << "the attack call came first";
    EXPECT_EQ(CmtWork.playLog.attackCalled, 1);
    for (int32_t pr : {5, 7, 11}) EXPECT_TRUE(blocked(pr)) << pr;
    EXPECT_EQ(count(CMT_NODE_ATTACK), 0);
    EXPECT_EQ(count(CMT_NODE_ATTACK_ONE_ON_ONE), 0);
}

// Four ways to end a waiting attack node: the situation leaving open play, or state byte 3, 9 or
// 11. Bytes 2, 4 and 10 are tried first and must leave it waiting.
TEST_F(Attack, AttackNodesEndWhenPlayStopsAndStartOncePerMove) {
    struct Case {
        const char* what;
        int stateByte;   // set to end it, -1 none
        bool stopPlay;
    } const cases[] = {
        {"play stopped", -1, true}, {"a restart", 3, false}, {"a goal", 9, false}, {"a stoppage", 11, false},
    };
    for (const Case& c : cases) {
        SetUp();
        CmtNode* a = cmtStartAttack37(&CmtWork.playLog);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(cmtStartAttack37(&CmtWork.playLog), nullptr) << "one at a time";
        // Set by hand so that the last check can see it cleared when the node ends.
        CmtWork.playLog.attackCalled = 1;
        said(3);
        EXPECT_EQ(count(CMT_NODE_ATTACK), 1) << c.what << ": waits for the next event";
        for (int b : {2, 4, 10}) {
            cmtStateSet(b, 1);
            said(1);
            cmtStateSet(b, 0);
        }
        EXPECT_EQ(count(CMT_NODE_ATTACK), 1) << c.what << ": other state bytes leave it waiting";
        if (c.stopPlay) mtSetSeqState(SEQ_1_SITUATION, 4);
        if (c.stateByte >= 0) cmtStateSet(c.stateByte, 1);
        said(1);
        EXPECT_EQ(count(CMT_NODE_ATTACK), 0) << c.what;
        EXPECT_EQ(CmtWork.playLog.attackCalled, 0) << c.what << ": ended without a word";
    }
}

// A row names the bits that must be on and those that must be off, and passes over the rest. Bits
// 24, 25 and 26 count one, two and three men in the box, bit 29 comes with one and with three but
// not with two, and bit 30 goes once there is a man in the box.
TEST_F(Attack, TheHolderPhrasesBitsByPlaceContextAndBox) {
    struct Case {
        const char* what;
        float x, z;
        uint32_t code;        // the context's team code of side 0
        uint32_t stage, status;
        uint8_t mark;         // the standing's aggregate mark
        int mates;            // side 0 team-mates in the box
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"on the left wing", 10000.0f, 6000.0f, 0, 0, 0, CMT_STAND_NONE, 0, {18, 19, 30, 31}, {20, 2, 5, 12, 14, 21}},
        {"on the right wing", 10000.0f, -6000.0f, 0, 0, 0, CMT_STAND_NONE, 0, {18, 20, 31}, {19}},
        {"in the middle", 10000.0f, 0.0f, 0, 0, 0, CMT_STAND_NONE, 0, {30}, {18, 19, 20, 31}},
        {"a code-2 side", 10000.0f, 0.0f, 2, 0, 0, CMT_STAND_NONE, 0, {2}, {5}},
        {"a code-3 side", 10000.0f, 0.0f, 3, 0, 0, CMT_STAND_NONE, 0, {5}, {2}},
        {"the stage decides", 10000.0f, 0.0f, 0, 5, 0, CMT_STAND_NONE, 0, {12}, {}},
        {"the side's status decides", 10000.0f, 0.0f, 0, 6, 1, CMT_STAND_NONE, 0, {12}, {}},
        {"ahead on aggregate", 10000.0f, 0.0f, 0, 0, 0, 0, 0, {14}, {21}},
        {"behind on aggregate", 10000.0f, 0.0f, 0, 0, 0, 1, 0, {21}, {14}},
        {"one man in the box", 10000.0f, 0.0f, 0, 0, 0, CMT_STAND_NONE, 1, {24, 29}, {25, 30}},
        {"two men in the box", 10000.0f, 0.0f, 0, 0, 0, CMT_STAND_NONE, 2, {25}, {24, 29, 30}},
        {"three men in the box", 10000.0f, 0.0f, 0, 0, 0, CMT_STAND_NONE, 3, {26, 29}, {25, 27, 30}},
    };
    for (const Case& c : cases) {
        SetUp();
        place(8, c.x, c.z);
        LastToucherHistory[0] = 8;
        // The men are put side by side at 11000, inside the box side 0 attacks, 100 apart.
        for (int i = 0; i < c.mates; i++) place(2 + i, 11000.0f, float(i) * 100.0f);
        CmtWork.context.teamCode[0] = c.code;
        CmtWork.context.stage = c.stage;
        CmtWork.context.sideStatus[0] = c.status;
        CmtWork.standing.aggregateMark = c.mark;
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
        cmtNodeSetArgs(&probe, links);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_OWN_BOX, &w);
        cmtOwnBoxBits(&probe, &set);
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << c.what << " bit " << b;
        EXPECT_EQ(cmtVarGet(&set, 13), 1) << c.what << ": both sides goalless";
    }
}

// He is called when first seen on the wing, then not again while he stands, however long that
// lasts. Once he moves with the ball the call comes back at a fixed interval, and leaving the wing
// returns the watcher to its start.
TEST_F(Attack, TheHolderWatcherCallsOnlyAHolderWhoCarriesOrStands) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
    CmtNode* n = cmtCreateHolderWatcher(links);
    EXPECT_EQ(n->locals[3], 0x8FFFFFFFu);
    // A holder out on the right wing in the final third.
    place(8, 10000.0f, 6000.0f);
    BallHolder = 8;
    LastToucherHistory[0] = 8;
    event(CMT_EV_TOUCH, 8);
    CmtWork.marks.ticksInPlay = 400;
    EXPECT_TRUE(has(said(1), CMT_GROUP_OWN_BOX)) << "the first time he is seen there";
    EXPECT_EQ(n->step, cmtHolderWatch);
    EXPECT_EQ(count(CMT_NODE_ATTACK_CHANCE), 1);
    // Standing still without a carry word: never again, however long.
    mtPersons[8].runSpeed = 0;
    // Twice the six-second span and two ticks more, so that a repeat timed by that span would have
    // been heard.
    std::vector<uint32_t> got = said(cmtMatchLenScaled(6.0f) * 2 + 2);
    EXPECT_FALSE(has(got, CMT_GROUP_OWN_BOX));
    // Carrying the ball: every L(4) ticks outside the area.
    mtPersons[8].runSpeed = 40;
    gAsked.clear();
    // One tick short of the interval no request may have been made; the single tick after it has
    // to bring exactly one. Requests are counted here and not phrases, since a line may still be
    // playing.
    said(cmtMatchLenScaled(4.0f) - 1);
    EXPECT_EQ(asked(CMT_GROUP_OWN_BOX), 0);
    said(1);
    EXPECT_EQ(asked(CMT_GROUP_OWN_BOX), 1) << "on the L(4)th tick of the carry";
    // Off the wing the watcher goes back to waiting.
    place(8, 10000.0f, 0.0f);
    said(1);
    EXPECT_EQ(n->step, cmtHolderWatchStart);
}

// Bit 10 needs the second half, a clock not yet started, a code of 13 and a projected one of 15 or
// 16; 17 is past it. Bit 16 wants a code of 15 where 14 is too little, bit 17 wants 11 where 12 is
// too much. A ball into the box 100 ticks ago gives bit 6, one 420 ticks ago does not.
TEST_F(Attack, TheHolderPhrasesBitsByTheStandingClockAndLastBallIn) {
    struct Case {
        const char* what;
        uint32_t agg, aggNext;
        int period;
        uint32_t clock;
        uint32_t kickAgo;  // in-play ticks since side 0's last ball into the box, 0 none
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"a goal from going through, second half not started", 13, 15, 1, 0, 0, {10}, {15, 16, 17}},
        {"level on the next goal", 13, 16, 1, 0, 0, {10}, {15}},
        {"through with a goal more", 13, 17, 1, 0, 0, {}, {10}},
        {"the clock running", 13, 15, 1, 100, 0, {}, {10}},
        {"first half", 13, 15, 0, 0, 0, {}, {10}},
        {"level after the next goal", 13, 13, 0, 0, 0, {15}, {10}},
        {"well ahead, no goals today", 15, 13, 0, 0, 0, {16, 15}, {17}},
        {"just short of ahead", 14, 14, 0, 0, 0, {}, {16}},
        {"well behind, second half to come", 11, 14, 1, 0, 0, {17}, {16}},
        {"behind only by a little", 12, 14, 1, 0, 0, {}, {17}},
        {"a ball in just now", 13, 14, 0, 0, 100, {6}, {}},
        {"a ball in a while ago", 13, 14, 0, 0, 7 * 60, {}, {6}},
    };
    for (const Case& c : cases) {
        SetUp();
        place(8, 10000.0f, 0.0f);
        LastToucherHistory[0] = 8;
        CmtWork.standing.aggregate[0] = c.agg;
        CmtWork.standing.projAggregate[0] = c.aggNext;
        mtPeriod = c.period;
        mtClockStartFrame = c.clock;
        CmtWork.marks.ticksInPlay = 2000;
        if (c.kickAgo) {
            // The clock is set back for a moment, because a mark takes the time of the clock when
            // it is made, and then returned to 2000.
            CmtWork.marks.ticksInPlay = 2000 - c.kickAgo;
            cmtTimeMark(&CmtWork.marks, CMT_MARK_KICK78, 0, CMT_MARK_TICKS_IN_PLAY);
            CmtWork.marks.ticksInPlay = 2000;
        }
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
        cmtNodeSetArgs(&probe, links);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_OWN_BOX, &w);
        cmtOwnBoxBits(&probe, &set);
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << c.what << " bit " << b;
    }
    mtPeriod = 0;
    mtClockStartFrame = 0;
}

// The answer is 1 when there is a team-mate in the box and the defenders do not outnumber them:
// one against none and two against two pass, one against two does not, and none against none is 0.
// The count itself comes back through the pointer.
TEST_F(Attack, TeamMatesInTheBoxAreCountedAgainstItsDefenders) {
    struct Case {
        int mates, defenders;
        bool more;
    } const cases[] = {{0, 0, false}, {1, 0, true}, {1, 2, false}, {2, 2, true}, {3, 5, false}};
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.mates; i++) place(2 + i, 11000.0f, float(i) * 100.0f);
        for (int i = 0; i < c.defenders; i++) place(13 + i, 11000.0f, float(i) * 100.0f);
        // Stands in the box at the other end and must not be counted among the defenders.
        place(12, -11000.0f, 0.0f);  // side 1's keeper, where side 0's box would be for him
        int n = -1;
        EXPECT_EQ(cmtCountInBox(&n, 9), c.more ? 1 : 0) << c.mates << " v " << c.defenders;
        EXPECT_EQ(n, c.mates);
        if (c.mates == 0) {
            EXPECT_EQ(cmtBank.rememberedPerson, 255);
        } else {
            // One of the counted men is remembered, and which one is left open, so the test checks
            // the range. With nobody there the value is 255.
            EXPECT_GE(cmtBank.rememberedPerson, 2);
            EXPECT_LT(cmtBank.rememberedPerson, 2 + c.mates);
        }
    }
}

// The kick mode of a dribble move gives the move's number: 0 and 4 are move 1, 3 and 5 move 2, and
// 2 is move 3. The call is followed by a pause, the end of the line, the rest, and then another
// call if the move is still on.
TEST_F(Attack, ACarrierMoveIsCalledAndThenRests) {
    struct Case {
        uint8_t kickMode;
        int move;
    } const cases[] = {{0, 1}, {4, 1}, {3, 2}, {5, 2}, {2, 3}};
    for (const Case& c : cases) {
        SetUp();
        place(8, 2000.0f, 0.0f);
        BallHolder = 8;
        mtPersons[8].actionState = ACT_64_DRIBBLE_MOVE;
        mtPersons[8].actionStep = 0;
        mtPersons[8].kickMode = c.kickMode;
        EXPECT_EQ(plCarrierMove(), c.move) << "move " << int(c.kickMode);
        CmtNode* n = watcher(cmtCreateCarrierWatch, &CmtWork.playLog, &CmtWork.marks, &CmtWork.context);
        EXPECT_TRUE(has(said(1), CMT_GROUP_CARRIER));
        EXPECT_EQ(cmtBank.rememberedPerson, 8);
        EXPECT_EQ(n->step, cmtCarrierPause);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_CARRIER, &w);
        cmtCarrierBits(c.move, 8, n, &set);
        EXPECT_EQ(cmtVarGet(&set, 3), c.move == 2 ? 1 : 0);
        EXPECT_EQ(cmtVarGet(&set, 4), c.move == 3 ? 1 : 0);
        EXPECT_EQ(cmtVarGet(&set, 7), 1) << "not in the final zone";
        // Once the line has played the watcher rests 30 ticks, then watches again.
        said(1);
        EXPECT_EQ(n->step, cmtCarrierWatch);
        // Forgets the first call, so that the counts below belong to the rest and to the tick
        // after it.
        gAsked.clear();
        said(CMT_CARRIER_REST);
        EXPECT_EQ(asked(CMT_GROUP_CARRIER), 0) << "resting";
        said(1);
        EXPECT_EQ(asked(CMT_GROUP_CARRIER), 1) << "the move still on, called again";
    }
    // Bit 1: at either end, in the final zone or a box.
    struct Where {
        float x;
        int bit1, bit7;
    } const wheres[] = {{2000.0f, 0, 1}, {8000.0f, 1, 0}, {10000.0f, 1, 0}, {-11000.0f, 1, 1}};
    for (const Where& at : wheres) {
        place(8, at.x, 0.0f);
        CmtNode probe{};
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_CARRIER, &w);
        cmtCarrierBits(1, 8, &probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 1), at.bit1) << at.x;
        EXPECT_EQ(cmtVarGet(&set, 7), at.bit7) << at.x;
    }
    CmtWork.context.teamCode[0] = 3;
    {
        CmtNode probe{};
        probe.args[2] = &CmtWork.context;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_CARRIER, &w);
        cmtCarrierBits(1, 8, &probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 6), 1) << "a code-3 side, from the context of link 2";
    }
    // Each row fails one of the three conditions for a move: the action's step must be 0, the
    // state must be the dribble move, and somebody has to hold the ball.
    struct Still {
        uint8_t state;
        uint16_t step;
        int holder;
    } const stills[] = {{ACT_64_DRIBBLE_MOVE, 1, 8}, {ACT_3_DRIBBLE, 0, 8}, {ACT_64_DRIBBLE_MOVE, 0, 0}};
    for (const Still& st : stills) {
        mtPersons[8].actionState = st.state;
        mtPersons[8].actionStep = st.step;
        mtPersons[8].kickMode = 0;
        BallHolder = uint8_t(st.holder);
        EXPECT_EQ(plCarrierMove(), 0) << "state " << int(st.state) << " step " << st.step << " holder " << st.holder;
    }
}


// A long ball from deep: struck inside the pitch behind x -7680 of his own
// end while the other side's foremost line, as its first person sees it,
// stands past 7680 (pushed up into his half).
TEST_F(OpenPlay, ALongBallFromDeepNeedsTheOtherSidesFrontLinePushedUp) {
    struct Case {
        int person;
        float x, z;
        float otherFore;  // raw foremost line of the other side
        int want;
    } const cases[] = {
        {3, -7681.0f, 0.0f, -7681.0f, 1},  {3, -7680.0f, 0.0f, -9000.0f, 0}, {3, -9000.0f, 0.0f, -7680.0f, 0},
        {3, -9000.0f, 9000.0f, -9000.0f, 0},  // off the pitch
        {14, -9000.0f, 0.0f, 7681.0f, 1},     // side 1's kicker: side 0's line, raw as it points
        {14, -9000.0f, 0.0f, -9000.0f, 0},
    };
    for (const Case& c : cases) {
        TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
        // The line belongs to the side opposite the kicker's; his own stays at zero.
        TeamLines[cmtMvSide(c.person) ^ 1].foreLine = c.otherFore;
        EXPECT_EQ(cmtLongBallFromDeep(c.person, c.x, c.z), c.want)
            << c.person << " at " << c.x << "," << c.z << " line " << c.otherFore;
    }
    TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
}

// Group 2, bit by bit: the kicker (3) and receiver placed, the pass's
// direction sector, length, sub-code, chain count, kind and lane set.
TEST_F(OpenPlay, APassSetsTheBitsOfItsDirectionLengthAndPlaces) {
    // One direction from each of the six sectors, named after its number. None lies on a limit;
    // those are tested with cmtDirectionSector.
    constexpr uint16_t kS0 = 0, kS1 = 8000, kS2 = 16000, kS3 = 32768, kS4 = 45000, kS5 = 56000;
    constexpr uint32_t kShort = 1000, kLong = 50000000;
    struct Case {
        const char* what;
        float kx, kz;
        int receiver;
        float rx, rz;
        uint8_t receiverSlot;
        uint16_t dir;
        uint32_t length;
        uint8_t second, returns, detail;
        uint32_t lane;
        float otherFore;
        std::vector<uint32_t> on;
    } const cases[] = {
        {"square and short", 0, 0, 4, 2000, 0, 3, kS0, kShort, 0, 0, 3, 0, 0, {0, 16, 17, 19}},
        {"back to the keeper", 0, 0, 1, -12000, 0, 0, kS3, kShort, 0, 1, 1, 1, 0, {0, 1, 4, 6, 8, 17}},
        {"a one-two's return, long", 0, 0, 4, 1000, 2000, 3, kS1, kLong, 16, 1, 2, 1, 0, {0, 3, 18}},
        {"the one-two played twice", 0, 0, 4, 1000, 0, 3, kS0, kShort, 0, 2, 3, 0, 0, {0, 2, 16, 17, 19}},
        {"cross-field from the right", 0, 6000, 4, 2000, 4500, 3, kS2, kShort, 0, 0, 3, 0, 0, {0, 5, 11, 15, 17}},
        {"the same ball from the middle", 0, 0, 4, 2000, 4500, 3, kS2, kShort, 0, 0, 3, 0, 0, {0, 15, 17}},
        {"wing to wing", 0, -6000, 4, 2000, 6000, 3, kS4, kLong, 0, 0, 3, 0, 0, {0, 5, 18, 20, 21}},
        {"short to the left", 0, 0, 4, 2000, 0, 3, kS4, kShort, 0, 0, 3, 0, 0, {0, 13, 17}},
        {"short out to the left wing", 0, 0, 4, 2000, 6000, 3, kS5, kShort, 0, 0, 3, 0, 0, {0, 12, 13, 17, 21}},
        {"short out to the right wing", 0, 0, 4, 2000, -6000, 3, kS1, kShort, 0, 0, 3, 0, 0, {0, 14, 15, 17, 22}},
        {"back to a defender", 4000, 0, 4, -10500, 0, 3, kS3, kLong, 0, 0, 3, 0, 0, {0, 7, 8, 18}},
        {"back, kicker behind the line", 1000, 0, 4, -10500, 0, 3, kS3, kLong, 0, 0, 3, 0, 0, {0, 8, 18}},
        {"a defender, not backwards", 4000, 0, 4, -10500, 0, 3, kS0, kLong, 0, 0, 3, 0, 0, {0, 18, 19}},
        {"long from deep over a high line", -9000, 0, 4, 0, 0, 3, kS0, kShort, 0, 0, 3, 0, -8000, {0}},
        {"from deep, the line at home", -9000, 0, 4, 0, 0, 3, kS0, kShort, 0, 0, 3, 0, -7000, {0, 16, 17, 19}},
        {"a ground pass of kind 4", 0, 0, 4, 2000, 0, 3, kS0, kShort, 0, 0, 4, 1, 0, {0, 6, 16, 17, 19}},
        {"a ground pass of kind 3", 0, 0, 4, 2000, 0, 3, kS0, kShort, 0, 0, 3, 1, 0, {0, 16, 17, 19}},
        {"to the other keeper", 0, 0, 12, 2000, 0, 0, kS0, kShort, 0, 0, 3, 0, 0, {0, 1, 16, 17, 19}},
        {"to number 13", 0, 0, 13, 2000, 0, 0, kS0, kShort, 0, 0, 3, 0, 0, {0, 16, 17, 19}},
        {"short out to the left wing, sector 4", 0, 0, 4, 2000, 6000, 3, kS4, kShort, 0, 0, 3, 0, 0, {0, 12, 13, 17, 21}},
        {"cross-field from the edge of the line", 0, 5848.43f, 4, 2000, 4500, 3, kS2, kShort, 0, 0, 3, 0, 0, {0, 15, 17}},
        {"wing to the edge of the other wing", 0, -6000, 4, 2000, 5237.4f, 3, kS0, kLong, 0, 0, 3, 0, 0, {0, 18, 19}},
    };
    CmtPlayLog& log = CmtWork.playLog;
    for (const Case& c : cases) {
        place(3, c.kx, c.kz);
        place(c.receiver, c.rx, c.rz);
        mtPersons[c.receiver].formationPos = c.receiverSlot;
        TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
        TeamLines[1].foreLine = c.otherFore;
        log.events[0] = CmtBallEvent{};
        CmtBallEvent& e = log.events[0];
        e.kind = CMT_EV_PASS, e.person = 3, e.code = uint8_t(c.receiver), e.heightClass = 1;
        e.direction = c.dir, e.length = c.length, e.second = c.second, e.detail = c.detail, e.passClass = c.lane;
        // The count of return passes is kept in the log and not in the event, so it is set beside
        // the entry and put back to 0 after the loop.
        log.returnPassCount = c.returns;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_PASS, &w);
        cmtPassBits(&log, &set);
        EXPECT_EQ(bitsOf(set, CMT_BITS_PASS), c.on) << c.what;
        // The receiver changes from row to row, and a keeper's or defender's code left on him
        // would affect later rows.
        mtPersons[c.receiver].formationPos = 0;
    }
    TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
    log.returnPassCount = 0;
}

// The tick that speaks the pass is the first of the three. In the second the priority is still
// closed, and after the third it is open again.
TEST_F(OpenPlay, APlayedPassHoldsPriorityElevenForThreeTicks) {
    playEvents();
    place(3, 0.0f, 0.0f);
    place(4, 2000.0f, 0.0f);
    event(CMT_EV_PASS, 3, 4, 1);
    ASSERT_EQ(said(1), std::vector<uint32_t>{CMT_GROUP_PASS});
    said(1);
    EXPECT_EQ(cmtNodeCreate(95, probe5, 11), nullptr) << "held into the third tick";
    said(1);
    EXPECT_NE(cmtNodeCreate(95, probe5, 11), nullptr) << "free after three";
}

// Group 16's bits of the moment: the line is free (0), and the second shot
// of a double that came off the other side's keeper with a mark (3).
TEST_F(OpenPlay, TheShotCallsDoubleOffTheKeeperAndItsQuietBit) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    struct Case {
        uint8_t previousPerson, markA;
        uint32_t previousShot;
        bool b3;
    } const cases[] = {
        {12, 1, 900, true}, {12, 0, 900, false}, {13, 1, 900, false}, {12, 1, 600, false}, {1, 1, 900, false},
    };
    for (const Case& c : cases) {
        CmtWork.playLog.events[0] = CmtBallEvent{};
        CmtWork.playLog.events[0].kind = CMT_EV_KICK, CmtWork.playLog.events[0].person = 9;
        CmtWork.playLog.events[0].markA = c.markA;
        // Kind 7 is a keeper's play. It stands directly before the kick in the log, which is where
        // the function looks for the rebound.
        CmtWork.playLog.events[1] = CmtBallEvent{};
        CmtWork.playLog.events[1].kind = 7, CmtWork.playLog.events[1].person = c.previousPerson;
        CmtWork.shot.shotTimes[0][0] = 1000, CmtWork.shot.shotTimes[0][1] = c.previousShot;
        CmtWork.shot.shooterSide = CmtWork.shot.previousShooterSide = 0;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT, &w);
        cmtShotBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 3), c.b3 ? 1 : 0) << int(c.previousPerson) << " mark " << int(c.markA);
        EXPECT_EQ(cmtVarGet(&set, 0), 1) << "nothing is being said";
    }
}

// Holds just the two priorities: 8, 10 and 12 stay open the whole time. After three ticks 9 and 11
// are closed, after the fourth they are open.
TEST_F(OpenPlay, AShotCallHoldsPrioritiesNineAndElevenForFourTicks) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtWork.playLog.events[0] = CmtBallEvent{};
    CmtWork.playLog.events[0].kind = CMT_EV_KICK, CmtWork.playLog.events[0].person = 9;
    CmtNode* n = cmtNodeCreate(CMT_NODE_PHRASE_SHOT, cmtPhraseShot, 6);
    cmtNodeSetArgs(n, links);
    ASSERT_EQ(said(1), std::vector<uint32_t>{CMT_GROUP_SHOT});
    said(2);
    for (int32_t p : {9, 11}) EXPECT_EQ(cmtNodeCreate(96, probe5, p), nullptr) << "priority " << p << " into the fourth tick";
    for (int32_t p : {8, 10, 12}) EXPECT_NE(cmtNodeCreate(96, probe5, p), nullptr) << "priority " << p;
    said(1);
    for (int32_t p : {9, 11}) EXPECT_NE(cmtNodeCreate(96, probe5, p), nullptr) << "priority " << p << " after four";
}

// Group 17 reads the newest event when the ball went out, else the kick at
// goal of the match's history; with no kick there, nothing stands in for it.
TEST_F(OpenPlay, TheOutcomeReadsTheKickAtGoalOrNoEventAtAll) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    mtPersons[4].formationPos = 3;  // a defender
    struct Case {
        const char* what;
        bool kickInHistory;
        uint8_t markB, shotType;
        bool restart;
        bool b3, b11;
    } const cases[] = {
        {"a keeper's touch, no kick", false, 2, 5, true, false, false},
        {"the kick marked 2 at a restart", true, 2, 5, true, false, true},
        {"the kick marked 1", true, 1, 5, true, false, false},
        {"a cross's shot at a restart", true, 1, 4, true, false, true},
        {"a cross's shot in play", true, 1, 4, false, false, false},
        {"a wing's shot at a restart", true, 1, 2, true, false, true},
    };
    for (const Case& c : cases) {
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        if (c.kickInHistory) {
            PlayCaseBlock& k = event(CMT_EV_KICK, 9);
            // The defender's touches below carry the same mark, so a function that took one of
            // them for the kick would give itself away in the row without a kick.
            plCaseSetU8(&k, CASE_ARG5, c.markB);
        }
        // The defender's touches of the ball fill the match's history (all
        // ten when there is no kick), the newest also in the log.
        for (int i = c.kickInHistory ? 9 : 10; i > 0; i--) {
            PlayCaseBlock& t = event(9, 4);
            plCaseSetU8(&t, CASE_ARG5, c.markB);
        }
        CmtWork.playLog.events[0] = CmtBallEvent{};
        CmtWork.playLog.events[0].kind = 9, CmtWork.playLog.events[0].person = 4;
        CmtWork.shot.shotType = c.shotType;
        cmtStateSet(CMT_STATE_RESTART5, c.restart ? 1 : 0);
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
        cmtShotResultBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 3), c.b3 ? 1 : 0) << c.what;
        EXPECT_EQ(cmtVarGet(&set, 11), c.b11 ? 1 : 0) << c.what;
    }
    cmtStateSet(CMT_STATE_RESTART5, 0);
    mtPersons[4].formationPos = 0;
}

// Bit 5 reads the shooter's own side's rebound times, side 0 as side 1.
TEST_F(OpenPlay, AQuickReboundIsTheShootersSidesOwn) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.shot, &CmtWork.playLog, &CmtWork.marks, &CmtWork.standing,
                                        &CmtWork.context};
    CmtNode n{};
    cmtNodeSetArgs(&n, links);
    CmtWork.playLog.events[0] = CmtBallEvent{};
    CmtWork.playLog.events[0].kind = CMT_EV_OUT, CmtWork.playLog.events[0].person = 9;
    CmtWork.playLog.events[0].code = 1;
    for (uint8_t side : {uint8_t(0), uint8_t(1)}) {
        CmtWork.shot.shooterSide = side;
        CmtWork.shot.reboundTimes[side][0] = 1000, CmtWork.shot.reboundTimes[side][1] = 600;
        CmtWork.shot.reboundTimes[side ^ 1][0] = CmtWork.shot.reboundTimes[side ^ 1][1] = CMT_SHOT_NEVER;
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_SHOT_RESULT, w);
        cmtShotResultBits(&n, &set);
        EXPECT_EQ(cmtVarGet(&set, 5), 1) << "side " << int(side);
    }
}

}  // namespace
