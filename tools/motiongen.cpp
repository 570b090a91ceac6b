#include "motiongen.h"

#include <cmath>
#include <cstring>

#include "runtime/motionfile.h"

namespace {

void align4(PackBytes& b) {
    while (b.size() % 4) b.push_back(0);
}

template <typename T>
void put(PackBytes& b, size_t at, const T& v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}

template <typename T>
void append(PackBytes& b, const T& v) {
    size_t at = b.size();
    b.resize(at + sizeof v);
    put(b, at, v);
}

int16_t quatWord(float v) {
    float s = std::round(v * MOTION_QUAT_ONE);
    if (s > 32767.0f) s = 32767.0f;
    if (s < -32768.0f) s = -32768.0f;
    return int16_t(s);
}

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
    h.followPos = m.followPos;
    h.followId = m.followId;
    h.eventFrame = m.eventFrame;
    h.speedWord = m.speedWord;
    h.kindByte = m.kindByte;
    h.trackOffset = sizeof(MotionHeader);  // the track follows at once
    return h;
}

// The locomotion cycles of the game's motion table: their motions loop.
const uint16_t kCycles[] = {17,  20,  21,  22,  23,  33,  34,  35,  38,  39,  42,   43,   45,   51,   52,
                            182, 190, 191, 194, 195, 196, 197, 198, 199, 554, 555,  562,  692,  696,  701,
                            702, 703, 704, 908, 912, 915, 1032, 1033, 1034, 1035, 1036, 1158, 1159};
const uint16_t kSectionCycles[] = {182, 191, 696, 704, 908, 915};
constexpr int kStand = 447;

bool in(const uint16_t* list, size_t n, int id) {
    for (size_t i = 0; i < n; i++)
        if (list[i] == id) return true;
    return false;
}

MotionGenKey key(float time, float axisX, float axisY, float angle, float px, float py, float pz) {
    float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
    return MotionGenKey{time, {axisX * s, axisY * s, 0.0f, c}, {px, py, pz}};
}

// Rest translations of the synthetic skeleton: root, hips, knees, shoulders, elbows.
const float kRest[MOTIONGEN_NODES][3] = {{0, 0, 0},  {-2, 1, 0},  {0, 9, 0},  {2, 1, 0},   {0, 9, 0},
                                         {-4, -12, 0}, {0, 6, 0}, {4, -12, 0}, {0, 6, 0}};

struct Slot {
    uint32_t fileId;
    int firstId, count;
};
// The resource slots' motion files and the ids each one fills.
const Slot kSlots[] = {{0x1030a, 0, 541},     {0x10309, 541, 466}, {0x10307, 1007, 201},
                       {0x10306, 1208, 226},  {0x1030c, 1434, 48}, {0x1030b, 1506, 48}};
constexpr uint32_t kResidentFile = 0x10308;

}  // namespace

PackBytes motionBareWrite(const MotionGenMotion& m) {
    PackBytes b;
    append(b, headerOf(m));
    appendTrack(b, m);
    return b;
}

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
        if (!m.present) continue;
        align4(p);
        put(p, fh.headerTable + 4 * i, uint32_t(p.size()));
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
    put(p, 0, fh);
    PackBytes file(MOTION_FILE_HEAD + p.size(), 0);
    put(file, 4, uint32_t(p.size()));
    std::memcpy(file.data() + MOTION_FILE_HEAD, p.data(), p.size());
    return file;
}

MotionGenMotion motionGenFor(int id) {
    MotionGenMotion m;
    const bool cycle = in(kCycles, sizeof kCycles / sizeof kCycles[0], id);
    int frames;
    if (id == kStand) {
        frames = 60;
        m.flags = MOTION_LOOP;
    } else if (cycle) {
        frames = 32 + 4 * (id % 4);
        m.flags = MOTION_LOOP;
        if (in(kSectionCycles, sizeof kSectionCycles / sizeof kSectionCycles[0], id)) {
            m.sectionStart = 2;  // frames 4 .. length - 4
            m.sectionEnd = uint8_t((frames - 4) / 2);
        }
        m.speedWord = uint16_t(100 + id % 50);
    } else {
        frames = 24 + 2 * ((id * 37) % 40);
        m.sectionStart = uint8_t(frames / 16);
        m.sectionEnd = uint8_t(frames * 7 / 16);
        m.eventFrame = uint16_t(frames / 4);
        m.followId = kStand;
        m.followPos = uint16_t((id % 3) * 2500);
        if (id % 5 == 0) m.flags |= MOTION_WHOLE_POS;
    }
    m.flags |= uint8_t(((id & 1) ? 2 : 4) << 1);  // frame points on a foot
    m.kindByte = uint8_t((id % 40) * 2);
    m.seconds = float(frames) / 60.0f;
    const float len = m.seconds;
    m.nodes.resize(MOTIONGEN_NODES);
    if (cycle || id == kStand) {
        // A stride: legs and arms swing against each other, the root bobs.
        const float a = id == kStand ? 0.0f : 0.35f;
        const float bob = id == kStand ? 0.0f : -0.5f;
        const float t[5] = {0, len / 4, len / 2, len * 3 / 4, len};
        const float swing[5] = {0, a, 0, -a, 0};
        for (int k = 0; k < 5; k++) {
            m.nodes[0].keys.push_back(key(t[k], 0, 1, 0, 0, (k & 1) ? bob : 0.0f, 0));
            for (int limb = 0; limb < 4; limb++) {
                float sgn = (limb == 0 || limb == 3) ? 1.0f : -1.0f;  // left leg with right arm
                int node = 1 + 2 * limb;
                m.nodes[node].keys.push_back(key(t[k], 1, 0, sgn * swing[k], kRest[node][0], kRest[node][1], 0));
                m.nodes[node].rotationOnly = true;
            }
        }
    } else {
        // One movement: the root turns and moves forward, the legs bend once.
        const float turn = float(id % 8 - 4) * 0.1f;
        const float step = float(id % 8);
        const float t[3] = {0, len / 2, len};
        for (int k = 0; k < 3; k++) {
            float f = k == 0 ? 0.0f : (k == 1 ? 0.5f : 1.0f);
            m.nodes[0].keys.push_back(key(t[k], 0, 1, turn * f, 0, 0, step * f));
            for (int node : {2, 4}) {
                m.nodes[node].keys.push_back(key(t[k], 1, 0, k == 1 ? 0.6f : 0.0f, kRest[node][0], kRest[node][1], 0));
                m.nodes[node].rotationOnly = true;
            }
        }
    }
    m.moveTable.resize(size_t((frames + 1) / 2) * 2, 0);
    for (size_t i = 1; i < m.moveTable.size(); i += 2) m.moveTable[i] = cycle ? 64 : 0;
    return m;
}

std::vector<std::pair<uint32_t, PackBytes>> motionGenFiles() {
    std::vector<std::pair<uint32_t, PackBytes>> out;
    for (const Slot& s : kSlots) {
        std::vector<MotionGenMotion> motions;
        for (int i = 0; i < s.count; i++) motions.push_back(motionGenFor(s.firstId + i));
        out.emplace_back(s.fileId, motionFileWrite(motions, true));
    }
    MotionGenMotion def = motionGenFor(kStand);
    for (MotionGenNode& n : def.nodes) n = MotionGenNode{};  // the rest pose throughout
    def.moveTable.clear();
    out.emplace_back(kResidentFile, motionBareWrite(def));
    return out;
}
