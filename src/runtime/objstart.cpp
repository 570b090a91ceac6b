// Start-up loads of the object code: the mesh packs, the texture packs, the
// body-shape block with the light tables, the extra files; the fixed object
// textures and the person blocks of the caches; the shared file completions.
#include <cstring>

#include "render/texdata.h"
#include "runtime/bytes.h"
#include "render/texobj.h"
#include "runtime/flagtex.h"
#include "runtime/light.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "runtime/texture.h"

namespace {

// objLoadResources requests the files, and their completions fill the tables at the top of this
// code: model entries, pack pointers, extra files and the body shape. The getters read those
// tables and give null, or the default body shape, for what has not arrived. Loaded blocks are
// kept rather than copied, because the tables point into them; a block that fails its checks is
// freed. objCreateTextures and objCreateCacheBuffers set up the fixed textures and the cache
// blocks without using the loaded files.
struct PackListRow {
    FileId fileId;
    int32_t index;
};
// Ends a request list; requestList stops on the file id, so the end row's index is not used.
constexpr FileId kListEnd = 0xffffffffu;
// The resident motion file: its default track starts every skeleton.
const PackListRow kMeshListA[] = {{0x10308, 0}, {kListEnd, -1}};
// The index is the first slot a file fills, one slot per span: the third span of 0x11149 goes to
// slot 5 + 2 = 7. A file with more spans than the gap to the next row's index would write into
// that row's slots.
const PackListRow kMeshListB[] = {{0x10010, 0},  {0x11148, 2},  {0x11149, 5},
                                  {0x1114a, 13}, {0x10937, 17}, {kListEnd, -1}};
constexpr FileId kTexPackCopied = 0x111c5, kTexPackCopiedLast = 0x111c9;
constexpr FileId kTexPackInPlace = 0x111ca, kTexPackInPlaceLast = 0x111d0;
// The load loop runs through both ranges in one pass and splits them by id, so a gap between them
// would request unrelated files.
static_assert(kTexPackInPlace == kTexPackCopiedLast + 1, "the in-place packs follow the copied ones");
constexpr FileId kBodyShapeFile = 0x1114b;
constexpr FileId kExtraFile = 0x10373;
constexpr int kExtraFiles = 4;
// Both ranges together: 0x111d0 - 0x111c5 + 1 = 12 packs, the first five of them the copied ones.
constexpr int kTexPacks = int(kTexPackInPlaceLast - kTexPackCopied + 1);
constexpr int kPackHeap = 13;
constexpr int kLightTablesMax = 16;

MdlFile gMeshA[OBJ_MESH_TABLE_A];
MdlFile gMeshB[OBJ_MESH_TABLE_B];
void* gTexPacks[kTexPacks];
void* gExtra[kExtraFiles];
uint32_t gExtraSize[kExtraFiles];
ObjBodyShape gBodyShape;
bool gBodyShapeLoaded;
ObjLightTable gLightTables[kLightTablesMax];

// Until the body-shape file is in: one plain row of every table.
const float kDefHeight[2] = {155.0f, 205.0f};
const float kDefWeight[4] = {45.0f, 75.0f, 60.0f, 100.0f};
const float kDefRows[3] = {1.0f, 1.0f, 1.0f};
const float kDefWidth[5] = {0.95f, 1.05f, 0.0f, 1.0f, 1.1f};
constexpr int kDefRegionRows = 15;  // part bytes are 7 plus a build offset
// Not const because the constructor below fills it during static initialization; until then it
// reads as zeros.
float kDefRegions[kDefRegionRows * 18];
const int8_t kDefBuild[10] = {};
const ObjBodyShape kDefaultShape = {kDefHeight, kDefWeight, kDefRows, 1, kDefWidth, kDefRegions, kDefRegionRows, kDefBuild, 1};
struct DefaultRegions {
    DefaultRegions() {
        for (float& f : kDefRegions) f = 1.0f;
        // Runs after the fill with ones, which also covers entry 17. For row 2 the index is 2 x 18
        // + 17 = 53.
        for (int r = 0; r < kDefRegionRows; r++) kDefRegions[r * 18 + 17] = 0.5f;  // L = 2 x entry 17 = 1
    }
} gDefaultRegions;

// The fixed object textures: numbers, texture kind, size (0 x 0: header and
// palette only, the pixels come later).
struct FixedTexRow {
    uint16_t first, last;
    uint8_t kind;
    uint16_t w, h;
};
// Row 9102 must stay last: objCreateTextures writes the ramp palette into the last texture it made
// and marks number 9102 dirty.
const FixedTexRow kFixedTextures[] = {
    {9150, 9184, TEX_KIND_8BIT, 0, 0},   {9200, 9234, TEX_KIND_8BIT, 0, 0},   {1300, 1302, TEX_KIND_8BIT, 512, 256},
    {1303, 1305, TEX_KIND_8BIT, 128, 64}, {9350, 9372, TEX_KIND_8BIT, 0, 0},   {9251, 9272, TEX_KIND_4BIT, 256, 64},
    {9401, 9422, TEX_KIND_4BIT, 64, 64},  {9489, 9489, TEX_KIND_4BIT, 256, 128}, {9490, 9493, TEX_KIND_4BIT, 0, 0},
    {9500, 9503, TEX_KIND_4BIT, 0, 0},    {9340, 9343, TEX_KIND_4BIT, 0, 0},   {4010, 4013, TEX_KIND_4BIT, 256, 128},
    {4015, 4018, TEX_KIND_4BIT, 0, 0},    {4020, 4023, TEX_KIND_4BIT, 256, 64}, {4000, 4003, TEX_KIND_8BIT, 512, 256},
    {4005, 4006, TEX_KIND_8BIT, 64, 128}, {9100, 9100, TEX_KIND_4BIT, 8, 8},   {9101, 9101, TEX_KIND_8BIT, 8, 8},
    {9102, 9102, TEX_KIND_4BIT, 8, 8},
};
constexpr uint16_t kGroundBlobParam = 129;
// Texture 9102's palette: a grey ramp from clear to opaque white (alpha 0..128).
const uint8_t kRampPalette[16][4] = {
    {0, 0, 0, 0},         {17, 17, 17, 8},      {34, 34, 34, 17},     {51, 51, 51, 25},
    {68, 68, 68, 34},     {85, 85, 85, 42},     {102, 102, 102, 51},  {119, 119, 119, 59},
    {136, 136, 136, 68},  {153, 153, 153, 76},  {170, 170, 170, 85},  {187, 187, 187, 93},
    {204, 204, 204, 102}, {221, 221, 221, 110}, {238, 238, 238, 119}, {255, 255, 255, 128},
};


FileStoreArg storeArg(const FileDone* done) {
    FileStoreArg a;
    std::memcpy(&a, done->caller, sizeof a);
    return a;
}
// Either destination may be null and is then skipped. Without data the size is stored as 0, so
// pointer and size agree.
void store(const FileDone* done, void* data, uint32_t size) {
    FileStoreArg a = storeArg(done);
    if (a.data) *a.data = data;
    if (a.size) *a.size = data ? size : 0;
}

// Registers every texture a relocated pack names.
void registerPack(void* block, uint32_t size) {
    // Static, which keeps 1024 spans off the stack but makes the function unfit for overlapping
    // calls.
    static ObjSpan spans[1024];
    const int n = objBlockSpans(block, size, spans, 1024);
    for (int i = 0; i < n; i++) {
        uint8_t* t = static_cast<uint8_t*>(block) + spans[i].offset;
        // The length test comes first so that the magic and size words are read only inside the
        // span. The size at byte 8 must also fit the span. TexAdd gets a pointer into the pack, so
        // the pack has to stay allocated.
        if (spans[i].length >= TEX_HEADER_BYTES && rd32(t) == TEX_MAGIC && rd32(t + 8) <= spans[i].length) TexAdd(t);
    }
}

void meshListALoaded(FileDone* done) {
    int32_t index;
    std::memcpy(&index, done->caller, sizeof index);
    if (!done->data) return;
    // The whole file is one model here, unlike list B. The entry points at the loaded buffer,
    // which must therefore stay allocated.
    if (index >= 0 && index < OBJ_MESH_TABLE_A) gMeshA[index] = MdlFile{done->data, done->dataSize};
}

// Splits one file into several models, each entry pointing into the same buffer. An empty span
// leaves its slot untouched but still uses up its number, so later models keep their places.
void meshListBLoaded(FileDone* done) {
    int32_t index;
    std::memcpy(&index, done->caller, sizeof index);
    if (!done->data) return;
    ObjSpan spans[OBJ_MESH_TABLE_B];
    const int n = objBlockSpans(done->data, done->dataSize, spans, OBJ_MESH_TABLE_B);
    for (int j = 0; j < n && index >= 0 && index + j < OBJ_MESH_TABLE_B; j++)
        if (spans[j].length) gMeshB[index + j] = MdlFile{static_cast<uint8_t*>(done->data) + spans[j].offset, spans[j].length};
}

void bodyShapeLoaded(FileDone* done) {
    // On success the block is not freed, since the shape and light tables point into it.
    if (done->data && !objBodyShapeLoad(done->data, done->dataSize)) {
        memFree(done->data);  // not a body-shape block: the default stays
    }
}

void requestList(const PackListRow* rows, FileCompletion done) {
    for (const PackListRow* r = rows; r->fileId != kListEnd; r++) fileRequestSimple(r->fileId, done, &r->index, sizeof r->index);
}

// Gives null for a span that is too short or whose offset is not a multiple of 4, so one null
// check by the caller covers both.
const float* floats(const uint8_t* b, const ObjSpan& s, uint32_t minBytes) {
    if (s.length < minBytes || (s.offset & 3)) return nullptr;
    return reinterpret_cast<const float*>(b + s.offset);
}

// A row table: u32 row count, then at least one row of rowBytes each.
const float* rowTable(const uint8_t* b, const ObjSpan& s, uint32_t rowBytes, uint32_t* count) {
    if (s.length < 4 || (s.offset & 3)) return nullptr;
    const uint32_t n = rd32(b + s.offset);
    // Dividing avoids the overflow that n x rowBytes could have. A 148-byte span with 72-byte rows
    // allows (148 - 4) / 72 = 2 rows, so a count of 3 is refused.
    if (n == 0 || n > (s.length - 4) / rowBytes) return nullptr;
    *count = n;
    return reinterpret_cast<const float*>(b + s.offset + 4);
}

}  // namespace

// Never null. A pointer taken before the file arrives stays on the default shape, so ask again
// rather than keep it.
const ObjBodyShape* objBodyShape() { return gBodyShapeLoaded ? &gBodyShape : &kDefaultShape; }

// Body-shape file: references 0..5 the six tables (height range, weight
// limits, width and height rows, width range, region rows, build rows; the
// three row tables start with their u32 row count),
// reference 6 the light tables: u32 count, then {u32 record count, u32 offset
// of its 168-byte records} per table.
int objBodyShapeLoad(void* block, uint32_t size) {
    ObjSpan s[7] = {};
    const int n = objBlockSpans(block, size, s, 7);
    if (n < 6) return 0;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    // Filled locally first: a file refused below leaves the current shape as it was.
    ObjBodyShape shape{};
    shape.heightRange = floats(b, s[0], 8);
    shape.weightLimits = floats(b, s[1], 16);
    shape.rows = rowTable(b, s[2], 12, &shape.rowCount);
    shape.widthRange = floats(b, s[3], 20);
    shape.regionRows = rowTable(b, s[4], 72, &shape.regionRowCount);
    // These rows are 10 signed bytes each; the float pointer is only rowTable's return type.
    shape.buildRows = reinterpret_cast<const int8_t*>(rowTable(b, s[5], 10, &shape.buildRowCount));
    if (!shape.heightRange || !shape.weightLimits || !shape.rows || !shape.widthRange || !shape.regionRows ||
        !shape.buildRows)
        return 0;
    gBodyShape = shape;
    gBodyShapeLoaded = true;
    int tables = 0;
    if (n >= 7 && s[6].length >= 4) {
        const uint8_t* t = b + s[6].offset;
        const uint32_t count = rd32(t);
        // Entry i ends at byte 4 + 8 x (i + 1), so a 20-byte span holds two entries whatever its
        // count says. At most 16 tables are taken.
        for (uint32_t i = 0; i < count && tables < kLightTablesMax && 4 + 8 * (i + 1) <= s[6].length; i++) {
            const uint32_t records = rd32(t + 4 + 8 * i), at = rd32(t + 8 + 8 * i);
            // Offsets count from the start of the block, not of this table. Testing at against
            // size first keeps size - at from wrapping, and the 64-bit product keeps a huge record
            // count from wrapping to a small one. A skipped entry takes no slot, so the tables
            // after it move down.
            if (at == 0 || at >= size || uint64_t(records) * sizeof(LightSet) > size - at) continue;
            gLightTables[tables++] = ObjLightTable{records, reinterpret_cast<const LightSet*>(b + at)};
        }
    }
    lightSetTables(gLightTables, tables);
    return 1;
}

// Null for an index out of range as well as for a slot whose file is not in.
const MdlFile* objMeshTableA(int i) { return i >= 0 && i < OBJ_MESH_TABLE_A && gMeshA[i].data ? &gMeshA[i] : nullptr; }
const MdlFile* objMeshTableB(int i) { return i >= 0 && i < OBJ_MESH_TABLE_B && gMeshB[i].data ? &gMeshB[i] : nullptr; }

// Sizes are 0 until their files are stored, so the sum grows as loads complete.
uint32_t objExtraFilesSize() {
    uint32_t total = 0;
    for (uint32_t s : gExtraSize) total += s;
    return total;
}

void objLoadResources() {
    requestList(kMeshListA, meshListALoaded);
    requestList(kMeshListB, meshListBLoaded);
    // i is the pack's slot: 0x111c5 gives 0, and 0x111ca gives 5, the first one requested with
    // heap 0 instead of kPackHeap.
    for (FileId id = kTexPackCopied; id <= kTexPackInPlaceLast; id++) {
        const int i = int(id - kTexPackCopied);
        FileStoreArg a{&gTexPacks[i], nullptr};
        FileRequestOpts opts{0, nullptr, nullptr, 0, id <= kTexPackCopiedLast ? kPackHeap : 0};
        fileRequest(id, fileRelocRegister, &a, sizeof a, &opts);
    }
    fileRequestSimple(kBodyShapeFile, bodyShapeLoaded, nullptr, 0);
    for (int i = 0; i < kExtraFiles; i++) {
        FileStoreArg a{&gExtra[i], &gExtraSize[i]};
        FileRequestOpts opts{0, nullptr, nullptr, 0, kPackHeap};
        // These four files are stored as they come, with no offsets relocated and no textures
        // registered.
        fileRequest(kExtraFile + FileId(i), fileStoreBuffer, &a, sizeof a, &opts);
    }
}

void objCreateTextures() {
    objSetBlobDrawParam(kGroundBlobParam);
    void* last = nullptr;
    for (const FixedTexRow& r : kFixedTextures) {
        // The last number is included. The wider counter cannot wrap at 65535 as a 16-bit one
        // would.
        for (uint32_t n = r.first; n <= r.last; n++) {
            last = texCreate(nullptr, n, r.kind, r.w, r.h);
            if (last) TexAdd(last);
        }
    }
    // Null if creating 9102 itself failed, since last holds the result of the final attempt, not
    // the last success.
    if (last) {
        // Copies 16 x 4 = 64 bytes, a full palette for a 4-bit texture; the dirty mark follows
        // once the new colours are in place.
        std::memcpy(texGetPaletteData(last), kRampPalette, sizeof kRampPalette);
        texMarkPaletteDirty(9102);
    }
}

// Blocks that already exist are kept, so a repeated call does not leak them or move them under
// their users; flagTexInit runs on each call.
void objCreateCacheBuffers() {
    if (!mdlCacheBlock) mdlCacheBlock = static_cast<uint8_t*>(memAlloc(MDL_CACHE_BLOCK_BYTES));
    if (!texBBlock) texBBlock = static_cast<uint8_t*>(memCalloc(OBJ_CACHE_PERSONS, TEXB_BUFFER_BYTES));
    if (!texABlock) texABlock = static_cast<uint8_t*>(memCalloc(OBJ_CACHE_PERSONS, TEXA_BUFFER_BYTES));
    flagTexInit();
}

// ---- File completions ------------------------------------------------------

void fileStoreBuffer(FileDone* done) { store(done, done->data, done->dataSize); }

// A failed load and a block that cannot be relocated look the same to the requester: a null
// pointer and size 0.
void fileRelocStore(FileDone* done) {
    if (done->data && !sysRelocateOffsets(done->data, done->dataSize)) {
        memFree(done->data);  // references outside the block: not kept
        store(done, nullptr, 0);
        return;
    }
    store(done, done->data, done->dataSize);
}

void fileRelocRegister(FileDone* done) {
    if (done->data && !sysRelocateOffsets(done->data, done->dataSize)) {
        memFree(done->data);
        store(done, nullptr, 0);
        return;
    }
    // Relocation must come first, as registerPack works on a relocated block. The pointer is
    // stored last, so whoever sees it finds the pack's textures already registered.
    if (done->data) registerPack(done->data, done->dataSize);
    store(done, done->data, done->dataSize);
}

// Takes ownership of the loaded block: it is freed when invalid, kept when it becomes the
// registered texture, or copied into the existing texture and then freed.
void fileTexLoaded(FileDone* done) {
    uint32_t number;
    std::memcpy(&number, done->caller, sizeof number);
    uint8_t* t = static_cast<uint8_t*>(done->data);
    if (!t) return;
    if (done->dataSize < TEX_HEADER_BYTES || rd32(t) != TEX_MAGIC || rd32(t + 8) > done->dataSize) {
        memFree(t);  // not a game texture
        return;
    }
    uint8_t* old = static_cast<uint8_t*>(TexGetHandle(number));
    if (!old) {
        // The requested number is written before TexAdd, which is given nothing but the block.
        sysSetWord12(t, number);
        TexAdd(t);
        return;
    }
    // Same texture already registered: its pixels and palette take the new ones.
    auto rd16 = [](const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; };
    // Byte 8 holds the total size, byte 16 the pixel offset and byte 18 the palette offset, 0 when
    // there is no palette.
    const uint32_t oldSize = rd32(old + 8), newSize = rd32(t + 8);
    const uint32_t oldPix = rd16(old + 16), newPix = rd16(t + 16);
    if (rd16(old + 18) && rd16(t + 18)) {
        // The palette runs up to the pixels, so its length is the difference of the two offsets.
        // The shorter one is copied: with 1024 bytes in the old texture and 64 in the new, 64 are
        // replaced.
        const uint32_t pal = oldPix - rd16(old + 18) < newPix - rd16(t + 18) ? oldPix - rd16(old + 18) : newPix - rd16(t + 18);
        std::memcpy(old + rd16(old + 18), t + rd16(t + 18), pal);
    }
    // A texture with header and palette only has no pixels past its offset; the test skips it and
    // keeps the unsigned subtractions below from wrapping.
    if (oldPix < oldSize && newPix < newSize) {
        const uint32_t bytes = oldSize - oldPix < newSize - newPix ? oldSize - oldPix : newSize - newPix;
        std::memcpy(old + oldPix, t + newPix, bytes);
    }
    texMarkTexelsDirty(number);
    texMarkPaletteDirty(number);
    // The registered texture stays at its old address with new contents, so handles held elsewhere
    // remain valid and only the new block goes.
    memFree(t);
}

// Forgets the loaded data without freeing it. Clearing the flag is enough to bring back the
// default body shape, as objBodyShape tests it before giving out gBodyShape.
void objStartReset() {
    std::memset(gMeshA, 0, sizeof gMeshA);
    std::memset(gMeshB, 0, sizeof gMeshB);
    std::memset(gTexPacks, 0, sizeof gTexPacks);
    std::memset(gExtra, 0, sizeof gExtra);
    std::memset(gExtraSize, 0, sizeof gExtraSize);
    gBodyShapeLoaded = false;
}

// The resident motion file (mesh table A's first entry): every skeleton starts
// its default track from it.
const void* objResidentMotionFile() { return gMeshA[0].data; }
