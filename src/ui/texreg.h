// The 2D library's texture registry: reference-counted entries keyed by the
// game texture's number, texture names (built-in tables and a run-time
// table), and texture packs: files bundling stored game textures with an
// optional name table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/texnames.h"

struct TexEntry {
    TexEntry* prev;
    TexEntry* next;
    uint64_t deviceHandle;  // the draw back end's cached texture number
    void* texture;          // the game texture header, its palette and texels
    uint8_t refCount;
    uint8_t notOwner;  // 1: releasing leaves the device data alone
};

constexpr uint32_t SPR_TEX_DYNAMIC_FIRST = 28950;
constexpr uint32_t SPR_TEX_DYNAMIC_COUNT = 40;
// What sprTexFindFreeId answers when the dynamic range is used up: not an id.
constexpr uint32_t SPR_TEX_NO_FREE_ID = 40;
constexpr int SPR_TEX_RUNTIME_NAMES = 256;
constexpr int SPR_TEX_NAME_TABLES = 8;

// --- registry ---
// A new entry (and 1 reference) for a new number; 0 when the number is
// registered already (that entry gains a reference, the caller frees its copy)
// or the header is null.
TexEntry* sprTexRegister(void* header);
TexEntry* sprTexFind(uint32_t id);
int sprTexRelease(TexEntry* entry);  // 1 when the entry went away
int sprTexReleaseById(uint32_t id);
uint32_t sprTexFindFreeId();  // SPR_TEX_NO_FREE_ID when all are in use
TexEntry* sprTexFirst();      // the registry list, insertion order
void sprTexRegistryReset();   // forgets every entry (start-up)

uint32_t sprTexEntryId(const TexEntry* e);
int sprTexWidth(const TexEntry* e);
int sprTexHeight(const TexEntry* e);
int sprTexKind(const TexEntry* e);  // 4 32-bit, 3 16-bit, 2 8-bit, 1 4-bit
int sprTexPaletteKind(const TexEntry* e);
uint32_t sprTexPaletteBytes(const TexEntry* e);
uint32_t sprTexRectBytes(const TexEntry* e, const int16_t rect[4]);
uint32_t sprTexTotalBytes(const TexEntry* e);
int sprTexHeaderKind(const TexEntry* e);

// --- names ---
void sprTexNameTableAdd(const TexNamePair* table);
void sprTexNamesInit(int n);  // the run-time table, n slots at most SPR_TEX_RUNTIME_NAMES
int sprTexNameRegister(uint32_t id, const char* name);
void sprTexNameRemove(uint32_t id);
const TexNamePair* sprTexNameFind(const char* name);
uint32_t sprTexIdByName(const char* name);
void sprTexNamesReset();

// --- packs ---
constexpr int SPR_TEX_PACK_MOST = 32;  // members a pack's bit mask can hold
// A pack file checked: the count, and where its tables lie. Every table entry
// and every member's stored block lies inside the file, every name ends inside
// it. False for anything else.
struct TexPackView {
    const uint8_t* file;
    uint32_t size;
    int count;
    uint32_t nameTable;   // 0 none
    uint32_t blockTable;
};
bool sprTexPackParse(const void* file, size_t size, TexPackView* out);
const char* sprTexPackMemberName(const TexPackView* v, int i);  // null without a name table
// The member's stored block and its bytes (header and payload).
const uint8_t* sprTexPackMemberBlock(const TexPackView* v, int i, uint32_t* bytes);

struct TexPack {
    TexPack* prev;
    TexPack* next;
    uint32_t packId;
    void* file;  // kept by deferred and kept packs, else null
    uint32_t fileSize;
    uint32_t* textureIds;
    uint32_t loaded;  // bit i: member i unpacked and registered
    uint8_t count;
};

// The load-done halves of the pack loads, over the file's bytes. The whole
// load unpacks and registers every member into heap b (the pack's record in
// heap c) and names them; the deferred one keeps the file and reads the ids
// from the member names. Null for a file that does not parse (the caller keeps
// the file then).
TexPack* sprTexPackOnLoad(uint32_t packId, void* file, uint32_t size, int heapB, int heapC);
TexPack* sprTexPackOnLoadDeferred(uint32_t packId, void* file, uint32_t size, int heapB);
int sprTexPackLoadAll(TexPack* pack, const TexPackView* v, int heap);
int sprTexPackLoadMember(TexPack* pack, uint32_t id, int heap);
int sprTexPackUnloadMember(TexPack* pack, uint32_t id);
// Requests through the file layer; the load-done halves above run when the
// file arrives. Heaps {a, b, c}: the file, the members, the pack's record.
// 1 when the request was queued.
int sprTexPackLoadIn(uint32_t fileId, const int heaps[3]);  // null: the current heap for all
int sprTexPackLoadCurrent(uint32_t fileId);
// The whole load in the current heap, the file kept with the pack so that a
// member given back (sprTexPackUnloadMember) can be unpacked again
// (sprTexPackLoadMember); the file goes with the pack.
int sprTexPackLoadKept(uint32_t fileId);
int sprTexPackLoadDeferred(uint32_t fileId, const int heaps[2]);  // {file, record}; 0 when loaded already
TexPack* sprTexPackFind(uint32_t packId);
void sprTexPackUnload(uint32_t packId);
void sprTexPacksReset();

// --- image services ---
// 8-bit buffers: the source centred in a target filled with the fill byte;
// nothing when the source is larger in either dimension.
void sprImageCentreCopy(const uint8_t* src, uint8_t* dst, const int sw_sh[2], const int tw_th[2], uint8_t fill);
// The palette in index order, alpha on 0..255; 0 for a null argument or a
// texture without palette, else the bytes written.
uint32_t sprTexGetPalette(const TexEntry* e, uint8_t* out);
uint32_t sprTexSetPalette(TexEntry* e, const uint8_t* in);

// A copy of registered texture a under id b, registered; 0 when a is not
// registered, b is, or no block could be had. The heap negative: the current.
TexEntry* sprTexCloneIn(uint32_t a, uint32_t b, int heap);
TexEntry* sprTexClone(uint32_t a, uint32_t b);
// A slanted copy of a 4-bit or 8-bit texture: row r below n = min(rows,
// height) moves right by (n - r) x shift / n (8-bit truncated, 4-bit rounded);
// rows are as wide as the smallest power of two (from 2) holding the copied
// width (the texture's, or the limit when smaller) plus the shift. Shift 0
// clones. A negative id takes a free one; a negative heap the current.
TexEntry* sprTexShift(TexEntry* e, uint8_t shift, int rows, const uint16_t* widthLimit, int64_t newId, int heap);

// New textures take power-of-two sides at least the size asked (counted from
// 2); each answers the registered entry, or 0. An id that is registered
// already is refused (registering it again would only add a reference).
// Pixels are rows of the kind's texels as wide as the image; 4-bit images
// hold the first texel of each pair in the high half of the byte.
// Kinds 1 and 2 need a palette (16 or 256 RGBA, alpha on 0..255).
TexEntry* sprTexCreateFromImage(uint32_t id, int kind, const int16_t size[4], const void* pixels,
                                const uint8_t* palette);
// Nearest-neighbour shrink of an 8-bit (kind 2) or 16-bit (kind 3) image:
// refused for a target larger than the source either way or a missing size.
TexEntry* sprTexCreateResized(int kind, const void* pixels, const uint8_t* palette, uint32_t id,
                              const int16_t sourceSize[2], const int16_t targetSize[2]);
// A 4-bit or 8-bit texture resampled by the scale (1, 1 clones); the scaled
// size goes to outSize when given. Ids from SPR_TEX_ANY_ID up take a free one.
constexpr uint32_t SPR_TEX_ANY_ID = 0xFFFFFFFEu;
TexEntry* sprTexScale(TexEntry* e, const float scale[2], int16_t outSize[2], uint32_t newId, int heap);
TexEntry* sprTexCreateConverted(uint32_t sourceId, uint32_t newId, int kind);
// Writes rows of texels into the rectangle {x, y, w, h} (the whole texture
// when null; clipped to it) and marks the pixels for upload; 1 when written.
int sprTexWritePixels(TexEntry* e, const void* pixels, const int16_t rect[4]);
// The rectangle's texels (the whole texture when null) into the buffer in
// row order, in the caller's 4-bit order; the bytes written.
uint32_t sprTexCopyRect(const TexEntry* e, void* buffer, const int16_t rect[4]);
// An 8-bit image through its palette to colour and reduced again to indices
// first..last (null: 0..255) of a new palette; alpha on 0..255 on both sides.
void sprImageRequantize(const uint8_t* pixels, uint8_t* outPixels, const uint8_t* palette, uint8_t* outPalette,
                        const int size[2], const int range[2]);
