// Loaded pictures of the picture atlases and the picture sets that draw them.
// A picture (atlas slot, code, table) is unpacked once into an 8-bit texture
// of its own and kept in the list of loaded pictures while picture set
// entries show it; the release at the end of every 2D update pass frees the
// pictures no entry shows and nobody keeps. Records come from fixed pools;
// every operation ignores a null or unknown record and answers 0 or null.
#pragma once
#include <cstdint>

#include "ui/sprite.h"

struct TexEntry;
struct DrawNode;
struct UpdateCallback;

constexpr int SPR_PICTURE_MOST = 512;        ///< pictures loaded at once
constexpr int SPR_PICTURE_ENTRY_MOST = 512;  ///< picture set entries of all sets
constexpr int SPR_PICTURE_SET_MOST = 16;
constexpr int SPR_PICTURE_RUNTIME_TABLE = 3;  ///< the range of pictures made at run time

struct PictureRecord {
    PictureRecord* prev;  // the list of loaded pictures
    PictureRecord* next;
    int32_t slot;
    uint32_t entryOffset;  // of its picture entry in the atlas file: survives a move
    uint32_t code;
    int32_t table;
    uint32_t textureId;  // the texture number (moves with sprPictureListRebase)
    TexEntry* texture;
    uint16_t width, height;  // the picture's cell in pixels
    float cellUv[4];         // 0, 0, cell w / texture w, cell h / texture h
    uint16_t cellRect[4];    // 0, 0, cell w, cell h in texels
    uint8_t useCount;        // picture set entries showing it
    uint8_t keep;            // 1: the release leaves it loaded though unused
};

enum : uint8_t {
    SPR_PICTURE_CULL_BACK = 1u << 0,  // drop the entry when its corners wind backwards
    SPR_PICTURE_CULLED = 1u << 1,     // dropped this frame (set by the rebuild, cleared by the draw)
};
enum : uint8_t {
    SPR_PICTURE_DIRTY_GEOMETRY = 1u << 0,  // set: position; entry: corners, scale, rotation
    SPR_PICTURE_DIRTY_MEMBERS = 1u << 1,   // set: an entry added (the packet size is recomputed)
    SPR_PICTURE_DIRTY_ALL = 255,
};

struct PictureEntry {
    PictureEntry* prev;
    PictureEntry* next;
    int32_t slot;  // size code
    uint32_t code;  // index
    int32_t table;  // family
    PictureRecord* picture;
    SprVec4 position;
    SprVec4 corners[4];  // top-left, top-right, bottom-left, bottom-right
    SprScreenWord projected[4];
    uint8_t colour[4];         // RGBA 0..255
    uint8_t packetColour[4];   // the console copy, alpha 0..128
    float scale[4];
    float rotation[3];
    uint8_t visible;
    uint8_t cullFlags;  // SPR_PICTURE_CULL_BACK | SPR_PICTURE_CULLED
    uint8_t dirty;      // SPR_PICTURE_DIRTY_GEOMETRY
};

struct PictureSet {
    PictureEntry* first;
    PictureEntry* last;
    SprVec4 position;  // z is the sort key
    DrawNode* drawNode;
    UpdateCallback* updateNode;  // none for a manual set
    uint16_t count;
    uint8_t visible;  // 1 at creation
    uint8_t layer;
    uint8_t dirty;  // SPR_PICTURE_DIRTY_*, 255 at creation
};

// --- loaded pictures ---
// The picture unpacked into a registered 8-bit texture under its picture id
// and appended to the list; null when the slot is not loaded, the table has
// no atlas table, the id is out of its table's range or registered already,
// the image does not unpack, or every record is in use.
PictureRecord* sprPictureLoad(int slot, uint32_t code, int table);
// Releases the texture and the record (and a run-time picture's in-use
// byte); 1 when freed, 0 for an unknown record or one still shown.
int sprPictureFree(PictureRecord* picture);
const float* sprPictureCellUv(const PictureRecord* picture);       // 4 floats
const uint16_t* sprPictureCellRect(const PictureRecord* picture);  // 4 texels
// The new count; 0 when refused (an unknown record, or 255 uses already).
int sprPictureAddRef(PictureRecord* picture);
// The remaining count; 0 also for an unknown record or one without uses.
int sprPictureRelease(PictureRecord* picture);
int sprPictureLiveCount();

// The list of loaded pictures, in load order.
void sprPictureListAppend(PictureRecord* picture);
void sprPictureListRemove(PictureRecord* picture);
PictureRecord* sprPictureListFirst();
PictureRecord* sprPictureListFind(int slot, uint32_t code, int table);
// Adds new - old to every loaded picture's texture number.
void sprPictureListRebase(uint32_t oldBase, uint32_t newBase);
// Frees every loaded picture no entry shows and nobody keeps.
void sprPictureReleaseIdle();
void sprPictureListReleaseStep();  // the end of every update pass
uint32_t sprPictureReleaseCalls();  // release steps since start-up

// --- picture set entries ---
// The loaded picture (loaded now when it is not) with one more use, white,
// unscaled, dirty, its corners the picture's cell; null when the picture
// cannot be had or every entry is in use.
PictureEntry* sprPictureEntryCreate(int slot, uint32_t code, int table);
void sprPictureEntryFree(PictureEntry* entry);  // drops its use of the picture
void sprPictureEntrySetColour(PictureEntry* entry, const uint8_t rgba[4]);
void sprPictureEntryProject(const PictureSet* set, PictureEntry* entry);

// --- picture sets ---
PictureSet* sprPictureSetCreate();        // updates and queues itself every frame
PictureSet* sprPictureSetCreateManual();  // its owner updates and queues it
void sprPictureSetDestroy(PictureSet* set);  // frees every entry, then the set
// The new entry appended (count + 1, dirty bit 1); null when it cannot be made.
PictureEntry* sprPictureSetAdd(PictureSet* set, int slot, uint32_t code, int table);
// Unlinks and frees an entry of the set: the entry that followed it, or null
// (also for an entry of another set).
PictureEntry* sprPictureSetRemove(PictureSet* set, PictureEntry* entry);
void sprPictureSetSetVisible(PictureSet* set, int flag);
void sprPictureSetPosition(PictureSet* set, float x, float y, float z, float w);
void sprPictureSetRebuild(PictureSet* set);
void sprPictureSetUpdate(void* set);  // the set's update callback
void sprPictureSetDraw(void* set);    // the set's draw routine

void sprPictureReset();  // start-up: forgets every record, entry and set without freeing
