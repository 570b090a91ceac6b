// Sound output device selection and the headless sink.
#include "platform/host/audio.h"

#include "platform/host/audio_backend.h"

HostAudioFaults hostAudioFaults{};
void (*hostAudioNullTap)(const int16_t* stereo, int frames);

namespace {
HostAudioBackend gBackend = HOST_AUDIO_NULL;
bool gOpen = false;
bool gOpenSdl = false;
int gNullRate = 0;          // the null sink's output rate while open
uint64_t gNullPulled = 0;   // output frames the frame steps took
int64_t gNullCarry = 0;     // rate * steps not yet a whole output frame, in 1/fps frames
int16_t gNullBlock[HOST_AUDIO_NULL_BLOCK * 2];
}  // namespace

void hostAudioBackendSelect(HostAudioBackend backend) { gBackend = backend; }

int hostAudioOpen(int wantedRate, HostAudioFormat* got) {
    if (gOpen || !got || wantedRate <= 0) return 1;
    if (gBackend == HOST_AUDIO_SDL) {
        if (hostAudioSdlOpen(wantedRate, got) != 0) return 1;
        gOpen = gOpenSdl = true;
        return 0;
    }
    if (hostAudioFaults.failOpen) return 1;
    if (hostAudioFaults.refuseRate && wantedRate != hostAudioFaults.onlyRate) return 1;
    *got = HostAudioFormat{wantedRate, 2, 16, 4};
    hostSynthSetRate(wantedRate);
    hostPcmSetRate(wantedRate);
    gOpen = true;
    gNullRate = wantedRate;
    gNullPulled = 0;
    gNullCarry = 0;
    return 0;
}

void hostAudioClose() {
    if (gOpenSdl) hostAudioSdlClose();
    gOpen = gOpenSdl = false;
    gNullRate = 0;
}

int hostAudioIsOpen() { return gOpen ? 1 : 0; }

void hostAudioNullRender(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    hostSynthRender(out, frames);
    hostAudioStreamMix(out, frames);
    hostPcmMix(out, frames);
}

void hostAudioNullFrame(int framesPerSecond) {
    if (!gOpen || gOpenSdl || gNullRate <= 0 || framesPerSecond <= 0) return;
    // 48000 Hz at 60 frames is 800 a frame; rates that do not divide carry the rest.
    gNullCarry += gNullRate;
    int frames = int(gNullCarry / framesPerSecond);
    gNullCarry -= int64_t(frames) * framesPerSecond;
    while (frames > 0) {
        const int n = frames < HOST_AUDIO_NULL_BLOCK ? frames : HOST_AUDIO_NULL_BLOCK;
        hostAudioNullRender(gNullBlock, n);
        if (hostAudioNullTap) hostAudioNullTap(gNullBlock, n);
        gNullPulled += uint64_t(n);
        frames -= n;
    }
}

uint64_t hostAudioNullPulled() { return gNullPulled; }

void hostAudioReset() {
    hostAudioClose();
    hostAudioFaults = HostAudioFaults{};
    gBackend = HOST_AUDIO_NULL;
    hostAudioNullTap = nullptr;
    gNullPulled = 0;
    gNullCarry = 0;
    hostSynthReset();
    hostAudioStreamReset();
    hostPcmReset();
}
