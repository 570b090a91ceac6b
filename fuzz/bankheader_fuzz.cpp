// Feeds an arbitrary bank-header file (its 128-byte prefix included) to the
// driver's header reader: the program table it builds must stay in range.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/driver/drvserver.h"
#include "sound/sounddrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sndDrvInterimReset();
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> file(data, data + size);
    sndRegisterBankHeader(1, file.empty() ? nullptr : file.data());
    sndSetBankHeaderBytes(1, file.size());
    sndBuildRegions(1, 0);
    const int regions = sndBankRegionCount(1);
    if (regions < 0 || (regions > 0 && sndBankProgramCount(1) <= 0)) __builtin_trap();
    int counted = 0;
    for (int w = 0; w < SND_BANK_WAVES; w++) {
        const SndRegion* row = sndRegionRow(1, w);
        for (int r = 0; r < SND_WAVE_REGIONS && row[r].wave != -1; r++, counted++)
            if (row[r].wave != w || row[r].pan < 0 || row[r].pan > 127) __builtin_trap();
    }
    if (counted != regions) __builtin_trap();
    // The voices read the same header at every note-on: selector 1 plays bank 1.
    sndDrvInit();
    sndServer.selectorHeader[1] = sndServer.selectorRegion[1] = 1;
    const SndRequestExtra extra{0, 0, 127, 127, 64, 0, 0};
    for (int p = 0; p < 8; p++)
        for (int note = 0; note < 128; note += 9) sndVoiceNoteOn(0x8C040000u, p, note, 100, &extra);
    for (int tick = 0; tick < 4; tick++) sndDrvTick();
    sndDrvInit();
    sndDrvInterimReset();
    return 0;
}
