// Least bodies of the skeleton set-up until the interface framework's
// animation set-up is built: matrices are copied, the local pose is the
// matrix relative to the parent, and the partner map is only recorded.
#include "ui/anim.h"

#include "runtime/objdraw.h"

#include <cstring>

#include "runtime/meshshared.h"

namespace {
void mul4(const float a[16], const float b[16], float o[16]) { objMatrixMul(a, b, o); }
}  // namespace

void animLoadMatrices(TrackPlayer* t, const float* matrices) {
    if (!t || !matrices) return;
    int i = 0;
    for (SklNode* n = t->nodes; n; n = n->next, i++) {
        std::memcpy(n->matrix, matrices + 16 * i, 64);
        std::memcpy(n->rest, matrices + 16 * i, 64);
    }
}

void animSetBindPose(SklNode* first, const float* matrices) {
    if (!matrices) return;
    int i = 0;
    for (SklNode* n = first; n; n = n->next, i++) std::memcpy(n->matrix, matrices + 16 * i, 64);
    for (SklNode* n = first; n; n = n->next) {
        if (!n->parent) {
            std::memcpy(n->local, n->matrix, 64);
            continue;
        }
        float inv[16];
        geoInvertRigid(inv, n->parent->matrix);
        mul4(n->matrix, inv, n->local);
    }
}

void animSetupMirrorPairs(TrackPlayer* t, const uint8_t* partners) {
    if (!t || !partners) return;
    uint32_t i = 0;
    for (SklNode* n = t->nodes; n && i < t->nodeCount; n = n->next, i++)
        n->link = partners[i] == 255 ? 65535u : partners[i];
}
