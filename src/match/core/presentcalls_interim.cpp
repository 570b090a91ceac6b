// Least bodies until the match core keeps its own stadium assets and ball
// buffers: the stadium is the one the match entry loaded (nothing of its own
// is reset or requested here), a ball request finishes in the loader's own
// file callbacks and the ball keeps no extra buffers; the period bytes are
// the period and the ends-changed byte. The sides' emblem textures for the
// 3D scene and its emblem picture are only counted and kept.
#include "match/core/presentcalls.h"

#include "match/core/match.h"

void mtStadiumReset() {}
void mtStadiumLoad() {}
void mtResetMatchBytes() { mtSetPeriod(0); }
void ballModelLoadedStep() {}
void ballFreeBuffers() {}

MtEmblemCallsInterim mtEmblemCallsInterim;
void mtRebuildSideEmblemTexture(int side) { mtEmblemCallsInterim.rebuilt[side & 1]++; }
void mtSetSceneEmblemPicture(uint16_t handle) {
    mtEmblemCallsInterim.scenePicture = handle;
    mtEmblemCallsInterim.scenePictureSets++;
}
