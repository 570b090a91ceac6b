// The supporters' flare smoke: up to six burning flares an end sending up
// plumes of 20 billboard particles, and, where the stadium allows it, a large
// flare thrown onto the pitch side at each end. Positions in particle space.
#pragma once
#include <cstdint>

enum : int {
    FX_SMOKE_SLOTS = 12,  // 0-5 end 1, 6-11 end 0
    FX_SMOKE_PER_END = 6,
    FX_SMOKE_PARTICLES = 20,
};
// The puff, the flare's glow in its own palette and the palette of the green variant.
constexpr uint32_t FX_SMOKE_TEXTURE = 11001, FX_SMOKE_GLOW_TEXTURE = 11002, FX_SMOKE_GREEN_PALETTE = 11003;
enum : uint8_t { FX_SMOKE_GLOW = 2, FX_SMOKE_THROWN = 4, FX_SMOKE_SMALL = 3, FX_SMOKE_LARGE = 7 };
enum : uint8_t { FX_SMOKE_IDLE = 0, FX_SMOKE_FILLING = 1, FX_SMOKE_BURNING = 2, FX_SMOKE_DYING = 3 };
enum : uint8_t { FX_SMOKE_AUTO = 0, FX_SMOKE_BY_END = 1, FX_SMOKE_AUTO_LARGE = 2 };

struct SmokeParticle {
    float pos[3], vel[3];
    float size, life;  // life <= 0: not alive
    uint8_t colours[4][4];
};
struct SmokeEmitter {
    uint8_t active, culled, kind, state;
    float pos[3], vel[3];
    float sourceSize;
    uint16_t framesLeft, liveCount;
    float lifeStep, rise, spread;
    SmokeParticle particles[FX_SMOKE_PARTICLES];
    float glowFade;
    uint16_t flicker;
    uint8_t flickerDir, variant;  // variant 0 red, 1 green
};
struct SmokeDrawList {
    float keys[FX_SMOKE_SLOTS];
    int32_t slots[FX_SMOKE_SLOTS];
    int32_t count;
};
struct FxSmokeRecord {
    uint8_t mode, enable1, enable0, prewarm;
    float strength;
    float glowFadeStep, riseSmall, riseLarge, lifeSmall, lifeLarge;
    SmokeEmitter slots[FX_SMOKE_SLOTS];
    SmokeDrawList far, near;
};
extern FxSmokeRecord* fxSmoke;

void fxSmokeCreate();
void fxSmokeDestroy();
void fxSmokeSetMode(uint8_t mode, int clearSlots);
void fxSmokeReset(int clearSlots);
void fxSmokeSetEnds(uint8_t enable1, uint8_t enable0);
void fxSmokeRequestPrewarm();
void fxSmokeStep();
void fxSmokeDrawFarGlows();  // pass B
void fxSmokeDrawFarSmoke();  // pass C
void fxSmokeDrawNear();      // end of pass C
// A particle's four corner colours by its height over the source, and its
// alpha by its life.
void fxSmokeColours(const SmokeEmitter& e, SmokeParticle& p);
// Moves a point by its velocity with gravity and drag above the floor;
// 0 in the air, 1 come to rest on the floor, -1 bounced.
int fxMoveWithBounce(float pos[3], float vel[3], float drag, float floor);
