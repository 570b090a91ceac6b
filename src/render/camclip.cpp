// Camera animation clips and their player.
#include "render/camclip.h"

#include <cmath>
#include <cstring>

#include "render/track.h"
#include "runtime/fade.h"

namespace {

// Below this many keys a straight scan is cheaper than a bisection.
constexpr uint32_t KEY_SCAN_LIMIT = 6;
// Within this of 1 the dot product of two rotations is a straight line.
constexpr float QUAT_NEAR = 0.00001f;
// Maps a signed 16-bit component onto -1..1: 32767 gives 1.0 and 16384 about 0.50002.
constexpr float COMPACT_QUAT = 1.0f / 32767.0f;
constexpr uint32_t CHANNEL_BITS = (1u << CAMCLIP_CHANNELS) - 1;

// Bytes of each channel, full and compact.
constexpr uint32_t kFullBytes[CAMCLIP_CHANNELS] = {16, 12, 12, 4, 4, 4, 4, 4, 4};
// Each size must equal what the matching decoder advances by, since camClipCheck measures records
// with these tables while decode walks them by the decoders' returned pointers. Position stays 12
// bytes because the compact set reads it as full floats too.
constexpr uint32_t kCompactBytes[CAMCLIP_CHANNELS] = {8, 12, 6, 2, 2, 2, 2, 2, 2};

// Copied bytewise because compact records hold 2-byte fields, so a float in them need not lie on a
// 4-byte boundary.
float readF32(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t readU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Returns the first byte after what it read, which is how decode finds the next channel.
const uint8_t* readFloats(const uint8_t* p, float* out, int n) {
    for (int i = 0; i < n; i++, p += 4) out[i] = readF32(p);
    return p;
}
const uint8_t* readHalves(const uint8_t* p, float* out, int n) {
    for (int i = 0; i < n; i++, p += 2) out[i] = animHalfToFloat(readU16(p));
    return p;
}

const uint8_t* fullOrient(const uint8_t* p, CamClipKey* k) { return readFloats(p, k->orient, 4); }
const uint8_t* fullPos(const uint8_t* p, CamClipKey* k) { return readFloats(p, k->pos, 3); }
const uint8_t* fullSecond(const uint8_t* p, CamClipKey* k) { return readFloats(p, k->second, 3); }
const uint8_t* fullNear(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->nearClip, 1); }
const uint8_t* fullFar(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->farClip, 1); }
const uint8_t* fullFov(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->fov, 1); }
const uint8_t* fullV6(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->value6, 1); }
const uint8_t* fullV7(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->value7, 1); }
const uint8_t* fullV8(const uint8_t* p, CamClipKey* k) { return readFloats(p, &k->value8, 1); }

const uint8_t* compactOrient(const uint8_t* p, CamClipKey* k) {
    for (int i = 0; i < 4; i++, p += 2) k->orient[i] = float(int16_t(readU16(p))) * COMPACT_QUAT;
    return p;
}
const uint8_t* compactSecond(const uint8_t* p, CamClipKey* k) { return readHalves(p, k->second, 3); }
const uint8_t* compactNear(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->nearClip, 1); }
const uint8_t* compactFar(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->farClip, 1); }
const uint8_t* compactFov(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->fov, 1); }
const uint8_t* compactV6(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->value6, 1); }
const uint8_t* compactV7(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->value7, 1); }
const uint8_t* compactV8(const uint8_t* p, CamClipKey* k) { return readHalves(p, &k->value8, 1); }

// Channel order: orientation, position, second vector, near, far, field of view, 6, 7, 8.
const CamClipDecoder kFullDecoders[CAMCLIP_CHANNELS] = {fullOrient, fullPos, fullSecond, fullNear, fullFar,
                                                        fullFov,    fullV6,  fullV7,     fullV8};
const CamClipDecoder kCompactDecoders[CAMCLIP_CHANNELS] = {compactOrient, fullPos,   compactSecond,
                                                           compactNear,   compactFar, compactFov,
                                                           compactV6,     compactV7,  compactV8};

const CamClipFile* head(const void* clip) { return static_cast<const CamClipFile*>(clip); }

uint32_t recordBytes(uint32_t mask, bool compact) {
    uint32_t n = 0;
    for (int c = 0; c < CAMCLIP_CHANNELS; c++)
        if (mask & (1u << c)) n += compact ? kCompactBytes[c] : kFullBytes[c];
    return n;
}

// Channels are packed without gaps: with mask 0x5 in the full form, orientation lies at byte 0 and
// the second vector at 16. Fields of channels outside the mask are left untouched, so the still
// values camClipStart decoded survive every later key load.
void decode(const CamClipDecoder* decoders, const uint8_t* data, uint32_t mask, CamClipKey* key) {
    for (int c = 0; c < CAMCLIP_CHANNELS; c++)
        if (mask & (1u << c)) data = decoders[c](data, key);
}

float lerp(float a, float b, float f) { return a + (b - a) * f; }

// The two keys around time t, as the segment that holds it.
void loadKeys(CamClipPlayer* pl, float t) {
    CamClipFile h;
    std::memcpy(&h, pl->clip, sizeof h);
    const uint8_t* table = pl->clip + h.keyTable;
    const uint32_t n = readU32(table);
    const uint8_t* times = table + 4;
    const uint8_t* records = times + uint64_t(n) * 4;
    // Times are segment ends, so segment k runs from record k to record k + 1. With end times 10,
    // 20, 30 and t = 15, k is 1, the segment spans 10..20, sinceKeyA is 5 and records 1 and 2 are
    // decoded. The first segment starts at time 0.
    const uint32_t k = animSearchKeys(n, times, 4, t);
    const float timeB = n ? readF32(times + k * 4) : 0.0f;
    const float timeA = k ? readF32(times + (k - 1) * 4) : 0.0f;
    pl->sinceKeyA = t - timeA;
    pl->keySpan = timeB - timeA;
    const uint32_t mask = h.animatedMask & CHANNEL_BITS;
    decode(pl->decoders, records + uint64_t(k) * h.keySize, mask, &pl->keyA);
    // A key at time 0 (or a clip without keys) is a still segment.
    const uint32_t kb = (n == 0 || timeB == 0.0f) ? k : k + 1;
    // kb reaches n at most, the last of the table's n + 1 records.
    decode(pl->decoders, records + uint64_t(kb) * h.keySize, mask, &pl->keyB);
}

}  // namespace

float animHalfToFloat(uint16_t h) {
    if (h == 0) return 0.0f;
    // Moves the exponent bias from 15 to 127 by adding 112: 0x3C00 has exponent 15, which becomes
    // 127 and gives 1.0. Without the test above, a zero half would come out as 2 to the power -15.
    const uint32_t bits = uint32_t(h >> 15) << 31 | (uint32_t((h >> 10) & 0x1F) + 112) << 23 | uint32_t(h & 0x3FF) << 13;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint32_t animSearchKeys(uint32_t count, const uint8_t* base, uint32_t stride, float t) {
    if (count <= 1) return 0;
    if (count < KEY_SCAN_LIMIT) {
        for (uint32_t k = 0; k < count; k++)
            if (readF32(base + k * stride) >= t) return k;
        return count - 1;
    }
    // Needs end times that do not fall, which camClipCheck ensures. Starting hi at the last key
    // makes a t past every end time settle there, and mid rounds down, so each pass shrinks the
    // range.
    uint32_t lo = 0, hi = count - 1;  // the answer lies in lo..hi
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (readF32(base + mid * stride) >= t) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

void animQuatInterp(const float a[4], const float b[4], float elapsed, float span, float out[4]) {
    if (!(span != 0.0f) || elapsed == 0.0f) {
        std::memcpy(out, a, 16);
        return;
    }
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = 1.0f;
    // A quaternion and its negative are the same rotation, so a negative dot product means the arc
    // to -b is the shorter one.
    if (d < 0.0f) {
        sign = -1.0f;
        d = -d;
    }
    // At or past the end the sign is kept, so the result joins up with the values interpolated
    // just before it.
    if (!(elapsed < span)) {
        for (int i = 0; i < 4; i++) out[i] = b[i] * sign;
        return;
    }
    const float f = elapsed / span;
    float wa = 1.0f - f, wb = f;
    // Close to d = 1 the sine s nears zero and the division below loses its accuracy. A dot
    // product rounded slightly above 1 also stays out of this branch, so the square root never
    // sees a negative number.
    if (!(1.0f - d < QUAT_NEAR)) {
        const float s = std::sqrt(1.0f - d * d), theta = std::atan2(s, d), sf = std::sin(f * theta);
        wb = sf / s;
        // The root is cos(f * theta), which makes wa equal sin((1 - f) * theta) / s with no second
        // sine call. It may take the positive root because d >= 0 keeps theta within a quarter
        // turn. For d = 0 and f = 0.5 both weights are about 0.7071.
        wa = std::sqrt(1.0f - sf * sf) - wb * d;
    }
    float r[4];
    for (int i = 0; i < 4; i++) r[i] = a[i] * wa + b[i] * wb * sign;
    std::memcpy(out, r, 16);
}

int camClipIsValid(const void* clip) { return clip && head(clip)->magic == CAMCLIP_MAGIC; }

int camClipCheck(const void* clip, uint32_t size) {
    if (!clip || size < CAMCLIP_HEADER_SIZE || !camClipIsValid(clip)) return 0;
    const uint8_t* b = static_cast<const uint8_t*>(clip);
    CamClipFile h;
    std::memcpy(&h, b, sizeof h);
    if (!std::isfinite(h.duration) || h.duration < 0.0f) return 0;
    const bool compact = h.flags & CAMCLIP_COMPACT;
    const uint32_t mask = h.animatedMask & CHANNEL_BITS;
    const uint64_t still = recordBytes(~mask & CHANNEL_BITS, compact);
    if (CAMCLIP_HEADER_SIZE + still > size) return 0;
    // A key record may be larger than its channels need; loadKeys steps by keySize, so the spare
    // bytes are passed over.
    if (h.keySize < recordBytes(mask, compact)) return 0;
    // Widened before adding, so a huge offset cannot wrap past the test; once it passes, keyTable
    // + 4 also fits in 32 bits for the sums below.
    if (uint64_t(h.keyTable) + 4 > size) return 0;
    const uint64_t n = readU32(b + h.keyTable);
    // n end times and n + 1 records (a 64-bit sum cannot wrap here).
    if (h.keyTable + 4 + n * 4 + (n + 1) * h.keySize > size) return 0;
    float last = -INFINITY;
    for (uint64_t k = 0; k < n; k++) {
        const float t = readF32(b + h.keyTable + 4 + k * 4);
        // Equal neighbouring times are accepted, which camClipStep handles as a segment without
        // span.
        if (!std::isfinite(t) || t < last) return 0;
        last = t;
    }
    return 1;
}

// Does not look at the magic, so the pointer must be null or a real clip.
float animClipDuration(const void* clip) { return clip ? head(clip)->duration : 0.0f; }

int camClipIsLooping(const void* clip) { return clip && (head(clip)->flags & CAMCLIP_LOOP) ? 1 : 0; }

int camClipStart(CamClipPlayer* pl, const void* clip, float startTime) {
    if (!pl) return 0;
    if (!camClipIsValid(clip)) {
        pl->clip = nullptr;
        return 0;
    }
    const CamClipFile* h = head(clip);
    pl->decoders = (h->flags & CAMCLIP_COMPACT) ? kCompactDecoders : kFullDecoders;
    // Starting the clip already held leaves its time and keys alone and ignores startTime;
    // camClipSetTime is the way to rewind it. The player's clip field must therefore be set, to
    // null at least, before the first start.
    if (pl->clip == clip) return camClipIsLooping(clip);
    pl->clip = static_cast<const uint8_t*>(clip);
    pl->time = startTime;
    pl->started = 0;
    pl->duration = h->duration;
    const uint32_t still = ~h->animatedMask & CHANNEL_BITS;
    // Both keys receive the same still values, so blending between them at any fraction gives the
    // value back unchanged.
    decode(pl->decoders, pl->clip + CAMCLIP_HEADER_SIZE, still, &pl->keyA);
    decode(pl->decoders, pl->clip + CAMCLIP_HEADER_SIZE, still, &pl->keyB);
    return camClipIsLooping(clip);
}

// Takes any time as it is; the next camClipStep brings it into range and shows it before
// advancing.
void camClipSetTime(CamClipPlayer* pl, float time) {
    if (!pl) return;
    pl->time = time;
    pl->started = 0;
}

int camClipStep(CamClipPlayer* pl, int loop) {
    if (!pl || !pl->clip) return 0;
    // The first step after a start or a set time shows exactly that time; only later steps
    // advance.
    if (!pl->started) pl->started = 1;
    else pl->time += sysFrameTimeDiv(pl->speed);
    int ended = 0;
    const float d = pl->duration;
    if (pl->time >= d) {
        // With a duration of 10, time 12.5 wraps to 2.5. A zero duration is kept away from fmod,
        // which would return NaN.
        if (loop) pl->time = d > 0.0f ? std::fmod(pl->time, d) : 0.0f;
        else {
            pl->time = d;
            ended = 1;
        }
    } else if (pl->time < 0.0f) {
        // Reached when a negative speed or set time goes below 0. fmod keeps the sign, so -3 in a
        // clip of 10 becomes -3 + 10 = 7. Without looping the time stops at 0, and that is not
        // reported as an end.
        pl->time = loop && d > 0.0f ? std::fmod(pl->time, d) + d : 0.0f;
    }
    loadKeys(pl, pl->time);
    // Equal end times leave no span: the segment holds key A.
    const float f = pl->keySpan != 0.0f ? pl->sinceKeyA / pl->keySpan : 0.0f;
    const CamClipKey& a = pl->keyA;
    const CamClipKey& b = pl->keyB;
    float q[4];
    animQuatInterp(a.orient, b.orient, f, 1.0f, q);
    static const float kOrigin[3] = {0, 0, 0};
    // Only the rotation is wanted here, hence the zero origin; the translation row is worked out
    // from the eye below.
    grMatrixFromPose(pl->view, q, kOrigin);
    float p[4];
    for (int i = 0; i < 4; i++) p[i] = lerp(a.pos[i], b.pos[i], f);
    // Minus the eye's dot product with each column of the rotation, so that the view carries the
    // eye to the origin. With no rotation, an eye at (0, 10, -50) gives the row (0, -10, 50).
    for (int j = 0; j < 3; j++) pl->view[12 + j] = -(p[0] * pl->view[j] + p[1] * pl->view[4 + j] + p[2] * pl->view[8 + j]);
    pl->view[15] = 1.0f;
    pl->nearClip = lerp(a.nearClip, b.nearClip, f);
    pl->farClip = lerp(a.farClip, b.farClip, f);
    pl->fov = (1.0f - f) * a.fov + f * b.fov;
    pl->value6 = (1.0f - f) * a.value6 + f * b.value6;
    for (int i = 0; i < 4; i++) pl->second[i] = lerp(a.second[i], b.second[i], f);
    pl->value7 = (1.0f - f) * a.value7 + f * b.value7;
    pl->value8 = (1.0f - f) * a.value8 + f * b.value8;
    for (int i = 0; i < 2; i++) pl->extra[i] = (1.0f - f) * a.extra[i] + f * b.extra[i];
    return ended;
}
