// Feeds arbitrary bytes to the driver as an effect table (its 128-byte
// prefix included): every entry it finds is started and its sequences run
// for a few seconds of ticks, all reads staying inside the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/driver/drvserver.h"
#include "sound/sounddrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sndDrvInterimReset();
    sndDrvInit();
    // A copy of exactly the input's size, so a read past it is caught.
    std::vector<uint8_t> file(data, data + size);
    sndRegisterEffectTable(0, file.empty() ? nullptr : file.data());
    sndSetEffectTableBytes(0, file.size());
    const SndRequest timing{0x22000108, size & 1 ? 1u : 0u, 0, 0};
    sndDrvReceive(1u << 21, &timing, sizeof timing);
    const uint8_t* table = static_cast<const uint8_t*>(sndRegisteredEffectTable(0));
    const size_t bytes = sndRegisteredEffectTableBytes(0);
    for (uint32_t index = 0; index < 64; index++) {
        SndEffect e{};
        const int kind = sndFindEffect(table, bytes, index, &e);
        if (kind == 2 && (e.data < table || e.data + e.size > table + bytes)) __builtin_trap();
        // Every slot bit pattern: the fixed slots and "any free slot".
        const SndRequest start{0x84000000u | (index % 32) << 10 | index, 0, 0, 0};
        sndDrvReceive(1u << 21, &start, sizeof start);
    }
    for (int tick = 0; tick < 240; tick++) sndDrvTick();
    sndDrvInterimReset();
    sndDrvInit();
    return 0;
}
