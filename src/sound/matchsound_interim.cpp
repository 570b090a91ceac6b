// Least bodies of the match sound's start and end until the match sound hooks are built: they start and stop the commentary and fade the match sound out and back in.
#include "commentary/lifecycle.h"
#include "sound/request.h"
#include "sound/sound.h"

namespace {
int gFadedOut;  // the match end faded the match sound out
constexpr int kFadeIn = 0, kFadeOut = 1;
}  // namespace

int sndMatchSoundInitBase() {
    cmtStart();
    return 1;
}

int sndMatchSoundInit() {
    sndMatchSoundInitBase();
    if (gFadedOut) {
        sndStartFade(kFadeIn);
        gFadedOut = 0;
    }
    return 1;
}

int sndMatchFadeOut() {
    if (gFadedOut) return 0;
    sndStartFade(kFadeOut);
    gFadedOut = 1;
    return 1;
}

int sndMatchSoundStop() {
    cmtStop();
    sndMatchFadeOut();
    return 1;
}
