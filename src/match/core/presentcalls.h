// The match core's calls that the match presentation's set-up and tear-down
// make: the stadium's assets, the ball loader's finish and extra buffers, and
// the match's period bytes, the sides' emblems for the 3D scene.
#pragma once
#include <cstdint>

void mtStadiumReset();
void mtStadiumLoad();
void mtResetMatchBytes();
void ballModelLoadedStep();
void ballFreeBuffers();
// Rebuilds the side's emblem texture for the 3D scene from its source
// texture; stores the emblem picture the scene shows (0 none).
void mtRebuildSideEmblemTexture(int side);
void mtSetSceneEmblemPicture(uint16_t handle);
struct MtEmblemCallsInterim {
    uint32_t rebuilt[2];
    uint16_t scenePicture;
    uint32_t scenePictureSets;
};
extern MtEmblemCallsInterim mtEmblemCallsInterim;  // what the least bodies were told (tests)
