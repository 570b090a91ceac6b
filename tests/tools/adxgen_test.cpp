// ADX streams as the data generator writes them: the movie tool's decoder
// reads them back (silent ones as zeros, encoded ones close to their
// samples), and our loop block leaves the blocks as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "adxgen.h"

namespace {

// The path is a macro the build has to define, so without it this file does not compile. It is
// held as a std::string because decode() and the quote test join text to it.
const std::string kTool = C9_FFMPEG_PATH;

// Names are fixed within the temporary directory, so calls of decode() share their two files and
// must not overlap.
std::string scratch(const char* name) { return ::testing::TempDir() + "c9adx_" + name; }

// The movie tool's decoding of a stream: 16-bit samples, interleaved.
bool decode(const PackBytes& adx, std::vector<int16_t>& out) {
    const std::string in = scratch("in.adx"), raw = scratch("out.raw");
    if (!packWriteFile(in, adx)) return false;
    // Naming the input format keeps the tool from guessing it, -nostdin keeps it off the terminal,
    // and -y lets it write over an earlier output. The result is bare little-endian samples with
    // no header to skip.
    const std::string cmd = "'" + kTool + "' -nostdin -hide_banner -loglevel error -y -f adx -i '" + in + "' -f s16le '" + raw + "'";
    PackBytes bytes;
    // The output is read only after an exit status of 0, so a failed decoding gives false and an
    // empty sample list.
    const bool ok = std::system(cmd.c_str()) == 0 && packReadFile(raw, bytes);
    // Both files go even when decoding failed, so a later call cannot read this one's samples as
    // its own.
    std::remove(in.c_str());
    std::remove(raw.c_str());
    out.clear();
    // The low byte comes first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1. An odd byte at the
    // end is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) out.push_back(int16_t(uint16_t(bytes[i] | bytes[i + 1] << 8)));
    return ok;
}

// Channel 0 carries 440 Hz and channel 1 660 Hz, so swapped channels would show up as a large
// error. The peak of 12000 leaves room for a caller to double the samples without overflowing 16
// bits.
std::vector<int16_t> tone(uint32_t rate, uint32_t channels, uint32_t frames) {
    std::vector<int16_t> s;
    for (uint32_t i = 0; i < frames; i++)
        for (uint32_t c = 0; c < channels; c++) s.push_back(int16_t(12000 * std::sin(2 * M_PI * (440.0 + 220 * c) * i / rate)));
    return s;
}

}  // namespace

TEST(AdxGen, SilentStreamsDecodeToZeros) {
    struct Case {
        uint32_t rate, channels, samples, wantFrames;
    } cases[] = {{24000, 1, 6000, 6016}, {44100, 2, 64, 64}, {22050, 1, 1, 32}};
    // 6000 samples are 187.5 blocks of 32, so 188 blocks hold 6016 frames; 64 already fills two
    // blocks, and a single sample still takes a whole one.
    for (const Case& c : cases) {
        const PackBytes adx = adxSilent(c.rate, c.channels, c.samples);
        AdxHeader h;
        ASSERT_TRUE(adxReadHeader(adx.data(), adx.size(), h));
        EXPECT_EQ(h.samples, c.wantFrames) << "whole blocks of 32";
        EXPECT_EQ(h.channels, c.channels);
        std::vector<int16_t> pcm;
        ASSERT_TRUE(decode(adx, pcm)) << c.rate;
        EXPECT_EQ(pcm.size(), size_t(c.wantFrames) * c.channels) << c.rate;
        // ASSERT stops at the first sample that is not zero, where EXPECT could print thousands of
        // lines.
        for (int16_t s : pcm) ASSERT_EQ(s, 0);
    }
}

TEST(AdxGen, EncodedStreamsDecodeCloseToTheirSamplesAndLoopsKeepTheBlocks) {
    for (uint32_t channels : {1u, 2u}) {
        const std::vector<int16_t> pcm = tone(24000, channels, 4800);
        PackBytes plain, looped;
        std::string why;
        ASSERT_TRUE(adxEncode(kTool, scratch("enc"), pcm, 24000, channels, 0, 0, plain, &why)) << why;
        // The two encodings differ in their loop arguments alone, so a difference between the
        // decoded samples further down can only come from the loop.
        ASSERT_TRUE(adxEncode(kTool, scratch("enc"), pcm, 24000, channels, 1000, 4000, looped, &why)) << why;
        AdxHeader h;
        ASSERT_TRUE(adxReadHeader(looped.data(), looped.size(), h, &why)) << why;
        EXPECT_TRUE(h.looped);
        EXPECT_EQ(h.loopStartSample, 992u) << "rounded down to its block";
        EXPECT_EQ(h.loopEndSample, 4000u);
        // Eighteen bytes hold 32 samples of one channel. The start, 992 / 32, is block 31, which
        // lies 558 bytes into the data for mono and 1116 for stereo; the end, 4000 / 32, is
        // exactly 125 blocks.
        EXPECT_EQ(h.loopStartByte, h.dataStart + 31 * 18 * channels);
        EXPECT_EQ(h.loopEndByte, h.dataStart + 125 * 18 * channels);
        std::vector<int16_t> a, b;
        ASSERT_TRUE(decode(plain, a));
        ASSERT_TRUE(decode(looped, b));
        EXPECT_EQ(a, b) << channels << " channels: the loop block changes no sample";
        // The decoder may return more than was encoded, but fewer samples would send the loop
        // below past the end of a.
        ASSERT_GE(a.size(), pcm.size());
        double err = 0, sig = 0;
        for (size_t i = 0; i < pcm.size(); i++) err += std::pow(a[i] - pcm[i], 2), sig += std::pow(pcm[i], 2);
        // This is the signal's energy over the error's in decibels: 15 means about 32 times as
        // much. The coding loses detail, so equality cannot be asked for.
        EXPECT_GT(10 * std::log10(sig / err), 15.0) << channels << " channels decode close to the tone";
    }
}

// Streams encoded together decode as each does alone, whatever came before
// it, but for the encoder's rounding ringing on into the silence between.
TEST(AdxGen, StreamsEncodedTogetherDecodeAsEachAlone) {
    // The lengths meet the block size in three ways: 1000 is 31 blocks and 8 frames, 65 is two
    // blocks and one frame, and 64 is exactly two blocks.
    std::vector<int16_t> loud = tone(22050, 1, 1000), tail = tone(22050, 1, 65), block = tone(22050, 1, 64);
    for (int16_t& s : tail) s = int16_t(s * 2);  // ends loud, one frame into a block
    // The order matters: the doubled tail stops abruptly just before the next stream, where
    // anything carried over from it would be heard. The list holds pointers, so the vectors must
    // outlive the call.
    const std::vector<const std::vector<int16_t>*> in = {&tail, &loud, &block};
    std::vector<PackBytes> out;
    std::string why;
    ASSERT_TRUE(adxEncodeMany(kTool, scratch("many"), in, 22050, {false, true, false}, out, &why)) << why;
    ASSERT_EQ(out.size(), 3u);
    for (size_t i = 0; i < in.size(); i++) {
        AdxHeader h;
        ASSERT_TRUE(adxReadHeader(out[i].data(), out[i].size(), h, &why)) << why;
        EXPECT_EQ(h.samples, in[i]->size()) << i << ": exactly its frames";
        EXPECT_EQ(h.rate, 22050u);
        EXPECT_EQ(h.looped, i == 1) << i;
        if (h.looped) {
            EXPECT_EQ(h.loopEndSample, loud.size());
        }
        PackBytes alone;
        // The comparison copy has no loop even for the looped stream, since the test above shows
        // that a loop leaves the samples unchanged.
        ASSERT_TRUE(adxEncode(kTool, scratch("alone"), *in[i], 22050, 1, 0, 0, alone, &why)) << why;
        std::vector<int16_t> a, b;
        ASSERT_TRUE(decode(out[i], a));
        ASSERT_TRUE(decode(alone, b));
        // Without this, the resize below could lengthen b with zeros and compare the samples
        // against those. For the 65-frame stream b is cut back from whole blocks.
        ASSERT_GE(b.size(), a.size());
        b.resize(a.size());  // alone, the last block is padded past the frames
        double err = 0, sig = 0;
        int worst = 0;
        for (size_t k = 0; k < a.size(); k++) {
            err += std::pow(a[k] - b[k], 2), sig += std::pow(b[k], 2);
            worst = std::max(worst, std::abs(a[k] - b[k]));
        }
        // A single click can vanish in an energy ratio taken over 1000 samples, so the largest
        // difference is bounded as well.
        EXPECT_LT(worst, 400) << i;
        // Identical samples would divide by zero, and they need no further check. Otherwise 40 dB
        // asks for 10000 times more signal than error.
        if (err > 0) {
            EXPECT_GT(10 * std::log10(sig / err), 40.0) << i;
        }
    }
    std::vector<int16_t> none;
    // One empty stream makes the whole call fail, although the other could be encoded.
    EXPECT_FALSE(adxEncodeMany(kTool, scratch("many"), {&loud, &none}, 22050, {false, false}, out, &why));
    EXPECT_FALSE(adxEncodeMany(kTool, scratch("many"), {&loud}, 22050, {}, out, &why)) << "a flag per stream";
}

TEST(AdxGen, HeaderReaderRefusesWhatDoesNotFit) {
    // 320 frames are 10 blocks a channel, so the two channels hold 360 bytes of data; a cut to 300
    // bytes therefore falls inside the stream.
    const PackBytes good = adxSilent(24000, 2, 320);
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        size_t cut;
    } cases[] = {
        {"not 0x8000", 0, 0x81, 0},         {"data offset past the file", 2, 0xff, 0},
        {"the mark gone", 30, 'x', 0},     {"AHX blocks", 4, 5, 0},
        {"blocks of 16 bytes", 5, 16, 0},  {"8 bits", 6, 8, 0},
        {"three channels", 7, 3, 0},       {"no channel", 7, 0, 0},
        {"cut in its blocks", 0, 0x80, 300}, {"shorter than a header", 0, 0x80, 10},
    };
    AdxHeader h;
    ASSERT_TRUE(adxReadHeader(good.data(), good.size(), h));
    for (const Case& c : cases) {
        PackBytes b = good;
        // Changes go into a fresh copy, so faults do not add up. The two rows that cut the stream
        // write back the 0x80 already there, which leaves the length as their one fault.
        b[c.at] = c.value;
        if (c.cut) b.resize(c.cut);
        std::string why;
        EXPECT_FALSE(adxReadHeader(b.data(), b.size(), h, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Data that would start inside the fixed fields, mark and all.
    PackBytes early = good;
    early[3] = 16;  // data at 20
    // The mark is the six bytes just before the data, here 14 to 19. With it in place the mark
    // check has nothing to object to, and the refusal must come from where the data starts.
    std::memcpy(early.data() + 14, kAdxDataMark, 6);
    EXPECT_FALSE(adxReadHeader(early.data(), early.size(), h));
    // A loop block whose end lies past the stream.
    PackBytes looped = adxWithLoop(good, 0, 320);
    // Accepting the block unchanged first shows that the later refusal comes from the one altered
    // byte. The loop already runs to the last of the 320 frames.
    ASSERT_TRUE(adxReadHeader(looped.data(), looped.size(), h));
    looped[20 + 19] = 0xff;
    EXPECT_FALSE(adxReadHeader(looped.data(), looped.size(), h));
}

TEST(AdxGen, PathsWithAQuoteAreRefused) {
    // The paths go to the shell quoted: a quote in either would end the quoting.
    const std::vector<int16_t> pcm(320, 0);
    PackBytes out;
    std::string why;
    EXPECT_FALSE(adxEncode(kTool + "'", scratch("q"), pcm, 24000, 1, 0, 0, out, &why));
    // The exact text is compared because a tool that could not be run would also return false.
    EXPECT_EQ(why, "a path with a quote");
    EXPECT_FALSE(adxEncode(kTool, scratch("q'x"), pcm, 24000, 1, 0, 0, out, &why));
    EXPECT_EQ(why, "a path with a quote");
    // The same samples and settings pass with plain paths, so the quote was the reason for the
    // refusals above.
    EXPECT_TRUE(adxEncode(kTool, scratch("q"), pcm, 24000, 1, 0, 0, out, &why)) << why;
}
