// The 2D widget tree: a root that updates the tree every frame, panels that
// group and offset their children, window frames drawn from the frame
// texture in one of three styles, text labels, sprite boxes, bars with a
// track and a thumb, and layout boxes. Rectangles are relative to the parent;
// only the root's direct children queue themselves, each drawing its subtree.
#pragma once
#include <cstdint>

#include "ui/sprite.h"

struct DrawNode;
struct UpdateCallback;
struct Text2D;
struct Layout2D;
struct LayoutDef;
struct TexEntry;

enum : uint8_t {
    WIDGET_ROOT = 0,
    WIDGET_PANEL = 1,
    WIDGET_WINDOW = 2,
    WIDGET_LABEL = 8,
    WIDGET_SPRITE_BOX = 9,
    WIDGET_BAR = 11,
    WIDGET_CLIP_BOX = 13,
    WIDGET_LAYOUT_BOX = 15,
};
enum : uint8_t { WIDGET_DIRTY_RECT = 1u << 0, WIDGET_DIRTY_CONTENT = 1u << 1, WIDGET_DIRTY_ALL = 255 };
enum : int { WIDGET_BAR_TRACK = 0, WIDGET_BAR_THUMB = 1 };
enum : uint32_t { WIDGET_BAR_VERTICAL = 0, WIDGET_BAR_HORIZONTAL = 1 };
constexpr float WIDGET_UNBOUNDED = 3.4028235e38f;

struct Widget2D;
struct DrawStateNode;
// Returns the subtree's packet bytes; parent = the parent's absolute {x, y, z}.
using WidgetUpdateFn = uint32_t (*)(Widget2D* widget, const float parent[3]);
using WidgetDrawFn = void (*)(Widget2D* widget);
using WidgetDestroyFn = void (*)(Widget2D* widget);

struct WidgetBarPart {
    float width, height;
    uint8_t colour[4];
    int pieces;            // pieces on
    uint8_t on[3];         // cap, middle, cap
    SprVec4 grid[8];       // 2D points
    SprScreenWord projected[8];
};

struct Widget2D {
    uint8_t kind;
    uint8_t dirty;
    uint8_t visible;
    uint8_t depth;
    uint8_t layer;
    uint8_t nested;  // 1: drawn by its top-level ancestor
    float rect[4];   // x, y, w, h relative to the parent
    float z;
    DrawNode* drawNode;
    uint32_t packetSize;      // the kind's own
    uint32_t treePacketSize;  // the subtree's, from the last update
    Widget2D* parent;
    Widget2D* firstChild;
    Widget2D* lastChild;
    Widget2D* prevSibling;
    Widget2D* nextSibling;
    WidgetUpdateFn update;
    WidgetDrawFn draw;
    WidgetDestroyFn destroy;
    float absolute[4];  // the last update's absolute position
    // root
    UpdateCallback* updateNode;
    // window frame
    uint8_t style;
    uint8_t colour[4];  // window, label, panel
    uint8_t pieceOn[9];
    int piecesOn;
    SprScreenWord grid[16];
    // label
    uint32_t alignH, alignV;
    Text2D* text;
    // sprite box
    SpriteGroup* group;
    uint32_t groupMode;
    // bar
    uint32_t orientation;
    float fraction;
    WidgetBarPart parts[2];
    // layout box
    Layout2D* layout;
    // clip box
    DrawStateNode* stateNode;
    int16_t box[4];       // left, top, right, bottom relative to the parent
    uint8_t clipMode;     // 0 scissor to box, 1 the whole screen
    uint8_t clipPending;  // bit 0: a scissor setting waits for the next dirty update
};

// --- common ---
Widget2D* sprWidgetCreate(Widget2D* parent, uint8_t kind);
Widget2D* sprWidgetCreateDetached(uint8_t kind);
int sprWidgetAddChild(Widget2D* parent, Widget2D* child);  // 1 when added
void sprWidgetUnlink(Widget2D* widget);
void sprWidgetDestroy(Widget2D* widget);  // the widget and its subtree
void sprWidgetDestroyChildren(Widget2D* widget);
int sprWidgetSetRect(Widget2D* widget, const float rect[4], const float minimum[2]);  // 1 when changed
void sprWidgetSetSize(Widget2D* widget, float w, float h);
int sprWidgetSetVisible(Widget2D* widget, int flag);
int sprWidgetIsVisible(const Widget2D* widget);
void sprWidgetSetZ(Widget2D* widget, float z);
float sprWidgetGetZ(const Widget2D* widget);
void sprWidgetSetLayer(Widget2D* widget, int layer);
void sprWidgetSetDrawRoutine(Widget2D* widget, WidgetDrawFn routine);
void sprWidgetSetPacketSize(Widget2D* widget, uint32_t size);
void sprWidgetQueue(Widget2D* widget);
void sprWidgetSetColour(Widget2D* widget, const uint8_t rgba[4]);
// The update every kind shares, and the draw of a subtree.
uint32_t sprWidgetUpdate(Widget2D* widget, const float parent[3]);
void sprWidgetDrawChildren(Widget2D* widget);
int sprWidgetLiveCount();

// --- root and panels ---
Widget2D* sprWidgetCreateRoot();
void sprWidgetDestroyRoot(Widget2D* root);
Widget2D* sprPanelCreate(Widget2D* parent);

// --- window frames ---
constexpr uint32_t SPR_WINDOW_PACKET = 1808;
Widget2D* sprWindowCreate(Widget2D* parent);
void sprWindowSetStyle(Widget2D* window, int style);
void sprWindowSetColour(Widget2D* window, const uint8_t rgba[4]);
void sprWindowSetAlpha(Widget2D* window, uint8_t alpha);
void sprFrameTextureSelect(uint32_t textureId);
uint64_t sprFrameTextureHandle();
void sprFrameTextureReset();

// --- labels ---
Widget2D* sprLabelCreate(Widget2D* parent, int font, const float margins[2], const char* string);
Widget2D* sprLabelCreateMode(Widget2D* parent, int font, const float margins[2], const char* string, int mode,
                             const uint8_t* colours);
void sprLabelSetText(Widget2D* label, const char* string);
void sprLabelSetMode(Widget2D* label, int mode, const uint8_t* colours);
void sprLabelSetAlignH(Widget2D* label, uint32_t value);
void sprLabelSetAlignV(Widget2D* label, uint32_t value);
void sprLabelSetFitWidth(Widget2D* label);
void sprLabelClearFitWidth(Widget2D* label);
void sprLabelSetSpacing(Widget2D* label, const float xy[2]);
void sprLabelGetSpacing(const Widget2D* label, float out[2]);
float sprLabelGetTextWidth(Widget2D* label);
const char* sprLabelGetString(const Widget2D* label);
void sprLabelSetAlpha(Widget2D* label, uint8_t alpha);

// --- sprite boxes ---
Widget2D* sprSpriteBoxCreate(Widget2D* parent);
Sprite2D* sprSpriteBoxAddSprite(Widget2D* box);
void sprSpriteBoxSetGroupMode(Widget2D* box, uint32_t mode);
void sprSpriteBoxRemoveSprite(Widget2D* box, Sprite2D* sprite);

// --- bars ---
constexpr uint32_t SPR_BAR_PACKET = 1824;
Widget2D* sprBarCreate(Widget2D* parent);
void sprBarSetOrientation(Widget2D* bar, uint32_t orientation);
void sprBarSetFraction(Widget2D* bar, float value);
void sprBarSetPartSize(Widget2D* bar, int part, float size[2]);
void sprBarSetPartColour(Widget2D* bar, int part, const uint8_t rgba[4]);
void sprBarSetColour(Widget2D* bar, const uint8_t rgba[4]);
void sprBarSetAlpha(Widget2D* bar, uint8_t alpha);

// --- layout boxes ---
Widget2D* sprLayoutBoxCreate(Widget2D* parent, LayoutDef* def);

// --- update and draw of each kind ---
uint32_t sprRootUpdate(Widget2D* root, const float parent[3]);
uint32_t sprPanelUpdate(Widget2D* panel, const float parent[3]);
void sprPanelDraw(Widget2D* panel);
uint32_t sprWindowUpdate(Widget2D* window, const float parent[3]);
void sprWindowGeometry(Widget2D* window, const float parent[3]);
void sprWindowDraw(Widget2D* window);
void sprWindowDrawPieces(Widget2D* window);
uint32_t sprBarUpdate(Widget2D* bar, const float parent[3]);
void sprBarGeometryVertical(Widget2D* bar, const float parent[3]);
void sprBarGeometryHorizontal(Widget2D* bar, const float parent[3]);
void sprBarDraw(Widget2D* bar);
void sprBarDrawPieces(Widget2D* bar);
uint32_t sprLabelUpdate(Widget2D* label, const float parent[3]);
void sprLabelDraw(Widget2D* label);
uint32_t sprSpriteBoxUpdate(Widget2D* box, const float parent[3]);
void sprSpriteBoxDraw(Widget2D* box);
uint32_t sprLayoutBoxUpdate(Widget2D* box, const float parent[3]);
void sprLayoutBoxDraw(Widget2D* box);

void sprWidgetReset();  // forgets the frame texture and the live count (tests)
