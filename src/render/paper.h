// The supporters' paper: pieces thrown from the stands in periods of 900
// steps, tumbling down onto the pitch to lie there and fade; and three long
// streamers thrown from the stands, their heads flying while their tails
// sink and sway. Layer space, y down.
#pragma once
#include <cstdint>

#include "runtime/primitive.h"

enum : int {
    FX_PAPER_PIECES = 100,
    FX_PAPER_PERIOD = 900,  // steps of one throwing period
    FX_PAPER_RESTART = 40,  // a new period waits until fewer are left
    FX_STREAMERS = 3,
    FX_STREAMER_POINTS = 13,  // the head, then twelve trailing points
    FX_STREAMER_VERTS = 2 * FX_STREAMER_POINTS,
    FX_STREAMER_FADE = 30,
};

struct FxPaperRecord {
    float spin[16];
    float cone[4][3];
    float turned[4][4];  // the cone for the current throw
    PrimRecord batch;
    GameVertex verts[4 * FX_PAPER_PIECES];
    float centre[FX_PAPER_PIECES][3];
    float vel[FX_PAPER_PIECES][3];
    uint32_t live, period;
};
extern FxPaperRecord* fxPaper;  // null while the part is not created

struct FxStreamer {
    uint32_t active;
    uint8_t headFlying;
    uint8_t flying[FX_STREAMER_POINTS - 1];
    uint32_t landed;  // 0 while a point is in the air, then the fade's steps
    uint32_t phase, age;
    float vel[3], half[3];
    float pts[FX_STREAMER_POINTS][3];
    GameVertex verts[FX_STREAMER_VERTS];
    uint8_t colour[4];
};
struct FxStreamerRecord {
    uint32_t creating;
    PrimRecord batch;
    FxStreamer streamers[FX_STREAMERS];
};
extern FxStreamerRecord* fxStreamers;

void fxPaperCreate();
void fxPaperDestroy();
void fxPaperStep();
void fxPaperDraw();
int fxPaperThrow(int piece);  // 0 when no spawn point is on screen
void fxStreamersCreate();
void fxStreamersDestroy();
void fxStreamersStep();
void fxStreamersDraw();
// A flat piece of paper or confetti about its centre: edges a and b turned
// into the ground plane along a's heading, corners rebuilt. Shared with the
// confetti.
void fxPieceLieFlat(float a[3], float b[3], float edge);
void fxPieceCorners(GameVertex* quad, const float centre[3], const float a[3], const float b[3]);
