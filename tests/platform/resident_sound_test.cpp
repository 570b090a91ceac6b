// The resident sound files of the default data folder: their layouts, and
// their way through the preloader into the synth.
#include <gtest/gtest.h>

#include <cstring>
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

std::vector<SoundgenFile> generated() {
    const ResidentFileEntry* entries[PRELOAD_FILES];
    for (int i = 0; i < PRELOAD_FILES; i++) entries[i] = sysPreloadEntry(i);
    const SoundgenBank banks[2] = {{sndWaveTable(0), sndWaveCount(0)}, {sndWaveTable(1), sndWaveCount(1)}};
    return soundgenBuild(entries, banks);
}

// The archive reports sizes in whole 2048-byte sectors.
uint32_t sectors(size_t bytes) { return uint32_t((bytes + 2047) / 2048 * 2048); }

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
        if (i < 9) {
            EXPECT_EQ(files[i].bytes.size(), e->nominalSize) << e->name << ": padded to the table's size";
        }
    }
    // The bodies end where their last wave ends: the whole of bank 0's is the table's.
    EXPECT_EQ(files[9].bytes.size(), 444662u);
    EXPECT_EQ(files[10].bytes.size(), 5908368u);
    EXPECT_EQ(generated()[10].bytes, files[10].bytes) << "the same bytes on every run";
}

TEST(ResidentSoundFiles, EveryWaveIsSoundAndTheBodyHasNoGaps) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int bank = 0; bank < 2; bank++) {
        const PackBytes& body = files[9 + bank].bytes;
        const SndWaveEntry* w = sndWaveTable(bank);
        uint32_t end = 0;
        for (int i = 0; i < sndWaveCount(bank); i++) {
            EXPECT_EQ(w[i].offset, end) << "bank " << bank << " wave " << i << " follows the one before";
            end = w[i].offset + w[i].size;
            ASSERT_LE(end, body.size());
            int peak = 0;
            for (uint32_t k = w[i].offset; k + 1 < end; k += 2) {
                int s = int16_t(uint16_t(body[k] | body[k + 1] << 8));
                peak = std::max(peak, s < 0 ? -s : s);
            }
            EXPECT_GT(peak, 1000) << "bank " << bank << " wave " << i << " is not silent";
            EXPECT_LE(peak, 30000) << "bank " << bank << " wave " << i << " does not clip";
        }
        EXPECT_EQ(end, body.size()) << "bank " << bank;
    }
}

TEST(ResidentSoundFiles, EffectTablesHoldSingleNotesAndAPlayableSequence) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int t = 0; t < 7; t++) {
        const PackBytes& f = files[t].bytes;
        const uint8_t* table = f.data() + 128;
        uint32_t size = rd32(table + 12);
        ASSERT_LE(size_t(size) + 128, f.size()) << files[t].name;
        int notes = 0, sequences = 0;
        for (uint32_t at = 16; at + 8 <= size;) {
            const uint8_t* c = table + at;
            if (std::memcmp(c, "tvag", 4) == 0) {
                EXPECT_EQ(rd32(c + 8), uint32_t(notes)) << files[t].name;
                EXPECT_LT(c[16], sndWaveCount(0)) << "a program of bank 0";
                notes++;
                at += 32;
            } else if (std::memcmp(c, "tmid", 4) == 0) {
                uint32_t chunk = rd32(c + 4);
                ASSERT_LE(at + 8 + chunk, size) << files[t].name;
                const uint8_t* seq = c + 32;
                EXPECT_EQ(std::memcmp(seq, "ZDT1", 4), 0);
                uint32_t tracks = seq[12] | seq[13] << 8, length = seq[16] | seq[17] << 8;
                ASSERT_EQ(tracks, 1u);
                EXPECT_EQ(16 + 2 * tracks + length, chunk - 24) << "the sequence fills its chunk";
                EXPECT_EQ(seq[16 + 2 * tracks + length - 2], 0xff) << "the track ends";
                sequences++;
                at += 8 + chunk;
            } else {
                break;
            }
        }
        EXPECT_EQ(notes, 8) << files[t].name;
        EXPECT_EQ(sequences, 1) << files[t].name;
    }
}

TEST(ResidentSoundFiles, BankHeaderReaderRefusesCutFiles) {
    c9Reset();
    std::vector<SoundgenFile> files = generated();
    for (int bank = 0; bank < 2; bank++) {
        const PackBytes& h = files[7 + bank].bytes;
        std::vector<SoundgenRegion> regions;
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

// The generated files in a data folder, preloaded, and handed to the synth.
TEST(ResidentSoundFiles, PreloadedBanksRegisterAndDownloadEveryWaveAndRegion) {
    c9ResetWithData();
    std::vector<SoundgenFile> files = generated();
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
        // A looped wave whose loop runs past its end is refused by the synth
        // (bank 1's third wave as the game's table gives it).
        const SndWaveEntry* w = sndWaveTable(bank);
        for (const SoundgenRegion& r : regions)
            regionCount[bank] += !w[r.wave].looped ||
                                 uint64_t(w[r.wave].loopStart) + uint64_t(w[r.wave].loopLength) <= w[r.wave].size / 2;
        int slot[SND_BANK_PROGRAMS] = {};
        for (const SoundgenRegion& r : regions) {
            sndInterimSetRegion(bank, int(r.program), slot[r.program]++,
                                SndRegion{int32_t(r.wave), 0, 0, 1000, 0, int32_t(r.baseNote), 0, 0});
        }
        sndInterimSetProgramCount(bank, int(regions.size()));
    }
    hostTimerFake = true;
    pcSoundStart(nullptr);
    sysPreloadStart();
    for (int frames = 0; sysPreloadStep() != 0 && frames < 5000; frames++) c9RunQueue(1);
    for (int i = 0; i < PRELOAD_FILES; i++) {
        const ResidentFileEntry* e = sysPreloadEntry(i);
        ASSERT_EQ(e->done, 1u) << e->name;
        ASSERT_EQ(e->size, sectors(files[i].bytes.size())) << e->name;
        EXPECT_EQ(std::memcmp(e->buffer, files[i].bytes.data(), files[i].bytes.size()), 0) << e->name;
    }
    EXPECT_EQ(sndRegisteredBankHeader(1), static_cast<const uint8_t*>(sysPreloadGetBuffer(8)) + 128);
    EXPECT_EQ(sndRegisteredEffectTable(4), static_cast<const uint8_t*>(sysPreloadGetBuffer(3)) + 128);
    EXPECT_EQ(sndRegisteredEffectTable(3), nullptr) << "table 3 stays empty";
    for (int bank = 0; bank < 2; bank++) {
        const PcSoundBank& b = pcSound.banks[bank];
        ASSERT_EQ(b.waveCount, sndWaveCount(bank));
        for (int i = 0; i < b.waveCount; i++) EXPECT_NE(b.waves[i].id, -1) << "bank " << bank << " wave " << i;
        EXPECT_EQ(size_t(b.instrumentCount), regionCount[bank]) << "bank " << bank;
    }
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
