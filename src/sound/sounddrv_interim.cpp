// Least bodies of the emulated sound driver until it is built: the steps only
// count, the bank tables are empty until filled.
#include <atomic>
#include <cstring>

#include "sound/sounddrv.h"

namespace {
std::atomic<uint32_t> gDrvTicks{0};
std::atomic<uint32_t> gCommandFrame{0};
const void* gSlots[8];
const void* gHeaders[2];
SndWaveEntry gWaves0[10];
SndWaveEntry gWaves1[75];
SndProgram gPrograms[2][SND_BANK_PROGRAMS];
int gProgramCount[2];
// What a parsed bank header would give, until headers are parsed.
SndRegion gSeed[2][SND_BANK_PROGRAMS][SND_PROGRAM_REGIONS];
bool gSeeded[2][SND_BANK_PROGRAMS][SND_PROGRAM_REGIONS];
}  // namespace

void sndDrvInit() { gDrvTicks.store(0); }
void sndDrvTick() { gDrvTicks.fetch_add(1); }
void sndCommandStep() {
    uint32_t f = gCommandFrame.load();
    gCommandFrame.store(f >= 0x0fffffff ? 0 : f + 1);
}
void sndDrvRelease() {}

void sndRegisterEffectTable(int slot, const void* data) {
    if (slot >= 0 && slot < 8) gSlots[slot] = data;
}
void sndRegisterBankHeader(int bank, const void* data) {
    if (bank >= 0 && bank < 2) gHeaders[bank] = data;
}

SndWaveEntry* sndWaveTable(int bank) { return bank == 0 ? gWaves0 : bank == 1 ? gWaves1 : nullptr; }
int sndWaveCount(int bank) { return bank == 0 ? 10 : bank == 1 ? 75 : 0; }

void sndBuildRegions(int bank, int) {
    if (bank < 0 || bank >= 2) return;
    for (int p = 0; p < SND_BANK_PROGRAMS; p++)
        for (int r = 0; r < SND_PROGRAM_REGIONS; r++) {
            gPrograms[bank][p].regions[r].wave = -1;
            if (gSeeded[bank][p][r]) gPrograms[bank][p].regions[r] = gSeed[bank][p][r];
        }
}
void sndInterimSetRegion(int bank, int program, int region, const SndRegion& r) {
    if (bank < 0 || bank >= 2 || program < 0 || program >= SND_BANK_PROGRAMS || region < 0 || region >= SND_PROGRAM_REGIONS) return;
    gSeed[bank][program][region] = r;
    gSeeded[bank][program][region] = true;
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
uint32_t sndCommandFrame() { return gCommandFrame.load(); }
void sndInterimSetProgramCount(int bank, int count) {
    if (bank >= 0 && bank < 2) gProgramCount[bank] = count < 0 ? 0 : count > SND_BANK_PROGRAMS ? SND_BANK_PROGRAMS : count;
}
void sndDrvInterimReset() {
    gDrvTicks.store(0);
    gCommandFrame.store(0);
    std::memset(gSlots, 0, sizeof gSlots);
    std::memset(gHeaders, 0, sizeof gHeaders);
    std::memset(gWaves0, 0, sizeof gWaves0);
    std::memset(gWaves1, 0, sizeof gWaves1);
    std::memset(gProgramCount, 0, sizeof gProgramCount);
    std::memset(gSeeded, 0, sizeof gSeeded);
    for (auto& bank : gPrograms)
        for (SndProgram& p : bank)
            for (SndRegion& r : p.regions) r = SndRegion{-1, 0, 0, 0, 0, 60, 0, 0};
}
