// Motion frame points: where the ball sits against the body, frame by
// frame, in the motion's own model space (x across, y up negative, z ahead
// negative). The tables are the program's own; the motion data is authored
// to agree with them.
#pragma once
#include <cstdint>

constexpr int MOT_POINT_BANK_FIRST = 7;   // bank motions 7..999 may have tables
constexpr int MOT_POINT_BANK_LAST = 999;
inline constexpr int16_t MOT_POINT_DEFAULT[3] = {0, -32, -152};

enum MotPointForm : uint8_t {
    MOT_POINTS_NONE,      // the default point
    MOT_POINTS_SINGLE,    // one point for every frame
    MOT_POINTS_PER_FRAME, // entry = frame
    MOT_POINTS_TO_EVENT,  // entry = min(frame, event frame)
    MOT_POINTS_WINDOW,    // entry = frame - start, held at both ends
    MOT_POINTS_FALLBACK,  // frames 6, 7, 8 give entries 0..2, every other frame entry 0
};

// The body part a table's points lie on: the skeleton joint that meets the
// ball there (the motion data puts it on the point).
enum MotPointJoint : uint8_t {
    MOT_JOINT_CHEST = 6,
    MOT_JOINT_HEAD = 16,
    MOT_JOINT_FOOT = 12,
    MOT_JOINT_HAND = 17,
};

struct MotPointTable {
    MotPointForm form;
    uint8_t joint;       // MotPointJoint
    uint8_t start;       // first frame of a window
    uint8_t eventFrame;  // the whole frame a to-event table ends on
    uint16_t count;      // entries
    const int16_t (*points)[3];
};

// The tables and their lookups by table are in motionpoints_table.h.
// The motion's frame point at a whole frame. Writes the body-node bits of
// the motion header's flag byte (0..31) first; never null.
const int16_t* motFramePoint(int motionId, int frame, uint8_t* kindBits);
