// Motion track bytes built into a node clip for a five-node skeleton: a track
// the builder takes gives a clip the clip check passes, stepped to its end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/animtrack.h"
#include "runtime/trackclip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    constexpr uint32_t kNodes = 5;
    const std::vector<uint8_t> bytes(data, data + size);
    const uint32_t need = trackClipSize(bytes.data(), uint32_t(bytes.size()), kNodes);
    if (!need) return 0;
    float rot[kNodes][4] = {}, pos[kNodes][3] = {};
    for (auto& q : rot) q[3] = 1.0f;
    const TrackClipRest rest{kNodes, rot, pos};
    std::vector<uint8_t> clip(need);
    if (!trackClipBuild(bytes.data(), uint32_t(bytes.size()), &rest, clip.data(), need)) __builtin_trap();
    AnimNode nodes[kNodes]{};
    for (uint32_t k = 0; k < kNodes; k++) {
        nodes[k].next = k + 1 < kNodes ? &nodes[k + 1] : nullptr;
        nodes[k].parent = k ? &nodes[k - 1] : nullptr;
        nodes[k].flags = k ? 0 : ANIM_NODE_ROOT;
    }
    if (!animClipCheck(clip.data(), need, nodes)) __builtin_trap();
    AnimTrack t{};
    t.first = nodes;
    t.clip = clip.data();
    std::memcpy(&t.duration, clip.data() + 8, 4);
    t.speed = t.duration / 7.0f + 0.01f;
    for (int i = 0; i < 10 && !animStep(&t, 0); i++) animUpdate(&t);
    return 0;
}
