// The overlay elements' own data: the variant selectors, the per-variant byte
// tables, digit sprites from text-texture lists, the caption timer and the
// team-colour flash that runs as overlay element 21.
#pragma once
#include <cstdint>

struct Sprite2D;
struct SpriteGroup;
struct TextTexList;
struct Layout2D;
struct LayoutPart;
struct HudPartArray;

// Selectors: each kind keeps the caller's variant; every variant names the
// same element descriptor, so only the choice is recorded.
void hudElemSelect(int kind, int32_t index);  // kinds 1..9
int32_t hudElemVariant(int kind);             // -1 outside 1..9

// An overlay element's descriptor: the element kind it draws, which of the
// kind's descriptors it is, and the node list its rebuild hands on.
struct HudElemDescriptor {
    int32_t kind;
    int32_t column;
    const void* list;
    const void* nodes;
};
constexpr int HUD_ELEM_VARIANTS = 16;  // rows of every kind's variant table
// One per kind: the variant, the descriptor it keeps (kinds 4, 5, 6), kind 1's
// column, kind 8's row of two. A variant past the table keeps none (null).
struct HudElemSelector {
    int32_t variant;
    const HudElemDescriptor* selected;
    int32_t column;
    const HudElemDescriptor* const* row;
};
void hudElem1Select(int32_t index, int32_t column);
const HudElemDescriptor* hudElem1Refresh();  // column 0 or 1 of the variant's row
void hudElem2Select(int32_t index);
const HudElemDescriptor* hudElem2Refresh();
void hudElem3Select(int32_t index);
const HudElemDescriptor* hudElem3Refresh();
void hudElem4Select(int32_t index);
const HudElemDescriptor* hudElem4Descriptor();
void hudElem4Rebuild();
void hudElem5Select(int32_t index);
const HudElemDescriptor* hudElem5Descriptor();
void hudElem6Select(int32_t index);
const HudElemDescriptor* hudElem6Descriptor();
void hudElem7Select(int32_t index);
const HudElemDescriptor* hudElem7Refresh();
void hudElem8Select(int32_t index);
const HudElemDescriptor* hudElem8Descriptor(int k);  // k 0 or 1 of the kept row
void hudElem9Select(int32_t index);
const HudElemDescriptor* hudElem9Refresh();
const HudElemSelector* hudElemSelector(int kind);  // null outside 1..9

// The per-variant byte tables (18 entries, one value each).
uint8_t hudElem1Byte0(int variant);
uint8_t hudElem1Layer(int variant);
uint8_t hudElem2Byte(int variant);
uint8_t hudElem3Layer(int variant);
uint8_t hudElem3Byte(int variant);
uint8_t hudElem4Byte(int variant);
uint8_t hudElem5Layer(int level, int variant);  // levels 5..0, then 6 for "B": 5, 4, 3, 2, 1, 0, 0
uint8_t hudElem6Layer10(int variant);
uint8_t hudElem6Layer9(int variant);
uint8_t hudElem6Byte(int variant);
uint8_t hudElem5Layer5(int variant);
uint8_t hudElem5Layer4(int variant);
uint8_t hudElem5Layer3(int variant);
uint8_t hudElem5Layer2(int variant);
uint8_t hudElem5Layer1(int variant);
uint8_t hudElem5Layer0(int variant);
uint8_t hudElem5LayerB(int variant);

// Parts of a layout definition attached to an element's slots: each entry's
// part instantiated from the definition of the layout file, playing its
// sequence, visible on layer 3, attached and handed to its callback.
struct HudLayoutPartEntry {
    int32_t slot;
    void (*callback)(LayoutPart* part);
    uint32_t partId;
    int32_t sequence;
};
void hudLayoutPartsAttach(HudPartArray* target, Layout2D* layout, const HudLayoutPartEntry* entries, int count,
                          uint32_t layoutFileId);

// The index-th text texture of a list on a sprite, corners at (x, y) with the
// texture's size, left hidden; nothing for a null sprite or list or an index
// past the list.
void hudDigitSpriteSet(Sprite2D* sprite, const TextTexList* list, int index, float x, float y);
Sprite2D* hudDigitSpriteAdd(SpriteGroup* group, const TextTexList* list, int index);
// Writes value right-aligned at x from the lowest digit (0 writes one digit);
// spacing 0 steps by each digit's width. Unused sprites are cleared and
// hidden. Answers the digits written.
int hudNumberSpritesSet(Sprite2D* const* sprites, int count, uint32_t value, const TextTexList* font, float x, float y,
                        float spacing);

struct CaptionTimer {
    int32_t state;
    int32_t counter;
    int32_t spare;
};
CaptionTimer* hudCaptionTimerNew();
void hudCaptionTimerFree(CaptionTimer* timer);
void hudCaptionTimerClear(CaptionTimer* timer);
int hudCaptionTimerStep(CaptionTimer* timer);  // 1 while running, 0 once done
int hudCaptionTimerRun(CaptionTimer* timer);

float hudElemDepthA();
float hudElemDepthB();
// The element widget's depth: 8 in front of z, or z itself.
void hudElemWidgetDepth(float z);
void hudElemWidgetDepthSet(float z);
float hudElemWidgetDepthGet();

// The team-colour flash (overlay element 21).
void hudTeamFlashStart();
void hudTeamFlashStep();
void hudTeamFlashEndRequest();
void hudTeamFlashStop();
int hudTeamFlashNoop(int shown);
int hudTeamFlashActive();
int hudTeamFlashMachineStep();  // the flash machine's step, -1 when idle
int16_t hudTeamFlashIntensity();
void hudAccessReset();  // tests
