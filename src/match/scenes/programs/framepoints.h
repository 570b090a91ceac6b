// Scene motion frame points: per motion a point in the motion's own frame
// (the ball in the hand, the hand two persons touch with), as a fixed point,
// a track of one point per two frames, or a list of contact points. The
// points are motion data: a checked file the data tools write.
#pragma once
#include <cstdint>

struct MotionFramePoint {
    int16_t x, y, z;  // y is height, negative above the ground
};
static_assert(sizeof(MotionFramePoint) == 6, "frame point layout");

// The frame point file: a head, the entries sorted by space and key, then the points.
constexpr uint32_t FRAMEPOINT_MAGIC = 0x54504653;  // "SFPT"
constexpr uint32_t FRAMEPOINT_VERSION = 1;
constexpr uint32_t FRAMEPOINT_FILE = 0x10000u | 9500u;  // volume 1
enum : uint8_t { FRAMEPOINT_BANK = 0, FRAMEPOINT_SCENE = 1 };
enum : uint8_t { FRAMEPOINT_FIXED = 1, FRAMEPOINT_TRACK = 2, FRAMEPOINT_CONTACTS = 3 };
struct FramePointHead {
    uint32_t magic, version;
    uint32_t entryCount, pointCount;
};
static_assert(sizeof(FramePointHead) == 16, "frame point file head");
struct FramePointEntry {
    uint16_t key;  // bank motion id or scene motion number
    uint8_t space;
    uint8_t kind;
    uint32_t first;  // index of the entry's first point
    uint32_t count;
};
static_assert(sizeof(FramePointEntry) == 12, "frame point entry");

constexpr uint32_t FRAMEPOINT_MAX_ENTRIES = 512;
constexpr uint32_t FRAMEPOINT_MAX_POINTS = 8192;
constexpr uint16_t FRAMEPOINT_BANK_FIRST = 1174, FRAMEPOINT_BANK_LAST = 1384;
constexpr uint16_t FRAMEPOINT_SCENE_LAST = 573;

// Checks the whole file and takes its points in; 0 (and the points held
// before kept) when anything in it does not fit.
int scrFramePointsInstall(const uint8_t* data, uint32_t size);
void scrFramePointsClear();
// Asks for the frame point file of the mounted data folder; it is taken in
// (scrFramePointsInstall) when it arrives. A folder without the file leaves
// no table: every motion then gives the default point.
void scrFramePointsLoad();
// The table as installed: its entry of a motion, null when none.
const FramePointEntry* scrFramePointEntry(uint8_t space, uint16_t key);
const MotionFramePoint* scrFramePointData();

// The point of the motion at an index (half its frame, or a contact number).
// Never fails: motions without an entry give the ball at rest before the
// feet; an index past a list gives its last point.
const MotionFramePoint& scrMotionFramePoint(uint16_t motion, uint32_t index);
extern const MotionFramePoint kFramePointDefault;
extern const MotionFramePoint kFramePointScene35Contact;  // meets scene motion 36's point
