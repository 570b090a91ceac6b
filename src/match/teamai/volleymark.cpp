// The marking test of a volley: whether the ball gets to the point where it
// is struck ahead of the men marking the volleyer.
#include "match/teamai/volleyseams.h"

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"

namespace {

constexpr int64_t kLunge = 128;  // a marker's stretch for the ball at the end of his run

int64_t dist2(const PersonRecord* p, float x, float z) {
    const int64_t dx = int32_t(p->pos[0] - x), dz = int32_t(p->pos[2] - z);
    return dx * dx + dz * dz;  // far points pass 32 bits
}

}  // namespace

// The ball's point `frames` path steps ahead; each of the person's a nearest
// opponents is a marker who spoils the volley when he stands no farther from
// that point than the volleyer, or can run there (at his top speed, and
// stretch) by then.
int taiBallAheadOfMarker(int person, int a, int frames) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int k = ballPathIndex(frames);
    const float bx = mtBall->predX[k], bz = mtBall->predZ[k];
    const int64_t mine = dist2(p, bx, bz);
    const int n = a < 1 ? 1 : a > 11 ? 11 : a;
    const uint8_t* marks = p->nearest[(p->side & 1) ^ 1];
    for (int i = 0; i < n; ++i) {
        const int m = marks[i];
        if (m < 1 || m >= MT_PERSONS || m == person) continue;
        const PersonRecord* o = mtPerson(uint32_t(m));
        if (!mtPersonIsActive(o)) continue;
        const int64_t his = dist2(o, bx, bz);
        if (his <= mine) return 0;
        const int64_t run = mtFrameRateFactor > 0.0f
                                ? int64_t(float(k) * float(o->topSpeed > 0 ? o->topSpeed : 0) / mtFrameRateFactor) + kLunge
                                : kLunge;
        if (his < run * run) return 0;
    }
    return 1;
}
