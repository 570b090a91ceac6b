// Least body until the set-piece layer says which of its side data a new
// line-up changes: a refresh is only counted (the roles and places the stop
// rebuilds are rebuilt by their own steps).
#include "match/setpiece/siderefresh.h"

uint32_t spSideRefreshes[2];

void spRefreshSide(int side) {
    if (side == 0 || side == 1) spSideRefreshes[side]++;
}
