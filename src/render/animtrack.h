// Node animation clips and the track player that poses a node list from
// them: key loading, evaluation, world build, copy, blend, root placement and
// the left-right mirror.
#pragma once
#include <cstdint>

// Clip flags word (offset 4).
enum : uint32_t {
    ANIMCLIP_COMPACT = 1u << 1,
    ANIMCLIP_NO_INTERP = 1u << 3,  ///< the pose is not interpolated
};
constexpr int ANIMCLIP_TYPE_SHIFT = 28;
constexpr uint32_t ANIMCLIP_HEADER_SIZE = 28;

// State bits of a track.
enum : uint8_t {
    ANIM_LOCAL_VALID = 1u << 0,
    ANIM_WORLD_VALID = 1u << 1,
    ANIM_MATRICES_VALID = 1u << 2,
    ANIM_MIRROR_APPLIED = 1u << 3,
    ANIM_MIRROR_REQUESTED = 1u << 6,
    ANIM_EVALUATED = 1u << 7,
};
constexpr uint8_t ANIM_NODE_ROOT = 0x80;  ///< node flags: no parent

struct AnimNode {
    float matrix[16];     ///< rows, translation in the last
    float localPos[4];    ///< w 1
    float localRot[4];
    float worldRot[4];
    float worldPos[4];
    float rotKeyA[4], rotKeyB[4];
    float posKeyA[4], posKeyB[4];
    float rotSpan, rotElapsed, posSpan, posElapsed;
    float savedRot[4];
    float mirrorBasis[4];
    uint8_t spare;
    uint8_t keepOnMirror;  ///< an unpaired node the mirror leaves alone
    uint8_t mirrored;      ///< work mark of the mirror pass
    uint8_t flags;         ///< ANIM_NODE_ROOT
    AnimNode* next;
    AnimNode* parent;      ///< null for roots; parents precede children
    AnimNode* partner;     ///< mirror partner, null unpaired
};

struct AnimTrack {
    AnimNode* first;
    const uint8_t* clip;   ///< a checked clip (animClipCheck), null none
    float time;
    float speed;           ///< already divided by the frame-time factor
    float duration;
    uint8_t started;
    uint8_t state;         ///< ANIM_* bits
    uint8_t transition;    ///< keys stay, only elapsed times follow the time
    uint8_t mirrorRequest;
};

// 1 when size bytes hold a clip that can pose the node list from first: the
// head, the key table (finite, not falling end times), and every entry's data,
// stream table, stream and key index inside the bytes. A clip that does not
// fit is refused whole; the player trusts a checked clip.
int animClipCheck(const void* clip, uint32_t size, const AnimNode* first);
int animClipType(const void* clip);  // bits 28..31 of the flags; 0 for null
// 1 when the clip's type interpolates the translations of every node.
int animClipMovesAllNodes(const void* clip);

int animStep(AnimTrack* track, int loop);
void animLoadKeys(AnimTrack* track, const void* clip, float t);
void animEvaluatePose(AnimTrack* track);
void animUpdate(AnimTrack* track);
void animCopyPose(AnimTrack* dst, AnimTrack* src, const uint8_t* mask);
void animBlendPoses(AnimTrack* dst, AnimTrack* a, AnimTrack* b, float w);
void animPlaceRoots(AnimTrack* track, const float matrix[16]);
void animBuildWorld(AnimTrack* track);
void animBuildMatrices(AnimTrack* track);
void animEnsureWorld(AnimTrack* track);
void animEnsureLocal(AnimTrack* track);
void animSaveRotations(AnimTrack* track);
void animMirror(AnimTrack* track);
void animApplyMirrorRequest(AnimTrack* track);
// The key-table search over 8-byte entries {f32 end time, u32 data offset}.
uint32_t animFindKey(uint32_t count, const uint8_t* entries, float t);

// Quaternion helpers (x y z w; a x b applies a, then b).
void animQuatMul(const float a[4], const float b[4], float out[4]);
void animQuatConj(const float q[4], float out[4]);
void animQuatFromMatrix(const float m[16], float q[4]);
void animQuatRotate(const float v[3], const float q[4], float out[3]);
