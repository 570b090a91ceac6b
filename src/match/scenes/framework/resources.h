// Scene resource slots: seven loaded blocks (texture and model sets, prop
// animation sets, the camera's clip and path sets) with the tables read from
// them, the unpack buffers at the top of heap 11's area, and the scene file
// table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/model.h"
#include "runtime/file.h"

constexpr int SCENE_RES_SLOTS = 7;
constexpr int SCENE_RES_ENTRIES = 60;       // slots 2 to 6
constexpr int SCENE_RES_SET_ENTRIES = 40;   // slots 0 and 1
constexpr int SCENE_RES_TEXTURES = 40;
constexpr uint8_t SCENE_VARIANT_PACKED = 11;  // load packed into heap 1, unpack at heap 11's top

// A scene resource block as stored: a head, then tables of u32 offsets from
// the block's start (0 an empty entry). Entries and textures are at least
// two words; a texture header at least its fixed head.
struct SceneBlockHead {
    uint32_t entryCount;
    uint32_t entryTable;  // offset of entryCount u32 offsets
    uint32_t textureCount;
    uint32_t textureTable;  // offset of textureCount u32 offsets
};
static_assert(sizeof(SceneBlockHead) == 16, "scene block head");

// What a checked block gives: the offsets of its entries and textures, the
// counts clamped to the tables they go to.
struct SceneBlockView {
    uint32_t entryCount;
    uint32_t entry[SCENE_RES_ENTRIES];
    uint32_t textureCount;
    uint32_t texture[SCENE_RES_TEXTURES];
};
// Checks the whole block; 0 (and an empty view) when any length, count or
// offset does not fit: such a block is refused whole. maxEntries is the
// slot's table size.
int scrSceneBlockParse(const uint8_t* block, uint32_t size, uint32_t maxEntries, SceneBlockView* out);

struct SceneResourceSlot {
    FileId fileId;  // 0 empty
    uint32_t size;
    uint8_t* data;
    void* entries[SCENE_RES_ENTRIES];  // 40 used by slots 0 and 1
    uint32_t textureIds[SCENE_RES_TEXTURES];
    void* textures[SCENE_RES_TEXTURES];
    // Slots 0 and 1: the model file of each model entry that holds a sound
    // one (its first word the file's length, the file after the two words).
    MdlFile models[SCENE_RES_SET_ENTRIES];
    int8_t unpackEntry;  // the unpack buffer the block sits in, -1 none
    uint8_t spare[3];
};
extern SceneResourceSlot SceneResourceSlots[SCENE_RES_SLOTS];

void scrSetSlotVariant(uint8_t variant);
uint8_t scrGetSlotVariant();
void scrSlotLoad(FileId id, int slot);
void scrSlotRelease(int slot);
// Every slot whose block lies in the heap, before that heap is emptied.
void scrSlotReleaseInHeap(int heap);
void scrSlotReleaseTextureSets();
void scrSlotReleaseAnimSets();
void scrSlotSwapInPacked();
void scrSlotExchange(int a, int b);
int scrSlotReady(int slot);
// Builds the slot's tables from a delivered block (the completion's work);
// 0 when the block was refused and the slot left empty.
int scrSlotProcess(int slot, uint8_t* block, uint32_t size);
// The model file of model entry `index` of texture and model set `slot`
// (0 or 1); null for any other slot, an index past the list or an entry
// without a sound model file. Models built from it keep this record: free
// them before the slot is released or exchanged.
const MdlFile* scrSlotModelFile(int slot, int index);
// Data part (past its two words) of slot 0's first / third entry, or null.
void* scrSlot0FirstEntry();
void* scrSlot0ThirdEntry();

// Unpack buffers: carved downward from the top of heap 11's area, never below
// its base; null when the area cannot hold it (the caller then allocates).
void* scrUnpackBufferCarve(uint32_t size, int* entry);
void scrUnpackBufferFree(int entry);
void scrUnpackBuffersReset();

// The match mode's table of scene files, count entries long.
void scrSetSceneFileTable(const FileId* table, uint32_t count);
FileId scrSceneFile(uint32_t number);  // 0 past the table
// Loads scene file `number` (38, 62 and 89 raised by the mode's value for the
// selector) into the slot.
void scrSlotLoadSceneFile(uint32_t number, int slot, uint32_t selectorValue);
// The shoot-out's scene resource: scene file `number` into slot 5, the
// camera path set.
void scrLoadSceneResource(uint32_t number);
