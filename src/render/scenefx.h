// The scene effects' stadium part records and channel inputs, as the match
// core's scene code drives them.
#pragma once
#include <cstdint>

#include "render/fxlayer.h"

enum : int { FX_LAYER_PARTS = 12 };  // parts the match core switches per layer

// What the stadium part records hold that the match core can see.
struct FxLayerState {
    uint32_t cacheWord;        // cleared by fxPartCacheClear
    uint32_t cacheClears;      // how often it was cleared
    uint16_t partMode;
    uint32_t partsOn;          // effects parts switched on
    uint8_t crowdFrame[4];     // the scene animation channels' values
    uint32_t screenMode;
    uint8_t animating;         // the effects animate (a scene-option switch)
    uint8_t enabled, sound;
    uint32_t sceneSets;        // settings of the loaded stadium scene
    uint8_t secondRoof;
    uint8_t weather;
    uint8_t cutRunning;        // a camera-shot sequence holds the parts
};
extern FxLayerState fxLayers;

void fxPartCacheClear();
void fxPartSetMode(uint16_t mode);
void fxEnableParts(uint32_t mask);
void fxDisableParts(uint32_t mask);
uint32_t fxSceneSetCount();
int fxSceneGetFlag8();  // the stadium has the alternative roof set
int fxSceneHasWeather();
int fxCutRunning();     // 1 while a camera-shot sequence runs
void fxSetCrowdFrame(int channel, uint8_t frame);
void fxScreenSetMode(uint32_t mode);
void fxSetEnabled(uint8_t on);
void fxSetAnimating(uint8_t on);
void fxSetSoundEnabled(uint8_t on);
int fxIsAnimating();
void fxLayersReset();

// The effects the match raises as it walks the persons on the pitch: a
// splash ring where the ball or a foot meets a wet pitch, turf thrown up on a
// dry one (position in pitch units, direction a unit vector, y down).
int fxIsEnabled();  // the scene effects' master switch
void fxSpawnBallSplash(const float position[3], const float direction[3], float strength);
void fxSpawnTurfClod(const float position[3], const float direction[3]);
// What the least spawns keep for the tests: counts and the latest arguments.
struct FxSpawnLog {
    uint32_t splashes, clods;
    float splashAt[3], splashDir[3], splashStrength;
    float clodAt[3], clodDir[3];
};
extern FxSpawnLog fxInterimSpawns;
