/*
 * Turns a model description into the bytes of a model file. The input is checked first, and a
 * failed check gives an empty result before anything is written. The tables are then appended one
 * after another to a single growing buffer, each start noted in an offset array that is copied
 * over the reserved header at the end. Clusters, indices and draw commands are written by separate
 * loops that all follow the order of the parts, and that shared order ties them together.
 */
#include "mdlwrite.h"

#include <cstring>

namespace {

// Append-only buffer that starts at the file's first byte, so at() is also a file offset. Numbers
// go out in the host's byte order.
struct Out {
    PackBytes b;
    uint32_t at() const { return uint32_t(b.size()); }
    void raw(const void* p, size_t n) {
        const size_t at = b.size();
        b.resize(at + n);
        if (n) std::memcpy(b.data() + at, p, n);
    }
    void u8(uint8_t v) { b.push_back(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    void align4() {
        while (b.size() & 3) b.push_back(0);
    }
    // Overwrites four bytes that must already exist; it never grows the buffer.
    void set32(uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
};

// Returns false so that a check can report and leave in one statement; a null error just drops the
// text.
bool fail(std::string* error, const std::string& line) {
    if (error) *error = line;
    return false;
}

// Runs before any output because the writer narrows sizes to 8 or 16 bits and reads parts without
// checking again.
bool fits(const MdlwModel& m, std::string* error) {
    if (m.nodes.size() > size_t(MDLW_MAX_NODES)) return fail(error, "more than 128 nodes");
    if (m.parents.size() != m.nodes.size()) return fail(error, "a parent per node wanted");
    // Each parent must have a lower index than its child, so node 0 can only be a root (0xFFFF).
    for (size_t i = 0; i < m.parents.size(); i++)
        if (m.parents[i] != 0xFFFF && m.parents[i] >= i) return fail(error, "a parent after its child");
    for (size_t i = 1; i < m.textures.size(); i++)
        if (m.textures[i] <= m.textures[i - 1]) return fail(error, "texture numbers not ascending");
    size_t indices = 0;
    for (const MdlwPart& p : m.parts) {
        if (p.vertices.empty() || p.vertices.size() > 0xFFFF) return fail(error, "a part of no or too many vertices");
        if (p.triangles.empty() || p.triangles.size() % 3) return fail(error, "a part without whole triangles");
        for (uint16_t i : p.triangles)
            if (i >= p.vertices.size()) return fail(error, "an index past its part's vertices");
        if (p.material >= m.materials.size()) return fail(error, "a part's material is not in the table");
        if (!m.textures.empty() && p.texture >= m.textures.size()) return fail(error, "a part's texture is not in the table");
        if (p.palette.size() > size_t(MDLW_MAX_PALETTE)) return fail(error, "more than 19 palette bones");
        for (uint8_t n : p.palette)
            if (n >= m.nodes.size()) return fail(error, "a palette bone past the nodes");
        // Both bone slots are checked even where a weight is 0, so an unused slot must still name
        // a palette entry.
        if (m.bonesPerVertex > 1)
            for (const MdlwVertex& v : p.vertices)
                for (int k = 0; k < 2; k++)
                    if (v.bone[k] >= p.palette.size()) return fail(error, "a vertex bone past its palette");
        indices += p.triangles.size();
    }
    // The limit covers all parts together, as they share one table with a 16-bit count: at most
    // 21845 triangles.
    if (indices > 0xFFFF) return fail(error, "more than 65535 indices");
    return true;
}

// Weights 200 and 55 pack to 0x00C83700, bones 3 and 5 to 0x00030500. When the format asks for
// several coordinate sets, each repeats the same uv pair.
void vertex(Out& o, const MdlwVertex& v, uint8_t format, int bones) {
    for (float c : v.pos) o.f32(c);
    // Packed colours: the programs read x from bits 16-23 and y from bits 8-15.
    if (bones > 1) o.u32(uint32_t(v.weight[0]) << 16 | uint32_t(v.weight[1]) << 8);
    if (format & 0xE0) o.u32(uint32_t(v.bone[0]) << 16 | uint32_t(v.bone[1]) << 8);
    if (format & MDLW_F_NORMAL)
        for (float c : v.normal) o.f32(c);
    if (format & MDLW_F_COLOUR) o.u32(v.colour);
    for (int set = 0; set < ((format >> 2) & 3); set++) {
        o.f32(v.uv[0]);
        o.f32(v.uv[1]);
    }
}

// Writes 24 bytes, the low corner and then the high one. With no parts the starting values remain,
// low 1e30 and high -1e30.
void box(Out& o, const std::vector<const MdlwPart*>& parts) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const MdlwPart* p : parts)
        for (const MdlwVertex& v : p->vertices)
            for (int k = 0; k < 3; k++) {
                if (v.pos[k] < lo[k]) lo[k] = v.pos[k];
                if (v.pos[k] > hi[k]) hi[k] = v.pos[k];
            }
    for (float c : lo) o.f32(c);
    for (float c : hi) o.f32(c);
}

}  // namespace

// Format 0x45 with 2 bones gives 12 + 4 + 4 + 12 + 8 = 40 bytes; format 0x05 with 1 bone gives 12
// + 12 + 8 = 32.
int mdlwStride(uint8_t format, int bonesPerVertex) {
    int s = 12;
    if (bonesPerVertex > 1) s += 4;
    if (format & 0xE0) s += 4;
    if (format & MDLW_F_NORMAL) s += 12;
    if (format & 0x10) s += 12;
    if (format & MDLW_F_COLOUR) s += 4;
    return s + 8 * ((format >> 2) & 3);
}

PackBytes mdlwBuild(const MdlwModel& m, std::string* error) {
    if (!fits(m, error)) return {};
    Out o;
    // Room for the magic and nine offsets, which are known only once every table is placed.
    o.b.resize(40, 0);
    uint32_t off[10] = {MDLW_MAGIC};

    off[1] = o.at();  // nodes, then their parents
    o.u16(uint16_t(m.nodes.size()));
    o.u16(0);
    for (const MdlwNode& n : m.nodes) o.raw(&n, sizeof n);
    for (uint16_t p : m.parents) o.u16(p);
    o.align4();

    off[2] = o.at();  // materials
    o.u16(uint16_t(m.materials.size()));
    o.u16(0);
    for (const MdlwMaterial& mt : m.materials) {
        // Zeroed first, so the bytes not set below go out as 0.
        uint8_t r[24] = {};
        r[0] = mt.kind;
        r[2] = 1;  // no reflection layer
        std::memcpy(r + 4, mt.colourA, 4);
        std::memcpy(r + 8, mt.colourB, 4);
        std::memcpy(r + 12, mt.colourC, 3);
        const float e = mt.kind == MDLW_SPECULAR ? mt.exponent : 0.0f;
        std::memcpy(r + 16, &e, 4);
        o.raw(r, sizeof r);
    }

    off[3] = o.at();  // texture numbers
    o.u16(uint16_t(m.textures.size()));
    for (uint16_t t : m.textures) o.u16(t);
    o.align4();

    off[4] = o.at();  // clusters, one per part, offsets from this table
    o.u16(uint16_t(m.parts.size()));
    o.u16(0);
    // The slots are written as zeros and patched when each cluster's start is known. With two
    // parts the first cluster begins at 4 + 2 * 4 = 12 from the table.
    const uint32_t slots = o.at();
    for (size_t i = 0; i < m.parts.size(); i++) o.u32(0);
    for (size_t i = 0; i < m.parts.size(); i++) {
        o.align4();
        o.set32(slots + 4 * uint32_t(i), o.at() - off[4]);
        const MdlwPart& p = m.parts[i];
        o.u16(uint16_t(p.vertices.size()));
        o.u8(uint8_t(mdlwStride(m.format, m.bonesPerVertex)));
        o.u8(m.bonesPerVertex & 15);
        o.u32(0);  // no morph list
        for (const MdlwVertex& v : p.vertices) vertex(o, v, m.format, m.bonesPerVertex);
    }
    o.align4();

    off[5] = o.at();  // indices, in the order the draws consume them
    size_t count = 0;
    for (const MdlwPart& p : m.parts) count += p.triangles.size();
    o.u16(uint16_t(count));
    // Indices stay relative to their own part's vertices; nothing is added for the parts before.
    for (const MdlwPart& p : m.parts)
        for (uint16_t i : p.triangles) o.u16(i);
    o.align4();

    off[6] = o.at();  // commands
    if (m.culling >= 0) {
        o.u8(MDLW_OP_CULLING);
        o.u8(0);
        o.u8(uint8_t(m.culling));
        o.u8(0);
    }
    // No 16-bit number equals -1, so the first part always sets its material, and its texture if
    // the model has any. Later parts emit only changes.
    int material = -1, texture = -1;
    const std::vector<uint8_t>* palette = nullptr;
    for (size_t i = 0; i < m.parts.size(); i++) {
        const MdlwPart& p = m.parts[i];
        if (p.material != material) {
            o.u8(MDLW_OP_MATERIAL);
            o.u8(0);
            o.u16(p.material);
            material = p.material;
        }
        if (!m.textures.empty() && p.texture != texture) {
            o.u8(MDLW_OP_TEXTURE);
            o.u8(0);
            o.u16(p.texture);
            texture = p.texture;
        }
        // Palettes are compared by content, and a part without one leaves the last loaded palette
        // remembered.
        if (!p.palette.empty() && (!palette || *palette != p.palette)) {
            const size_t n = p.palette.size();
            o.u8(MDLW_OP_PALETTE);
            o.u8(0);
            o.u8(uint8_t(n));
            for (uint8_t b : p.palette) o.u8(b);
            // Pads the command to a multiple of four: with n = 2 the 5 bytes grow to 8, with n = 5
            // the 8 bytes need none.
            for (size_t pad = 3 + n; pad < 4 + ((n + 2) & ~size_t(3)); pad++) o.u8(0);
            palette = &p.palette;
        }
        o.u8(MDLW_OP_CLUSTER);
        o.u8(p.alpha ? 0x20 : 0);
        o.u16(uint16_t(i));
        if (p.cullBox) {
            o.u8(MDLW_OP_CULLBOX);
            o.u8(0);
            o.u16(0);
            box(o, {&p});
        }
        o.u8(MDLW_OP_LIST);
        o.u8(m.format);
        o.u16(uint16_t(p.triangles.size() / 3));
        o.u16(0);
        o.u16(uint16_t(p.vertices.size()));
    }
    o.u32(MDLW_OP_END);

    off[7] = o.at();  // no morph targets
    o.u32(0);

    off[8] = o.at();  // bound
    o.u8(m.boundKind);
    o.u8(0);
    o.u16(0);
    // The three zero words after the sphere make this table 28 bytes long, the same as with a box.
    if (m.boundKind == MDLW_SPHERE) {
        for (float c : m.sphere) o.f32(c);
        o.u32(0);
        o.u32(0);
        o.u32(0);
    } else {
        std::vector<const MdlwPart*> all;
        for (const MdlwPart& p : m.parts) all.push_back(&p);
        box(o, all);
    }

    off[9] = o.at();  // part groups
    o.u16(m.groups);
    o.u16(0);

    std::memcpy(o.b.data(), off, sizeof off);
    return o.b;
}
