// Least bodies until the in-match camera options menu is built: the camera
// choice is kept here and marked changed, and the scene update is switched
// on the scene; the wide camera class is kinds 9 to 11 of the kept choice.
#include "matchui/pause/camoptions.h"

#include "runtime/objmodel.h"

HudOptCameraRecord hudOptCamera;

void hudOptSetCamera(uint8_t kind, uint8_t zoom, uint8_t value) {
    hudOptCamera = HudOptCameraRecord{kind, zoom, value, 1};
}
void hudOptSetSceneUpdate(int flag) { objSetSceneUpdate(flag); }
int hudOptCameraKindHigh() { return hudOptCamera.kind >= 9 && hudOptCamera.kind <= 11 ? 1 : 0; }
