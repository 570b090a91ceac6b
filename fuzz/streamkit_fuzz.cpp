// The stream kit on arbitrary bytes played from memory: the header's loop
// and counts steer the player's reads, runs and seeks, and the output lanes
// are pulled until the stream ends or a bound is reached.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/host/audio.h"
#include "sound/streamkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        hostTimerFake = true;
        HostAudioFormat got{};
        hostAudioOpen(48000, &got);
        sndKitCreate(0, 2);
        return true;
    }();
    (void)once;
    std::vector<uint8_t> copy(data, data + size);  // the kit reads no byte past the given size
    if (sndKitStartMemory(0, copy.data(), copy.size()) != 0) return 0;
    std::vector<int16_t> out(2 * 512);
    for (int pass = 0; pass < 64 && sndKitStatus(0) != SND_KIT_ENDED; pass++) {
        sndKitServe();
        hostAudioNullRender(out.data(), 512);
    }
    sndKitStop(0);
    return 0;
}
