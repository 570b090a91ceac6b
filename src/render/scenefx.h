// The scene effects' stadium part records and channel inputs, as the match
// core's scene code drives them.
#pragma once
#include <cstdint>

#include "render/fxlayer.h"
#include "render/scenedata.h"
#include "render/scenetex.h"

enum : int { FX_LAYER_PARTS = 12 };  // parts the match core switches per layer

// What the stadium part records hold that the match core can see.
struct FxLayerState {
    uint32_t cacheWord;        // cleared by fxPartCacheClear
    uint32_t cacheClears;      // how often it was cleared
    uint16_t partMode;
    uint32_t sceneSets;        // settings of the loaded stadium scene
    uint8_t cutRunning;        // a camera-shot sequence holds the parts
};
extern FxLayerState fxLayers;

void fxPartCacheClear();
void fxPartSetMode(uint16_t mode);
uint32_t fxSceneSetCount();
void fxLayersReset();
// 1 while a camera-cut list holds the stadium's parts (set with the cut lists).
uint32_t fxCutIsActive();

// ---- the effects frame: switches, the 17 parts' masks, the step and passes

enum : uint32_t {
    FX_PART_CORNER_FLAG = 0x1,
    FX_PART_SIDE_FLAGS = 0x2,
    FX_PART_RIBBONS = 0x4,
    FX_PART_BANNER = 0x8,
    FX_PART_SMOKE = 0x10,
    FX_PART_RAIN = 0x20,
    FX_PART_FLARE = 0x40,
    FX_PART_FLASHES = 0x80,
    FX_PART_SPLASH = 0x100,
    FX_PART_CLODS = 0x200,
    FX_PART_FIREWORKS = 0x400,
    FX_PART_PAPER = 0x800,
    FX_PART_STREAMERS = 0x1000,
    FX_PART_CONFETTI = 0x2000,
    FX_PART_SPARKS = 0x4000,
    FX_PART_PANELS = 0x8000,
    FX_PART_SNOW = 0x10000,
    FX_PARTS_ALL = 0x1ffff,
    FX_PART_COUNT = 17,
};
// Sound events the effects raise.
enum : int { FX_SOUND_RAIN_START = 7, FX_SOUND_RAIN_STOP = 8, FX_SOUND_FIREWORK = 9 };
void fxPlaySound(int event);  // a match sound event

using FxCameraHook = void (*)();
struct SceneFxMasks {
    uint8_t master;     // 0: the step and the passes do nothing
    uint8_t animating;  // 0: time stands still for the effects
    uint8_t sound;      // 0: the effects raise no sound
    uint32_t created, draw, step;
    FxCameraHook cameraHook;
    uint16_t modelHeap, workHeap;
};
extern SceneFxMasks fxMasks;

void fxInit();
void fxSetModelHeap(uint16_t heap);
void fxSetWorkHeap(uint16_t heap);
void fxSetEnabled(uint8_t on);
void fxSetAnimating(uint8_t on);
void fxSetSoundEnabled(uint8_t on);
// The match's scene effects: started animating (with their sound except in
// game mode 10) at the set-up, stopped (still and silent) at the tear-down.
void fxStart();
void fxStop();
void fxSetCameraHook(FxCameraHook hook);
int fxIsAnimating();
void fxCreateParts(uint32_t mask);
void fxDestroyParts(uint32_t mask);
void fxDestroyAllParts();
void fxEnableParts(uint32_t mask);
void fxDisableParts(uint32_t mask);
void fxEnableStep(uint32_t mask);
void fxCreateMatchParts();
void fxRestartStandParts();
void fxDestroyFlagParts();
void fxResumeStandParts();
// The 3D scene's set-up and tear-down around the loaded scene resources.
void fxSceneSetup();
void fxSceneTeardown();

// What a frame of the effects did, for the draw trace: the step, each layer
// pass (FX_TRACE_LAYER_PASS + pass) followed by each shown layer it draws
// (FX_TRACE_LAYER + layer), each part drawn (its bit) and the goal nets
// append one code, up to FX_TRACE_CODES; so do each part stepped, created
// and destroyed (its bit under FX_TRACE_PART_STEP, FX_TRACE_CREATE and
// FX_TRACE_DESTROY). A null trace records nothing.
enum : int { FX_TRACE_CODES = 128 };
struct FxTrace {
    uint32_t count;
    uint32_t codes[FX_TRACE_CODES];
};
extern FxTrace* fxTrace;
enum : uint32_t {
    FX_TRACE_LAYER_PASS = 0x100000,
    FX_TRACE_NETS = 0x200000,
    FX_TRACE_STEP = 0x400000,
    FX_TRACE_LAYER = 0x800000,
    FX_TRACE_PART_STEP = 0x1000000,
    FX_TRACE_CREATE = 0x2000000,
    FX_TRACE_DESTROY = 0x4000000,
};

// The effects the match raises as it walks the persons on the pitch: a
// splash ring where the ball or a foot meets a wet pitch, turf thrown up on a
// dry one (position in pitch units, direction a unit vector, y down).
int fxIsEnabled();  // the scene effects' master switch
void fxSpawnBallSplash(const float position[3], const float direction[3], float strength);
void fxSpawnTurfClod(const float position[3], const float direction[3]);
// The splash and clod parts' own spawns, which the two above forward to.
void fxSplashSpawn(const float position[3], const float direction[3], float strength);
void fxClodsSpawn(const float position[3], const float direction[3]);
// The requests the two guarded entries passed on: counts and the latest
// arguments (cleared by fxLayersReset).
struct FxSpawnLog {
    uint32_t splashes, clods;
    float splashAt[3], splashDir[3], splashStrength;
    float clodAt[3], clodDir[3];
};
extern FxSpawnLog fxSpawnRequests;
