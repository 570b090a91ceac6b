// The positions are the scene camera's own table: the measures and the
// orderings are its routines under the names the 2D layer uses.
#include "ui/campos.h"

#include "match/scenes/camera/campoints.h"

static_assert(CAM_POS_COUNT == CAM_POINTS);

uint16_t camPosAngleFrom(int person, int n) { return uint16_t(ovlCamPointHeading(person, n)); }
int16_t camPosFacingDiff(int person, int n) { return ovlCamPointBearing(person, n); }
int32_t camPosDistance(int person, int n) { return ovlCamPointDistance(person, n); }

void camPosSortByAngle(int person, uint16_t angle, uint8_t order[CAM_POS_COUNT]) {
    ovlCamPointsByHeading(person, angle, order);
}
void camPosSortByFacing(int person, uint16_t angle, uint8_t order[CAM_POS_COUNT]) {
    ovlCamPointsByBearing(person, angle, order);
}
void camPosSortByDistance(int person, uint8_t order[CAM_POS_COUNT]) { ovlCamPointsByDistance(person, order); }
