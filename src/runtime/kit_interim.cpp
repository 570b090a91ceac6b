// Least bodies until the audio kit wrappers are built: the server step drives
// the sector streams and the archive reader, which are built.
#include "platform/host/sector_stream.h"
#include "runtime/adxf.h"
#include "runtime/kit.h"

void sndKitStart() {}
void sndKitStop() {}
void sndKitServer() {
    hostStmServer();
    adxf_ServerStep();
}
