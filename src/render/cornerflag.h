// The corner flags: four eight-sided posts and one cloth, drawn on the
// nearest post in view, fanned from its upper pole corner and bent along its
// spokes by a wind whose strength changes at random.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int {
    FX_CORNERS = 4,
    FX_CORNER_CLOTH = 14,  // a face
    FX_CORNER_JOINTS = 11,
    FX_CORNER_CLOTH_TRIANGLES = 24,
    FX_CORNER_POLE_SIDES = 8,
    FX_CORNER_POLE_VERTS = 2 * FX_CORNER_POLE_SIDES,  // a corner's section
    FX_CORNER_SIDE_TRIANGLES = 64,
    FX_CORNER_UPPER_TRIANGLES = 88,  // the sides and a six-triangle cap a pole
};

constexpr uint32_t FX_CORNER_FLAG_TEXTURE = 10064;  // the cloth; its first columns draw the posts

struct FxColourPair {
    float a[4], b[4];
};

struct CornerFlagRecord {
    uint32_t init;
    uint32_t waving;  // 0: the flag hangs still and is not stepped
    float placement[9];
    uint32_t gustMode, gustTimer;
    uint32_t strength, prevStrength;
    float amplitude, prevAmplitude;
    float stiffness;
    float bend[FX_CORNER_JOINTS], prevBend[FX_CORNER_JOINTS];
    uint32_t transitionLength, transitionCounter;  // counter 0: none
    uint32_t period, prevPeriod, waveCounter, prevWaveCounter;
    float rest[FX_CORNER_CLOTH][3];
    float spokeA[FX_CORNER_JOINTS], spokeB[FX_CORNER_JOINTS];
    GameVertex cloth[2 * FX_CORNER_CLOTH];      // the front, then the back, about the post's top
    GameVertex drawCloth[2 * FX_CORNER_CLOTH];  // the same on the drawn corner
    uint16_t clothIndices[FX_CORNER_CLOTH_TRIANGLES * 3];
    PrimRecord clothBatch;
    FxColourPair clothColours[FX_CORNERS];
    GameVertex upper[FX_CORNERS * FX_CORNER_POLE_VERTS], lower[FX_CORNERS * FX_CORNER_POLE_VERTS];
    uint16_t poleIndices[FX_CORNER_UPPER_TRIANGLES * 3];
    PrimRecord upperBatch, lowerBatch;
    int32_t drawnCorner;  // the corner the cloth was last drawn on, -1 none
};
extern CornerFlagRecord* fxCornerFlag;
extern const float fxCornerPoints[FX_CORNERS][3];  // layer space

void fxCornerFlagCreate();
void fxCornerFlagDestroy();
void fxCornerFlagStep();
void fxCornerFlagDraw();
// Darkens the pair by a shade 0..1 as the scene's light and weather give it.
void fxShadeColours(float shade, FxColourPair& pair);
void fxCornerPolesBuild(const float shade[FX_CORNERS]);
