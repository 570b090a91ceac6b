// Sound output through SDL2 audio, pulling from the synthesizer's mixer.
#include "platform/host/audio_backend.h"

#if C9_HAVE_SDL
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
SDL_AudioDeviceID gDevice = 0;

// The sound system's own libraries write their complaints about a missing
// device straight to standard error; the game says it once in its own words.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved = dup(2);
        if (saved >= 0) dup2(null, 2);
        close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        dup2(saved, 2);
        close(saved);
    }
};

void sdlPull(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    hostSynthRender(out, len / 4);  // 4 bytes a stereo frame
    hostAudioStreamMix(out, len / 4);
    hostPcmMix(out, len / 4);
}
}  // namespace

int hostAudioSdlOpen(int wantedRate, HostAudioFormat* got) {
    if (gDevice) return 0;
    QuietStderr quiet;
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
    hostPcmSetRate(have.freq);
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
