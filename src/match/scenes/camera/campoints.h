// The scene camera's 29 fixed camera points, which of them can film a
// person, their orderings around the person, and the point choice.
#pragma once
#include <cstdint>

constexpr int CAM_POINTS = 29;
constexpr uint8_t CAM_POINT_NONE = 29;

struct CamPoint {
    int16_t x, y, z;
};
extern const CamPoint CameraPointTable[CAM_POINTS];

int scrCamPointIsWide(int point);
// 1 when the point can film the person where he stands.
int scrCamPointUsable(int person, int point);
// Path mirroring for the person's quarter of the pitch: bit 0 when x < 0,
// bit 1 when z < 0.
uint8_t scrCamQuadrant(int person);
// The first point of the ordered list that differs from the shot's point, can
// film the person and passes the filter (0 any, 1 wide, 2 close); filming the
// shot's own person, the point must also turn the view away from the current
// eye's bearing, by 8192 first and less on each later walk. 29 when none.
int scrCamPickPoint(int person, const uint8_t order[CAM_POINTS], int filter);

// Orderings of the point indexes, ascending by their key, equal keys in
// table order.
uint32_t ovlCamPointHeading(int person, int point);   // angle from the person to the point
int16_t ovlCamPointBearing(int person, int point);    // that angle less the person's facing, signed
int32_t ovlCamPointDistance(int person, int point);   // x/z distance, truncated
void ovlCamPointsByBearing(int person, uint16_t bearing, uint8_t out[CAM_POINTS]);
void ovlCamPointsByHeading(int person, uint16_t heading, uint8_t out[CAM_POINTS]);
void ovlCamPointsByDistance(int person, uint8_t out[CAM_POINTS]);
