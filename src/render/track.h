// Skeleton node records and the track player that poses them from a motion
// track (the track layout itself is in runtime/motionfile.h).
#pragma once
#include <cstdint>

#include "render/animtrack.h"
#include "runtime/trackclip.h"

// One skeleton node; the first 64 bytes are the node's posed matrix.
struct SklNode {
    float matrix[16];
    float local[16];  // rest pose relative to the parent
    float rest[16];   // bind pose
    void* payload;    // points at the record's own matrix
    SklNode* parent;
    SklNode* next;    // chain order
    uint32_t hidden;
    uint8_t alpha;    // 0 hidden, 128 shown
    uint8_t pad[3];
    uint32_t link;    // index given by the skeleton data's link table, 65535 none
};

// The chain's pose seen in a mirror across the body's own x: each node takes
// the place its link partner posed, reflected (a node without a partner is
// reflected where it is).
void grPoseMirror(SklNode* chain);

// Plays one track onto a node chain.
struct TrackPlayer {
    const void* data;  // the track, null when none
    float arg;         // speed argument (already divided by the frame-time scale)
    float length;      // the track's length in frames
    float one;         // set to 1.0 by sysInitTrackRecord
    float frame;
    uint8_t play[3];   // play state: running, ended, spare
    uint8_t mode;      // 0 hold, 1 loop, 2 play once
    SklNode* nodes;    // head of the node chain
    uint32_t nodeCount;
};

enum : uint8_t { TRACK_HOLD = 0, TRACK_LOOP = 1, TRACK_ONCE = 2 };
enum { TRACK_STARTED = 0, TRACK_ENDED = 1 };  // bytes of play[]

// Zeroes the player and sets its fourth word (one) to 1.0.
void sysInitTrackRecord(TrackPlayer* t);
// Stores first in *head; each node of the chain shows (alpha 128) unless hidden.
void sysSetNodeListVisibility(SklNode** head, SklNode* first);
// Data, speed argument and the track's length; the play state cleared.
void sysTrackInit(TrackPlayer* t, const void* data, float arg);
// Advances the player one frame by its mode (hold, loop, play once) and
// writes the pose into its node chain. The first call after sysTrackInit
// shows the start frame without advancing.
void grTrackAdvance(TrackPlayer* t);

// Track evaluation (the layout is runtime/motionfile.h). Tracks are checked
// once, by trackClipCheck (runtime/trackclip.h), when their file is entered;
// the routines below trust a checked track.
// Local pose of node k at time t (seconds, clamped to the keys); 0 when the
// track does not drive the node (q and p untouched). p is the keys' own
// translation, also for a rotation-only node.
int grTrackNodePose(const void* track, uint32_t k, float t, float q[4], float p[3]);
// Poses the chain at time t: each node's matrix = local x parent's matrix,
// the local taken from the track or, for nodes it does not drive, the rest
// pose in the node's local matrix. Parents come before their children.
void grTrackPose(const void* track, float t, SklNode* chain);
// As grTrackPose, blending per node from track a at ta to track b at tb by
// weight w (the share of b, 0..1): quaternions by normalised lerp along the
// shorter arc, positions linearly. A null track gives the rest pose.
void grTrackPoseBlend(const void* a, float ta, const void* b, float tb, float w, SklNode* chain);
// Row-vector matrix of a unit quaternion and a translation.
void grMatrixFromPose(float m[16], const float q[4], const float p[3]);
// out = in with row r multiplied by scale[r], and 1.0 as its last element.
void grMatrixScaleRows(float out[16], const float in[16], const float scale[4]);

// Skeletons posed on the clip player from motion clips (runtime/motionclip.h).
// The track's local pose from the clip at time (seconds, clamped to the
// clip); a null clip gives the rest pose. Only the local pose is valid after.
void grTrackClipPose(AnimTrack* t, const uint8_t* clip, float time, const TrackClipRest* rest);
// The local pose of clip a at ta blended towards clip b at tb by w (the share
// of b, clamped to 0..1), on the clip player's blend.
void grTrackClipBlend(AnimTrack* t, const uint8_t* a, float ta, const uint8_t* b, float tb, float w,
                      const TrackClipRest* rest);
// What a motion controller shows: its clip at its time, or a blend from
// another clip, mirrored or not.
struct GrTrackMotion {
    const uint8_t* clip;
    float time;
    const uint8_t* from;  // the blend's source
    float fromTime;
    float weight;  // share of clip
    uint8_t blending;
    uint8_t mirror;
};
// Poses the track as the motion shows and builds its world data and matrices.
void grTrackPoseClips(AnimTrack* t, const GrTrackMotion* m, const TrackClipRest* rest);
