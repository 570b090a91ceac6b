// Least bodies until the sound subsystem is built: nothing plays and every load is done at once.
#include "sound/sound.h"

#include "runtime/preload.h"

#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"
#include "runtime/kit.h"

void adxServerStep() { sndKitServer(); }
void sndUploadRequest(FileId) {}
int sndUploadBusy() { return 0; }
// The output start opens the platform's sound output and its threads.
void sndStartOutput() { pcSoundStart(pcPlatform.window); }
void sndPlayersCreate() {}
void sndPlayersShutdown() {}
void sndRequestInit() {}
void sndRequestShutdown() {}
int sndIsStreamIdle(uint32_t) { return 1; }
void sndSelectBankSet(int) {}
// Sound set 100 is the boot's: it starts the resident-file preloader.
void sndLoadSoundIndex(FileId, int soundSet) {
    if (soundSet == 100) sysPreloadStart();
}
void sndFreeSoundIndex(int) {}

void sndMatchRequestsStep() {}
void sndMatchChannelsStep() {}
void sndPlayMatchEvent(int) {}
