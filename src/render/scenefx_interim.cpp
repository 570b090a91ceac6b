// Least bodies until the scene-effects renderer lands: the part records keep
// only what the match core sets and reads back; the effects' start and stop
// are their animation and sound switches; the splash and clod parts only
// count and keep what they are asked to spawn.
#include <cstring>

#include "render/scenefx.h"
#include "match/core/match.h"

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

// The scene effects have no start or stop of their own yet: the switches stand for them.
void fxStart() {
    fxSetAnimating(1);
    fxSetSoundEnabled(mtGameModeWord != 10 ? 1 : 0);
}
void fxStop() { fxSetAnimating(0); }
