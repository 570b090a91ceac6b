// Menu plates: resizable rectangles sliced from one corner patch of the
// common menu texture (nine slices, three, or one stretched), in a sprite
// group of their own or in a sprite box of the widget tree.
#pragma once
#include <cstdint>

#include "ui/sprite.h"

struct Widget2D;

constexpr uint32_t MN_PLATE_TEXTURE = 20000;
constexpr int MN_PLATE_KINDS = 14;  ///< kinds 1..14
constexpr uint32_t MN_PLATE_KIND_MASK = 0xF;
constexpr uint32_t MN_PLATE_WIDGET = 1u << 4;
constexpr float MN_PLATE_UNBOUNDED = 3.4028235e38f;
constexpr int MN_PLATE_MOST_SLICES = 9;

struct MnPlateKind {
    uint8_t cw, ch;  // corner size
    uint16_t uL, vT, uR, vB;  // the corner patch's texel points
};
extern const MnPlateKind mnPlateKinds[MN_PLATE_KINDS + 1];  // row 0 unused

struct MnPlate {
    uint32_t kind;  // bits 0-3 the kind, MN_PLATE_WIDGET in widget mode; 0 empty
    float x, y, w, h;
    uint32_t parts;
    uint32_t groupMode;
    SpriteGroup* group;  // group mode
    Widget2D* box;       // widget mode
    Widget2D* parent;
};

void mnPlateCreate(MnPlate* plate, uint32_t groupMode, int kind);
void mnPlateCreateInWidget(MnPlate* plate, uint32_t groupMode, int kind, Widget2D* parent);
void mnPlateFree(MnPlate* plate);
void mnPlateShow(MnPlate* plate, int visible);
void mnPlateSetColour(MnPlate* plate, const uint8_t rgba[4]);
void mnPlateSetAlpha(MnPlate* plate, uint8_t alpha);
void mnPlateSetDepth(MnPlate* plate, float z);
void mnPlateSetDrawLayer(MnPlate* plate, int layer);
void mnPlateSetPos(MnPlate* plate, float x, float y);
void mnPlateSetRect(MnPlate* plate, const SprRect* rect);
SprRect* mnPlateGetRect(const MnPlate* plate, SprRect* out);
void mnPlateSetKind(MnPlate* plate, int kind);
int mnPlateKind(const MnPlate* plate);  // 0 for an empty plate
Sprite2D* mnPlateSlice(const MnPlate* plate, int n);
