// The stage pyrotechnics of a celebration: a cannon firing confetti upwards
// in a cone (a burst of 30, then two a step, up to 625 pieces that flutter
// down, glint and fade), and up to three fountains of 100 white sparks each
// that slow, grow and fade. Layer space, y down.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int {
    FX_CONFETTI_PIECES = 625,
    FX_CONFETTI_BURST = 30,
    FX_CONFETTI_PER_STEP = 2,
    FX_FOUNTAINS = 3,
    FX_FOUNTAIN_SPARKS = 100,
};
enum : uint32_t { FX_SPARK_TEXTURE = 11001 };

struct FxConfettiRecord {
    uint32_t active, burst;
    float spins[3][16];  // fast, middle, slow
    float speed;
    float cone[4][4];
    float pos[3];
    float size, edge, gravity, drag;
    uint32_t used;  // slots used so far
    PrimRecord batch;
    GameVertex verts[4 * FX_CONFETTI_PIECES];
    uint8_t flutter[FX_CONFETTI_PIECES];
    float centre[FX_CONFETTI_PIECES][3];
    float vel[FX_CONFETTI_PIECES][3];
};
extern FxConfettiRecord* fxConfetti;  // null while the part is not created

struct FxSpark {
    float pos[3], vel[3];
    float fraction;  // of the throw's speed; 0 stopped
};
struct FxFountain {
    uint32_t active;
    float size, drag;
    uint32_t thrown;
    float speed;
    float pos[3];
    float cone[4][4];
    FxSpark sparks[FX_FOUNTAIN_SPARKS];
};
struct FxFountainRecord {
    FxFountain fountains[FX_FOUNTAINS];
};
extern FxFountainRecord* fxFountains;

void fxConfettiCreate();
void fxConfettiDestroy();
// Fires the cannon from position along direction in a cone of angle degrees;
// refused (nothing changes) unless the position is above the ground, the
// direction is not downwards and not zero, 20 <= angle < 80 and
// 0.5 <= drag < 1.
void fxConfettiFire(float size, const float position[3], const float direction[3], float angle, float gravity,
                    float drag);
void fxConfettiStep();
void fxConfettiDraw();
// The piece's grey as its face turns to the view: 255 face on, 63 edge on.
uint8_t fxConfettiGrey(const float a[3], const float b[3], const float viewDir[3]);

void fxFountainsCreate();
void fxFountainsDestroy();
// Starts fountain 0..2; refused unless the direction is not downwards and
// not zero, 3 <= angle < 80 and 0.5 <= drag < 1.
void fxFountainStart(int fountain, float size, const float position[3], const float direction[3], float angle,
                     float drag);
void fxFountainsStep();
void fxFountainsDraw();
