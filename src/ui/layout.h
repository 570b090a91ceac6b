// Layout instances: one layout definition played on the screen, stepping
// through a sequence's states frame by frame or under program control, at its
// own position, colour, scale and fade, with the screen's objects attached to
// its named places: text parts, sprite parts and child layouts.
#pragma once
#include <cstdint>

#include "ui/drawlayer.h"
#include "ui/layoutdef.h"

struct Text2D;
struct SpriteGroup;
struct Layout2D;
struct LayoutPart;

enum : uint32_t { LAYOUT_PART_TEXT = 0, LAYOUT_PART_SPRITE = 1, LAYOUT_PART_LAYOUT = 2 };
enum : uint8_t { LAYOUT_STOPPED = 0, LAYOUT_PLAYING = 2 };
enum : uint8_t { LAYOUT_FORWARD = 0, LAYOUT_BACKWARD = 1 };
enum : uint8_t { LAYOUT_DIRTY_GEOMETRY = 1, LAYOUT_DIRTY_COLOUR = 2 };
// LAYOUT_PART_OWN_CORNERS: the part's sprites keep their size at the part's place;
// LAYOUT_PART_OWN_PLACES: their owner places them, the layout only gives the depth.
enum : uint8_t { LAYOUT_PART_OWN_CORNERS = 1, LAYOUT_PART_OWN_PLACES = 2 };

using LayoutPartUpdate = void (*)(LayoutPart* part);
using LayoutPartDestroy = void (*)(LayoutPart* part);
struct LayoutPart {
    uint32_t kind;
    uint32_t id;
    const void* definition;  // the text-part definition or slot of the current state
    void* object;            // Text2D, SpriteGroup or Layout2D
    Layout2D* owner;
    LayoutPartUpdate update;
    LayoutPartDestroy destroy;
    LayoutPart* prev;
    LayoutPart* next;
    uint8_t dirty;
    uint8_t flags;
};

// One drawn part's runtime record.
struct LayoutPartBuffer {
    int32_t (*projected)[4];
    float (*uv)[2];
    uint16_t vertexCount;
    uint8_t culled;
};

struct Layout2D {
    Layout2D* prev;
    Layout2D* next;
    Layout2D* defPrev;
    Layout2D* defNext;
    uint32_t partCount;
    LayoutPart* firstPart;
    LayoutPart* lastPart;
    const LayoutStateRec* state;
    const LayoutStepRec* stepRecord;
    int32_t stateIndex;
    int32_t partBufferCount;
    LayoutPartBuffer* partBuffers;
    LayoutDef* def;
    UpdateCallback* updateNode;
    DrawNode* drawNode;
    float sortZ;
    float depthNear, depthFar;
    int32_t sequenceIndex;
    const LayoutSeqRec* sequence;
    int16_t frame;
    uint16_t step;
    uint32_t packetSize;
    uint8_t colour[4];  // 0..128
    float colourScale;
    float position[4];
    float scale[4];
    float rotation[3];
    float uvOffset[2];
    uint8_t visible;
    uint8_t layer;
    uint8_t dirty;
    uint8_t endMode;
    uint8_t playState;
    uint8_t colourMode;
    uint8_t fade;
};

Layout2D* sprLayoutCreateEx(LayoutDef* def, int autoUpdate);
Layout2D* sprLayoutCreate(LayoutDef* def);
Layout2D* sprLayoutCreateManual(LayoutDef* def);
void sprLayoutDestroy(Layout2D* layout);
// Destroys every instance of the definition (before the definition goes).
void sprLayoutDestroyInstancesOf(const LayoutDef* def);
int sprLayoutLiveCount();
Layout2D* sprLayoutFirst();  // the list of all instances, creation order
void sprLayoutListReset();

void sprLayoutSetSequence(Layout2D* layout, int n);
void sprLayoutSetStep(Layout2D* layout, int k);
void sprLayoutSetPlayState(Layout2D* layout, uint8_t state);
int sprLayoutGetPlayState(const Layout2D* layout);  // 3 for null
void sprLayoutSetEndMode(Layout2D* layout, uint8_t mode);
int sprLayoutGetStep(const Layout2D* layout);
int sprLayoutGetStepCount(const Layout2D* layout);

void sprLayoutSetVisible(Layout2D* layout, uint8_t flag);
int sprLayoutIsVisible(const Layout2D* layout);
void sprLayoutSetLayer(Layout2D* layout, uint8_t layer);
int sprLayoutGetLayer(const Layout2D* layout);  // 4 for null
void sprLayoutSetPosition(Layout2D* layout, const float xyzw[4]);
void sprLayoutGetPosition(const Layout2D* layout, float out[4]);
void sprLayoutSetZ(Layout2D* layout, float z);
float sprLayoutGetZ(const Layout2D* layout);
void sprLayoutSetScale(Layout2D* layout, const float s[4]);
void sprLayoutSetRotation(Layout2D* layout, const float r[3]);
void sprLayoutSetColour(Layout2D* layout, const uint8_t rgba[4]);
void sprLayoutSetAlpha(Layout2D* layout, int32_t alpha);
void sprLayoutSetColourMode(Layout2D* layout, uint8_t mode);
void sprLayoutSetFade(Layout2D* layout, int32_t value);
int sprLayoutGetFade(const Layout2D* layout);  // -1 for null
float sprLayoutGetNearZ(const Layout2D* layout);

float* sprLayoutGetPartRect(const Layout2D* layout, uint32_t slotId, float out[4]);
float sprLayoutGetPartZ(const Layout2D* layout, uint32_t slotId);
float* sprLayoutGetTextPartRect(const Layout2D* layout, uint32_t partId, float out[4]);
int64_t sprLayoutGetPartTextId(const Layout2D* layout, uint32_t partId);  // -1 when absent
int sprLayoutGetPartFont(const Layout2D* layout, uint32_t partId);
int sprLayoutGetPartAlign(const Layout2D* layout, uint32_t partId);  // 4 when absent
void sprLayoutSetPalette(int count, const uint8_t (*colours)[4]);
// Palette colour n into out[4]: 1, or 0 past the installed palette.
int sprLayoutPaletteColour(int index, uint8_t* out);

LayoutPart* sprLayoutAddTextPart(Layout2D* layout, uint32_t partId, const char* string);
struct ResPack;
// The string looked up by the definition's text id in the pack (null: every
// registered pack), its shorter alternative when the full text is wider than the box.
LayoutPart* sprLayoutAddTextPartFromPack(Layout2D* layout, const ResPack* pack, uint32_t partId);
LayoutPart* sprLayoutAddSpritePart(Layout2D* layout, uint32_t slotId);
LayoutPart* sprLayoutAddLayoutPart(Layout2D* layout, LayoutDef* child, uint32_t slotId);
void sprLayoutDestroyTextPart(LayoutPart* part);
void sprLayoutDestroySpritePart(LayoutPart* part);
void sprLayoutDestroyLayoutPart(LayoutPart* part);
Text2D* sprLayoutPartText(const LayoutPart* part);
// ORs bits into a part's flags (LAYOUT_PART_OWN_CORNERS, LAYOUT_PART_OWN_PLACES).
void sprLayoutPartSetFlags(LayoutPart* part, uint8_t bits);
uint32_t sprLayoutPartGetKind(const LayoutPart* part);  // LAYOUT_PART_*, 3 for null
void sprTextSetAlpha(LayoutPart* part, int32_t alpha);  // a text part's text

// The per-frame update and the draw.
const void* sprLayoutFindPartDef(const Layout2D* layout, uint32_t kind, uint32_t id);
void sprLayoutRebindParts(Layout2D* layout);
void sprLayoutUpdate(Layout2D* layout, int queue);
void sprLayoutUpdateCb(void* layout);
void sprLayoutUpdateNoQueue(Layout2D* layout);
void sprLayoutStepEnd(Layout2D* layout);
void sprLayoutProjectSlots(Layout2D* layout);
void sprLayoutCullSlots(Layout2D* layout);
void sprLayoutDraw(void* layout);
