// The 3D primitive state the effects' small draws share (blend, test, cull,
// world mode, fog): reset, changed by the primitive kit's setters, then
// applied to the device by the begin. The scene's effects (the goal nets,
// the smoke) and the 2D library's billboards both draw through it.
#pragma once
#include <cstdint>

struct Prim3DState {
    uint64_t blendWord;  // console blend-register word
    uint64_t testWord;   // console test-register word
    uint8_t cullOn;      // 1: clockwise triangles culled
    uint8_t worldMode;   // 0 as is, 1 scale 20 with x and y mirrored, 2 scale 0.2 with x mirrored
    uint8_t fogOn;
};
extern Prim3DState sprPrim3D;

void sprDevResetState();
// Prepares the device for the state's primitives, their draw space's world
// transform included.
void sprDevBeginDraw();
// The world transform of the state's draw space; the world matrix of a
// draw space (identity for an unknown one).
void sprDevSetWorldTransform();
void sprWorldMatrix(int mode, float out[16]);
// The kit's setters of the state, between the reset and the begin.
enum : uint32_t { SPR_BLEND_ADDITIVE = 0x48, SPR_BLEND_SUBTRACTIVE = 0xA1, SPR_BLEND_NONE = 42 };
void grSetDrawBlend(uint32_t word, uint32_t fixed);  // the blend word and its fixed value
void grDrawDepthWritesOff();                         // depth tested, not written
void grDrawDepthOff();                               // neither tested nor written
void grSetDrawSpace(uint8_t mode);                   // the world mode
void grSetDrawCull(uint8_t on);                      // 1: clockwise faces culled
