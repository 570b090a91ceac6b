/*
 * Turns the constant tables below into one binary file of points, reads it back to prove it, and
 * hands it over packed. buildAll expands the table rows into Built records ordered by space and
 * key, and framepointgenBuild lays them out as a head, the entries and then the points.
 * framepointgenCheck parses such a file through Reader and compares it with the same tables, so a
 * table edit changes both what is built and what is demanded. framepointgenWrite runs these in
 * order and calls put only when the check has passed and the file id is free.
 */
#include "framepointgen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "match/scenes/programs/framepoints.h"

namespace {

struct P {
    int16_t x, y, z;
};
// count includes both ends: `first` is point 0 and `last` is point count - 1. A held track has the
// two equal, as key 1384 does with its 19 identical points.
struct Track {
    uint8_t space;
    uint16_t key;
    uint16_t count;
    P first, last;
};
// Between its first and last points a track runs straight, one point per
// two frames; a held track keeps its first point.
constexpr Track kTracks[] = {
    {FRAMEPOINT_BANK, 1174, 77, {6, -30, -103}, {-2, -269, -63}},
    {FRAMEPOINT_BANK, 1175, 73, {2, -30, -100}, {-2, -269, -66}},
    {FRAMEPOINT_BANK, 1176, 33, {-2, -269, -66}, {-38, -513, -351}},
    {FRAMEPOINT_BANK, 1177, 29, {-2, -269, -66}, {-23, -461, -229}},
    {FRAMEPOINT_BANK, 1373, 37, {61, -31, -283}, {-68, -293, -37}},
    {FRAMEPOINT_BANK, 1374, 35, {-38, -30, -97}, {-68, -293, -37}},
    {FRAMEPOINT_BANK, 1384, 19, {-74, -296, -29}, {-74, -296, -29}},
    {FRAMEPOINT_SCENE, 18, 81, {2, -250, -71}, {-29, -31, -90}},
    {FRAMEPOINT_SCENE, 19, 74, {-61, -252, -35}, {-53, -32, -105}},
    {FRAMEPOINT_SCENE, 34, 61, {-76, -304, -25}, {-72, -284, -18}},
    {FRAMEPOINT_SCENE, 35, 35, {-72, -284, -18}, {-75, -284, -14}},
    {FRAMEPOINT_SCENE, 71, 77, {-64, -316, -40}, {-84, -450, -35}},
    {FRAMEPOINT_SCENE, 195, 78, {-64, -316, -40}, {-147, -162, -53}},
    {FRAMEPOINT_SCENE, 196, 73, {-58, -30, -57}, {-64, -315, -40}},
    {FRAMEPOINT_SCENE, 319, 113, {-21, -311, -540}, {-110, -489, 38}},
    {FRAMEPOINT_SCENE, 324, 113, {-76, -234, -98}, {-123, -489, -53}},
    {FRAMEPOINT_SCENE, 329, 107, {15, -298, -513}, {54, -267, 26}},
    {FRAMEPOINT_SCENE, 334, 107, {-82, -211, 0}, {-65, -267, -125}},
    {FRAMEPOINT_SCENE, 339, 42, {79, -370, -416}, {-9, -294, 60}},
    {FRAMEPOINT_SCENE, 344, 820, {-72, -264, -64}, {-72, -264, -64}},
    {FRAMEPOINT_SCENE, 572, 291, {-42, -267, -326}, {100, -233, 594}},
    {FRAMEPOINT_SCENE, 573, 241, {17, -267, -154}, {59, -233, 78}},
};
// The keeper's pick-up: the ball lies before him until entry 37.
constexpr uint16_t kPickUp = 1174;
// Points 0 to 36 stay at the track's first point. Point 37 is kPickUpLift, and the remaining ones
// run from there to the track's last point.
constexpr int kPickUpStart = 37;
constexpr P kPickUpLift = {7, -33, -101};

// Only the first `count` places of partner and height are used; the rest stay zero. partner[k]
// meets the leader's contact k, so the order within a row matters.
struct Contacts {
    uint16_t leader;
    uint8_t count;
    uint16_t partner[6];
    int16_t height[6];
};
constexpr Contacts kContacts[] = {
    {10, 2, {11, 12}, {-270, -141}},
    {20, 3, {22, 23, 24}, {-271, -335, -384}},
    {97, 3, {99, 100, 101}, {-167, -251, -271}},
    {168, 6, {169, 170, 171, 172, 173, 174}, {-372, -369, -293, -368, -361, -356}},
    {175, 4, {176, 177, 178, 179}, {-377, -313, -375, -345}},
    {180, 4, {181, 182, 183, 184}, {-407, -142, -188, -199}},
    {185, 4, {186, 187, 188, 189}, {-313, -303, -295, -365}},
    {243, 3, {245, 246, 247}, {-116, -118, -117}},
    {531, 2, {532, 533}, {-286, -94}},
    {534, 2, {535, 536}, {-377, -340}},
    {537, 2, {538, 539}, {-267, -273}},
    {542, 2, {543, 544}, {-451, -305}},
};
// Scene motion 20's contacts and its partners' points as authored.
constexpr P kContacts20[3] = {{-65, -271, 15}, {96, -335, -54}, {-28, -384, -163}};
// The y values agree row by row with kContacts20, which keeps these points within the height
// tolerance of framepointgenCheck.
constexpr P kPartners20[3] = {{21, -271, -130}, {-160, -335, -137}, {-55, -384, -144}};

// Both persons get a point of their own at the one height, set apart in x only.
struct Pair {
    uint8_t space;
    uint16_t a, b;
    int16_t height;
};
constexpr Pair kPairs[] = {
    {FRAMEPOINT_BANK, 1260, 1261, -328}, {FRAMEPOINT_BANK, 1262, 1263, -346}, {FRAMEPOINT_BANK, 1264, 1265, -359},
    {FRAMEPOINT_BANK, 1276, 1281, -331}, {FRAMEPOINT_BANK, 1277, 1278, -327}, {FRAMEPOINT_BANK, 1279, 1280, -249},
    {FRAMEPOINT_BANK, 1366, 1368, -372}, {FRAMEPOINT_BANK, 1367, 1369, -282}, {FRAMEPOINT_BANK, 1375, 1376, -382},
    {FRAMEPOINT_SCENE, 0, 1, -303},      {FRAMEPOINT_SCENE, 3, 4, -348},      {FRAMEPOINT_SCENE, 5, 6, -296},
    {FRAMEPOINT_SCENE, 7, 8, -278},      {FRAMEPOINT_SCENE, 65, 66, -284},    {FRAMEPOINT_SCENE, 78, 83, -286},
    {FRAMEPOINT_SCENE, 79, 80, -261},    {FRAMEPOINT_SCENE, 81, 82, -230},    {FRAMEPOINT_SCENE, 88, 89, -167},
    {FRAMEPOINT_SCENE, 91, 96, -443},    {FRAMEPOINT_SCENE, 92, 93, -382},    {FRAMEPOINT_SCENE, 94, 95, -389},
    {FRAMEPOINT_SCENE, 146, 147, -241},  {FRAMEPOINT_SCENE, 234, 235, -246},  {FRAMEPOINT_SCENE, 237, 238, -269},
    {FRAMEPOINT_SCENE, 250, 251, -359},  {FRAMEPOINT_SCENE, 355, 356, -359},  {FRAMEPOINT_SCENE, 357, 358, -271},
    {FRAMEPOINT_SCENE, 359, 360, -314},  {FRAMEPOINT_SCENE, 370, 371, -412},  {FRAMEPOINT_SCENE, 372, 373, -179},
    {FRAMEPOINT_SCENE, 374, 375, -289},  {FRAMEPOINT_SCENE, 406, 407, -253},  {FRAMEPOINT_SCENE, 529, 530, -255},
    {FRAMEPOINT_SCENE, 546, 547, -262},  {FRAMEPOINT_SCENE, 568, 569, -238},
};
struct Single {
    uint8_t space;
    uint16_t key;
    P point;
};
constexpr Single kSingles[] = {
    {FRAMEPOINT_BANK, 1266, {-26, -411, -158}}, {FRAMEPOINT_BANK, 1267, {-156, -411, -95}},
    {FRAMEPOINT_SCENE, 36, {132, -256, -83}},   {FRAMEPOINT_SCENE, 64, {121, -385, -34}},
    {FRAMEPOINT_SCENE, 236, {-4, -84, -127}},
};

// One entry of the file before its place among the points is known; framepointgenBuild works that
// out from the sizes of `points`.
struct Built {
    uint8_t space, kind;
    uint16_t key;
    std::vector<P> points;
};

// Returns exactly a at i = 0 and b at i = n - 1; a single point returns a, which avoids dividing
// by zero. The integer division drops the fraction towards zero: y from -30 to -269 over 73 points
// gives at i = 36 -239 * 36 / 72 = -119, so -149.
P lerp(const P& a, const P& b, int i, int n) {
    if (n <= 1) return a;
    auto one = [&](int16_t u, int16_t v) { return int16_t(u + (v - u) * i / (n - 1)); };
    return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}

std::vector<Built> buildAll() {
    std::vector<Built> all;
    for (const Track& t : kTracks) {
        Built b{t.space, FRAMEPOINT_TRACK, t.key, {}};
        for (int i = 0; i < t.count; i++) {
            if (t.space == FRAMEPOINT_BANK && t.key == kPickUp) {
                // The lift has 77 - 37 = 40 points of its own, so i = 37 becomes step 0
                // (kPickUpLift) and i = 76 becomes step 39 (the track's last point).
                const int lift = t.count - kPickUpStart;
                b.points.push_back(i < kPickUpStart ? t.first : lerp(kPickUpLift, t.last, i - kPickUpStart, lift));
            } else {
                b.points.push_back(lerp(t.first, t.last, i, t.count));
            }
        }
        all.push_back(b);
    }
    for (const Contacts& c : kContacts) {
        Built lead{FRAMEPOINT_SCENE, FRAMEPOINT_CONTACTS, c.leader, {}};
        for (int k = 0; k < c.count; k++) {
            // Each contact lies before the leader, and the partner's point
            // before him, at the contact's height.
            const P contact = c.leader == 20 ? kContacts20[k] : P{int16_t(-60 + 40 * k), c.height[k], int16_t(-20 - 30 * k)};
            // For leader 10 and k = 1 the contact is {-20, -141, -50} and partner 12 stands at
            // {-10, -141, -130}. Only y has to agree between the two.
            const P partner = c.leader == 20 ? kPartners20[k] : P{int16_t(20 - 30 * k), c.height[k], -130};
            lead.points.push_back(contact);
            all.push_back({FRAMEPOINT_SCENE, FRAMEPOINT_FIXED, c.partner[k], {partner}});
        }
        all.push_back(lead);
    }
    for (const Pair& p : kPairs) {
        all.push_back({p.space, FRAMEPOINT_FIXED, p.a, {P{-24, p.height, -140}}});
        all.push_back({p.space, FRAMEPOINT_FIXED, p.b, {P{24, p.height, -140}}});
    }
    for (const Single& s : kSingles) all.push_back({s.space, FRAMEPOINT_FIXED, s.key, {s.point}});
    // Space goes above the 16 key bits, so entries are grouped by space and rise by key within it.
    // No space and key pair occurs twice in the tables; keep it so, since Reader::find returns
    // just the first match and the sort does not keep equal entries in order.
    std::sort(all.begin(), all.end(), [](const Built& a, const Built& b) {
        return (uint32_t(a.space) << 16 | a.key) < (uint32_t(b.space) << 16 | b.key);
    });
    return all;
}

// Writes the object's bytes as they lie in memory, so T must be plain data without pointers. read
// copies them back into the same structs.
template <class T>
void append(PackBytes& out, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

struct Reader {
    FramePointHead head{};
    std::vector<FramePointEntry> entries;
    std::vector<MotionFramePoint> points;
    // The pointer leads into `entries` and holds only while that vector is unchanged. Null means
    // that no entry has this space and key.
    const FramePointEntry* find(uint8_t space, uint16_t key) const {
        for (const FramePointEntry& e : entries)
            if (e.space == space && e.key == key) return &e;
        return nullptr;
    }
    // Does no range check: i must be below e.count, and the entry must have passed the range test
    // in read.
    const MotionFramePoint& at(const FramePointEntry& e, uint32_t i) const { return points[e.first + i]; }
};

bool read(const PackBytes& f, Reader* r, std::string* why) {
    if (f.size() < sizeof(FramePointHead)) return *why = "short head", false;
    std::memcpy(&r->head, f.data(), sizeof r->head);
    if (r->head.magic != FRAMEPOINT_MAGIC || r->head.version != FRAMEPOINT_VERSION) return *why = "bad magic", false;
    const size_t need = sizeof(FramePointHead) + size_t(r->head.entryCount) * sizeof(FramePointEntry) +
                        size_t(r->head.pointCount) * sizeof(MotionFramePoint);
    // The size must match exactly, so trailing bytes are refused as well as missing ones. The
    // copies below rely on this to stay inside f.
    if (need != f.size()) return *why = "size does not match the counts", false;
    r->entries.resize(r->head.entryCount);
    r->points.resize(r->head.pointCount);
    std::memcpy(r->entries.data(), f.data() + sizeof(FramePointHead), r->entries.size() * sizeof(FramePointEntry));
    std::memcpy(r->points.data(), f.data() + sizeof(FramePointHead) + r->entries.size() * sizeof(FramePointEntry),
                r->points.size() * sizeof(MotionFramePoint));
    // The sum is taken in 64 bits: a first of 0xFFFFFFFF with a count of 2 would wrap to 1 in 32
    // bits and pass.
    for (const FramePointEntry& e : r->entries)
        if (e.first + uint64_t(e.count) > r->points.size()) return *why = "an entry runs past the points", false;
    return true;
}

bool same(const MotionFramePoint& m, const P& p) { return m.x == p.x && m.y == p.y && m.z == p.z; }

}  // namespace

PackBytes framepointgenBuild() {
    const std::vector<Built> all = buildAll();
    uint32_t points = 0;
    for (const Built& b : all) points += uint32_t(b.points.size());
    PackBytes out;
    append(out, FramePointHead{FRAMEPOINT_MAGIC, FRAMEPOINT_VERSION, uint32_t(all.size()), points});
    // Counts points, not bytes: entries of 1, 1 and 81 points get first = 0, 1 and 2. The points
    // must therefore be written in the same order as the entries.
    uint32_t first = 0;
    for (const Built& b : all) {
        append(out, FramePointEntry{b.key, b.space, b.kind, first, uint32_t(b.points.size())});
        first += uint32_t(b.points.size());
    }
    for (const Built& b : all)
        for (const P& p : b.points) append(out, MotionFramePoint{p.x, p.y, p.z});
    return out;
}

// Stops at the first fault. `why` may be null, in which case the text goes to a local string.
int framepointgenCheck(const PackBytes& file, std::string* why) {
    std::string local;
    if (!why) why = &local;
    Reader r;
    if (!read(file, &r, why)) return 0;
    if (r.head.entryCount > FRAMEPOINT_MAX_ENTRIES || r.head.pointCount > FRAMEPOINT_MAX_POINTS)
        return *why = "more than the game holds", 0;
    for (const Track& t : kTracks) {
        const FramePointEntry* e = r.find(t.space, t.key);
        const std::string name = "track " + std::to_string(t.key);
        if (!e || e->kind != FRAMEPOINT_TRACK) return *why = name + " missing", 0;
        if (e->count != t.count) return *why = name + " has the wrong length", 0;
        // Only the two ends are compared here. The length test before it makes count - 1 a valid
        // index, as no track in the table is empty.
        if (!same(r.at(*e, 0), t.first) || !same(r.at(*e, e->count - 1), t.last))
            return *why = name + " does not start or end where it must", 0;
    }
    // Cannot be null, since the loop above has already found this track at its full length. The
    // comparison below takes kTracks[0] as the pick-up, so that row must stay first.
    const FramePointEntry* pick = r.find(FRAMEPOINT_BANK, kPickUp);
    for (int i = 0; i < kPickUpStart; i++)
        if (!same(r.at(*pick, uint32_t(i)), kTracks[0].first)) return *why = "the pick-up's ball moves early", 0;
    if (!same(r.at(*pick, kPickUpStart), kPickUpLift)) return *why = "the pick-up does not lift at 37", 0;
    for (const Contacts& c : kContacts) {
        const FramePointEntry* lead = r.find(FRAMEPOINT_SCENE, c.leader);
        if (!lead || lead->kind != FRAMEPOINT_CONTACTS || lead->count != c.count)
            return *why = "contact list " + std::to_string(c.leader) + " missing", 0;
        for (int k = 0; k < c.count; k++) {
            const FramePointEntry* part = r.find(FRAMEPOINT_SCENE, c.partner[k]);
            if (!part || part->kind != FRAMEPOINT_FIXED) return *why = "partner " + std::to_string(c.partner[k]) + " missing", 0;
            // One unit of difference is allowed: a contact at -141 accepts a partner from -142 to
            // -140.
            const int dy = r.at(*part, 0).y - r.at(*lead, uint32_t(k)).y;
            if (dy < -1 || dy > 1) return *why = "partner " + std::to_string(c.partner[k]) + " at another height", 0;
        }
    }
    for (const Pair& p : kPairs) {
        const FramePointEntry* a = r.find(p.space, p.a);
        const FramePointEntry* b = r.find(p.space, p.b);
        if (!a || !b || a->kind != FRAMEPOINT_FIXED || b->kind != FRAMEPOINT_FIXED)
            return *why = "pair " + std::to_string(p.a) + " missing", 0;
        // Pairs get no tolerance in height, and their x and z are not compared.
        if (r.at(*a, 0).y != p.height || r.at(*b, 0).y != p.height)
            return *why = "pair " + std::to_string(p.a) + " at another height", 0;
    }
    for (const Single& s : kSingles) {
        const FramePointEntry* e = r.find(s.space, s.key);
        if (!e || !same(r.at(*e, 0), s.point)) return *why = "fixed point " + std::to_string(s.key) + " wrong", 0;
    }
    return 1;
}

// `taken` is asked only after the check has passed, and on either failure put is not called.
int framepointgenWrite(const std::function<void(uint32_t, const PackBytes&)>& put,
                       const std::function<bool(uint32_t)>& taken) {
    const PackBytes file = framepointgenBuild();
    std::string why;
    if (!framepointgenCheck(file, &why)) {
        std::fprintf(stderr, "frame points: %s\n", why.c_str());
        return 0;
    }
    if (taken(FRAMEPOINT_FILE)) {
        std::fprintf(stderr, "frame points: file %u clashes with another\n", FRAMEPOINT_FILE & 0xffff);
        return 0;
    }
    // Stored packed like the scene files: the file queue unpacks it to its exact size.
    put(FRAMEPOINT_FILE, packBlock(file, 1));
    return 1;
}
