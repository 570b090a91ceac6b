// Sound output and the two sound threads.
#pragma once
#include "platform/host/window.h"

void pcSoundStart(HostWindow* window);
void pcSoundStop();     // returns only after both threads have ended
void pcSoundRelease();
// Downloads the two resident sound banks into the driver once they are loaded.
void pcSoundDownloadBanks();
