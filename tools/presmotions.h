// The presentation's scene-motion files 0x100A1..0x100B5: motions 1434..1463
// of each, with their step tables, long enough for every frame the
// presentation's loop rules, turn windows and steps reach, looping where a
// phase holds the motion in its loop.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "pack.h"

constexpr uint32_t PRESMOT_FILE_FIRST = 0x100A1, PRESMOT_FILE_LAST = 0x100B5;
constexpr int PRESMOT_MOTIONS = 30;  // ids 1434..1463

// The farthest frame the presentation reaches of a motion of a file, and
// whether the motion must loop (a phase holds it by wrapping).
struct PresMotionReach {
    uint32_t file;   // 0: every file
    uint16_t first, last;
    int frame;
    bool loops;
};
extern const PresMotionReach presMotionReach[];
extern const int presMotionReachCount;
// The frames motion id of file needs (at least the default length).
int presMotionFrames(uint32_t file, int id);
bool presMotionLoops(uint32_t file, int id);

std::vector<std::pair<uint32_t, PackBytes>> presMotionFiles();
