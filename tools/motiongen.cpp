/*
 * Turns motion plans into the bytes of a motion bank. Each motion is posed from a plan found by
 * id, kind or scene number, then serialized as a header with its track straight behind it. Motions
 * are either written bare or packed into a file with offset tables and a list of where those
 * offsets sit. Writing is append-only, with earlier fields patched once later offsets are known,
 * so the order of steps sets the layout. The last function pairs each file's bytes with its file
 * id.
 */
#include "motiongen.h"
#include "presmotions.h"

#include <cmath>
#include <cstring>

#include "match/control/motionsets.h"
#include "match/scenes/framework/aliastable.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

void align4(PackBytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// Overwrites bytes already in the buffer and never grows it, so at + sizeof v must lie within
// b.size().
template <typename T>
void put(PackBytes& b, size_t at, const T& v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}

// v must not refer into b, since the resize may move the storage before v is copied.
template <typename T>
void append(PackBytes& b, const T& v) {
    size_t at = b.size();
    b.resize(at + sizeof v);
    put(b, at, v);
}

// The clamp comes before the cast because converting a float outside the int16_t range is
// undefined.
int16_t quatWord(float v) {
    float s = std::round(v * MOTION_QUAT_ONE);
    if (s > 32767.0f) s = 32767.0f;
    if (s < -32768.0f) s = -32768.0f;
    return int16_t(s);
}

// Layout is track head, one record per node, then the keys of all nodes in one run. A node finds
// its keys by first index and count: nodes with 2, 1 and 3 keys get first 0, 2 and 3. Counts are
// narrowed unchecked, so a node may hold at most 255 keys and a track 65535.
void appendTrack(PackBytes& b, const MotionGenMotion& m) {
    MotionTrack t{m.seconds, uint16_t(m.nodes.size()), 0};
    uint32_t keys = 0;
    for (const MotionGenNode& n : m.nodes) keys += uint32_t(n.keys.size());
    t.keyCount = uint16_t(keys);
    append(b, t);
    uint16_t first = 0;
    for (const MotionGenNode& n : m.nodes) {
        MotionNodeKeys nk{first, uint8_t(n.keys.size()), uint8_t(n.rotationOnly ? MOTION_KEYS_ROTATION : 0)};
        append(b, nk);
        first = uint16_t(first + n.keys.size());
    }
    // Must walk the nodes in the same order as the loop above, or the first indexes point at other
    // nodes' keys.
    for (const MotionGenNode& n : m.nodes)
        for (const MotionGenKey& k : n.keys) {
            MotionKey key{};
            key.time = k.time;
            for (int i = 0; i < 4; i++) key.rot[i] = quatWord(k.q[i]);
            std::memcpy(key.pos, k.p, sizeof key.pos);
            append(b, key);
        }
}

MotionHeader headerOf(const MotionGenMotion& m) {
    MotionHeader h{};
    h.flags = m.flags;
    h.sectionStart = m.sectionStart;
    h.sectionEnd = m.sectionEnd;
    h.spare3 = m.endFrame;
    h.followPos = m.followPos;
    h.followId = m.followId;
    h.eventFrame = m.eventFrame;
    h.speedWord = m.speedWord;
    h.kindByte = m.kindByte;
    // Counted from the header's own start, so the same value holds wherever the motion lands in a
    // file.
    h.trackOffset = sizeof(MotionHeader);  // the track follows at once
    return h;
}

constexpr int kStand = 447;

// Covers ids firstId to firstId + count - 1: the second slot runs from 541 to 1006. Ids 1482 to
// 1505 fall in no slot.
struct Slot {
    uint32_t fileId;
    int firstId, count;
};
// The resource slots' motion files and the ids each one fills.
const Slot kSlots[] = {{0x1030a, 0, 541},     {0x10309, 541, 466}, {0x10307, 1007, 201},
                       {0x10306, 1208, 226},  {0x1030c, 1434, 48}, {0x1030b, 1506, 48}};
constexpr uint32_t kResidentFile = 0x10308;
constexpr uint32_t kFirstSetFile = 0x10207;  // the extra sets: files 519..540

}  // namespace

PackBytes motionBareWrite(const MotionGenMotion& m) {
    PackBytes b;
    append(b, headerOf(m));
    appendTrack(b, m);
    return b;
}

// All offsets count from the start of the payload p, not from the file head put in front at the
// end.
PackBytes motionFileWrite(const std::vector<MotionGenMotion>& motions, bool withData) {
    const uint32_t n = uint32_t(motions.size());
    PackBytes p(sizeof(MotionFileHead), 0);
    MotionFileHead fh{};
    fh.magic = MOTION_FILE_MAGIC;
    fh.motionCount = n;
    fh.headerTable = uint32_t(p.size());
    p.resize(p.size() + 4 * n, 0);
    if (withData) {
        fh.dataTable = uint32_t(p.size());
        p.resize(p.size() + 4 * n, 0);
    }
    std::vector<uint32_t> refs;
    for (uint32_t i = 0; i < n; i++) {
        const MotionGenMotion& m = motions[i];
        // An absent motion leaves zero in its table entries, so later motions keep their index.
        if (!m.present) continue;
        align4(p);
        put(p, fh.headerTable + 4 * i, uint32_t(p.size()));
        // Records the position of the table entry, not the offset stored in it.
        refs.push_back(fh.headerTable + 4 * i);
        append(p, headerOf(m));
        appendTrack(p, m);
        if (withData && !m.moveTable.empty()) {
            put(p, fh.dataTable + 4 * i, uint32_t(p.size()));
            refs.push_back(fh.dataTable + 4 * i);
            p.insert(p.end(), m.moveTable.begin(), m.moveTable.end());
        }
    }
    align4(p);
    fh.refCount = uint32_t(refs.size());
    fh.refTable = uint32_t(p.size());
    for (uint32_t r : refs) append(p, r);
    // The head goes in last, over the zeros reserved at the start, because refCount and refTable
    // are known only now.
    put(p, 0, fh);
    PackBytes file(MOTION_FILE_HEAD + p.size(), 0);
    put(file, 4, uint32_t(p.size()));
    std::memcpy(file.data() + MOTION_FILE_HEAD, p.data(), p.size());
    return file;
}

MotionGenMotion motionGenFor(int id) { return motionGenPose(motionBankPlan(id)); }

MotionGenMotion motionGenForKind(int kind) { return motionGenPose(motionKindPlan(kind)); }

MotionGenMotion motionGenForSetKind(int position, int kind) {
    return motionGenPose(motionKindPlanInSet(kind, position));
}

MotionGenMotion motionGenForScene(int number) { return motionGenPose(motionScenePlan(number).plan); }

PackBytes motionGenSceneFile(int set) {
    if (set < 0 || set >= SCENE_ALIAS_SETS || kSceneAliasSets[set].count == 0) return {};
    const SceneAliasSet& a = kSceneAliasSets[set];
    std::vector<MotionGenMotion> motions;
    for (int k = 0; k < a.count; k++) {
        const SceneMotionPlan sp = motionScenePlan(a.numbers[k]);
        MotionGenMotion m = motionGenPose(sp.plan);
        // A follow-on scene in the same set is named by its place there: index 2 gives
        // MOTION_ALIAS_FIRST + 2. If it isn't in the set, followId stays as posed.
        for (int j = 0; j < a.count && sp.followScene >= 0; j++)
            if (a.numbers[j] == sp.followScene) m.followId = uint16_t(MOTION_ALIAS_FIRST + j);
        motions.push_back(m);
    }
    return motionFileWrite(motions, true);
}

std::vector<std::pair<uint32_t, PackBytes>> motionGenFiles() {
    std::vector<std::pair<uint32_t, PackBytes>> out;
    for (const Slot& s : kSlots) {
        std::vector<MotionGenMotion> motions;
        for (int i = 0; i < s.count; i++) motions.push_back(motionGenFor(s.firstId + i));
        out.emplace_back(s.fileId, motionFileWrite(motions, true));
    }
    MotionGenMotion def = motionGenFor(kStand);
    // Only the nodes' contents are reset; their number, the duration and the header fields remain
    // those of motion 447.
    for (MotionGenNode& n : def.nodes) n = MotionGenNode{};  // the rest pose throughout
    def.moveTable.clear();
    out.emplace_back(kResidentFile, motionBareWrite(def));
    for (int pos = MOT_SET_FIRST; pos <= MOT_SET_LAST; pos++) {
        int count = 0;
        const uint8_t* kinds = motExtraSetKinds(pos, &count);
        std::vector<MotionGenMotion> motions;
        for (int i = 0; i < count; i++) motions.push_back(motionGenForSetKind(pos, kinds[i]));
        out.emplace_back(kFirstSetFile + uint32_t(pos - MOT_SET_FIRST), motionFileWrite(motions, true));
    }
    for (int set = MOTIONGEN_SCENE_SET_FIRST; set <= MOTIONGEN_SCENE_SET_LAST; set++)
        out.emplace_back(sysMotionExtraFileTable[set], motionGenSceneFile(set));
    for (auto& f : presMotionFiles()) out.push_back(std::move(f));
    return out;
}
