// Skeletons posed on the clip player from motion clips, and the matrix
// helpers of the posed nodes.
#pragma once
#include <cstdint>

#include "render/animtrack.h"
#include "runtime/trackclip.h"

// An engine object's skeleton track and the rest pose its motion clips are
// built for: its nodes' local bind pose, in list order (the engine objects
// keep the arrays after the record).
struct ObjSkeletonTrack {
    AnimTrack track;
    TrackClipRest rest;
};

// Zeroes a skeleton's track: no clip, no mirror, nothing valid.
void sysInitTrackRecord(AnimTrack* t);
// The clip (null none), its speed and duration; the next step starts it.
void sysTrackInit(AnimTrack* t, const uint8_t* clip, float speed);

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
