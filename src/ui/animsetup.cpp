// Skeleton set-up of node-clip tracks.
#include "ui/animsetup.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Up to this many nodes are indexed in a table on the stack.
constexpr uint32_t LOCAL_INDEX_NODES = 256;
// A pair this close to the same rotation mirrors without a basis.
constexpr float SAME_ROTATION_W = 0.999f;
// A quaternion component this small counts as zero.
constexpr float SMALL = 0.001f;

// Row-vector product: applying out is applying a first, then b, with translations in elements 12
// to 14. The result is built in r, so out may be a or b.
void mul(const float a[16], const float b[16], float out[16]) {
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    std::memcpy(out, r, 64);
}

void setQuat(float q[4], float x, float y, float z, float w) {
    q[0] = x;
    q[1] = y;
    q[2] = z;
    q[3] = w;
}

bool small(float v) { return std::fabs(v) <= SMALL; }

// Takes d, the world turn that leads from a to b, and picks the bases by its axis. A turn about Y
// needs none, one about Z puts a half turn about X on a, one about X a half turn about Z; other
// turns give both nodes a basis. Needs current world rotations.
void pairBases(AnimNode* a, AnimNode* b) {
    float inv[4], d[4];
    animQuatConj(a->worldRot, inv);
    animQuatMul(b->worldRot, inv, d);
    setQuat(a->mirrorBasis, 0, 0, 0, 1);
    setQuat(b->mirrorBasis, 0, 0, 0, 1);
    // A w of 0.999 is a turn of about 5 degrees. A w near -1 is the same rotation with its sign
    // flipped; it passes this test but ends at the next one, its x and z being small.
    if (d[3] >= SAME_ROTATION_W) return;
    if (small(d[0]) && small(d[2])) return;
    if (small(d[0]) && small(d[1])) {
        setQuat(a->mirrorBasis, 1, 0, 0, 0);
        return;
    }
    if (small(d[1]) && small(d[2])) {
        setQuat(a->mirrorBasis, 0, 0, 1, 0);
        return;
    }
    static const float kHalfTurnY[4] = {0, 1, 0, 0};
    float cd[4];
    animQuatConj(d, cd);
    animQuatMul(kHalfTurnY, cd, a->mirrorBasis);
    animQuatMul(kHalfTurnY, d, b->mirrorBasis);
}

}  // namespace

// Transposes the rotation and turns the negated translation by it, which holds only without scale
// or shear. With no rotation, a translation of (1, 2, 3) becomes (-1, -2, -3).
void mathMatrixRigidInverse(const float in[16], float out[16]) {
    const float t[3] = {in[12], in[13], in[14]};
    float r[16];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r[i * 4 + j] = in[j * 4 + i];
    r[3] = r[7] = r[11] = 0.0f;
    for (int j = 0; j < 3; j++) r[12 + j] = -(t[0] * r[j] + t[1] * r[4 + j] + t[2] * r[8 + j]);
    r[15] = 1.0f;
    std::memcpy(out, r, 64);
}

void animLoadMatrices(AnimTrack* t, const float* matrices) {
    if (!t || !matrices) return;
    int i = 0;
    for (AnimNode* n = t->first; n; n = n->next, i++) {
        std::memcpy(n->matrix, matrices + 16 * i, 64);
        animQuatFromMatrix(n->matrix, n->worldRot);
    }
    // Drops the other state bits, since what they vouched for was not derived from these matrices;
    // a pending mirror request survives.
    t->state = uint8_t((t->state & (ANIM_MIRROR_REQUESTED | ANIM_EVALUATED)) | ANIM_MATRICES_VALID);
}

void animSetBindPose(AnimNode* first, const float* matrices) {
    if (!matrices) return;
    int i = 0;
    // All matrices go in before any local is derived, so a parent may stand later in the list than
    // its child.
    for (AnimNode* n = first; n; n = n->next, i++) std::memcpy(n->matrix, matrices + 16 * i, 64);
    for (AnimNode* n = first; n; n = n->next) {
        float local[16];
        if (!n->parent) {
            std::memcpy(local, n->matrix, 64);
        } else {
            float inv[16];
            mathMatrixRigidInverse(n->parent->matrix, inv);
            // World times the parent's inverse: unrotated, a child at x 3 under a parent at x 1
            // gets local x 2.
            mul(n->matrix, inv, local);
        }
        animQuatFromMatrix(local, n->rotKeyA);
        for (int j = 0; j < 3; j++) n->posKeyA[j] = local[12 + j];
        n->posKeyA[3] = 1.0f;
        std::memcpy(n->localRot, n->rotKeyA, 16);
        std::memcpy(n->localPos, n->posKeyA, 16);
    }
}

void animSetupMirrorPairs(AnimTrack* t, const uint8_t* partners) {
    if (!t || !partners) return;
    // A pending mirror is settled and the world rotations are brought up to date first, because
    // pairBases reads them.
    animApplyMirrorRequest(t);
    animEnsureWorld(t);
    uint32_t count = 0;
    for (AnimNode* n = t->first; n; n = n->next) count++;
    AnimNode* local[LOCAL_INDEX_NODES];
    std::vector<AnimNode*> big;
    AnimNode** index = local;
    if (count > LOCAL_INDEX_NODES) {
        big.resize(count);
        index = big.data();
    }
    uint32_t i = 0;
    for (AnimNode* n = t->first; n; n = n->next) index[i++] = n;
    for (i = 0; i < count; i++) {
        AnimNode* n = index[i];
        const uint32_t m = partners[i];
        // Both fields are cleared first, so a second set-up with another map keeps no old pairing.
        n->partner = nullptr;
        n->keepOnMirror = 0;
        if (m == ANIM_NO_PARTNER || m >= count) continue;
        if (m == i) {
            n->keepOnMirror = 1;
            continue;
        }
        n->partner = index[m];
        // Runs once a pair, from its lower index: with partners[3] = 7 and partners[7] = 3 the
        // bases come at i = 3, and i = 7 only sets its link. The map therefore has to name both
        // sides.
        if (i < m) pairBases(n, index[m]);
    }
}
