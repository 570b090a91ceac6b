// The vertex-program builder: writes a 1.1 program as text for the draw
// state at hand (morphs, skinning, shadow extrusion, position and fog,
// lights, colour, coordinates), builds its input declaration, assembles it
// and creates it on the device. Constant registers are fixed per fragment:
// c57 (0, 0.25, index scale, 0.5), c58..c61 the world-view-projection, c62 the
// eye, c63 the specular direction, c64 the normal matrix, c67 the fog plane,
// c68 ambient, c69 the constant colour, c70 specular colour, c72 the material,
// c73/c74 normal projection, c75/c76 the extrusion vector or coordinate
// transform, c77 the reflection matrix, c81.. morph weights, lights from c95 down.
#pragma once
#include <cstddef>
#include <cstdint>

// The draw-state fields the builder reads.
struct ShaderKey {
    uint8_t hasWeights;     ///< packed blend weights (x..w weigh bones 1..4)
    uint8_t boneCount;      ///< bones a vertex, 0..4; nonzero: packed bone indices
    uint8_t hasNormal;      ///< 3 floats
    uint8_t hasTangent;     ///< 3 floats, declared, not read
    uint8_t hasColour;      ///< packed colour; else c69 stands in
    uint8_t texCoordCount;  ///< 2-float sets
    uint8_t morphCount;     ///< 3-float position deltas in streams 1..n
    uint8_t lightMode;      ///< 0 unlit, 3 unlit with plane alpha, 4 shadow extrusion, else lit
    uint8_t texTransform;   ///< the first set through c75/c76
    uint8_t reflection;     ///< sphere-map coordinates
    uint8_t normalCoords;   ///< two coordinates projected from the normal
    uint8_t specular;       ///< oD1 in lit modes
    uint8_t dirLights, pointLights, hemiLights;
};
extern ShaderKey grShaderKey;

constexpr size_t VS_TEXT_BYTES = 16384;
constexpr int VS_DECL_TOKENS = 64;

// The program for grShaderKey: its handle, or 0 when it could not be made.
uint32_t vsBuild();
// The declaration tokens (at most VS_DECL_TOKENS, the end token last); the count written.
int vsBuildDecl(uint32_t* tokens);
// The program text, from "vs.1.1\n"; its length (0 when it did not fit).
size_t vsBuildText(char* buffer, size_t bytes);
// Assembles the text and creates the program with the declaration; 0 on failure.
uint32_t vsAssemble(const char* text, const uint32_t* declaration);

// The temporaries r0..r11, handed out from a ring of 13 slots: r11 down to r0
// first, freed ones after in the order they were freed; r0 once all are live.
void vsTempReset();
int vsTempAlloc();
void vsTempFree(int reg);
