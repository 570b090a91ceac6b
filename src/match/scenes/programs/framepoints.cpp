/*
 * Answers which point belongs to a motion from a table read out of one data file.
 * scrFramePointsLoad requests the file, fileArrived hands its bytes over, and
 * scrFramePointsInstall copies entries and points into fixed arrays once every check has passed.
 * Lookups search the entries by halves, so they rely on the ascending order enforced at install.
 * gEntryCount alone says whether a table is present: clearing it leaves the old arrays in place,
 * but the search no longer finds them.
 */
#include "match/scenes/programs/framepoints.h"

#include <cstring>

#include "match/scenes/framework/alias.h"
#include "runtime/file.h"
#include "runtime/memory.h"

const MotionFramePoint kFramePointDefault = {0, -32, -152};
const MotionFramePoint kFramePointScene35Contact = {0, -256, -728};

namespace {

constexpr uint32_t kAliasFirst = 1434;
// Scene motion 35's track is the only one with a bound.
constexpr uint16_t kBoundedTrack = 35;
constexpr uint32_t kBoundedLength = 35;

FramePointEntry gEntries[FRAMEPOINT_MAX_ENTRIES];
MotionFramePoint gPoints[FRAMEPOINT_MAX_POINTS];
uint32_t gEntryCount;

bool entryFits(const FramePointEntry& e, uint32_t pointCount) {
    if (e.space > FRAMEPOINT_SCENE || e.kind < FRAMEPOINT_FIXED || e.kind > FRAMEPOINT_CONTACTS) return false;
    if (e.space == FRAMEPOINT_BANK && (e.key < FRAMEPOINT_BANK_FIRST || e.key > FRAMEPOINT_BANK_LAST)) return false;
    if (e.space == FRAMEPOINT_SCENE && e.key > FRAMEPOINT_SCENE_LAST) return false;
    if (e.count == 0 || (e.kind == FRAMEPOINT_FIXED && e.count != 1)) return false;
    // Subtracts instead of adding first and count, because that sum could wrap in 32 bits and look
    // small. With 100 points, first 90 fits count 10 but not 11.
    return e.first <= pointCount && e.count <= pointCount - e.first;
}

// The space sits above the 16 key bits, so every bank entry sorts before every scene entry: scene
// key 5 gives 65541.
uint32_t order(const FramePointEntry& e) { return uint32_t(e.space) << 16 | e.key; }

void fileArrived(FileDone* done) {
    if (done->data && done->error == FILE_OK) scrFramePointsInstall(static_cast<const uint8_t*>(done->data), done->dataSize);
    // Install copies what it keeps, so the buffer can go whether or not the file was accepted.
    memFreeIfSet(done->data);
}

}  // namespace

int scrFramePointsInstall(const uint8_t* data, uint32_t size) {
    if (!data || size < sizeof(FramePointHead)) return 0;
    FramePointHead head;
    std::memcpy(&head, data, sizeof head);
    if (head.magic != FRAMEPOINT_MAGIC || head.version != FRAMEPOINT_VERSION) return 0;
    if (head.entryCount > FRAMEPOINT_MAX_ENTRIES || head.pointCount > FRAMEPOINT_MAX_POINTS) return 0;
    // The size must match exactly: 2 entries and 3 points need 16 + 24 + 18 = 58 bytes.
    const uint64_t need = sizeof head + uint64_t(head.entryCount) * sizeof(FramePointEntry) +
                          uint64_t(head.pointCount) * sizeof(MotionFramePoint);
    if (need != size) return 0;
    // Entries are checked in a local copy, so a refused file leaves the table in use untouched.
    FramePointEntry entries[FRAMEPOINT_MAX_ENTRIES];
    std::memcpy(entries, data + sizeof head, head.entryCount * sizeof(FramePointEntry));
    for (uint32_t i = 0; i < head.entryCount; i++) {
        if (!entryFits(entries[i], head.pointCount)) return 0;
        // Sorted and unique, so a motion has one entry.
        if (i && order(entries[i - 1]) >= order(entries[i])) return 0;
    }
    std::memcpy(gEntries, entries, head.entryCount * sizeof(FramePointEntry));
    std::memcpy(gPoints, data + sizeof head + head.entryCount * sizeof(FramePointEntry),
                head.pointCount * sizeof(MotionFramePoint));
    gEntryCount = head.entryCount;
    return 1;
}

void scrFramePointsClear() { gEntryCount = 0; }

void scrFramePointsLoad() {
    // One request at a time: a second match preparation before the file
    // came finds it on its way.
    if (!fileIdNotQueued(FRAMEPOINT_FILE)) return;
    // The table of the folder mounted before is not this folder's.
    scrFramePointsClear();
    if (fileGetSize(FRAMEPOINT_FILE)) fileRequestSimple(FRAMEPOINT_FILE, fileArrived, nullptr, 0);
}

const FramePointEntry* scrFramePointEntry(uint8_t space, uint16_t key) {
    uint32_t lo = 0, hi = gEntryCount;
    const uint32_t want = uint32_t(space) << 16 | key;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const uint32_t k = order(gEntries[mid]);
        if (k == want) return &gEntries[mid];
        if (k < want) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

const MotionFramePoint* scrFramePointData() { return gPoints; }

const MotionFramePoint& scrMotionFramePoint(uint16_t motion, uint32_t index) {
    const FramePointEntry* e = nullptr;
    if (motion < kAliasFirst) {
        if (motion >= FRAMEPOINT_BANK_FIRST && motion <= FRAMEPOINT_BANK_LAST) e = scrFramePointEntry(FRAMEPOINT_BANK, motion);
    } else {
        const int32_t n = scrSceneMotionOfAlias(motion);
        if (n >= 0 && n <= FRAMEPOINT_SCENE_LAST) {
            e = scrFramePointEntry(FRAMEPOINT_SCENE, uint16_t(n));
            // Index 34 still reads the track, 35 and up give the contact point. Without an entry
            // the default is returned instead, whatever the index.
            if (e && n == kBoundedTrack && index >= kBoundedLength) return kFramePointScene35Contact;
        }
    }
    if (!e) return kFramePointDefault;
    // A fixed entry ignores the index. In a list of 4 points, index 9 gives point 3.
    if (e->kind == FRAMEPOINT_FIXED) return gPoints[e->first];
    // Callers index within the list while the motion plays; past it they get its last point.
    return gPoints[e->first + (index < e->count ? index : e->count - 1)];
}
