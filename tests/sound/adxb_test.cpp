// ADX decoding: the header's fields and blocks as the kit reads them, runs
// into the output ring (a run past its end wraps), and the samples against
// the movie tool's own decoder, mono and stereo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include "adxgen.h"
#include "sound/adxb.h"
#include "soundcheck.h"

namespace {

// Drives the ADX decoder and holds its output against the movie tool's. tone() has a mix of sines
// encoded, reference() has the tool decode it, and decodeAll() sends the same bytes through a
// sample ring. A run keeps a fixed order: header, adxbSetInput, adxbStart, two calls of adxbExec,
// the produced and consumed counts, adxbAck. Handle keeps a decoder handle for one scope and gives
// it back at the end, because the handles come from a pool of limited size. The ring stays the
// test's own and is declared before its Handle, so it outlives it.
struct Handle {
    AdxbHandle* h;
    Handle(int16_t* ring, int32_t size) : h(adxbCreate(ring, size, 0, 0)) {}
    ~Handle() { adxbDestroy(h); }
};

// Channel 0 gets a 440 Hz sine and channel 1 one of 660 Hz, each with a weaker second sine, so
// swapped channels would show. The two amplitudes add up to 12000, within 16 bits.
PackBytes tone(uint32_t channels, uint32_t frames, uint32_t loopEnd = 0) {
    std::vector<int16_t> pcm(size_t(frames) * channels);
    for (uint32_t i = 0; i < frames; i++)
        for (uint32_t c = 0; c < channels; c++)
            pcm[size_t(i) * channels + c] =
                int16_t(9000 * std::sin(2 * M_PI * (440.0 + 220 * c) * i / 24000) + 3000 * std::sin(i * 0.37 * (c + 1)));
    PackBytes out;
    std::string why;
    // EXPECT rather than ASSERT, because gtest's fatal checks do not compile in a function that
    // returns a value. After a failed encode the caller still gets whatever `out` holds.
    EXPECT_TRUE(adxEncode(C9_FFMPEG_PATH, ::testing::TempDir() + "/adxb", pcm, 24000, channels, 0, loopEnd, out, &why)) << why;
    return out;
}

// The movie tool's decode of the same stream, interleaved.
std::vector<int16_t> reference(const PackBytes& adx) {
    const std::string in = ::testing::TempDir() + "/adxb_ref.adx", out = ::testing::TempDir() + "/adxb_ref.raw";
    EXPECT_TRUE(packWriteFile(in, adx));
    // The mono and the stereo pass both come through these file names, so -y has to let the tool
    // overwrite the earlier output.
    const std::string cmd = std::string(C9_FFMPEG_PATH) + " -nostdin -loglevel error -y -i '" + in + "' -f s16le '" + out + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    PackBytes raw;
    EXPECT_TRUE(packReadFile(out, raw));
    std::vector<int16_t> s(raw.size() / 2);
    for (size_t i = 0; i < s.size(); i++) s[i] = int16_t(uint16_t(raw[2 * i] | raw[2 * i + 1] << 8));
    return s;
}

// Decodes a whole stream in runs of at most `step` blocks through a ring.
std::vector<int16_t> decodeAll(const PackBytes& adx, int32_t ringSize, int32_t step) {
    // Each channel has its own stretch of ringSize + ADXB_RING_SLACK samples, channel 1 right
    // behind channel 0. Two are allocated even for mono, as the channel count is known only once
    // the header is decoded.
    std::vector<int16_t> ring(2 * size_t(ringSize + ADXB_RING_SLACK));
    Handle k(ring.data(), ringSize);
    const int32_t len = adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size()));
    EXPECT_GT(len, 0);
    const int32_t ch = adxbGetChannels(k.h), spb = adxbGetSamplesPerBlock(k.h), frame = 18 * ch;
    int32_t total = adxbGetTotalSamples(k.h), at = len, pos = 0;
    std::vector<int16_t> out;
    for (int guard = 0; total > 0 && guard < 100000; guard++) {
        const int32_t bytes = std::min(int32_t(adx.size()) - at, step * frame);
        adxbSetInput(k.h, adx.data() + at, bytes, pos, total);
        adxbStart(k.h);
        // The first call takes the run into its decoding stage, the second decodes the blocks and
        // finishes it.
        adxbExec(k.h);
        adxbExec(k.h);
        EXPECT_EQ(adxbGetStage(k.h), ADXB_STAGE_FINISHED);
        // Blocks are decoded whole, so the last one can bring more than the stream has left: with
        // 8 samples to go and 32 produced, 8 are kept.
        const int32_t n = std::min(adxbGetProducedSamples(k.h), total);
        EXPECT_GT(n, 0);
        if (n <= 0) break;
        for (int32_t i = 0; i < n; i++)
            for (int32_t c = 0; c < ch; c++)
                out.push_back(ring[size_t(c) * size_t(ringSize + ADXB_RING_SLACK) + size_t((pos + i) % ringSize)]);
        // Advance by what was consumed, not by what was offered: a run that crosses the ring's end
        // stops after that block and leaves the rest of its input for the next run.
        at += adxbGetConsumedBytes(k.h);
        pos = (pos + adxbGetProducedSamples(k.h)) % ringSize;
        total -= n;
        adxbAck(k.h);
        EXPECT_EQ(spb, 32);
    }
    return out;
}

TEST(Adxb, DecodesAsTheMovieToolDoesMonoAndStereo) {
    for (uint32_t channels : {1u, 2u}) {
        const PackBytes adx = tone(channels, 5000);
        std::vector<int16_t> want = reference(adx);
        // Checked before the resize, which would otherwise fill a short decode up with zeros.
        ASSERT_GE(want.size(), 5000u * channels);
        want.resize(5000u * channels);  // the movie tool plays the last block whole
        // A ring that is no multiple of a block, so runs end past its end and wrap.
        std::vector<int16_t> got = decodeAll(adx, 1000 + 5, 7);
        ASSERT_GE(got.size(), want.size());
        got.resize(want.size());  // the movie tool's header counts its padding block
        size_t first = 0;
        while (first < got.size() && got[first] == want[first]) first++;
        EXPECT_EQ(first, got.size()) << channels << " channels: the first sample that differs";
    }
}

TEST(Adxb, HeaderFieldsLoopAndInformationBlocks) {
    const PackBytes adx = tone(2, 3200, 3200);
    std::vector<int16_t> ring(2 * (320 + ADXB_RING_SLACK));
    Handle k(ring.data(), 320);
    const int32_t len = adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size()));
    // The second header reader supplies the offsets to expect, so the test need not know where the
    // encoder puts its data.
    AdxHeader g;
    ASSERT_TRUE(adxReadHeader(adx.data(), adx.size(), g));
    EXPECT_EQ(len, int32_t(g.dataStart));
    EXPECT_EQ(adxbGetHeaderLength(k.h), len);
    EXPECT_EQ(adxbGetChannels(k.h), 2);
    EXPECT_EQ(adxbGetSampleRate(k.h), 24000);
    EXPECT_EQ(adxbGetTotalSamples(k.h), 3200);
    EXPECT_EQ(adxbGetBlockSize(k.h), 18);
    EXPECT_EQ(adxbGetSamplesPerBlock(k.h), 32);
    EXPECT_EQ(adxbGetCutoff(k.h), 500);
    EXPECT_EQ(adxbGetBitsPerSample(k.h), 16);
    EXPECT_EQ(adxbGetLoopType(k.h), 1);
    EXPECT_EQ(adxbGetLoopStartSample(k.h), int32_t(g.loopStartSample));
    EXPECT_EQ(adxbGetLoopEndSample(k.h), 3200);
    EXPECT_EQ(adxbGetLoopStartByte(k.h), int32_t(g.loopStartByte));
    EXPECT_EQ(adxbGetLoopEndByte(k.h), int32_t(g.loopEndByte));
    EXPECT_EQ(adxbGetInfoSize(k.h), 0);
    EXPECT_EQ(adxbGetInfoPan(k.h, 0), -128);

    // One decode step of 10 stereo blocks consumes 360 bytes.
    adxbSetInput(k.h, adx.data() + len, 10 * 36, 0, 3200);
    adxbStart(k.h);
    adxbExec(k.h);
    EXPECT_EQ(adxbGetStage(k.h), ADXB_STAGE_DECODING);
    adxbExec(k.h);
    EXPECT_EQ(adxbGetConsumedBytes(k.h), 360);
    EXPECT_EQ(adxbGetProducedSamples(k.h), 320);

    // An information block after a loopless header.
    PackBytes info(36 + 32, 0);
    // Bytes 2 and 3 hold the data's offset less 4: 64 here, so the decoder must answer 68. 0x5DC0
    // is 24000 Hz and 0x01F4 the cutoff of 500.
    const uint8_t head[] = {0x80, 0x00, 0, 36 + 32 - 4, 3, 18, 4, 2, 0, 0, 0x5D, 0xC0, 0, 0, 0, 64, 0x01, 0xF4, 3, 0};
    std::copy(std::begin(head), std::end(head), info.begin());
    const uint8_t tag[] = {'A', 'I', 'N', 'F', 0, 0, 0, 20};
    std::copy(std::begin(tag), std::end(tag), info.begin() + 24);
    info[24 + 24] = 0x00, info[24 + 25] = 0x40;  // volume 64
    // 0xFFF0 is -16 only when read as a signed 16-bit number.
    info[24 + 26] = 0xFF, info[24 + 27] = 0xF0;  // pan -16
    info[24 + 28] = 0x00, info[24 + 29] = 0x10;  // pan 16
    Handle m(ring.data(), 320);
    EXPECT_EQ(adxbDecodeHeader(m.h, info.data(), int32_t(info.size())), 68);
    EXPECT_EQ(adxbGetInfoSize(m.h), 20);
    EXPECT_EQ(adxbGetInfoVolume(m.h), 64);
    EXPECT_EQ(adxbGetInfoPan(m.h, 0), -16);
    EXPECT_EQ(adxbGetInfoPan(m.h, 1), 16);
    EXPECT_EQ(adxbGetLoopType(m.h), 0);
}

TEST(Adxb, RefusesWhatItCannotRead) {
    std::vector<int16_t> ring(64 + ADXB_RING_SLACK);
    Handle k(ring.data(), 64);
    PackBytes adx = adxSilent(24000, 1, 64);
    // Each spoiled byte is put right before the next one is spoiled, so that a refusal has one
    // cause. A wrong signature and AHX data give -1; a header that is too short or has unusable
    // fields gives 0.
    adx[1] = 0x01;
    EXPECT_EQ(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), -1) << "0x8001 is no ADX header";
    adx[1] = 0x00;
    EXPECT_EQ(adxbDecodeHeader(k.h, adx.data(), 15), 0) << "shorter than its fixed fields";
    adx[4] = 5;
    EXPECT_EQ(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), -1) << "AHX";
    EXPECT_STREQ(adxbLastError(), "E1060101 ADXB_DecodeHeaderAdx: can't play AHX data by this handle");
    adx[4] = 3;
    adx[7] = 3;
    EXPECT_EQ(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), 0) << "three channels";
    adx[7] = 1;
    adx[6] = 0;
    EXPECT_EQ(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), 0) << "no bits per sample";
    // Output outside the ring, or no input, starts no run.
    adx[6] = 4;
    ASSERT_GT(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), 0);
    // The ring's places are 0 to 63, so 64 is the first one outside.
    adxbSetInput(k.h, adx.data() + 36, 36, 64, 64);
    adxbStart(k.h);
    adxbExec(k.h);
    EXPECT_EQ(adxbGetStage(k.h), ADXB_STAGE_WANTS_INPUT);
    adxbSetInput(k.h, nullptr, 36, 0, 64);
    // The run is still started, so only its input is renewed: a valid place this time, but no
    // data.
    adxbExec(k.h);
    EXPECT_EQ(adxbGetStage(k.h), ADXB_STAGE_WANTS_INPUT);
    adxbStop(k.h);
    EXPECT_EQ(adxbGetStage(k.h), ADXB_STAGE_IDLE);
}

TEST(Adxb, ARunPastTheRingsEndWrapsToItsStart) {
    // A stream of rising samples: block scale 1, every delta +1 on a zero
    // history makes the samples climb with the prediction.
    PackBytes adx = adxSilent(24000, 1, 64);
    for (size_t b = 0; b < 2; b++) {
        // The two mono blocks of 18 bytes follow the 36-byte header. Each 0x11 below holds two
        // 4-bit deltas, so 16 such bytes make 32 samples.
        adx[36 + 18 * b + 1] = 64;
        for (size_t i = 2; i < 18; i++) adx[36 + 18 * b + i] = 0x11;
    }
    const std::vector<int16_t> want = reference(adx);
    std::vector<int16_t> ring(59 + ADXB_RING_SLACK, 0);
    Handle k(ring.data(), 59);
    ASSERT_GT(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), 0);
    adxbSetInput(k.h, adx.data() + 36, 36, 32, 64);  // 27 samples of room: one block, 5 past the end
    adxbStart(k.h);
    adxbExec(k.h);
    adxbExec(k.h);
    ASSERT_EQ(adxbGetProducedSamples(k.h), 32);
    EXPECT_EQ(adxbGetConsumedBytes(k.h), 18);
    // Samples 0 to 26 fill places 32 to 58; sample 27 lands at 0 and sample 31 at 4. Place 5 must
    // therefore keep its zero.
    for (int i = 0; i < 32; i++) EXPECT_EQ(ring[size_t((32 + i) % 59)], want[size_t(i)]) << i;
    EXPECT_EQ(ring[5], 0) << "nothing else at the start";
}

// A version-4 header carries each channel's history: a silent first block
// then plays the prediction from it.
TEST(Adxb, VersionFourHistoryAndShortHeaders) {
    PackBytes adx(48 + 36, 0);
    const uint8_t head[] = {0x80, 0x00, 0, 44, 3, 18, 4, 2, 0, 0, 0x5D, 0xC0, 0, 0, 0, 32, 0x01, 0xF4, 4, 0};
    std::copy(std::begin(head), std::end(head), adx.begin());
    const int16_t hist[2][2] = {{1000, 900}, {-500, -400}};  // last, the one before, per channel
    for (int ch = 0; ch < 2; ch++) {
        // Bytes 24 to 27 take the last sample of both channels and bytes 28 to 31 the ones before,
        // high byte first.
        adx[24 + 2 * ch] = uint8_t(uint16_t(hist[ch][0]) >> 8), adx[25 + 2 * ch] = uint8_t(hist[ch][0]);
        adx[28 + 2 * ch] = uint8_t(uint16_t(hist[ch][1]) >> 8), adx[29 + 2 * ch] = uint8_t(hist[ch][1]);
    }
    std::vector<int16_t> ring(2 * (64 + ADXB_RING_SLACK));
    Handle k(ring.data(), 64);
    ASSERT_EQ(adxbDecodeHeader(k.h, adx.data(), int32_t(adx.size())), 48);
    adxbSetInput(k.h, adx.data() + 48, 36, 0, 32);
    adxbStart(k.h);
    adxbExec(k.h);
    adxbExec(k.h);
    ASSERT_EQ(adxbGetProducedSamples(k.h), 32);
    int32_t c[2];
    adxbCoefficients(500, 24000, c);
    // The block is all zeros, so its first sample is the prediction alone; the shift by 12 takes
    // off the coefficients' scale of 4096. Later samples would build on decoded ones.
    for (int ch = 0; ch < 2; ch++)
        EXPECT_EQ(ring[size_t(ch) * (64 + ADXB_RING_SLACK)], (c[0] * hist[ch][0] + c[1] * hist[ch][1]) >> 12) << ch;
    // The cutoff is read from an 18-byte header; an information block past
    // the header's own length is not.
    Handle m(ring.data(), 64);
    ASSERT_EQ(adxbDecodeHeader(m.h, adx.data(), 18), 48);
    EXPECT_EQ(adxbGetCutoff(m.h), 500);
    PackBytes late = adxSilent(24000, 1, 64);
    // The extra bytes give the buffer room for the whole information block, so that only the
    // header's length can rule it out.
    late.resize(late.size() + 64, 0);
    const uint8_t tag[] = {'A', 'I', 'N', 'F', 0, 0, 0, 20};
    std::copy(std::begin(tag), std::end(tag), late.begin() + 24);
    Handle n(ring.data(), 64);
    ASSERT_EQ(adxbDecodeHeader(n.h, late.data(), int32_t(late.size())), 36);
    EXPECT_EQ(adxbGetInfoSize(n.h), 0) << "the tag lies past the 36-byte header";
}

TEST(Adxb, NoHandleAnswersNothing) {
    adxbStart(nullptr);
    adxbStop(nullptr);
    adxbAck(nullptr);
    adxbExec(nullptr);
    adxbSetInput(nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(adxbDecodeHeader(nullptr, nullptr, 0), -1);
    EXPECT_EQ(adxbGetBlockSize(nullptr), 0);
    EXPECT_EQ(adxbGetChannels(nullptr), 0);
    EXPECT_EQ(adxbGetStage(nullptr), 0);
    EXPECT_EQ(adxbGetInfoPan(nullptr, 0), -128);
}

// The data checker's listening test passes a stream the movie tool made and
// names one the game cannot read.
TEST(Adxb, TheCheckerComparesWithTheMovieTool) {
    SoundCheckReport ok;
    soundCheckDecode(tone(2, 2000), C9_FFMPEG_PATH, ::testing::TempDir() + "/chk", "tone", ok);
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ok.problems.empty()) << ok.problems.front();
    EXPECT_EQ(ok.checks, 1);
    PackBytes bad = tone(1, 2000);
    bad[6] = 0;  // no bits per sample
    SoundCheckReport r;
    soundCheckDecode(bad, C9_FFMPEG_PATH, ::testing::TempDir() + "/chk", "tone", r);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0], "tone: the game's decoder reads nothing of it");
}

TEST(Adxb, ThirtyTwoHandles) {
    int16_t ring[64];
    std::vector<AdxbHandle*> hs;
    for (int i = 0; i < ADXB_HANDLES; i++) {
        hs.push_back(adxbCreate(ring, 32, 0, 0));
        ASSERT_NE(hs.back(), nullptr) << i;
    }
    EXPECT_EQ(adxbCreate(ring, 32, 0, 0), nullptr);
    adxbDestroy(hs[7]);
    // hs[7] is a live handle again after this, so the loop below destroys each handle once.
    EXPECT_EQ(adxbCreate(ring, 32, 0, 0), hs[7]) << "a freed handle is taken again";
    for (AdxbHandle* h : hs) adxbDestroy(h);
}

}  // namespace
