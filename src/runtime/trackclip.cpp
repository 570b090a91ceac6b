// Motion tracks built into per-node clips for the clip player.
#include "runtime/trackclip.h"

#include <cmath>
#include <cstring>

#include "runtime/motionfile.h"

namespace {

// The node clip's layout (the clip player's, render/animtrack.h): a 28-byte
// head, the key table, the stream tables, then the pair bytes and streams.
constexpr uint32_t CLIP_HEAD = 28;
// Places in the head that hold each table's offset, counted from the clip's start.
constexpr uint32_t KEY_TABLE_AT = 16, ROT_TABLE_AT = 20, POS_TABLE_AT = 24;
// One segment's entry: its end time as a float, then the offset of its pair bytes.
constexpr uint32_t ENTRY_BYTES = 8;
constexpr uint32_t ROT_KEY_BYTES = 20, POS_KEY_BYTES = 16;  // full keys: time and 4 or 3 floats
constexpr uint32_t REST_KEYS = 2;  // a still stream: two keys at time 0, span 0

uint32_t align4(uint32_t v) { return (v + 3u) & ~3u; }

template <typename T>
T rd(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T>
void wr(uint8_t* p, const T& v) {
    std::memcpy(p, &v, sizeof v);
}

// A track read through its byte layout, checked once.
struct Source {
    // Both pointers lead into the caller's track, which must outlive the Source.
    const uint8_t* keys;  // keyCount MotionKeys
    const uint8_t* nodes;  // nodeCount MotionNodeKeys
    float length;
    uint32_t nodeCount;
};

MotionKey keyAt(const Source& s, uint32_t i) { return rd<MotionKey>(s.keys + size_t(i) * sizeof(MotionKey)); }
MotionNodeKeys nodeAt(const Source& s, uint32_t k) {
    return rd<MotionNodeKeys>(s.nodes + size_t(k) * sizeof(MotionNodeKeys));
}

// Accepts a track only if its arrays fit in room and its keys are usable, so the readers after it
// index without checks. Key times below 0 or past the length are accepted; the stream and segment
// code copes with both.
bool readSource(const void* track, uint32_t room, Source* s) {
    if (!track || room < sizeof(MotionTrack)) return false;
    const uint8_t* b = static_cast<const uint8_t*>(track);
    const MotionTrack h = rd<MotionTrack>(b);
    if (!std::isfinite(h.length) || h.length < 0.0f) return false;
    // Summed in 64 bits so that large counts cannot wrap round to a size that seems to fit.
    const uint64_t need = sizeof(MotionTrack) + uint64_t(h.nodeCount) * sizeof(MotionNodeKeys) +
                          uint64_t(h.keyCount) * sizeof(MotionKey);
    if (need > room) return false;
    s->nodes = b + sizeof(MotionTrack);
    s->keys = s->nodes + size_t(h.nodeCount) * sizeof(MotionNodeKeys);
    s->length = h.length;
    s->nodeCount = h.nodeCount;
    for (uint32_t k = 0; k < h.nodeCount; k++) {
        const MotionNodeKeys nk = nodeAt(*s, k);
        if (uint32_t(nk.first) + nk.count > h.keyCount) return false;
        for (uint32_t j = 0; j < nk.count; j++) {
            const MotionKey key = keyAt(*s, nk.first + j);
            if (!std::isfinite(key.time) || !std::isfinite(key.pos[0]) || !std::isfinite(key.pos[1]) ||
                !std::isfinite(key.pos[2]))
                return false;
            // Times must rise strictly within a node: the segment walk and the pair search both
            // step forward through them and never look back.
            if (j > 0 && !(key.time > keyAt(*s, nk.first + j - 1).time)) return false;
        }
    }
    return true;
}

// One skeleton node's stream: the track's keys with a held copy of the first
// at time 0 and of the last at the length where they do not reach them.
struct NodeStream {
    uint32_t first, count;  // the track's keys; count 0: the rest pose
    uint8_t before, after, twice;  // held copies (twice: a lone key at 0 of a still track)
    uint8_t rotationOnly;
    uint32_t keys() const { return count ? count + before + after + twice : REST_KEYS; }
};

// A skeleton may have more nodes than the track: a node past the track's count, or one without
// keys, keeps count 0 and so gets the rest pose.
NodeStream streamOf(const Source& s, uint32_t k) {
    NodeStream n{};
    if (k >= s.nodeCount) return n;
    const MotionNodeKeys nk = nodeAt(s, k);
    if (nk.count == 0) return n;
    n.first = nk.first;
    n.count = nk.count;
    n.rotationOnly = nk.flags & MOTION_KEYS_ROTATION;
    n.before = keyAt(s, n.first).time > 0.0f;
    n.after = keyAt(s, n.first + n.count - 1).time < s.length;
    // Each stream needs two keys, because a segment names a key and the one after it. A lone key
    // at 0 in a track of length 0 gets neither held copy, so it is doubled here.
    n.twice = n.count + n.before + n.after < 2;
    return n;
}

// Key j of a driven node's stream.
MotionKey streamKey(const Source& s, const NodeStream& n, uint32_t j, float* time) {
    // Signed, because the held copy in front gives -1. With keys at 0.2 and 0.5, length 1, the
    // four stream keys have times 0, 0.2, 0.5 and 1; the first and last borrow the values of the
    // nearest real key.
    const int64_t i = int64_t(j) - n.before;
    const uint32_t at = i < 0 ? 0 : i >= int64_t(n.count) ? n.count - 1 : uint32_t(i);
    MotionKey key = keyAt(s, n.first + at);
    *time = n.before && j == 0 ? 0.0f : (n.after && i >= int64_t(n.count)) ? s.length : key.time;
    return key;
}
float streamTime(const Source& s, const NodeStream& n, uint32_t j) {
    float t;
    streamKey(s, n, j, &t);
    return t;
}

// The segment ends: every key time of the driven nodes inside (0, length),
// then the length. Calls emit(end) in rising order; returns the count.
template <typename Emit>
uint32_t walkSegments(const Source& s, const NodeStream* nodes, uint32_t nodeCount, Emit emit) {
    // nodeCount must not exceed TRACKCLIP_MAX_NODES; layoutOf checks that before its walk. Keys at
    // or before 0 are passed over first, since no segment ends there.
    uint32_t cursor[TRACKCLIP_MAX_NODES] = {};
    for (uint32_t k = 0; k < nodeCount; k++)
        while (cursor[k] < nodes[k].count && keyAt(s, nodes[k].first + cursor[k]).time <= 0.0f) cursor[k]++;
    uint32_t segments = 0;
    for (;;) {
        float next = s.length;
        for (uint32_t k = 0; k < nodeCount; k++)
            if (cursor[k] < nodes[k].count) next = std::fmin(next, keyAt(s, nodes[k].first + cursor[k]).time);
        // Keys at or past the length add no segment of their own; the length is emitted once,
        // after the loop. Every node with a key at next then moves on, so a shared time makes one
        // segment: keys at 0.2 and 0.5 in one node and 0.5 in another, length 1, give the ends
        // 0.2, 0.5 and 1.
        if (!(next < s.length)) break;
        emit(next);
        segments++;
        for (uint32_t k = 0; k < nodeCount; k++)
            while (cursor[k] < nodes[k].count && keyAt(s, nodes[k].first + cursor[k]).time <= next) cursor[k]++;
    }
    emit(s.length);
    return segments + 1;
}

struct Layout {
    uint32_t segments, keyTable, rotTable, posTable, pairs, streams, size;
};

// Works out where each part of the clip goes and fills nodes on the way, which the build then
// reuses. Sizing and building both go through here, so they agree on the size.
bool layoutOf(const Source& s, uint32_t nodeCount, NodeStream* nodes, Layout* l) {
    if (nodeCount == 0 || nodeCount > TRACKCLIP_MAX_NODES) return false;
    uint64_t streamBytes = 0;
    for (uint32_t k = 0; k < nodeCount; k++) {
        nodes[k] = streamOf(s, k);
        const uint32_t keys = nodes[k].keys();
        // Pair bytes hold key indices in one byte each, so a node's key count has to be limited.
        if (keys > TRACKCLIP_MAX_NODE_KEYS) return false;
        const uint32_t posKeys = nodes[k].count && !nodes[k].rotationOnly ? keys : REST_KEYS;
        // Each stream is a 4-byte count and its keys. A rest node takes 4 + 2 * 20 + 4 + 2 * 16 =
        // 80 bytes.
        streamBytes += 4 + uint64_t(keys) * ROT_KEY_BYTES + 4 + uint64_t(posKeys) * POS_KEY_BYTES;
    }
    // A dry run that just counts; the build repeats the same walk to write the entries.
    l->segments = walkSegments(s, nodes, nodeCount, [](float) {});
    l->keyTable = CLIP_HEAD;
    // Three segments and two nodes put the key table at 28, the rotation table at 56, the position
    // table at 64 and the pairs at 72; their 12 bytes end at 84, where the streams start.
    l->rotTable = l->keyTable + 4 + l->segments * ENTRY_BYTES;
    l->posTable = l->rotTable + 4 * nodeCount;
    l->pairs = l->posTable + 4 * nodeCount;
    const uint64_t streams = align4(uint32_t(uint64_t(l->pairs) + uint64_t(l->segments) * 2 * nodeCount));
    const uint64_t size = streams + streamBytes;
    if (size > UINT32_MAX) return false;
    l->streams = uint32_t(streams);
    l->size = uint32_t(size);
    return true;
}

void unitQuat(const int16_t rot[4], float q[4]) {
    for (int i = 0; i < 4; i++) q[i] = float(rot[i]) / MOTION_QUAT_ONE;
    const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A rotation of nearly zero length has no direction to scale up, so it becomes the identity
    // instead of a division by almost nothing.
    if (n < 1e-6f) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; i++) q[i] /= n;
}

uint8_t* putRotKey(uint8_t* p, float time, const float q[4]) {
    wr(p, time);
    std::memcpy(p + 4, q, 16);
    return p + ROT_KEY_BYTES;
}
uint8_t* putPosKey(uint8_t* p, float time, const float v[3]) {
    wr(p, time);
    std::memcpy(p + 4, v, 12);
    return p + POS_KEY_BYTES;
}

// Writes node k's streams at p; returns the byte after them.
uint8_t* putStreams(uint8_t* clip, uint8_t* p, const Source& s, const NodeStream& n, const TrackClipRest& rest,
                    uint32_t k) {
    const uint32_t keys = n.keys();
    // The table's place is read back from the head, so the head must be written before any stream.
    // Stream offsets count from the clip's start.
    wr(clip + rd<uint32_t>(clip + ROT_TABLE_AT) + 4 * k, uint32_t(p - clip));
    wr(p, keys);
    p += 4;
    if (!n.count) {
        for (uint32_t j = 0; j < REST_KEYS; j++) p = putRotKey(p, 0.0f, rest.rot[k]);
    } else {
        for (uint32_t j = 0; j < keys; j++) {
            float t, q[4];
            const MotionKey key = streamKey(s, n, j, &t);
            unitQuat(key.rot, q);
            p = putRotKey(p, t, q);
        }
    }
    wr(clip + rd<uint32_t>(clip + POS_TABLE_AT) + 4 * k, uint32_t(p - clip));
    // A rotation-only node still needs a position stream: it holds the rest position in two keys
    // at time 0.
    if (!n.count || n.rotationOnly) {
        wr(p, REST_KEYS);
        p += 4;
        for (uint32_t j = 0; j < REST_KEYS; j++) p = putPosKey(p, 0.0f, rest.pos[k]);
        return p;
    }
    wr(p, keys);
    p += 4;
    for (uint32_t j = 0; j < keys; j++) {
        float t;
        const MotionKey key = streamKey(s, n, j, &t);
        p = putPosKey(p, t, key.pos);
    }
    return p;
}

}  // namespace

// Judges the track by itself, without a skeleton; the limit on skeleton nodes is tested when
// sizing or building.
int trackClipCheck(const void* track, uint32_t room) {
    Source s{};
    if (!readSource(track, room, &s)) return 0;
    for (uint32_t k = 0; k < s.nodeCount; k++)
        if (streamOf(s, k).keys() > TRACKCLIP_MAX_NODE_KEYS) return 0;
    return 1;
}

// Takes no room, so the caller must know that a whole MotionTrack head is there.
float trackClipLength(const void* track) { return track ? rd<MotionTrack>(static_cast<const uint8_t*>(track)).length : 0.0f; }

// Gives 0 for a track or node count that cannot be built. Pass the node count of the rest pose
// used later, or the size will not match the build's.
uint32_t trackClipSize(const void* track, uint32_t room, uint32_t nodeCount) {
    Source s{};
    NodeStream nodes[TRACKCLIP_MAX_NODES];
    Layout l{};
    if (!readSource(track, room, &s) || !layoutOf(s, nodeCount, nodes, &l)) return 0;
    return l.size;
}

int trackClipBuild(const void* track, uint32_t room, const TrackClipRest* rest, uint8_t* out, uint32_t outRoom) {
    if (!rest || !rest->rot || !rest->pos || !out) return 0;
    Source s{};
    NodeStream nodes[TRACKCLIP_MAX_NODES];
    Layout l{};
    const uint32_t n = rest->nodeCount;
    // Nothing is written to out until the track, the layout and the room have all passed. The rest
    // arrays must hold an entry for each of the n nodes.
    if (!readSource(track, room, &s) || !layoutOf(s, n, nodes, &l) || outRoom < l.size) return 0;
    // Clears the head fields not set below and the padding between pair bytes and streams.
    std::memset(out, 0, l.size);
    wr(out + 4, uint32_t(0));  // type 0, full keys, interpolated
    wr(out + 8, s.length);
    wr(out + KEY_TABLE_AT, l.keyTable);
    wr(out + ROT_TABLE_AT, l.rotTable);
    wr(out + POS_TABLE_AT, l.posTable);
    wr(out + l.keyTable, l.segments);
    // Each segment's pair bytes: per node the last stream key at or before
    // the segment's start, whose next key is at or after its end.
    uint32_t cursor[TRACKCLIP_MAX_NODES] = {};
    uint32_t segment = 0;
    float start = 0.0f;
    walkSegments(s, nodes, n, [&](float end) {
        uint8_t* entry = out + l.keyTable + 4 + segment * ENTRY_BYTES;
        const uint32_t pairs = l.pairs + segment * 2 * n;
        wr(entry, end);
        wr(entry + 4, pairs);
        for (uint32_t k = 0; k < n; k++) {
            // Starts only rise, so a cursor never has to go back, and the + 2 keeps a next key in
            // reach. With stream times 0, 0.2, 0.5 and 1, the segment starting at 0.2 moves the
            // cursor to 1: keys 1 and 2 span it.
            if (nodes[k].count) {
                while (cursor[k] + 2 < nodes[k].keys() && streamTime(s, nodes[k], cursor[k] + 1) <= start) cursor[k]++;
            }
            out[pairs + 2 * k] = uint8_t(cursor[k]);
            // A rest position stream has just two equal keys, so its pair begins at key 0 whatever
            // the rotation cursor is.
            out[pairs + 2 * k + 1] = nodes[k].count && !nodes[k].rotationOnly ? uint8_t(cursor[k]) : 0;
        }
        start = end;
        segment++;
    });
    uint8_t* p = out + l.streams;
    // Node order and stream sizes follow layoutOf's sum, so the last stream ends exactly at
    // l.size.
    for (uint32_t k = 0; k < n; k++) p = putStreams(out, p, s, nodes[k], *rest, k);
    return 1;
}
