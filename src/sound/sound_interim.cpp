// Least bodies until the sound subsystem is built: nothing plays and every load is done at once.
#include "sound/sound.h"

#include "runtime/preload.h"
#include "runtime/view.h"

SndInterimRequest sndInterimRequests[SND_INTERIM_REQUESTS];
int sndInterimRequestCount;

namespace {
void note(uint8_t kind, uint32_t soundId, int32_t arg) {
    if (sndInterimRequestCount < SND_INTERIM_REQUESTS)
        sndInterimRequests[sndInterimRequestCount++] = SndInterimRequest{kind, soundId, arg};
}
}  // namespace

void sndInterimReset() {
    sndInterimRequestCount = 0;
}

void sndInterimNote(uint8_t kind, uint32_t soundId, int32_t arg) { note(kind, soundId, arg); }
void sndStreamReset() { note(SND_REQ_STREAM_RESET, 0, 0); }
void sndSetSpeechLanguage(int language) { note(SND_REQ_SPEECH_LANGUAGE, 0, language); }

// Sound set 100 is the boot's: it starts the resident-file preloader.
void sndLoadSoundIndex(FileId, int soundSet) {
    if (soundSet == 100) sysPreloadStart();
}
void sndFreeSoundIndex(int) {}

int sndResultSeqActive() { return 0; }

// The menus never wait on a channel: the stream players play in real time
// while a headless game runs its frames faster, so a wait on them would make
// the frames a match takes depend on the machine.
namespace {
uint32_t gFrameRate = 60;
}
int sndChannelBusy(int) { return 0; }
void sndSetFrameRateByVideo() { gFrameRate = sysGetVideoRate() == 1 ? 50 : 60; }
uint32_t sndFrameRate() { return gFrameRate; }
void sndStopResultMusic() {
    if (sndChannelBusy(3)) sndCommandIfArmed(0x96008d33, 60);
}
