/*
 * Takes the free-kick place and, if it falls inside the restart ring, slides it outward along the
 * line from the spot until it sits on the ring's edge.
 */
#include "match/setpiece/waitpoint.h"

#include "match/ai/markpos.h"
#include "match/core/angles.h"
#include "match/core/later.h"
#include "match/core/random.h"
#include "match/setpiece/taker.h"
#include "match/teamai/restartzone.h"

void spSituation12WaitPoint(int person, int side) {
    spPlaceForFreeKick(person, side);
    const float sx = RestartPoint[0], sz = RestartPoint[2];
    if (MarkPointX == sx && MarkPointZ == sz) return;  // the kicker's place is the spot
    const int32_t r = taiRestartRadius(person);
    const double dx = double(MarkPointX) - sx, dz = double(MarkPointZ) - sz;
    if (dx * dx + dz * dz >= double(r) * double(r)) return;
    // The bearing from the spot is kept, so just the distance changes.
    const uint32_t a = mtAngleTo(sx, sz, MarkPointX, MarkPointZ);
    MarkPointX = sx + float(mtCosMul(a, r));
    MarkPointZ = sz + float(mtNegSinMul(a, r));
}
