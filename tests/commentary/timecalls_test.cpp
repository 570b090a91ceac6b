// The time calls: the quarter-hour marks of each half said only with the
// ball about midfield, the rest that follows a call, the call's bits, and
// the line said over the clock notice once per showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/attack.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechq.h"
#include "commentary/timecalls.h"
#include "database/database.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "matchui/pauseflags.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// The same list builds the test phrase table and is handed to cmtTestSaid, so a group that a test
// wants to count has to be in it.
constexpr uint32_t kGroups[] = {CMT_GROUP_TIME_CALL, CMT_GROUP_SEQUENCE_CALL};
// This lives outside the fixture because the notice hook is a plain function without access to a
// test object. SetUp puts it back to 0 before each case.
int gNoticeUp;
int noticeB() { return gNoticeUp; }

// The fixture creates one time call node in open play and keeps its pointer, so tests can follow
// both what is said and the node's state: its step is cmtTimeCall while it looks for a mark and
// cmtTimeCallRest after a call. Tests with a table run SetUp and TearDown for each case, because a
// call leaves the node resting and would silence the next case.
struct TimeCalls : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    CmtNode* node = nullptr;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtTestWorkStart();
        cmtGroupCallPending = 0;
        gNoticeUp = 0;
        cmtMvNoticeBTest = noticeB;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        PauseFlags.allowed = 1;
        mtClockRunning = 1;
        mtClockStartFrame = 100;
        mtPeriod = 0;
        mtBall->pos[0] = 0.0f;
        // Minute 10 is no mark, so nothing is due until a test moves the clock.
        minute(10);
        // The order of these links matters, as the node gets them by position. bitsAt passes the
        // same four in the same order.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.standing, &CmtWork.marks, &CmtWork.playLog};
        node = cmtCreateTimeCall(links);
    }
    void TearDown() override {
        cmtMvNoticeBTest = nullptr;
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    // The match clock at the start of minute m of the match.
    static void minute(int32_t m) {
        mtRegularTimeOver = 0;
        recClock.periodTicks = mtRemainingTicks = 1000;
        recClock.periodFirstMinute = uint8_t(m);
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static int count(const std::vector<uint32_t>& v, uint32_t g) { return int(std::count(v.begin(), v.end(), g)); }
    // The bits are worked out on a throwaway node without running the scheduler, so nothing is
    // spoken and the fixture's node does not change step. The result lists the set bits in rising
    // order.
    static std::vector<uint32_t> bitsAt(int32_t m) {
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.standing, &CmtWork.marks, &CmtWork.playLog};
        cmtNodeSetArgs(&probe, links);
        // Two words give room for 64 bits. One would be too small, since the cases look at bit 36.
        uint32_t w[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_TIME_CALL, w);
        cmtTimeCallBits(&probe, m, &set);
        std::vector<uint32_t> on;
        for (uint32_t b = 0; b < CMT_BITS_TIME_CALL; b++)
            if (cmtVarGet(&set, b)) on.push_back(b);
        return on;
    }
};

// The midfield limit is inclusive: 3840 on either side still gets the call and 3841 does not.
// Minute 105 falls on a mark when counted modulo 45, yet period 2 keeps it silent, so the minute
// alone is not enough.
TEST_F(TimeCalls, AMarkIsCalledOnlyInTheHalvesOpenPlayWithTheBallAboutMidfield) {
    struct Case {
        const char* what;
        int32_t minute;
        float ballX;
        uint8_t period;
        int stateByte;  // a state byte set, 0 none
        uint8_t pauseAllowed;
        bool inPlay;
        bool called;
    } const cases[] = {
        {"fifteen minutes, the ball on the halfway line", 15, 0.0f, 0, 0, 1, true, true},
        {"the ball at the edge of midfield", 15, 3840.0f, 0, 0, 1, true, true},
        {"the ball at the other edge", 15, -3840.0f, 0, 0, 1, true, true},
        {"the ball past midfield", 15, 3841.0f, 0, 0, 1, true, false},
        {"the ball past the other edge", 15, -3841.0f, 0, 0, 1, true, false},
        {"half an hour", 30, 0.0f, 0, 0, 1, true, true},
        {"an hour, in the second half", 60, 0.0f, 1, 0, 1, true, true},
        {"five minutes left", 85, 0.0f, 1, 0, 1, true, true},
        {"fourteen minutes is no mark", 14, 0.0f, 0, 0, 1, true, false},
        {"extra time", 105, 0.0f, 2, 0, 1, true, false},
        {"the first period's report runs", 15, 0.0f, 0, 15, 1, true, false},
        {"the last period's report runs", 15, 0.0f, 0, 18, 1, true, false},
        {"no pause allowed", 15, 0.0f, 0, 0, 0, true, false},
        {"play stopped", 15, 0.0f, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        minute(c.minute);
        mtBall->pos[0] = c.ballX;
        mtPeriod = c.period;
        if (c.stateByte) cmtStateSet(c.stateByte, 1);
        PauseFlags.allowed = c.pauseAllowed;
        if (!c.inPlay) mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY + 1);
        const std::vector<uint32_t> got = said(1);
        EXPECT_EQ(count(got, CMT_GROUP_TIME_CALL), c.called ? 1 : 0) << c.what;
        // The node goes to rest only when it has made the call. A mark refused for the ball or the
        // pause leaves it looking, so the call can still come within that minute.
        EXPECT_EQ(node->step == cmtTimeCallRest, c.called) << c.what;
        TearDown();
    }
}

// The rest ends at minute 19, 32 or 43 of the half, or the same plus 45: a call at 60 rests until
// 64. A call at 28 rests until 32 and so passes over the mark at 30.
TEST_F(TimeCalls, AfterACallTheNodeRestsUntilTheNextRestMinute) {
    struct Case {
        int32_t mark, restEnd;
    } const cases[] = {{15, 19}, {28, 32}, {30, 32}, {40, 43}, {60, 64}, {75, 77}, {85, 88}};
    for (const Case& c : cases) {
        SetUp();
        minute(c.mark);
        ASSERT_EQ(count(said(1), CMT_GROUP_TIME_CALL), 1) << c.mark;
        EXPECT_EQ(node->period, 1) << "resting, it looks every tick";
        // The loop begins at the mark's own minute, where the node must stay at rest although the
        // minute still matches.
        for (int32_t m = c.mark; m < c.restEnd; m++) {
            minute(m);
            said(3);
            EXPECT_EQ(node->step, cmtTimeCallRest) << c.mark << ": still resting at minute " << m;
        }
        minute(c.restEnd);
        said(1);
        EXPECT_EQ(node->step, cmtTimeCall) << c.mark;
        // The slower looking period has to come back with the step, as the rest had set it to 1.
        EXPECT_EQ(node->period, int32_t(CMT_TIME_CALL_PERIOD)) << c.mark;
        TearDown();
    }
}

TEST_F(TimeCalls, TheRestEndsWhenTheClockStopsWithItsHoldAndAPauseAllowed) {
    struct Case {
        const char* what;
        uint8_t clockRunning, stateByte2, pauseAllowed;
        bool ends;
    } const cases[] = {
        {"clock stopped, held, pause allowed", 0, 1, 1, true},
        {"clock still running", 1, 1, 1, false},
        {"stopped without the hold", 0, 0, 1, false},
        {"stopped, held, no pause allowed", 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        minute(15);
        ASSERT_EQ(count(said(1), CMT_GROUP_TIME_CALL), 1);
        // Minute 16 is short of the normal end at 19, so only the stopped clock can end the rest
        // here. Each of the last three cases spoils one of the three conditions, and the rest then
        // goes on.
        minute(16);
        mtClockRunning = c.clockRunning;
        cmtStateSet(2, c.stateByte2);
        PauseFlags.allowed = c.pauseAllowed;
        said(1);
        EXPECT_EQ(node->step == cmtTimeCall, c.ends) << c.what;
        TearDown();
    }
}

// Each case lists only the bits it cares about; a bit in neither list is not checked, apart from
// the never-set ones below. At minute 60 in period 1, bits 5 and 6 are on and bit 0 is off, though
// minute 15 of the first half sets bits 0 and 1.
TEST_F(TimeCalls, TheCallsBitsNameTheMinuteThePeriodTheStageAndTheScore) {
    struct Case {
        const char* what;
        int32_t minute;
        uint8_t period;
        uint32_t clockStart;
        uint32_t kind, stage, stagePhrase;
        int16_t goals0;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"fifteen, first half, goalless", 15, 0, 100, 1, 0, 0, 0, {0, 1, 25, 30}, {2, 3, 4, 5, 6, 11, 13, 16, 18, 36}},
        {"twenty-eight", 28, 0, 100, 1, 0, 0, 0, {0, 2}, {1, 3}},
        {"thirty", 30, 0, 100, 1, 0, 0, 0, {3}, {2, 4}},
        {"forty", 40, 0, 100, 1, 0, 0, 0, {4}, {3}},
        {"sixty, second half", 60, 1, 100, 1, 0, 0, 0, {5, 6}, {0, 1, 18}},
        {"seventy-three", 73, 1, 100, 1, 0, 0, 0, {7}, {6, 8}},
        {"seventy-five", 75, 1, 100, 1, 0, 0, 0, {8}, {7, 9}},
        {"eighty-five", 85, 1, 100, 1, 0, 0, 0, {9}, {8}},
        {"second half, clock not started", 60, 1, 0, 1, 0, 0, 0, {18}, {}},
        {"a goal scored", 15, 0, 100, 1, 0, 0, 1, {}, {25}},
        {"a goal for the other side", 15, 0, 100, 1, 0, 0, -1, {}, {25}},
        {"stage phrase 3", 15, 0, 100, 1, 0, 3, 0, {11, 13}, {14, 15}},
        {"stage phrase 4", 15, 0, 100, 1, 0, 4, 0, {11, 14}, {13, 15}},
        {"stage phrase 5", 15, 0, 100, 1, 0, 5, 0, {11, 15}, {14}},
        {"stage phrase 6", 15, 0, 100, 1, 0, 6, 0, {}, {11, 13, 14, 15}},
        {"a cup final", 15, 0, 100, 11, 5, 0, 0, {11, 16}, {}},
        {"the other cup's final", 15, 0, 100, 12, 5, 0, 0, {16}, {}},
        {"a cup semi-final", 15, 0, 100, 11, 4, 0, 0, {}, {11, 16}},
        {"a league's stage 5", 15, 0, 100, 6, 5, 0, 0, {}, {16}},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPeriod = c.period;
        mtClockStartFrame = c.clockStart;
        CmtWork.context.kind = c.kind;
        CmtWork.context.stage = c.stage;
        CmtWork.context.stagePhrase = c.stagePhrase;
        // One signed number covers both sides: 1 gives side 0 a goal, -1 gives side 1 a goal, and
        // 0 leaves the match goalless, the state in which bit 25 is on.
        recTeams[0].goals = c.goals0 > 0 ? c.goals0 : 0;
        recTeams[1].goals = c.goals0 < 0 ? -c.goals0 : 0;  // a negative count: side 1's goals
        const std::vector<uint32_t> on = bitsAt(c.minute);
        for (uint32_t b : c.on) EXPECT_NE(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(std::find(on.begin(), on.end(), b), on.end()) << c.what << " bit " << b;
        for (uint32_t b : {10u, 19u, 20u, 21u, 22u, 23u, 24u})
            EXPECT_EQ(std::find(on.begin(), on.end(), b), on.end()) << c.what << ": bit " << b << " is never set";
        TearDown();
    }
}

// cmtGroupCallPending works as a latch. It is set when the notice's line is called for, stops a
// repeat over the following periods, and is cleared once the node looks and finds the notice gone.
TEST_F(TimeCalls, TheClockNoticesLineIsSaidOncePerShowing) {
    minute(10);
    EXPECT_EQ(count(said(CMT_TIME_CALL_PERIOD * 2), CMT_GROUP_SEQUENCE_CALL), 0) << "no notice, no line";
    gNoticeUp = 1;
    EXPECT_EQ(count(said(CMT_TIME_CALL_PERIOD * 3), CMT_GROUP_SEQUENCE_CALL), 1) << "once while it stays up";
    EXPECT_EQ(cmtGroupCallPending, 1);
    gNoticeUp = 0;
    said(1);
    EXPECT_EQ(cmtGroupCallPending, 0) << "the notice gone, the line may come again";
    gNoticeUp = 1;
    EXPECT_EQ(count(said(CMT_TIME_CALL_PERIOD), CMT_GROUP_SEQUENCE_CALL), 1) << "the next showing";
}

TEST_F(TimeCalls, TheNoticesLineWaitsForSilenceAndIsDroppedWithTheNotice) {
    minute(10);
    gNoticeUp = 1;
    cmtSpeechQueuePush(0, 0x20600, 0, 0, 0);  // something still to be said
    // One scheduler tick is enough to set the latch, but the queue still holds just the entry
    // pushed above, so the line has been called for and not yet said.
    cmtSchedTick();
    EXPECT_EQ(cmtGroupCallPending, 1);
    EXPECT_EQ(cmtSpeechQueue.count, 1) << "the line waits while the commentator speaks";
    gNoticeUp = 0;
    // Emptying the queue removes the reason to wait. If the line still is not said, it is because
    // the notice has gone, and its node must have ended as well.
    cmtSpeechQueueClear();
    EXPECT_EQ(count(said(2), CMT_GROUP_SEQUENCE_CALL), 0) << "the notice went first";
    EXPECT_EQ(cmtGroupCallPending, 0);
    EXPECT_FALSE(cmtNodeAlive(CMT_NODE_SEQUENCE_CALL));
}

// In a mark minute the notice is passed over even when the ball, at 5000, is beyond the 3840 limit
// and no time call is made. The latch stays 0, so the notice has not been used up.
TEST_F(TimeCalls, AMarkMinuteNeverSaysTheNoticesLine) {
    gNoticeUp = 1;
    mtBall->pos[0] = 5000.0f;  // no call: the ball is far from midfield
    minute(15);
    EXPECT_EQ(count(said(CMT_TIME_CALL_PERIOD), CMT_GROUP_SEQUENCE_CALL), 0);
    EXPECT_EQ(cmtGroupCallPending, 0);
}

// The fixture's state after its reset gives language and sequence word values that set bits 0 and
// 1 alone among bits 0 to 9.
TEST_F(TimeCalls, TheNoticesLineNamesTheLanguageAndTheSequenceWord) {
    uint32_t w = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, CMT_BITS_SEQUENCE_CALL, &w);
    cmtSequenceCallBits(&set);
    EXPECT_EQ(cmtVarGet(&set, 0), 1) << "not the sixth language";
    EXPECT_EQ(cmtVarGet(&set, 1), 1) << "sequence word 0";
    for (uint32_t b : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(cmtVarGet(&set, b), 0) << "bit " << b;
}

// This needs no fixture, as the answer depends on the minute alone. Minute 73 gives 28 and minute
// 85 gives 40, both marks. Minutes from 90 on repeat the pattern too; it is the node that keeps
// silent in extra time.
TEST(TimeCallMinutes, TheMarksRepeatEachHalf) {
    for (int32_t m = 0; m < 120; m++) {
        const int32_t h = m % 45;
        EXPECT_EQ(cmtTimeCallMinute(m), h == 15 || h == 28 || h == 30 || h == 40 ? 1 : 0) << "minute " << m;
    }
}

}  // namespace
