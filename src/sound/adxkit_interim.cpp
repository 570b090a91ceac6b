// Least bodies of the audio kit until it is built: it records its state only.
#include "sound/adxkit.h"

AdxKitState adxKit;

namespace {
void* gCallbackContext;
}

void adxKitInit() { adxKit.initialised = 1; }
void adxKitServerStart() {
    if (adxKit.initialised) adxKit.serverRunning = 1;
}
void adxKitSetServerCallback(AdxServerCallback fn, void* context) {
    adxKit.callback = fn;
    gCallbackContext = context;
}
void adxKitServer() {
    if (!adxKit.serverRunning) return;
    adxKit.serverSteps++;
    if (adxKit.callback) adxKit.callback(gCallbackContext);
}
void adxKitStopReader() { adxKit.readerStopped = 1; }
void adxKitStop() { adxKit.serverRunning = 0; }
void adxKitFinish() { adxKit = AdxKitState{}; }
