/*
 * Parses packs, models, textures and camera clips back from their bytes and measures them against
 * fixed expectations, collecting problem lines and a check count in one report. An archive is
 * split into entries, each entry is unpacked, and the resulting map of files goes to
 * c3dCheckFiles, which drives one Checker. The readers return false with a message at the first
 * thing that does not fit, while the Checker notes a fault and mostly carries on. Order matters
 * there: textures fill the set of numbers that models are tested against, and stands leave boxes
 * that the camera clips are tested against. The text archive is compared byte for byte with files
 * already unpacked.
 */
#include "check3d.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "clipwrite.h"
#include "content3d.h"
#include "match/camera/fixedpoints.h"
#include "runtime/object.h"
#include "match/scenes/camera/campoints.h"
#include "mdlwrite.h"
#include "motionrig.h"
#include "texwrite.h"

namespace {

// Copies a value out of the bytes if it lies wholly inside them; on false v keeps what it held, so
// callers that ignore the result rely on the value they set beforehand.
template <typename T>
bool get(const uint8_t* d, size_t size, size_t at, T& v) {
    // Tested by subtraction so a huge offset cannot wrap the sum: with size 10 and at 8 a four
    // byte read is refused because 4 > 2. The first half must come first, or size - at would
    // itself wrap.
    if (at > size || sizeof(T) > size - at) return false;
    // Offsets in these files need not be aligned for T, so the bytes are copied rather than read
    // through a cast pointer.
    std::memcpy(&v, d + at, sizeof(T));
    return true;
}

// Always returns false, so a reader can set its message and leave in one return statement.
bool bad(std::string& error, const std::string& line) {
    error = line;
    return false;
}

// ---- expectations, one row per family ---------------------------------

struct Expect {
    const char* family;      // the name prefix of the ids it holds
    int levels;              // model files in the pack
    int nodes;               // node count
    int minTris, maxTris;    // at the top level
    uint8_t format;          // every draw's vertex format
    int materials;           // count
    uint8_t lighting;        // kind of every material
    uint8_t boundKind;
    int culling;             // -1: any
    bool tiled;              // texture coordinates may run past 0..1
};
// A row is found by comparing its family with the start of an id's name, and a later matching row
// replaces an earlier one, so no family may be the beginning of another. An id of kind person or
// model without a row is reported.
const Expect kExpect[] = {
    {"person", 3, RIG_JOINTS, 200, 800, MDLW_SKINNED_LIT, 2, MDLW_LIT, MDLW_BOX, -1, false},
    {"ball", 1, 1, 80, 320, MDLW_RIGID_LIT, 1, MDLW_SPECULAR, MDLW_SPHERE, -1, false},
    {"goal", 1, 1, 50, 2000, MDLW_RIGID_LIT, 1, MDLW_LIT, MDLW_BOX, -1, false},
    {"pitch", 1, 1, 36, 4000, MDLW_RIGID_LIT, 3, MDLW_LIT, MDLW_BOX, 1, true},
    {"stands", 1, 1, 40, 4000, MDLW_UNLIT, 1, MDLW_UNLIT_KIND, MDLW_BOX, 1, true},
};
// Largest difference allowed on any single axis, not a distance.
constexpr float kJointTolerance = 0.01f;
constexpr float kHeadTolerance = 0.5f;  // engine units: the head is built about its point
// How much farther a vertex may lie from its own bone than from the nearest
// (a shoulder's skin lies on the collar bone too): 30 rig units.
constexpr float kBoneSlack = 30.0f * RIG_ENGINE_SCALE;
// Compared for equality, so the writer must store exactly this number.
constexpr float kBallSpecular = 16.0f;
constexpr int kMinPathGroups = 32;
// 64u << 20 is 67,108,864; a stated size of exactly that still passes.
constexpr uint32_t kMaxUnpacked = 64u << 20;  // bytes
// Both ends are allowed: clips of exactly 60 or 240 frames pass.
constexpr float kMinClipFrames = 60.0f, kMaxClipFrames = 240.0f;

// Pitch points on a marking and off them (x, z).
struct Mark {
    // Height is left out because the marks are tested from straight above, by x and z alone.
    float x, z;
    bool line;
    const char* name;
};
// Both kinds are needed: the true rows catch a missing line, the false ones catch line triangles
// spilling over the grass. Some points sit off the axes so that a curve is tested too: (2060,
// 1125) is about 2347 from the centre, and the corner arc's point is 181 in on both axes, about
// 256 from the corner.
const Mark kMarks[] = {
    {0, C3D_TOUCH_Z, true, "touch line at halfway"},
    {-6000, -C3D_TOUCH_Z, true, "touch line"},
    {C3D_GOAL_LINE_X, 4000, true, "goal line"},
    {-C3D_GOAL_LINE_X, -7000, true, "goal line"},
    {0, 5000, true, "halfway line"},
    {C3D_CIRCLE_R, 0, true, "centre circle"},
    {2060, 1125, true, "centre circle"},
    {0, -C3D_CIRCLE_R, true, "centre circle"},
    {0, 0, true, "centre spot"},
    {C3D_PENALTY_AREA_X, 3000, true, "penalty area front"},
    {-11000, -C3D_PENALTY_AREA_Z, true, "penalty area side"},
    {C3D_GOAL_LINE_X - C3D_GOAL_AREA_DEPTH, 1000, true, "goal area front"},
    {C3D_PENALTY_SPOT_X, 0, true, "penalty spot"},
    {-C3D_PENALTY_SPOT_X, 0, true, "penalty spot"},
    {C3D_PENALTY_SPOT_X - C3D_CIRCLE_R, 0, true, "penalty arc"},
    {C3D_GOAL_LINE_X - 181, C3D_TOUCH_Z - 181, true, "corner arc"},
    {5000, 3000, false, "open grass"},
    {C3D_PENALTY_AREA_X + 200, 3000, false, "inside the penalty area"},
    {1000, 1000, false, "inside the centre circle"},
    {C3D_GOAL_LINE_X + 300, 0, false, "behind the goal line"},
    {2000, C3D_TOUCH_Z + 200, false, "beside the touch line"},
};

// ---- readers ----------------------------------------------------------

bool readClusters(const uint8_t* d, size_t n, uint32_t at, const std::vector<C3dReadDraw>& draws, C3dReadModel& m,
                  std::string& e) {
    // The table is a 16 bit count, then from byte 4 one 32 bit offset per cluster, counted from
    // the table's own start. Each cluster opens with an 8 byte head of vertex count, stride and
    // bone count.
    uint16_t count = 0;
    if (!get(d, n, at, count)) return bad(e, "cluster table past the end");
    m.clusters.resize(count);
    for (uint16_t c = 0; c < count; c++) {
        uint32_t rel = 0;
        uint16_t verts = 0;
        uint8_t stride = 0, bones = 0;
        if (!get(d, n, at + 4 + 4u * c, rel) || !get(d, n, size_t(at) + rel, verts) ||
            !get(d, n, size_t(at) + rel + 2, stride) || !get(d, n, size_t(at) + rel + 3, bones))
            return bad(e, "cluster " + std::to_string(c) + " past the end");
        // The cluster does not state its vertex format here, so it is taken from the draws that
        // use it; the last such draw wins, and a cluster no draw uses is read as format 0. This is
        // why the command stream has to be read before the clusters.
        uint8_t format = 0;
        for (const C3dReadDraw& dr : draws)
            if (dr.cluster == c) format = dr.format;
        // Only the low four bits hold the number of bones blended per vertex.
        const int b = bones & 15;
        // The fields below are placed by format and bone count, so a stride that disagrees would
        // make each of them read the wrong bytes.
        if (stride != mdlwStride(format, b))
            return bad(e, "cluster " + std::to_string(c) + " stride " + std::to_string(stride) + " does not fit format " +
                              std::to_string(format));
        // The vertices start right after the 8 byte head.
        const size_t base = size_t(at) + rel + 8;
        if (base > n || size_t(stride) * verts > n - base) return bad(e, "cluster " + std::to_string(c) + " vertices past the end");
        for (uint16_t v = 0; v < verts; v++) {
            const uint8_t* p = d + base + size_t(stride) * v;
            C3dReadVertex x{};
            // Walks through the vertex: each field present moves it on by its size, so the order
            // of these tests is the order of the fields in the file.
            size_t o = 0;
            std::memcpy(x.pos, p, 12);
            o = 12;
            if (b > 1) {
                x.weight[0] = p[o + 2];  // a packed colour's x and y
                x.weight[1] = p[o + 1];
                o += 4;
            } else {
                // A vertex without stored weights belongs wholly to its first bone, which keeps
                // the rule that the two weights sum to 255 true for it as well.
                x.weight[0] = 255;
            }
            // The bone numbers are packed like the weights, first in byte 2 and second in byte 1.
            // The same format bits make the command reader demand a palette before a draw.
            if (format & 0xE0) {
                x.bone[0] = p[o + 2];
                x.bone[1] = p[o + 1];
                o += 4;
            }
            if (format & MDLW_F_NORMAL) {
                std::memcpy(x.normal, p + o, 12);
                o += 12;
            }
            // Twelve bytes that are stepped over and not kept; without the step the colour and
            // texture coordinates would be read too early.
            if (format & 0x10) o += 12;
            if (format & MDLW_F_COLOUR) {
                std::memcpy(&x.colour, p + o, 4);
                o += 4;
            }
            // Any nonzero value in these two bits means texture coordinates, of which the first
            // pair is kept. Nothing after it needs skipping, since the next vertex is found by the
            // stride.
            if ((format >> 2) & 3) std::memcpy(x.uv, p + o, 8);
            m.clusters[c].push_back(x);
        }
    }
    return true;
}

// Every eye the match's cameras take: the scene cameras' points and the
// fixed points of the stand, goal-end and touchline views.
struct Eye {
    float pos[3];
    std::string name;
};
// Gathers both point tables into one list, each eye carrying a name that ends up in the problem
// line.
std::vector<Eye> cameraEyes() {
    std::vector<Eye> eyes;
    for (int i = 0; i < CAM_POINTS; i++) {
        const CamPoint& p = CameraPointTable[i];
        eyes.push_back({{float(p.x), float(p.y), float(p.z)}, "scene camera point " + std::to_string(i)});
    }
    for (uint32_t i = 0; i < CAM_FIXED_POINTS; i++) {
        Eye e{{}, "fixed camera point " + std::to_string(i)};
        camFixedPoint(i, e.pos);
        eyes.push_back(e);
    }
    return eyes;
}

// The faces count as inside, so with no slack a point lying exactly on the box is still in it.
bool inBox(const float p[3], const float lo[3], const float hi[3], float slack) {
    for (int k = 0; k < 3; k++)
        if (p[k] < lo[k] - slack || p[k] > hi[k] + slack) return false;
    return true;
}

}  // namespace

// The lists in m are appended to, so the caller must pass a fresh one. After a false return it
// holds whatever was read up to that point and must not be used.
bool c3dReadModel(const PackBytes& f, C3dReadModel& m, std::string& e) {
    const uint8_t* d = f.data();
    const size_t n = f.size();
    uint32_t h[10];
    // The header is ten 32 bit words: the magic, then nine offsets to nodes, materials, textures,
    // clusters, index data, commands, morphs, bound and groups, in that order.
    if (n < 40) return bad(e, "shorter than its header");
    std::memcpy(h, d, 40);
    if (h[0] != MDLW_MAGIC) return bad(e, "not a model file");
    // This only proves that each table starts inside the file; each table's length is tested where
    // it is read.
    for (int i = 1; i < 10; i++)
        if (h[i] == 0 || h[i] >= n) return bad(e, "header offset " + std::to_string(i) + " is 0 or past the end");
    // nodes
    if (!get(d, n, h[1], m.nodeCount) || m.nodeCount > MDLW_MAX_NODES) return bad(e, "node count past 128");
    // A node takes 26 bytes, but in two runs: first 24 bytes of floats for every node, then a 16
    // bit parent for every node. Three nodes need 4 + 78 bytes.
    if (size_t(h[1]) + 4 + 26u * m.nodeCount > n) return bad(e, "node table past the end");
    m.nodes.resize(size_t(m.nodeCount) * 6);
    // Skipped for no nodes, when the vector's data pointer may be null.
    if (m.nodeCount) std::memcpy(m.nodes.data(), d + h[1] + 4, 24u * m.nodeCount);
    for (uint16_t i = 0; i < m.nodeCount; i++) {
        uint16_t p = 0xFFFF;
        get(d, n, h[1] + 4 + 24u * m.nodeCount + 2u * i, p);
        // 0xFFFF marks a node without a parent. Any other parent must have a lower number, so a
        // single pass in table order meets each parent before its children and no loop can form.
        if (p != 0xFFFF && p >= i) return bad(e, "node " + std::to_string(i) + " has a parent after it");
        m.parents.push_back(p);
    }
    // materials
    uint16_t mats = 0;
    // Records are 24 bytes, of which three fields are kept: the lighting kind at byte 0, the
    // diffuse colour at 8 and the specular exponent at 16.
    if (!get(d, n, h[2], mats) || size_t(h[2]) + 4 + 24u * mats > n) return bad(e, "material table past the end");
    for (uint16_t i = 0; i < mats; i++) {
        m.materialKinds.push_back(d[h[2] + 4 + 24u * i]);
        float x;
        std::memcpy(&x, d + h[2] + 4 + 24u * i + 16, 4);
        m.exponents.push_back(x);
        uint32_t c;
        std::memcpy(&c, d + h[2] + 4 + 24u * i + 8, 4);
        m.diffuse.push_back(c);
    }
    // texture numbers, strictly ascending
    uint16_t texCount = 0;
    // Unlike the node and material tables, the entries follow the 16 bit count directly, without
    // padding to byte 4.
    if (!get(d, n, h[3], texCount) || size_t(h[3]) + 2 + 2u * texCount > n) return bad(e, "texture table past the end");
    for (uint16_t i = 0; i < texCount; i++) {
        uint16_t t = 0;
        get(d, n, h[3] + 2 + 2u * i, t);
        // Being strict, this also refuses the same number twice.
        if (!m.textures.empty() && t <= m.textures.back()) return bad(e, "texture numbers not ascending");
        m.textures.push_back(t);
    }
    // index data
    uint16_t indexCount = 0;
    if (!get(d, n, h[5], indexCount) || size_t(h[5]) + 2 + 2u * indexCount > n) return bad(e, "index data past the end");
    // commands
    size_t at = h[6], used = 0;
    // The commands work as a running state: a draw takes whichever material, texture and cluster
    // were set last. Material and texture start at entry 0, while 0xFFFF marks that no cluster has
    // been chosen.
    uint16_t material = 0, texture = 0, cluster = 0xFFFF;
    // Size of the latest palette; 0 until one is set, which is how a skinned draw without one is
    // found.
    size_t palette = 0;
    // Set by a cull box and cleared by the next draw, so the box applies to that one draw only.
    bool boxed = false;
    uint16_t clusterCount = 0;
    if (!get(d, n, h[4], clusterCount)) return bad(e, "cluster table past the end");
    // Every command is at least four bytes long, so the loop always moves forward and ends at an
    // end command, at the end of the data or at an error.
    for (;;) {
        uint8_t op = 0;
        if (!get(d, n, at, op)) return bad(e, "command stream runs past the end");
        // An opcode above 18 ends the stream like the end command does, without an error.
        if (op == MDLW_OP_END || op > 18) break;
        // Stays 0 if the argument lies past the end; the commands that need more bytes test for
        // them themselves.
        uint16_t arg = 0;
        get(d, n, at + 2, arg);
        size_t len = 4;
        switch (op) {
        case MDLW_OP_MATERIAL:
            if (arg >= mats) return bad(e, "material " + std::to_string(arg) + " past the table");
            material = arg;
            break;
        case MDLW_OP_TEXTURE:
            if (arg >= texCount) return bad(e, "texture " + std::to_string(arg) + " past the table");
            texture = arg;
            break;
        case MDLW_OP_PALETTE: {
            // The count is a single byte. When it lies past the end, byte 0 is read in its place
            // to stay inside the data, and the length test below then refuses the palette.
            const uint8_t count = d[at + 2 < n ? at + 2 : 0];
            // Three bytes of head and one per bone, rounded up to a multiple of four: one bone
            // gives 4, two give 8, five still give 8 and six give 12.
            len = 4 + ((size_t(count) + 2) & ~size_t(3));
            if (count > MDLW_MAX_PALETTE) return bad(e, "a palette of more than 19 bones");
            if (at + 3 + count > n) return bad(e, "palette past the end");
            for (uint8_t i = 0; i < count; i++)
                if (d[at + 3 + i] >= m.nodeCount) return bad(e, "palette bone past the nodes");
            palette = count;
            break;
        }
        case MDLW_OP_CLUSTER:
            if (arg >= clusterCount) return bad(e, "cluster " + std::to_string(arg) + " past the table");
            cluster = arg;
            break;
        // The box itself is stepped over; only the fact that the next draw has one is kept.
        case MDLW_OP_CULLBOX: len = 28; boxed = true; break;
        case 6: len = 20; break;
        case 7: len = 12; return bad(e, "a strip where lists are written");
        // A draw is 8 bytes: opcode, vertex format, triangle count, lowest index and the number of
        // vertices its indices span.
        case 8: case 9: {
            if (op == 9) return bad(e, "a fan where lists are written");
            uint8_t format = 0;
            uint16_t tris = 0, minIndex = 0, verts = 0;
            if (!get(d, n, at + 1, format) || !get(d, n, at + 4, minIndex) || !get(d, n, at + 6, verts))
                return bad(e, "draw past the end");
            tris = arg;
            len = 8;
            if (cluster == 0xFFFF) return bad(e, "a draw before any cluster");
            // Draws do not say where their indices begin; each continues where the one before
            // stopped. With 30 indices in all and 24 used, a draw of 2 triangles fits and one of 3
            // does not.
            if (used + 3u * tris > indexCount) return bad(e, "a draw past the index data");
            C3dReadDraw dr{material, texture, cluster, format, boxed, {}};
            for (size_t i = 0; i < 3u * tris; i++) {
                uint16_t ix = 0;
                get(d, n, h[5] + 2 + 2 * (used + i), ix);
                // The range runs from the lowest index up to but not including lowest plus count:
                // with 10 and 4, the indices 10 to 13 pass.
                if (ix < minIndex || ix >= size_t(minIndex) + verts) return bad(e, "an index outside its draw's range");
                dr.indices.push_back(ix);
            }
            if ((format & 0xE0) && palette == 0) return bad(e, "a skinned draw without a palette");
            // Must advance by the full draw, or every later draw would read the wrong triangles.
            used += 3u * tris;
            m.triangles += tris;
            m.draws.push_back(dr);
            boxed = false;
            break;
        }
        case 14: len = 8; break;
        case MDLW_OP_CULLING: m.culling = d[at + 2 < n ? at + 2 : 0]; break;
        default: break;
        }
        at += len;
    }
    // Only possible now that the draws are known, since they supply the vertex formats.
    if (!readClusters(d, n, h[4], m.draws, m, e)) return false;
    // A draw's own range was tested before the clusters' sizes were known, so its indices are
    // tested again here. The checks that follow index the vertices without testing.
    for (const C3dReadDraw& dr : m.draws) {
        const auto& cl = m.clusters[dr.cluster];
        for (uint16_t ix : dr.indices)
            if (ix >= cl.size()) return bad(e, "an index past its cluster");
    }
    // bound
    if (!get(d, n, h[8], m.boundKind) || size_t(h[8]) + 28 > n) return bad(e, "bound past the end");
    // A sphere is four floats, its centre and radius; a box is six, the low corner and then the
    // high one. The 28 bytes tested above cover the larger case, and a sphere's record must have
    // them too.
    std::memcpy(m.bound, d + h[8] + 4, m.boundKind == MDLW_SPHERE ? 16 : 24);
    if (!get(d, n, h[7], m.morphs) || !get(d, n, h[9], m.groups)) return bad(e, "morph or group table past the end");
    return true;
}

// Decodes all four texel formats to one 32 bit colour per texel, so that checks need not know the
// format. The pixels are appended, so t must come in fresh.
bool c3dReadTexture(const uint8_t* d, size_t n, C3dReadTexture& t, std::string& e) {
    uint32_t magic = 0, size = 0;
    uint16_t texelAt = 0, paletteAt = 0, w = 0, h = 0;
    // The 64 bytes required here are what lets the format and layout bytes be read directly below.
    if (!get(d, n, 0, magic) || n < 64 || magic != TEXW_MAGIC) return bad(e, "not a game texture");
    get(d, n, 8, size);
    get(d, n, 12, t.number);
    get(d, n, 16, texelAt);
    get(d, n, 18, paletteAt);
    get(d, n, 20, w);
    get(d, n, 22, h);
    t.width = w;
    t.height = h;
    t.format = d[25];
    // The stated size is held to the block first, and texels and palette are then held to the
    // stated size, so both lie inside the data.
    if (size > n) return bad(e, "texture " + std::to_string(t.number) + " longer than its block");
    if (!w || !h) return bad(e, "texture " + std::to_string(t.number) + " of no size");
    if (d[60]) return bad(e, "texture " + std::to_string(t.number) + " in a layout not written here");
    size_t row;
    switch (t.format) {
    case TEXW_RGBA32: row = 4u * w; break;
    case TEXW_RGBA16: row = 2u * w; break;
    case TEXW_INDEX8: row = w; break;
    // Two texels share a byte and an odd width is rounded up: 5 texels take 3 bytes.
    case TEXW_INDEX4: row = (w + 1u) / 2; break;
    default: return bad(e, "texture " + std::to_string(t.number) + " of format " + std::to_string(t.format));
    }
    const bool paletted = t.format == TEXW_INDEX8 || t.format == TEXW_INDEX4;
    const size_t colours = t.format == TEXW_INDEX8 ? 256 : 16;
    // An offset of 0 counts as missing, as it would point at the header.
    if (!texelAt || size_t(texelAt) + row * h > size) return bad(e, "texture " + std::to_string(t.number) + " texels past its end");
    if (paletted && (!paletteAt || size_t(paletteAt) + 4 * colours > size))
        return bad(e, "texture " + std::to_string(t.number) + " palette missing or past its end");
    const uint8_t* px = d + texelAt;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t* r = px + row * size_t(y);
            uint32_t c = 0;
            if (t.format == TEXW_RGBA32) std::memcpy(&c, r + 4 * x, 4);
            else if (t.format == TEXW_RGBA16) {
                uint16_t v;
                std::memcpy(&v, r + 2 * x, 2);
                // Widens five bits to eight by repeating the top bits below, so the ends of the
                // range are kept: 31 becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132 and 0 stays
                // 0.
                auto f = [](int bits) { return uint32_t((bits << 3) | (bits >> 2)); };
                c = texwColour(uint8_t(f(v & 31)), uint8_t(f((v >> 5) & 31)), uint8_t(f((v >> 10) & 31)), v & 0x8000 ? 128 : 0);
            } else {
                // The left texel of a pair is in the low half of the byte: texel 5 is the high
                // four bits of byte 2.
                const int i = t.format == TEXW_INDEX8 ? r[x] : (r[x / 2] >> (4 * (x & 1))) & 15;
                // The 256 colour palette is stored in another order than its indices and needs the
                // mapping; the 16 colour one is read straight.
                const int slot = t.format == TEXW_INDEX8 ? texwPaletteSlot(i) : i;
                std::memcpy(&c, d + paletteAt + 4 * slot, 4);
            }
            // Pushed row by row from the top of the data, so texel (x, y) ends up at y * width +
            // x.
            t.rgba.push_back(c);
        }
    return true;
}

// Reads the head, then the key times, then the key records, keeping an eye and a forward direction
// for each record. The lists in c are appended to.
bool c3dReadClip(const uint8_t* d, size_t n, C3dReadClip& c, std::string& e) {
    uint32_t magic = 0, flags = 0, table = 0, mask = 0, count = 0;
    uint16_t recordSize = 0;
    if (!get(d, n, 0, magic) || magic != CLIPW_MAGIC) return bad(e, "not a camera clip");
    get(d, n, 4, flags);
    if (flags & 2) return bad(e, "a compact clip, not written here");
    if (!get(d, n, 8, c.duration) || !get(d, n, 14, recordSize) || !get(d, n, 16, table) || !get(d, n, 20, mask))
        return bad(e, "clip head past the end");
    // A record holds the floats of just those channels whose bits are set in the mask, so its size
    // follows from the mask and is worked out again here for comparison.
    int expected = 0;
    for (int ch = 0; ch < CLIPW_CHANNELS; ch++)
        if (mask & (1u << ch)) expected += 4 * clipwChannelFloats(ch);
    if (recordSize != expected) return bad(e, "key record size does not fit the channel mask");
    if (!(mask & CLIPW_POS) || !(mask & CLIPW_ORIENT)) return bad(e, "a clip that moves no eye");
    if (!get(d, n, table, count) || count == 0 || count > 1000) return bad(e, "key table past the end");
    // The count and the end times come first. There is one record more than there are times,
    // because the starting key has no end time: 3 times go with 4 records.
    const size_t records = size_t(table) + 4 + 4 * size_t(count);
    if (records + size_t(recordSize) * (count + 1) > n) return bad(e, "key records past the end");
    float last = 0;
    for (uint32_t k = 0; k < count; k++) {
        float t = 0;
        get(d, n, table + 4 + 4 * k, t);
        // Written as a negation so that a time that is not a number fails too. As last starts at
        // 0, the first time must be above 0.
        if (!(t > last)) return bad(e, "key end times not ascending");
        last = t;
    }
    if (last != c.duration) return bad(e, "duration is not the last end time");
    for (uint32_t k = 0; k <= count; k++) {
        const uint8_t* r = d + records + size_t(recordSize) * k;
        // Orientation comes first in a record, as four floats, and the eye's position follows at
        // byte 16; this is why both channels were demanded above.
        float q[4], p[3];
        std::memcpy(q, r, 16);
        std::memcpy(p, r + 16, 12);
        // The view matrix's third column is the camera's forward axis.
        const float fwd[3] = {2 * (q[0] * q[2] - q[1] * q[3]), 2 * (q[1] * q[2] + q[0] * q[3]),
                              1 - 2 * (q[0] * q[0] + q[1] * q[1])};
        // Eyes and forwards are pushed together, so the same index in both lists is the same key.
        c.eyes.push_back({p[0], p[1], p[2]});
        c.forwards.push_back({fwd[0], fwd[1], fwd[2]});
    }
    return true;
}

// Splits a pack into copies of its blocks, in table order. The pack begins with the block count
// and the offset of a table of block offsets, all counted from the pack's start.
bool c3dReadPack(const PackBytes& pack, std::vector<PackBytes>& blocks, std::string& e) {
    const uint8_t* d = pack.data();
    const size_t n = pack.size();
    uint32_t count = 0, table = 0;
    if (!get(d, n, 0, count) || !get(d, n, 4, table) || count > 4096 || size_t(table) + 4 * size_t(count) > n)
        return bad(e, "pack table past the end");
    std::vector<uint32_t> at(count);
    for (uint32_t i = 0; i < count; i++) get(d, n, table + 4 * i, at[i]);
    for (uint32_t i = 0; i < count; i++) {
        if (at[i] >= n) return bad(e, "pack block " + std::to_string(i) + " past the end");
        // The table gives no lengths, so a block runs to the nearest higher offset, or to the
        // pack's end. With offsets 64, 192, 128 in 256 bytes, the blocks are 64 to 128, 192 to 256
        // and 128 to 192. Entries with equal offsets get the same bytes, and padding before the
        // next block is included.
        uint32_t end = uint32_t(n);
        for (uint32_t o : at)
            if (o > at[i] && o < end) end = o;
        blocks.emplace_back(pack.begin() + at[i], pack.begin() + end);
    }
    return true;
}

namespace {

// Holds the report and what one kind of file must leave for another. The methods for each family
// expect a model that c3dReadModel accepted, since they follow its indices unchecked.
struct Checker {
    C3dReport r;
    std::set<uint16_t> textures;  // numbers present
    // Low and high corner for each stand draw, filled by stands() and read by eyeClear().
    std::vector<std::pair<std::array<float, 3>, std::array<float, 3>>> standBoxes;

    void fault(const std::string& what, const std::string& line) { r.problems.push_back(what + ": " + line); }
    // Counts the check whether or not it passes and hands the result back, so a caller can stop
    // when going on would be pointless or out of range.
    bool expect(bool ok, const std::string& what, const std::string& line) {
        r.checks++;
        if (!ok) fault(what, line);
        return ok;
    }

    // The checks shared by all families, run before the family's own. A wrong count is reported
    // but does not stop the rest, so later code must not take the expected counts for granted.
    void model(const std::string& what, const Expect& x, const C3dReadModel& m, int level) {
        r.models++;
        expect(m.nodeCount == x.nodes, what, "node count " + std::to_string(m.nodeCount));
        expect(int(m.materialKinds.size()) == x.materials, what, "material count " + std::to_string(m.materialKinds.size()));
        for (uint8_t k : m.materialKinds) expect(k == x.lighting, what, "material lighting " + std::to_string(k));
        expect(m.boundKind == x.boundKind, what, "bound kind " + std::to_string(m.boundKind));
        if (x.culling >= 0) expect(m.culling == x.culling, what, "culling " + std::to_string(m.culling));
        // The lower levels of detail have no triangle range of their own.
        if (level == 0)
            expect(m.triangles >= x.minTris && m.triangles <= x.maxTris, what, std::to_string(m.triangles) + " triangles");
        for (const C3dReadDraw& d : m.draws) {
            expect(d.format == x.format, what, "vertex format " + std::to_string(d.format));
            // A box test reads the model's box: only a box-bound model may cull so.
            if (d.culled) expect(m.boundKind == MDLW_BOX, what, "a box test in a model without a box");
        }
        for (uint16_t t : m.textures)
            expect(textures.count(t) || c3dTextureElsewhere(t), what, "texture " + std::to_string(t) + " missing");
        // The bound holds every vertex; an untiled texture holds every
        // texture coordinate.
        for (const auto& cl : m.clusters)
            for (const C3dReadVertex& v : cl) {
                // Leaves at the first bad vertex, so that one mistake does not fill the report
                // with a line per vertex. For a tiled family the test is neither made nor counted.
                if (!x.tiled && !expect(v.uv[0] >= 0 && v.uv[0] <= 1 && v.uv[1] >= 0 && v.uv[1] <= 1, what,
                                        "a texture coordinate outside the texture"))
                    return;
                bool in;
                // A sphere gets a thousandth of its radius as slack and a box a hundredth of a
                // unit on each side, for rounding in the stored floats.
                if (m.boundKind == MDLW_SPHERE) {
                    const float dx = v.pos[0] - m.bound[0], dy = v.pos[1] - m.bound[1], dz = v.pos[2] - m.bound[2];
                    in = std::sqrt(dx * dx + dy * dy + dz * dz) <= m.bound[3] * 1.001f;
                } else {
                    in = inBox(v.pos, m.bound, m.bound + 3, 0.01f);
                }
                if (!expect(in, what, "a vertex outside the bound")) return;
            }
    }

    void person(const std::string& what, const C3dReadModel& m) {
        RigVec pos[RIG_JOINTS];
        RigQuat rot[RIG_JOINTS];
        // Solves the skeleton's rest pose; every position in the model is compared with it after
        // conversion to engine units.
        rigSolve(rigRest(), pos, rot);
        // Bounded by both counts because a wrong node count was only reported, and the model may
        // hold fewer nodes than the rig.
        for (int k = 0; k < RIG_JOINTS && k < m.nodeCount; k++) {
            const RigVec at = rigToEngine(pos[k]);
            float worst = 0;
            // Floats 3 to 5 of a node's six are its position.
            for (int c = 0; c < 3; c++) worst = std::fmax(worst, std::fabs(m.nodes[6 * k + 3 + c] - at[c]));
            expect(worst <= kJointTolerance, what, "node " + std::to_string(k) + " off its joint");
            // The rig marks a root with a negative parent and the file with 0xFFFF, so the two are
            // brought to the same form first.
            const uint16_t parent = rigJoints[k].parent < 0 ? 0xFFFF : uint16_t(rigJoints[k].parent);
            expect(m.parents[k] == parent, what, "node " + std::to_string(k) + " parent");
        }
        // Height grows downwards: the crown is the smallest y and the soles are the largest.
        float top = 0, bottom = -1e9f;
        for (const auto& cl : m.clusters)
            for (const C3dReadVertex& v : cl) {
                top = std::fmin(top, v.pos[1]);
                bottom = std::fmax(bottom, v.pos[1]);
                expect(int(v.weight[0]) + v.weight[1] == 255, what, "blend weights not summing to 255");
                // The engine's body node scale shortens them in the palette.
                const float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
                // The stored normals are deliberately not of length 1; their length times the
                // scale must be, within a hundredth.
                expect(std::fabs(len * OBJ_BODY_NODE_SCALE - 1.0f) < 0.01f, what,
                       "normals not as long as the body node scale takes back");
            }
        // The crown's y is negative, so adding the stature brings it to about 0 when they agree; 2
        // units either way are allowed.
        expect(std::fabs(top + RIG_STATURE * RIG_ENGINE_SCALE) < 2.0f, what, "crown not at the skeleton's stature");
        // The match's head point (joint 16's crown offset) is the drawn
        // head's centre: the middle of what is bound to joint 16 alone.
        {
            const RigVec want = rigToEngine(rigHeadCentre(pos, rot));
            float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
            for (const auto& cl : m.clusters)
                for (const C3dReadVertex& v : cl) {
                    // Vertices blended with another joint would stretch the box down the neck. The
                    // second bone counts only if it has weight, since its number means nothing
                    // otherwise.
                    if (v.bone[0] != RIG_HEAD || (v.weight[1] && v.bone[1] != RIG_HEAD)) continue;
                    for (int c = 0; c < 3; c++) {
                        lo[c] = std::fmin(lo[c], v.pos[c]);
                        hi[c] = std::fmax(hi[c], v.pos[c]);
                    }
                }
            float worst = 0;
            // Compares the middle of the box, not the mean of the vertices, so a denser face does
            // not pull the centre forward.
            for (int c = 0; c < 3; c++) worst = std::fmax(worst, std::fabs((lo[c] + hi[c]) * 0.5f - want[size_t(c)]));
            expect(worst < kHeadTolerance, what, "head not drawn about the match's head point");
        }
        // Soles may float up to 2 units above the ground at y 0 but sink only by rounding.
        expect(bottom <= 0.01f && bottom > -2.0f, what, "soles not on the ground");
        expect(m.textures == std::vector<uint16_t>{1050, 4000, 4010}, what, "texture numbers not wear, face, kit");
        // Each vertex moves with the bone it lies on: its first bone's
        // pieces (to each child joint, or the joint itself at a limb's end)
        // are about as near as the nearest bone's.
        RigVec at[RIG_JOINTS];
        for (int k = 0; k < RIG_JOINTS; k++) at[k] = rigToEngine(pos[k]);
        // The head's piece runs from the joint it turns on up to its centre.
        const RigVec headAt = rigToEngine(rigHeadCentre(pos, rot));
        // Distance from a vertex to the nearest of the pieces that start at a joint. With the
        // joint at the origin and its child at (0, -10, 0), the vertex (3, -5, 0) gives t = 50 /
        // 100 = 0.5 and a distance of 3.
        auto toPiece = [&](int joint, const float* v) {
            float best = 1e30f;
            bool leaf = true;
            for (int c = 0; c < RIG_JOINTS + 1; c++) {
                // The loop runs one past the joints: the extra turn stands for the head's centre
                // and counts as a child of the head joint alone.
                if (c < RIG_JOINTS ? rigJoints[c].parent != joint : joint != RIG_HEAD) continue;
                const RigVec& end = c < RIG_JOINTS ? at[c] : headAt;
                leaf = false;
                float d[3], len2 = 0, t = 0;
                for (int i = 0; i < 3; i++) {
                    d[i] = end[i] - at[joint][i];
                    len2 += d[i] * d[i];
                    t += (v[i] - at[joint][i]) * d[i];
                }
                // Keeps the nearest point on the piece itself: a vertex 14 along a piece of 10 has
                // t held at 1 and is 4 away. A child lying on its joint gives a length of 0, where
                // t is set to 0 rather than divided.
                t = std::fmax(0.0f, std::fmin(1.0f, len2 > 0 ? t / len2 : 0.0f));
                float r2 = 0;
                for (int i = 0; i < 3; i++) r2 += (v[i] - at[joint][i] - d[i] * t) * (v[i] - at[joint][i] - d[i] * t);
                best = std::fmin(best, std::sqrt(r2));
            }
            // A joint without children has no piece, so the distance to the joint itself is used.
            if (leaf) {
                float r2 = 0;
                for (int i = 0; i < 3; i++) r2 += (v[i] - at[joint][i]) * (v[i] - at[joint][i]);
                best = std::sqrt(r2);
            }
            return best;
        };
        for (const auto& cl : m.clusters)
            for (const C3dReadVertex& v : cl) {
                if (v.bone[0] >= RIG_JOINTS || v.bone[1] >= RIG_JOINTS) continue;  // the palette check names it
                float nearest = 1e30f;
                for (int k = 0; k < RIG_JOINTS; k++) nearest = std::fmin(nearest, toPiece(k, v.pos));
                float own = toPiece(v.bone[0], v.pos);
                // A blended vertex may lie along either of its bones, so the nearer one counts.
                if (v.weight[1]) own = std::fmin(own, toPiece(v.bone[1], v.pos));  // blended into the next
                // Being nearest is not required, only being within the slack of it, as
                // neighbouring pieces meet at the joints.
                if (!expect(own <= nearest + kBoneSlack, what,
                            "a vertex bound to joint " + std::to_string(v.bone[0]) + " lies on another"))
                    return;
            }
    }

    void ball(const std::string& what, const C3dReadModel& m) {
        expect(m.bound[3] == C3D_BALL_R, what, "bound radius not the ball's");
        // An absent material was already reported by the count, so it is only kept from being read
        // here.
        if (!m.exponents.empty()) expect(m.exponents[0] == kBallSpecular, what, "specular exponent");
        float lo = 1e9f, hi = 0;
        for (const auto& cl : m.clusters)
            for (const C3dReadVertex& v : cl) {
                // Measured from the model's origin rather than the bound's centre, so a ball built
                // off its origin fails as well.
                const float d = std::sqrt(v.pos[0] * v.pos[0] + v.pos[1] * v.pos[1] + v.pos[2] * v.pos[2]);
                lo = std::fmin(lo, d);
                hi = std::fmax(hi, d);
            }
        expect(hi <= C3D_BALL_R + 0.01f && lo >= C3D_BALL_R * 0.97f, what, "surface not at the ball's radius");
    }

    // Works from the extent of each triangle. The side is 1 or -1 and mirrors x, so that both
    // goals are measured as the one at positive x.
    void goal(const std::string& what, const C3dReadModel& m, float side) {
        // The frame's faces towards the mouth: the posts' inner faces at the
        // mouth's half width, the bar's underside at its height, the front
        // at the goal line, and nothing inside the mouth.
        float inner = 1e9f, under = -1e9f, front = 1e9f, low = -1e9f;
        bool open = true;
        constexpr float kFront = C3D_GOAL_LINE_X + 40;  // the posts and bar, not the stanchions
        for (const C3dReadDraw& d : m.draws)
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
                float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
                for (int k = 0; k < 3; k++) {
                    const float* p = m.clusters[d.cluster][d.indices[i + k]].pos;
                    const float q[3] = {p[0] * side, p[1], p[2]};
                    for (int c = 0; c < 3; c++) {
                        lo[c] = std::fmin(lo[c], q[c]);
                        hi[c] = std::fmax(hi[c], q[c]);
                    }
                }
                // Front and ground are taken over all triangles, before those lying wholly behind
                // the posts are dropped by the next test.
                front = std::fmin(front, lo[0]);
                low = std::fmax(low, hi[1]);
                if (lo[0] > kFront) continue;
                // Triangles at z 350 to 400 and at -400 to -350 both give 350; one from -10 to 20
                // crosses the middle and gives 0.
                const float nearZ = lo[2] > 0 ? lo[2] : hi[2] < 0 ? -hi[2] : 0;  // |z| nearest the middle
                // Only triangles passing through the height of 300 units are used for the posts,
                // so that the bar, which crosses the middle, cannot count as a post.
                if (lo[1] < -300 && hi[1] > -300) inner = std::fmin(inner, nearZ);  // at half height
                if (nearZ == 0) under = std::fmax(under, hi[1]);                    // across the middle
                // Up is negative, so this finds a triangle between the posts that comes more than
                // a unit below the bar's underside and rises more than 20 above the ground.
                // Anything lower than that along the ground is let pass.
                if (nearZ < C3D_MOUTH_Z - 1 && hi[1] > C3D_BAR_UNDERSIDE_Y + 1 && lo[1] < -20) open = false;
            }
        expect(low <= 0.01f, what, "frame below the ground");
        // The starting values are far outside these tolerances, so a frame with no triangle at
        // half height or across the middle fails instead of passing unmeasured.
        expect(std::fabs(inner - C3D_MOUTH_Z) < 0.5f, what, "posts not at the mouth's width");
        expect(std::fabs(under - C3D_BAR_UNDERSIDE_Y) < 0.5f, what, "bar not at its height");
        expect(std::fabs(front - C3D_GOAL_LINE_X) < 0.5f, what, "frame not on the goal line");
        expect(open, what, "something in the goal's mouth");
    }

    // Tests whether a draw covers a point seen from above, whichever way its triangles wind; a
    // point on an edge is covered. For the triangle (0, 0), (10, 0), (0, 10), the point (2, 2)
    // gives 20, 60 and 20 and is inside, while (8, 8) gives 80 and -60 and is outside.
    static bool covers(const C3dReadModel& m, const C3dReadDraw& d, float x, float z) {
        const auto& cl = m.clusters[d.cluster];
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            const float* a = cl[d.indices[i]].pos;
            const float* b = cl[d.indices[i + 1]].pos;
            const float* c = cl[d.indices[i + 2]].pos;
            auto side = [](const float* p, const float* q, float x, float z) {
                return (q[0] - p[0]) * (z - p[2]) - (q[2] - p[2]) * (x - p[0]);
            };
            const float s0 = side(a, b, x, z), s1 = side(b, c, x, z), s2 = side(c, a, x, z);
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
        return false;
    }

    void pitch(const std::string& what, const C3dReadModel& m) {
        expect(m.bound[0] <= -C3D_GROUND_X && m.bound[3] >= C3D_GROUND_X && m.bound[2] <= -C3D_GROUND_Z &&
                   m.bound[5] >= C3D_GROUND_Z,
               what, "ground short of its extent");
        // Draws carry a position in the model's texture table, not the number, so the number is
        // looked up once. If it is absent the result is one past the table, which no texture
        // command can select.
        const int linesTex = int(std::find(m.textures.begin(), m.textures.end(), uint16_t(9901)) - m.textures.begin());
        int grassDraws = 0;
        // Stripes need separate grass draws, so at least two draws must use something other than
        // the line texture.
        for (const C3dReadDraw& d : m.draws) grassDraws += d.texture != linesTex;
        expect(grassDraws >= 2, what, "no mown stripes");
        for (const Mark& mk : kMarks) {
            // One covering draw is enough; the result must then match the mark both ways.
            bool on = false;
            for (const C3dReadDraw& d : m.draws)
                if (d.texture == linesTex && covers(m, d, mk.x, mk.z)) on = true;
            expect(on == mk.line, what, std::string(mk.name) + (mk.line ? " not marked" : " marked"));
        }
    }

    void stands(const std::string& what, const C3dReadModel& m) {
        for (const C3dReadDraw& d : m.draws) {
            const auto& cl = m.clusters[d.cluster];
            // The box is taken over the draw's whole cluster, so a stand split into clusters is
            // tested part by part and the space between parts stays free for cameras.
            float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
            for (const C3dReadVertex& v : cl)
                for (int k = 0; k < 3; k++) {
                    lo[k] = std::fmin(lo[k], v.pos[k]);
                    hi[k] = std::fmax(hi[k], v.pos[k]);
                }
            standBoxes.push_back({{lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]}});
            // Built once and kept for every later stand, as the points do not change.
            static const std::vector<Eye> eyes = cameraEyes();
            for (const Eye& e : eyes) expect(!inBox(e.pos, lo, hi, 0), what, e.name + " inside");
            // Every face turned to the pitch (or straight up or down).
            for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
                const float* a = cl[d.indices[i]].pos;
                const float* b = cl[d.indices[i + 1]].pos;
                const float* c = cl[d.indices[i + 2]].pos;
                const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
                // The upward part of the normal is left out, because only the direction across the
                // ground matters.
                const float nx = u[1] * w[2] - u[2] * w[1], nz = u[0] * w[1] - u[1] * w[0];
                const float cx = (a[0] + b[0] + c[0]) / 3, cz = (a[2] + b[2] + c[2]) / 3;
                // The pitch's centre is the origin, so a face looks towards it when its normal
                // points against its own position: at x 100 with nx -1 this is 100 and passes. A
                // level face has nx and nz of 0 and passes too.
                if (!expect(-(nx * cx + nz * cz) >= 0, what, "a face turned away from the pitch")) return;
            }
        }
        expect(m.draws.size() >= 4, what, "fewer than four clusters");
    }

    // Knows only the boxes gathered so far, so it must not be asked before all the stands have
    // been through stands().
    bool eyeClear(const std::array<float, 3>& eye) const {
        for (const auto& [lo, hi] : standBoxes)
            if (inBox(eye.data(), lo.data(), hi.data(), 0)) return false;
        return true;
    }

    void clip(const std::string& what, const uint8_t* d, size_t n) {
        C3dReadClip c;
        std::string e;
        r.clips++;
        // A clip that cannot be read gives a single fault; its duration and eyes would mean
        // nothing.
        if (!expect(c3dReadClip(d, n, c, e), what, e)) return;
        expect(c.duration >= kMinClipFrames && c.duration <= kMaxClipFrames, what, "a clip of " + std::to_string(c.duration) + " frames");
        for (const auto& eye : c.eyes) expect(eyeClear(eye), what, "an eye inside a stand");
    }
};

}  // namespace

// Makes three passes over the ids, textures, models and then cameras. A file that fails to split
// or parse is reported and passed over, and the rest are still checked.
C3dReport c3dCheckFiles(const std::map<uint32_t, PackBytes>& files) {
    Checker ck;
    struct Findings {
        std::vector<std::string> problems;  // without the file's name
        int checks = 0;
    };
    // Findings by content, for levels that occur in more than one file.
    std::map<std::string, Findings> checked;
    // Textures first: the models name them.
    for (const C3dId& id : c3dIds()) {
        if (id.kind != C3D_TEXTURES) continue;
        auto f = files.find(id.id);
        // A missing texture pack is not reported in this pass; it shows when a model names a
        // number that is then neither present nor found elsewhere.
        if (f == files.end()) continue;
        std::vector<PackBytes> blocks;
        std::string e;
        if (!ck.expect(c3dReadPack(f->second, blocks, e), id.name, e)) continue;
        for (const PackBytes& b : blocks) {
            C3dReadTexture t;
            if (!ck.expect(c3dReadTexture(b.data(), b.size(), t, e), id.name, e)) continue;
            ck.r.textures++;
            ck.textures.insert(uint16_t(t.number));
            if (t.number == 9970) {  // breath: opaque at the centre, clear at the rim
                ck.expect(t.width == 64 && t.height == 64, id.name, "breath texture not 64 x 64");
                // Texel 32 * 64 + 32 = 2080 is (32, 32), beside the centre, and texel 0 is a
                // corner; alpha is the top byte. The size test comes first so that neither is read
                // from a smaller picture.
                ck.expect(t.rgba.size() == 4096 && (t.rgba[32 * 64 + 32] >> 24) > 100 && (t.rgba[0] >> 24) == 0, id.name,
                          "breath texture not a radial alpha");
            }
        }
    }
    // Models: stands before the camera data (the eyes keep clear of them).
    for (const C3dId& id : c3dIds()) {
        if (id.kind != C3D_PERSON && id.kind != C3D_MODEL) continue;
        char what[64];
        std::snprintf(what, sizeof what, "%s %05x", id.name, id.id);
        auto f = files.find(id.id);
        if (!ck.expect(f != files.end(), what, "missing")) continue;
        ck.r.files++;
        const Expect* x = nullptr;
        for (const Expect& row : kExpect)
            if (std::strncmp(id.name, row.family, std::strlen(row.family)) == 0) x = &row;
        if (!ck.expect(x != nullptr, what, "no expectations")) continue;
        std::vector<PackBytes> levels;
        std::string e;
        if (!ck.expect(c3dReadPack(f->second, levels, e), what, e)) continue;
        if (!ck.expect(int(levels.size()) == x->levels, what, std::to_string(levels.size()) + " levels")) continue;
        for (size_t l = 0; l < levels.size(); l++) {
            // Rows of a family share their levels: a level already checked
            // under the same expectations gives the same findings.
            const std::string key = std::string(x->family) + char('0' + l) +
                                    std::string(levels[l].begin(), levels[l].end());
            // The key is the family, the level's digit and the level's bytes. The level belongs in
            // it because the triangle range is tested at the top level only.
            auto seen = checked.find(key);
            if (seen != checked.end()) {
                // The remembered lines are reported again under this file's name, and the checks
                // are counted as if they had been run.
                for (const std::string& p : seen->second.problems) ck.fault(what, p);
                ck.r.checks += seen->second.checks;
                ck.r.models++;
                continue;
            }
            // Where the report stands now; what is added beyond these marks belongs to this level.
            const size_t problemsBefore = ck.r.problems.size();
            const int checksBefore = ck.r.checks;
            // Its destructor records the findings when the loop body is left, so a level that
            // fails to parse and leaves by continue is remembered too. It can hold a reference to
            // the map's entry because later insertions into a std::map do not move it.
            struct Remember {
                Checker& ck;
                Findings& into;
                size_t problems;
                int checks;
                size_t prefix;
                ~Remember() {
                    into.checks = ck.r.checks - checks;
                    // Strips the file's name and the colon and space after it: for "ball 10005"
                    // the prefix is 10 + 2 characters.
                    for (size_t i = problems; i < ck.r.problems.size(); i++) into.problems.push_back(ck.r.problems[i].substr(prefix));
                }
            } remember{ck, checked[key], problemsBefore, checksBefore, std::strlen(what) + 2};
            C3dReadModel m;
            // The checks below follow indices into the clusters, which is only allowed once the
            // reader has accepted the model.
            if (!ck.expect(c3dReadModel(levels[l], m, e), what, e)) continue;
            ck.model(what, *x, m, int(l));
            const std::string fam = x->family;
            if (fam == "person") ck.person(what, m);
            else if (fam == "ball") ck.ball(what, m);
            else if (fam == "goal") ck.goal(what, m, std::strstr(id.name, "-x") ? -1.0f : 1.0f);
            else if (fam == "pitch") ck.pitch(what, m);
            else if (fam == "stands") ck.stands(what, m);
        }
    }
    for (const C3dId& id : c3dIds()) {
        if (id.kind != C3D_CAM_PATHS && id.kind != C3D_CAM_ANIMS && id.kind != C3D_CAM_CLIPS3) continue;
        auto f = files.find(id.id);
        if (!ck.expect(f != files.end(), id.name, "missing")) continue;
        ck.r.files++;
        std::vector<PackBytes> blocks;
        std::string e;
        if (!ck.expect(c3dReadPack(f->second, blocks, e), id.name, e)) continue;
        // The three camera kinds differ in layout: exactly three clips, any number of clips but
        // none, or clips reached through a table of groups.
        if (id.kind == C3D_CAM_CLIPS3) {
            if (!ck.expect(blocks.size() == 3, id.name, "not three clips")) continue;
            for (const PackBytes& b : blocks) ck.clip(id.name, b.data(), b.size());
        } else if (id.kind == C3D_CAM_ANIMS) {
            ck.expect(!blocks.empty(), id.name, "no clips");
            for (const PackBytes& b : blocks) ck.clip(id.name, b.data(), b.size());
        } else {
            // Entry 0: group count, group table offset (from the pack's
            // start); groups from 1 of {first clip's entry, clip count}.
            const PackBytes& pack = f->second;
            // The word at byte 8 is taken for entry 0's offset, which requires the pack's table to
            // begin right after its two head words.
            uint32_t header = 0, groups = 0, table = 0;
            if (!ck.expect(get(pack.data(), pack.size(), 8, header) && get(pack.data(), pack.size(), header, groups) &&
                               get(pack.data(), pack.size(), size_t(header) + 4, table) &&
                               size_t(table) + 2 * size_t(groups) <= pack.size(),
                           id.name, "header or group table past its block"))
                continue;
            ck.expect(groups >= uint32_t(kMinPathGroups), id.name, std::to_string(groups) + " path groups");
            for (uint32_t g = 0; g < groups; g++) {
                // Two bytes per group; the bounds of the whole table were tested above, so these
                // reads stay inside the pack.
                const uint8_t first = pack[table + 2 * g], count = pack[table + 2 * g + 1];
                const std::string what = std::string(id.name) + " group " + std::to_string(g + 1);
                // Entry 0 is the group header, so clips start at 1. With 5 blocks, a group of 3
                // clips from entry 2 uses 2, 3 and 4 and fits, while 4 clips do not.
                if (!ck.expect(first >= 1 && count >= 1 && size_t(first) + count <= blocks.size(), what, "clips past the table"))
                    continue;
                // Clips shared by several groups are checked once for each, so that the problem
                // names the group.
                for (int c = 0; c < count; c++) ck.clip(what, blocks[first + c].data(), blocks[first + c].size());
            }
        }
    }
    return ck.r;
}

// Splits an archive into its raw entries, still with their heads and still packed. False means
// that the table itself does not fit; a single bad entry does not cause it.
bool c3dArchiveEntries(const PackBytes& afs, std::map<uint32_t, PackBytes>& entries) {
    entries.clear();
    uint32_t count = 0;
    // Entries are pairs of offset and size from byte 8. Dividing the room left rather than
    // multiplying the count avoids an overflow: 48 bytes have room for (48 - 8) / 8 = 5 entries.
    if (afs.size() < 8 || std::memcmp(afs.data(), "AFS", 3) != 0 || !get(afs.data(), afs.size(), 4, count) ||
        count > (afs.size() - 8) / 8)
        return false;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t at = 0, size = 0;
        get(afs.data(), afs.size(), 8 + 8 * size_t(i), at);
        get(afs.data(), afs.size(), 12 + 8 * size_t(i), size);
        // An empty or misplaced entry is left out of the map, so it turns up later as a missing
        // file if an id needs it.
        if (!size || at > afs.size() || size > afs.size() - at) continue;
        // The id is the entry's place with 0x10000 set, so entry 5 becomes 0x10005.
        entries[0x10000u | i].assign(afs.begin() + at, afs.begin() + at + size);
    }
    return true;
}

bool c3dUnpackArchive(const PackBytes& afs, std::map<uint32_t, PackBytes>& files) {
    files.clear();
    std::map<uint32_t, PackBytes> entries;
    if (!c3dArchiveEntries(afs, entries)) return false;
    for (const auto& [id, entry] : entries) {
        const uint8_t* f = entry.data();
        const uint32_t size = uint32_t(entry.size());
        uint32_t stored = 0, unpacked = 0;
        // Each entry has a 32 byte head with the stored size at byte 4 and the unpacked size at 8.
        // Stored data may be shorter than the entry, which leaves room for padding.
        if (size < 32 || !get(f, size, 4, stored) || !get(f, size, 8, unpacked) || stored > size - 32) continue;
        PackBytes out;
        if (f[2] == 1) {
            // A stated size past what any generated file comes to is refused
            // before anything is allocated for it.
            if (unpacked > kMaxUnpacked) continue;
            out.resize(unpacked);
            // Goes in as the room available and comes back as the bytes written; both must agree,
            // so data that unpacks to less than its stated size is refused too.
            uLongf n = unpacked;
            if (uncompress(out.data(), &n, f + 32, stored) != Z_OK || n != unpacked) continue;
        } else {
            // Any other value in byte 2 means the data is stored as it is, and the stored size
            // alone decides the length.
            out.assign(f + 32, f + 32 + stored);
        }
        files[id] = std::move(out);
    }
    return true;
}

// An archive whose table does not fit gives a report with that one problem and no checks counted,
// so the count alone does not tell success from failure.
C3dReport c3dCheckArchive(const PackBytes& afs) {
    std::map<uint32_t, PackBytes> files;
    if (!c3dUnpackArchive(afs, files)) {
        C3dReport r;
        r.problems.push_back("archive table does not fit");
        return r;
    }
    return c3dCheckFiles(files);
}

// Adds to the caller's report instead of making a new one. Each file the text archive shares must
// match the content archive's copy byte for byte after unpacking, so different packing of the same
// bytes is no fault.
void c3dCheckTextArchive(const std::map<uint32_t, PackBytes>& content, const std::map<uint32_t, PackBytes>& text,
                         C3dReport& r) {
    for (const C3dId& id : c3dIds()) {
        if (!c3dInTextArchive(id.id)) continue;
        char what[96];
        std::snprintf(what, sizeof what, "text archive's %s %05x", id.name, id.id);
        // Counted once per file, whether it is missing, different or equal.
        r.checks++;
        const auto t = text.find(id.id);
        const auto c = content.find(id.id);
        if (t == text.end()) r.problems.push_back(std::string(what) + ": missing");
        else if (c == content.end() || c->second != t->second)
            r.problems.push_back(std::string(what) + ": not the 3D content's file");
    }
}
