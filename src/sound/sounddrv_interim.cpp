// Least bodies of the emulated sound driver until it is built: the steps only
// count; a registered bank header gives the programs and their waves, and
// seeded regions, where a test gives them, stand in for it.
#include <atomic>
#include <cstddef>
#include <cstring>

#include "sound/driver/drvclient.h"
#include "sound/driver/drvlock.h"
#include "sound/streams.h"
#include "sound/sounddrv.h"
#include "sound/sndtables.h"

namespace {
std::atomic<uint32_t> gDrvTicks{0};
const void* gSlots[8];
size_t gSlotBytes[8];  // past the prefix; 0 when the size is not known
const void* gHeaders[2];
size_t gHeaderBytes[2];  // past the prefix; 0 when the size is not known
SndWaveEntry gWaves0[10];
SndWaveEntry gWaves1[75];
SndProgram gPrograms[2][SND_BANK_PROGRAMS];
int gProgramCount[2];
// What a parsed bank header would give, until headers are parsed.
SndRegion gSeed[2][SND_BANK_PROGRAMS][SND_PROGRAM_REGIONS];
bool gSeeded[2][SND_BANK_PROGRAMS][SND_PROGRAM_REGIONS];
bool gBankSeeded[2];  // seeded regions stand in for the bank's header

// The two banks' wave tables, copied from the static rows the data files
// are laid out by (the table is writable, as the game's is).
void fillWaveTables() {
    std::memcpy(gWaves0, sndBank0Waves, sizeof gWaves0);
    std::memcpy(gWaves1, sndBank1Waves, sizeof gWaves1);
}

struct WaveTablesInit {
    WaveTablesInit() { fillWaveTables(); }
} gWaveTablesInit;

}  // namespace

void sndDrvCountTick() { gDrvTicks.fetch_add(1); }

SndRequest sndDrvInterimReceived[SND_DRV_INTERIM_RECEIVED];
int sndDrvInterimReceivedCount;
uint32_t sndDrvInterimAnswer;

// What the server is handed, up to the log's size, for the tests.
void sndDrvLogReceived(const SndRequest& r) {
    if (sndDrvInterimReceivedCount < SND_DRV_INTERIM_RECEIVED) sndDrvInterimReceived[sndDrvInterimReceivedCount++] = r;
}

// A ".tx" or ".hx" file begins with a 128-byte prefix the driver skips.
constexpr size_t kFilePrefix = 128;

void sndRegisterEffectTable(int slot, const void* data) {
    if (slot >= 0 && slot < 8) gSlots[slot] = data ? static_cast<const uint8_t*>(data) + kFilePrefix : nullptr;
}
void sndRegisterBankHeader(int bank, const void* data) {
    if (bank >= 0 && bank < 2) gHeaders[bank] = data ? static_cast<const uint8_t*>(data) + kFilePrefix : nullptr;
}
const void* sndRegisteredEffectTable(int slot) { return slot >= 0 && slot < 8 ? gSlots[slot] : nullptr; }
const void* sndRegisteredBankHeader(int bank) { return bank >= 0 && bank < 2 ? gHeaders[bank] : nullptr; }

SndWaveEntry* sndWaveTable(int bank) { return bank == 0 ? gWaves0 : bank == 1 ? gWaves1 : nullptr; }
int sndWaveCount(int bank) { return bank == 0 ? 10 : bank == 1 ? 75 : 0; }

namespace {

uint32_t rd16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t rd32(const uint8_t* p) { return rd16(p) | rd16(p + 2) << 16; }

// The bank header: chunk offsets at 36 (programs), 40 (sample sets) and 44
// (samples); a chunk holds its highest index at +12 and from +16 one offset a
// record, from the chunk's start. Every offset and count is checked against
// the file; a header that points outside it builds nothing.
struct HeaderReader {
    const uint8_t* h;
    size_t n;
    bool inside(uint64_t at, uint64_t len) const { return at <= n && len <= n - at; }
    // Where record i of the chunk at chunkAt lies, when len bytes of it fit.
    bool record(uint32_t chunkAt, uint32_t i, uint32_t len, uint32_t* at) const {
        if (!inside(chunkAt, 16)) return false;
        if (i > rd32(h + chunkAt + 12) || !inside(uint64_t(chunkAt) + 16 + uint64_t(i) * 4, 4)) return false;
        const uint64_t r = uint64_t(chunkAt) + rd32(h + chunkAt + 16 + 4 * uint64_t(i));
        if (!inside(r, len)) return false;
        *at = uint32_t(r);
        return true;
    }
};

// Program p's regions: one per sample of each split's sample set, in order,
// at most a row's worth. The envelope keeps the full-sustain default until
// the driver's rate tables are built.
bool readProgram(const HeaderReader& rd, uint32_t sets, uint32_t samples, uint32_t pa, SndProgram& row) {
    const uint8_t* h = rd.h;
    const uint64_t splits = uint64_t(pa) + rd32(h + pa);
    const uint32_t count = h[pa + 4];
    if (!rd.inside(splits, uint64_t(count) * 20)) return false;
    int next = 0;
    for (uint32_t s = 0; s < count; s++) {
        uint32_t set = 0;
        if (!rd.record(sets, rd16(h + splits + 20 * s), 4, &set)) return false;
        const uint32_t inSet = h[set + 3];
        if (!rd.inside(uint64_t(set) + 4, uint64_t(inSet) * 2)) return false;
        for (uint32_t k = 0; k < inSet; k++) {
            uint32_t sa = 0;
            if (!rd.record(samples, rd16(h + set + 4 + 2 * k), 42, &sa)) return false;
            if (next >= SND_PROGRAM_REGIONS) continue;
            row.regions[next++] = SndRegion{int32_t(h[sa]), 0, 0, 1000, 0, int32_t(h[sa + 11]), 0, 0};
        }
    }
    return true;
}

// The programs of a registered header; the count stays 0 for a bad one.
void readHeader(int bank) {
    const HeaderReader rd{static_cast<const uint8_t*>(gHeaders[bank]), gHeaderBytes[bank]};
    if (!rd.inside(0, 52)) return;
    const uint32_t programs = rd32(rd.h + 36), sets = rd32(rd.h + 40), samples = rd32(rd.h + 44);
    if (!rd.inside(programs, 16)) return;
    const uint64_t highest = rd32(rd.h + programs + 12);
    const int count = highest + 1 > SND_BANK_PROGRAMS ? SND_BANK_PROGRAMS : int(highest + 1);
    for (int p = 0; p < count; p++) {
        uint32_t pa = 0;
        if (!rd.record(programs, uint32_t(p), 10, &pa) || !readProgram(rd, sets, samples, pa, gPrograms[bank][p])) {
            for (SndProgram& row : gPrograms[bank])
                for (SndRegion& r : row.regions) r.wave = -1;
            return;
        }
    }
    gProgramCount[bank] = count;
}

}  // namespace

void sndSetEffectTableBytes(int slot, size_t fileBytes) {
    if (slot >= 0 && slot < 8) gSlotBytes[slot] = fileBytes > kFilePrefix ? fileBytes - kFilePrefix : 0;
}
size_t sndRegisteredEffectTableBytes(int slot) { return slot >= 0 && slot < 8 && gSlots[slot] ? gSlotBytes[slot] : 0; }
size_t sndRegisteredBankHeaderBytes(int bank) { return bank >= 0 && bank < 2 && gHeaders[bank] ? gHeaderBytes[bank] : 0; }
void sndSetBankHeaderBytes(int bank, size_t fileBytes) {
    if (bank >= 0 && bank < 2) gHeaderBytes[bank] = fileBytes > kFilePrefix ? fileBytes - kFilePrefix : 0;
}

void sndBuildRegions(int bank, int) {
    if (bank < 0 || bank >= 2) return;
    for (int p = 0; p < SND_BANK_PROGRAMS; p++)
        for (int r = 0; r < SND_PROGRAM_REGIONS; r++) {
            gPrograms[bank][p].regions[r].wave = -1;
            if (gBankSeeded[bank] && gSeeded[bank][p][r]) gPrograms[bank][p].regions[r] = gSeed[bank][p][r];
        }
    if (gHeaders[bank] && !gBankSeeded[bank]) {
        gProgramCount[bank] = 0;
        readHeader(bank);
    }
}
void sndInterimSetRegion(int bank, int program, int region, const SndRegion& r) {
    if (bank < 0 || bank >= 2 || program < 0 || program >= SND_BANK_PROGRAMS || region < 0 || region >= SND_PROGRAM_REGIONS) return;
    gSeed[bank][program][region] = r;
    gSeeded[bank][program][region] = true;
    gBankSeeded[bank] = true;
}
SndProgram* sndRegionRow(int bank, int program) {
    if (bank < 0 || bank >= 2 || program < 0 || program >= SND_BANK_PROGRAMS) return nullptr;
    return &gPrograms[bank][program];
}
int sndBankProgramCount(int bank) { return bank >= 0 && bank < 2 ? gProgramCount[bank] : 0; }
void sndSetRegionPatch(int bank, int program, int region, uint32_t patch) {
    SndProgram* p = sndRegionRow(bank, program);
    if (p && region >= 0 && region < SND_PROGRAM_REGIONS) p->regions[region].patch = patch;
}

uint32_t sndDrvTickCount() { return gDrvTicks.load(); }
void sndInterimSetProgramCount(int bank, int count) {
    if (bank >= 0 && bank < 2) gProgramCount[bank] = count < 0 ? 0 : count > SND_BANK_PROGRAMS ? SND_BANK_PROGRAMS : count;
}
void sndDrvInterimReset() {
    gDrvTicks.store(0);
    sndDrvInterimReceivedCount = 0;
    sndDrvInterimAnswer = 0;
    std::memset(gSlots, 0, sizeof gSlots);
    std::memset(gHeaders, 0, sizeof gHeaders);
    std::memset(gHeaderBytes, 0, sizeof gHeaderBytes);
    std::memset(gSlotBytes, 0, sizeof gSlotBytes);
    fillWaveTables();
    std::memset(gProgramCount, 0, sizeof gProgramCount);
    std::memset(gSeeded, 0, sizeof gSeeded);
    std::memset(gBankSeeded, 0, sizeof gBankSeeded);
    for (auto& bank : gPrograms)
        for (SndProgram& p : bank)
            for (SndRegion& r : p.regions) r = SndRegion{-1, 0, 0, 0, 0, 60, 0, 0};
}
