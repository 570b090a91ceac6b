// The menu screens' resource-load queue (one file request per idle frame,
// every queued item kept for its release), the menu wrappers over the 2D
// library that screens call instead of the library's own functions, and the
// screen fade that leaves the now-loading screen alone.
#pragma once
#include <cstdint>

#include "ui/textpack.h"

struct Layout2D;
struct LayoutDef;
struct LayoutPart;

// Item kinds; the modes of each are in the request table of resqueue.cpp.
enum : uint32_t {
    MN_RES_TEXPACK_DEFERRED = 0,
    MN_RES_TEXPACK = 1,
    MN_RES_LAYOUT_PACK = 2,
    MN_RES_LAYOUT_FILE = 3,
    MN_RES_TEXT_PACK = 6,
    MN_RES_DATA_GROUP = 7,
};
// The mode of a texture pack whose members are all unpacked and whose file is
// kept, so that a member given back can be unpacked again.
constexpr uint32_t MN_RES_TEXPACK_KEEP_FILE = 3;
constexpr uint32_t MN_RES_NO_HEAP = 0xFFFFFFFFu;
constexpr int MN_RES_ITEMS = 128;  ///< pending and issued records together

struct ResLoadItem {
    uint32_t kind;
    uint32_t id;  // the file id, or the data group number (kind 7)
    uint32_t mode;
    uint32_t heaps[3];  // MN_RES_NO_HEAP each when none
    ResLoadItem* prev;
    ResLoadItem* next;
};

// Appends to the pending list and a copy to the issued list; 0 when the pool is full.
int mnResQueueAdd(uint32_t kind, uint32_t id, uint32_t mode, const uint32_t* heaps);
void mnResQueueStep();  // each frame: at most one request, only while the file queues are idle
void mnResQueueSetPause(uint32_t value);
// Main menu only: the pending item of that id to the front; the item, or null.
ResLoadItem* mnResQueuePrioritise(uint32_t id);
int mnResQueueIsReady(uint32_t id);
int mnResQueueIdle();
void mnResQueueClear();  // frees every pending item
void mnResQueueRelease(uint32_t id);
void mnResQueueReleaseAll();
int mnResQueuePendingCount();
int mnResQueueIssuedCount();
void mnResQueueReset();  // forgets both lists and the tracked members (tests)

// Loading by menu data numbers.
int mnTexPackLoadMember(int menuFile, uint32_t textureId, int heap);
int mnTexPackLoadMemberTracked(int menuFile, uint32_t textureId, int heap);
void mnTexPackReleaseTracked();
int mnTexPackUnloadMember(int menuFile, uint32_t textureId);
int mnTexPackTrackedCount();
void mnTextPackLoad(int langFile);
void mnTextPackUnload(int langFile);
void mnTextFontLoad(int font);
LayoutDef* mnLayoutDefLoad(uint32_t id);
void mnLayoutDefUnload(uint32_t id);
void mnLayoutDefRefresh(uint32_t id);

// Layouts.
Layout2D* mnLayoutCreate(LayoutDef* def, int sequence, int step, uint8_t playState, uint8_t endMode, uint8_t visible);
Layout2D* mnLayoutDestroy(Layout2D* layout);  // null
void mnLayoutPlace(const Layout2D* source, uint32_t slotId, Layout2D* target);
void mnLayoutSetColourMode(Layout2D* layout, uint8_t mode);
void mnLayoutSetColour(Layout2D* layout, const uint8_t rgba[4]);
float* mnLayoutGetPartRect(const Layout2D* layout, uint32_t slotId, float out[4]);
float mnLayoutGetPartZ(const Layout2D* layout, uint32_t slotId);
void mnLayoutSetPosition(Layout2D* layout, const float xyzw[4]);
void mnLayoutGetPosition(const Layout2D* layout, float out[4]);
int mnLayoutGetStep(const Layout2D* layout);
void mnLayoutSetStep(Layout2D* layout, int step);
int mnLayoutGetPlayState(const Layout2D* layout);
void mnLayoutSetPlayState(Layout2D* layout, uint8_t state);
void mnLayoutSetEndMode(Layout2D* layout, uint8_t mode);
void mnLayoutSetVisible(Layout2D* layout, uint8_t visible);
LayoutPart* mnLayoutAddTextPart(Layout2D* layout, int64_t partId);

// A layout part's text object.
void mnLayoutTextSetString(LayoutPart* part, const char* string);
void mnLayoutTextSetColour(LayoutPart* part, const uint8_t rgba[4]);
void mnLayoutTextSetBox(LayoutPart* part, float width, float height);
void mnLayoutTextShow(LayoutPart* part, uint8_t visible);
void mnLayoutTextSetFormat(LayoutPart* part, uint8_t alignment);
void mnLayoutTextSetById(LayoutPart* part, TextId id);
void mnLayoutTextDestroy(LayoutPart* part);
const char* mnTextGet(TextId id);
uint32_t mnColourGet(int index);  // the colour's RGBA bytes in one shared word

// Screen fade: kind 0 closes the now-loading screen (which fades in after
// it); another kind fades unless the now-loading screen is up, when it
// answers whether that screen has finished.
int sprScreenFade(uint32_t kind, uint8_t speed);
int sprFadeIsIdle();
int sprFadeInDone();
int sprFadeScreenShown();
void sprFadeClear();
