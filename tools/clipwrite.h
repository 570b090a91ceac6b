// The one writer of animation clips. Camera clips (magic 0x20011207): a
// 24-byte head, the static record of the channels not animated, then the key
// table (count, end times, one record more than end times). Node clips: the
// shared-stream kind in full encoding, every node moved on every key.
#pragma once
#include <cstdint>
#include <vector>

#include "pack.h"

constexpr uint32_t CLIPW_MAGIC = 0x20011207u;
// Channels, in their order in a record.
enum : uint32_t {
    CLIPW_ORIENT = 1u << 0,   // quaternion
    CLIPW_POS = 1u << 1,      // eye
    CLIPW_SECOND = 1u << 2,   // second vector
    CLIPW_NEAR = 1u << 3,
    CLIPW_FAR = 1u << 4,
    CLIPW_FOV = 1u << 5,      // radians
    CLIPW_V6 = 1u << 6,
    CLIPW_V7 = 1u << 7,
    CLIPW_V8 = 1u << 8,
};
constexpr int CLIPW_CHANNELS = 9;

struct ClipwKey {
    float orient[4] = {0, 0, 0, 1};
    float pos[3] = {0, 0, 0};
    float second[3] = {0, 0, 0};
    float nearClip = 10.0f, farClip = 15000.0f, fov = 0.8f, v6 = 0, v7 = 0, v8 = 0;
};

struct ClipwClip {
    bool loop = false;
    uint32_t mask = CLIPW_ORIENT | CLIPW_POS | CLIPW_FOV;
    std::vector<float> endTimes;  // ascending, the last the duration
    std::vector<ClipwKey> keys;   // endTimes.size() + 1; the static record from key 0
};

// The view orientation of an eye looking at a point (world up is -y), as the
// clip stores it: the rotation whose matrix takes world to camera axes.
void clipwLookAt(const float eye[3], const float at[3], float quat[4]);
// The full-encoding bytes of the clip; empty when its keys and times disagree.
PackBytes clipwBuild(const ClipwClip& clip);
// The channel values of a key in record order, and the float count of each.
int clipwChannelFloats(int channel);
void clipwChannelValues(const ClipwKey& key, int channel, float* out);

// A node clip: poses at time 0 and at each end time, one pose a node, nodes
// in the order of the node list the clip is played on (parents first).
struct ClipwNodePose {
    float rot[4] = {0, 0, 0, 1};  // quaternion
    float pos[3] = {0, 0, 0};     // from the parent, or in the scene for a root
};
struct ClipwNodeClip {
    int nodes = 0;
    std::vector<float> endTimes;                  // ascending, the last the duration
    std::vector<std::vector<ClipwNodePose>> keys; // endTimes.size() + 1 poses of `nodes` entries
};
// Clip type 1: rotations and translations of every node on every key.
constexpr uint32_t CLIPW_NODE_TYPE = 1;
constexpr uint32_t CLIPW_NODE_HEAD = 28;
// The bytes of the node clip (little-endian, offsets from its start: flags
// at 4, duration at 8, key table at 16); empty when its poses and times
// disagree. The pose of time 0 opens the first segment; the last segment,
// of length 0, holds the final pose.
PackBytes clipwNodeBuild(const ClipwNodeClip& clip);
