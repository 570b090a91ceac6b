/*
 * Reads and verifies model files held as one block of bytes, whose header gives the offset of each
 * table. mdlCheck is the gate: it tests offsets, counts and the command stream against the file's
 * length. The getters, size sums, texture search and node matrix then follow those offsets with no
 * range tests of their own, so the check has to pass first. Multi-byte fields are copied out with
 * memcpy because their offsets need not be aligned; the parent list alone is handed out as a
 * pointer into the file.
 */
#include "render/model/mdlfile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Bytes per command, indexed by opcode. The entry for opcode 3 is only its shortest form: mdlCheck
// works out the real length from the bone count.
const uint8_t mdlCommandLength[MDL_LAST_OPCODE + 1] = {4, 4, 4, 4, 4, 28, 20, 12, 8, 8, 4, 4, 4, 4, 8, 4, 4, 4, 4};

namespace {

enum : uint8_t { OP_END = 0, OP_MATERIAL = 1, OP_TEXTURE = 2, OP_PALETTE = 3, OP_CLUSTER = 4, OP_STRIP = 7,
                 OP_LIST = 8, OP_FAN = 9, OP_GROUP = 10, OP_DETAIL = 11 };
enum : uint8_t { BOUND_BOX = 0, BOUND_SPHERE = 1, BOUND_HULL = 3 };
constexpr uint16_t NO_PARENT = 0xFFFF;
// The parent list of a file without nodes, which is treated as having one root; mdlNodeMatrix
// gives the identity for it.
const uint16_t rootParent[1] = {NO_PARENT};

const uint8_t* at(const void* file, uint32_t offset) { return static_cast<const uint8_t*>(file) + offset; }
uint16_t rd16(const uint8_t* p) { return mdlRead16(p); }
uint32_t rd32(const uint8_t* p) { return mdlRead32(p); }
ModelFileHeader header(const void* file) { return mdlHeader(file); }
uint16_t count16(const void* file, uint32_t offset) { return rd16(at(file, offset)); }

// The vertex bytes a draw's format and a cluster's bones per vertex need.
uint32_t vertexBytes(uint8_t format, uint32_t bones) {
    // Starts from the 12-byte position and adds what each format bit calls for; bits 2 and 3
    // together count 8-byte pairs. Format 0x07 with one bone gives 12 + 12 + 4 + 8 = 36.
    uint32_t s = 12;
    if (bones > 1) s += 4;
    if (format & 0xE0) s += 4;
    if (format & 0x01) s += 12;
    if (format & 0x10) s += 12;
    if (format & 0x02) s += 4;
    return s + 8 * ((format >> 2) & 3);
}

struct Checker {
    const uint8_t* b;
    uint32_t size;
    const char* name;
    char* error;
    size_t errorSize;

    // Returns 0 so that a failed test can leave mdlCheck in one statement; the text is written
    // only when the caller gave a buffer with room.
    int fail(const char* reason) {
        if (error && errorSize) std::snprintf(error, errorSize, "%s: %s", name ? name : "model", reason);
        return 0;
    }
    // offset + bytes lies within the file (64-bit, so no sum wraps).
    bool fits(uint64_t offset, uint64_t bytes) const { return offset <= size && bytes <= size - offset; }
};

// What the checker remembers of the cluster bound last, against which the following draws are
// tested.
struct Cluster {
    uint32_t record;  // file offset, 0 for an empty entry
    uint32_t vertices, stride, bones;
};

}  // namespace

uint16_t mdlRead16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
uint32_t mdlRead32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
ModelFileHeader mdlHeader(const void* file) {
    ModelFileHeader h;
    std::memcpy(&h, file, sizeof h);
    return h;
}

// Tests the magic only and has no length to go by, so a non-null file must already be known to
// hold a whole header.
int mdlIsValid(const void* file) { return file && header(file).magic == MDL_FILE_MAGIC; }

// Sums one instance's parts from the file's counts, with room for one matrix even without nodes
// and one bit per texture rounded up to bytes. With 0 nodes, 9 textures, 2 clusters, 1 group and 1
// morph: 96 + 64 + 2 + 576 + 8 + 2 + 66 + 5 = 819.
uint32_t mdlInstanceSize(const void* file) {
    if (!mdlIsValid(file)) return 96;
    const ModelFileHeader h = header(file);
    const uint32_t n = count16(file, h.nodeTableOffset), t = count16(file, h.textureTableOffset);
    const uint32_t c = count16(file, h.clusterTableOffset), k = count16(file, h.morphTableOffset);
    const uint32_t g = count16(file, h.groupTableOffset);
    return 96 + 64 * n + (n == 0 ? 64 : 0) + ((t + 7) >> 3) + 64 * t + 4 * c + 2 * g + 66 + 5 * k;
}

// Unlike mdlInstanceSize this has no fallback for an invalid file. With 2 nodes, 3 clusters and 1
// material: 96 + 128 + 4 * (3 + 24) + 64 = 396.
uint32_t mdlSharedSize(const void* file) {
    const ModelFileHeader h = header(file);
    const uint32_t n = count16(file, h.nodeTableOffset), m = count16(file, h.materialTableOffset);
    const uint32_t c = count16(file, h.clusterTableOffset);
    return 96 + 64 * n + (n == 0 ? 64 : 0) + 4 * (c + 24 * m) + 64;
}

uint16_t mdlGetNodeCount(const void* file) { return count16(file, header(file).nodeTableOffset); }
uint16_t mdlGetMorphCount(const void* file) { return count16(file, header(file).morphTableOffset); }
uint16_t mdlGetGroupCount(const void* file) { return count16(file, header(file).groupTableOffset); }
uint16_t mdlGetTextureCount(const void* file) { return count16(file, header(file).textureTableOffset); }

// The list follows the 4-byte table head and the 24-byte node records. It points into the file's
// own bytes, so it lasts only as long as they do.
const uint16_t* mdlGetNodeParents(const void* file) {
    const uint32_t table = header(file).nodeTableOffset;
    const uint32_t n = count16(file, table);
    if (n == 0) return rootParent;
    // The check keeps the node table on an even offset, so the list is u16-aligned.
    return reinterpret_cast<const uint16_t*>(at(file, table + 4 + 24 * n));
}

// Returns the position in the table, not the number; a result equal to the texture count means it
// was not found.
uint16_t mdlFindTexture(const void* file, uint16_t number) {
    const uint8_t* table = at(file, header(file).textureTableOffset);
    const uint16_t t = rd16(table);
    auto entry = [&](uint32_t i) { return rd16(table + 2 + 2 * i); };
    if (t < MDL_LINEAR_TEXTURES) {
        for (uint32_t i = 0; i < t; i++)
            if (entry(i) == number) return uint16_t(i);
        return t;
    }
    // The match, if there is one, stays within low up to but not including high. As mid is always
    // below high, the range shrinks at each step. This needs the ascending order mdlCheck
    // enforces.
    uint32_t low = 0, high = t;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const uint16_t e = entry(mid);
        if (e == number) return uint16_t(mid);
        if (number < e) high = mid;
        else low = mid + 1;
    }
    return t;
}

// Builds the node's own matrix, in radians, without applying its parent's. i is not tested against
// the node count, and is ignored when there are no nodes. With rotZ a quarter turn and the other
// angles 0, the first row is about {0, 1, 0, 0}, so x turns to y.
void mdlNodeMatrix(const void* file, uint32_t i, float out[16]) {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint32_t table = header(file).nodeTableOffset;
    if (count16(file, table) == 0) {
        std::memcpy(out, identity, sizeof identity);
        return;
    }
    ModelNodeRecord r;
    std::memcpy(&r, at(file, table + 4 + 24 * i), sizeof r);
    const float cx = std::cos(r.rotX), sx = std::sin(r.rotX), cy = std::cos(r.rotY), sy = std::sin(r.rotY);
    const float cz = std::cos(r.rotZ), sz = std::sin(r.rotZ);
    // RotationX x RotationY x RotationZ, row vectors.
    const float m[16] = {cy * cz, cy * sz, -sy, 0,
                         sx * sy * cz - cx * sz, sx * sy * sz + cx * cz, sx * cy, 0,
                         cx * sy * cz + sx * sz, cx * sy * sz - sx * cz, cx * cy, 0,
                         r.posX, r.posY, r.posZ, 1};
    std::memcpy(out, m, sizeof m);
}

int mdlCheck(const void* bytes, uint32_t size, const char* name, char* error, size_t errorSize) {
    Checker k{static_cast<const uint8_t*>(bytes), size, name, error, errorSize};
    if (!bytes || size < sizeof(ModelFileHeader)) return k.fail("shorter than its header");
    const ModelFileHeader h = header(bytes);
    if (h.magic != MDL_FILE_MAGIC) return k.fail("not a model file");
    const uint32_t tables[9] = {h.nodeTableOffset, h.materialTableOffset, h.textureTableOffset,
                                h.clusterTableOffset, h.indexDataOffset, h.commandOffset,
                                h.morphTableOffset, h.boundOffset, h.groupTableOffset};
    for (uint32_t t : tables) {
        // Four bytes at each offset make it valid to read the table's leading count before the
        // table's full length is known.
        if (t == 0 || !k.fits(t, 4)) return k.fail("a table offset is 0 or past the end");
        if (t & 1) return k.fail("a table at an odd offset");
    }

    const uint32_t n = rd16(k.b + h.nodeTableOffset);
    if (n > uint32_t(MDL_MAX_NODES)) return k.fail("more than 128 nodes");
    // Each node takes 26 bytes, a 24-byte record and a u16 parent, so 3 nodes need 4 + 78 = 82
    // bytes.
    if (!k.fits(h.nodeTableOffset, 4 + 26ull * n)) return k.fail("node table past the end");
    // Node 0 can only be a root, since any parent index is at least 0 and so not earlier.
    for (uint32_t i = 0; i < n; i++) {
        const uint16_t p = rd16(k.b + h.nodeTableOffset + 4 + 24 * n + 2 * i);
        // Parents come before their children, so no walk up the tree can loop.
        if (p != NO_PARENT && p >= i) return k.fail("a node's parent is not an earlier node");
    }

    const uint32_t m = rd16(k.b + h.materialTableOffset);
    if (!k.fits(h.materialTableOffset, 4 + 24ull * m)) return k.fail("material table past the end");

    const uint32_t t = rd16(k.b + h.textureTableOffset);
    if (!k.fits(h.textureTableOffset, 2 + 2ull * t)) return k.fail("texture table past the end");
    // Strictly ascending, so a duplicate fails too; the binary search in mdlFindTexture depends on
    // it.
    for (uint32_t i = 1; i < t; i++)
        if (rd16(k.b + h.textureTableOffset + 2 + 2 * i) <= rd16(k.b + h.textureTableOffset + 2 * i))
            return k.fail("texture numbers not ascending");

    const uint32_t c = rd16(k.b + h.clusterTableOffset);
    if (!k.fits(h.clusterTableOffset, 4 + 4ull * c)) return k.fail("cluster table past the end");
    const uint16_t morphs = rd16(k.b + h.morphTableOffset);
    for (uint32_t i = 0; i < c; i++) {
        // Entries count from the start of the cluster table, not of the file. Further down, a
        // morph list counts from its cluster record, and an entry's index list and deltas count
        // from that morph list.
        const uint64_t rec = uint64_t(h.clusterTableOffset) + rd32(k.b + h.clusterTableOffset + 4 + 4 * i);
        if (!k.fits(rec, 8)) return k.fail("a cluster past the end");
        const uint32_t r = uint32_t(rec);
        const uint32_t vertices = rd16(k.b + r), stride = k.b[r + 2];
        // Stride 0 marks an empty cluster. It may stand in the table with the rest unchecked,
        // because a command that binds it is refused below.
        if (stride == 0) continue;
        if (!k.fits(rec + 8, uint64_t(stride) * vertices)) return k.fail("a cluster's vertices past the end");
        const uint32_t list = rd32(k.b + r + 4);
        if (list == 0) continue;
        const uint64_t l = rec + list;
        if (!k.fits(l, 4)) return k.fail("a morph list past the end");
        const uint32_t entries = rd16(k.b + l);
        if (!k.fits(l + 4, 12ull * entries)) return k.fail("a morph list past the end");
        for (uint32_t e = 0; e < entries; e++) {
            const uint8_t* en = k.b + l + 4 + 12 * e;
            const uint32_t target = rd16(en), deltas = rd16(en + 2);
            if (target >= morphs) return k.fail("a morph entry names no morph target");
            if (deltas > vertices) return k.fail("a morph entry of more deltas than vertices");
            if (!k.fits(l + rd32(en + 8), 12ull * deltas)) return k.fail("morph deltas past the end");
            // With a delta for every vertex no index list is needed, so its offset is not looked
            // at.
            if (deltas == vertices) continue;
            const uint64_t ix = l + rd32(en + 4);
            if (!k.fits(ix, 2ull * deltas)) return k.fail("a morph index list past the end");
            for (uint32_t d = 0; d < deltas; d++)
                if (rd16(k.b + ix + 2 * d) >= vertices) return k.fail("a morph index past its cluster");
        }
    }

    const uint32_t indices = rd16(k.b + h.indexDataOffset);
    if (!k.fits(h.indexDataOffset, 2 + 2ull * indices)) return k.fail("index data past the end");
    const uint32_t groups = rd16(k.b + h.groupTableOffset);

    // The command stream, as the draw path walks it.
    uint64_t pc = h.commandOffset;
    // cursor is the next unread index: draws carry no start of their own and take consecutive
    // runs. palette stays in force across cluster changes, and being 0 at first it makes a skinned
    // draw fail when no palette came before it.
    uint32_t cursor = 0, palette = 0;
    bool bound = false;
    Cluster cl{};
    for (;;) {
        if (!k.fits(pc, 4)) return k.fail("commands run past the end");
        const uint8_t* cmd = k.b + pc;
        const uint8_t op = cmd[0];
        // An opcode above the last known one ends the stream just as the end command does; it is
        // not an error.
        if (op == OP_END || op > MDL_LAST_OPCODE) break;
        uint64_t len = mdlCommandLength[op];
        // Three bytes and one per bone, rounded up to a multiple of 4: 1 bone gives 4 bytes, 2 to
        // 5 give 8, 6 give 12.
        if (op == OP_PALETTE) len = 4 + ((uint32_t(cmd[2]) + 2) & ~3u);
        if (!k.fits(pc, len)) return k.fail("a command past the end");
        switch (op) {
        case OP_MATERIAL:
            if (rd16(cmd + 2) >= m) return k.fail("a command names a material past the table");
            break;
        case OP_TEXTURE:
        case OP_DETAIL:
            if (rd16(cmd + 2) >= t) return k.fail("a command names a texture past the table");
            break;
        case OP_PALETTE:
            palette = cmd[2];
            if (palette > uint32_t(MDL_MAX_PALETTE)) return k.fail("more than 19 bones in a palette");
            for (uint32_t i = 0; i < palette; i++)
                if (cmd[3 + i] >= (n ? n : 1)) return k.fail("a palette bone past the nodes");
            break;
        case OP_CLUSTER: {
            const uint32_t i = rd16(cmd + 2);
            if (i >= c) return k.fail("a command names a cluster past the table");
            const uint32_t r = h.clusterTableOffset + rd32(k.b + h.clusterTableOffset + 4 + 4 * i);
            cl = {r, rd16(k.b + r), k.b[r + 2], uint32_t(k.b[r + 3] & 15)};
            if (cl.stride == 0) return k.fail("a command binds an empty cluster");
            bound = true;
            break;
        }
        case OP_GROUP:
            if (rd16(cmd + 2) > groups) return k.fail("a command names a group past the table");
            break;
        case OP_STRIP:
        case OP_LIST:
        case OP_FAN: {
            if (!bound) return k.fail("a draw before any cluster");
            const uint8_t format = cmd[1];
            const uint32_t count = rd16(cmd + 2);
            // Strips count indices, lists count triangles and fans count triangles sharing a first
            // vertex: a count of 4 uses 4, 12 or 6 indices.
            const uint32_t used = op == OP_STRIP ? count : op == OP_LIST ? 3 * count : count + 2;
            const uint32_t lo = rd16(cmd + 4), span = rd16(cmd + 6);
            // This and the vertex range test come before the bone loop below, and keep its reads
            // inside the cluster's vertices.
            if (vertexBytes(format, cl.bones) > cl.stride) return k.fail("a draw's vertex format is wider than its cluster");
            if (uint64_t(lo) + span > cl.vertices) return k.fail("a draw's vertex range past its cluster");
            if (uint64_t(cursor) + used > indices) return k.fail("a draw's indices past the index data");
            for (uint32_t i = 0; i < used; i++) {
                const uint32_t v = rd16(k.b + h.indexDataOffset + 2 + 2 * (cursor + i));
                if (v < lo || v >= lo + span) return k.fail("an index outside its draw's vertex range");
            }
            if (format & 0xE0) {
                // Packed bone indices name palette entries: one past it reads a constant no bone owns.
                const uint32_t off = 12 + (cl.bones > 1 ? 4 : 0);
                // Bones per vertex limited to 1 to 4, with 0 taken as 1. For 2 bones, bytes 2 and
                // 1 are tested and the others ignored.
                const uint32_t per = cl.bones < 4 ? (cl.bones ? cl.bones : 1) : 4;
                // Component j of a packed colour (x, y, z, w) is byte 2, 1, 0, 3.
                static const uint8_t kByteOf[4] = {2, 1, 0, 3};
                for (uint32_t v = lo; v < lo + span; v++)
                    for (uint32_t j = 0; j < per; j++)
                        if (k.b[cl.record + 8 + cl.stride * v + off + kByteOf[j]] >= palette)
                            return k.fail("a vertex bone past its palette");
            }
            cursor += used;
            break;
        }
        default:
            break;
        }
        // Every length is at least 4, so the walk moves on each time and must reach an end or the
        // file's limit.
        pc += len;
    }

    const uint8_t kind = k.b[h.boundOffset];
    if ((kind == BOUND_BOX || kind == BOUND_SPHERE) && !k.fits(h.boundOffset, 28)) return k.fail("bound past the end");
    if (kind == BOUND_HULL) {
        // The table test vouched for 4 bytes only, and the point count lies at +4, so the 8-byte
        // head has to fit before it is read. Kinds other than box, sphere and hull pass without a
        // length test.
        if (!k.fits(h.boundOffset, 8)) return k.fail("bound past the end");
        if (!k.fits(h.boundOffset, 8 + 16ull * rd16(k.b + h.boundOffset + 4))) return k.fail("hull points past the end");
    }
    return 1;
}
