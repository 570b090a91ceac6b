// A bank header file laid out by hand for the driver's tests: programs of
// splits of sample sets, each field where the driver reads it, behind the
// file's 128-byte prefix. Rates go in the wave-information chunk by wave.
#pragma once
#include <cstdint>
#include <vector>

// Flattens nested programs, splits and samples into one little-endian byte image. A first pass
// only gathers record sizes, from which four chunks (programs, sets, samples, wave information)
// are laid end to end with their offset tables. A second pass walks the same nesting and fills the
// records through those offsets, so both passes must keep the same order. A sample names its rate
// by wave index, which is not checked against the rates given.
struct TestBankSample {
    int wave, baseNote;
    uint16_t envelope1 = 0x00ff, envelope2 = 0x0002;
    int detune = 0, volume = 127, pan = 64, attributes = 0, lowVelocity = 0, highVelocity = 127;
};
struct TestBankSplit {
    std::vector<TestBankSample> samples;
    int lowKey = 0, highKey = 127, volume = 127, pan = 64, transpose = 0, detune = 0;
    int bendDown = 2 << 7, bendUp = 2 << 7;
    int setLowVelocity = 0, setHighVelocity = 127;
};
struct TestBankProgram {
    std::vector<TestBankSplit> splits;
    int volume = 127, pan = 64, transpose = 0, detune = 0;
};

inline std::vector<uint8_t> testBankHeader(const std::vector<TestBankProgram>& programs, const std::vector<uint32_t>& rates) {
    std::vector<uint8_t> b(128 + 64, 0);
    // Offsets count from the end of the prefix. The buffer grows with zeros on demand and may
    // move, so the code holds offsets, not pointers. Only the low 8 bits are kept: a detune of -1
    // becomes 0xff.
    auto put8 = [&](size_t at, uint32_t v) {
        if (b.size() < 128 + at + 1) b.resize(128 + at + 1, 0);
        b[128 + at] = uint8_t(v);
    };
    auto put16 = [&](size_t at, uint32_t v) { put8(at, v & 0xff), put8(at + 1, v >> 8 & 0xff); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xffff), put16(at + 2, v >> 16); };
    // Chunks: a 16-byte head, the offsets, then the records.
    auto chunk = [&](size_t at, const std::vector<uint32_t>& sizes) {
        // The last index, not the count: two 32-byte records store 1, get offsets 24 and 56, and
        // the next chunk starts 88 bytes on.
        put32(at + 12, uint32_t(sizes.size() - 1));
        size_t rec = 16 + 4 * sizes.size();
        for (size_t i = 0; i < sizes.size(); i++) put32(at + 16 + 4 * i, uint32_t(rec)), rec += sizes[i];
        return at + rec;
    };
    // One information record even without rates, since an empty list would store 0xffffffff as its
    // last index.
    std::vector<uint32_t> programSizes, setSizes, sampleSizes, infoSizes(rates.size() ? rates.size() : 1, 8);
    for (const TestBankProgram& p : programs) {
        programSizes.push_back(12 + 20 * uint32_t(p.splits.size()));
        for (const TestBankSplit& s : p.splits) {
            setSizes.push_back(4 + 2 * uint32_t(s.samples.size()) + 2);
            for (size_t k = 0; k < s.samples.size(); k++) sampleSizes.push_back(44);
        }
    }
    // One program with one split and one sample puts the chunks at 64, 116, 144 and 208.
    const size_t progAt = 64, setAt = chunk(progAt, programSizes), sampleAt = chunk(setAt, setSizes),
                 infoAt = chunk(sampleAt, sampleSizes);
    chunk(infoAt, infoSizes);
    put32(36, uint32_t(progAt)), put32(40, uint32_t(setAt)), put32(44, uint32_t(sampleAt)), put32(48, uint32_t(infoAt));
    // Reads only the low 16 bits of the stored offset, so a record must start within 64 KiB of its
    // chunk, already laid out.
    auto recordAt = [&](size_t chunkAt, size_t i) { return chunkAt + (b[128 + chunkAt + 16 + 4 * i] | b[128 + chunkAt + 17 + 4 * i] << 8); };
    // These run on across programs: two splits, then one, take sets 0, 1 and 2.
    size_t set = 0, sample = 0;
    for (size_t p = 0; p < programs.size(); p++) {
        const TestBankProgram& pr = programs[p];
        const size_t pa = recordAt(progAt, p);
        // The 12 is the distance from the record to its first split; the split count has one byte,
        // so 255 at most.
        put32(pa, 12), put8(pa + 4, uint32_t(pr.splits.size())), put8(pa + 6, uint32_t(pr.volume)), put8(pa + 7, uint32_t(pr.pan));
        put8(pa + 8, uint32_t(pr.transpose)), put8(pa + 9, uint32_t(pr.detune));
        for (size_t s = 0; s < pr.splits.size(); s++, set++) {
            const TestBankSplit& sp = pr.splits[s];
            const size_t sa = pa + 12 + 20 * s;
            put16(sa, uint32_t(set)), put8(sa + 2, uint32_t(sp.lowKey)), put8(sa + 4, uint32_t(sp.highKey));
            put16(sa + 6, uint32_t(sp.bendDown)), put16(sa + 8, uint32_t(sp.bendUp));
            put8(sa + 16, uint32_t(sp.volume)), put8(sa + 17, uint32_t(sp.pan)), put8(sa + 18, uint32_t(sp.transpose));
            put8(sa + 19, uint32_t(sp.detune));
            const size_t st = recordAt(setAt, set);
            put8(st + 1, uint32_t(sp.setLowVelocity)), put8(st + 2, uint32_t(sp.setHighVelocity));
            put8(st + 3, uint32_t(sp.samples.size()));
            for (size_t k = 0; k < sp.samples.size(); k++, sample++) {
                const TestBankSample& sm = sp.samples[k];
                put16(st + 4 + 2 * k, uint32_t(sample));
                const size_t ma = recordAt(sampleAt, sample);
                put8(ma, uint32_t(sm.wave)), put8(ma + 2, uint32_t(sm.lowVelocity)), put8(ma + 4, uint32_t(sm.highVelocity));
                put8(ma + 11, uint32_t(sm.baseNote)), put8(ma + 12, uint32_t(sm.detune)), put8(ma + 13, uint32_t(sm.pan));
                put8(ma + 16, uint32_t(sm.volume)), put16(ma + 18, sm.envelope1), put16(ma + 20, sm.envelope2);
                put8(ma + 41, uint32_t(sm.attributes));
            }
        }
    }
    // A rate keeps 16 bits: 44100 fits, 65536 would read as 0.
    for (size_t w = 0; w < rates.size(); w++) put16(recordAt(infoAt, w) + 4, rates[w]);
    return b;
}
