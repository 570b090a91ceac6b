// Least bodies until sound output is built.
#include "platform/win32/sound.h"

void pcSoundStart(HostWindow*) {}
void pcSoundStop() {}
void pcSoundRelease() {}
void pcSoundDownloadBanks() {}
