// Least body of the engine skeletons' mirror set-up until the engine objects
// pose their persons on node-clip tracks: the partner map is only recorded
// as each node's link, which the motion mirror reads.
#include "ui/anim.h"

void animSetupMirrorPairs(TrackPlayer* t, const uint8_t* partners) {
    if (!t || !partners) return;
    uint32_t i = 0;
    for (SklNode* n = t->nodes; n && i < t->nodeCount; n = n->next, i++)
        n->link = partners[i] == 255 ? 65535u : partners[i];
}
