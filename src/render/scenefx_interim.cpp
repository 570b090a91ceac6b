// Least bodies until the scene-effects renderer lands: the part records keep
// only what the match core sets and reads back.
#include "render/scenefx.h"

FxLayerState fxLayers;

void fxPartCacheClear() {
    fxLayers.cacheWord = 0;
    fxLayers.cacheClears++;
}
void fxPartSetMode(uint16_t mode) { fxLayers.partMode = mode; }
uint32_t fxSceneSetCount() { return fxLayers.sceneSets; }
void fxLayersReset() {
    fxLayers = FxLayerState{};
    fxSpawnRequests = FxSpawnLog{};
}
