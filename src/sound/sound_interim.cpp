// Least bodies until the sound subsystem is built: nothing plays and every load is done at once.
#include "sound/sound.h"

#include "runtime/view.h"
#include "sound/request.h"

SndInterimRequest sndInterimRequests[SND_INTERIM_REQUESTS];
int sndInterimRequestCount;
void (*sndRequestObserver)(uint8_t kind, uint32_t soundId, int32_t arg);

namespace {
void note(uint8_t kind, uint32_t soundId, int32_t arg) {
    if (sndRequestObserver) sndRequestObserver(kind, soundId, arg);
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

// A channel counts as busy while the request layer's start of it stands,
// until its stop: the player's own status moves with the wall clock, and a
// headless game runs its frames faster than that, so a menu waiting on it
// would take a number of frames that depends on the machine.
namespace {
uint32_t gFrameRate = 60;
}
int sndChannelBusy(int channel) {
    return channel >= 0 && channel < SND_PLAYERS && sndRequests.playerFlag[channel] ? 1 : 0;
}
void sndSetFrameRateByVideo() { gFrameRate = sysGetVideoRate() == 1 ? 50 : 60; }
uint32_t sndFrameRate() { return gFrameRate; }
void sndStopResultMusic() {
    if (sndChannelBusy(3)) sndCommandIfArmed(0x96008d33, 60);
}
