// The small measures the switching units share.
#pragma once
#include "match/core/reads.h"
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"
#include "runtime/object.h"

namespace swkit {

inline int64_t distSqInt(float x0, float z0, float x1, float z1) { return mtDistSqInt(x0, z0, x1, z1); }
// A prediction step kept inside the predicted path.
inline int pathIndex(int k) {
    const int n = ballPathLength() > 0 ? ballPathLength() : BALL_PREDICT_STEPS;
    return k < 0 ? 0 : k >= n ? n - 1 : k;
}
// Team x 11 + the person's slot within its side.
inline int cooldownIndex(const PersonRecord* p) {
    const int slot = p->index <= 11 ? p->index - 1 : p->index - 12;
    const int i = (p->team & 1) * 11 + (slot < 0 ? 0 : slot);
    return i < 22 ? i : 21;
}
inline bool culled(const PersonRecord* p) { return p->motion && p->motion->object && p->motion->object->culled; }

}  // namespace swkit
