// Rebuilding a replayed person's pose between two recorded steps: the ring
// keeps only a motion, a frame, a mirror flag, a facing and a blend weight
// per step, so the pose the live game showed (blends that ran over several
// steps included) is made again from the steps around the cursor.
#pragma once
#include <cstdint>

#include "match/camera/replay/replay.h"

// One ring frame in a person's node list, linked in ring order; the oldest
// frame of the range is its own previous node and the newest its own next,
// so a walk stops at the range's ends.
struct RpFrameNode {
    const RpFrameNode* prev;
    const ReplayPersonEntry* entry;
    const RpFrameNode* next;
};

// The window's shape: 0 plain, 2 the motion stops after next1, 3 it stopped
// at cur, 4 a new motion starts at next1, 5 a new motion started at cur.
enum : uint8_t { RP_WINDOW_0_PLAIN = 0, RP_WINDOW_2_STOPS = 2, RP_WINDOW_3_STOPPED = 3, RP_WINDOW_4_STARTS = 4,
                 RP_WINDOW_5_STARTED = 5 };

// A person's poses as the display keeps them: the drawn one and two to work in.
enum : uint8_t { RP_POSE_OUT = 0, RP_POSE_A = 1, RP_POSE_B = 2 };
// The pose services, given by the display that owns the poses; until it
// gives them no pose is rebuilt.
struct RpPoseOps {
    // The entry's pose into the slot: its motion at its frame, mirrored by
    // its flag, its root turned about the vertical by -facing.
    void (*fromEntry)(int person, uint8_t slot, const ReplayPersonEntry* entry);
    // Per node: dst = a's and b's rotations interpolated at t, positions a x (1 - t) + b x t.
    void (*blend)(int person, uint8_t dst, uint8_t a, uint8_t b, float t);
    // 1 when the drawn pose already holds a pose and the display's snap byte is clear.
    int (*eases)(int person);
};
extern RpPoseOps rpPoseOps;  // the display's services over the skeleton chain (render/replayposes_interim.cpp)
void rpPoseOpsReset();       // a new replay: no drawn pose to ease from

// The node list of one person over the ring (nodes: 300), linked for the
// cursor's range.
void rpBuildFrameNodes(int person, RpFrameNode* nodes);
uint8_t rpClassifyWindow(const RpFrameNode* cur);
// The two steps a window's pose lies between and how far along.
struct RpPoseSpan {
    const RpFrameNode* from;
    const RpFrameNode* to;
    float factor;
};
RpPoseSpan rpPoseSpan(const RpFrameNode* cur, float t);
// A blend running at cur: leaves in pose A the pose at cur and in B the one
// at the step after it, both with their blends applied.
void rpBlendChain(int person, const RpFrameNode* cur);
void rpPosePerson(int person);
