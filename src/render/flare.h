// Glare on the stadium's light sources and the sun: each source as bright as
// it lies near the view's centre, a lens-flare chain across the screen from
// the brightest flagged one, and a haze along the top when looking up.
#pragma once
#include <cstdint>

enum : int { FX_FLARE_GROUPS = 3, FX_FLARE_MOST = 64 };
// The sun's quarter glow, the two light groups' glare, the chain's pieces
// and its last ring.
constexpr uint32_t FX_FLARE_SUN_TEXTURE = 11000, FX_FLARE_LIGHT_TEXTURE_A = 11010, FX_FLARE_LIGHT_TEXTURE_B = 10060;
constexpr uint32_t FX_FLARE_CHAIN_TEXTURE = 11007, FX_FLARE_RING_TEXTURE = 11008;

struct FlareSource {
    float pos[3];  // particle space
    uint32_t flag;  // 0: never carries the chain
    float size;
    float brightness;
};
struct FxFlareRecord {
    uint16_t count, chain;
    uint16_t first[FX_FLARE_GROUPS], groupCount[FX_FLARE_GROUPS];  // the sun, light groups 0 and 1
    FlareSource sources[FX_FLARE_MOST];
    // What the last draw found (tests read them).
    float brightest;
    int32_t flareSource;  // -1 none
    float flareAxis[3];
    uint8_t flareAlpha;
    uint8_t hazeAlpha;
    uint16_t drawn;  // sources drawn
};
extern FxFlareRecord* fxFlare;

void fxFlareCreate();
void fxFlareDestroy();
void fxFlareEnableChain(uint16_t on);
void fxFlareDraw();
