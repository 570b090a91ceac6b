// Least bodies of the match presentation's loads until they are built: the
// overlay's fonts and the in-match menus are ready at once; the ball has no
// draw routine of its own to keep (its objects are drawn with the scene) and
// no replay is saved after a match. No match flow runs a match: it has no
// phase, is not running and its scene flag is clear.
#include "matchui/matchflow.h"

#include <cstdint>

namespace {

uint8_t gMenuResArmed;
}  // namespace

void mpBallDrawKeep() {}
void resReplaySaveStep() {}

void hudMenuResLoadArm() { gMenuResArmed = 1; }
int hudMenuResLoadStep() { return 1; }
void hudFontsLoad() {}
int hudFontsPoll() { return 1; }
void hudFontsUnload() {}
void hudFontsUnloadKeepFirst() {}

void mpInterimReset() {
    mfInterimPhase = 0;
    gMenuResArmed = 0;
}

int mfInterimPhase;
int mfGetPhase() { return mfInterimPhase; }
int mfRunning() { return 0; }
uint8_t mmSceneFlag() { return 0; }
