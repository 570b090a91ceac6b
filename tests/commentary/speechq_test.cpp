// The commentary's speech queue: what it accepts, what the flush hands the
// speech channel, and the talking checks over the channel and its streams.
#include <gtest/gtest.h>

#include "commentary/speechq.h"
#include "sound/driver/speech.h"
#include "sound/streams.h"
#include "support/reset.h"

namespace {

// Each test starts with an idle speech channel and an empty queue. The player trace is reset last,
// so calls recorded during set-up are not counted among those a test inspects.
struct SpeechQueue : ::testing::Test {
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtSpeechQueueClear();
        cmtLastGroupReset();
        sndPlayerTraceReset();
    }
    void TearDown() override {
        cmtSpeechQueueClear();
        c9Reset();
    }
    // Sets one of the streams of channel 0, found through the channel's own voice index. The
    // checks derive the time left from length less played, and the pending data from gap less
    // waited.
    static void voice(int k, uint32_t length, uint32_t played, uint32_t waited, uint32_t gap) {
        SndSpeechVoice& v = sndSpeechVoices[sndSpeech.channels[0].voice[k]];
        v.length = length, v.played = played, v.waited = waited, v.gap = gap;
    }
};

// Only the entry written last is compared, so 5000 is accepted again once 5001 has come between.
// The refused push takes no entry, hence the count of 3. Commands other than 0 are exempt from
// both the repeat rule and the need for a clip.
TEST_F(SpeechQueue, AClipIsNeverQueuedTwiceInARow) {
    EXPECT_EQ(cmtSpeechQueuePush(0, 5000, 0, 0, 0), 1);
    EXPECT_EQ(cmtSpeechQueuePush(0, 5000, 0, 0, 0), 0);
    EXPECT_EQ(cmtSpeechQueuePush(0, 5001, 0, 0, 0), 1);
    EXPECT_EQ(cmtSpeechQueuePush(0, 5000, 0, 0, 0), 1);
    EXPECT_EQ(cmtSpeechQueueCount(), 3);
    EXPECT_EQ(cmtSpeechQueuePush(0, 0, 0, 0, 0), 0) << "no clip and no command";
    EXPECT_EQ(cmtSpeechQueuePush(13, 0, 0, 0, 0), 1) << "a command needs no clip";
    EXPECT_EQ(cmtSpeechQueuePush(13, 0, 0, 0, 0), 1) << "and may repeat";
}

// The ring has 32 entries but holds at most 31. A push into a full ring returns 0 and leaves the
// count as it was.
TEST_F(SpeechQueue, TheRingTakesThirtyOne) {
    for (int i = 0; i < CMT_SPEECH_ENTRIES - 1; i++) ASSERT_EQ(cmtSpeechQueuePush(0, 7000 + i, 0, 0, 0), 1) << i;
    EXPECT_EQ(cmtSpeechQueuePush(0, 9999, 0, 0, 0), 0) << "the 32nd";
    EXPECT_EQ(cmtSpeechQueueCount(), 31);
    // Flushed, it wraps: the next pushes land past the end and back at the start.
    cmtSpeechQueueFlush();
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
    for (int i = 0; i < 5; i++) ASSERT_EQ(cmtSpeechQueuePush(0, 8000 + i, 0, 0, 0), 1);
    // The first 31 pushes filled entries 0 to 30, so these five went to 31, 0, 1, 2 and 3.
    EXPECT_EQ(cmtSpeechQueue.writeIndex, 4);
    EXPECT_EQ(cmtSpeechQueuePush(0, 8004, 0, 0, 0), 0) << "the last written, across the wrap";
}

// Clips go out at volume 127 and a command at 0. The third argument of the push, the lead, is not
// compared here; the tail of 500 on the second clip is.
TEST_F(SpeechQueue, TheFlushSendsEveryEntryInOrderWithItsVolume) {
    cmtSpeechQueuePush(0, 0x20BE3, 250, 0, 0);
    cmtSpeechQueuePush(0, 0x20BE4, 40, 500, 0);
    cmtSpeechQueuePush(14, 0, 0, 0, 0);
    EXPECT_EQ(cmtSpeechQueueFlush(), 1);
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
    struct Want {
        int32_t command, clip, tail, volume;
    } wants[] = {{0, 0x20BE3, 0, 127}, {0, 0x20BE4, 500, 127}, {14, 0, 0, 0}};
    int seen = 0;
    for (int i = 0; i < sndPlayerCallCount; i++) {
        const SndPlayerCall& c = sndPlayerCalls[i];
        // The trace records other player calls as well, so only the speech commands are matched,
        // in the order they were sent.
        if (c.kind != SND_SPEECH_COMMAND) continue;
        ASSERT_LT(seen, 3);
        const Want& w = wants[seen++];
        EXPECT_EQ(c.a, 0) << "channel 0";
        EXPECT_EQ(c.b, w.command) << seen;
        EXPECT_EQ(c.c, w.clip) << seen;
        EXPECT_EQ(c.d, w.tail) << seen;
        EXPECT_EQ(c.e, w.volume) << seen;
    }
    // Without this the loop would also pass if the flush had sent nothing.
    EXPECT_EQ(seen, 3);
}

TEST_F(SpeechQueue, TheLeadReachesTheSpeechChannelAsItsGap) {
    cmtSpeechQueuePush(0, 0x20BE3, 500, 0, 0);
    cmtSpeechQueueFlush();
    const SndSpeechGroup& g = sndSpeech.queues[0].groups[sndSpeech.queues[0].writeGroup];
    ASSERT_EQ(g.count, 1u);
    EXPECT_EQ(g.entries[0].clip, 0x20BE3u);
    EXPECT_EQ(g.entries[0].volume, 127u);
    // The lead is given in milliseconds and the gap is kept in samples: 500 * 24000 / 1000 =
    // 12000.
    EXPECT_EQ(g.entries[0].gap, 12000u) << "500 ms at 24 kHz";
}

// Two marker values turn into commands 13 and 14 with clip 0, and an ordinary clip number becomes
// command 0. As signed numbers both markers are negative, like the -1 that means nothing to queue,
// so a plain test for negative values could not tell them apart.
TEST_F(SpeechQueue, ElementsBecomeCommandsOrClips) {
    int32_t clip = -5;
    uint32_t command = 99;
    EXPECT_EQ(cmtSpeechCommandOf(int32_t(0xBCBCBCBC), &clip, &command), 1);
    EXPECT_EQ(clip, 0);
    EXPECT_EQ(command, 13u);
    EXPECT_EQ(cmtSpeechCommandOf(int32_t(0xDEDEDEDE), &clip, &command), 1);
    EXPECT_EQ(command, 14u);
    EXPECT_EQ(cmtSpeechCommandOf(0x20BE3, &clip, &command), 1);
    EXPECT_EQ(clip, 0x20BE3);
    EXPECT_EQ(command, 0u);
    clip = 7;
    EXPECT_EQ(cmtSpeechCommandOf(-1, &clip, &command), 0);
    EXPECT_EQ(clip, 7) << "nothing to queue: untouched";
}

// In these checks the idle and the ends-within answers are always opposite. Idle needs the time
// left to be strictly below the limit and no gap pending; ends-within holds when the time left is
// at least the limit, or when a gap is pending.
TEST_F(SpeechQueue, IdleWhenNothingPlaysWaitsOrIsPending) {
    EXPECT_EQ(cmtIsSpeaking(), 0);
    EXPECT_EQ(cmtSpeechBusy(), 0);
    EXPECT_EQ(cmtSpeechTimeLeft(), 0);
    EXPECT_EQ(cmtStreamPending(), 0);
    EXPECT_EQ(cmtSpeechIdleFor(240000), 1);
    EXPECT_EQ(cmtSpeechEndsWithin(240000), 0);
    // Something queued is speaking; the time left then comes from the stream played furthest.
    cmtSpeechQueuePush(0, 5000, 0, 0, 0);
    // An entry that is queued but not yet flushed already counts as speaking.
    EXPECT_EQ(cmtIsSpeaking(), 1);
    EXPECT_EQ(cmtSpeechBusy(), 1);
    // The stream with more played decides, not the one with more left: 5000 beats 1000, so the
    // answer is 20000 - 5000 = 15000 and not 29000.
    voice(0, 30000, 1000, 0, 0);
    voice(1, 20000, 5000, 0, 0);
    EXPECT_EQ(cmtSpeechTimeLeft(), 15000) << "the second stream has played more";
    voice(0, 30000, 5000, 0, 0);
    EXPECT_EQ(cmtSpeechTimeLeft(), 15000) << "equal: the second stream";
    // Now the first stream is ahead, 6000 to 5000, and gives 30000 - 6000 = 24000.
    voice(0, 30000, 6000, 0, 0);
    EXPECT_EQ(cmtSpeechTimeLeft(), 24000);
    EXPECT_EQ(cmtSpeechIdleFor(24000), 0);
    EXPECT_EQ(cmtSpeechIdleFor(24001), 1);
    EXPECT_EQ(cmtSpeechEndsWithin(24000), 1);
    EXPECT_EQ(cmtSpeechEndsWithin(24001), 0);
    // A gap still to wait is pending data.
    voice(1, 20000, 5000, 100, 2500);
    // 2500 of gap less 100 waited. While it is pending the channel is not idle, however large the
    // limit.
    EXPECT_EQ(cmtStreamPending(), 2400);
    EXPECT_EQ(cmtSpeechIdleFor(240000), 0);
    EXPECT_EQ(cmtSpeechEndsWithin(240000), 1);
}

// The result is the mark less the present count, so two pushes after a mark of 0 give -2. The mark
// must be taken before the pushes it is to measure.
TEST_F(SpeechQueue, TheLastRequestCountsWhatItQueued) {
    cmtSpeechQueue.requestMark = cmtSpeechQueueCount();
    EXPECT_EQ(cmtLastRequestQueued(), 0);
    cmtSpeechQueuePush(0, 5000, 0, 0, 0);
    cmtSpeechQueuePush(0, 5001, 0, 0, 0);
    EXPECT_EQ(cmtLastRequestQueued(), -2);
    cmtRepeatGuard = 3;
    // Any non-null address serves here, as the test only checks that the reset clears it.
    cmtLastPlayedNode = &cmtSpeechQueue;
    cmtLastGroupReset();
    EXPECT_EQ(cmtRepeatGuard, 0u);
    EXPECT_EQ(cmtLastPlayedNode, nullptr);
    cmtSpeechQueueClear();
    EXPECT_EQ(cmtSpeechQueueCount(), 0);
    // Clearing wipes the entries as well as the count: this one held clip 5000.
    EXPECT_EQ(cmtSpeechQueue.entries[0].clip, 0);
}

}  // namespace
