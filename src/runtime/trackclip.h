// Motion tracks (runtime/motionfile.h) built into node clips (the clip
// player's, render/animtrack.h):
// the motion bank keeps its own track layout on disc, and a skeleton plays
// the motion as a per-node clip (type 0, full keys) built from it.
//
// The clip reproduces the track's pose on the clip player: its segments end
// at every key time of the nodes it drives; before a node's first key and
// after its last the end key holds; a node the track does not drive keeps
// the rest pose, and a rotation-only node its rest translation.
#pragma once
#include <cstdint>

// Most skeleton nodes a built clip poses (the pair bytes index 256 keys).
constexpr uint32_t TRACKCLIP_MAX_NODES = 256;
// Most keys one node's stream may hold: a pair's index is a byte and the key
// after it must exist.
constexpr uint32_t TRACKCLIP_MAX_NODE_KEYS = 256;

// The rest pose of the skeleton a clip is built for, one entry per node in
// list order: local rotation (x y z w) and local translation.
struct TrackClipRest {
    uint32_t nodeCount;
    const float (*rot)[4];
    const float (*pos)[3];
};

// 1 when a track of room bytes is well formed and every node's keys fit a
// clip's stream: counts inside the room, key ranges inside the key array,
// times finite and rising, length finite and not negative.
int trackClipCheck(const void* track, uint32_t room);
// The track's length in seconds; 0 for null. Reads a checked track.
float trackClipLength(const void* track);

// Bytes of the clip built from a track of room bytes for a skeleton of
// nodeCount nodes; 0 when the track is refused: counts or key ranges past
// the room, times not finite or not rising, a length not finite or negative,
// a node needing more keys than a stream holds, or no nodes.
uint32_t trackClipSize(const void* track, uint32_t room, uint32_t nodeCount);
// Builds that clip into out; 1 when written, 0 when the track is refused,
// the rest pose is missing or out holds fewer bytes than trackClipSize.
int trackClipBuild(const void* track, uint32_t room, const TrackClipRest* rest, uint8_t* out, uint32_t outRoom);
