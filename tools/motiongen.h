// Writer of motion files (layout in src/runtime/motionfile.h) and the
// synthetic motion bank of the default data folder.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "motionbank.h"
#include "motionrig.h"
#include "pack.h"

struct MotionGenKey {
    float time;  // seconds
    float q[4];  // x, y, z, w (unit)
    float p[3];
};
struct MotionGenNode {
    std::vector<MotionGenKey> keys;  // empty: the node keeps its rest pose
    bool rotationOnly = false;
};
struct MotionGenMotion {
    bool present = true;  // false: an empty entry (the bank takes the default)
    float seconds = 1.0f;  // track length
    uint8_t flags = 0;
    uint8_t sectionStart = 0, sectionEnd = 0;  // units of 2 frames
    uint8_t endFrame = 0;  // units of 2 frames: the get-up frame of a fall
    uint16_t followPos = 0, followId = 0, eventFrame = 0;
    uint16_t speedWord = 0;
    uint8_t kindByte = 0;
    std::vector<MotionGenNode> nodes;
    std::vector<uint8_t> moveTable;  // written when the file has a second table
};

// A whole motion file: the 32-byte file head and the relocatable payload.
PackBytes motionFileWrite(const std::vector<MotionGenMotion>& motions, bool withData);
// A bare motion (header at byte 0, then its track): the resident file's form.
PackBytes motionBareWrite(const MotionGenMotion& motion);

// The generated bank (tables in motionbank.cpp, skeleton in motionrig.h).
constexpr int MOTIONGEN_NODES = RIG_JOINTS;
// The motion of one id, and the extra motion of one motion kind.
MotionGenMotion motionGenFor(int id);
MotionGenMotion motionGenForKind(int kind);
// The extra motion of one kind in the set at that position.
MotionGenMotion motionGenForSetKind(int position, int kind);
// Keys, movement table and header fields of a motion from its row.
MotionGenMotion motionGenPose(const MotionPlan& plan);
// The motion's movement table: per pair of frames, the direction against the
// facing (1/256 turn) and the share of the reference speed (255 the whole).
std::vector<uint8_t> motionMoveTable(const MotionPlan& plan);
// A scene motion by its number (0..776), its follow-on into another scene
// motion left out (it depends on the file).
MotionGenMotion motionGenForScene(int number);
// The scene-motion file of an alias set (its index in the motion bank's
// file table): motion k is the set's scene motion k, and a follow-on into a
// scene motion of the same file is that motion's alias id. Empty for a set
// without scene motions.
PackBytes motionGenSceneFile(int set);
// The scene-motion files the generated bank carries: the foul cut-scenes'
// sets (indexes 73 to 83 of the file table).
constexpr int MOTIONGEN_SCENE_SET_FIRST = 73, MOTIONGEN_SCENE_SET_LAST = 83;
// Every motion file of the default data folder: the slot files 0x1030a,
// 0x10309, 0x10307, 0x10306, 0x1030b and 0x1030c, the resident 0x10308 and
// the 22 extra sets (files 519..540, by their kinds) and the scene-motion
// files of sets 73 to 83 (files 246..256).
std::vector<std::pair<uint32_t, PackBytes>> motionGenFiles();
