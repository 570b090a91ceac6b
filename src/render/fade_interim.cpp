// Least bodies until the renderer's screen fade is built: the level and its
// state are kept, nothing is drawn.
#include "render/fade.h"

namespace {
// 0 covered, 1 ready, 2 clear, 3 colour just set, 4 part-way
uint32_t gState;
float gLevel = 128.0f;
}  // namespace

void grFadeInit() {
    gState = 0;
    gLevel = 128.0f;
}
void grFadeMarkReady(uint32_t) { gState = 1; }
void grFadeSetColour(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { gState = 3; }
void grFadeSetLevel(float level) {
    if (level <= 0.0f) {
        gLevel = 0.0f;
        gState = 0;
    } else if (level >= 128.0f) {
        gLevel = 128.0f;
        gState = 2;
    } else {
        gLevel = level;
        gState = 4;
    }
}
int grFadeIsAtRest() { return gState == 2 || gState == 0; }
int grFadeIsClear() { return gState == 2; }
