// Cluster weight curves and the pool of work slots they drive.
#include "ui/cluster.h"

#include <cstring>

#include "runtime/memory.h"

// Static storage starts zeroed, so every slot is free (used 0) before the first alloc.
ClusterWork clusterWorkPool[CLUSTER_WORK_SLOTS];

namespace {

// Keys: frame in bits 0..10, value in bits 11..15 (weight value / 32).
constexpr uint16_t KEY_FRAME_MASK = 0x7FF;
constexpr int KEY_VALUE_SHIFT = 11;
// Key 0x8005 is frame 5 with value 16, a weight of 0.5. The largest value, 31, gives 0.96875, so
// no key reaches 1.
constexpr float KEY_VALUE_SCALE = 1.0f / 32.0f;

// Copies the bytes because an offset inside a set may be odd; the value is read in the machine's
// own byte order.
uint16_t rd16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
int32_t frameOf(uint16_t key) { return key & KEY_FRAME_MASK; }
float valueOf(uint16_t key) { return float(key >> KEY_VALUE_SHIFT) * KEY_VALUE_SCALE; }
const uint8_t* bytesOf(const void* p) { return static_cast<const uint8_t*>(p); }

}  // namespace

// The type is at byte 4, the curve count at byte 5, and one 16-bit offset per curve follows from
// byte 8, so a set of 2 curves needs at least 12 bytes. Step and eval make no bounds checks of
// their own and rely on this one.
int clusterSetCheck(const void* set, uint32_t size) {
    if (!set || size < CLUSTER_SET_HEAD) return 0;
    const uint8_t* b = bytesOf(set);
    const uint32_t curves = b[5];
    if (CLUSTER_SET_HEAD + 2 * curves > size) return 0;
    if (b[4] != CLUSTER_CURVE_LINEAR) return 1;  // other types read no curve
    for (uint32_t i = 0; i < curves; i++) {
        const uint32_t at = rd16(b + CLUSTER_SET_HEAD + 2 * i);
        // The key count must lie inside the set before it is read; 3 keys then need 2 + 6 bytes
        // from here.
        if (at + 2u > size) return 0;
        const uint32_t n = rd16(b + at);
        if (at + 2u + 2u * n > size) return 0;
        // Equal frames would leave the interpolation no span.
        for (uint32_t k = 1; k < n; k++)
            if (frameOf(rd16(b + at + 2 + 2 * k)) <= frameOf(rd16(b + at + 2 * k))) return 0;
    }
    return 1;
}

void clusterWorkPoolReset() {
    for (ClusterWork& s : clusterWorkPool) clusterWorkFree(&s);
}

ClusterWork* clusterWorkAlloc(uint8_t count) {
    for (ClusterWork& s : clusterWorkPool) {
        if (s.used) continue;
        s = ClusterWork{};
        s.used = 1;
        s.count = count;
        if (count) {
            s.weights = static_cast<float*>(memCalloc(count, sizeof(float)));
            if (!s.weights) {
                // Gives the slot back, or a failed allocation would leave it marked as used.
                s = ClusterWork{};
                return nullptr;
            }
        }
        return &s;
    }
    return nullptr;  // every slot taken: the face stays as it is
}

void clusterWorkFree(ClusterWork* s) {
    if (!s || !s->used) return;
    if (s->weights) memFree(s->weights);
    *s = ClusterWork{};
}

ClusterWork* clusterWorkBind(ClusterWork* s, const void* set) {
    if (!s) return nullptr;
    if (!set) {
        s->set = nullptr;
        if (s->weights) std::memset(s->weights, 0, sizeof(float) * s->count);
        return nullptr;
    }
    // clusterWorkStep reads one curve offset per weight, so the counts must agree. On a mismatch
    // the old set stays bound and the slot is still returned.
    if (bytesOf(set)[5] != s->count) return s;
    s->set = set;
    s->frame = 0;
    s->pending = 1;
    return s;
}

uint32_t clusterSetFrameCount(const void* set) { return set ? rd16(bytesOf(set) + 6) : 0; }

uint32_t clusterWorkFrameCount(const ClusterWork* s) { return s ? clusterSetFrameCount(s->set) : 0; }

void clusterWorkSetFrame(ClusterWork* s, int32_t frame) {
    if (!s) return;
    s->frame = frame;
    s->pending = 1;
}

void clusterWorkCopyWeights(const ClusterWork* s, float* out) {
    if (!s || !out || !s->weights) return;
    std::memcpy(out, s->weights, sizeof(float) * s->count);
}

float clusterCurveEval(const void* curve, int32_t f, float p) {
    if (!curve) return 0.0f;
    const uint8_t* c = bytesOf(curve);
    const uint32_t n = rd16(c);
    if (n < 1) return 0.0f;
    auto key = [c](uint32_t k) { return rd16(c + 2 + 2 * k); };
    const uint16_t first = key(0), last = key(n - 1);
    // Before the first key the weight closes an even share of the gap each frame.
    if (f < frameOf(first)) return p + (valueOf(first) - p) / float(frameOf(first) - f);
    if (n == 1) return valueOf(first);
    if (f > frameOf(last)) return valueOf(last);
    uint32_t lo = 0, hi = n - 1;  // frame lo <= f <= frame hi
    while (hi - lo > 1) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (frameOf(key(mid)) <= f) lo = mid;
        else hi = mid;
    }
    const uint16_t a = key(lo), b = key(hi);
    const int32_t span = frameOf(b) - frameOf(a);
    const float t = span > 0 ? float(f - frameOf(a)) / float(span) : 0.0f;
    return (1.0f - t) * valueOf(a) + t * valueOf(b);
}

int clusterWorkStep(ClusterWork* s, int loop) {
    if (!s || !s->used || !s->set) return 1;
    const int32_t n = int32_t(clusterWorkFrameCount(s));
    if (s->pending) s->pending = 0;
    else s->frame++;
    // The upper clamp comes first: with 0 frames it gives -1, which the next line lifts to 0.
    if (s->frame > n - 1) s->frame = n - 1;
    if (s->frame < 0) s->frame = 0;
    const uint8_t* set = bytesOf(s->set);
    for (uint32_t i = 0; i < s->count && s->weights; i++)
        s->weights[i] = set[4] == CLUSTER_CURVE_LINEAR ? clusterCurveEval(set + rd16(set + CLUSTER_SET_HEAD + 2 * i), s->frame, s->weights[i]) : 0.0f;
    if (s->frame < n - 1) return 0;
    if (!loop) return 1;
    // With pending set, the next step evaluates frame 0; without it that step would go straight to
    // frame 1.
    s->frame = 0;
    s->pending = 1;
    return 0;
}
