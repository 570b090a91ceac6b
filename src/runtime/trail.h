// Ball-trail ribbon: a strip of up to 20 recent ball positions that faces the
// camera, narrows and fades towards its tail and cycles a rainbow ramp.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

constexpr int TRAIL_POINTS = 20;

struct BallTrail {
    uint32_t count;     // points, 0..20
    uint32_t emitting;  // nonzero: the trail grows; 0: it shrinks
    uint8_t hue;        // 0..199
    uint8_t head;       // ring index of the newest point
    uint8_t spacing;    // frames the newest point follows the ball before a new one, 0..10
    uint8_t drag;       // frames the newest point has followed the ball
    float ring[TRAIL_POINTS][4];  // game space; each new point one index below the head
    GameVertex vertices[TRAIL_POINTS * 2];
    PrimRecord prim;
};

extern uint32_t fxTrailFlags;        // bit 0: trail wanted
extern uint32_t fxTrailBuildEnable;  // the build pass runs with bit 0 set
extern uint32_t fxTrailDrawEnable;   // the draw pass likewise
extern BallTrail* fxTrailRecord;     // null until created

void fxTrailBoot();
void fxTrailStart(uint32_t flags);
BallTrail* fxTrailCreate();
void fxTrailFree();
void fxTrailStop();
void fxTrailEmitOn();
void fxTrailEmitOff();
void fxTrailSetSpacing(int n);
void fxTrailReset();
void fxRampColour(float t, int opaque, uint8_t out[4]);
void fxTrailBuild();
void fxTrailDraw();

// Draw-list entries: build at priority 15, draw at priority 20.
void fxTrailBuildEntry();
void fxTrailDrawEntry();
