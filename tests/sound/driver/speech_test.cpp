// Speech streams as the commentary hears them: chained clips overlapping by
// 3400 samples, gaps waited in samples at 24 kHz, the group limit, stops that
// fade or keep the clip already handed over, and clips that cannot be had.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adxgen.h"
#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "runtime/adxf.h"
#include "sound/driver/drvclient.h"
#include "sound/driver/speech.h"
#include "sound/request.h"
#include "sound/sounddrv.h"
#include "sound/streamkit.h"
#include "sound/streams.h"
#include "support/archive.h"

namespace {

// The archive is loaded as partition 2 and 0x20000 is 2 << 16, so kClip + n names file n of it,
// counted from 0.
constexpr uint32_t kClip = 0x20000;
// 50 ticks a second: 20 ms and 480 speech samples a tick, with no rounding.
constexpr int kOutRate = 24000, kTicksPerSecond = 50, kFramesPerTick = kOutRate / kTicksPerSecond;

// Encodes a mono sine at 24 kHz. Its peak of 8000 fits int16_t and stands well above the level of
// 1000 that the first test counts as loud. The check is an EXPECT because gtest's ASSERT macros
// need a void function; after a failed encode the test therefore goes on with whatever out holds.
PackBytes clip(uint32_t frames, double hz) {
    std::vector<int16_t> pcm(frames);
    for (uint32_t i = 0; i < frames; i++) pcm[i] = int16_t(8000 * std::sin(2 * M_PI * hz * i / 24000));
    PackBytes out;
    std::string why;
    EXPECT_TRUE(adxEncode(C9_FFMPEG_PATH, ::testing::TempDir() + "/speech", pcm, 24000, 1, 0, 0, out, &why)) << why;
    return out;
}

// Runs the driver on a fake clock and renders the sound into memory, so that tests can count ticks
// and samples exactly.
struct Speech : ::testing::Test {
    std::vector<uint8_t> info, table;
    std::vector<int16_t> heard;
    uint64_t ns = 1000000000ull;
    int ticks = 0;

    void SetUp() override {
        c9ResetWithData();
        // Encoded once per process, while the archive is packed and written anew for each test.
        // The clips last 12000, 9600 and 4800 samples; the third file is only filler, 4096 bytes
        // longer than a speech buffer.
        static const std::vector<PackBytes> files = [] {
            std::vector<PackBytes> f = {clip(12000, 440), clip(9600, 660), PackBytes(SND_SPEECH_BUFFER + 4096, 1), clip(4800, 550)};
            // The fourth carries the information block's tag in its first 2048 bytes.
            const char tag[4] = {'A', 'I', 'N', 'F'};
            std::copy(tag, tag + 4, f[3].begin() + 300);
            return f;
        }();
        c9WriteData("e_sound.afs", packAfs(files));
        // Both buffers are fixture members because the load receives raw pointers and is still
        // running after the call returns; the loop below drives it to its end.
        info.assign(size_t(adxfInfoBytes(16)), 0);
        table.assign(4 * ADXF_SECTOR, 0);
        ASSERT_EQ(adxf_LoadPartition(2, "e_sound.afs", 0, info.data(), uint32_t(info.size()), table.data(), int32_t(table.size())), 0);
        for (int i = 0; i < 1000 && adxf_GetPtStat(2) == ADXF_LOAD_LOADING; i++) {
            adxf_ServerStep();
            hostStmServer();
        }
        ASSERT_EQ(adxf_GetPtStat(2), ADXF_LOAD_COMPLETE);
        // The clock is faked before the audio is opened and the players are created, so playback
        // time moves only when tick() moves it.
        hostTimerFake = true;
        hostFakeClock.on = true;
        hostFakeClock.nowNs = ns;
        HostAudioFormat got{};
        ASSERT_EQ(hostAudioOpen(kOutRate, &got), 0);
        sndPlayersCreate();
        init();
    }
    // Separate from SetUp so that a test with several cases can start the driver afresh for each
    // one.
    static void init() {
        sndRequestInit();
        sndSetConfigWord(0, kTicksPerSecond);
        for (int i = 0; i < 80; i++) sndQueueDrain();
    }
    void TearDown() override {
        sndRequestShutdown();
        hostFakeClock.on = false;
        c9Reset();
    }
    // One driver tick: commands first, then the streams, then 480 stereo frames of output, then 20
    // ms on the clock. What a test sends before a tick is thus handled ahead of that tick's sound.
    void tick() {
        sndCommandStep();
        sndKitServe();
        const size_t at = heard.size();
        // Stereo is interleaved, so a tick adds 960 values. The resize comes before heard.data()
        // is read, since growing the vector may move its storage.
        heard.resize(at + 2 * kFramesPerTick, 0);
        hostAudioNullRender(heard.data() + at, kFramesPerTick);
        ns += 1000000000ull / kTicksPerSecond;
        hostFakeClock.nowNs = ns;
        ticks++;
    }
    // Ticks until the voice reaches the state (bounded); -1 when it never does.
    int until(int voice, uint32_t state, int most = 600) {
        // The state is looked at before each tick, so a voice already there gives 0 and the result
        // is the number of ticks run. The default bound of 600 ticks is 12 seconds.
        for (int i = 0; i < most; i++) {
            if (sndSpeechVoices[voice].state == state) return i;
            tick();
        }
        return -1;
    }
    // Queues a clip at volume 127. It gives 0 when the entry is taken and -1 when the queue or its
    // group is full.
    static int32_t say(uint32_t clipId, int32_t delayMs = 0, int32_t gapMs = 0, int channel = 0) {
        return sndSpeechCommand(channel, 0, int32_t(clipId), delayMs, 127, gapMs, 0);
    }
};

TEST_F(Speech, TheNextClipStarts3400SamplesBeforeTheFirstEnds) {
    // With no tick between them, both clips go into the same group and are chained.
    ASSERT_EQ(say(kClip), 0);
    ASSERT_EQ(say(kClip + 1), 0);
    EXPECT_EQ(sndSpeechCommand(0, 6), 0) << "nothing is sent before the tick";
    tick();
    EXPECT_EQ(sndSpeechCommand(0, 6), 1) << "the ring holds the second clip";
    EXPECT_EQ(sndSpeechCommand(0, 9), 2) << "one item in the ring, one voice set up";
    ASSERT_GE(until(0, 21), 0);
    // A reference, so the checks after the loop below read the voice's current counters.
    const SndSpeechVoice& a = sndSpeechVoices[0];
    EXPECT_EQ(a.player, 0);
    EXPECT_GE(a.length, 12000u);
    EXPECT_EQ(a.threshold, a.length - SND_SPEECH_OVERLAP);
    EXPECT_EQ(sndSpeechCommand(0, 6), 1);
    EXPECT_EQ(sndSpeechCommand(0, 7), int32_t(kClip)) << "player 0 plays the first clip";
    EXPECT_EQ(sndSpeechVoices[1].state, 17u) << "the second clip waits loaded, held";
    // The second voice is let go at the first tick the first one has played past its threshold.
    int waited = 0;
    for (; waited < 200 && sndSpeechVoices[1].state == 17; waited++) tick();
    // The first tick its played samples reach the threshold, and one more for the channel to see it.
    const int perTick = 24000 / kTicksPerSecond;
    // The division rounds up. With a length of exactly 12000 the threshold is 8600: 17 ticks give
    // 8160 samples, 18 give 8640, and one more makes 19.
    EXPECT_EQ(waited, (int(a.threshold) + perTick - 1) / perTick + 1) << "counted from the first clip's start";
    EXPECT_GE(a.played, a.threshold);
    EXPECT_LT(a.played, a.threshold + 2 * 24000 / kTicksPerSecond);
    EXPECT_EQ(a.state, 21u) << "the first is still playing";
    ASSERT_GE(until(1, 21), 0);
    EXPECT_EQ(sndSpeechVoices[1].player, 2) << "players alternate";
    EXPECT_EQ(sndSpeechCommand(0, 8), int32_t(kClip + 1));
    // Both clips are heard, overlapping; then the channel is idle.
    for (int i = 0; i < 120 && sndSpeechCommand(0, 6); i++) tick();
    EXPECT_EQ(sndSpeechCommand(0, 6), 0);
    EXPECT_EQ(sndSpeechCommand(0, 9), 0);
    size_t loud = 0;
    // Looks at one side of each stereo pair. The first clip's 12000 samples could not exceed the
    // limit alone; together the two span 12000 + 9600 - 3400 = 18200.
    for (size_t i = 0; i < heard.size(); i += 2) loud += std::abs(heard[i]) > 1000;
    EXPECT_GT(loud, 12000u) << "the clips reach the output";
    EXPECT_EQ(sndSpeechVoices[0].ownerMark, -1);
    EXPECT_EQ(sndSpeechVoices[1].ownerMark, -1);
}

TEST_F(Speech, AGapIsWaitedInSamples) {
    EXPECT_EQ(sndMsToSamples(500), 12000);
    EXPECT_EQ(sndMsToSamples(1), 24);
    EXPECT_EQ(sndMsToSamples(-5), -1);
    ASSERT_EQ(say(kClip + 1, 0, 500), 0);
    // The voice sits in state 18 while the gap runs and moves to 19 when it is over, so the ticks
    // between the two measure the gap: 25 here.
    ASSERT_GE(until(0, 18), 0);
    const int waited = until(0, 19);
    EXPECT_EQ(waited, 12000 / (24000 / kTicksPerSecond)) << "12,000 samples at 480 a tick";
    EXPECT_EQ(sndSpeechStreamCounter(0, 3), 12000u);
    EXPECT_GE(sndSpeechStreamCounter(0, 2), 12000u);
    // Played out, the stream keeps no gap: nothing is left for it to play.
    for (int i = 0; i < 200 && sndSpeechCommand(0, 6); i++) tick();
    ASSERT_EQ(sndSpeechCommand(0, 6), 0);
    EXPECT_EQ(sndSpeechStreamCounter(0, 3), 0u);
    EXPECT_EQ(sndSpeechStreamCounter(0, 2), 0u);
}

TEST_F(Speech, TheSeventhPendingGroupIsRefusedAndAGroupHoldsThirtyTwo) {
    sndPlayerForcedStatus[0] = SND_PLAYER_PLAYING;  // the channel is busy: nothing is sent
    for (int g = 0; g < SND_SPEECH_PENDING_MAX; g++) {
        ASSERT_EQ(say(kClip), 0) << g;
        // The tick closes the group, so each clip becomes a pending group of its own.
        tick();
    }
    EXPECT_EQ(sndSpeechCommand(0, 16), SND_SPEECH_PENDING_MAX);
    EXPECT_EQ(say(kClip), -1);
    sndSpeechCommand(0, 13);
    EXPECT_EQ(sndSpeechCommand(0, 16), 0) << "a flush clears the queue";
    // No tick runs in this loop, so all the entries land in one group and meet the entry limit
    // instead of the group limit.
    for (int i = 0; i < SND_SPEECH_GROUP_ENTRIES; i++) ASSERT_EQ(say(kClip), 0) << i;
    EXPECT_EQ(say(kClip), -1) << "the 33rd entry of a group";
    EXPECT_EQ(sndSpeechCommand(2, 0), 0) << "no third channel";
    EXPECT_EQ(sndSpeechCommand(0, 17), 0);
}

TEST_F(Speech, FlushFadesThePlayingClipAndAHardStopKeepsIt) {
    struct Case {
        int command;
        bool keeps;
    };
    for (const Case c : {Case{13, false}, Case{14, true}}) {
        init();
        ASSERT_EQ(say(kClip), 0);
        ASSERT_EQ(say(kClip + 1), 0);
        ASSERT_GE(until(0, 21), 0) << c.command;
        tick();
        sndSpeechCommand(0, c.command);
        EXPECT_EQ(sndSpeech.channels[0].ringCount, 0u);
        if (c.keeps) {
            EXPECT_EQ(sndSpeechVoices[0].state, 21u) << "the handed-over clip plays on";
        } else {
            EXPECT_EQ(sndSpeechVoices[0].ownerMark, 2);
            int level = 127, fell = 0;
            // Counts the ticks on which the volume drops below the one before. An abrupt cut from
            // 127 to 0 would count once and fail.
            for (int i = 0; i < SND_SPEECH_FADE_TICKS + 2; i++) {
                tick();
                fell += sndStreamVolume(0) < level;
                level = sndStreamVolume(0);
            }
            EXPECT_GE(fell, SND_SPEECH_FADE_TICKS - 1) << "it fades over six ticks";
            tick();
            EXPECT_EQ(sndPlayerStatus(0), SND_PLAYER_STOPPED);
        }
        for (int i = 0; i < 200 && sndSpeechCommand(0, 6); i++) tick();
        EXPECT_EQ(sndSpeechCommand(0, 6), 0) << c.command;
        EXPECT_EQ(sndSpeechVoices[1].state, 0u) << c.command << ": the second clip never plays";
    }
}

TEST_F(Speech, AStoppedChannelWaitsForItsVoicesBeforeTakingMore) {
    ASSERT_EQ(say(kClip), 0);
    ASSERT_GE(until(0, 21), 0);
    sndSpeechCommand(0, 12);
    ASSERT_EQ(say(kClip + 1), 0);
    // Two ticks are fewer than the six of the fade, so voice 0 still holds the channel when the
    // new clip is looked at.
    tick();
    tick();
    EXPECT_EQ(sndSpeech.channels[0].stopped, 1u) << "voice 0 is still fading out";
    EXPECT_EQ(sndSpeechVoices[1].state, 0u);
    ASSERT_GE(until(1, 21), 0) << "once it has stopped the next clip plays";
}

TEST_F(Speech, TheBusyFlagAndAnInformationBlockSetTheVolume) {
    EXPECT_EQ(sndSpeechCommand(0, 1), 0);
    EXPECT_EQ(sndSpeechCommand(0, 3), 1);
    EXPECT_EQ(sndSpeechCommand(0, 2), 0);
    EXPECT_EQ(sndSpeechCommand(0, 3), 0);
    struct Case {
        uint32_t clipId;
        int32_t target;
    };
    // The first clip has no tag and keeps the requested 60; the fourth carries it, and the same
    // request ends at 127.
    for (const Case c : {Case{kClip, 60}, Case{kClip + 3, 127}}) {
        init();
        ASSERT_EQ(sndSpeechCommand(0, 0, int32_t(c.clipId), 0, 60, 0, 0), 0);
        ASSERT_GE(until(0, 21), 0);
        EXPECT_EQ(sndStreamTarget(0), c.target) << std::hex << c.clipId << ": an information block plays at full volume";
        sndSpeechCommand(0, 14);
    }
}

TEST_F(Speech, AClipThatCannotBeHadIsSkipped) {
    ASSERT_EQ(say(kClip + 2), 0);  // larger than a speech buffer
    ASSERT_EQ(say(kClip + 40), 0);  // not in the archive
    ASSERT_EQ(say(kClip + 1), 0);
    // Voice 0 is still the one used, so the skipped clips do not advance the alternation of
    // voices.
    ASSERT_GE(until(0, 21, 200), 0) << "the third clip is played on voice 0 after both are skipped";
    EXPECT_EQ(sndSpeechCommand(0, 7), int32_t(kClip + 1));
}

TEST_F(Speech, HooksAreInstalledOnceAndCalled) {
    // Static, so the lambdas can reach it without a capture. The counts are cleared first because
    // they would outlast a repeated run of the test.
    static int calls[2];
    calls[0] = calls[1] = 0;
    sndBreakPhaseSet(7);
    EXPECT_EQ(sndSetSpeechHook([] { calls[0]++; }, [] { calls[1]++; }), 1);
    EXPECT_EQ(sndBreakPhaseGet(), 0) << "installing clears the break phase";
    EXPECT_EQ(sndSetSpeechHook([] {}, [] {}), 0) << "a second install is refused";
    sndCallSpeechHook();
    sndCallSpeechHook();
    EXPECT_EQ(sndSpeechRunSecond(), 1);
    // The refused install left the first pair of hooks in place, or these counts would have stayed
    // at 0.
    EXPECT_EQ(calls[0], 2);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(sndClearSpeechHook(), 1);
    EXPECT_EQ(sndClearSpeechHook(), 0);
    // With the hooks cleared the call does nothing, and the count stays at 2.
    sndCallSpeechHook();
    EXPECT_EQ(calls[0], 2);
}

}  // namespace
