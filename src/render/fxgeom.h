// The small geometry routines every effect builder and the 2D draw back end
// share: the effects' coordinate spaces, the spin matrix, the off-screen
// tests, the projected-size factor and the depth-sorted insert. Matrices are
// 4 x 4 floats in row-vector form (p' = p M, translation in row 3).
#pragma once
#include <cstdint>

// Coordinate spaces of the effects.
enum : int {
    FX_SPACE_GAME = 0,      // game units, y down
    FX_SPACE_PARTICLE = 1,  // (0.01 x, -0.01 y, 0.01 z) of game units, y up
    FX_SPACE_LAYER = 2,     // (-0.2 x, 0.2 y, 0.2 z) of game units
};
// Box shapes of fxIsBoxOffscreen.
enum : int {
    FX_BOX_CORNERS = 0,  // a centre and 8 corner offsets, 3 floats each
    FX_BOX_CUBE = 1,     // a centre and a half-size
};

// 3 x 3 turns in the same row-vector form (p' = p M), radians.
void fxTurnX(float a, float out[9]);
void fxTurnY(float a, float out[9]);
void fxTurnZ(float a, float out[9]);
void fxTurnMul(const float a[9], const float b[9], float out[9]);  // a acts first
void fxTurnApply(const float p[3], const float m[9], float out[3]);

// out = Rx(ax) Ry(ay) Rz(az): the x angle acts first (radians).
void fxBuildSpinMatrix(float out[16], const float angles[3]);
// 1 when the box lies wholly beyond one clip plane of the view and clip
// matrices; 0 otherwise.
int fxIsBoxOffscreen(int shape, const float* data, int space);
// The same for a box given by its least and greatest corners (x, y, z each).
int fxIsMinMaxBoxOffscreen(const float box[6], int space);
// Grows a least/greatest box over a point's cube of half-size margin; the
// first point (first = true) starts it.
void fxBoxTakePoint(float box[6], const float p[3], float margin, bool first);
// 1 when the point transformed by the matrix lies beyond |w| on any axis.
int fxIsPointOffscreen(const float matrix[16], const float point[3]);
// The view's projection distance over the point's view depth (game units in);
// 0 for a point in the camera's plane.
float fxProjectedScale(const float point[3]);
// Keys kept descending: the pair goes before the first smaller key (after
// equal ones); count grows by one. The caller owns the room.
void fxSortedInsert(float* keys, int32_t* values, int32_t* count, float key, int32_t value);
