// The side banner: for each half whose supporters are in, one 11 x 11 cloth
// lying over the crowd, rippled by a damped wave field that random pokes
// drive, its rim pinned to its rest points.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int { FX_BANNER_SIDE = 11, FX_BANNER_CELLS = 121, FX_BANNER_INDICES = 600, FX_BANNER_TRIANGLES = 200 };
enum : uint16_t { FX_BANNER_POKE_FRAMES = 40, FX_BANNER_POKE_FRAMES_50HZ = 33 };
struct FxScenePoint;

struct BannerCell {
    float height, last, speed;
};
struct BannerHalf {
    uint32_t active;
    uint32_t texture;  // index into the side textures
    uint32_t pokeCounter;
    float pokeAmplitude;
    const FxScenePoint* rest;  // the 121 rest points of the scene's list
    BannerCell field[FX_BANNER_CELLS];
    GameVertex vertices[FX_BANNER_CELLS];
    PrimRecord batch;
    float box[6];  // min x, y, z; max x, y, z of the rest points
};
struct BannerRecord {
    uint32_t init;  // 1 until the first step
    uint16_t indices[FX_BANNER_INDICES];
    float weight[FX_BANNER_CELLS];
    BannerHalf halves[2];
};
extern BannerRecord* fxBanner;
// The sides' own textures first, then the home half's two alternative banners.
constexpr uint32_t FX_BANNER_ALT_TEXTURE_A = 10093, FX_BANNER_ALT_TEXTURE_B = 10095;
extern const uint32_t fxSideTextures[4];

void fxBannerCreate();
void fxBannerDestroy();
void fxBannerStep();
void fxBannerDraw();

// The lighting the cloths share: alpha 255; d >= 0 gives k x a, d < 0
// (-d x b + a) x k clamped to 0..255.
void fxLitColour(uint8_t out[4], float d, float k, const float a[3], const float b[3]);
void fxTriangleNormal(const float p0[3], const float p1[3], const float p2[3], float out[3]);
// Lights a cloth of rows x columns vertices (row by row) and its back face,
// which follows it: each vertex's normal is the sum of its grid triangles';
// the front takes d = normal . light, the back -d.
void fxLightClothGrid(GameVertex* front, int columns, int rows, float brightness);
