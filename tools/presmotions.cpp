#include "presmotions.h"

#include "motiongen.h"
#include "runtime/motionfile.h"

namespace {
constexpr int kDefaultFrames = 320;  // every scene motion plays at least this long
constexpr int kStand = 447;
}  // namespace

// From the loop rules (a frame passed or exceeded), the turn windows and the
// phase steps of the presentation; a motion must run past each.
const PresMotionReach presMotionReach[] = {
    {0x100A1, 1446, 1449, 270, false},
    {0x100A4, 1434, 1444, 150, false},
    {0x100A5, 1434, 1455, 200, false},
    {0x100A6, 1434, 1435, 64, true},  // the ceremony's bases wrap
    {0x100A6, 1437, 1437, 200, false},
    {0x100A6, 1446, 1446, 44, true},
    {0x100A6, 1447, 1447, 156, false},
    {0x100A6, 1449, 1449, 148, false},
    {0x100A6, 1451, 1451, 192, false},
    {0x100A7, 1442, 1442, 196, false},
    {0x100A7, 1443, 1443, 310, false},
    {0x100A7, 1444, 1444, 172, false},
    {0x100A7, 1445, 1445, 228, false},
    {0x100A9, 1438, 1438, 270, false},
    {0x100A9, 1439, 1439, 184, false},
    {0x100A9, 1456, 1456, 196, false},
    {0x100A9, 1457, 1457, 310, false},
    {0x100A9, 1458, 1458, 172, false},
    {0x100A9, 1459, 1459, 228, false},
    {0x100AA, 1434, 1434, 416, false},
    {0x100AA, 1435, 1435, 260, false},
    {0x100AB, 1434, 1434, 400, false},
    {0x100AB, 1435, 1435, 600, false},
    {0x100AB, 1448, 1448, 270, false},
    {0x100AD, 1444, 1444, 258, false},
    {0x100AD, 1447, 1447, 262, false},
    {0x100B2, 1434, 1434, 300, false},
    {0x100B4, 1437, 1437, 132, false},
};
const int presMotionReachCount = int(sizeof presMotionReach / sizeof presMotionReach[0]);

int presMotionFrames(uint32_t file, int id) {
    int frames = kDefaultFrames;
    for (const PresMotionReach& r : presMotionReach)
        if ((r.file == 0 || r.file == file) && id >= r.first && id <= r.last && r.frame + 2 > frames)
            frames = (r.frame + 3) & ~1;  // past the frame, on an even length
    return frames;
}

bool presMotionLoops(uint32_t file, int id) {
    for (const PresMotionReach& r : presMotionReach)
        if ((r.file == 0 || r.file == file) && id >= r.first && id <= r.last && r.loops) return true;
    return false;
}

std::vector<std::pair<uint32_t, PackBytes>> presMotionFiles() {
    std::vector<std::pair<uint32_t, PackBytes>> out;
    const MotionGenMotion stand = motionGenFor(kStand);
    for (uint32_t file = PRESMOT_FILE_FIRST; file <= PRESMOT_FILE_LAST; file++) {
        std::vector<MotionGenMotion> motions;
        for (int k = 0; k < PRESMOT_MOTIONS; k++) {
            const int id = 1434 + k;
            MotionGenMotion m = stand;
            const int frames = presMotionFrames(file, id);
            m.seconds = float(frames) / 60.0f;
            m.flags = presMotionLoops(file, id) ? MOTION_LOOP : 0;
            m.sectionStart = m.sectionEnd = 0;
            m.followId = 0;
            m.followPos = 0;
            // Straight ahead at the whole of the speed the presentation gives
            // the motion (its rows decide how fast, or that it stands).
            m.moveTable.assign(size_t(frames + 1) / 2 * 2, 0);
            for (size_t e = 1; e < m.moveTable.size(); e += 2) m.moveTable[e] = 255;
            motions.push_back(m);
        }
        out.emplace_back(file, motionFileWrite(motions, true));
    }
    return out;
}
