// Least bodies of the stand cameras and the lock-on until they are built:
// the pair stays as it was, and a lock pad films nothing.
#include "match/camera/playcam.h"

uint8_t camStandSubState() { return 0; }
void camStandReset() {}
void camStandCamera(CameraPair&, int) {}
void camLockOnStep(CameraPair&) {}
void camLockOnFrame(int, CameraPair&) {}
