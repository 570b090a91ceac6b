// Least bodies until the sound subsystem is built: nothing plays and every load is done at once.
#include "sound/sound.h"

#include "runtime/kit.h"

void adxServerStep() { sndKitServer(); }
void sndUploadRequest(FileId) {}
int sndUploadBusy() { return 0; }
void sndStartOutput() {}
void sndPlayersCreate() {}
void sndPlayersShutdown() {}
void sndRequestInit() {}
void sndRequestShutdown() {}
int sndIsStreamIdle(uint32_t) { return 1; }
void sndSelectBankSet(int) {}
void sndLoadSoundIndex(FileId, int) {}
void sndFreeSoundIndex(int) {}
