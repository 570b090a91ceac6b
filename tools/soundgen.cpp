#include "soundgen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t kPrefix = 128;  // skipped by the driver: the generator's name goes there
constexpr double kPi = 3.14159265358979323846;

void put8(PackBytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v); }
void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = uint8_t(v >> (8 * i));
}
void tag(PackBytes& b, size_t at, const char* t) { std::memcpy(&b[at], t, 4); }

PackBytes withPrefix(const char* what) {
    PackBytes b(kPrefix, 0);
    std::strncpy(reinterpret_cast<char*>(b.data()), what, kPrefix - 1);
    return b;
}

// Deterministic noise: a 32-bit linear congruential step.
struct Noise {
    uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(int32_t(s)) / 2147483648.0f;
    }
};

int16_t sample16(double v) {
    if (v > 1.0) v = 1.0;
    if (v < -1.0) v = -1.0;
    return int16_t(std::lround(v * 30000.0));
}

// The sounds, by kind: 0 referee whistle, 1 crowd bed, 2 ball kick thump, 3 jingle note.
void synth(int kind, uint32_t seed, uint32_t rate, uint32_t count, int note, uint8_t* out) {
    Noise n{seed * 2654435761u + 1};
    double lowpass = 0.0, phase = 0.0;
    for (uint32_t i = 0; i < count; i++) {
        double t = double(i) / rate, v = 0.0;
        double end = double(count) / rate;
        switch (kind) {
            case 0: {  // a pea whistle: 2.9 kHz with a fast trill, attack and release
                double f = 2900.0 + 120.0 * std::sin(2 * kPi * 28.0 * t);
                phase += 2 * kPi * f / rate;
                double env = std::fmin(1.0, t / 0.02) * std::fmin(1.0, (end - t) / 0.05);
                v = 0.6 * env * std::sin(phase);
                break;
            }
            case 1: {  // crowd: low-passed noise with a slow swell
                lowpass += (n.next() - lowpass) * 0.08;
                v = 2.5 * lowpass * (0.7 + 0.3 * std::sin(2 * kPi * 0.4 * t));
                break;
            }
            case 2: {  // kick: a falling 90 Hz thump and a short noise click
                phase += 2 * kPi * (60.0 + 80.0 * std::exp(-t * 30.0)) / rate;
                v = 0.9 * std::exp(-t * 18.0) * std::sin(phase) + 0.3 * std::exp(-t * 200.0) * n.next();
                break;
            }
            default: {  // a bell-like note with two partials
                double f = 440.0 * std::pow(2.0, (note - 69) / 12.0);
                v = 0.5 * std::exp(-t * 3.0) * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t));
                break;
            }
        }
        int16_t s = sample16(v);
        out[2 * size_t(i)] = uint8_t(s);
        out[2 * size_t(i) + 1] = uint8_t(uint16_t(s) >> 8);
    }
}

// Which sound each wave of a bank holds; jingle notes climb a major scale.
int kindOf(int bank, int wave) {
    if (bank == 0) return wave == 0 ? 0 : wave == 1 ? 1 : wave == 2 ? 2 : 3;
    return wave < 3 ? 1 : wave % 4 == 0 ? 0 : wave % 4 == 1 ? 2 : wave % 4 == 2 ? 1 : 3;
}
int noteOf(int wave) {
    static const int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    return 60 + kScale[wave % 7] + 12 * ((wave / 7) % 2);
}

// Bank header layout: one program per wave, each with one split over every
// key, one sample set and one sample.
constexpr uint32_t kChunkHead = 16;
constexpr uint32_t kProgram = 12, kSplit = 20, kSet = 8, kSample = 44, kWaveInfo = 8;

uint32_t chunkSize(uint32_t count, uint32_t record) { return kChunkHead + count * 4 + count * record; }

// Writes a chunk's head: highest index and the offsets of its records.
void chunk(PackBytes& b, size_t at, uint32_t count, uint32_t record) {
    put32(b, at + 12, count - 1);
    for (uint32_t i = 0; i < count; i++) put32(b, at + kChunkHead + 4 * i, kChunkHead + count * 4 + i * record);
}

uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

}  // namespace

PackBytes soundgenBankHeader(int bank, const SoundgenBank& w, uint32_t nominalSize) {
    const SndWaveEntry* table = w.waves;
    const uint32_t n = w.count > 0 ? uint32_t(w.count) : 0;
    PackBytes b = withPrefix(bank == 0 ? "c9 soundgen bank00.hx" : "c9 soundgen bank01.hx");
    const size_t base = b.size();
    const uint32_t head = 64;
    const uint32_t programs = head, sets = programs + chunkSize(n, kProgram + kSplit), samples = sets + chunkSize(n, kSet),
                   infos = samples + chunkSize(n, kSample), end = infos + chunkSize(n, kWaveInfo);
    b.resize(base + end, 0);
    put32(b, base + 36, programs);
    put32(b, base + 40, sets);
    put32(b, base + 44, samples);
    put32(b, base + 48, infos);
    chunk(b, base + programs, n, kProgram + kSplit);
    chunk(b, base + sets, n, kSet);
    chunk(b, base + samples, n, kSample);
    chunk(b, base + infos, n, kWaveInfo);
    for (uint32_t i = 0; i < n; i++) {
        size_t p = base + programs + kChunkHead + n * 4 + i * (kProgram + kSplit);
        put32(b, p + 0, kProgram);  // its split table follows it
        put8(b, p + 4, 1);
        put8(b, p + 6, 127);
        put8(b, p + 7, 64);
        size_t sp = p + kProgram;
        put16(b, sp + 0, i);
        put8(b, sp + 2, 0);
        put8(b, sp + 4, 127);
        put16(b, sp + 6, 2 << 7);  // two semitones of bend each way
        put16(b, sp + 8, 2 << 7);
        put8(b, sp + 16, 127);
        put8(b, sp + 17, 64);
        size_t st = base + sets + kChunkHead + n * 4 + i * kSet;
        put8(b, st + 1, 0);
        put8(b, st + 2, 127);
        put8(b, st + 3, 1);
        put16(b, st + 4, i);
        size_t sm = base + samples + kChunkHead + n * 4 + i * kSample;
        int kind = kindOf(bank, int(i));
        put8(b, sm + 0, i);
        put8(b, sm + 2, 0);
        put8(b, sm + 4, 127);
        put8(b, sm + 11, kind == 3 ? uint32_t(noteOf(int(i))) : 60);
        put8(b, sm + 13, 64);
        put8(b, sm + 16, 127);
        put16(b, sm + 18, 0x00ff);  // linear attack at rate 0, decay rate 15, full sustain
        put16(b, sm + 20, 0x000a);  // sustain mode 0, linear release at rate 10
        put8(b, sm + 41, kind == 1 ? 0x04 : 0);  // the crowd goes to the reverb
        size_t wi = base + infos + kChunkHead + n * 4 + i * kWaveInfo;
        put16(b, wi + 4, table ? table[i].rate : 22050);
    }
    if (b.size() < nominalSize) b.resize(nominalSize, 0);
    return b;
}

PackBytes soundgenBankBody(int bank, const SoundgenBank& w) {
    const SndWaveEntry* table = w.waves;
    const int waves = table ? w.count : 0;
    uint32_t size = 0;
    for (int i = 0; i < waves; i++) size = std::max(size, table[i].offset + table[i].size);
    PackBytes b(size, 0);
    for (int i = 0; i < waves; i++)
        synth(kindOf(bank, i), uint32_t(bank * 100 + i), table[i].rate, table[i].size / 2, noteOf(i),
              b.data() + table[i].offset);
    return b;
}

PackBytes soundgenEffectTable(int table, uint32_t nominalSize) {
    static const char* const kNames[7] = {"00_SYSTEM.tx",  "01_PLAY.tx",    "02_CL_GAME.tx", "03_CM_GAME.tx",
                                          "04_CS_GAME.tx", "05_CZ_GAME.tx", "06_RDC_YAJI.tx"};
    PackBytes b = withPrefix(kNames[table]);
    const size_t base = b.size();
    b.resize(base + 16, 0);
    // Single notes: entries 0..7 play programs of bank 0 (menu blips on the jingle waves).
    for (uint32_t e = 0; e < 8; e++) {
        size_t at = b.size();
        b.resize(at + 32, 0);
        tag(b, at, "tvag");
        put32(b, at + 8, e);
        put8(b, at + 16, 3 + (e + uint32_t(table)) % 7);
        put8(b, at + 17, uint32_t(noteOf(int(e))));
        put8(b, at + 18, 100);
    }
    // A sequence at entry 8: a four-note jingle on one track.
    const uint8_t track[] = {
        0x00,                    // delta 0
        0xC6, 0x80,              // channel 0, another event at once
        0xC9, 0x83,              // program 3, another event at once
        60, 100, 24, 60, 0,      // note 60 on; after 24 steps off
        0x00, 64, 100, 24, 64, 0,  // 64
        0x00, 67, 100, 24, 67, 0,  // 67
        0x00, 72, 100, 48, 72, 0,  // 72, held twice as long
        0x00, 0xFF, 0x00,        // end of track
    };
    PackBytes seq(16 + 2 + sizeof track, 0);
    std::memcpy(seq.data(), "ZDT1", 4);
    put16(seq, 8, 0);
    put16(seq, 12, 1);
    put16(seq, 16, sizeof track);
    std::memcpy(seq.data() + 18, track, sizeof track);
    size_t at = b.size();
    b.resize(at + 32 + seq.size(), 0);
    tag(b, at, "tmid");
    put32(b, at + 4, uint32_t(24 + seq.size()));
    put32(b, at + 8, 8);
    put8(b, at + 16, 110);
    std::memcpy(&b[at + 32], seq.data(), seq.size());
    put32(b, base + 12, uint32_t(b.size() - base));
    if (b.size() < nominalSize) b.resize(nominalSize, 0);
    return b;
}

std::vector<SoundgenFile> soundgenBuild(const ResidentFileEntry* const entries[PRELOAD_FILES],
                                        const SoundgenBank banks[2]) {
    std::vector<SoundgenFile> files;
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = entries[i];
        PackBytes bytes = i < 7    ? soundgenEffectTable(i, e->nominalSize)
                          : i < 9 ? soundgenBankHeader(i - 7, banks[i - 7], e->nominalSize)
                                  : soundgenBankBody(i - 9, banks[i - 9]);
        files.push_back(SoundgenFile{e->name, e->fileId, std::move(bytes)});
    }
    return files;
}

bool soundgenReadBank(const uint8_t* file, size_t size, std::vector<SoundgenRegion>& out) {
    out.clear();
    if (!file || size < kPrefix + 52) return false;
    const uint8_t* h = file + kPrefix;
    const size_t n = size - kPrefix;
    auto inside = [n](uint64_t at, uint64_t len) { return at <= n && len <= n - at; };
    // A chunk's record i: its offset must lie inside the file.
    auto record = [&](uint32_t chunkAt, uint32_t i, uint32_t len, uint32_t* at) {
        if (!inside(chunkAt, 16)) return false;
        uint32_t highest = rd32(h + chunkAt + 12);
        if (i > highest || !inside(uint64_t(chunkAt) + 16 + uint64_t(i) * 4, 4)) return false;
        uint64_t r = uint64_t(chunkAt) + rd32(h + chunkAt + 16 + 4 * i);
        if (!inside(r, len)) return false;
        *at = uint32_t(r);
        return true;
    };
    const uint32_t programs = rd32(h + 36), sets = rd32(h + 40), samples = rd32(h + 44);
    if (!inside(programs, 16)) return false;
    const uint32_t highest = rd32(h + programs + 12);
    for (uint64_t p = 0; p <= highest; p++) {
        uint32_t pa;
        if (!record(programs, uint32_t(p), 10, &pa)) return false;
        uint64_t splits = uint64_t(pa) + rd32(h + pa);
        uint32_t count = h[pa + 4];
        if (!inside(splits, uint64_t(count) * 20)) return false;
        for (uint32_t s = 0; s < count; s++) {
            uint32_t set;
            if (!record(sets, rd16(h + splits + 20 * s), 4, &set)) return false;
            uint32_t inSet = h[set + 3];
            if (!inside(uint64_t(set) + 4, uint64_t(inSet) * 2)) return false;
            for (uint32_t k = 0; k < inSet; k++) {
                uint32_t sa;
                if (!record(samples, rd16(h + set + 4 + 2 * k), 42, &sa)) return false;
                out.push_back(SoundgenRegion{uint32_t(p), h[sa], h[sa + 11]});
            }
        }
    }
    return true;
}
