// Motion files: the motion sets the resource slots load, and the tracks that
// pose a skeleton. Every offset is a byte offset; nothing holds an address.
//
// A motion file on disc:
//   32-byte file head: u32 0, u32 payload size, 24 bytes 0.
//   payload (moved to the block's start by the slot load; a relocatable block):
//     MotionFileHead
//     header table: motionCount u32 offsets of MotionHeaders (0: no motion,
//                   the bank takes the default header)
//     data table:   motionCount u32 offsets of per-motion data (0: none);
//                   only when dataTable is nonzero
//     headers, each followed within 64 KiB by its track (MotionHeader's
//     trackOffset counts from the header's own start)
//     reference table: the offsets of the table words above.
//
// A track (4-byte aligned):
//   MotionTrack, then nodeCount MotionNodeKeys, then keyCount MotionKeys.
//   Node k of the skeleton takes its local pose from keys first..first+count-1
//   (times rising; between keys the rotation is a normalised lerp and the
//   translation linear; before the first and after the last key the end key
//   holds); a node marked rotation-only keeps its rest translation; nodes
//   past nodeCount or without keys keep their rest pose. Times are in
//   seconds: the scene runs its frame-time scale at 60, so a motion frame is
//   time x 60 and the bank's length is the track's length x 60 + 0.5.
//
// The resident motion file is one bare motion: a MotionHeader at byte 0 (its
// u16 at 20 the track offset) and its track, the default every skeleton
// starts with and the header a slot file's empty entry takes.
//
// The per-motion data (second table) is the motion's movement table: two
// bytes {direction offset, speed factor} per two motion frames.
#pragma once
#include <cstdint>

constexpr uint32_t MOTION_FILE_HEAD = 32;
constexpr uint32_t MOTION_FILE_MAGIC = 0x4f4d3943u;  // "C9MO"

struct MotionFileHead {
    uint32_t refCount;  // relocation: entries of the reference table
    uint32_t refTable;  // relocation: offset of the reference table
    uint32_t magic;     // MOTION_FILE_MAGIC
    uint32_t motionCount;
    uint32_t headerTable;
    uint32_t dataTable;  // 0: the file has no second table
};
static_assert(sizeof(MotionFileHead) == 24);

enum : uint8_t {
    MOTION_LOOP = 0x01,        // wraps at its length
    MOTION_NODE_MASK = 0x3e,   // bits 1..5: body node of the frame-point table
    MOTION_WHOLE_POS = 0x80,   // follow-on position over the whole motion
};

struct MotionHeader {
    uint8_t flags;
    uint8_t sectionStart;  // play section start, in units of 2 frames
    uint8_t sectionEnd;    // in units of 2 frames; 0: the motion's length
    uint8_t spare3;        // not read by playback
    uint16_t followPos;    // 0..10000
    uint16_t followId;
    uint16_t eventFrame;   // in units of 2 frames
    uint16_t speedWord;    // the motion's nominal speed, read by the player actions
    uint8_t keepMirror;
    uint8_t kindByte;      // kind x 2
    uint8_t spare14[6];
    uint16_t trackOffset;  // from this header's start to its track
    uint16_t spare22;
};
static_assert(sizeof(MotionHeader) == 24);

struct MotionTrack {
    float length;  // seconds
    uint16_t nodeCount;
    uint16_t keyCount;
};
static_assert(sizeof(MotionTrack) == 8);

enum : uint8_t {
    MOTION_KEYS_ROTATION = 0x01,  // the keys turn the node; its translation stays the rest pose's
};

struct MotionNodeKeys {
    uint16_t first;  // index of the node's first key
    uint8_t count;   // 0: the node keeps its rest pose
    uint8_t flags;
};
static_assert(sizeof(MotionNodeKeys) == 4);

constexpr float MOTION_QUAT_ONE = 16384.0f;  // a quaternion component of 1.0

struct MotionKey {
    float time;        // seconds
    int16_t rot[4];    // x, y, z, w, in 1/16384
    float pos[3];      // local translation in model units
};
static_assert(sizeof(MotionKey) == 24);
