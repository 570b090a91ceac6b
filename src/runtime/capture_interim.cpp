// Least bodies until screen capture is built: no capture is ever requested.
#include "runtime/capture.h"

int sysCaptureRequested;
void sysCaptureDrawStep() { sysCaptureRequested = 0; }
