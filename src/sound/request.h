// The request layer: every sound the game makes goes in here by sound id and
// leaves as a driver command, a stream start or a stop.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/file.h"

enum : int {
    SND_PLAYERS = 4,
    SND_RESTOPS = 64,
    SND_FADE_FULL = 127,
    SND_TRACKS = 38,
};

struct SndRestop {
    uint32_t id, age, inUse;  // inUse is written last
};

struct SndRequestState {
    uint32_t playerFlag[SND_PLAYERS];
    int32_t fadeLevel, fadeDirection;
    SndRestop restops[SND_RESTOPS];
    uint32_t restopPeak;
    uint32_t passCount[2];
    uint32_t chantCount[2];
    uint32_t rotationOn, rotationPlayed;
    int32_t rotationLast;
    uint32_t rotationSecond;
};
extern SndRequestState sndRequests;

int32_t sndResolveId(uint32_t soundId);
uint32_t sndTrackFileId(uint32_t track);
int32_t sndStartStreamById(uint32_t soundId, uintptr_t address);
int32_t sndStartStreamFile(uint32_t fileId, int player, int mode, int fade);
int32_t sndStartStreamFileEx(uint32_t fileId, int player, int mode, int fade, uintptr_t address);
// The start volume of a stream file (the volume records' overrides, else 127).
int32_t sndStreamStartVolume(uint32_t fileId);
int32_t sndStreamStartVolumeAlt(uint32_t fileId);
void sndStopStreamById(uint32_t soundId);
void sndRestopAdd(uint32_t soundId);
void sndRestopStep();
void sndStartFade(int direction);
void sndFadeStep();
int sndStreamOneBusy();
int sndStreamBusy(int player);
void sndSetVoiceVolume(int level);
void sndSetStreamVolumeA(int level);
void sndSetStreamVolumeB(int level);
void sndResetMusicRotation(int);
void sndSetMusicRotation(int enabled);
void sndSyncVideoRate();
void sndRequestReset();
// The boot's variation upload (sndUploadRequest and sndUploadBusy in sound.h).
enum : uint32_t { SND_VARIATION_RECORDS = 36 };
void sndUploadInit(uint8_t* buffer);
void sndUploadLoaded(FileDone* done);
void sndUploadStep();
// Sends the records of a variation file (records above 36 send nothing).
void sndUploadVariations(const uint8_t* file, size_t bytes, uint32_t records);  // the layer's state back to its load-time zero
