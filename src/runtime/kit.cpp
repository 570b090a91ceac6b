// Wrappers of the audio kit: started at boot, stepped each frame, stopped at shutdown.
#include "runtime/kit.h"

#include "sound/adxkit.h"

namespace {
void serverCallback(void*) {}  // the kit wants one; the game does nothing in it
}  // namespace

void sndKitStart() {
    adxKitInit();
    adxKitServerStart();
    adxKitSetServerCallback(serverCallback, nullptr);
}

void sndKitStop() {
    adxKitStop();
    adxKitFinish();
}

void sndKitServer() { adxKitServer(); }
void sndKitStopReader() { adxKitStopReader(); }
void sndKitFinish() { adxKitFinish(); }
