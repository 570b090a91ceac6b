// Camera-facing billboards (a quad of a size and turn centred on a scene
// point), drawn through the 3D primitive state, and the 2D screen bounds of
// their visibility tests.
#pragma once
#include <cstdint>

#include "render/prim3d.h"

// The 2D screen's bounds in 12.4 screen words.
struct SprScreenBounds {
    int32_t left, right, top, bottom;
};
extern SprScreenBounds sprScreenBounds;

enum : uint32_t { SPR_BILLBOARD_FOUR_COLOURS = 2 };
struct SprBillboard {
    float centre[3];  // scene units
    float width, height;
    float angle;  // about the view axis, radians
    const float (*texCoords)[2];  // four corners in fan order
    uint32_t flags;
    const uint8_t (*colours)[4];  // one, or four with SPR_BILLBOARD_FOUR_COLOURS
};

void sprSetScreenBounds(int width, int height);
// The angle wrapped into (-pi, pi].
float sprBillboardAngle(float angle);
extern float sprBillboardM[16];
void sprBillboardMatrix(const SprBillboard* b, float angle);
// Each corner through the billboard matrix: x, y (12.4), depth and fog words, and rhw.
void sprBillboardProject(const float (*corners)[4], int32_t (*words)[4], float* rhw, int n);
int sprBillboardVisible(const float* rhw, const int32_t (*words)[4], int n);
void sprBillboardSubmit(const uint32_t colours[4], const int32_t (*words)[4], const float (*uv)[2]);
// Draws one billboard; 0 when it was not drawn.
int sprBillboardDraw(const SprBillboard* b);
