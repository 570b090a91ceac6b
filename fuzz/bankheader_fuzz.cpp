// Feeds an arbitrary bank-header file (its 128-byte prefix included) to the
// driver's header reader: the program table it builds must stay in range.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/sounddrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sndDrvInterimReset();
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> file(data, data + size);
    sndRegisterBankHeader(1, file.empty() ? nullptr : file.data());
    sndSetBankHeaderBytes(1, file.size());
    sndBuildRegions(1, 0);
    const int programs = sndBankProgramCount(1);
    if (programs < 0 || programs > SND_BANK_PROGRAMS) __builtin_trap();
    for (int p = 0; p < programs; p++) {
        const SndProgram* row = sndRegionRow(1, p);
        if (!row || row->regions[0].wave > 255) __builtin_trap();
    }
    sndDrvInterimReset();
    return 0;
}
