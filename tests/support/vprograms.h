// The renderer's vertex-program shapes, written out as its builder writes
// them (register choices included), with their declarations: shared by the
// program tests, the back-end comparison and the benchmark.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/host/gfx/vprog.h"

struct TestProgram {
    const char* name;
    const char* text;
    uint32_t decl[24];
};

// Position only, unlit, no colour: four lines.
inline const TestProgram kTestSmallest = {
    "smallest",
    "vs.1.1\n"
    "m4x4 oPos,v0,c58\n"
    "dp4 oFog,v0,c67\n"
    "mov oD0,c72\n",
    {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), kHgDeclEnd}};

// Normal, colour and one coordinate set, one directional light (c95 direction, c94 colour).
inline const TestProgram kTestOneLight = {
    "one directional light",
    "vs.1.1\n"
    "m4x4 oPos,v0,c58\n"
    "dp4 oFog,v0,c67\n"
    "dp3 r11.x,v1,c95\n"
    "max r11.x,r11.x,c57.x\n"
    "mul r10,r11.x,c94\n"
    "mad r9.xyz,r10,v2,c68\n"
    "mul oD0.xyz,r9,c72\n"
    "mul oD0.w,v2,c72\n"
    "mov oT0.xy,v3\n",
    {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), hostGfxDeclReg(1, HG_DECLTYPE_FLOAT3),
     hostGfxDeclReg(2, HG_DECLTYPE_PACKEDCOLOR), hostGfxDeclReg(3, HG_DECLTYPE_FLOAT2), kHgDeclEnd}};

// Two bones a vertex (weights v1, indices v2), a normal (v3), one directional
// light, the constant colour c69, one coordinate set (v4): the person's program.
inline const TestProgram kTestTwoBones = {
    "two bones",
    "vs.1.1\n"
    "mul r10,v2,c57.z\n"
    "mov a0.x,r10.x\n"
    "m4x3 r11,v0,c[a0.x+0]\n"
    "mul r11.xyz,r11.xyz,v1.x\n"
    "m3x3 r8,v3,c[a0.x+0]\n"
    "mul r8.xyz,r8.xyz,v1.x\n"
    "mov a0.x,r10.y\n"
    "m4x3 r9,v0,c[a0.x+0]\n"
    "mad r11.xyz,r9.xyz,v1.y,r11.xyz\n"
    "m3x3 r9,v3,c[a0.x+0]\n"
    "mad r8.xyz,r9.xyz,v1.y,r8.xyz\n"
    "mov r11.w,v0.w\n"
    "m4x4 oPos,r11,c58\n"
    "dp4 oFog,r11,c67\n"
    "dp3 r7.x,r8,c95\n"
    "max r7.x,r7.x,c57.x\n"
    "mul r6,r7.x,c94\n"
    "mul r5.xyz,r6,c69\n"
    "add r5.xyz,r5,c68\n"
    "mul oD0.xyz,r5,c72\n"
    "mov r4.w,c69\n"
    "mul oD0.w,r4,c72\n"
    "mov oT0.xy,v4\n",
    {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), hostGfxDeclReg(1, HG_DECLTYPE_PACKEDCOLOR),
     hostGfxDeclReg(2, HG_DECLTYPE_PACKEDCOLOR), hostGfxDeclReg(3, HG_DECLTYPE_FLOAT3),
     hostGfxDeclReg(4, HG_DECLTYPE_FLOAT2), kHgDeclEnd}};

// Three morph targets from streams 1..3, weights c81.x..z.
inline const TestProgram kTestThreeMorphs = {
    "three morphs",
    "vs.1.1\n"
    "mov r11,v0\n"
    "mad r11.xyz,v1,c81.x,r11\n"
    "mad r11.xyz,v2,c81.y,r11\n"
    "mad r11.xyz,v3,c81.z,r11\n"
    "m4x4 oPos,r11,c58\n"
    "dp4 oFog,r11,c67\n"
    "mov oD0,c72\n",
    {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), hostGfxDeclStream(1),
     hostGfxDeclReg(1, HG_DECLTYPE_FLOAT3), hostGfxDeclStream(2), hostGfxDeclReg(2, HG_DECLTYPE_FLOAT3),
     hostGfxDeclStream(3), hostGfxDeclReg(3, HG_DECLTYPE_FLOAT3), kHgDeclEnd}};

// Normal (v1) and colour (v2), two directional lights (c95..c92) and a point
// light (c91 position, c90 attenuation, c89 colour), and a specular term.
inline const TestProgram kTestThreeLights = {
    "two directional and a point light",
    "vs.1.1\n"
    "m4x4 oPos,v0,c58\n"
    "dp4 oFog,v0,c67\n"
    "dp3 r11.x,v1,c95\n"
    "dp3 r11.y,v1,c93\n"
    "max r11.xy,r11.xy,c57.x\n"
    "mul r10,r11.x,c94\n"
    "mad r10,r11.y,c92,r10\n"
    "sub r8.xyz,c91,v0\n"
    "dp3 r9.x,v1.xyz,r8.xyz\n"
    "max r9.x,r9.x,c57.x\n"
    "dp3 r8.x,r8.xyz,r8.xyz\n"
    "rsq r8.x,r8.x\n"
    "mul r9.x,r9.x,r8.x\n"
    "rcp r8.x,r8.x\n"
    "mad r8.x,r8.x,c90.y,c90.x\n"
    "rcp r8.x,r8.x\n"
    "mul r9.x,r9.x,r8.x\n"
    "mad r10,r9.x,c89,r10\n"
    "mad r7.xyz,r10,v2,c68\n"
    "mul oD0.xyz,r7,c72\n"
    "mul oD0.w,v2,c72\n"
    "dp3 r6.xy,v1,-c63\n"
    "mov r6.w,c70.w\n"
    "lit r6,r6\n"
    "mul oD1,r6.z,c70\n",
    {hostGfxDeclStream(0), hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), hostGfxDeclReg(1, HG_DECLTYPE_FLOAT3),
     hostGfxDeclReg(2, HG_DECLTYPE_PACKEDCOLOR), kHgDeclEnd}};

inline const TestProgram* const kTestPrograms[] = {&kTestSmallest, &kTestOneLight, &kTestTwoBones, &kTestThreeMorphs,
                                                   &kTestThreeLights};

// c58..c61 from a row-vector matrix m (the program reads its columns).
inline void c9TransposedInto(float c[][4], int first, const float m[16]) {
    for (int r = 0; r < 4; r++)
        for (int k = 0; k < 4; k++) c[first + r][k] = m[k * 4 + r];
}
// A bone's three rows from a row-vector matrix (rotation in the upper 3 x 3, translation in the fourth row).
inline void c9BoneInto(float c[][4], int bone, const float m[16]) {
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 4; k++) c[3 * bone + r][k] = m[k * 4 + r];
}
