// Layout files, their registered definitions and layout packs. A layout file
// keeps its offsets from the file's start (addresses do not fit its 32-bit
// words here); every offset, count and index in it is checked once, when it
// is registered, so the lookups below read it without further checks.
#pragma once
#include <cstddef>
#include <cstdint>

// Byte sizes of the records as they lie in a layout file.
constexpr uint32_t LAYOUT_HEADER_BYTES = 16;
constexpr uint32_t LAYOUT_LIST_BYTES = 8;  // u32 count, u32 table offset
constexpr uint32_t LAYOUT_STATE_BYTES = 24;
constexpr uint32_t LAYOUT_PART_BYTES = 28;
constexpr uint32_t LAYOUT_TEXT_BYTES = 24;
constexpr uint32_t LAYOUT_SLOT_BYTES = 14;
constexpr uint32_t LAYOUT_SEQ_BYTES = 12;
constexpr uint32_t LAYOUT_STEP_BYTES = 4;
constexpr uint32_t LAYOUT_VERTEX_BYTES = 6;
constexpr uint32_t LAYOUT_UV_BYTES = 4;
constexpr uint32_t LAYOUT_COLOUR_BYTES = 4;
constexpr uint32_t LAYOUT_FONT_NAME_CHARS = 3;
constexpr int LAYOUT_MIN_STRIP_VERTICES = 3;  // fewer make no triangle

constexpr int LAYOUT_DEFS = 256;
constexpr int LAYOUT_PACKS = 32;
constexpr int LAYOUT_PACK_MEMBERS = 64;

// The header lists, by their place in the header.
enum LayoutList { LAYOUT_LIST_TEXTURES, LAYOUT_LIST_STATES, LAYOUT_LIST_SEQS, LAYOUT_LIST_FONTS, LAYOUT_LISTS };

#pragma pack(push, 1)
struct LayoutStateRec {
    uint8_t partCount, textCount, slotCount, unread3;
    int16_t x, y, z, unread10;
    uint32_t partTable, texts, slots;
};
struct LayoutPartRec {
    uint8_t unread0, cull, hasColours, texture;
    uint16_t vertexCount;
    uint8_t r, g, b, a;
    int16_t x, y, z;
    uint32_t vertices, uvs, colours;
};
struct LayoutTextRec {
    uint8_t unread0, font, style, unread3;
    int16_t x, y, z, w, h;
    uint8_t mode, colour;
    uint16_t partId, unread18;
    uint32_t textId;
};
struct LayoutSlotRec {
    uint16_t unread0, id;
    int16_t x, y, z, w, h;
};
struct LayoutSeqRec {
    uint16_t stepCount;
    uint8_t once, packetUnits;
    uint32_t steps, second;
};
struct LayoutStepRec {
    uint16_t state, frames;
};
#pragma pack(pop)
static_assert(sizeof(LayoutStateRec) == LAYOUT_STATE_BYTES, "a state record");
static_assert(sizeof(LayoutPartRec) == LAYOUT_PART_BYTES, "a drawn-part record");
static_assert(sizeof(LayoutTextRec) == LAYOUT_TEXT_BYTES, "a text-part definition");
static_assert(sizeof(LayoutSlotRec) == LAYOUT_SLOT_BYTES, "a slot");
static_assert(sizeof(LayoutSeqRec) == LAYOUT_SEQ_BYTES, "a sequence record");
static_assert(sizeof(LayoutStepRec) == LAYOUT_STEP_BYTES, "a step");

// Checks a whole layout file of size bytes: every list, table, record and
// array lies inside the file, every string ends inside it, every texture,
// font and state index names an entry. True when the file can be read.
bool sprLayoutFileCheck(const uint8_t* file, uint32_t size);

struct LayoutDef {
    int16_t prev, next;  // the definition list in registration order, -1 ends it
    uint8_t used;
    uint8_t packOwned;
    uint32_t layoutId;
    uint8_t* file;  // the checked file, owned by the definition
    uint32_t size;
    int32_t instanceCount;
};

struct LayoutPack {
    int16_t prev, next;
    uint8_t used;
    uint32_t packId;
    int32_t count;
    int16_t defs[LAYOUT_PACK_MEMBERS];
};

// Registers a layout file under the id, taking over the file (a block of the
// memory heaps) when it is taken. Null, the file left to the caller, when the
// file is null or damaged, the id is registered or the pool is full.
LayoutDef* sprLayoutDefRegister(uint32_t layoutId, uint8_t* file, uint32_t size);
LayoutDef* sprLayoutDefFind(uint32_t layoutId);
// Frees a registered single layout; a pack member stays (packs go whole).
void sprLayoutDefUnload(uint32_t layoutId);
void sprLayoutDefFree(LayoutDef* def);
// Requests layout file id into heap a (heaps {a, b}); a registered id is
// answered at once with its definition, else null (poll sprLayoutDefFind).
// The load-done half registers the file; a damaged one is freed.
LayoutDef* sprLayoutDefLoadIn(uint32_t layoutId, const int heaps[2]);
LayoutDef* sprLayoutDefLoad(uint32_t layoutId);  // the current heap for both

// Registers a layout pack's members, unpacked into the heap, as layouts
// (i << 24) | (pack id & 0xFFFFFF). All members or none: null when the pack
// or a member is damaged, the pack id is registered or a pool is full. The
// pack file is left to the caller.
LayoutPack* sprLayoutPackRegister(uint32_t packId, const uint8_t* file, uint32_t size, int heap);
LayoutPack* sprLayoutPackFind(uint32_t packId);
// Requests the pack file into heap a, its members unpacked into heap b;
// nothing when the pack is registered. 1 when a request was queued.
int sprLayoutPackLoadIn(uint32_t packId, const int heaps[2]);
int sprLayoutPackLoad(uint32_t packId);
void sprLayoutPackUnload(uint32_t packId);
uint32_t sprLayoutPackMemberId(uint32_t packId, int member);

int sprLayoutDefSequenceCount(const LayoutDef* def);
const LayoutSeqRec* sprLayoutDefGetSequence(const LayoutDef* def, int n);
const LayoutStepRec* sprLayoutDefGetStep(const LayoutDef* def, int n, int k);
int sprLayoutDefStateCount(const LayoutDef* def);
const LayoutStateRec* sprLayoutDefGetState(const LayoutDef* def, int n);
const LayoutPartRec* sprLayoutDefGetPart(const LayoutDef* def, int state, int k);
const LayoutTextRec* sprLayoutDefGetText(const LayoutDef* def, int state, int k);
const LayoutSlotRec* sprLayoutDefGetSlot(const LayoutDef* def, int state, int k);
int sprLayoutDefTextureCount(const LayoutDef* def);
const char* sprLayoutDefTextureName(const LayoutDef* def, int n);
int sprLayoutDefFontCount(const LayoutDef* def);
const char* sprLayoutDefFontName(const LayoutDef* def, int n);  // three letters, NUL-terminated

// Frees every definition and pack.
void sprLayoutReset();
// Forgets them without freeing (the heaps that held them were reset).
void sprLayoutForget();
