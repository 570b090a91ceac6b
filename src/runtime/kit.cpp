// Wrappers of the audio kit: started at boot, stepped each frame, stopped at shutdown.
#include "runtime/kit.h"

#include "platform/host/sector_stream.h"
#include "runtime/adxf.h"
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

// The archive reader rides on the kit's server: its sector streams and
// partitions advance whether or not the audio side has started.
void sndKitServer() {
    hostStmServer();
    adxf_ServerStep();
    adxKitServer();
}
void sndKitStopReader() { adxKitStopReader(); }
void sndKitFinish() { adxKitFinish(); }
