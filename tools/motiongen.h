// Writer of motion files (layout in src/runtime/motionfile.h) and the
// synthetic motion bank of the default data folder.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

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

// The synthetic set: nodes of the generated tracks, frames per id.
constexpr int MOTIONGEN_NODES = 9;  // root, then four limbs of two nodes
// The synthetic motion of one id (lengths, sections, loop bits, follow-on
// ids, event frames; the locomotion cycles loop).
MotionGenMotion motionGenFor(int id);
// Every motion file of the default data folder: the slot files 0x1030a,
// 0x10309, 0x10307, 0x10306, 0x1030b and 0x1030c and the resident 0x10308.
std::vector<std::pair<uint32_t, PackBytes>> motionGenFiles();
