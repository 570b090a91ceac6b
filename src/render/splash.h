// The ball's marks on the pitch: a ring of spray rising where it lands on a
// wet pitch, and clods of turf thrown up in front of it on a dry one. Game
// units, y down, the ground at y = 0.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int {
    FX_SPLASH_SLOTS = 12,
    FX_SPLASH_SPOKES = 6,
    FX_SPLASH_VERTS = 2 * FX_SPLASH_SPOKES + 2,  // the ring closed by its first pair again
    FX_CLOD_SLOTS = 20,
};
// Splash rings, turf clods and snowflakes share one sheet of small pictures.
enum : uint32_t { FX_SPLASH_TEXTURE = 11009 };

struct FxSplashSlot {
    float pos[3];
    float life;  // free at 0 or below
    float dir[2];  // the ball's travel, x and z
    float spokes[FX_SPLASH_SPOKES];
    GameVertex verts[FX_SPLASH_VERTS];
};
struct FxSplashRecord {
    FxSplashSlot slots[FX_SPLASH_SLOTS];
};
extern FxSplashRecord* fxSplash;  // null while the part is not created

struct FxClodSlot {
    float pos[3], vel[3];
    uint32_t active;
    float u0, u1;  // the clod's strip of the sheet
    uint8_t colour[4];
};
struct FxClodRecord {
    FxClodSlot slots[FX_CLOD_SLOTS];
};
extern FxClodRecord* fxClods;

void fxSplashCreate();
void fxSplashDestroy();
void fxSplashStep();
void fxSplashStill();  // time stands still: every ring gone
void fxSplashDraw();
void fxClodsCreate();
void fxClodsDestroy();
void fxClodsStep();
void fxClodsStill();
void fxClodsDraw();
// Moves a point by its velocity and lets gravity pull it down onto the
// floor (y grows downwards); 1 when it has come down on the floor.
int fxMoveFall(float pos[3], float vel[3], float floor);
