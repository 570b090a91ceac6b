/*
 * Turns a checked model file into device buffers, materials and textures, and draws it by walking
 * the file's command stream. grModelBuild does the loading; the mesh-instance draws lead to
 * grModelDrawRecord, which sets up the pass, rebuilds the bone palette when the pose has changed
 * and then runs the commands. grDraw remembers what was last sent to the device, so a change made
 * to the device by another way leaves it out of step. The triangle list made at load and the
 * drawing walk read the same commands, so their index cursors must advance alike.
 */
#include "render/model/modeldraw.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/animtrack.h"
#include "render/light.h"
#include "render/model/cluster.h"
#include "render/model/frustum.h"
#include "render/model/mdlfile.h"
#include "render/model/requests.h"
#include "render/model/vsbuild.h"
#include "render/texobj.h"
#include "render/track.h"
#include "render/view/frame.h"
#include "render/view/view.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"

GrDrawState grDraw;

namespace {

// Opcodes without a name here (6, 15 and 18) fall to the default case in both walks and are
// stepped over by their length.
enum : uint8_t {
    OP_END = 0, OP_MATERIAL = 1, OP_TEXTURE = 2, OP_PALETTE = 3, OP_CLUSTER = 4, OP_CULLBOX = 5, OP_STRIP = 7,
    OP_LIST = 8, OP_FAN = 9, OP_GROUP = 10, OP_DETAIL = 11, OP_NODETAIL = 12, OP_SAMPLER = 13, OP_LODBIAS = 14,
    OP_DETAILSAMPLER = 16, OP_CULLING = 17,
};
// Sampler modes come from a byte, 0 to 255, so -1 equals none of them and the next sampler command
// is sent.
constexpr int32_t kNoMode = -1;

uint16_t rd16(const uint8_t* p) { return mdlRead16(p); }
uint32_t rd32(const uint8_t* p) { return mdlRead32(p); }
ModelFileHeader header(const void* file) { return mdlHeader(file); }
// A palette command is three bytes plus one per node, rounded up to four: 5 nodes take 8 bytes, 6
// nodes take 12. The other lengths come from a table indexed by opcode, so callers must first rule
// out opcodes above MDL_LAST_OPCODE.
uint32_t commandLength(const uint8_t* cmd) {
    return cmd[0] == OP_PALETTE ? 4 + ((uint32_t(cmd[2]) + 2) & ~3u) : mdlCommandLength[cmd[0]];
}

// Carves the next piece from a block already allocated and moves the cursor on by a multiple of
// 16: 20 bytes advance it by 32. Nothing checks the end, so the caller's total must allow for the
// rounding of every piece.
void* take(uint8_t*& at, size_t bytes) {
    void* p = at;
    at += (bytes + 15) & ~size_t(15);
    return p;
}

// Copies 16-bit indices into a new device buffer the caller must release. 0 means either no
// indices or a failure, so a caller has to look at the count to tell them apart.
uint32_t deviceIndices(const uint16_t* data, uint32_t count) {
    if (count == 0) return 0;
    HgBuffer ib = 0;
    void* out = nullptr;
    if (hostGfxCreateIndexBuffer(count * 2, &ib) != HG_OK) return 0;
    if (hostGfxLockBuffer(ib, 0, count * 2, &out) != HG_OK || !out) {
        hostGfxReleaseBuffer(ib);
        return 0;
    }
    std::memcpy(out, data, size_t(count) * 2);
    hostGfxUnlockBuffer(ib);
    return ib;
}

// Blending has two independent causes, the texture's alpha and the cluster's flag. Both are kept
// so that clearing one does not switch off blending the other still needs; the device is called
// only when the result changes.
void setAlphaBlend() {
    const uint8_t want = (grDraw.textureAlpha || grDraw.clusterBlend) ? 1 : 0;
    if (want == grDraw.alphaBlend) return;
    grDraw.alphaBlend = want;
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, want);
}

// With texture as argument 1 and diffuse as argument 2, MODULATE multiplies them and SELECTARG2
// leaves the diffuse colour alone.
void stage0(uint32_t colourOp, uint32_t alphaOp) {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, colourOp);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, alphaOp);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_TEXTURE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
}

// An instance's texture list replaces the model's as a whole: a null entry in it means no texture,
// not a return to the model's own.
TexObject* slotTexture(const GrModel* m, const GrTexSlots* slots, uint16_t index) {
    if (index >= m->textureCount) return nullptr;
    return slots && slots->textures ? slots->textures[index] : m->textures[index];
}

void applyBaseTexture(const GrModel* m, const GrTexSlots* slots, uint16_t index) {
    // The mask has a bit for the first 32 entries only; the others never transform.
    if (slots && slots->matrices && index < 32 && index < m->textureCount && ((slots->matrixMask >> index) & 1))
        grSetTextureTransform(slots->matrices + 16 * index);
    else
        grShaderKey.texTransform = 0;
    // The texture is its own palette unless the slots name another. The palette's translucent
    // flag, not the texture's, then decides the blending.
    TexObject* t = slotTexture(m, slots, index);
    TexObject* pal = t;
    if (t && slots && slots->palettes && slots->palettes[index]) pal = slots->palettes[index];
    void* device = (t && t->loaded) ? texGetWithPalette(t, pal) : nullptr;
    hostGfxSetTexture(0, HgTexture(reinterpret_cast<uintptr_t>(device)));
    // A texture not loaded draws the material's colour alone, not black.
    if (device)
        stage0(HG_TOP_MODULATE, HG_TOP_MODULATE);
    else
        stage0(HG_TOP_SELECTARG2, HG_TOP_SELECTARG2);
    grDraw.textureAlpha = device ? pal->translucent : 0;
    setAlphaBlend();
}

}  // namespace

// Expands a 24-byte file record into the material used for drawing, with colour bytes scaled so
// that 255 becomes 1.0.
void grMaterialFromFile(const uint8_t r[24], GrMaterial* out) {
    std::memset(out, 0, sizeof *out);
    // Kind 3 draws as kind 2.
    out->kind = r[0] == 3 ? 2 : r[0];
    out->reflectionAmount = uint8_t(r[2] - 1);
    for (int i = 0; i < 4; i++) {
        out->ambientSource[i] = r[4 + i] / 255.0f;
        out->diffuse[i] = r[8 + i] / 255.0f;
    }
    for (int i = 0; i < 3; i++) out->specularSource[i] = r[12 + i] / 255.0f;
    // The exponent stays 0 for kinds other than 2 and 3. memcpy is used because the record may lie
    // at any alignment in the file.
    float e = 0.0f;
    if (r[0] == 2 || r[0] == 3) std::memcpy(&e, r + 16, 4);
    out->exponent = out->exponentCopy = e;
    // The fourth specular component carries the exponent limited to -128..128, while the two
    // exponent fields keep the full value: 200 gives 128 here and 200 there.
    out->specularSource[3] = e < -128.0f ? -128.0f : (e > 128.0f ? 128.0f : e);
}

// Flattens strips, lists and fans into one triangle list for drawing without vertex programs, and
// returns the number of indices written. Triangles keep command order, which lets the draw find
// each command's part by counting triangles.
uint32_t grModelListIndices(const void* file, uint16_t* out, uint32_t outMax) {
    const uint8_t* f = static_cast<const uint8_t*>(file);
    const ModelFileHeader h = header(file);
    const uint32_t total = rd16(f + h.indexDataOffset);
    const uint8_t* idx = f + h.indexDataOffset + 2;
    // An index past the end of the data reads as 0 instead of leaving the table.
    auto index = [&](uint32_t i) { return i < total ? rd16(idx + 2 * i) : uint16_t(0); };
    uint32_t s = 0, n = 0;
    auto put = [&](uint16_t a, uint16_t b, uint16_t c) {
        // A triangle that does not fit whole is dropped, so the count returned stays a multiple of
        // three.
        if (outMax - n < 3) return;
        out[n] = a;
        out[n + 1] = b;
        out[n + 2] = c;
        n += 3;
    };
    for (const uint8_t* cmd = f + h.commandOffset; cmd[0] != OP_END && cmd[0] <= MDL_LAST_OPCODE;
         cmd += commandLength(cmd)) {
        const uint32_t count = rd16(cmd + 2);
        switch (cmd[0]) {
        case OP_STRIP:
            // Written as i + 2 < count because count is unsigned: count - 2 would wrap for a strip
            // of 0 or 1 indices.
            for (uint32_t i = 0; i + 2 < count; i++) {
                const uint16_t a = index(s + i), b = index(s + i + 1), c = index(s + i + 2);
                if (a == b || b == c || a == c) continue;  // joins two strips
                // Every second triangle of a strip has the opposite winding, so its last two
                // corners are swapped: indices 0 1 2 3 give 0 1 2 and then 1 3 2.
                if (i & 1)
                    put(a, c, b);
                else
                    put(a, b, c);
            }
            s += count;
            break;
        case OP_LIST:
            // A list's count is in triangles, not in indices as for a strip; 4 triangles read 12
            // indices.
            for (uint32_t i = 0; i < count; i++) put(index(s + 3 * i), index(s + 3 * i + 1), index(s + 3 * i + 2));
            s += 3 * count;
            break;
        case OP_FAN:
            // All triangles of a fan share its first index, so count triangles use count + 2
            // indices: 3 triangles read 5.
            for (uint32_t i = 0; i < count; i++) put(index(s), index(s + i + 1), index(s + i + 2));
            s += count + 2;
            break;
        default:
            break;
        }
    }
    return n;
}

namespace {
// A model without its device buffers is kept but never draws: say so once.
// Without a device (the headless runs) nothing draws and nothing is said.
GrModel* withoutBuffers(GrModel* m, const char* name, const char* what) {
    if (hostGfxHasDevice())
        std::fprintf(stderr, "calvora9: model %s: no device %s; it will not draw\n", name ? name : "model", what);
    return m;
}
}  // namespace

// Returns null when the file is refused or the block cannot be allocated. A model whose device
// buffers failed is still returned, with bit 0 of flags clear, which makes the draw pass over it;
// it too must go to grModelFree.
GrModel* grModelBuild(const void* file, uint32_t size, const char* name) {
    char why[160];
    if (!mdlCheck(file, size, name, why, sizeof why)) {
        std::fprintf(stderr, "calvora9: model refused: %s\n", why);
        return nullptr;
    }
    const uint8_t* f = static_cast<const uint8_t*>(file);
    const ModelFileHeader h = header(file);
    const uint32_t n = rd16(f + h.nodeTableOffset), mats = rd16(f + h.materialTableOffset);
    const uint32_t c = rd16(f + h.clusterTableOffset), t = rd16(f + h.textureTableOffset);
    const uint32_t nodes = n ? n : 1;
    // One block holds the model and its five arrays. The 16 * 7 covers aligning the start and
    // rounding up the six pieces taken from it; another take needs another 16.
    const size_t bytes = 16 * 7 + sizeof(GrModel) + 2 * 64 * nodes + sizeof(GrMaterial) * mats + sizeof(void*) * (c + t);
    auto* block = static_cast<uint8_t*>(memCalloc(1, bytes));
    if (!block) return nullptr;
    uint8_t* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(block) + 15) & ~uintptr_t(15));
    auto* m = static_cast<GrModel*>(take(at, sizeof(GrModel)));
    std::memset(m, 0, sizeof *m);
    // The file is not copied. The draw reads its commands through this pointer, so the file's
    // memory must outlive the model.
    m->file = f;
    m->size = size;
    m->nodeCount = uint16_t(n);
    m->materialCount = uint16_t(mats);
    m->clusterCount = uint16_t(c);
    m->textureCount = uint16_t(t);
    m->base = static_cast<float*>(take(at, 64 * nodes));
    m->restInverse = static_cast<float*>(take(at, 64 * nodes));
    m->materials = static_cast<GrMaterial*>(take(at, sizeof(GrMaterial) * mats));
    m->clusters = static_cast<GrCluster**>(take(at, sizeof(void*) * c));
    m->textures = static_cast<TexObject**>(take(at, sizeof(void*) * t));
    m->block = block;
    // A model of no nodes still gets one matrix, the identity, so that the pose and palette code
    // always has an entry 0.
    for (uint32_t i = 0; i < nodes; i++) {
        mdlNodeMatrix(file, i, m->base + 16 * i);
        grMatrixInverseRigid(m->base + 16 * i, m->restInverse + 16 * i);
    }
    for (uint32_t i = 0; i < mats; i++) grMaterialFromFile(f + h.materialTableOffset + 4 + 24 * i, &m->materials[i]);
    for (uint32_t i = 0; i < t; i++) m->textures[i] = texObjFind(rd16(f + h.textureTableOffset + 2 + 2 * i));

    const uint32_t count = rd16(f + h.indexDataOffset);
    if (count) {
        // Room for the raw indices followed by the list: 2 * count bytes, then 3 * count + 3
        // indices of two bytes each.
        auto* tmp = static_cast<uint16_t*>(memAlloc(size_t(count) * 2 + 6 * size_t(count) + 6));
        if (!tmp) return withoutBuffers(m, name, "index data");
        std::memcpy(tmp, f + h.indexDataOffset + 2, size_t(count) * 2);
        m->indexBuffer = deviceIndices(tmp, count);
        // A strip of k indices gives at most k - 2 triangles, a fan of c + 2 gives c: three times the data bounds it.
        uint16_t* list = tmp + count;
        const uint32_t listCount = grModelListIndices(file, list, 3 * count + 3);
        m->listBuffer = deviceIndices(list, listCount);
        memFree(tmp);
        if (!m->indexBuffer || (listCount && !m->listBuffer)) return withoutBuffers(m, name, "index buffers");
    }
    for (uint32_t i = 0; i < c; i++) {
        // Cluster offsets count from the start of the cluster table, not of the file; the offsets
        // themselves begin four bytes in.
        const uint8_t* rec = f + h.clusterTableOffset + rd32(f + h.clusterTableOffset + 4 + 4 * i);
        // An empty cluster keeps its null pointer from the cleared block, and draws that name it
        // are skipped.
        if (rec[2] == 0) continue;
        m->clusters[i] = grClusterCreate(rec, uint32_t(f + size - rec));
        if (!m->clusters[i]) return withoutBuffers(m, name, "cluster buffers");
    }
    // Set last, so that every early return above leaves the model marked as not drawable.
    m->flags |= 1;
    return m;
}

// Releases what the build acquired, including a partly built model whose missing buffers are 0.
// The block goes last because the model itself lies inside it; the file is left to its owner.
void grModelFree(GrModel* m) {
    if (!m) return;
    for (uint32_t i = 0; i < m->clusterCount; i++) grClusterDestroy(m->clusters[i]);
    for (uint32_t i = 0; i < m->textureCount; i++) texObjRelease(m->textures[i]);
    if (m->indexBuffer) hostGfxReleaseBuffer(m->indexBuffer);
    if (m->listBuffer) hostGfxReleaseBuffer(m->listBuffer);
    memFree(m->block);
}

// The inverse rest matrix takes a vertex from the model's rest position into the node's space, and
// the pose then places it. In the rest pose the two cancel, leaving the identity.
void grModelPalette(const GrModel* m, uint32_t node, const float pose[16], float out[16]) {
    grMatrixMultiply(out, m->restInverse + 16 * node, pose);
}

// pose must have room for one matrix of 16 floats per node, and for at least one.
void grModelRestPose(const GrModel* m, float* pose) {
    const uint32_t nodes = m->nodeCount ? m->nodeCount : 1;
    std::memcpy(pose, m->base, size_t(nodes) * 64);
}

// Fills the caller's array with the nodes in file order, linked by next, each starting at its rest
// matrix. The links point into that array, so it must not move while they are in use.
void grModelNodeChain(const GrModel* m, AnimNode* nodes) {
    const uint32_t n = m->nodeCount ? m->nodeCount : 1;
    const uint16_t* parents = mdlGetNodeParents(m->file);
    for (uint32_t k = 0; k < n; k++) {
        AnimNode& d = nodes[k];
        std::memset(&d, 0, sizeof d);
        std::memcpy(d.matrix, m->base + 16 * k, 64);
        d.next = k + 1 < n ? &nodes[k + 1] : nullptr;
        // Parents come first in a checked file; any other leaves the node a root.
        const uint16_t up = m->nodeCount ? parents[k] : 0xFFFF;
        // Only an earlier node is accepted as a parent, which rules out cycles; 0xFFFF fails the
        // same test and gives a root.
        d.parent = up < k ? &nodes[up] : nullptr;
        d.flags = d.parent ? 0 : ANIM_NODE_ROOT;
    }
}

void grModelDrawSetDisabled(uint8_t disabled) { grDraw.disabled = disabled; }
// With no remembered pose key, the next draw rebuilds the palette even if the instance's changed
// flag is clear.
void grModelForgetPose() { grDraw.lastPose = nullptr; }

void grModelDrawReset() {
    std::memset(&grDraw, 0, sizeof grDraw);
    // Zero is a real sampler mode, so clearing alone would make the first command for mode 0 look
    // already done.
    grDraw.samplerMode = grDraw.detailSamplerMode = kNoMode;
}

void grSetModelIndexBuffer(uint32_t buffer) {
    grDraw.currentIndices = buffer;
    hostGfxSetIndices(buffer, 0);
}

// Unpacks a draw command's format byte into the shader key. For example 0x25 means a normal, no
// colour, one set of texture coordinates, no tangent and one bone.
void grSetVertexFormat(uint8_t format) {
    ShaderKey& k = grShaderKey;
    k.hasNormal = format & 1;
    k.hasColour = (format >> 1) & 1;
    k.texCoordCount = (format >> 2) & 3;
    k.hasTangent = (format >> 4) & 1;
    k.boneCount = format >> 5;
    grSetupTextureStages();
    grSelectVertexShader();
    hostGfxSetPixelShader(0);
}

// Sends the chosen node matrices in the order the command lists them, so vertices refer to a place
// in this list and not to a node number. Each takes three constants; 19 fill 57.
void grLoadBonePalette(uint32_t count, const uint8_t* nodes) {
    float rows[MDL_MAX_PALETTE * 12];
    if (count > uint32_t(MDL_MAX_PALETTE)) count = MDL_MAX_PALETTE;  // c57 on holds other constants
    for (uint32_t b = 0; b < count; b++) {
        // The mask keeps the node number below 128, the palette's size in nodes.
        const float* p = grDraw.palette + 16 * (nodes[b] & 127);
        // Transposed: the matrix's three columns as rows.
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++) rows[12 * b + 4 * r + c] = p[4 * c + r];
    }
    if (count) hostGfxSetVertexShaderConstant(GR_VC_PALETTE, rows, 3 * count);
}

// Puts the device and the remembered state into a known start for each model, so that nothing
// carries over from the one drawn before. Only the normal pass uses materials and textures; the
// others draw untextured.
void grModelPassBegin(uint32_t pass) {
    GrShading& s = grShading;
    ShaderKey& k = grShaderKey;
    hostGfxSetTexture(0, 0);
    hostGfxSetStream(0, 0, 0);
    grDraw.samplerMode = grDraw.detailSamplerMode = kNoMode;
    grDraw.textureAlpha = grDraw.clusterBlend = 0;
    k.reflection = k.specular = k.normalCoords = k.lightMode = 0;
    s.reflectionAlpha = 255;
    s.currentShader = 0;
    s.stageModeSet = 0;
    hostGfxSetRenderState(HG_RS_FOGTABLEMODE, HG_FOG_NONE);
    hostGfxSetRenderState(HG_RS_RANGEFOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    s.deviceSpecular = 0xFF;  // forgotten: the next material sets it
    const float ones[4] = {1, 1, 1, 1}, zeros[4] = {0, 0, 0, 0};
    if (pass == GR_PASS_NORMAL) {
        grDraw.alphaBlend = 0;
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
        stage0(HG_TOP_MODULATE, HG_TOP_MODULATE);
        for (int i = 0; i < 3; i++) {
            s.ambientScale[i] = grView.ambient[i];
            s.specularScale[i] = grLightSlots.highlightColour[i];
        }
        s.ambientScale[3] = s.specularScale[3] = 1.0f;
        const float* tp = fxGetTextureProjection();
        float rows[3][4];
        for (int r = 0; r < 3; r++)
            for (int c = 0; c < 4; c++) rows[r][c] = tp[4 * c + r];
        hostGfxSetVertexShaderConstant(GR_VC_PROJECTION, rows, 3);
        grApplyRequests();
        hostGfxSetVertexShaderConstant(GR_VC_PASS, ones, 1);
        return;
    }
    grDraw.alphaBlend = 1;
    // Texture commands are ignored outside the normal pass, so this stays 1 and setAlphaBlend
    // finds nothing to change when a cluster command runs.
    grDraw.textureAlpha = 1;
    grApplyFog();
    grStagesUntextured();
    k.lightMode = pass == GR_PASS_SHADOW ? 3 : 0;
    // The shadow pass puts its ramp in the texture transform's constant, which is free because
    // texTransform is cleared below.
    if (pass == GR_PASS_SHADOW) hostGfxSetVertexShaderConstant(GR_VC_TEXTRANSFORM, s.ramp, 1);
    k.normalCoords = 0;
    s.reflectionAmount = 0;
    k.reflection = 0;
    k.texTransform = 0;
    s.reflectionAlpha = 0;
    hostGfxSetVertexShaderConstant(GR_VC_PASS, zeros, 1);
}

void grModelDrawEndState() {
    grShading.deviceSpecular = 0;
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    grDraw.alphaBlend = 0;
    hostGfxSetPixelShader(0);
    grClearDetailTexture();
    grShading.stageModeSet = 0;
}

// Runs the command stream for one placement. State commands change what later draws use, while
// skipped draws still advance the index cursors. A null pose draws every node with the identity,
// and null groups show every part.
void grModelDrawRecord(const GrModel* m, const GrPose* pose, const uint8_t* groups, const float world[16],
                       const GrTexSlots* slots) {
    if (grDraw.disabled || !m || !(m->flags & 1)) return;
    grFrameCounters.models++;
    hostGfxSetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING, grCaps.hwVertexShaders ? 0 : 1);
    const uint32_t pass = grModelPassWord;
    grModelPassBegin(pass);
    const uint32_t nodes = m->nodeCount;
    // The palette is rebuilt unless the pose has the same key as the last draw and its changed
    // flag is clear. A pose without a flag cannot tell, so it is rebuilt each time.
    if (!pose || !pose->changed || *pose->changed || pose->key != grDraw.lastPose) {
        if (pose && pose->changed) *pose->changed = 0;
        grDraw.lastPose = pose ? pose->key : nullptr;
        // The bones on the device came from the old matrices, so the next palette command must
        // load again even if it is the same command.
        grDraw.lastPalette = nullptr;
        for (uint32_t i = 0; i < (nodes ? nodes : 1u); i++) {
            float* out = grDraw.palette + 16 * i;
            if (pose && pose->matrices)
                grModelPalette(m, i, pose->matrices + 16 * i, out);
            else
                std::memcpy(out, (const float[16]){1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 64);
        }
    }
    grSetObjectConstants(world);
    const bool programs = grCaps.hwVertexShaders != 0;
    grSetModelIndexBuffer(programs ? m->indexBuffer : m->listBuffer);

    const uint8_t* f = m->file;
    const ModelFileHeader h = header(f);
    // s counts through the file's own indices and l through the flattened list. Both advance at
    // every draw command, since only one of the two buffers is bound but either may be needed.
    uint16_t s = 0, l = 0;
    bool skipOnce = false, hidden = false;
    const uint8_t* pendingMaterial = nullptr;
    const uint8_t* pendingTexture = nullptr;
    GrCluster* cluster = nullptr;
    for (const uint8_t* cmd = f + h.commandOffset;; cmd += commandLength(cmd)) {
        const uint8_t op = cmd[0];
        if (op > MDL_LAST_OPCODE) return;
        const uint16_t arg = rd16(cmd + 2);
        switch (op) {
        case OP_END:
            hostGfxSetRenderState(HG_RS_SOFTWAREVERTEXPROCESSING, 0);
            grModelDrawEndState();
            return;
        case OP_MATERIAL:
            // Materials and textures are held until something is drawn. If the part is skipped
            // they stay pending, so a later draw that relies on them still gets them.
            if (pass == GR_PASS_NORMAL) pendingMaterial = cmd;
            break;
        case OP_TEXTURE:
            if (pass == GR_PASS_NORMAL) pendingTexture = cmd;
            break;
        case OP_PALETTE:
            // A palette is recognised by its command's address in the file, so a repeat of the
            // same command under the same pose costs nothing.
            if (cmd != grDraw.lastPalette) {
                grLoadBonePalette(cmd[2], cmd + 3);
                grDraw.lastPalette = cmd;
            }
            break;
        case OP_CLUSTER:
            cluster = arg < m->clusterCount ? m->clusters[arg] : nullptr;
            if (cluster) grClusterBind(cluster, nullptr);
            grDraw.clusterBlend = (cmd[1] >> 5) & 1;
            setAlphaBlend();
            break;
        case OP_CULLBOX:
            // The result applies to the next draw command only, which clears it even when that
            // draw was hidden anyway.
            skipOnce = grPartBoxOutside(cmd, world) != 0;
            break;
        case OP_STRIP:
        case OP_LIST:
        case OP_FAN: {
            const uint16_t lo = rd16(cmd + 4), span = rd16(cmd + 6);
            // A strip command carries its triangle count apart from its index count, since joining
            // triangles are left out of the list. For lists and fans the argument is already the
            // triangle count.
            const uint32_t listTriangles = op == OP_STRIP ? rd16(cmd + 8) : arg;
            const uint32_t used = op == OP_STRIP ? arg : (op == OP_LIST ? 3u * arg : arg + 2u);
            if (skipOnce || hidden || !cluster) {
                skipOnce = false;
            } else {
                if (pendingMaterial) {
                    grApplyMaterial(m->materials[rd16(pendingMaterial + 2)]);
                    pendingMaterial = nullptr;
                }
                if (pendingTexture) {
                    applyBaseTexture(m, slots, rd16(pendingTexture + 2));
                    pendingTexture = nullptr;
                }
                grSetVertexFormat(cmd[1]);
                uint32_t prims;
                if (programs) {
                    const uint32_t type = op == OP_STRIP ? HG_PT_TRIANGLESTRIP : op == OP_LIST ? HG_PT_TRIANGLELIST
                                                                                                : HG_PT_TRIANGLEFAN;
                    // A strip of n indices is n - 2 triangles, joining ones included: 10 indices
                    // draw 8. Fewer than 2 would wrap below zero, hence the test.
                    prims = op == OP_STRIP ? (arg >= 2 ? arg - 2u : 0u) : arg;
                    if (prims) hostGfxDrawIndexedPrimitive(type, lo, span, s, prims);
                } else {
                    prims = listTriangles;
                    if (prims) hostGfxDrawIndexedPrimitive(HG_PT_TRIANGLELIST, lo, span, l, prims);
                }
                grFrameCounters.triangles += prims;
                grFrameCounters.drawCalls++;
            }
            // Outside the branch on purpose: a skipped part must still move both cursors, or every
            // later draw would start at the wrong index.
            s = uint16_t(s + used);
            // Fans are drawn as lists without programs: three indices a triangle like the rest.
            l = uint16_t(l + 3 * listTriangles);
            break;
        }
        case OP_GROUP:
            // Holds for all draws until the next group command, unlike the cull box.
            hidden = groups && groups[arg] == 0;
            break;
        case OP_DETAIL:
            if (pass == GR_PASS_NORMAL) {
                const TexObject* t = slotTexture(m, slots, arg);
                grSetDetailTexture(t ? t->number : 0);
                grDraw.detailSamplerMode = 0;
                grShading.stageModeSet = 0;
            }
            break;
        case OP_NODETAIL:
            if (pass == GR_PASS_NORMAL) {
                grClearDetailTexture();
                grShading.stageModeSet = 0;
            }
            break;
        case OP_SAMPLER:
            if (pass == GR_PASS_NORMAL && int32_t(cmd[2]) != grDraw.samplerMode) {
                grDraw.samplerMode = cmd[2];
                grSetSamplerMode(0, cmd[2]);
            }
            break;
        case OP_LODBIAS:
            // The word is passed on as raw bits, without conversion.
            if (pass == GR_PASS_NORMAL) hostGfxSetTextureStageState(0, HG_TSS_MIPMAPLODBIAS, rd32(cmd + 4));
            break;
        case OP_DETAILSAMPLER:
            if (pass == GR_PASS_NORMAL) grDraw.detailSamplerMode = cmd[2];
            break;
        case OP_CULLING:
            // Culling applies in every pass, not only the normal one.
            grSetCull(int8_t(cmd[2]));
            break;
        default:
            break;
        }
    }
}

// The draws on mesh instances: the pose instance's node matrices pose the
// draw instance's model.
void grModelDraw(MeshInstance* pose, const MdlFile*, MeshInstance* inst, const float world[16]) {
    if (grDraw.disabled || !inst || !(inst->flags & 1) || !inst->shared || !inst->shared->drawable) return;
    if (!pose) pose = inst;
    const GrPose p{pose, pose->nodeMatrices, &pose->matricesChanged};
    grModelDrawRecord(inst->shared->drawable, &p, inst->groups, world, inst->texSlots);
}

// Forces the palette to be rebuilt, for callers that cannot rely on the remembered pose.
void grModelDrawFresh(const MdlFile* file, MeshInstance* inst, const float world[16]) {
    grModelForgetPose();
    grModelDraw(inst, file, inst, world);
}

// Draws count copies, each placed by base combined with its own matrix. They share one pose, so
// later copies can reuse the palette the first one built; a model of no nodes has its palette
// rebuilt for each copy.
void grModelDrawMany(const MdlFile* file, MeshInstance* inst, const float base[16], uint32_t, uint32_t,
                     MeshInstance* pose, int count, const float* matrices) {
    for (int i = 0; i < count; i++) {
        float world[16];
        grMatrixMultiply(world, base, matrices + 16 * i);
        if (inst && inst->shared && inst->shared->drawable && inst->shared->drawable->nodeCount == 0)
            grModelForgetPose();
        grModelDraw(pose, file, inst, world);
    }
}

void grModelDrawEnd() { grModelDrawEndState(); }
