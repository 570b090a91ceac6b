// The measures the receive starters share.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "match/actions/turn/ballturn_stage.h"
#include "match/core/reads.h"
#include "match/actions/receive/receivekit.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"

namespace rk {
using bt::pk;
using bt::predY;
// 1 when a lies on the positive side of b (the mirror of a turn toward a).
inline int side(uint32_t a, uint32_t b) { return mtAngleAhead(a, b) ? 1 : 0; }
inline bool higher(const PersonRecord* p, int k, int32_t n) { return predY(k) < float(bt::hgt(p, n)); }
inline bool lower(const PersonRecord* p, int k, int32_t n) { return predY(k) > float(bt::hgt(p, n)); }
inline float contactHeight(const PersonRecord* p, int m) {
    mtMotionStepSpeed(p, m, 0);
    return std::trunc(BodyPoint[1]);
}
inline bool teamAwaits(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] == 1; }
inline bool in(int m, std::initializer_list<int> ids) {
    for (int id : ids)
        if (m == id) return true;
    return false;
}
inline bool offPitchAlong(float x, float z, uint32_t dir, int32_t len, float maxX, float maxZ) {
    const float px = std::trunc(x + float(mtCosMul(dir, len))), pz = std::trunc(z + float(mtNegSinMul(dir, len)));
    return std::fabs(px) >= maxX || std::fabs(pz) >= maxZ;
}
// The mirror of the running motion when past its middle, else the other foot.
inline int runMirror(const PersonRecord* p) {
    if (!p->motion) return 0;
    return sysMotionGetPos(p->motion) > 5000 ? p->motion->mirror : (p->motion->mirror ^ 1);
}
inline bool kickState(const PersonRecord* p, std::initializer_list<int> states) { return in(p->actionState, states); }

}  // namespace rk
