// Least bodies of the replay-ring and records calls the rewind ring makes:
// the ring has no last frame, and the mode-five replay word is plain storage
// read and written only in mode five's first sub-mode (0 outside it).
#include "match/camera/camera.h"
#include "match/core/modefiverules.h"

namespace {
uint32_t gMode5ReplayWord;
}

int rpHasLastFrame() { return 0; }
uint32_t recMode5ReplayWord() { return mtMode5IsSub0() ? gMode5ReplayWord : 0; }
void recSetMode5ReplayWord(uint32_t v) {
    if (mtMode5IsSub0()) gMode5ReplayWord = v;
}
