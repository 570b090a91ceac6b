/*
 * Builds, cuts and loops ADX streams held in memory. Encoding passes through files: adxEncode
 * writes raw samples, runs the movie tool on them and reads its output back, while adxSilent needs
 * no tool. adxEncodeMany joins its streams into one, encodes that once, cuts the result apart with
 * adxSlice and gives each looping part its loop with adxWithLoop. Those two never decode: they
 * check the input with adxReadHeader, copy whole blocks and write a new header in front.
 */
#include "adxgen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A block is 2 bytes of scale and 16 bytes of 4-bit samples for one channel: (18 * 8 - 16) / 4 =
// 32 samples.
constexpr uint32_t kBlock = 18, kBits = 4, kBlockSamples = (kBlock * 8 - 16) / kBits;  // 32
constexpr uint32_t kVersion = 3;
// The loop fields fill bytes 20 to 43 and the mark bytes 58 to 63. In a version-3 header the
// reader looks for a loop only when the data starts at 20 + 24 + 6 = 50 or later, so a 36-byte
// header reads as unlooped.
constexpr uint32_t kLoopBlockAt = 20, kLoopedDataStart = 64;  // our looped header: fields, then the mark

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xffff);
}

bool fail(std::string* why, const char* what) {
    if (why) *why = what;
    return false;
}

// The fixed fields of a version-3 header whose data starts at dataStart.
PackBytes header(uint32_t dataStart, uint32_t rate, uint32_t channels, uint32_t samples) {
    PackBytes b(dataStart, 0);
    put16(b, 0, 0x8000);
    put16(b, 2, dataStart - 4);
    b[4] = 3;  // linear-prediction ADX
    b[5] = kBlock;
    b[6] = kBits;
    b[7] = uint8_t(channels);
    put32(b, 8, rate);
    put32(b, 12, samples);
    put16(b, 16, 500);  // cutoff frequency
    b[18] = kVersion;
    std::memcpy(&b[dataStart - 6], kAdxDataMark, 6);
    return b;
}

// A quote inside s would end the quoting early, so adxEncode refuses such paths before it builds
// the command.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

// The format's mark before the data, which decoders look for.
const uint8_t kAdxDataMark[6] = {0x28, 0x63, 0x29, 0x43, 0x52, 0x49};

bool adxReadHeader(const uint8_t* p, size_t size, AdxHeader& h, std::string* why) {
    h = AdxHeader{};
    if (!p || size < 20) return fail(why, "shorter than an ADX header");
    if (be16(p) != 0x8000) return fail(why, "does not begin with 0x8000");
    h.dataStart = be16(p + 2) + 4;
    // This must come before the mark is compared: it keeps those six bytes inside the buffer and
    // behind the first 20 bytes of fields.
    if (h.dataStart > size || h.dataStart < 20 + 6) return fail(why, "data offset outside the file");
    if (std::memcmp(p + h.dataStart - 6, kAdxDataMark, 6) != 0) return fail(why, "no mark before the data");
    h.blockSize = p[5];
    h.bits = p[6];
    h.channels = p[7];
    h.rate = be32(p + 8);
    h.samples = be32(p + 12);
    h.version = p[18];
    if (p[4] >= 5) return fail(why, "not ADX blocks");
    if (h.blockSize != kBlock || h.bits != kBits) return fail(why, "not 18-byte blocks of 4 bits");
    if (h.channels < 1 || h.channels > 2) return fail(why, "not 1 or 2 channels");
    if (h.rate == 0) return fail(why, "sample rate 0");
    // 64 bits, so that rounding up cannot wrap for a sample count near the top of 32 bits. 33
    // stereo frames take 2 blocks a channel, 72 bytes.
    const uint64_t blocks = (uint64_t(h.samples) + kBlockSamples - 1) / kBlockSamples;
    if (h.dataStart + blocks * kBlock * h.channels > size) return fail(why, "its blocks run past the end of the file");
    const uint32_t loopAt = h.version >= 4 ? 32 : kLoopBlockAt;
    if (h.dataStart >= loopAt + 24 + 6 && be16(p + loopAt + 2) == 1) {
        h.looped = true;
        h.loopStartSample = be32(p + loopAt + 8);
        h.loopStartByte = be32(p + loopAt + 12);
        h.loopEndSample = be32(p + loopAt + 16);
        h.loopEndByte = be32(p + loopAt + 20);
        if (h.loopStartSample >= h.loopEndSample || h.loopEndSample > h.samples) return fail(why, "loop outside the stream");
        if (h.loopStartByte < h.dataStart || h.loopEndByte > size || h.loopStartByte >= h.loopEndByte)
            return fail(why, "loop bytes outside the data");
    }
    return true;
}

PackBytes adxSilent(uint32_t rate, uint32_t channels, uint32_t samples) {
    // Rounded up to whole blocks, and the header says so too: 33 samples give a stream of 64.
    const uint32_t blocks = (samples + kBlockSamples - 1) / kBlockSamples;
    PackBytes b = header(36, rate, channels, blocks * kBlockSamples);
    b.resize(b.size() + size_t(blocks) * kBlock * channels, 0);  // scale 0: every sample 0
    return b;
}

PackBytes adxSlice(const PackBytes& adx, uint32_t first, uint32_t count) {
    AdxHeader h;
    // first >= h.samples is tested before the subtraction, which would otherwise wrap. count need
    // not fill its last block: 40 frames copy 2 blocks and the new header still says 40.
    if (!adxReadHeader(adx.data(), adx.size(), h) || first % kBlockSamples || count == 0 || first >= h.samples ||
        count > h.samples - first)
        return {};
    const uint32_t frameBytes = kBlock * h.channels, blocks = (count + kBlockSamples - 1) / kBlockSamples;
    PackBytes b = header(36, h.rate, h.channels, count);
    std::memcpy(b.data() + 4, adx.data() + 4, 8);  // type, block, bits, channels, rate as encoded
    put32(b, 12, count);
    std::memcpy(b.data() + 16, adx.data() + 16, 2);  // cutoff
    const size_t from = h.dataStart + size_t(first / kBlockSamples) * frameBytes;
    b.insert(b.end(), adx.begin() + long(from), adx.begin() + long(from + size_t(blocks) * frameBytes));
    return b;
}

PackBytes adxWithLoop(const PackBytes& adx, uint32_t start, uint32_t end) {
    AdxHeader h;
    if (!adxReadHeader(adx.data(), adx.size(), h)) return adx;
    // The loop must begin where a block does, so start 40 becomes 32. An end past the stream is
    // pulled back; a range left empty returns the input unchanged.
    start = start / kBlockSamples * kBlockSamples;
    end = std::min(end, h.samples);
    if (start >= end) return adx;
    PackBytes b = header(kLoopedDataStart, h.rate, h.channels, h.samples);
    // Stops short of byte 18, so the version stays 3 and adxReadHeader looks for the loop at byte
    // 20, whatever version the encoder wrote.
    std::memcpy(b.data() + 4, adx.data() + 4, 14);  // type, block, bits, channels, rate, samples, cutoff as encoded
    const uint32_t frameBytes = kBlock * h.channels;
    put16(b, kLoopBlockAt, 0);
    put16(b, kLoopBlockAt + 2, 1);
    put32(b, kLoopBlockAt + 4, 1);
    put32(b, kLoopBlockAt + 8, start);
    put32(b, kLoopBlockAt + 12, kLoopedDataStart + start / kBlockSamples * frameBytes);
    put32(b, kLoopBlockAt + 16, end);
    // The byte end is rounded up to a block while the sample end stays exact: end 40 in mono gives
    // 64 + 2 * 18 = 100.
    put32(b, kLoopBlockAt + 20, kLoopedDataStart + (end + kBlockSamples - 1) / kBlockSamples * frameBytes);
    b.insert(b.end(), adx.begin() + h.dataStart, adx.end());
    return b;
}

bool adxEncode(const std::string& tool, const std::string& work, const std::vector<int16_t>& pcm, uint32_t rate,
               uint32_t channels, uint32_t loopStart, uint32_t loopEnd, PackBytes& out, std::string* why) {
    if (tool.find('\'') != std::string::npos || work.find('\'') != std::string::npos)
        return fail(why, "a path with a quote");
    if (channels < 1 || channels > 2 || pcm.empty()) return fail(why, "no samples");
    const std::string raw = work + ".raw", adx = work + ".adx";
    PackBytes bytes(pcm.size() * 2);
    // Low byte first by hand, to match s16le on a host of either byte order.
    for (size_t i = 0; i < pcm.size(); i++) {
        bytes[2 * i] = uint8_t(pcm[i]);
        bytes[2 * i + 1] = uint8_t(uint16_t(pcm[i]) >> 8);
    }
    if (!packWriteFile(raw, bytes)) return fail(why, "cannot write the samples");
    const std::string cmd = quoted(tool) + " -nostdin -hide_banner -loglevel error -y -f s16le -ar " + std::to_string(rate) +
                            " -ac " + std::to_string(channels) + " -i " + quoted(raw) + " -c:a adpcm_adx -f adx " +
                            quoted(adx);
    const int rc = std::system(cmd.c_str());
    std::remove(raw.c_str());
    PackBytes encoded;
    const bool read = rc == 0 && packReadFile(adx, encoded);
    std::remove(adx.c_str());
    if (!read) return fail(why, "the movie tool did not encode the stream");
    out = loopEnd > loopStart ? adxWithLoop(encoded, loopStart, loopEnd) : encoded;
    return true;
}

bool adxEncodeMany(const std::string& tool, const std::string& work, const std::vector<const std::vector<int16_t>*>& pcms,
                   uint32_t rate, const std::vector<bool>& loops, std::vector<PackBytes>& out, std::string* why) {
    constexpr uint32_t kGap = 2 * kBlockSamples;
    if (loops.size() != pcms.size()) return fail(why, "a loop flag per stream");
    std::vector<int16_t> all;
    std::vector<uint32_t> at;
    for (const std::vector<int16_t>* p : pcms) {
        if (!p || p->empty()) return fail(why, "a stream without samples");
        all.resize(all.size() + kGap, 0);
        // Offsets stay multiples of 32, as adxSlice needs: for two streams of 40 samples, the
        // first lies at 64 and is padded to 128, and after a gap of 64 the second lies at 192.
        at.push_back(uint32_t(all.size()));
        all.insert(all.end(), p->begin(), p->end());
        all.resize((all.size() + kBlockSamples - 1) / kBlockSamples * kBlockSamples, 0);
    }
    all.resize(all.size() + kGap, 0);
    PackBytes one;
    if (!adxEncode(tool, work, all, rate, 1, 0, 0, one, why)) return false;
    out.assign(pcms.size(), PackBytes());
    for (size_t i = 0; i < pcms.size(); i++) {
        const uint32_t n = uint32_t(pcms[i]->size());
        // n is the length before padding, so the part ends, and loops, at its last real sample.
        PackBytes cut = adxSlice(one, at[i], n);
        if (cut.empty()) return fail(why, "the encoded stream is shorter than its parts");
        out[i] = loops[i] ? adxWithLoop(cut, 0, n) : std::move(cut);
    }
    return true;
}
