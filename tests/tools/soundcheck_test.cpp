// The sound data checker: the generated files pass it, and each kind of
// fault a wave, a bank, an effect table, the variation table or a stream can
// carry is reported by what it names. Then the generated waves as a listener
// judges them: where their energy lies and how they rise and fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "adxgen.h"
#include "runtime/preload.h"
#include "sound/sndtables.h"
#include "soundcheck.h"
#include "soundgen.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;
// Ids of the variation table and of one silent stream, both keyed into the same map as the
// resident files so that a case can damage them by name.
constexpr uint32_t kVariations = 0x12340, kSilent = 0x12351;

// Builds the whole file set once, on first use, and hands every test the same const map. A test
// that wants to damage a file must work on its own copy, as the fault cases do.
const Files& generated() {
    static const Files files = [] {
        const ResidentFileEntry* entries[PRELOAD_FILES];
        for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
        const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
        Files f;
        for (SoundgenFile& g : soundgenBuild(entries, banks)) f[g.fileId] = g.bytes;
        f[kVariations] = soundgenVariationFile();
        f[0x12331] = adxSilent(24000, 1, 6000);
        f[kSilent] = adxSilent(24000, 1, 6000);
        return f;
    }();
    return files;
}
uint32_t entryId(int i) { return sysPreloadEntry(i)->fileId; }

// Reads a little-endian word byte by byte, so the address needs no alignment and the result does
// not depend on the host.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void wr32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}

// The chunk of an effect table (prefix included) at an entry index.
uint8_t* chunkOf(PackBytes& f, uint32_t index) {
    // The table proper starts after a 128-byte prefix. Its word at 12 is the end of the chunks,
    // counted from the table's start, and the first chunk follows a 16-byte head.
    uint8_t* t = f.data() + 128;
    for (uint32_t at = 16; at + 8 <= rd32(t + 12);) {
        uint8_t* c = t + at;
        if (rd32(c + 8) == index) return c;
        // A "tvag" chunk has a fixed size of 32 bytes. Any other kind gives the length of its body
        // at offset 4, to which the 8 bytes of tag and length are added.
        at += std::memcmp(c, "tvag", 4) == 0 ? 32 : 8 + rd32(c + 4);
    }
    // No chunk carries the index. The callers use the pointer at once, so the index they pass must
    // exist in the generated table.
    return nullptr;
}
// The first track of a sequence chunk.
uint8_t* trackOf(uint8_t* chunk, uint32_t* length) {
    // A sequence chunk has 32 bytes of its own before the sequence. The sequence holds its track
    // count at 12 and a two-byte length for each track from 16 on.
    uint8_t* seq = chunk + 32;
    const uint32_t tracks = seq[12] | seq[13] << 8;
    *length = seq[16] | seq[17] << 8;
    // The events start after the length list: with one track that is 16 + 2 = 18 bytes into the
    // sequence, with three tracks 22.
    return seq + 16 + 2 * tracks;
}
// Looks an effect up by name, passing over rows whose id is 0. An unknown name gives the table's
// first row, not an error, so a misspelt name in a case quietly aims at another effect.
const SndIdRow& row(const char* name) {
    for (const SndIdRow& r : sndIdTable)
        if (std::strcmp(r.name, name) == 0 && r.id) return r;
    return sndIdTable[0];
}
// Bits 18 to 20 of an id select its effect table. For 0x8C040018 the shift gives 0x2301 and the
// mask leaves 1; for 0x84087851 it leaves 2. The reference points into the map given, so writing
// through it changes that copy.
PackBytes& tableOf(Files& f, const char* name) {
    return f[entryId(soundgenTableOfSelector((row(name).id >> 18) & 7))];
}

// True if the part occurs anywhere in one of the lines, so a case needs to quote only the telling
// piece of a message.
bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace

TEST(SoundCheck, GeneratedFilesPass) {
    SoundCheckReport r;
    soundCheckResident(generated(), r);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_TRUE(r.missing.empty()) << r.missing.front();
    // A clean report could also come from a checker that looked at next to nothing; the count
    // rules that out.
    EXPECT_GT(r.checks, 1000);
}

// Each case damages one thing in a fresh copy of the good files and gives a piece of the text that
// the report must contain. The ids in those texts are the ones the effect names have in the id
// table, so a changed id means a changed text here.
TEST(SoundCheck, EachFaultIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Files&)> spoil;
        const char* named;  // in a problem or a missing line
    } cases[] = {
        {"a resident file missing", [](Files& f) { f.erase(entryId(8)); }, "bank01.hx"},
        {"a bank body cut short", [](Files& f) { f[entryId(10)].resize(100000); }, "bank01.bx holds 100000 bytes"},
        {"a silent wave",
         [](Files& f) {
             // The wave's offset and size count bytes in the bank's body, which is a file of its
             // own (entry 10). The header stays whole, so only the samples are at fault.
             const SndWaveEntry& w = sndBank1Waves[19];
             std::fill_n(f[entryId(10)].begin() + w.offset, w.size, 0);
         },
         "bank01 wave 19 is silent"},
        {"a bank header cut", [](Files& f) { f[entryId(7)].resize(200); }, "bank00.hx: a record outside"},
        {"an effect table past its buffer", [](Files& f) { f[entryId(1)].resize(sysPreloadEntry(1)->nominalSize + 1); },
         "01_PLAY.tx: 14337 bytes"},
        {"an id without its chunk",
         [](Files& f) { wr32(chunkOf(tableOf(f, "SD_SE_KOE_02"), 0x18) + 8, 0x3ff); }, "SD_SE_KOE_02 0x8C040018: no chunk"},
        {"two chunks for one entry",
         [](Files& f) { wr32(chunkOf(tableOf(f, "SD_SE_KOE_02"), 0x18) + 8, 0x17); }, "two chunks for entry 23"},
        {"a note for a sequence effect",
         [](Files& f) { std::memcpy(chunkOf(tableOf(f, "SD_CL_GOAL_01"), 0x51), "tvag", 4); }, "SD_CL_GOAL_01"},
        {"a note's program past its bank",
         [](Files& f) { chunkOf(tableOf(f, "SD_SE_KOE_01"), 0x17)[16] = 75; }, "SD_SE_KOE_01 0x8C040017: program 75"},
        {"a sequence's program past its bank",
         [](Files& f) {
             uint32_t len;
             uint8_t* t = trackOf(chunkOf(tableOf(f, "SD_DECIDE"), 0), &len);
             // Gives each 0xC9 event program 10. The top bit of the program byte is kept, because
             // it tells the reader that another event follows without a delta; losing it would
             // break the track in a different way.
             for (uint32_t i = 0; i < len; i++)
                 if (t[i] == 0xC9) t[i + 1] = uint8_t((t[i + 1] & 0x80) | 10);
         },
         "SD_DECIDE 0x84008400 track 0: program 10"},
        {"a track without its end",
         [](Files& f) {
             uint32_t len;
             uint8_t* t = trackOf(chunkOf(tableOf(f, "SD_CL_GOAL_01"), 0x51), &len);
             // A track closes with 0xFF and one more byte, so its end mark is the last byte but
             // one.
             t[len - 2] = 0;
         },
         "SD_CL_GOAL_01 0x84087851 track 0 does not end"},
        {"a loop body without a delta",
         [](Files& f) {
             uint32_t len;
             uint8_t* t = trackOf(chunkOf(tableOf(f, "SD_CM_NORM_01"), 0x65), &len);
             // delta 0, channel, program, loop start, the note (bytes 7-8), then its delta: made 0
             uint32_t i = 9;
             // The delta is zeroed without changing its length: bytes with the top bit set become
             // 0x80 and the last one 0. A delta of 0x81 0x10 turns into 0x80 0x00, so later events
             // stay in place and the track's stated length still holds.
             for (; i < len && t[i] & 0x80; i++) t[i] = 0x80;
             t[i] = 0;
         },
         "SD_CM_NORM_01 0x86107865 track 0: a loop body without a delta"},
        {"a held effect that does not loop",
         [](Files& f) {
             uint32_t len;
             uint8_t* t = trackOf(chunkOf(tableOf(f, "SD_SE_AME_01"), 0x28), &len);
             // Controller 99 with value 30 marks the loop's end. Value 31 takes the mark away
             // while the top bit stays, so 0x9E becomes 0x9F and the events after it still parse.
             for (uint32_t i = 0; i + 1 < len; i++)
                 if (t[i] == (0x80 | 99) && (t[i + 1] & 0x7f) == 30) t[i + 1] = uint8_t((t[i + 1] & 0x80) | 31);
         },
         "SD_SE_AME_01 0x86047828: a held effect whose sequence does not loop"},
        {"a variation record with nine sub-records", [](Files& f) { f[kVariations][4] = 9; }, "variation record 0: 9 sub-records"},
        {"a variation calling an unknown id", [](Files& f) { wr32(f[kVariations].data() + 16, 0x8C04FFFF); },
         "id 0x8C04FFFF is in no table"},
        {"a variation record of no sequence", [](Files& f) { wr32(f[kVariations].data(), row("SD_SE_KOE_01").id); },
         "variation record 0: 0x8C040017 is not a known sequence"},
        {"a variation header byte out of range", [](Files& f) { f[kVariations][8 + 2] = 16; }, "a header byte out of its range"},
        {"the variation table cut", [](Files& f) { f[kVariations].resize(584 * 35); }, "variation table: 20440 bytes"},
        {"the variation table missing", [](Files& f) { f.erase(kVariations); }, "variation table (file 0x00012340)"},
        {"a stream that is not ADX", [](Files& f) { f[kSilent][0] = 0x81; }, "stream 0x00012351: does not begin with 0x8000"},
        {"a stream cut inside its blocks", [](Files& f) { f[kSilent].resize(200); }, "blocks run past the end"},
    };
    for (const Case& c : cases) {
        // A copy for each case, so that the faults do not add up and the shared files stay good
        // for the other tests.
        Files f = generated();
        c.spoil(f);
        SoundCheckReport r;
        soundCheckResident(f, r);
        // A fault may be reported as a problem or as something missing, and either list will do.
        // Further reports caused by the same damage do not fail the case.
        EXPECT_TRUE(mentions(r.problems, c.named) || mentions(r.missing, c.named))
            << c.what << ": nothing names \"" << c.named << "\" ("
            << (r.problems.empty() ? (r.missing.empty() ? "no report" : r.missing.front()) : r.problems.front()) << ")";
    }
}

// Feeds the sequence reader a whole 32-byte sequence and three cut ones. The head takes 18 bytes,
// the last two being the track's length of 14, and the 14 bytes of events follow.
TEST(SoundCheck, SequenceReaderStaysInsideItsBytes) {
    // delta 0; program 3 (another event follows); loop start; note; delta 16; note off; loop end; end
    const uint8_t good[] = {'Z', 'D', 'T', '1', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 14, 0,
                            0, 0xC9, 0x83, 0xE3, 0x94, 60, 100, 16, 60, 0x80, 0xE3, 0x9E, 0xFF, 0};
    // Cut at 25, the bytes stop after the note's velocity, where a delta should come. Cut at 17,
    // they stop between the two bytes of the track's length.
    struct Case {
        const char* what;
        size_t cut;
        bool ok;
    } cases[] = {{"whole", sizeof good, true}, {"without its skipped byte", sizeof good - 1, false},
                 {"cut in its events", 25, false}, {"cut in its head", 17, false}};
    for (const Case& c : cases) {
        SoundCheckReport r;
        // The copy holds exactly the bytes of the cut, so anything read beyond them lies outside
        // the vector's contents.
        std::vector<uint8_t> seq(good, good + c.cut);
        // With the length lowered from 14 to 13 it agrees with the bytes present, and the fault
        // left to find is the missing byte after 0xFF.
        if (c.cut == sizeof good - 1) seq[16] = 13;  // the track's length says so too
        soundCheckSequence(seq.data(), seq.size(), 9, true, "s", r);
        EXPECT_EQ(r.problems.empty(), c.ok) << c.what << (r.problems.empty() ? "" : ": " + r.problems.front());
    }
    // The longest delta a track can hold: four bytes.
    std::vector<uint8_t> slow(good, good + sizeof good);
    // Byte 25 is the delta of 16 after the note. With the three bytes put in behind it, it becomes
    // ff ff ff 7f: four groups of seven set bits, or 268435455.
    slow[25] = 0xff;
    slow.insert(slow.begin() + 26, {0xff, 0xff, 0x7f});
    // Three more bytes of events make the track 17 long instead of 14; without this the end mark
    // would lie outside the stated length.
    slow[16] = 17;
    SoundCheckReport r;
    soundCheckSequence(slow.data(), slow.size(), 9, true, "s", r);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
}

// The generated waves as heard: the band holding most of each one's energy,
// and its loudness over time.
namespace {

// One wave decoded to samples from -1 to just under 1, with the rate its bank table gives.
struct Wave {
    std::vector<double> s;
    uint32_t rate;
};
// Cuts one wave out of its bank's body. The bodies are preload entries 9 and 10, for bank 0 and
// bank 1.
Wave waveOf(int bank, int index) {
    const SndWaveEntry& w = (bank == 0 ? sndBank0Waves : sndBank1Waves)[index];
    const PackBytes& body = generated().at(entryId(9 + bank));
    Wave out{{}, w.rate};
    // Samples are 16-bit little-endian, and offset and size are in bytes, hence the step of two.
    // An odd last byte is left out.
    for (uint32_t k = w.offset; k + 1 < w.offset + w.size; k += 2)
        out.s.push_back(int16_t(uint16_t(body[k] | body[k + 1] << 8)) / 32768.0);
    return out;
}
// Power at a frequency over the whole wave (Goertzel).
double powerAt(const Wave& w, double hz) {
    // The filter's one coefficient for this frequency. At a quarter of the sample rate, for
    // example, the cosine and so the coefficient are 0.
    const double k = 2 * std::cos(2 * M_PI * hz / w.rate);
    double a = 0, b = 0;
    for (double x : w.s) {
        double c = x + k * a - b;
        // a is the newest filter state and b the one before it, so b has to take the old a before
        // a is overwritten.
        b = a, a = c;
    }
    return (a * a + b * b - k * a * b) / double(w.s.size());
}
// The strongest of a comb of frequencies from lo to hi.
double strongest(const Wave& w, double lo, double hi, double step) {
    // Starting below zero lets the first frequency win. Later ones must be strictly stronger, so a
    // tie keeps the lower, and the answer is no finer than the step.
    double best = lo, power = -1;
    for (double f = lo; f <= hi; f += step)
        if (double p = powerAt(w, f); p > power) power = p, best = f;
    return best;
}
// Peak level of each tenth of a second, 0..1.
std::vector<double> envelope(const Wave& w) {
    std::vector<double> e;
    const size_t step = w.rate / 10;
    // A remainder shorter than a tenth of a second is dropped. A wave shorter than that gives an
    // empty list, on which front() and back() must not be called.
    for (size_t i = 0; i + step <= w.s.size(); i += step) {
        double p = 0;
        for (size_t k = i; k < i + step; k++) p = std::max(p, std::fabs(w.s[k]));
        e.push_back(p);
    }
    return e;
}

}  // namespace

// The wanted range is narrower than the one searched, so a wave with its energy elsewhere fails.
// The post's ring is searched from 100 to 3000 Hz in steps of 10, and only 500, 510, 520, 530 and
// 540 pass.
TEST(SoundCheck, WavesSoundLikeTheirNames) {
    struct Case {
        const char* what;
        int bank, wave;
        double lo, hi, step;  // where the strongest frequency is searched
        double wantLo, wantHi;
    } cases[] = {
        {"the referee's whistle", 1, 4, 500, 5000, 25, 2850, 3150},
        {"the trill whistle", 1, 6, 500, 5000, 25, 2950, 3300},
        {"a post's ring", 1, 13, 100, 3000, 10, 500, 540},
        {"a kick's thump", 1, 9, 40, 3000, 10, 40, 400},
        {"a shout's open vowel", 1, 19, 100, 3000, 10, 600, 1000},
        {"the pause chime", 0, 4, 200, 3000, 5, 640, 680},
        {"the refused buzz", 0, 5, 50, 3000, 5, 130, 150},
        {"the crowd bed", 1, 0, 60, 6000, 20, 150, 2600},
        {"a boo: low voices on 'oo'", 1, 37, 60, 6000, 20, 80, 900},
    };
    for (const Case& c : cases) {
        const Wave w = waveOf(c.bank, c.wave);
        const double f = strongest(w, c.lo, c.hi, c.step);
        EXPECT_GE(f, c.wantLo) << c.what;
        EXPECT_LE(f, c.wantHi) << c.what;
    }
}

TEST(SoundCheck, WavesRiseAndFallAsTheyShould) {
    // Short hits die away; a bed holds its level throughout (it loops); a
    // cheer swells in and fades out.
    const std::vector<double> kick = envelope(waveOf(1, 9)), post = envelope(waveOf(1, 13));
    EXPECT_GT(kick.front(), 0.5);
    EXPECT_LT(kick.back(), 0.05) << "a kick is over in a tenth of a second";
    EXPECT_LT(post.back(), post.front() / 10) << "the post rings out";
    // Element 3 is the peak between 0.3 and 0.4 seconds, so the wave must last at least 0.4
    // seconds.
    EXPECT_GT(post[3], post.front() / 6) << "but rings for a while";
    const std::vector<double> bed = envelope(waveOf(1, 1));
    const double top = *std::max_element(bed.begin(), bed.end()), low = *std::min_element(bed.begin(), bed.end());
    // The quietest tenth is held against the loudest: with a top of 0.6, every tenth must peak
    // above 0.2.
    EXPECT_GT(low, top / 3) << "the crowd bed never drops out";
    const std::vector<double> cheer = envelope(waveOf(1, 31));
    const size_t peak = size_t(std::max_element(cheer.begin(), cheer.end()) - cheer.begin());
    // The loudest tenth may not be the first one, or the cheer would start at full level.
    EXPECT_GT(peak, 0u) << "the cheer swells";
    EXPECT_LT(cheer.back(), cheer[peak] / 4) << "and dies away";
    // A loop's end runs on into its start: no step bigger than the sound's own.
    for (int wave : {0, 1, 3, 15, 34, 37}) {
        const SndWaveEntry& e = sndBank1Waves[wave];
        const Wave w = waveOf(1, wave);
        // Loop start and length count samples, not bytes, since they index the decoded wave. The
        // end is the last sample played before the jump back, hence the -1.
        const size_t end = size_t(e.loopStart + e.loopLength) - 1, start = size_t(e.loopStart);
        double steps = 0;
        for (size_t i = 1; i < 2000; i++) steps = std::max(steps, std::fabs(w.s[start + i] - w.s[start + i - 1]));
        // The jump from end to start is measured against the largest step among the first 2000
        // samples of the loop. If that is 0.1, a jump up to 0.16 passes; the fixed 0.01 leaves
        // room for very quiet waves.
        EXPECT_LE(std::fabs(w.s[start] - w.s[end]), steps * 1.5 + 0.01) << "bank 1 wave " << wave << " clicks at its loop";
    }
}

// Compares a fresh build of bank 1's body and of the variation table with the shared copies, so
// anything random or left over from an earlier build would show.
TEST(SoundCheck, TwoBuildsGiveTheSameBytes) {
    const PackBytes again = soundgenBankBody(1, {sndWaveTable(1), sndWaveCount(1)});
    EXPECT_EQ(again, generated().at(entryId(10)));
    EXPECT_EQ(soundgenVariationFile(), generated().at(kVariations));
}

// A stand-in neutral stream archive: every file a short stream, looping
// where the plan loops.
namespace {
std::vector<PackBytes> streamFiles() {
    std::vector<PackBytes> files(372);
    for (size_t f = 0; f < files.size(); f++) {
        files[f] = adxSilent(22050, 1, 22050);
        // Files 0 to 2 and 10 to 79 are the ones that have to loop; 3 to 9 and those from 80 on
        // play once. If the plan's ranges move, this line has to move with them or the undamaged
        // case fails.
        if (f <= 2 || (f >= 10 && f <= 79)) files[f] = adxWithLoop(files[f], 0, 22050);
    }
    return files;
}
}  // namespace

TEST(SoundCheck, StreamArchiveFaultsAreNamed) {
    struct Case {
        const char* what;
        std::function<void(std::vector<PackBytes>&)> spoil;
        const char* named;  // "" for none
    } cases[] = {
        {"as planned", [](std::vector<PackBytes>&) {}, ""},
        {"a file short", [](std::vector<PackBytes>& f) { f.pop_back(); }, "0_sound.afs holds 371 files"},
        {"a team's chant missing", [](std::vector<PackBytes>& f) { f[367 + 4].clear(); }, "stream 371 (team 218's chant)"},
        {"the shared chant broken", [](std::vector<PackBytes>& f) { f[162][0] = 0; }, "stream 162 (team"},
        {"a match music cue that does not loop", [](std::vector<PackBytes>& f) { f[60] = adxSilent(22050, 1, 22050); },
         "stream 60 (match music): does not loop"},
        {"a jingle too short to hear", [](std::vector<PackBytes>& f) { f[5] = adxSilent(22050, 1, 64); },
         "stream 5 (jingle): shorter than half a second"},
        {"ambience of 8-bit blocks", [](std::vector<PackBytes>& f) { f[40][6] = 8; }, "stream 40 (ambience): not 18-byte"},
    };
    for (const Case& c : cases) {
        std::vector<PackBytes> files = streamFiles();
        c.spoil(files);
        SoundCheckReport r;
        soundCheckStreamArchive(packAfs(files), r);
        // An empty text marks the undamaged archive, for which both lists must stay empty. It
        // cannot go through the search below, as an empty text is found in any line.
        if (!*c.named) {
            EXPECT_TRUE(r.problems.empty() && r.missing.empty()) << c.what;
            continue;
        }
        EXPECT_TRUE(mentions(r.problems, c.named) || mentions(r.missing, c.named)) << c.what << ": nothing names \"" << c.named << "\"";
    }
}
