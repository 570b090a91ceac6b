// Least bodies of the emulated sound driver's test log: what the server is
// handed and its answer word, and how often the tick has run.
#include <atomic>

#include "sound/sounddrv.h"

namespace {
std::atomic<uint32_t> gDrvTicks{0};
}  // namespace

void sndDrvCountTick() { gDrvTicks.fetch_add(1); }

SndRequest sndDrvInterimReceived[SND_DRV_INTERIM_RECEIVED];
int sndDrvInterimReceivedCount;
uint32_t sndDrvInterimAnswer;

// What the server is handed, up to the log's size, for the tests.
void sndDrvLogReceived(const SndRequest& r) {
    if (sndDrvInterimReceivedCount < SND_DRV_INTERIM_RECEIVED) sndDrvInterimReceived[sndDrvInterimReceivedCount++] = r;
}

uint32_t sndDrvTickCount() { return gDrvTicks.load(); }
void sndDrvInterimReset() {
    gDrvTicks.store(0);
    sndDrvInterimReceivedCount = 0;
    sndDrvInterimAnswer = 0;
    sndBanksReset();
}
