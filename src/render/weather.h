// The falling weather of the stadium: the rain's drops in two boxes that
// follow the camera, with its loop sound and a count that fades in and out,
// and the snow's flakes drifting in one box. World y grows downwards; the
// ground is y = 0.
#pragma once
#include <cstdint>

#include "render/sceneflash.h"
#include "runtime/primitive.h"

enum : int { FX_RAIN_DROPS = 72, FX_SNOW_FLAKES = 58, FX_SNOW_WINDS = 4 };
enum : uint16_t { FX_RAIN_FADE_FRAMES = 60 };
enum : uint32_t { FX_SNOW_TEXTURE = 11009 };

// One drop: the head and tail vertices of its streak.
struct RainDrop {
    GameVertex head, tail;
};
static_assert(sizeof(RainDrop) == 48);

struct RainRecord {
    uint16_t cycling;  // 1: the rain comes and goes by itself
    uint8_t loopPlaying;
    uint8_t active;  // the count cycle runs only while set
    uint16_t targetCount, currentCount;
    uint16_t fadeCounter;
    int16_t cycleTimer;
    float velocity[3], streak[3];
    float nearCentre[3], farCentre[3];
    float nearHalf[3], farHalf[3];
    PrimRecord batch;
    RainDrop drops[FX_RAIN_DROPS];
};
extern RainRecord* fxRain;  // null while the part is not created

void fxRainCreate();
void fxRainDestroy();
void fxRainStep();
void fxRainHide();  // time stands still: no drops
void fxRainDraw();
void fxRainSetActive(uint8_t on);
void fxRainStopSound();

struct SnowRecord {
    uint8_t wait[FX_SNOW_FLAKES];  // 0 falling and drawn; n frames until it comes back
    uint8_t activeCount;
    uint8_t limit;  // waiting flakes count down only while fewer fall
    float offsets[FX_SNOW_FLAKES][3];
    float origin[3];
    float wind[FX_SNOW_WINDS][3];
};
extern SnowRecord* fxSnow;

void fxSnowCreate();
void fxSnowDestroy();
void fxSnowStep();
void fxSnowFreeze();
void fxSnowDraw();
void fxSnowReset();
