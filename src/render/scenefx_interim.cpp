// Least bodies until the scene-effects renderer lands: the part records keep
// only what the match core sets and reads back; the splash and clod parts
// only count and keep what they are asked to spawn.
#include <cstring>

#include "render/scenefx.h"

FxLayerState fxLayers;

void fxPartCacheClear() {
    fxLayers.cacheWord = 0;
    fxLayers.cacheClears++;
}
void fxPartSetMode(uint16_t mode) { fxLayers.partMode = mode; }
uint32_t fxSceneSetCount() { return fxLayers.sceneSets; }
int fxCutRunning() { return fxLayers.cutRunning; }
void fxLayersReset() {
    fxLayers = FxLayerState{};
    fxInterimSpawns = FxSpawnLog{};
}

FxSpawnLog fxInterimSpawns;
void fxSplashSpawn(const float position[3], const float direction[3], float strength) {
    fxInterimSpawns.splashes++;
    std::memcpy(fxInterimSpawns.splashAt, position, sizeof fxInterimSpawns.splashAt);
    std::memcpy(fxInterimSpawns.splashDir, direction, sizeof fxInterimSpawns.splashDir);
    fxInterimSpawns.splashStrength = strength;
}
void fxClodsSpawn(const float position[3], const float direction[3]) {
    fxInterimSpawns.clods++;
    std::memcpy(fxInterimSpawns.clodAt, position, sizeof fxInterimSpawns.clodAt);
    std::memcpy(fxInterimSpawns.clodDir, direction, sizeof fxInterimSpawns.clodDir);
}
