// Sound output device selection and the headless sink.
#include "platform/host/audio.h"

#include "platform/host/audio_backend.h"

HostAudioFaults hostAudioFaults{};

namespace {
HostAudioBackend gBackend = HOST_AUDIO_NULL;
bool gOpen = false;
bool gOpenSdl = false;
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
    return 0;
}

void hostAudioClose() {
    if (gOpenSdl) hostAudioSdlClose();
    gOpen = gOpenSdl = false;
}

int hostAudioIsOpen() { return gOpen ? 1 : 0; }

void hostAudioNullRender(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    hostSynthRender(out, frames);
    hostAudioStreamMix(out, frames);
    hostPcmMix(out, frames);
}

void hostAudioReset() {
    hostAudioClose();
    hostAudioFaults = HostAudioFaults{};
    gBackend = HOST_AUDIO_NULL;
    hostSynthReset();
    hostAudioStreamReset();
    hostPcmReset();
}
