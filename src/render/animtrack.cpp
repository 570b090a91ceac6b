// Node animation clips and their track player.
#include "render/animtrack.h"

#include <cmath>
#include <cstring>

#include "render/camclip.h"
#include "render/track.h"

namespace {

// Clip types 1..5 share one stream; 0, 6 and 7 have streams per node.
constexpr int TYPE_COUNT = 8;
// Header positions of three 32-bit offsets, each counted from the start of the clip. The header
// also holds the flags word at byte 4 and the duration as a float at byte 8.
constexpr uint32_t KEY_TABLE_AT = 16, ROT_TABLE_AT = 20, POS_TABLE_AT = 24;
// Scales a signed 16-bit component so that 32767 becomes 1.0.
constexpr float COMPACT_QUAT = 1.0f / 32767.0f;
// A key table entry is a float time followed by a 32-bit offset to that entry's data.
constexpr uint32_t ENTRY_BYTES = 8;

// Which nodes a shared-stream type carries translations for, in the first
// segment and later ones: bit 0 roots, bit 1 the others.
enum : uint8_t { MOVES_NONE = 0, MOVES_ROOTS = 1, MOVES_ALL = 3 };
struct SharedLayout { uint8_t first, later; };
constexpr SharedLayout kShared[TYPE_COUNT] = {
    {MOVES_NONE, MOVES_NONE},  // 0: per-node streams
    {MOVES_ALL, MOVES_ALL},    // 1
    {MOVES_ROOTS, MOVES_ROOTS},  // 2
    {MOVES_ALL, MOVES_NONE},   // 3: children move in the first segment only
    {MOVES_ALL, MOVES_ROOTS},  // 4
    {MOVES_NONE, MOVES_NONE},  // 5
    {MOVES_NONE, MOVES_NONE},  // 6: per-node streams
    {MOVES_NONE, MOVES_NONE},  // 7: per-node streams
};
// Types whose translations are interpolated for every node, not just roots.
constexpr uint8_t kMovesAll[TYPE_COUNT] = {1, 1, 0, 1, 1, 0, 0, 0};

// The readers copy bytes because fields can be unaligned: a compact root position key, for one,
// has its floats starting at byte 2. Values are taken in the machine's own byte order.
float rdF(const uint8_t* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
}
uint32_t rdU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t rdU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Unpacks a 16-bit time with 5 exponent bits, 11 fraction bits and no sign. Adding 112 moves the
// exponent bias from 15 to the 127 of a float: 0x7800 has exponent 15, giving 127 and so 1.0, and
// 0x7C00 gives 1.5. Zero is handled apart because the formula would turn it into 2^-15.
float compactTime(uint16_t v) {
    if (v == 0) return 0.0f;
    const uint32_t bits = (uint32_t(v >> 11) + 112) << 23 | uint32_t(v & 0x7FF) << 12;
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

bool isShared(int type) { return type >= 1 && type <= 5; }
bool isRoot(const AnimNode* n) { return n->flags & ANIM_NODE_ROOT; }

// Compact is a 2-byte time and four 16-bit components; full is five floats.
uint32_t rotKeyBytes(bool compact) { return compact ? 10 : 20; }
// A full key is a time and three floats. Compact roots keep float coordinates behind a 2-byte time
// (14), while other nodes use half floats (8).
uint32_t posKeyBytes(bool compact, bool root) { return !compact ? 16 : root ? 14 : 8; }

// Reads one rotation key: time, quaternion.
float readRotKey(const uint8_t* p, bool compact, float q[4]) {
    if (!compact) {
        for (int i = 0; i < 4; i++) q[i] = rdF(p + 4 + 4 * i);
        return rdF(p);
    }
    for (int i = 0; i < 4; i++) q[i] = float(int16_t(rdU16(p + 2 + 2 * i))) * COMPACT_QUAT;
    return compactTime(rdU16(p));
}
// Returns the key's time, like readRotKey, and sets v[3] to 1 so whole four-float positions can be
// copied and blended.
float readPosKey(const uint8_t* p, bool compact, bool root, float v[4]) {
    v[3] = 1.0f;
    if (!compact) {
        for (int i = 0; i < 3; i++) v[i] = rdF(p + 4 + 4 * i);
        return rdF(p);
    }
    if (root) for (int i = 0; i < 3; i++) v[i] = rdF(p + 2 + 4 * i);
    else for (int i = 0; i < 3; i++) v[i] = animHalfToFloat(rdU16(p + 2 + 2 * i));
    return compactTime(rdU16(p));
}

// Shared-stream bytes of one node: rotation, then the translation its layout gives it.
uint32_t sharedNodeBytes(bool compact, bool root, uint8_t moves) {
    // Must agree with how far readShared advances, since checkShared measures streams with it.
    // There are no times in here: a compact child takes 8 bytes, or 14 when it moves, and a
    // compact moving root takes 20.
    uint32_t n = compact ? 8 : 16;
    if (moves & (root ? MOVES_ROOTS : 2)) n += (root || !compact) ? 12 : 6;
    return n;
}
// Returns the start of the next node's data. When the layout gives no translation, v is left
// untouched, so the node keeps the position key it had from an earlier load.
const uint8_t* readShared(const uint8_t* p, bool compact, bool root, uint8_t moves, float q[4], float v[4], bool* moved) {
    if (compact) {
        for (int i = 0; i < 4; i++) q[i] = float(int16_t(rdU16(p + 2 * i))) * COMPACT_QUAT;
        p += 8;
    } else {
        for (int i = 0; i < 4; i++) q[i] = rdF(p + 4 * i);
        p += 16;
    }
    *moved = moves & (root ? MOVES_ROOTS : 2);
    if (!*moved) return p;
    v[3] = 1.0f;
    if (root || !compact) {
        for (int i = 0; i < 3; i++) v[i] = rdF(p + 4 * i);
        return p + 12;
    }
    for (int i = 0; i < 3; i++) v[i] = animHalfToFloat(rdU16(p + 2 * i));
    return p + 6;
}

uint32_t nodeCount(const AnimNode* n) {
    uint32_t c = 0;
    for (; n; n = n->next) c++;
    return c;
}

// Works in 64 bits so that a large offset plus a length cannot wrap round and seem to fit.
bool fits(uint64_t at, uint64_t bytes, uint32_t size) { return at + bytes <= size; }

// Replaces the validity bits rather than adding to them: only the mirror request and the evaluated
// bit survive, so ANIM_MIRROR_APPLIED is cleared as well.
void setValid(AnimTrack* t, uint8_t bits) { t->state = uint8_t((t->state & (ANIM_MIRROR_REQUESTED | ANIM_EVALUATED)) | bits); }

void lerp4(const float a[4], const float b[4], float f, float out[4]) {
    for (int i = 0; i < 4; i++) out[i] = a[i] + (b[i] - a[i]) * f;
}

void nodeMatrix(AnimNode* n) {
    grMatrixFromPose(n->matrix, n->worldRot, n->worldPos);
}

// The translation sits in elements 12 to 14 of the matrix.
void worldFromMatrices(AnimTrack* t) {
    for (AnimNode* n = t->first; n; n = n->next) {
        animQuatFromMatrix(n->matrix, n->worldRot);
        for (int i = 0; i < 3; i++) n->worldPos[i] = n->matrix[12 + i];
        n->worldPos[3] = 1.0f;
    }
}

// Undoes the parent's turn by multiplying with its conjugate, which is the inverse only for unit
// quaternions. It reads world values and writes local ones, so the order of nodes does not matter
// here.
void localFromWorld(AnimTrack* t) {
    for (AnimNode* n = t->first; n; n = n->next) {
        if (!n->parent) {
            std::memcpy(n->localRot, n->worldRot, 16);
            std::memcpy(n->localPos, n->worldPos, 16);
            continue;
        }
        float inv[4];
        animQuatConj(n->parent->worldRot, inv);
        animQuatMul(n->worldRot, inv, n->localRot);
        const float d[3] = {n->worldPos[0] - n->parent->worldPos[0], n->worldPos[1] - n->parent->worldPos[1],
                            n->worldPos[2] - n->parent->worldPos[2]};
        animQuatRotate(d, inv, n->localPos);
        n->localPos[3] = 1.0f;
    }
}

// World rotations and positions from the local pose by quaternions.
void worldFromLocal(AnimTrack* t) {
    // A child reads its parent's world values, so parents have to come before their children in
    // the list.
    for (AnimNode* n = t->first; n; n = n->next) {
        if (!n->parent) {
            std::memcpy(n->worldRot, n->localRot, 16);
            std::memcpy(n->worldPos, n->localPos, 16);
        } else {
            animQuatMul(n->localRot, n->parent->worldRot, n->worldRot);
            float r[3];
            animQuatRotate(n->localPos, n->parent->worldRot, r);
            for (int i = 0; i < 3; i++) n->worldPos[i] = r[i] + n->parent->worldPos[i];
        }
        n->worldPos[3] = 1.0f;
        nodeMatrix(n);
    }
}

// Per-node streams: each node's key pair from the byte pair of entry k.
void loadPerNode(AnimTrack* t, const uint8_t* c, uint32_t k, float time) {
    const bool compact = rdU32(c + 4) & ANIMCLIP_COMPACT;
    const uint8_t* entries = c + rdU32(c + KEY_TABLE_AT) + 4;
    const uint8_t* pairs = c + rdU32(entries + k * ENTRY_BYTES + 4);
    const uint8_t* rotTable = c + rdU32(c + ROT_TABLE_AT);
    const uint8_t* posTable = c + rdU32(c + POS_TABLE_AT);
    uint32_t i = 0;
    for (AnimNode* n = t->first; n; n = n->next, i++) {
        // The 4 skips the key count that opens each stream.
        const uint8_t* rs = c + rdU32(rotTable + 4 * i) + 4;
        const uint32_t ri = pairs[2 * i], pi = pairs[2 * i + 1];
        const float ta = readRotKey(rs + ri * rotKeyBytes(compact), compact, n->rotKeyA);
        const float tb = readRotKey(rs + (ri + 1) * rotKeyBytes(compact), compact, n->rotKeyB);
        // Span and elapsed time come from this node's own keys, which need not line up with the
        // times in the key table.
        n->rotSpan = tb - ta;
        n->rotElapsed = time - ta;
        const uint32_t po = rdU32(posTable + 4 * i);
        // Offset 0 means the node has no position stream. The zero span makes evaluation use
        // posKeyA as it stands.
        if (po == 0) {
            n->posSpan = 0.0f;
            continue;
        }
        const uint8_t* ps = c + po + 4;
        const uint32_t kb = posKeyBytes(compact, isRoot(n));
        const float pa = readPosKey(ps + pi * kb, compact, isRoot(n), n->posKeyA);
        const float pb = readPosKey(ps + (pi + 1) * kb, compact, isRoot(n), n->posKeyB);
        n->posSpan = pb - pa;
        n->posElapsed = time - pa;
    }
}

// Entry k's time is where segment k ends, and the segment starts at the previous entry's time, or
// at 0 for the first. With entry times 0.5, 1.0 and 1.5, segment 1 runs from 0.5 to 1.0 and blends
// the data of entry 1 into that of entry 2.
void loadShared(AnimTrack* t, const uint8_t* c, uint32_t k, float time, int type) {
    const bool compact = rdU32(c + 4) & ANIMCLIP_COMPACT;
    const uint8_t* table = c + rdU32(c + KEY_TABLE_AT);
    const uint32_t n = rdU32(table);
    const uint8_t* entries = table + 4;
    const float endK = rdF(entries + k * ENTRY_BYTES);
    const float startK = k ? rdF(entries + (k - 1) * ENTRY_BYTES) : 0.0f;
    // The last segment has no entry after it, and a key at time 0 is still: B is A.
    const uint32_t kb = (endK == 0.0f || k + 1 >= n) ? k : k + 1;
    const uint8_t* a = c + rdU32(entries + k * ENTRY_BYTES + 4);
    const uint8_t* b = c + rdU32(entries + kb * ENTRY_BYTES + 4);
    // Both keys are read with the layout of the segment being played, not one belonging to the
    // entry.
    const uint8_t moves = k == 0 ? kShared[type].first : kShared[type].later;
    // Node data has no index of its own: both pointers walk the stream in step with the list, so
    // the list order must match the clip.
    for (AnimNode* node = t->first; node; node = node->next) {
        bool movedA = false, movedB = false;
        a = readShared(a, compact, isRoot(node), moves, node->rotKeyA, node->posKeyA, &movedA);
        b = readShared(b, compact, isRoot(node), moves, node->rotKeyB, node->posKeyB, &movedB);
        node->rotSpan = endK - startK;
        node->rotElapsed = time - startK;
        // Without a translation in this segment a zero span makes evaluation hold posKeyA.
        node->posSpan = movedA ? endK - startK : 0.0f;
        node->posElapsed = time - startK;
    }
}

// Adds up the bytes the whole node list would read from each entry. Entry 1, for example, is
// measured with the first segment's layout, as its key B, and with the later layout, as key A of
// segment 1.
bool checkShared(const uint8_t* b, uint32_t size, uint32_t n, const AnimNode* first, bool compact, int type) {
    const uint8_t* entries = b + rdU32(b + KEY_TABLE_AT) + 4;
    for (uint32_t e = 0; e < n; e++) {
        const uint32_t at = rdU32(entries + e * ENTRY_BYTES + 4);
        // Entry e is key A of segment e and key B of segment e - 1.
        for (uint32_t s = e ? e - 1 : 0; s <= e; s++) {
            const uint8_t moves = s == 0 ? kShared[type].first : kShared[type].later;
            uint64_t bytes = 0;
            for (const AnimNode* node = first; node; node = node->next) bytes += sharedNodeBytes(compact, isRoot(node), moves);
            if (!fits(at, bytes, size)) return false;
        }
    }
    return true;
}

// Covers everything loadPerNode follows without checks of its own: both offset tables, each stream
// and its count, and every index pair of every key table entry.
bool checkPerNode(const uint8_t* b, uint32_t size, uint32_t n, const AnimNode* first, bool compact) {
    const uint32_t nodes = nodeCount(first);
    const uint32_t rotTable = rdU32(b + ROT_TABLE_AT), posTable = rdU32(b + POS_TABLE_AT);
    if (!fits(rotTable, uint64_t(nodes) * 4, size) || !fits(posTable, uint64_t(nodes) * 4, size)) return false;
    const uint8_t* entries = b + rdU32(b + KEY_TABLE_AT) + 4;
    uint32_t i = 0;
    for (const AnimNode* node = first; node; node = node->next, i++) {
        // Each stream opens with its key count; a pair needs the key after the index.
        const uint32_t rs = rdU32(b + rotTable + 4 * i);
        if (!fits(rs, 4, size)) return false;
        const uint64_t rotKeys = rdU32(b + rs);
        if (!fits(uint64_t(rs) + 4, rotKeys * rotKeyBytes(compact), size)) return false;
        const uint32_t ps = rdU32(b + posTable + 4 * i);
        uint64_t posKeys = 0;
        if (ps) {
            if (!fits(ps, 4, size)) return false;
            posKeys = rdU32(b + ps);
            if (!fits(uint64_t(ps) + 4, posKeys * posKeyBytes(compact, isRoot(node)), size)) return false;
        }
        for (uint32_t e = 0; e < n; e++) {
            const uint32_t at = rdU32(entries + e * ENTRY_BYTES + 4);
            if (!fits(at, uint64_t(nodes) * 2, size)) return false;
            // Key B has to exist too, so with 5 keys the highest index accepted is 3.
            if (uint64_t(b[at + 2 * i]) + 1 >= rotKeys) return false;
            if (ps && uint64_t(b[at + 2 * i + 1]) + 1 >= posKeys) return false;
        }
    }
    return true;
}

}  // namespace

// The result turns by a first and then by b, which is why callers pass the local rotation before
// the parent's. It is built in a temporary, so out may be one of the inputs, as animPlaceRoots
// relies on.
void animQuatMul(const float a[4], const float b[4], float out[4]) {
    const float r[4] = {b[3] * a[0] + b[0] * a[3] + b[1] * a[2] - b[2] * a[1],
                        b[3] * a[1] - b[0] * a[2] + b[1] * a[3] + b[2] * a[0],
                        b[3] * a[2] + b[0] * a[1] - b[1] * a[0] + b[2] * a[3],
                        b[3] * a[3] - b[0] * a[0] - b[1] * a[1] - b[2] * a[2]};
    std::memcpy(out, r, 16);
}

// For a unit quaternion this is the inverse rotation.
void animQuatConj(const float q[4], float out[4]) {
    const float r[4] = {-q[0], -q[1], -q[2], q[3]};
    std::memcpy(out, r, 16);
}

// Multiplies v as a row vector with the rotation matrix of q, in the same layout animBuildWorld
// uses.
void animQuatRotate(const float v[3], const float q[4], float out[3]) {
    float m[16];
    static const float kZero[3] = {0, 0, 0};
    grMatrixFromPose(m, q, kZero);
    const float r[3] = {v[0] * m[0] + v[1] * m[4] + v[2] * m[8], v[0] * m[1] + v[1] * m[5] + v[2] * m[9],
                        v[0] * m[2] + v[1] * m[6] + v[2] * m[10]};
    std::memcpy(out, r, 12);
}

// Expects a rotation without scale; the translation elements are not read.
void animQuatFromMatrix(const float m[16], float q[4]) {
    // Inverse of grMatrixFromPose's layout: m01 = 2(xy + zw), m10 = 2(xy - zw) and so on.
    const float m00 = m[0], m01 = m[1], m02 = m[2], m10 = m[4], m11 = m[5], m12 = m[6], m20 = m[8], m21 = m[9],
                m22 = m[10];
    const float trace = m00 + m11 + m22;
    // Each branch first takes the root of a component that cannot be near zero in its case, then
    // divides by it. The identity has trace 3, so s is 4 and q is (0, 0, 0, 1). A half turn about
    // y has trace -1 and would divide by zero here; the m11 branch gets s = 4 and q = (0, 1, 0,
    // 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q[3] = 0.25f * s;
        q[0] = (m12 - m21) / s;
        q[1] = (m20 - m02) / s;
        q[2] = (m01 - m10) / s;
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q[3] = (m12 - m21) / s;
        q[0] = 0.25f * s;
        q[1] = (m01 + m10) / s;
        q[2] = (m02 + m20) / s;
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q[3] = (m20 - m02) / s;
        q[0] = (m01 + m10) / s;
        q[1] = 0.25f * s;
        q[2] = (m12 + m21) / s;
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q[3] = (m01 - m10) / s;
        q[0] = (m02 + m20) / s;
        q[1] = (m12 + m21) / s;
        q[2] = 0.25f * s;
    }
}

int animClipType(const void* clip) {
    // The mask keeps the type in 0..7, so it can index the type tables whatever the flags hold. A
    // null clip counts as type 0.
    return clip ? int(rdU32(static_cast<const uint8_t*>(clip) + 4) >> ANIMCLIP_TYPE_SHIFT) & (TYPE_COUNT - 1) : 0;
}

// A null clip gives 0 here, although type 0 itself is marked in the table.
int animClipMovesAllNodes(const void* clip) { return clip && kMovesAll[animClipType(clip)]; }

uint32_t animFindKey(uint32_t count, const uint8_t* entries, float t) {
    return animSearchKeys(count, entries, ENTRY_BYTES, t);
}

// Returns 1 only when the loaders' reads stay inside size for this node list. The loaders do no
// bounds checks, so a clip has to be checked against the list of the track that will play it.
int animClipCheck(const void* clip, uint32_t size, const AnimNode* first) {
    if (!clip || size < ANIMCLIP_HEADER_SIZE) return 0;
    const uint8_t* b = static_cast<const uint8_t*>(clip);
    const uint32_t flags = rdU32(b + 4);
    const float duration = rdF(b + 8);
    if (!std::isfinite(duration) || duration < 0.0f) return 0;
    const int type = animClipType(clip);
    // No rotation decoder serves an uninterpolated pose.
    if (flags & ANIMCLIP_NO_INTERP) return 0;
    const uint32_t table = rdU32(b + KEY_TABLE_AT);
    if (!fits(table, 4, size)) return 0;
    const uint64_t n = rdU32(b + table);
    // At least one entry is required, because the loaders read entry k without asking whether the
    // table is empty.
    if (n == 0 || !fits(uint64_t(table) + 4, n * ENTRY_BYTES, size)) return 0;
    float last = -INFINITY;
    for (uint64_t k = 0; k < n; k++) {
        const float t = rdF(b + table + 4 + k * ENTRY_BYTES);
        // Equal neighbouring times are accepted; only a step backwards is refused.
        if (!std::isfinite(t) || t < last) return 0;
        last = t;
    }
    const bool compact = flags & ANIMCLIP_COMPACT;
    const bool ok = isShared(type) ? checkShared(b, size, uint32_t(n), first, compact, type)
                                   : checkPerNode(b, size, uint32_t(n), first, compact);
    return ok ? 1 : 0;
}

// Fills the key pairs and times of the nodes but not the pose, which animEvaluatePose makes from
// them.
void animLoadKeys(AnimTrack* t, const void* clip, float time) {
    if (!t || !clip) return;
    const uint8_t* c = static_cast<const uint8_t*>(clip);
    const float duration = rdF(c + 8);
    // Written as a negation so that a NaN time also becomes 0.
    if (!(time >= 0.0f)) time = 0.0f;
    if (time >= duration) time = duration;
    const uint8_t* table = c + rdU32(c + KEY_TABLE_AT);
    const uint32_t k = animFindKey(rdU32(table), table + 4, time);
    // Marks the pose as already evaluated, so animEvaluatePose returns at once for such a clip.
    if (rdU32(c + 4) & ANIMCLIP_NO_INTERP) t->state |= ANIM_EVALUATED;
    const int type = animClipType(clip);
    if (isShared(type)) loadShared(t, c, k, time, type);
    else loadPerNode(t, c, k, time);
}

void animEvaluatePose(AnimTrack* t) {
    if (!t || (t->state & ANIM_EVALUATED)) return;
    const bool all = animClipMovesAllNodes(t->clip);
    for (AnimNode* n = t->first; n; n = n->next) {
        animQuatInterp(n->rotKeyA, n->rotKeyB, n->rotElapsed, n->rotSpan, n->localRot);
        // In clips that move only their roots, children take position key A without blending.
        if (!all && n->parent) {
            std::memcpy(n->localPos, n->posKeyA, 16);
            continue;
        }
        // The zero span test also keeps the division below from dividing by 0. Otherwise 0.25
        // elapsed of a 0.5 span blends halfway, and a time at or past the span holds key B.
        if (n->posSpan == 0.0f || n->posElapsed == 0.0f) std::memcpy(n->localPos, n->posKeyA, 16);
        else if (n->posElapsed < n->posSpan) lerp4(n->posKeyA, n->posKeyB, n->posElapsed / n->posSpan, n->localPos);
        else std::memcpy(n->localPos, n->posKeyB, 16);
    }
    // A fresh local pose is unmirrored and its world data and matrices are stale.
    t->state = uint8_t((t->state & ANIM_MIRROR_REQUESTED) | ANIM_LOCAL_VALID | ANIM_EVALUATED);
}

// Moves the time on by speed, loads the keys for it and evaluates the local pose. Returns 1 when a
// transition finishes or an unlooped clip is at its end, otherwise 0. World data and matrices are
// left for the build functions.
int animStep(AnimTrack* t, int loop) {
    if (!t) return 0;
    const uint8_t request = t->mirrorRequest ? ANIM_MIRROR_REQUESTED : 0;
    if (!t->clip) {
        // With no clip, whatever local pose the nodes hold is taken as the current one.
        setValid(t, ANIM_LOCAL_VALID);
        t->state = uint8_t((t->state & ~ANIM_MIRROR_REQUESTED) | request);
        return 0;
    }
    // The first step shows the pose at the current time, so the start of a clip is not skipped.
    if (!t->started) t->started = 1;
    else t->time += t->speed;
    int result = 0;
    const float d = t->duration;
    if (t->time >= d) {
        // During a transition duration is the length of the blend, so the clip's own is read back
        // when it ends. Time is not reset: with a transition of 10, a time of 10.5 and a clip of
        // 30, play goes on at 10.5.
        if (t->transition) {
            result = 1;
            t->duration = rdF(t->clip + 8);
            t->time = t->duration > 0.0f ? std::fmod(t->time, t->duration) : 0.0f;
            t->transition = 0;
        } else if (loop) {
            // Keeps the overrun, so a time of 31.5 in a clip of 30 continues at 1.5.
            t->time = d > 0.0f ? std::fmod(t->time, d) : 0.0f;
        } else {
            t->time = d;
            result = 1;
        }
    } else if (t->time < 0.0f) {
        // Playing backwards past the start wraps to the end: -1.5 in a clip of 30 becomes 28.5.
        // Without looping the time stops at 0 and the result stays 0.
        t->time = loop && d > 0.0f ? std::fmod(t->time, d) + d : 0.0f;
    }
    if (t->transition) {
        // The nodes keep the key pairs they already hold; no clip data is loaded until the
        // transition is over.
        for (AnimNode* n = t->first; n; n = n->next) n->rotElapsed = n->posElapsed = t->time;
    } else {
        // The evaluated bit has to be cleared before loading: animEvaluatePose returns early while
        // it is set, and animLoadKeys may set it again for a clip without interpolation.
        t->state &= uint8_t(~(ANIM_MIRROR_REQUESTED | ANIM_EVALUATED));
        animLoadKeys(t, t->clip, t->time);
    }
    animEvaluatePose(t);
    t->state = uint8_t((t->state & ~ANIM_MIRROR_REQUESTED) | request);
    return result;
}

// Takes the local pose as it is, without looking at ANIM_LOCAL_VALID. A child is placed through
// its parent's matrix, so the parent must come earlier in the list and have its matrix built in
// this same pass.
void animBuildWorld(AnimTrack* t) {
    if (!t) return;
    for (AnimNode* n = t->first; n; n = n->next) {
        if (!n->parent) {
            std::memcpy(n->worldRot, n->localRot, 16);
            std::memcpy(n->worldPos, n->localPos, 12);
        } else {
            animQuatMul(n->localRot, n->parent->worldRot, n->worldRot);
            const float* m = n->parent->matrix;
            const float* p = n->localPos;
            for (int j = 0; j < 3; j++) n->worldPos[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
        }
        n->worldPos[3] = 1.0f;
        nodeMatrix(n);
    }
    t->state |= ANIM_WORLD_VALID | ANIM_MATRICES_VALID;
}

void animBuildMatrices(AnimTrack* t) {
    if (!t) return;
    for (AnimNode* n = t->first; n; n = n->next) nodeMatrix(n);
    t->state |= ANIM_MATRICES_VALID;
}

void animEnsureWorld(AnimTrack* t) {
    if (!t || (t->state & ANIM_WORLD_VALID)) return;
    // The local pose is preferred as the source, and this path brings the matrices up to date too.
    if (t->state & ANIM_LOCAL_VALID) {
        worldFromLocal(t);
        t->state |= ANIM_WORLD_VALID | ANIM_MATRICES_VALID;
    } else if (t->state & ANIM_MATRICES_VALID) {
        worldFromMatrices(t);
        t->state |= ANIM_WORLD_VALID;
    } else {
        animStep(t, 0);
    }
}

void animEnsureLocal(AnimTrack* t) {
    if (!t || (t->state & ANIM_LOCAL_VALID)) return;
    if (t->state & ANIM_WORLD_VALID) {
        localFromWorld(t);
        t->state |= ANIM_LOCAL_VALID;
    } else if (t->state & ANIM_MATRICES_VALID) {
        // World values have to be recovered first, because localFromWorld works from them.
        worldFromMatrices(t);
        localFromWorld(t);
        t->state |= ANIM_LOCAL_VALID | ANIM_WORLD_VALID;
    } else {
        // On a track that has already started, this also moves its time on by speed.
        animStep(t, 0);
    }
}

void animSaveRotations(AnimTrack* t) {
    if (!t) return;
    for (AnimNode* n = t->first; n; n = n->next) std::memcpy(n->savedRot, n->localRot, 16);
}

void animUpdate(AnimTrack* t) {
    if (!t) return;
    // Comes first because mirroring changes the world pose and drops the matrices bit; the
    // branches below then rebuild the matrices from it.
    animApplyMirrorRequest(t);
    if (t->state & ANIM_MATRICES_VALID) {
        animSaveRotations(t);
    } else if (t->state & ANIM_WORLD_VALID) {
        animBuildMatrices(t);
        animSaveRotations(t);
    } else if (!(t->state & ANIM_LOCAL_VALID)) {
        // Makes the step show the current time instead of moving past it.
        t->started = 0;
        animStep(t, 0);
        animBuildWorld(t);
        animSaveRotations(t);
    } else {
        animBuildWorld(t);
        animSaveRotations(t);
    }
}

// Compares what was asked for with what the pose already has and mirrors only when they differ, so
// repeated calls do nothing. Turning the request off mirrors once more. During a transition the
// change waits.
void animApplyMirrorRequest(AnimTrack* t) {
    if (!t || t->transition) return;
    const bool applied = t->state & ANIM_MIRROR_APPLIED, requested = t->state & ANIM_MIRROR_REQUESTED;
    if (applied == requested) return;
    animMirror(t);
    t->state ^= ANIM_MIRROR_APPLIED;
}

void animMirror(AnimTrack* t) {
    if (!t) return;
    animEnsureWorld(t);
    // The whole body turned a half turn about y, then reflected node by node.
    static const float kHalfTurnY[4] = {0, 1, 0, 0};
    // The first pass rebuilds every world pose under turned roots. A root at (2, 1, 3) goes to
    // (-2, 1, -3), and reflecting z in the second pass gives (-2, 1, 3), so overall only x changes
    // sign.
    for (AnimNode* n = t->first; n; n = n->next) {
        if (!n->parent) {
            animQuatMul(n->localRot, kHalfTurnY, n->worldRot);
            n->worldPos[0] = -n->localPos[0];
            n->worldPos[1] = n->localPos[1];
            n->worldPos[2] = -n->localPos[2];
        } else {
            animQuatMul(n->localRot, n->parent->worldRot, n->worldRot);
            float r[3];
            animQuatRotate(n->localPos, n->parent->worldRot, r);
            for (int i = 0; i < 3; i++) n->worldPos[i] = r[i] + n->parent->worldPos[i];
        }
        n->worldPos[3] = 1.0f;
        n->mirrored = 0;
    }
    for (AnimNode* n = t->first; n; n = n->next) {
        // A pair is finished when its first node is met; without this flag the second would swap
        // the two back.
        if (n->mirrored) continue;
        AnimNode* p = n->partner;
        if (!p) {
            // Nodes without a partner are reflected in place, unless marked to keep just the half
            // turn.
            if (!n->keepOnMirror) {
                n->worldRot[0] = -n->worldRot[0];
                n->worldRot[1] = -n->worldRot[1];
                n->worldPos[2] = -n->worldPos[2];
            }
            n->mirrored = 1;
            continue;
        }
        // Partners trade poses. Each world rotation is taken through its own node's mirrorBasis,
        // reflected, and then given to the other node with that node's basis removed. All values
        // are worked out before either node is written, since each result depends on the other
        // node.
        float a[4], b[4];
        animQuatMul(n->mirrorBasis, n->worldRot, a);
        animQuatMul(p->mirrorBasis, p->worldRot, b);
        const float pa[4] = {n->worldPos[0], n->worldPos[1], -n->worldPos[2], 1.0f};
        const float pb[4] = {p->worldPos[0], p->worldPos[1], -p->worldPos[2], 1.0f};
        const float ra[4] = {-b[0], -b[1], b[2], b[3]}, rb[4] = {-a[0], -a[1], a[2], a[3]};
        float ca[4], cb[4];
        animQuatConj(n->mirrorBasis, ca);
        animQuatConj(p->mirrorBasis, cb);
        animQuatMul(ca, ra, n->worldRot);
        animQuatMul(cb, rb, p->worldRot);
        std::memcpy(n->worldPos, pb, 16);
        std::memcpy(p->worldPos, pa, 16);
        n->mirrored = p->mirrored = 1;
    }
    // Only the world pose holds the mirrored result; local values and matrices have to be rebuilt
    // from it.
    t->state = uint8_t((t->state & ~(ANIM_LOCAL_VALID | ANIM_MATRICES_VALID)) | ANIM_WORLD_VALID);
}

// The source is changed too: a waiting mirror request is applied and its local pose brought up to
// date. Nodes are paired by list position, and copying stops at the shorter list. A zero byte in
// mask keeps the destination's node, and a null mask copies all.
void animCopyPose(AnimTrack* dst, AnimTrack* src, const uint8_t* mask) {
    if (!dst || !src) return;
    animApplyMirrorRequest(src);
    animEnsureLocal(src);
    uint32_t i = 0;
    for (AnimNode *d = dst->first, *s = src->first; d && s; d = d->next, s = s->next, i++) {
        if (mask && mask[i] == 0) continue;
        std::memcpy(d->localRot, s->localRot, 16);
        std::memcpy(d->localPos, s->localPos, 16);
    }
    setValid(dst, ANIM_LOCAL_VALID);
}

// Weight 0 gives pose a and weight 1 gives pose b. Both sources may be mirrored and brought up to
// date on the way.
void animBlendPoses(AnimTrack* dst, AnimTrack* a, AnimTrack* b, float w) {
    if (!dst || !a || !b) return;
    animApplyMirrorRequest(a);
    animEnsureLocal(a);
    animApplyMirrorRequest(b);
    animEnsureLocal(b);
    // If either clip moves every node, child positions are blended; otherwise children keep those
    // of a.
    const bool all = animClipMovesAllNodes(a->clip) || animClipMovesAllNodes(b->clip);
    for (AnimNode *d = dst->first, *na = a->first, *nb = b->first; d && na && nb;
         d = d->next, na = na->next, nb = nb->next) {
        float q[4];
        float qb[4] = {nb->localRot[0], nb->localRot[1], nb->localRot[2], nb->localRot[3]};
        const float dot = na->localRot[0] * qb[0] + na->localRot[1] * qb[1] + na->localRot[2] * qb[2] + na->localRot[3] * qb[3];
        // q and -q are the same rotation, so b is negated when the two point apart, making the
        // blend take the shorter way. This works on a copy, leaving b's own pose alone.
        if (dot < 0.0f)
            for (float& c : qb) c = -c;
        lerp4(na->localRot, qb, w, q);
        // A straight blend of two unit quaternions comes out shorter than 1, so it is scaled back.
        // A length of 0 is left as it is to avoid dividing by it.
        const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (len > 0.0f)
            for (float& c : q) c /= len;
        std::memcpy(d->localRot, q, 16);
        if (all || !na->parent) lerp4(na->localPos, nb->localPos, w, d->localPos);
        else std::memcpy(d->localPos, na->localPos, 16);
    }
    setValid(dst, ANIM_LOCAL_VALID);
    dst->state = uint8_t((dst->state & ~ANIM_MIRROR_REQUESTED) | (dst->mirrorRequest ? ANIM_MIRROR_REQUESTED : 0));
}

// Moves only the roots; children follow when the world pose is next built. The result is written
// into the local pose, so a second call applies m again on top of the first.
void animPlaceRoots(AnimTrack* t, const float m[16]) {
    if (!t || !m) return;
    animApplyMirrorRequest(t);
    animEnsureLocal(t);
    float turn[4];
    animQuatFromMatrix(m, turn);
    for (AnimNode* n = t->first; n; n = n->next) {
        if (n->parent) continue;
        animQuatMul(n->localRot, turn, n->localRot);
        const float* p = n->localPos;
        // Each coordinate needs all three old ones, so the new position is finished before any of
        // it is stored.
        const float moved[3] = {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12], p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
                                p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
        std::memcpy(n->localPos, moved, 12);
    }
    setValid(t, ANIM_LOCAL_VALID);
}
