/*
 * Builds trees of 2D interface widgets from one record type, whose kind and routine pointers
 * decide how a widget updates, draws and is destroyed. A root's update callback walks down its
 * tree: containers hand their children an origin and their dirty bits, and packet sizes are summed
 * on the way back. Widgets directly under a root queue a draw node, whose routine later draws the
 * widget and, through it, the nested ones. Window and bar geometry is made in the update and only
 * read by the draw, so a shown update must come first. Window frames and bars share one selected
 * frame texture.
 */
#include "ui/widget.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/renderer.h"
#include "render/view/gscoords.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/drawlayer.h"
#include "ui/font.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {
constexpr uint32_t kPanelPacket = 16;
constexpr float kFltMax = 3.4028235e38f;

// Window styles: the smallest size, and the corner image (texels) in the frame texture.
struct WindowStyle {
    // These two must stay next to each other in this order: the address of minW is passed to
    // sprWidgetSetRect as a two-float minimum.
    float minW, minH;
    float cornerW, cornerH;
    float u0, v0, u1, v1;
};
constexpr WindowStyle kStyles[3] = {
    {20, 20, 20, 20, 1, 1, 21, 21},
    {20, 20, 20, 20, 24, 1, 44, 21},
    {8, 8, 8, 8, 106, 24, 114, 32},
};
// The nine pieces over the 4 x 4 grid, and the corner-image corner each vertex takes.
struct Piece {
    // Points are grid indices, row x 4 + column, in triangle-strip order. In a corner number bit 0
    // picks the right side of the image and bit 1 the bottom.
    uint8_t points[4];
    uint8_t corners[4];
};
// One corner image serves the whole frame. Piece 0 takes it as it is, and piece 1 takes corners 1,
// 0, 3, 2, which mirrors it left to right. An edge such as piece 4 repeats one side of the image
// (1, 1, 3, 3), so it stretches without a pattern, and the centre uses the single point 3.
constexpr Piece kWindowPieces[9] = {
    {{0, 1, 4, 5}, {0, 1, 2, 3}},     {{2, 3, 6, 7}, {1, 0, 3, 2}},     {{8, 9, 12, 13}, {2, 3, 0, 1}},
    {{10, 11, 14, 15}, {3, 2, 1, 0}}, {{1, 2, 5, 6}, {1, 1, 3, 3}},     {{9, 10, 13, 14}, {3, 3, 1, 1}},
    {{4, 5, 8, 9}, {2, 3, 2, 3}},     {{6, 7, 10, 11}, {3, 2, 3, 2}},   {{5, 6, 9, 10}, {3, 3, 3, 3}},
};
// Pieces off when the inner width (then the inner height) is 0: the edges across it and the centre.
constexpr int kNoInnerWidth[3] = {4, 5, 8};
constexpr int kNoInnerHeight[3] = {6, 7, 8};

// Bars: part minimum sizes by orientation, and the 8 x 4 images in the frame texture.
constexpr float kBarMin[2][2][2] = {{{8, 16}, {8, 8}}, {{16, 8}, {8, 8}}};  // [orientation][part][w, h]
constexpr float kBarAcross = 8.0f;  ///< a bar is always 8 pixels across
constexpr float kBarCap = 4.0f;     ///< each end cap
struct Image {
    float u0, v0, u1, v1;
};
constexpr Image kTrackImage{1, 73, 9, 77}, kThumbImage{11, 73, 19, 77}, kHighlightImage{21, 73, 29, 77};
// The first row is for vertical bars, with points numbered row x 2 + column; the second is for
// horizontal ones, numbered row x 4 + column. The horizontal corners swap u and v (0, 2, 1, 3),
// which turns the same image on its side. The far cap is the near one mirrored.
constexpr Piece kBarPieces[2][3] = {
    {{{0, 1, 2, 3}, {0, 1, 2, 3}}, {{2, 3, 4, 5}, {2, 3, 2, 3}}, {{4, 5, 6, 7}, {2, 3, 0, 1}}},
    {{{0, 1, 4, 5}, {0, 2, 1, 3}}, {{1, 2, 5, 6}, {2, 2, 3, 3}}, {{2, 3, 6, 7}, {2, 0, 3, 1}}},
};
// These are the four outer points of the thumb's grid, so the highlight covers both caps and the
// middle in one strip.
constexpr uint8_t kHighlightPoints[2][4] = {{0, 1, 6, 7}, {0, 3, 4, 7}};
constexpr uint8_t kHighlightCorners[2][4] = {{0, 1, 2, 3}, {2, 0, 3, 1}};
constexpr uint8_t kHighlightColour[3] = {17, 37, 44};  ///< console scale

uint32_t gFrameTextureId;
TexEntry* gFrameTexture;
int gLive;

bool rebuildOn() { return (spr2DGetEnableMask() & SPR_ENABLE_REBUILD) != 0; }
// Negative lengths become 0, which lets the callers test for an absent middle with a plain
// comparison; infinity becomes the largest float.
float clampUp(float v) { return v < 0.0f ? 0.0f : v > kFltMax ? kFltMax : v; }
// On the console scale 128 is full: 37 becomes 74, 127 becomes 254, and 128 or more becomes 255.
uint8_t fromConsole(uint8_t c) { return c < 128 ? uint8_t(2 * c) : 255; }

void drawTree(void* object) {
    auto* w = static_cast<Widget2D*>(object);
    // The routine is read at draw time, so one set after the widget was created takes effect
    // without touching the draw node.
    if (w && w->draw) w->draw(w);
}

void rootCallback(void* object) {
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    sprRootUpdate(static_cast<Widget2D*>(object), kZero);
}

uint32_t updateChildren(Widget2D* w, const float origin[3]) {
    uint32_t total = 0;
    for (Widget2D* c = w->firstChild; c; c = c->nextSibling) {
        // The parent's bits are added before the child updates, so a moved parent makes its
        // children rebuild too. The update routines here return early for a hidden widget without
        // clearing its bits, so changes made while it was hidden are applied when it is next
        // shown.
        c->dirty = uint8_t(c->dirty | w->dirty);
        if (c->update) total += c->update(c, origin);
    }
    return total;
}

// Must run after the children's update, since clearing the dirty bits sooner would keep them from
// being passed down. The total is stored before queueing because sprWidgetQueue reads it.
uint32_t finish(Widget2D* w, uint32_t total) {
    w->treePacketSize = total;
    w->dirty = 0;
    sprWidgetQueue(w);
    return total;
}

void setAbsolute(Widget2D* w, const float parent[3], float z) {
    // Only x and y are offset by the widget's rectangle; z is stored just as the caller passes it.
    w->absolute[0] = parent[0] + w->rect[0];
    w->absolute[1] = parent[1] + w->rect[1];
    w->absolute[2] = z;
    w->absolute[3] = 0.0f;
}

uint32_t deviceColour(const uint8_t c[4]) {
    // Turns red, green, blue, alpha bytes into one word with alpha on top: {1, 2, 3, 4} gives
    // 0x04010203.
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

void bindFrameTexture(float* w, float* h) {
    *w = *h = 1.0f;
    // With no frame texture selected, the texture is unbound and the size stays 1 x 1, so cornerUv
    // still has a divisor other than 0 and the pieces are drawn all the same.
    if (!gFrameTexture) {
        hostGfxSetTexture(0, 0);
        return;
    }
    const uint32_t number = uint32_t(sprTexEntryNumber(gFrameTexture));
    TexBind(number, number);
    *w = float(sprTexWidth(gFrameTexture));
    *h = float(sprTexHeight(gFrameTexture));
    if (*w <= 0.0f) *w = 1.0f;
    if (*h <= 0.0f) *h = 1.0f;
}

// Texels are divided by the texture's size to give UV values: with u1 = 21 and a 256-wide texture,
// corners 1 and 3 get u = 0.082.
void cornerUv(const Image& img, int corner, float texW, float texH, float* u, float* v) {
    *u = ((corner & 1) ? img.u1 : img.u0) / texW;
    *v = ((corner & 2) ? img.v1 : img.v0) / texH;
}

VertexTLTex texVertex(const SprScreenWord& p, float u, float v) {
    return VertexTLTex{grGsToScreenX(uint32_t(p.x)), grGsToScreenY(uint32_t(p.y)), grGsDepthToZ(p.depth), 1.0f, u, v};
}

void freeKind(Widget2D* w) {
    switch (w->kind) {
        case WIDGET_LABEL: sprTextDestroy(w->text); break;
        case WIDGET_SPRITE_BOX: sprGroupDestroy(w->group); break;
        case WIDGET_LAYOUT_BOX: sprLayoutDestroy(w->layout); break;
        case WIDGET_ROOT: sprRemoveUpdateCallback(w->updateNode); break;
        default: break;
    }
    // The pointers are cleared whatever the kind, so nothing released above can be reached through
    // the widget afterwards.
    w->text = nullptr;
    w->group = nullptr;
    w->layout = nullptr;
    w->updateNode = nullptr;
}

// The child must not be in another list, as its old links are overwritten without being mended. It
// goes last, and since children are drawn in list order it is drawn after its siblings.
void appendChild(Widget2D* parent, Widget2D* child) {
    child->parent = parent;
    child->prevSibling = parent->lastChild;
    child->nextSibling = nullptr;
    if (parent->lastChild) parent->lastChild->nextSibling = child;
    else parent->firstChild = child;
    parent->lastChild = child;
    child->depth = uint8_t(parent->depth + 1);
    // A nested widget is drawn by its parent's draw routine; one directly under a root has to
    // queue its own draw node.
    child->nested = parent->kind != WIDGET_ROOT;
}

void barPartGrid(Widget2D* b, int part, float x, float y, float length, float zz) {
    WidgetBarPart& p = b->parts[part];
    const bool horizontal = b->orientation == WIDGET_BAR_HORIZONTAL;
    // The middle is what the two 4-pixel caps leave over. A length of 40 gives a middle of 32 and
    // cuts at 0, 4, 36 and 40; a length of 8 gives no middle, and two pieces remain.
    const float middle = length >= kFltMax ? kFltMax : clampUp(length - 2.0f * kBarCap);
    p.on[0] = p.on[2] = 1;
    p.on[1] = middle > 0.0f;
    p.pieces = 2 + p.on[1];
    const float along[4] = {0.0f, kBarCap, length - kBarCap, length};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 2; k++) {
            const float a = along[i], c = k * kBarAcross;
            // vertical: two columns, four rows (index row x 2 + column); horizontal: four columns, two rows
            const int index = horizontal ? k * 4 + i : i * 2 + k;
            p.grid[index] = horizontal ? SprVec4{x + a, y + c, zz, 1.0f} : SprVec4{x + c, y + a, zz, 1.0f};
        }
    const SprVec4 none{0.0f, 0.0f, 0.0f, 0.0f};
    sprProjectTranslate(p.projected, p.grid, &none, 8);
}

void barGeometry(Widget2D* b, const float parent[3]) {
    const bool horizontal = b->orientation == WIDGET_BAR_HORIZONTAL;
    const float X = b->rect[0] + parent[0], Y = b->rect[1] + parent[1], zz = b->z + parent[2];
    WidgetBarPart& track = b->parts[WIDGET_BAR_TRACK];
    WidgetBarPart& thumb = b->parts[WIDGET_BAR_THUMB];
    const float trackLength = horizontal ? track.width : track.height;
    barPartGrid(b, WIDGET_BAR_TRACK, X, Y, trackLength, zz);
    const float trackMiddle = trackLength >= kFltMax ? kFltMax : clampUp(trackLength - 2.0f * kBarCap);
    float& thumbLength = horizontal ? thumb.width : thumb.height;
    // The reference writes the shortened length into the part itself, so the thumb stays short
    // after the track grows again, until its size is set anew.
    if (thumbLength > trackMiddle) thumbLength = trackMiddle;  // never longer than the track's middle
    // The thumb travels between the caps. With a track of 100 and a thumb of 20, the middle is 92,
    // and a fraction of 0.5 gives 4 + 72 x 0.5 = 40.
    const float slide = kBarCap + (trackMiddle - thumbLength) * b->fraction;
    barPartGrid(b, WIDGET_BAR_THUMB, horizontal ? X + slide : X, horizontal ? Y : Y + slide, thumbLength, zz);
    b->absolute[0] = X;
    b->absolute[1] = Y;
    b->absolute[2] = zz;
}
}  // namespace

// --- common ---

Widget2D* sprWidgetCreateDetached(uint8_t kind) {
    auto* w = static_cast<Widget2D*>(memCalloc(1, sizeof(Widget2D)));
    if (!w) return nullptr;
    w->kind = kind;
    // All bits start set so that the first shown update builds everything. The record is zeroed,
    // so the links, the rectangle and the kind's own pointers start empty.
    w->dirty = WIDGET_DIRTY_ALL;
    w->visible = 1;
    std::memset(w->colour, 255, 4);
    w->drawNode = sprDrawNodeCreate();
    if (w->drawNode) sprDrawNodeSetRoutine(w->drawNode, w, drawTree);
    w->update = sprWidgetUpdate;
    w->draw = sprWidgetDrawChildren;
    w->destroy = sprWidgetDestroy;
    gLive++;
    return w;
}

Widget2D* sprWidgetCreate(Widget2D* parent, uint8_t kind) {
    Widget2D* w = sprWidgetCreateDetached(kind);
    if (w && parent) appendChild(parent, w);
    return w;
}

int sprWidgetAddChild(Widget2D* parent, Widget2D* child) {
    if (!parent || !child || parent == child || child->kind == WIDGET_ROOT) return 0;
    // Unlinking first lets a widget move between parents; one added again to its own parent moves
    // to the end of the list.
    sprWidgetUnlink(child);
    appendChild(parent, child);
    return 1;
}

void sprWidgetUnlink(Widget2D* w) {
    // A widget without a parent is left alone, so the second unlink, made by sprWidgetDestroy
    // after sprWidgetDestroyChildren has already made one, does nothing.
    if (!w || !w->parent) return;
    Widget2D* p = w->parent;
    if (w->prevSibling) w->prevSibling->nextSibling = w->nextSibling;
    else p->firstChild = w->nextSibling;
    if (w->nextSibling) w->nextSibling->prevSibling = w->prevSibling;
    else p->lastChild = w->prevSibling;
    w->parent = w->prevSibling = w->nextSibling = nullptr;
    w->nested = 0;
}

void sprWidgetDestroyChildren(Widget2D* w) {
    if (!w) return;
    while (Widget2D* c = w->firstChild) {
        // The child is taken off the list before its destroy routine runs, so the loop moves on
        // whatever that routine does with the links.
        sprWidgetUnlink(c);
        if (c->destroy) c->destroy(c);
        else sprWidgetDestroy(c);
    }
}

void sprWidgetDestroy(Widget2D* w) {
    if (!w) return;
    // Children go first, while their parent is still whole. The unlink has to come before the
    // record is freed, because it reads the links and mends the neighbours.
    sprWidgetDestroyChildren(w);
    freeKind(w);
    sprDrawNodeDestroy(w->drawNode);
    sprWidgetUnlink(w);
    memFree(w);
    gLive--;
}

int sprWidgetSetRect(Widget2D* w, const float rect[4], const float minimum[2]) {
    if (!w || !rect) return 0;
    // Works on a copy, so that raising a size to the minimum does not alter the caller's array;
    // sprWindowSetStyle even passes the widget's own rectangle.
    float r[4] = {rect[0], rect[1], rect[2], rect[3]};
    if (minimum) {
        if (r[2] < minimum[0]) r[2] = minimum[0];
        if (r[3] < minimum[1]) r[3] = minimum[1];
    }
    // The comparison comes after the minimum is applied, so asking again for a size below it
    // counts as no change, returns 0 and causes no rebuild.
    if (std::memcmp(r, w->rect, sizeof r) == 0) return 0;
    std::memcpy(w->rect, r, sizeof r);
    w->dirty |= WIDGET_DIRTY_RECT;
    return 1;
}

void sprWidgetSetSize(Widget2D* w, float width, float height) {
    if (!w) return;
    const float r[4] = {w->rect[0], w->rect[1], width, height};
    const float* min = nullptr;
    // A window may not become smaller than its style allows; other kinds take the size as given.
    if (w->kind == WIDGET_WINDOW) min = &kStyles[w->style].minW;
    sprWidgetSetRect(w, r, min);
}

int sprWidgetSetVisible(Widget2D* w, int flag) {
    if (w) w->visible = flag ? 1 : 0;
    return 1;
}
int sprWidgetIsVisible(const Widget2D* w) { return w ? w->visible : 0; }
void sprWidgetSetZ(Widget2D* w, float z) {
    if (!w || w->z == z) return;
    w->z = z;
    w->dirty |= WIDGET_DIRTY_RECT;
}
float sprWidgetGetZ(const Widget2D* w) { return w ? w->z : 0.0f; }
void sprWidgetSetLayer(Widget2D* w, int layer) {
    // Layers run from 0 to 3, and a number outside them leaves the old layer in place.
    if (w && layer >= 0 && layer < 4) w->layer = uint8_t(layer);
}
void sprWidgetSetDrawRoutine(Widget2D* w, WidgetDrawFn routine) {
    if (w) w->draw = routine;
}
void sprWidgetSetPacketSize(Widget2D* w, uint32_t size) {
    if (w) w->packetSize = size;
}
void sprWidgetQueue(Widget2D* w) {
    // Nested widgets are drawn by their parents, so queueing them as well would draw them twice. A
    // root has nothing of its own to draw, and a detached widget is not shown.
    if (!w || w->nested || w->kind == WIDGET_ROOT || !w->parent) return;
    sprDrawNodeQueue(w->drawNode, w->layer, w->treePacketSize, w->z);
}
void sprWidgetSetColour(Widget2D* w, const uint8_t rgba[4]) {
    if (!w || !rgba) return;
    std::memcpy(w->colour, rgba, 4);
    w->dirty |= WIDGET_DIRTY_CONTENT;
}

uint32_t sprWidgetUpdate(Widget2D* w, const float parent[3]) {
    if (!w || !w->visible) return 0;
    // The position must be settled before the children update, because it is the origin they are
    // given.
    setAbsolute(w, parent, parent[2]);
    return finish(w, w->packetSize + updateChildren(w, w->absolute));
}

void sprWidgetDrawChildren(Widget2D* w) {
    if (!w || !w->visible) return;
    for (Widget2D* c = w->firstChild; c; c = c->nextSibling)
        if (c->visible && c->draw) c->draw(c);
}
int sprWidgetLiveCount() { return gLive; }

// --- root and panels ---

Widget2D* sprWidgetCreateRoot() {
    Widget2D* r = sprWidgetCreateDetached(WIDGET_ROOT);
    if (!r) return nullptr;
    // Roots, panels, windows and bars start hidden and must be shown by the caller; labels, sprite
    // boxes and layout boxes start visible.
    r->visible = 0;
    r->update = sprRootUpdate;
    // The callback holds the root's address, so freeKind removes it before the record is freed.
    r->updateNode = sprAddUpdateCallback(r, rootCallback);
    return r;
}
void sprWidgetDestroyRoot(Widget2D* root) { sprWidgetDestroy(root); }

uint32_t sprRootUpdate(Widget2D* root, const float parent[3]) {
    if (!root || !root->visible) return 0;
    // The root's own rectangle shifts the whole tree. Its z is not added, and the root itself is
    // never queued.
    const float origin[3] = {root->rect[0] + parent[0], root->rect[1] + parent[1], parent[2]};
    const uint32_t total = updateChildren(root, origin);
    root->treePacketSize = total;
    root->dirty = 0;
    return total;
}

Widget2D* sprPanelCreate(Widget2D* parent) {
    Widget2D* p = sprWidgetCreate(parent, WIDGET_PANEL);
    if (!p) return nullptr;
    p->visible = 0;
    p->packetSize = kPanelPacket;
    p->update = sprPanelUpdate;
    p->draw = sprPanelDraw;
    return p;
}
uint32_t sprPanelUpdate(Widget2D* p, const float parent[3]) { return sprWidgetUpdate(p, parent); }
void sprPanelDraw(Widget2D* p) { sprWidgetDrawChildren(p); }

// --- window frames ---

Widget2D* sprWindowCreate(Widget2D* parent) {
    Widget2D* w = sprWidgetCreate(parent, WIDGET_WINDOW);
    if (!w) return nullptr;
    // At 40 x 40 with 20-pixel corners both inner sizes are 0, so a new window consists of its
    // four corner pieces alone.
    const float r[4] = {0.0f, 0.0f, 40.0f, 40.0f};
    sprWidgetSetRect(w, r, &kStyles[0].minW);
    w->visible = 0;
    w->packetSize = SPR_WINDOW_PACKET;
    w->update = sprWindowUpdate;
    w->draw = sprWindowDraw;
    sprWindowSetStyle(w, 1);
    return w;
}
void sprWindowSetStyle(Widget2D* w, int style) {
    if (!w || w->kind != WIDGET_WINDOW || style < 0 || style > 2) return;
    w->style = uint8_t(style);
    // Raises the current size to the new style's minimum if need be: an 8 x 8 window of style 2
    // becomes 20 x 20 in style 0.
    sprWidgetSetRect(w, w->rect, &kStyles[style].minW);
    // Set even when the rectangle did not change, because the grid also depends on the style's
    // corner size.
    w->dirty |= WIDGET_DIRTY_RECT;
}
void sprWindowSetColour(Widget2D* w, const uint8_t rgba[4]) { sprWidgetSetColour(w, rgba); }
void sprWindowSetAlpha(Widget2D* w, uint8_t alpha) {
    // No dirty bit is needed, since the colour is read afresh at each draw.
    if (w) w->colour[3] = alpha;
}

void sprFrameTextureSelect(uint32_t textureId) {
    gFrameTextureId = textureId;
    // The entry is looked up once and its pointer kept, so the texture must be registered before
    // it is selected.
    gFrameTexture = sprTexFind(textureId);
}
uint64_t sprFrameTextureHandle() { return gFrameTexture ? gFrameTexture->deviceHandle : 0; }
void sprFrameTextureReset() {
    gFrameTextureId = 0;
    gFrameTexture = nullptr;
}

uint32_t sprWindowUpdate(Widget2D* w, const float parent[3]) {
    if (!w || !w->visible) return 0;
    // The grid is rebuilt only after a move, resize or style change; otherwise the draw goes on
    // using the last one.
    if (rebuildOn() && (w->dirty & WIDGET_DIRTY_RECT)) sprWindowGeometry(w, parent);
    setAbsolute(w, parent, parent[2]);
    return finish(w, w->packetSize + updateChildren(w, w->absolute));
}

void sprWindowGeometry(Widget2D* w, const float parent[3]) {
    if (!w) return;
    const WindowStyle& s = kStyles[w->style];
    const float x = w->rect[0] + parent[0], y = w->rect[1] + parent[1], width = w->rect[2], height = w->rect[3];
    const float innerW = clampUp(width - 2.0f * s.cornerW), innerH = clampUp(height - 2.0f * s.cornerH);
    std::memset(w->pieceOn, 1, sizeof w->pieceOn);
    if (innerW == 0.0f)
        for (int p : kNoInnerWidth) w->pieceOn[p] = 0;
    if (innerH == 0.0f)
        for (int p : kNoInnerHeight) w->pieceOn[p] = 0;
    w->piecesOn = 0;
    for (uint8_t on : w->pieceOn) w->piecesOn += on;
    // The cuts keep the corners at their own size and leave the rest to the edges: at width 100
    // with 20-pixel corners they lie at x, x + 20, x + 80 and x + 100.
    const float cols[4] = {x, x + s.cornerW, x + width - s.cornerW, x + width};
    const float rows[4] = {y, y + s.cornerH, y + height - s.cornerH, y + height};
    SprVec4 points[16];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) points[r * 4 + c] = SprVec4{cols[c], rows[r], w->z, 1.0f};
    const SprVec4 none{0.0f, 0.0f, 0.0f, 0.0f};
    sprProjectTranslate(w->grid, points, &none, 16);
}

void sprWindowDraw(Widget2D* w) {
    if (!w || !w->visible) return;
    sprWindowDrawPieces(w);
    sprWidgetDrawChildren(w);
}

void sprWindowDrawPieces(Widget2D* w) {
    if (!w) return;
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_TEX1);
    grApplyPreset(0);
    grApplyPreset(4);
    float texW, texH;
    bindFrameTexture(&texW, &texH);
    // The colour applies to the whole frame and is set once as the texture factor, since these
    // vertices carry no colour of their own.
    hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, deviceColour(w->colour));
    const WindowStyle& s = kStyles[w->style];
    const Image corner{s.u0, s.v0, s.u1, s.v1};
    for (int p = 0; p < 9; p++) {
        if (!w->pieceOn[p]) continue;
        VertexTLTex v[4];
        for (int i = 0; i < 4; i++) {
            float u, vv;
            cornerUv(corner, kWindowPieces[p].corners[i], texW, texH, &u, &vv);
            v[i] = texVertex(w->grid[kWindowPieces[p].points[i]], u, vv);
        }
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTLTex));
    }
}

// --- labels ---

Widget2D* sprLabelCreateMode(Widget2D* parent, int font, const float margins[2], const char* string, int mode,
                             const uint8_t* colours) {
    // An alias (a scaled font, say) stands on the font it names.
    if (!sprFontIsLoaded(sprTextFontResolve(font))) return nullptr;
    Widget2D* l = sprWidgetCreate(parent, WIDGET_LABEL);
    if (!l) return nullptr;
    const float mx = margins ? margins[0] : 0.0f, my = margins ? margins[1] : 0.0f;
    const float pw = parent ? parent->rect[2] : 0.0f, ph = parent ? parent->rect[3] : 0.0f;
    // The margin is taken off both sides: a parent 200 wide with a margin of 10 gives a box of
    // 180. This is worked out once, so the label does not follow a later resize of the parent.
    const float r[4] = {mx, my, pw - 2.0f * mx, ph - 2.0f * my};
    sprWidgetSetRect(l, r, nullptr);
    const float pos[3] = {0.0f, 0.0f, 0.0f};
    l->text = mode ? sprTextCreateModeManual(font, pos, string ? string : "", mode, colours)
                   : sprTextCreateManual(font, pos, string ? string : "");
    if (!l->text) {
        // The widget is already in the parent's list by now, so it must be destroyed, not just
        // dropped.
        sprWidgetDestroy(l);
        return nullptr;
    }
    l->update = sprLabelUpdate;
    l->draw = sprLabelDraw;
    return l;
}
Widget2D* sprLabelCreate(Widget2D* parent, int font, const float margins[2], const char* string) {
    return sprLabelCreateMode(parent, font, margins, string, 0, nullptr);
}
void sprLabelSetText(Widget2D* l, const char* string) {
    if (!l || !l->text) return;
    sprTextSetString(l->text, string);
    l->dirty = WIDGET_DIRTY_ALL;
}
void sprLabelSetMode(Widget2D* l, int mode, const uint8_t* colours) {
    if (!l || !l->text) return;
    const int was = sprTextGetMode(l->text);
    // Setting the mode may hand back another text object, which must then replace the stored one;
    // on null the old one is kept. The old mode is read first for the same reason.
    if (Text2D* t = sprTextSetMode(l->text, mode, colours)) l->text = t;
    if (was != mode) l->dirty = WIDGET_DIRTY_ALL;
}
void sprLabelSetAlignH(Widget2D* l, uint32_t value) {
    if (!l || !l->text || l->alignH == value) return;
    l->alignH = value;
    l->dirty |= WIDGET_DIRTY_CONTENT;
}
void sprLabelSetAlignV(Widget2D* l, uint32_t value) {
    if (!l || !l->text || l->alignV == value) return;
    l->alignV = value;
    l->dirty |= WIDGET_DIRTY_CONTENT;
}
void sprLabelSetFitWidth(Widget2D* l) {
    // Goes through sprLabelSetAlignH, so the label is marked dirty only if the flag was not set
    // yet.
    if (l) sprLabelSetAlignH(l, l->alignH | TEXT_ALIGN_NO_WRAP);
}
void sprLabelClearFitWidth(Widget2D* l) {
    if (l) sprLabelSetAlignH(l, l->alignH & ~uint32_t(TEXT_ALIGN_NO_WRAP));
}
void sprLabelSetSpacing(Widget2D* l, const float xy[2]) {
    if (!l || !l->text || !xy) return;
    float now[2];
    sprTextGetSpacing(l->text, now);
    if (now[0] == xy[0] && now[1] == xy[1]) return;
    sprTextSetSpacing(l->text, xy);
    l->dirty |= WIDGET_DIRTY_CONTENT;
}
void sprLabelGetSpacing(const Widget2D* l, float out[2]) {
    if (l && out) sprTextGetSpacing(l->text, out);
}
float sprLabelGetTextWidth(Widget2D* l) { return l && l->text ? sprTextGetWidth(l->text) : 0.0f; }
const char* sprLabelGetString(const Widget2D* l) { return l ? sprTextGetString(l->text) : nullptr; }
void sprLabelSetAlpha(Widget2D* l, uint8_t alpha) {
    if (l) l->colour[3] = alpha;
}

uint32_t sprLabelUpdate(Widget2D* l, const float parent[3]) {
    if (!l || !l->text) return 0;
    // Passed on before the early return, so that the text object also learns that it has been
    // hidden.
    if (rebuildOn()) sprTextSetVisible(l->text, l->visible);
    if (!l->visible) return 0;
    if (l->dirty & WIDGET_DIRTY_RECT) {
        sprTextSetPosition(l->text, l->rect[0] + parent[0], l->rect[1] + parent[1]);
        sprTextSetBox(l->text, l->rect[2], l->rect[3]);
    }
    if (l->dirty & WIDGET_DIRTY_CONTENT) {
        sprTextSetAlignH(l->text, uint8_t(l->alignH));
        sprTextSetAlignV(l->text, uint8_t(l->alignV));
    }
    // Colour and z are passed on at each shown update, which is why sprLabelSetAlpha sets no dirty
    // bit.
    sprTextSetColour(l->text, l->colour);
    sprTextSetZ(l->text, parent[2]);
    sprTextUpdateShown(l->text);
    setAbsolute(l, parent, parent[2]);
    // The total is the text's alone: a label does not update children of its own.
    return finish(l, l->text->packetSize);
}
void sprLabelDraw(Widget2D* l) {
    if (l && l->visible && l->text && l->text->hasVisible) sprTextDraw(l->text);
}

// --- sprite boxes ---

Widget2D* sprSpriteBoxCreate(Widget2D* parent) {
    Widget2D* b = sprWidgetCreate(parent, WIDGET_SPRITE_BOX);
    if (!b) return nullptr;
    b->group = sprGroupCreateManual();
    b->update = sprSpriteBoxUpdate;
    b->draw = sprSpriteBoxDraw;
    return b;
}
Sprite2D* sprSpriteBoxAddSprite(Widget2D* b) { return b ? sprGroupAddSprite(b->group) : nullptr; }
void sprSpriteBoxSetGroupMode(Widget2D* b, uint32_t mode) {
    if (b) b->groupMode = mode;
}
void sprSpriteBoxRemoveSprite(Widget2D* b, Sprite2D* sprite) {
    if (b) sprGroupRemoveSprite(b->group, sprite);
}
uint32_t sprSpriteBoxUpdate(Widget2D* b, const float parent[3]) {
    if (!b || !b->group) return 0;
    // Mode and visibility are handed over before the early return, so the group follows the box
    // even while it is hidden.
    sprGroupSetMode(b->group, b->groupMode);
    sprGroupSetVisible(b->group, b->visible);
    if (!b->visible) return 0;
    const float pos[4] = {b->rect[0] + parent[0], b->rect[1] + parent[1], parent[2], 0.0f};
    // The position is set at each shown update without looking at the dirty bits.
    sprGroupSetPosition(b->group, pos);
    sprGroupRebuildShown(b->group);
    setAbsolute(b, parent, parent[2]);
    return finish(b, b->group->packetSize);
}
void sprSpriteBoxDraw(Widget2D* b) {
    if (b && b->visible && b->group) sprGroupDraw(b->group);
}

// --- bars ---

Widget2D* sprBarCreate(Widget2D* parent) {
    Widget2D* b = sprWidgetCreate(parent, WIDGET_BAR);
    if (!b) return nullptr;
    b->visible = 0;
    b->packetSize = SPR_BAR_PACKET;
    for (int p = 0; p < 2; p++) {
        // A new record has orientation 0, vertical, so the parts start at the vertical minimums: a
        // track of 8 x 16 and a thumb of 8 x 8.
        b->parts[p].width = kBarMin[0][p][0];
        b->parts[p].height = kBarMin[0][p][1];
        std::memset(b->parts[p].colour, 255, 4);
    }
    b->update = sprBarUpdate;
    b->draw = sprBarDraw;
    return b;
}
void sprBarSetOrientation(Widget2D* b, uint32_t orientation) {
    if (!b || orientation > WIDGET_BAR_HORIZONTAL) return;
    // The part sizes are not turned with the bar, and their minimums depend on the orientation, so
    // set the orientation first and the sizes after it.
    b->orientation = orientation;
    b->dirty |= WIDGET_DIRTY_RECT;
}
void sprBarSetFraction(Widget2D* b, float value) {
    if (!b) return;
    b->fraction = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    b->dirty |= WIDGET_DIRTY_RECT;
}
void sprBarSetPartSize(Widget2D* b, int part, float size[2]) {
    if (!b || !size || part < 0 || part > 1) return;
    const float* min = kBarMin[b->orientation][part];
    for (int k = 0; k < 2; k++)
        if (size[k] < min[k]) size[k] = min[k];
    b->parts[part].width = size[0];
    b->parts[part].height = size[1];
    b->dirty |= WIDGET_DIRTY_RECT;
}
void sprBarSetPartColour(Widget2D* b, int part, const uint8_t rgba[4]) {
    if (b && rgba && part >= 0 && part <= 1) std::memcpy(b->parts[part].colour, rgba, 4);
}
void sprBarSetColour(Widget2D* b, const uint8_t rgba[4]) {
    sprBarSetPartColour(b, 0, rgba);
    sprBarSetPartColour(b, 1, rgba);
}
void sprBarSetAlpha(Widget2D* b, uint8_t alpha) {
    if (!b) return;
    b->parts[0].colour[3] = b->parts[1].colour[3] = alpha;
}

void sprBarGeometryVertical(Widget2D* b, const float parent[3]) {
    if (b) barGeometry(b, parent);
}
void sprBarGeometryHorizontal(Widget2D* b, const float parent[3]) {
    if (b) barGeometry(b, parent);
}

uint32_t sprBarUpdate(Widget2D* b, const float parent[3]) {
    using Geometry = void (*)(Widget2D*, const float*);
    // Indexed by orientation, so the order must stay vertical, then horizontal, as in the kBarMin
    // and kBarPieces tables.
    static const Geometry kGeometry[2] = {sprBarGeometryVertical, sprBarGeometryHorizontal};
    if (!b || !b->visible) return 0;
    if (rebuildOn() && (b->dirty & WIDGET_DIRTY_RECT)) kGeometry[b->orientation & 1](b, parent);
    // Children are placed from the track's first grid point, its top left corner, as it was when
    // the geometry was last built.
    const float origin[3] = {b->parts[0].grid[0].x, b->parts[0].grid[0].y, parent[2]};
    return finish(b, b->packetSize + updateChildren(b, origin));
}

void sprBarDraw(Widget2D* b) {
    if (!b || !b->visible) return;
    sprBarDrawPieces(b);
    sprWidgetDrawChildren(b);
}

void sprBarDrawPieces(Widget2D* b) {
    if (!b) return;
    const int o = int(b->orientation & 1);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_TEX1);
    grApplyPreset(0);
    grApplyPreset(4);
    float texW, texH;
    bindFrameTexture(&texW, &texH);
    const Image* images[2] = {&kTrackImage, &kThumbImage};
    for (int part = 0; part < 2; part++) {
        const WidgetBarPart& p = b->parts[part];
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, deviceColour(p.colour));
        for (int piece = 0; piece < 3; piece++) {
            if (!p.on[piece]) continue;
            VertexTLTex v[4];
            for (int i = 0; i < 4; i++) {
                float u, vv;
                cornerUv(*images[part], kBarPieces[o][piece].corners[i], texW, texH, &u, &vv);
                v[i] = texVertex(p.projected[kBarPieces[o][piece].points[i]], u, vv);
            }
            hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
            hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTLTex));
        }
    }
    // A shade over the thumb, clear at its top edge.
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    grApplyPreset(0);
    grApplyPreset(6);
    // These vertices carry their own colour because the alpha differs between them, which one
    // texture factor for the whole strip could not give.
    VertexTL v[4];
    const WidgetBarPart& thumb = b->parts[WIDGET_BAR_THUMB];
    for (int i = 0; i < 4; i++) {
        const SprScreenWord& p = thumb.projected[kHighlightPoints[o][i]];
        // The first two vertices get alpha 0 and the last two 128, which becomes 255; the colour
        // 17, 37, 44 becomes 34, 74, 88.
        const uint8_t c[4] = {fromConsole(kHighlightColour[0]), fromConsole(kHighlightColour[1]),
                              fromConsole(kHighlightColour[2]), fromConsole(i < 2 ? 0 : 128)};
        float u, vv;
        cornerUv(kHighlightImage, kHighlightCorners[o][i], texW, texH, &u, &vv);
        v[i] = VertexTL{grGsToScreenX(uint32_t(p.x)), grGsToScreenY(uint32_t(p.y)), grGsDepthToZ(p.depth), 1.0f,
                        deviceColour(c), u, vv};
    }
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTL));
}

// --- layout boxes ---

Widget2D* sprLayoutBoxCreate(Widget2D* parent, LayoutDef* def) {
    if (!def) return nullptr;
    Widget2D* b = sprWidgetCreate(parent, WIDGET_LAYOUT_BOX);
    if (!b) return nullptr;
    b->layout = sprLayoutCreateManual(def);
    b->update = sprLayoutBoxUpdate;
    b->draw = sprLayoutBoxDraw;
    return b;
}
uint32_t sprLayoutBoxUpdate(Widget2D* b, const float parent[3]) {
    if (!b || !b->layout) return 0;
    // As with labels, visibility is passed on before the early return, so the layout is told when
    // its box is hidden.
    sprLayoutSetVisible(b->layout, b->visible);
    if (!b->visible) return 0;
    sprLayoutSetZ(b->layout, b->z + parent[2]);
    // The layout keeps its position between updates, so x and y are sent only after a change here
    // or in a parent, while z is sent each time.
    if (b->dirty & WIDGET_DIRTY_RECT) {
        const float pos[4] = {b->rect[0] + parent[0], b->rect[1] + parent[1], b->z + parent[2], 1.0f};
        sprLayoutSetPosition(b->layout, pos);
    }
    sprLayoutUpdateNoQueue(b->layout);
    setAbsolute(b, parent, parent[2]);
    return finish(b, b->layout->packetSize + updateChildren(b, b->absolute));
}
void sprLayoutBoxDraw(Widget2D* b) {
    if (!b || !b->visible) return;
    sprLayoutDraw(b->layout);
    sprWidgetDrawChildren(b);
}

void sprWidgetReset() {
    // Forgets the texture and the count but frees no widgets. One made before the reset must not
    // be destroyed after it, or the count would fall below the true number.
    sprFrameTextureReset();
    gLive = 0;
}
