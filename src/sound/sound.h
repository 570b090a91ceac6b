// Sound requests and the stream players, as the boot, frame and shutdown call them.
#pragma once
#include <cstdint>

#include "runtime/file.h"

void adxServerStep();
void sndUploadRequest(FileId id);
int sndUploadBusy();
void sndStartOutput();
void sndPlayersCreate();
void sndPlayersShutdown();
void sndRequestInit();
void sndRequestShutdown();
int sndIsStreamIdle(uint32_t soundId);
void sndSelectBankSet(int set);
void sndLoadSoundIndex(FileId id, int soundSet);
void sndFreeSoundIndex(int soundSet);

// The two sound services the match frame runs after its logic step.
void sndMatchRequestsStep();
void sndMatchChannelsStep();
void sndPlayMatchEvent(int n);  // match sound event n of the 20-slot table
