// Least bodies until the camera keeps a path's parameters, its kind and the
// flag word of the presentation's shots: the key path plays as it is given,
// the kind is never the wide one, and ending a scene mode asks for that mode.
#include "match/camera/presentcam.h"

#include "match/core/frame.h"

void camSetPathParams(uint32_t, uint32_t, uint8_t) {}
int camGetKind() { return 0; }
void camEndSceneMode(int mode) { mtRequestCameraMode(mode); }
void mtSetCameraFlags(uint16_t) {}
