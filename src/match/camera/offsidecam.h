// The offside replay's shot (replay camera kind 6): the offender, the passer
// and the defender nearest the line as they stood at the pass, framed from
// the main stand's side of the attacked half, the look-at point and the zoom
// nudged each frame until the three stand inside the picture.
#pragma once
#include <cstdint>

#include "match/camera/replay/replay.h"

// Framing kinds: the eye's table row, and the line view.
enum : uint8_t {
    OFFSIDE_FRAME_0_NEAR = 0,   ///< low and near, the three close together along the pitch
    OFFSIDE_FRAME_1_CENTRE = 1, ///< high from the halfway line, all three in the middle third
    OFFSIDE_FRAME_2_FAR = 2,    ///< high beside the half, the three spread along it
    OFFSIDE_FRAME_3_LINE = 3,   ///< along the offside line, when the three stand too close on screen
};
// Screen borders a person stands beyond; 0x0F and 0xFF record none.
enum : uint8_t {
    OFFSIDE_BORDER_RIGHT = 0x10,
    OFFSIDE_BORDER_LEFT = 0x20,
    OFFSIDE_BORDER_BOTTOM = 0x40,
    OFFSIDE_BORDER_TOP = 0x80,
    OFFSIDE_BORDER_NONE = 0x0F,
    OFFSIDE_BORDER_NONE_ALT = 0xFF,
};

struct CamOffsideState {
    int16_t counter;      ///< frames of this replay's shot, up to 10000
    uint32_t settled;     ///< the framing has settled: the nudges die away
    uint8_t border;       ///< the border last nudged toward, or none
    uint8_t frameKind;    ///< OFFSIDE_FRAME_*
    int16_t prevLookX;    ///< the look-at x of the last frame
    float offset[2];      ///< this frame's look-at nudge, x and z
    float distShift;      ///< the zoom's nudge (negative: wider)
    float zoomDist;       ///< the projection distance the shot wants
};
extern CamOffsideState camOffside;

// The persons' places at the pass frame of the replay ring.
struct CamOffsideTrio {
    int offender, passer, defender;
    float x[3], z[3];  // in that order
};

void camOffsideCamera();
void camOffsideReset();  // the next frame is the replay's first
// Of the other side, the person nearest the line at the pass (within 1000),
// person 3 when none is.
int camOffsideNearestDefender(const ReplayFrame& pass, int offender, float lineX);
CamOffsideTrio camOffsideTrioAtPass(const ReplayFrame& pass, int offender, int passer, float lineX);
int camOffsideFrameKind(const CamOffsideTrio& t);
// Which borders the three persons overflow, and the largest overflow, on the
// screen of the view as it stands.
uint8_t camOffsideBorder(const CamOffsideTrio& t, float lineX, float* overflow);
int camOffsideBorderIs(uint8_t recorded, uint8_t reported);  // 1 when reported is recorded's opposite
float camOffsideLift(float eyeZ, float dist, uint8_t frameKind);
// A pitch point on the screen of the view (x right, y down, screen units
// from the centre); 0 when the point is behind the eye.
int camOffsideScreenPoint(const float p[3], float out[2]);
