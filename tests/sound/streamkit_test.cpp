// The stream kit as a listener hears it: a stream from memory or from a file
// range decoded ahead, resampled into the output, its loop followed, its end
// reported, and the faults a kit meets (no file, no header, a slow reader).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "adxgen.h"
#include "platform/host/audio.h"
#include "platform/host/system.h"
#include "sound/adxb.h"
#include "sound/streamkit.h"
#include "sound/streams.h"

namespace {

// Makes interleaved sines, 440 Hz in the first channel and 770 Hz in the second, so that swapped
// sides would show. The result is checked with EXPECT because an ASSERT cannot be used in a
// function that returns a value.
PackBytes tone(uint32_t channels, uint32_t frames, uint32_t rate = 24000, uint32_t loopStart = 0, uint32_t loopEnd = 0) {
    std::vector<int16_t> pcm(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; i++)
        for (uint32_t c = 0; c < channels; c++)
            pcm[size_t(i) * channels + c] = int16_t(9000 * std::sin(2 * M_PI * (440.0 + 330 * c) * i / rate));
    PackBytes out;
    std::string why;
    EXPECT_TRUE(adxEncode(C9_FFMPEG_PATH, ::testing::TempDir() + "/kit", pcm, rate, channels, loopStart, loopEnd, out, &why))
        << why;
    return out;
}

// The decoder's own samples of a stream, interleaved.
std::vector<int16_t> decoded(const PackBytes& adx) {
    constexpr int32_t kRing = 4096;
    // The ring keeps the channels apart, each in its own stretch of kRing + ADXB_RING_SLACK
    // samples, with room for two. The copy below interleaves them to match the output's layout.
    std::vector<int16_t> ring(2 * size_t(kRing + ADXB_RING_SLACK)), out;
    AdxbHandle* h = adxbCreate(ring.data(), kRing, 0, 0);
    const int32_t len = adxbDecodeHeader(h, adx.data(), int32_t(adx.size()));
    const int32_t ch = adxbGetChannels(h);
    for (int32_t at = len, left = adxbGetTotalSamples(h); len > 0 && left > 0;) {
        adxbSetInput(h, adx.data() + at, int32_t(adx.size()) - at, 0, std::min(left, kRing));
        adxbStart(h);
        adxbExec(h);
        adxbExec(h);
        // A pass can yield more samples than the header's total still allows, so the surplus is
        // cut off.
        const int32_t n = std::min(adxbGetProducedSamples(h), left);
        at += adxbGetConsumedBytes(h);
        adxbAck(h);
        // Without this a stream that ends before its stated length would keep the loop running
        // forever, because left would no longer shrink.
        if (n <= 0) break;
        for (int32_t i = 0; i < n; i++)
            for (int32_t c = 0; c < ch; c++) out.push_back(ring[size_t(c) * (kRing + ADXB_RING_SLACK) + size_t(i)]);
        left -= n;
    }
    adxbDestroy(h);
    return out;
}

// The output runs at 24000, the default rate of tone(), so one stream frame is one output frame
// unless a test reopens it. Player 0 is made for one channel and player 1 for two.
struct Kit : ::testing::Test {
    void SetUp() override {
        sndKitReset();
        hostAudioReset();
        hostTimerFake = true;  // no kit thread: the test serves the kit
        HostAudioFormat got{};
        ASSERT_EQ(hostAudioOpen(24000, &got), 0);
        sndKitCreate(0, 1);
        sndKitCreate(1, 2);
    }
    void TearDown() override {
        sndKitReset();
        hostAudioReset();
        hostTimerFake = false;
    }
    // Serves the kit and renders `frames` output frames in small pulls.
    static std::vector<int16_t> play(int frames, int pull = 256) {
        std::vector<int16_t> out;
        for (int done = 0; done < frames; done += pull) {
            sndKitServe();
            std::vector<int16_t> block(size_t(pull) * 2, 0);
            hostAudioNullRender(block.data(), pull);
            out.insert(out.end(), block.begin(), block.end());
        }
        sndKitServe();
        return out;
    }
};

TEST_F(Kit, AMemoryStreamIsHeardAsDecodedAndThenEnds) {
    const PackBytes adx = tone(1, 6000);
    const std::vector<int16_t> want = decoded(adx);
    ASSERT_EQ(sndKitStartMemory(0, adx.data(), adx.size()), 0);
    EXPECT_EQ(sndKitStatus(0), SND_KIT_PREPARING) << "busy from the start, before any pass";
    const std::vector<int16_t> out = play(8192);
    EXPECT_EQ(sndKitSampleCount(0), int32_t(want.size())) << "the header's count (the encoder pads a block or two)";
    EXPECT_EQ(sndKitSampleRate(0), 24000);
    // If decoding had failed, the reference would be empty and the loops below would check
    // nothing, so its length is tested first.
    ASSERT_GE(want.size(), 6000u);
    for (size_t i = 0; i < want.size(); i++) {
        ASSERT_EQ(out[2 * i], want[i]) << "left, frame " << i;
        ASSERT_EQ(out[2 * i + 1], want[i]) << "a mono stream is heard on both sides, frame " << i;
    }
    for (size_t i = want.size() * 2; i < out.size(); i++) ASSERT_EQ(out[i], 0) << "nothing after the end";
    EXPECT_EQ(sndKitStatus(0), SND_KIT_ENDED);
}

// Both the stream and the output are interleaved stereo, so the values can be compared index by
// index.
TEST_F(Kit, AStereoStreamKeepsItsSidesAndAFileRangeSkipsWhatComesBefore) {
    const PackBytes adx = tone(2, 3000);
    const std::vector<int16_t> want = decoded(adx);
    const std::string path = ::testing::TempDir() + "/kit_range.bin";
    // Three sectors of another file first, and another after.
    PackBytes file(2048 * 3 + adx.size() + 4096, 0x77);
    std::fill_n(file.begin(), 2048 * 3, uint8_t(0x55));
    std::copy(adx.begin(), adx.end(), file.begin() + 2048 * 3);
    ASSERT_TRUE(packWriteFile(path, file));
    // Start and length are given in sectors of 2048 bytes, the length rounded up, so 3000 bytes
    // would take 2. The last sector can therefore end in filler from the file, which must not be
    // heard.
    ASSERT_EQ(sndKitStartFile(1, path.c_str(), 3, uint32_t((adx.size() + 2047) / 2048)), 0);
    const std::vector<int16_t> out = play(4096);
    ASSERT_GE(want.size(), 6000u);
    for (size_t i = 0; i < want.size(); i++) ASSERT_EQ(out[i], want[i]) << "value " << i;
    EXPECT_EQ(sndKitStatus(1), SND_KIT_ENDED);
    std::remove(path.c_str());
}

// The output is reopened at 48000 while the stream stays at 24000, so 4800 stream frames fill
// about 9600 of the 12288 output frames.
TEST_F(Kit, AStreamAtHalfTheOutputRateLastsTwiceAsLong) {
    hostAudioReset();
    HostAudioFormat got{};
    ASSERT_EQ(hostAudioOpen(48000, &got), 0);
    const PackBytes adx = tone(1, 4800);
    const std::vector<int16_t> want = decoded(adx);
    ASSERT_EQ(sndKitStartMemory(0, adx.data(), adx.size()), 0);
    const std::vector<int16_t> out = play(12288);
    size_t last = 0;
    for (size_t i = 0; i < out.size(); i += 2)
        if (out[i] != 0) last = i / 2;
    EXPECT_NEAR(double(last), 2.0 * double(want.size()), 4.0) << "each stream frame lasts two output frames";
    for (size_t i = 0; i + 1 < want.size(); i += 97) {
        // Stream frame i lands on output frame 2 * i, whose left value is out[4 * i]. The frame
        // after it, at out[4 * i + 2], is interpolated, with 1 allowed for rounding.
        EXPECT_EQ(out[4 * i], want[i]) << "even output frames are the stream's own samples, " << i;
        EXPECT_NEAR(out[4 * i + 2], (want[i] + want[i + 1]) / 2, 1) << "odd ones lie half-way, " << i;
    }
    EXPECT_EQ(sndKitStatus(0), SND_KIT_ENDED);
}

TEST_F(Kit, AHeaderLoopRepeatsWithoutEnd) {
    const PackBytes plain = tone(1, 4800);
    const PackBytes adx = adxWithLoop(plain, 1024, 4096);
    ASSERT_FALSE(adx.empty());
    const std::vector<int16_t> want = decoded(plain);
    ASSERT_EQ(sndKitStartMemory(0, adx.data(), adx.size()), 0);
    // The loop is 4096 - 1024 = 3072 frames long, so this plays the first pass, two full repeats
    // and the start of a third.
    const std::vector<int16_t> out = play(4096 + 3072 + 3072 + 512);
    for (size_t i = 0; i < 4096; i += 7) ASSERT_EQ(out[2 * i], want[i]) << i;
    // After the loop's end the stream goes on from its start (within the
    // decoder's settling: the prediction carries on from the end).
    int far = 0;
    // The first 64 frames after each jump are skipped while the prediction settles. Of the 2 x
    // 3008 = 6016 comparisons left, fewer than 20 may be off by more than 64.
    for (size_t k = 64; k < 3072; k++) {
        far += std::abs(out[2 * (4096 + k)] - want[1024 + k]) > 64;
        far += std::abs(out[2 * (4096 + 3072 + k)] - want[1024 + k]) > 64;
    }
    EXPECT_LT(far, 20);
    EXPECT_EQ(sndKitStatus(0), SND_KIT_PLAYING) << "a looped stream never ends";
}

TEST_F(Kit, VolumePauseAndStop) {
    const PackBytes adx = tone(1, 12000);
    const std::vector<int16_t> want = decoded(adx);
    ASSERT_EQ(sndKitStartMemory(0, adx.data(), adx.size()), 0);
    // Volume is in tenths of a decibel: -60 is -6 dB, a factor of 10^(-6 / 20) = 0.501.
    sndKitSetVolume(0, -60);  // -6 dB: about half
    std::vector<int16_t> out = play(1024);
    for (size_t i = 100; i < 1000; i += 37) EXPECT_NEAR(out[2 * i], want[i] * 0.501, 3.0) << i;
    sndKitSetVolume(0, SND_KIT_SILENT - 100);
    EXPECT_EQ(sndKitVolume(0), SND_KIT_SILENT) << "held at the floor";
    out = play(512);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
    sndKitSetVolume(0, 0);
    sndKitPause(0, 1);
    // The count of frames played is also the index of the next sample, since the stream runs at
    // the output's rate. That is how the test knows which sample must come first after the pause.
    const uint64_t before = hostPcmPlayed(0);
    out = play(1024);
    EXPECT_EQ(hostPcmPlayed(0), before) << "a paused stream does not move";
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
    sndKitPause(0, 0);
    out = play(256);
    EXPECT_EQ(out[0], want[before]) << "it goes on where it stopped";
    sndKitStop(0);
    EXPECT_EQ(sndKitStatus(0), SND_KIT_STOPPED);
    out = play(256);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
}

// A caller waiting for the end of a stream must get there even when the stream never sounded, so
// the failures on an existing player leave it ended. Player numbers outside the range report
// stopped.
TEST_F(Kit, FaultsEndTheStreamInsteadOfHangingIt) {
    EXPECT_EQ(sndKitStartFile(0, (::testing::TempDir() + "/no_such_stream.adx").c_str(), 0, 0), -1);
    EXPECT_EQ(sndKitStatus(0), SND_KIT_ENDED) << "a missing file counts as finished";
    PackBytes junk(4096, 0x12);
    // The start accepts the junk because the header is looked at only when the kit is served; the
    // fault shows after the first pass.
    ASSERT_EQ(sndKitStartMemory(0, junk.data(), junk.size()), 0);
    play(256);
    EXPECT_EQ(sndKitStatus(0), SND_KIT_ENDED) << "no header: finished";
    EXPECT_STRNE(sndKitLastError(), "");
    EXPECT_EQ(sndKitStartMemory(4, junk.data(), junk.size()), -1);
    EXPECT_EQ(sndKitStartMemory(2, junk.data(), junk.size()), -1) << "a player not created";
    EXPECT_EQ(sndKitStartMemory(0, nullptr, 10), -1);
    EXPECT_EQ(sndKitStatus(4), SND_KIT_STOPPED);
    EXPECT_EQ(sndKitStatus(-1), SND_KIT_STOPPED);
}

TEST_F(Kit, ASlowReaderStillGivesEverySample) {
    const PackBytes adx = tone(2, 2400);
    const std::vector<int16_t> want = decoded(adx);
    const std::string path = ::testing::TempDir() + "/kit_slow.adx";
    ASSERT_TRUE(packWriteFile(path, adx));
    sndKitSlowReader = 700;
    ASSERT_EQ(sndKitStartFile(1, path.c_str(), 0, 0), 0);
    std::vector<int16_t> out;
    // Small pulls keep the output close behind the reader, so that it runs dry in between. The 400
    // rounds allow 6400 frames for a stream of about 2400, which leaves room for the gaps.
    for (int i = 0; i < 400 && sndKitStatus(1) != SND_KIT_ENDED; i++) {
        const std::vector<int16_t> part = play(16, 16);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_EQ(sndKitStatus(1), SND_KIT_ENDED);
    // Gaps while the reader lags are silence; the samples come in order.
    std::vector<int16_t> heard;
    // A frame that is zero on both sides may be a gap or a real silent sample, and the two cannot
    // be told apart. Such frames are dropped here and from the reference alike.
    for (size_t i = 0; i + 1 < out.size(); i += 2)
        if (out[i] != 0 || out[i + 1] != 0) heard.push_back(out[i]), heard.push_back(out[i + 1]);
    std::vector<int16_t> wantHeard;
    for (size_t i = 0; i + 1 < want.size(); i += 2)
        if (want[i] != 0 || want[i + 1] != 0) wantHeard.push_back(want[i]), wantHeard.push_back(want[i + 1]);
    EXPECT_EQ(heard, wantHeard);
    std::remove(path.c_str());
}

TEST_F(Kit, TheKitThreadDecodesWithoutBeingAsked) {
    // The fixture's fake timers keep the thread from starting, so they are switched off for this
    // part.
    hostTimerFake = false;
    const PackBytes adx = tone(1, 2400);
    ASSERT_EQ(sndKitStartMemory(0, adx.data(), adx.size()), 0);
    EXPECT_EQ(sndKitThreadRunning(), 0);
    sndKitThreadStart();
    EXPECT_EQ(sndKitThreadRunning(), 1);
    // Nothing here serves the kit, so queued samples can only come from the thread. The wait ends
    // as soon as some appear and gives up after 2000 sleeps of 1 ms.
    for (int i = 0; i < 2000 && hostPcmQueued(0) == 0; i++) hostSleepMs(1);
    EXPECT_GT(hostPcmQueued(0), 0) << "the thread reads ahead";
    sndKitThreadStop();
    EXPECT_EQ(sndKitThreadRunning(), 0);
    hostTimerFake = true;
    sndKitThreadStart();
    EXPECT_EQ(sndKitThreadRunning(), 0) << "fake timers: the test serves the kit";
}

// These calls go through the player layer above the kit. Numbers from 4 up are answered with
// success and go no further, while a start at address 0 is refused.
TEST_F(Kit, PlayersAnswerForNumbersFourAndUpAndAMemoryStartWithoutData) {
    sndPlayerTraceReset();
    EXPECT_EQ(sndPlayerStartMem(0, 0), -1);
    EXPECT_EQ(sndPlayerStartMem(4, 1234), 0);
    EXPECT_EQ(sndPlayerStartAfs(5, 0, 1), 0);
    EXPECT_EQ(sndPlayerStatus(4), SND_PLAYER_STOPPED);
    EXPECT_EQ(sndPlayerCallCount, 0) << "nothing reaches the kit";
    const PackBytes adx = tone(1, 1000);
    // The start takes an address and no size, so the buffer has the full SND_MEMORY_STREAM_BYTES,
    // with zeros after the stream.
    std::vector<uint8_t> buffer(SND_MEMORY_STREAM_BYTES, 0);
    std::copy(adx.begin(), adx.end(), buffer.begin());
    EXPECT_EQ(sndPlayerStartMem(0, reinterpret_cast<uintptr_t>(buffer.data())), 0);
    play(2048);
    EXPECT_EQ(sndPlayerSampleCount(0), int32_t(decoded(adx).size()));
    EXPECT_EQ(sndPlayerStatus(0), SND_PLAYER_ENDED);
    // The forced status wins over the real one: the stream has ended, yet the player now reports
    // playing.
    sndPlayerForcedStatus[0] = SND_PLAYER_PLAYING;
    EXPECT_EQ(sndPlayerStatus(0), SND_PLAYER_PLAYING);
}

}  // namespace
