// The resident sound files of the default data folder: their layouts, and
// their way through the preloader into the synth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/host/system.h"
#include "platform/win32/sound.h"
#include "runtime/file.h"
#include "runtime/preload.h"
#include "sound/sounddrv.h"
#include "soundgen.h"
#include "support/archive.h"
#include "support/paths.h"

namespace {

// Builds the eleven files in memory from the preload table and both banks' wave tables. Tests
// index the result by preload order, so `files[i]` belongs to `sysPreloadEntry(i)`: 0 to 6 are
// effect tables, 7 and 8 the bank headers, 9 and 10 the wave bodies. A change to that order breaks
// the fixed indexes used below.
std::vector<SoundgenFile> generated() {
    const ResidentFileEntry* entries[PRELOAD_FILES];
    for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
    const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
    return soundgenBuild(entries, banks);
}

// The archive reports sizes in whole 2048-byte sectors.
uint32_t sectors(size_t bytes) { return uint32_t((bytes + 2047) / 2048 * 2048); }

// Low byte first and byte by byte, so it works at odd addresses: 10 02 00 00 reads as 0x210.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

TEST(ResidentSoundFiles, ElevenFilesUnderThePreloadersIdsWithTheirSizes) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    ASSERT_EQ(files.size(), size_t(PRELOAD_FILES));
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        EXPECT_EQ(files[i].fileId, e->fileId) << e->name;
        EXPECT_STREQ(files[i].name, e->name);
        // The effect tables and bank headers are padded up to their nominal size. The two bodies
        // are not, so their exact byte counts are checked after the loop.
        if (i < 9) {
            EXPECT_EQ(files[i].bytes.size(), e->nominalSize) << e->name << ": padded to the table's size";
        }
    }
    // The bodies end where their last wave ends: the whole of bank 0's is the table's.
    EXPECT_EQ(files[9].bytes.size(), 444662u);
    EXPECT_EQ(files[10].bytes.size(), 5908368u);
    // Runs the whole generator a second time and compares the larger body, which catches state or
    // randomness carried from one run to the next.
    EXPECT_EQ(generated()[10].bytes, files[10].bytes) << "the same bytes on every run";
}

TEST(ResidentSoundFiles, EveryWaveIsSoundAndTheBodyHasNoGaps) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int bank = 0; bank < 2; bank++) {
        const PackBytes& body = files[9 + bank].bytes;
        const SndWaveEntry* w = sndWaveTable(bank);
        // `end` carries the end of the previous wave. Wave 0 must start at 0, each later one
        // exactly there, and the last must reach the end of the body, so neither gaps nor overlaps
        // can pass.
        uint32_t end = 0;
        for (int i = 0; i < sndWaveCount(bank); i++) {
            EXPECT_EQ(w[i].offset, end) << "bank " << bank << " wave " << i << " follows the one before";
            end = w[i].offset + w[i].size;
            // Stops the test before the sample loop below would index beyond the body.
            ASSERT_LE(end, body.size());
            int peak = 0;
            for (uint32_t k = w[i].offset; k + 1 < end; k += 2) {
                // Joins the two bytes low first and goes through 16 bits to regain the sign: 18 fc
                // becomes 0xfc18, which is -1000. As `s` is an int, negating -32768 for the peak
                // does not overflow.
                int s = int16_t(uint16_t(body[k] | body[k + 1] << 8));
                peak = std::max(peak, s < 0 ? -s : s);
            }
            EXPECT_GT(peak, 1000) << "bank " << bank << " wave " << i << " is not silent";
            EXPECT_LE(peak, 30000) << "bank " << bank << " wave " << i << " does not clip";
        }
        EXPECT_EQ(end, body.size()) << "bank " << bank;
    }
}

// Every effect id of the sound-id table has its chunk, under its entry
// index, in the table its selector names, and nothing else is there: notes
// for the direct-voice types, sequences (looping for the held types) for the
// sequence types, each filling its chunk with tracks that end. The crowd
// beds loop whatever their type: the full ground's has an even one.
TEST(ResidentSoundFiles, EffectTablesHoldAChunkForEveryIdOfTheirSelector) {
    // Ids whose chunk must loop even if their type is even. The first has type 2, which would
    // otherwise call for a sequence that does not loop.
    constexpr uint32_t kBeds[4] = {0x84087833, 0x86107865, 0x86147897, 0x861878C9};
    auto isBed = [&](uint32_t id) { return std::find(std::begin(kBeds), std::end(kBeds), id) != std::end(kBeds); };
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int t = 0; t < 7; t++) {
        std::map<uint32_t, uint32_t> want;  // entry index -> type
        // An id packs its entry index in the low 10 bits, its selector in 3 bits from bit 18 and
        // its type in 4 bits from bit 25. 0x84087833 gives entry 51, selector 2 and type 2, and
        // being a bed it is recorded as type 3. Rows with id 0 are skipped, and rows that share an
        // index fold into one entry.
        for (const SndIdRow& r : sndIdTable)
            if (r.id && soundgenTableOfSelector((r.id >> 18) & 7) == t)
                want[r.id & 0x3ff] = isBed(r.id) ? 3 : (r.id >> 25) & 15;
        ASSERT_FALSE(want.empty()) << files[t].name;
        const PackBytes& f = files[t].bytes;
        // The table starts after the file's first 128 bytes. Its size word and the chunk positions
        // below count from here, not from the start of the file.
        const uint8_t* table = f.data() + 128;
        uint32_t size = rd32(table + 12);
        ASSERT_LE(size_t(size) + 128, f.size()) << files[t].name;
        std::map<uint32_t, uint32_t> found;
        // Chunks follow a 16-byte head. The walk steps by each chunk's own length and stops at the
        // first unknown tag, so a wrong length shows up later as a missing entry.
        for (uint32_t at = 16; at + 8 <= size;) {
            const uint8_t* c = table + at;
            const uint32_t index = rd32(c + 8);
            if (std::memcmp(c, "tvag", 4) == 0) {
                // Table 0 plays from bank 0 and the other tables from bank 1, so the program
                // number is held against that bank's wave count.
                EXPECT_LT(c[16], sndWaveCount(t == 0 ? 0 : 1)) << files[t].name << " entry " << index << ": a program of its bank";
                EXPECT_GT(c[18], 0) << "a note with a velocity";
                // `found` holds one of three kinds rather than the raw type: 6 for a note, 3 for a
                // sequence that loops, 2 for one that ends.
                found[index] = 6;
                at += 32;
            } else if (std::memcmp(c, "tmid", 4) == 0) {
                // This length leaves out the 8 bytes of tag and length, hence the `8 + chunk` in
                // the bounds check and in the step to the next chunk.
                uint32_t chunk = rd32(c + 4);
                ASSERT_LE(at + 8 + chunk, size) << files[t].name;
                const uint8_t* seq = c + 32;
                EXPECT_EQ(std::memcmp(seq, "ZDT1", 4), 0);
                // The 16-bit track count sits at +12 of the sequence and a table of 16-bit track
                // lengths at +16. `length` sums the tracks already passed.
                uint32_t tracks = seq[12] | seq[13] << 8, length = 0;
                ASSERT_GE(tracks, 1u);
                ASSERT_LE(tracks, 16u);
                bool loops = false;
                for (uint32_t k = 0; k < tracks; k++) {
                    uint32_t len = seq[16 + 2 * k] | seq[17 + 2 * k] << 8;
                    // Track data begins behind the length table: with two tracks the lengths are
                    // at 16 and 18, the first track at 20, and the second follows it directly.
                    const uint8_t* tr = seq + 16 + 2 * tracks + length;
                    EXPECT_EQ(tr[len - 2], 0xff) << files[t].name << " entry " << index << " track " << k << " ends";
                    // A loop shows as controller number 99 with its top bit set, byte 0xe3,
                    // followed by the value 30. The value is masked because its own top bit may be
                    // set too. One such pair in one track makes the whole sequence count as
                    // looping.
                    for (uint32_t i = 0; i + 1 < len; i++) loops |= (tr[i] == (0x80 | 99) && (tr[i + 1] & 0x7f) == 30);
                    length += len;
                }
                // The sequence starts 32 bytes into the chunk, 24 of which the chunk length
                // covers. One track of 10 bytes makes 16 + 2 + 10 = 28, so the chunk length must
                // be 52.
                EXPECT_EQ(16 + 2 * tracks + length, chunk - 24) << "the sequence fills its chunk";
                found[index] = loops ? 3 : 2;
                at += 8 + chunk;
            } else {
                break;
            }
        }
        // Equal sizes here, together with the lookup of each wanted index below, prove that both
        // sets of entries are the same, with none to spare.
        ASSERT_EQ(found.size(), want.size()) << files[t].name;
        for (const auto& [index, type] : want) {
            ASSERT_EQ(found.count(index), 1u) << files[t].name << " entry " << index;
            // Folds the type into the kinds stored in `found`: 6 and above are notes, below that
            // odd types loop and even ones do not, so 5 becomes 3 and 4 becomes 2.
            const uint32_t kind = type >= 6 ? 6 : (type & 1) ? 3 : 2;
            EXPECT_EQ(found[index], kind) << files[t].name << " entry " << index << " of type " << type;
        }
    }
}

TEST(ResidentSoundFiles, BankHeaderReaderRefusesCutFiles) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int bank = 0; bank < 2; bank++) {
        const PackBytes& h = files[7 + bank].bytes;
        std::vector<SoundgenRegion> regions;
        // The uncut header has to parse first. Otherwise the refusals below would also pass with a
        // reader that refuses everything.
        ASSERT_TRUE(soundgenReadBank(h.data(), h.size(), regions));
        ASSERT_EQ(regions.size(), size_t(sndWaveCount(bank)));
        for (size_t i = 0; i < regions.size(); i++) {
            EXPECT_EQ(regions[i].program, i);
            EXPECT_EQ(regions[i].wave, i) << "program i plays wave i";
        }
        // The header's records end well before the padding: cut inside them.
        for (size_t cut : {size_t(0), size_t(100), size_t(128 + 52), size_t(128 + 400)}) {
            EXPECT_FALSE(soundgenReadBank(h.data(), cut, regions)) << "bank " << bank << " cut at " << cut;
        }
    }
}

// The driver's reading of the generated headers: program i plays wave i, one
// region in the wave's row, its base note from the sample.
TEST(ResidentSoundFiles, DriverBuildsTheRegionsOfTheGeneratedHeaders) {
    c9Reset();
    // The driver's tables outlive a test, so they are cleared before and after. The second reset
    // also comes before `files`, whose bytes the driver was pointed at, goes away.
    sndDrvInterimReset();
    std::vector<SoundgenFile> files = generated();
    // The tuned waves (chimes and bells) sound their note; the rest play at 60.
    struct Want {
        int bank, wave, note;
    } wants[] = {{0, 0, 60}, {0, 4, 76}, {0, 9, 60}, {1, 0, 60}, {1, 21, 81}, {1, 24, 79}, {1, 67, 88}, {1, 74, 60}};
    for (int bank = 0; bank < 2; bank++) {
        const PackBytes& h = files[7 + bank].bytes;
        // The header is registered, then given its size, then built. The build takes no data
        // itself: it works from the registered pointer and the size, so `files` must stay alive
        // through later rebuilds.
        sndRegisterBankHeader(bank, h.data());
        sndSetBankHeaderBytes(bank, h.size());
        sndBuildRegions(bank, 0);
        // Written out instead of taken from `sndWaveCount`, so that a changed wave table is
        // noticed here.
        const int waves = bank == 0 ? 10 : 75;
        ASSERT_EQ(sndBankProgramCount(bank), waves);
        EXPECT_EQ(sndBankRegionCount(bank), waves);
        for (int w = 0; w < waves; w++) {
            const SndRegion* row = sndRegionRow(bank, w);
            EXPECT_EQ(row[0].wave, w) << "bank " << bank << " wave " << w;
            EXPECT_EQ(row[0].program, uint32_t(w)) << "bank " << bank << " wave " << w;
            EXPECT_EQ(row[0].rate, sndWaveTable(bank)[w].rate) << "bank " << bank << " wave " << w;
            // A row is a list of regions closed by one whose wave is -1, so the second slot closes
            // a row of one.
            EXPECT_EQ(row[1].wave, -1) << "bank " << bank << " wave " << w << ": one region";
            EXPECT_EQ(sndFindRegion(bank, w, w, 0, 0), &row[0]);
        }
        EXPECT_EQ(sndRegionRow(bank, waves)[0].wave, -1) << "past the waves";
    }
    for (const Want& w : wants) {
        const SndRegion& r = sndRegionRow(w.bank, w.wave)[0];
        EXPECT_EQ(r.baseNote, w.note) << w.bank << "/" << w.wave;
        // 1536 steps make an octave, which is 128 per semitone. For note 76 the sum must be -16 *
        // 128 = -2048, however the driver splits it between octave and fine step.
        EXPECT_EQ(r.octave * 1536 + r.fineStep, (60 - w.note) * 128) << "tuned at note 60: " << w.bank << "/" << w.wave;
    }
    // Cut inside its records, a header builds nothing.
    for (size_t cut : {size_t(0), size_t(128 + 52), size_t(128 + 400)}) {
        // The full header is still registered, and only its size changes. The bank held ten
        // programs until now, so the zeros also prove that a failed build clears what an earlier
        // one left.
        sndSetBankHeaderBytes(0, cut);
        sndBuildRegions(0, 0);
        EXPECT_EQ(sndBankProgramCount(0), 0) << "cut at " << cut;
        EXPECT_EQ(sndBankRegionCount(0), 0) << "cut at " << cut;
        EXPECT_EQ(sndRegionRow(0, 0)[0].wave, -1) << "cut at " << cut;
    }
    sndDrvInterimReset();
}

// A header laid out by hand: program 0 has two splits, over sample set 0
// (sample 0) and set 1 (samples 1 and 2); program 1 one split over set 1.
struct HandHeader {
    // 128 leading bytes and 480 of content, all zero until set. The limit cases below count on 480
    // as the end.
    std::vector<uint8_t> b = std::vector<uint8_t>(128 + 480, 0);
    // Chunk positions, counted from byte 128 as in the `put` helpers.
    static constexpr size_t kPrograms = 64, kSets = 200, kSamples = 260;
    void put8(size_t at, uint32_t v) { b[128 + at] = uint8_t(v); }
    void put16(size_t at, uint32_t v) { put8(at, v & 0xff), put8(at + 1, v >> 8); }
    void put32(size_t at, uint32_t v) { put16(at, v & 0xffff), put16(at + 2, v >> 16); }
    HandHeader() {
        // The words at 36, 40 and 44 tell the reader where the program, sample-set and sample
        // chunks begin.
        put32(36, kPrograms);
        put32(40, kSets);
        put32(44, kSamples);
        // Programs at +24 and +76 of their chunk, each with its splits 12 on.
        put32(kPrograms + 12, 1);
        // The word before this one holds the last index, not the count: 1 means two programs. A
        // table of offsets from the chunk's start follows. The set and sample chunks use the same
        // scheme.
        put32(kPrograms + 16, 24);
        put32(kPrograms + 20, 76);
        // The split table's offset is relative to its program: 24 + 12 puts the first split at
        // +36, and at 20 bytes each the second is at +56. The split count is at +4 of the program,
        // and each split opens with its set index.
        put32(kPrograms + 24, 12);
        put8(kPrograms + 28, 2);
        put16(kPrograms + 36, 0);
        put16(kPrograms + 56, 1);
        put32(kPrograms + 76, 12);
        put8(kPrograms + 80, 1);
        put16(kPrograms + 88, 1);
        // Sets at +24 (one sample: 0) and +32 (two: 1, 2).
        put32(kSets + 12, 1);
        put32(kSets + 16, 24);
        put32(kSets + 20, 32);
        // A set keeps its sample count at +3 and its 16-bit sample indexes from +4.
        put8(kSets + 27, 1);
        put16(kSets + 28, 0);
        put8(kSets + 35, 2);
        put16(kSets + 36, 1);
        put16(kSets + 38, 2);
        // Samples 0..2 at +28, +72, +116: waves 4, 7, 9 with base notes 50, 62, 71.
        put32(kSamples + 12, 2);
        const uint32_t wave[3] = {4, 7, 9}, note[3] = {50, 62, 71};
        for (uint32_t i = 0; i < 3; i++) {
            // Records lie 44 bytes apart, with the wave in the first byte and the base note at
            // +11. The reader needs 42 of them: the limit case at offset 178 ends at 260 + 178 +
            // 42 = 480.
            put32(kSamples + 16 + 4 * i, 28 + 44 * i);
            put8(kSamples + 28 + 44 * i, wave[i]);
            put8(kSamples + 28 + 44 * i + 11, note[i]);
        }
    }
};

TEST(ResidentSoundFiles, DriverReadsSplitsSetsAndSamplesAndStaysInsideTheFile) {
    struct Case {
        const char* what;
        void (*spoil)(HandHeader&);
        // Expected program count. It is 2 or 0, never 1: a single bad record empties the whole
        // bank instead of leaving half of it built.
        int programs;
    } cases[] = {
        {"as laid out", [](HandHeader&) {}, 2},
        {"a split table past the end", [](HandHeader& h) { h.put32(HandHeader::kPrograms + 24, 100000); }, 0},
        {"a sample-set index past the chunk", [](HandHeader& h) { h.put16(HandHeader::kPrograms + 56, 2); }, 0},
        {"a sample index past the chunk", [](HandHeader& h) { h.put16(HandHeader::kSets + 38, 3); }, 0},
        {"a sample count running off the file", [](HandHeader& h) { h.put8(HandHeader::kSets + 35, 255); }, 0},
        {"a sample record past the end", [](HandHeader& h) { h.put32(HandHeader::kSamples + 24, 200); }, 0},
        {"a program chunk past the end", [](HandHeader& h) { h.put32(36, 470); }, 0},
        {"a program count past the chunk's offsets", [](HandHeader& h) { h.put32(HandHeader::kPrograms + 12, 90); }, 0},
        // Records that end at the file's last byte are read; one byte more is not.
        {"a sample record ending at the end", [](HandHeader& h) { h.put32(HandHeader::kSamples + 24, 178); }, 2},
        {"a sample record one byte past", [](HandHeader& h) { h.put32(HandHeader::kSamples + 24, 179); }, 0},
        {"two splits ending one byte past the end",
         [](HandHeader& h) {
             h.put32(HandHeader::kPrograms + 76, 301);  // 140 + 301 + 2 x 20 = 481
             // Two splits are needed to cross the end: with the single one laid out, the table
             // would stop at 461.
             h.put8(HandHeader::kPrograms + 80, 2);
         },
         0},
        {"a split ending at the end", [](HandHeader& h) { h.put32(HandHeader::kPrograms + 76, 320); }, 2},
        {"a set's sample list ending at the end",
         [](HandHeader& h) {
             h.put32(HandHeader::kSets + 20, 274);  // the set at 474, its one index at 478
             h.put8(HandHeader::kSets + 277, 1);
         },
         2},
        {"a set's sample list one index past",
         [](HandHeader& h) {
             h.put32(HandHeader::kSets + 20, 274);
             // The second index would take bytes 480 and 481, just past the content, while the
             // first still fits at 478.
             h.put8(HandHeader::kSets + 277, 2);
         },
         0},
    };
    for (const Case& c : cases) {
        // A fresh driver for each case, so regions from the case before cannot pass for this
        // one's.
        sndDrvInterimReset();
        HandHeader h;
        c.spoil(h);
        sndRegisterBankHeader(1, h.b.data());
        sndSetBankHeaderBytes(1, h.b.size());
        sndBuildRegions(1, 0);
        EXPECT_EQ(sndBankProgramCount(1), c.programs) << c.what;
        if (c.programs == 0) {
            for (int w : {4, 7, 9}) EXPECT_EQ(sndRegionRow(1, w)[0].wave, -1) << c.what;
        }
        // The regions are compared just for the untouched layout. The limit cases that build also
        // have two programs, but their moved records give other regions.
        if (c.spoil != cases[0].spoil) continue;
        // Each wave's row, in the order the programs, splits and samples were walked.
        struct Want {
            // `at` is the place within the wave's row. Waves 7 and 9 have two regions each because
            // set 1 is used twice, by the second split of program 0 and by the split of program 1.
            int wave, at, program, split, position, note;
        } wants[] = {{4, 0, 0, 0, 0, 50}, {7, 0, 0, 1, 0, 62}, {7, 1, 1, 0, 0, 62}, {9, 0, 0, 1, 1, 71}, {9, 1, 1, 0, 1, 71}};
        for (const Want& w : wants) {
            const SndRegion& r = sndRegionRow(1, w.wave)[w.at];
            EXPECT_EQ(r.wave, w.wave) << w.wave << "/" << w.at;
            EXPECT_EQ(r.program, uint32_t(w.program)) << w.wave << "/" << w.at;
            EXPECT_EQ(r.split, uint32_t(w.split)) << w.wave << "/" << w.at;
            EXPECT_EQ(r.position, uint32_t(w.position)) << w.wave << "/" << w.at;
            EXPECT_EQ(r.baseNote, w.note) << w.wave << "/" << w.at;
            EXPECT_EQ(sndFindRegion(1, w.wave, w.program, w.split, w.position), &r);
        }
        // Wave 4 has one region and the other two have two each, which also gives the total of
        // five below.
        for (int w : {4, 7, 9}) EXPECT_EQ(sndRegionRow(1, w)[w == 4 ? 1 : 2].wave, -1) << "row " << w << " ends";
        EXPECT_EQ(sndBankRegionCount(1), 5);
        EXPECT_EQ(sndFindRegion(1, 7, 1, 0, 1), nullptr) << "wave 7 is not program 1's second sample";
    }
    // Without the file's size the header is not read at all.
    sndDrvInterimReset();
    HandHeader h;
    sndRegisterBankHeader(1, h.b.data());
    sndBuildRegions(1, 0);
    EXPECT_EQ(sndBankProgramCount(1), 0);
    sndDrvInterimReset();
}

// The generated files in a data folder, preloaded, and handed to the synth.
TEST(ResidentSoundFiles, PreloadedBanksRegisterAndDownloadEveryWaveAndRegion) {
    c9ResetWithData();
    std::vector<SoundgenFile> files = generated();
    // One slot for each index of the archive. Just the eleven resident files are filled in, each
    // under the index its id maps to, and the rest stay empty.
    std::vector<PackBytes> archive(0x2335);
    for (const SoundgenFile& f : files) archive[fileIdIndex(f.fileId)] = f.bytes;
    c9WriteData("0_text.afs", packAfs(archive));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    size_t regionCount[2] = {};
    for (int bank = 0; bank < 2; bank++) {
        std::vector<SoundgenRegion> regions;
        ASSERT_TRUE(soundgenReadBank(files[7 + bank].bytes.data(), files[7 + bank].bytes.size(), regions));
        // Every region, bank 1's third crowd bed too: its loop runs past its
        // end, and it is looped up to the end rather than refused.
        regionCount[bank] = regions.size();
    }
    hostTimerFake = true;
    pcSoundStart(nullptr);
    sysPreloadStart();
    // Steps the preloader and runs the file queue once per frame. The cap turns a load that never
    // finishes into a failed `done` check instead of a hang.
    for (int frames = 0; sysPreloadStep() != 0 && frames < 5000; frames++) c9RunQueue(1);
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        ASSERT_EQ(e->done, 1u) << e->name;
        // The loaded size is rounded up to sectors: the 444662 bytes of bank 0's body arrive as
        // 218 sectors, 446464 bytes. The comparison below therefore stops at the generated length.
        ASSERT_EQ(e->size, sectors(files[i].bytes.size())) << e->name;
        EXPECT_EQ(std::memcmp(e->buffer, files[i].bytes.data(), files[i].bytes.size()), 0) << e->name;
    }
    EXPECT_EQ(sndRegisteredBankHeader(1), static_cast<const uint8_t*>(sysPreloadGetBuffer(8)) + 128);
    // Preload entry 3 serves table 4, because no file belongs to table 3. Entry number and table
    // number differ from there on.
    EXPECT_EQ(sndRegisteredEffectTable(4), static_cast<const uint8_t*>(sysPreloadGetBuffer(3)) + 128);
    EXPECT_EQ(sndRegisteredEffectTable(3), nullptr) << "table 3 stays empty";
    for (int bank = 0; bank < 2; bank++) {
        const PcSoundBank& b = pcSound.banks[bank];
        ASSERT_EQ(b.waveCount, sndWaveCount(bank));
        for (int i = 0; i < b.waveCount; i++) EXPECT_NE(b.waves[i].id, -1) << "bank " << bank << " wave " << i;
        EXPECT_EQ(size_t(b.instrumentCount), regionCount[bank]) << "bank " << bank;
    }
    uint32_t start = 0, length = 0;
    ASSERT_EQ(sndWaveLoop(sndWaveTable(1)[2], &start, &length), 1);
    bool found = false;
    for (const PcBankInstrument& i : pcSound.banks[1].instruments) {
        // Skips free slots, whose id is -1, and finds the bed by the id its wave got in the synth
        // rather than by wave number.
        if (i.id == -1 || i.region.waveId != uint32_t(pcSound.banks[1].waves[2].id)) continue;
        found = true;
        EXPECT_TRUE(i.region.looped);
        EXPECT_EQ(i.region.loopStart, start);
        // Loop positions count 16-bit samples while the table's size is in bytes, hence the
        // halving.
        EXPECT_EQ(i.region.loopStart + i.region.loopLength, sndWaveTable(1)[2].size / 2) << "loops up to the wave's end";
    }
    EXPECT_TRUE(found) << "the third crowd bed has an instrument";
    pcSoundReset();
}

// The default data folder that the build writes beside the game.
TEST(ResidentSoundFiles, PreloaderLoadsAllElevenFromTheDefaultDataFolder) {
    c9Reset();
    memInit();
    hostStmSetRoot(c9BuildPath("/dat"));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    // Generates the files anew and compares them with what the build wrote, so a data folder left
    // from an older generator fails here.
    std::vector<SoundgenFile> files = generated();
    sysPreloadStart();
    int frames = 0;
    while (sysPreloadStep() != 0 && frames++ < 5000) c9RunQueue(1);
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        ASSERT_EQ(e->done, 1u) << e->name;
        EXPECT_EQ(e->size, sectors(files[i].bytes.size())) << e->name;
        EXPECT_EQ(std::memcmp(e->buffer, files[i].bytes.data(), files[i].bytes.size()), 0) << e->name;
    }
}
