// The fireworks: up to four rockets rising from the stadium's launch area,
// each bursting at its top into a ball of colour that grows and fades, with
// a bang at each burst. Game units, y down.
#pragma once
#include <cstdint>

enum : int { FX_ROCKETS = 4 };
// The burst's bright ball, and the scattered sparks it gives way to.
enum : uint32_t { FX_FIREWORK_TEXTURE = 11004, FX_FIREWORK_FADE_TEXTURE = 11005 };
enum : uint16_t { FX_ROCKET_SILENT = 0, FX_ROCKET_BANG_DUE = 1, FX_ROCKET_BANGED = 2 };

struct FxRocket {
    float pos[3];
    float speed;  // vertical, positive rising
    float slowing;  // taken off the speed every step
    float burstSpeed, burstSize;
    uint16_t active, sound;
    uint8_t colourA[4], colourB[4];
};
struct FxFireworksRecord {
    float launch[3];
    float heightBase;
    FxRocket rockets[FX_ROCKETS];
};
extern FxFireworksRecord* fxFireworks;  // null while the part is not created

void fxFireworksCreate();
void fxFireworksDestroy();
void fxFireworksStep();
void fxFireworksDraw();
// The frames a rocket climbs: 168 at 60 Hz, 140 at 50 Hz.
uint32_t fxRocketClimbFrames();
