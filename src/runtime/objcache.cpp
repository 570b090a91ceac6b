// Per-object resource caches: the model-file cache, texture cache A (head
// and face texture) and texture cache B (body data and body texture, fixed or
// composed from six parts), bound by object index with reference counts, and
// the resident-file list their loads look in first.
#include "runtime/objcache.h"
#include "runtime/bytes.h"
#include "runtime/persondetail.h"

#include <cstring>
#include <utility>

#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/texture.h"

// The model table: person models 0..99, then the special rows.
const MdlTableRow mdlModelTable[MDL_MODEL_ROWS] = {
#define R10(b) {b, 0}, {b + 1, 0}, {b + 2, 0}, {b + 3, 0}, {b + 4, 0}, {b + 5, 0}, {b + 6, 0}, {b + 7, 0}, {b + 8, 0}, {b + 9, 0}
    R10(0x1030e), R10(0x10318), R10(0x10322), R10(0x1032c), R10(0x10336),
    R10(0x10340), R10(0x1034a), R10(0x10354), R10(0x1035e), R10(0x10368),
#undef R10
    {0x1030d, 0}, {0x1017a, 1}, {0x1017d, 1}, {0x10170, 0}, {0x10176, 0},
    {0x1016e, 0}, {0x1018e, 0}, {0x10372, 1}, {0x1114c, 1}, {0x1028a, 0},
};

// The record's index decides what it may hold: 0 and 1 are shared by persons whose model row has
// kind 0, 2 takes persons' kind 1 models, and 3 serves every object that is not a person. Records
// 0 to 2 keep their file in mdlCacheBlock, record 3 in a heap buffer of its own.
MdlCacheRecord mdlCacheRecords[MDL_CACHE_RECORDS];
// One pointer per object index, null when unbound. Several objects may point at the same record;
// its refs field counts them, so table and count have to change together, as the rebind functions
// and dropBinding do.
MdlCacheRecord* mdlCacheBinding[OBJ_SLOTS];
uint8_t* mdlCacheBlock;
TexARecord texARecords[TEXA_RECORDS];
TexARecord* texABinding[OBJ_SLOTS];
// Cut into one TEXA_BUFFER_BYTES buffer per person record, found by record index. While it is
// null, person records become ready with nothing in them.
uint8_t* texABlock;
TexBRecord texBRecords[TEXB_RECORDS];
TexBRecord* texBBinding[OBJ_SLOTS];
TexBPart texBParts[TEXB_PART_RECORDS];
// Entry [k][r] is the part load that composed record r still waits on for its part k, null when it
// waits on none. texBPartArrived finds its receivers here, so a record being released must clear
// its column, or a late part would be drawn into whatever the record holds next.
TexBPart* texBPending[TEXB_PARTS][TEXB_RECORDS];
uint8_t* texBBlock;

// Indexed by head number and added to the alternative head base. Head numbers of 256 and up don't
// index it and use offset 0.
uint8_t texAAltHeadTable[256];
uint8_t texAVariantTable[4][256];
// Sixteen vertex positions of a shared head, x, y, z each. Entry v of texAHeadVariants holds the
// positions that replace them, in the same order, for variant v.
int16_t texAHeadMarks[16][3];
int16_t texAHeadVariants[3][16][3];

namespace {

// Search positions of rotatingPick, one per cache. They are bytes and wrap at 256; rotatingPick
// maps them into its range, so no starting value is out of bounds.
uint8_t gMdlRotation, gTexARotation, gTexBRotation;
ObjFilePack gModelPack, gPartsPack;
ObjResidentNode* gResidentHead;
// Goes up by one for each resident node and is not reset by objCacheReset. The heap may hand out a
// freed node's address again, so a completion is matched by address and serial together.
uint32_t gResidentSerial;
uint16_t gBlobDrawParam;

// Per-side file bases.
const FileId kTexABase[4] = {0x11062, 0x110f4, 0x11042, 0x11030};
constexpr FileId kTexAHeadBase = 0x10b08;
constexpr FileId kTexAAltHeadBase = 0x1101c;
// A dress of kind 1 brings its own head: none of the shared heads' variants 0..2.
constexpr uint8_t kTexAOwnHeadVariant = 3;
const FileId kTexBBase1[4] = {0x10663, 0x106f5, 0x10643, 0x10631};
const FileId kTexBBase2[4] = {0x107a2, 0x108ab, 0x10769, 0x10749};
const FileId kTexBPartBase[TEXB_PARTS] = {0x10938, 0x109b8, 0x10a38, 0x10a78, 0x10a98, 0x10ae8};
// The files of the four sides are interleaved: within a group of four consecutive ids, side 3
// comes first, then 2, 0 and 1.
const int kTexBSideOffset[4] = {2, 3, 1, 0};

// Where each part lies in the 64 x 128 body texture.
struct PartRect {
    int x, y, w, h;
};
// In texels of the large texture. Parts 3 and 5 end at column 32, which makes texBBlitPart mirror
// them into the right half. Part 5 covers rows 98 to 129, two more than the texture has, so its
// last two rows are dropped there.
const PartRect kPartRects[TEXB_PARTS] = {{0, 0, 64, 32}, {0, 32, 64, 32}, {16, 50, 32, 32},
                                         {0, 54, 32, 64}, {16, 82, 32, 32}, {0, 98, 32, 32}};

// A record's textures are numbered base + record index, so record 7 of cache A owns 1407 and 1457.
// The gap of 50 between the bases must stay larger than the record count, or two textures would
// share a number.
constexpr uint32_t kTexANumberLarge = 1400, kTexANumberSmall = 1450;
constexpr uint32_t kTexBNumberLarge = 2100, kTexBNumberSmall = 2150;
// One entry is the vertex's old x, y, z (6 bytes) followed by 15 offsets of three 16-bit values
// (90 bytes).
constexpr uint32_t kMorphEntryBytes = 96;
// Mesh table B rows the base body pair and its morph table land in.
constexpr int kBaseBodyRow = 17;

uint32_t align16(uint32_t v) { return (v + 15u) & ~15u; }

uint16_t param16(const EngineObject* obj, int at) { return rd16(obj->params + at); }

// A game texture header whose blocks lie inside size bytes.
bool texValid(const uint8_t* t, uint32_t size) {
    // The header gives the texel offset at 16, the palette offset at 18 (0 for none), width at 20,
    // height at 22 and the format at 25: 19 is one byte per texel with a 1024-byte palette, 20 is
    // two texels per byte with a 64-byte one. An odd texel count in format 20 rounds up to a whole
    // byte.
    if (!t || size < TEX_HEADER_BYTES || rd32(t) != TEX_MAGIC) return false;
    const uint32_t w = rd16(t + 20), h = rd16(t + 22);
    const uint32_t pix = rd16(t + 16), pal = rd16(t + 18);
    uint32_t bytes = t[25] == 19 ? w * h : t[25] == 20 ? (w * h + 1) / 2 : 0;
    if (t[25] != 19 && t[25] != 20) return false;
    // The sum is taken in 64 bits because offset plus byte count could wrap in 32 and pass the
    // test.
    if (pix < TEX_HEADER_BYTES || uint64_t(pix) + bytes > size) return false;
    if (pal && uint64_t(pal) + (t[25] == 19 ? 1024u : 64u) > size) return false;
    return true;
}

// Copies an 8-bit image (palette and the texels that fit) into an 8-bit texture.
void texCopyImage(uint8_t* dst, const uint8_t* src, uint32_t srcSize) {
    // The destination is not checked here and must already be an 8-bit texture. A source that is
    // missing, malformed or not 8-bit leaves it as it was, which is why callers blank the texture
    // first. A source without a palette leaves the destination's palette alone.
    if (!dst || !texValid(src, srcSize) || src[25] != 19) return;
    const uint8_t* sp = src + rd16(src + 18);
    if (rd16(src + 18)) std::memcpy(texGetPaletteData(dst), sp, 1024);
    const int sw = rd16(src + 20), sh = rd16(src + 22);
    const int dw = rd16(dst + 20), dh = rd16(dst + 22);
    const uint8_t* s = src + rd16(src + 16);
    uint8_t* d = texGetPixelData(dst);
    // Rows are copied one by one because the two widths may differ. A larger image is cut at the
    // right and bottom; a smaller one leaves the rest of the destination untouched.
    for (int y = 0; y < sh && y < dh; y++) std::memcpy(d + y * dw, s + y * sw, size_t(sw < dw ? sw : dw));
}

// Every second texel of every second row: the half-size copy, same palette.
void texHalve(uint8_t* dst, const uint8_t* src) {
    const int sw = rd16(src + 20), sh = rd16(src + 22);
    const int dw = rd16(dst + 20), dh = rd16(dst + 22);
    const uint8_t* s = texGetPixelData(const_cast<uint8_t*>(src));
    uint8_t* d = texGetPixelData(dst);
    // Texel (3, 2) of the copy is texel (6, 4) of the source. Palette indices can't be averaged,
    // so texels are picked and not blended.
    for (int y = 0; y < dh && 2 * y < sh; y++)
        for (int x = 0; x < dw && 2 * x < sw; x++) d[y * dw + x] = s[2 * y * sw + 2 * x];
    std::memcpy(texGetPaletteData(dst), texGetPaletteData(const_cast<uint8_t*>(src)), 1024);
}

// Both textures must have the same format and size, as the length is read from the source alone.
// The header is left out so that the destination stays the texture it was created as, under its
// own number.
void texCopyWhole(uint8_t* dst, const uint8_t* src) {
    if (!dst || !src) return;
    std::memcpy(dst + TEX_HEADER_BYTES, src + TEX_HEADER_BYTES, rd32(src + 8) - TEX_HEADER_BYTES);
}

// Ends the registration but frees no memory and leaves the pointer set. It suits textures that lie
// inside a record's buffer; the caller clears or overwrites the pointer.
void texDrop(uint8_t*& tex) {
    if (tex) TexRelease(tex);
}

// A cache's range of records for an object: persons 0..22, others 23..25.
void personRange(const EngineObject* obj, int& first, int& count) {
    // Persons and other objects search separate ranges, so neither can evict the other's records,
    // and one file may be held once in each range.
    if (obj->index < OBJ_CACHE_PERSONS) {
        first = 0;
        count = OBJ_CACHE_PERSONS;
    } else {
        first = OBJ_CACHE_PERSONS;
        count = 3;
    }
}

// The rotating search: step the rotation byte and try each record of the
// range once; the first ready, unreferenced one is taken, else the last tried.
template <typename Rec>
Rec* rotatingPick(Rec* recs, uint8_t& rotation, int first, int count) {
    // Callers come here after finding no free record, and count must be at least 1. The result may
    // still be referenced or loading, so the caller has to release it before filling it.
    Rec* taken = nullptr;
    for (int t = 0; t < count; t++) {
        rotation = uint8_t(rotation + 1);
        // The rotation can be below first, and C++ gives a negative remainder then, hence the
        // second modulo. With first 23, count 3 and rotation 6: -17 % 3 is -2, plus 3 is 1, so
        // record 24 is tried.
        int r = ((int(rotation) - first) % count + count) % count + first;
        taken = &recs[r];
        if (taken->refs == 0 && taken->state == CACHE_READY) break;
    }
    return taken;
}

// A record whose count reaches 0 is not released. It keeps its contents, so a later object asking
// for the same file gets it without a load, until the search takes the record for something else.
template <typename Rec>
void dropBinding(Rec** table, int index) {
    Rec* rec = table[index];
    table[index] = nullptr;
    if (rec && rec->refs > 0) rec->refs--;
}

// Needed because a record can be taken while objects still use it. Those objects become unbound
// and find nothing until their next rebind, where a stale pointer would show them another object's
// file.
template <typename Rec>
void clearBindingsTo(Rec** table, const Rec* rec) {
    for (int i = 0; i < OBJ_SLOTS; i++)
        if (table[i] == rec) table[i] = nullptr;
}

// Cancels a loading record's request unless another loading record waits
// for the same file (the serial then turns the survivor's completion away).
template <typename Rec>
void cancelLoad(const Rec* recs, int n, const Rec* rec, FileId id) {
    // Cache A can hold one file in two records for two variants, and in both caches the person and
    // non-person ranges can each be loading it. Cancelling goes by file id, so it would take the
    // other record's request away as well.
    for (int i = 0; i < n; i++)
        if (&recs[i] != rec && recs[i].state == CACHE_LOADING && recs[i].fileId == id) return;
    fileCancel(id);
}

// Copied by value into the file request and read back in the completion. The serial is raised at
// every fill, so a completion that belongs to a record's earlier contents no longer matches and
// its bytes are dropped.
struct LoadArg {
    int32_t record;
    uint32_t serial;
};

const uint8_t* packEntry(const ObjFilePack& pack, uint32_t i, uint32_t* size) {
    // An index past the end, an absent pack or an empty entry all give null, and size is not
    // written then. Callers take null as a sign to try the next source.
    if (i >= pack.count || !pack.files || !pack.sizes || !pack.files[i]) return nullptr;
    *size = pack.sizes[i];
    return pack.files[i];
}

// ---- Model-file cache ----------------------------------------------------

uint8_t* mdlRecordSpace(int k, uint32_t* capacity) {
    // Valid for records 0 to 2. The first two get a fixed share each and record 2 gets the whole
    // remainder of the block, so a larger file can fit there.
    if (!mdlCacheBlock) return nullptr;
    *capacity = k < 2 ? MDL_CACHE_RECORD_BYTES : MDL_CACHE_BLOCK_BYTES - 2 * MDL_CACHE_RECORD_BYTES;
    return mdlCacheBlock + k * MDL_CACHE_RECORD_BYTES;
}

// Also works on a record in use: its objects are unbound first. The cancel has to come before the
// state changes, since it depends on CACHE_LOADING. The serial stays as it is; a late completion
// is refused by the state now and by the raised serial after the next fill.
void mdlRelease(MdlCacheRecord* rec) {
    if (rec->state == CACHE_LOADING)
        fileCancel(mdlModelTable[rec->modelId].fileId);  // one record per model id
    clearBindingsTo(mdlCacheBinding, rec);
    if (rec->index == 3 && rec->data) memFree(rec->data);
    rec->data = nullptr;
    rec->size = 0;
    std::memset(rec->meshes, 0, sizeof rec->meshes);
    rec->refs = 0;
    rec->state = CACHE_FREE;
}

// The loaded file goes into the record's space; its references name the meshes.
void mdlStore(MdlCacheRecord* rec, const uint8_t* bytes, uint32_t size) {
    // The mesh pointers lead into the space about to be overwritten or freed, so they go first.
    // The bytes are copied and remain the caller's.
    std::memset(rec->meshes, 0, sizeof rec->meshes);
    rec->size = 0;
    uint8_t* space = nullptr;
    if (rec->index < 3) {
        uint32_t cap = 0;
        space = mdlRecordSpace(rec->index, &cap);
        if (size > cap) space = nullptr;  // a file larger than its space is not taken
        rec->data = space;
    } else {
        if (rec->data) memFree(rec->data);
        space = static_cast<uint8_t*>(memAllocInHeap(objGetHeap(), size));
        rec->data = space;
    }
    // Set even when nothing could be stored. A failed or oversized file thus leaves a ready record
    // without meshes, which mdlChoose still matches, so the same file isn't requested again at
    // every rebind.
    rec->state = CACHE_READY;
    if (!space || !bytes) return;
    std::memcpy(space, bytes, size);
    rec->size = size;
    ObjSpan spans[MDL_CACHE_MESHES];
    // The spans are taken from the copy, so the mesh pointers stay good after the loaded bytes are
    // freed. A result of -1 skips the loop. An entry that is empty or not a model leaves its own
    // slot null, and later meshes keep their numbers.
    const int n = objBlockSpans(space, size, spans, MDL_CACHE_MESHES);
    for (int i = 0; i < n; i++)
        if (spans[i].length && mdlIsModel(space + spans[i].offset, spans[i].length))
            rec->meshes[i] = MdlFile{space + spans[i].offset, spans[i].length};
}

// The completion owns the loaded bytes and frees them whether or not the record still wants them.
// A failed load arrives with null data and makes the record ready but empty.
void mdlLoaded(FileDone* done) {
    LoadArg a;
    std::memcpy(&a, done->caller, sizeof a);
    if (a.record >= 0 && a.record < MDL_CACHE_RECORDS) {
        MdlCacheRecord* rec = &mdlCacheRecords[a.record];
        if (rec->serial == a.serial && rec->state == CACHE_LOADING) mdlStore(rec, static_cast<uint8_t*>(done->data), done->data ? done->dataSize : 0);
    }
    memFree(done->data);
}

// Tries the pack, then the resident files, then a file request. The first two fill the record
// before this returns; the last leaves it in CACHE_LOADING until mdlLoaded runs. A pack entry that
// fails to unpack falls through to the other sources.
void mdlFill(MdlCacheRecord* rec, uint8_t modelId) {
    rec->modelId = modelId;
    rec->state = CACHE_LOADING;
    rec->serial++;
    const FileId id = mdlModelTable[modelId].fileId;
    uint32_t size = 0;
    if (const uint8_t* packed = packEntry(gModelPack, modelId, &size)) {
        void* out = nullptr;
        uint32_t outSize = 0;
        if (fileUnpackBlock(packed, size, objGetHeap(), &out, &outSize) == FILE_OK) {
            mdlStore(rec, static_cast<uint8_t*>(out), outSize);
            memFree(out);
            return;
        }
    }
    if (void* resident = objResidentFind(id)) {
        mdlStore(rec, static_cast<uint8_t*>(resident), objResidentSize(id));
        return;
    }
    LoadArg a{rec->index, rec->serial};
    fileRequestSimple(id, mdlLoaded, &a, sizeof a);
}

// A person with a kind 1 row has record 2 alone to go to, other persons have 0 and 1, and all
// other objects share record 3. Where the range is a single record, asking for a second model
// evicts the first and unbinds its objects.
MdlCacheRecord* mdlChoose(const EngineObject* obj, uint8_t modelId) {
    int first = 3, count = 1;
    if (obj->index < OBJ_CACHE_PERSONS) {
        if (mdlModelTable[modelId].kind == 1) {
            first = 2;
        } else {
            first = 0;
            count = 2;
        }
    }
    // A record that is still loading matches too, so a second object joins the running load and
    // does not start another.
    for (int r = first; r < first + count; r++)
        if (mdlCacheRecords[r].state != CACHE_FREE && mdlCacheRecords[r].modelId == modelId) return &mdlCacheRecords[r];
    MdlCacheRecord* rec = nullptr;
    for (int r = first; r < first + count && !rec; r++)
        if (mdlCacheRecords[r].state == CACHE_FREE) rec = &mdlCacheRecords[r];
    if (!rec) {
        rec = rotatingPick(mdlCacheRecords, gMdlRotation, first, count);
        mdlRelease(rec);
    }
    mdlFill(rec, modelId);
    return rec;
}

// ---- Texture cache A -----------------------------------------------------

void texARelease(TexARecord* rec) {
    // The large texture lies inside the record's buffer and needs no free of its own; the small
    // one is a separate heap block and is unregistered before it is freed. A person's buffer
    // belongs to texABlock and stays.
    if (rec->state == CACHE_LOADING) cancelLoad(texARecords, TEXA_RECORDS, rec, rec->fileId);
    clearBindingsTo(texABinding, rec);
    texDrop(rec->large);
    if (rec->small) {
        TexRelease(rec->small);
        memFree(rec->small);
    }
    rec->large = rec->small = nullptr;
    if (rec->index >= OBJ_CACHE_PERSONS && rec->data) {
        memFree(rec->data);
        rec->data = nullptr;
    }
    rec->head = MdlFile{};
    rec->refs = 0;
    rec->state = CACHE_FREE;
}

// The block's entry count decides the layout: 1 is a head without textures, 2 a head and its large
// image, 3 adds a ready-made small image. The record turns ready first, so each early return
// leaves it ready but without a head, not waiting.
void texAStore(TexARecord* rec, uint8_t* bytes, uint32_t size) {
    rec->state = CACHE_READY;
    rec->head = MdlFile{};
    texDrop(rec->large);
    rec->large = nullptr;
    if (rec->small) {
        TexRelease(rec->small);
        memFree(rec->small);
        rec->small = nullptr;
    }
    ObjSpan spans[3];
    const int n = bytes ? objBlockSpans(bytes, size, spans, 3) : -1;
    if (n < 1) return;
    const uint32_t headBytes = n == 1 ? size : spans[0].length;
    // With textures the buffer holds the head, padding to 16 bytes, then the 128 x 64 texture. A
    // head of 1000 bytes puts the texture at 1008.
    const uint32_t need = n == 1 ? size : align16(headBytes) + texCalcSize(TEX_KIND_8BIT, 128, 64);
    uint8_t* buf = nullptr;
    if (rec->index >= OBJ_CACHE_PERSONS) {
        // Records past the persons own a heap buffer (the person block holds
        // only the persons' buffers): the old one goes, a new one of this size comes.
        if (rec->data) memFree(rec->data);
        buf = static_cast<uint8_t*>(memAllocInHeap(objGetHeap(), need));
        rec->data = buf;
    } else if (need > TEXA_BUFFER_BYTES) {
        return;  // does not fit the person's buffer
    } else {
        buf = texABlock ? texABlock + size_t(rec->index) * TEXA_BUFFER_BYTES : nullptr;
        rec->data = buf;
    }
    if (!buf) return;
    if (n == 1) {
        // The whole block is copied and its span looked up again in the copy, so the head points
        // into the record's buffer and not into bytes the caller may free.
        std::memcpy(buf, bytes, size);
        ObjSpan one;
        if (objBlockSpans(buf, size, &one, 1) == 1 && one.length) rec->head = MdlFile{buf + one.offset, one.length};
        return;
    }
    std::memcpy(buf, bytes + spans[0].offset, headBytes);
    rec->head = MdlFile{buf, headBytes};
    rec->large = static_cast<uint8_t*>(texCreate(buf + align16(headBytes), kTexANumberLarge + rec->index, TEX_KIND_8BIT, 128, 64));
    // The buffer may still hold an earlier face, and texCopyImage can copy less than the full
    // texture or nothing at all. Blanking keeps the old texels from showing through.
    std::memset(texGetPixelData(rec->large), 0, 128 * 64);
    std::memset(texGetPaletteData(rec->large), 0, 1024);
    texCopyImage(rec->large, bytes + spans[1].offset, spans[1].length);
    // Kept outside the record's buffer so that texAFlush can free it by itself while head and
    // large texture stay in place.
    rec->small = static_cast<uint8_t*>(memCallocInHeap(objGetHeap(), 1, texCalcSize(TEX_KIND_8BIT, 64, 32)));
    if (rec->small) {
        texCreate(rec->small, kTexANumberSmall + rec->index, TEX_KIND_8BIT, 64, 32);
        if (n == 3) {
            texCopyImage(rec->small, bytes + spans[2].offset, spans[2].length);
            // The small image's own palette is replaced by the large one's, so both sizes show the
            // same colours.
            std::memcpy(texGetPaletteData(rec->small), texGetPaletteData(rec->large), 1024);
        } else {
            texHalve(rec->small, rec->large);
        }
        TexAdd(rec->small);
    }
    TexAdd(rec->large);
    // Variants 0 to 2 move the 16 marked vertices of the stored head. Variant 3, the dress with
    // its own head, keeps its vertices as loaded.
    if (rec->variant < 3)
        meshReplaceVertices(&rec->head, reinterpret_cast<const uint16_t*>(texAHeadMarks),
                            reinterpret_cast<const uint16_t*>(texAHeadVariants[rec->variant]), 16);
}

void texALoaded(FileDone* done) {
    LoadArg a;
    std::memcpy(&a, done->caller, sizeof a);
    if (a.record >= 0 && a.record < TEXA_RECORDS) {
        TexARecord* rec = &texARecords[a.record];
        if (rec->serial == a.serial && rec->state == CACHE_LOADING)
            texAStore(rec, static_cast<uint8_t*>(done->data), done->data ? done->dataSize : 0);
    }
    memFree(done->data);
}

// The file id must be set before the call. It serves new records and parked ones alike; a resident
// file makes the record ready at once, otherwise texALoaded does.
void texALoad(TexARecord* rec) {
    rec->state = CACHE_LOADING;
    rec->serial++;
    if (void* resident = objResidentFind(rec->fileId)) {
        texAStore(rec, static_cast<uint8_t*>(resident), objResidentSize(rec->fileId));
        return;
    }
    LoadArg a{rec->index, rec->serial};
    fileRequestSimple(rec->fileId, texALoaded, &a, sizeof a);
}

TexARecord* texAChoose(const EngineObject* obj, FileId id, uint8_t variant) {
    int first, count;
    personRange(obj, first, count);
    for (int r = first; r < first + count; r++) {
        TexARecord* rec = &texARecords[r];
        // The variant is part of the match because it is worked into the stored vertices: one head
        // file used with variants 0 and 2 needs two records.
        if (rec->state != CACHE_FREE && rec->fileId == id && rec->variant == variant) {
            // A parked record has lost its small texture, so the file is loaded again in full
            // before the record can be ready.
            if (rec->state == CACHE_PARKED) texALoad(rec);
            return rec;
        }
    }
    TexARecord* rec = nullptr;
    for (int r = first; r < first + count && !rec; r++)
        if (texARecords[r].state == CACHE_FREE) rec = &texARecords[r];
    if (!rec) {
        rec = rotatingPick(texARecords, gTexARotation, first, count);
        texARelease(rec);
    }
    rec->fileId = id;
    rec->variant = variant;
    texALoad(rec);
    return rec;
}

// ---- Texture cache B -----------------------------------------------------

void texBClearPending(const TexBRecord* rec) {
    // The part records keep their user counts. A part nobody waits for any more stays taken until
    // its load ends, and texBPartArrived then simply finds no receiver.
    for (int k = 0; k < TEXB_PARTS; k++) texBPending[k][rec->index] = nullptr;
}

void texBRelease(TexBRecord* rec) {
    // A composed record (kind 0) has no file of its own to cancel; its parts may be shared with
    // other records, so their loads run on and just the waiting entries are cleared.
    if (rec->state == CACHE_LOADING && rec->kind != 0) cancelLoad(texBRecords, TEXB_RECORDS, rec, rec->fileId);
    texBClearPending(rec);
    clearBindingsTo(texBBinding, rec);
    // A person record keeps its buffer and its registered textures past the release.
    // texBMakeTextures drops them when the record is filled again.
    if (rec->index >= OBJ_CACHE_PERSONS) {
        texDrop(rec->large);
        texDrop(rec->small);
        rec->large = rec->small = nullptr;
        memFree(rec->buffer);
        rec->buffer = nullptr;
    }
    rec->refs = 0;
    rec->state = CACHE_FREE;
}

// The record's buffer: body blocks of bodyBytes, then the two textures.
uint8_t* texBBuffer(TexBRecord* rec, uint32_t bodyBytes) {
    // Body blocks of 176 bytes put the large texture at 176 and the small one right behind it.
    // Null means no person block, a body too big for the person buffer, or a failed allocation.
    const uint32_t need = align16(bodyBytes) + texCalcSize(TEX_KIND_8BIT, 64, 128) + texCalcSize(TEX_KIND_8BIT, 32, 64);
    if (rec->index < OBJ_CACHE_PERSONS) {
        if (!texBBlock || need > TEXB_BUFFER_BYTES) return nullptr;
        rec->buffer = texBBlock + size_t(rec->index) * TEXB_BUFFER_BYTES;
    } else {
        // The old textures lie in the buffer being freed, so they are unregistered first.
        texDrop(rec->large);
        texDrop(rec->small);
        rec->large = rec->small = nullptr;
        memFree(rec->buffer);
        rec->buffer = static_cast<uint8_t*>(memCallocInHeap(objGetHeap(), 1, need));
    }
    return rec->buffer;
}

// Both textures after the body blocks, registered (a person record's old
// registration goes first).
void texBMakeTextures(TexBRecord* rec, uint32_t bodyBytes) {
    // The old registration has to end before texCreate writes new headers over the same memory.
    // The new textures aren't registered here: callers fill them and then call TexAdd.
    texDrop(rec->large);
    texDrop(rec->small);
    uint8_t* at = rec->buffer + align16(bodyBytes);
    rec->large = static_cast<uint8_t*>(texCreate(at, kTexBNumberLarge + rec->index, TEX_KIND_8BIT, 64, 128));
    rec->small = static_cast<uint8_t*>(
        texCreate(at + texCalcSize(TEX_KIND_8BIT, 64, 128), kTexBNumberSmall + rec->index, TEX_KIND_8BIT, 32, 64));
    // A single clear covers palette and texels, which relies on the texels following the 1024-byte
    // palette directly.
    std::memset(texGetPaletteData(rec->large), 0, 1024 + 64 * 128);
    std::memset(texGetPaletteData(rec->small), 0, 1024 + 32 * 64);
}

// The last span is the body image and the one or two before it are body blocks, so a file with
// fewer than two spans leaves the record ready and empty. Each block starts on 16 bytes: bodies of
// 100 and 50 bytes go to 0 and 112, and the textures start at 176.
void texBStore(TexBRecord* rec, uint8_t* bytes, uint32_t size) {
    rec->state = CACHE_READY;
    rec->body[0] = rec->body[1] = MdlFile{};
    ObjSpan spans[3];
    const int n = bytes ? objBlockSpans(bytes, size, spans, 3) : -1;
    if (n < 2) return;
    const int blocks = n - 1;
    uint32_t bodyBytes = 0;
    for (int b = 0; b < blocks; b++) bodyBytes += align16(spans[b].length);
    if (!texBBuffer(rec, bodyBytes)) return;
    uint32_t at = 0;
    for (int b = 0; b < blocks; b++) {
        std::memcpy(rec->buffer + at, bytes + spans[b].offset, spans[b].length);
        rec->body[b] = MdlFile{rec->buffer + at, spans[b].length};
        at += align16(spans[b].length);
    }
    texBMakeTextures(rec, bodyBytes);
    texCopyImage(rec->large, bytes + spans[blocks].offset, spans[blocks].length);
    texHalve(rec->small, rec->large);
    TexAdd(rec->large);
    TexAdd(rec->small);
}

void texBLoaded(FileDone* done) {
    LoadArg a;
    std::memcpy(&a, done->caller, sizeof a);
    if (a.record >= 0 && a.record < TEXB_RECORDS) {
        TexBRecord* rec = &texBRecords[a.record];
        if (rec->serial == a.serial && rec->state == CACHE_LOADING && rec->kind != 0)
            texBStore(rec, static_cast<uint8_t*>(done->data), done->data ? done->dataSize : 0);
    }
    memFree(done->data);
}

// One part image into a record's textures: at its rectangle, at half size
// into the small texture, and mirrored (right edge at 64 - x) when the part
// covers only the left half.
void texBBlitPart(TexBRecord* rec, int k, const uint8_t* img, uint32_t size) {
    // Texel values are copied as palette indices without conversion, so the images of a composed
    // body have to be drawn for the palette that part 0 brings. An image smaller than its
    // rectangle fills its top left corner.
    if (!rec->large || !rec->small || !texValid(img, size) || img[25] != 19) return;
    const PartRect& r = kPartRects[k];
    const int sw = rd16(img + 20), sh = rd16(img + 22);
    const uint8_t* s = img + rd16(img + 16);
    uint8_t* big = texGetPixelData(rec->large);
    uint8_t* half = texGetPixelData(rec->small);
    const bool mirror = r.x + r.w < 33;
    for (int y = 0; y < r.h && y < sh; y++) {
        for (int x = 0; x < r.w && x < sw; x++) {
            const uint8_t c = s[y * sw + x];
            const int dy = r.y + y;
            if (dy >= 128) continue;
            big[dy * 64 + r.x + x] = c;
            if (mirror) big[dy * 64 + (64 - r.x - 1 - x)] = c;
            // Texels at even x and y alone reach the half-size texture. Part 2 lies at (16, 50),
            // so its texel (10, 4) goes to (26, 54) in the large texture and (13, 27) in the small
            // one.
            if ((x | y) & 1) continue;
            const int hy = (r.y + y) / 2, hx = (r.x + x) / 2;
            half[hy * 32 + hx] = c;
            // The mirror of column c is 31 - c here and 63 - c in the large texture, so column 0
            // pairs with the right edge in both.
            if (mirror) half[hy * 32 + (32 - r.x / 2 - 1 - x / 2)] = c;
        }
    }
    // The torso part carries the body's palette.
    if (k == 0 && rd16(img + 18)) {
        std::memcpy(texGetPaletteData(rec->large), img + rd16(img + 18), 1024);
        std::memcpy(texGetPaletteData(rec->small), img + rd16(img + 18), 1024);
    }
    // The textures were registered before the parts came in, so the changed texels and palette
    // have to be marked for the renderer.
    texMarkTexelsDirty(sysGetWord12(rec->large));
    texMarkTexelsDirty(sysGetWord12(rec->small));
    texMarkPaletteDirty(sysGetWord12(rec->large));
    texMarkPaletteDirty(sysGetWord12(rec->small));
}

// One arrival serves every record waiting for the part, and the part record holds no pixels
// afterwards, so it is free again at the end. A null or malformed image draws nothing yet still
// counts as arrived; otherwise the record would stay in CACHE_LOADING.
void texBPartArrived(TexBPart* part, const uint8_t* img, uint32_t size) {
    for (int r = 0; r < TEXB_RECORDS; r++) {
        for (int k = 0; k < TEXB_PARTS; k++) {
            if (texBPending[k][r] != part) continue;
            texBPending[k][r] = nullptr;
            TexBRecord* rec = &texBRecords[r];
            texBBlitPart(rec, k, img, size);
            if (++rec->partsIn >= TEXB_PARTS && rec->state == CACHE_LOADING) rec->state = CACHE_READY;
        }
    }
    part->users = 0;
}

void texBPartLoaded(FileDone* done) {
    LoadArg a;
    std::memcpy(&a, done->caller, sizeof a);
    if (a.record >= 0 && a.record < TEXB_PART_RECORDS) {
        TexBPart* part = &texBParts[a.record];
        if (part->serial == a.serial && part->users > 0)
            texBPartArrived(part, static_cast<uint8_t*>(done->data), done->data ? done->dataSize : 0);
    }
    memFree(done->data);
}

// Asks the parts cache for part k of a record.
void texBRequestPart(TexBRecord* rec, int k) {
    const uint32_t fileIndex = rec->partKey[k];
    for (TexBPart& p : texBParts) {
        // The same part is already on its way for another record, so this one is added to its
        // receivers and no second load starts.
        if (p.users > 0 && p.fileIndex == fileIndex) {
            p.users++;
            texBPending[k][rec->index] = &p;
            return;
        }
    }
    TexBPart* part = nullptr;
    for (TexBPart& p : texBParts)
        if (p.users == 0) {
            part = &p;
            break;
        }
    if (!part) {  // all 156 in use: the part stays blank rather than wait forever
        if (++rec->partsIn >= TEXB_PARTS) rec->state = CACHE_READY;
        return;
    }
    part->fileIndex = fileIndex;
    part->users = 1;
    part->serial++;
    // Must be entered before the pack and resident paths below, because they call texBPartArrived
    // at once and it looks for receivers in this table.
    texBPending[k][rec->index] = part;
    uint32_t size = 0;
    if (const uint8_t* packed = packEntry(gPartsPack, fileIndex, &size)) {
        void* out = nullptr;
        uint32_t outSize = 0;
        if (fileUnpackBlock(packed, size, objGetHeap(), &out, &outSize) == FILE_OK) {
            texBPartArrived(part, static_cast<uint8_t*>(out), outSize);
            memFree(out);
            return;
        }
    }
    const FileId id = TEXB_PART_BASE + fileIndex;
    if (void* resident = objResidentFind(id)) {
        texBPartArrived(part, static_cast<uint8_t*>(resident), objResidentSize(id));
        return;
    }
    LoadArg a{int32_t(part - texBParts), part->serial};
    fileRequestSimple(id, texBPartLoaded, &a, sizeof a);
}

void texBCompose(TexBRecord* rec) {
    // The body is built anew for each record from its dress values; what can be borrowed from
    // another record is the texture alone. A missing large texture means there was no buffer to
    // compose into.
    texBBuildBody(rec);
    if (!rec->large) {
        rec->state = CACHE_READY;
        return;
    }
    TexBRecord* best = nullptr;
    int bestEqual = 0;
    for (TexBRecord& o : texBRecords) {
        // Just ready records qualify, since a loading one may still lack parts that its key names.
        if (&o == rec || o.kind != 0 || o.state != CACHE_READY || !o.large) continue;
        int equal = 0;
        for (int k = 0; k < TEXB_PARTS; k++) equal += o.partKey[k] == rec->partKey[k];
        if (equal > bestEqual) {
            best = &o;
            bestEqual = equal;
        }
    }
    rec->partsFromOther = uint8_t(bestEqual);
    // Borrowed parts count as arrived. If the best record shares four of six parts, counting
    // starts at 4 and two requests complete it; the borrowed texels of the two differing parts are
    // drawn over when these arrive.
    rec->partsIn = uint8_t(bestEqual);
    if (best) {
        texCopyWhole(rec->large, best->large);
        texCopyWhole(rec->small, best->small);
    }
    // Registration comes before the part requests, because a packed or resident part is drawn and
    // marked dirty within texBRequestPart.
    TexAdd(rec->large);
    TexAdd(rec->small);
    if (rec->partsIn >= TEXB_PARTS) {
        rec->state = CACHE_READY;
        return;
    }
    for (int k = 0; k < TEXB_PARTS; k++)
        if (!best || best->partKey[k] != rec->partKey[k]) texBRequestPart(rec, k);
}

TexBRecord* texBChoose(const EngineObject* obj, uint8_t kind, FileId id, const uint16_t key[TEXB_PARTS],
                       const uint8_t* dress) {
    int first, count;
    personRange(obj, first, count);
    for (int r = first; r < first + count; r++) {
        TexBRecord* rec = &texBRecords[r];
        if (rec->state == CACHE_FREE) continue;
        // Fixed bodies match by file id alone. Composed ones need the same six parts and the same
        // dress bytes, as the dress shapes the body mesh stored in the record. Records still
        // loading match as well.
        if (kind != 0 && rec->kind != 0 && rec->fileId == id) return rec;
        if (kind == 0 && rec->kind == 0 && !std::memcmp(rec->partKey, key, sizeof rec->partKey) &&
            !std::memcmp(rec->dress, dress, TEXB_DRESS_BYTES))
            return rec;
    }
    TexBRecord* rec = nullptr;
    for (int r = first; r < first + count && !rec; r++)
        if (texBRecords[r].state == CACHE_FREE) rec = &texBRecords[r];
    if (!rec) {
        rec = rotatingPick(texBRecords, gTexBRotation, first, count);
        texBRelease(rec);
    }
    rec->kind = kind;
    rec->state = CACHE_LOADING;
    rec->serial++;
    rec->partsIn = rec->partsFromOther = 0;
    if (kind == 0) {
        rec->fileId = 0;
        std::memcpy(rec->partKey, key, sizeof rec->partKey);
        std::memcpy(rec->dress, dress, TEXB_DRESS_BYTES);
        texBCompose(rec);
        return rec;
    }
    rec->fileId = id;
    if (void* resident = objResidentFind(id)) {
        texBStore(rec, static_cast<uint8_t*>(resident), objResidentSize(id));
        return rec;
    }
    LoadArg a{rec->index, rec->serial};
    fileRequestSimple(id, texBLoaded, &a, sizeof a);
    return rec;
}

template <typename Rec>
void releaseIfUnused(Rec* rec, void (*release)(Rec*)) {
    if (rec && rec->refs == 0) release(rec);
}

// The listed objects sorted by a key, ascending and signed (texture B's -1
// for composed bodies comes first), keeping list order on ties.
int sortedObjects(EngineObject** out, int max, FileId* keys, FileId (*key)(const EngineObject*)) {
    // Objects past max are left out. Only a strictly greater key is swapped, which is what keeps
    // ties in list order.
    int n = 0;
    for (EngineObject* o = objListHead(); o && n < max; o = o->next) {
        out[n] = o;
        keys[n] = key(o);
        n++;
    }
    for (int pass = 0; pass + 1 < n; pass++)
        for (int i = 0; i + 1 < n - pass; i++)
            if (int32_t(keys[i]) > int32_t(keys[i + 1])) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(out[i], out[i + 1]);
            }
    return n;
}

FileId texAKey(const EngineObject* o) { return texAFileId(o, nullptr); }
FileId texBKey(const EngineObject* o) { return texBFileId(o); }

}  // namespace

// ---- Keys ------------------------------------------------------------------

FileId texAFileId(const EngineObject* obj, uint8_t* variant) {
    // Kind 1 takes the dress's own head file: side 1, number 4 gives 0x110f4 + 4 = 0x110f8. Kinds
    // 0 and 2 take a shared head by head number, or an alternative head for type 0 objects with
    // altHead set. Zero means no head file, and the variant is filled in even then.
    const uint8_t kind = obj->params[OBJP_DRESS_KIND];
    const uint8_t side = obj->params[OBJP_SIDE];
    const uint16_t dressNo = param16(obj, OBJP_DRESS_NUMBER);
    const uint16_t head = param16(obj, OBJP_HEAD);
    FileId id = 0;
    if (kind == 1) {
        if (side < 4) id = kTexABase[side] + dressNo;
    } else if (kind == 0 || kind == 2) {
        if (obj->altHead && obj->type == 0)
            id = kTexAAltHeadBase + (head < 256 ? texAAltHeadTable[head] : 0);
        else
            id = kTexAHeadBase + head;
    }
    if (variant) *variant = texAVariant(obj);
    return id;
}

// Results of 0 to 2 select replacement vertices in texAStore, 3 leaves the head alone. A side or
// dress number outside the table gives 0.
uint8_t texAVariant(const EngineObject* obj) {
    if (!obj) return 0;
    const uint8_t kind = obj->params[OBJP_DRESS_KIND];
    if (kind == 0) return 0;
    if (kind == 1) return kTexAOwnHeadVariant;
    // Only the kind with shared heads and its own dress has a table.
    const uint8_t side = obj->params[OBJP_SIDE];
    const uint16_t dressNo = param16(obj, OBJP_DRESS_NUMBER);
    return kind == 2 && side < 4 && dressNo < 256 ? texAVariantTable[side][dressNo] : 0;
}

// Three outcomes: all ones for a body composed from parts, 0 for no body file, else a file id.
// Kind 2, side 2, number 5 gives 0x10769 + 5 = 0x1076e. Callers have to test for the all-ones
// value before using the result as a file.
FileId texBFileId(const EngineObject* obj) {
    const uint8_t kind = obj->params[OBJP_DRESS_KIND];
    const uint8_t side = obj->params[OBJP_SIDE];
    if (kind == 0) return 0xffffffffu;
    if ((kind != 1 && kind != 2) || side >= 4) return 0;
    return (kind == 1 ? kTexBBase1 : kTexBBase2)[side] + param16(obj, OBJP_DRESS_NUMBER);
}

FileId texBPartFileId(int side, int part, int number) {
    // Side 0, part 1, number 3 gives 0x109b8 + 2 + 12 = 0x109c6. The side is masked to 0..3; the
    // part must be below TEXB_PARTS.
    return kTexBPartBase[part] + FileId(kTexBSideOffset[side & 3]) + 4u * FileId(number);
}

// ---- Body morph ------------------------------------------------------------

int texBMorphPairs(const uint8_t* table, uint32_t size, const uint8_t dress[TEXB_DRESS_BYTES], int16_t (*oldPos)[3],
                   int16_t (*newPos)[3], int max) {
    int n = 0;
    for (uint32_t at = 0; table && at + 4 <= size && n < max; at += kMorphEntryBytes) {
        // The word tested is the old x and y of the entry, so a vertex with both at zero would end
        // the table.
        if (rd32(table + at) == 0) break;  // the closing zero word
        if (at + kMorphEntryBytes > size) break;
        const uint8_t* e = table + at;
        for (int a = 0; a < 3; a++) {
            const int16_t old = int16_t(rd16(e + 2 * a));
            float p = old;
            for (int g = 0; g < 3; g++)
                for (int j = 0; j < 5; j++) {
                    // Offsets are stored by group, then slot, then axis, after the 6 bytes of the
                    // old position. Group 1, slot 2, y lies at 6 + (7 * 3 + 1) * 2 = 50.
                    const int16_t off = int16_t(rd16(e + 6 + ((g * 5 + j) * 3 + a) * 2));
                    // A dress value of 0 adds the full offset, 3 adds nothing. Old 100, offset 10
                    // and value 1 give 100 + 10 * 2 / 3 = 106.67, cut to 106. The cut happens
                    // after every slot, so summing the offsets first would give other positions.
                    p = float(int(p + float(off) * float(3 - dress[5 * g + j]) / 3.0f));
                }
            oldPos[n][a] = old;
            newPos[n][a] = int16_t(p);
        }
        n++;
    }
    return n;
}

void texBBuildBody(TexBRecord* rec) {
    // Three neighbouring mesh rows are used: two base bodies and the morph table. The bodies are
    // copied into the record before morphing, so the shared originals stay unchanged. A missing
    // body counts as length 0 and leaves its entry null.
    const MdlFile* base0 = objMeshTableB(kBaseBodyRow);
    const MdlFile* base1 = objMeshTableB(kBaseBodyRow + 1);
    const MdlFile* morph = objMeshTableB(kBaseBodyRow + 2);
    const uint32_t len0 = base0 && base0->data ? base0->size : 0;
    const uint32_t len1 = base1 && base1->data ? base1->size : 0;
    rec->body[0] = rec->body[1] = MdlFile{};
    if (!texBBuffer(rec, align16(len0) + len1)) {
        // The null large texture tells texBCompose that there is no buffer.
        rec->large = rec->small = nullptr;
        return;
    }
    if (len0) std::memcpy(rec->buffer, base0->data, len0);
    if (len1) std::memcpy(rec->buffer + align16(len0), base1->data, len1);
    rec->body[0] = MdlFile{len0 ? rec->buffer : nullptr, len0};
    rec->body[1] = MdlFile{len1 ? rec->buffer + align16(len0) : nullptr, len1};
    texBMakeTextures(rec, align16(len0) + len1);
    if (!morph || !morph->data) return;
    constexpr int kMaxPairs = 512;
    // Static, so the 6 KiB of positions stay off the stack, and calls must not overlap. Table
    // entries past 512 are not applied.
    static int16_t oldPos[kMaxPairs][3], newPos[kMaxPairs][3];
    const int n = texBMorphPairs(static_cast<const uint8_t*>(morph->data), morph->size, rec->dress, oldPos, newPos, kMaxPairs);
    for (const MdlFile& body : rec->body)
        if (body.data)
            meshReplaceVertices(&body, reinterpret_cast<const uint16_t*>(oldPos), reinterpret_cast<const uint16_t*>(newPos), n);
}

// ---- Binding ---------------------------------------------------------------

void objRebindModelFile(EngineObject* obj) {
    if (!obj || obj->index >= OBJ_SLOTS) return;
    // The old binding is dropped before the search, so this object's own record counts as
    // unreferenced and may be reused. If the file hasn't changed, the search finds the same record
    // again, as dropping doesn't release it.
    dropBinding(mdlCacheBinding, obj->index);
    const uint8_t modelId = obj->params[OBJP_MODEL_ID];
    if (modelId >= MDL_MODEL_ROWS) return;  // no such row: the object stays without a model file
    MdlCacheRecord* rec = mdlChoose(obj, modelId);
    rec->refs++;
    mdlCacheBinding[obj->index] = rec;
}

// The object is unbound when its id comes out as 0. Otherwise it is bound at once, even if the
// record is still loading.
void objRebindTexA(EngineObject* obj) {
    if (!obj || obj->index >= OBJ_SLOTS) return;
    dropBinding(texABinding, obj->index);
    uint8_t variant = 0;
    const FileId id = texAFileId(obj, &variant);
    if (id == 0) return;  // dress kinds without a head file
    TexARecord* rec = texAChoose(obj, id, variant);
    rec->refs++;
    texABinding[obj->index] = rec;
}

void objRebindTexB(EngineObject* obj) {
    if (!obj || obj->index >= OBJ_SLOTS) return;
    dropBinding(texBBinding, obj->index);
    const uint8_t kind = obj->params[OBJP_DRESS_KIND];
    const FileId id = texBFileId(obj);
    if (id == 0) return;
    uint16_t key[TEXB_PARTS] = {};
    // Composed bodies are keyed by part file ids relative to TEXB_PART_BASE, which texBRequestPart
    // adds back. For the other kinds the key stays zero and is not compared.
    if (kind == 0) {
        const int side = obj->params[OBJP_SIDE] & 3;
        for (int k = 0; k < TEXB_PARTS; k++)
            key[k] = uint16_t(texBPartFileId(side, k, obj->params[OBJP_PARTS + k]) - TEXB_PART_BASE);
    }
    TexBRecord* rec = texBChoose(obj, kind == 0 ? 0 : kind, id, key, obj->params + OBJP_DRESS);
    rec->refs++;
    texBBinding[obj->index] = rec;
}

void objRebindAll(EngineObject* obj) {
    objRebindModelFile(obj);
    objRebindTexB(obj);
    objRebindTexA(obj);
    objRebindAppearance(obj);
}

void objUnbindAll(EngineObject* obj, int release) {
    if (!obj || obj->index >= OBJ_SLOTS) return;
    appDropBinding(obj, release);
    // The records are read before the drops, because dropping clears the table entries. With
    // release set, a record goes just when no other object still counts on it; without it, all
    // three stay cached for a later bind.
    MdlCacheRecord* m = mdlCacheBinding[obj->index];
    TexBRecord* b = texBBinding[obj->index];
    TexARecord* a = texABinding[obj->index];
    dropBinding(mdlCacheBinding, obj->index);
    dropBinding(texBBinding, obj->index);
    dropBinding(texABinding, obj->index);
    if (!release) return;
    releaseIfUnused(m, mdlRelease);
    releaseIfUnused(b, texBRelease);
    releaseIfUnused(a, texARelease);
}

void objRebindAllModelFiles() {
    for (EngineObject* o = objListHead(); o; o = o->next) objRebindModelFile(o);
}

void objRebindAllTexA() {
    EngineObject* objs[256];
    FileId keys[256];
    // Going by file key puts objects that share a file next to each other, so the second finds the
    // record the first has just bound before other files can push it out.
    const int n = sortedObjects(objs, 256, keys, texAKey);
    for (int i = 0; i < n; i++) objRebindTexA(objs[i]);
}

void objRebindAllTexB() {
    EngineObject* objs[256];
    FileId keys[256];
    const int n = sortedObjects(objs, 256, keys, texBKey);
    for (int i = 0; i < n; i++) objRebindTexB(objs[i]);
}

// Null covers an unbound object, a file still loading and an empty mesh slot alike. The pointer
// leads into the record and holds until that record is released or filled again, so fetch it anew
// and do not keep it.
const MdlFile* objCacheModelMesh(const EngineObject* obj, int i) {
    if (!obj || obj->index >= OBJ_SLOTS || i < 0 || i >= MDL_CACHE_MESHES) return nullptr;
    const MdlCacheRecord* rec = mdlCacheBinding[obj->index];
    if (!rec || rec->state != CACHE_READY || !rec->meshes[i].data) return nullptr;
    return &rec->meshes[i];
}

// The descriptor is copied, but the file and size tables it points to are read in place at every
// fill and must stay valid while the pack is set. Null removes the pack.
void objSetModelPack(const ObjFilePack* pack) { gModelPack = pack ? *pack : ObjFilePack{}; }
void objSetPartsPack(const ObjFilePack* pack) { gPartsPack = pack ? *pack : ObjFilePack{}; }

// ---- Maintenance -----------------------------------------------------------

void texAFlush() {
    for (int r = 0; r < OBJ_CACHE_PERSONS; r++) {
        TexARecord* rec = &texARecords[r];
        if (rec->state != CACHE_READY || !rec->small) continue;
        TexRelease(rec->small);
        memFree(rec->small);
        rec->small = nullptr;
        rec->state = CACHE_PARKED;
    }
}

void objFlushCaches() {
    appCacheFlush();
    texAFlush();
}

// Going through mdlRelease cancels running loads and frees record 3's buffer. mdlCacheBlock stays
// set, so the records can be filled again right away.
void mdlCacheReset() {
    for (MdlCacheRecord& rec : mdlCacheRecords) mdlRelease(&rec);
    std::memset(mdlCacheBinding, 0, sizeof mdlCacheBinding);
}

void objTouchTextures() {
    for (uint32_t i = 0; i < TEXA_RECORDS; i++) {
        TexGetHandle(kTexANumberLarge + i);
        TexGetHandle(kTexANumberSmall + i);
    }
    for (uint32_t n = 9940; n <= 9943; n++) TexGetHandle(n);  // the decal textures
}

// Pass freeIt only for a texture whose header starts its own heap block. One that lies inside a
// record's buffer must be unregistered without freeing.
void objTexDrop(uint32_t number, int freeIt) {
    void* header = TexGetHandle(number);
    if (!header) return;
    TexRelease(header);
    if (freeIt) memFree(header);
}

void objTexDropList(int count, const uint32_t* numbers) {
    for (int i = 0; numbers && i < count; i++) objTexDrop(numbers[i], 1);
}

void objSetBlobDrawParam(uint16_t value) { gBlobDrawParam = value; }
uint16_t objGetBlobDrawParam() { return gBlobDrawParam; }

// ---- Resident files --------------------------------------------------------

ObjResidentNode* objResidentHead() { return gResidentHead; }

void* objResidentAdd(FileId id) {
    // A trial allocation, freed at once: it checks that heap 1 still has the reserve in one piece
    // before another resident file is taken on. It comes before the list search, so a short heap
    // gives null even for a file already listed.
    void* trial = memAllocInHeap(1, OBJ_RESIDENT_RESERVE);
    if (!trial) return nullptr;
    memFree(trial);
    // Follows the link to write, not the node, so a new node is appended at the end and an empty
    // list needs no special case.
    ObjResidentNode** tail = &gResidentHead;
    for (ObjResidentNode* n = gResidentHead; n; n = n->next) {
        if (n->fileId == id && !n->cancelled) return n;
        tail = &n->next;
    }
    auto* node = static_cast<ObjResidentNode*>(memCallocInHeap(1, 1, sizeof(ObjResidentNode)));
    if (!node) return nullptr;
    node->fileId = id;
    // The node is linked in with null data before its request goes out, since objResidentLoaded
    // accepts nodes found in the list alone.
    node->serial = ++gResidentSerial;
    *tail = node;
    struct {
        ObjResidentNode* node;
        uint32_t serial;
    } arg{node, node->serial};
    FileRequestOpts opts{0, nullptr, nullptr, 1, 1};
    fileRequest(id, objResidentLoaded, &arg, sizeof arg, &opts);
    return node;
}

void objResidentLoaded(FileDone* done) {
    struct {
        ObjResidentNode* node;
        uint32_t serial;
    } arg;
    std::memcpy(&arg, done->caller, sizeof arg);
    ObjResidentNode* found = nullptr;
    // The node named in the request may have been freed since, so it is not read through that
    // pointer; it is looked for in the list, and the serial tells it from a newer node at the same
    // address.
    for (ObjResidentNode* n = gResidentHead; n; n = n->next)
        if (n == arg.node && n->serial == arg.serial) found = n;
    if (!found || found->cancelled || !done->data) {
        memFree(done->data);  // cleared or cancelled meanwhile: nobody keeps it
        return;
    }
    // Ownership of the loaded bytes passes to the node; objResidentClear frees them.
    found->data = done->data;
    found->size = done->dataSize;
}

// Returns null for an unlisted file and equally for one still loading, so a cache that asks too
// early goes on to request the file itself. The bytes remain the list's, and the caches copy from
// them.
void* objResidentFind(FileId id) {
    for (ObjResidentNode* n = gResidentHead; n; n = n->next)
        if (n->fileId == id && !n->cancelled) return n->data;
    return nullptr;
}

uint32_t objResidentSize(FileId id) {
    for (ObjResidentNode* n = gResidentHead; n; n = n->next)
        if (n->fileId == id && !n->cancelled && n->data) return n->size;
    return 0;
}

void objResidentClear() {
    // Nodes are marked before their requests are cancelled, and the list is emptied before
    // anything is freed, so a completion arriving later finds no node and frees its own data.
    for (ObjResidentNode* n = gResidentHead; n; n = n->next) {
        n->cancelled = 1;
        if (!fileIdNotQueued(n->fileId)) fileCancel(n->fileId);
    }
    ObjResidentNode* n = gResidentHead;
    gResidentHead = nullptr;
    while (n) {
        ObjResidentNode* next = n->next;
        memFree(n->data);
        memFree(n);
        n = next;
    }
}

void texAResidentAdd(EngineObject* obj) {
    if (!obj) return;
    const FileId id = texAFileId(obj, nullptr);
    if (id) objResidentAdd(id);
}

void texBResidentAdd(EngineObject* obj) {
    if (!obj) return;
    const FileId id = texBFileId(obj);
    if (id == 0xffffffffu) {
        // A composed body has no single file, so each of its part files is made resident.
        const int side = obj->params[OBJP_SIDE] & 3;
        for (int k = 0; k < TEXB_PARTS; k++) objResidentAdd(texBPartFileId(side, k, obj->params[OBJP_PARTS + k]));
    } else if (id) {
        objResidentAdd(id);
    }
}

// ---- Blocks ----------------------------------------------------------------

int objBlockSpans(void* block, uint32_t size, ObjSpan* spans, int max) {
    // Returns -1 for data that is no relocatable block, which callers must keep apart from 0
    // entries. The first word is the entry count, the second the offset of the table of entry
    // offsets.
    if (!block || !sysRelocateOffsets(block, size)) return -1;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    const uint32_t n = rd32(b), table = rd32(b + 4);
    int out = 0;
    for (uint32_t i = 0; i < n && out < max; i++) {
        const uint32_t off = rd32(b + table + 4 * i);
        // Blocks store no lengths, so an entry runs to the next higher offset, the table or the
        // end of the data, whichever comes first. With size 1000, entries at 32 and 400 and the
        // table at 900, the lengths are 368 and 500. All offsets are searched because they need
        // not be in order; two equal ones give the same span.
        uint32_t end = size;
        for (uint32_t j = 0; j < n; j++) {
            const uint32_t o = rd32(b + table + 4 * j);
            if (o > off && o < end) end = o;
        }
        // The header and reference table are not part of a block.
        if (table > off && table < end) end = table;
        // A zero offset still takes a place in the output, so span i remains entry i of the block.
        spans[out++] = off ? ObjSpan{off, end - off} : ObjSpan{0, 0};
    }
    return out;
}

// Plain clearing: no buffer, texture or resident node is given back here, unlike in mdlCacheReset
// and objResidentClear. The indices are written again after the clear, since buffers and texture
// numbers are worked out from them. The block pointers become null and have to be set before
// person records can store anything.
void objCacheReset() {
    std::memset(mdlCacheRecords, 0, sizeof mdlCacheRecords);
    std::memset(mdlCacheBinding, 0, sizeof mdlCacheBinding);
    std::memset(texARecords, 0, sizeof texARecords);
    std::memset(texABinding, 0, sizeof texABinding);
    std::memset(texBRecords, 0, sizeof texBRecords);
    std::memset(texBBinding, 0, sizeof texBBinding);
    std::memset(texBParts, 0, sizeof texBParts);
    std::memset(texBPending, 0, sizeof texBPending);
    for (int i = 0; i < MDL_CACHE_RECORDS; i++) mdlCacheRecords[i].index = uint8_t(i);
    for (int i = 0; i < TEXA_RECORDS; i++) texARecords[i].index = uint8_t(i);
    for (int i = 0; i < TEXB_RECORDS; i++) texBRecords[i].index = uint8_t(i);
    mdlCacheBlock = texABlock = texBBlock = nullptr;
    gMdlRotation = gTexARotation = gTexBRotation = 0;
    gModelPack = gPartsPack = ObjFilePack{};
    gResidentHead = nullptr;
    gBlobDrawParam = 0;
    std::memset(texAAltHeadTable, 0, sizeof texAAltHeadTable);
    std::memset(texAVariantTable, 0, sizeof texAVariantTable);
    objStartReset();
}

// Records know their index from the start.
namespace {
struct IndexInit {
    IndexInit() { objCacheReset(); }
} gIndexInit;
}  // namespace

// The texture-A record an object is bound to (its face textures carry the
// record's number); 0 when it has none.
int objTexARecordIndex(const EngineObject* obj) {
    // Record 0 is a valid record too, so a result of 0 doesn't tell a caller whether the object is
    // bound.
    if (!obj || obj->index >= OBJ_SLOTS || !texABinding[obj->index]) return 0;
    return texABinding[obj->index]->index;
}
int objTexBRecordIndex(const EngineObject* obj) {
    if (!obj || obj->index >= OBJ_SLOTS || !texBBinding[obj->index]) return 0;
    return texBBinding[obj->index]->index;
}
