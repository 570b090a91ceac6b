// Least bodies until the display options are built.
#include "platform/win32/display.h"

void pcEnumDisplayModes() {}
void pcSetDisplayMode(int, int) {}
void pcSetTextureSize(int) {}
void pcSetBrightness(int) {}
void pcToggleFullScreen() {}
