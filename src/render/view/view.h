// The renderer's 3D view block: fog, ambient light, projection parameters and
// the matrices derived from them, rebuilt lazily by the first matrix getter
// after a change. Matrices are 4 x 4 f32 rows used with row vectors.
#pragma once
#include <cstdint>

struct RenderView {
    float fogColour[3];  // 0..255
    float fogStart, fogEnd;
    float fogA, fogB;  // fog value A + B / z: 255 at the start, 255 - maximum at the end
    float fogMax;
    float ambient[4];
    float worldScale[4];
    float projDistance;
    int32_t screenWidth, screenHeight;
    int32_t clipRefWidth, clipRefHeight;
    float nearClip, farClip;
    float centreX, centreY;  // written directly by the 3D preview screens
    int32_t zMin, zMax;
    float viewport[4];
    float screenProj[16];
    float deviceProj[16];
    float view[16];
    float viewScreenProj[16];
    float viewDeviceProj[16];
    float viewClip[16];
    float clipProj[16];
    float camera[16];
    float supplied[16];  // the caller's projection as given, scaled afresh at every rebuild
    uint8_t dirty;
    uint8_t suppliedProj;
};
extern RenderView grView;

void grViewReset();  // zeroes the block, then the defaults
void grViewSetDefaults();
void grViewSetFogColour(float red, float green, float blue);
void grViewSetFogRange(float start, float end);
void grViewSetFogMax(float maximum);
void grViewSetProjDistance(float d);
void grViewSetScreenSize(int width, int height);
void grViewSetNearClip(float nearClip);
float grViewSetFarClip(float farClip);
void grViewSetDepthRange(int32_t zMin, int32_t zMax);
void grViewSetAmbient(float r, float g, float b);
void grViewSetClipRefSize(int width, int height);
void grViewSetViewport(float x, float y, float width, float height);
void grViewSetWorldScale(const float scale[4]);
void grViewSetProjMatrix(const float m[16]);  // null: computed projections again
void grViewSetViewMatrix(const float m[16]);

const float* grViewGetScreenProjMatrix();
const float* grViewGetDeviceProjMatrix();
const float* grViewGetViewMatrix();
const float* grViewGetViewProjMatrix();
const float* grViewGetViewDeviceProjMatrix();
const float* grViewGetViewClipMatrix();
const float* grViewGetClipMatrix();
const float* grViewGetCameraMatrix();
uint32_t grViewRebuildCount();  // rebuilds since the last reset

// Perspective: X = d sx x / z + cx, Y = d sy y / z + cy, depth zMax at z = n and zMin at z = f.
void grBuildProjection(float out[16], float d, float sx, float sy, float cx, float cy, float zMin, float zMax,
                       float n, float f);
// Inverse of a rotation plus translation; dst may be src.
void grMatrixInverseRigid(const float src[16], float dst[16]);
void grMatrixMultiply(float out[16], const float a[16], const float b[16]);  // a x b; out may alias either
