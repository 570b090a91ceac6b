// Display options and display modes.
#pragma once

void pcEnumDisplayModes();
void pcSetDisplayMode(int width, int height);
void pcSetTextureSize(int size);
void pcSetBrightness(int level);
void pcToggleFullScreen();
