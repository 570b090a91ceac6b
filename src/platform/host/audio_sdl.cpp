// Sound output through SDL2 audio, pulling from the synthesizer's mixer.
#include "platform/host/audio_backend.h"

#if C9_HAVE_SDL
#include <SDL.h>

namespace {
SDL_AudioDeviceID gDevice = 0;

void sdlPull(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    hostSynthRender(out, len / 4);  // 4 bytes a stereo frame
    hostAudioStreamMix(out, len / 4);
}
}  // namespace

int hostAudioSdlOpen(int wantedRate, HostAudioFormat* got) {
    if (gDevice) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 1;
    SDL_AudioSpec want{}, have{};
    want.freq = wantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = sdlPull;
    // No changes allowed: a device that cannot play this rate refuses, and
    // the caller falls back to a lower one.
    gDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!gDevice) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 1;
    }
    got->rate = have.freq;
    got->channels = have.channels;
    got->bits = 16;
    got->blockAlign = have.channels * 2;
    hostSynthSetRate(have.freq);
    SDL_PauseAudioDevice(gDevice, 0);
    return 0;
}

void hostAudioSdlClose() {
    if (!gDevice) return;
    SDL_CloseAudioDevice(gDevice);
    gDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
#else
int hostAudioSdlOpen(int, HostAudioFormat*) { return 1; }
void hostAudioSdlClose() {}
#endif
