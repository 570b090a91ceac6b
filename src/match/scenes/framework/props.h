// Scene props: free-standing models (boards, stretchers, flags, figures)
// built from a model descriptor, each with one animation player, kept in
// prop records.
#pragma once
#include <cstdint>

struct ObjModel;
struct MdlFile;
struct MotionHeader;

// The prop's animation player. The data is a motion header with its track
// (a bank motion's, or an entry of resource slot 2's animation set).
struct ScenePropAnim {
    uint8_t active;
    uint8_t ended;   // the frame has reached the end frame
    uint8_t mirror;  // taken from a person the prop follows
    uint8_t spare;
    float frame;
    float speed;  // frames per step
    float endFrame;
    const MotionHeader* header;  // null: no data
};

// One prop record. The model's first byte (`drawn`) is its switched-on flag.
struct ScenePropRecord {
    ObjModel* model;
    uint8_t kind;    // the prop type, 0 an empty record
    uint8_t number;  // its number among the props of its kind
    int16_t motion;  // the bank motion of its animation, -1 none
    uint32_t passCount;  // passes counted by scrPropWaitCue
    uint32_t stepCount;  // 0 until the first placement or step, then 1
    float matrix[16];    // placement, translation in the last row
    uint32_t param;      // for props that follow a person: byte 1 names him
    ScenePropAnim anim;
    uint32_t typeWords[3];  // the prop type's own words
    float* colours;         // the model's per-node colours the prop owns, or null
};

// A model descriptor: the model's five part counts, its mesh list (one file
// per part, null for an empty part) and its draw parameters.
struct ScenePropModelDesc {
    int8_t skeletons, parts, skinned, meshes, shadows;
    const MdlFile* const* partFiles;  // `parts` entries
    uint32_t drawParams[16];
};

// The model of a descriptor, switched off; null when it cannot be built.
ObjModel* scrBuildDescriptorModel(const ScenePropModelDesc* desc);
// Unlinks and frees the prop's model and the colours it owns; the record's
// animation is stopped.
void scrPropFree(ScenePropRecord* prop);
// Every node of every part of the prop's model takes the value in both its
// value slots (parts without a file are skipped).
void scrPropSetNode(ScenePropRecord* prop, uint32_t value);
// Animation set entry `index` (0..59) of resource slot 2 from frame `start`
// at the bank's base step; nothing for an empty or malformed entry.
void scrPropPlaySlotAnim(ScenePropRecord* prop, int index, float start);
void scrPropPlayMotion(ScenePropRecord* prop, int motionId, float start);
// One step while active: mode 1 wraps to 0 at the end frame, any other
// mode holds the end frame.
void scrPropAnimStep(ScenePropRecord* prop, int mode);
void scrPropSetAnimSpeed(ScenePropRecord* prop, float speed);
int scrPropAnimEnded(const ScenePropRecord* prop);
int scrPropAnimAt(const ScenePropRecord* prop, float frame);
