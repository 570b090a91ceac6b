// Reads the one-touch strike routines share: abilities, the side sign, the
// opposing active person, speed caps and clamped ball-path entries.
#pragma once
#include <cstdint>

#include "match/core/angles.h"
#include "match/core/reads.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/actions/shot/shotcommon.h"
#include "match/teamai/teamai.h"

namespace onetouch {
// 7-bit ability at bit lo of ability word k, rescaled above floor.
inline int32_t skill(const PersonRecord* p, int k, int lo, int floor) { return shot::rescaled(p, k, lo, floor); }
inline uint16_t rev(uint32_t a) { return uint16_t(a + 32768u); }
inline float adv(const PersonRecord* p) { return p->pos[0] * mtSideBitSign(p); }
inline int keeperIndex(const PersonRecord* p) { return p->index == 1 || p->index == 12; }
// A prediction entry held to the path.
inline int at(int k) { return shot::step(k); }
// The opposing side's first active person, 0 when nobody is active.
inline int oppActive(const PersonRecord* p) {
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    return o == 0 || o == 255 ? 0 : int(o % 23u);
}
inline int64_t distSq(const PersonRecord* p, float x, float z) {
    const int64_t dx = int32_t(x - p->pos[0]), dz = int32_t(z - p->pos[2]);
    return dx * dx + dz * dz;  // far points pass 32 bits
}
// The opposing active person stands nearer than sqrt(limitSq).
inline bool oppWithin(const PersonRecord* p, int64_t limitSq) {
    const int o = oppActive(p);
    if (!o) return false;
    const PersonRecord* q = mtPersonAt(o);
    return distSq(p, q->pos[0], q->pos[2]) < limitSq;
}
// Hurried: pressed by body contact or the opponent within 256 units.
inline bool pressed(const PersonRecord* p) { return p->contactFlag || oppWithin(p, 65536); }
// A count from motion data or the frame rate divides only when positive;
// otherwise the caller's "no move" value.
inline int32_t divOr(int64_t a, int64_t count, int32_t none) { return count > 0 ? int32_t(a / count) : none; }

}  // namespace onetouch
