// The node clip check on arbitrary bytes for a root with two children; a clip
// it passes is stepped, mirrored, blended and placed at a spread of times.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/animtrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::vector<uint8_t> bytes(data, data + size);
    AnimNode nodes[3]{};
    nodes[0].flags = ANIM_NODE_ROOT;
    nodes[0].next = &nodes[1];
    nodes[1].next = &nodes[2];
    nodes[1].parent = nodes[2].parent = &nodes[0];
    nodes[1].partner = &nodes[2];
    nodes[2].partner = &nodes[1];
    for (AnimNode& n : nodes) n.mirrorBasis[3] = n.localRot[3] = 1.0f;
    if (!animClipCheck(bytes.data(), uint32_t(bytes.size()), &nodes[0])) return 0;
    AnimTrack t{};
    t.first = &nodes[0];
    t.clip = bytes.data();
    std::memcpy(&t.duration, bytes.data() + 8, 4);
    t.speed = t.duration / 5.0f + 0.5f;
    t.time = -1.0f;
    AnimTrack copy = t;
    for (int i = 0; i < 12; i++) {
        t.mirrorRequest = uint8_t(i & 1);
        animStep(&t, i & 2);
        animUpdate(&t);
        animBlendPoses(&copy, &t, &t, 0.5f);
    }
    const float m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 3, 4, 5, 1};
    animPlaceRoots(&t, m);
    return 0;
}
